// `create`, `update`, `get`, `delete` and `upgrade secretstore`: secret stores from a resource
// file, by name, or the stores of a project; `--wait` after an apply waits for the store's
// clusters to be integrated.
#include "pkg/commands/file_checks.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/secrets/common.h"
#include "pkg/governance/secretstore.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::secrets {
namespace {

using utils::gofmt::Sprintf;

utils::Result<void> ApplyStoreFile(Factory& factory, cli::Command& cmd, const std::string& path) {
  const context::Call run = factory.Call(cmd);
  run.Logger.Debug(Sprintf("Start [%s]", cmd.CommandPath()));
  const auto conn = hub::client::factory::RunConnection(run);
  return governance::ApplySecretStoreFile(conn, path, {run.Globals.Wait, &run.Clock}, run.Out);
}

class CreateSecretStoreOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create a secret store using a YAML file");
    cmd.PersistentFlags().StringVar(&description_, "desc", "", "", "Description for the secret store. Optional");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!FileGiven(cmd)) return utils::Fail("invalid command, did not find flag '-f'");
    return ExistingFileAlone(cmd, file_, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override { return ApplyStoreFile(factory_, cmd, file_); }

 protected:
  std::string file_, description_;
};
TKCTL_REGISTER_OPTIONS(CreateSecretStoreOptions);

// The same flags and work as create; without -f it takes one name instead.
class UpdateSecretStoreOptions : public CreateSecretStoreOptions {
 public:
  using CreateSecretStoreOptions::CreateSecretStoreOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!FileGiven(cmd)) return cli::ExactArgs(1)(cmd, args);
    return ExistingFileAlone(cmd, file_, args);
  }
};
TKCTL_REGISTER_OPTIONS(UpdateSecretStoreOptions);

class GetSecretStoreOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    // An unknown --project fails here, before any secret store request.
    auto id = SecretsProjectId(run);
    if (!id) return std::unexpected(id.error());
    const std::string project = run.Globals.Project.empty() ? run.Config.ProjectName : run.Globals.Project;
    const auto conn = hub::client::factory::RunConnection(run);
    if (args.size() == 1) return governance::GetSecretStore(conn, args[0], project, run.Globals.GivenOutput(), run.Out);
    return governance::ListSecretStores(conn, project, run.Globals.GivenOutput(), run.Out);
  }
};
TKCTL_REGISTER_OPTIONS(GetSecretStoreOptions);

class DeleteSecretStoreOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to delete a secret store using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!FileGiven(cmd)) return cli::MinimumNArgs(1)(cmd, args);
    return ExistingFileAlone(cmd, file_, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    std::string name = args.empty() ? "" : args[0];
    if (FileGiven(cmd)) {
      auto store = governance::DecodeSecretStore(file_);
      if (!store) return std::unexpected(store.error());
      name = (*store)->GetMetadata() ? (*store)->GetMetadata()->name : "";
    }
    return governance::DeleteSecretStore(hub::client::factory::RunConnection(run), name, "");
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(DeleteSecretStoreOptions);

class upgradeSecretStoreOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    auto id = config::ResolveProjectId(run.Config, run.Globals.Project, true);
    if (!id) return std::unexpected(id.error());
    return governance::UpgradeSecretStore(run.Config.GetAppAuthProfile(), args[0], *id);
  }
};
TKCTL_REGISTER_OPTIONS(upgradeSecretStoreOptions);

}  // namespace
}  // namespace tkctl::commands::secrets
