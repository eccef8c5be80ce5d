// One SSH connection to a node: public-key authentication with one key, the node's host key
// checked against known-hosts data (an unknown or changed key fails, nothing is ever added),
// a bound on the time to establish the connection, then one command per session with its
// output captured and its exit status, and SCP copies that keep a file's mode bits.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/services/ssh/key.h"
#include "utils/environment.h"
#include "utils/error.h"

struct ssh_session_struct;
struct ssh_channel_struct;

namespace tkctl::ssh {

struct Target {
  std::string host;  // address to connect to
  std::string port;  // as text, the way cluster documents carry it
  std::string user;
};

struct DialOptions {
  // Time allowed to connect, exchange banners and keys and authenticate; zero means the
  // library's own bound is replaced by none of ours (callers always pass one).
  std::chrono::milliseconds timeout{0};
  // Known-hosts file (KnownHostsPath() names the usual one).
  std::string known_hosts{};
};

// The known-hosts file used when none is named: $TKCTL_SSH_KNOWN_HOSTS when set, else
// ~/.ssh/known_hosts (both of `env`).
std::string KnownHostsPath(const utils::Environment& env);

enum class Capture {
  kStdout,    // standard error is read and dropped
  kCombined,  // both streams into one text, in the order they arrive
  kSeparate,  // each into its own text
};

struct Output {
  int exit_status = -1;  // -1: the command ended without one (killed by a signal)
  std::string out;       // standard output, or both streams with kCombined
  std::string err;       // standard error with kSeparate
};

// "command exited with status N" (or "command ended without an exit status") when the exit
// status is not 0.
utils::Result<void> CheckExit(const Output& output);

// One channel; Run may be called once. The channel is closed when the session goes.
class Session {
 public:
  Session(Session&&) noexcept = default;
  Session& operator=(Session&&) noexcept = default;

  // Runs the command; input (when not empty) goes to its standard input, which is then
  // closed. A command that runs and exits non-zero is not an error here: its status is in
  // the output.
  utils::Result<Output> Run(const std::string& command, Capture capture, std::string_view input = {});

 private:
  friend class Connection;
  struct Closer {
    void operator()(ssh_channel_struct* c) const;
  };
  explicit Session(ssh_channel_struct* c) : channel_(c) {}
  std::unique_ptr<ssh_channel_struct, Closer> channel_;
};

class Connection {
 public:
  Connection() = default;
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&&) noexcept = default;

  // Connects and authenticates; the error says what failed, naming the host for host-key
  // failures.
  static utils::Result<Connection> Dial(const Target& target, const Key& key, const DialOptions& options);

  // A session (one channel) for one command.
  utils::Result<Session> OpenSession();

  // A session and its command: OpenSession().Run(...).
  utils::Result<Output> Run(const std::string& command, Capture capture, std::string_view input = {});

  // Copies the local file to the remote path (relative paths land in the user's home)
  // with the local file's permission bits.
  utils::Result<void> CopyFile(const std::string& local_path, const std::string& remote_path);

 private:
  struct Closer {
    void operator()(ssh_session_struct* s) const;
  };
  std::unique_ptr<ssh_session_struct, Closer> session_;
  std::string name_;  // "[host]:port" for messages
};

}  // namespace tkctl::ssh
