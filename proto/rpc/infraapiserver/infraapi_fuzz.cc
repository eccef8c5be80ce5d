// libFuzzer target of the infrastructure API messages' decoders (binary and JSON) and of the
// route matcher: no input may crash them; what decodes writes again to the same bytes, and
// every other writer takes it. Replayed over testdata/fuzz in CTest, whose generated/ folder
// holds a filled record of each type it reads and, for each route, its template, a path it
// matches and the field paths of its filter (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/common/records_fuzz.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/routes.h"
#ifndef TKCTL_FUZZ_BUILD
#include "proto/rpc/route_fuzz_seeds.h"
#endif

namespace api = tkctl::rpc::infraapiserver;

// Messages that hold, between them, every kind of member of the two files; then the
// on-premises messages: raw JSON documents, a count, a list of records, lists of texts.
using BinaryRecords = tkctl::record::Records<
    api::V2ApplyDryRunResponse, api::ClusterConditionResponse, api::DebugCmdRequest,
    api::SelectClustersForConditionsRequest, api::GetClusterHealthResponse, api::UpdateKubeConfigRequest,
    api::ClusterUpgradeAvailableResponse, api::ScaleClusterRequest, api::AddNodePoolRequest,
    api::UpdateMachineHealthCheckStatusRequest, api::GetClustersByTypeRequest, api::GetClusterInProjectsRequest,
    api::SharingRequest, api::GetClustersUsingTemplateResp, api::IsBlueprintUpdateAllowedByTemplateRequest,
    api::IsBlueprintUpdateAllowedByTemplateResponse, api::Empty, api::RegisterGatewayRequest,
    api::GetGatewayInProjectsRequest, api::ScaleEksaBmRequest, api::UpdateHardwareRequest,
    api::UpdateTemplateConfigRequest, api::GetSupportedK8SVersionsResponse, api::GenerateTemplateConfigRequest>;
using JsonRecords = tkctl::record::Records<
    api::ScaleEksaBmRequest, api::UpdateHardwareRequest, api::FetchAdminNodeHostNamesResponse,
    api::ClusterConditionResponse, api::DebugCmdResponse, api::DeleteClusterRequest,
    api::ClusterUpgradeAvailableResponse, api::AddNodePoolRequest, api::GetClustersByTypeRequest>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tkctl::common::fuzzing::InstallIdsOnce();  // the records' ids read and write JSON through it
  std::string_view in(reinterpret_cast<const char*>(data), size);
  tkctl::record::FuzzBinaryEach(BinaryRecords{}, in);
  tkctl::record::FuzzJsonEach(JsonRecords{}, in);
  // The input as a path and as a query parameter name, against every row.
  for (const auto& r : api::Routes().Routes()) {
    (void)tkctl::route::Match(r.pattern, in);
    if (r.filter) (void)tkctl::route::Excludes(*r.filter, in);
  }
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  return tkctl::rpc::testing::RecordAndRouteSeeds(BinaryRecords{}, JsonRecords{}, api::Routes());
}
#endif
