// `get psp`: the configured project's pod security policies, as a table sorted by name or, with
// --output, as JSON or YAML in the platform's order.
#include <algorithm>

#include "pkg/services/datecell/datecell.h"
#include "pkg/apps/profile/profile.h"
#include "pkg/commands/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::commands::governance {
namespace {

constinit const printer::StaticViewRow kPspView{[] {
  return printer::ViewRow{{
      {"name", "metadata.name"},
      {"created at", "createdAtText"},
      {"modified at", "modifiedAtText"},
  }};
}};

class GetPspOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override { return cli::NoArgs()(cmd, args); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    const context::Call run = factory_.Call(cmd);
    auto psps = ::tkctl::profile::ListPsp(run.Config, run.Config.ProjectID);
    if (!psps) return std::unexpected(psps.error());
    if (auto format = run.Globals.GivenOutput()) {
      const auto form = printer::ParseForm(*format, printer::Dialect::kWords);
      auto [handled, printed] = printer::PrintRecord(form, FormsOf(*psps), run.Out);
      if (!handled) return utils::Fail(printer::kUnsupportedFormat);
      return printed;
    }
    // The times in the older kinds' layout are added to each item beside the record.
    auto items = FormsOf(*psps).json;
    for (size_t i = 0; i < psps->size(); ++i) {
      const auto& meta = (*psps)[i].TovikMeta;
      items[i]["createdAtText"] = datecell::UnixDate(meta.CreatedAt);
      items[i]["modifiedAtText"] = meta.ModifiedAt ? datecell::UnixDate(*meta.ModifiedAt) : std::string();
    }
    std::stable_sort(items.begin(), items.end(), [](const utils::json::Value& a, const utils::json::Value& b) {
      return utils::jsonpath::ValueText(a, "metadata.name") < utils::jsonpath::ValueText(b, "metadata.name");
    });
    printer::PrintTable(kPspView, items, run.Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetPspOptions);

}  // namespace
}  // namespace tkctl::commands::governance
