#include "pkg/infra/clusterctl/node_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ostream>
#include <mutex>
#include <thread>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/services/ssh/quote.h"
#include "utils/strings.h"

namespace tkctl::clusterctl {
namespace {

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Runs the command and returns its standard output less one trailing line break.
utils::Result<std::string> runSSHCmd(const NodeEnv& env, ssh::Connection& conn, const std::string& command) {
  auto text = RunNodeStep(env, conn, command, {"failed to create session", "error while running command: ", "\n"});
  if (!text) return text;
  if (!text->empty() && text->back() == '\n') text->pop_back();
  return text;
}

std::mutex print_mu;

}  // namespace

std::ostream& NodeEnv::Out() const { return *out; }
utils::Clock& NodeEnv::Time() const { return *clock; }
const utils::Environment& NodeEnv::Variables() const { return *env; }
void NodeEnv::Print(std::string_view text) const {
  std::lock_guard lock(print_mu);
  Out() << text;
  Out().flush();
}

utils::Result<std::string> RunNodeStep(const NodeEnv& env, ssh::Connection& conn, const std::string& command,
                                       const StepTexts& texts) {
  auto session = conn.OpenSession();
  if (!session) return utils::Fail(session.error().Wrap(std::string(texts.session_failure)));
  auto out = session->Run(command, ssh::Capture::kStdout);
  utils::Result<void> ok = out ? ssh::CheckExit(*out) : utils::Result<void>(std::unexpected(out.error()));
  if (!ok) {
    env.Print(std::string(texts.failure_prefix) + ok.error().Text() + std::string(texts.failure_suffix));
    return std::unexpected(ok.error());
  }
  return std::move(out->out);
}

utils::Result<ssh::Connection> DialNode(const NodeEnv& env, const std::string& ip, const std::string& port,
                                        const std::string& key_path, const std::string& user,
                                        std::chrono::milliseconds timeout, std::string_view dial_message) {
  auto text = ssh::ReadPrivateKey(key_path);
  if (!text) return utils::Fail(text.error().Wrap("unable to read private key"));
  auto key = ssh::ParsePrivateKey(*text);
  if (!key) return utils::Fail(key.error().Wrap("unable to parse private key"));
  const std::string known_hosts = env.known_hosts.empty() ? ssh::KnownHostsPath(env.Variables()) : env.known_hosts;
  auto conn = ssh::Connection::Dial({ip, port, user}, *key, {timeout, known_hosts});
  if (!conn) return utils::Fail(conn.error().Wrap(std::string(dial_message)));
  return conn;
}

utils::Result<void> RunInstallerCmdOnNode(const NodeEnv& env, const std::string& hostname, const std::string& ip,
                                          const std::string& port, const std::string& key_path, bool pre_check,
                                          const std::string& user, const std::string& command,
                                          std::string_view input) {
  auto conn = DialNode(env, ip, port, key_path, user, env.installer_dial, "failed to dial");
  if (!conn) return std::unexpected(conn.error());
  auto session = conn->OpenSession();
  if (!session) return utils::Fail(session.error().Wrap("failed to create session"));
  env.Print(fmt::format("Running {} command on node: {} ({})\n", pre_check ? "Preflight-Check" : "Installer", hostname,
                        ip));
  auto out = session->Run(command, ssh::Capture::kSeparate, input);
  if (!out) {
    env.Print(fmt::format("error while running command :{}  ", out.error().Text()));
    return std::unexpected(out.error());
  }
  if (auto ok = ssh::CheckExit(*out); !ok) {
    env.Print(fmt::format("error while running command :{} {} {}", ok.error().Text(), out->out, out->err));
    return ok;
  }
  env.Print(out->out + "\n");
  return {};
}

std::string GetQuillopFileName(const std::string& arch, const std::string& os, const NodeEnv& env) {
  if (Contains(utils::ToLowerAscii(os), "windows")) {
    env.Print("Download and run quillop on windows manually\n");
    return "";
  }
  const std::string a = utils::ToLowerAscii(arch);
  for (const char* name : {"x64", "x86_64", "amd64", "x86-64"}) {
    if (a == name) return "quillop-linux-amd64.tar.bz2";
  }
  for (const char* name : {"aarch64", "arm64"}) {
    if (a == name) return "quillop-linux-arm64.tar.bz2";
  }
  return "";
}

std::vector<std::string> InetAddresses(std::string_view ip_output) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < ip_output.size()) {
    size_t end = ip_output.find('\n', pos);
    if (end == std::string_view::npos) end = ip_output.size();
    std::string_view line = ip_output.substr(pos, end - pos);
    pos = end + 1;
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    if (line.substr(0, 5) != "inet ") continue;
    line.remove_prefix(5);
    line = line.substr(0, line.find_first_of(" \t"));
    out.emplace_back(line.substr(0, line.find('/')));
  }
  return out;
}

