// `generate accessreport`: asks the platform to generate a report now.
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
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&Format, "format", "e", "", "format of the report");
    cmd.Flags().StringVar(&Filter, "filter", "f", "", "filter for the report");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    auto reply = factory_.Config().GetAppAuthProfile().AuthAndRequestWithHeadersFullResponse(
        "/v2/ostrel/accessreports/generate", "POST",
        ::tkctl::org::Json{{"reportName", args[0]}, {"filterType", Filter}, {"outputFormat", Format}}, {});
    if (!reply) return utils::Fail("failed to get kubeconfig");
    cmd.OutOrStdout() << "Response code: " << " " << reply->status << "\n";
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  std::string Format, Filter;
};

TKCTL_REGISTER_OPTIONS(GenerateReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
