// The registration rows of the environment-manager storage package.
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {

// One row per kind, one spoke each, in this order.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::eaas
