// The registration rows of the integrations storage package.
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/integrations/integrations.h"

namespace tkctl::hub::storage::integrations {

// One row per kind: SecretSealer, Repository, SecretStore,
// SecretProviderClass, ContainerRegistry.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) {
  return Registered::Add(scheme, log);
}

}  // namespace tkctl::hub::storage::integrations
