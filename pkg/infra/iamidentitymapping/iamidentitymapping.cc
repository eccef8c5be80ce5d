/*
 * Builds the JSON bodies and path suffixes for a cluster's identity mappings and hands them to the
 * shared cluster helpers, which do the sending. Create and Delete write through WriteBelowCluster,
 * passing along the success line and the output stream; Get goes through RequestBelowCluster and
 * returns its result untouched. Empty inputs are left out of a body instead of being sent as empty
 * values. GenericText shapes what Create prints and has no effect on what is sent.
 */
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"

#include <algorithm>

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::iamidentitymapping {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string GenericText(const Json& value) {
  if (value.is_object()) {
    // ordered_json iterates in insertion order, so the keys are copied out and sorted:
    // {"b":1,"a":"x"} gives map[a:x b:1].
    std::vector<std::string> keys;
    for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    std::string out = "map[";
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) out += " ";
      out += keys[i] + ":" + GenericText(value[keys[i]]);
    }
    return out + "]";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += " ";
      out += GenericText(value[i]);
    }
    return out + "]";
  }
  // Must come before dump(), which would put quotes round a text; numbers and booleans fall
  // through to it.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "<nil>";
  return value.dump();
}

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& arn, const std::string& username, const std::vector<std::string>& groups,
                           const std::string& account, std::ostream& out) {
  logger.Debugf("cluster: %s, arn: %s, groups: %d, username: %s, account: %s", cluster, arn, groups.size(), username,
                account);
  Json mapping = Json::object();
  if (!arn.empty()) mapping["arn"] = arn;
  if (!groups.empty()) mapping["group"] = groups;
  if (!username.empty()) mapping["username"] = username;
  Json body = Json::object();
  // With arn, groups and username all empty, mapping has no members and "arns" is omitted, so an
  // account alone sends just "accounts".
  if (!mapping.empty()) body["arns"] = Json::array({mapping});
  if (!account.empty()) body["accounts"] = Json::array({account});
  out << GenericText(body) << "\n";
  return cluster::WriteBelowCluster(cfg, cluster, "identitymappings", "POST", body,
                                    "Request submitted successfully to create Identity Mapping(s).", out);
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& cluster,
                           const std::string& arn, const std::string& account, std::ostream& out) {
  Json body = Json::object();
  // Here "arns" lists bare ARN texts, whereas Create sends objects under the same key.
  if (!arn.empty()) body["arns"] = Json::array({arn});
  if (!account.empty()) body["accounts"] = Json::array({account});
  return cluster::WriteBelowCluster(cfg, cluster, "identitymappings", "DELETE", body,
                                    "Request submitted successfully to delete an Identity mapping.", out);
}

utils::Result<std::string> Get(log::Logger&, const config::Config& cfg, const std::string& cluster,
                               const std::string& arn) {
  std::string suffix = "identitymappings";
  // An ARN can contain "/", so it is encoded to stay one path segment.
  if (!arn.empty()) suffix += "/" + cluster::Seg(arn);
  return cluster::RequestBelowCluster(cfg, cluster, cfg.ProjectID, suffix, "GET", std::nullopt);
}

}  // namespace tkctl::iamidentitymapping
