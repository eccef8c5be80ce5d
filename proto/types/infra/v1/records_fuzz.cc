// libFuzzer target of the v1 cluster records' decoders (binary and JSON): no input may crash,
// loop or allocate without bound; what decodes writes again to the same bytes, and every other
// writer takes it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infra/v1/cluster_aks_spec.rec.h"
#include "proto/types/infra/v1/credentials.rec.h"
#include "proto/types/infra/v1/types.rec.h"

namespace {

template <class T>
void Both(std::string_view in) {
  T r;
  if (r.Unmarshal(in)) {
    tkctl::record::CheckBinaryRoundTrip(r);
    (void)r.MarshalJSON();
    tkctl::record::RunOtherWriters(r);
  }
  T j;
  if (j.UnmarshalJSON(in)) {
    (void)j.MarshalJSON();
    tkctl::record::RunOtherWriters(j);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace v1 = tkctl::types::infra::v1;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every filled record of the family.
  Both<v1::ClusterList>(in);
  Both<v1::CredentialsList>(in);
  Both<v1::AksWorkloadIdentityList>(in);
  Both<v1::WorkloadIdentityStatus>(in);
  Both<v1::EKSPodIdentity>(in);
  Both<v1::AddonProfile>(in);
  return 0;
}
