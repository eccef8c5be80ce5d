// The kinds' virtual tables, emitted once here rather than in every user of hooks.h.
#include "pkg/hub/conversion/types/hub/integrations/hooks.h"

namespace tkctl::hub::integrations {

SecretStore::~SecretStore() = default;
SecretSealer::~SecretSealer() = default;
SecretProviderClass::~SecretProviderClass() = default;

}  // namespace tkctl::hub::integrations
