#include "pkg/apps/repository/views.h"

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/view.h"
#include "utils/json/fields.h"

namespace tkctl::repository {
namespace {

using RowItem = utils::json::Value;

std::string AgentsCell(const RowItem& item) {
  std::string out;
  for (const auto& a : utils::json::ListField(utils::json::At(item, {"spec", "agentNames"})))
    out += (out.empty() ? "" : ", ") + utils::json::TextField(a);
  return out;
}
// Validation rows are built as {"agent", "isRepoValidated", "comment"} items.
std::string ValidationResultCell(const RowItem& item) {
  return utils::json::BoolField(utils::json::Member(item, "validated")) ? "Successful" : "Failed";
}
std::string ValidationReasonCell(const RowItem& item) {
  return utils::json::BoolField(utils::json::Member(item, "validated"))
             ? ""
             : utils::json::TextField(utils::json::Member(item, "comment"));
}

}  // namespace

constinit const printer::StaticViewRow kRepositoryView{[] {
  return printer::ViewRow{{
      {"Repository name", "metadata.displayName"},
      {"Type", "spec.repositoryType"},
      {"Endpoint", "spec.endpoint"},
      {"Agents", "", &AgentsCell},
      {"Create AT", "", &datecell::CreatedAtCell},
  }};
}};

constinit const printer::StaticViewRow kRepositoryValidationView{[] {
  return printer::ViewRow{{
      {"Agent Name", "agent"},
      {"Validation Result", "", &ValidationResultCell},
      {"Reason", "", &ValidationReasonCell},
  }};
}};

void PrintRepos(const std::vector<models::Repository>& repos, std::ostream& out) {
  printer::PrintTable(kRepositoryView, repos, out);
}

void PrintRepoValidationResult(const models::RepositoryValidationResponse& result, std::ostream& out) {
  const RowItem reply = printer::RecordJson(result);
  printer::ViewTable table(kRepositoryValidationView);
  const RowItem& by_agent = utils::json::Member(reply, "resultByAgent");
  if (by_agent.is_object() && !by_agent.empty()) {
    for (const auto& [agent, r] : by_agent.items())
      table.Add({{"agent", agent},
                 {"validated", utils::json::BoolField(utils::json::Member(r, "isRepoValidated"))},
                 {"comment", utils::json::TextField(utils::json::Member(r, "comment"))}});
  } else {
    table.Add({{"agent", ""},
               {"validated", utils::json::BoolField(utils::json::Member(reply, "isValidated"))},
               {"comment", utils::json::TextField(utils::json::Member(reply, "comment"))}});
  }
  table.Print(out);
}

}  // namespace tkctl::repository
