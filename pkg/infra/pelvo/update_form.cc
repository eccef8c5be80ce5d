/*
 * Brings an existing cluster in line with an older-form file. The file is read and checked first,
 * then a differing Kubernetes version is upgraded and followed to its end, and only after that are
 * nodes handled, using the record from the last poll. Registered nodes that are not ready are
 * configured in place, and unknown ones go through the full installation one at a time.
 * Provisioning is requested per node on a READY cluster and for the whole cluster on a NOT_READY
 * one, so the cluster's status decides which request is made.
 */
#include "pkg/infra/pelvo/update_form.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::pelvo {
namespace {

using utils::gofmt::Sprintf;

constexpr char kProvisioning[] = " Cluster is being Provisioned, Provisioning might take upto 15-20 mins\n";

// From the last "." after the last slash or backslash to the end; "" when none.
std::string Extension(const std::string& path) {
  // The slash position keeps a dot in a directory name from counting: "conf.d/cluster" gives "",
  // while "conf.d/cluster.yaml" gives ".yaml".
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot);
}

// The version must match as well as the status, so an UPGRADED status left by an earlier upgrade
// to another version does not count as success.
bool Upgraded(const models::ClusterDetails& c, const std::string& version) {
  return c.EdgeVersionInfo && c.UpgradeStatus == "UPGRADED" && c.EdgeVersionInfo->KubeVersion == version;
}

// Polls until the upgrade ends, at most env.upgrade_polls times; the last record read.
utils::Result<models::ClusterDetails> FollowUpgrade(const OlderFormEnv& env, const std::string& name,
                                                    const std::string& project, const std::string& version) {
  // Each round sleeps before it reads, so 3 polls at 10 seconds give up after about 30 seconds
  // plus the requests. A bound of zero times out without a single reading.
  for (int poll = 1; poll <= env.upgrade_polls; ++poll) {
    env.ops.node.Time().Sleep(env.upgrade_every);
    auto c = cluster::GetCluster(*env.config, name, project, "");
    // One failed reading ends the follow-up; it is not retried.
    if (!c) return utils::Fail(Sprintf("getCluster error: %s", c.error().Text()));
    // Without version information neither success nor failure is judged, and the polling goes on.
    if (c->EdgeVersionInfo) {
      if (Upgraded(*c, version)) return c;
      if (c->UpgradeStatus == "UPGRADEFAILED") return utils::Fail(Sprintf("failed to upgrade cluster %s", name));
    }
  }
  return utils::Fail(Sprintf("timed out waiting for the upgrade of cluster %s to %s", name, version));
}

// Configures a registered node from its file node and, on a ready cluster, provisions it.
utils::Result<void> ConfigureAndProvision(const OlderFormEnv& env, const models::ClusterDetails& c,
                                          const models::Node& node, const PelvoNodeConfig& file_node) {
  // Configuration has to succeed before provisioning is requested.
  if (auto r = ConfigureNode(*env.config, c.ProjectID, c.ID, node.NodeData.Id, ConfigureFromFile(node, file_node)); !r) {
    return utils::Fail(Sprintf("error on configureNode(): %s", r.error().Text()));
  }
  // On a cluster in another state the node is only configured here; the callers provision the
  // whole cluster when its status is NOT_READY.
  if (c.Status == "READY") {
    if (auto r = ProvisionSingleNode(*env.config, c.ProjectID, c.ID, node.NodeData.Id); !r) {
      return utils::Fail(Sprintf("error on ProvisionsingleNode(): %s", r.error().Text()));
    }
    env.ops.node.Print("Node Provision started for  " + node.NodeData.Hostname + "\n");
  }
  return {};
}

}  // namespace


