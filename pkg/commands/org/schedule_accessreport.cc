// `schedule accessreport`: replaces the organisation's report schedule.
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

class ScheduleReportOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&Format, "format", "e", "", "format of the report");
    cmd.Flags().StringVar(&Filter, "filter", "f", "", "filter for the report");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    const authprofile::Profile rest = factory_.Config().GetAppAuthProfile();
    const std::string path = "/v2/ostrel/accessreports/schedule";
    if (!rest.AuthAndRequestWithHeadersFullResponse(path, "DELETE", std::nullopt, {}))
      cmd.OutOrStdout() << "failed to delete existing schedule\n";
    authprofile::Reply seen;
    auto reply = rest.AuthAndRequestWithHeadersFullResponse(
        path, "POST",
        ::tkctl::org::Json{{"reportName", args[0]}, {"filterType", Filter}, {"outputFormat", Format},
                           {"cronSyntax", args[1]}},
        {}, &seen);
    if (!reply || reply->status != 200)
      return utils::Fail(utils::gofmt::Sprintf("failed to schedule access report, response code: %d",
                                               reply ? reply->status : seen.status));
    cmd.OutOrStdout() << "Report scheduled successfully\n";
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  std::string Format, Filter;
};

TKCTL_REGISTER_OPTIONS(ScheduleReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
