// Tables whose rows each need a request of their own, the built program run as a separate
// process against a loopback platform (HTTPS, kept-alive connections), 1,000 and 10,000 rows:
//   v3_cluster_table          `get cluster --v3`: each cluster's project by name, then its REST
//                             record by name, one after another (two signed requests a row)
//   workload_detailed_status  `status workload web --detailed`: the events of the workload's
//                             namespace on each cluster (one signed request a row)
// Reported per size: the wall time of one run, its CPU time (user and system, from wait4), the
// requests and connections the server saw, the look-ups' round trips per second as the server
// saw them arrive (first to last look-up) and the lead (lead_ms: from the listing asked for to
// the first look-up, the time the rows take to read before any look-up may go out). Beside the
// --v3 table, the floor: a client that does nothing but the same signed requests in the same
// order on one kept-alive libcurl handle (this program run with --floor); the gap between the
// two is what the program adds to a round trip. Run:
//   build/bench/tk_row_lookup_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// TKCTL_BENCH_BINARY=<path> measures another build of the program in its place. With
// TKCTL_BENCH_SERVER_CPU=<n> and TKCTL_BENCH_CLIENT_CPU=<m> the server's threads run on core n
// and the client (the program, or the floor) on core m; the same core for both shows the round
// trips without a processor waking for each of them. TKCTL_BENCH_BUSY=1 (with a client core)
// adds each case again with a CPU-bound program on the client's core (busy:1 beside busy:0).
//
// More modes serve bench/row_lookup_compare.py, which runs builds side by side against one
// server:
//   tk_row_lookup_bench --serve <clusters> [<download MiB>]
//                                            the platform: prints "endpoint <host:port>", then
//                                            answers each line "journal" on its input with
//                                            "<requests> <connections> <look-ups> <first to last
//                                            look-up, microseconds> <refused signatures> <the
//                                            table's first request (the listing) to its first
//                                            look-up, microseconds>" of what it saw since the last
//                                            such line, and each line "targets" with the number
//                                            of those requests and then "<method> <target>" for
//                                            each, in the order they came. Besides the tables it
//                                            serves the REST cluster listing (the edges without a
//                                            name) and an access report "report-1" of the given
//                                            size (default 64) to download.
//   tk_row_lookup_bench --floor <base-url> <clusters>   the floor client alone
//   tk_row_lookup_bench --replay <base-url> <file>       the floor of any command: the
//                                            requests of a file of "<method> <target>" lines, in
//                                            its order, on one kept-alive handle, each signed (the
//                                            typed road's with its key), the replies read whole
//   tk_row_lookup_bench --curl-config <base-url> <file> <config>
//                                            writes a configuration with which the curl program
//                                            (curl -K <config>) makes the same requests, signed
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

constexpr size_t kDefaultDownloadBytes = size_t{64} << 20;

