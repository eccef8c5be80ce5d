// `delete project`: projects by name, or with --v3 the project a resource file names (its
// existence checked on the typed road, the deletion on the REST road).
#include <sstream>

#include "pkg/commands/file_checks.h"
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/hub/hub.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts ProjectFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::commands::org {
namespace {

constexpr DeleteNamedRow kDeleteProject{"project %s is given more than once", ::tkctl::org::DeleteProjectByName};

class DeleteProjectOptions : public OfKind<DeleteNamedOptions, kDeleteProject> {
 public:
  using OfKind::OfKind;
  void MemberFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to delete a project using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (ReadGlobalOptions(cmd).V3) {
      if (!FileGiven(cmd)) return utils::Fail("invalid command, did not find flag '-f'");
      if (auto there = FileMustExist(YamlConfigPath); !there) return there;
      return cli::ExactArgs(0)(cmd, args);
    }
    if (auto some = cli::MinimumNArgs(1)(cmd, args); !some) return some;
    return DeleteNamedOptions::Validate(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (!ReadGlobalOptions(cmd).V3) return DeleteNamedOptions::Run(cmd, args);
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    if (YamlConfigPath.empty()) return utils::Fail("file not provided");
    auto row = governance::RowOf(hub::client::typed::ProjectFacts);
    if (!row) return std::unexpected(row.error());
    const governance::Kind& kind = **row;
    auto project = governance::DecodeFile(kind, YamlConfigPath);
    if (!project) return std::unexpected(project.error());
    const auto* md = (*project)->GetMetadata();
    const std::string name = md != nullptr ? md->name : "";
    std::ostringstream discard;
    const governance::Connection conn = TypedConnection(factory_, cmd);
    if (auto known = governance::Get(conn, kind, name, name, "json", discard); !known)
      return known;
    return ::tkctl::org::DeleteProjectByName(factory_.Config(), name);
  }

 private:
  std::string YamlConfigPath;
};

TKCTL_REGISTER_OPTIONS(DeleteProjectOptions);

}  // namespace
}  // namespace tkctl::commands::org
