// The kinds' virtual tables, emitted once here rather than in every user of repositories.h.
#include "pkg/hub/conversion/types/hub/integrations/repositories.h"

namespace tkctl::hub::integrations {

Repository::~Repository() = default;
ContainerRegistry::~ContainerRegistry() = default;

}  // namespace tkctl::hub::integrations
