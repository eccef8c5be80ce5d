// The agent client on the signed REST transport: agents of a project below
// /v2/config/project/<id>/agent, created, read, listed, deleted and upgraded. It prints
// nothing; the commands and the multi-document apply present what it returns.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "proto/models/trigger.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::agent {

utils::Result<void> CreateAgent(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                const std::string& agent_type, const std::string& cluster_name);
utils::Result<models::Agent> GetAgent(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id);
// One page; "provided limit (%d) or offset (%d) cannot be negative" before any request.
utils::Result<std::vector<models::Agent>> ListAgents(const config::Config& cfg, const std::string& project_id,
                                                     long long limit, long long offset);
utils::Result<void> DeleteAgent(const config::Config& cfg, const std::string& name, const std::string& project_id);
utils::Result<void> UpgradeAgent(const config::Config& cfg, const std::string& name, const std::string& project_id);

// An older agent document of the apply: a cluster agent (type "ClusterAgent" in any letter
// case) is created in the project the document names, else project_id; file_name names the
// resource file in the missing-cluster message. The result line goes to messages.
utils::Result<void> SendAgentDocument(const config::Config& cfg, const std::string& project_id,
                                      std::string_view document, const std::string& file_name,
                                      std::ostream& messages);

// "Agent name", "Type", "Health Status", "Create AT" of older agents.
void PrintAgentRecords(const std::vector<models::Agent>& agents, std::ostream& out);

}  // namespace tkctl::agent
