// A private sshd for tests: started as "sshd -D -e -f <config>" on 127.0.0.1 at a free high
// port with a host key made for this run, an authorized-keys file of its own, no PAM and no
// strict modes, and stopped (its directory removed) when the fixture is destroyed. Works for
// root and for an ordinary user (who can then only log in as themselves). The machine's own
// ssh configuration is never read or changed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::testing {

class Sshd {
 public:
  Sshd() = default;
  ~Sshd();
  Sshd(const Sshd&) = delete;
  Sshd& operator=(const Sshd&) = delete;

  // Makes the keys and starts the server; the error says why it could not (tests skip
  // with it). Extra lines are added to the server's configuration ("ForceCommand false").
  utils::Result<void> Start(const std::string& extra_config = "");

  int Port() const { return port_; }
  std::string PortText() const { return std::to_string(port_); }
  const std::string& Dir() const { return dir_; }
  // The account the server accepts (the current user).
  const std::string& User() const { return user_; }
  // An unencrypted client key that the server accepts.
  std::string ClientKey() const { return dir_ + "/client_ed25519"; }
  // A known-hosts file holding exactly this server's host key.
  std::string KnownHosts() const { return dir_ + "/known_hosts"; }
  // The known-hosts line of this server's host key: "[127.0.0.1]:PORT <type> <key>".
  const std::string& KnownHostsLine() const { return known_line_; }

  // A new key at Dir()/name made by ssh-keygen ("ed25519", "rsa-pem", ...), protected by the
  // pass phrase when one is given, and added to the authorized keys when authorize is set.
  utils::Result<std::string> MakeKey(const std::string& name, const std::string& type,
                                     const std::string& passphrase, bool authorize);

 private:
  utils::Result<void> Launch();
  void Stop();

  std::string dir_;
  std::string user_;
  std::string known_line_;
  std::string extra_config_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// Runs a program (argv[0] an absolute path) with its output into the file; its exit status,
// or an error when it could not start.
utils::Result<int> RunProgram(const std::vector<std::string>& argv, const std::string& output_path);

}  // namespace tkctl::testing
