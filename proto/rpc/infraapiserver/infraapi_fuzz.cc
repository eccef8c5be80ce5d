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
using tkctl::record::FuzzBinaryAs;
using tkctl::record::FuzzJsonAs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Messages that hold, between them, every kind of member of the two files.
  FuzzBinaryAs<api::V2ApplyDryRunResponse>(in);
  FuzzBinaryAs<api::ClusterConditionResponse>(in);
  FuzzBinaryAs<api::DebugCmdRequest>(in);
  FuzzBinaryAs<api::SelectClustersForConditionsRequest>(in);
  FuzzBinaryAs<api::GetClusterHealthResponse>(in);
  FuzzBinaryAs<api::UpdateKubeConfigRequest>(in);
  FuzzBinaryAs<api::ClusterUpgradeAvailableResponse>(in);
  FuzzBinaryAs<api::ScaleClusterRequest>(in);
  FuzzBinaryAs<api::AddNodePoolRequest>(in);
  FuzzBinaryAs<api::UpdateMachineHealthCheckStatusRequest>(in);
  FuzzBinaryAs<api::GetClustersByTypeRequest>(in);
  FuzzBinaryAs<api::GetClusterInProjectsRequest>(in);
  FuzzBinaryAs<api::SharingRequest>(in);
  FuzzBinaryAs<api::GetClustersUsingTemplateResp>(in);
  FuzzBinaryAs<api::IsBlueprintUpdateAllowedByTemplateRequest>(in);
  FuzzBinaryAs<api::IsBlueprintUpdateAllowedByTemplateResponse>(in);
  FuzzBinaryAs<api::Empty>(in);
  FuzzBinaryAs<api::RegisterGatewayRequest>(in);
  FuzzBinaryAs<api::GetGatewayInProjectsRequest>(in);
  // The on-premises messages: raw JSON documents, a count, a list of records, lists of texts.
  FuzzBinaryAs<api::ScaleEksaBmRequest>(in);
  FuzzBinaryAs<api::UpdateHardwareRequest>(in);
  FuzzBinaryAs<api::UpdateTemplateConfigRequest>(in);
  FuzzBinaryAs<api::GetSupportedK8SVersionsResponse>(in);
  FuzzBinaryAs<api::GenerateTemplateConfigRequest>(in);
  FuzzJsonAs<api::ScaleEksaBmRequest>(in);
  FuzzJsonAs<api::UpdateHardwareRequest>(in);
  FuzzJsonAs<api::FetchAdminNodeHostNamesResponse>(in);
  FuzzJsonAs<api::ClusterConditionResponse>(in);
  FuzzJsonAs<api::DebugCmdResponse>(in);
  FuzzJsonAs<api::DeleteClusterRequest>(in);
  FuzzJsonAs<api::ClusterUpgradeAvailableResponse>(in);
  FuzzJsonAs<api::AddNodePoolRequest>(in);
  FuzzJsonAs<api::GetClustersByTypeRequest>(in);
  // The input as a path and as a query parameter name, against every row.
  if (auto routes = api::CompiledRoutes()) {
    for (const auto& r : *routes) {
      (void)api::Match(r.pattern, in);
      if (r.filter) (void)r.filter->Excludes(in);
    }
  }
  (void)api::ParseTemplate(in);
  return 0;
}
