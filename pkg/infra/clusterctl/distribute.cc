#include "pkg/infra/clusterctl/distribute.h"

#include <fmt/format.h>

#include <mutex>
#include <thread>

#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/reply.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/ssh/quote.h"
#include "utils/json/json.h"
#include "utils/safefile.h"

namespace tkctl::clusterctl {

// The reply formatter lives with the cluster client, below this folder.
using cluster::prettyError;

namespace {

using namespace std::chrono_literals;

constexpr int kTries = 5;
constexpr auto kPause = 5s;

// Makes sure bzip2 is there to unpack the bundle; runs as root on the node.
constexpr std::string_view kPrerequisites = R"(#!/bin/bash
set -e
family=redhat
if grep -qiE '^(ID|ID_LIKE)=.*(ubuntu|debian)' /etc/os-release; then family=debian; fi
if grep -qi flatcar /etc/os-release; then
  echo "Flatcar detected: bzip2 comes with the system"
elif grep -qiE 'rocky|almalinux|centos' /etc/os-release; then
  echo "Rocky, AlmaLinux or CentOS detected: installing bzip2 with yum when missing"
  command -v bzip2 >/dev/null || { sudo yum -y makecache && sudo yum -y install bzip2; }
elif [ "$family" = debian ]; then
  echo "Debian family detected: installing bzip2 with apt-get when missing"
  command -v bzip2 >/dev/null || { sudo apt-get -y update && sudo DEBIAN_FRONTEND=noninteractive apt-get -y install bzip2; }
else
  echo "Red Hat family detected: installing bzip2 with yum when missing"
  command -v bzip2 >/dev/null || { sudo yum -y makecache && sudo yum -y install bzip2; }
fi
)";

bool HasOperation(const std::string& reply, std::initializer_list<std::string_view> names) {
  auto r = cluster::Decode<models::ClusterCTLResponse>(reply);
  if (!r) return false;
  for (const auto& op : r->Operations) {
    for (auto n : names) {
      if (op.Operation == n) return true;
    }
  }
  return false;
}

std::string Directory(const std::string& os) { return os == "Flatcar Linux" ? "/opt/bin/" : "/usr/bin/"; }

}  // namespace

InstallerHosts HostsOfProfile(const config::Config& config) {
  static const InstallerHosts kProd{"downloads.plexora.io", "salt.plexora.io"};
  static const InstallerHosts kQa{"downloads.qa.plexora.dev", "salt.qa.plexora.dev"};
  static const InstallerHosts kStaging{"downloads.stage.plexora.dev", "salt.stage.plexora.dev"};
  if (config.Profile == "dev") return kQa;
  if (config.Profile == "staging") {
    return config.RESTEndpoint.find("console.qa.") != std::string::npos ? kQa : kStaging;
  }
  return kProd;
}

