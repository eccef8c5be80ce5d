// libFuzzer target of the v2 cluster and gateway records' decoders (binary and JSON): no input
// may crash them; what decodes writes again to the same bytes, and every other writer takes
// it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace {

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
  namespace v2 = tkctl::types::infra::v2;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the two files.
  Binary<v2::ClusterList>(in);
  Binary<v2::CapiConfig>(in);
  Binary<v2::KubeConfig>(in);
  Binary<v2::ClusterUpdateCondition>(in);
  Binary<v2::ClusterHealthEvent>(in);
  Binary<v2::ClusterHealthStatusView>(in);
  Binary<v2::V2InfraCluster>(in);
  Binary<v2::GatewayList>(in);
  Json<v2::Cluster>(in);
  Json<v2::V2InfraCluster>(in);
  Json<v2::Gateway>(in);
  return 0;
}
