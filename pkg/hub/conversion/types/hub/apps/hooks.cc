// The kinds' virtual tables, emitted once here rather than in every user of hooks.h.
#include "pkg/hub/conversion/types/hub/apps/hooks.h"

namespace tkctl::hub::apps {

Catalog::~Catalog() = default;
Override::~Override() = default;
Workload::~Workload() = default;
WorkloadTemplate::~WorkloadTemplate() = default;

}  // namespace tkctl::hub::apps
