// Workload <-> the stored Workload and the snapshot of its published version: metadata, the
// artifact (from the snapshot's archive once published), placement with drift, and the
// publishing status.
#include "pkg/hub/conversion/types/storage/apps/workload.h"

#include <algorithm>
#include <string>

#include "pkg/archive/archive.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/util/publish_status.h"

namespace tkctl::hub::storage::apps {
namespace {

constexpr std::string_view kReservedPrefix = "corvane/";
constexpr util::PublishNames kPublishNames{"Workload", "workload", util::Unpublishing::kNotSet};

// The published path reads the snapshot's placement, the other the workload's.
void PlacementToHub(const config::PlacementSpec& p, appspb::WorkloadSpec& spec) {
  if (auto d = placementutil::ToDrift(p.driftAction)) spec.drift = std::move(*d);
  else spec.drift.reset();
  if (auto hp = placementutil::ToPlacementSpec(p)) spec.placement = std::move(*hp);
  else spec.placement.reset();
}

}  // namespace

Result<void> workloadConvertor::To(appspb::Workload& hub, StorageWorkload& w) {
  const config::Workload& s = *w.Object;
  const config::WorkloadSnapshot* snap = w.Snapshot;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The same-named fields but those the published version gives when there is one (and a
  // failure to read it leaves as they were).
  MergeSameNamed(s, hub, NotCarried<workloadConvertor>(), {"spec.namespace", "spec.placement", "status"});
  // The metadata without the reserved labels.
  ToHubObjectMeta(s.metadata, md);
  std::erase_if(md.labels, [](const auto& kv) { return kv.first.starts_with(kReservedPrefix); });
  // The later of the publication and the workload's last change.
  if (snap != nullptr) md.modifiedAt = HubTime(snap->metadata.createdAt);
  KeepLater(md.modifiedAt, ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt));
  if (snap != nullptr) {
    // The published version.
    auto files = archive::Extract(snap->spec.snapshot);
    if (!files) return std::unexpected(files.error().Wrap("unable to extract snapshot archive"));
    spec.artifact = artifactutil::ArtifactOf(snap->spec, std::move(*files)).ToArtifactSpec(s.metadata.name);
    spec.version = snap->metadata.displayName;
    spec.namespace_ = snap->spec.namespace_;
    PlacementToHub(snap->spec.placement, spec);
    hub.status = toStatus();
  } else {
    // The working definition; version and status stay as they were.
    spec.artifact = artifactutil::ArtifactOf(s.spec, s.spec.artifactFiles).ToArtifactSpec(s.metadata.name);
    spec.namespace_ = s.spec.namespace_;
    PlacementToHub(s.spec.placement, spec);
  }
  return {};
}

commonpb::Status workloadConvertor::toStatus() const {
  commonpb::Status out;
  const StorageWorkload* w = Bound();
  if (w == nullptr || w->Object == nullptr) return out;
  if (w->Snapshot == nullptr) return util::NotPublishedStatus(kPublishNames, w->Object->metadata);
  const auto& conds = w->Snapshot->status.conditions;
  return util::PublishedStatus(kPublishNames, conds, conds);
}

Result<void> workloadConvertor::From(const appspb::Workload& hub, StorageWorkload& w) {
  config::Workload& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The metadata: the description only where the hub has annotations.
  MetaFromHub(md, s.metadata);
  // The artifact.
  artifactutil::WorkloadArtifact a;
  if (auto r = a.FromArtifactSpec(spec.artifact.get()); !r)
    return std::unexpected(r.error().Wrap("unable to convert from workload artifact spec"));
  artifactutil::StoreArtifact(std::move(a), s.spec);
  // The same-named fields, once the artifact is read (the namespace among them; the placement is
  // replaced below, and the status is the platform's).
  MergeSameNamed(hub, s, NotCarried<workloadConvertor>(), {"status"});
  // The placement, replaced as a whole.
  s.spec.placement = placementutil::FromPlacementSpec(spec.placement.get());
  s.spec.placement.driftAction = placementutil::FromDrift(spec.drift.get());
  return {};
}

}  // namespace tkctl::hub::storage::apps
