// libFuzzer target of the provisioner and subscription records' decoders (binary and JSON): no
// input may crash them; what decodes writes again to the same bytes, and every other writer
// takes it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/infraprovisioner/subscription.rec.h"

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
  namespace ip = tkctl::types::infraprovisioner;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the two files.
  Binary<ip::InfraProvisionerList>(in);
  Binary<ip::InfraProvisionerRuntimeList>(in);
  Binary<ip::InfraProvisionerRuntimeResult>(in);
  Binary<ip::Subscription>(in);
  Json<ip::InfraProvisioner>(in);
  Json<ip::InfraProvisionerRuntime>(in);
  Json<ip::Subscription>(in);
  return 0;
}
