// libFuzzer target of the infrastructure API messages' decoders (binary and JSON) and of the
// route matcher: no input may crash them; what decodes writes again to the same bytes, and
// every other writer takes it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/routes.h"

namespace api = tkctl::rpc::infraapiserver;
using tkctl::record::FuzzBinary;
using tkctl::record::FuzzJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Messages that hold, between them, every kind of member of the two files.
  FuzzBinary<api::V2ApplyDryRunResponse>(in);
  FuzzBinary<api::ClusterConditionResponse>(in);
  FuzzBinary<api::DebugCmdRequest>(in);
  FuzzBinary<api::SelectClustersForConditionsRequest>(in);
  FuzzBinary<api::GetClusterHealthResponse>(in);
  FuzzBinary<api::UpdateKubeConfigRequest>(in);
  FuzzBinary<api::ClusterUpgradeAvailableResponse>(in);
  FuzzBinary<api::ScaleClusterRequest>(in);
  FuzzBinary<api::AddNodePoolRequest>(in);
  FuzzBinary<api::UpdateMachineHealthCheckStatusRequest>(in);
  FuzzBinary<api::GetClustersByTypeRequest>(in);
  FuzzBinary<api::GetClusterInProjectsRequest>(in);
  FuzzBinary<api::SharingRequest>(in);
  FuzzBinary<api::GetClustersUsingTemplateResp>(in);
  FuzzBinary<api::IsBlueprintUpdateAllowedByTemplateRequest>(in);
  FuzzBinary<api::IsBlueprintUpdateAllowedByTemplateResponse>(in);
  FuzzBinary<api::Empty>(in);
  FuzzBinary<api::RegisterGatewayRequest>(in);
  FuzzBinary<api::GetGatewayInProjectsRequest>(in);
  // The on-premises messages: raw JSON documents, a count, a list of records, lists of texts.
  FuzzBinary<api::ScaleEksaBmRequest>(in);
  FuzzBinary<api::UpdateHardwareRequest>(in);
  FuzzBinary<api::UpdateTemplateConfigRequest>(in);
  FuzzBinary<api::GetSupportedK8SVersionsResponse>(in);
  FuzzBinary<api::GenerateTemplateConfigRequest>(in);
  FuzzJson<api::ScaleEksaBmRequest>(in);
  FuzzJson<api::UpdateHardwareRequest>(in);
  FuzzJson<api::FetchAdminNodeHostNamesResponse>(in);
  FuzzJson<api::ClusterConditionResponse>(in);
  FuzzJson<api::DebugCmdResponse>(in);
  FuzzJson<api::DeleteClusterRequest>(in);
  FuzzJson<api::ClusterUpgradeAvailableResponse>(in);
  FuzzJson<api::AddNodePoolRequest>(in);
  FuzzJson<api::GetClustersByTypeRequest>(in);
  // The input as a path and as a query parameter name, against every row.
  for (const auto& r : api::Routes().Routes()) {
    (void)tkctl::route::Match(r.pattern, in);
    if (r.filter) (void)tkctl::route::Excludes(*r.filter, in);
  }
  return 0;
}
