// Role <-> the stored role record with its permission names.
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

Result<void> roleConvertor::To(systempb::Role& hub, StorageRole& stored) {
  auto& md = *hub.metadata.get();
  const auto& role = *stored.Role;
  md.name = role.name;
  md.id = role.ID;
  md.description = role.description;
  // After the names the hub object already lists.
  for (const auto& p : stored.Permissions) hub.spec.get()->permissions.push_back(p.name);
  return {};
}

Result<void> roleConvertor::From(const systempb::Role& hub, StorageRole& stored) {
  const auto& md = *hub.metadata;
  auto& role = *stored.Role;
  role.name = md.name;
  role.ID = md.id;
  role.description = md.description;
  for (const auto& name : hub.spec->permissions) {
    ostrel::ResourcePermission p;
    p.name = name;
    stored.Permissions.push_back(std::move(p));
  }
  return {};
}

}  // namespace tkctl::hub::storage::system
