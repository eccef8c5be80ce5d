#include "pkg/infra/pelvo/apply_v3.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

#include "utils/json/nlohmann.h"

#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/record_of.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "pkg/services/ssh/quote.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/strings.h"

namespace tkctl::pelvo {
namespace {

using Json = nlohmann::json;
namespace infrapb = types::hub::infrapb;
using utils::gofmt::Sprintf;

constexpr int kAttempts = 5;
constexpr auto kRetryPause = std::chrono::seconds(5);

struct SshSettings {
  std::string address, port, username, key_path;
};

struct Node {
  std::string hostname, operating_system, arch, interface_name, private_ip;
  Json ssh;  // the node's own SSH settings (may be null)
  Json raw;  // the node as the document has it, for messages
};

std::string Str(const Json& obj, const char* key) {
  if (!obj.is_object()) return "";
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

SshSettings getNodeSshConfig(const Node& node, const Json& cluster_ssh) {
  auto pick = [&](const char* key) {
    std::string v = Str(node.ssh, key);
    return v.empty() ? Str(cluster_ssh, key) : v;
  };
  std::string address = Str(node.ssh, "ipAddress");
  return {address.empty() ? node.private_ip : address, pick("port"), pick("username"), pick("privateKeyPath")};
}

// The node in its text form, for the messages of a node the document left incomplete.
std::string NodeText(const Node& node) { return node.raw.dump(); }

utils::Result<std::string> runSSHCmd(const clusterctl::NodeEnv& env, ssh::Connection& conn, const std::string& cmd) {
  auto out = clusterctl::RunNodeStep(env, conn, cmd, {"failed to create session", "error while running command: ", "\n"});
  if (!out) return out;
  auto first = out->find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  auto last = out->find_last_not_of(" \t\r\n");
  return out->substr(first, last - first + 1);
}

// The address must be one of the addresses the command lists, not a part of one.
bool HasAddress(const std::string& output, const std::string& ip) {
  const auto addresses = clusterctl::InetAddresses(output);
  return std::find(addresses.begin(), addresses.end(), ip) != addresses.end();
}

utils::Result<void> validatePelvoNode(const ApplyEnv& env, const Node& node, const Json& cluster_ssh) {
  if (node.hostname.empty()) return utils::Fail(Sprintf("hostname is empty for node %v", NodeText(node)));
  if (node.arch.empty()) return utils::Fail(Sprintf("arch is empty for node %v", node.hostname));
  if (node.operating_system.empty()) return utils::Fail(Sprintf("operating system is empty for node %v", node.hostname));
  if (node.private_ip.empty()) return utils::Fail(Sprintf("private IP is empty for node %v", NodeText(node)));
  const SshSettings s = getNodeSshConfig(node, cluster_ssh);
  if (s.key_path.empty()) return utils::Fail(Sprintf("ssh private key path is empty for node %v", node.hostname));
  if (s.username.empty()) return utils::Fail(Sprintf("ssh username is empty for node %v", node.hostname));
  if (s.port.empty()) return utils::Fail(Sprintf("ssh port is empty for node %v", node.hostname));
  // The interface name goes into a remote command.
  if (auto ok = ssh::CheckSafe("interface of node " + node.hostname, node.interface_name); !ok) return ok;

  auto conn = clusterctl::DialNode(env.node, s.address, s.port, s.key_path, s.username, env.check_dial, "failed to dial");
  if (!conn) return std::unexpected(conn.error());

  const std::string hostname_cmd = "echo $HOSTNAME";
  env.node.Print(Sprintf("Running %s to verify hostname\n", hostname_cmd));
  auto reported = runSSHCmd(env.node, *conn, hostname_cmd);
  if (!reported) return utils::Fail(Sprintf("error while fetching hostname: %v", reported.error().Text()));
  if (*reported != node.hostname)
    return utils::Fail(Sprintf("wrong hostname provided, expected: %v, got: %v", node.hostname, *reported));

  std::string cmd = "PATH=$PATH:/usr/sbin ip -f inet addr show";
  if (!node.interface_name.empty()) {
    cmd += " " + ssh::Quote(node.interface_name);
    env.node.Print(Sprintf("Running %s to verify interface on %s\n", cmd, node.hostname));
    auto shown = runSSHCmd(env.node, *conn, cmd);
    if (!shown) return utils::Fail(Sprintf("error while fetching interface: %v", shown.error().Text()));
    if (!HasAddress(*shown, node.private_ip))
      return utils::Fail(Sprintf("private IP %v not assigned to interface %v on node %v", node.private_ip,
                                 node.interface_name, node.hostname));
    return {};
  }
  env.node.Print(Sprintf("Running %s to verify private IP on %s\n", cmd, node.hostname));
  auto shown = runSSHCmd(env.node, *conn, cmd);
  if (!shown) {
    env.node.Print(Sprintf("Skipping error while fetching private IP on node %v: %v\n", node.hostname,
                           shown.error().Text()));
    return {};
  }
  if (!HasAddress(*shown, node.private_ip))
    return utils::Fail(Sprintf("private IP %v not assigned to node %v", node.private_ip, node.hostname));
  return {};
}

utils::Result<void> RunInstallerCmdOnNode(const ApplyEnv& env, const SshSettings& s, const std::string& command) {
  auto conn = clusterctl::DialNode(env.node, s.address, s.port, s.key_path, s.username, env.installer_dial,
                                   "failed to dial");
  if (!conn) return std::unexpected(conn.error());
  auto session = conn->OpenSession();
  if (!session) return utils::Fail(session.error().Wrap("failed to create session"));
  auto out = session->Run(command, ssh::Capture::kCombined);
  if (!out) return utils::Fail(Sprintf("installer execution failed: %v, combined output: %s", out.error().Text(), ""));
  if (auto ok = ssh::CheckExit(*out); !ok) {
    if (out->exit_status >= 0)
      return utils::Fail(Sprintf("installer execution failed: %v, exit code: %d, combined output: %s", ok.error().Text(),
                                 out->exit_status, out->out));
    return utils::Fail(Sprintf("installer execution failed: %v, combined output: %s", ok.error().Text(), out->out));
  }
  return {};
}

// The command of the platform for the node's architecture; none for Windows nodes.
std::string getNodeInstallerCmd(const ApplyEnv& env, const Node& node,
                                const std::vector<infrapb::NodeInstallerCmd>& commands) {
  if (utils::ToLowerAscii(node.operating_system).find("windows") != std::string::npos) {
    env.node.Print(Sprintf("download and run quillop on windows node manually: %v \n", node.hostname));
    return "";
  }
  const std::string arch = MapArch(node.arch);
  for (const auto& c : commands)
    if (c.arch == arch) return c.cmd;
  return "";
}

utils::Result<void> runInstallerCmdsConcurrently(const ApplyEnv& env, const std::vector<Node>& nodes,
                                                 const std::set<std::string>& known,
                                                 const std::vector<infrapb::NodeInstallerCmd>& commands,
                                                 const Json& cluster_ssh) {
  std::mutex mu;
  std::vector<std::pair<size_t, std::string>> failures;  // in the order they were put in
  std::vector<std::thread> tasks;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (known.contains(nodes[i].hostname)) continue;
    tasks.emplace_back([&, i] {
      const Node& node = nodes[i];
      const std::string cmd = getNodeInstallerCmd(env, node, commands);
      if (cmd.empty()) return;
      const SshSettings s = getNodeSshConfig(node, cluster_ssh);
      for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        auto r = RunInstallerCmdOnNode(env, s, cmd);
        if (r) return;
        env.node.Print(Sprintf("Installer failed to run on %s (%s), attempt %d, error: %v\n", node.hostname, s.address,
                               attempt, r.error().Text()));
        env.node.Time().Sleep(kRetryPause);
      }
      std::lock_guard lock(mu);
      failures.emplace_back(i, Sprintf("installer failed to run on %s (%s) after %d attempts", node.hostname,
                                       s.address, kAttempts));
    });
  }
  for (auto& t : tasks) t.join();
  if (!failures.empty()) return utils::Fail(failures.front().second);
  return {};
}

bool Tolerated(const std::string& text) {
  return text.find("partially provisioned") != std::string::npos ||
         text.find("Active Provisioning is in progress") != std::string::npos;
}

}  // namespace

