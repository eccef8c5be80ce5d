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
                         {SpokeRowFor<meshprofileConvertor>(StoredType<config::MeshProfile>())});
  scheme.AddSpokesForHub(TypeOf<hubmesh::ClusterMeshRule>(),
                         {SpokeRowFor<clustermeshruleConvertor>(StoredType<config::ClusterMeshRule>())});
  scheme.AddSpokesForHub(TypeOf<hubmesh::ClusterMeshPolicy>(),
                         {SpokeRowFor<clustermeshpolicyConvertor>(StoredType<config::ClusterMeshPolicy>())});
  scheme.AddSpokesForHub(TypeOf<hubmesh::NamespaceMeshRule>(),
                         {SpokeRowFor<namespacemeshruleConvertor>(StoredType<config::NamespaceMeshRule>())});
  scheme.AddSpokesForHub(TypeOf<hubmesh::NamespaceMeshPolicy>(),
                         {SpokeRowFor<namespacemeshpolicyConvertor>(StoredType<config::NamespaceMeshPolicy>())});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::servicemesh
