/*
 * Turns platform objects into table cells, either as plain rows or printed to a stream. Both ways
 * start from the same two things: a view row that describes the columns, and `RecordItems`, which
 * picks the objects of the wanted record types. The functions in `view_cells` work out the text of
 * single cells that need more than reading one field, and the exported functions at the end bind
 * each table to its record types and view row.
 */
#include "pkg/apps/delivery/tables.h"

#include "utils/json/nlohmann.h"

#include "pkg/apps/delivery/views.h"
#include "pkg/services/printer/view.h"

namespace tkctl::delivery {
namespace {

namespace appspb = types::hub::appspb;
namespace infrapb = types::hub::infrapb;
namespace integrationspb = types::hub::integrationspb;
using Rows = std::vector<std::vector<std::string>>;

// `Rs` lists the record types a table accepts. With several, their records share one table and are
// not grouped by type.
template <class... Rs>
Rows RowsOf(const printer::ViewRow& row, const Objects& objects) {
  Rows rows;
  for (const auto& item : hub::client::road::RecordItems<Rs...>(objects)) rows.push_back(row.RecordCells(item));
  return rows;
}

// Uses the same selection as `RowsOf` but leaves the cells and layout to the printer, so a change
// to the choice of records has to be made in both.
template <class... Rs>
void PrintRows(const printer::ViewRow& row, const Objects& objects, std::ostream& out) {
  printer::PrintTable(row, hub::client::road::RecordItems<Rs...>(objects), out);
}

// A cell of an override of any of the three kinds.
template <class Pick>
std::string OverrideCell(const printer::RecordItem& item, Pick pick) {
  // `pick` gets the spec and the whole record. It is compiled for all three types, so a field it
  // names must exist in each of them. An item of another type gives an empty cell.
  if (const auto* o = item.As<appspb::Override>()) return pick(*o->spec, *o);
  if (const auto* a = item.As<infrapb::AddonOverride>()) return pick(*a->spec, *a);
  if (const auto* q = item.As<infrapb::ClusterQuotaOverride>()) return pick(*q->spec, *q);
  return "";
}

}  // namespace

namespace view_cells {

std::string BlueprintCustomAddons(const infrapb::Blueprint& r) {
  std::string custom;
  for (const auto& a : r.spec->customAddons) custom += a.name + ", ";
  return custom;
}

// The order decides: a namespace with both `repo` and `uploaded` set shows "Repo", and one with
// neither shows "Wizard".
std::string NamespaceType(const infrapb::Namespace& r) {
  if (r.spec->repo) return "Repo";
  if (r.spec->uploaded) return "Uploaded";
  return "Wizard";
}
std::string NamespacePlacement(const infrapb::Namespace& r) {
  // Labels go on separate lines within one cell, with no space after the colon: `env:prod` and
  // `tier:web` make a cell of two lines.
  std::vector<std::string> placement;
  for (const auto& l : r.spec->placement->labels) placement.push_back(l.key + ":" + l.value);
  return utils::Join(placement, "\n");
}
std::string NamespaceLabels(const infrapb::Namespace& r) {
  // Pairs stay on one line here, as in `env: prod, tier: web`; no labels give an empty cell.
  std::vector<std::string> labels;
  for (const auto& [k, v] : r.metadata->labels) labels.push_back(k + ": " + v);
  return utils::Join(labels, ", ");
}
std::string NamespaceAnnotations(const infrapb::Namespace& r) {
  std::vector<std::string> annotations;
  for (const auto& [k, v] : r.metadata->annotations) annotations.push_back(k + ": " + v);
  return utils::Join(annotations, ", ");
}

// The uploaded files of the template's artifact type.
std::string TemplateArtifactFiles(const appspb::WorkloadTemplate& r) {
  // The declared type alone picks the field. A "Yaml" artifact shows `uploadedYAML` even if
  // `uploadedHelm` is also filled, and an unlisted type shows nothing.
  const auto& artifact = *r.spec->artifact;
  if (artifact.type == "Helm") return TextForm(artifact.uploadedHelm);
  if (artifact.type == "Yaml") return TextForm(artifact.uploadedYAML);
  if (artifact.type == "AlertManager") return TextForm(artifact.managedAlertManger);
  return "";
}

std::string OverrideName(const printer::RecordItem& item) {
  return OverrideCell(item, [](const auto&, const auto& r) { return r.metadata->name; });
}
std::string OverrideResourceType(const printer::RecordItem& item) {
  // This is the type of the resource the override refers to, while `OverrideType` below reads the
  // override's own `type`.
  return OverrideCell(item, [](const auto& spec, const auto&) { return spec.resource->type; });
}
std::string OverrideType(const printer::RecordItem& item) {
  return OverrideCell(item, [](const auto& spec, const auto&) { return spec.type; });
}
std::string OverrideValuesFile(const printer::RecordItem& item) {
  return OverrideCell(item, [](const auto& spec, const auto&) { return spec.valuesPath->name; });
}
std::string OverrideRepository(const printer::RecordItem& item) {
  return OverrideCell(item, [](const auto& spec, const auto&) { return spec.repo->repository; });
}

}  // namespace view_cells

std::string FilterTovikLabels(const std::map<std::string, std::string>& labels) {
  if (labels.empty()) return "";
  // Starting from an explicit object matters: a default `json` value is null and would dump as
  // "null" when every label is dropped. With `corvane/a` = `1` and `env` = `dev`, the result is
  // `{"env":"dev"}`.
  nlohmann::json kept = nlohmann::json::object();
  for (const auto& [k, v] : labels)
    if (!k.starts_with("corvane/")) kept[k] = v;
  return kept.dump();
}

// Each function pairs a record type with its view row, and the matching print function below
// repeats the pair. Keep the two in step, or the rows checked by tests will differ from those
// printed.
Rows AddonRows(const Objects& objects) { return RowsOf<infrapb::Addon>(kAddonRow, objects); }
Rows BlueprintRows(const Objects& objects) { return RowsOf<infrapb::Blueprint>(kBlueprintRow, objects); }
Rows NamespaceRows(const Objects& objects) { return RowsOf<infrapb::Namespace>(kNamespaceRow, objects); }
Rows WorkloadRows(const Objects& objects) { return RowsOf<appspb::Workload>(kWorkloadRow, objects); }
Rows WorkloadTemplateRows(const Objects& objects) {
  return RowsOf<appspb::WorkloadTemplate>(kWorkloadTemplateRow, objects);
}
Rows CatalogRows(const Objects& objects) { return RowsOf<appspb::Catalog>(kCatalogRow, objects); }
Rows RepositoryRows(const Objects& objects) { return RowsOf<integrationspb::Repository>(kRepositoryRow, objects); }
Rows ContainerRegistryRows(const Objects& objects) {
  return RowsOf<integrationspb::ContainerRegistry>(kContainerRegistryRow, objects);
}
// A type added here also needs a branch in `OverrideCell`, otherwise its records get a row whose
// override cells are empty.
Rows ClusterOverrideRows(const Objects& objects) {
  return RowsOf<appspb::Override, infrapb::AddonOverride, infrapb::ClusterQuotaOverride>(kClusterOverrideRow, objects);
}

void PrintV3Addons(const Objects& objects, std::ostream& out) { PrintRows<infrapb::Addon>(kAddonRow, objects, out); }
void PrintV3Blueprints(const Objects& objects, std::ostream& out) {
  PrintRows<infrapb::Blueprint>(kBlueprintRow, objects, out);
}
void PrintNamespaceV3(const Objects& objects, std::ostream& out) {
  PrintRows<infrapb::Namespace>(kNamespaceRow, objects, out);
}
void PrintV3Workloads(const Objects& objects, std::ostream& out) {
  PrintRows<appspb::Workload>(kWorkloadRow, objects, out);
}
void PrintV3Workloadtemplates(const Objects& objects, std::ostream& out) {
  PrintRows<appspb::WorkloadTemplate>(kWorkloadTemplateRow, objects, out);
}
void PrintV3Catalogs(const Objects& objects, std::ostream& out) { PrintRows<appspb::Catalog>(kCatalogRow, objects, out); }
void PrintV3Repositories(const Objects& objects, std::ostream& out) {
  PrintRows<integrationspb::Repository>(kRepositoryRow, objects, out);
}
void PrintV3ContainerRegistry(const Objects& objects, std::ostream& out) {
  PrintRows<integrationspb::ContainerRegistry>(kContainerRegistryRow, objects, out);
}
// The three types must match those of `ClusterOverrideRows`; one left out here would vanish from
// the printed table without an error.
void PrintV3ClusterOverrides(const Objects& objects, std::ostream& out) {
  PrintRows<appspb::Override, infrapb::AddonOverride, infrapb::ClusterQuotaOverride>(kClusterOverrideRow, objects,
                                                                                      out);
}

}  // namespace tkctl::delivery
