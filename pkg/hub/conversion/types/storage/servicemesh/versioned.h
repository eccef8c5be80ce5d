// The shape every versioned mesh convertor shares: the object's metadata with the description
// key, the modification time (the later of the version's creation and the object's last change),
// the version name, and the sharing read from the share mode and the projects the object is
// shared with. The kind adds the version's content.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "pkg/hub/conversion/types/storage/servicemesh/servicemesh.h"

namespace tkctl::hub::storage::servicemesh {

namespace commonpb = ::tkctl::types::hub::commonpb;

// The metadata on the way to the hub, after the same-named copy: the id, the annotations (the
// description key moves to the description), the owner's id text and the modification time.
void toHubObjectMeta(const ::tkctl::types::common::TovikMeta& object, const ::tkctl::types::common::TovikMeta* version,
                     commonpb::Metadata& md);

template <class W, class H>
class VersionedConvertor : public StorageConvertor<W, H> {
 public:
  using Version = typename W::Version;
  using VersionSpec = std::remove_cvref_t<decltype(*std::declval<Version>().spec)>;
  using HubSpec = std::remove_cvref_t<decltype(*std::declval<H>().spec)>;

 protected:
  // The version's content into the hub spec, and from the hub object into a new version spec.
  virtual Result<void> toHubContent(HubSpec& hub, const VersionSpec& version) = 0;
  virtual Result<void> toSpokeContent(const H& hub, VersionSpec& version) = 0;
  // True when the new version (with an empty spec) and the sharing are written before the content
  // is converted; false when the content comes first, so a failure leaves both as they were.
  virtual bool ContentAfterSharing() const { return false; }
  // The kind's declared list (rows.h), the exclusions of the same-named copy.
  virtual std::span<const std::string_view> notCarried() const = 0;

  Result<void> To(H& hub, W& stored) final {
    auto obj = Need(stored.Object, "storage object");
    if (!obj) return std::unexpected(obj.error());
    const auto& o = **obj;
    const Version* snap = stored.Snapshot.get();
    auto& spec = *hub.spec.get();
    MergeSameNamed(o, hub, notCarried());
    toHubObjectMeta(o.metadata, snap ? &snap->metadata : nullptr, *hub.metadata.get());
    if (auto sharing = toSharing(o)) spec.sharing = std::move(*sharing);
    if (snap == nullptr) return {};
    spec.version = snap->metadata.name;
    auto vspec = Need(snap->spec, "snapshot spec");
    if (!vspec) return std::unexpected(vspec.error());
    return toHubContent(spec, **vspec);
  }

  Result<void> From(const H& hub, W& stored) final {
    auto obj = Need(stored.Object, "storage object");
    if (!obj) return std::unexpected(obj.error());
    auto& o = **obj;
    const auto& md = *hub.metadata;
    MergeSameNamed(hub, o, notCarried());
    MetaFromHub(md, o.metadata);
    auto version = std::make_shared<Version>();
    version->metadata.name = hub.spec->version;
    version->metadata.annotations = {{std::string(kDescriptionKey), md.description}};
    auto& vspec = version->spec.emplace();
    if (!ContentAfterSharing()) {
      if (auto r = toSpokeContent(hub, vspec); !r) return r;
    }
    stored.Snapshot = version;
    if (hub.spec->sharing) {
      o.status = std::remove_cvref_t<decltype(*o.status)>();
      resourceutil::FromSharing(hub.spec->sharing.get(), md.projectID, o.spec.shareMode, o.status.get()->projects);
    }
    if (ContentAfterSharing()) return toSpokeContent(hub, vspec);
    return {};
  }

 private:
  template <class Obj>
  static std::optional<commonpb::SharingSpec> toSharing(const Obj& o) {
    std::vector<std::string> ids;
    for (const auto& p : o.status->projects) ids.push_back(p.projectID);
    return resourceutil::ToSharing(o.spec.shareMode, o.metadata.requestMeta.projectID, ids);
  }
};

}  // namespace tkctl::hub::storage::servicemesh
