// Organization and Partner: what goes to the hub and back, the settings of each, and the partner
// convertor that binds a record of its own when none is bound.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"

namespace tkctl::hub::storage::system {
namespace organization_test {

using OrgFixture = RecordFixture<ostrel::Organization, systempb::Organization>;
using PartnerFixture = RecordFixture<ostrel::Partner, systempb::Partner>;

ostrel::Organization StoredOrg() {
  ostrel::Organization o;
  o.metadata.name = "acme";
  o.metadata.ID = "oid";
  o.metadata.description = "the org";
  auto& s = o.spec;
  s.billingAddress = "1 Main St";
  s.active = true;
  s.type = "paid";
  s.city = "Springfield";
  s.zipcode = "12345";
  s.isTotpEnabled = true;
  s.areClustersShared = true;
  s.deletedName = "gone";
  s.partnerID = "ptn";
  s.enableDriftWebhook = true;
  s.isDefaultOrg = true;
  s.protectedResources = {{"clusters", true}, {"projects", false}};
  s.settings.emplace().registryFQDN = "reg.example";
  return o;
}

TEST(Organization, ToHubCopiesTheSpecAndTheRegionOnly) {
  OrgFixture fx;
  fx.object = StoredOrg();
  fx.object.metadata.createdAt = record::Time::Unix(50);  // the times are not carried
  fx.object.metadata.modifiedAt = record::Time::Unix(60);
  auto& rec = fx.rec();
  rec.spec.get()->driftWebhook.emplace().enabled = false;  // left as it was
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& md = *rec.metadata;
  const auto& spec = *rec.spec;
  EXPECT_EQ(md.name, "acme");
  EXPECT_EQ(md.id, "oid");
  EXPECT_EQ(md.description, "the org");
  EXPECT_EQ(spec.billingAddress, "1 Main St");
  EXPECT_TRUE(spec.active);
  EXPECT_EQ(spec.type, "paid");
  EXPECT_EQ(spec.city, "Springfield");
  EXPECT_EQ(spec.zipcode, "12345");
  EXPECT_TRUE(spec.isTotpEnabled);
  EXPECT_TRUE(spec.areClustersShared);
  EXPECT_EQ(spec.protectedResources, fx.object.spec.protectedResources);
  ASSERT_TRUE(spec.settings);
  EXPECT_FALSE(spec.settings->clusterSettings);  // no region: an empty settings record
  EXPECT_FALSE(spec.driftWebhook->enabled);
  EXPECT_FALSE(md.createdAt);
  EXPECT_FALSE(md.modifiedAt);

  fx.object.spec.settings.emplace().clusterSettings.emplace().eksClusterSettings.emplace().region = "us-west-2";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(rec.spec->settings->clusterSettings->eksClusterSettings->region, "us-west-2");
  fx.object.spec.settings.get()->clusterSettings.get()->eksClusterSettings.get()->region.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(rec.spec->settings->clusterSettings);  // replaced by a new empty record
}

TEST(Organization, FromHubWritesNameIdAndDescriptionOnly) {
  OrgFixture fx;
  fx.object = StoredOrg();
  const ostrel::Organization before = fx.object;
  auto& rec = fx.rec();
  rec.metadata.get()->name = "new";
  rec.metadata.get()->id = "nid";
  rec.metadata.get()->description = "d2";
  rec.metadata.get()->labels = {{"a", "b"}};
  rec.metadata.get()->createdAt = record::Timestamp{50, 0};  // the times are not carried
  rec.metadata.get()->modifiedAt = record::Timestamp{60, 0};
  rec.spec.get()->city = "Elsewhere";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ostrel::Organization want = before;
  want.metadata.name = "new";
  want.metadata.ID = "nid";
  want.metadata.description = "d2";
  EXPECT_EQ(fx.object, want);
}

TEST(Partner, RoundTripWithSettings) {
  PartnerFixture fx;
  auto& rec = fx.rec();
  rec.metadata.get()->name = "ptn";
  rec.metadata.get()->id = "pid";
  auto& spec = *rec.spec.get();
  spec.host = "console.example";
  spec.domain = "example";
  spec.tosLink = "t";
  spec.logoLink = "l";
  spec.notificationEmail = "n@example";
  spec.helpdeskEmail = "h@example";
  spec.productName = "P";
  spec.supportTeamName = "S";
  spec.opsHost = "ops.example";
  spec.favIconLink = "f";
  spec.isTOTPEnabled = true;
  ASSERT_TRUE(spec.settings.emplace().UnmarshalJSON(R"({"theme":{"dark":true},"n":2})"));
  const systempb::Partner before = rec;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec.helpdeskEmail, "h@example");
  auto back = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*back));
  auto got = dynamic_cast<systempb::Partner&>(*back);
  EXPECT_EQ(got.metadata, before.metadata);
  EXPECT_EQ(got.spec, before.spec) << got.String();
}

TEST(Partner, SettingsFailuresAndDefaults) {
  PartnerFixture fx;
  // No hub settings: stored as the empty object.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.settings, "{}");
  // Stored settings that are no JSON object, the empty text included, fail; the texts before are
  // written.
  for (const char* bad : {"", "[1]", "3", "{"}) {
    fx.object.spec.settings = bad;
    fx.object.spec.host = "h";
    auto h = fx.FreshHub();
    auto r = fx.conv->ConvertTo(*h);
    ASSERT_FALSE(r) << bad;
    EXPECT_TRUE(r.error().Text().starts_with("unable to unmarshal partner setting: ")) << r.error().Text();
    EXPECT_EQ(dynamic_cast<systempb::Partner&>(*h).spec->host, "h");
    EXPECT_TRUE(dynamic_cast<systempb::Partner&>(*h).spec->settings);
  }
}

TEST(Partner, ConvertFromWithoutABoundRecordBindsOneOfItsOwn) {
  auto conv = std::move(*types::SystemScheme().NewConvertorForSpoke(StoredType<ostrel::Partner>()));
  auto hub = std::move(*types::SystemScheme().NewForSpoke(StoredType<ostrel::Partner>()));
  hub->GetMetadata()->name = "fresh";
  EXPECT_FALSE(conv->ConvertTo(*hub));  // nothing to read from
  ASSERT_TRUE(conv->ConvertFrom(*hub));
  auto* bound = dynamic_cast<partnerConvertor&>(*conv).Bound();
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->metadata.name, "fresh");
  EXPECT_EQ(bound->spec.settings, "{}");
  // The organisation convertor has no such rule.
  auto org = std::move(*types::SystemScheme().NewConvertorForSpoke(StoredType<ostrel::Organization>()));
  auto oh = std::move(*types::SystemScheme().NewForSpoke(StoredType<ostrel::Organization>()));
  auto r = org->ConvertFrom(*oh);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "convertor is not bound to a stored value");
}

}  // namespace organization_test
}  // namespace tkctl::hub::storage::system
