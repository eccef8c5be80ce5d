// The PaaS inventory of system.plexora/v3 and its stored record (paas.inventory.types.v1): the
// storage wrapper and the convertor.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/paas/inventory/types/v1/inventory.rec.h"
#include "proto/types/hub/systempb/paasinventory.rec.h"

namespace tkctl::hub::storage::system {

namespace inventory = ::tkctl::paas::inventory::types::v1;
namespace systempb = ::tkctl::types::hub::systempb;

TK_OBJECT_WRAPPER(StoragePaasInventory, inventory::Inventory, "system", "storage inventory object is nil")

class paasinventoryConvertor final : public ExpectedTypeConvertor<StoragePaasInventory, systempb::PaasInventory> {
 protected:
  Result<void> To(systempb::PaasInventory& hub, const StoragePaasInventory& stored) override;
  Result<void> From(const systempb::PaasInventory& hub, StoragePaasInventory& stored) override;
};

}  // namespace tkctl::hub::storage::system
