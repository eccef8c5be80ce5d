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

TK_VERSIONED_OBJECT_WRAPPER(StorageProfile, config::NetworkPolicyProfile, "security",
                            "storage network policy profile is nil")
TK_VERSIONED_OBJECT_WRAPPER(StorageClusterPolicy, config::ClusterNetworkPolicy, "security",
                            "storage network policy is nil")
TK_VERSIONED_OBJECT_WRAPPER(StorageClusterNetworkRule, config::ClusterNetworkPolicyRule, "security",
                            "storage network policy is nil")
TK_VERSIONED_OBJECT_WRAPPER(StorageNamespacePolicy, config::NamespaceNetworkPolicy, "security",
                            "storage network policy is nil")
TK_VERSIONED_OBJECT_WRAPPER(StorageNamespaceNetworkRule, config::NamespaceNetworkPolicyRule, "security",
                            "storage network policy is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the five convertors with the scheme, each under its stored object record (the
// security hub kinds must be registered before).
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::security
