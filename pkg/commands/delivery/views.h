// The table rows of `status workload --detailed` (see pkg/services/printer/view.h for how a
// kind declares its row): the objects of the workload on each cluster, then the events of
// each namespace they live in. Each row is a small JSON item of the command's own.
#pragma once

#include "pkg/services/printer/view.h"

namespace tkctl::commands::delivery {

// {"clusterName", "objectName", "namespace", "condition"}: an object, or a cluster whose
// status could not be read (its message as the object's name).
inline const printer::ViewRow kWorkloadObjectRow{{
    {"Cluster Name", "clusterName"},
    {"K8s Object Name", "objectName"},
    {"K8s Object Namespace", "namespace"},
    {"K8s Object Latest Condition", "condition"},
}};

// {"cluster", "events"}: "<cluster>(<namespace>)" and the events found there.
inline const printer::ViewRow kWorkloadEventsRow{{
    {"Cluster Name", "cluster"},
    {"Events", "events"},
}};

}  // namespace tkctl::commands::delivery
