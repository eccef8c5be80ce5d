#include "pkg/apps/delivery/tables.h"

#include <nlohmann/json.hpp>

#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"
#include "pkg/services/printer/printer.h"

namespace tkctl::delivery {
namespace {

namespace appspb = types::hub::appspb;
namespace infrapb = types::hub::infrapb;
namespace commonpb = types::hub::commonpb;
namespace integrationspb = types::hub::integrationspb;
using Rows = std::vector<std::vector<std::string>>;

// The record of an object when it is of type R (objects of a kind and the views of a
// list's items both carry their record); null otherwise.
template <class R>
const R* RecordOf(const hub::Hub* h) {
  const auto* backed = dynamic_cast<const hub::RecordBacked*>(h);
  if (backed == nullptr || &backed->RecordTable() != &R::kTable) return nullptr;
  return static_cast<const R*>(backed->RecordData());
}

// The objects of one record type, in order.
template <class R, class Row>
Rows Each(const Objects& objects, Row row) {
  Rows rows;
  for (const hub::Hub* h : objects)
    if (const auto* rec = RecordOf<R>(h)) rows.push_back(row(*rec));
  return rows;
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? std::string(sep) : "") + items[i];
  return out;
}

// One-line text form of a record that may be absent.
template <class P>
std::string TextForm(const P& ptr) {
  return ptr ? ptr.get()->String() : "<nil>";
}

template <class R>
std::string ArtifactType(const R& rec) {
  return rec.spec ? rec.spec->artifact->type : "";
}

template <class R>
std::vector<std::string> OverrideRow(const R& rec) {
  const auto& spec = *rec.spec;
  return {rec.metadata->name, spec.resource->type, spec.type, spec.valuesPath->name, spec.repo->repository};
}

}  // namespace

std::string FilterTovikLabels(const std::map<std::string, std::string>& labels) {
  if (labels.empty()) return "";
  nlohmann::json kept = nlohmann::json::object();
  for (const auto& [k, v] : labels)
    if (!k.starts_with("corvane/")) kept[k] = v;
  return kept.dump();
}

Rows AddonRows(const Objects& objects) {
  return Each<infrapb::Addon>(objects, [](const infrapb::Addon& r) {
    return std::vector<std::string>{r.metadata->name, ArtifactType(r), r.spec->namespace_, r.spec->version,
                                    r.spec->versionState, FilterTovikLabels(r.metadata->labels)};
  });
}

Rows BlueprintRows(const Objects& objects) {
  return Each<infrapb::Blueprint>(objects, [](const infrapb::Blueprint& r) {
    const auto& spec = *r.spec;
    std::string custom;
    for (const auto& a : spec.customAddons) custom += a.name + ", ";
    return std::vector<std::string>{r.metadata->name, spec.version, TextForm(spec.defaultAddons), custom,
                                    Join(spec.placement->fleetValues, "\n"), spec.type, spec.versionState};
  });
}

Rows NamespaceRows(const Objects& objects) {
  return Each<infrapb::Namespace>(objects, [](const infrapb::Namespace& r) {
    const auto& spec = *r.spec;
    std::string type = "Wizard";
    if (spec.repo) type = "Repo";
    else if (spec.uploaded) type = "Uploaded";
    std::vector<std::string> placement, labels, annotations;
    for (const auto& l : spec.placement->labels) placement.push_back(l.key + ":" + l.value);
    for (const auto& [k, v] : r.metadata->labels) labels.push_back(k + ": " + v);
    for (const auto& [k, v] : r.metadata->annotations) annotations.push_back(k + ": " + v);
    return std::vector<std::string>{r.metadata->name, type, Join(placement, "\n"), Join(labels, ", "),
                                    Join(annotations, ", "), Join(r.status->deployedClusters, ", "),
                                    Join(r.status->unmanagedSyncOnClusters, ", ")};
  });
}

