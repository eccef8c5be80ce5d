// ComputeProfile and ServiceProfile: the round trip of each (minus what is not carried), the type
// words both ways, the profile status towards the hub (overrides, global settings) and back.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/paas/fixture_testing.h"

namespace tkctl::hub::storage::paas {
namespace profile_test {

using CP = paaspb::ComputeProfile;
using SP = paaspb::ServiceProfile;
using CPFixture = ConvertorFixture<StorageComputeProfile, CP>;
using SPFixture = ConvertorFixture<StorageServiceProfile, SP>;
using compute::PaasProfile_AllocationType;
using compute::PaasProfile_ScalabilityType;
using compute::PaasProfile_Type;

template <class Spec>
void FillCommon(Spec& s) {
  s.environmentTemplate = commonpb::ResourceNameAndVersionRef{"tmpl", "v1", "", false};
  s.variables = {{.name = "x", .valueType = "hcl"}};
  s.envVars = {{.key = "K"}};
  s.files = {{.name = "n", .mountPath = "/m"}};
  s.output = {{.name = "url"}};
  auto& sh = s.sharing.emplace();
  sh.shareMode = "All";
  sh.projectNames = {"p1", "p2"};
  s.extraConfig.emplace();
  s.iconURL = "icon";
  s.readme = "readme";
  s.systemCatalog = true;
}

template <class Rec>
Rec HubProfile() {
  Rec h;
  h.metadata = FullHubMetadata();
  h.metadata.get()->createdAt = record::Timestamp{10, 1'500'000'000};
  auto& spec = h.spec.emplace();
  FillCommon(spec);
  auto& st = h.status.emplace();
  auto& cs = st.commonStatus.emplace();
  cs.conditionType = "Ready";
  cs.conditionStatus = commonpb::ConditionStatus::StatusFailed;
  cs.lastUpdated = record::Timestamp{30, 0};
  cs.reason = "why";
  return h;
}

// Form C (createdAt normalised), the reserved keys filtered; the compute profile loses its
// inventory, the service profile keeps isComputeRequired and its service type in small letters.
TEST(PaasProfile, RoundTrip) {
  {
    CPFixture fx;
    CP in = HubProfile<CP>();
    auto& spec = *in.spec.get();
    spec.type = "Compute";
    spec.allocationType = "Dedicated";
    spec.scalabilityType = "Fixed";
    spec.inventory = commonpb::ResourceNameAndVersionRef{"inv", "v1", "", false};
    CP got = RoundTrip(fx, in);
    CP want = in;
    want.metadata = FilteredHubMetadata();
    want.metadata.get()->createdAt = record::Timestamp{11, 500'000'000};
    want.spec.get()->inventory.reset();
    ExpectEqualKinded(got, want);
    EXPECT_EQ(fx.object.spec->type, PaasProfile_Type::Type_Compute);
  }
  {
    SPFixture fx;
    SP in = HubProfile<SP>();
    in.spec.get()->isComputeRequired = true;
    in.spec.get()->serviceType = "redis";
    SP got = RoundTrip(fx, in);
    SP want = in;
    want.metadata = FilteredHubMetadata();
    want.metadata.get()->createdAt = record::Timestamp{11, 500'000'000};
    ExpectEqualKinded(got, want);
    EXPECT_EQ(fx.object.spec->type, PaasProfile_Type::Type_Service);
    EXPECT_EQ(fx.object.spec->allocationType, PaasProfile_AllocationType::AllocationType_None);
  }
}

TEST(PaasProfile, TypeWords) {
  struct ToHub {
    int32_t type, allocation, scalability;
    const char *type_text, *allocation_text, *scalability_text;
  } to_hub[] = {
      {0, 0, 0, "Compute", "None", "None"},
      {1, 1, 1, "Compute", "Shared", "Fixed"},
      {2, 2, 2, "Service", "Dedicated", "Resizeable"},
      {9, 7, 5, "Compute", "None", "None"},
  };
  for (const auto& c : to_hub) {
    CPFixture fx;
    fx.object.metadata.emplace();
    auto& spec = fx.object.spec.emplace();
    spec.type = static_cast<PaasProfile_Type>(c.type);
    spec.allocationType = static_cast<PaasProfile_AllocationType>(c.allocation);
    spec.scalabilityType = static_cast<PaasProfile_ScalabilityType>(c.scalability);
    spec.environmentTemplate.emplace();
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->type, c.type_text);
    EXPECT_EQ(fx.rec().spec->allocationType, c.allocation_text);
    EXPECT_EQ(fx.rec().spec->scalabilityType, c.scalability_text);
  }
  struct ToStore {
    const char *type, *allocation, *scalability;
    int32_t allocation_n, scalability_n;
  } to_store[] = {
      {"Service", "SHARED", "RESIZEABLE", 1, 2},
      {"", "dedicated", "resizable", 2, 0},
      {"x", "none", "fixed", 0, 1},
  };
  for (const auto& c : to_store) {
    CPFixture fx;
    fx.rec() = CP(HubProfile<CP>());
    auto& spec = *fx.rec().spec.get();
    spec.type = c.type;
    spec.allocationType = c.allocation;
    spec.scalabilityType = c.scalability;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec->type, PaasProfile_Type::Type_Compute) << c.type;
    EXPECT_EQ(static_cast<int32_t>(fx.object.spec->allocationType), c.allocation_n) << c.allocation;
    EXPECT_EQ(static_cast<int32_t>(fx.object.spec->scalabilityType), c.scalability_n) << c.scalability;
  }
}

TEST(PaasProfile, StatusToTheHub) {
  compute::PaasProfileStatus st;
  pc::EntityOverrides o;
  o.metadata.emplace().name = "not carried";
  pc::Variable v;
  v.name = "x";
  v.valueType = pc::VariableValueType::VARIABLE_VALUE_TYPE_YAML;
  o.variables = {v};
  pc::EnvData e;
  e.key = "K";
  e.sensitive = true;
  e.options.emplace().override.emplace().type = pc::EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_ALLOWED;
  o.envVars = {e};
  pc::FileData named, unnamed;
  named.name = "n";
  named.path = "/p";
  unnamed.path = "/q";
  o.files = {named, unnamed};
  st.overrides = {o};
  auto& cs = st.commonStatus.emplace();
  cs.conditionStatus = pc::ConditionStatus::CONDITION_STATUS_FAILED;
  cs.reason = "r";
  cs.extra.emplace();
  st.defaultOrgInfo.emplace().projectId = "not carried";
  auto& g = st.globalSettings.emplace();
  g.agents = {"a1"};
  g.overrides.emplace().envVars = {e};  // no variables: no hub overrides
  g.quota.emplace().fields["q"] = record::Value::Number(1);

  CPFixture fx;
  fx.object.metadata.emplace();
  fx.object.status = st;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec);
  const paaspb::ComputeProfileStatus hs = *fx.rec().status;  // a copy: the next ConvertTo replaces it
  ASSERT_EQ(hs.entityOverrides.size(), 1u);
  const auto& ho = hs.entityOverrides[0];
  EXPECT_FALSE(ho.metadata);
  EXPECT_EQ(ho.variables.at(0).valueType, "yaml");
  EXPECT_FALSE(ho.envVars.at(0).sensitive);
  EXPECT_EQ(ho.envVars.at(0).options->override->type, "allowed");
  EXPECT_EQ(ho.files.at(0).name, "n");
  EXPECT_EQ(ho.files.at(0).mountPath, "");
  EXPECT_EQ(ho.files.at(1).name, "/q");
  EXPECT_EQ(hs.commonStatus->conditionStatus, commonpb::ConditionStatus::StatusFailed);
  EXPECT_EQ(hs.commonStatus->reason, "r");
  EXPECT_FALSE(hs.commonStatus->extra);
  const auto& hg = *hs.globalSettings;
  EXPECT_FALSE(hg.overrides);
  EXPECT_EQ(hg.agents, g.agents);
  ASSERT_TRUE(hg.billing);
  EXPECT_TRUE(hg.billing->fields.empty());
  EXPECT_EQ(hg.quota, g.quota);

