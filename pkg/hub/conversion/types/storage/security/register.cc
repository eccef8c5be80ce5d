// The registration rows of the network-policy storage package.
#include "pkg/hub/conversion/types/hub/security/security.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {
namespace {

namespace hubsecurity = ::tkctl::hub::security;

// One AddSpokesForHub call per kind, each under its stored object record, in this order:
// NetworkPolicyProfile, ClusterNetworkPolicy, ClusterNetworkPolicyRule, NamespaceNetworkPolicy,
// NamespaceNetworkPolicyRule.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubsecurity::NetworkPolicyProfile>(),
                         {StoredSpokeRow<config::NetworkPolicyProfile, networkpolicyprofileConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsecurity::ClusterNetworkPolicy>(),
                         {StoredSpokeRow<config::ClusterNetworkPolicy, clusternetworkpolicyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsecurity::ClusterNetworkPolicyRule>(),
                         {StoredSpokeRow<config::ClusterNetworkPolicyRule, clusternetworkpolicyruleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsecurity::NamespaceNetworkPolicy>(),
                         {StoredSpokeRow<config::NamespaceNetworkPolicy, namespacenetworkpolicyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubsecurity::NamespaceNetworkPolicyRule>(),
                         {StoredSpokeRow<config::NamespaceNetworkPolicyRule, namespacenetworkpolicyruleConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::security
