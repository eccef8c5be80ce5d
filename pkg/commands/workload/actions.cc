// `workload validate`, `publish`, `unpublish` and `delete`: one request on the named
// workload's id; each command is the action over its own row.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/kind_verb.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::workload {
namespace {

// The platform's check of a workload.
constexpr Action kWorkloadValidate{"Deprecated, please use 'tkctl validate workload'", "GET", "validate/", false,
                                   "Failed to validate workload %s"};
class WorkloadValidateOptions : public OfKind<WorkloadActionOptions, kWorkloadValidate> {
 public:
  using OfKind::OfKind;
  // Parsed and shown in help; the run does not read them.
  void MemberFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&json_, "json", "j", false, "new workload format is in JSON.");
    cmd.Flags().BoolVar(&new_, "new", "n", false,
                        "New workload to be validated provided by the path to the yaml or json file.");
  }

 private:
  bool json_ = false;
  bool new_ = false;
};
TKCTL_REGISTER_OPTIONS(WorkloadValidateOptions);

// A workload published to its clusters.
constexpr Action kWorkloadPublish{"Deprecated, please use 'tkctl publish workload'", "POST", "publish/", true,
                                  "Failed to publish workload %s"};
class WorkloadPublishOptions : public OfKind<WorkloadActionOptions, kWorkloadPublish> {
 public:
  using OfKind::OfKind;
  void MemberFlags(cli::Command& cmd) override { AddIgnoredWait(cmd, &wait_, "publish"); }

 private:
  std::int64_t wait_ = 0;
};
TKCTL_REGISTER_OPTIONS(WorkloadPublishOptions);

// A workload taken off its clusters.
constexpr Action kWorkloadUnpublish{"Deprecated, please use 'tkctl unpublish workload'", "POST", "unpublish/", true,
                                    "Failed to unpublish workload %s"};
using WorkloadUnpublishOptions = OfKind<WorkloadActionOptions, kWorkloadUnpublish>;
TKCTL_REGISTER_OPTIONS(WorkloadUnpublishOptions);

// A workload deleted by name.
constexpr Action kWorkloadDelete{"Deprecated, please use 'tkctl delete workload <workload name>'", "DELETE",
                                 "", true, "Failed to delete workload %s"};
using WorkloadDeleteOptions = OfKind<WorkloadActionOptions, kWorkloadDelete>;
TKCTL_REGISTER_OPTIONS(WorkloadDeleteOptions);

}  // namespace
}  // namespace tkctl::commands::workload
