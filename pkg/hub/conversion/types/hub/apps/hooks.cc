// The kinds' virtual tables, emitted once here rather than in every user of hooks.h.
// The rows naming each kind's class come first: the object factory and Clone that the
// tables instantiate here must make the kind's own class, not the plain record kind (the
// linker may keep this copy for the whole program).
#include "proto/types/hub/appspb/apps.kinds.h"
#include "pkg/hub/conversion/types/hub/apps/hooks.h"

namespace tkctl::hub::apps {

Catalog::~Catalog() = default;
Override::~Override() = default;
Workload::~Workload() = default;
WorkloadTemplate::~WorkloadTemplate() = default;

}  // namespace tkctl::hub::apps
