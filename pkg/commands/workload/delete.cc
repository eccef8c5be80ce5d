// `workload delete`: a workload deleted by name.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"

namespace tkctl::commands::workload {
namespace {

// Has no Execute of its own: the base class performs the request from this row.
class WorkloadDeleteOptions : public WorkloadActionOptions {
 public:
  // The braces fill Action by position, so their order must match its fields. The failure text's
  // single %s takes the workload name.
  explicit WorkloadDeleteOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl delete workload <workload name>'", "DELETE",
                                  "/config/v1/projects/%s/workloads/%s/", true, "Failed to delete workload %s"}) {}
};

TKCTL_REGISTER_OPTIONS(WorkloadDeleteOptions);

}  // namespace
}  // namespace tkctl::commands::workload
