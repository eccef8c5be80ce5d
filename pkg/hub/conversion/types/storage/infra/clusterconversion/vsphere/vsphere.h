// The vSphere cluster between the hub Cluster (spec.vsphere, status.vsphere) and the stored v2
// infrastructure cluster, whose spec.config holds the provider document (VSphereClusterConfig)
// as YAML text with the document's JSON keys. The infrastructure-API cluster conversion calls
// the three entry points for clusters of type "Vmware_vsphere"; nothing here is registered.
//
// The configuration both ways (ConvertFromHub, ConvertToHub) and the status one way
// (ConvertToHubStatus). The document can hold proxy credentials and node files: it is never
// logged, only its kind and name. The proxy credentials go from the document to the hub only.
//
// The sub-record functions take (target, source) and do nothing when either is absent; none
// fails. A conversion never changes its source.
#pragma once

#include <string>
#include <string_view>

#include "pkg/services/common/liblog.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_vsphere_spec.rec.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/vspherecommon/vspherecommon.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere {

namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v2 = ::tkctl::types::infra::v2;
namespace doc = ::tkctl::types::infra::v2::vspherecommon;

// ----- configuration --------------------------------------------------------------------------

// Hub to stored: the stored type header, name, labels, annotations, clusterType and config.
utils::Result<void> ConvertFromHub(v2::Cluster* stored, const hubpb::Cluster* hub);
// Stored to hub: cloudCredentials, blueprint and the vsphere member of the hub spec, read from
// the document in spec.config. A document that does not read, and the document's kind and name
// around the conversion (at debug level), are logged to `log`.
utils::Result<void> ConvertToHub(hubpb::ClusterSpec* hub, const v2::Cluster* stored, common::liblog::Logger& log);

void ConvertFromHubVsphereObject(doc::VSphereConfig* out, const hubpb::VsphereV3ConfigObject* in);
void ConvertFromHubVsphereNetwork(doc::VSphereNetwork* out, const hubpb::VsphereNetwork* in);
void ConvertFromHubVsphereControlPlane(doc::VSphereControlPlane* out, const hubpb::VsphereControlPlane* in);
void ConvertFromHubVsphereNodePools(doc::VsphereNodePool* out, const hubpb::VsphereNodePools* in);
void ConvertFromHubKubeadmConfigSpec(doc::VsphereKubeadmConfigSpec* out, const hubpb::VsphereKubeadmConfigSpec* in);
void ConvertFromHubKubeadmConfigSpecFile(doc::VsphereKubeadmConfigSpecFile* out,
                                         const hubpb::VsphereKubeadmConfigSpecFile* in);
void ConvertFromHubVsphereMachineHealthChecks(doc::VSphereMachineHealthCheck* out,
                                              const hubpb::VsphereMachineHealthChecks* in);

void ConvertToHubVsphereV3ConfigObject(hubpb::VsphereV3ConfigObject* out, const doc::VSphereConfig* in);
void ConvertToHubVsphereNetwork(hubpb::VsphereNetwork* out, const doc::VSphereNetwork* in);
void ConvertToHubVsphereControlPlane(hubpb::VsphereControlPlane* out, const doc::VSphereControlPlane* in);
void ConvertToHubVsphereNodePools(hubpb::VsphereNodePools* out, const doc::VsphereNodePool* in);
void ConvertToHubVsphereKubeadmConfigSpec(hubpb::VsphereKubeadmConfigSpec* out, const doc::VsphereKubeadmConfigSpec* in);
void ConvertToHubVsphereKubeadmConfigFile(hubpb::VsphereKubeadmConfigSpecFile* out,
                                          const doc::VsphereKubeadmConfigSpecFile* in);
void ConvertToHubVsphereMachineHealthChecks(hubpb::VsphereMachineHealthChecks* out,
                                            const doc::VSphereMachineHealthCheck* in);

// ----- status (stored to hub only) --------------------------------------------------------------

// The hub status's id, displayName, controPlane, commonStatus and vsphere from the stored status;
// the default conditions of node pools and health checks are stamped with the time of `clock`.
utils::Result<void> ConvertToHubStatus(hubpb::ClusterStatus* hub, const v2::Cluster* stored, utils::Clock& clock);

// The digest of the last cluster operation.
void ConvertToHubCommonStatus(::tkctl::types::hub::commonpb::Status* hub, const v2::ClusterStatus* stored);
// The reason of the first operation still running, and whether there is one.
std::pair<std::string, bool> isClusterOperationSubmitted(const v2::ClusterStatus& stored);
void ConvertToHubVsphereStatus(hubpb::VsphereStatus* hub, const v2::ClusterStatus* stored, utils::Clock& clock);
void ConvertToHubVsphereClusterCondition(hubpb::VsphereClusterCondition* hub, const v2::ClusterCondition* stored);
// The hub name of an operation condition type ("ClusterInitialized" ... "ClusterNodesScaled"), else "".
std::string ConvertToHubVsphereClusterConditionType(v2::ClusterConditionType type);
void ConvertToHubVsphereNodePoolStatus(hubpb::VsphereNodePoolStatus* hub, const v2::NodePoolConditions* stored,
                                       utils::Clock& clock);
void ConvertToHubVsphereNodePoolConditions(hubpb::VsphereClusterCondition* hub, const v2::NodePoolCondition* stored);
void ConvertToHubVsphereMHCStatus(hubpb::VsphereMHCStatus* hub, const v2::MachineHealthCheckStatus* stored,
                                  utils::Clock& clock);
void ConvertToHubVsphereMHCConditions(hubpb::VsphereClusterCondition* hub, const v2::MachineHealthCheckCondition* stored);

}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere
