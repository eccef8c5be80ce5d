// The cluster record of the v2 infrastructure service (vSphere, GKE and EKS Anywhere on
// bare metal), held as the JSON document the service sends so that a record read and sent
// back keeps every member; and the names of the v2 cluster types.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::cluster {

// Names of the v2 cluster-type enumeration by value: 0 "Cluster_type_ignore",
// 1 "Vmware_vsphere", 2 "Aws_eks", 3 "Azure_aks", 4 "Gke", 5 "Eksa_bm"; "" beyond.
std::string_view V2ClusterTypeName(int value);
// True for the types that live on the v2 road: "Vmware_vsphere", "Gke" and "Eksa_bm"
// (compared exactly, letter case included).
bool IsV2ClusterType(std::string_view type);

struct V2Cluster {
  utils::json::Value doc = utils::json::Value::object();

  // metadata.name
  std::string Name() const;
  // The metadata object as received (null when absent).
  utils::json::Value Metadata() const;
  // spec.config: bytes written as base64 text.
  utils::Result<std::string> Config() const;
  // Reads a reply; a reply that is not a JSON object fails.
  static utils::Result<V2Cluster> Parse(std::string_view text);
};

}  // namespace tkctl::cluster
