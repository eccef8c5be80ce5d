// The registration rows of the service mesh storage package.
#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {
namespace {

namespace hubmesh = ::tkctl::hub::servicemesh;

// One AddSpokesForHub call per kind, each rule kind before its policy kind; the scheme knows each
// by its stored object record.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubmesh::MeshProfile>(),
                         {StoredSpokeRow<config::MeshProfile, meshprofileConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubmesh::ClusterMeshRule>(),
                         {StoredSpokeRow<config::ClusterMeshRule, clustermeshruleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubmesh::ClusterMeshPolicy>(),
                         {StoredSpokeRow<config::ClusterMeshPolicy, clustermeshpolicyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubmesh::NamespaceMeshRule>(),
                         {StoredSpokeRow<config::NamespaceMeshRule, namespacemeshruleConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubmesh::NamespaceMeshPolicy>(),
                         {StoredSpokeRow<config::NamespaceMeshPolicy, namespacemeshpolicyConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::servicemesh
