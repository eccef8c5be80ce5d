// `generate accessreport`: asks the platform to generate a report now.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::org {
namespace {

// Supplies only the sending step of a report command; the request body comes from request_, which
// the base class holds, and is built from the first argument. The call returning the full response
// is used because the status code is what gets printed. The report itself is not fetched here.
class GenerateReportOptions : public ReportOptions {
 public:
  using ReportOptions::ReportOptions;
  utils::Result<void> Send(cli::Command& cmd, const cli::Args& args) override {
    auto reply = factory_.Config().GetAppAuthProfile().AuthAndRequestWithHeadersFullResponse(
        "/v2/ostrel/accessreports/generate", "POST",
        request_.Body(args[0]), {});
    if (!reply) return utils::Fail("failed to get kubeconfig");
    factory_.Call(cmd).Out << "Response code: " << " " << reply->status << "\n";
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GenerateReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
