// The credential commands beyond the per-provider ones: create and update from a current
// `Credentials` resource file, get (one with its ownership, or the project's table), delete
// with confirmation, share with other projects, and an external id for AWS role trust.
#include <algorithm>
#include <string>

#include "pkg/cloudprovider/cloudprovider.h"
#include "pkg/cloudprovider/credentials_v3.h"
#include "pkg/commands/credentials/external_id.h"
#include "pkg/commands/credentials/secret_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/config/config.h"
#include "pkg/log/log.h"
#include "pkg/namespace/print.h"
#include "pkg/output/print.h"
#include "pkg/printer/printer.h"
#include "pkg/share/share.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

constexpr char kConfigFileUsage[] = "Path to the credentials resource file";

// Go's text of a list of words: "[a b]".
std::string Words(const cli::Args& args) {
  std::string out = "[";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? " " : "") + args[i];
  return out + "]";
}

utils::Result<void> NoArgsWithFile(const cli::Command& cmd, const cli::Args& args) {
  if (args.empty()) return {};
  return utils::Fail(Sprintf("when providing the -%s flag, no other local flags or arguments are needed. See examples: \n%s",
                             "f", cmd.Example));
}

// The question of destructive commands; only an answer starting with y or Y goes on.
bool Confirm(Factory& factory) {
  auto streams = factory.Streams();
  streams.out << "Are you sure you want to perform this operation? (y/n): " << std::flush;
  std::string answer;
  std::getline(streams.in, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

class CreateCredentialsV3Options : public CmdOptions {
 public:
  explicit CreateCredentialsV3Options(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, kConfigFileUsage); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "config-file")) return NoArgsWithFile(cmd, args);
    if (args.size() != 1)
      return utils::Fail(Sprintf("accepts %d arg(s), received %d", 1, static_cast<int>(args.size())));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), Words(args));
    return cloudprovider::CredentialsV3Apply(cmd, YamlConfigFilePath);
  }

  std::string YamlConfigFilePath;

 private:
  Factory& factory_;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialsV3Options);

class UpdateCredentialsOptions : public CmdOptions {
 public:
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, kConfigFileUsage); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "config-file")) return NoArgsWithFile(cmd, args);
    return utils::Fail(
        Sprintf("please provide config file for creating a credentials. See examples: \n%s", cmd.Example));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return cloudprovider::CredentialsV3Apply(cmd, YamlConfigFilePath);
  }

  std::string YamlConfigFilePath;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialsOptions);

// The JSON form of a listed credential with its secret text left out: a listing shows what
// a credential is, never what it holds.
utils::Result<utils::json::Value> ShownJson(models::CloudProvider rec) {
  rec.Credentials.clear();
  auto text = rec.MarshalJSON();
  if (!text) return std::unexpected(text.error());
  return utils::json::Parse(*text);
}

class GetCredentialOptions : public CmdOptions {
 public:
  explicit GetCredentialOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    if (args.size() > 1)
      return utils::Fail(Sprintf("accepts at most %d arg(s), received %d", 1, static_cast<int>(args.size())));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // A project that cannot be determined ends the command: listing another project's
    // credentials, or none, under an empty id would mislead.
    auto project = config::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    if (Given(cmd, "v3")) {
      if (!args.empty()) return cloudprovider::CredentialsV3Get(cmd, args[0]);
      return cloudprovider::CredentialsV3List(cmd);
    }
    if (!args.empty()) {
      auto cred = cloudprovider::GetCloudProvider(args[0], *project);
      if (!cred) return std::unexpected(cred.error());
      std::vector<share::ProjectID> shared;
      for (const auto& p : cred->CredentialProjectShareList) shared.emplace_back(p.ProjectID.ID);
      auto owner = share::GetOwnershipDetails(*project, cred->ProjectID, cred->ShareMode, shared);
      share::PrintOwnershipDetails(owner.ownership, owner.details);
      return {};
    }
    return List(cmd);
  }

 private:
  utils::Result<void> List(cli::Command& cmd) {
    const std::string project = factory_.Config().ProjectID;
    auto creds = cloudprovider::ListAllCloudProviders(project);
    if (!creds) return std::unexpected(creds.error());
    std::ranges::sort(*creds, {}, &models::CloudProvider::Name);
    auto& out = factory_.Streams().out;
    if (Given(cmd, "output")) {
      utils::json::Value list = utils::json::Value::array();
      for (const auto& c : *creds) {
        auto shown = ShownJson(c);
        if (!shown) return std::unexpected(shown.error());
        list.push_back(std::move(*shown));
      }
      const std::string format = cmd.Flags().GetString("output").value_or("");
      (void)printer::PrintOutputJsonOrYaml(format, {list, list}, out);
      return {};
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& c : *creds) {
      auto cloud = cloudprovider::ConvertProviderIntToStr(static_cast<int>(c.Provider));
      if (!cloud) return utils::Fail(Sprintf("encountered a problem parsing the response: %s", cloud.error().Text()));
      rows.push_back({c.Name, *cloud, namespace_::UnixDate(c.CreatedAt), namespace_::UnixDate(c.ModifiedAt),
                      share::GetOwnershipType(project, c.ProjectID)});
    }
    printer::PrintTable({"name", "cloud", "created at", "modified at", "ownership"}, rows, out);
    return {};
  }

  Factory& factory_;
};
TKCTL_REGISTER_OPTIONS(GetCredentialOptions);

