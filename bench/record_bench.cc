// Encode and decode of the same records with our engine and with libprotobuf's generated code,
// side by side; the run ends with the ratio ours/theirs per operation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <google/protobuf/util/json_util.h>
#include "utils/json/nlohmann.h"

#include "proto/types/common/common.rec.h"
#include "proto/types/config/config.rec.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "types/common/common.pb.h"
#include "types/config/config.pb.h"
#include "types/hub/eaaspb/resource_template.pb.h"
#include "types/hub/infrapb/cluster.pb.h"

namespace {

using tkctl::record::Time;
namespace ours = tkctl::types::common;
namespace pb = corvane::common::types::v2;
namespace config = tkctl::types::config;
namespace pb_config = corvane::config::types::v2;
namespace infra = tkctl::types::hub::infrapb;
namespace pb_infra = corvane::hub::types::infra;
namespace eaas = tkctl::types::hub::eaaspb;
namespace pb_eaas = corvane::hub::types::eaas;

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

// A workload as stored, with everything its listing shows: placement, files, a published
// snapshot with its cluster lists and conditions, the projects and containers it runs.
config::Workload Workload() {
  config::Workload w;
  w.typeMeta.kind = "Workload";
  w.typeMeta.apiVersion = "config.corvane.dev/v2";
  w.metadata = Meta();
  auto& spec = w.spec;
  spec.namespace_ = "payments";
  spec.placement.placementType = static_cast<decltype(spec.placement.placementType)>(2);
  spec.placement.clusterSelector = "env=prod,tier in (web,api)";
  for (int i = 0; i < 4; ++i) spec.placement.clusterLabels.push_back({"label-" + std::to_string(i), "value"});
  spec.placement.fleets = {"fleet-a", "fleet-b"};
  spec.placement.autoPublish = true;
  spec.artifactType = static_cast<decltype(spec.artifactType)>(3);
  for (int i = 0; i < 3; ++i) {
    config::File f;
    f.name = "file://values-" + std::to_string(i) + ".yaml";
    f.payload = std::string(600, static_cast<char>('a' + i));
    f.fileType = static_cast<decltype(f.fileType)>(1);
    f.ordinal = i;
    spec.artifactFiles.push_back(std::move(f));
  }
  spec.repositoryRef = "charts";
  spec.extra.maxHistory = 10;
  spec.extra.usePlacementName = true;
  auto& st = w.status;
  st.publishPending = true;
  st.lastPublishedRevision = 42;
  for (int i = 0; i < 3; ++i) st.projects.push_back({"", "p" + std::to_string(i)});
  for (int c = 0; c < 4; ++c) {
    config::ClusterContainersInfo info;
    info.clusterName = "cluster-" + std::to_string(c);
    for (int k = 0; k < 3; ++k)
      info.containerInfoList.push_back({"Deployment", "payments-api", "api-" + std::to_string(k),
                                        "registry.example/payments/api:v1.2." + std::to_string(k)});
    st.clusterContainersInfoList.push_back(std::move(info));
  }
  auto& snap = st.snapshot.emplace();
  snap.metadata = Meta();
  snap.spec.namespace_ = "payments";
  snap.spec.workloadName = "payments-api";
  auto& ss = snap.status;
  ss.revision = 42;
  for (int i = 0; i < 3; ++i) {
    config::WorkloadSnapshotCondition cond;
    cond.type = static_cast<decltype(cond.type)>(i + 1);
    cond.status = static_cast<decltype(cond.status)>(1);
    cond.lastUpdated = Time::Unix(1714979289 + i);
    cond.reason = "deployed";
    ss.conditions.push_back(std::move(cond));
  }
  for (int c = 0; c < 6; ++c) {
    config::ClusterMeta m{"", "cluster-" + std::to_string(c), "", false, {"10.0.0." + std::to_string(c)}};
    ss.assignedClusters.push_back(m);
    ss.deployedClusters.push_back(m);
    if (c % 2) ss.readyClusters.push_back(m);
  }
  return w;
}

// Reads a text file of the schema tests' fixtures.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TKCTL_INFRA_TESTDATA) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A GKE cluster of the hub with a full status (every provider's part filled in), labels and
// annotations, and several node pools: the largest record the client sends and receives.
infra::Cluster HubCluster() {
  auto doc = nlohmann::ordered_json::parse(Fixture("gke_cluster.json"));
  doc["status"] = nlohmann::ordered_json::parse(Fixture("cluster_status_full.json"));
  for (int i = 0; i < 6; ++i) {
    doc["metadata"]["labels"]["app.kubernetes.io/label-" + std::to_string(i)] = "value-" + std::to_string(i);
    doc["metadata"]["annotations"]["note-" + std::to_string(i)] = std::string(60, 'n');
  }
  auto& pools = doc["spec"]["config"]["nodePools"];
  auto pool = pools[0];
  for (int i = 1; i < 5; ++i) {
    pool["name"] = "pool-" + std::to_string(i);
    pools.push_back(pool);
  }
  infra::Cluster c;
  if (auto read = c.UnmarshalJSON(doc.dump()); !read) {
    std::fprintf(stderr, "the hub cluster fixture does not read: %s\n", read.error().Text().c_str());
    std::abort();
  }
  return c;
}

// A resource template with every field filled three records deep (lists of two, maps of one,
// one member of each oneof group), in the form both JSON codecs read back.
eaas::ResourceTemplate ResourceTemplate() {
  eaas::ResourceTemplate r;
  tkctl::record::testutil::Fill(eaas::ResourceTemplate::kTable, &r, 3, true);
  tkctl::record::testutil::MakeJsonSafe(eaas::ResourceTemplate::kTable, &r);
  return r;
}

template <class Ours, class Theirs>
struct Pair {
  Ours ours;
  Theirs theirs;
  std::string bytes;
  std::string json;     // our JSON form of the record
  std::string pb_json;  // libprotobuf's
  explicit Pair(Ours o) : ours(std::move(o)) {
    bytes = *ours.Marshal();
    if (!theirs.ParseFromString(bytes)) {
      std::fprintf(stderr, "libprotobuf does not read %s\n", std::string(Ours::XXX_MessageName()).c_str());
      std::abort();
    }
    auto ours_json = ours.MarshalJSON();
    Ours back;
    if (!ours_json || !back.UnmarshalJSON(*ours_json) ||
        !google::protobuf::util::MessageToJsonString(theirs, &pb_json).ok()) {
      std::fprintf(stderr, "no JSON round trip of %s\n", std::string(Ours::XXX_MessageName()).c_str());
      std::abort();
    }
    json = *ours_json;
  }
};

// Encode and decode of one record with each codec: Ours_Encode_<name>, Pb_Encode_<name>,
// Ours_Decode_<name> and Pb_Decode_<name> (the ratio report pairs them by those names). The
// record is made on first use, so that a filtered run makes only what it measures.
template <class Ours, class Theirs>
void RegisterPair(const std::string& name, const Pair<Ours, Theirs>& (*pair)()) {
  benchmark::RegisterBenchmark(("Ours_Encode_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(pair().ours.Marshal());
  });
  benchmark::RegisterBenchmark(("Pb_Encode_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(pair().theirs.SerializeAsString());
  });
  benchmark::RegisterBenchmark(("Ours_Decode_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Ours m;
      benchmark::DoNotOptimize(m.Unmarshal(pair().bytes));
    }
  });
  benchmark::RegisterBenchmark(("Pb_Decode_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Theirs m;
      benchmark::DoNotOptimize(m.ParseFromString(pair().bytes));
    }
  });
  // The JSON forms, each codec writing and reading its own (the texts differ in their keys
  // and number forms, not in what they hold).
  benchmark::RegisterBenchmark(("Ours_JsonWrite_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(pair().ours.MarshalJSON());
  });
  benchmark::RegisterBenchmark(("Pb_JsonWrite_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      std::string out;
      benchmark::DoNotOptimize(google::protobuf::util::MessageToJsonString(pair().theirs, &out));
      benchmark::DoNotOptimize(out);
    }
  });
  benchmark::RegisterBenchmark(("Ours_JsonRead_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Ours m;
      benchmark::DoNotOptimize(m.UnmarshalJSON(pair().json));
    }
  });
  benchmark::RegisterBenchmark(("Pb_JsonRead_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Theirs m;
      benchmark::DoNotOptimize(google::protobuf::util::JsonStringToMessage(pair().pb_json, &m));
    }
  });
  // A copy of the record, its held records and lists with it.
  benchmark::RegisterBenchmark(("Ours_Copy_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Ours m(pair().ours);
      benchmark::DoNotOptimize(m);
    }
  });
  benchmark::RegisterBenchmark(("Pb_Copy_" + name).c_str(), [pair](benchmark::State& s) {
    for (auto _ : s) {
      Theirs m(pair().theirs);
      benchmark::DoNotOptimize(m);
    }
  });
}

