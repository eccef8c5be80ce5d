// The task controller records' binary form (bytes the family fixes, decoding rules and error
// texts), checked against protoc on a filled sample of every record, their JSON form for empty
// and set records, getters, descriptors and registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"

namespace tkctl::types::cluster::controller {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/cluster/controller/cluster_controller.proto";

// The 19 records in index order.
const record::MessageTable* const kRecords[] = {
    &StepObject::kTable,      &StepTemplate::kTable,       &StepStatus::kTable,       &TaskletSpec::kTable,
    &TaskletCondition::kTable, &TaskletStatus::kTable,     &Tasklet::kTable,          &TaskletList::kTable,
    &TaskletTemplate::kTable, &TaskSpec::kTable,           &TaskCondition::kTable,    &TaskStatus::kTable,
    &Task::kTable,            &TaskList::kTable,           &NamespaceSpec::kTable,    &NamespaceCondition::kTable,
    &NamespaceStatus::kTable, &Namespace::kTable,          &NamespaceList::kTable,
};

// Kubernetes object metadata with nothing set: every text and number written, the creation
// time as an empty record.
constexpr const char* kEmptyMeta = "12 10 0a 00 12 00 1a 00 22 00 2a 00 32 00 38 00 42 00";
constexpr const char* kEmptyTypeMeta = "0a 04 0a 00 12 00";

template <class R>
std::string Bytes(const R& r) {
  auto b = r.Marshal();
  EXPECT_TRUE(b.has_value()) << b.error().Text();
  return b ? Hex(*b) : "";
}

StepStatus WithReason(size_t n) {
  StepStatus s;
  s.reason.assign(n, 'r');
  return s;
}

TaskletStatus WithGeneration(int64_t g) {
  TaskletStatus s;
  s.observedGeneration = g;
  return s;
}

TEST(ControllerBinary, BytesTheFamilyFixes) {
  TaskletSpec three;
  three.init.resize(3);
  three.init[0].name = "a";
  three.init[2].name = "c";
  StepStatus ref;
  ref.objectRef.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty step status", Bytes(StepStatus{}), ""},
      {"empty tasklet condition", Bytes(TaskletCondition{}), "1a 00"},
      {"empty task condition", Bytes(TaskCondition{}), "1a 00"},
      {"empty namespace condition", Bytes(NamespaceCondition{}), "1a 00"},
      {"empty step object", Bytes(StepObject{}), kEmptyTypeMeta},
      {"empty tasklet", Bytes(Tasklet{}), std::string(kEmptyTypeMeta) + " " + kEmptyMeta + " 1a 00 22 00"},
      {"empty task", Bytes(Task{}),
       std::string(kEmptyTypeMeta) + " " + kEmptyMeta + " 1a 16 12 14 0a 10 0a 00 12 00 1a 00 22 00 2a 00 32 00 38 00 42 00 12 00 22 00"},
      {"empty namespace spec", Bytes(NamespaceSpec{}), kEmptyMeta},
      {"empty task list", Bytes(TaskList{}), std::string(kEmptyTypeMeta) + " 12 06 0a 00 12 00 1a 00"},
      {"generation 0", Bytes(WithGeneration(0)), ""},
      {"generation 1", Bytes(WithGeneration(1)), "08 02"},
      {"generation -1", Bytes(WithGeneration(-1)), "08 01"},
      {"generation -2", Bytes(WithGeneration(-2)), "08 03"},
      {"generation min", Bytes(WithGeneration(INT64_MIN)), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"reason 127", Bytes(WithReason(127)).substr(0, 5), "4a 7f"},
      {"reason 128", Bytes(WithReason(128)).substr(0, 8), "4a 80 01"},
      {"reason 200", Bytes(WithReason(200)).substr(0, 8), "4a c8 01"},
      {"three steps, the second empty", Bytes(three), "0a 03 0a 01 61 0a 00 0a 03 0a 01 63"},
      {"present empty reference", Bytes(ref), "12 0e 0a 00 12 00 1a 00 22 00 2a 00 32 00 3a 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  TaskletSpec back;
  ASSERT_TRUE(back.Unmarshal(Unhex("0a 03 0a 01 61 0a 00 0a 03 0a 01 63")));
  ASSERT_EQ(back.init.size(), 3u);
  EXPECT_EQ(back.init[2].name, "c");
  EXPECT_EQ(back, three);
  TaskCondition zero;
  zero.lastUpdateTime = record::Time::Unix(5);
  ASSERT_TRUE(zero.Unmarshal(Unhex("1a 00")));
  EXPECT_TRUE(zero.lastUpdateTime.IsZero());
  StepStatus empty;
  EXPECT_TRUE(empty.Unmarshal(""));
  EXPECT_EQ(empty, StepStatus{});
}

TEST(ControllerBinary, DecodingErrors) {
  struct Case {
    const char* input;
    const char* error;
  } cases[] = {
      {"08 00", "proto: wrong wireType = 0 for field Name"},
      {"02", "proto: StepStatus: illegal tag 0 (wire type 2)"},
      {"0c", "proto: StepStatus: wiretype end group for non-group"},
      {"82 80 80 80 40", "proto: StepStatus: illegal tag -2147483648 (wire type 2)"},
      {"0a 05 61 62 63", "unexpected EOF"},
      {"0a", "unexpected EOF"},
      {"ff ff ff ff ff ff ff ff ff ff 01", "proto: integer overflow"},
      {"0a 80 80 80 80 80 80 80 80 80 01", "proto: negative length found during unmarshaling"},
      {"63 0a 00", "unexpected EOF"},
      {"66", "proto: illegal wireType 6"},
      {"61 01 02 03", "unexpected EOF"},
      {"13 14", "proto: wrong wireType = 3 for field ObjectRef"},
      {"4d 00 00 00 00", "proto: wrong wireType = 5 for field Reason"},
  };
  for (const auto& c : cases) {
    StepStatus s;
    auto r = s.Unmarshal(Unhex(c.input));
    ASSERT_FALSE(r.has_value()) << c.input;
    EXPECT_EQ(r.error().Text(), c.error) << c.input;
  }
  TaskStatus t;
  auto r = t.Unmarshal(Unhex("0a 00"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "proto: wrong wireType = 2 for field ObservedGeneration");
  // A nested decoder's error passes through; the element that failed stays, partly filled.
  TaskletSpec spec;
  r = spec.Unmarshal(Unhex("0a 03 0a 01 61 0a 05 0a 01 62 10 00"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "proto: wrong wireType = 0 for field OnFailed");
  ASSERT_EQ(spec.init.size(), 2u);
  EXPECT_EQ(spec.init[1].name, "b");
}

TEST(ControllerBinary, UnknownFieldsRepeatsAndMerges) {
  // Field 12 as a varint, 64-bit, length-delimited, 32-bit value and a group holding a group:
  // each skipped whole and dropped.
  for (const char* unknown : {"60 05", "61 01 02 03 04 05 06 07 08", "62 01 ff", "65 01 02 03 04", "63 6b 6c 64"}) {
    StepStatus s;
    ASSERT_TRUE(s.Unmarshal(Unhex(std::string("0a 01 61 ") + unknown + " 4a 01 72"))) << unknown;
    EXPECT_EQ(Bytes(s), "0a 01 61 4a 01 72") << unknown;
  }
  StepStatus twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("0a 01 61 0a 01 62")));
  EXPECT_EQ(twice.name, "b");
  // The second body of an object merges into the first.
  StepTemplate step;
  ASSERT_TRUE(step.Unmarshal(Unhex("1a 04 12 02 6e 31 0a 01 73 1a 04 1a 02 7b 7d")));
  ASSERT_TRUE(step.object);
  EXPECT_EQ(step.object->name, "n1");
  EXPECT_EQ(step.object->raw, "{}");
  // List elements accumulate in input order with other fields between them, and decoding onto
  // a filled record keeps what the input does not set.
  TaskSpec spec;
  spec.preDelete.resize(1);
  ASSERT_TRUE(spec.Unmarshal(Unhex("0a 03 0a 01 61 1a 00 0a 03 0a 01 62")));
  ASSERT_EQ(spec.init.size(), 2u);
  EXPECT_EQ(spec.init[1].name, "b");
  EXPECT_EQ(spec.preDelete.size(), 2u);
  // An empty raw manifest is present and empty, and is not written again.
  StepObject obj;
  ASSERT_TRUE(obj.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(Bytes(obj), kEmptyTypeMeta);
  // Bytes that are not UTF-8 travel unchanged.
  StepStatus odd;
  ASSERT_TRUE(odd.Unmarshal(Unhex("0a 02 ff fe")));
  EXPECT_EQ(Bytes(odd), "0a 02 ff fe");
  // A time with a fraction comes back with whole seconds.
  TaskletCondition c;
  c.lastUpdateTime = record::Time::Unix(1700000000, 999999999);
  TaskletCondition again;
  ASSERT_TRUE(again.Unmarshal(*c.Marshal()));
  EXPECT_EQ(again.lastUpdateTime, record::Time::Unix(1700000000));
  EXPECT_EQ(Bytes(c), "1a 06 08 80 e2 cf aa 06");
}

// A filled sample of every record (through our codec once, so that it holds what a decoded
// record holds: Kubernetes times in whole seconds) agrees with protoc.
TEST(ControllerBinary, EveryRecordAgreesWithProtoc) {
  for (const auto* t : kRecords) {
    SCOPED_TRACE(t->full_name());
    void* rec = t->ops()->create();
    tu::Fill(*t, rec, 3);
    auto filled = record::Marshal(*t, rec);
    ASSERT_TRUE(filled) << filled.error().Text();
    record::Reset(*t, rec);
    ASSERT_TRUE(record::Unmarshal(*t, rec, *filled));
    std::string text = tu::ExpectProtocRoundTrip(*t, rec, kSchema);
    for (uint16_t i = 0; i < t->field_count; ++i)
      EXPECT_NE(text.find(record::FieldName(*t, t->fields()[i])), std::string::npos)
          << record::FieldName(*t, t->fields()[i]) << " missing in\n" << text;
    t->ops()->destroy(rec);
  }
}

TEST(ControllerRecords, RegistrationDescriptorsAndNames) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor})
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
  const auto* file = record::FindFile("cluster_controller.proto", record::Registry::kDescriptor);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "corvane.cluster.controller.v2");
  for (int i = 0; i < 19; ++i) {
    ASSERT_EQ(kRecords[i]->path_len, 1);
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  }
  EXPECT_EQ(Task{}.Descriptor().path[0], 12);
  EXPECT_EQ(NamespaceList{}.Descriptor().path[0], 18);
  EXPECT_EQ(TaskletTemplate::XXX_MessageName(), "corvane.cluster.controller.v2.TaskletTemplate");
  // Getters on an absent record give the zero value of the field.
  record::Ptr<Task> none;
  EXPECT_EQ(none->GetSpec(), TaskSpec{});
  EXPECT_EQ(none->GetStatus(), TaskStatus{});
  record::Ptr<TaskStatus> no_status;
  EXPECT_FALSE(no_status->GetTaskletRef());
  EXPECT_EQ(no_status->GetObservedGeneration(), 0);
}

