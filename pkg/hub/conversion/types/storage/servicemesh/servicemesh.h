// The service mesh storage package: the storage wrappers of the kinds of servicemesh.plexora/v3
// and the registration of their convertors (AddToScheme, run by the schemes right after the
// group's hub kinds). Each stored kind is a versioned object: the object record (name, labels,
// sharing) and one version record, the snapshot, converted with it. The scheme knows each kind
// by its stored object record; Init binds the wrapper that holds it.
#pragma once

#include <memory>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::servicemesh {

namespace config = ::tkctl::types::config;

// Object: the caller's object record, read and written in place. Snapshot: the version converted
// with it; it may be absent before ConvertTo, and ConvertFrom always puts a new record in its place
// (a record the caller still holds is not changed).
#define TK_MESH_WRAPPER(Name, Obj, Ver, NilText)                    \
  struct Name {                                                     \
    using Version = config::Ver;                                    \
    config::Obj* Object = nullptr;                                  \
    std::shared_ptr<config::Ver> Snapshot;                          \
    TK_STORAGE_WRAPPER(Name, "servicemesh", NilText, true)          \
    using KnownAs = config::Obj;                                    \
  };

// In registration order.
TK_MESH_WRAPPER(StorageProfile, MeshProfile, MeshProfileVersion, "storage mesh profile is nil")
TK_MESH_WRAPPER(StorageClusterMeshRule, ClusterMeshRule, ClusterMeshRuleVersion, "storage mesh policy is nil")
TK_MESH_WRAPPER(StorageClusterPolicy, ClusterMeshPolicy, ClusterMeshPolicyVersion, "storage mesh policy is nil")
TK_MESH_WRAPPER(StorageNamespaceMeshRule, NamespaceMeshRule, NamespaceMeshRuleVersion, "storage mesh policy is nil")
TK_MESH_WRAPPER(StorageNamespacePolicy, NamespaceMeshPolicy, NamespaceMeshPolicyVersion, "storage mesh policy is nil")
#undef TK_MESH_WRAPPER

// Registers the convertors of the five kinds with the scheme, in the order above. The servicemesh
// hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::servicemesh
