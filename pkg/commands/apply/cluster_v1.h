// Older-form clusters in a resource file: the walk's row hands them to the collated apply
// (pkg/infra/clusterctl/collate.h) over the declarative cluster apply of the cluster REST
// client. Deleting a cluster from a file goes through the same client's delete by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/commands/apply/walk.h"
#include "pkg/infra/clusterctl/collate.h"
#include "pkg/services/documents/documents.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::apply {

// The delete of one cluster by name in a project (by id), force off.
using ClusterDeleteFunc = std::function<utils::Result<void>(const std::string& name, const std::string& project_id)>;

// The cluster REST client's declarative apply, bound to the run's logger, configuration,
// output and flags. On a dry run, clusters of the types that the platform cannot dry-run
// (those of the v2 infrastructure service) get the dry-run notice and are not sent.
clusterctl::ClusterApplyFunc OlderFormClusterApply(WalkContext& ctx);
// The cluster REST client's delete by name (edge or v2 road by the cluster's type).
ClusterDeleteFunc OlderFormClusterDelete(WalkContext& ctx);

// The walk's row for the "ClusterV1" group: all errors end the command as one error,
// their texts joined by line breaks; each counts as a failed document (the ClusterConfig
// documents count among the row's documents).
utils::Result<void> ApplyOlderFormClusters(WalkContext& ctx, const documents::GroupedDocuments& grouped);

// The delete of the row of cluster documents (read with ReadOlderForm).
utils::Result<void> RemoveOlderFormCluster(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
