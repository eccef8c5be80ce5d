// `get accessreports`: the generated reports of the organisation.
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/record/timefmt.h"
#include "pkg/services/printer/view.h"

namespace tkctl::commands::org {
namespace {

// A generation time in the default text form: "2006-01-02 15:04:05.999999999 -0700 MST".
// A report without a generation time shows an empty cell.
std::string GeneratedAtCell(const models::AccessReportFile& report) {
  // Both a missing time and one that cannot be formatted give an empty cell, so a single bad
  // record does not stop the table.
  if (!report.GeneratedAt) return "";
  auto text = record::FormatRFC3339(*report.GeneratedAt);
  if (!text) return "";
  // "2006-01-02T15:04:05.5Z" or "...+05:30" -> "2006-01-02 15:04:05.5 +0000 UTC" / "+0530 +0530".
  std::string s = *text;
  // The date fills indexes 0 to 9, so index 10 is the "T" between date and time.
  s[10] = ' ';
  std::string zone, offset;
  if (s.back() == 'Z') {
    s.pop_back();
    offset = "+0000";
    zone = "UTC";
  } else {
    // A numeric offset is the last six characters. For "+05:30", the first three give "+05" and
    // the two after the colon give "30", joined as "+0530". The text carries no zone name, so the
    // offset is repeated in its place.
    std::string z = s.substr(s.size() - 6);
    s.resize(s.size() - 6);
    offset = z.substr(0, 3) + z.substr(4, 2);
    zone = offset;
  }
  return s + " " + offset + " " + zone;
}

// The last column is computed by GeneratedAtCell from the whole record; the others name a field.
// constinit makes the build fail if the view would need initialising at run time.
constinit const printer::StaticViewRow kAccessReportView{[] {
  return printer::ViewRow{{
      {"ReportID", "reportID"},
      {"Type", "report_type"},
      {"FileName", "file_name"},
      {"Format", "format"},
      printer::RecordColumn<&GeneratedAtCell>("GeneratedAt"),
  }};
}};

class GetAccessReportsOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override { return cli::NoArgs()(cmd, args); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    // One request for at most 100 reports from offset 0; no further page is asked for.
    auto page = ::tkctl::org::ListAccessReports(factory_.Config(), 100, 0);
    if (!page) return std::unexpected(page.error());
    printer::PrintTable(kAccessReportView, page->reports, factory_.Call(cmd).Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetAccessReportsOptions);

}  // namespace
}  // namespace tkctl::commands::org
