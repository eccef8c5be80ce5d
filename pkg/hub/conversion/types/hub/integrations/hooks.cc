#include "proto/types/hub/integrationspb/integrations.kinds.h"
// The kinds' virtual tables, emitted once here rather than in every user of hooks.h, after the
// rows that name each kind's class: without them the object factory and Clone that the tables
// instantiate here would make the plain record kind rather than the kind's own class, and the
// linker may keep that copy for the whole program.
#include "pkg/hub/conversion/types/hub/integrations/hooks.h"

namespace tkctl::hub::integrations {

SecretStore::~SecretStore() = default;
SecretSealer::~SecretSealer() = default;
SecretProviderClass::~SecretProviderClass() = default;

}  // namespace tkctl::hub::integrations
