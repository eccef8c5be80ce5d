// The config records that embed the task controller's records: an override's step objects, a
// namespace template's controller spec and status, a task template's task spec and status.
// Their bytes, their JSON form and protoc's agreement on filled samples.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {
namespace templates_embed_test {

using record::testutil::Hex;
using record::testutil::Unhex;
namespace ctl = cluster::controller;

// Empty Kubernetes object metadata as a field of its holder (key 0A or 12).
#define EMPTY_META "10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00"

// protoc reads our bytes of the sample, writes its reading back to the same bytes, and our
// decoder reads those into an equal record.
template <class Record>
void ExpectAgreement(const Record& sample) {
  record::testutil::ExpectProtocAgreement("types/config/config.proto", sample, record::testutil::ProtocNoise::kWarnings);
}

// Builds a step whose object has the same kind, version and name in its own fields as in the
// manifest text. The two are stored separately, so a change to one has to be repeated in the other
// to keep the sample consistent.
ctl::StepTemplate Step(const std::string& name) {
  ctl::StepTemplate s;
  s.name = name;
  s.onFailed = "continue";
  ctl::StepObject& o = s.object.emplace();
  o.typeMeta.kind = "ConfigMap";
  o.typeMeta.apiVersion = "v1";
  o.name = "cm";
  o.raw = R"({"apiVersion":"v1","kind":"ConfigMap","metadata":{"name":"cm"}})";
  // The length is given because the bytes end in a zero; without it the string would stop after
  // three bytes and the message would be cut short.
  s.jobTemplate = std::string("\x0a\x02\x0a\x00", 4);
  return s;
}

// Status counterpart of Step. The two references are optional members, so emplace() has to create
// them before a field can be set.
ctl::StepStatus StepState(const std::string& name) {
  ctl::StepStatus s;
  s.name = name;
  s.objectRef.emplace().name = "cm";
  s.objectState = "Created";
  s.jobState = "Complete";
  s.jobRef.emplace().kind = "Job";
  s.state = "Done";
  s.reason = "ok";
  s.objectSpecHash = "h1";
  return s;
}

TEST(TemplatesEmbed, FilledSamplesAgreeWithProtoc) {
  OverrideSpec overrides;
  overrides.resourceSelector = "app=web";
  // The default object beside the filled one checks that an empty element keeps its place in the
  // list; preDelete below does the same for steps and step states.
  overrides.overrides = {*Step("a").object, ctl::StepObject{}};
  overrides.valuesFile = "x: 1";
  ExpectAgreement(overrides);

  NamespaceTemplate ns;
  ns.objectMeta.name = "team-a";
  ns.spec.init = {Step("i1"), Step("i2")};
  ns.spec.namespaceMeta.name = "team-a";
  ns.spec.namespaceMeta.labels["env"] = "prod";
  ns.spec.postCreate = {Step("p")};
  ns.spec.preDelete = {ctl::StepTemplate{}};
  ns.type = "TovikWizard";
  ExpectAgreement(ns);

  NamespaceStatusTemplate nss;
  nss.objectMeta.name = "team-a";
  // A negative value, so that the encoding of the sign is compared with protoc as well.
  nss.status.observedGeneration = -3;
  // emplace_back returns the new element, which the next line then reaches as index 0.
  nss.status.conditions.emplace_back().type = "NamespaceReady";
  nss.status.conditions[0].lastUpdateTime = record::Time::Unix(1700000000);
  nss.status.init = {StepState("i")};
  nss.status.namespaceRef.emplace().name = "team-a";
  nss.status.postCreate = {StepState("p")};
  nss.status.preDelete = {ctl::StepStatus{}};
  ExpectAgreement(nss);

  TaskTemplate task;
  task.objectMeta.namespace_ = "team-a";
  task.objectMeta.name = "backup";
  task.spec.init = {Step("i")};
  task.spec.tasklet.objectMeta.name = "backup-tasklet";
  task.spec.tasklet.spec.install = {Step("install")};
  task.spec.tasklet.spec.postInstall = {Step("post")};
  task.spec.preDelete = {Step("d")};
  ExpectAgreement(task);

  TaskStatusTemplate ts;
  ts.objectMeta.name = "backup";
  ts.status.observedGeneration = 9;
  ts.status.conditions.emplace_back().type = "TaskInit";
  ts.status.conditions[0].status = "Complete";
  ts.status.init = {StepState("i")};
  ts.status.taskletRef.emplace().name = "backup-tasklet";
  ts.status.preDelete = {StepState("d")};
  ExpectAgreement(ts);
}

// Lengths add up from the inside. EMPTY_META is a length byte and 16 bytes, so it takes 18 with
// its key. The empty task template's tasklet is those 18 plus 12 00, which is 20 or hex 14, and
// the spec around it is 22 or hex 16. The namespace spec holds just the 18 bytes, hex 12. An empty
// override spec still writes fields 4 and 8.
TEST(TemplatesEmbed, BytesOfTheEmbeddedFields) {
  struct Case {
    const char* what;
    record::Result<std::string> ours;
    std::string want;
  } cases[] = {
      {"new override spec", OverrideSpec{}.Marshal(), "22 00 42 00"},
      {"empty task template", TaskTemplate{}.Marshal(), "0A " EMPTY_META " 12 16 12 14 0A " EMPTY_META " 12 00"},
      {"empty task status template", TaskStatusTemplate{}.Marshal(), "0A " EMPTY_META " 12 00"},
      {"empty namespace template", NamespaceTemplate{}.Marshal(), "0A " EMPTY_META " 12 12 12 " EMPTY_META},
      {"empty namespace status template", NamespaceStatusTemplate{}.Marshal(), "0A " EMPTY_META " 12 00"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.ours.has_value()) << c.what;
    // Passing the expected text through Unhex and Hex evens out its spacing, so only the bytes are
    // compared.
    EXPECT_EQ(Hex(*c.ours), Hex(Unhex(c.want))) << c.what;
  }
  // Two step objects: two fields with key 12, in order, each decoding back.
  OverrideSpec two;
  two.overrides.resize(2);
  two.overrides[0].name = "a";
  two.overrides[1].name = "b";
  // Each object is 9 bytes: a type header of 6 (0A 04 with two empty strings inside) and a name of
  // 3.
  EXPECT_EQ(Hex(*two.Marshal()), Hex(Unhex("12 09 0A 04 0A 00 12 00 12 01 61 12 09 0A 04 0A 00 12 00 12 01 62 22 00 42 00")));
  OverrideSpec back;
  ASSERT_TRUE(back.Unmarshal(*two.Marshal()));
  EXPECT_EQ(back, two);
  // The embedded members name themselves in the wrong-wire-type texts; their own records'
  // errors pass through.
  struct Error {
    // The function type lets decoders of different records share one table; each call decodes into
    // a fresh record.
    std::function<record::Result<void>(std::string_view)> decode;
    const char* input;
    const char* error;
  } errors[] = {
      {[](std::string_view b) { return TaskTemplate{}.Unmarshal(b); }, "10 00", "proto: wrong wireType = 0 for field TaskSpec"},
      {[](std::string_view b) { return TaskStatusTemplate{}.Unmarshal(b); }, "10 00", "proto: wrong wireType = 0 for field TaskStatus"},
      {[](std::string_view b) { return NamespaceTemplate{}.Unmarshal(b); }, "10 00", "proto: wrong wireType = 0 for field NamespaceSpec"},
      {[](std::string_view b) { return NamespaceStatusTemplate{}.Unmarshal(b); }, "10 00", "proto: wrong wireType = 0 for field NamespaceStatus"},
      {[](std::string_view b) { return OverrideSpec{}.Unmarshal(b); }, "10 00", "proto: wrong wireType = 0 for field Overrides"},
      {[](std::string_view b) { return NamespaceStatusTemplate{}.Unmarshal(b); }, "12 02 0A 00", "proto: wrong wireType = 2 for field ObservedGeneration"},
      {[](std::string_view b) { return OverrideSpec{}.Unmarshal(b); }, "12 02 08 00", "proto: wrong wireType = 0 for field TypeMeta"},
  };
  // The input 10 00 is field 2 as a varint where a nested record is expected. In 12 02 0A 00 the
  // outer field is right and the failure comes from field 1 inside it.
  for (const auto& e : errors) {
    auto r = e.decode(Unhex(e.input));
    ASSERT_FALSE(r.has_value()) << e.input;
    EXPECT_EQ(r.error().Text(), e.error);
  }
}

TEST(TemplatesEmbed, JsonOfTheEmbeddedFields) {
  // Null stands for a list that was never set; the empty array read further down is kept apart
  // from it and written as [].
  EXPECT_EQ(*OverrideSpec{}.MarshalJSON(), R"({"overrides":null,"templateOverrides":{},"repoArtifactMeta":{}})");
  // An array of manifests: each element's text as it stands, null as the four letters; the
  // header and the name are not taken from the manifest.
  OverrideSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"overrides":[ {"kind":"ConfigMap", "apiVersion":"v1"} , null]})"));
  ASSERT_EQ(spec.overrides.size(), 2u);
  // Spaces around the element are dropped, but the one after its comma is kept.
  EXPECT_EQ(spec.overrides[0].raw, R"({"kind":"ConfigMap", "apiVersion":"v1"})");
  EXPECT_EQ(spec.overrides[1].raw, "null");
  EXPECT_EQ(spec.overrides[0].typeMeta.kind, "");
  std::string manifest = spec.overrides[0].raw;
  // Ten bytes print as 29 characters: 20 digits and 9 spaces between them. The manifest is 39
  // bytes, hex 27, and the object is 6 + 2 + 39 = 47, hex 2F.
  EXPECT_EQ(Hex(*spec.Marshal()).substr(0, 29), Hex(Unhex("12 2F 0A 04 0A 00 12 00 1A 27")));
  // Writing compacts the manifest, so the space after the comma is gone although raw still holds
  // it.
  EXPECT_EQ(*spec.MarshalJSON(),
            R"({"overrides":[{"kind":"ConfigMap","apiVersion":"v1"},null],"templateOverrides":{},"repoArtifactMeta":{}})");
  OverrideSpec none;
  ASSERT_TRUE(none.UnmarshalJSON(R"({"overrides":[]})"));
  EXPECT_EQ(*none.MarshalJSON(), R"({"overrides":[],"templateOverrides":{},"repoArtifactMeta":{}})");
  // An empty manifest encodes, but can't be written as JSON.
  OverrideSpec blank;
  blank.overrides.resize(1);
  EXPECT_EQ(Hex(*blank.Marshal()), Hex(Unhex("12 06 0A 04 0A 00 12 00 22 00 42 00")));
  // Empty text is not a JSON value, so there is nothing that could be written for this element.
  EXPECT_FALSE(blank.MarshalJSON().has_value());

  TaskTemplate task;
  task.objectMeta.name = "backup";
  task.spec.init.emplace_back().name = "i";
  // The unset members of the step are left out, while the tasklet, its metadata and its spec
  // appear even when empty.
  EXPECT_EQ(*task.MarshalJSON(),
            R"({"metadata":{"name":"backup","creationTimestamp":null},"spec":{"init":[{"name":"i"}],)"
            R"("tasklet":{"metadata":{"creationTimestamp":null},"spec":{}}}})");
  TaskTemplate read;
  // Reading back must restore an equal record, so the null creation time has to become the unset
  // time again.
  ASSERT_TRUE(read.UnmarshalJSON(*task.MarshalJSON()));
  EXPECT_EQ(read, task);
  EXPECT_EQ(*TaskStatusTemplate{}.MarshalJSON(), R"({"metadata":{"creationTimestamp":null},"status":{}})");
  EXPECT_EQ(*NamespaceStatusTemplate{}.MarshalJSON(), R"({"metadata":{"creationTimestamp":null},"status":{}})");
  NamespaceTemplate ns;
  ns.spec.namespaceMeta.name = "team-a";
  EXPECT_EQ(*ns.MarshalJSON(),
            R"({"metadata":{"creationTimestamp":null},"spec":{"namespaceMeta":{"name":"team-a","creationTimestamp":null}}})");
  NamespaceTemplate ns_read;
  ASSERT_TRUE(ns_read.UnmarshalJSON(*ns.MarshalJSON()));
  // The null times at both levels must read back as unset for the two to be equal.
  EXPECT_EQ(ns_read, ns);
}

#undef EMPTY_META

}  // namespace templates_embed_test
}  // namespace tkctl::types::config
