// The table rows of the delivery kinds on the typed road (see pkg/services/printer/view.h for how a
// kind declares its row): each cell is read from the kind's typed record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/apps/delivery/tables.h"
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/services/printer/view.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"
#include "utils/strings.h"

namespace tkctl::delivery {

namespace view_cells {

namespace appspb = types::hub::appspb;
namespace infrapb = types::hub::infrapb;
namespace integrationspb = types::hub::integrationspb;

// One-line text form of a record that may be absent.
template <class P>
std::string TextForm(const P& ptr) {
  return ptr ? ptr.get()->String() : "<nil>";
}

template <class R>
std::string Name(const R& r) {
  return r.metadata->name;
}
template <class R>
std::string Project(const R& r) {
  return r.metadata->project;
}
template <class R>
std::string ArtifactType(const R& r) {
  return r.spec ? r.spec->artifact->type : "";
}

inline std::string AddonNamespace(const infrapb::Addon& r) { return r.spec->namespace_; }
inline std::string AddonVersion(const infrapb::Addon& r) { return r.spec->version; }
inline std::string AddonVersionState(const infrapb::Addon& r) { return r.spec->versionState; }
inline std::string AddonLabels(const infrapb::Addon& r) { return FilterTovikLabels(r.metadata->labels); }

inline std::string BlueprintVersion(const infrapb::Blueprint& r) { return r.spec->version; }
inline std::string BlueprintDefaultAddons(const infrapb::Blueprint& r) { return TextForm(r.spec->defaultAddons); }
std::string BlueprintCustomAddons(const infrapb::Blueprint& r);
inline std::string BlueprintFleets(const infrapb::Blueprint& r) { return utils::Join(r.spec->placement->fleetValues, "\n"); }
inline std::string BlueprintType(const infrapb::Blueprint& r) { return r.spec->type; }
inline std::string BlueprintVersionState(const infrapb::Blueprint& r) { return r.spec->versionState; }

std::string NamespaceType(const infrapb::Namespace& r);
std::string NamespacePlacement(const infrapb::Namespace& r);
std::string NamespaceLabels(const infrapb::Namespace& r);
std::string NamespaceAnnotations(const infrapb::Namespace& r);
inline std::string NamespaceDeployedOn(const infrapb::Namespace& r) { return utils::Join(r.status->deployedClusters, ", "); }
inline std::string NamespaceUnmanagedOn(const infrapb::Namespace& r) {
  return utils::Join(r.status->unmanagedSyncOnClusters, ", ");
}

inline std::string WorkloadNamespace(const appspb::Workload& r) { return r.spec->namespace_; }
// A workload without a condition has not been published.
inline std::string WorkloadStatus(const appspb::Workload& r) {
  return r.status->conditionType.empty() ? "NotPublished" : r.status->conditionType;
}
inline std::string WorkloadVersion(const appspb::Workload& r) { return r.spec->version; }

inline std::string TemplateArtifactType(const appspb::WorkloadTemplate& r) { return r.spec->artifact->type; }
std::string TemplateArtifactFiles(const appspb::WorkloadTemplate& r);
inline std::string TemplateRepository(const appspb::WorkloadTemplate& r) {
  return r.spec->artifact->helmInGitRepo->repository;
}

inline std::string CatalogType(const appspb::Catalog& r) { return r.spec->type; }
inline std::string CatalogRepository(const appspb::Catalog& r) { return r.spec->repository; }
inline std::string CatalogAutoSync(const appspb::Catalog& r) { return r.spec->autoSync ? "true" : "false"; }

inline std::string RepositoryType(const integrationspb::Repository& r) { return r.spec->type; }
inline std::string RepositoryEndpoint(const integrationspb::Repository& r) { return r.spec->endpoint; }

inline std::string RegistryProvider(const integrationspb::ContainerRegistry& r) { return r.spec->provider; }

// The cells of an override of any of the three kinds (workload, add-on, cluster quota).
std::string OverrideName(const printer::RecordItem& item);
std::string OverrideResourceType(const printer::RecordItem& item);
std::string OverrideType(const printer::RecordItem& item);
std::string OverrideValuesFile(const printer::RecordItem& item);
std::string OverrideRepository(const printer::RecordItem& item);

}  // namespace view_cells

namespace vc = view_cells;

inline constinit const printer::StaticViewRow kAddonRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::infrapb::Addon>>("Addon name"),
      printer::RecordColumn<&vc::ArtifactType<vc::infrapb::Addon>>("Type"),
      printer::RecordColumn<&vc::AddonNamespace>("Namespace"),
      printer::RecordColumn<&vc::AddonVersion>("Addon version"),
      printer::RecordColumn<&vc::AddonVersionState>("Version state"),
      printer::RecordColumn<&vc::AddonLabels>("Labels"),
  }};
}};