utils::Result<InstallerCommand> BuildInstallerCommand(const InstallerValues& v, const std::string& bundle) {
  const std::pair<const char*, const std::string*> checked[] = {
      {"bundle name", &bundle},          {"installer base URL", &v.base_url}, {"https proxy", &v.https_proxy},
      {"installer directory", &v.directory}, {"check host", &v.salt_host},   {"cluster name", &v.cluster_name},
      {"Salt minion version", &v.minion_version}};
  for (const auto& [what, value] : checked) {
    if (auto ok = ssh::CheckSafe(what, *value); !ok) return std::unexpected(ok.error());
  }
  using ssh::Quote;
  const std::string file = "\"$d\"/" + Quote(bundle);
  const std::string url = Quote(v.base_url + bundle);
  const std::string creds = "\"$d\"/" + Quote(v.cluster_name + "-credentials.pem");
  const std::string pass = "\"$d\"/" + Quote(v.cluster_name + "-passphrase.txt");
  InstallerCommand out;
  const bool home = v.directory.empty();
  // Files made here are the SSH user's alone: in a directory nobody else can predict, or in
  // the user's own home directory.
  std::string cmd = home ? "umask 077 && cd && d=$PWD && " : "umask 077 && d=$(mktemp -d) && ";
  if (!v.pre_check) {
    // Credential files left there by an earlier run would keep their modes when rewritten.
    if (home) cmd += "rm -f " + creds + " " + pass + " && ";
    cmd += "IFS= read -r c && IFS= read -r p && printf '%s' \"$c\" | base64 -d > " + creds +
           " && printf '%s' \"$p\" | base64 -d > " + pass + " && ";
    out.input = record::json::Base64(v.cert) + "\n" + record::json::Base64(v.passphrase) + "\n";
  }
  if (!v.https_proxy.empty()) cmd += "export https_proxy=" + Quote(v.https_proxy) + " && ";
  // The bundle is fetched with the server's certificate checked and a bounded time and
  // number of tries; an error status fails the fetch.
  cmd += "{ if [ -x \"$(command -v wget)\" ]; then wget -q --timeout=60 --tries=3 -O " + file + " " + url +
         "; else curl -fsS --connect-timeout 60 --max-time 900 --retry 3 -o " + file + " " + url + "; fi; } && ";
  cmd += "echo " + record::json::Base64(std::string(kPrerequisites)) + " | base64 -d | sudo bash && ";
  // The home form unpacks as the user: no system directory is written (some systems,
  // Flatcar among them, keep /usr read-only).
  cmd += home ? "tar -xjf " + file + " -C \"$d\" && " : "sudo tar -xjf " + file + " -C " + v.directory + " && ";
  const std::string installer = home ? "\"$d\"/quillop" : v.directory + "quillop";
  if (v.pre_check) {
    cmd += "sudo " + installer + " -t -r -v " + Quote(v.salt_host);
  } else {
    cmd += "sudo " + installer + " -edge-name=" + Quote(v.cluster_name) + " -passphrase-file=" + pass +
           " -creds-file=" + creds + " -m" + (v.skip_cert ? " -s" : "") + " -mv=" + Quote(v.minion_version) +
           (v.force ? " --force" : "");
  }
  out.command = std::move(cmd);
  return out;
}

bool RunInstallerOnNodes(const NodeEnv& env, const std::vector<PELVONode>& nodes, const InstallerValues& values) {
  std::mutex mu;
  std::vector<std::string> succeeded, failed;
  std::vector<std::thread> tasks;
  for (const auto& node : nodes) {
    tasks.emplace_back([&, node] {
      std::string bundle = GetQuillopFileName(node.arch, node.operatingSystem, env);
      if (bundle.empty()) {
        env.Print(fmt::format("Corresponding Quillop file not found, arch: {}, os: {}\n", node.arch,
                              node.operatingSystem));
        return;
      }
      std::string entry = node.hostname + " (" + node.ssh.ipAddress + ")";
      auto cmd = BuildInstallerCommand(values, bundle);
      bool ok = false;
      if (!cmd) {
        env.Print(fmt::format("Installer failed to run on {} err: {}\n", entry, cmd.error().Text()));
      } else {
        std::string port = node.ssh.port;
        while (!port.empty() && (port.front() == '"' || port.front() == '\\')) port.erase(0, 1);
        while (!port.empty() && (port.back() == '"' || port.back() == '\\')) port.pop_back();
        for (int attempt = 1; attempt <= kTries && !ok; ++attempt) {
          if (attempt > 1) env.Time().Sleep(kPause);
          auto r = RunInstallerCmdOnNode(env, node.hostname, node.ssh.ipAddress, port, node.ssh.privateKeyPath,
                                         values.pre_check, node.ssh.username, cmd->command, cmd->input);
          ok = r.has_value();
          if (!ok) env.Print(fmt::format("Installer failed to run on {} err: {}\n", entry, r.error().Text()));
        }
      }
      std::lock_guard lock(mu);
      (ok ? succeeded : failed).push_back(entry);
    });
  }
  for (auto& t : tasks) t.join();
  auto frame = [&](const std::vector<std::string>& list, const char* what) {
    if (list.empty()) return;
    std::string text = "\n-------------------------------------\n";
    text += fmt::format("{} {} {} {}\n", values.pre_check ? "Preflight-Checks" : "Installer", what, list.size(),
                        list.size() == 1 ? "node" : "nodes");
    for (const auto& e : list) text += e + "\n";
    text += "-------------------------------------\n";
    env.Print(text);
  };
  frame(succeeded, "ran successfully on");
  frame(failed, "failed to run on");
  // New nodes none of which could get a bundle have not been set up at all: calling that a
  // success would let the caller go on as if they were. No new node (every node of the
  // cluster registered already) leaves nothing to do, which is no failure.
  if (!nodes.empty() && succeeded.empty() && failed.empty()) {
    env.Print("No new node has an installer bundle for its architecture and operating system\n");
    return false;
  }
  return failed.empty();
}

