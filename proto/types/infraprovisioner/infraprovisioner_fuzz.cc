// libFuzzer target of the provisioner and subscription records' decoders (binary and JSON): no
// input may crash them; what decodes writes again to the same bytes, and every other writer
// takes it. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/infraprovisioner/subscription.rec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace ip = tkctl::types::infraprovisioner;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the two files.
  tkctl::record::FuzzBinary<ip::InfraProvisionerList>(in);
  tkctl::record::FuzzBinary<ip::InfraProvisionerRuntimeList>(in);
  tkctl::record::FuzzBinary<ip::InfraProvisionerRuntimeResult>(in);
  tkctl::record::FuzzBinary<ip::Subscription>(in);
  tkctl::record::FuzzJson<ip::InfraProvisioner>(in);
  tkctl::record::FuzzJson<ip::InfraProvisionerRuntime>(in);
  tkctl::record::FuzzJson<ip::Subscription>(in);
  return 0;
}
