// The hub sharing record built from a stored share mode and the ids of the projects an object is
// shared with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::resourceutil {

// ALL: enabled, one project "*". CUSTOM: enabled, one entry per listed id (hash-id texts) other
// than the owner's; none listed makes it disabled. None for any other mode, or when the result
// would be disabled without projects.
std::optional<::tkctl::types::hub::commonpb::SharingSpec> ToSharing(::tkctl::types::config::ShareMode mode,
                                                                    int64_t owner,
                                                                    const std::vector<std::string>& projects);

// The stored share mode and status projects from a hub sharing record: none leaves both as
// they were; otherwise CUSTOM, or ALL when enabled with a project named "*" (nothing appended).
// Enabled: one entry per hub project id, then one for the owner (`owner_id`, the hub project
// id text); disabled: the owner's entry alone. Entries (`Entry` with a `projectID` text) go
// after those the record holds.
template <class Entry>
void FromSharing(const ::tkctl::types::hub::commonpb::SharingSpec* sharing, const std::string& owner_id,
                 ::tkctl::types::config::ShareMode& mode, std::vector<Entry>& projects) {
  using ::tkctl::types::config::ShareMode;
  if (sharing == nullptr) return;
  mode = ShareMode::CUSTOM;
  auto add = [&projects](const std::string& id) {
    Entry e{};
    e.projectID = id;
    projects.push_back(std::move(e));
  };
  if (sharing->enabled) {
    for (const auto& p : sharing->projects) {
      if (p.name == "*") {
        mode = ShareMode::ALL;
        return;
      }
    }
    for (const auto& p : sharing->projects) add(p.id);
  }
  add(owner_id);
}

// ToSharing over stored sharing rows (`Entry` with a `projectID` text), in their order.
template <class Entry>
std::optional<::tkctl::types::hub::commonpb::SharingSpec> SharingOf(::tkctl::types::config::ShareMode mode, int64_t owner,
                                                                    const std::vector<Entry>& rows) {
  std::vector<std::string> ids;
  ids.reserve(rows.size());
  for (const auto& r : rows) ids.push_back(r.projectID);
  return ToSharing(mode, owner, ids);
}

}  // namespace tkctl::hub::storage::resourceutil
