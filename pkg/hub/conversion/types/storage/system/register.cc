// The registration rows of the system storage package.
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/system/system.h"

namespace tkctl::hub::storage::system {
namespace {

namespace hubsystem = ::tkctl::hub::system;

// One AddSpokesForHub call per system kind, in this order; a kind whose convertor is not
// written yet keeps its position as a comment. Partner, Organization, Project and the chargeback
// kinds are known by their stored records (the chargeback convertors bind the wrapper that holds
// one), the others by their wrappers.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubsystem::Partner>(), {SpokeRowFor<partnerConvertor>(StoredType<ostrel::Partner>())});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Organization>(),
                         {SpokeRowFor<organizationConvertor>(StoredType<ostrel::Organization>())});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Project>(), {SpokeRowFor<projectConvertor>(StoredType<ostrel::Project>())});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Role>(), {SpokeRow<roleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackGroup>(),
                         {SpokeRowFor<chargebackgroupConvertor>(StoredType<config::ChargebackGroup>())});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackGroupReport>(),
                         {SpokeRowFor<chargebackGroupReportConvertor>(StoredType<config::ChargebackGroupReport>())});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackShare>(),
                         {SpokeRowFor<chargebackShareConvertor>(StoredType<config::ChargebackShare>())});
  // OrganizationAlertConfiguration: StorageOrganizationAlertConfig, organizationAlertConfigConvertor.

  // HOVURule: StorageHOVURule, hovuRuleConvertor.

  // HOVUPolicy: StorageHOVUPolicy, hovuPolicyConvertor.

  scheme.AddSpokesForHub(TypeOf<hubsystem::CustomRole>(), {SpokeRow<customRoleConvertor>()});
  scheme.AddSpokesForHub(
      TypeOf<hubsystem::ChargebackCommonServicesPolicy>(),
      {SpokeRowFor<chargebackCommonServicesPolicyConvertor>(StoredType<config::ChargebackCommonServicesPolicy>())});
  // AIConversation: StorageConversation, conversationConvertor.

  // BreakGlassAccess: StorageBreakGlassAccess, breakGlassAccessConvertor.

  // PaasInventory: StoragePaasInventory, paasinventoryConvertor.

  // GlobalSettings: StorageGlobalSettings, globalSettingsConvertor.
  return {};
}

common::liblog::Logger* test_logger = nullptr;

}  // namespace

common::liblog::Logger& Log() { return test_logger ? *test_logger : common::liblog::GetLogger(); }
void SetLogForTesting(common::liblog::Logger* logger) { test_logger = logger; }

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::system
