/*
 * Lays out repositories and validation results as table rows. A column takes its text either from
 * a dotted path into the row's JSON item or from a cell function, used where the text has to be
 * joined or chosen. Repository records are printed directly, while validation rows are first built
 * by hand, so their keys must match the ones the cell functions read.
 */
#include "pkg/apps/repository/views.h"

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/view.h"
#include "utils/json/fields.h"

namespace tkctl::repository {
namespace {

using RowItem = utils::json::Value;

// The separator goes in only once there is text: "a" and "b" give "a, b", and no agents give an
// empty cell.
std::string AgentsCell(const RowItem& item) {
  std::string out;
  for (const auto& a : utils::json::ListField(utils::json::At(item, {"spec", "agentNames"})))
    out += (out.empty() ? "" : ", ") + utils::json::TextField(a);
  return out;
}
// Validation rows are built as {"agent", "isRepoValidated", "comment"} items.
std::string ValidationResultCell(const RowItem& item) {
  // Reads the key "validated", the one PrintRepoValidationResult writes; rename it in both places
  // and in the reason cell.
  return utils::json::BoolField(utils::json::Member(item, "validated")) ? "Successful" : "Failed";
}
// A comment is shown only for a failure; a successful row has an empty reason even if the platform
// sent one.
std::string ValidationReasonCell(const RowItem& item) {
  return utils::json::BoolField(utils::json::Member(item, "validated"))
             ? ""
             : utils::json::TextField(utils::json::Member(item, "comment"));
}

}  // namespace

// constinit rules out dynamic initialisation, so other files' static initialisers can use the row
// whatever the order.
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
  printer::ViewTable table(kRepositoryValidationView);
  auto add = [&](const std::string& agent, bool validated, const std::string& comment) {
    table.Add({{"agent", agent}, {"validated", validated}, {"comment", comment}});
  };
  // One row per agent that reported; without any, the repository's own verdict.
  if (!result.ResultByAgent.empty()) {
    for (const auto& [agent, r] : result.ResultByAgent) add(agent, r->IsRepoValidated, r->Comment);
  } else {
    // The agent cell stays empty: a valid repository gives the row "", "Successful", "".
    add("", result.IsValidated, result.Comment);
  }
  table.Print(out);
}

}  // namespace tkctl::repository
