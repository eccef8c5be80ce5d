// Users of the organisation: names to ids, SSO accounts, role bindings and API keys. A key
// pair read here is only handed back to the caller, never printed, logged or stored.
#include "pkg/governance/org/org.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

// A reply that must be a JSON array; anything else fails with the internal-error exit record.
utils::Result<Json> UserArrayReply(const std::string& body) {
  auto parsed = ParseReply(body);
  utils::Error err = parsed ? utils::Error("reply is not a JSON list") : parsed.error();
  if (parsed && parsed->is_array()) return parsed;
  return std::unexpected(exit::WithExit(err, 1, Sprintf("Internal CLI error. Error: %s", err.Text())));
}

// A list the platform keeps under a user (its API keys, its roles): `what` names the list in
// the path; an empty list is refused with `empty` and the user's name.
utils::Result<Json> UserArray(const Cfg& cfg, const std::string& name, std::string_view what, std::string_view empty) {
  auto id = GetUserIDByName(cfg, name);
  if (!id) return std::unexpected(id.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/auth/v1/users/%s/%s/", utils::PathSegment(*id), std::string(what)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto list = UserArrayReply(*reply);
  if (!list) return std::unexpected(list.error());
  if (list->empty()) return utils::Fail(std::string(empty) + name);
  return list;
}

}  // namespace

utils::Result<std::string> GetUserIDByName(const Cfg& cfg, const std::string& name) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/users/?q=" + utils::QueryEscape(name), "GET",
                                                       std::nullopt);
  if (!reply) return utils::Fail(Sprintf("failed to fetch user details for %s", name));
  auto parsed = ParseReply(*reply);
  if (!parsed || !parsed->is_object()) return utils::Fail(Sprintf("failed to unmarshal user details for %s", name));
  auto users = parsed->find("users");
  if (users != parsed->end() && users->is_array()) {
    for (const auto& user : *users) {
      const Json account = user.is_object() ? user.value("account", Json()) : Json();
      if (TextOf(account, "username") == name) return TextOf(account, "id");
    }
  }
  return utils::Fail(Sprintf("username %s does not exist", name));
}

utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const Cfg& cfg, const std::string& name) {
  auto keys = UserArray(cfg, name, "apikeys", "empty api key for user ");
  if (!keys) return std::unexpected(keys.error());
  return std::make_pair(TextOf((*keys)[0], "key"), TextOf((*keys)[0], "secret"));
}

utils::Result<std::vector<Json>> GetSSOUserList(const Cfg& cfg) {
  auto org = GetOrganizationId(cfg);
  if (!org) return std::unexpected(org.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/v2/ostrel/account/organization/%s/ssoaccounts", utils::PathSegment(*org)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto parsed = ParseReply(*reply);
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail("the SSO account listing is not an object");
  std::vector<Json> users;
  auto list = parsed->find("users");
  if (list != parsed->end() && list->is_array())
    for (const auto& u : *list) users.push_back(u);
  return users;
}

utils::Result<std::string> GetSSOUserIDByName(const Cfg& cfg, const std::string& name) {
  auto users = GetSSOUserList(cfg);
  if (!users) return std::unexpected(users.error());
  for (const auto& u : *users)
    if (TextOf(u, "userName") == name) return TextOf(u, "accountID");
  return utils::Fail(Sprintf("username does not exist %s", name));
}

utils::Result<std::vector<Json>> GetVerifiedSSOUserList(const Cfg& cfg, const std::vector<std::string>& names) {
  auto users = GetSSOUserList(cfg);
  if (!users) return utils::Fail("error while fetching SSO users");
  std::vector<Json> out;
  for (const auto& name : names) {
    auto it = std::ranges::find_if(*users, [&](const Json& u) { return TextOf(u, "userName") == name; });
    if (it == users->end()) return utils::Fail(Sprintf("IDP user %s does not exist", name));
    out.push_back(*it);
  }
  return out;
}

utils::Result<Json> GetUserRoles(const Cfg& cfg, const std::string& name) {
  return UserArray(cfg, name, "roles", "empty role user ");
}

utils::Result<bool> IsOrgAdmin(const Cfg& cfg, const std::string& name) {
  auto roles = GetUserRoles(cfg, name);
  if (!roles) return std::unexpected(roles.error());
  for (const auto& binding : *roles) {
    const Json role = binding.is_object() ? binding.value("role", Json()) : Json();
    if (TextOf(role, "name") == "ADMIN" && TextOf(role, "scope") == "ORGANIZATION") return true;
  }
  return false;
}

utils::Result<Json> GetUserAccount(const Cfg& cfg, const std::string& name) {
  auto id = GetUserIDByName(cfg, name);
  if (!id) return utils::Fail(Sprintf("user %s does not exist", name));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/auth/v1/users/%s/", utils::PathSegment(*id)), "GET",
                                                       std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto parsed = ParseReply(*reply);
  if (!parsed || !parsed->is_object() || !parsed->contains("account")) return utils::Fail("unmarshal error");
  return (*parsed)["account"];
}

}  // namespace tkctl::org
