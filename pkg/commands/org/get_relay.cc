// `get relay user` and `get relay agent`: download a relay manifest and print it, or apply
// it with the local cluster tool (the words after the names become its "--" options).
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"

namespace tkctl::commands::org {
namespace {

// What both sub-commands share: the flags, and printing or applying the manifest.
class RelayManifestOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&kubectlPath, "path", "", "kubectl",
                                    "Path where kubectl. By default, it is expected that kubectl is in the $PATH");
    cmd.PersistentFlags().BoolVar(&apply, "apply", "", false, "Apply downloaded manifest");
  }

 protected:
  // Printed when it is only downloaded; with --apply it goes to the tool alone, so that a
  // manifest carrying the relay's credentials is not also left in a terminal or a log.
  utils::Result<void> Deliver(cli::Command& cmd, const utils::Environment& env, const utils::Result<std::string>& manifest,
                              const cli::Args& args,
                              size_t first_extra) {
    if (!manifest) return std::unexpected(manifest.error());
    if (!apply) {
      factory_.Call(cmd).Err << *manifest << "\n";
      return {};
    }
    const std::vector<std::string> extra(args.begin() + static_cast<long>(first_extra), args.end());
    return ::tkctl::org::ApplyManifest(env, *manifest, kubectlPath, extra, factory_.Call(cmd).Out, factory_.Call(cmd).Err);
  }

  std::string kubectlPath = "kubectl";
  bool apply = false;
};

class GetRelayUserOptions : public RelayManifestOptions {
 public:
  using RelayManifestOptions::RelayManifestOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return Deliver(cmd, factory_.Env(), ::tkctl::org::FetchRelayManifest(factory_.Config(), args[0]), args, 1);
  }
};

class GetRelayAgentOptions : public RelayManifestOptions {
 public:
  using RelayManifestOptions::RelayManifestOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return Deliver(cmd, factory_.Env(), ::tkctl::org::FetchRelayAgentManifest(factory_.Config(), args[0], args[1]), args, 2);
  }
};

TKCTL_REGISTER_OPTIONS(GetRelayUserOptions);
TKCTL_REGISTER_OPTIONS(GetRelayAgentOptions);

}  // namespace
}  // namespace tkctl::commands::org
