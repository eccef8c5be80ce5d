/*
 * Converts placements and drift actions between stored and hub records. A stored placement names
 * its type, but the hub record carries only selector, labels and environment, so the way back
 * infers the type from whichever is filled. The round trip therefore narrows: ClusterLocations and
 * ClusterSpecific come back as ClusterLabels when they have labels. Drift is converted by its own
 * pair of functions, independent of placement.
 */
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"

#include "pkg/hub/conversion/types/storage/copy.h"

namespace tkctl::hub::storage::placementutil {
namespace {

namespace config = ::tkctl::types::config;
namespace commonpb = ::tkctl::types::hub::commonpb;

// A placement label is its key and value on both sides.
template <class To, class From>
std::vector<To> Labels(const std::vector<From>& in) {
  return CopyList<To>(in);
}

}  // namespace

std::optional<commonpb::PlacementSpec> ToPlacementSpec(const config::PlacementSpec& s) {
  // All four fields count here whatever the type is, so a ClusterLabels placement holding only a
  // selector still yields a hub record, though an empty one. Fleets only keep the result from
  // being none; they are not copied.
  if (s.clusterSelector.empty() && s.clusterLabels.empty() && s.fleets.empty() && !s.environment) return std::nullopt;
  commonpb::PlacementSpec out;
  switch (s.placementType) {
    case config::PlacementType::ClusterSelector: out.selector = s.clusterSelector; break;
    case config::PlacementType::ClusterLocations:
    case config::PlacementType::ClusterLabels:
    case config::PlacementType::ClusterSpecific:
      out.labels = Labels<commonpb::PlacementLabel>(s.clusterLabels);
      break;
    case config::PlacementType::EnvironmentSpecific:
      // A type-5 placement without its environment keeps what it has: selector and labels.
      if (s.environment) out.environment.emplace().name = s.environment->name;
      out.selector = s.clusterSelector;
      out.labels = Labels<commonpb::PlacementLabel>(s.clusterLabels);
      break;
    default: break;
  }
  return out;
}

config::PlacementSpec FromPlacementSpec(const commonpb::PlacementSpec* h) {
  config::PlacementSpec out;
  if (h == nullptr) return out;
  // Environment must be tested before labels: an environment placement may carry labels too, and
  // would otherwise come back as ClusterLabels without its environment.
  if (h->environment) {
    out.placementType = config::PlacementType::EnvironmentSpecific;
    out.environment.emplace().name = h->environment->name;
    out.clusterSelector = h->selector;
    out.clusterLabels = Labels<config::PlacementLabel>(h->labels);
  } else if (!h->labels.empty()) {
    out.placementType = config::PlacementType::ClusterLabels;
    out.clusterLabels = Labels<config::PlacementLabel>(h->labels);
  } else {
    // An entirely empty hub record also lands here and becomes ClusterSelector with an empty
    // selector.
    out.placementType = config::PlacementType::ClusterSelector;
    out.clusterSelector = h->selector;
  }
  return out;
}

std::optional<commonpb::DriftSpec> ToDrift(config::DriftReconcillationAction a) {
  switch (a) {
    case config::DriftReconcillationAction::DriftReconcillationActionNotify: return commonpb::DriftSpec{true, "Notify"};
    case config::DriftReconcillationAction::DriftReconcillationActionDeny: return commonpb::DriftSpec{true, "Deny"};
    default: return std::nullopt;
  }
}

config::DriftReconcillationAction FromDrift(const commonpb::DriftSpec* drift) {
  using A = config::DriftReconcillationAction;
  if (drift == nullptr || !drift->enabled) return A::DriftReconcillationActionNotSet;
  // The comparison is case-sensitive, so "deny" ends up as NotSet.
  if (drift->action == "Deny") return A::DriftReconcillationActionDeny;
  if (drift->action == "Notify") return A::DriftReconcillationActionNotify;
  return A::DriftReconcillationActionNotSet;
}

}  // namespace tkctl::hub::storage::placementutil
