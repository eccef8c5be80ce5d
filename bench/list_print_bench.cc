// Printing a long list: `tkctl get cluster` (and `get pipeline --v3`, `get opaconstraint`) as a table, with -o json
// and with -o yaml, against a loopback platform that answers the project's cluster listing with 1,000 or 10,000 clusters
// of about 4 KiB each; the same with --v3, whose listing is of the current Cluster kind (the
// schema tests' GKE cluster with a full status, about 5 KiB each) and whose table looks each
// cluster's project and REST record up. The real program runs as a separate process, as a user would run it;
// reported per form and size: the CPU time of one run (user and system, from wait4), its peak
// resident set size, the reply's size and the ratio of the two. Run:
//   build/bench/tk_list_print_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// TKCTL_BENCH_BINARY=<path> measures another build of the program in its place;
// TKCTL_BENCH_SERVER_CPU=<n> and TKCTL_BENCH_CLIENT_CPU=<m> run the server's threads on core n
// and the program on core m, and TKCTL_BENCH_BUSY=1 (with a client core) adds each case again
// with a CPU-bound program on the program's core (busy:1 beside busy:0: a long reply is read in
// many waits, and the wall time shows what each wait costs there);
// TKCTL_BENCH_REPLY_DIR=<dir> keeps the replies there (see KeepReplies); bench/list_print_floor.py
// prints them in each form with python, the floor each form's time is compared with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "bench/cluster_replies.h"
#include "bench/spawn.h"
#include "tests/fakeplatform/fake_platform.h"

