// `get alertconfig` and `update alertconfig`: the alert subscriptions of the current project
// or of the whole organization, chosen by the scope word `project` or `organization`.
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "utils/gofmt/gofmt.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts AlertConfigurationFacts;
extern const KindFacts OrganizationAlertConfigurationFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::commands::alertconfig {
namespace {

struct AlertScope {
  std::string_view word;
  std::string_view line;
  const hub::client::typed::KindFacts& kind;
};
constexpr AlertScope kAlertScopes[] = {
    {"project", "Project scope", hub::client::typed::AlertConfigurationFacts},
    {"organization", "Organization scope", hub::client::typed::OrganizationAlertConfigurationFacts},
};

// Runs `act` for the scope word (exact, case-sensitive) after its line; any other word does
// nothing.
template <class Act>
utils::Result<void> ForScope(const context::Call& run, const cli::Args& args, Act act) {
  if (args.size() != 1) return utils::Fail("argument required, project/organization");
  for (const auto& scope : kAlertScopes) {
    if (args[0] != scope.word) continue;
    auto kind = governance::RowOf(scope.kind);
    if (!kind) return std::unexpected(kind.error());
    run.Out << scope.line << '\n' << std::flush;
    return act(hub::client::factory::RunConnection(run), **kind, std::string(scope.word));
  }
  return {};
}

class GetAlertConfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    return ForScope(run, args, [&](const governance::Connection& conn, const governance::Kind& kind,
                                   const std::string& name) {
      return governance::Get(conn, kind, name, "", run.Globals.GivenOutput(), run.Out);
    });
  }
};
TKCTL_REGISTER_OPTIONS(GetAlertConfigOptions);

class UpdateAlertConfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a repository using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (!FileGiven(cmd))
      return utils::Fail(
          utils::gofmt::Sprintf("please provide config file for creating a catalog. See examples: \n%s", cmd.Example));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    return ForScope(run, args, [&](const governance::Connection& conn, const governance::Kind& kind,
                                   const std::string&) { return governance::ApplyFile(conn, kind, file_, run.Out); });
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(UpdateAlertConfigOptions);

}  // namespace
}  // namespace tkctl::commands::alertconfig
