// Override (apps.plexora/v3) <-> the stored ClusterOverride of a workload
// (ClusterOverrideTypeWorkload) or of a workload setting (ClusterOverrideTypeWorkloadSetting).
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"

namespace tkctl::hub::storage::apps {
namespace {

// The two directions name an unknown type with different capitals.
constexpr infra::OverrideTypes kWorkloadTypes{
    config::ClusterOverrideType::ClusterOverrideTypeWorkload,        "Workload",
    config::ClusterOverrideType::ClusterOverrideTypeWorkloadSetting, "WorkloadSetting",
    "invalid Override Type",                                         "Invalid Override Type"};

}  // namespace

Result<void> overrideConvertor::To(appspb::Override& hub, StorageOverride& w) {
  MergeSameNamed(*w.Object, hub, NotCarried<overrideConvertor>());
  return infra::OverrideToHub(*w.Object, *hub.metadata.get(), *hub.spec.get(), kWorkloadTypes, Log());
}

Result<void> overrideConvertor::From(const appspb::Override& hub, StorageOverride& w) {
  MergeSameNamed(hub, *w.Object, NotCarried<overrideConvertor>());
  return infra::OverrideFromHub(*hub.metadata, *hub.spec, *w.Object, kWorkloadTypes);
}

}  // namespace tkctl::hub::storage::apps
