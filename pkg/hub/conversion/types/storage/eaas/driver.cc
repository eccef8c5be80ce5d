// Driver and WorkflowHandler <-> the one stored Driver: the two kinds convert alike, each with
// its own hub records and configuration conversion; which one a stored record is depends only
// on the wrapper the caller binds.
#include <type_traits>

#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/eaas/driverconfig.h"

namespace tkctl::hub::storage::eaas {
namespace {

// The stored time that stands for "never set": 0001-01-01 00:00:00 UTC.
constexpr int64_t kZeroInstantSeconds = -62135596800;

template <class H>
Result<void> driverTo(H& hub, const ev1::Driver& s) {
  auto md = Need(s.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  toHubMetadata(**md, *hub.metadata.get(), Users::kLeft);
  auto& spec = hub.spec.emplace();
  spec = {};
  const ev1::DriverSpec& from = *s.spec;  // an absent stored spec gives an empty hub spec
  WhenPresent(from.config, spec.config, [](const cv1::DriverConfig& i, auto& o) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(o)>, eaaspb::DriverConfig>) o = toHubDriverConfig(i);
    else o = toHubWorkflowHandlerConfig(i);
  });
  WhenPresent(from.sharing, spec.sharing, sharingInto);
  spec.inputs = toHubConfigContextCompoundRefs(from.inputs);
  CopySameNamed(from, spec, {"config", "sharing", "inputs"});  // outputs, icon and readme
  WhenPresent(s.status, hub.status, [](const ev1::DriverStatus& i, auto& o) {
    CopySameNamed(i, o, {"lastUpdateTime"});
    using Time = commonpb::timestamppb::Timestamp;
    if (i.lastUpdateTime && i.lastUpdateTime->seconds == kZeroInstantSeconds && i.lastUpdateTime->nanos == 0) {
      o.lastUpdateTime.reset();
    } else {
      o.lastUpdateTime = NormalisedTime<Time>(i.lastUpdateTime);
    }
  });
  return {};
}

template <class H>
Result<void> driverFrom(const H& hub, ev1::Driver& s) {
  s.metadata = toSpokeMetadata(*hub.metadata);
  ev1::DriverSpec spec;
  const auto& from = *hub.spec;
  WhenPresent(from.config, spec.config, [](const auto& i, cv1::DriverConfig& o) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(i)>, eaaspb::DriverConfig>) o = toSpokeDriverConfig(i);
    else o = toSpokeWorkflowHandlerConfig(i);
  });
  WhenPresent(from.sharing, spec.sharing, sharingInto);
  spec.inputs = toSpokeConfigContextCompoundRefs(from.inputs);
  CopySameNamed(from, spec, {"config", "sharing", "inputs"});
  s.spec = std::move(spec);
  // The hub status is not read; the stored one stays as it is.
  return {};
}

}  // namespace

Result<void> driverConvertor::To(eaaspb::Driver& hub, StorageDriver& stored) { return driverTo(hub, *stored.Object); }
Result<void> driverConvertor::From(const eaaspb::Driver& hub, StorageDriver& stored) {
  return driverFrom(hub, *stored.Object);
}
Result<void> workflowHandlerConvertor::To(eaaspb::WorkflowHandler& hub, StorageWorkflowHandler& stored) {
  return driverTo(hub, *stored.Object);
}
Result<void> workflowHandlerConvertor::From(const eaaspb::WorkflowHandler& hub, StorageWorkflowHandler& stored) {
  return driverFrom(hub, *stored.Object);
}

}  // namespace tkctl::hub::storage::eaas
