// `download accessreport`: a generated report by its file name, into the file named by
// --file or, without it, into the working directory under the base name the platform gives.
// The report is streamed into an owner-only temporary file beside the target and renamed
// into place once complete: reports may be large and say who may access what.

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;

class DownloadReportOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&FileOutput, "file", "f", "", "File location to download the report to");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    auto page = ::tkctl::org::ListAccessReports(cfg, 100, 0);
    if (!page) return std::unexpected(page.error());
    std::string id;
    for (const auto& r : page->reports) {
      const std::string& file = r.FileName;
      if (file == args[0] || file.substr(0, file.find('.')) == args[0]) {
        id = r.ReportID;
        break;
      }
    }
    if (id.empty()) return utils::Fail(Sprintf("report with name %s not found", args[0]));
    // Without --file the name comes with the reply, and the file lands in the working
    // directory: the temporary file is made there under a name of its own until then.
    auto saved = utils::AtomicFileWriter::Create(FileOutput.empty() ? "access-report" : FileOutput);
    if (!saved) return std::unexpected(saved.error());
    auto reply = cfg.GetAppAuthProfile().AuthAndDownloadWithHeaders(
        Sprintf("/v2/ostrel/accessreports/report/%s/download", utils::PathSegment(id)), "GET", std::nullopt, {},
        saved->Appender());
    if (saved->WriteError()) return std::unexpected(*saved->WriteError());
    if (!reply) return utils::Fail(Sprintf("failed to download access report, error: %s", reply.error().Text()));
    std::string target = FileOutput;
    if (target.empty()) target = ::tkctl::org::DispositionFileName(reply->headers.Get("Content-Disposition"));
    if (target.empty()) return utils::Fail("open : no such file or directory");
    if (auto committed = saved->CommitTo(target); !committed) return committed;
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  std::string FileOutput;
};

TKCTL_REGISTER_OPTIONS(DownloadReportOptions);

}  // namespace
}  // namespace tkctl::commands::org
