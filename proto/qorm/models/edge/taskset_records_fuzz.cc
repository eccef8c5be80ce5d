// libFuzzer target of the task-set records' decoders (binary and JSON): no input may crash them;
// what decodes writes again to the same bytes, and every other writer (text, YAML, columns)
// takes it. Replayed over testdata/taskset_fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/cluster_config.rec.h"
#include "proto/qorm/models/edge/cluster_template_info.rec.h"
#include "proto/qorm/models/edge/provision_taskset.rec.h"
#include "proto/qorm/models/edge/provision_taskset_callback.rec.h"
#include "proto/qorm/models/edge/reconciler_conditions.rec.h"

namespace {

template <class T>
void Both(std::string_view in) {
  T b;
  if (b.Unmarshal(in)) {
    tkctl::record::CheckBinaryRoundTrip(b);
    (void)b.MarshalJSON();
    tkctl::record::RunOtherWriters(b);
  }
  T j;
  if (j.UnmarshalJSON(in)) {
    (void)j.MarshalJSON();
    tkctl::record::RunOtherWriters(j);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::edge;
  using PT = e::ProvisionTaskData;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // The stored records, and the metadata records that hold, between them, every kind of field
  // of the file: maps, packed operations, taints, wrappers, switches, nested and listed records.
  Both<e::ProvisionTaskSetData>(in);
  Both<PT>(in);
  Both<e::ProvisionTaskSetCallbackData>(in);
  Both<e::ClusterConfigData>(in);
  Both<e::ClusterConfigLogData>(in);
  Both<e::ReconcilerConditionsData>(in);
  Both<e::ClusterTemplateInfoLogData>(in);
  Both<e::ProvisionTaskData_ClusterCreationMetadata>(in);  // the usage row inside
  Both<e::ProvisionTaskData_ClusterUpdateMetadata>(in);
  Both<e::ProvisionTaskData_NodegroupUpdatingSpotMetadata>(in);
  Both<e::ProvisionTaskData_NodegroupUpdateMetadata>(in);
  Both<e::ProvisionTaskData_NodepoolEditMetadata>(in);
  Both<e::ProvisionTaskData_AksMaintenanceConfigMetadata>(in);
  Both<e::ProvisionTaskData_AksControlPlaneEditMetadata>(in);
  Both<e::ProvisionTaskData_UpdateAksClusterPowerStateMetadata>(in);
  Both<e::ProvisionTaskData_BulkNodeUpdateMetadata>(in);
  Both<e::ProvisionTaskData_BulkNodeDeletionMetadata>(in);
  Both<e::ProvisionTaskData_NodeAdditionMetadata>(in);
  Both<e::ProvisionTaskData_UpdateClusterSharingMetadata>(in);
  Both<e::ProvisionTaskData_UpdateClusterSystemPlacementMetadata>(in);
  Both<e::ProvisionTaskData_UpdatingClusterLoggingMetadata>(in);
  Both<e::ProvisionTaskData_ClusterUpdateTagsMetadata>(in);
  Both<e::ProvisionTaskData_WorkloadIdentityUpdationMetadata>(in);
  Both<e::ProvisionTaskData_SecretsEncryptionCreationMetadata>(in);
  Both<e::AksManagedClusterAddonProfile>(in);
  return 0;
}
