// ChargebackGroupReport <-> the stored config record: one generated report of a group over a date
// range, with its location. The link's expiry is not carried.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

Result<void> chargebackGroupReportConvertor::toHubSpec(systempb::ChargebackGroupReport& hub, const Stored& s) {
  systempb::ChargebackGroupReportSpec spec;
  CopySameNamed(s.spec, spec, {"startDate", "endDate", "urlExpiry"});
  // A stored report without a date gives none.
  if (s.spec.startDate) spec.startDate = HubTime(*s.spec.startDate);
  if (s.spec.endDate) spec.endDate = HubTime(*s.spec.endDate);
  hub.spec = std::move(spec);
  return {};
}

Result<void> chargebackGroupReportConvertor::toSpokeSpec(const systempb::ChargebackGroupReport& hub, Stored& s) {
  if (!hub.spec) return {};
  config::ChargebackGroupReportSpec spec;
  CopySameNamed(*hub.spec, spec, {"startDate", "endDate", "urlExpiry"});
  // An absent hub date is the Unix epoch, not an absent date.
  spec.startDate = StoredTime(*hub.spec->startDate);
  spec.endDate = StoredTime(*hub.spec->endDate);
  s.spec = std::move(spec);
  return {};
}

}  // namespace tkctl::hub::storage::system