Rows WorkloadRows(const Objects& objects) {
  return Each<appspb::Workload>(objects, [](const appspb::Workload& r) {
    std::string status = r.status->conditionType.empty() ? "NotPublished" : r.status->conditionType;
    return std::vector<std::string>{r.metadata->name, r.metadata->project, r.spec->namespace_, ArtifactType(r), status,
                                    r.spec->version};
  });
}

Rows WorkloadTemplateRows(const Objects& objects) {
  return Each<appspb::WorkloadTemplate>(objects, [](const appspb::WorkloadTemplate& r) {
    const auto& artifact = *r.spec->artifact;
    std::string files;
    if (artifact.type == "Helm") files = TextForm(artifact.uploadedHelm);
    else if (artifact.type == "Yaml") files = TextForm(artifact.uploadedYAML);
    else if (artifact.type == "AlertManager") files = TextForm(artifact.managedAlertManger);
    return std::vector<std::string>{r.metadata->name, artifact.type, files, artifact.helmInGitRepo->repository};
  });
}

Rows CatalogRows(const Objects& objects) {
  return Each<appspb::Catalog>(objects, [](const appspb::Catalog& r) {
    return std::vector<std::string>{r.metadata->name, r.spec->type, r.spec->repository,
                                    r.spec->autoSync ? "true" : "false"};
  });
}

Rows RepositoryRows(const Objects& objects) {
  return Each<integrationspb::Repository>(objects, [](const integrationspb::Repository& r) {
    return std::vector<std::string>{r.metadata->name, r.metadata->project, r.spec->type, r.spec->endpoint};
  });
}

Rows ContainerRegistryRows(const Objects& objects) {
  return Each<integrationspb::ContainerRegistry>(objects, [](const integrationspb::ContainerRegistry& r) {
    return std::vector<std::string>{r.metadata->name, r.spec->provider};
  });
}

Rows ClusterOverrideRows(const Objects& objects) {
  Rows rows;
  for (const hub::Hub* h : objects) {
    if (const auto* o = RecordOf<appspb::Override>(h)) rows.push_back(OverrideRow(*o));
    else if (const auto* a = RecordOf<infrapb::AddonOverride>(h)) rows.push_back(OverrideRow(*a));
    else if (const auto* q = RecordOf<infrapb::ClusterQuotaOverride>(h)) rows.push_back(OverrideRow(*q));
  }
  return rows;
}

void PrintV3Addons(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Addon name", "Type", "Namespace", "Addon version", "Version state", "Labels"},
                      AddonRows(objects), out);
}
void PrintV3Blueprints(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"blueprint name", "blueprint version name", "default components", "custom components", "fleets",
                       "type", "version state"},
                      BlueprintRows(objects), out);
}
void PrintNamespaceV3(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Name", "Type", "Placement Details", "Labels", "Annotations", "Deployed on clusters",
                       "SYNCED IN UNMANAGED MODE ON CLUSTERS"},
                      NamespaceRows(objects), out);
}
void PrintV3Workloads(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Workload name", "Project", "Namespace", "Type", "Status", "Version"}, WorkloadRows(objects), out);
}
void PrintV3Workloadtemplates(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Workload Template name", "Artifact Type", "Artifact Files", "Repository"},
                      WorkloadTemplateRows(objects), out);
}
void PrintV3Catalogs(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"catalog name", "catalog type", "repository", "auto sync"}, CatalogRows(objects), out);
}
void PrintV3Repositories(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Name", "Project", "Type", "Endpoint"}, RepositoryRows(objects), out);
}
void PrintV3ContainerRegistry(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"Container Registry Name", "Container Registry Provider"}, ContainerRegistryRows(objects), out);
}
void PrintV3ClusterOverrides(const Objects& objects, std::ostream& out) {
  printer::PrintTable({"ClusterOverride name", "Override Type", "Artifact Type", "Value File", "Repository"},
                      ClusterOverrideRows(objects), out);
}

}  // namespace tkctl::delivery
