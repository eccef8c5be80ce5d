#include <fmt/format.h>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"
#include "utils/url.h"

namespace tkctl::config {

utils::Result<std::string> GetProjectIdByNameInConfig(const Config& cfg, const std::string& name) {
  authprofile::Profile profile = cfg.GetAppAuthProfile();
  std::string path = "/auth/v1/projects/?" + utils::EncodeQuery({{"q", name}});
  auto body = profile.AuthAndRequest(path, "GET", std::nullopt);
  if (!body) return std::unexpected(body.error());
  return ProjectIdInReply(*body, name, cfg.Logger);
}

utils::Result<std::string> ProjectIdInReply(std::string_view body, const std::string& name, log::Logger* logger) {
  auto read = utils::json::Parse<nlohmann::json>(body);
  if (!read) return std::unexpected(read.error());
  const nlohmann::json& reply = *read;
  // The server's search is fuzzy: keep the entries whose name matches exactly. The name is
  // compared as a value, never spliced into a query expression.
  std::vector<const nlohmann::json*> ids;
  if (reply.is_object() && reply.contains("results") && reply["results"].is_array()) {
    for (const auto& entry : reply["results"]) {
      if (!entry.is_object()) continue;
      auto n = entry.find("name");
      if (n == entry.end() || !n->is_string() || n->get<std::string>() != name) continue;
      auto id = entry.find("id");
      ids.push_back(id == entry.end() ? nullptr : &*id);
    }
  }
  const char* refused = nullptr;
  if (!reply.is_object() || !reply.contains("results") || !reply["results"].is_array()) {
    refused = "ref object is not an array";
  } else if (ids.size() != 1) {
    refused = "ref object matches more than one element";
  } else if (ids[0] == nullptr || !ids[0]->is_string()) {
    refused = "ref id is not of a string type";
  } else if (ids[0]->get<std::string>().empty()) {
    // An empty id names no project: every later path built from it would be "...//...".
    refused = "ref id is empty";
  } else {
    return ids[0]->get<std::string>();
  }
  if (logger != nullptr) logger->Debugf("ref check failed %s", refused);
  return utils::Failf("failed to find project with name ({})", name);
}

utils::Result<std::string> GetProjectNameById(const Config& cfg, const std::string& id) {
  // Without an id the path would be "/auth/v1/projects//", which names the project list
  // (or nothing) rather than a project: no request is made and the look-up fails as a
  // failed request does.
  if (id.empty()) {
    if (cfg.Logger != nullptr) cfg.Logger->Debug("no project id to look the project name up with");
    return utils::Failf("can not find project with id: {}", id);
  }
  auto body = cfg.GetAppAuthProfile().AuthAndRequest(fmt::format("/auth/v1/projects/{}/", utils::PathSegment(id)),
                                                     "GET", std::nullopt);
  if (!body) return utils::Failf("can not find project with id: {}", id);
  return ProjectNameInReply(*body, id);
}

// The reply is read as a JSON object of any members: another JSON value fails as the
// platform's reader fails it for such an object, and null reads as an empty one. Its "name"
// is the result when it is a text.
utils::Result<std::string> ProjectNameInReply(std::string_view body, const std::string& id) {
  auto read = utils::json::Parse(body);
  if (!read) return std::unexpected(read.error());
  const utils::json::Value& reply = *read;
  if (!reply.is_object() && !reply.is_null())
    return utils::Failf("json: cannot unmarshal {} into Go value of type map[string]interface {{}}",
                        utils::json::KindName(reply));
  auto name = reply.find("name");
  if (name == reply.end() || !name->is_string()) return utils::Failf("can not find the project name for id: {}", id);
  return name->get<std::string>();
}

}  // namespace tkctl::config
