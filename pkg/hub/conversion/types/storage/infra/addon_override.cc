// AddonOverride <-> the stored ClusterOverride of an add-on (ClusterOverrideTypeAddon) or of an
// add-on setting (ClusterOverrideTypeAddonSetting).
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::infra {
namespace {

constexpr const char* kAddonInvalidType = "Invalid Override Type";

}  // namespace

Result<void> addonOverrideConvertor::To(infrapb::AddonOverride& hub, StorageAddonOverride& w) {
  const config::ClusterOverride& s = *w.Object;
  auto& spec = *hub.spec.get();
  // 1-6
  OverrideMetaToHub(s, *hub.metadata.get());
  // 7-10
  spec.type = ValueOf(s.metadata.labels, kOverrideTypeKey) == kManifestsFile ? "Yaml" : "Helm";
  if (s.spec.clusterPlacement) {
    if (auto p = placementutil::ToPlacementSpec(*s.spec.clusterPlacement)) spec.placement = std::move(*p);
    else spec.placement.reset();
  }
  auto& resource = spec.resource.emplace();
  resource = infrapb::OverrideResource();
  if (auto sharing = OverrideSharing(s)) spec.sharing = std::move(*sharing);
  // 11
  switch (s.spec.type) {
    case config::ClusterOverrideType::ClusterOverrideTypeAddon: resource.type = "Addon"; break;
    case config::ClusterOverrideType::ClusterOverrideTypeAddonSetting:
      resource.type = "AddonSetting";
      spec.type.clear();
      break;
    default: return utils::Fail(kAddonInvalidType);
  }
  // 12-13
  if (!s.spec.resourceSelector.empty()) resource.selector = SelectorToHub(s.spec.resourceSelector);
  if (auto f = ValuesFileToHub(s)) spec.valuesPath = std::move(*f);
  // 14: the artifact meta holds a revision, file paths and chart names, no credentials.
  std::string meta = "null";
  if (s.spec.repoArtifactMeta) {
    auto j = s.spec.repoArtifactMeta->MarshalJSON();
    if (j) meta = *j;
  }
  Log().Info("repository ref is present.. will process the repo values file..",
             {{"repository", s.spec.repositoryRef}, {"artifact meta", meta}});
  // 15
  if (auto repo = RepoToHub(s.spec)) spec.repo = std::move(*repo);
  return {};
}

Result<void> addonOverrideConvertor::From(const infrapb::AddonOverride& hub, StorageAddonOverride& w) {
  config::ClusterOverride& s = *w.Object;
  const auto& spec = *hub.spec;
  // 1-5
  OverrideMetaFromHub(*hub.metadata, s);
  s.spec.clusterPlacement = placementutil::FromPlacementSpec(spec.placement.get());
  if (spec.type == "Yaml") s.spec.artifactType = config::ArtifactType::NativeYAML;
  // 6: without a resource the stored type and selector stay as they were.
  if (spec.resource) {
    if (spec.resource->type == "Addon") s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeAddon;
    else if (spec.resource->type == "AddonSetting") s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeAddonSetting;
    else return utils::Fail(kAddonInvalidType);
    s.spec.resourceSelector = SelectorFromHub(spec.resource->selector.get());
  }
  // 7-9
  if (spec.valuesPath && !spec.valuesPath->data.empty()) s.spec.overrideValues = spec.valuesPath->data;
  if (spec.repo) RepoFromHub(*spec.repo, s.spec);
  resourceutil::FromSharing(spec.sharing.get(), hub.metadata->projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::infra
