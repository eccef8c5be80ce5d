// `validate repository <name>`: whether the agents that serve a repository can reach it.
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/repository/views.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// Resolves the project, asks for the validation of the repository named by the first argument, and
// prints the outcome as JSON or YAML when --output is given, otherwise through the repository's
// own printer. Run needs at least one argument present.
class ValidateRepositoryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    // The look-up's own error is replaced by this fixed text, whereas a validation error below is
    // passed on unchanged.
    if (!project) return utils::Fail("failed to get project");
    auto result = ::tkctl::repository::ValidateRepository(factory_.Config(), args[0], *project);
    if (!result) return std::unexpected(result.error());
    // Tests that the flag was given, not its value: the global default is the non-empty "table".
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*result), factory_.Call(cmd).Out);
    ::tkctl::repository::PrintRepoValidationResult(*result, factory_.Call(cmd).Out);
    factory_.Logger().Debugf("End [%s %s]", cmd.CommandPath(), args[0]);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(ValidateRepositoryOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
