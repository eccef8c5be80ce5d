// The infrastructure storage package: the storage wrappers of the kinds of infra.plexora/v3, the
// registration of their convertors (AddToScheme, run by the schemes right after the group's hub
// kinds) and the helpers its kinds share.
#pragma once

#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::infra::v1 {
struct Credentials;
struct EKSPodIdentity;
}  // namespace tkctl::types::infra::v1
namespace tkctl::types::infra::v2 {
struct Gateway;
}  // namespace tkctl::types::infra::v2
namespace tkctl::types::fleetplan {
struct FleetPlanData;
}  // namespace tkctl::types::fleetplan

namespace tkctl::hub::storage::infra {

namespace config = ::tkctl::types::config;
namespace infrav1 = ::tkctl::types::infra::v1;
namespace infrav2 = ::tkctl::types::infra::v2;
namespace fleetplan = ::tkctl::types::fleetplan;

// ----- storage wrappers, in registration order (kinds not converted yet have none) ----------

struct StorageBlueprint {
  config::Blueprint* Object = nullptr;
  config::BlueprintSnapshot* Snapshot = nullptr;  // the version to show; read by ConvertTo only
  TK_STORAGE_WRAPPER(StorageBlueprint, "infra", "storage blueprint object is nil", w.Object != nullptr)
};

// An add-on: its workload (with the snapshot of the published version, read only) or, for
// the managed alert manager, its managed add-on record.
struct StorageAddon {
  config::Workload* Object = nullptr;
  config::WorkloadSnapshot* Snapshot = nullptr;
  config::ManagedAddon* ManagedAddon = nullptr;
  TK_STORAGE_WRAPPER(StorageAddon, "infra", "storage addon object and managed addon is nil",
                     w.Object != nullptr || w.ManagedAddon != nullptr)
};

TK_OBJECT_WRAPPER(StorageNamespace, config::Namespace, "infra", "storage namespace object is nil")

// Cloud or remote-access credentials: the v1 stored record.
TK_OBJECT_WRAPPER(StorageCredentials, infrav1::Credentials, "infra", "storage Credentials object is nil")

// A fleet plan: the stored record keeps the whole hub object as JSON text in `config`.
TK_OBJECT_WRAPPER(StorageFleetPlan, fleetplan::FleetPlanData, "infra", "storage fleet plan is nil")

TK_OBJECT_WRAPPER(StorageAddonOverride, config::ClusterOverride, "infra", "storage object is nil")

TK_OBJECT_WRAPPER(StorageGateway, infrav2::Gateway, "infra", "storage Gateway object is nil")

TK_OBJECT_WRAPPER(StoragePodIdentity, infrav1::EKSPodIdentity, "infra", "storage Pod identity object is nil")

TK_OBJECT_WRAPPER(StorageClusterQuotaOverride, config::ClusterOverride, "infra", "storage object is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order; the convertors that
// log (blueprint, cluster, fleet plan, add-on override) write to `log`; the cluster's stamps the
// default conditions of a status with the time of `clock`. The infra hub kinds must be
// registered before.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log, utils::Clock& clock);

// The annotation that carries the lineage of an add-on or blueprint.
inline constexpr std::string_view kLineageKey = "corvane/lineage";

// ----- shared helpers -----------------------------------------------------------------------

// The stored annotation and label keys the platform keeps for itself: removed from the hub
// annotations and labels when a hub object is filled from a stored record.
inline constexpr std::string_view kInternalAnnotationKeys[] = {"corvane/resource-hash", "corvane/description"};
inline constexpr std::string_view kInternalLabelKeys[] = {"corvane/pspPolicyType", "corvane/published"};

// The names of an override's values file and of a namespace's uploaded manifest
// ("file://<name>/<name>.yaml"), kept with the other artifact names.
using artifactutil::ToNamespaceArtifactName;
using artifactutil::ToOverrideArtifactName;

}  // namespace tkctl::hub::storage::infra
