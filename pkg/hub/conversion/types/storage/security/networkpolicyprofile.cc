// NetworkPolicyProfile <-> the stored NetworkPolicyProfile and one of its versions: the shared
// object steps, and the version's installation parameters.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {

Result<void> networkpolicyprofileConvertor::To(securitypb::NetworkPolicyProfile& hub, StorageProfile& w) {
  MergeSameNamed(*w.Object, hub, NotCarried<networkpolicyprofileConvertor>());
  auto& spec = *hub.spec.get();
  // The metadata, spec and sharing, and with a version its name, then its installation parameters.
  auto vspec = resourceutil::ToHubVersioned(w, *hub.metadata.get(), spec);
  if (!vspec) return std::unexpected(vspec.error());
  if (*vspec == nullptr) return {};
  if (const auto* p = (*vspec)->installationParams.get())
    spec.installationParams.emplace().policyEnforcementMode = p->policyEnforcementMode;
  else
    spec.installationParams.reset();
  return {};
}

Result<void> networkpolicyprofileConvertor::From(const securitypb::NetworkPolicyProfile& hub, StorageProfile& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, NotCarried<networkpolicyprofileConvertor>());
  // The metadata and the version named by the hub.
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  if (spec.installationParams)
    version.spec.get()->installationParams.emplace().policyEnforcementMode =
        spec.installationParams->policyEnforcementMode;
  // The sharing.
  resourceutil::ObjectFromSharing(spec.sharing.get(), md.projectID, *w.Object);
  return {};
}

}  // namespace tkctl::hub::storage::security