const Pair<ours::TovikMeta, pb::TovikMeta>& MetaPair() {
  static Pair<ours::TovikMeta, pb::TovikMeta> p(Meta());
  return p;
}
const Pair<ours::QueryOptions, pb::QueryOptions>& QueryPair() {
  static Pair<ours::QueryOptions, pb::QueryOptions> p(Query());
  return p;
}
const Pair<config::Workload, pb_config::Workload>& WorkloadPair() {
  static Pair<config::Workload, pb_config::Workload> p(Workload());
  return p;
}
const Pair<infra::Cluster, pb_infra::Cluster>& ClusterPair() {
  static Pair<infra::Cluster, pb_infra::Cluster> p(HubCluster());
  return p;
}
const Pair<eaas::ResourceTemplate, pb_eaas::ResourceTemplate>& TemplatePair() {
  static Pair<eaas::ResourceTemplate, pb_eaas::ResourceTemplate> p(ResourceTemplate());
  return p;
}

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
  RegisterPair("TovikMeta", &MetaPair);
  RegisterPair("QueryOptions", &QueryPair);
  RegisterPair("Workload", &WorkloadPair);
  RegisterPair("HubCluster", &ClusterPair);
  RegisterPair("ResourceTemplate", &TemplatePair);
  benchmark::Initialize(&argc, argv);
  // Colours only on a terminal, so that a saved or piped report stays plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
