// The registration rows of the apps storage package.
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/workload.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"

namespace tkctl::hub::storage::apps {

// One row per kind, in the order of the kinds' registration (WorkloadTemplate,
// Workload, Override, Catalog).
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) {
  return Registered::Add(scheme, log);
}

}  // namespace tkctl::hub::storage::apps
