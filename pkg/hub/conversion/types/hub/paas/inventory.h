// The Inventory kind of paas.zenthal/v1 as a hub object, although no scheme registers it: it
// resolves its own project and digests its status record's common status like the group's
// other kinds. It has no sub-endpoints, no audit details, no extra list parameters and no
// secret walk (its credentials are masked in the text form by its schema). Its list has no
// apiVersion or kind.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/paaspb/inventory.rec.h"

namespace tkctl::hub::paas {

class Inventory : public Kind<::tkctl::types::hub::paaspb::Inventory>,
                  public HydratePart<Inventory, HydrationWalk::kOwnProject>,
                  public OwnStatusPart<Inventory> {
 public:
  using Kind::Kind;
};

using InventoryList = KindList<::tkctl::types::hub::paaspb::InventoryList, ::tkctl::types::hub::paaspb::Inventory>;

}  // namespace tkctl::hub::paas

namespace tkctl::hub {
template <>
struct KindClass<::tkctl::types::hub::paaspb::Inventory> {
  using type = paas::Inventory;
};
}  // namespace tkctl::hub
