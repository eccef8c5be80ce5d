// The clusters of an older-form resource file: each Cluster document with its ClusterConfig
// companions is joined into one text per cluster and handed to a declarative apply,
// collecting every error instead of stopping at the first.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/documents/documents.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::clusterctl {

// The declarative apply of one cluster: its name and joined text in, the reply text out.
using ClusterApplyFunc = std::function<utils::Result<std::string>(const std::string& name, const std::string& text)>;

// metadata.name of a document: "Invalid resource: Error parsing config file: %s",
// "Invalid resource: No metadata found", "Invalid resource: No name specified in metadata".
utils::Result<std::string> findResourceNameFromConfig(std::string_view document);

struct Collation {
  std::map<std::string, std::string> texts;  // cluster name -> joined text
  std::vector<utils::Error> errors;
};
// Pairs every ClusterConfig with the cluster of its own name, else with the last Cluster
// before it in the file (`owners`), and joins each cluster's documents.
Collation collateConfigsByName(log::Logger& logger, const std::vector<std::string>& clusters,
                               const std::vector<std::string>& configs, const documents::ClusterConfigOwners& owners);

struct ClusterCTLResult {
  std::vector<std::string> replies;
  std::vector<utils::Error> errors;
};
// Collates and applies every cluster; a failed cluster does not stop the others.
ClusterCTLResult clusterCTL(log::Logger& logger, const std::vector<std::string>& clusters,
                            const std::vector<std::string>& configs, const documents::ClusterConfigOwners& owners,
                            const ClusterApplyFunc& apply);

// The errors of a run as one error, their texts joined by line breaks; success when none.
utils::Result<void> ErrorsAsOne(const std::vector<utils::Error>& errors);

}  // namespace tkctl::clusterctl