namespace {

namespace fp = tkctl::fakeplatform;
using nlohmann::json;
using tkctl::bench::ClusterItem;
using tkctl::bench::ListReply;
using tkctl::bench::V3ListReply;

// One pipeline of the current Pipeline kind's listing: five stages of several types, each with
// its variables and edges to the stages after it, and two triggers (about 3 KiB).
json PipelineItem(int i) {
  const std::string n = std::to_string(i);
  json stages = json::array();
  const char* types[] = {"Approval", "DeployWorkload", "DeployWorkload", "Approval", "DeployWorkload"};
  for (int k = 0; k < 5; ++k) {
    const std::string stage = "stage-" + std::to_string(k);
    json next = json::array();
    if (k + 1 < 5) next.push_back({{"name", "stage-" + std::to_string(k + 1)}, {"weight", 1}});
    if (k + 2 < 5) next.push_back({{"name", "stage-" + std::to_string(k + 2)}, {"weight", 2}});
    json config = k % 3 == 0 ? json{{"type", "Email"},
                                    {"approvers", json::array({json{{"userName", "ops-" + n + "@example.com"}}})},
                                    {"timeout", "120s"}}
                             : json{{"workload", "web-" + n + "-" + std::to_string(k)}};
    stages.push_back({{"name", stage}, {"type", types[k]}, {"config", config},
                      {"variables", json::array({json{{"name", "REGION"}, {"type", "String"}, {"value", "us-east-" + std::to_string(k)}},
                                                 json{{"name", "REPLICAS"}, {"type", "Number"}, {"value", std::to_string(k + 2)}}})},
                      {"next", next}});
  }
  json triggers = json::array();
  triggers.push_back({{"type", "Cron"}, {"name", "nightly-" + n},
                      {"config", {{"cronExpression", "0 2 * * *"},
                                  {"repo", {{"provider", "Github"}, {"repository", "repo-" + n},
                                            {"revision", "main"}}}}}});
  return {{"apiVersion", "gitops.plexora/v3"},
          {"kind", "Pipeline"},
          {"metadata", {{"name", "pipeline-" + n}, {"project", "alpha"}, {"description", "Pipeline number " + n},
                        {"labels", {{"env", i % 2 ? "prod" : "staging"}, {"team", "team-" + std::to_string(i % 17)}}}}},
          {"spec", {{"active", i % 3 != 0}, {"stages", stages},
                    {"variables", json::array({json{{"name", "OWNER"}, {"type", "String"}, {"value", "team-" + n}}})},
                    {"triggers", triggers}}},
          {"status", {{"conditions", json::array({json{{"type", "PipelineReady"}, {"status", "Success"},
                                                      {"lastUpdated", "2024-05-07T10:11:12Z"},
                                                      {"reason", "validated"}}})}}}};
}

std::string PipelineListReply(int count) {
  json items = json::array();
  for (int i = 0; i < count; ++i) items.push_back(PipelineItem(i));
  return json{{"apiVersion", "gitops.plexora/v3"}, {"kind", "PipelineList"},
              {"metadata", {{"count", count}}}, {"items", std::move(items)}}
      .dump();
}

// One OPA constraint (a governance kind) of the project's listing: an artifact from a
// repository, uploaded files or a chart, with labels and a description (about 0.5 KiB).
json ConstraintItem(int i) {
  const std::string n = std::to_string(i);
  json artifact;
  switch (i % 3) {
    case 0:
      artifact = {{"type", "Yaml"},
                  {"artifact", {{"repository", "policies-" + std::to_string(i % 7)}, {"revision", "main"},
                                {"paths", json::array({json{{"name", "constraints/c-" + n + ".yaml"}},
                                                       json{{"name", "constraints/common.yaml"}}})}}}};
      break;
    case 1:
      artifact = {{"type", "Yaml"}, {"artifact", {{"paths", json::array({json{{"name", "file://c-" + n + ".yaml"}}})}}}};
      break;
    default:
      artifact = {{"type", "Helm"}, {"artifact", {{"repository", "charts"}, {"revision", "v" + n}}}};
  }
  return {{"apiVersion", "opa.plexora/v3"},
          {"kind", "OPAConstraint"},
          {"metadata", {{"name", "constraint-" + n}, {"project", "alpha"}, {"description", "Constraint number " + n},
                        {"labels", {{"env", i % 2 ? "prod" : "staging"}, {"team", "team-" + std::to_string(i % 17)}}},
                        {"modifiedAt", "2024-05-07T10:11:12.5Z"}}},
          {"spec", {{"version", "v" + std::to_string(i % 9)}, {"artifact", artifact}}}};
}

std::string ConstraintListReply(int count) {
  json items = json::array();
  for (int i = 0; i < count; ++i) items.push_back(ConstraintItem(i));
  return json{{"apiVersion", "opa.plexora/v3"}, {"kind", "OPAConstraintList"}, {"metadata", {{"count", count}}},
              {"items", std::move(items)}}
      .dump();
}

// The platform of one list size: its replies built once and answered to every listing. A
// look-up of one cluster by name (the --v3 table's) is answered with one cluster.
struct Platform {
  explicit Platform(int count)
      : server(fp::FakePlatform::Options{}), reply(ListReply(count)), v3_reply(V3ListReply(count)),
        one_reply(ClusterItem(0).dump()), pipelines_reply(PipelineListReply(count)),
        constraints_reply(ConstraintListReply(count)) {
    if (!server.Start()) return;
    started = true;
    server.AddProject("p1", "alpha");
    server.Route("GET", "/edge/v1/projects/([^/]+)/edges/",
                 [this](fp::FakePlatform&, const fp::Request& req, const std::smatch&) {
                   fp::Response r;
                   r.body = req.params.count("name") ? one_reply : reply;
                   return r;
                 });
    server.Route("GET", "/apis/infra.plexora/v3/projects/([^/]+)/clusters",
                 [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                   fp::Response r;
                   r.body = v3_reply;
                   return r;
                 });
    server.Route("GET", "/apis/gitops.plexora/v3/projects/([^/]+)/pipelines",
                 [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                   fp::Response r;
                   r.body = pipelines_reply;
                   return r;
                 });
    server.Route("GET", "/apis/opa.plexora/v3/projects/([^/]+)/opaconstraints",
                 [this](fp::FakePlatform&, const fp::Request&, const std::smatch&) {
                   fp::Response r;
                   r.body = constraints_reply;
                   return r;
                 });
  }
  fp::FakePlatform server;
  std::string reply;
  std::string v3_reply;
  std::string one_reply;
  std::string pipelines_reply;
  std::string constraints_reply;
  bool started = false;
};

// With TKCTL_BENCH_REPLY_DIR set, each reply is written there once (clusters-<n>.json,
// v3-clusters-<n>.json, v3-pipelines-<n>.json, opaconstraints-<n>.json), for measuring other
// programs on the same bytes.
void KeepReplies(const Platform& p, int count) {
  const char* dir = std::getenv("TKCTL_BENCH_REPLY_DIR");
  if (dir == nullptr || *dir == '\0') return;
  const std::string n = std::to_string(count);
  for (const auto& [name, body] : {std::pair{"clusters-", &p.reply}, std::pair{"v3-clusters-", &p.v3_reply},
                                   std::pair{"v3-pipelines-", &p.pipelines_reply},
                                   std::pair{"opaconstraints-", &p.constraints_reply}})
    std::ofstream(std::string(dir) + "/" + name + n + ".json", std::ios::binary) << *body;
}

Platform& PlatformOf(int count) {
  static std::map<int, std::unique_ptr<Platform>> platforms;
  auto& p = platforms[count];
  if (!p) {
    p = std::make_unique<Platform>(count);
    KeepReplies(*p, count);
  }
  return *p;
}

// state.range(0): the number of items, state.range(1): 1 with a CPU-bound program on the
// client's core; the resource and form are the benchmark's argument list ("cluster",
// "pipeline" or "opaconstraint", then the flags).
void PrintList(benchmark::State& state, std::vector<std::string> form) {
  Platform& platform = PlatformOf(static_cast<int>(state.range(0)));
  if (!platform.started) {
    state.SkipWithError("the loopback platform did not start");
    return;
  }
  const int client_core = tkctl::bench::CoreFrom("TKCTL_BENCH_CLIENT_CPU");
  const bool busy = state.range(1) == 1;
  if (busy && client_core < 0) {
    state.SkipWithError("a busy core needs TKCTL_BENCH_CLIENT_CPU");
    return;
  }
  tkctl::bench::BusyCore spinner(busy ? client_core : -1);
  tkctl::bench::Home home("tkctl-list-bench", tkctl::bench::PlatformConfig(platform.server.Endpoint()));
  std::vector<std::string> env{"HOME=" + home.Path(), "USERPROFILE=" + home.Path(), "PATH=/usr/bin:/bin"};
  const char* other = std::getenv("TKCTL_BENCH_BINARY");
  std::vector<std::string> args{other && *other ? other : TKCTL_BINARY, "get"};
  args.insert(args.end(), form.begin(), form.end());
  double cpu_seconds = 0;
  for (auto _ : state) {
    rusage usage{};
    int code = tkctl::bench::RunOnCore(client_core, args, env, &usage);
    if (code != 0) {
      state.SkipWithError(("tkctl get " + form[0] + " exited with " + std::to_string(code)).c_str());
      return;
    }
    cpu_seconds += tkctl::bench::CpuSeconds(usage);
  }
  const double peak = static_cast<double>(tkctl::bench::PeakRssKiB(args, env)) / 1024.0;
  const bool v3 = std::find(form.begin(), form.end(), "--v3") != form.end();
  const std::string& sent = form[0] == "pipeline"        ? platform.pipelines_reply
                            : form[0] == "opaconstraint" ? platform.constraints_reply
                            : v3                         ? platform.v3_reply
                                                         : platform.reply;
  const double reply = static_cast<double>(sent.size()) / (1024.0 * 1024.0);
  // CPU time (user and system) per run: unlike the wall time, hardly moved by the server's
  // work or other load.
  state.counters["cpu_ms"] = benchmark::Counter(cpu_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = peak;
  state.counters["reply_MiB"] = reply;
  state.counters["peak_per_reply"] = peak / reply;
}

// Each size quiet, and with TKCTL_BENCH_BUSY=1 busy too.
void Sizes(benchmark::internal::Benchmark* b, const char* items) {
  b->ArgNames({items, "busy"});
  for (int count : {1000, 10000}) {
    b->Args({count, 0});
    if (tkctl::bench::BusyCasesWanted()) b->Args({count, 1});
  }
}
void Clusters(benchmark::internal::Benchmark* b) { Sizes(b, "clusters"); }
void Pipelines(benchmark::internal::Benchmark* b) { Sizes(b, "pipelines"); }
void Constraints(benchmark::internal::Benchmark* b) { Sizes(b, "constraints"); }

BENCHMARK_CAPTURE(PrintList, table, std::vector<std::string>{"cluster"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, json, std::vector<std::string>{"cluster", "-o", "json"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, yaml, std::vector<std::string>{"cluster", "-o", "yaml"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, v3_table, std::vector<std::string>{"cluster", "--v3"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, v3_json, std::vector<std::string>{"cluster", "--v3", "-o", "json"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, v3_yaml, std::vector<std::string>{"cluster", "--v3", "-o", "yaml"})
    ->Apply(Clusters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, pipeline_v3_table, std::vector<std::string>{"pipeline", "--v3"})
    ->Apply(Pipelines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, pipeline_v3_json, std::vector<std::string>{"pipeline", "--v3", "-o", "json"})
    ->Apply(Pipelines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, pipeline_v3_yaml, std::vector<std::string>{"pipeline", "--v3", "-o", "yaml"})
    ->Apply(Pipelines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
// A governance kind's table: each row read from the constraint's record.
BENCHMARK_CAPTURE(PrintList, opaconstraint_table, std::vector<std::string>{"opaconstraint"})
    ->Apply(Constraints)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK_CAPTURE(PrintList, opaconstraint_json, std::vector<std::string>{"opaconstraint", "-o", "json"})
    ->Apply(Constraints)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  // The server's threads start from this one and keep its core.
  tkctl::bench::PinThisThread(tkctl::bench::CoreFrom("TKCTL_BENCH_SERVER_CPU"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
