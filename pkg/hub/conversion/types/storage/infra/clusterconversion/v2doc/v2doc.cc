/*
 * Turns document records into YAML text and back, and reduces stored conditions to what the hub
 * shows. Both document directions pass through JSON text, so the record's own JSON reader and
 * writer decide keys and omissions, and the first step that fails ends the call with its error.
 * The status functions keep no state. DigestOperation combines the two running tests with a
 * caller's filter on condition types, and asks about running work before failures.
 */
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"

#include "pkg/hub/codec/yamljson.h"
#include "utils/json/json.h"
#include "utils/json/repeated_keys.h"

namespace tkctl::hub::storage::infra::clusterconversion {

utils::Result<std::string> MarshalDocument(const record::MessageTable& t, const void* doc) {
  auto json = record::MarshalJSON(t, doc);
  if (!json) return std::unexpected(json.error());
  auto value = utils::json::Parse(*json);
  if (!value) return std::unexpected(value.error());
  return codec::JSONToYAML(*value);
}

utils::Result<void> UnmarshalDocument(const record::MessageTable& t, void* doc, std::string_view yaml) {
  auto value = codec::YAMLToJSON(yaml);
  if (!value) return std::unexpected(value.error());
  // Success is returned with doc untouched, so whatever the caller had put in it stays.
  if (value->is_null()) return {};  // an empty text: nothing to read
  return record::UnmarshalJSON(t, doc, utils::json::Dump(*value));
}

::tkctl::types::hub::commonpb::timestamppb::Timestamp ConditionTime(const record::Time& t) {
  ::tkctl::types::hub::commonpb::timestamppb::Timestamp out;
  out.seconds = t.seconds;
  out.nanos = t.nanos;
  return out;
}

std::string ConditionStatusText(Status s) {
  switch (s) {
    case Status::Success:
      return "True";
    case Status::Pending:
    case Status::InProgress:
    case Status::Failed:
    case Status::Retry:
    case Status::Submitted:
      return "False";
    // Paused, Resume, Rollingback and ResumeSubmitted land here with NotSet, although
    // OperationRunning counts those four as running.
    default:
      return "Unknown";
  }
}

bool OperationRunning(Status s) {
  switch (s) {
    case Status::Pending:
    case Status::InProgress:
    case Status::Retry:
    case Status::Submitted:
    case Status::Paused:
    case Status::Resume:
    case Status::Rollingback:
    case Status::ResumeSubmitted:
      return true;
    default:
      return false;
  }
}

// Narrower than OperationRunning: a Paused pool condition does not keep the digest at submitted.
bool NodePoolRunning(Status s) {
  return s == Status::Pending || s == Status::InProgress || s == Status::Retry || s == Status::Submitted;
}

void DigestOperation(::tkctl::types::hub::commonpb::Status& out, const v2::ClusterStatus& in,
                     const std::function<bool(v2::ClusterConditionType)>& counts, bool node_pools) {
  using ::tkctl::types::hub::commonpb::ConditionStatus;
  auto set = [&](std::string type, ConditionStatus status, std::string reason) {
    out.conditionType = std::move(type);
    out.conditionStatus = status;
    out.reason = std::move(reason);
  };
  bool any_set = false;
  // Only cluster conditions are looked at, so with none of them set a failed node pool still gives
  // "Operation pending".
  for (const auto& c : in.conditions) any_set = any_set || (counts(c.type) && c.status != Status::NotSet);
  if (!any_set) return set("ClusterOperationNotSet", ConditionStatus::StatusNotSet, "Operation pending");

  // The first condition of the operation (then of a node pool) that passes the test.
  auto first = [&](const std::function<bool(Status)>& cluster, const std::function<bool(Status)>& pool)
      -> const std::string* {
    // The pointer refers to the reason inside `in`; null means no match, which keeps a match with
    // an empty reason distinct.
    for (const auto& c : in.conditions)
      if (counts(c.type) && cluster(c.status)) return &c.reason;
    if (!node_pools) return nullptr;
    for (const auto& p : in.nodepool_conditions)
      for (const auto& c : p.conditions)
        if (pool(c.status)) return &c.reason;
    return nullptr;
  };
  // Running is tested over clusters and pools before any failure: a Failed cluster condition
  // beside an InProgress pool gives "ClusterOperationSubmitted" with the pool's reason.
  if (const std::string* r = first(OperationRunning, NodePoolRunning))
    return set("ClusterOperationSubmitted", ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - " + *r);
  auto failed = [](Status s) { return s == Status::Failed; };
  if (const std::string* r = first(failed, failed))
    return set("ClusterOperationFailed", ConditionStatus::StatusFailed, "Operation failed - " + *r);
  set("ClusterOperationApplied", ConditionStatus::StatusOK, "Successfully applied");
}

}  // namespace tkctl::hub::storage::infra::clusterconversion
