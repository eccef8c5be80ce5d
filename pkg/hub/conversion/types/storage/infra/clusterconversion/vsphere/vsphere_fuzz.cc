// libFuzzer target of the vSphere provider document reader: any text, stored as spec.config of
// a v2 cluster, converts to the hub without fault; what converted is written back and read
// again without fault, and from then on the round trip is stable (the proxy credentials and
// fractions of a GiB are not carried back, so the first read may differ from the second).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"

namespace {

namespace vsphere = ::tkctl::hub::storage::infra::clusterconversion::vsphere;
namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v2 = ::tkctl::types::infra::v2;

tkctl::common::liblog::Logger& Quiet() {
  static tkctl::common::liblog::Logger quiet({}, [](std::string_view) {}, [] { return tkctl::record::Time{}; });
  return quiet;
}

// The hub spec written into a new stored record and read back, or false.
bool Again(const hubpb::ClusterSpec& spec, hubpb::ClusterSpec* out) {
  hubpb::Cluster h;
  h.kind = "Cluster";
  h.metadata.emplace().name = "c";
  h.spec = spec;
  v2::Cluster s;
  if (!vsphere::ConvertFromHub(&s, &h)) return false;
  if (!vsphere::ConvertToHub(out, &s, Quiet())) std::abort();  // what was written always reads back
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  v2::Cluster stored;
  stored.spec.config.assign(reinterpret_cast<const char*>(data), size);
  hubpb::ClusterSpec first;
  if (!vsphere::ConvertToHub(&first, &stored, Quiet())) return 0;
  hubpb::ClusterStatus status;
  tkctl::utils::FakeClock clock;
  if (!vsphere::ConvertToHubStatus(&status, &stored, clock)) std::abort();
  hubpb::ClusterSpec second, third;
  if (!Again(first, &second)) return 0;  // a number the JSON writer cannot write (NaN)
  if (!Again(second, &third) || !(second == third)) std::abort();
  return 0;
}
