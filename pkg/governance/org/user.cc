// Users of the organisation: names to ids, SSO accounts, role bindings and API keys. A key
// pair read here is only handed back to the caller, never printed, logged or stored.
#include "pkg/governance/org/org.h"
#include "pkg/governance/organization.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

// A list the platform keeps under a user (its API keys, its roles), a JSON array of records:
// `what` names the list in the path. A reply that does not read fails with the internal-error
// exit record; an empty list is refused with `empty` and the user's name.
template <class Rec>
utils::Result<std::vector<Rec>> UserList(const Cfg& cfg, const std::string& name, std::string_view what,
                                         std::string_view empty) {
  auto id = GetUserIDByName(cfg, name);
  if (!id) return std::unexpected(id.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/auth/v1/users/%s/%s/", utils::PathSegment(*id), std::string(what)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto list = DecodeList<Rec>(*reply);
  if (!list) return std::unexpected(InternalCLIError(list.error()));
  if (list->empty()) return utils::Fail(std::string(empty) + name);
  return list;
}

}  // namespace

utils::Result<std::string> GetUserIDByName(const Cfg& cfg, const std::string& name) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/users/?q=" + utils::QueryEscape(name), "GET",
                                                       std::nullopt);
  if (!reply) return utils::Fail(Sprintf("failed to fetch user details for %s", name));
  auto users = Decode<models::UsersFullResponse>(*reply);
  if (!users) return utils::Fail(Sprintf("failed to unmarshal user details for %s", name));
  for (const auto& user : users->Users) {
    if (user.Account.Username != name) continue;
    // The first exact hit decides; one without an id names no user a path could address.
    if (user.Account.ID.empty()) break;
    return user.Account.ID;
  }
  return utils::Fail(Sprintf("username %s does not exist", name));
}

utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const Cfg& cfg, const std::string& name) {
  auto keys = UserList<models::UserAPIKeyStatus>(cfg, name, "apikeys", "empty api key for user ");
  if (!keys) return std::unexpected(keys.error());
  return std::make_pair(keys->front().Key, keys->front().Secret);
}

utils::Result<std::vector<models::SSOUserData>> GetSSOUserList(const Cfg& cfg) {
  auto org = governance::GetOrganizationIdForPath(cfg.GetAppAuthProfile());
  if (!org) return std::unexpected(org.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/v2/ostrel/account/organization/%s/ssoaccounts", utils::PathSegment(*org)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto listing = Decode<models::GetSSOUsersResponse>(*reply);
  if (!listing) return std::unexpected(listing.error());
  return std::move(listing->Users);
}

utils::Result<std::string> GetSSOUserIDByName(const Cfg& cfg, const std::string& name) {
  auto users = GetSSOUserList(cfg);
  if (!users) return std::unexpected(users.error());
  for (const auto& u : *users) {
    if (u.Username != name) continue;
    // An account without an id names nobody a path could address.
    if (u.Id.empty()) break;
    return u.Id;
  }
  return utils::Fail(Sprintf("username does not exist %s", name));
}

utils::Result<std::vector<models::SSOUserData>> GetVerifiedSSOUserList(const Cfg& cfg,
                                                                       const std::vector<std::string>& names) {
  auto users = GetSSOUserList(cfg);
  if (!users) return utils::Fail("error while fetching SSO users");
  std::vector<models::SSOUserData> out;
  for (const auto& name : names) {
    auto it = std::ranges::find_if(*users, [&](const models::SSOUserData& u) { return u.Username == name; });
    if (it == users->end()) return utils::Fail(Sprintf("IDP user %s does not exist", name));
    out.push_back(*it);
  }
  return out;
}

utils::Result<std::vector<models::UserRoles>> GetUserRoles(const Cfg& cfg, const std::string& name) {
  return UserList<models::UserRoles>(cfg, name, "roles", "empty role user ");
}

utils::Result<bool> IsOrgAdmin(const Cfg& cfg, const std::string& name) {
  auto roles = GetUserRoles(cfg, name);
  if (!roles) return std::unexpected(roles.error());
  return std::ranges::any_of(*roles, [](const models::UserRoles& binding) {
    return binding.Role.Name == "ADMIN" && binding.Role.Scope == "ORGANIZATION";
  });
}

utils::Result<models::UserAccount> GetUserAccount(const Cfg& cfg, const std::string& name) {
  auto id = GetUserIDByName(cfg, name);
  if (!id) return utils::Fail(Sprintf("user %s does not exist", name));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/auth/v1/users/%s/", utils::PathSegment(*id)), "GET",
                                                       std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto user = Decode<models::UserResponse>(*reply);
  if (!user) return utils::Fail("unmarshal error");
  return std::move(user->Account);
}

}  // namespace tkctl::org
