// ClusterQuotaOverride <-> the stored ClusterOverride of type ClusterOverrideTypeClusterQuota: a
// YAML quota override, inline or from a repository, that is never shared.
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::infra {
namespace {

constexpr const char* kNotYaml = "clusterquota override type should have yaml filetype";
constexpr const char* kShared = "clusterquota override type cannot be shared";
constexpr const char* kQuotaInvalidType = "invalid Override Type";

}  // namespace

Result<void> clusterQuotaOverrideConvertor::To(infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& w) {
  const config::ClusterOverride& s = *w.Object;
  auto& spec = *hub.spec.get();
  // The metadata, before any check.
  OverrideMetaToHub(s, *hub.metadata.get());
  // The YAML type, the placement and a new resource.
  if (ValueOf(s.metadata.labels, kOverrideTypeKey) != kManifestsFile) return utils::Fail(kNotYaml);
  spec.type = "Yaml";
  std::optional<commonpb::PlacementSpec> placement;
  if (s.spec.clusterPlacement) placement = placementutil::ToPlacementSpec(*s.spec.clusterPlacement);
  if (placement) spec.placement = std::move(*placement);
  else spec.placement.reset();
  auto& resource = spec.resource.emplace();
  resource = infrapb::OverrideResource();
  // A quota override is never shared; the sharing record is not kept.
  auto sharing = OverrideSharing(s);
  if (sharing && sharing->enabled) return utils::Fail(kShared);
  // The resource: a cluster quota and its selector.
  if (s.spec.type != config::ClusterOverrideType::ClusterOverrideTypeClusterQuota) return utils::Fail(kQuotaInvalidType);
  resource.type = "ClusterQuota";
  if (!s.spec.resourceSelector.empty()) resource.selector = SelectorToHub(s.spec.resourceSelector);
  // The values file and the repository.
  if (auto f = ValuesFileToHub(s)) spec.valuesPath = std::move(*f);
  if (auto repo = RepoToHub(s.spec)) spec.repo = std::move(*repo);
  else spec.repo.reset();
  return {};
}

Result<void> clusterQuotaOverrideConvertor::From(const infrapb::ClusterQuotaOverride& hub,
                                                 StorageClusterQuotaOverride& w) {
  config::ClusterOverride& s = *w.Object;
  const auto& spec = *hub.spec;
  // The metadata.
  OverrideMetaFromHub(*hub.metadata, s);
  // The placement, stored once the type is known to be YAML.
  config::PlacementSpec placement = placementutil::FromPlacementSpec(spec.placement.get());
  if (spec.type != "Yaml") return utils::Fail(kNotYaml);
  s.spec.artifactType = config::ArtifactType::NativeYAML;
  s.spec.clusterPlacement = std::move(placement);
  // Without a resource the stored type and selector stay as they were.
  if (spec.resource) {
    if (spec.resource->type != "ClusterQuota") return utils::Fail(kQuotaInvalidType);
    s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeClusterQuota;
    s.spec.resourceSelector = SelectorFromHub(spec.resource->selector.get());
  }
  // The values and the repository.
  if (spec.valuesPath && !spec.valuesPath->data.empty()) s.spec.overrideValues = spec.valuesPath->data;
  if (spec.repo) RepoFromHub(*spec.repo, s.spec);
  // Sharing is checked last, after every stored field is written.
  if (spec.sharing && spec.sharing->enabled) return utils::Fail(kShared);
  return {};
}

}  // namespace tkctl::hub::storage::infra
