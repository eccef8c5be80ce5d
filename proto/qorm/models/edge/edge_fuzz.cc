// libFuzzer target of the edge records' decoders (binary and JSON): no input may crash them;
// what decodes writes again to the same bytes, and every other writer (text, YAML, columns)
// takes it. Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record
// of each type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/edge.rec.h"
#include "proto/qorm/models/edge/records_fuzz.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace e = tkctl::edge;

// Records that hold, between them, every record of the package's frame and edge.proto.
using EdgeRecords = tkctl::record::Records<
    e::EdgeData,  // nodes, proxy, placement with its override, ids and times
    e::EdgeMeta, e::EdgeCredentialsData, e::NodeCredentialsData, e::InfraCredentialsData, e::ServiceImagesData,
    e::EdgeSaltProvisionLogData, e::EdgeInfraStatusData, e::NodeAddLogData, e::OperatorBootstrapData,
    e::EdgeTrafficInfo, e::OnDemandBaseCapacityWrapper, e::OnDemandPercentageAboveBaseCapacityWrapper,
    e::SpotInstancePoolsWrapper, e::CloudErrors, e::Clustercerts, e::EditAksControlPlane, e::WorkloadIdentityConfig,
    e::AzureIdentityProperties, e::AzureIdentityRoleAssignmentProperties, e::AzureIdentityServiceAccountProperties,
    e::BoolValue>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  e::fuzzing::InstallIdsOnce();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  e::fuzzing::FuzzBinaryAndJsonEach(EdgeRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() { return e::fuzzing::BinaryAndJsonSeeds(EdgeRecords{}); }
#endif
