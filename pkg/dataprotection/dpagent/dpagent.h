// Data-protection agents of the configuration's project on the older REST road: the backup
// software the platform installs on clusters, bound to a cloud credential. Create, read,
// update, delete, deploy to and undeploy from clusters, and upgrade.
#pragma once

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/dataprotection.rec.h"
#include "utils/error.h"

namespace tkctl::dpagent {

struct AgentArgs {
  std::string name{};
  std::string cloud_credentials{};  // credential name; empty: none
  std::string version{};            // create: empty for the platform's default
  std::string optional_features{};  // create: comma-separated
  std::string customer_key{};       // create
  bool enable_onprem = false;
};

// Checks the version against the offered ones before anything is sent.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const AgentArgs& args,
                           std::ostream& out);
// Reads the agent and writes it back with the credential and the on-premises switch
// changed: its image and the rest of its settings are kept.
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const AgentArgs& args,
                           std::ostream& out);
utils::Result<models::DataProtection> Get(log::Logger& logger, const config::Config& cfg, const std::string& name);
utils::Result<std::pair<std::vector<models::DataProtection>, int>> ListDataProtection(const config::Config& cfg,
                                                                                      int limit, int offset);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           std::ostream& out);
// Every named cluster must exist; the request names all of them (empty names are skipped,
// and at least one name must remain).
utils::Result<void> Deploy(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           const std::vector<std::string>& clusters, std::ostream& out);
utils::Result<void> UnDeploy(log::Logger& logger, const config::Config& cfg, const std::string& name,
                             const std::vector<std::string>& clusters, std::ostream& out);
// clusters and features are comma-separated; nothing is printed.
utils::Result<void> UpgradeDPAgent(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   const std::string& version, const std::string& clusters, const std::string& features,
                                   const std::string& customer_key);

// "[a b c]": a list of names as the messages show it.
std::string Bracketed(const std::vector<std::string>& names);
// The non-empty names, each of which must be a cluster of the project ("cluster %s does
// not exist"); none left is refused.
utils::Result<std::vector<std::string>> CheckClusters(const config::Config& cfg, const std::vector<std::string>& names);

}  // namespace tkctl::dpagent
