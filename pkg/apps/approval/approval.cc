#include "pkg/apps/approval/approval.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/datecell/datecell.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"
#include "utils/url.h"

namespace tkctl::approval {
namespace {

using utils::gofmt::Sprintf;
using ApprovalItem = utils::json::Value;

std::string Approvals(const std::string& project_id) {
  return "/v2/pipeline/project/" + utils::PathSegment(project_id) + "/approval";
}
std::string OneApproval(const std::string& project_id, const std::string& name) {
  return Approvals(project_id) + "/" + utils::PathSegment(name);
}

constinit const printer::StaticViewRow kApprovalView{[] {
  return printer::ViewRow{{
      {"Approval name", "metadata.displayName"},
      {"Instance ID", "spec.instanceID"},
      {"Stage Ref", "spec.stageRef"},
      {"Status", "status.status"},
      {"Type", "spec.approvalType"},
      {"Create AT", "", &datecell::CreatedAtCell},
  }};
}};

}  // namespace

utils::Result<models::Approval> GetApprovalById(const config::Config& cfg, const std::string& name,
                                                const std::string& project_id) {
  return documents::GetRecord<models::Approval>(cfg, OneApproval(project_id, name));
}

utils::Result<std::vector<models::Approval>> ListApprovals(const config::Config& cfg, const std::string& project_id,
                                                           const ApprovalFilters& filters) {
  if (filters.limit < 0 || filters.offset < 0)
    return utils::Fail(
        Sprintf("provided limit (%d) or offset (%d) cannot be negative", filters.limit, filters.offset));
  std::string query = Sprintf("?options.limit=%d&options.offset=%d", filters.limit, filters.offset);
  // Filter values come from the command line: each is escaped as one query value.
  for (const auto& [key, value] : filters.pairs) query += "&" + utils::QueryEscape(key) + "=" + utils::QueryEscape(value);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Approvals(project_id) + query, "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap("there was an error while fetching approvals"));
  models::ApprovalList list;
  if (!list.UnmarshalJSON(*reply)) return std::unexpected(utils::Error(rerror::CrudErr{"approval", "", "list", ""}));
  return std::move(list.Items);
}

utils::Result<void> ApproveApproval(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(OneApproval(project_id, name) + "/approve", "POST", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap("there was an error while approving the approval"));
  return {};
}

utils::Result<void> DenyApproval(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(OneApproval(project_id, name) + "/deny", "POST", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap("there was an error while denying the approval"));
  return {};
}

void PrintApprovals(const std::vector<models::Approval>& approvals, std::ostream& out) {
  printer::PrintTable(kApprovalView, approvals, out);
}

}  // namespace tkctl::approval
