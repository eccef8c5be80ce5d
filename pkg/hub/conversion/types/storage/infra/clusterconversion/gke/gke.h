// The GKE cluster conversion: the hub Cluster's GKE configuration to and from the stored v2
// cluster, whose spec.config holds the GKE provider document (GkeClusterConfig) as YAML text, and
// the stored status into the hub's common and GKE status. Plain functions; the infrastructure-API
// cluster conversion calls them by the stored cluster type. Type texts are compared ignoring case.
#pragma once

#include <string>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gkecommon/gkecommon.rec.h"
#include "utils/clock.h"

namespace tkctl::hub::storage::infra::clusterconversion::gke {

// Hub to stored: the stored spec.clusterType (Gke) and spec.config (the document as YAML). On
// every failure the stored record is left as it was.
utils::Result<void> ConvertFromHub(v2::Cluster* stored, const infrapb::Cluster* hub);
// Stored to hub: reads the document from spec.config and fills the hub metadata.description,
// cloudCredentials, proxy, blueprint, sharing and the gke member. On failure the hub is left as
// it was; a document that does not read is logged to `log` (the cause only).
utils::Result<void> ConvertToHub(infrapb::Cluster* hub, const v2::Cluster* stored, common::liblog::Logger& log);

// Stored to hub status: id, displayName, controPlane, commonStatus and gke; the default
// conditions of node pools and firewalls are stamped with the time of `clock`.
utils::Result<void> ConvertToHubStatus(infrapb::ClusterStatus* hub, const v2::Cluster* stored, utils::Clock& clock);
// The digest of the last cluster operation (cluster conditions of the operation, then node pools).
void ConvertToHubCommonStatus(::tkctl::types::hub::commonpb::Status* hub, const v2::ClusterStatus* stored);
void ConvertToHubGkeStatus(infrapb::GkeStatus* hub, const v2::ClusterStatus* stored, utils::Clock& clock);
void ConvertToHubGkeClusterCondition(infrapb::GkeClusterCondition* hub, const v2::ClusterCondition* stored);
// The hub name of an operation's condition type; "" for a type outside the operation.
std::string ConvertToHubGkeClusterConditionType(v2::ClusterConditionType type);
void ConvertToHubGkeNodePoolStatus(infrapb::NodePoolStatus* hub, const v2::NodePoolConditions* stored,
                                   utils::Clock& clock);
void ConvertToHubFirewallStatus(infrapb::FirewallStatus* hub, const v2::FirewallConditions* stored,
                                utils::Clock& clock);


}  // namespace tkctl::hub::storage::infra::clusterconversion::gke
