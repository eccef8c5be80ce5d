// The registration rows of the dashboard storage package.
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"

namespace tkctl::hub::storage::dashboard {

utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::dashboard
