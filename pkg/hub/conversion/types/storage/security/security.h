// The network-policy storage package: the five network-policy kinds of security.plexora/v3 and
// their stored config records. Each kind is a versioned object: a wrapper holds the stored object
// record and the one version record (the snapshot) converted with it. The scheme knows each kind
// by the stored object record; Init binds the wrapper. AddToScheme is run by the schemes right
// after the group's hub kinds.
#pragma once

#include <memory>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::security {

namespace config = ::tkctl::types::config;

// ----- storage wrappers, in registration order ---------------------------------------------
// `Object` is the caller's record (ConvertFrom changes it in place). `Snapshot` may be absent
// before ConvertTo; ConvertFrom always replaces it with a new version record and leaves the one
// it held before as it was.

struct StorageProfile {
  config::NetworkPolicyProfile* Object = nullptr;
  std::shared_ptr<config::NetworkPolicyProfileVersion> Snapshot;
  TK_STORAGE_WRAPPER(StorageProfile, "security", "storage network policy profile is nil", w.Object != nullptr)
};

struct StorageClusterPolicy {
  config::ClusterNetworkPolicy* Object = nullptr;
  std::shared_ptr<config::ClusterNetworkPolicyVersion> Snapshot;
  TK_STORAGE_WRAPPER(StorageClusterPolicy, "security", "storage network policy is nil", w.Object != nullptr)
};

struct StorageClusterNetworkRule {
  config::ClusterNetworkPolicyRule* Object = nullptr;
  std::shared_ptr<config::ClusterNetworkPolicyRuleVersion> Snapshot;
  TK_STORAGE_WRAPPER(StorageClusterNetworkRule, "security", "storage network policy is nil", w.Object != nullptr)
};

struct StorageNamespacePolicy {
  config::NamespaceNetworkPolicy* Object = nullptr;
  std::shared_ptr<config::NamespaceNetworkPolicyVersion> Snapshot;
  TK_STORAGE_WRAPPER(StorageNamespacePolicy, "security", "storage network policy is nil", w.Object != nullptr)
};

struct StorageNamespaceNetworkRule {
  config::NamespaceNetworkPolicyRule* Object = nullptr;
  std::shared_ptr<config::NamespaceNetworkPolicyRuleVersion> Snapshot;
  TK_STORAGE_WRAPPER(StorageNamespaceNetworkRule, "security", "storage network policy is nil", w.Object != nullptr)
};

// ----- registration -------------------------------------------------------------------------

// Registers the five convertors with the scheme, each under its stored object record (the
// security hub kinds must be registered before).
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::security
