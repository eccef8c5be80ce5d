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

namespace {

namespace api = tkctl::rpc::infraapiserver;

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Messages that hold, between them, every kind of member of the two files.
  Binary<api::V2ApplyDryRunResponse>(in);
  Binary<api::ClusterConditionResponse>(in);
  Binary<api::DebugCmdRequest>(in);
  Binary<api::SelectClustersForConditionsRequest>(in);
  Binary<api::GetClusterHealthResponse>(in);
  Binary<api::UpdateKubeConfigRequest>(in);
  Binary<api::ClusterUpgradeAvailableResponse>(in);
  Binary<api::ScaleClusterRequest>(in);
  Binary<api::AddNodePoolRequest>(in);
  Binary<api::UpdateMachineHealthCheckStatusRequest>(in);
  Binary<api::GetClustersByTypeRequest>(in);
  Binary<api::GetClusterInProjectsRequest>(in);
  Binary<api::SharingRequest>(in);
  Binary<api::GetClustersUsingTemplateResp>(in);
  Binary<api::IsBlueprintUpdateAllowedByTemplateRequest>(in);
  Binary<api::IsBlueprintUpdateAllowedByTemplateResponse>(in);
  Binary<api::Empty>(in);
  Binary<api::RegisterGatewayRequest>(in);
  Binary<api::GetGatewayInProjectsRequest>(in);
  // The on-premises messages: raw JSON documents, a count, a list of records, lists of texts.
  Binary<api::ScaleEksaBmRequest>(in);
  Binary<api::UpdateHardwareRequest>(in);
  Binary<api::UpdateTemplateConfigRequest>(in);
  Binary<api::GetSupportedK8SVersionsResponse>(in);
  Binary<api::GenerateTemplateConfigRequest>(in);
  Json<api::ScaleEksaBmRequest>(in);
  Json<api::UpdateHardwareRequest>(in);
  Json<api::FetchAdminNodeHostNamesResponse>(in);
  Json<api::ClusterConditionResponse>(in);
  Json<api::DebugCmdResponse>(in);
  Json<api::DeleteClusterRequest>(in);
  Json<api::ClusterUpgradeAvailableResponse>(in);
  Json<api::AddNodePoolRequest>(in);
  Json<api::GetClustersByTypeRequest>(in);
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
