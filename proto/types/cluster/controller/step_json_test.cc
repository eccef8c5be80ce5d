// The JSON forms of the step records: a step object is its raw manifest; a step's job template
// is kept whole in the form it arrived in and never written into a form that would lose it.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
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

// A step object's manifest is kept as the raw text of whatever value stands in its place and
// written back as one compact value; only text that is one JSON value can be written.
TEST(StepObjectJson, RawTextCases) {
  struct Case {
    const char* name;
    std::string in;
    bool present;     // whether the step reads as holding an object
    std::string raw;  // the text it keeps
    std::string out;  // the step written back
  };
  const Case cases[] = {
      {"object", R"({"object": { "a" : [1, 2], "b": "x y" }})", true, R"({ "a" : [1, 2], "b": "x y" })",
       R"({"object":{"a":[1,2],"b":"x y"}})"},
      {"text with markup and a line separator", "{\"object\": \"<a>&\xe2\x80\xa8\"}", true,
       "\"<a>&\xe2\x80\xa8\"", R"({"object":"\u003ca\u003e\u0026\u2028"})"},
      {"number as written", R"({"object": 1.50})", true, "1.50", R"({"object":1.50})"},
      {"absent", R"({"name":"s"})", false, "", R"({"name":"s"})"},
      {"null", R"({"object":null})", false, "", "{}"},
  };
  for (const Case& c : cases) {
    StepTemplate step;
    ASSERT_TRUE(step.UnmarshalJSON(c.in)) << c.name;
    EXPECT_EQ(static_cast<bool>(step.object), c.present) << c.name;
    if (step.object) {
      EXPECT_EQ(step.object->raw, c.raw) << c.name;
    }
    EXPECT_EQ(*step.MarshalJSON(), c.out) << c.name;
  }

  struct Bad {
    std::string raw;
    std::string error;
  };
  const std::string prefix = "json: error calling MarshalJSON for type *v2.StepObject: ";
  const Bad bad[] = {
      {"", prefix + "unexpected end of JSON input"},
      {"{} {}", prefix + "invalid character '{' after top-level value"},
      {"[1] x", prefix + "invalid character 'x' after top-level value"},
  };
  for (const Bad& b : bad) {
    StepObject obj;
    obj.raw = b.raw;
    auto out = obj.MarshalJSON();
    ASSERT_FALSE(out.has_value()) << b.raw;
    EXPECT_EQ(out.error().Text(), b.error) << b.raw;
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
