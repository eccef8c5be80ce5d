// libFuzzer target of the edge records' decoders (binary and JSON): no input may crash them;
// what decodes writes again to the same bytes, and every other writer (text, YAML, columns)
// takes it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/edge.rec.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace {

// Both readers of one record type.
template <class T>
void Both(std::string_view in) {
  tkctl::record::FuzzBinary<T>(in);
  tkctl::record::FuzzJson<T>(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::edge;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the package's frame and edge.proto.
  Both<e::EdgeData>(in);  // nodes, proxy, placement with its override, ids and times
  Both<e::EdgeMeta>(in);
  Both<e::EdgeCredentialsData>(in);
  Both<e::NodeCredentialsData>(in);
  Both<e::InfraCredentialsData>(in);
  Both<e::ServiceImagesData>(in);
  Both<e::EdgeSaltProvisionLogData>(in);
  Both<e::EdgeInfraStatusData>(in);
  Both<e::NodeAddLogData>(in);
  Both<e::OperatorBootstrapData>(in);
  Both<e::EdgeTrafficInfo>(in);
  Both<e::OnDemandBaseCapacityWrapper>(in);
  Both<e::OnDemandPercentageAboveBaseCapacityWrapper>(in);
  Both<e::SpotInstancePoolsWrapper>(in);
  Both<e::CloudErrors>(in);
  Both<e::Clustercerts>(in);
  Both<e::EditAksControlPlane>(in);
  Both<e::WorkloadIdentityConfig>(in);
  Both<e::AzureIdentityProperties>(in);
  Both<e::AzureIdentityRoleAssignmentProperties>(in);
  Both<e::AzureIdentityServiceAccountProperties>(in);
  Both<e::BoolValue>(in);
  return 0;
}
