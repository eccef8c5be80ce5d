// CostProfile: round trip, inputs unchanged, sharing both ways, the version and its time, the
// installation parameters without credential material, and the new version ConvertFrom makes.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::cost {
namespace {

using Rec = costpb::CostProfile;

// The profile with a bound version.
struct Fixture : storage::ConvertorFixture<StorageProfile, Rec> {
  config::CostProfileVersion version;
  Fixture() { wrapper.Snapshot = &version; }
};

Rec GoodHub() {
  Rec h;
  EXPECT_TRUE(h.UnmarshalJSON(R"({
    "metadata": {"name": "aws-cost", "description": "d", "labels": {"team": "a"}, "annotations": {"k": "v"}},
    "spec": {"version": "v1", "providerType": "aws", "sharing": {"enabled": true, "projects": [{"id": ""}]},
      "installationParams": {
        "aws": {"spotIntegration": {"spotLabel": "l", "spotLabelValue": "v", "awsSpotDataRegion": "r", "awsSpotDataBucket": "b",
                                    "awsSpotDataPrefix": "p", "awsAccountId": "1"},
                "curIntegration": {"athenaRegion": "r", "athenaBucketName": "b", "athenaDatabase": "d", "athenaTable": "t",
                                   "masterPayerArn": "arn", "awsAccountId": "2"},
                "awsCredentials": {"cloudCredentialsName": "cc", "clusterCred": true}},
        "azure": {"gpuEstimates": {"gpuLabel": "g", "gpuLabelValue": "gv"},
                  "customPricing": {"cloudCredentialsName": "az", "billingAccountID": "ba", "offerID": "o",
                                    "spotInstance": {"spotLabel": "s", "spotLabelValue": "sv"}}},
        "gcp": {"gcpCredentials": {"cloudCredentialsName": "gc"}},
        "other": {"cpu": "1", "memory": "2", "gpu": "3"}}}
  })"));
  h.metadata.get()->projectID = ProjectIDText(10);
  h.spec.get()->sharing.get()->projects[0].id = ProjectIDText(11);
  return h;
}

TEST(CostProfile, HubToStoredToHub) {
  Fixture fx;
  config::CostProfileVersion earlier = fx.version;
  earlier.metadata.name = "v0";
  fx.version = earlier;
  Rec in = GoodHub();
  config::CostProfileVersion stored_version;
  Rec got = storage::RoundTrip(fx, in, [&] {
    EXPECT_EQ(fx.version, earlier);  // a new version, the bound one untouched
    ASSERT_NE(fx.wrapper.Snapshot, &fx.version);
    const config::CostProfileVersion& v = *fx.wrapper.Snapshot;
    EXPECT_EQ(v.metadata.name, "v1");
    EXPECT_EQ(v.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", "d"}}));
    EXPECT_EQ(v.spec->profileName, "");
    EXPECT_EQ(v.spec->installationParams->aws->curIntegration->masterPayerArn, "arn");
    EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "d");
    EXPECT_EQ(fx.object.spec.providerType, "aws");
    EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);
    EXPECT_EQ(storage::ProjectIDs(fx.object.status->projects), (std::vector<std::string>{ProjectIDText(11), ProjectIDText(10)}));
    fx.object.metadata.requestMeta.projectID = 10;
    stored_version = v;
  });
  EXPECT_EQ(*fx.wrapper.Snapshot, stored_version);
  // Not carried: the time; the description also stays in the annotations.
  got.metadata.get()->modifiedAt.reset();
  in.metadata.get()->annotations["corvane/description"] = "d";
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

TEST(CostProfile, CredentialMaterialIsNotCarried) {
  Fixture fx;
  Rec h = GoodHub();
  auto& az = *h.spec.get()->installationParams.get()->azure.get()->customPricing.get();
  az.azureClientSecret = "secret";
  az.azureClientID = "id";
  az.azureTenantID = "t";
  az.azureSubscriptionID = "s";
  auto& aws = *h.spec.get()->installationParams.get()->aws.get()->awsCredentials.get();
  aws.awsServiceKeySecret = "key-secret";
  aws.awsServiceKeyName = "key";
  aws.roleArn = "arn:role";
  static_cast<Rec&>(fx.rec()) = h;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  const auto& params = *fx.wrapper.Snapshot->spec->installationParams;
  EXPECT_EQ(params.azure->customPricing->azureClientSecret, "");
  EXPECT_EQ(params.azure->customPricing->azureClientID, "");
  EXPECT_EQ(params.azure->customPricing->azureTenantID, "");
  EXPECT_EQ(params.azure->customPricing->azureSubscriptionID, "");
  EXPECT_EQ(params.azure->customPricing->cloudCredentialsName, "az");
  EXPECT_EQ(params.aws->awsCredentials->awsServiceKeySecret, "");
  EXPECT_EQ(params.aws->awsCredentials->awsServiceKeyName, "");
  EXPECT_EQ(params.aws->awsCredentials->roleArn, "");

  // Stored GCP and Azure secrets do not reach the hub.
  Fixture back;
  auto& gcp = back.version.spec.emplace().installationParams.emplace().gcp.emplace().gcpCredentials.emplace();
  gcp.private_key = "-----BEGIN PRIVATE KEY-----";
  gcp.client_email = "sa@x";
  gcp.cloudCredentialsName = "gc";
  auto& sp = back.version.spec.get()->installationParams.get()->azure.emplace().customPricing.emplace();
  sp.azureClientSecret = "secret";
  sp.azureResourceGroupName = "rg";
  ASSERT_TRUE(back.conv->ConvertTo(*back.hub));
  const auto& hp = *back.rec().spec->installationParams;
  EXPECT_EQ(hp.gcp->gcpCredentials->cloudCredentialsName, "gc");
  EXPECT_EQ(hp.azure->customPricing->azureClientSecret, "");
  EXPECT_FALSE(hp.aws);
  EXPECT_FALSE(hp.other);
  EXPECT_EQ(hp.String().find("PRIVATE"), std::string::npos);
}

TEST(CostProfile, VersionTimeAndAnnotations) {
  Fixture fx;
  fx.object.metadata.createdAt = record::Time::Unix(100);
  fx.object.metadata.modifiedAt = record::Time::Unix(200);
  fx.object.metadata.annotations = {{"corvane/description", "d"}};
  fx.version.metadata.createdAt = record::Time::Unix(300);
  fx.version.metadata.name = "v2";
  fx.version.spec.emplace();  // no installation parameters
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 300);  // the version is later
  EXPECT_EQ(fx.rec().metadata->description, "d");
  EXPECT_EQ(fx.rec().metadata->annotations.count("corvane/description"), 1u);
  EXPECT_EQ(fx.rec().spec->version, "v2");
  EXPECT_FALSE(fx.rec().spec->installationParams);

