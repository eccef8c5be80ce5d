// Resource: round trip minus what is not carried, inputs unchanged, the reduced variable rule,
// users left alone, the status, and what stays written when the stored record lacks a part.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace resource_test {

using Rec = eaaspb::Resource;
using Fixture = storage::ConvertorFixture<StorageResource, Rec>;

constexpr std::string_view kHub = R"({"apiVersion":"eaas.zenthal/v1","kind":"Resource",
  "metadata":{"name":"r1","displayName":"R","description":"d","project":"proj","projectID":"p1",
    "labels":{"team":"a","corvane/lineage":"l","corvane/owner":"x"},"annotations":{"k":"v"}},
  "spec":{"variables":[
      {"name":"v1","valueType":"YAML","value":"a: 1","options":{"description":"d","sensitive":true,
        "required":true,"immutable":true,"mask":true,"displayMetadata":{"w":1},
        "schema":{"jsonschema":{"type":"string"}},
        "override":{"type":"restricted","restrictedValues":["a","b"],"selectors":["s"],
          "displayOverridden":true,"restrictedKeyValues":{"k":"v"}}}},
      {"name":"v2","valueType":"toml"}],
    "sharing":{"enabled":true,"projects":[{"name":"p2","id":"x1"}]},
    "secret":{"name":"s.txt"}},
  "status":{"conditionType":"Ready","conditionStatus":2,"reason":"ok",
    "extra":{"files":[{"name":"a","mountPath":"/x"}]},"deployedClusters":["c1"]}})";

TEST(EaasResource, HubToStoredToHub) {
  Fixture fx;
  ASSERT_TRUE(fx.hub->ReadJson(kHub, {}));
  const Rec in = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));  // the hub object keeps its reserved labels
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata->labels, (std::map<std::string, std::string>{{"team", "a"}, {"corvane/lineage", "l"}}));
  EXPECT_EQ(s.metadata->project, "proj");
  ASSERT_EQ(s.spec->variables.size(), 2u);
  EXPECT_EQ(s.spec->variables[0].valueType, cv1::VariableValueType::VARIABLE_VALUE_TYPE_YAML);
  EXPECT_EQ(s.spec->variables[1].valueType, cv1::VariableValueType::VARIABLE_VALUE_TYPE_UNSPECIFIED);
  const auto& o = *s.spec->variables[0].options;
  EXPECT_FALSE(o.schema);
  EXPECT_EQ(o.override->restrictedValues, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(o.override->selectors.empty());
  EXPECT_FALSE(o.override->displayOverridden);
  EXPECT_TRUE(o.override->restrictedKeyValues.empty());
  EXPECT_EQ(s.status->extra->files[0].path, "/x");

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: the reserved labels, the project (only towards the store), the secret, the
  // variables' schema, mask and three override fields, sharing project ids, deployed clusters.
  Rec want = in;
  auto& md = *want.metadata.get();
  md.labels.erase("corvane/owner");
  md.project.clear();
  auto& spec = *want.spec.get();
  spec.secret.reset();
  auto& vo = *spec.variables[0].options.get();
  vo.mask = false;
  vo.schema.reset();
  auto& ov = *vo.override.get();
  ov.selectors.clear();
  ov.displayOverridden = false;
  ov.restrictedKeyValues.clear();
  spec.variables[0].valueType = "yaml";
  spec.variables[1].valueType = "unspecified";
  spec.sharing.get()->projects[0].id.clear();
  want.status.get()->deployedClusters.clear();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(EaasResource, UsersLeftStatusAbsentAndPartialWrites) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata.emplace().name = "r1";
  s.metadata.get()->createdBy.emplace().id = "stored";
  s.spec.emplace();
  auto& h = fx.rec();
  h.metadata.get()->createdBy.emplace().id = "caller";
  h.status.emplace().reason = "old";
  h.spec.emplace().secret.emplace().name = "old";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.metadata->createdBy->id, "caller");
  EXPECT_FALSE(h.status);          // an absent stored status clears the hub one
  EXPECT_FALSE(h.spec->secret);    // a new spec
  EXPECT_FALSE(h.spec->sharing);

  // Without stored metadata nothing is written; without a spec the metadata is.
  Fixture bad;
  bad.rec().metadata.get()->name = "untouched";
  auto r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "metadata is not set");
  EXPECT_EQ(bad.rec().metadata->name, "untouched");
  bad.object.metadata.emplace().name = "r2";
  r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(bad.rec().metadata->name, "r2");

  // Hub to stored without sharing or status: both absent.
  Fixture from;
  from.rec().metadata.get()->name = "r3";
  from.rec().spec.emplace();
  from.object.status.emplace().reason = "old";
  ASSERT_TRUE(from.conv->ConvertFrom(*from.hub));
  EXPECT_FALSE(from.object.spec->sharing);
  EXPECT_FALSE(from.object.status);
}

}  // namespace resource_test
}  // namespace tkctl::hub::storage::eaas