std::string MapArch(const std::string& arch) {
  // Architecture names are matched without regard to case: "AArch64" and "aarch64" are one.
  const std::string a = utils::ToLowerAscii(arch);
  if (a == "x64" || a == "x86_64" || a == "amd64" || a == "x86-64") return "amd64";
  if (a == "aarch64" || a == "arm64") return "arm64";
  return arch;
}

utils::Result<void> ApplyPelvoV3Cluster(const ApplyEnv& env, const hub::client::options::Context& ctx,
                                        const std::shared_ptr<hub::client::dynamic::Client>& client,
                                        const hub::Hub& cluster) {
  auto json = cluster.WriteJson();
  if (!json) return std::unexpected(json.error());
  const Json doc = utils::json::ParseOrNull<Json>(*json);
  const auto* md = cluster.GetMetadata();
  const std::string name = md ? md->name : "";
  const std::string project = md ? md->project : "";
  if (!doc.is_object()) return utils::Fail("desired cluster is empty");
  if (!doc.contains("spec") || !doc["spec"].is_object()) return utils::Fail("desired cluster spec is empty");
  const Json& spec = doc["spec"];
  if (!spec.contains("config") || !spec["config"].is_object()) return utils::Fail("desired cluster spec pelvo is empty");
  const Json& config = spec["config"];
  if (!config.contains("nodes") || !config["nodes"].is_array() || config["nodes"].empty())
    return utils::Fail("desired cluster spec pelvo nodes are empty");
  const Json cluster_ssh = config.value("ssh", Json());

  auto applyDirectly = [&]() -> utils::Result<void> {
    if (auto r = client->Apply(ctx, cluster, false); !r)
      return utils::Fail(Sprintf("cluster Apply failed: %s", r.error().Text()));
    return {};
  };
  if (!Str(spec, "cloudCredentials").empty()) return applyDirectly();

  // The host names the platform already knows.
  std::set<std::string> known;
  if (auto status = client->Status(ctx, cluster); !status) {
    env.node.Print("Cluster not found, proceeding with the creation\n");
  } else if (const auto* found = hub::RecordOf<infrapb::Cluster>(status->get())) {
    for (const auto& n : found->status->pelvo->nodes) known.insert(n.hostname);
  }

  std::vector<Node> nodes;
  for (const auto& n : config["nodes"])
    nodes.push_back({Str(n, "hostname"), Str(n, "operatingSystem"), Str(n, "arch"), Str(n, "interface"),
                     Str(n, "privateIP"), n.is_object() ? n.value("ssh", Json()) : Json(), n});
  bool any_new = false;
  for (const auto& node : nodes) {
    if (known.contains(node.hostname)) {
      env.node.Print(Sprintf("Node %v already exists in the cluster\n", node.hostname));
      continue;
    }
    if (auto ok = validatePelvoNode(env, node, cluster_ssh); !ok) return ok;
    any_new = true;
  }
  if (!any_new) return applyDirectly();

  if (auto r = client->Apply(ctx, cluster, false); !r) {
    if (!Tolerated(r.error().Text())) return utils::Fail(Sprintf("cluster Apply failed: %s", r.error().Text()));
    env.node.Print("Cluster is partially provisioned, proceeding with the installer commands\n");
  }
  env.node.Time().Sleep(env.settle);
  hub::client::typed::ClusterExtClient ext(client);
  hub::client::options::ExtOptions opts;
  opts.Name = name;
  opts.Project = project;
  auto reply = ext.InstallerCmds(ctx, opts);
  if (!reply) return std::unexpected(reply.error());
  if (reply->Body.empty()) return utils::Fail("empty response from installer cmd API");
  infrapb::ClusterInstallerCmds cmds;
  if (auto read = cmds.UnmarshalJSON(reply->Body); !read) return std::unexpected(read.error());
  return runInstallerCmdsConcurrently(env, nodes, known, cmds.commands, cluster_ssh);
}

}  // namespace tkctl::pelvo
