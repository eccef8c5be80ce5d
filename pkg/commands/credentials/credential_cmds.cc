// The credential commands beyond the per-provider ones: create and update from a current
// `Credentials` resource file, and sharing with other projects.
#include <string>

#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/infra/cloudprovider/credentials_v3.h"
#include "pkg/commands/common.h"
#include "pkg/commands/credentials/secret_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/share_flags.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/share/projects.h"
#include "pkg/services/share/share.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

constexpr char kConfigFileUsage[] = "Path to the credentials resource file";

class CreateCredentialsV3Options : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, kConfigFileUsage); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(cmd.Example));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    return cloudprovider::CredentialsV3Apply(factory_.Call(cmd), YamlConfigFilePath);
  }

  std::string YamlConfigFilePath;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialsV3Options);

class UpdateCredentialsOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, kConfigFileUsage); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
    return utils::Fail(
        Sprintf("please provide config file for creating a credentials. See examples: \n%s", cmd.Example));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return cloudprovider::CredentialsV3Apply(factory_.Call(cmd), YamlConfigFilePath);
  }

  std::string YamlConfigFilePath;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialsOptions);

class ShareCloudProviderOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddShareFlags(cmd, share_, "credential"); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return commands::ValidateFlagSet(cmd, args);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    const std::string& name = args[0];
    const std::string project = factory_.Config().ProjectID;
    auto cred = cloudprovider::GetCloudProvider(factory_.Config(), name, project);
    if (!cred) return std::unexpected(cred.error());
    if (share_.none)
      return Discard(cloudprovider::UnassignProviderFromProjects(factory_.Config(), cred->ID, project, "ALL", {}));
    if (share_.all)
      return Discard(cloudprovider::AssignProviderToProjects(factory_.Config(), cred->ID, project, "ALL", {}));
    if (!share_.projects.empty()) {
      auto ids = Projects(share_.projects);
      if (!ids) return std::unexpected(ids.error());
      return Discard(cloudprovider::AssignProviderToProjects(factory_.Config(), cred->ID, project, "CUSTOM", *ids));
    }
    if (!share_.unassign.empty()) {
      auto ids = Projects(share_.unassign);
      if (!ids) return std::unexpected(ids.error());
      auto done = cloudprovider::UnassignProviderFromProjects(factory_.Config(), cred->ID, project, "CUSTOM", *ids);
      if (!done && cred->ShareMode == "ALL")
        return utils::Fail(Sprintf("Credential %s is shared across all projects. If you want to unassign, use \"share "
                                   "credential %s --none\" command and then assign to the required projects.",
                                   name, name));
      return Discard(done);
    }
    return utils::Fail("something went wrong");
  }

 private:
  ShareFlags share_;
  utils::Result<std::vector<cloudprovider::ShareResourceProject>> Projects(const std::string& names) {
    auto ids = share::GetProjectIdListFromProjectsString(factory_.Config().GetAppAuthProfile(), names);
    if (!ids) return std::unexpected(ids.error());
    std::vector<cloudprovider::ShareResourceProject> out;
    for (auto& id : *ids) out.push_back({std::move(id)});
    return out;
  }
};
TKCTL_REGISTER_OPTIONS(ShareCloudProviderOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
