// `generate accessreport`: asks the platform to generate a report now.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::org {
namespace {

class GenerateReportOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { request_.Bind(cmd); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    auto reply = factory_.Config().GetAppAuthProfile().AuthAndRequestWithHeadersFullResponse(
        "/v2/ostrel/accessreports/generate", "POST",
        request_.Body(args[0]), {});
    if (!reply) return utils::Fail("failed to get kubeconfig");
    cmd.OutOrStdout() << "Response code: " << " " << reply->status << "\n";
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  ReportRequest request_;
};

TKCTL_REGISTER_OPTIONS(GenerateReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
