// Older-form clusters in a resource file: each Cluster document with its ClusterConfig
// companions is joined into one text per cluster and handed to the declarative cluster
// apply of the cluster REST client, collecting every error instead of stopping at the
// first. Deleting a cluster from a file goes through the same client's delete by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/commands/apply/walk.h"
#include "pkg/services/documents/documents.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::apply {

// The declarative apply of one cluster: its name and joined text in, the reply text out.
using ClusterApplyFunc = std::function<utils::Result<std::string>(const std::string& name, const std::string& text)>;

// The delete of one cluster by name in a project (by id), force off.
using ClusterDeleteFunc = std::function<utils::Result<void>(const std::string& name, const std::string& project_id)>;

// The cluster REST client's declarative apply, bound to the run's logger, configuration,
// output and flags. On a dry run, clusters of the types that the platform cannot dry-run
// (those of the v2 infrastructure service) get the dry-run notice and are not sent.
ClusterApplyFunc OlderFormClusterApply(WalkContext& ctx);
// The cluster REST client's delete by name (edge or v2 road by the cluster's type).
ClusterDeleteFunc OlderFormClusterDelete(WalkContext& ctx);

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

// The walk's row for the "ClusterV1" group: all errors end the command as one error,
// their texts joined by line breaks; each counts as a failed document (the ClusterConfig
// documents count among the row's documents).
utils::Result<void> ApplyOlderFormClusters(WalkContext& ctx, const documents::GroupedDocuments& grouped);

// The delete of the row of cluster documents (read with ReadOlderForm).
utils::Result<void> RemoveOlderFormCluster(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
