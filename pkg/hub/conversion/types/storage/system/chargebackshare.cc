// ChargebackShare <-> the stored config record: the three sharing switches and the share type.
#include "pkg/hub/conversion/types/storage/system/chargeback.h"

namespace tkctl::hub::storage::system {

Result<void> chargebackShareConvertor::To(systempb::ChargebackShare& hub, StorageChargebackShare& stored) {
  auto obj = chargeback::Object(stored);
  if (!obj) return std::unexpected(obj.error());
  const auto& s = **obj;
  chargeback::toHubMeta(s.metadata, *hub.metadata.get());
  systempb::ChargebackShareSpec spec;
  spec.shareUnallocatedCost = s.spec.shareUnallocatedCost;
  spec.shareCommonServicesCost = s.spec.shareCommonServicesCost;
  spec.shareControlPlaneCost = s.spec.shareControlPlaneCost;
  spec.shareType = EnumText(config::ChargebackShareType_table, static_cast<int32_t>(s.spec.shareType));
  hub.spec = std::move(spec);
  return {};
}

Result<void> chargebackShareConvertor::From(const systempb::ChargebackShare& hub, StorageChargebackShare& stored) {
  auto obj = chargeback::Object(stored);
  if (!obj) return std::unexpected(obj.error());
  auto& s = **obj;
  chargeback::toSpokeMeta(*hub.metadata, s.metadata, false);
  if (!hub.spec) return {};
  auto type = chargeback::EnumNumber(config::ChargebackShareType_table, hub.spec->shareType);
  if (!type) return utils::Fail("share type not supported");
  s.spec.shareUnallocatedCost = hub.spec->shareUnallocatedCost;
  s.spec.shareCommonServicesCost = hub.spec->shareCommonServicesCost;
  s.spec.shareControlPlaneCost = hub.spec->shareControlPlaneCost;
  s.spec.shareType = static_cast<config::ChargebackShareType>(*type);
  return {};
}

}  // namespace tkctl::hub::storage::system
