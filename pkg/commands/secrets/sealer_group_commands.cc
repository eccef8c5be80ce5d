// `create`, `update`, `get` and `delete` of secret sealers and secret groups: applied from a
// resource file, read or deleted by name in the configured project.
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/secrets/common.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::secrets {
namespace {

using utils::gofmt::Sprintf;

const governance::Kind& Sealer() { return *governance::FindKind("SecretSealer"); }
const governance::Kind& Group() { return *governance::FindKind("SecretGroup"); }

// The file-only form: with -f no word beside it, without -f the command's own refusal; both
// show the command's help example.
utils::Result<void> SealerFileOnly(cli::Command& cmd, const cli::Args& args) {
  if (!FileGiven(cmd))
    return utils::Fail(Sprintf("please provide config file for creating a secret sealer. See examples: \n%s", cmd.Example));
  if (!args.empty()) return std::unexpected(OnlyTheFile(cmd.Example));
  return {};
}

utils::Result<void> ApplyKindFile(Factory& factory, cli::Command& cmd, const governance::Kind& kind,
                                  const std::string& path) {
  return governance::ApplyFile(hub::client::factory::RunConnection(factory.Call(cmd)), kind, path);
}

// Get with a name, else the list of the configured project.
utils::Result<void> GetOrList(Factory& factory, cli::Command& cmd, const governance::Kind& kind, const cli::Args& args) {
  const context::Call run = factory.Call(cmd);
  const auto conn = hub::client::factory::RunConnection(run);
  if (!args.empty()) return governance::Get(conn, kind, args[0], "", run.Globals.GivenOutput(), run.Out);
  return governance::List(conn, kind, {}, run.Globals.GivenOutput(), run.Out);
}

class CreateSecretSealerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create an secret sealer using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return SealerFileOnly(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    std::string words = "[";
    for (size_t i = 0; i < args.size(); ++i) words += (i ? " " : "") + args[i];
    factory_.Logger().Debug(Sprintf("Start [%s %s]", cmd.CommandPath(), words + "]"));
    return ApplyKindFile(factory_, cmd, Sealer(), file_);
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(CreateSecretSealerOptions);

class UpdateSecretSealerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a secret sealer using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return SealerFileOnly(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return ApplyKindFile(factory_, cmd, Sealer(), file_);
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(UpdateSecretSealerOptions);

// Also the options of `update secretgroup`, which applies the file the same way.
class CreateSecretGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Create a secret group using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!FileGiven(cmd))
      return utils::Fail(Sprintf("please provide config file for creating a secret group. See examples:\n%s", cmd.Example));
    if (!args.empty())
      return utils::Fail(Sprintf(
          "when providing the -%s flag, no other local flags or arguments are needed. See examples:\n%s", "f",
          cmd.Example));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return ApplyKindFile(factory_, cmd, Group(), file_);
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(CreateSecretGroupOptions);

class GetSecretSealerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return GetOrList(factory_, cmd, Sealer(), args);
  }
};
TKCTL_REGISTER_OPTIONS(GetSecretSealerOptions);

class GetSecretGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return GetOrList(factory_, cmd, Group(), args);
  }
};
TKCTL_REGISTER_OPTIONS(GetSecretGroupOptions);

class DeleteSecretSealerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return governance::Delete(hub::client::factory::RunConnection(factory_.Call(cmd)), Sealer(), args[0], "");
  }
};
TKCTL_REGISTER_OPTIONS(DeleteSecretSealerOptions);

class DeleteSecretGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return governance::Delete(hub::client::factory::RunConnection(factory_.Call(cmd)), Group(), args[0], "");
  }
};
TKCTL_REGISTER_OPTIONS(DeleteSecretGroupOptions);

}  // namespace
}  // namespace tkctl::commands::secrets
