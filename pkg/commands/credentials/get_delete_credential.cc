// The cloud credential commands that are not tied to one provider: get (one with its
// ownership, or the project's list) and delete by name, each on the older REST road or, with
// the global v3 flag, on the typed road; and the external id of an AWS role credential.
#include <fmt/format.h>
#include <openssl/rand.h>

#include <algorithm>
#include <string>

#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/infra/cloudprovider/credentials_v3.h"
#include "pkg/commands/get_one_or_all.h"
#include "pkg/infra/cloudprovider/views.h"
#include "pkg/commands/common.h"
#include "pkg/commands/confirm.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/share/share.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::credentials {
namespace {

class GetCredentialOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // An unknown project is reported, not passed over with an empty id.
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // The row allows at most one name.
    if (BoolFlag(cmd, "v3")) return GetOneOrAll(factory_.Call(cmd), cloudprovider::kCredentialsRoad, args);
    if (!args.empty()) {
      auto cred = cloudprovider::GetCloudProvider(factory_.Config(), args[0], *project);
      if (!cred) return std::unexpected(cred.error());
      std::vector<share::ProjectID> shared;
      for (const auto& p : cred->CredentialProjectShareList) shared.emplace_back(p.ProjectID.ID);
      auto owned = share::GetOwnershipDetails(factory_.Config(), *project, cred->ProjectID, cred->ShareMode, shared);
      share::PrintOwnershipDetails(owned.ownership, owned.details, factory_.Call(cmd).Out);
      return {};
    }
    const std::string current = factory_.Config().ProjectID;
    auto all = cloudprovider::ListAllCloudProviders(factory_.Config(), current);
    if (!all) return std::unexpected(all.error());
    if (cmd.Flags().Changed("output")) {
      auto list = utils::json::Value::array();
      // A listing shows what each credential is, never the secret material it holds.
      for (models::CloudProvider c : *all) {
        c.Credentials.clear();
        auto text = c.MarshalJSON();
        if (!text) return std::unexpected(text.error());
        auto parsed = utils::json::Parse(*text);
        if (!parsed) return std::unexpected(parsed.error());
        list.push_back(std::move(*parsed));
      }
      // Only json and yaml print anything here.
      const auto form = printer::ParseForm(cmd.Flags().GetString("output").value_or(""), printer::Dialect::kWords);
      (void)printer::PrintRecord(form, list, factory_.Call(cmd).Out);
      return {};
    }
    std::vector<models::CloudProvider> sorted = *all;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    printer::RecordRows rows;
    for (const auto& c : sorted) {
      auto cloud = cloudprovider::ConvertProviderIntToStr(static_cast<int>(c.Provider));
      if (!cloud) return utils::Fail(cloud.error().Wrap("encountered a problem parsing the response"));
      rows.Add(c, {{"cloud", *cloud}, {"ownership", share::GetOwnershipType(current, c.ProjectID)}});
    }
    rows.Print(cloudprovider::kCloudProviderRow, factory_.Call(cmd).Out);
    return {};
  }
};

class DeleteCredentialOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&Approve, "yes", "y", false, "Flag to auto approve deletion");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (!Approve && !AskToGoOn(factory_, cmd)) return {};
    for (const auto& name : args) {
      if (BoolFlag(cmd, "v3")) {
        if (auto r = cloudprovider::CredentialsV3Delete(factory_.Call(cmd), name, ""); !r) return r;
        continue;
      }
      if (auto r = cloudprovider::DeleteCloudProvider(factory_.Config(), name, *project); !r) return r;
      factory_.Logger().Infof("Deleted %s", name);
    }
    return {};
  }

  bool Approve = false;
};

// The account of the platform that assumes AWS roles, and an external id for the role's trust
// policy.
struct generateExternalIDResponse : printer::Outputer {
  std::string AccountID;
  std::string ExternalID;
  void Output(std::ostream& out) const override {
    out << "Account ID: " << AccountID << "\n" << "External ID: " << ExternalID << "\n";
  }
  printer::Value ToJson() const override {
    auto v = printer::Value::object();
    v["account_id"] = AccountID;
    v["external_id"] = ExternalID;
    return v;
  }
};

// Four groups of four lower-case hexadecimal digits joined by "-". The id guards a role that
// grants access to a user's cloud account, so its digits come from the system's secure random
// source, never from a generator seeded with the time.
utils::Result<std::string> NewExternalID() {
  unsigned char bytes[8];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return utils::Fail("no random bytes for the external id");
  std::string out;
  for (int g = 0; g < 4; ++g) {
    if (g > 0) out += "-";
    out += fmt::format("{:02x}{:02x}", bytes[2 * g], bytes[2 * g + 1]);
  }
  return out;
}

class GenerateExternalIDOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto account = factory_.Config().GetAppAuthProfile().AuthAndRequest("/edge/v1/systemdelegateawsuseraccount/", "GET",
                                                                        std::nullopt);
    if (!account) return std::unexpected(account.error());
    auto id = NewExternalID();
    if (!id) return std::unexpected(id.error());
    generateExternalIDResponse response;
    response.AccountID = *account;
    response.ExternalID = *id;
    const auto form = printer::ParseForm(ReadGlobalOptions(cmd).Output, printer::Dialect::kWordsOrLetters);
    printer::PrintRecord(form, response, factory_.Call(cmd).Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetCredentialOptions);
TKCTL_REGISTER_OPTIONS(GenerateExternalIDOptions);
TKCTL_REGISTER_OPTIONS(DeleteCredentialOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
