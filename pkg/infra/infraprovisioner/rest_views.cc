#include "pkg/infra/infraprovisioner/rest_views.h"

#include <string>

#include "pkg/apps/namespace/print.h"
#include "utils/json/fields.h"

namespace tkctl::infraprovisioner {
namespace {

using ViewItem = utils::json::Value;

std::string ProvisionerCreatedCell(const ViewItem& item) {
  return namespace_::UnixDateOfText(utils::json::TextField(utils::json::At(item, {"metadata", "createdAt"})));
}
// A record never modified has no modification time and an empty cell.
std::string ProvisionerModifiedCell(const ViewItem& item) {
  const std::string text = utils::json::TextField(utils::json::At(item, {"metadata", "modifiedAt"}));
  return text.empty() ? "" : namespace_::UnixDateOfText(text);
}

}  // namespace

const printer::ViewRow kInfraProvisionerRestView{{
    {"Name", "metadata.displayName"},
    {"Type", "spec.type"},
    {"GitRepository", "spec.gitRepository"},
    {"GitRevision", "spec.gitRevision"},
    {"DirectoryPath", "spec.directoryPath"},
    {"Created At", "", &ProvisionerCreatedCell},
    {"Modified At", "", &ProvisionerModifiedCell},
}};

void PrintInfraProvisioners(const std::vector<models::InfraProvisioner>& items, std::ostream& out) {
  printer::ViewTable table(kInfraProvisionerRestView);
  for (const auto& rec : items) {
    auto text = rec.MarshalJSON();
    auto item = text ? utils::json::Parse(*text) : utils::Result<utils::json::Value>(utils::json::Value::object());
    table.Add(item ? *item : utils::json::Value::object());
  }
  table.Print(out);
}

}  // namespace tkctl::infraprovisioner
