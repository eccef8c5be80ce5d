// Running the built tkctl as a separate process from a benchmark, as a user would: its exit
// status with the CPU time it used (wait4's resource usage), and its own peak resident set size;
// the cores a run is pinned to, and a CPU-bound program that keeps the client's core busy.
#pragma once

#include <fcntl.h>
#include <sched.h>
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

namespace tkctl::bench {

// The null-terminated array of C strings that exec takes, over texts that outlive it.
inline std::vector<char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (const auto& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

// Runs argv with stdout and stderr on /dev/null and the given environment; returns the exit
// status and fills *usage. -1 when the program could not be started.
inline int RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env, rusage* usage) {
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

// The core an environment variable names, or -1.
inline int CoreFrom(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0' ? std::atoi(v) : -1;
}

// Pins the calling thread (and what it spawns from then on) to one core; nothing for -1.
inline void PinThisThread(int core) {
  if (core < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// RunOnce on one core (a spawned process takes its spawner's cores): this thread moves there
// for the spawn and back. Any core for -1.
inline int RunOnCore(int core, const std::vector<std::string>& args, const std::vector<std::string>& env,
                     rusage* usage) {
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  PinThisThread(core);
  int code = RunOnce(args, env, usage);
  sched_setaffinity(0, sizeof before, &before);
  return code;
}

// A CPU-bound program on one core for as long as this object lives: the client's processor
// shared with a program that is always ready to run, as on a one-processor runner or pod that
// is also building. A client that gives its processor away before a wait then pays the
// program's time slice for it. Nothing for core -1.
class BusyCore {
 public:
  explicit BusyCore(int core) {
    if (core < 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      PinThisThread(core);
      volatile unsigned long spin = 0;
      for (;;) spin = spin + 1;
    }
  }
  ~BusyCore() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  BusyCore(const BusyCore&) = delete;
  BusyCore& operator=(const BusyCore&) = delete;

 private:
  pid_t pid_ = -1;
};

// Whether the benchmarks also run each case with the client's core busy (TKCTL_BENCH_BUSY=1;
// the client's core is TKCTL_BENCH_CLIENT_CPU, which a busy case needs).
inline bool BusyCasesWanted() {
  const char* v = std::getenv("TKCTL_BENCH_BUSY");
  return v != nullptr && std::string(v) == "1";
}

// User and system time of a resource usage, in seconds.
inline double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The program's own peak resident set size in KiB (VmHWM of its memory map, read when it is
// about to exit, under ptrace). wait4's ru_maxrss cannot tell it: exec carries the spawning
// process's high-water mark over into the child's. -1 when it cannot be measured.
inline long PeakRssKiB(const std::vector<std::string>& args, const std::vector<std::string>& env) {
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

// A temporary home (HOME and USERPROFILE of the runs) holding the program's configuration
// file, removed with everything below it when it goes.
class Home {
 public:
  Home(const std::string& name, const std::string& config_json) {
    dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / ".tovik" / "cli");
    std::ofstream(dir_ / ".tovik" / "cli" / "config.json") << config_json << "\n";
  }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  std::string Path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace tkctl::bench
