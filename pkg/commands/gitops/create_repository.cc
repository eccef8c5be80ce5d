// `create repository -f <file>`: an older repository document checked and created; with --v3
// a current-kind repository applied.
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/repository/document.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class CreateRepositoryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create an repository using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a repository. ", cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (V3Given(cmd)) return ::tkctl::delivery::RepositoryV3Apply(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    return ::tkctl::repository::SendRepositoryDocument(cfg, cfg.ProjectID, *bytes,
                                                       ::tkctl::repository::RepositoryDocumentUse::kCreate,
                                                       cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(CreateRepositoryOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
