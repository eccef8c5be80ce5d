// The registration rows of the PaaS storage package.
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"

namespace tkctl::hub::storage::paas {

// One row per kind, each with one spoke.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::paas