utils::Result<void> validateDiffNodesSSHDetails(const NodeEnv& env, const PELVONode& node) {
  const auto& ssh = node.ssh;
  if (ssh.ipAddress.empty()) {
    return utils::Failf("Node public IP address is not provided in ssh config section for node {}", node.hostname);
  }
  if (ssh.username.empty()) {
    return utils::Failf("Node username is not provided in ssh config section for node {}", node.hostname);
  }
  if (ssh.privateKeyPath.empty()) {
    return utils::Failf("PrivateKeyPath is not provided in ssh config section for node {}", node.hostname);
  }
  if (ssh.port.empty()) return utils::Failf("Port is not provided in ssh config section for node {}", node.hostname);
  // The interface name goes into a remote command.
  if (auto ok = ssh::CheckSafe("interface of node " + node.hostname, node.interface_name); !ok) return ok;

  auto conn = DialNode(env, ssh.ipAddress, ssh.port, ssh.privateKeyPath, ssh.username, env.check_dial, "failed to dial");
  if (!conn) return std::unexpected(conn.error());

  const std::string hostname_cmd = "echo $HOSTNAME";
  env.Print(fmt::format("Running {} on {} ({})\n", hostname_cmd, node.hostname, ssh.ipAddress));
  auto reported = runSSHCmd(env, *conn, hostname_cmd);
  // A node that cannot say its name has not shown that it is the node the document means.
  if (!reported) {
    return utils::Failf("failed to fetch the hostname of node {} ({}): {}", node.hostname, ssh.ipAddress,
                        reported.error().Text());
  }
  if (*reported != node.hostname) {
    return utils::Failf("Wrong hostname provided in config, provided:  {}, actual: {}", node.hostname, *reported);
  }

  if (node.privateip.empty() && node.interface_name.empty()) return {};
  std::string cmd = "PATH=$PATH:/usr/sbin ip -f inet addr show";
  if (!node.interface_name.empty()) cmd += " " + ssh::Quote(node.interface_name);
  env.Print(fmt::format("Running {} on {} ({})\n", cmd, node.hostname, ssh.ipAddress));
  auto shown = runSSHCmd(env, *conn, cmd);
  if (!node.interface_name.empty()) {
    if (!shown || shown->empty()) {
      return utils::Failf("Provided interface is not present on the node {}, provided: {}\n", node.hostname,
                          node.interface_name);
    }
  } else if (!shown) {
    return utils::Failf("failed to fetch the private IP addresses of node {} ({}): {}\n", node.hostname,
                        ssh.ipAddress, shown.error().Text());
  }
  if (node.privateip.empty()) return {};
  // Whole addresses are compared: 10.0.0.1 is not 10.0.0.12.
  auto addresses = InetAddresses(*shown);
  if (std::find(addresses.begin(), addresses.end(), node.privateip) != addresses.end()) return {};
  if (!node.interface_name.empty()) {
    return utils::Failf("Private IP mentioned is not assigned to the interface on node {}, provided: {}, interface: {}\n",
                        node.hostname, node.privateip, node.interface_name);
  }
  return utils::Failf("Private IP mentioned is not assigned to the node {}, provided: {}, available to node: {}\n",
                      node.hostname, node.privateip, *shown);
}

utils::Result<void> PreValidateConfig(const NodeEnv& env, const config::Config& config, const std::string& project,
                                      const std::string& document) {
  auto doc = ReadNodeDocument(document);
  if (!doc) return std::unexpected(doc.error());
  if (!doc->cloud_credentials.empty()) return {};
  std::string current;
  if (auto c = cluster::GetClusterConfig(config, doc->name, project); c) {
    current = *c;
  } else if (!Contains(c.error().Text(), "not found")) {
    return std::unexpected(c.error());
  }
  auto diff = getDiffNodes(document, current);
  if (!diff) return std::unexpected(diff.error());
  std::set<std::string> registered;
  if (auto rec = cluster::GetCluster(config, doc->name, project, ""); rec) {
    registered = buildClusterNodeMap(*rec);
  } else if (!Contains(rec.error().Text(), "not found")) {
    env.Print(fmt::format("GetCluster() failed err: {}\n", rec.error().Text()));
    return std::unexpected(rec.error());
  }
  std::atomic<bool> failed{false};
  std::vector<std::thread> tasks;
  for (const auto& node : *diff) {
    if (registered.contains(node.hostname)) continue;
    tasks.emplace_back([&env, &failed, node] {
      if (auto ok = validateDiffNodesSSHDetails(env, node); !ok) {
        env.Print(ok.error().Text() + "\n");
        failed = true;
      }
    });
  }
  for (auto& t : tasks) t.join();
  if (failed) return utils::Fail("Node validation failed");
  return {};
}

}  // namespace tkctl::clusterctl
