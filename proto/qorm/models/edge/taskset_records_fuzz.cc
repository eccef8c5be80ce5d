// libFuzzer target of the task-set records' decoders (binary and JSON): no input may crash them;
// what decodes writes again to the same bytes, and every other writer (text, YAML, columns)
// takes it. Replayed over testdata/taskset_fuzz in CTest, whose generated/ folder holds a filled
// record of each type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/cluster_config.rec.h"
#include "proto/qorm/models/edge/cluster_template_info.rec.h"
#include "proto/qorm/models/edge/provision_taskset.rec.h"
#include "proto/qorm/models/edge/provision_taskset_callback.rec.h"
#include "proto/qorm/models/edge/reconciler_conditions.rec.h"
#include "proto/qorm/models/edge/records_fuzz.h"

namespace e = tkctl::edge;

// The stored records, and the metadata records that hold, between them, every kind of field of
// the file: maps, packed operations, taints, wrappers, switches, nested and listed records.
using TaskSetRecords = tkctl::record::Records<
    e::ProvisionTaskSetData, e::ProvisionTaskData, e::ProvisionTaskSetCallbackData, e::ClusterConfigData,
    e::ClusterConfigLogData, e::ReconcilerConditionsData, e::ClusterTemplateInfoLogData,
    e::ProvisionTaskData_ClusterCreationMetadata,  // the usage row inside
    e::ProvisionTaskData_ClusterUpdateMetadata, e::ProvisionTaskData_NodegroupUpdatingSpotMetadata,
    e::ProvisionTaskData_NodegroupUpdateMetadata, e::ProvisionTaskData_NodepoolEditMetadata,
    e::ProvisionTaskData_AksMaintenanceConfigMetadata, e::ProvisionTaskData_AksControlPlaneEditMetadata,
    e::ProvisionTaskData_UpdateAksClusterPowerStateMetadata, e::ProvisionTaskData_BulkNodeUpdateMetadata,
    e::ProvisionTaskData_BulkNodeDeletionMetadata, e::ProvisionTaskData_NodeAdditionMetadata,
    e::ProvisionTaskData_UpdateClusterSharingMetadata, e::ProvisionTaskData_UpdateClusterSystemPlacementMetadata,
    e::ProvisionTaskData_UpdatingClusterLoggingMetadata, e::ProvisionTaskData_ClusterUpdateTagsMetadata,
    e::ProvisionTaskData_WorkloadIdentityUpdationMetadata, e::ProvisionTaskData_SecretsEncryptionCreationMetadata,
    e::AksManagedClusterAddonProfile>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  e::fuzzing::InstallIdsOnce();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  e::fuzzing::FuzzBinaryAndJsonEach(TaskSetRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() { return e::fuzzing::BinaryAndJsonSeeds(TaskSetRecords{}); }
#endif
