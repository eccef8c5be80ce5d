// Kubernetes records write every plain scalar (text, number, bool) in the binary form even when
// it is empty, as Kubernetes' own protocol-buffers form does; fields that may be absent are
// written only when present (0 included); lists and maps one entry at a time. The JSON form
// still leaves empty values out. Checked against known bytes and against protoc encoding the
// same records from texts that set those fields to their empty values (protoc reads these
// schema files with explicit presence, see record::testutil::ProtocSchemaRoot).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/k8s/api/core/v1/generated.rec.h"

namespace tkctl::k8s::core::v1 {
namespace {

namespace tu = record::testutil;
using meta::v1::FieldsV1;
using meta::v1::LabelSelector;
using meta::v1::LabelSelectorRequirement;
using meta::v1::ManagedFieldsEntry;
using meta::v1::ObjectMeta;
using meta::v1::OwnerReference;

constexpr char kCore[] = "k8s/api/core/v1/generated.proto";
constexpr char kMeta[] = "k8s/meta/v1/generated.proto";

struct Case {
  const char* what;
  const record::MessageTable* table;
  std::function<const void*()> make;  // the record (kept alive by the case's lambda)
  const char* file;                   // schema file for protoc
  const char* text;                   // protoc's text form of the same record
  const char* hex;                    // our bytes
  const char* json;                   // JSON form: unchanged, empty values left out
};

template <class T>
std::function<const void*()> Hold(T rec) {
  auto held = std::make_shared<T>(std::move(rec));
  return [held] { return static_cast<const void*>(held.get()); };
}

Toleration WithSeconds(int64_t s) {
  Toleration t;
  t.tolerationSeconds = s;
  return t;
}

LabelSelector OneEmptyRequirement() {
  LabelSelector s;
  s.matchExpressions.emplace_back();
  return s;
}

LabelSelector OneRequirement() {
  LabelSelector s;
  LabelSelectorRequirement& r = s.matchExpressions.emplace_back();
  r.key = "tier";
  r.operator_ = "Exists";
  return s;
}

std::vector<Case> Cases() {
  return {
      {"all-empty toleration", &Toleration::kTable, Hold(Toleration{}), kCore,
       R"(key: "" operator: "" value: "" effect: "")", "0a 00 12 00 1a 00 22 00", "{}"},
      {"toleration with seconds 0", &Toleration::kTable, Hold(WithSeconds(0)), kCore,
       R"(key: "" operator: "" value: "" effect: "" tolerationSeconds: 0)", "0a 00 12 00 1a 00 22 00 28 00",
       R"({"tolerationSeconds":0})"},
      {"toleration with negative seconds", &Toleration::kTable, Hold(WithSeconds(-1)), kCore,
       R"(key: "" operator: "" value: "" effect: "" tolerationSeconds: -1)",
       "0a 00 12 00 1a 00 22 00 28 ff ff ff ff ff ff ff ff ff 01", R"({"tolerationSeconds":-1})"},
      {"empty taint", &Taint::kTable, Hold(Taint{}), kCore, R"(key: "" value: "" effect: "")", "0a 00 12 00 1a 00",
       R"({"key":"","effect":""})"},
      {"empty node selector requirement", &NodeSelectorRequirement::kTable, Hold(NodeSelectorRequirement{}), kCore,
       R"(key: "" operator: "")", "0a 00 12 00", R"({"key":"","operator":""})"},
      {"empty preferred term", &PreferredSchedulingTerm::kTable, Hold(PreferredSchedulingTerm{}), kCore,
       "weight: 0 preference {}", "08 00 12 00", R"({"weight":0,"preference":{}})"},
      {"empty weighted pod term", &WeightedPodAffinityTerm::kTable, Hold(WeightedPodAffinityTerm{}), kCore,
       R"(weight: 0 podAffinityTerm { topologyKey: "" })", "08 00 12 02 1a 00",
       R"({"weight":0,"podAffinityTerm":{"topologyKey":""}})"},
      {"empty label requirement", &LabelSelectorRequirement::kTable, Hold(LabelSelectorRequirement{}), kMeta,
       R"(key: "" operator: "")", "0a 00 12 00", R"({"key":"","operator":""})"},
      {"selector with one empty requirement", &LabelSelector::kTable, Hold(OneEmptyRequirement()), kMeta,
       R"(matchExpressions { key: "" operator: "" })", "12 04 0a 00 12 00",
       R"({"matchExpressions":[{"key":"","operator":""}]})"},
      {"selector with one requirement without values", &LabelSelector::kTable, Hold(OneRequirement()), kMeta,
       R"(matchExpressions { key: "tier" operator: "Exists" })", "12 0e 0a 04 74 69 65 72 12 06 45 78 69 73 74 73",
       R"({"matchExpressions":[{"key":"tier","operator":"Exists"}]})"},
      {"empty object metadata", &ObjectMeta::kTable, Hold(ObjectMeta{}), kMeta,
       R"(name: "" generateName: "" namespace: "" selfLink: "" uid: "" resourceVersion: "" generation: 0
          creationTimestamp {})",
       "0a 00 12 00 1a 00 22 00 2a 00 32 00 38 00 42 00", R"({"creationTimestamp":null})"},
      {"empty owner reference", &OwnerReference::kTable, Hold(OwnerReference{}), kMeta,
       R"(kind: "" name: "" uid: "" apiVersion: "")", "0a 00 1a 00 22 00 2a 00",
       R"({"kind":"","name":"","uid":"","apiVersion":""})"},
      {"empty managed-fields entry", &ManagedFieldsEntry::kTable, Hold(ManagedFieldsEntry{}), kMeta,
       R"(manager: "" operation: "" apiVersion: "" fieldsType: "" subresource: "")", "0a 00 12 00 1a 00 32 00 42 00",
       "{}"},
      // A byte string that may be absent is written only when it holds bytes.
      {"empty field set", &FieldsV1::kTable, Hold(FieldsV1{}), kMeta, "", "", "{}"},
  };
}

TEST(ZeroScalars, WrittenAsKubernetesWritesThem) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const void* rec = c.make();
    auto ours = record::Marshal(*c.table, rec);
    ASSERT_TRUE(ours.has_value()) << ours.error().Text();
    EXPECT_EQ(tu::Hex(*ours), tu::Hex(tu::Unhex(c.hex)));
    EXPECT_EQ(record::Size(*c.table, rec), ours->size());

