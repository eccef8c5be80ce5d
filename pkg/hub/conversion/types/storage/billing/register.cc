// The registration row of the billing storage package.
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"

namespace tkctl::hub::storage::billing {

utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::billing
