// Workload <-> the stored Workload and the snapshot of its published version: metadata, the
// artifact (from the snapshot's archive once published), placement with drift, and the
// publishing status.
#include "pkg/hub/conversion/types/storage/apps/workload.h"

#include <algorithm>
#include <string>

#include "pkg/archive/archive.h"
#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"

namespace tkctl::hub::storage::apps {
namespace {

using CondType = config::WorkloadSnapshotConditionType;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;
using commonpb::ConditionStatus;

constexpr std::string_view kReservedPrefix = "corvane/";

// The published path reads the snapshot's placement, the other the workload's.
void PlacementToHub(const config::PlacementSpec& p, appspb::WorkloadSpec& spec) {
  spec.drift = placementutil::ToDriftSpec(p.driftAction);
  if (auto hp = placementutil::ToPlacementSpec(p)) spec.placement = std::move(*hp);
  else spec.placement.reset();
}

}  // namespace

Result<void> workloadConvertor::To(appspb::Workload& hub, StorageWorkload& w) {
  const config::Workload& s = *w.Object;
  const config::WorkloadSnapshot* snap = w.Snapshot;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // 1-5
  StoredMetaToHub(s.metadata, md);
  std::erase_if(md.labels, [](const auto& kv) { return kv.first.starts_with(kReservedPrefix); });
  // 6-7: the later of the publication and the workload's last change
  if (snap != nullptr) md.modifiedAt = HubTime(snap->metadata.createdAt);
  KeepLatest(md.modifiedAt, ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt));
  if (snap != nullptr) {
    // 8: the published version
    auto files = archive::Extract(snap->spec.snapshot);
    if (!files) return std::unexpected(files.error().Wrap("unable to extract snapshot archive"));
    spec.artifact = artifactutil::ArtifactOf(snap->spec, std::move(*files)).ToArtifactSpec(s.metadata.name);
    spec.version = snap->metadata.displayName;
    spec.namespace_ = snap->spec.namespace_;
    PlacementToHub(snap->spec.placement, spec);
    hub.status = toStatus();
  } else {
    // 9: the working definition; version and status stay as they were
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
  if (w->Snapshot == nullptr) {
    out.conditionType = "WorkloadPublish";
    out.conditionStatus = ConditionStatus::StatusNotSet;
    out.lastUpdated = ModifiedTime(w->Object->metadata.modifiedAt, w->Object->metadata.createdAt);
    out.reason = "workload not published";
    return out;
  }
  const auto& conds = w->Snapshot->status.conditions;
  auto has = [&conds](CondType t, CondStatus st) {
    return std::any_of(conds.begin(), conds.end(), [&](const auto& c) { return c.type == t && c.status == st; });
  };
  // The digest; then the time of the first condition of the type and, with the failure check,
  // a failed condition's reason.
  auto digest = [&](const char* type, ConditionStatus st, const char* reason, CondType from, bool failure_check) {
    out.conditionType = type;
    out.conditionStatus = st;
    out.reason = reason;
    auto it = std::find_if(conds.begin(), conds.end(), [&](const auto& c) { return c.type == from; });
    if (it == conds.end()) return out;
    out.lastUpdated = HubTime(it->lastUpdated);
    if (failure_check && it->status == CondStatus::Failed) {
      out.conditionStatus = ConditionStatus::StatusFailed;
      out.reason = it->reason;
    }
    return out;
  };
  if (!has(CondType::WorkloadSnapshotUnschedule, CondStatus::NotSet))
    return digest("WorkloadPublish", ConditionStatus::StatusNotSet, "workload is being unpublished",
                  CondType::WorkloadSnapshotUnschedule, false);
  if (!has(CondType::WorkloadSnapshotUpdateRepoArtifact, CondStatus::NotSet) &&
      !has(CondType::WorkloadSnapshotUpdateRepoArtifact, CondStatus::Success))
    return digest("WorkloadPublish", ConditionStatus::StatusSubmitted, "workload artifact is being fetched from repo",
                  CondType::WorkloadSnapshotUpdateRepoArtifact, true);
  if (!has(CondType::WorkloadSnapshotSchedule, CondStatus::Success))
    return digest("WorkloadPublish", ConditionStatus::StatusSubmitted, "workload is being scheduled",
                  CondType::WorkloadSnapshotSchedule, true);
  if (!has(CondType::WorkloadSnapshotClusterDeployed, CondStatus::Success))
    return digest("WorkloadDeploy", ConditionStatus::StatusSubmitted, "workload is being deployed",
                  CondType::WorkloadSnapshotClusterDeployed, true);
  if (has(CondType::WorkloadSnapshotClusterReady, CondStatus::Success))
    return digest("WorkloadReady", ConditionStatus::StatusOK, "workload is ready", CondType::WorkloadSnapshotClusterReady,
                  false);
  return digest("WorkloadReady", ConditionStatus::StatusSubmitted, "workload is deployed, checking ready",
                CondType::WorkloadSnapshotClusterReady, true);
}

Result<void> workloadConvertor::From(const appspb::Workload& hub, StorageWorkload& w) {
  config::Workload& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // 1-3: the description only where the hub has annotations
  HubMetaToStored(md, s.metadata);
  // 4-8
  artifactutil::WorkloadArtifact a;
  if (auto r = a.FromArtifactSpec(spec.artifact.get()); !r)
    return std::unexpected(r.error().Wrap("unable to convert from workload artifact spec"));
  artifactutil::StoreArtifact(std::move(a), s.spec);
  s.spec.namespace_ = spec.namespace_;
  // 9-10: the placement replaced as a whole
  s.spec.placement = placementutil::FromPlacementSpec(spec.placement.get());
  s.spec.placement.driftAction = placementutil::FromDriftSpec(spec.drift.get());
  return {};
}

}  // namespace tkctl::hub::storage::apps
