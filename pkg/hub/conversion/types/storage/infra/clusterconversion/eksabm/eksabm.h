// The EKS Anywhere bare-metal cluster conversion: the hub Cluster's eksaBm configuration to and
// from the stored v2 cluster, whose spec.config holds the bare-metal provider document
// (EksaBmClusterConfig) as YAML text, and the stored status into the hub's common and eksabm
// status. Plain functions; the infrastructure-API cluster conversion calls them for the type
// Eksa_bm. The document holds the machines' BMC passwords: nothing here logs a document.
#pragma once

#include <string>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/hub/infrapb/cluster_eksabm_spec.rec.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/eksabmcommon/eksabmcommon.rec.h"

namespace tkctl::hub::storage::infra::clusterconversion::eksabm {

// Hub to stored: the stored type header, name, labels, the description annotation, gatewayName,
// clusterType (Eksa_bm) and config (the document as YAML). A failure after the metadata step
// leaves those written and clusterType and config as they were.
utils::Result<void> ConvertFromHub(v2::Cluster* stored, const infrapb::Cluster* hub);
// Stored to hub: reads the document from spec.config and fills the hub spec's blueprint and
// eksaBm member. On failure the hub spec is left as it was; a document that does not read is
// logged to `log` (the cause only).
utils::Result<void> ConvertToHub(infrapb::ClusterSpec* hub, const v2::Cluster* stored, common::liblog::Logger& log);

// Stored to hub status: id, displayName, controPlane.kubeVersion, commonStatus and eksabm.
utils::Result<void> ConvertToHubStatus(infrapb::ClusterStatus* hub, const v2::Cluster* stored);
void ConvertToHubCommonStatus(::tkctl::types::hub::commonpb::Status* hub, const v2::ClusterStatus* stored);
void ConvertToHubEksaBmStatus(infrapb::EksaBmStatus* hub, const v2::ClusterStatus* stored);
void ConvertToHubEksaBmClusterCondition(infrapb::EksaBmClusterCondition* hub, const v2::ClusterCondition* stored);
// The hub name of a bare-metal operation's condition type; "" for any other type.
std::string ConvertToHubEksaBmClusterConditionType(v2::ClusterConditionType type);


}  // namespace tkctl::hub::storage::infra::clusterconversion::eksabm
