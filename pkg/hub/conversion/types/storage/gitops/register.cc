// The registration rows of the GitOps storage package.
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/gitops.h"

namespace tkctl::hub::storage::gitops {

// One row per kind, each with exactly one row.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::gitops
