// libFuzzer target of the decoders of the edge cluster views and node-group records (binary
// and JSON): no input may crash them; what decodes writes again to the same bytes, and every
// other writer takes it. Replayed over testdata/views_fuzz in CTest.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::edge;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  Both<e::ClusterVersionInfoData>(in);
  Both<e::ClusterUpgradeInfoData>(in);
  Both<e::ClusterSshKeyData>(in);
  Both<e::ClusterKubectlConfigDatav2>(in);
  Both<e::EdgeSshKeyData>(in);
  Both<e::ClusterKubectlConfigData>(in);
  Both<e::InfraProvisionDetails>(in);
  Both<e::WorkloadIdentityProvisionDetails>(in);
  Both<e::ProjectClusterData>(in);
  Both<e::ProjectEdgeData>(in);
  Both<e::ProjectProviderData>(in);
  Both<e::NodegroupData>(in);
  Both<e::NodeIpsData>(in);
  Both<e::DnsRecordData>(in);
  Both<e::EdgeHealthData>(in);
  Both<e::EdgeHealthSourcesData>(in);
  Both<e::MinionHealthData>(in);
  Both<e::EdgePowerInfoData>(in);
  Both<e::EdgeResourceData>(in);
  Both<e::EdgeResourceProviderParamsData>(in);
  Both<e::EdgeResourcesOrdinalityData>(in);
  Both<e::NodePartition>(in);
  Both<e::CatalogData>(in);
  Both<e::MetroData>(in);
  Both<e::EdgeSaltInvocationLogData>(in);
  return 0;
}
