// The registration rows of the network-policy storage package.
#include "pkg/hub/conversion/types/hub/security/security.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"

namespace tkctl::hub::storage::security {

// One row per kind, each under its stored object record, in this order:
// NetworkPolicyProfile, ClusterNetworkPolicy, ClusterNetworkPolicyRule, NamespaceNetworkPolicy,
// NamespaceNetworkPolicyRule.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::security
