// `create chargebackgroupreport`: asks the platform for a chargeback report of a group, from
// a resource file or a bare name, and on request waits for it and saves its CSV.
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/chargeback_report.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::chargebackreport {
namespace {

// The sample the refusal of a name beside -f shows.
constexpr std::string_view kChargebackGroupReportSample =
    "\nUsing config file\n"
    "\ttkctl create chargebackgroupreport -f chargebackgroupreport.yml\n"
    "\tTo generate and download report\n"
    "\ttkctl create chargebackgroupreport -f chargebackgroupreport.yml --download=<download-path>\n"
    "\n"
    "\tapiVersion: system.plexora/v3\n"
    "\tkind: ChargebackGroupReport\n"
    "\tmetadata:\n"
    "\t\tname: example-profile\n"
    "\t\tdescription: \"\"\n"
    "\tspec:\n"
    "\t\tgroupName: tkctl1\n"
    "\t\tstartDate:\n"
    "\t\t\tseconds: 1671881629\n"
    "\t\tendDate:\n"
    "\t\t\tseconds: 1671968029\n";

// Connects the command line to the governance layer: the flags are bound to the private members,
// Validate settles whether a file or a single name is the source, and Run passes both on without
// looking at which was given.
class CreateChargebackGroupReportOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&download_path_, "download", "", "./",
                          "Use this flag to Download and Save  ChargebackGroup report in path");
    // "--download" alone saves in the working directory; another directory is given with "=".
    (void)cmd.Flags().SetNoValueDefault("download", "./");
    // The default of 2 minutes stands here and again as the initial value of ctx_deadline_; change
    // both together.
    cmd.Flags().Int64Var(&ctx_deadline_, "download-ctx-timeout-min", "", 2,
                         "Use this flag  for ctx deadline timeout in min , when downloading chargeback report with "
                         "--download flag");
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create a chargeback group using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // ExactArgs(1) is the rule for a call without a file: one word, the name. The sample goes
    // along for the refusal of a name given beside a file.
    return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(kChargebackGroupReportSample));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    const governance::Connection conn = hub::client::factory::RunConnection(run);
    const authprofile::Profile rest = run.Config.GetAppAuthProfile();
    // Changed() is asked because the path cannot tell whether a download was wanted: it is "./"
    // both when the flag is absent and when "--download" stands alone. Likewise an explicit
    // timeout of 2 equals the default, so timeout_given records that the user chose it.
    const governance::ReportDownload download{.download = cmd.Flags().Changed("download"),
                                              .timeout_given = cmd.Flags().Changed("download-ctx-timeout-min"),
                                              .directory = download_path_,
                                              .minutes = ctx_deadline_};
    return governance::ApplyChargebackGroupReport({conn, rest, run.Clock, run.Out}, args, file_, download);
  }

 private:
  std::string file_;
  // In minutes. The flag set keeps the address of this member, as it does for the other two, so
  // the object must still exist when the command line is parsed.
  std::int64_t ctx_deadline_ = 2;
  std::string download_path_;
};

TKCTL_REGISTER_OPTIONS(CreateChargebackGroupReportOptions);

}  // namespace
}  // namespace tkctl::commands::chargebackreport
