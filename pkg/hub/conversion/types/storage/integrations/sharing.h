// The sharing rule of the integrations kinds that store the share mode ALL only (repositories,
// secret provider classes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::integrations {

// The hub sharing record of a stored share mode and status entries (`Entry` with a `projectID`
// text): resourceutil::ToSharing over the entries' project ids.
template <class Entry>
std::optional<::tkctl::types::hub::commonpb::SharingSpec> ToSharingOf(::tkctl::types::config::ShareMode mode, int64_t owner,
                                                                      const std::vector<Entry>& entries) {
  std::vector<std::string> ids;
  ids.reserve(entries.size());
  for (const auto& e : entries) ids.push_back(e.projectID);
  return resourceutil::ToSharing(mode, owner, ids);
}

// A hub sharing record that lists a project named "*" stores ALL and nothing else; otherwise one
// status entry per listed project id (when there is a sharing record) and then one for the
// owner (`owner_id`, the hub project id text) go after those the record holds. The enabled flag
// is not read, and the share mode is otherwise left as it was.
template <class Entry>
void FromSharingAllOnly(const ::tkctl::types::hub::commonpb::SharingSpec* sharing, const std::string& owner_id,
                        ::tkctl::types::config::ShareMode& mode, std::vector<Entry>& projects) {
  auto add = [&projects](const std::string& id) {
    Entry e{};
    e.projectID = id;
    projects.push_back(std::move(e));
  };
  if (sharing != nullptr) {
    for (const auto& p : sharing->projects) {
      if (p.name == "*") {
        mode = ::tkctl::types::config::ShareMode::ALL;
        return;
      }
    }
    for (const auto& p : sharing->projects) add(p.id);
  }
  add(owner_id);
}

}  // namespace tkctl::hub::storage::integrations
