// The PaaS storage package: the storage wrappers of the workspace and compute kinds of
// paas.zenthal/v1, the registration of their convertors (AddToScheme, run by the schemes right
// after the group's hub kinds), and what the kinds share: the metadata steps with their forms and
// the conversions of variables, environment variables, files and output variables (util.cc).
#pragma once

#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/paas/common/types/v1/common.rec.h"
#include "proto/paas/common/types/v1/envdata.rec.h"
#include "proto/paas/common/types/v1/file.rec.h"
#include "proto/paas/common/types/v1/output.rec.h"
#include "proto/paas/common/types/v1/variable.rec.h"
#include "proto/paas/compute/types/v1/paas_profile.rec.h"
#include "proto/paas/warmpool/types/v1/warmpool.rec.h"
#include "proto/paas/workspace/types/v1/workspace.rec.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance.rec.h"
#include "proto/paas/workspace/types/v1/workspace_service.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/paaspb/common.rec.h"
#include "proto/types/hub/paaspb/output.rec.h"
#include "proto/types/ostrel/paas_user_management.rec.h"

namespace tkctl::hub::storage::paas {

namespace pc = ::tkctl::paas::common::types::v1;
namespace compute = ::tkctl::paas::compute::types::v1;
namespace warmpool = ::tkctl::paas::warmpool::types::v1;
namespace workspace = ::tkctl::paas::workspace::types::v1;
namespace ostrel = ::tkctl::types::ostrel;
namespace paaspb = ::tkctl::types::hub::paaspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

// ----- storage wrappers, in registration order ------------------------------------------------
// Two wrappers of the same record type are still two storage types: the scheme tells them apart,
// so one stored record converts to one hub kind or another by the wrapper it comes in.

#define TK_PAAS_WRAPPER(Name, Record, Words) \
  TK_OBJECT_WRAPPER(Name, Record, "paas", "storage " Words " object is nil")

TK_PAAS_WRAPPER(StorageWorkspace, workspace::Workspace, "workspace")
TK_PAAS_WRAPPER(StorageWorkspaceComputeInstance, workspace::WorkspaceComputeInstance, "workspace compute instance")
TK_PAAS_WRAPPER(StorageComputeInstance, workspace::WorkspaceComputeInstance, "compute instance")
TK_PAAS_WRAPPER(StorageService, workspace::WorkspaceService, "service")
TK_PAAS_WRAPPER(StorageWorkspaceService, workspace::WorkspaceService, "workspace service")
TK_PAAS_WRAPPER(StorageWarmpool, warmpool::Warmpool, "warm pool")
TK_PAAS_WRAPPER(StorageComputeProfile, compute::PaasProfile, "compute profile")
TK_PAAS_WRAPPER(StorageServiceProfile, compute::PaasProfile, "Service profile")
TK_PAAS_WRAPPER(StorageWorkspaceCollaborator, ostrel::WorkspaceUserRole, "workspace collaborator")
// The collaborator requests hold a list of users; an absent list binds nothing and is refused.
TK_PAAS_WRAPPER(StorageWorkspaceAddCollaborators, std::vector<ostrel::WorkspaceUserDetails>, "workspace add collaborators")
TK_PAAS_WRAPPER(StorageWorkspaceDeleteCollaborators, std::vector<ostrel::WorkspaceUserDetails>, "workspace delete collaborators")

#undef TK_PAAS_WRAPPER

// The utility kind has no stored form.
struct StoragePaasUtility {
  TK_STORAGE_TYPE(StoragePaasUtility, "paas")
};

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order. The paas hub kinds
// must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

// ----- metadata steps -----------------------------------------------------------------------

// What a kind's metadata step to the hub writes beyond the shared fields.
struct HubMetadataFields {
  bool users = false;      // createdBy, modifiedBy
  bool workspace = false;  // workspace, workspaceID
};

// The forms of the metadata step to the store (one row each in util.cc).
enum class MetadataForm { A, B, C, D };

// Fills the present hub metadata in place from the present stored one (either absent: an error
// naming it, nothing written).
Result<void> toHubMetadata(const record::Ptr<pc::Metadata>& stored, record::Ptr<commonpb::Metadata>& hub,
                           HubMetadataFields fields);
// Replaces the stored metadata by a new one of the form, from the present hub metadata; labels
// and annotations are copies without the reserved keys (the hub's own maps stay as they are).
Result<void> toSpokeMetadata(const record::Ptr<commonpb::Metadata>& hub, record::Ptr<pc::Metadata>& stored,
                             MetadataForm form);

// The steps of a kind whose spec must be there: to the hub, the metadata with `fields`, the hub
// spec `spec` makes of the stored one and the hub status `status` makes of the stored one when
// there is one (else none).
template <class H, class W, class Spec, class Status>
Result<void> toHubWithSpec(H& hub, const W& stored, HubMetadataFields fields, Spec spec, Status status) {
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, fields); !r) return r;
  auto stored_spec = Need(s.spec, "spec");
  if (!stored_spec) return std::unexpected(stored_spec.error());
  hub.spec = spec(**stored_spec);
  hub.status = WhenPresent(s.status, status);
  return {};
}
// To the store, the metadata of the form and the stored spec `spec` makes of the hub one; the
// stored status is left alone.
template <class H, class W, class Spec>
Result<void> fromHubWithSpec(const H& hub, W& stored, MetadataForm form, Spec spec) {
  auto& s = *stored.Object;
  if (auto r = toSpokeMetadata(hub.metadata, s.metadata, form); !r) return r;
  auto hub_spec = Need(hub.spec, "spec");
  if (!hub_spec) return std::unexpected(hub_spec.error());
  s.spec = spec(**hub_spec);
  return {};
}

