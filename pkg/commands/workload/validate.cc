// `workload validate`: the platform's check of a workload.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"

namespace tkctl::commands::workload {
namespace {

class WorkloadValidateOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadValidateOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl validate workload'", "GET",
                                  "/config/v1/projects/%s/workloads/%s/validate/", false, "Failed to validate workload %s"}) {}
  // Parsed and shown in help; the run does not read them.
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&json_, "json", "j", false, "new workload format is in JSON.");
    cmd.Flags().BoolVar(&new_, "new", "n", false,
                        "New workload to be validated provided by the path to the yaml or json file.");
  }

 private:
  bool json_ = false;
  bool new_ = false;
};

TKCTL_REGISTER_OPTIONS(WorkloadValidateOptions);

}  // namespace
}  // namespace tkctl::commands::workload
