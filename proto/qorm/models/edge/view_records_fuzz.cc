// libFuzzer target of the decoders of the edge cluster views and node-group records (binary
// and JSON): no input may crash them; what decodes writes again to the same bytes, and every
// other writer takes it. Replayed over testdata/views_fuzz in CTest, whose generated/ folder
// holds a filled record of each type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/cluster_info_customer.rec.h"
#include "proto/qorm/models/edge/cluster_provision_customer.rec.h"
#include "proto/qorm/models/edge/dns_records.rec.h"
#include "proto/qorm/models/edge/edge_catalog.rec.h"
#include "proto/qorm/models/edge/edge_health.rec.h"
#include "proto/qorm/models/edge/edge_metro.rec.h"
#include "proto/qorm/models/edge/edge_nodegroup.rec.h"
#include "proto/qorm/models/edge/edge_partition.rec.h"
#include "proto/qorm/models/edge/edge_power_info.rec.h"
#include "proto/qorm/models/edge/edge_provision.rec.h"
#include "proto/qorm/models/edge/edge_resource.rec.h"
#include "proto/qorm/models/edge/edge_resources_ordinality.rec.h"
#include "proto/qorm/models/edge/minion_health.rec.h"
#include "proto/qorm/models/edge/node_ips.rec.h"
#include "proto/qorm/models/edge/project_cluster_customer.rec.h"
#include "proto/qorm/models/edge/project_edge.rec.h"
#include "proto/qorm/models/edge/project_provider.rec.h"
#include "proto/qorm/models/edge/records_fuzz.h"
#include "proto/qorm/models/edge/salt_log.rec.h"

namespace {

// Both decoders, and the protocol-buffers JSON mapping of what the binary form gives.
template <class T>
void Both(std::string_view in) {
  tkctl::record::FuzzBinary<T>(in);
  tkctl::record::FuzzJson<T>(in);
  T r;
  if (r.Unmarshal(in)) (void)tkctl::record::MarshalProtoJSON(T::kTable, &r);
}

template <class... T>
void BothEach(tkctl::record::Records<T...>, std::string_view in) {
  (Both<T>(in), ...);
}

namespace e = tkctl::edge;

using ViewRecords = tkctl::record::Records<
    e::ClusterVersionInfoData, e::ClusterUpgradeInfoData, e::ClusterSshKeyData, e::ClusterKubectlConfigDatav2,
    e::EdgeSshKeyData, e::ClusterKubectlConfigData, e::InfraProvisionDetails, e::WorkloadIdentityProvisionDetails,
    e::ProjectClusterData, e::ProjectEdgeData, e::ProjectProviderData, e::NodegroupData, e::NodeIpsData,
    e::DnsRecordData, e::EdgeHealthData, e::EdgeHealthSourcesData, e::MinionHealthData, e::EdgePowerInfoData,
    e::EdgeResourceData, e::EdgeResourceProviderParamsData, e::EdgeResourcesOrdinalityData, e::NodePartition,
    e::CatalogData, e::MetroData, e::EdgeSaltInvocationLogData>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  e::fuzzing::InstallIdsOnce();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  BothEach(ViewRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() { return e::fuzzing::BinaryAndJsonSeeds(ViewRecords{}); }
#endif
