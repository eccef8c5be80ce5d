// The AKS cluster configuration between the hub Cluster's spec.aks (AksV3ConfigObject) and the
// stored v1 cluster's spec.aksConfig (AksConfigObject): the managed cluster with its properties
// and profiles, node pools, maintenance configurations and workload identities. The two families
// hold the same fields under the same names, so each record has one template for both
// directions. The configuration object's apiVersion is not carried.
//
// Every nested record of the target is made anew; lists and maps are copies. The source's
// required parts (the object, its metadata, spec and spec.managedCluster, every node pool's
// properties, every workload identity's metadata and every service account's metadata) are
// checked before anything is written: an absent one is an error naming it ("aks.spec is not
// set", "aksConfig.spec.nodePools[1].properties is not set").
#pragma once

#include <vector>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/infra/v1/types.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::infra::clusterconversion {

namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v1 = ::tkctl::types::infra::v1;

// Hub to stored: fills `stored` (new and empty when the cluster convertor calls it).
utils::Result<void> ConvertFromAksHub(const hubpb::AksV3ConfigObject* hub, v1::AksConfigObject* stored);
// Stored to hub: fills `hub` (new and empty when the cluster convertor calls it).
utils::Result<void> ConvertToAksHub(hubpb::AksV3ConfigObject* hub, const v1::AksConfigObject* stored);

// The maintenance configurations appended, one new entry per source entry, to `out`.
utils::Result<std::vector<v1::AKSMaintenanceConfig>> convertMaintenanceConfigFromHub(
    const std::vector<hubpb::AKSMaintenanceConfig>& hub, std::vector<v1::AKSMaintenanceConfig> out);
utils::Result<std::vector<hubpb::AKSMaintenanceConfig>> convertMaintenanceConfigToHub(
    const std::vector<v1::AKSMaintenanceConfig>& stored, std::vector<hubpb::AKSMaintenanceConfig> out);

// One workload identity as a new record of the other family (an absent metadata reads as empty).
v1::AksWorkloadIdentitySpec ConvertHubWorkloadIdentityToStorageWorkloadIdentity(const hubpb::AksWorkloadIdentitySpec& hub);
hubpb::AksWorkloadIdentitySpec ConvertStorageWorkloadIdentityToHubWorkloadIdentity(const v1::AksWorkloadIdentitySpec& stored);

}  // namespace tkctl::hub::storage::infra::clusterconversion
