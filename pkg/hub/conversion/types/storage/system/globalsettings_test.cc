// GlobalSettings: files by mount path, value types normalised, reserved keys dropped, the stored
// metadata rebuilt from the hub's, sharing and secret not stored.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"
#include "proto/types/hub/eaaspb/common.rec.h"

namespace tkctl::hub::storage::system {
namespace globalsettings_test {

using Fixture = WrapperFixture<StorageGlobalSettings, systempb::GlobalSettings>;
namespace eaaspb = ::tkctl::types::hub::eaaspb;

TEST(GlobalSettings, HubToStoredToHub) {
  Fixture fx;
  auto& in = fx.rec();
  ASSERT_TRUE(in.UnmarshalJSON(R"({
    "metadata": {"name": "gs", "displayName": "Global", "projectID": "p1", "id": "dropped",
                 "labels": {"corvane/lineage": "l", "corvane/internal": "x", "team": "a"},
                 "annotations": {"corvaneX": "y", "note": "n"}},
    "spec": {
      "envs": [{"key": "K", "value": "V", "options": {"description": "d", "sensitive": true, "required": true}}],
      "files": [{"name": "config.yaml", "data": "ZGF0YQ=="},
                {"name": "f", "mountPath": "/etc/f", "options": {"description": "fd"}}],
      "variables": [{"name": "a", "valueType": "Json", "value": "{}"}],
      "sharing": {"enabled": true},
      "secret": {"name": "s"}
    }})"));
  const systempb::GlobalSettings before = in;
  fx.object.metadata = ::tkctl::types::common::TovikMetaV2{.ID = "old"};
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& md = *fx.object.metadata;
  EXPECT_EQ(md.ID, "");  // never taken from the hub, the stored one dropped
  EXPECT_EQ(md.name, "gs");
  EXPECT_EQ(md.displayName, "Global");
  EXPECT_EQ(md.requestMeta.projectID, "p1");
  EXPECT_EQ(md.labels, (std::map<std::string, std::string>{{"corvane/lineage", "l"}, {"team", "a"}}));
  EXPECT_EQ(md.annotations, (std::map<std::string, std::string>{{"note", "n"}}));
  const auto& s = *fx.object.spec;
  ASSERT_EQ(s.files.size(), 2u);
  EXPECT_EQ(s.files[0].name, "");
  EXPECT_EQ(s.files[0].mountPath, "config.yaml");
  EXPECT_EQ(s.files[0].data, "data");
  EXPECT_EQ(s.files[1].name, "f");
  EXPECT_EQ(s.files[1].mountPath, "/etc/f");
  EXPECT_EQ(s.variables[0].valueType, "json");
  EXPECT_TRUE(s.envs[0].options->sensitive);
  EXPECT_FALSE(s.envs[0].options->schema);

  systempb::GlobalSettings got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: the id, the reserved keys, the sharing and secret; the value type normalised.
  systempb::GlobalSettings want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  auto& wmd = *want.metadata.get();
  wmd.id = "";
  wmd.labels.erase("corvane/internal");
  wmd.annotations.erase("corvaneX");
  want.spec.get()->sharing.reset();
  want.spec.get()->secret.reset();
  want.spec.get()->variables[0].valueType = "json";
  EXPECT_EQ(got, want) << got.String();
}

TEST(GlobalSettings, ValueTypes) {
  struct Case {
    const char* hub;
    const char* stored;
  } cases[] = {{"Json", "json"}, {"JSON", "json"}, {"json", "json"}, {"hcl", "hcl"},
               {"Expression", "expression"}, {"TEXT", "text"}, {"yaml", "yaml"}, {"", "unspecified"},
               {"toml", "unspecified"}, {"unspecified", "unspecified"}};
  for (const auto& c : cases) EXPECT_EQ(globalsettings::StoredValueType(c.hub), c.stored) << c.hub;
  // Towards the hub the stored text stays as it is.
  Fixture fx;
  fx.object.spec = ostrel::ConfigContextSpec{.variables = {ostrel::Variable{.name = "v", .valueType = "Weird"}}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->variables[0].valueType, "Weird");
}

TEST(GlobalSettings, MetadataAbsentOrEmpty) {
  Fixture fx;
  // No stored spec: an error naming it, the hub untouched.
  fx.rec().metadata.get()->name = "kept";
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "storage config context spec is not set");
  // No stored metadata: the hub metadata as it was; empty lists stay absent.
  fx.object.spec.emplace();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->name, "kept");
  EXPECT_TRUE(fx.rec().spec->envs.empty());
  EXPECT_FALSE(fx.rec().spec->sharing);
  // Stored metadata with empty annotations: a present, empty hub map; the project id as text.
  fx.object.metadata = ::tkctl::types::common::TovikMetaV2{.name = "n", .ID = "id1"};
  fx.object.metadata.get()->requestMeta.projectID = "prj";
  fx.rec().metadata.get()->annotations = {{"stale", "x"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_TRUE(fx.rec().metadata->annotations.empty());
  EXPECT_EQ(fx.rec().metadata->id, "id1");
  EXPECT_EQ(fx.rec().metadata->projectID, "prj");
  // A hub object without metadata keeps the stored metadata and replaces the spec.
  auto bare_hub = fx.FreshHub();
  auto& bare = dynamic_cast<systempb::GlobalSettings&>(*bare_hub);
  bare.metadata.reset();
  bare.spec.emplace().envs = {eaaspb::EnvData{.key = "k", .value = "v", .sensitive = true}};
  ASSERT_TRUE(fx.conv->ConvertFrom(*bare_hub));
  EXPECT_EQ(fx.object.metadata->ID, "id1");
  ASSERT_EQ(fx.object.spec->envs.size(), 1u);
  EXPECT_FALSE(fx.object.spec->envs[0].options);
}

}  // namespace globalsettings_test
}  // namespace tkctl::hub::storage::system
