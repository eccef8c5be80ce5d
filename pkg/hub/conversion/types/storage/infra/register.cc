// The registration rows of the infrastructure storage package.
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"

namespace tkctl::hub::storage::infra {
namespace {

namespace hubinfra = ::tkctl::hub::infra;

// One AddSpokesForHub call per kind, in the order of the kinds' registration (Blueprint, Addon,
// Namespace, Cluster, Credentials, FleetPlan, AddonOverride, Gateway, EKSPodIdentity,
// ClusterQuotaOverride); only the kinds with a convertor have a row.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme, common::liblog::Logger& log) {
  scheme.AddSpokesForHub(TypeOf<hubinfra::Blueprint>(), {SpokeRow<blueprintConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubinfra::Addon>(), {SpokeRow<addonConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubinfra::Namespace>(), {SpokeRow<namespaceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubinfra::Cluster>(), {SpokeRow<clusterConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubinfra::Credentials>(), {SpokeRow<credentialsConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubinfra::FleetPlan>(), {SpokeRow<fleetPlanConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubinfra::AddonOverride>(), {SpokeRow<addonOverrideConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubinfra::Gateway>(), {SpokeRow<gatewayConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubinfra::EKSPodIdentity>(), {SpokeRow<podIdentityConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubinfra::ClusterQuotaOverride>(), {SpokeRow<clusterQuotaOverrideConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) { return addKnownStorageSpokes(scheme, log); }

}  // namespace tkctl::hub::storage::infra
