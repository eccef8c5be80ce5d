// The hub sharing record built from a stored share mode and the ids of the projects an object is
// shared with.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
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

// ----- the sharing of a versioned object record (spec.shareMode, status.projects) -----------

// The hub sharing of a stored object record by ToSharing: its share mode, the project ids of its
// status and its owner (metadata.requestMeta.projectID). A CUSTOM share needs the status.
template <class Object>
utils::Result<std::optional<::tkctl::types::hub::commonpb::SharingSpec>> ObjectToSharing(const Object& o) {
  if (o.spec.shareMode != ::tkctl::types::config::ShareMode::CUSTOM) {
    return ToSharing(o.spec.shareMode, o.metadata.requestMeta.projectID, {});
  }
  auto status = Need(o.status, "status");
  if (!status) return std::unexpected(status.error());
  return SharingOf(o.spec.shareMode, o.metadata.requestMeta.projectID, (*status)->projects);
}

// The stored share of a hub sharing record by FromSharing: none leaves the object as it was;
// otherwise the object's status is replaced by a new one holding only the share entries.
template <class Object>
void ObjectFromSharing(const ::tkctl::types::hub::commonpb::SharingSpec* sharing, const std::string& owner_id,
                       Object& o) {
  if (sharing == nullptr) return;
  auto& status = o.status.emplace();
  status = std::remove_cvref_t<decltype(status)>();
  FromSharing(sharing, owner_id, o.spec.shareMode, status.projects);
}

// ----- versioned objects: an object record shown with one version record ------------------
// W is the wrapper: `Object` (the object record) and `Snapshot` (a shared_ptr to the version).

// The steps of ConvertTo that every versioned kind shares: the hub metadata from the object
// record, the modification time (the version's creation raised to the object's last change), the
// sharing (written only when there is one) and, with a version bound, its name as spec.version.
// Gives the version's spec for the kind's own steps (an error when the version has none), or
// null when no version is bound.
template <class W, class Spec>
auto ToHubVersioned(const W& w, ::tkctl::types::hub::commonpb::Metadata& md, Spec& spec)
    -> utils::Result<decltype(w.Snapshot->spec.get())> {
  const auto& o = *w.Object;
  ToHubObjectMeta(o.metadata, md);
  VersionedModifiedAt(md, w.Snapshot ? &w.Snapshot->metadata : nullptr, o.metadata);
  auto sharing = ObjectToSharing(o);
  if (!sharing) return std::unexpected(sharing.error());
  if (*sharing) spec.sharing = std::move(**sharing);
  if (!w.Snapshot) return nullptr;
  auto vspec = Need(w.Snapshot->spec, "snapshot spec");
  if (!vspec) return std::unexpected(vspec.error());
  spec.version = w.Snapshot->metadata.name;
  return *vspec;
}

// The first steps of ConvertFrom: the object record's metadata from the hub's, then a new
// version record (named by the hub version, the description its only annotation, its spec new
// and empty) that replaces the wrapper's snapshot. Returns the new version.
template <class W>
auto& ToSpokeVersioned(const ::tkctl::types::hub::commonpb::Metadata& md, const std::string& version, W& w) {
  MetaFromHub(md, w.Object->metadata);
  auto v = std::make_shared<typename decltype(W::Snapshot)::element_type>();
  v->metadata = NewVersionMeta(version, md);
  v->spec.emplace();
  w.Snapshot = v;
  return *v;
}

}  // namespace tkctl::hub::storage::resourceutil
