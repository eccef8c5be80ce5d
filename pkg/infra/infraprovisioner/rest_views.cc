/*
 * Declares the table of the older REST records: plain columns name a path in the record's JSON
 * form, while the two time columns name a function that computes the cell from the item.
 */
#include "pkg/infra/infraprovisioner/rest_views.h"

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/view.h"
#include "utils/json/fields.h"

namespace tkctl::infraprovisioner {
namespace {

using ViewItem = utils::json::Value;

// A record never modified has no modification time and an empty cell.
std::string ProvisionerModifiedCell(const ViewItem& item) {
  const std::string text = utils::json::TextField(utils::json::At(item, {"metadata", "modifiedAt"}));
  // The check keeps an empty text away from the date conversion.
  return text.empty() ? "" : datecell::UnixDateOfText(text);
}

}  // namespace

// constinit demands constant initialisation, so the object is ready before any dynamic initialiser
// runs.
constinit const printer::StaticViewRow kInfraProvisionerRestView{[] {
  return printer::ViewRow{{
      {"Name", "metadata.displayName"},
      {"Type", "spec.type"},
      {"GitRepository", "spec.gitRepository"},
      {"GitRevision", "spec.gitRevision"},
      {"DirectoryPath", "spec.directoryPath"},
      {"Created At", "", &datecell::CreatedAtCell},
      {"Modified At", "", &ProvisionerModifiedCell},
  }};
}};

void PrintInfraProvisioners(const std::vector<models::InfraProvisioner>& items, std::ostream& out) {
  printer::PrintTable(kInfraProvisionerRestView, items, out);
}

}  // namespace tkctl::infraprovisioner
