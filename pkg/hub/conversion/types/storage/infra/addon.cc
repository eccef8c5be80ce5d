// Addon <-> the stored Workload (with the snapshot of its published version, whose files travel
// in a zip archive) or, for the managed alert manager, the stored ManagedAddon.
#include <string>
#include <vector>

#include "pkg/archive/archive.h"
#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::infra {
namespace {

namespace commonpb = ::tkctl::types::hub::commonpb;
using artifactutil::ManagedAddonArtifact;
using artifactutil::ArtifactOf;
using artifactutil::WorkloadArtifact;

constexpr std::string_view kSystemKey = "corvane/system";
// Labels the platform sets on an add-on's workload for itself.
constexpr std::initializer_list<std::string_view> addonInternalLabelKeys = {kSystemKey, kNameKey};

// Name, labels and annotations with the description, in both forms of the stored add-on (the
// description is kept even when the hub has no annotations, unlike the kit's MetaFromHub).
void AddonMetaFromHub(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  CopySameNamedAt("metadata", md, s, NotCarried<addonConvertor>());  // the name
  s.labels = md.labels;
  s.annotations = md.annotations;
  s.annotations[std::string(kDescriptionKey)] = md.description;
}

}  // namespace

Result<void> addonConvertor::To(infrapb::Addon& hub, StorageAddon& w) {
  if (w.ManagedAddon != nullptr) return convertToForManagedAddon(hub, *w.ManagedAddon);
  if (w.Object == nullptr) return utils::Fail("storage addon object and managed addon are not set");
  return convertToForWorkload(hub, *w.Object, w.Snapshot);
}

Result<void> addonConvertor::From(const infrapb::Addon& hub, StorageAddon& w) {
  const auto* artifact = hub.spec->artifact.get();
  if (artifact != nullptr && artifact->type == "AlertManager") {
    if (w.ManagedAddon == nullptr) return utils::Fail("storage addon managed addon is not set");
    return convertFromForManagedAddon(hub, *w.ManagedAddon);
  }
  if (w.Object == nullptr) return utils::Fail("storage addon object is not set");
  return convertFromForWorkload(hub, *w.Object);
}

Result<void> addonConvertor::convertToForManagedAddon(infrapb::Addon& hub, const config::ManagedAddon& s) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The metadata (the name by the same-named copy); the description key moves to the description.
  CopySameNamedAt("metadata", s.metadata, md, NotCarried<addonConvertor>());
  md.id = s.metadata.ID;
  if (!s.metadata.labels.empty()) md.labels = s.metadata.labels;
  if (!s.metadata.annotations.empty()) md.annotations = Without(s.metadata.annotations, {kDescriptionKey});
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The version of the first component; its snapshot references give the description
  // and, when later, the time.
  std::string version, state;
  if (!s.spec.managedAddonComponents.empty()) {
    version = s.spec.managedAddonComponents.front().version;
    state = s.spec.managedAddonComponents.front().versionState;
  }
  if (!version.empty()) {
    for (const auto& ref : s.spec.snapshotRefs) {
      if (ref.displayName != version) continue;
      if (!ref.annotations.empty()) md.description = ValueOf(ref.annotations, kDescriptionKey);
      KeepLater(md.modifiedAt, HubTime(ref.createdAt));
    }
  } else if (!s.metadata.annotations.empty()) {
    md.description = ValueOf(s.metadata.annotations, kDescriptionKey);
  }
  // The artifact, the version and its state, and the sharing.
  ManagedAddonArtifact a{s.spec.type, s.spec.managedAddonComponents};
  auto artifact = a.ToArtifactSpec(s.metadata.name);
  if (!artifact) return std::unexpected(artifact.error().Wrap("unable to convert to managed addon artifact spec"));
  spec.artifact = std::move(*artifact);
  spec.version = version;
  spec.versionState = state;
  spec.sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects)
                     .value_or(commonpb::SharingSpec());
  return {};
}

Result<void> addonConvertor::convertToForWorkload(infrapb::Addon& hub, const config::Workload& s,
                                                  const config::WorkloadSnapshot* snap) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The name (by the same-named copy), id and project.
  CopySameNamedAt("metadata", s.metadata, md, NotCarried<addonConvertor>());
  md.id = s.metadata.ID;
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  // The published version's metadata.
  if (snap != nullptr) {
    md.modifiedAt = HubTime(snap->metadata.createdAt);
    if (!snap->metadata.labels.empty()) md.labels = snap->metadata.labels;
    if (!snap->metadata.annotations.empty()) {
      md.description = ValueOf(snap->metadata.annotations, kDescriptionKey);
      md.annotations = snap->metadata.annotations;
    }
    md.annotations.erase(std::string(kDescriptionKey));
    md.labels = Without(md.labels, addonInternalLabelKeys);
  }
  // The lineage from the workload, and its last change when later.
  if (auto it = s.metadata.annotations.find(std::string(kLineageKey)); it != s.metadata.annotations.end())
    md.annotations[it->first] = it->second;
  KeepLater(md.modifiedAt, ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt));
  // The artifact, version and namespace from the published version, else from the workload.
  if (snap != nullptr) {
    auto files = archive::Extract(snap->spec.snapshot);
    if (!files) return std::unexpected(files.error().Wrap("unable to extract snapshot archive"));
    spec.artifact = ArtifactOf(snap->spec, std::move(*files)).ToArtifactSpec(s.metadata.name);
    spec.version = snap->metadata.displayName;
    spec.namespace_ = snap->spec.namespace_;
    spec.versionState = snap->spec.versionState;
  } else {
    spec.artifact = ArtifactOf(s.spec, s.spec.artifactFiles).ToArtifactSpec(s.metadata.name);
    spec.namespace_ = s.spec.namespace_;
  }
  // The sharing.
  spec.sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects)
                     .value_or(commonpb::SharingSpec());
  return {};
}

Result<void> addonConvertor::convertFromForManagedAddon(const infrapb::Addon& hub, config::ManagedAddon& s) {
  const auto& md = *hub.metadata;
  // The metadata.
  AddonMetaFromHub(md, s.metadata);
  // The artifact, as the addon type and its components.
  ManagedAddonArtifact a;
  if (auto r = a.FromArtifactSpec(hub.spec->artifact.get()); !r)
    return std::unexpected(r.error().Wrap("unable to convert from managed addon artifact spec"));
  s.spec.type = std::move(a.Type);
  s.spec.managedAddonComponents = std::move(a.ManagedAddonComponents);
  // The sharing.
  resourceutil::FromSharing(hub.spec->sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

Result<void> addonConvertor::convertFromForWorkload(const infrapb::Addon& hub, config::Workload& s) {
  const auto& md = *hub.metadata;
  // The metadata, marked as the system's.
  AddonMetaFromHub(md, s.metadata);
  s.metadata.labels[std::string(kSystemKey)] = "true";
  // The artifact and the namespace.
  WorkloadArtifact a;
  if (auto r = a.FromArtifactSpec(hub.spec->artifact.get()); !r)
    return std::unexpected(r.error().Wrap("unable to convert from workload artifact spec"));
  artifactutil::StoreArtifact(std::move(a), s.spec);
  CopySameNamedAt("spec", *hub.spec, s.spec, NotCarried<addonConvertor>());
  // The sharing.
  resourceutil::FromSharing(hub.spec->sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::infra
