#include "utils/proc.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>


namespace tkctl::utils::proc {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string EnvName(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

// The child's environment: the one it inherits, with the caller's entries and PATH put over
// same-named ones.
std::vector<std::string> ChildEnvironment(const Environment& env, const Options& options, const std::string& path) {
  std::vector<std::string> over = options.env;
  over.push_back("PATH=" + path);
  std::vector<std::string> out;
  for (auto& e : env.Entries()) {
    std::string name = EnvName(e);
    bool replaced = false;
    for (const auto& o : over) replaced = replaced || EnvName(o) == name;
    if (!replaced) out.push_back(std::move(e));
  }
  out.insert(out.end(), over.begin(), over.end());
  return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Pipe ends closed when the object goes, on every path out of Run.
struct Fd {
  int fd = -1;
  ~Fd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool MakePipe(Fd& read_end, Fd& write_end) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end.fd = fds[0];
  write_end.fd = fds[1];
  return true;
}

void Append(std::string& out, bool& truncated, const char* data, std::size_t n, std::size_t max) {
  std::size_t room = out.size() < max ? max - out.size() : 0;
  if (n > room) truncated = true;
  out.append(data, n < room ? n : room);
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(int in, int out, int err, int report, const char* dir, const char* file, char* const* argv,
                            char* const* envp, const sigset_t* mask) {
  signal(SIGPIPE, SIG_DFL);
  pthread_sigmask(SIG_SETMASK, mask, nullptr);
  if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || (dir[0] != '\0' && ::chdir(dir) != 0)) {
    int e = errno;
    (void)!::write(report, &e, sizeof e);
    ::_exit(127);
  }
  ::execve(file, argv, envp);
  int e = errno;
  (void)!::write(report, &e, sizeof e);
  ::_exit(127);
}

// Feeds stdin and drains stdout and stderr until both close. SIGPIPE is blocked in this thread
// meanwhile, so a child that exits without reading its input gives EPIPE, not a dead parent.
void Pump(Fd& in, Fd& out, Fd& err, std::string_view input, Output& result, std::size_t max,
          std::ostream* pass_through) {
  sigset_t pipe_set, old;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
  sigset_t pending;
  sigpending(&pending);
  bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  std::size_t written = 0;
  if (input.empty()) in.Close();
  if (in.fd >= 0) ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) | O_NONBLOCK);
  char buf[65536];
  while (out.fd >= 0 || err.fd >= 0) {
    pollfd fds[3];
    int n = 0;
    int idx_in = -1, idx_out = -1, idx_err = -1;
    if (in.fd >= 0) fds[idx_in = n++] = {in.fd, POLLOUT, 0};
    if (out.fd >= 0) fds[idx_out = n++] = {out.fd, POLLIN, 0};
    if (err.fd >= 0) fds[idx_err = n++] = {err.fd, POLLIN, 0};
    if (::poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (idx_in >= 0 && fds[idx_in].revents != 0) {
      ssize_t w = ::write(in.fd, input.data() + written, input.size() - written);
      if (w > 0) written += static_cast<std::size_t>(w);
      if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.Close();
    }
    auto drain = [&](int idx, Fd& fd, std::string& text, bool& truncated) {
      if (idx < 0 || fds[idx].revents == 0) return;
      ssize_t r = ::read(fd.fd, buf, sizeof buf);
      if (r > 0 && pass_through != nullptr) {
        pass_through->write(buf, r);
        pass_through->flush();
      } else if (r > 0) {
        Append(text, truncated, buf, static_cast<std::size_t>(r), max);
      } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
        fd.Close();
      }
    };
    drain(idx_out, out, result.stdout_text, result.stdout_truncated);
    drain(idx_err, err, result.stderr_text, result.stderr_truncated);
  }
  in.Close();

  if (!was_pending) {
    timespec zero{0, 0};
    while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool PlainArgument(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::strchr("-_./=:,@+%", c) != nullptr;
    if (!plain) return false;
  }
  return true;
}

std::string BaseName(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string DefaultSearchPath(const Environment& env) {
  std::string out = env.Lookup("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  auto tools = env.Lookup(kToolsPathVariable);
  if (tools && !tools->empty()) out = *tools + ":" + out;
  return out;
}

std::optional<std::string> LookPath(std::string_view name, std::string_view path) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::string file(name);
    return IsExecutableFile(file) ? std::optional(file) : std::nullopt;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string dir(path.substr(start, end - start));
    // An empty entry is the current directory, as in a shell's search.
    std::string file = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
    if (IsExecutableFile(file)) return file;
    start = end + 1;
  }
  return std::nullopt;
}

Result<Output> Run(const std::vector<std::string>& argv, const Environment& inherited, const Options& options) {
  if (argv.empty()) return Fail("run: no program given");
  std::string path = options.path ? *options.path : DefaultSearchPath(inherited);
  auto file = LookPath(argv[0], path);
  if (!file) return Failf("run {}: executable file not found in $PATH", argv[0]);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = ChildEnvironment(inherited, options, path);
  std::vector<char*> arg_ptrs = Pointers(args);
  std::vector<char*> env_ptrs = Pointers(env);

  Fd in_r, in_w, out_r, out_w, err_r, err_w, rep_r, rep_w;
  if (!MakePipe(in_r, in_w) || !MakePipe(out_r, out_w) || !MakePipe(err_r, err_w) || !MakePipe(rep_r, rep_w)) {
    return Failf("run {}: pipe: {}", argv[0], std::strerror(errno));
  }
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  pid_t pid = ::fork();
  if (pid < 0) return Failf("run {}: fork: {}", argv[0], std::strerror(errno));
  if (pid == 0) {
    ExecChild(in_r.fd, out_w.fd, err_w.fd, rep_w.fd, options.dir.c_str(), file->c_str(), arg_ptrs.data(),
              env_ptrs.data(), &mask);
  }
  in_r.Close();
  out_w.Close();
  err_w.Close();
  rep_w.Close();

  // The report pipe closes on a successful exec; an errno arrives on it when exec failed.
  int exec_errno = 0;
  ssize_t got;
  do {
    got = ::read(rep_r.fd, &exec_errno, sizeof exec_errno);
  } while (got < 0 && errno == EINTR);

  Output result;
  if (got <= 0) Pump(in_w, out_r, err_r, options.stdin_text, result, options.max_output, options.pass_through);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Failf("run {}: wait: {}", argv[0], std::strerror(errno));
  }
  if (got > 0) return Failf("run {}: {}", argv[0], std::strerror(exec_errno));
  if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

std::string Tail(std::string_view text, std::size_t max_bytes) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() <= max_bytes) return std::string(text);
  std::string_view tail = text.substr(text.size() - max_bytes);
  // Start at a line's beginning when the cut leaves one in the kept part.
  auto nl = tail.find('\n');
  if (nl != std::string_view::npos && nl + 1 < tail.size()) tail.remove_prefix(nl + 1);
  return std::string(tail);
}

