// The Pelvo cluster configuration between the hub Cluster's spec.pelvo and the stored v1
// cluster's pelvoConfig: the configuration, its networking and its nodes, both ways. The proxy is
// the cluster convertor's. SSH pass phrases are never carried, cluster-wide or per node.
//
// Each function fills its second argument from its first and always succeeds; with either
// argument absent it does nothing.
#pragma once

#include "proto/types/hub/infrapb/cluster_pelvo_spec.rec.h"
#include "proto/types/infra/v1/cluster_pelvo_spec.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::infra::clusterconversion::pelvo {

namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v1 = ::tkctl::types::infra::v1;

utils::Result<void> ConvertFromHubPelvoConfigObject(const hubpb::PelvoV3ConfigObject* hub, v1::PelvoConfigObject* stored);
utils::Result<void> ConvertFromHubPELVOClusterNetworking(const hubpb::PelvoClusterNetworking* hub,
                                                         v1::PELVOClusterNetworking* stored);
utils::Result<void> ConvertFromHubPELVONode(const hubpb::PelvoNode* hub, v1::PELVONode* stored);

utils::Result<void> ConvertToHubPelvoConfigObject(const v1::PelvoConfigObject* stored, hubpb::PelvoV3ConfigObject* hub);
utils::Result<void> ConvertToHubPELVOClusterNetworking(const v1::PELVOClusterNetworking* stored,
                                                       hubpb::PelvoClusterNetworking* hub);
utils::Result<void> ConvertToHubPELVONode(const v1::PELVONode* stored, hubpb::PelvoNode* hub);

}  // namespace tkctl::hub::storage::infra::clusterconversion::pelvo
