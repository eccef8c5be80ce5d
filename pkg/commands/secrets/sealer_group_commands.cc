// `create`, `update`, `get` and `delete` of secret sealers and secret groups: applied from a
// resource file, read or deleted by name in the configured project.
#include "pkg/commands/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/secrets/common.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts SecretGroupFacts;
extern const KindFacts SecretSealerFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::commands::secrets {
namespace {

using utils::gofmt::Sprintf;

utils::Result<const governance::Kind*> Sealer() { return governance::RowOf(hub::client::typed::SecretSealerFacts); }
utils::Result<const governance::Kind*> Group() { return governance::RowOf(hub::client::typed::SecretGroupFacts); }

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
  const context::Call run = factory.Call(cmd);
  return governance::ApplyFile(hub::client::factory::RunConnection(run), kind, path, run.Out);
}

// Get with a name, else the list of the configured project.
utils::Result<void> GetOrList(Factory& factory, cli::Command& cmd, const governance::Kind& kind, const cli::Args& args) {
  const context::Call run = factory.Call(cmd);
  const auto conn = hub::client::factory::RunConnection(run);
  if (!args.empty()) return governance::Get(conn, kind, args[0], "", run.Globals.GivenOutput(), run.Out);
  return governance::List(conn, kind, {}, run.Globals.GivenOutput(), run.Out);
}

// What create and update of a secret sealer differ in: the help of -f, and whether the run
// logs its start.
struct SealerFileRow {
  std::string_view file_help;
  bool log_start = false;
};
constexpr SealerFileRow kCreateSealerRow{.file_help = "Use this flag to create an secret sealer using a YAML file",
                                         .log_start = true};
constexpr SealerFileRow kUpdateSealerRow{.file_help = "Use this flag to update a secret sealer using a YAML file"};

class ApplySealerFileOptions : public FactoryOptions {
 public:
  ApplySealerFileOptions(Factory& factory, const SealerFileRow& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&file_, cmd, std::string(row_.file_help)); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return SealerFileOnly(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (row_.log_start) factory_.Logger().Debug(Sprintf("Start [%s %s]", cmd.CommandPath(), ArgList(args)));
    auto kind = Sealer();
    if (!kind) return std::unexpected(kind.error());
    return ApplyKindFile(factory_, cmd, **kind, file_);
  }

 private:
  const SealerFileRow& row_;
  std::string file_;
};

using CreateSecretSealerOptions = OfKind<ApplySealerFileOptions, kCreateSealerRow>;
TKCTL_REGISTER_OPTIONS(CreateSecretSealerOptions);
using UpdateSecretSealerOptions = OfKind<ApplySealerFileOptions, kUpdateSealerRow>;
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
    auto kind = Group();
    if (!kind) return std::unexpected(kind.error());
    return ApplyKindFile(factory_, cmd, **kind, file_);
  }

 private:
  std::string file_;
};
TKCTL_REGISTER_OPTIONS(CreateSecretGroupOptions);

// The kind a get or delete member serves.
struct SecretKindRow {
  utils::Result<const governance::Kind*> (*kind)();
};
constexpr SecretKindRow kSealerRow{Sealer};
constexpr SecretKindRow kGroupRow{Group};

class GetSecretKindOptions : public FactoryOptions {
 public:
  GetSecretKindOptions(Factory& factory, const SecretKindRow& row) : FactoryOptions(factory), row_(row) {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto kind = row_.kind();
    if (!kind) return std::unexpected(kind.error());
    return GetOrList(factory_, cmd, **kind, args);
  }

 private:
  const SecretKindRow& row_;
};

class DeleteSecretKindOptions : public FactoryOptions {
 public:
  DeleteSecretKindOptions(Factory& factory, const SecretKindRow& row) : FactoryOptions(factory), row_(row) {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto kind = row_.kind();
    if (!kind) return std::unexpected(kind.error());
    return governance::Delete(hub::client::factory::RunConnection(factory_.Call(cmd)), **kind, args[0], "");
  }

 private:
  const SecretKindRow& row_;
};

using GetSecretSealerOptions = OfKind<GetSecretKindOptions, kSealerRow>;
TKCTL_REGISTER_OPTIONS(GetSecretSealerOptions);
using GetSecretGroupOptions = OfKind<GetSecretKindOptions, kGroupRow>;
TKCTL_REGISTER_OPTIONS(GetSecretGroupOptions);
using DeleteSecretSealerOptions = OfKind<DeleteSecretKindOptions, kSealerRow>;
TKCTL_REGISTER_OPTIONS(DeleteSecretSealerOptions);
using DeleteSecretGroupOptions = OfKind<DeleteSecretKindOptions, kGroupRow>;
TKCTL_REGISTER_OPTIONS(DeleteSecretGroupOptions);

}  // namespace
}  // namespace tkctl::commands::secrets
