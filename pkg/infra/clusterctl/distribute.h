// Installing the node installer on the new nodes of a bare-metal cluster after its document
// was applied (or running the installer's checks on them instead): one composite command per
// node, every value in it single-quoted and checked, the cluster's credentials sent on the
// command's standard input into owner-only files of a fresh temporary directory (or of the
// SSH user's home directory, where the home form also unpacks and runs the installer), the
// bundle fetched with TLS verification on and its HTTP status checked, five tries per node.
#pragma once

#include <optional>
#include <string>

#include "pkg/infra/clusterctl/apply.h"
#include "pkg/infra/clusterctl/node_runner.h"
#include "pkg/services/config/config.h"
#include "proto/models/replies.rec.h"

namespace tkctl::clusterctl {

// The hosts of the installer's downloads and of its check service, by profile.
struct InstallerHosts {
  std::string download;
  std::string salt;
};
InstallerHosts HostsOfProfile(const config::Config& config);

// What goes into one installer command.
struct InstallerValues {
  bool pre_check = false;
  bool force = false;
  bool skip_cert = false;      // the installer talks to a platform without a checked certificate
  std::string base_url;        // ends with "/"
  std::string https_proxy;     // empty: none
  // Where the installer goes: "/usr/bin/" or "/opt/bin/", unpacked there as root while the
  // other files go to a fresh private temporary directory; or empty, the home form: every
  // file, the unpacked installer included, lands in the SSH user's home directory and
  // nothing but the installer's own run needs root.
  std::string directory;
  std::string salt_host;       // pre-check mode
  std::string cluster_name;    // install mode
  std::string minion_version;  // install mode
  std::string cert;            // install mode, sent on stdin
  std::string passphrase;      // install mode, sent on stdin
};

struct InstallerCommand {
  std::string command;  // no secret in it
  std::string input;    // the command's standard input
};

// The command for one bundle; values that would be unsafe in a command are refused.
utils::Result<InstallerCommand> BuildInstallerCommand(const InstallerValues& values, const std::string& bundle);

// The per-node tasks and their summary; true when no node failed. Nodes without a bundle
// are reported and counted in neither list.
bool RunInstallerOnNodes(const NodeEnv& env, const std::vector<PELVONode>& nodes, const InstallerValues& values);

// The SSH access one of the platform's cloud credentials holds (its "agents" are not used;
// line breaks of the private key written as the two characters backslash and "n").
using Credentials = models::Credentials;

// The credential of that name in the project, with its secret document. Errors never carry
// the document or the reply that holds it.
utils::Result<Credentials> getCredentials(const config::Config& config, const std::string& project,
                                          const std::string& name);

NodeWork::Copied CopyFilesToNodes(const NodeEnv& env, const config::Config& config, const std::string& reply,
                                  const std::string& project, const std::string& document, bool force,
                                  bool pre_check, bool apply_failed, const std::optional<utils::Error>& apply_error);

// Node work over SSH with this environment.
class SshNodeWork : public NodeWork {
 public:
  explicit SshNodeWork(NodeEnv env = {}) : env_(std::move(env)) {}
  utils::Result<void> PreValidateConfig(const config::Config& config, const std::string& project,
                                        const std::string& document) override;
  Copied CopyFilesToNodes(const config::Config& config, const std::string& reply, const std::string& project,
                          const std::string& document, bool force, bool pre_check, bool apply_failed,
                          const std::optional<utils::Error>& apply_error) override;

 private:
  NodeEnv env_;
};

}  // namespace tkctl::clusterctl
