#include "proto/types/hub/eaaspb/eaas.kinds.h"
// The kinds' virtual tables, emitted once here rather than in every user of hooks.h, after the
// rows that name each kind's class.
#include "pkg/hub/conversion/types/hub/eaas/hooks.h"

namespace tkctl::hub::eaas {

ConfigContext::~ConfigContext() = default;
Driver::~Driver() = default;
WorkflowHandler::~WorkflowHandler() = default;
Resource::~Resource() = default;
ResourceTemplate::~ResourceTemplate() = default;
EnvironmentTemplate::~EnvironmentTemplate() = default;
Environment::~Environment() = default;
EnvironmentUtility::~EnvironmentUtility() = default;

}  // namespace tkctl::hub::eaas
