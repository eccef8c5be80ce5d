// `update repository -f <file>`: an existing repository updated from an older repository
// document (the stored record read first); with --v3 a current-kind repository applied.
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/repository/document.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// Updates a repository from the file given with -f. Flag parsing stores the path, Validate
// requires it, and Run either hands it to the current-kind apply or reads the file and sends its
// bytes as an older document.
class UpdateRepositoryOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a repository using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a repository. ", cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    // With --v3 the older sender is never reached, so neither the configured project nor the
    // update mode below is passed on by this branch.
    if (V3Given(cmd)) return ::tkctl::delivery::RepositoryV3Apply(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    // The bytes come wrapped in a result, so this check must stay ahead of the dereference in the
    // send; on failure the read error becomes the command's error.
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    return ::tkctl::repository::SendRepositoryDocument(cfg, cfg.ProjectID, *bytes,
                                                       ::tkctl::repository::RepositoryDocumentUse::kUpdate,
                                                       cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(UpdateRepositoryOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
