// ChargebackShare <-> the stored config record: the three sharing switches and the share type.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

// The spec is built apart and then replaces the hub's, so a hub object without one works too. A
// stored number that has no name becomes an empty text and not an error.
Result<void> chargebackShareConvertor::toHubSpec(systempb::ChargebackShare& hub, const Stored& s) {
  systempb::ChargebackShareSpec spec;
  CopySameNamed(s.spec, spec, {"shareType"});
  spec.shareType = EnumText(config::ChargebackShareType_table, static_cast<int32_t>(s.spec.shareType));
  hub.spec = std::move(spec);
  return {};
}

// The name is resolved first, so an unknown one leaves the stored spec untouched; an empty one
// gives value 0. Without a hub spec only the metadata, already written by the base class, changes.
Result<void> chargebackShareConvertor::toSpokeSpec(const systempb::ChargebackShare& hub, Stored& s) {
  if (!hub.spec) return {};
  auto type = chargeback::EnumNumber(config::ChargebackShareType_table, hub.spec->shareType);
  if (!type) return utils::Fail("share type not supported");
  CopySameNamed(*hub.spec, s.spec, {"shareType"});
  s.spec.shareType = static_cast<config::ChargebackShareType>(*type);
  return {};
}

}  // namespace tkctl::hub::storage::system
