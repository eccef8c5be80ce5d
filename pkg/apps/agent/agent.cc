#include "pkg/apps/agent/agent.h"

#include <algorithm>
#include "utils/json/nlohmann.h"

#include "pkg/services/datecell/datecell.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"
#include "utils/url.h"

namespace tkctl::agent {
namespace {

using utils::gofmt::Sprintf;
using AgentItem = utils::json::Value;

std::string Agents(const std::string& project_id) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/agent";
}
std::string OneAgent(const std::string& project_id, const std::string& name) {
  return Agents(project_id) + "/" + utils::PathSegment(name);
}

constexpr const char* kClusterAgentSample =
    "\nkind: Agent\napiVersion: config.corvane/v2\nmetadata:\n  name: agent-name\n  project: sample-project\n"
    "spec:\n  template:\n    type: ClusterAgent\n    clusterName: prod-cluster-name\n";

constinit const printer::StaticViewRow kAgentRecordView{[] {
  return printer::ViewRow{{
      {"Agent name", "metadata.displayName"},
      {"Type", "spec.agentType"},
      {"Health Status", "status.health.status"},
      {"Create AT", "", &datecell::CreatedAtCell},
  }};
}};

}  // namespace

utils::Result<void> CreateAgent(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                const std::string& agent_type, const std::string& cluster_name) {
  models::Agent rec;
  rec.TovikMeta.Name = name;
  rec.AgentSpec.AgentType = agent_type;
  rec.AgentSpec.ClusterName = cluster_name;
  return documents::SendReadBack(cfg, Agents(project_id), "POST", rec);
}

utils::Result<models::Agent> GetAgent(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(OneAgent(project_id, name) + "?extended=true", "GET",
                                                      std::nullopt);
  if (!reply)
    return utils::Fail(Sprintf("there was an error while fetching agent %s, %s", name, reply.error().Text()));
  models::Agent rec;
  if (auto read = rec.UnmarshalJSON(*reply); !read) return std::unexpected(read.error());
  return rec;
}

utils::Result<std::vector<models::Agent>> ListAgents(const config::Config& cfg, const std::string& project_id,
                                                     long long limit, long long offset) {
  return documents::ListOlderPage<models::AgentList>(cfg, Agents(project_id), "?limit=%d&offset=%d", limit, offset,
                                                     "there was an error while fetching agents",
                                                     rerror::CrudErr{"agent", "", "list", ""});
}

utils::Result<void> DeleteAgent(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  return documents::DeleteFound(cfg, GetAgent(cfg, name, project_id),
                                [&](const std::string& found) { return OneAgent(project_id, found); });
}

utils::Result<void> UpgradeAgent(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(OneAgent(project_id, name) + "/upgrade", "POST", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<void> SendAgentDocument(const config::Config& cfg, const std::string& project_id,
                                      std::string_view document, const std::string& file_name,
                                      std::ostream& messages) {
  auto loaded = documents::LoadOlderDocument(cfg, project_id, document, models::Agent::kTable);
  if (!loaded) return std::unexpected(loaded.error());
  const std::string& name = loaded->name;
  std::string type = utils::json::TextField(utils::json::At(loaded->doc, {"spec", "template", "type"}));
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  // Only cluster agents are made from an older document; any other type is refused rather
  // than reported as created.
  if (type != "clusteragent")
    return utils::Fail(Sprintf("agent %s: only agents of type ClusterAgent can be created from this document", name));
  const std::string cluster = utils::json::TextField(utils::json::At(loaded->doc, {"spec", "template", "clusterName"}));
  if (cluster.empty())
    return utils::Fail(Sprintf("you must provide a clusterName in the config %s. An example config is %s", file_name,
                               kClusterAgentSample));
  return documents::ReportOutcome(CreateAgent(cfg, name, loaded->project, "ClusterAgent", cluster),
                                  {"Failed to create Agent: %s\n", "Successfully created Agent: %s\n"}, name, messages);
}

void PrintAgentRecords(const std::vector<models::Agent>& agents, std::ostream& out) {
  printer::PrintTable(kAgentRecordView, agents, out);
}

}  // namespace tkctl::agent
