// The registration rows of the system storage package.
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"
#include "pkg/hub/conversion/types/storage/system/system.h"

namespace tkctl::hub::storage::system {
namespace {

namespace hubsystem = ::tkctl::hub::system;

// One AddSpokesForHub call per system kind, in this order. Partner, Organization, Project and the chargeback
// kinds are known by their stored records (the chargeback convertors bind the wrapper that holds
// one), the others by their wrappers.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme, common::liblog::Logger& log) {
  scheme.AddSpokesForHub(TypeOf<hubsystem::Partner>(), {StoredSpokeRow<ostrel::Partner, partnerConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Organization>(),
                         {StoredSpokeRow<ostrel::Organization, organizationConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Project>(), {StoredSpokeRow<ostrel::Project, projectConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::Role>(), {SpokeRow<roleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackGroup>(),
                         {StoredSpokeRow<config::ChargebackGroup, chargebackgroupConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackGroupReport>(),
                         {StoredSpokeRow<config::ChargebackGroupReport, chargebackGroupReportConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::ChargebackShare>(),
                         {StoredSpokeRow<config::ChargebackShare, chargebackShareConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::OrganizationAlertConfiguration>(),
                         {SpokeRow<organizationAlertConfigConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::HOVURule>(), {SpokeRow<hovuRuleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::HOVUPolicy>(), {SpokeRow<hovuPolicyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::CustomRole>(), {SpokeRow<customRoleConvertor>()});
  scheme.AddSpokesForHub(
      TypeOf<hubsystem::ChargebackCommonServicesPolicy>(),
      {StoredSpokeRow<config::ChargebackCommonServicesPolicy, chargebackCommonServicesPolicyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::AIConversation>(), {SpokeRow<conversationConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::BreakGlassAccess>(), {SpokeRow<breakGlassAccessConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::PaasInventory>(), {SpokeRow<paasinventoryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsystem::GlobalSettings>(), {SpokeRow<globalSettingsConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) { return addKnownStorageSpokes(scheme, log); }

}  // namespace tkctl::hub::storage::system
