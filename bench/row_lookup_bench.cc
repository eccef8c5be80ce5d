// Tables whose rows each need a request of their own, the built program run as a separate
// process against a loopback platform (HTTPS, kept-alive connections), 1,000 and 10,000 rows:
//   v3_cluster_table          `get cluster --v3`: each cluster's project by name, then its REST
//                             record by name, one after another (two signed requests a row)
//   workload_detailed_status  `status workload web --detailed`: the events of the workload's
//                             namespace on each cluster (one signed request a row)
// Reported per size: the wall time of one run, its CPU time (user and system, from wait4), the
// requests and connections the server saw, the look-ups' round trips per second as the server
// saw them arrive (first to last look-up) and the lead (lead_ms: from the listing asked for to
// the first look-up, the time the rows take to read before any look-up may go out). Beside the --v3 table, the floor: a client that
// does nothing but the same signed look-ups in the same order on one kept-alive libcurl handle
// (this program run with --floor); the gap between the two is what the program adds to a round
// trip. Run:
//   build/bench/tk_row_lookup_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// TKCTL_BENCH_BINARY=<path> measures another build of the program in its place. With
// TKCTL_BENCH_SERVER_CPU=<n> and TKCTL_BENCH_CLIENT_CPU=<m> the server's threads run on core n
// and the client (the program, or the floor) on core m; the same core for both shows the round
// trips without a processor waking for each of them.
//
// Two more modes serve bench/row_lookup_compare.py, which runs builds side by side against one
// server:
//   tk_row_lookup_bench --serve <clusters>   the platform: prints "endpoint <host:port>", then
//                                            answers each line "journal" on its input with
//                                            "<requests> <connections> <look-ups> <first to last
//                                            look-up, microseconds> <refused signatures> <the
//                                            table's first request (the listing) to its first
//                                            look-up, microseconds>" of what it saw since the last
//                                            such line
//   tk_row_lookup_bench --floor <base-url> <clusters>   the floor client alone
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bench/cluster_replies.h"
#include "bench/spawn.h"
#include "pkg/services/authprofile/signer.h"
#include "tests/fakeplatform/fake_platform.h"

