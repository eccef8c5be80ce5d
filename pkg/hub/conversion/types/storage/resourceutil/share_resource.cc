/*
 * Builds the hub sharing record from a stored mode, the owner's number and the listed project ids.
 * The header's SharingOf gathers the ids from stored rows and ends here. An object shared with
 * nobody gives no record, so callers can test the optional alone.
 */
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::resourceutil {

std::optional<::tkctl::types::hub::commonpb::SharingSpec> ToSharing(::tkctl::types::config::ShareMode mode,
                                                                    int64_t owner,
                                                                    const std::vector<std::string>& projects) {
  using ::tkctl::types::config::ShareMode;
  using ::tkctl::types::hub::commonpb::ProjectMeta;
  if (mode != ShareMode::ALL && mode != ShareMode::CUSTOM) return std::nullopt;
  ::tkctl::types::hub::commonpb::SharingSpec out;
  out.enabled = true;
  if (mode == ShareMode::ALL) {
    ProjectMeta all;
    all.name = "*";
    out.projects.push_back(all);
  } else {
    for (const auto& id : projects) {
      // FromSharing adds the owner as an entry of its own on the way back, so keeping it here
      // would show the owner as a guest and store it twice.
      if (ProjectIDNumber(id) == owner) continue;
      ProjectMeta p;
      p.id = id;
      out.projects.push_back(p);
    }
    if (out.projects.empty()) out.enabled = false;
  }
  if (!out.enabled && out.projects.empty()) return std::nullopt;
  return out;
}

}  // namespace tkctl::hub::storage::resourceutil