// `cluster` supplies the name, certificate and passphrase. Node lists and status are read afresh
// after the installer has run, because the caller's record predates this node. The run stops at
// the first error, without removing files already written or copied.
utils::Result<void> SingleNodeWork(const OlderFormEnv& env, const models::ClusterDetails& cluster,
                                   const std::string& project, bool force, const PelvoNodeConfig& node,
                                   const ClusterPELVOYamlConfig& file) {
  const auto& out = env.ops.node;
  out.Print("Downloading Installer And Credentials\n");
  // The pair's order matters: first and second are handed on in the same positions to the
  // installer run below.
  auto files = WriteCredentialFiles(cluster.Name, cluster.Cert, cluster.Passphrase);
  if (!files) return std::unexpected(files.error());
  auto bundle = NodeBundle(env, node);
  if (!bundle) return std::unexpected(bundle.error());
  if (auto got = DownloadBundle(env, *bundle); !got) return got;
  out.Print("Coping Installer, Credentials to each nodes and also running Installer\n");
  // All three files must be on the node before the installer starts, since it is given the same
  // three paths.
  for (const auto& path : {*bundle, files->first, files->second}) {
    if (auto r = SCPFileToRemote(env.ops, node.ipAddress, node.sshPort, node.sshPrivateKeyPath, node.sshUserName, path);
        !r) {
      return r;
    }
  }
  if (auto r = RunQuillop(env.ops, node.ipAddress, node.sshPort, node.sshPrivateKeyPath, node.sshUserName,
                          file.selfHosted, *bundle, files->first, files->second, cluster.Name, force);
      !r) {
    return utils::Fail(Sprintf("runquillop() %s", r.error().Text()));
  }
  // The pause gives the installed node time to register; without it the next reading could lack
  // the node and nothing would be approved.
  out.Time().Sleep(env.settle);
  auto listed = cluster::GetCluster(*env.config, cluster.Name, project, "");
  if (!listed) return utils::Fail(Sprintf("GetCluster error: %s", listed.error().Text()));
  out.Print("Waiting for node to get Approved\n");
  if (!listed->AutoApproveNodes) {
    for (const auto& n : listed->Nodes) {
      // A node with a host name is passed over, so only entries that have none yet are approved.
      // The approval is not limited to the node just installed.
      if (!n.NodeData.Hostname.empty()) continue;
      if (auto r = ApproveNode(*env.config, env.ops, listed->ProjectID, listed->ID, n.NodeData.Id, listed->Name); !r) {
        return utils::Fail(Sprintf("error on ApproveNode() %s", r.error().Text()));
      }
    }
  }
  // A second reading is needed because the new node is found by host name below, and the listing
  // before approval may still show it without one.
  auto registered = cluster::GetCluster(*env.config, cluster.Name, project, "");
  if (!registered) return utils::Fail(Sprintf("GetCluster error: %s", registered.error().Text()));
  // Compared with the whole file rather than this one node, as the cluster's other nodes are
  // listed too.
  if (auto r = CheckHostNamesV2(*registered, file); !r) return r;
  for (const auto& n : registered->Nodes) {
    // Only the node being installed is configured here, and not if it is already ready. If it is
    // not listed yet, the loop does nothing and no error results.
    if (n.NodeData.Status == "READY" || n.NodeData.Hostname != node.hostname) continue;
    if (auto r = ConfigureAndProvision(env, *registered, n, node); !r) return r;
  }
  // The counterpart of the per-node request, which is made only when the status is READY; one
  // reading of the record can therefore lead to one kind of request but not both.
  if (registered->Status == "NOT_READY") {
    if (auto r = ProvisionNodes(*env.config, registered->ProjectID, registered->ID); !r) {
      return utils::Fail(Sprintf("Error while provision %s", r.error().Text()));
    }
    out.Print(kProvisioning);
  }
  return {};
}

