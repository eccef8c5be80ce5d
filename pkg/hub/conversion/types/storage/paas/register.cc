// The registration rows of the PaaS storage package.
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"

namespace tkctl::hub::storage::paas {
namespace {

namespace hubpaas = ::tkctl::hub::paas;

// One AddSpokesForHub call per kind, each with one spoke.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubpaas::Workspace>(), {SpokeRow<workspaceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::WorkspaceComputeInstance>(), {SpokeRow<workspaceComputeInstanceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::ComputeInstance>(), {SpokeRow<computeInstanceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::Service>(), {SpokeRow<serviceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::WorkspaceService>(), {SpokeRow<workspaceServiceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::Warmpool>(), {SpokeRow<warmpoolConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::ComputeProfile>(), {SpokeRow<computeProfileConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::ServiceProfile>(), {SpokeRow<serviceProfileConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::WorkspaceCollaborator>(), {SpokeRow<workspaceCollaboratorConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::WorkspaceAddCollaborators>(), {SpokeRow<workspaceAddCollaboratorsConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::WorkspaceDeleteCollaborators>(), {SpokeRow<workspaceDeleteCollaboratorsConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubpaas::PaasUtility>(), {SpokeRow<paasUtilityConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::paas
