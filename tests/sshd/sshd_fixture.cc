/*
 * Runs a throwaway SSH server as a child process. Start makes a temporary directory and the keys,
 * then lets Launch pick a port, write the configuration and known-hosts file, spawn the server and
 * poll until it accepts a connection. Programs are started through Spawn; RunProgram also waits
 * for them to end. The directory path and the child's pid are the state that Stop and the
 * destructor clean up from, so both are recorded as soon as they exist.
 */
#include "tests/sshd/sshd_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tkctl::testing {
namespace {

constexpr const char* kSshd = "/usr/sbin/sshd";
constexpr const char* kKeygen = "/usr/bin/ssh-keygen";

// A file that cannot be opened reads as empty text, so callers that build error messages need no
// check of their own.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A port that was free a moment ago: the kernel's pick for a socket bound to port 0.
utils::Result<int> FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return utils::Failf("socket: {}", std::strerror(errno));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int rc = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // Binding to port 0 leaves the choice to the kernel, so the number has to be read back from the
  // socket.
  if (rc == 0) rc = getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  if (rc != 0) return utils::Failf("bind 127.0.0.1: {}", std::strerror(errno));
  return ntohs(addr.sin_port);
}

// Probes with a real connection, closed at once; a refused one means the server is not listening
// yet.
bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// Returns once the child is started, without waiting; the caller must reap the pid. Output is
// appended, so several runs can share one log.
utils::Result<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& output_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must follow the opening of descriptor 1, so that errors land in the same file as output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, hence rc here and not errno.
  if (rc != 0) return utils::Failf("start {}: {}", argv[0], std::strerror(rc));
  return pid;
}

}  // namespace

utils::Result<int> RunProgram(const std::vector<std::string>& argv, const std::string& output_path) {
  auto pid = Spawn(argv, output_path);
  if (!pid) return std::unexpected(pid.error());
  int status = 0;
  while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Follows the shell's convention: exit status 3 gives 3, death by SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Sshd::~Sshd() {
  // The server goes first, so that it is not still using the directory while that is removed.
  Stop();
  if (!dir_.empty()) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
}

void Sshd::Stop() {
  // Also protects kill, which takes -1 as every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Makes a second Stop, such as the destructor's after a failed Launch, do nothing.
  pid_ = -1;
}

// Needs dir_, so it works only after Start has made the directory. The result is the private key's
// path; ssh-keygen puts the public half beside it with .pub added.
utils::Result<std::string> Sshd::MakeKey(const std::string& name, const std::string& type,
                                         const std::string& passphrase, bool authorize) {
  const std::string path = dir_ + "/" + name;
  std::vector<std::string> argv = {kKeygen, "-q", "-N", passphrase, "-C", "tkctl-test", "-f", path};
  if (type == "rsa-pem") {
    argv.insert(argv.end(), {"-t", "rsa", "-b", "2048", "-m", "PEM"});
  } else {
    argv.insert(argv.end(), {"-t", type});
  }
  auto rc = RunProgram(argv, dir_ + "/keygen.log");
  if (!rc) return std::unexpected(rc.error());
  if (*rc != 0) return utils::Failf("ssh-keygen exited with {}: {}", *rc, Slurp(dir_ + "/keygen.log"));
  if (authorize) {
    // Appending keeps the keys authorized earlier.
    std::ofstream out(dir_ + "/authorized_keys", std::ios::app);
    out << Slurp(path + ".pub");
    if (!out) return utils::Fail("cannot write authorized_keys");
  }
  return path;
}

