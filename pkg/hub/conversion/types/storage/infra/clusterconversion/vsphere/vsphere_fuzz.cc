// libFuzzer target of the vSphere provider document reader: any text, stored as spec.config of
// a v2 cluster, converts to the hub without fault; what converted is written back and read
// again without fault, and from then on the round trip is stable (the proxy credentials and
// fractions of a GiB are not carried back, so the first read may differ from the second).
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds the document the
// conversion writes from its tests' hub cluster, the one it writes from a filled hub cluster and
// a filled document (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"
#ifndef TKCTL_FUZZ_BUILD
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/doc_seeds_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere_testing.h"
#endif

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

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace cc = ::tkctl::hub::storage::infra::clusterconversion;
  using ::tkctl::record::testutil::FilledRecord;
  tkctl::fuzz::Seeds seeds;
  // The document the conversion writes from the hub cluster its tests start from.
  tkctl::utils::Result<void> read;
  const hubpb::Cluster tests_hub = vsphere::vspheretesting::GoodHub(read);
  if (!read) tkctl::record::testutil::SeedFailed("vsphere.tests-hub.yaml", read.error().Text());
  cc::docseeds::AddConverted(seeds, "vsphere.tests-hub.yaml", tests_hub, vsphere::ConvertFromHub);
  // The document it writes from a filled hub cluster whose configuration is the vSphere one,
  // filled deep enough to reach the machines' files and the health checks' templates; without
  // the deprecated blueprint configuration, which the conversion refuses.
  hubpb::Cluster filled_hub = FilledRecord<hubpb::Cluster>();
  filled_hub.spec.get()->blueprintConfig.reset();
  cc::OnlyConfig(*filled_hub.spec.get(), &hubpb::ClusterSpec::vsphere) = FilledRecord<hubpb::VsphereV3ConfigObject>(5);
  cc::docseeds::AddConverted(seeds, "vsphere.filled-hub.yaml", filled_hub, vsphere::ConvertFromHub);
  // A filled document: what a peer may have stored, the proxy credentials among it.
  vsphere::doc::VSphereClusterConfig d = FilledRecord<vsphere::doc::VSphereClusterConfig>();
  d.spec.get()->config.emplace() = FilledRecord<vsphere::doc::VSphereConfig>(5);
  cc::docseeds::AddDocument(seeds, "vsphere.filled.yaml", d);
  return seeds;
}
#endif
