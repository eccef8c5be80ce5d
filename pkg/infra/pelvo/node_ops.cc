#include "pkg/infra/pelvo/node_ops.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/services/ssh/quote.h"
#include "utils/safefile.h"

namespace tkctl::pelvo {
namespace {

std::string EdgePath(const std::string& project, const std::string& cluster_id) {
  return "/edge/v1/projects/" + cluster::Seg(project) + "/edges/" + cluster::Seg(cluster_id) + "/";
}

utils::Result<void> Failed(utils::Error cause, const char* failure) {
  return failure != nullptr ? utils::Fail(cause.Wrap(failure)) : utils::Fail(std::move(cause));
}

// The ids come from the platform's records: an empty one would address another resource (the
// project's clusters, the cluster itself), so the request is refused before it is sent.
utils::Result<void> Put(const config::Config& cfg, std::initializer_list<std::pair<const char*, const std::string*>> ids,
                        const std::string& path, const std::optional<nlohmann::ordered_json>& body, const char* failure) {
  for (const auto& [what, id] : ids)
    if (auto named = cluster::Addressable(*id, what); !named) return Failed(named.error(), failure);
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(path, "PUT", body);
  if (!r) return Failed(r.error(), failure);
  return {};
}

utils::Result<void> Exists(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return utils::Failf("file {} not exist", path);
  return {};
}

utils::Result<std::string> RunStep(const OpsEnv& env, ssh::Connection& conn, const std::string& command) {
  return clusterctl::RunNodeStep(env.node, conn, command, {"Failed to create session", "error while running command :"});
}

}  // namespace

utils::Result<void> SCPFileToRemote(const OpsEnv& env, const std::string& address, const std::string& port,
                                    const std::string& key_path, const std::string& user, const std::string& path) {
  if (auto e = Exists(key_path); !e) return e;
  if (auto e = Exists(path); !e) return e;
  auto conn = clusterctl::DialNode(env.node, address, port, key_path, user, env.dial, "Failed to dial");
  if (!conn) return std::unexpected(conn.error());
  if (auto r = conn->CopyFile(path, path); !r) return utils::Fail(r.error().Wrap("Failed to Copyfile to Dest"));
  return {};
}

utils::Result<void> RunQuillop(const OpsEnv& env, const std::string& address, const std::string& port,
                               const std::string& key_path, const std::string& user, bool self_hosted,
                               const std::string& archive, const std::string& creds_file,
                               const std::string& passphrase_file, const std::string& cluster_name, bool force) {
  if (auto ok = ssh::CheckSafe("cluster name", cluster_name); !ok) return ok;
  auto conn = clusterctl::DialNode(env.node, address, port, key_path, user, env.dial, "Faile to dial");
  if (!conn) return std::unexpected(conn.error());
  if (auto r = RunStep(env, *conn, "tar -xjf " + ssh::Quote(archive)); !r) return std::unexpected(r.error());
  std::string cmd = "sudo ./quillop -edge-name=" + ssh::Quote(cluster_name) + " -passphrase-file=" +
                    ssh::Quote(passphrase_file) + "  -creds-file=" + ssh::Quote(creds_file) + " -m";
  if (self_hosted) cmd += " -s";
  if (force) cmd += " --force";
  auto out = RunStep(env, *conn, cmd);
  if (!out) return std::unexpected(out.error());
  env.node.Print(*out + "\n");
  return {};
}

utils::Result<void> ApproveNode(const config::Config& cfg, const OpsEnv& env, const std::string& project, const std::string& cluster_id,
                                const std::string& node_id, const std::string& cluster_name) {
  if (auto r = Put(cfg, {{"project id", &project}, {"cluster id", &cluster_id}, {"node id", &node_id}},
                   EdgePath(project, cluster_id) + "nodes/" + cluster::Seg(node_id) + "/approve/", std::nullopt,
                   "there was an error while approving the node");
      !r) {
    return r;
  }
  for (int poll = 1; poll <= env.approve_polls; ++poll) {
    if (poll > 1) env.node.Time().Sleep(env.approve_every);
    auto rec = cluster::GetCluster(cfg, cluster_name, project, "");
    if (!rec) return utils::Fail(rec.error().Wrap("error while get cluster"));
    for (const auto& n : rec->Nodes) {
      if (n.NodeData.Id == node_id && n.NodeData.Status == "Approved") return {};
    }
  }
  // The approval poll is bounded: a node the platform never approves (or no longer lists)
  // ends the wait with an error instead of polling forever.
  return utils::Failf("node {} of cluster {} was not approved after {} polls", node_id, cluster_name,
                      env.approve_polls);
}

utils::Result<void> ConfigureNode(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                                  const std::string& node_id, const models::Node& node) {
  auto body = cluster::Body(node);
  if (!body) return std::unexpected(body.error());
  return Put(cfg, {{"project id", &project}, {"cluster id", &cluster_id}, {"node id", &node_id}},
             EdgePath(project, cluster_id) + "nodes/" + cluster::Seg(node_id) + "/update/", *body,
             "there was an error while configuring the node");
}

utils::Result<void> ProvisionNodes(const config::Config& cfg, const std::string& project, const std::string& cluster_id) {
  return Put(cfg, {{"project id", &project}, {"cluster id", &cluster_id}}, EdgePath(project, cluster_id) + "provision-v2/",
             std::nullopt, "there was an error while Provisioning the node");
}

utils::Result<void> ProvisionSingleNode(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                                        const std::string& node_id) {
  return Put(cfg, {{"project id", &project}, {"cluster id", &cluster_id}, {"node id", &node_id}},
             EdgePath(project, cluster_id) + "nodes/" + cluster::Seg(node_id) + "/provision/", std::nullopt,
             "there was an error while Provisioning the node");
}

utils::Result<void> AddLebels(const config::Config& cfg, const std::string& project, const std::string& cluster_id,
                              const std::map<std::string, std::string>& labels) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  for (const auto& [k, v] : labels) body[k] = v;
  return Put(cfg, {{"project id", &project}, {"cluster id", &cluster_id}}, EdgePath(project, cluster_id) + "labels/", body,
             nullptr);
}

utils::Result<void> createFile(const std::string& path, const std::string& content) {
  if (auto r = utils::WriteFileAtomic(path, content); !r) return utils::Fail(r.error().Wrap("error while creating file"));
  return {};
}

}  // namespace tkctl::pelvo
