// ClusterNetworkPolicyRule and NamespaceNetworkPolicyRule <-> their stored object and one
// version: the shared object steps, and the version's artifact.
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {

template <class W, class H, bool kSharingAgain>
Result<void> networkRuleConvertor<W, H, kSharingAgain>::To(H& hub, W& w) {
  MergeSameNamed(*w.Object, hub, notCarried());
  auto& spec = *hub.spec.get();
  // The metadata, spec and sharing, and with a version its name, (for the namespace rule) the sharing again, the artifact.
  auto vspec = resourceutil::ToHubVersioned(w, *hub.metadata.get(), spec);
  if (!vspec) return std::unexpected(vspec.error());
  if (*vspec == nullptr) return {};
  if constexpr (kSharingAgain) {
    auto sharing = resourceutil::ObjectToSharing(*w.Object);
    if (!sharing) return std::unexpected(sharing.error());
    if (*sharing)
      spec.sharing = std::move(**sharing);
    else
      spec.sharing.reset();
  }
  spec.artifact = artifactutil::FromSpecFields(**vspec).ToArtifactSpec(w.Object->metadata.name);
  return {};
}

template <class W, class H, bool kSharingAgain>
Result<void> networkRuleConvertor<W, H, kSharingAgain>::From(const H& hub, W& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, notCarried());
  // The metadata and the version named by the hub.
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  // The sharing.
  resourceutil::ObjectFromSharing(spec.sharing.get(), md.projectID, *w.Object);
  // The artifact, after the sharing.
  artifactutil::WorkloadArtifact artifact;
  if (spec.artifact) {
    if (auto r = artifact.FromArtifactSpec(spec.artifact.get()); !r) {
      return std::unexpected(r.error().Wrap(artifactutil::kArtifactSpecError));
    }
  }
  artifactutil::ToSpecFields(artifact, *version.spec.get());
  return {};
}

std::span<const std::string_view> clusternetworkpolicyruleConvertor::notCarried() const {
  return NotCarried<clusternetworkpolicyruleConvertor>();
}
std::span<const std::string_view> namespacenetworkpolicyruleConvertor::notCarried() const {
  return NotCarried<namespacenetworkpolicyruleConvertor>();
}

template class networkRuleConvertor<StorageClusterNetworkRule, securitypb::ClusterNetworkPolicyRule, false>;
template class networkRuleConvertor<StorageNamespaceNetworkRule, securitypb::NamespaceNetworkPolicyRule, true>;

}  // namespace tkctl::hub::storage::security
