// `update approval <name> --status Approve|Deny`: approves or denies an approval.
#include "pkg/apps/approval/approval.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::gitops {
namespace {

// Turns a status word into one of two approval calls on the named approval. The project is
// resolved before the arguments and the status are looked at, so a project error is reported ahead
// of a bad status.
class UpdateApprovalOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&status_, "status", "", "", "status. Providing this flag for Approve/Deny an approval");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (args.empty()) return {};
    auto& cfg = factory_.Config();
    // The match is exact and case-sensitive: "Deny" and "Approve" each return from their own call,
    // while "approve" or an omitted flag, which leaves the status empty, falls through to the
    // error below.
    if (status_ == "Deny") return ::tkctl::approval::DenyApproval(cfg, args[0], *project);
    if (status_ == "Approve") return ::tkctl::approval::ApproveApproval(cfg, args[0], *project);
    return utils::Fail(
        utils::gofmt::Sprintf("Invalid status: %s. status should be one of [Approve, Deny]", status_));
  }

 private:
  std::string status_;
};

TKCTL_REGISTER_OPTIONS(UpdateApprovalOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
