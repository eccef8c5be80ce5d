#include "pkg/hub/conversion/types/storage/util/publish_status.h"

#include <algorithm>
#include <string>

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::util {
namespace {

using CondType = ::tkctl::types::config::WorkloadSnapshotConditionType;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;
using ::tkctl::types::hub::commonpb::ConditionStatus;

std::string Joined(std::string_view head, std::string_view tail) { return std::string(head) + std::string(tail); }

}  // namespace

commonpb::Status NotPublishedStatus(const PublishNames& names, const ::tkctl::types::common::TovikMeta& md) {
  commonpb::Status out;
  out.conditionType = Joined(names.kind, "Publish");
  out.conditionStatus = ConditionStatus::StatusNotSet;
  out.lastUpdated = ModifiedTime(md.modifiedAt, md.createdAt);
  out.reason = Joined(names.noun, " not published");
  return out;
}

commonpb::Status PublishedStatus(const PublishNames& names,
                                 const std::vector<::tkctl::types::config::WorkloadSnapshotCondition>& seen,
                                 const std::vector<::tkctl::types::config::WorkloadSnapshotCondition>& conditions) {
  commonpb::Status out;
  auto has = [&seen](CondType t, CondStatus st) {
    return std::any_of(seen.begin(), seen.end(), [&](const auto& c) { return c.type == t && c.status == st; });
  };
  // The step's digest; then the time of the first condition of the type and, when a failure
  // counts, a failed condition's reason.
  auto digest = [&](std::string_view type, ConditionStatus st, std::string_view reason, CondType from,
                    bool failure_counts) -> const ::tkctl::types::config::WorkloadSnapshotCondition* {
    out.conditionType = Joined(names.kind, type);
    out.conditionStatus = st;
    out.reason = Joined(names.noun, reason);
    auto it = std::find_if(conditions.begin(), conditions.end(), [&](const auto& c) { return c.type == from; });
    if (it == conditions.end()) return nullptr;
    out.lastUpdated = HubTime(it->lastUpdated);
    if (failure_counts && it->status == CondStatus::Failed) {
      out.conditionStatus = ConditionStatus::StatusFailed;
      out.reason = it->reason;
    }
    return &*it;
  };
  if (!has(CondType::WorkloadSnapshotUnschedule, CondStatus::NotSet)) {
    if (names.unpublishing == Unpublishing::kNotSet) {
      digest("Publish", ConditionStatus::StatusNotSet, " is being unpublished", CondType::WorkloadSnapshotUnschedule,
             false);
    } else if (auto* c = digest("Publish", ConditionStatus::StatusSubmitted, " is being unpublished",
                                CondType::WorkloadSnapshotUnschedule, false);
               c && (c->status == CondStatus::Success || c->status == CondStatus::Retry)) {
      out.conditionStatus = ConditionStatus::StatusOK;
      out.reason = Joined(names.noun, " is unpublished");
    }
  } else if (!has(CondType::WorkloadSnapshotUpdateRepoArtifact, CondStatus::NotSet) &&
             !has(CondType::WorkloadSnapshotUpdateRepoArtifact, CondStatus::Success)) {
    digest("Publish", ConditionStatus::StatusSubmitted, " artifact is being fetched from repo",
           CondType::WorkloadSnapshotUpdateRepoArtifact, true);
  } else if (!has(CondType::WorkloadSnapshotSchedule, CondStatus::Success)) {
    digest("Publish", ConditionStatus::StatusSubmitted, " is being scheduled", CondType::WorkloadSnapshotSchedule, true);
  } else if (!has(CondType::WorkloadSnapshotClusterDeployed, CondStatus::Success)) {
    digest("Deploy", ConditionStatus::StatusSubmitted, " is being deployed", CondType::WorkloadSnapshotClusterDeployed,
           true);
  } else if (!has(CondType::WorkloadSnapshotClusterReady, CondStatus::Success)) {
    digest("Ready", ConditionStatus::StatusSubmitted, " is deployed, checking ready",
           CondType::WorkloadSnapshotClusterReady, true);
  } else {
    digest("Ready", ConditionStatus::StatusOK, " is ready", CondType::WorkloadSnapshotClusterReady, false);
  }
  return out;
}

}  // namespace tkctl::hub::storage::util
