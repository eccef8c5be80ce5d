// The detailed status of a workload: its Kubernetes objects on each cluster with their
// latest condition, followed by the events of the namespaces those objects live in, as two
// tables or, with an output format, one JSON or YAML document keyed by cluster.
#pragma once

#include <ostream>
#include <string>

#include "pkg/hub/client/factory/factory.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::workload {

// {"clusterName", "objectName", "namespace", "condition"}: an object, or a cluster whose
// status could not be read (its message as the object's name).
inline constinit const printer::StaticViewRow kWorkloadObjectRow{[] {
  return printer::ViewRow{{
      {"Cluster Name", "clusterName"},
      {"K8s Object Name", "objectName"},
      {"K8s Object Namespace", "namespace"},
      {"K8s Object Latest Condition", "condition"},
  }};
}};

// {"cluster", "events"}: "<cluster>(<namespace>)" and the events found there.
inline constinit const printer::StaticViewRow kWorkloadEventsRow{[] {
  return printer::ViewRow{{
      {"Cluster Name", "cluster"},
      {"Events", "events"},
  }};
}};

// The typed road knows the workload: its status read over the connection, in the named
// project (none: "failed to determine the project name").
utils::Result<void> CheckTypedWorkload(const hub::client::factory::TypedCall& call, const std::string& project_name,
                                       const std::string& name);

// What the detailed view is asked for: the workload in the project (an id), the clusters it
// is limited to (comma-separated names, empty: all), and the output format when one was
// given.
struct DetailedStatusRequest {
  std::string project;
  std::string name;
  std::string clusters;
  bool format_given = false;
  std::string format;
};

// Reads the statuses and the events with the configuration's application profile and prints
// them on out.
utils::Result<void> PrintDetailedStatus(const config::Config& cfg, log::Logger& logger, std::ostream& out,
                                        const DetailedStatusRequest& request);

}  // namespace tkctl::workload
