// `workload publish`: a workload published to its clusters.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"

namespace tkctl::commands::workload {
namespace {

// Adds no run of its own: the settings passed to the base class tell this action from the others.
class WorkloadPublishOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadPublishOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl publish workload'", "POST",
                                  "/config/v1/projects/%s/workloads/%s/publish/", true, "Failed to publish workload %s"}) {}
  // The flag gets the address of wait_, but nothing in this class reads the value back, so it does
  // not alter the publish request.
  void AddFlags(cli::Command& cmd) override { AddIgnoredWait(cmd, &wait_, "publish"); }

 private:
  std::int64_t wait_ = 0;
};

TKCTL_REGISTER_OPTIONS(WorkloadPublishOptions);

}  // namespace
}  // namespace tkctl::commands::workload