namespace {

namespace fp = tkctl::fakeplatform;
using Clock = std::chrono::steady_clock;

// The platform of one size: the current Cluster kind's listing, one cluster for a look-up of
// a cluster by name, the project for the search by name, and a workload whose detailed status
// names every cluster; the look-ups' first and last arrival are kept.
class LookupPlatform {
 public:
  explicit LookupPlatform(int count)
      : server_(fp::FakePlatform::Options{}), list_(tkctl::bench::V3ListReply(count)),
        one_(tkctl::bench::ClusterItem(0).dump()), workload_status_(WorkloadStatusReply(count)) {
    if (!server_.Start()) return;
    started_ = true;
    server_.AddProject("p1", "alpha");
    server_.Route("GET", "/apis/infra.plexora/v3/projects/([^/]+)/clusters",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    Listed();
                    return Body(list_);
                  });
    server_.Route("GET", "/edge/v1/projects/([^/]+)/edges/",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    Seen();
                    return Body(one_);
                  });
    server_.Route("GET", "/auth/v1/projects/", [this](fp::FakePlatform&, const fp::Request& req, const std::smatch&) {
      Seen();
      const auto q = req.params.find("q");
      const bool alpha = q != req.params.end() && std::string("alpha").find(q->second) != std::string::npos;
      return Body(alpha ? R"({"count":1,"next":null,"previous":null,"results":[{"id":"p1","name":"alpha"}]})"
                        : R"({"count":0,"next":null,"previous":null,"results":[]})");
    });
    // The detailed status of workload "web": its objects on each cluster, then the events of
    // each cluster's namespace, one request a cluster.
    server_.Route("GET", "/config/v1/projects/([^/]+)/workloads/list/basic_info/",
                  [](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    return Body(R"({"count":1,"result":[{"name":"web","id":"w1","type":"NativeHelm"}]})");
                  });
    server_.Route("GET", "/v2/scheduler/project/([^/]+)/workload/([^/]+)/status",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    Listed();
                    return Body(workload_status_);
                  });
    server_.Route("GET", "/v2/debug/kubectlview/project/([^/]+)/cluster/([^/]+)",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch& m) {
                    Seen();
                    return Body("LAST SEEN   TYPE     REASON    OBJECT        MESSAGE\n"
                                "2m          Normal   Pulled    pod/web-1     Container image pulled on " + m[2].str() + "\n");
                  });
  }

  bool Started() const { return started_; }
  std::string Endpoint() const { return server_.Endpoint(); }
  std::string BaseURL() const { return server_.BaseURL(); }

  struct Counts {
    size_t requests = 0;
    size_t connections = 0;
    size_t failed_signatures = 0;
    long lookups = 0;
    double lookup_span_us = 0;  // first look-up to last
    double lead_us = 0;         // the listing asked for to the first look-up: what the rows cost to read
  };
  // What the server saw since the last call.
  Counts Take() {
    Counts c;
    const auto journal = server_.Journal();
    server_.ClearJournal();
    std::set<std::string> connections;
    for (const auto& r : journal) {
      connections.insert(r.connection);
      if (!r.signature_ok && r.signed_request) ++c.failed_signatures;
    }
    c.requests = journal.size();
    c.connections = connections.size();
    std::lock_guard<std::mutex> lock(mu_);
    c.lookups = lookups_;
    if (lookups_ > 1) c.lookup_span_us = std::chrono::duration<double, std::micro>(last_ - first_).count();
    if (lookups_ > 0 && listed_) c.lead_us = std::chrono::duration<double, std::micro>(first_ - listed_at_).count();
    lookups_ = 0;
    listed_ = false;
    return c;
  }

 private:
  static fp::Response Body(std::string body) {
    fp::Response r;
    r.body = std::move(body);
    return r;
  }

  // The clusters of a workload's detailed status: one object a cluster, in namespace "apps".
  static std::string WorkloadStatusReply(int count) {
    nlohmann::json clusters = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      clusters.push_back(
          {{"clusterName", "cluster-" + std::to_string(i)},
           {"objectsSummaries",
            nlohmann::json::array({{{"objectName", "web"}, {"namespace", "apps"},
                                    {"objectStatus",
                                     {{"conditions", nlohmann::json::array({{{"type", "Available"}, {"status", "True"},
                                                                             {"reason", "MinimumReplicasAvailable"},
                                                                             {"message", "ready"}}})}}}}})}});
    }
    return nlohmann::json{{"clusters", clusters}}.dump();
  }

  // The table's listing (the cluster list, the workload's status) was asked for.
  void Listed() {
    const auto now = Clock::now();
    std::lock_guard<std::mutex> lock(mu_);
    listed_ = true;
    listed_at_ = now;
  }

  void Seen() {
    const auto now = Clock::now();
    std::lock_guard<std::mutex> lock(mu_);
    if (lookups_++ == 0) first_ = now;
    last_ = now;
  }

  fp::FakePlatform server_;
  std::string list_;
  std::string one_;
  std::string workload_status_;
  bool started_ = false;
  std::mutex mu_;
  long lookups_ = 0;
  Clock::time_point first_, last_;
  bool listed_ = false;
  Clock::time_point listed_at_;
};

LookupPlatform& PlatformOf(int count) {
  static std::map<int, std::unique_ptr<LookupPlatform>> platforms;
  auto& p = platforms[count];
  if (!p) p = std::make_unique<LookupPlatform>(count);
  return *p;
}

// The core an environment variable names, or -1.
int CoreFrom(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0' ? std::atoi(v) : -1;
}

void PinThisThread(int core) {
  if (core < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// Runs args on the client's core (a spawned process takes its spawner's cores): this thread
// moves there for the spawn and back.
int RunOnClientCore(const std::vector<std::string>& args, const std::vector<std::string>& env, rusage* usage) {
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  PinThisThread(CoreFrom("TKCTL_BENCH_CLIENT_CPU"));
  int code = tkctl::bench::RunOnce(args, env, usage);
  sched_setaffinity(0, sizeof before, &before);
  return code;
}

// The floor: the same two signed look-ups a cluster, the project's then the cluster's, on one
// kept-alive handle, nothing read from the replies but their status.
int Floor(const std::string& base_url, int count) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* h = curl_easy_init();
  if (h == nullptr) return 2;
  std::string body;
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
    static_cast<std::string*>(out)->append(d, s * n);
    return s * n;
  });
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  const std::string host = base_url.substr(base_url.find("://") + 3);
  auto get = [&](const std::string& path) {
    tkctl::authprofile::Headers headers;
    headers.Add("Key", "test-api-key");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    if (!tkctl::authprofile::SignRequest(headers, host, "", "test-api-key", "test-api-secret", now)) return false;
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers.Entries()) list = curl_slist_append(list, (name + ": " + value).c_str());
    const std::string url = base_url + path;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    body.clear();
    const CURLcode rc = curl_easy_perform(h);
    curl_slist_free_all(list);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return rc == CURLE_OK && status == 200;
  };
  for (int i = 0; i < count; ++i) {
    if (!get("/auth/v1/projects/?q=alpha")) return 1;
    if (!get("/edge/v1/projects/p1/edges/?name=cluster-" + std::to_string(i) + "&user_agent=")) return 1;
  }
  curl_easy_cleanup(h);
  return 0;
}

