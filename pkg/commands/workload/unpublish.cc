// `workload unpublish`: a workload taken off its clusters.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"

namespace tkctl::commands::workload {
namespace {

// Like publishing, this is all settings: the deprecation notice, the HTTP method, the path pattern
// and the failure text go to the base class, which holds the run.
class WorkloadUnpublishOptions : public WorkloadActionOptions {
 public:
  // The path pattern takes the project first and the workload second.
  explicit WorkloadUnpublishOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl unpublish workload'", "POST",
                                  "/config/v1/projects/%s/workloads/%s/unpublish/", true,
                                  "Failed to unpublish workload %s"}) {}
};

TKCTL_REGISTER_OPTIONS(WorkloadUnpublishOptions);

}  // namespace
}  // namespace tkctl::commands::workload
