// `create user`: a local user, placed in "All Local Users" and the named groups, with an
// API key when asked for (shown once, to its creator).
#include <chrono>

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;
using Json = ::tkctl::org::Json;

constexpr const char* kAllLocalUsers = "All Local Users";

class CreateUserOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringSliceVar(&Groups, "groups", "", {}, "Existing Groups to be assigned to. Optional");
    cmd.PersistentFlags().StringSliceVar(&ConsoleAccessInputs, "console", "", {},
                                         "Console access flag. Optional, but if Console access flag is enabled, "
                                         "firstname and lastname inputs are required, while phone number input is "
                                         "optional.");
    cmd.Flags().BoolVar(&NewAPIKey, "new-apikey", "", false, "Create New API key");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    auto done = CreateUser(cmd, args[0]);
    if (!done) factory_.RecordExit(done.error());
    return done;
  }

 private:
  utils::Result<void> CreateUser(cli::Command& cmd, const std::string& name) {
    Json account{{"username", name}, {"first_name", ""}, {"last_name", ""}, {"password", ""}, {"phone", ""},
                 {"console", false}, {"programmatic", true}, {"user_type", "API"}};
    if (cmd.Flags().Changed("console")) {
      if (ConsoleAccessInputs.size() < 2)
        return utils::Fail("First name and last name are required for console access");
      account["first_name"] = ConsoleAccessInputs[0];
      account["last_name"] = ConsoleAccessInputs[1];
      if (ConsoleAccessInputs.size() > 2) account["phone"] = ConsoleAccessInputs[2];
      account["console"] = true;
      account["programmatic"] = false;
      account["user_type"] = "CONSOLE";
    }
    const config::Config& cfg = factory_.Config();
    std::vector<models::Group> groups;
    std::vector<std::string> names = {kAllLocalUsers};
    if (cmd.Flags().Changed("groups")) names.insert(names.end(), Groups.begin(), Groups.end());
    for (const auto& group : names) {
      auto found = ::tkctl::org::FindGroup(cfg, group);
      if (!found) return std::unexpected(found.error());
      groups.push_back(std::move(*found));
    }
    auto groups_body = ::tkctl::org::RecordArrayBody(groups);
    if (!groups_body) return std::unexpected(groups_body.error());
    auto created = cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/users/", "POST",
                                                          Json{{"account", account}, {"groups", *groups_body}});
    if (!created) return std::unexpected(created.error());
    // The value counts, not the presence: --new-apikey=false asks for no key.
    if (!NewAPIKey) return {};
    auto user = ::tkctl::org::Decode<models::UserResponse>(*created);
    if (!user) return std::unexpected(::tkctl::org::InternalCLIError(user.error()));
    // The user is created; an account without an id names none a key could be made for.
    if (user->Account.ID.empty()) return std::unexpected(::tkctl::org::InternalCLIError(utils::Error("the created user has no id")));
    // The platform needs a moment before the new user can hold a key.
    factory_.Clock().Sleep(std::chrono::seconds(10));
    auto key = cfg.GetAppAuthProfile().AuthAndRequest(
        Sprintf("/auth/v1/users/%s/apikey/", utils::PathSegment(user->Account.ID)), "POST", Json{{"name", "dynamic"}});
    if (!key) return std::unexpected(key.error());
    // The secret cannot be read back later: it is shown here, once, on standard output only.
    // A key that cannot be read is a failure: it exists, and its creator could not see it.
    auto pair = ::tkctl::org::Decode<models::UserAPIKeyStatus>(*key);
    if (!pair) return std::unexpected(::tkctl::org::InternalCLIError(pair.error()));
    factory_.Call(cmd).Out << "API key: " << pair->Key << "\n"
                           << "API secret: " << pair->Secret << "\n";
    return {};
  }

  bool NewAPIKey = false;
  std::vector<std::string> ConsoleAccessInputs;
  std::vector<std::string> Groups;
};

TKCTL_REGISTER_OPTIONS(CreateUserOptions);

}  // namespace
}  // namespace tkctl::commands::org
