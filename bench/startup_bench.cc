// Start-up cost of the built tkctl: `tkctl version` run as a separate process again and again,
// in a temporary home with a configuration file, as a user would run it. Reports the wall time
// per run, the CPU time per run (from wait4's resource usage) and the program's peak resident
// set size. Run:
//   build/bench/tk_startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// TKCTL_BENCH_BINARY=<path> measures another build of the program (an older one, say) in its
// place. The shared libraries the program maps show with `ldd build/cmd/tkctl`, and the
// dynamic loader's relocation work with `LD_DEBUG=statistics build/cmd/tkctl version`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A home with a configuration the version command loads, removed when the process ends. When
// the configuration names no project, loading it looks the name up on the platform (here a
// closed port of the loopback address), so that run includes loading the HTTP library.
class Home {
 public:
  explicit Home(bool with_project_name) {
    dir_ = fs::temp_directory_path() / ("tkctl-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / ".tovik" / "cli");
    std::ofstream(dir_ / ".tovik" / "cli" / "config.json")
        << R"({"profile": "prod", "rest_endpoint": "127.0.0.1:9", "ops_endpoint": "127.0.0.1:9",)"
        << (with_project_name ? R"( "project_id": "p1", "project_name": "default",)" : "")
        << R"( "api_key": "bench-key", "api_secret": "bench-secret"})" << "\n";
  }
  ~Home() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Runs argv with stdout and stderr on /dev/null and the given environment; returns the exit
// status and fills *usage. -1 when the program could not be started.
// The null-terminated array of C strings that exec takes, over texts that outlive it.
std::vector<char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const auto& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

int RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env, rusage* usage) {
  std::vector<char*> argv = CStrings(args);
  std::vector<char*> envp = CStrings(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (::wait4(pid, &status, 0, usage) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// state.range(0): 1 when the configuration names its project (no request at all).
// The program's own peak resident set size in KiB (VmHWM of its memory map, read when it is
// about to exit, under ptrace). wait4's ru_maxrss cannot tell it: exec carries the spawning
// process's high-water mark over into the child's. -1 when it cannot be measured.
long PeakRssKiB(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv = CStrings(args);
  std::vector<char*> envp = CStrings(env);
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  long peak = -1;
  int status = 0;
  // Stopped at the exec; then run to the exit event, where the memory map is still there.
  if (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
      if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(in, line);)
          if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
      }
      int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
  }
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) ::waitpid(pid, &status, 0);
  return peak;
}

void BM_Version(benchmark::State& state) {
  Home home(state.range(0) == 1);
  std::vector<std::string> env{"HOME=" + home.Path(), "USERPROFILE=" + home.Path(), "PATH=/usr/bin:/bin"};
  const char* other = std::getenv("TKCTL_BENCH_BINARY");
  std::vector<std::string> args{other && *other ? other : TKCTL_BINARY, "version"};
  double cpu_seconds = 0;
  for (auto _ : state) {
    rusage usage{};
    int code = RunOnce(args, env, &usage);
    if (code != 0) {
      state.SkipWithError(("tkctl version exited with " + std::to_string(code)).c_str());
      break;
    }
    cpu_seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  // CPU time (user and system) per run: unlike the wall time, hardly moved by other load.
  state.counters["cpu_ms"] = benchmark::Counter(cpu_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB(args, env)) / 1024.0;
}
BENCHMARK(BM_Version)->ArgName("project_named")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