Result<void> CheckExit(std::string_view tool, const Output& output) {
  std::string name = BaseName(tool);
  if (output.exit_status == 0) return {};
  if (output.exit_status < 0) return Failf("{} was killed by signal {}", name, output.signal);
  std::string tail = Tail(output.stderr_text);
  if (tail.empty()) return Failf("{} failed (exit status {})", name, output.exit_status);
  return Failf("{} failed (exit status {}): {}", name, output.exit_status, tail);
}

Result<Output> RunChecked(const std::vector<std::string>& argv, const Environment& env, const Options& options) {
  auto out = Run(argv, env, options);
  if (!out) return out;
  if (auto ok = CheckExit(argv[0], *out); !ok) return Fail(ok.error());
  return out;
}

std::string Describe(const std::vector<std::string>& argv, const std::vector<std::size_t>& secret_indices) {
  std::string line;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    if (i > 0) line += ' ';
    bool secret = false;
    for (std::size_t s : secret_indices) secret = secret || s == i;
    if (secret) {
      line += "<redacted>";
    } else if (PlainArgument(argv[i])) {
      line += argv[i];
    } else {
      line += '\'';
      for (char c : argv[i]) {
        if (c == '\'') {
          line += "'\\''";
        } else {
          line += c;
        }
      }
      line += '\'';
    }
  }
  return line;
}

}  // namespace tkctl::utils::proc
