// EKS clusters on the older REST road: creation of the platform's record of type "aws-eks"
// from provider parameters or a cluster configuration file, followed by its provisioning;
// and two changes of an existing EKS cluster, its API endpoint access and a Kubernetes
// upgrade of the control plane and node groups.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster::eks {

struct EksClusterParams {
  std::string cloud_credential{};  // the cloud credential's name
  std::string project_id{};
  std::string params{};  // JSON of a filled AWSEdgeProviderParamsBuilder, or empty
  std::string config{};  // the text of a cluster configuration file, or empty
  std::string region{};  // "aws/<code>" or a bare region code
  log::Logger* logger = nullptr;  // where the progress lines go; none: nowhere
};

// What NewEksCluster gives back: the record as far as it was filled (absent when the
// failure came before the platform made one) and the first error.
struct EksCreation {
  std::optional<models::Edge> edge;
  std::optional<utils::Error> error;
};

struct EksClusterInfo {
  std::string name, region;
};
// The name and region of an EKS configuration document's metadata.
utils::Result<EksClusterInfo> extractClusterInfoFromConfigFile(std::string_view document);

EksCreation NewEksCluster(const config::Config& cfg, const std::string& name, const std::string& description,
                          const std::string& blueprint, const std::string& blueprint_version,
                          const std::optional<std::map<std::string, std::string>>& labels,
                          const EksClusterParams& params);

utils::Result<void> UpdateEndpointCluster(const config::Config& cfg, const std::string& name,
                                          const std::string& project, bool private_access, bool public_access,
                                          log::Logger& logger);

// scope: "control-plane-only", "both", "node-pools-only" or "node-groups-only".
utils::Result<void> UpgradeClusterEks(const config::Config& cfg, const std::string& name, const std::string& version,
                                      const std::string& project, const std::string& scope, bool retry,
                                      const std::vector<std::string>& nodegroups, log::Logger& logger);

}  // namespace tkctl::cluster::eks