// Checks run from cheapest to costliest: path, extension, content, blueprint, then the cluster
// itself. No upgrade or node work starts until all have passed.
utils::Result<void> UpdatepelvoClusterConfigFile(const OlderFormEnv& env, const std::string& path,
                                                 const std::string& project_in, bool force) {
  auto& logger = env.wait.Logger();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return utils::Fail(Sprintf("file %s does not exist", path));
  const std::string ext = Extension(path);
  // The comparison is exact, so ".YAML" is refused.
  if (ext != ".yml" && ext != ".yaml") return utils::Fail(Sprintf("file must a yaml file, file type is %s", ext));
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Fail(Sprintf("open %s: %s", path, std::error_code(errno, std::generic_category()).message()));
  std::stringstream text;
  text << in.rdbuf();
  // Sizes only: a cluster file is not copied into the log.
  logger.Debugf("file is:\n%d bytes", static_cast<int>(text.str().size()));
  auto parsed = ReadPelvoClusterFile(text.str(), logger);
  if (!parsed) return std::unexpected(parsed.error());
  ClusterPELVOYamlConfig file = std::move(*parsed);
  auto project = CheckFileBlueprint(env, file, project_in);
  if (!project) return std::unexpected(project.error());

  auto c = cluster::GetCluster(*env.config, file.name, *project, "");
  if (!c) return utils::Fail(Sprintf("GetCluster error: %s", c.error().Text()));
  // A registered node that the file does not name stops the update before the cluster is changed.
  if (auto r = CheckHostNamesV2(*c, file); !r) return r;
  if (c->UpgradeStatus == "UPGRADING") return utils::Fail(Sprintf("cluster %s is already upgrading, retry later", file.name));
  // An upgrade needs a known current version and a version in the file that differs as text. A
  // file without a version leaves the cluster's version alone.
  if (c->EdgeVersionInfo && !file.k8sVersion.empty() && file.k8sVersion != c->EdgeVersionInfo->KubeVersion) {
    // A bare-metal cluster has no node groups: the request carries the version alone.
    if (auto r =
            cluster::eks::UpgradeClusterEks(*env.config, file.name, file.k8sVersion, *project, "", false, {}, logger);
        !r)
      return r;
    // Nodes are touched only after the upgrade has ended; a failed or timed-out upgrade returns
    // here.
    auto upgraded = FollowUpgrade(env, file.name, *project, file.k8sVersion);
    if (!upgraded) return std::unexpected(upgraded.error());
    env.ops.node.Time().Sleep(env.upgrade_every);
    // The node loop below must see the nodes and status after the upgrade, not those read before
    // it.
    c = std::move(upgraded);
  }

  // Remembers whether any node went through SingleNodeWork, which makes its own request for a
  // NOT_READY cluster.
  bool installed = false;
  for (const auto& f : file.nodes) {
    bool known = false;
    for (const auto& n : c->Nodes) {
      if (n.NodeData.Hostname != f.hostname) continue;
      // Set before the status is looked at, so a registered node that is already ready is not
      // installed again.
      known = true;
      if (n.NodeData.Status == "READY") break;
      if (auto r = ConfigureAndProvision(env, *c, n, f); !r) return r;
    }
    if (known) continue;
    // Reached only for a host name the cluster does not list. Nodes are installed in file order,
    // and a failure leaves the later ones untouched.
    if (auto r = SingleNodeWork(env, *c, *project, force, f, file); !r) {
      return utils::Fail(Sprintf("Error while updating cluster with new node %s: %s\n", f.hostname, r.error().Text()));
    }
    installed = true;
  }
  // With only registered nodes in the file, the loop has configured them but not provisioned a
  // NOT_READY cluster, so that is done once here. After an installation it is skipped to avoid a
  // second request.
  if (c->Status == "NOT_READY" && !installed) {
    if (auto r = ProvisionNodes(*env.config, c->ProjectID, c->ID); !r) return utils::Fail(Sprintf("Error while provision %s", r.error().Text()));
    env.ops.node.Print(kProvisioning);
  }
  return {};
}

}  // namespace tkctl::pelvo
