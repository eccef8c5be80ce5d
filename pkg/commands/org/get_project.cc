// `get project`: one project's view or a page of projects (REST road), or with --v3 the
// typed road's object or list.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

class GetProjectOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().IntVar(&Limit, "limit", "l", 100, "Set the pagenation limit");
    cmd.Flags().IntVar(&Offset, "offset", "e", 0, "Set the pagenation offset");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const auto globals = ReadGlobalOptions(cmd);
    if (globals.V3) {
      const governance::Kind& kind = *governance::FindKind("Project");
      if (!args.empty())
        return governance::Get(ConnectionOf(factory_, cmd), kind, args[0], args[0], globals.GivenOutput(),
                               cmd.OutOrStdout());
      // A list asked for in a form it cannot take fails, as a get does.
      auto conn = ConnectionOf(factory_, cmd);
      conn.project = "";
      auto listed = governance::List(conn, kind, {}, globals.GivenOutput(), cmd.OutOrStdout());
      if (!listed && listed.error().Text() != "output value must be json or yaml")
        return utils::Fail("failed to get project list");
      return listed;
    }
    const config::Config& cfg = factory_.Config();
    if (!args.empty()) {
      auto body = ::tkctl::org::GetProjectByName(cfg, args[0]);
      if (!body || !::tkctl::org::PrintProject(*body, cmd.OutOrStdout()))
        return utils::Fail(utils::gofmt::Sprintf("failed to get project %s", args[0]));
    } else {
      auto body = ::tkctl::org::ListProjects(cfg, ReadListQuery(cmd));
      if (!body || !PrintReply(factory_, cmd, *body, ::tkctl::org::ProjectListLayout))
        return utils::Fail("failed to get projects");
    }
    factory_.Logger().Debugf("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  int Limit = 100, Offset = 0;
};

TKCTL_REGISTER_OPTIONS(GetProjectOptions);

}  // namespace
}  // namespace tkctl::commands::org