inline constinit const printer::StaticViewRow kBlueprintRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::infrapb::Blueprint>>("blueprint name"),
      printer::RecordColumn<&vc::BlueprintVersion>("blueprint version name"),
      printer::RecordColumn<&vc::BlueprintDefaultAddons>("default components"),
      printer::RecordColumn<&vc::BlueprintCustomAddons>("custom components"),
      printer::RecordColumn<&vc::BlueprintFleets>("fleets"),
      printer::RecordColumn<&vc::BlueprintType>("type"),
      printer::RecordColumn<&vc::BlueprintVersionState>("version state"),
  }};
}};

inline constinit const printer::StaticViewRow kNamespaceRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::infrapb::Namespace>>("Name"),
      printer::RecordColumn<&vc::NamespaceType>("Type"),
      printer::RecordColumn<&vc::NamespacePlacement>("Placement Details"),
      printer::RecordColumn<&vc::NamespaceLabels>("Labels"),
      printer::RecordColumn<&vc::NamespaceAnnotations>("Annotations"),
      printer::RecordColumn<&vc::NamespaceDeployedOn>("Deployed on clusters"),
      printer::RecordColumn<&vc::NamespaceUnmanagedOn>("SYNCED IN UNMANAGED MODE ON CLUSTERS"),
  }};
}};

inline constinit const printer::StaticViewRow kWorkloadRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::appspb::Workload>>("Workload name"),
      printer::RecordColumn<&vc::Project<vc::appspb::Workload>>("Project"),
      printer::RecordColumn<&vc::WorkloadNamespace>("Namespace"),
      printer::RecordColumn<&vc::ArtifactType<vc::appspb::Workload>>("Type"),
      printer::RecordColumn<&vc::WorkloadStatus>("Status"),
      printer::RecordColumn<&vc::WorkloadVersion>("Version"),
  }};
}};

inline constinit const printer::StaticViewRow kWorkloadTemplateRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::appspb::WorkloadTemplate>>("Workload Template name"),
      printer::RecordColumn<&vc::TemplateArtifactType>("Artifact Type"),
      printer::RecordColumn<&vc::TemplateArtifactFiles>("Artifact Files"),
      printer::RecordColumn<&vc::TemplateRepository>("Repository"),
  }};
}};

inline constinit const printer::StaticViewRow kCatalogRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::appspb::Catalog>>("catalog name"),
      printer::RecordColumn<&vc::CatalogType>("catalog type"),
      printer::RecordColumn<&vc::CatalogRepository>("repository"),
      printer::RecordColumn<&vc::CatalogAutoSync>("auto sync"),
  }};
}};

inline constinit const printer::StaticViewRow kRepositoryRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::integrationspb::Repository>>("Name"),
      printer::RecordColumn<&vc::Project<vc::integrationspb::Repository>>("Project"),
      printer::RecordColumn<&vc::RepositoryType>("Type"),
      printer::RecordColumn<&vc::RepositoryEndpoint>("Endpoint"),
  }};
}};

inline constinit const printer::StaticViewRow kContainerRegistryRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&vc::Name<vc::integrationspb::ContainerRegistry>>("Container Registry Name"),
      printer::RecordColumn<&vc::RegistryProvider>("Container Registry Provider"),
  }};
}};

// Overrides of all three kinds in one table.
inline constinit const printer::StaticViewRow kClusterOverrideRow{[] {
  return printer::ViewRow{{
      {"ClusterOverride name", {}, nullptr, &vc::OverrideName},
      {"Override Type", {}, nullptr, &vc::OverrideResourceType},
      {"Artifact Type", {}, nullptr, &vc::OverrideType},
      {"Value File", {}, nullptr, &vc::OverrideValuesFile},
      {"Repository", {}, nullptr, &vc::OverrideRepository},
  }};
}};

}  // namespace tkctl::delivery
