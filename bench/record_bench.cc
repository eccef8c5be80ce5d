// Encode and decode of the same records with our engine and with libprotobuf's generated code,
// side by side; the run ends with the ratio ours/theirs per operation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "proto/types/common/common.rec.h"
#include "types/common/common.pb.h"

namespace {

using tkctl::record::Time;
namespace ours = tkctl::types::common;
namespace pb = corvane::common::types::v2;

ours::TovikMeta Meta() {
  ours::TovikMeta m;
  m.name = "payments-api";
  m.displayName = "Payments API";
  m.createdAt = Time::Unix(1714979289, 123456789);
  m.modifiedAt = Time::Unix(1714979300);
  for (int i = 0; i < 6; ++i) m.labels["app.kubernetes.io/label-" + std::to_string(i)] = "value-" + std::to_string(i);
  m.annotations["note"] = std::string(200, 'x');
  auto& r = m.requestMeta;
  r.organizationID = 1234567;
  r.partnerID = 42;
  r.projectID = 987654321;
  r.username = "someone@example.com";
  r.groups = {"admins", "dev", "ops"};
  r.is_org_admin["org"] = true;
  for (int i = 0; i < 8; ++i) r.namespaces.push_back(ours::NamespaceData{"p" + std::to_string(i), "ns", "viewer", "name"});
  r.project.emplace().roles = {ours::ProjectRole{"p1", "admin"}, ours::ProjectRole{"p2", "viewer"}};
  m.urlScope = "project/abc";
  m.ID = "k1m2n3p";
  return m;
}

ours::QueryOptions Query() {
  ours::QueryOptions q;
  q.name = "cluster-1";
  q.selector = "env=prod";
  q.organizationID = 9;
  q.projectID = 77;
  q.count = 100;
  q.limit = 50;
  q.globalScope = true;
  q.orderBy = "name";
  q.groups = {"a", "b"};
  q.labels = {{"env", "prod"}, {"tier", "web"}};
  q.caller = "svc";
  return q;
}

template <class Ours, class Theirs>
struct Pair {
  Ours ours;
  Theirs theirs;
  std::string bytes;
  explicit Pair(Ours o) : ours(std::move(o)) {
    bytes = *ours.Marshal();
    theirs.ParseFromString(bytes);
  }
};

const auto& MetaPair() {
  static Pair<ours::TovikMeta, pb::TovikMeta> p(Meta());
  return p;
}
const auto& QueryPair() {
  static Pair<ours::QueryOptions, pb::QueryOptions> p(Query());
  return p;
}

void Ours_Encode_TovikMeta(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(MetaPair().ours.Marshal());
}
void Pb_Encode_TovikMeta(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(MetaPair().theirs.SerializeAsString());
}
void Ours_Decode_TovikMeta(benchmark::State& s) {
  for (auto _ : s) {
    ours::TovikMeta m;
    benchmark::DoNotOptimize(m.Unmarshal(MetaPair().bytes));
  }
}
void Pb_Decode_TovikMeta(benchmark::State& s) {
  for (auto _ : s) {
    pb::TovikMeta m;
    benchmark::DoNotOptimize(m.ParseFromString(MetaPair().bytes));
  }
}
void Ours_Encode_QueryOptions(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(QueryPair().ours.Marshal());
}
void Pb_Encode_QueryOptions(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(QueryPair().theirs.SerializeAsString());
}
void Ours_Decode_QueryOptions(benchmark::State& s) {
  for (auto _ : s) {
    ours::QueryOptions m;
    benchmark::DoNotOptimize(m.Unmarshal(QueryPair().bytes));
  }
}
void Pb_Decode_QueryOptions(benchmark::State& s) {
  for (auto _ : s) {
    pb::QueryOptions m;
    benchmark::DoNotOptimize(m.ParseFromString(QueryPair().bytes));
  }
}
BENCHMARK(Ours_Encode_TovikMeta);
BENCHMARK(Pb_Encode_TovikMeta);
BENCHMARK(Ours_Decode_TovikMeta);
BENCHMARK(Pb_Decode_TovikMeta);
BENCHMARK(Ours_Encode_QueryOptions);
BENCHMARK(Pb_Encode_QueryOptions);
BENCHMARK(Ours_Decode_QueryOptions);
BENCHMARK(Pb_Decode_QueryOptions);

// Collects the times to print ours/theirs ratios after the usual report: of the median when
// runs are repeated (--benchmark_repetitions), as the machine's noise is what repeats are for.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions opts) : ConsoleReporter(opts) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      times_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratio ours/libprotobuf (CPU time; aim <= 1.2):\n");
    for (const auto& [name, t] : times_) {
      if (name.rfind("Ours_", 0) != 0) continue;
      auto it = times_.find("Pb_" + name.substr(5));
      if (it != times_.end() && it->second > 0) std::printf("  %-24s %.2f\n", name.substr(5).c_str(), t / it->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Colours only on a terminal, so that a saved or piped report stays plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
