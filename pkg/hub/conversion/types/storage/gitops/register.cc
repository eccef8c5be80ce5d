// The registration rows of the GitOps storage package.
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/gitops.h"

namespace tkctl::hub::storage::gitops {
namespace {

namespace hubgitops = ::tkctl::hub::gitops;

// One AddSpokesForHub call per kind, each with exactly one row.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubgitops::Pipeline>(), {SpokeRow<pipelineConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubgitops::InfraProvisioner>(), {SpokeRow<infraProvisionerConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubgitops::Agent>(), {SpokeRow<agentConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubgitops::AgentPool>(), {SpokeRow<agentPoolConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubgitops::SecretGroup>(), {SpokeRow<secretGroupConverter>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::gitops
