// `get project`: one project's view or a page of projects (REST road), or with --v3 the
// typed road's object or list.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts ProjectFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::commands::org {
namespace {

constexpr OneOrPage kGetProject{::tkctl::org::GetProjectByName, ::tkctl::org::PrintProject,
                                ::tkctl::org::ListProjects,      ::tkctl::org::ProjectListLayout,
                                "failed to get project %s",      "failed to get projects"};

class GetProjectOptions : public OfKind<GetOneOrPageOptions, kGetProject> {
 public:
  using OfKind::OfKind;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const auto globals = ReadGlobalOptions(cmd);
    if (globals.V3) {
      factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
      auto row = governance::RowOf(hub::client::typed::ProjectFacts);
      if (!row) return std::unexpected(row.error());
      const governance::Kind& kind = **row;
      const governance::Connection conn = TypedConnection(factory_, cmd);
      if (!args.empty())
        return governance::Get(conn, kind, args[0], args[0], globals.GivenOutput(), factory_.Call(cmd).Out);
      // A list asked for in a form it cannot take fails, as a get does.
      auto listed = governance::List(conn, kind, {}, globals.GivenOutput(), factory_.Call(cmd).Out);
      if (!listed && listed.error().Text() != printer::kUnsupportedFormat)
        return utils::Fail("failed to get project list");
      return listed;
    }
    return GetOneOrPageOptions::Run(cmd, args);
  }
};

TKCTL_REGISTER_OPTIONS(GetProjectOptions);

}  // namespace
}  // namespace tkctl::commands::org