  // A version without a spec: no parameters, and no crash.
  fx.version.spec.reset();
  auto bare = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*bare));
  EXPECT_EQ(dynamic_cast<Rec&>(*bare).spec->version, "v2");
  EXPECT_FALSE(dynamic_cast<Rec&>(*bare).spec->installationParams);

  // Without a version, the profile's own time.
  fx.wrapper.Snapshot = nullptr;
  auto h = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*h));
  EXPECT_EQ(dynamic_cast<Rec&>(*h).metadata->modifiedAt->seconds, 200);
  EXPECT_EQ(dynamic_cast<Rec&>(*h).spec->version, "");

  // A hub object without annotations: none stored, but the version carries the description.
  Fixture from;
  Rec r = GoodHub();
  r.metadata.get()->annotations.clear();
  r.spec.get()->installationParams.reset();
  static_cast<Rec&>(from.rec()) = r;
  ASSERT_TRUE(from.conv->ConvertFrom(*from.hub));
  EXPECT_TRUE(from.object.metadata.annotations.empty());
  EXPECT_EQ(from.wrapper.Snapshot->metadata.annotations.at("corvane/description"), "d");
  ASSERT_TRUE(from.wrapper.Snapshot->spec);
  EXPECT_FALSE(from.wrapper.Snapshot->spec->installationParams);

  // A wrapper without its profile: an error, not a crash.
  StorageProfile none;
  ASSERT_TRUE(from.conv->Init(StorageProfile::StaticType(), &none));
  auto e = from.conv->ConvertTo(*from.hub);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().Text(), "storage cost profile object is not set");
  EXPECT_FALSE(from.conv->ConvertFrom(*from.hub));
}

TEST(CostProfile, Sharing) {
  struct ReadCase {
    const char* name;
    config::ShareMode mode;
    std::vector<std::string> rows;
    bool status;
    std::vector<std::string> ids;  // empty: no sharing record, unless ALL
  } reads[] = {
      {"all", config::ShareMode::ALL, {ProjectIDText(12)}, true, {}},
      {"owner only", config::ShareMode::CUSTOM, {ProjectIDText(10)}, true, {}},
      {"custom", config::ShareMode::CUSTOM, {ProjectIDText(10), ProjectIDText(12)}, true, {ProjectIDText(12)}},
      {"custom without status", config::ShareMode::CUSTOM, {}, false, {}},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.spec.shareMode = c.mode;
    if (c.status) {
      for (const auto& r : c.rows) fx.object.status.emplace().projects.push_back({"", r});
    }
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& sharing = fx.rec().spec->sharing;
    if (c.mode == config::ShareMode::ALL) {
      ASSERT_TRUE(sharing);
      EXPECT_EQ(sharing->projects[0].name, "*");
      continue;
    }
    ASSERT_EQ(static_cast<bool>(sharing), !c.ids.empty());
    std::vector<std::string> ids;
    for (const auto& p : sharing->projects) ids.push_back(p.id);
    EXPECT_EQ(ids, c.ids);
  }
  // A case's rows are {"kept"} when the status is left as it was.
  const std::vector<storage::SharingCase<Rec, config::ShareMode>> writes = {
      {"all", [](Rec& h) { h.spec.get()->sharing.get()->projects.push_back({"*", ""}); }, config::ShareMode::ALL, {}},
      {"custom", [](Rec&) {}, config::ShareMode::CUSTOM, {ProjectIDText(11), ProjectIDText(10)}},
      {"disabled", [](Rec& h) { h.spec.get()->sharing.get()->enabled = false; }, config::ShareMode::CUSTOM, {ProjectIDText(10)}},
      {"none", [](Rec& h) { h.spec.get()->sharing.reset(); }, config::ShareMode::ShareModeNotSet, {"kept"}},
  };
  ASSERT_NO_FATAL_FAILURE(storage::ExpectSharingStored<Fixture>(
      writes, GoodHub, [](Fixture& fx) { fx.object.status.emplace().projects = {{"", "kept"}}; },
      [](const Fixture& fx) { return storage::ProjectIDs(fx.object.status->projects); }));
  // Disabled sharing comes back as none (the owner's row is dropped on the way back).
  Fixture fx;
  Rec h = GoodHub();
  h.spec.get()->sharing.get()->enabled = false;
  static_cast<Rec&>(fx.rec()) = h;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  fx.object.metadata.requestMeta.projectID = 10;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_FALSE(dynamic_cast<Rec&>(*out).spec->sharing);
}

}  // namespace
}  // namespace tkctl::hub::storage::cost
