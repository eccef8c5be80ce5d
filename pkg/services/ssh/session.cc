#include "pkg/services/ssh/session.h"

#include <libssh/libssh.h>

#include <memory>

#include "pkg/services/ssh/quote.h"
#include "utils/home.h"

namespace tkctl::ssh {
namespace {

std::string LastError(ssh_session s) { return s != nullptr ? ssh_get_error(s) : "out of memory"; }

}  // namespace

std::string KnownHostsPath(const utils::Environment& env) {
  if (auto p = env.Lookup("TKCTL_SSH_KNOWN_HOSTS"); p && !p->empty()) return *p;
  return utils::GetUserHome(env) + "/.ssh/known_hosts";
}

utils::Result<void> CheckExit(const Output& output) {
  if (output.exit_status == 0) return {};
  if (output.exit_status < 0) return utils::Fail("command ended without an exit status");
  return utils::Failf("command exited with status {}", output.exit_status);
}

void Connection::Closer::operator()(ssh_session_struct* s) const {
  if (s == nullptr) return;
  if (ssh_is_connected(s)) ssh_disconnect(s);
  ssh_free(s);
}

void Session::Closer::operator()(ssh_channel_struct* c) const {
  if (c == nullptr) return;
  if (ssh_channel_is_open(c)) ssh_channel_close(c);
  ssh_channel_free(c);
}

utils::Result<Connection> Connection::Dial(const Target& target, const Key& key, const DialOptions& options) {
  if (key.get() == nullptr) return utils::Fail("no private key");
  Connection c;
  c.session_.reset(ssh_new());
  ssh_session s = c.session_.get();
  if (s == nullptr) return utils::Fail("cannot create an SSH session");
  c.name_ = "[" + target.host + "]:" + target.port;

  const std::string& known = options.known_hosts;
  // Only what is named here counts: no ssh configuration files, no system-wide known hosts.
  bool no = false;
  long sec = static_cast<long>(options.timeout.count() / 1000);
  long usec = static_cast<long>((options.timeout.count() % 1000) * 1000);
  // A zero bound is libssh's cue for its own ten seconds; a day stands for "none".
  if (options.timeout.count() <= 0) sec = 24 * 3600;
  if (ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &no) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_HOST, target.host.c_str()) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_PORT_STR, target.port.c_str()) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_USER, target.user.c_str()) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_KNOWNHOSTS, known.c_str()) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null") != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &sec) != SSH_OK ||
      ssh_options_set(s, SSH_OPTIONS_TIMEOUT_USEC, &usec) != SSH_OK) {
    return utils::Failf("dial {}: {}", c.name_, LastError(s));
  }
  if (ssh_connect(s) != SSH_OK) return utils::Failf("dial {}: {}", c.name_, LastError(s));

  switch (ssh_session_is_known_server(s)) {
    case SSH_KNOWN_HOSTS_OK:
      break;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
      return utils::Failf("host key of {} does not match the key recorded in {}: the host may be impersonated",
                          c.name_, known);
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
      return utils::Failf("host key of {} is not in {}: add the host's key there after checking it", c.name_,
                          known);
    default:
      return utils::Failf("host key of {} could not be checked against {}: {}", c.name_, known, LastError(s));
  }
  if (ssh_userauth_publickey(s, nullptr, key.get()) != SSH_AUTH_SUCCESS) {
    return utils::Failf("{}@{}: public-key authentication failed: {}", target.user, c.name_, LastError(s));
  }
  return c;
}

utils::Result<Session> Connection::OpenSession() {
  ssh_session s = session_.get();
  if (s == nullptr) return utils::Fail("not connected");
  Session session(ssh_channel_new(s));
  if (session.channel_ == nullptr) return utils::Fail(LastError(s));
  if (ssh_channel_open_session(session.channel_.get()) != SSH_OK) return utils::Fail(LastError(s));
  return session;
}

utils::Result<Output> Connection::Run(const std::string& command, Capture capture, std::string_view input) {
  auto session = OpenSession();
  if (!session) return std::unexpected(session.error());
  return session->Run(command, capture, input);
}

utils::Result<Output> Session::Run(const std::string& command, Capture capture, std::string_view input) {
  ssh_channel c = channel_.get();
  if (c == nullptr) return utils::Fail("session already used");
  ssh_session s = ssh_channel_get_session(c);
  if (ssh_channel_request_exec(c, command.c_str()) != SSH_OK) return utils::Fail(LastError(s));
  while (!input.empty()) {
    int n = ssh_channel_write(c, input.data(), static_cast<uint32_t>(input.size()));
    if (n <= 0) return utils::Fail(LastError(s));
    input.remove_prefix(static_cast<size_t>(n));
  }
  if (ssh_channel_send_eof(c) != SSH_OK) return utils::Fail(LastError(s));

  // One wait on the session's socket for whatever comes next, on either stream: a wait on
  // standard output alone would sleep through standard error data until its time-out, and a
  // command that writes mostly there would stall on a full window.
  std::unique_ptr<ssh_event_struct, void (*)(ssh_event)> event(ssh_event_new(), &ssh_event_free);
  if (event == nullptr || ssh_event_add_session(event.get(), s) != SSH_OK) return utils::Fail("cannot wait on the session");
  struct Detach {
    ssh_event event;
    ssh_session session;
    ~Detach() { ssh_event_remove_session(event, session); }
  } detach{event.get(), s};

  Output out;
  char buf[16384];
  for (;;) {
    bool got = false;
    for (int is_err = 0; is_err < 2; ++is_err) {
      int n = ssh_channel_read_nonblocking(c, buf, sizeof buf, is_err);
      if (n == SSH_ERROR) return utils::Fail(LastError(s));
      if (n <= 0) continue;
      got = true;
      if (is_err == 0 || capture == Capture::kCombined) {
        out.out.append(buf, static_cast<size_t>(n));
      } else if (capture == Capture::kSeparate) {
        out.err.append(buf, static_cast<size_t>(n));
      }
    }
    if (got) continue;
    if (ssh_channel_is_eof(c) || !ssh_channel_is_open(c)) break;
    if (ssh_event_dopoll(event.get(), 50) == SSH_ERROR) return utils::Fail(LastError(s));
  }
  out.exit_status = ssh_channel_get_exit_status(c);
  channel_.reset();
  return out;
}

}  // namespace tkctl::ssh
