// libFuzzer target of the provider documents read from a stored v2 cluster: no spec.config text
// may crash the GKE or the bare-metal reading, nor the writing back of what was read. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace cc = tkctl::hub::storage::infra::clusterconversion;
  static tkctl::common::liblog::Logger quiet({}, [](std::string_view) {}, [] { return tkctl::record::Time{}; });
  tkctl::types::infra::v2::Cluster stored;
  stored.spec.config.assign(reinterpret_cast<const char*>(data), size);

  tkctl::types::hub::infrapb::Cluster gke;
  if (cc::gke::ConvertToHub(&gke, &stored, quiet)) {
    tkctl::types::infra::v2::Cluster back;
    (void)cc::gke::ConvertFromHub(&back, &gke);
  }
  tkctl::types::hub::infrapb::Cluster bm;
  bm.spec.emplace();
  if (cc::eksabm::ConvertToHub(bm.spec.get(), &stored, quiet)) {
    tkctl::types::infra::v2::Cluster back;
    (void)cc::eksabm::ConvertFromHub(&back, &bm);
  }
  // The same bytes as a binary stored record, through both status conversions.
  tkctl::types::infra::v2::Cluster record;
  if (record.Unmarshal(std::string_view(reinterpret_cast<const char*>(data), size))) {
    tkctl::types::hub::infrapb::ClusterStatus status;
    tkctl::utils::FakeClock clock;
    (void)cc::gke::ConvertToHubStatus(&status, &record, clock);
    (void)cc::eksabm::ConvertToHubStatus(&status, &record);
  }
  return 0;
}