  // Overrides with a variable: only the variables are carried.
  fx.object.status.get()->globalSettings.get()->overrides.get()->variables = {v};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& with = *fx.rec().status->globalSettings->overrides;
  EXPECT_EQ(with.variables.size(), 1u);
  EXPECT_TRUE(with.envVars.empty());

  // The service profile builds the same status; it needs a stored spec and its template.
  SPFixture sfx;
  sfx.object = fx.object;
  auto r = sfx.conv->ConvertTo(*sfx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  sfx.object.spec.emplace();
  r = sfx.conv->ConvertTo(*sfx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.environmentTemplate is not set");
  sfx.object.spec.get()->environmentTemplate.emplace();
  ASSERT_TRUE(sfx.conv->ConvertTo(*sfx.hub));
  EXPECT_EQ(sfx.rec().status->entityOverrides, hs.entityOverrides);
}

// The stored status holds only the common status afterwards; no hub status removes it.
TEST(PaasProfile, StatusToTheStore) {
  CPFixture fx;
  auto& old = fx.object.status.emplace();
  old.overrides.emplace_back();
  old.globalSettings.emplace();
  fx.rec() = CP(HubProfile<CP>());
  fx.rec().status.get()->entityOverrides.emplace_back();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_TRUE(fx.object.status);
  EXPECT_TRUE(fx.object.status->overrides.empty());
  EXPECT_FALSE(fx.object.status->globalSettings);
  EXPECT_EQ(fx.object.status->commonStatus->conditionStatus, pc::ConditionStatus::CONDITION_STATUS_FAILED);
  EXPECT_EQ(fx.object.status->commonStatus->reason, "why");

  fx.rec().status.get()->commonStatus.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_TRUE(fx.object.status);
  EXPECT_FALSE(fx.object.status->commonStatus);

  fx.rec().status.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.status);
}

}  // namespace profile_test
}  // namespace tkctl::hub::storage::paas
