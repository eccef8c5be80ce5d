// `create project`: a project from a name and description, or from a resource file.
#include "pkg/commands/file_checks.h"
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts ProjectFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::commands::org {
namespace {

class CreateProjectOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a project using a YAML file");
    cmd.PersistentFlags().StringVar(&Description, "desc", "", "", "Description for the project. Optional");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (FileGiven(cmd)) {
      if (auto there = FileMustExist(YamlConfigPath); !there) return there;
      return cli::ExactArgs(0)(cmd, args);
    }
    return cli::ExactArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto row = governance::RowOf(hub::client::typed::ProjectFacts);
    if (!row) return std::unexpected(row.error());
    const governance::Kind& kind = **row;
    const governance::Connection conn = TypedConnection(factory_, cmd);
    std::ostream& out = factory_.Call(cmd).Out;
    if (!args.empty()) return governance::ApplyNamed(conn, kind, args[0], Description, "", out);
    return governance::ApplyFile(conn, kind, YamlConfigPath, out);
  }

 private:
  std::string YamlConfigPath;
  std::string Description;
};

TKCTL_REGISTER_OPTIONS(CreateProjectOptions);

}  // namespace
}  // namespace tkctl::commands::org
