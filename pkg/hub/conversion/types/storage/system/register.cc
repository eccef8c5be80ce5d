// The registration rows of the system storage package.
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"
#include "pkg/hub/conversion/types/storage/system/system.h"

namespace tkctl::hub::storage::system {
namespace {

namespace hubsystem = ::tkctl::hub::system;

// One AddSpokesForHub call per kind, in the order of the system kinds; a kind whose convertor is
// not written yet keeps its place as a comment.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  // Partner, Organization, Project, Role, ChargebackGroup, ChargebackGroupReport, ChargebackShare,
  // OrganizationAlertConfiguration, HOVURule, HOVUPolicy, CustomRole,
  // ChargebackCommonServicesPolicy, AIConversation, BreakGlassAccess: not converted yet.
  scheme.AddSpokesForHub(TypeOf<hubsystem::PaasInventory>(), {SpokeRow<paasinventoryConvertor>()});
  // GlobalSettings: not converted yet.
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::system
