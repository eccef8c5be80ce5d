// The Addon kind's typed client, generated from its schema file alone: create, read, list and
// delete against the fake platform's typed road through the combined client's infra group.
#include <gtest/gtest.h>

#include "pkg/hub/client/typed/client.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::hub::client::typed {
namespace {

const char* kAddonKey = "addon-api-key";

hub::infra::Addon Addon(const std::string& name, const std::string& project, const std::string& version) {
  hub::infra::Addon a;
  hub::infra::defaultAddon(a);
  a.metadata.mutable_get()->name = name;
  a.metadata.mutable_get()->project = project;
  a.spec.mutable_get()->version = version;
  a.spec.mutable_get()->namespace_ = "ns-" + name;
  a.spec.mutable_get()->artifact.mutable_get()->type = "Yaml";
  commonpb::File f;
  f.name = "file://manifest.yaml";
  f.data = "kind: ConfigMap";
  a.spec.mutable_get()->artifact.mutable_get()->uploadedYAML.emplace().paths.push_back(f);
  return a;
}

TEST(AddonClient, CrudOnTheTypedRoad) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallTypedRoad(server, kAddonKey);
  auto client = NewClientWithUserAgent(server.BaseURL(), kAddonKey, "TKCTL/test", {WithInsecureSkipVerify(true)});
  ASSERT_TRUE(client) << client.error().Text();
  const AddonClient& addons = (*client)->InfraV3().Addon();
  EXPECT_EQ(&addons, &(*client)->InfraV3().Addon());
  EXPECT_EQ(addons.APIVersion(), "infra.plexora/v3");
  EXPECT_EQ(addons.Kind(), "Addon");
  options::Context ctx = options::Context::Background();

  ASSERT_TRUE(addons.Apply(ctx, Addon("logging", "p1", "v1"), {}));
  EXPECT_EQ(server.Journal().back().method, "POST");
  EXPECT_EQ(server.Journal().back().path, "/apis/infra.plexora/v3/projects/p1/addons");
  ASSERT_TRUE(addons.Apply(ctx, Addon("metrics", "p1", "v2"), {}));
  auto again = addons.Apply(ctx, Addon("logging", "p1", "v1"), {.FailOnExists = true});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().Text(), R"(unable to complete request code 409, body {"error":"already exists"})");

  auto got = addons.Get(ctx, {.Name = "logging", .Project = "p1"});
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(server.Journal().back().path, "/apis/infra.plexora/v3/projects/p1/addons/logging");
  EXPECT_EQ((*got)->spec->version, "v1");
  EXPECT_EQ((*got)->spec->namespace_, "ns-logging");
  ASSERT_TRUE((*got)->spec->artifact->uploadedYAML);
  EXPECT_EQ((*got)->spec->artifact->uploadedYAML->paths.at(0).data, "kind: ConfigMap");

  auto list = addons.List(ctx, {.Project = "p1", .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ(server.Journal().back().path, "/apis/infra.plexora/v3/projects/p1/addons");
  ASSERT_EQ((*list)->items.size(), 2u);
  EXPECT_EQ((*list)->items[0].metadata->name, "logging");
  EXPECT_EQ((*list)->items[1].spec->version, "v2");

  ASSERT_TRUE(addons.Delete(ctx, {.Name = "logging", .Project = "p1"}));
  EXPECT_EQ(server.Journal().back().method, "DELETE");
  auto gone = addons.Get(ctx, {.Name = "logging", .Project = "p1"});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
  auto rest = addons.List(ctx, {.Project = "p1", .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(rest) << rest.error().Text();
  ASSERT_EQ((*rest)->items.size(), 1u);
  EXPECT_EQ((*rest)->items[0].metadata->name, "metrics");

  // A reply of another kind is refused with the type it holds.
  fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/p1", "addons", "odd",
                               {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"}, {"metadata", {{"name", "odd"}}}});
  auto odd = addons.Get(ctx, {.Name = "odd", .Project = "p1"});
  ASSERT_FALSE(odd);
  EXPECT_NE(odd.error().Text().find("*infrapb.Cluster"), std::string::npos) << odd.error().Text();
}

}  // namespace
}  // namespace tkctl::hub::client::typed
