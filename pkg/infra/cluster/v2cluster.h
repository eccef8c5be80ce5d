// The names of the v2 cluster types (vSphere, GKE and EKS Anywhere on bare metal), which the
// platform manages through the v2 infrastructure service.
#pragma once

#include <string_view>

namespace tkctl::cluster {

// Names of the v2 cluster-type enumeration by value: 0 "Cluster_type_ignore",
// 1 "Vmware_vsphere", 2 "Aws_eks", 3 "Azure_aks", 4 "Gke", 5 "Eksa_bm"; "" beyond.
std::string_view V2ClusterTypeName(int value);
// True for the types that live on the v2 road: "Vmware_vsphere", "Gke" and "Eksa_bm"
// (compared exactly, letter case included).
bool IsV2ClusterType(std::string_view type);

}  // namespace tkctl::cluster
