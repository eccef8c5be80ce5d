// libFuzzer target of the provider documents read from a stored v2 cluster: no spec.config text
// may crash the GKE or the bare-metal reading, nor the writing back of what was read; the same
// bytes read as a binary stored record go through both status conversions. Replayed over
// testdata/fuzz in CTest, whose generated/ folder holds the documents the conversions write from
// their tests' hub clusters, filled documents of both families and stored records whose status
// holds every condition type in each condition status (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"
#ifndef TKCTL_FUZZ_BUILD
#include <string_view>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/doc_seeds_testing.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace cc = tkctl::hub::storage::infra::clusterconversion;
  static tkctl::common::liblog::Logger quiet({}, [](std::string_view) {}, [] { return tkctl::record::Time{}; });
  tkctl::types::infra::v2::Cluster stored;
  stored.spec.config.assign(reinterpret_cast<const char*>(data), size);

  tkctl::types::hub::infrapb::Cluster gke;
  if (cc::gke::ConvertToHub(&gke, &stored, quiet)) {
    tkctl::types::infra::v2::Cluster back;
    (void)cc::gke::ConvertFromHub(&back, &gke);
  }
  tkctl::types::hub::infrapb::Cluster bm;
  bm.spec.emplace();
  if (cc::eksabm::ConvertToHub(bm.spec.get(), &stored, quiet)) {
    tkctl::types::infra::v2::Cluster back;
    (void)cc::eksabm::ConvertFromHub(&back, &bm);
  }
  // The same bytes as a binary stored record, through both status conversions.
  tkctl::types::infra::v2::Cluster record;
  if (record.Unmarshal(std::string_view(reinterpret_cast<const char*>(data), size))) {
    tkctl::types::hub::infrapb::ClusterStatus status;
    tkctl::utils::FakeClock clock;
    (void)cc::gke::ConvertToHubStatus(&status, &record, clock);
    (void)cc::eksabm::ConvertToHubStatus(&status, &record);
  }
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace cc = ::tkctl::hub::storage::infra::clusterconversion;
namespace v2 = ::tkctl::types::infra::v2;
namespace gkedoc = ::tkctl::types::infra::v2::gkecommon;
namespace bmdoc = ::tkctl::types::infra::v2::eksabmcommon;
using ::tkctl::record::testutil::FilledRecord;
using ::tkctl::types::common::TovikConditionStatus;

// A filled GKE document whose typed members hold values the reading tells from one another: the location
// type (`zonal` or `regional`), the upgrade strategy of each pool (one of each), the managed
// driver installation and the taint effects in their several spellings; everything else is
// filled. The configuration is filled deeper than the document, so that the pools' machines,
// accelerators and driver installations are reached.
gkedoc::GkeClusterConfig FilledGke(std::string_view location_type, std::string_view effect_a,
                                   std::string_view effect_b) {
  gkedoc::GkeClusterConfig d = FilledRecord<gkedoc::GkeClusterConfig>();
  gkedoc::GkeConfig& config = d.spec.get()->config.emplace() = FilledRecord<gkedoc::GkeConfig>(5);
  config.location.get()->type = location_type;
  config.network.get()->networkAccess.get()->privacy = "private";
  const char* strategies[] = {"SURGE", "BLUE_GREEN"};
  for (size_t i = 0; i < config.nodePools.size(); ++i) {
    gkedoc::GkeNodePool& pool = config.nodePools[i];
    pool.upgradeSettings.get()->strategy = strategies[i % 2];
    for (auto& a : pool.machineConfig.get()->accelerators) a.driverInstallation.get()->type = "google-managed";
    auto& taints = pool.nodeMetadata.get()->nodeTaints;
    for (size_t k = 0; k < taints.size(); ++k) taints[k].effect = k % 2 == 0 ? effect_a : effect_b;
  }
  return d;
}

// A stored cluster whose status holds one condition of every type, node-pool condition type and
// firewall condition type, all in one condition status: one such record per status, so that
// the digest of the last operation meets each status.
v2::Cluster StatusOf(TovikConditionStatus status) {
  v2::Cluster c;
  c.metadata.displayName = "shown";
  c.status.health.clusterID = "cid";
  c.status.controlPlaneK8sVersion = "1.29";
  c.status.controlPlaneK8sVersionLastSyncTime = tkctl::record::Time::Unix(50);
  const auto time = tkctl::record::Time::Unix(100, 5);
  const std::string reason = "Reason " + String(status);
  for (int32_t type : cc::docseeds::EnumValues(v2::ClusterConditionType_table))
    c.status.conditions.push_back({.type = static_cast<v2::ClusterConditionType>(type), .status = status,
                                   .lastUpdated = time, .reason = reason, .duration = "2s"});
  auto& pool = c.status.nodepool_conditions.emplace_back();
  pool.name = "pool";
  pool.k8sVersion = "1.28";
  for (int32_t type : cc::docseeds::EnumValues(v2::NodePoolConditionType_table))
    pool.conditions.push_back({.type = static_cast<v2::NodePoolConditionType>(type), .status = status,
                               .lastUpdated = time, .reason = reason, .duration = "1s"});
  auto& firewall = c.status.firewall_conditions.emplace_back();
  firewall.name = "fw";
  for (int32_t type : cc::docseeds::EnumValues(v2::FirewallConditionType_table))
    firewall.conditions.push_back({.type = static_cast<v2::FirewallConditionType>(type), .status = status,
                                   .lastUpdated = time, .reason = reason});
  return c;
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  // The documents the conversions write from the hub clusters their tests start from.
  cc::docseeds::AddConverted(seeds, "gke.tests-hub.yaml", cc::gke::gketesting::kHubCluster, cc::gke::ConvertFromHub);
  cc::docseeds::AddConverted(seeds, "eksabm.tests-hub.yaml", cc::eksabm::eksabmtesting::kHubCluster,
                             cc::eksabm::ConvertFromHub);
  // Filled documents: every field of the two document families.
  cc::docseeds::AddDocument(seeds, "gke.filled-zonal.yaml", FilledGke("zonal", "NoSchedule", "NO_EXECUTE"));
  cc::docseeds::AddDocument(seeds, "gke.filled-regional.yaml", FilledGke("Regional", " prefernoschedule ", "Evict"));
  cc::docseeds::AddDocument(seeds, "eksabm.filled.yaml", FilledRecord<bmdoc::EksaBmClusterConfig>(6));
  // The binary stored record the status conversions read: filled, and one per condition status.
  cc::docseeds::AddBinary(seeds, "cluster.filled.bin", FilledRecord<v2::Cluster>());
  for (int32_t status : cc::docseeds::EnumValues(tkctl::types::common::TovikConditionStatus_table)) {
    const auto s = static_cast<TovikConditionStatus>(status);
    cc::docseeds::AddBinary(seeds, "cluster.status-" + String(s) + ".bin", StatusOf(s));
  }
  return seeds;
}
#endif
