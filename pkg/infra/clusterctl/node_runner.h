// The node side of bare-metal cluster work over SSH: running one command on a node and
// reporting it, choosing the installer bundle for a node's architecture, and the checks a
// new node must pass before a cluster document is applied (reachable with its key, reporting
// its configured host name, holding its private address on its interface).
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>

#include "pkg/infra/clusterctl/nodes_doc.h"
#include "pkg/services/ssh/session.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::clusterctl {

// Where node work runs: its printed lines, the known-hosts file, the bounds on connecting and
// the clock of its pauses. The caller hands in the stream, the clock and the environment (its
// command's); an empty known-hosts path takes ssh::KnownHostsPath() of that environment, read
// when a node is dialled.
struct NodeEnv {
  std::ostream* out = nullptr;
  std::string known_hosts{};
  std::chrono::milliseconds installer_dial{std::chrono::seconds(60)};
  std::chrono::milliseconds check_dial{std::chrono::seconds(30)};
  utils::Clock* clock = nullptr;
  const utils::Environment* env = nullptr;

  std::ostream& Out() const;
  utils::Clock& Time() const;
  const utils::Environment& Variables() const;
  // Prints text in one piece (tasks of several nodes print at the same time).
  void Print(std::string_view text) const;
};

// Reads and parses the key and connects: "unable to read private key: %v", "unable to parse
// private key: %v", then "<dial_message>: %v".
utils::Result<ssh::Connection> DialNode(const NodeEnv& env, const std::string& ip, const std::string& port,
                                        const std::string& key_path, const std::string& user,
                                        std::chrono::milliseconds timeout, std::string_view dial_message);

// Runs one command in a session of its own on the connection and returns its standard output.
// A failure (no session, or the command failing) is printed with its text between
// failure_prefix and failure_suffix and returned; the flows that use it word these lines differently.
struct StepTexts {
  std::string_view session_failure;  // the wrap of a session that cannot be opened
  std::string_view failure_prefix;   // printed before the failure's text
  std::string_view failure_suffix{};  // and after it, in the same piece
};
utils::Result<std::string> RunNodeStep(const NodeEnv& env, ssh::Connection& conn, const std::string& command,
                                       const StepTexts& texts);

// Runs the command on the node and prints its output; input goes to the command's standard
// input (secrets travel there, never in the command). The command's failure is returned
// unchanged ("command exited with status N").
utils::Result<void> RunInstallerCmdOnNode(const NodeEnv& env, const std::string& hostname, const std::string& ip,
                                          const std::string& port, const std::string& key_path, bool pre_check,
                                          const std::string& user, const std::string& command,
                                          std::string_view input = {});

// The bundle of the architecture (names compared without regard to case), "" when none
// fits; Windows nodes get "" and a line saying to install by hand.
std::string GetQuillopFileName(const std::string& arch, const std::string& os, const NodeEnv& env);

// The addresses of "ip -f inet addr show" output (the part before the prefix length).
std::vector<std::string> InetAddresses(std::string_view ip_output);

// The first problem of one new node, or none.
utils::Result<void> validateDiffNodesSSHDetails(const NodeEnv& env, const PELVONode& node);

// Checks every new, unregistered node of the document at the same time; "Node validation
// failed" when any fails (each reason printed on its own line).
utils::Result<void> PreValidateConfig(const NodeEnv& env, const config::Config& config, const std::string& project,
                                      const std::string& document);

}  // namespace tkctl::clusterctl
