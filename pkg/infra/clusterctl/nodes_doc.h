// The parts of a bare-metal cluster document that the node work reads: the cluster name,
// the cloud credential that may stand in for the nodes' own SSH data, the proxy, and each
// node with its SSH access; which nodes are new to a cluster.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::clusterctl {

struct SSHConfig {
  std::string ipAddress;
  std::string privateKeyPath;
  std::string port;
  std::string username;
};

struct PELVONode {
  std::string hostname;
  std::string operatingSystem;
  std::string arch;
  std::string privateip;
  std::string interface_name;  // `interface`
  SSHConfig ssh;
};

struct NodeDocument {
  std::string name;               // metadata.name
  std::string cloud_credentials;  // spec.cloudCredentials
  bool proxy_enabled = false;     // spec.config.proxy.enabled
  std::string https_proxy;        // spec.config.proxy.httpsProxy
  std::vector<PELVONode> nodes;   // spec.config.nodes, in document order
};

// The first document of the text; decoding errors as the apply's readers give them.
utils::Result<NodeDocument> ReadNodeDocument(std::string_view document);

// The document's nodes whose host name is not among the nodes of the current configuration
// text (all of them when that text is empty).
utils::Result<std::vector<PELVONode>> getDiffNodes(std::string_view document, std::string_view current);

// The host names of the nodes the platform has registered for the cluster (empty names left
// out).
std::set<std::string> buildClusterNodeMap(const models::ClusterDetails& cluster);

}  // namespace tkctl::clusterctl
