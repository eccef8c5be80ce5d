#include "pkg/commands/apply/impersonate.h"

#include <nlohmann/json.hpp>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

// A reply that must be a JSON array; anything else also sets the pending exit record.
utils::Result<nlohmann::json> ReadArray(const std::string& body) {
  auto parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    utils::Error err("reply is not a JSON list");
    exit::SetExitWithError(utils::Error(), 1, Sprintf("Internal CLI error. Error: %s", err.Text()));
    return std::unexpected(err);
  }
  return parsed;
}

std::string Text(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

utils::Result<std::string> GetUserIDByName(const authprofile::Profile& rest, const std::string& name) {
  auto reply = rest.AuthAndRequest("/auth/v1/users/?q=" + utils::QueryEscape(name), "GET", std::nullopt);
  if (!reply) return utils::Fail(Sprintf("failed to fetch user details for %s", name));
  auto parsed = nlohmann::json::parse(*reply, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return utils::Fail(Sprintf("failed to unmarshal user details for %s", name));
  auto users = parsed.find("users");
  if (users != parsed.end() && users->is_array()) {
    for (const auto& user : *users) {
      const auto account = user.is_object() ? user.value("account", nlohmann::json()) : nlohmann::json();
      if (Text(account, "username") == name) return Text(account, "id");
    }
  }
  return utils::Fail(Sprintf("username %s does not exist", name));
}

utils::Result<bool> IsOrgAdmin(const authprofile::Profile& rest, const std::string& name) {
  auto id = GetUserIDByName(rest, name);
  if (!id) return std::unexpected(id.error());
  auto reply = rest.AuthAndRequest(Sprintf("/auth/v1/users/%s/roles/", utils::PathSegment(*id)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto roles = ReadArray(*reply);
  if (!roles) return std::unexpected(roles.error());
  if (roles->empty()) return utils::Fail(Sprintf("empty role user %s", name));
  for (const auto& binding : *roles) {
    const auto role = binding.is_object() ? binding.value("role", nlohmann::json()) : nlohmann::json();
    if (Text(role, "name") == "ADMIN" && Text(role, "scope") == "ORGANIZATION") return true;
  }
  return false;
}

utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const authprofile::Profile& rest,
                                                                 const std::string& name) {
  auto id = GetUserIDByName(rest, name);
  if (!id) return std::unexpected(id.error());
  auto reply =
      rest.AuthAndRequest(Sprintf("/auth/v1/users/%s/apikeys/", utils::PathSegment(*id)), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto keys = ReadArray(*reply);
  if (!keys) return std::unexpected(keys.error());
  if (keys->empty()) return utils::Fail(Sprintf("empty api key for user %s", name));
  return std::make_pair(Text((*keys)[0], "key"), Text((*keys)[0], "secret"));
}

utils::Result<void> ImpersonateUser(Factory& factory, const std::string& name) {
  const authprofile::Profile rest = factory.Config().GetAppAuthProfile();
  auto admin = IsOrgAdmin(rest, name);
  if (!admin) return std::unexpected(admin.error());
  if (*admin) return utils::Fail("--as-user cannot have ORGADMIN role");
  auto key = GetUserAPIKey(rest, name);
  if (!key) return std::unexpected(key.error());
  config::SetImpersonation(key->first, key->second);
  return {};
}

}  // namespace tkctl::commands::apply
