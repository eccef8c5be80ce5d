// What the override kinds stored as a ClusterOverride share (the add-on override, the cluster
// quota override): their metadata, resource selector and repository rules in both directions.
#pragma once

#include <optional>
#include <string>

#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/hub/appspb/override.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::infra {

namespace appspb = ::tkctl::types::hub::appspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

// The stored label that says whether the values are a manifests file ("manifestsFile").
inline constexpr std::string_view kOverrideTypeKey = "corvane/overrideType";
inline constexpr std::string_view kManifestsFile = "manifestsFile";

// Name, id, labels, annotations with the description, project and modification time.
void OverrideMetaToHub(const config::ClusterOverride& s, commonpb::Metadata& md);
// Name, labels and annotations (the description only where the hub has annotations).
void OverrideMetaFromHub(const commonpb::Metadata& md, config::ClusterOverride& s);

// The sharing record of the stored share mode and status projects (ToSharing), or none.
std::optional<commonpb::SharingSpec> OverrideSharing(const config::ClusterOverride& s);
// The values file of a stored override: named by ToOverrideArtifactName; none without values.
std::optional<commonpb::File> ValuesFileToHub(const config::ClusterOverride& s);

// "corvane/name=a,team=x" as a hub selector: the part naming the resource and the rest.
appspb::OverrideResourceSelector SelectorToHub(const std::string& stored);
// The stored form of a hub selector ("" for none).
std::string SelectorFromHub(const appspb::OverrideResourceSelector* sel);

// The hub repository of a stored override: present when the git options hold a revision and
// exactly one file; empty unless the stored repository reference is set.
std::optional<appspb::RepoOverride> RepoToHub(const config::ClusterOverrideSpec& s);
void RepoFromHub(const appspb::RepoOverride& repo, config::ClusterOverrideSpec& s);
// Git options of one revision and, when a path is given, its one manifests file.
config::RepoArtifactMeta RepoMetaFromHub(const std::string& revision, const commonpb::File* path);

// ----- the add-on and workload overrides ---------------------------------------------------

// The two stored types of one override kind (the kind's own and its setting's) with their hub
// resource types, and the texts of an unknown type in each direction.
struct OverrideTypes {
  config::ClusterOverrideType kind;
  std::string_view kind_name;
  config::ClusterOverrideType setting;
  std::string_view setting_name;
  std::string_view to_error;    // the stored type is neither
  std::string_view from_error;  // the hub resource type is neither
};

// Stored to hub, in the order that decides what is written before an unknown type fails it:
// metadata, type from the label, placement, an empty resource, sharing, the resource type
// (the setting's clears the hub type), selector, values file, one info line, repository.
template <class Spec>
Result<void> OverrideToHub(const config::ClusterOverride& s, commonpb::Metadata& md, Spec& spec,
                           const OverrideTypes& types, common::liblog::Logger& log) {
  OverrideMetaToHub(s, md);
  spec.type = ValueOf(s.metadata.labels, kOverrideTypeKey) == kManifestsFile ? "Yaml" : "Helm";
  if (s.spec.clusterPlacement) {
    if (auto p = placementutil::ToPlacementSpec(*s.spec.clusterPlacement)) spec.placement = std::move(*p);
    else spec.placement.reset();
  }
  auto& resource = spec.resource.emplace();
  resource = std::remove_reference_t<decltype(resource)>();
  if (auto sharing = OverrideSharing(s)) spec.sharing = std::move(*sharing);
  if (s.spec.type == types.kind) {
    resource.type = std::string(types.kind_name);
  } else if (s.spec.type == types.setting) {
    resource.type = std::string(types.setting_name);
    spec.type.clear();
  } else {
    return utils::Fail(std::string(types.to_error));
  }
  if (!s.spec.resourceSelector.empty()) resource.selector = SelectorToHub(s.spec.resourceSelector);
  if (auto f = ValuesFileToHub(s)) spec.valuesPath = std::move(*f);
  // The artifact meta holds a revision, file paths and chart names, no credentials.
  std::string meta = "null";
  if (s.spec.repoArtifactMeta) {
    if (auto j = s.spec.repoArtifactMeta->MarshalJSON()) meta = *j;
  }
  log.Info("repository ref is present.. will process the repo values file..",
           {{"repository", s.spec.repositoryRef}, {"artifact meta", meta}});
  if (auto repo = RepoToHub(s.spec)) spec.repo = std::move(*repo);
  return {};
}

// Hub to stored: metadata, placement, the YAML artifact type, the resource type and selector
// (an unknown type fails here), values, repository, sharing.
template <class Spec>
Result<void> OverrideFromHub(const commonpb::Metadata& md, const Spec& spec, config::ClusterOverride& s,
                             const OverrideTypes& types) {
  OverrideMetaFromHub(md, s);
  s.spec.clusterPlacement = placementutil::FromPlacementSpec(spec.placement.get());
  if (spec.type == "Yaml") s.spec.artifactType = config::ArtifactType::NativeYAML;
  // Without a resource the stored type and selector stay as they were.
  if (spec.resource) {
    if (spec.resource->type == types.kind_name) s.spec.type = types.kind;
    else if (spec.resource->type == types.setting_name) s.spec.type = types.setting;
    else return utils::Fail(std::string(types.from_error));
    s.spec.resourceSelector = SelectorFromHub(spec.resource->selector.get());
  }
  if (spec.valuesPath && !spec.valuesPath->data.empty()) s.spec.overrideValues = spec.valuesPath->data;
  if (spec.repo) RepoFromHub(*spec.repo, s.spec);
  resourceutil::FromSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::infra
