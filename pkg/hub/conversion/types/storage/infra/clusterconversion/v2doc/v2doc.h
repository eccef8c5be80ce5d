// What the conversions of the provider documents held by a stored v2 cluster share: the YAML
// text of a document record (the YAML rendering of its JSON form, so its keys are the record's
// JSON keys), the hub form of a stored condition, the one-line digest of the last cluster
// operation, and setting the hub spec's one configuration member.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "pkg/runtime/record/record.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/timestamppb/timestamp.rec.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "utils/error.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::infra::clusterconversion {

namespace infrapb = ::tkctl::types::hub::infrapb;
namespace v2 = ::tkctl::types::infra::v2;
using Status = ::tkctl::types::common::TovikConditionStatus;

// The YAML text of a document record: its JSON form (the family's key and omission rules)
// written as YAML.
utils::Result<std::string> MarshalDocument(const record::MessageTable& t, const void* doc);
// Reads a YAML text into a document record through its JSON form (keys the record lacks are
// skipped; the family's JSON reader matches letter case as it does for JSON).
utils::Result<void> UnmarshalDocument(const record::MessageTable& t, void* doc, std::string_view yaml);

template <class R>
utils::Result<std::string> MarshalDocument(const R& doc) {
  return MarshalDocument(R::kTable, &doc);
}
template <class R>
utils::Result<void> UnmarshalDocument(R& doc, std::string_view yaml) {
  return UnmarshalDocument(R::kTable, &doc, yaml);
}

// A stored time as the hub's condition timestamp (the zero time gives -62135596800 seconds).
::tkctl::types::hub::commonpb::timestamppb::Timestamp ConditionTime(const record::Time& t);

// The hub spec's configuration member `member` made new and empty, every other member of the
// choice dropped.
template <class T>
T& OnlyConfig(infrapb::ClusterSpec& spec, record::Ptr<T> infrapb::ClusterSpec::*member) {
  spec.eks.reset();
  spec.aks.reset();
  spec.imported.reset();
  spec.gke.reset();
  spec.eksa_bm.reset();
  spec.vsphere.reset();
  spec.pelvo.reset();
  (spec.*member).reset();
  return (spec.*member).emplace();
}

// A hub condition (type, status, lastUpdated, duration, reason) from a stored one: the given
// type and status texts, the stored reason in lower case, the duration, and the time always set.
template <class H, class S>
void FillCondition(H& out, std::string type, std::string status, const S& in) {
  out.type = std::move(type);
  out.status = std::move(status);
  out.reason = utils::ToLowerAscii(in.reason);
  out.duration = in.duration;
  out.lastUpdated = ConditionTime(in.lastUpdated);
}

// The class of a member pointer.
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using type = C;
};

// Copies the fields of a table of pairs {hub member, document member} (each pair of one type),
// in the direction the target's type gives: hub from document or document from hub.
template <class Out, class In, class... P>
void CopyFields(Out& out, const In& in, const std::tuple<P...>& pairs) {
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& pair) {
          if constexpr (std::is_same_v<Out, typename MemberOf<std::decay_t<decltype(pair.first)>>::type>) {
            out.*(pair.first) = in.*(pair.second);
          } else {
            out.*(pair.second) = in.*(pair.first);
          }
        };
        (one(f), ...);
      },
      pairs);
}

// The statuses that mean a cluster operation is still running: Pending, InProgress, Retry,
// Submitted, Paused, Resume, Rollingback, ResumeSubmitted.
bool OperationRunning(Status s);
// Pending, InProgress, Retry, Submitted: a node-pool operation still running.
bool NodePoolRunning(Status s);
// The hub text of a condition's status for the bare-metal and vSphere kinds: Success is
// "True"; Pending, InProgress, Failed, Retry and Submitted "False"; the rest "Unknown".
std::string ConditionStatusText(Status s);

// The digest of the last cluster operation into the hub's common status, over the stored
// cluster conditions whose type `counts`, in list order (with `node_pools`, the node-pool
// conditions too, of any type, after the cluster conditions):
//   none set                -> "ClusterOperationNotSet", StatusNotSet, "Operation pending"
//   one running             -> "ClusterOperationSubmitted", StatusSubmitted,
//                              "Operation inprogress or retrying - " + its reason
//   one failed              -> "ClusterOperationFailed", StatusFailed, "Operation failed - " + its reason
//   otherwise               -> "ClusterOperationApplied", StatusOK, "Successfully applied"
void DigestOperation(::tkctl::types::hub::commonpb::Status& out, const v2::ClusterStatus& in,
                     const std::function<bool(v2::ClusterConditionType)>& counts, bool node_pools);

}  // namespace tkctl::hub::storage::infra::clusterconversion
