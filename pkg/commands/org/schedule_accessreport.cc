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

class ScheduleReportOptions : public ReportOptions {
 public:
  using ReportOptions::ReportOptions;
  utils::Result<void> Send(cli::Command& cmd, const cli::Args& args) override {
    const authprofile::Profile rest = factory_.Config().GetAppAuthProfile();
    const std::string path = "/v2/ostrel/accessreports/schedule";
    // A failed delete only prints a notice, and the new schedule is posted all the same. The
    // delete has to come first, since both requests use the same path and a later one would remove
    // what was just posted.
    if (!rest.AuthAndRequestWithHeadersFullResponse(path, "DELETE", std::nullopt, {}))
      factory_.Call(cmd).Out << "failed to delete existing schedule\n";
    // Filled in by the POST below; when that call returns an error there is no reply to read, so
    // the message takes its response code from here.
    authprofile::Reply seen;
    auto body = request_.Body(args[0]);
    body["cronSyntax"] = args[1];
    auto reply = rest.AuthAndRequestWithHeadersFullResponse(path, "POST", body, {}, &seen);
    // Only 200 counts as success; any other status, such as 201, is reported as a failure.
    if (!reply || reply->status != 200)
      return utils::Fail(utils::gofmt::Sprintf("failed to schedule access report, response code: %d",
                                               reply ? reply->status : seen.status));
    factory_.Call(cmd).Out << "Report scheduled successfully\n";
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(ScheduleReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
