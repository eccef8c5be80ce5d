// The convertor classes of the PaaS storage package, one per kind; each is defined in the kind's
// own file. Every convertor answers a hub object of another kind with the expected-type error.
#pragma once

#include "pkg/hub/conversion/types/storage/paas/not_carried.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"
#include "proto/types/hub/paaspb/compute_instance.rec.h"
#include "proto/types/hub/paaspb/computeprofile.rec.h"
#include "proto/types/hub/paaspb/service.rec.h"
#include "proto/types/hub/paaspb/serviceprofile.rec.h"
#include "proto/types/hub/paaspb/warmpool.rec.h"
#include "proto/types/hub/paaspb/workspace.rec.h"
#include "proto/types/hub/paaspb/workspace_collaborator.rec.h"
#include "proto/types/hub/paaspb/workspace_compute_instance.rec.h"
#include "proto/types/hub/paaspb/workspace_service.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

// The hub kind of the convertor that converts nothing, defined by the group's kind rows.
namespace tkctl::hub::paas {
class PaasUtility;
}  // namespace tkctl::hub::paas

namespace tkctl::hub::storage::paas {

#define TK_PAAS_CONVERTOR(Name, Wrapper, HubRec)                              \
  class Name final : public ExpectedTypeConvertor<Wrapper, HubRec> {          \
   protected:                                                                 \
    Result<void> To(HubRec& hub, const Wrapper& stored) override;             \
    Result<void> From(const HubRec& hub, Wrapper& stored) override;           \
  };

TK_PAAS_CONVERTOR(workspaceConvertor, StorageWorkspace, paaspb::Workspace)
TK_PAAS_CONVERTOR(workspaceComputeInstanceConvertor, StorageWorkspaceComputeInstance, paaspb::WorkspaceComputeInstance)
TK_PAAS_CONVERTOR(computeInstanceConvertor, StorageComputeInstance, paaspb::ComputeInstance)
TK_PAAS_CONVERTOR(serviceConvertor, StorageService, paaspb::Service)
TK_PAAS_CONVERTOR(workspaceServiceConvertor, StorageWorkspaceService, paaspb::WorkspaceService)
TK_PAAS_CONVERTOR(warmpoolConvertor, StorageWarmpool, paaspb::Warmpool)
TK_PAAS_CONVERTOR(computeProfileConvertor, StorageComputeProfile, paaspb::ComputeProfile)
TK_PAAS_CONVERTOR(serviceProfileConvertor, StorageServiceProfile, paaspb::ServiceProfile)
TK_PAAS_CONVERTOR(workspaceCollaboratorConvertor, StorageWorkspaceCollaborator, paaspb::WorkspaceCollaborator)
#undef TK_PAAS_CONVERTOR

// The add and delete collaborator requests differ only in their records, so they share one
// template: a list of stored users each way.
template <class Wrapper, class HubRec, class HubSpec>
class collaboratorsRequestConvertor : public ExpectedTypeConvertor<Wrapper, HubRec> {
 protected:
  Result<void> To(HubRec& hub, const Wrapper& stored) override;
  Result<void> From(const HubRec& hub, Wrapper& stored) override;
};

class workspaceAddCollaboratorsConvertor final
    : public collaboratorsRequestConvertor<StorageWorkspaceAddCollaborators, paaspb::WorkspaceAddCollaborators,
                                           paaspb::WorkspaceAddCollaboratorsSpec> {};
class workspaceDeleteCollaboratorsConvertor final
    : public collaboratorsRequestConvertor<StorageWorkspaceDeleteCollaborators, paaspb::WorkspaceDeleteCollaborators,
                                           paaspb::WorkspaceDeleteCollaboratorsSpec> {};

// The utility kind converts nothing.
using paasUtilityConvertor = NoopConvertor<StoragePaasUtility, ::tkctl::hub::paas::PaasUtility>;


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(workspaceConvertor,
               TK_PAAS_META_NAMES,
               "metadata.createdAt",
               "status");
TK_NOT_CARRIED(workspaceComputeInstanceConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               "metadata.createdAt",
               "spec.computeProfile",
               "spec.paasProfile",
               "status");
TK_NOT_CARRIED(computeInstanceConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_CREATED_AT_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               "metadata.workspaceID",
               "spec.computeProfile",
               "spec.paasProfile",
               "status");
TK_NOT_CARRIED(serviceConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               "metadata.createdAt",
               "metadata.workspaceID",
               "spec.computeInstance",
               "spec.paasProfile",
               "spec.serviceProfile",
               "spec.sharing.shareMode",
               "spec.workspaceComputeInstance",
               "status");
TK_NOT_CARRIED(workspaceServiceConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               "metadata.createdAt",
               "spec.paasProfile",
               "spec.serviceProfile",
               "status");
TK_NOT_CARRIED(warmpoolConvertor,
               TK_STORED_META_NAMES,
               "metadata.workspace",
               "spec.computeProfile",
               "spec.optimisationMode",
               "spec.paasProfile",
               "spec.warmpoolType",
               "status");
TK_NOT_CARRIED(computeProfileConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_CREATED_AT_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               TK_PAAS_PROFILE_STATUS_NAMES,
               "spec.allocationType",
               "spec.environmentTemplate.systemCatalog",
               "spec.inventory",
               "spec.scalabilityType",
               "spec.sharing.shareMode",
               "spec.type");
TK_NOT_CARRIED(serviceProfileConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_CREATED_AT_NAMES,
               TK_PAAS_SPEC_VALUE_NAMES,
               TK_PAAS_PROFILE_STATUS_NAMES,
               "spec.environmentTemplate.systemCatalog",
               "spec.sharing.shareMode",
               "spec.type");
TK_NOT_CARRIED(workspaceCollaboratorConvertor);
TK_NOT_CARRIED(workspaceAddCollaboratorsConvertor);
TK_NOT_CARRIED(workspaceDeleteCollaboratorsConvertor);
// A collaborators request is stored as a list of user records, one per user name (rows.h).
TK_RENAMED(workspaceAddCollaboratorsConvertor,
           {"spec.Usernames[0]", "[0].username"},
           {"spec.Usernames[1]", "[1].username"});
// The same users, of a delete request.
constexpr std::span<const Rename> RenamedBy(const workspaceDeleteCollaboratorsConvertor*) {
  return workspaceAddCollaboratorsConvertorRenames;
}
// ConvertTo writes a new, empty status; the stored list holds user names only, no type header
// or metadata, and of an add request no role.
TK_WRITTEN_OTHERWISE(workspaceDeleteCollaboratorsConvertor, "status", "apiVersion", "kind", "metadata");
TK_WRITTEN_OTHERWISE(workspaceAddCollaboratorsConvertor, workspaceDeleteCollaboratorsConvertorWrittenOtherwiseNames,
                     "spec.role");
TK_NOT_CARRIED(paasUtilityConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<workspaceConvertor,
                              workspaceComputeInstanceConvertor,
                              computeInstanceConvertor,
                              serviceConvertor,
                              workspaceServiceConvertor,
                              warmpoolConvertor,
                              computeProfileConvertor,
                              serviceProfileConvertor,
                              workspaceCollaboratorConvertor,
                              workspaceAddCollaboratorsConvertor,
                              workspaceDeleteCollaboratorsConvertor,
                              paasUtilityConvertor>;

}  // namespace tkctl::hub::storage::paas
