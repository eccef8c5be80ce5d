// Showing one workload over REST: its summary from the project's workload list and its
// publish state on each cluster from the aggregate status, printed as a table or as JSON
// or YAML rows.
#pragma once

#include <string>
#include <vector>

#include "pkg/services/context/call.h"
#include "pkg/services/documents/helpers.h"
#include "proto/models/workload.rec.h"
#include "utils/error.h"

namespace tkctl::workload {

// The summary whose name equals the name exactly; "could not find workload %s" otherwise.
utils::Result<models::WorkloadBasicInfo> GetWorkloadBasicInfo(const context::Call& call,
                                                              const documents::ListQuery& query,
                                                              const std::string& project_id, const std::string& name);

// One state per cluster: ready ones ("Ready" or "Ready (Drifted)"), then failed ones, then
// assigned ones not listed yet ("In Progress").
std::vector<models::ClusterPublishStatus> GetClusterWorkloadStatus(const models::WorkloadAggregateStatus& status);

// The type a workload is shown with: "Helm3" for the Helm kinds, "Yaml" for the YAML kinds.
std::string DisplayType(const std::string& platform_type);

// One row per cluster on the call's output: the table, or JSON or YAML rows when the
// output flag was given (any other value fails with "output value must be json or yaml").
utils::Result<void> PrintWorkload(const context::Call& call, const std::string& name, const std::string& ns,
                                  const std::string& type, const std::vector<std::string>& clusters,
                                  const std::vector<std::string>& statuses);

// The workload of the call's project with its state on each cluster; a workload that was
// never published shows one "Not Ready" row. The query pages the workload list it reads.
utils::Result<void> GetV2Workload(const context::Call& call, const documents::ListQuery& query,
                                  const std::string& name);

}  // namespace tkctl::workload