// The platform of one size: the current Cluster kind's listing, one cluster for a look-up of
// a cluster by name, the project for the search by name, and a workload whose detailed status
// names every cluster; the look-ups' first and last arrival are kept.
class LookupPlatform {
 public:
  LookupPlatform(int count, size_t download_bytes)
      : server_(fp::FakePlatform::Options{}), list_(tkctl::bench::V3ListReply(count)),
        rest_list_(tkctl::bench::ListReply(count)), one_(tkctl::bench::ClusterItem(0).dump()),
        workload_status_(WorkloadStatusReply(count)), download_(DownloadBody(download_bytes)) {
    if (!server_.Start()) return;
    started_ = true;
    server_.AddProject("p1", "alpha");
    server_.Route("GET", "/apis/infra.plexora/v3/projects/([^/]+)/clusters",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    Listed();
                    return Body(list_);
                  });
    // A cluster by name (the --v3 table's look-up), or the project's REST cluster listing.
    server_.Route("GET", "/edge/v1/projects/([^/]+)/edges/",
                  [this](fp::FakePlatform&, const fp::Request& req, const std::smatch&) {
                    if (req.params.count("name") == 0) {
                      Listed();
                      return Body(rest_list_);
                    }
                    Seen();
                    return Body(one_);
                  });
    // An access report to download: the listing that names it, then its file.
    server_.Route("GET", "/v2/ostrel/accessreports",
                  [](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    return Body(R"({"reports":[{"reportID":"r1","file_name":"report-1.csv","format":"csv"}],)"
                                R"("count":1})");
                  });
    server_.Route("GET", "/v2/ostrel/accessreports/report/([^/]+)/download",
                  [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                    Listed();
                    fp::Response r = Body(download_);
                    r.content_type = "text/csv";
                    r.headers.push_back({"Content-Disposition", "attachment; filename=report-1.csv"});
                    return r;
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
  // What the server saw since the last call; its requests' "<method> <target>" are kept for
  // Targets().
  Counts Take() {
    Counts c;
    const auto journal = server_.Journal();
    server_.ClearJournal();
    std::set<std::string> connections;
    targets_.clear();
    for (const auto& r : journal) {
      targets_.push_back(r.method + " " + r.target);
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
  const std::vector<std::string>& Targets() const { return targets_; }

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

  // A download's body: lines of a CSV report, cut to the size.
  static std::string DownloadBody(size_t bytes) {
    std::string body;
    body.reserve(bytes + 64);
    for (size_t row = 0; body.size() < bytes; ++row)
      body += "user-" + std::to_string(row) + "@example.com,project-" + std::to_string(row % 97) +
              ",PROJECT_ADMIN,2024-05-06T07:08:09Z\n";
    body.resize(bytes);
    return body;
  }

  // The table's listing (the cluster list, the workload's status) or a download was asked for.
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
  std::string rest_list_;
  std::string one_;
  std::string workload_status_;
  std::string download_;
  std::vector<std::string> targets_;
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
  if (!p) p = std::make_unique<LookupPlatform>(count, kDefaultDownloadBytes);
  return *p;
}

using tkctl::bench::CoreFrom;
using tkctl::bench::PinThisThread;

// Runs args on the client's core.
int RunOnClientCore(const std::vector<std::string>& args, const std::vector<std::string>& env, rusage* usage) {
  return tkctl::bench::RunOnCore(CoreFrom("TKCTL_BENCH_CLIENT_CPU"), args, env, usage);
}

// The headers of a request as the program sends them: signed, or the typed road's key.
std::optional<std::vector<std::string>> RequestHeaders(const std::string& host, const std::string& target) {
  tkctl::authprofile::Headers headers;
  if (target.starts_with("/apis/")) {
    headers.Add("X-Api-Key", "test-api-key");
  } else {
    headers.Add("Key", "test-api-key");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    if (!tkctl::authprofile::SignRequest(headers, host, "", "test-api-key", "test-api-secret", now)) return std::nullopt;
  }
  std::vector<std::string> lines;
  for (const auto& [name, value] : headers.Entries()) lines.push_back(name + ": " + value);
  return lines;
}

// "<method> <target>" apart.
bool SplitRequest(const std::string& request, std::string& method, std::string& target) {
  const size_t blank = request.find(' ');
  if (blank == std::string::npos) return false;
  method = request.substr(0, blank);
  target = request.substr(blank + 1);
  return true;
}

// The floor of a command: its requests, "<method> <target>" each, made in the same order on one
// kept-alive handle and signed as the program signs them (the typed road's with its key
// instead), each reply read whole and nothing read from it but its status.
int Replay(const std::string& base_url, const std::vector<std::string>& requests) {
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
  for (const std::string& request : requests) {
    std::string method, target;
    if (!SplitRequest(request, method, target)) return 2;
    const auto headers = RequestHeaders(host, target);
    if (!headers) return 1;
    curl_slist* list = nullptr;
    for (const auto& line : *headers) list = curl_slist_append(list, line.c_str());
    const std::string url = base_url + target;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    body.clear();
    const CURLcode rc = curl_easy_perform(h);
    curl_slist_free_all(list);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK || status < 200 || status > 299) return 1;
  }
  curl_easy_cleanup(h);
  return 0;
}

// A configuration for the curl program that makes the same requests, each with its headers
// signed now (the signatures hold for minutes): `curl -K <file>` then makes them all in one run,
// on one kept-alive connection, its replies thrown away.
int CurlConfig(const std::string& base_url, const std::vector<std::string>& requests, const std::string& path) {
  // A quoted value of curl's configuration escapes its quotes and backslashes.
  auto quoted = [](const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  };
  std::ofstream out(path);
  const std::string host = base_url.substr(base_url.find("://") + 3);
  out << "silent\ninsecure\nfail\n";
  for (size_t i = 0; i < requests.size(); ++i) {
    std::string method, target;
    if (!SplitRequest(requests[i], method, target)) return 2;
    const auto headers = RequestHeaders(host, target);
    if (!headers) return 1;
    if (i > 0) out << "next\nsilent\ninsecure\nfail\n";
    out << "url = " << quoted(base_url + target) << "\nrequest = " << quoted(method) << "\noutput = \"/dev/null\"\n";
    for (const auto& line : *headers) out << "header = " << quoted(line) << "\n";
  }
  return out.good() ? 0 : 2;
}

// The --v3 table's floor: its listing, then the two look-ups a cluster, the project's then the
// cluster's.
int Floor(const std::string& base_url, int count) {
  std::vector<std::string> requests{"GET /apis/infra.plexora/v3/projects/p1/clusters"};
  for (int i = 0; i < count; ++i) {
    requests.push_back("GET /auth/v1/projects/?q=alpha");
    requests.push_back("GET /edge/v1/projects/p1/edges/?name=cluster-" + std::to_string(i) + "&user_agent=");
  }
  return Replay(base_url, requests);
}

std::vector<std::string> RequestsOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> requests;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) requests.push_back(line);
  return requests;
}

// The server alone, for runs of other programs against it (see the file's comment).
int Serve(int count, size_t download_bytes) {
  PinThisThread(CoreFrom("TKCTL_BENCH_SERVER_CPU"));
  LookupPlatform platform(count, download_bytes);
  if (!platform.Started()) return 1;
  std::cout << "endpoint " << platform.Endpoint() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "targets") {
      std::cout << platform.Targets().size() << "\n";
      for (const auto& t : platform.Targets()) std::cout << t << "\n";
      std::cout << std::flush;
      continue;
    }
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

// The floor's look-ups per second for this platform, measured once per size, quiet and busy.
double FloorRate(LookupPlatform& platform, int count, bool busy) {
  static std::map<std::pair<int, bool>, double> rates;
  if (auto it = rates.find({count, busy}); it != rates.end()) return it->second;
  platform.Take();
  rusage usage{};
  const int code = RunOnClientCore({Self(), "--floor", platform.BaseURL(), std::to_string(count)}, {}, &usage);
  const auto seen = platform.Take();
  const double rate = code == 0 && seen.lookup_span_us > 0 ? (seen.lookups - 1) / seen.lookup_span_us * 1e6 : 0;
  return rates[{count, busy}] = rate;
}

// state.range(0): the number of rows (clusters), state.range(1): 1 with a CPU-bound program on
// the client's core; `args` the command after the program's name.
// The floor is measured beside the --v3 table only: its requests are the table's look-ups.
void RowTable(benchmark::State& state, std::vector<std::string> args) {
  const int count = static_cast<int>(state.range(0));
  LookupPlatform& platform = PlatformOf(count);
  if (!platform.Started()) {
    state.SkipWithError("the loopback platform did not start");
    return;
  }
  const bool busy = state.range(1) == 1;
  if (busy && CoreFrom("TKCTL_BENCH_CLIENT_CPU") < 0) {
    state.SkipWithError("a busy core needs TKCTL_BENCH_CLIENT_CPU");
    return;
  }
  tkctl::bench::BusyCore spinner(busy ? CoreFrom("TKCTL_BENCH_CLIENT_CPU") : -1);
  const bool v3_table = args == std::vector<std::string>{"get", "cluster", "--v3"};
  const double floor = v3_table ? FloorRate(platform, count, busy) : 0;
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

// Each size quiet, and with TKCTL_BENCH_BUSY=1 busy too.
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"clusters", "busy"});
  for (int count : {1000, 10000}) {
    b->Args({count, 0});
    if (tkctl::bench::BusyCasesWanted()) b->Args({count, 1});
  }
}

// The current Cluster kind's table: a cluster's project, then its REST record, one after another.
BENCHMARK_CAPTURE(RowTable, v3_cluster_table, std::vector<std::string>{"get", "cluster", "--v3"})
    ->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
// A workload's detailed status: the events of its namespace on each cluster, one request a cluster.
BENCHMARK_CAPTURE(RowTable, workload_detailed_status, std::vector<std::string>{"status", "workload", "web", "--detailed"})
    ->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--serve" && (argc == 3 || argc == 4))
    return Serve(std::atoi(argv[2]), argc == 4 ? static_cast<size_t>(std::atol(argv[3])) << 20 : kDefaultDownloadBytes);
  if (mode == "--floor" && argc == 4) return Floor(argv[2], std::atoi(argv[3]));
  if (mode == "--replay" && argc == 4) return Replay(argv[2], RequestsOf(argv[3]));
  if (mode == "--curl-config" && argc == 5) return CurlConfig(argv[2], RequestsOf(argv[3]), argv[4]);
  PinThisThread(CoreFrom("TKCTL_BENCH_SERVER_CPU"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
