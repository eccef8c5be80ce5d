// Cluster <-> the stored v2 infrastructure-API Cluster, for the types Gke, Eksa_bm and
// Vmware_vsphere. The conversions of those types are not in yet: both directions refuse every
// cluster of the v2 record as of an unsupported type.
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::infra {

bool IsInfraApiserverClusterType(std::string_view type) {
  return utils::EqualFold(type, "Gke") || utils::EqualFold(type, "Eksa_bm") || utils::EqualFold(type, "Vmware_vsphere");
}

Result<void> ConvertToHubInfraApiserverCluster(Hub& hub, const v2::Cluster* stored) {
  return ConvertToHubInfraApiserverCluster(dynamic_cast<infrapb::Cluster*>(&hub), stored);
}

Result<void> ConvertFromHubInfraApiserverCluster(const Hub& hub, clusterConvertor* conv) {
  return ConvertFromHubInfraApiserverCluster(dynamic_cast<const infrapb::Cluster*>(&hub), conv);
}

Result<void> ConvertToHubInfraApiserverCluster(infrapb::Cluster*, const v2::Cluster* stored) {
  if (stored == nullptr) return utils::Fail("cluster object is nil");
  return utils::Fail("unsupported cluster type");
}

Result<void> ConvertFromHubInfraApiserverCluster(const infrapb::Cluster*, clusterConvertor*) {
  return utils::Fail("unsupported cluster type");
}

}  // namespace tkctl::hub::storage::infra