// ----- variables, environment variables, files, output variables ------------------------------

pc::Variable toSpokeVariable(const paaspb::PaasVariable& v);
paaspb::PaasVariable toHubVariable(const pc::Variable& v);
pc::EnvData toSpokeEnvData(const paaspb::PaasEnvData& e);
paaspb::PaasEnvData toHubEnvData(const pc::EnvData& e);
pc::FileData toSpokeFile(const paaspb::PaasFileData& f);
paaspb::PaasFileData toHubFile(const pc::FileData& f);
pc::OutputVariable toSpokeOutputVariable(const paaspb::OutputVariable& o);
std::vector<pc::OutputVariable> toSpokeOutputVariables(const std::vector<paaspb::OutputVariable>& in);
paaspb::OutputVariable toHubOutputVariable(const pc::OutputVariable& o);

// ----- shared field rules ---------------------------------------------------------------------

// The spec fields every instance, service and profile kind shares with its stored spec: the
// variables, environment variables and files, each list by its routine, and extraConfig, iconURL
// and readme copied. One rule serves both ways; the routines give the direction.
template <class From, class To, class Variable, class EnvData, class File>
void copySharedSpec(const From& from, To& to, Variable variable, EnvData envData, File file) {
  to.variables = MapList<typename decltype(to.variables)::value_type>(from.variables, variable);
  to.envVars = MapList<typename decltype(to.envVars)::value_type>(from.envVars, envData);
  to.files = MapList<typename decltype(to.files)::value_type>(from.files, file);
  to.extraConfig = from.extraConfig;
  to.iconURL = from.iconURL;
  to.readme = from.readme;
}
template <class StoredSpec, class HubSpec>
void toHubSharedSpec(const StoredSpec& s, HubSpec& h) {
  copySharedSpec(s, h, toHubVariable, toHubEnvData, toHubFile);
}
template <class HubSpec, class StoredSpec>
void toSpokeSharedSpec(const HubSpec& h, StoredSpec& s) {
  copySharedSpec(h, s, toSpokeVariable, toSpokeEnvData, toSpokeFile);
}

// A hub reference to a stored one and back: name and systemCatalog.
pc::ResourceRef toSpokeRef(const commonpb::ResourceRef& r);
commonpb::ResourceRef toHubRef(const pc::ResourceRef& r);

// The share mode words of both stored share modes (fallback "None", 0; compared ignoring case).
inline constexpr Word kShareModes[] = {{1, "All"}, {2, "Custom"}};

// The common status of the profile kinds, by number for the condition status; extra is not
// converted.
commonpb::Status toHubCommonStatus(const pc::Status& s);
pc::Status toSpokeCommonStatus(const commonpb::Status& s);

}  // namespace tkctl::hub::storage::paas
