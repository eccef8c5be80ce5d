// The registration rows of the infrastructure storage package.
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"

namespace tkctl::hub::storage::infra {

// One row per kind, in the order of the kinds' registration (Blueprint, Addon,
// Namespace, Cluster, Credentials, FleetPlan, AddonOverride, Gateway, EKSPodIdentity,
// ClusterQuotaOverride); only the kinds with a convertor have a row.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log, utils::Clock& clock) {
  return Registered::Add(scheme, log, clock);
}

}  // namespace tkctl::hub::storage::infra
