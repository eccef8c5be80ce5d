// Service and WorkspaceService <-> the one stored WorkspaceService: the references to the compute
// instance and the profile, variables, environment variables, files, the sharing of services
// (Service only) and the status. The service type is lower-cased both ways.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::paas {
namespace service_parts {

using StoredSpec = workspace::WorkspaceServiceSpec;
using StoredStatus = workspace::WorkspaceServiceStatus;

// The references: name, version and systemCatalog to and from ResourceNameAndVersionRef (its
// versionState stays empty), name, version, workspaceId and workspace to and from
// ResourceNameAndWorkspaceRef.
const auto toHubVersionRef = SameNamed<commonpb::ResourceNameAndVersionRef, pc::ResourceRef>;
const auto toSpokeVersionRef = SameNamed<pc::ResourceRef, commonpb::ResourceNameAndVersionRef>;
const auto toHubWorkspaceRef = SameNamed<paaspb::ResourceNameAndWorkspaceRef, pc::ResourceRef>;
const auto toSpokeWorkspaceRef = SameNamed<pc::ResourceRef, paaspb::ResourceNameAndWorkspaceRef>;

// Sharing: the workspaces and each project's name and workspaces, in order, by the same-named
// copy; the share mode by its word.
paaspb::ServiceSharingSpec toHubSharing(const workspace::WorkspaceServiceSharingSpec& s) {
  paaspb::ServiceSharingSpec h;
  CopySameNamed(s, h, {"shareMode"});
  h.shareMode = WordOf(kShareModes, static_cast<int32_t>(s.shareMode), "None");
  return h;
}

workspace::WorkspaceServiceSharingSpec toSpokeServiceSharingProjectSpec(const paaspb::ServiceSharingSpec& h) {
  workspace::WorkspaceServiceSharingSpec s;
  CopySameNamed(h, s, {"shareMode"});
  s.shareMode = static_cast<workspace::WorkspaceService_ShareMode>(NumberOf(kShareModes, h.shareMode, 0));
  return s;
}

// The fields both hub spec records share with the stored spec.
template <class HubSpec>
void toHubCommonSpec(const StoredSpec& s, HubSpec& h) {
  h.serviceProfile = WhenPresent(s.paasProfile, toHubVersionRef);
  toHubSharedSpec(s, h);
  h.serviceType = utils::ToLowerAscii(s.serviceType);
}

template <class HubSpec>
void toSpokeCommonSpec(const HubSpec& h, StoredSpec& s) {
  s.paasProfile = WhenPresent(h.serviceProfile, toSpokeVersionRef);
  toSpokeSharedSpec(h, s);
  s.serviceType = utils::ToLowerAscii(h.serviceType);
}

paaspb::ServiceSpec toHubSpec(const StoredSpec& s) {
  paaspb::ServiceSpec h;
  h.computeInstance = WhenPresent(s.workspaceComputeInstance, toHubWorkspaceRef);
  toHubCommonSpec(s, h);
  h.sharing = WhenPresent(s.sharing, toHubSharing);
  return h;
}

StoredSpec toSpokeSpec(const paaspb::ServiceSpec& h) {
  StoredSpec s;
  s.workspaceComputeInstance = WhenPresent(h.computeInstance, toSpokeWorkspaceRef);
  toSpokeCommonSpec(h, s);
  s.sharing = WhenPresent(h.sharing, toSpokeServiceSharingProjectSpec);
  return s;
}

paaspb::WorkspaceServiceSpec toHubWorkspaceSpec(const StoredSpec& s) {
  paaspb::WorkspaceServiceSpec h;
  h.workspaceComputeInstance = WhenPresent(s.workspaceComputeInstance, toHubVersionRef);
  toHubCommonSpec(s, h);
  return h;
}

// No sharing: the stored spec is new, so its sharing is absent.
StoredSpec toSpokeWorkspaceSpec(const paaspb::WorkspaceServiceSpec& h) {
  StoredSpec s;
  s.workspaceComputeInstance = WhenPresent(h.workspaceComputeInstance, toSpokeVersionRef);
  toSpokeCommonSpec(h, s);
  return s;
}

// The status: environmentId and triggerId are not carried, nor the stored allocation and
// service ids; text is ToString (Service) or String (WorkspaceService) of the status.
template <class HubStatus>
HubStatus toHubStatus(const StoredStatus& s, std::string status) {
  HubStatus h;
  CopySameNamed(s, h, {"status", "environmentId", "triggerId"});  // the reason, output and environment name
  h.status = std::move(status);
  return h;
}

}  // namespace service_parts

Result<void> serviceConvertor::To(paaspb::Service& hub, const StorageService& stored) {
  using namespace service_parts;
  return toHubWithSpec(hub, stored, {.workspace = true}, toHubSpec, [](const StoredStatus& st) {
    return toHubStatus<paaspb::ServiceStatus>(st, ToString(st.status));
  });
}

Result<void> serviceConvertor::From(const paaspb::Service& hub, StorageService& stored) {
  using namespace service_parts;
  return fromHubWithSpec(hub, stored, MetadataForm::B, toSpokeSpec);
}

Result<void> workspaceServiceConvertor::To(paaspb::WorkspaceService& hub, const StorageWorkspaceService& stored) {
  using namespace service_parts;
  return toHubWithSpec(hub, stored, {}, toHubWorkspaceSpec, [](const StoredStatus& st) {
    return toHubStatus<paaspb::WorkspaceServiceStatus>(st, String(st.status));
  });
}

Result<void> workspaceServiceConvertor::From(const paaspb::WorkspaceService& hub, StorageWorkspaceService& stored) {
  using namespace service_parts;
  return fromHubWithSpec(hub, stored, MetadataForm::B, toSpokeWorkspaceSpec);
}

}  // namespace tkctl::hub::storage::paas
