// Start-up cost of the built tkctl: `tkctl version` run as a separate process again and again,
// in a temporary home with a configuration file, as a user would run it. Reports the wall time
// per run, the CPU time per run (from wait4's resource usage) and the program's peak resident
// set size. Run:
//   build/bench/tk_startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// TKCTL_BENCH_BINARY=<path> measures another build of the program (an older one, say) in its
// place. The shared libraries the program maps show with `ldd build/cmd/tkctl`, and the
// dynamic loader's relocation work with `LD_DEBUG=statistics build/cmd/tkctl version`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/spawn.h"

namespace {

using tkctl::bench::CpuSeconds;
using tkctl::bench::PeakRssKiB;
using tkctl::bench::RunOnce;

// The configuration the version command loads. When it names no project, loading it looks
// the name up on the platform (here a closed port of the loopback address), so that run
// includes loading the HTTP library.
std::string Config(bool with_project_name) {
  return std::string(R"({"profile": "prod", "rest_endpoint": "127.0.0.1:9", "ops_endpoint": "127.0.0.1:9",)") +
         (with_project_name ? R"( "project_id": "p1", "project_name": "default",)" : "") +
         R"( "api_key": "bench-key", "api_secret": "bench-secret"})";
}

void BM_Version(benchmark::State& state) {
  tkctl::bench::Home home("tkctl-startup-bench", Config(state.range(0) == 1));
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
    cpu_seconds += CpuSeconds(usage);
  }
  // CPU time (user and system) per run: unlike the wall time, hardly moved by other load.
  state.counters["cpu_ms"] = benchmark::Counter(cpu_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB(args, env)) / 1024.0;
}
BENCHMARK(BM_Version)->ArgName("project_named")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
