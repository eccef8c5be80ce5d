// The registration rows of the system storage package.
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"
#include "pkg/hub/conversion/types/storage/system/system.h"

namespace tkctl::hub::storage::system {

// One row per system kind, in this order. Partner, Organization, Project and the chargeback
// kinds are known by their stored records (the chargeback convertors bind the wrapper that holds
// one), the others by their wrappers.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) {
  return Registered::Add(scheme, log);
}

}  // namespace tkctl::hub::storage::system