// The server alone, for runs of other programs against it (see the file's comment).
int Serve(int count) {
  PinThisThread(CoreFrom("TKCTL_BENCH_SERVER_CPU"));
  LookupPlatform platform(count);
  if (!platform.Started()) return 1;
  std::cout << "endpoint " << platform.Endpoint() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line != "journal") continue;
    const auto c = platform.Take();
    std::cout << c.requests << " " << c.connections << " " << c.lookups << " " << c.lookup_span_us << " "
              << c.failed_signatures << " " << c.lead_us << std::endl;
  }
  return 0;
}

std::string Self() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// The floor's look-ups per second for this platform, measured once per size.
double FloorRate(LookupPlatform& platform, int count) {
  static std::map<int, double> rates;
  if (auto it = rates.find(count); it != rates.end()) return it->second;
  platform.Take();
  rusage usage{};
  const int code = RunOnClientCore({Self(), "--floor", platform.BaseURL(), std::to_string(count)}, {}, &usage);
  const auto seen = platform.Take();
  const double rate = code == 0 && seen.lookup_span_us > 0 ? (seen.lookups - 1) / seen.lookup_span_us * 1e6 : 0;
  return rates[count] = rate;
}

// state.range(0): the number of rows (clusters); `args` the command after the program's name.
// The floor is measured beside the --v3 table only: its requests are the table's look-ups.
void RowTable(benchmark::State& state, std::vector<std::string> args) {
  const int count = static_cast<int>(state.range(0));
  LookupPlatform& platform = PlatformOf(count);
  if (!platform.Started()) {
    state.SkipWithError("the loopback platform did not start");
    return;
  }
  const bool v3_table = args == std::vector<std::string>{"get", "cluster", "--v3"};
  const double floor = v3_table ? FloorRate(platform, count) : 0;
  tkctl::bench::Home home("tkctl-row-lookup-bench", tkctl::bench::PlatformConfig(platform.Endpoint()));
  std::vector<std::string> env{"HOME=" + home.Path(), "USERPROFILE=" + home.Path(), "PATH=/usr/bin:/bin"};
  const char* other = std::getenv("TKCTL_BENCH_BINARY");
  args.insert(args.begin(), other && *other ? other : TKCTL_BINARY);
  double cpu_seconds = 0, rate = 0, lead_ms = 0;
  size_t requests = 0, connections = 0;
  platform.Take();
  for (auto _ : state) {
    rusage usage{};
    const int code = RunOnClientCore(args, env, &usage);
    if (code != 0) {
      state.SkipWithError(("tkctl " + args[1] + " " + args[2] + " exited with " + std::to_string(code)).c_str());
      return;
    }
    cpu_seconds += tkctl::bench::CpuSeconds(usage);
    const auto seen = platform.Take();
    requests += seen.requests;
    connections += seen.connections;
    if (seen.lookup_span_us > 0) rate += (seen.lookups - 1) / seen.lookup_span_us * 1e6;
    lead_ms += seen.lead_us / 1000;
  }
  using benchmark::Counter;
  state.counters["cpu_ms"] = Counter(cpu_seconds * 1000, Counter::kAvgIterations);
  state.counters["requests"] = Counter(static_cast<double>(requests), Counter::kAvgIterations);
  state.counters["connections"] = Counter(static_cast<double>(connections), Counter::kAvgIterations);
  state.counters["lookups_per_s"] = Counter(rate, Counter::kAvgIterations);
  state.counters["lead_ms"] = Counter(lead_ms, Counter::kAvgIterations);
  if (v3_table) state.counters["floor_lookups_per_s"] = floor;
}

// The current Cluster kind's table: a cluster's project, then its REST record, one after another.
BENCHMARK_CAPTURE(RowTable, v3_cluster_table, std::vector<std::string>{"get", "cluster", "--v3"})
    ->ArgName("clusters")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
// A workload's detailed status: the events of its namespace on each cluster, one request a cluster.
BENCHMARK_CAPTURE(RowTable, workload_detailed_status, std::vector<std::string>{"status", "workload", "web", "--detailed"})
    ->ArgName("clusters")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--serve" && argc == 3) return Serve(std::atoi(argv[2]));
  if (mode == "--floor" && argc == 4) return Floor(argv[2], std::atoi(argv[3]));
  PinThisThread(CoreFrom("TKCTL_BENCH_SERVER_CPU"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
