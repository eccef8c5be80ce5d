// Warmpool <-> the stored Warmpool: the compute profile reference, the optimisation mode and
// pool type words, the instance count, and the status lists (the condition is not carried).
// Its metadata step to the store is form D.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"

namespace tkctl::hub::storage::paas {
namespace warmpool_parts {

using Mode = warmpool::Warmpool_OptimisationMode;
using PoolType = warmpool::Warmpool_WarmpoolType;

// 0 (None) and 1 both read as "OnDemand"; any other text is stored as OnDemand.
constexpr Word kOptimisationModes[] = {{2, "Cost"}, {3, "Performance"}, {4, "Custom"}};
constexpr Word kPoolTypes[] = {{1, "Node"}};

paaspb::WarmpoolSpec toHubSpec(const warmpool::WarmpoolSpec& s) {
  paaspb::WarmpoolSpec h;
  CopySameNamed(s, h, {"optimisationMode", "warmpoolType"});  // the instance count
  h.computeProfile = WhenPresent(s.paasProfile, toHubRef);
  h.optimisationMode = WordOf(kOptimisationModes, static_cast<int32_t>(s.optimisationMode), "OnDemand");
  h.warmpoolType = WordOf(kPoolTypes, static_cast<int32_t>(s.warmpoolType), "Cluster");
  return h;
}

warmpool::WarmpoolSpec toSpokeSpec(const paaspb::WarmpoolSpec& h) {
  warmpool::WarmpoolSpec s;
  CopySameNamed(h, s, {"optimisationMode", "warmpoolType"});
  s.paasProfile = WhenPresent(h.computeProfile, toSpokeRef);
  s.optimisationMode = static_cast<Mode>(NumberOf(kOptimisationModes, h.optimisationMode, 1));
  s.warmpoolType = static_cast<PoolType>(NumberOf(kPoolTypes, h.warmpoolType, 0));
  return s;
}

paaspb::WarmpoolStatus toHubStatus(const warmpool::WarmpoolStatus& s) {
  paaspb::WarmpoolStatus h;
  CopySameNamed(s, h, {"condition", "warmpoolComputeRequestsLists"});  // the deleting flag
  h.computeInstances = s.computeInstanceIDs;
  // Always present: the stored lists, or three empty ones.
  h.warmpoolComputeRequestsLists = SameNamed<paaspb::WarmpoolComputeRequestsLists>(*s.warmpoolComputeRequestsLists);
  return h;
}

}  // namespace warmpool_parts

Result<void> warmpoolConvertor::To(paaspb::Warmpool& hub, const StorageWarmpool& stored) {
  using namespace warmpool_parts;
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, {}); !r) return r;
  auto spec = Need(s.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  hub.spec = toHubSpec(**spec);
  hub.status = WhenPresent(s.status, toHubStatus);
  return {};
}

Result<void> warmpoolConvertor::From(const paaspb::Warmpool& hub, StorageWarmpool& stored) {
  using namespace warmpool_parts;
  auto& s = *stored.Object;
  if (auto r = toSpokeMetadata(hub.metadata, s.metadata, MetadataForm::D); !r) return r;
  // An absent hub spec leaves a present, empty stored spec.
  s.spec = hub.spec ? toSpokeSpec(*hub.spec) : warmpool::WarmpoolSpec{};
  return {};
}

}  // namespace tkctl::hub::storage::paas