class DeleteCredentialOptions : public CmdOptions {
 public:
  explicit DeleteCredentialOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&Approve, "yes", "y", false, "Flag to auto approve deletion");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    if (args.empty())
      return utils::Fail(Sprintf("requires at least %d arg(s), only received %d", 1, 0));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = config::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    if (!Approve && !Confirm(factory_)) return {};
    const bool v3 = Given(cmd, "v3");
    for (const auto& name : args) {
      if (v3) {
        if (auto r = cloudprovider::CredentialsV3Delete(name, ""); !r) return r;
        continue;
      }
      if (auto r = cloudprovider::DeleteCloudProvider(name, *project); !r) return r;
      factory_.Logger().Infof("Deleted %s", name);
    }
    return {};
  }

  bool Approve = false;

 private:
  Factory& factory_;
};
TKCTL_REGISTER_OPTIONS(DeleteCredentialOptions);

class ShareCloudProviderOptions : public CmdOptions {
 public:
  explicit ShareCloudProviderOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.BoolVar(&ShareToNone, "none", "", false,
              "Boolean flag to capture if the credential sharing is being updated to be shared with no projects");
    f.BoolVar(&ShareToAll, "all-projects", "", false,
              "Boolean flag to capture if the credential sharing is being updated to be shared with all projects");
    f.StringVar(&ProjectNames, "projects", "", "",
                "Comma separated list of project names that the credential is to be shared with");
    f.StringVar(&UnassignProjectNames, "unassign-projects", "", "",
                "Comma separated list of project names that the credential is to be unassigned from");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return share::ValidateFlagSet(cmd, args);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    const std::string& name = args[0];
    const std::string project = factory_.Config().ProjectID;
    auto cred = cloudprovider::GetCloudProvider(name, project);
    if (!cred) return std::unexpected(cred.error());
    if (ShareToNone) return Done(cloudprovider::UnassignProviderFromProjects(cred->ID, project, "ALL", {}));
    if (ShareToAll) return Done(cloudprovider::AssignProviderToProjects(cred->ID, project, "ALL", {}));
    if (!ProjectNames.empty()) {
      auto ids = Projects(ProjectNames);
      if (!ids) return std::unexpected(ids.error());
      return Done(cloudprovider::AssignProviderToProjects(cred->ID, project, "CUSTOM", *ids));
    }
    if (!UnassignProjectNames.empty()) {
      auto ids = Projects(UnassignProjectNames);
      if (!ids) return std::unexpected(ids.error());
      auto done = cloudprovider::UnassignProviderFromProjects(cred->ID, project, "CUSTOM", *ids);
      if (!done && cred->ShareMode == "ALL")
        return utils::Fail(Sprintf("Credential %s is shared across all projects. If you want to unassign, use \"share "
                                   "credential %s --none\" command and then assign to the required projects.",
                                   name, name));
      return Done(done);
    }
    return utils::Fail("something went wrong");
  }

  std::string ProjectNames, UnassignProjectNames;
  bool ShareToAll = false, ShareToNone = false;

 private:
  static utils::Result<void> Done(const utils::Result<std::string>& r) {
    if (!r) return std::unexpected(r.error());
    return {};
  }
  static utils::Result<std::vector<cloudprovider::ShareResourceProject>> Projects(const std::string& names) {
    auto ids = share::GetProjectIdListFromProjectsString(names);
    if (!ids) return std::unexpected(ids.error());
    std::vector<cloudprovider::ShareResourceProject> out;
    for (auto& id : *ids) out.push_back({std::move(id)});
    return out;
  }

  Factory& factory_;
};
TKCTL_REGISTER_OPTIONS(ShareCloudProviderOptions);

// The platform's AWS account and a fresh external id for the trust policy of a role.
struct generateExternalIDResponse : output::Outputer {
  std::string AccountID, ExternalID;
  void Output(std::ostream& out) const override {
    out << "Account ID: " << AccountID << "\nExternal ID: " << ExternalID << "\n";
  }
  output::Value ToJson() const override { return {{"account_id", AccountID}, {"external_id", ExternalID}}; }
};

class GenerateExternalIDOptions : public CmdOptions {
 public:
  explicit GenerateExternalIDOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto account = factory_.Config().GetAppAuthProfile().AuthAndRequest("/edge/v1/systemdelegateawsuseraccount/", "GET",
                                                                         std::nullopt);
    if (!account) return std::unexpected(account.error());
    auto id = NewExternalID();
    if (!id) return std::unexpected(id.error());
    generateExternalIDResponse reply;
    reply.AccountID = *account;
    reply.ExternalID = *id;
    output::PrintOutputer(cmd, reply, factory_.Streams().out);
    return {};
  }

 private:
  Factory& factory_;
};
TKCTL_REGISTER_OPTIONS(GenerateExternalIDOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
