// `schedule accessreport`: replaces the organisation's report schedule.
#include "pkg/commands/org/common.h"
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
  void AddFlags(cli::Command& cmd) override { request_.Bind(cmd); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    const authprofile::Profile rest = factory_.Config().GetAppAuthProfile();
    const std::string path = "/v2/ostrel/accessreports/schedule";
    if (!rest.AuthAndRequestWithHeadersFullResponse(path, "DELETE", std::nullopt, {}))
      cmd.OutOrStdout() << "failed to delete existing schedule\n";
    authprofile::Reply seen;
    auto body = request_.Body(args[0]);
    body["cronSyntax"] = args[1];
    auto reply = rest.AuthAndRequestWithHeadersFullResponse(path, "POST", body, {}, &seen);
    if (!reply || reply->status != 200)
      return utils::Fail(utils::gofmt::Sprintf("failed to schedule access report, response code: %d",
                                               reply ? reply->status : seen.status));
    cmd.OutOrStdout() << "Report scheduled successfully\n";
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  ReportRequest request_;
};

TKCTL_REGISTER_OPTIONS(ScheduleReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
