// The registrations of the PaaS, dashboard and billing storage packages: every row reaches its
// hub kind, in the table's order (the first row is the one a second registration, or one before
// the hub kinds, stops at).
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"

namespace tkctl::hub::storage::paas {
namespace register_test {

struct Package {
  const char* name;
  utils::Result<void> (*hub_kinds)(Scheme&);
  utils::Result<void> (*spokes)(Scheme&);
  std::vector<std::pair<const TypeInfo*, const char*>> rows;  // storage type, hub display type
};

const std::vector<Package>& Packages() {
  static const std::vector<Package> packages = {
      {"paas",
       &::tkctl::hub::paas::AddToScheme,
       &paas::AddToScheme,
       {
           {&StorageWorkspace::StaticType(), "*paaspb.Workspace"},
           {&StorageWorkspaceComputeInstance::StaticType(), "*paaspb.WorkspaceComputeInstance"},
           {&StorageComputeInstance::StaticType(), "*paaspb.ComputeInstance"},
           {&StorageService::StaticType(), "*paaspb.Service"},
           {&StorageWorkspaceService::StaticType(), "*paaspb.WorkspaceService"},
           {&StorageWarmpool::StaticType(), "*paaspb.Warmpool"},
           {&StorageComputeProfile::StaticType(), "*paaspb.ComputeProfile"},
           {&StorageServiceProfile::StaticType(), "*paaspb.ServiceProfile"},
           {&StorageWorkspaceCollaborator::StaticType(), "*paaspb.WorkspaceCollaborator"},
           {&StorageWorkspaceAddCollaborators::StaticType(), "*paaspb.WorkspaceAddCollaborators"},
           {&StorageWorkspaceDeleteCollaborators::StaticType(), "*paaspb.WorkspaceDeleteCollaborators"},
           {&StoragePaasUtility::StaticType(), "*paaspb.PaasUtility"},
       }},
      {"dashboard",
       &::tkctl::hub::dashboard::AddToScheme,
       &dashboard::AddToScheme,
       {
           {&dashboard::StorageStat::StaticType(), "*dashboardpb.Stat"},
           {&dashboard::StorageAggregate::StaticType(), "*dashboardpb.Aggregate"},
           {&dashboard::StorageEnvironmentSummary::StaticType(), "*dashboardpb.EnvironmentSummary"},
           {&dashboard::StorageEnvironmentResourceSummary::StaticType(), "*dashboardpb.EnvironmentResourceSummary"},
           {&dashboard::StorageSummary::StaticType(), "*dashboardpb.Summary"},
           {&dashboard::StorageActiveuserSummary::StaticType(), "*dashboardpb.ActiveuserSummary"},
           {&dashboard::StorageEnvTemplate::StaticType(), "*dashboardpb.EnvTemplate"},
       }},
      {"billing",
       &::tkctl::hub::billing::AddToScheme,
       &billing::AddToScheme,
       {{&billing::StorageMetric::StaticType(), "*billingpb.Metric"}}},
  };
  return packages;
}

TEST(PaasRegistration, EveryRowReachesItsHubKind) {
  for (const Package& p : Packages()) {
    SCOPED_TRACE(p.name);
    Scheme s;
    ASSERT_TRUE(p.hub_kinds(s));
    ASSERT_TRUE(p.spokes(s));
    for (const auto& [storage, hub_display] : p.rows) {
      EXPECT_TRUE(s.IsSpokeRegistered(*storage)) << storage->DisplayName();
      auto hub = s.NewForSpoke(*storage);
      ASSERT_TRUE(hub) << storage->DisplayName();
      EXPECT_EQ((*hub)->Type().DisplayName(), hub_display);
      EXPECT_TRUE(s.NewConvertorForSpoke(*storage));
    }
  }
}

TEST(PaasRegistrationDeathTest, StopsAtTheFirstRow) {
  for (const Package& p : Packages()) {
    SCOPED_TRACE(p.name);
    const std::string first_storage = p.rows.front().first->DisplayName();
    const std::string first_hub = p.rows.front().second;
    EXPECT_DEATH(
        {
          Scheme s;
          (void)p.hub_kinds(s);
          (void)p.spokes(s);
          (void)p.spokes(s);
        },
        "spoke of type \\" + first_storage + " already registered");
    EXPECT_DEATH(
        {
          Scheme s;
          (void)p.spokes(s);
        },
        "hub of type \\" + first_hub + " not registered");
  }
}

}  // namespace register_test
}  // namespace tkctl::hub::storage::paas
