#include "pkg/infra/cluster/v2cluster.h"

#include <array>

namespace tkctl::cluster {

std::string_view V2ClusterTypeName(int value) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "Cluster_type_ignore", "Vmware_vsphere", "Aws_eks", "Azure_aks", "Gke", "Eksa_bm"};
  if (value < 0 || value >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<size_t>(value)];
}

bool IsV2ClusterType(std::string_view type) {
  return type == V2ClusterTypeName(1) || type == V2ClusterTypeName(5) || type == V2ClusterTypeName(4);
}

}  // namespace tkctl::cluster
