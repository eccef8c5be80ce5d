// Operations on one bare-metal node and its cluster record: copy a file to the node, unpack
// and run the installer there (over SSH, values quoted), ask the platform to approve a node
// and wait (a bounded number of polls) until it is, send a node's configuration, start
// provisioning, set labels; write a local credential file and download the bundle.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "pkg/infra/clusterctl/node_runner.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::pelvo {

// Node-operation settings: SSH (known hosts, connect bound), the approval poll and its
// bound, the download's bounds and trusted certificates, the clock and where lines go.
struct OpsEnv {
  clusterctl::NodeEnv node{};
  std::chrono::milliseconds dial{std::chrono::seconds(60)};
  std::chrono::seconds approve_every{30};
  int approve_polls = 120;  // an hour at the standard pace
  std::chrono::seconds download_timeout{900};
  int download_tries = 3;
  std::string ca_file{};  // empty: the system's trusted certificates
};

utils::Result<void> SCPFileToRemote(const OpsEnv& env, const std::string& address, const std::string& port,
                                    const std::string& key_path, const std::string& user, const std::string& path);

utils::Result<void> RunQuillop(const OpsEnv& env, const std::string& address, const std::string& port,
                               const std::string& key_path, const std::string& user, bool self_hosted,
                               const std::string& archive, const std::string& creds_file,
                               const std::string& passphrase_file, const std::string& cluster_name, bool force);

utils::Result<void> ApproveNode(const config::Config& cfg, const OpsEnv& env, const std::string& project, const std::string& cluster_id,
                                const std::string& node_id, const std::string& cluster_name);
utils::Result<void> ConfigureNode(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                                  const std::string& node_id, const models::Node& node);
utils::Result<void> ProvisionNodes(const config::Config& cfg, const std::string& project, const std::string& cluster_id);
utils::Result<void> ProvisionSingleNode(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                                        const std::string& node_id);
utils::Result<void> AddLebels(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                              const std::map<std::string, std::string>& labels);

// Owner-only (0600) file replaced whole, through the safe-file helper.
utils::Result<void> createFile(const std::string& path, const std::string& content);

// GET of the URL into the path: a 2xx status is required, the time and the tries are
// bounded, and the file appears only when complete.
utils::Result<void> DownloadFile(const OpsEnv& env, const std::string& url, const std::string& path);

}  // namespace tkctl::pelvo
