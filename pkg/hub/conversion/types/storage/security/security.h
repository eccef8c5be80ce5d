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

struct StorageProfile : VersionedRecords<config::NetworkPolicyProfile, config::NetworkPolicyProfileVersion> {
  TK_STORAGE_WRAPPER(StorageProfile, "security", "storage network policy profile is nil", w.Object != nullptr)
  using KnownAs = config::NetworkPolicyProfile;
};

struct StorageClusterPolicy : VersionedRecords<config::ClusterNetworkPolicy, config::ClusterNetworkPolicyVersion> {
  TK_STORAGE_WRAPPER(StorageClusterPolicy, "security", "storage network policy is nil", w.Object != nullptr)
  using KnownAs = config::ClusterNetworkPolicy;
};

struct StorageClusterNetworkRule
    : VersionedRecords<config::ClusterNetworkPolicyRule, config::ClusterNetworkPolicyRuleVersion> {
  TK_STORAGE_WRAPPER(StorageClusterNetworkRule, "security", "storage network policy is nil", w.Object != nullptr)
  using KnownAs = config::ClusterNetworkPolicyRule;
};

struct StorageNamespacePolicy
    : VersionedRecords<config::NamespaceNetworkPolicy, config::NamespaceNetworkPolicyVersion> {
  TK_STORAGE_WRAPPER(StorageNamespacePolicy, "security", "storage network policy is nil", w.Object != nullptr)
  using KnownAs = config::NamespaceNetworkPolicy;
};

struct StorageNamespaceNetworkRule
    : VersionedRecords<config::NamespaceNetworkPolicyRule, config::NamespaceNetworkPolicyRuleVersion> {
  TK_STORAGE_WRAPPER(StorageNamespaceNetworkRule, "security", "storage network policy is nil", w.Object != nullptr)
  using KnownAs = config::NamespaceNetworkPolicyRule;
};

// ----- registration -------------------------------------------------------------------------

// Registers the five convertors with the scheme, each under its stored object record (the
// security hub kinds must be registered before).
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::security
