// `get group`: one group's view, or a page of the groups as a table, JSON or YAML.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

class GetGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().IntVar(&Limit, "limit", "l", 100, "Set the pagenation limit");
    cmd.Flags().IntVar(&Offset, "offset", "e", 0, "Set the pagenation offset");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    if (!args.empty()) {
      auto body = ::tkctl::org::GetGroupByName(cfg, args[0]);
      if (!body || !::tkctl::org::PrintGroup(*body, cmd.OutOrStdout()))
        return utils::Fail(utils::gofmt::Sprintf("failed to get group %s", args[0]));
    } else {
      auto body = ::tkctl::org::ListGroups(cfg, ReadListQuery(cmd));
      if (!body || !PrintReply(factory_, cmd, *body, ::tkctl::org::GroupListLayout))
        return utils::Fail("failed to get groups");
    }
    factory_.Logger().Debugf("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  int Limit = 100, Offset = 0;
};

TKCTL_REGISTER_OPTIONS(GetGroupOptions);

}  // namespace
}  // namespace tkctl::commands::org
