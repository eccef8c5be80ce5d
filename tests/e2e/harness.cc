#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tkctl::tests::e2e {
namespace fs = std::filesystem;

const std::string& TkctlPath() {
  static const std::string path = TKCTL_BINARY;
  return path;
}

Env::Env() {
  std::string base = (fs::temp_directory_path() / "tkctl-e2e-XXXXXX").string();
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  home_ = buf.data();
  workdir_ = home_;
  const char* path = std::getenv("PATH");
  env_["PATH"] = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  env_["HOME"] = home_;
  env_["USERPROFILE"] = home_;
  env_["TMPDIR"] = fs::temp_directory_path().string();
  env_["LANG"] = "C.UTF-8";
}

Env::~Env() {
  std::error_code ec;
  fs::remove_all(home_, ec);
}

std::string Env::WriteFile(std::string_view relative_path, std::string_view content) const {
  fs::path p = fs::path(home_) / relative_path;
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  f.close();
  ::chmod(p.c_str(), 0600);
  return p.string();
}

std::string Env::ConfigPath() const { return (fs::path(home_) / ".tovik" / "cli" / "config.json").string(); }

std::string Env::WriteConfig(const nlohmann::ordered_json& config) const {
  return WriteFile(".tovik/cli/config.json", config.dump(3) + "\n");
}

RunResult Env::Run(const std::vector<std::string>& args, std::string_view stdin_text) const {
  std::vector<std::string> argv{TkctlPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, stdin_text);
}

Args::Args(std::initializer_list<std::string_view> args) : std::vector<std::string>(args.begin(), args.end()) {}

RunResult Env::Run(std::initializer_list<std::string_view> args, std::string_view stdin_text) const {
  return Run(std::vector<std::string>(args.begin(), args.end()), stdin_text);
}

RunResult Env::RunMeasured(const std::vector<std::string>& args) const {
  const std::string peak_file = home_ + "/.peak-rss";
  std::vector<std::string> argv{TK_PEAKMEM_BIN, peak_file, TkctlPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult result = RunProgram(argv);
  const std::string peak = ReadFile(peak_file);
  if (!peak.empty()) result.peak_rss_kib = std::strtol(peak.c_str(), nullptr, 10);
  fs::remove(peak_file);
  return result;
}

RunResult Env::RunProgram(const std::vector<std::string>& argv, std::string_view stdin_text) const {
  RunResult result;
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, workdir_.c_str());

  std::vector<std::string> env_strings;
  for (const auto& [k, v] : env_) env_strings.push_back(k + "=" + v);
#if defined(__SANITIZE_ADDRESS__)
  // Tests that preload a library of their own (the pause recorder) would otherwise stop the
  // sanitizer build's program before it starts.
  if (!env_.contains("ASAN_OPTIONS")) env_strings.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
#endif
  std::vector<char*> envp, cargv;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (auto& s : argv_copy) cargv.push_back(s.data());
  cargv.push_back(nullptr);

  // Look the program up on the run's PATH, not the test's.
  std::string program = argv_copy[0];
  if (program.find('/') == std::string::npos) {
    auto it = env_.find("PATH");
    std::stringstream dirs(it == env_.end() ? "" : it->second);
    for (std::string dir; std::getline(dirs, dir, ':');) {
      std::string candidate = dir + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) {
        program = candidate;
        break;
      }
    }
  }

  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    result.err = std::string("spawn failed: ") + std::strerror(rc);
    return result;
  }

  ::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  int in_fd = in[1];
  if (stdin_text.empty()) {
    ::close(in_fd);
    in_fd = -1;
  } else {
    ::fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + timeout;
  bool out_open = true, err_open = true;
  char buf[65536];
  while (out_open || err_open) {
    std::vector<pollfd> fds;
    if (out_open) fds.push_back({out[0], POLLIN, 0});
    if (err_open) fds.push_back({err[0], POLLIN, 0});
    if (in_fd >= 0) fds.push_back({in_fd, POLLOUT, 0});
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    int n = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    for (const auto& p : fds) {
      if (p.revents == 0) continue;
      if (p.fd == in_fd) {
        ssize_t w = ::write(in_fd, stdin_text.data() + written, stdin_text.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 || written >= stdin_text.size()) {
          ::close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      ssize_t r = ::read(p.fd, buf, sizeof buf);
      std::string& sink = p.fd == out[0] ? result.out : result.err;
      if (r > 0) {
        sink.append(buf, static_cast<std::size_t>(r));
      } else {
        (p.fd == out[0] ? out_open : err_open) = false;
      }
    }
  }
  if (in_fd >= 0) ::close(in_fd);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}

nlohmann::ordered_json LoadableConfig() {
  return {{"profile", "prod"},
          {"rest_endpoint", "127.0.0.1:9"},
          {"ops_endpoint", "127.0.0.1:9"},
          {"api_key", "e2e-key"},
          {"api_secret", "e2e-secret"}};
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace tkctl::tests::e2e