    // protoc writes the same bytes for a text that sets those fields to their empty values.
    std::string err;
    std::string theirs = tu::ProtocEncode(c.file, c.table->full_name(), c.text, &err);
    ASSERT_TRUE(err.empty()) << err;
    EXPECT_EQ(tu::Hex(theirs), tu::Hex(*ours));

    // Decoding is as before: the bytes read back into an equal record.
    void* back = c.table->ops()->create();
    ASSERT_TRUE(record::Unmarshal(*c.table, back, *ours).has_value());
    auto again = record::Marshal(*c.table, back);
    EXPECT_EQ(tu::Hex(*again), tu::Hex(*ours));
    c.table->ops()->destroy(back);

    // The JSON form still leaves empty values out (except the keys Kubernetes always writes).
    auto json = record::MarshalJSON(*c.table, rec);
    ASSERT_TRUE(json.has_value()) << json.error().Text();
    EXPECT_EQ(*json, c.json);
  }
}

// Zero values read from Kubernetes' bytes are written back unchanged: nothing is dropped.
TEST(ZeroScalars, KubernetesBytesSurviveARoundTrip) {
  const char* kTolerations[] = {
      "0a 00 12 00 1a 00 22 00",
      "0a 00 12 00 1a 00 22 00 28 00",
      "0a 01 61 12 05 45 71 75 61 6c 1a 00 22 0a 4e 6f 53 63 68 65 64 75 6c 65",
  };
  for (const char* hex : kTolerations) {
    Toleration t;
    ASSERT_TRUE(t.Unmarshal(tu::Unhex(hex)).has_value()) << hex;
    EXPECT_EQ(tu::Hex(*t.Marshal()), tu::Hex(tu::Unhex(hex)));
  }
  // A toleration whose texts are absent on the wire reads as empty texts, which are written.
  Toleration sparse;
  ASSERT_TRUE(sparse.Unmarshal(tu::Unhex("28 00")).has_value());
  ASSERT_TRUE(sparse.tolerationSeconds.has_value());
  EXPECT_EQ(tu::Hex(*sparse.Marshal()), "0a 00 12 00 1a 00 22 00 28 00");
}

// Kubernetes times: the zero (unset) time is an empty record, both ways; the creation time,
// held by value, is always written; the other times only when present.
TEST(KubernetesTimes, ZeroTimeIsAnEmptyRecord) {
  ObjectMeta meta;
  meta.name = "a";
  EXPECT_EQ(tu::Hex(*meta.Marshal()), "0a 01 61 12 00 1a 00 22 00 2a 00 32 00 38 00 42 00");
  meta.creationTimestamp = record::Time::Unix(1714550400);
  meta.deletionTimestamp = record::Time{};
  EXPECT_EQ(tu::Hex(*meta.Marshal()),
            "0a 01 61 12 00 1a 00 22 00 2a 00 32 00 38 00 42 06 08 80 ed c7 b1 06 4a 00");

  // Read back from Kubernetes' bytes: an empty record is the zero time, not 1970.
  ObjectMeta back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("0a 01 61 42 00 4a 00")).has_value());
  EXPECT_TRUE(back.creationTimestamp.IsZero());
  ASSERT_TRUE(back.deletionTimestamp.has_value());
  EXPECT_TRUE(back.deletionTimestamp->IsZero());
  EXPECT_EQ(*back.MarshalJSON(), R"({"name":"a","creationTimestamp":null,"deletionTimestamp":null})");
  ObjectMeta fresh;
  ASSERT_TRUE(fresh.UnmarshalJSON(R"({"name":"a","creationTimestamp":null})").has_value());
  EXPECT_TRUE(fresh.creationTimestamp.IsZero());
  EXPECT_FALSE(fresh.deletionTimestamp.has_value());

  Taint taint;
  ASSERT_TRUE(taint.Unmarshal(tu::Unhex("0a 01 6b 22 00")).has_value());
  ASSERT_TRUE(taint.timeAdded.has_value());
  EXPECT_TRUE(taint.timeAdded->IsZero());
  EXPECT_EQ(tu::Hex(*taint.Marshal()), "0a 01 6b 12 00 1a 00 22 00");
  taint.timeAdded.reset();
  EXPECT_EQ(tu::Hex(*taint.Marshal()), "0a 01 6b 12 00 1a 00");
}

}  // namespace
}  // namespace tkctl::k8s::core::v1
