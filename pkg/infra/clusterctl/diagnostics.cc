#include "pkg/infra/clusterctl/diagnostics.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/v2ops.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/models/debug_command.h"
#include "utils/json/json.h"

namespace tkctl::clusterctl {
namespace {

using Value = utils::json::Value;

// A text member matched as the platform's decoder does (exact key first, else any case);
// empty when absent or not a text.
std::string Member(const Value& obj, std::string_view key) {
  if (!obj.is_object()) return {};
  const Value* hit = nullptr;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (it.key() == key) {
      hit = &it.value();
      break;
    }
    if (hit == nullptr && record::json::EqualFold(it.key(), key)) hit = &it.value();
  }
  return hit != nullptr && hit->is_string() ? hit->get<std::string>() : std::string();
}

}  // namespace

utils::Result<ClusterConditionResponse> GetClusterConditionStatus(const config::Config& cfg,
                                                                  const std::string& cluster_name,
                                                                  const std::string& project,
                                                                  const std::string& condition) {
  auto reply = cluster::RequestConditionStatus(cfg, cluster_name, project, condition);
  if (!reply) return utils::Fail("error fetching cluster condition status");
  auto doc = utils::json::Parse(*reply);
  if (!doc) return std::unexpected(doc.error());
  if (!doc->is_object()) return utils::Fail("json: cannot unmarshal the condition status reply into an object");
  ClusterConditionResponse out{Member(*doc, "status"), Member(*doc, "clusterCondition"), Member(*doc, "message"), {}};
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (!record::json::EqualFold(it.key(), "ConditionDebugActions") || !it.value().is_array()) continue;
    for (const auto& a : it.value()) {
      out.ConditionDebugActions.push_back(
          {Member(a, "action"), Member(a, "output"), Member(a, "status"), Member(a, "message")});
    }
    break;
  }
  return out;
}

utils::Result<std::string> ExecuteDebugCommand(const config::Config& cfg, const std::string& cluster_name,
                                               const std::string& project, const std::string& command,
                                               const std::string& context) {
  auto reply = cluster::RequestDebugCommand(cfg, cluster_name, project, command, context);
  if (!reply) return utils::Fail("error executing the debug command");
  return models::DebugCommandOutput(*reply);
}

}  // namespace tkctl::clusterctl
