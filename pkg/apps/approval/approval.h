// Approvals of pipeline runs on the signed REST transport, below
// /v2/pipeline/project/<id>/approval: one by name, a filtered page, approve and deny; and the
// approval table.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "proto/models/pipeline.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::approval {

// A page and the filter pairs of a listing; each value is escaped into the query.
struct ApprovalFilters {
  long long limit = 0;
  long long offset = 0;
  std::vector<std::pair<std::string, std::string>> pairs;
};

utils::Result<models::Approval> GetApprovalById(const config::Config& cfg, const std::string& name,
                                                const std::string& project_id);
// "provided limit (%d) or offset (%d) cannot be negative" before any request.
utils::Result<std::vector<models::Approval>> ListApprovals(const config::Config& cfg, const std::string& project_id,
                                                           const ApprovalFilters& filters);
utils::Result<void> ApproveApproval(const config::Config& cfg, const std::string& name, const std::string& project_id);
utils::Result<void> DenyApproval(const config::Config& cfg, const std::string& name, const std::string& project_id);

// "Approval name", "Instance ID", "Stage Ref", "Status", "Type", "Create AT".
void PrintApprovals(const std::vector<models::Approval>& approvals, std::ostream& out);

}  // namespace tkctl::approval