utils::Result<Credentials> getCredentials(const config::Config& config, const std::string& project,
                                          const std::string& name) {
  auto provider = cloudprovider::GetCloudProvider(config, name, project);
  if (!provider) return utils::Fail(provider.error().Wrap("failed to get cloud provider"));
  const std::string path =
      "/edge/v1/projects/" + cluster::Seg(project) + "/providers/" + cluster::Seg(provider->ID) + "/";
  auto reply = config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return utils::Fail(reply.error().Wrap("auth request failed"));
  // The reply and its plain_text hold the private key: neither goes into an error.
  auto parsed = utils::json::Parse(*reply);
  if (!parsed || !parsed->is_object()) return utils::Fail("invalid response: the reply is not a JSON object");
  auto plain = parsed->find("plain_text");
  std::string text = plain == parsed->end() ? "" : plain->is_string() ? plain->get<std::string>() : plain->dump();
  auto doc = utils::json::Parse(text);
  if (!doc) return utils::Fail("invalid plain_text: the credential's secret document is not JSON");
  Credentials out;
  if (auto read = out.UnmarshalJSON(text); !read) return utils::Fail(read.error().Wrap("failed to unmarshal JSON"));
  return out;
}

NodeWork::Copied CopyFilesToNodes(const NodeEnv& env, const config::Config& config, const std::string& reply,
                                  const std::string& project, const std::string& document, bool force,
                                  bool pre_check, bool apply_failed, const std::optional<utils::Error>& apply_error) {
  using Copied = NodeWork::Copied;
  const bool skip_cert = config.SkipServerCertValid == "true";
  auto doc = ReadNodeDocument(document);
  if (!doc) return Copied{"", false, doc.error()};
  // Nodes reached with a cloud credential's SSH access: its key lives in an owner-only
  // temporary file for the length of this call.
  std::optional<Credentials> creds;
  std::optional<utils::PrivateTempFile> key_file;
  if (!doc->cloud_credentials.empty()) {
    auto got = getCredentials(config, project, doc->cloud_credentials);
    if (!got) {
      env.Print(fmt::format("Error: {}\n", got.error().Text()));
      return Copied{"", false, got.error()};
    }
    std::string key;
    const std::string& escaped = got->PrivateKey;
    for (size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == 'n') {
        key += '\n';
        ++i;
      } else {
        key += escaped[i];
      }
    }
    auto file = utils::PrivateTempFile::Create(env.Variables(), "tkctl-node-key", key);
    if (!file) {
      env.Print(fmt::format("Failed to write private key: {}\n", file.error().Text()));
      return Copied{"", false, file.error()};
    }
    creds = std::move(*got);
    key_file = std::move(*file);
  }
  std::optional<models::ClusterDetails> record;
  if (!pre_check) {
    std::optional<utils::Error> last;
    env.Time().Sleep(kPause);
    for (int attempt = 1; attempt <= kTries; ++attempt) {
      if (attempt > 1) env.Time().Sleep(kPause);
      // The record's id addresses the requests that follow.
      auto r = cluster::GetAddressedCluster(config, doc->name, project, "");
      if (r && !r->Cert.empty()) {
        record = *r;
        break;
      }
      last = r ? std::nullopt : std::optional<utils::Error>(r.error());
      env.Print(fmt::format("GetCluster() failed err: {}\n", last ? last->Text() : "<nil>"));
    }
    if (!record) {
      // A record that never got its certificate: nothing could be installed, which the
      // caller reports as a failed installation.
      if (last) return Copied{"", false, *last};
      return Copied{"", false, std::nullopt, utils::Error("the cluster record has no node certificate yet")};
    }
  } else if (auto r = cluster::GetCluster(config, doc->name, project, ""); r) {
    record = *r;
  } else if (r.error().Text().find("cluster not found") == std::string::npos) {
    env.Print(fmt::format("GetCluster() failed err: {}\n", r.error().Text()));
    return Copied{"", false, r.error()};
  }
  std::set<std::string> registered;
  if (record) registered = buildClusterNodeMap(*record);

  std::string text = reply;
  if (!pre_check) {
    if (apply_failed) {
      const std::string& status = record->Status;
      auto fail = [&](std::string shown) -> Copied {
        std::string why = status == "PROVISIONING" || status == "PRETESTING"
                              ? "Cluster " + status + " is in progress"
                              : (apply_error ? apply_error->Text() : std::string());
        return Copied{std::move(shown), false, utils::Error(prettyError(why))};
      };
      const std::string path =
          "/edge/v1/projects/" + cluster::Seg(project) + "/edges/" + cluster::Seg(record->ID) + "/activetaskset/";
      if (status == "NOT_READY" || status == "PRETEST_FAILED" || status == "PROVISION_FAILED") {
        if (auto got = config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt); got) text = *got;
      } else if (status == "READY") {
        auto got = config.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
        if (!got) return Copied{"", false, got.error().Wrap("error while getting active taskset")};
        if (!HasOperation(*got, {"NodeAddition"})) return fail(*got);
        text = *got;
      } else {
        return fail(reply);
      }
    } else {
      if (auto r = cluster::Decode<models::ClusterCTLResponse>(reply); !r) return Copied{"", false, r.error()};
      if (!HasOperation(reply, {"ClusterCreation", "NodeAddition"})) return Copied{reply, true, std::nullopt};
    }
  }

  InstallerValues values;
  values.pre_check = pre_check;
  values.force = force && !pre_check;
  values.skip_cert = skip_cert;
  values.base_url = skip_cert ? "https://" + config.RESTEndpoint + "/quillop/"
                              : "https://" + HostsOfProfile(config).download + "/publish/";
  if (doc->proxy_enabled) values.https_proxy = doc->https_proxy;
  if (pre_check) {
    values.salt_host = HostsOfProfile(config).salt;
    values.directory = Directory(doc->nodes.empty() ? "" : doc->nodes.front().operatingSystem);
  } else {
    values.cluster_name = record->Name;
    values.cert = record->Cert;
    values.passphrase = record->Passphrase;
    values.directory = Directory(record->ProvisionOs);
    auto full = cluster::GetClusterWithEdgeID(config, record->ID, project, "");
    if (!full) return Copied{text, false, full.error().Wrap("cannot read the cluster's platform components")};
    auto it = full->Platform.Components.find("Salt minion");
    if (it != full->Platform.Components.end()) values.minion_version = it->second;
  }
  std::vector<PELVONode> todo;
  for (const auto& n : doc->nodes) {
    if (registered.contains(n.hostname)) continue;
    todo.push_back(n);
    if (creds) {
      todo.back().ssh.username = creds->Username;
      todo.back().ssh.port = creds->Port;
      todo.back().ssh.privateKeyPath = key_file->Path();
    }
  }
  bool all = RunInstallerOnNodes(env, todo, values);
  return Copied{text, all, std::nullopt};
}

utils::Result<void> SshNodeWork::PreValidateConfig(const config::Config& config, const std::string& project,
                                                   const std::string& document) {
  return clusterctl::PreValidateConfig(env_, config, project, document);
}

NodeWork::Copied SshNodeWork::CopyFilesToNodes(const config::Config& config, const std::string& reply,
                                               const std::string& project, const std::string& document, bool force, bool pre_check,
                                               bool apply_failed, const std::optional<utils::Error>& apply_error) {
  return clusterctl::CopyFilesToNodes(env_, config, reply, project, document, force, pre_check,
                                      apply_failed, apply_error);
}

}  // namespace tkctl::clusterctl
