// ClusterNetworkPolicy and NamespaceNetworkPolicy <-> their stored object and one version: the
// shared object steps, and the version's list of rule references.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {

template <class W, class H>
Result<void> networkPolicyConvertor<W, H>::To(H& hub, W& w) {
  MergeSameNamed(*w.Object, hub, notCarried());
  auto& spec = *hub.spec.get();
  // The metadata, spec and sharing, and with a version its name, then its rules.
  auto vspec = resourceutil::ToHubVersioned(w, *hub.metadata.get(), spec);
  if (!vspec) return std::unexpected(vspec.error());
  if (*vspec == nullptr) return {};
  spec.rules =
      MapList<commonpb::ResourceNameAndVersionRef>((*vspec)->networkPolicyRuleAssociationList, [](const auto& a) {
        commonpb::ResourceNameAndVersionRef ref;
        ref.name = a.ruleName;
        ref.version = a.ruleVersion;
        return ref;
      });
  return {};
}

template <class W, class H>
Result<void> networkPolicyConvertor<W, H>::From(const H& hub, W& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, notCarried());
  // The metadata and the version named by the hub.
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  auto& list = version.spec.get()->networkPolicyRuleAssociationList;
  using Assoc = typename std::remove_cvref_t<decltype(list)>::value_type;
  list = MapList<Assoc>(spec.rules, [](const commonpb::ResourceNameAndVersionRef& ref) {
    Assoc a;
    a.ruleName = ref.name;
    a.ruleVersion = ref.version;
    return a;
  });
  // The sharing.
  resourceutil::ObjectFromSharing(spec.sharing.get(), md.projectID, *w.Object);
  return {};
}

std::span<const std::string_view> clusternetworkpolicyConvertor::notCarried() const {
  return NotCarried<clusternetworkpolicyConvertor>();
}
std::span<const std::string_view> namespacenetworkpolicyConvertor::notCarried() const {
  return NotCarried<namespacenetworkpolicyConvertor>();
}

template class networkPolicyConvertor<StorageClusterPolicy, securitypb::ClusterNetworkPolicy>;
template class networkPolicyConvertor<StorageNamespacePolicy, securitypb::NamespaceNetworkPolicy>;

}  // namespace tkctl::hub::storage::security