TEST(ControllerJson, EmptyAndSetRecords) {
  TaskCondition set;
  set.type = "Other";
  set.status = "complete";
  set.lastUpdateTime = record::Time::Unix(1700000000, 500000000);
  StepTemplate plain;
  plain.name = "s";
  TaskletList one;
  one.typeMeta.kind = "TaskletList";
  one.typeMeta.apiVersion = "cluster.corvane/v2";
  one.listMeta.remainingItemCount = 0;
  one.items.emplace_back().status.observedGeneration = 3;
  StepStatus refs;
  refs.objectRef.emplace().name = "cm";
  refs.objectRef.get()->namespace_ = "ns";
  refs.jobReason = "r";
  struct Case {
    const char* what;
    record::Result<std::string> ours;
    const char* want;
  } cases[] = {
      {"empty task", Task{}.MarshalJSON(),
       R"({"metadata":{"creationTimestamp":null},"spec":{"tasklet":{"metadata":{"creationTimestamp":null},"spec":{}}},"status":{}})"},
      {"empty task list", TaskList{}.MarshalJSON(), R"({"metadata":{},"items":null})"},
      {"empty step status", StepStatus{}.MarshalJSON(), R"({"objectState":"","jobState":"","state":""})"},
      {"empty condition", TaskCondition{}.MarshalJSON(), R"({"type":"","lastUpdateTime":null})"},
      {"set condition", set.MarshalJSON(),
       R"({"type":"Other","status":"complete","lastUpdateTime":"2023-11-14T22:13:20Z"})"},
      {"step without object and job", plain.MarshalJSON(), R"({"name":"s"})"},
      {"empty namespace", Namespace{}.MarshalJSON(),
       R"({"metadata":{"creationTimestamp":null},"spec":{"namespaceMeta":{"creationTimestamp":null}},"status":{}})"},
      {"list with an item", one.MarshalJSON(),
       R"({"kind":"TaskletList","apiVersion":"cluster.corvane/v2","metadata":{"remainingItemCount":0},)"
       R"("items":[{"metadata":{"creationTimestamp":null},"spec":{},"status":{"observedGeneration":3}}]})"},
      {"references", refs.MarshalJSON(),
       R"({"objectRef":{"namespace":"ns","name":"cm"},"objectState":"","jobState":"","jobReason":"r","state":""})"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.ours.has_value()) << c.what << ": " << c.ours.error().Text();
    EXPECT_EQ(*c.ours, c.want) << c.what;
  }
  // Texts outside the vocabularies read and write unchanged.
  TaskCondition back;
  ASSERT_TRUE(back.UnmarshalJSON(*set.MarshalJSON()));
  EXPECT_EQ(back.type, "Other");
  EXPECT_EQ(back.status, "complete");
  EXPECT_EQ(back.lastUpdateTime, record::Time::Unix(1700000000));
  TaskletList list;
  ASSERT_TRUE(list.UnmarshalJSON(*one.MarshalJSON()));
  EXPECT_EQ(*list.MarshalJSON(), *one.MarshalJSON());
}

}  // namespace records_test
}  // namespace tkctl::types::cluster::controller