utils::Result<void> Sshd::Start(const std::string& extra_config) {
  // Kept in a member because each Launch attempt writes the configuration anew.
  extra_config_ = extra_config;
  if (access(kSshd, X_OK) != 0) return utils::Failf("{} is not installed", kSshd);
  if (access(kKeygen, X_OK) != 0) return utils::Failf("{} is not installed", kKeygen);
  const passwd* pw = getpwuid(geteuid());
  if (pw == nullptr) return utils::Fail("the current user has no account entry");
  user_ = pw->pw_name;
  std::string templ = (std::filesystem::temp_directory_path() / "tkctl-sshd-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) return utils::Failf("mkdtemp: {}", std::strerror(errno));
  // Set right after the directory exists, so the destructor removes it even if a later step fails.
  dir_ = templ;
  if (mkdir((dir_ + "/home").c_str(), 0700) != 0) return utils::Failf("mkdir: {}", std::strerror(errno));
  // sshd running as root keeps its unprivileged pre-authentication child in this empty
  // directory; a machine without a running sshd may lack it (the service makes it at boot).
  if (geteuid() == 0 && access("/run/sshd", F_OK) != 0 && mkdir("/run/sshd", 0755) != 0 && errno != EEXIST) {
    return utils::Failf("mkdir /run/sshd: {}", std::strerror(errno));
  }
  if (auto k = MakeKey("host_ed25519", "ed25519", "", false); !k) return std::unexpected(k.error());
  if (auto k = MakeKey("client_ed25519", "ed25519", "", true); !k) return std::unexpected(k.error());
  // A few tries: the free port may be taken by someone else before sshd binds it.
  utils::Result<void> last = utils::Fail("not started");
  // last starts as an error so that the first attempt runs; the loop ends at a success or after
  // three failures, and the last error is returned. Each attempt picks a new port.
  for (int i = 0; i < 3 && !last; ++i) last = Launch();
  return last;
}

utils::Result<void> Sshd::Launch() {
  auto port = FreePort();
  if (!port) return std::unexpected(port.error());
  port_ = *port;
  const std::string config = dir_ + "/sshd_config";
  {
    // The enclosing block closes the file, and so flushes it, before the server is started to read
    // it.
    std::ofstream out(config);
    out << "Port " << port_ << "\n"
        << "ListenAddress 127.0.0.1\n"
        << "HostKey " << dir_ << "/host_ed25519\n"
        << "AuthorizedKeysFile " << dir_ << "/authorized_keys\n"
        << "PidFile " << dir_ << "/sshd.pid\n"
        << "UsePAM no\n"
        << "StrictModes no\n"
        << "MaxStartups 100\n"
        << "MaxSessions 100\n"
        << "PubkeyAuthentication yes\n"
        << "PasswordAuthentication no\n"
        << "KbdInteractiveAuthentication no\n"
        << "PermitRootLogin prohibit-password\n"
        << "LogLevel VERBOSE\n"
        // Sessions start in a home of the fixture's own, so the account's shell start-up
        // files (which may be slow or print) play no part.
        << "SetEnv HOME=" << dir_ << "/home\n"
        << extra_config_ << "\n";
    if (!out) return utils::Fail("cannot write sshd_config");
  }
  known_line_ = "[127.0.0.1]:" + std::to_string(port_) + " " + Slurp(dir_ + "/host_ed25519.pub");
  while (!known_line_.empty() && known_line_.back() == '\n') known_line_.pop_back();
  {
    std::ofstream out(KnownHosts());
    out << known_line_ << "\n";
  }
  const std::string log = dir_ + "/sshd.log";
  // With -D the server stays in the foreground, so this pid is the server's own; -e sends its log
  // to standard error, which Spawn directs into the log file.
  auto pid = Spawn({kSshd, "-D", "-e", "-f", config}, log);
  if (!pid) return std::unexpected(pid.error());
  pid_ = *pid;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < deadline;) {
    int status = 0;
    // Notices a server that died at once, for example because its port was taken, without waiting
    // out the ten seconds. This call has reaped it, so pid_ is cleared lest Stop signal an
    // unrelated process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return utils::Failf("sshd exited at start: {}", Slurp(log));
    }
    if (Accepts(port_)) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Ends the silent server before the next attempt overwrites pid_.
  Stop();
  return utils::Failf("sshd did not listen on 127.0.0.1:{}: {}", port_, Slurp(log));
}

}  // namespace tkctl::testing
