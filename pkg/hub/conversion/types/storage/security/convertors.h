// The convertor classes of the network-policy storage package. The cluster and namespace kinds
// of a policy (or of a rule) differ only in their records, so each pair shares one template.
#pragma once

#include "pkg/hub/conversion/types/storage/security/security.h"
#include "proto/types/hub/securitypb/clusternetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/clusternetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/networkpolicyprofile.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::security {

namespace securitypb = ::tkctl::types::hub::securitypb;

TK_STORAGE_CONVERTOR(networkpolicyprofileConvertor, StorageProfile, securitypb::NetworkPolicyProfile);

// A policy: its version holds the list of rule references.
template <class W, class H>
class networkPolicyConvertor : public StorageConvertor<W, H> {
 protected:
  Result<void> To(H& hub, W& stored) override;
  Result<void> From(const H& hub, W& stored) override;
  // The kind's declared list (rows.h), the exclusions of the same-named copy.
  virtual std::span<const std::string_view> notCarried() const = 0;
};

class clusternetworkpolicyConvertor final
    : public networkPolicyConvertor<StorageClusterPolicy, securitypb::ClusterNetworkPolicy> {
  std::span<const std::string_view> notCarried() const override;
};
class namespacenetworkpolicyConvertor final
    : public networkPolicyConvertor<StorageNamespacePolicy, securitypb::NamespaceNetworkPolicy> {
  std::span<const std::string_view> notCarried() const override;
};

// A rule: its version holds the artifact. The namespace rule reads its sharing a second time
// once the version is shown, so that a sharing the hub object had is replaced (also by none).
template <class W, class H, bool kSharingAgain>
class networkRuleConvertor : public StorageConvertor<W, H> {
 protected:
  Result<void> To(H& hub, W& stored) override;
  Result<void> From(const H& hub, W& stored) override;
  // The kind's declared list (rows.h), the exclusions of the same-named copy.
  virtual std::span<const std::string_view> notCarried() const = 0;
};

class clusternetworkpolicyruleConvertor final
    : public networkRuleConvertor<StorageClusterNetworkRule, securitypb::ClusterNetworkPolicyRule, false> {
  std::span<const std::string_view> notCarried() const override;
};
class namespacenetworkpolicyruleConvertor final
    : public networkRuleConvertor<StorageNamespaceNetworkRule, securitypb::NamespaceNetworkPolicyRule, true> {
  std::span<const std::string_view> notCarried() const override;
};


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(networkpolicyprofileConvertor,
               kHubMetaNames,
               "spec.installationParams",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(networkpolicyprofileConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(clusternetworkpolicyConvertor,
               kHubMetaNames,
               "spec.rules",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(clusternetworkpolicyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.networkPolicyRuleAssociationList",
                       "spec.rules",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(clusternetworkpolicyruleConvertor,
               kHubMetaNames,
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(clusternetworkpolicyruleConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.extra.yaml",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(namespacenetworkpolicyConvertor,
               kHubMetaNames,
               "spec.rules",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(namespacenetworkpolicyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.networkPolicyRuleAssociationList",
                       "spec.rules",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(namespacenetworkpolicyruleConvertor,
               kHubMetaNames,
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(namespacenetworkpolicyruleConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.extra.yaml",
                       "spec.sharing",
                       "spec.version");

// The registered convertors, in registration order.
using Registered = SpokeRows<networkpolicyprofileConvertor,
                              clusternetworkpolicyConvertor,
                              clusternetworkpolicyruleConvertor,
                              namespacenetworkpolicyConvertor,
                              namespacenetworkpolicyruleConvertor>;

}  // namespace tkctl::hub::storage::security
