// The JSON forms of the step records: a step object is its raw manifest; a step's job template
// is kept whole in the form it arrived in and never written into a form that would lose it.
#include <gtest/gtest.h>

#include <string>

#include "pkg/record/testing/testutil.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"

namespace tkctl::types::cluster::controller {
namespace step_json_test {

using record::testutil::Hex;
using record::testutil::Unhex;

TEST(StepObjectJson, RawManifestIsTheJsonForm) {
  StepTemplate step;
  step.name = "cm";
  StepObject& obj = step.object.emplace();
  obj.typeMeta.kind = "ConfigMap";
  obj.name = "kept";
  obj.raw = "{ \"kind\" : \"A<b>&\", \"n\" : 1.50 }";
  EXPECT_EQ(*step.MarshalJSON(), R"({"name":"cm","object":{"kind":"A\u003cb\u003e\u0026","n":1.50}})");

  // Reading keeps the value's text as it stands and leaves the header and the name alone.
  const std::string in = "{\"object\": { \"kind\" : \"X\",\n \"v\": [1, 2] }, \"name\":\"s\"}";
  ASSERT_TRUE(step.UnmarshalJSON(in));
  EXPECT_EQ(step.object->raw, "{ \"kind\" : \"X\",\n \"v\": [1, 2] }");
  EXPECT_EQ(step.object->name, "kept");
  EXPECT_EQ(step.object->typeMeta.kind, "ConfigMap");
  EXPECT_EQ(step.name, "s");
  // null makes the object absent.
  ASSERT_TRUE(step.UnmarshalJSON(R"({"object":null})"));
  EXPECT_FALSE(step.object);

  // A manifest that is empty or not one JSON value can't be written.
  for (const char* bad : {"", "{", "{} {}"}) {
    StepTemplate s;
    s.object.emplace().raw = bad;
    auto out = s.MarshalJSON();
    ASSERT_FALSE(out.has_value()) << bad;
    EXPECT_EQ(out.error().Text().rfind("json: error calling MarshalJSON for type *v2.StepObject: ", 0), 0u)
        << out.error().Text();
  }
}

TEST(StepTemplateJson, JobTemplateKeptInTheFormItArrivedIn) {
  const std::string job = R"({"metadata":{"name":"j"},"spec":{"template":{"spec":{"containers":[{"name":"c","image":"busybox"}]}}}})";
  StepTemplate step;
  ASSERT_TRUE(step.UnmarshalJSON(R"({"name":"s","jobTemplate": )" + job + "}"));
  ASSERT_TRUE(step.jobTemplate);
  EXPECT_EQ(*step.MarshalJSON(), R"({"name":"s","jobTemplate":)" + job + "}");
  // Through our binary form and back, the JSON object is intact.
  StepTemplate again;
  ASSERT_TRUE(again.Unmarshal(*step.Marshal()));
  EXPECT_EQ(*again.MarshalJSON(), *step.MarshalJSON());

  // A Kubernetes binary body is written back byte for byte, and refused as JSON.
  const std::string body = "22 0c 0a 04 0a 02 6a 31 12 04 32 02 12 00";
  StepTemplate bin;
  ASSERT_TRUE(bin.Unmarshal(Unhex(body)));
  EXPECT_EQ(Hex(*bin.Marshal()), Hex(Unhex(body)));
  auto out = bin.MarshalJSON();
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error().Text(),
            "json: the job template of step \"\" is held in its Kubernetes binary form, which has no JSON form here");

  // Present without content: the empty record in both forms.
  StepTemplate empty;
  ASSERT_TRUE(empty.Unmarshal(Unhex("22 00")));
  EXPECT_EQ(Hex(*empty.Marshal()), "22 00");
  EXPECT_EQ(*empty.MarshalJSON(), R"({"jobTemplate":{}})");

  // Only an object (or null, for none) reads as a job template.
  StepTemplate wrong;
  auto r = wrong.UnmarshalJSON(R"({"jobTemplate":"x"})");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Text(),
            "json: cannot unmarshal string into Go struct field StepTemplate.jobTemplate of type v1beta1.JobTemplateSpec");
  EXPECT_FALSE(wrong.jobTemplate);
  ASSERT_TRUE(step.UnmarshalJSON(R"({"jobTemplate":null})"));
  EXPECT_FALSE(step.jobTemplate);
}

}  // namespace step_json_test
}  // namespace tkctl::types::cluster::controller
