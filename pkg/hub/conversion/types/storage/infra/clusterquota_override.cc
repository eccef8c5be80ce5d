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
  // 1-6: the metadata, before any check.
  OverrideMetaToHub(s, *hub.metadata.get());
  // 7-10
  if (ValueOf(s.metadata.labels, kOverrideTypeKey) != kManifestsFile) return utils::Fail(kNotYaml);
  spec.type = "Yaml";
  std::optional<commonpb::PlacementSpec> placement;
  if (s.spec.clusterPlacement) placement = placementutil::ToPlacementSpec(*s.spec.clusterPlacement);
  if (placement) spec.placement = std::move(*placement);
  else spec.placement.reset();
  auto& resource = spec.resource.emplace();
  resource = infrapb::OverrideResource();
  // 11: a quota override is never shared; the sharing record is not kept.
  auto sharing = OverrideSharing(s);
  if (sharing && sharing->enabled) return utils::Fail(kShared);
  // 12-14
  if (s.spec.type != config::ClusterOverrideType::ClusterOverrideTypeClusterQuota) return utils::Fail(kQuotaInvalidType);
  resource.type = "ClusterQuota";
  if (!s.spec.resourceSelector.empty()) resource.selector = SelectorToHub(s.spec.resourceSelector);
  // 15-16
  if (auto f = ValuesFileToHub(s)) spec.valuesPath = std::move(*f);
  if (auto repo = RepoToHub(s.spec)) spec.repo = std::move(*repo);
  else spec.repo.reset();
  return {};
}

Result<void> clusterQuotaOverrideConvertor::From(const infrapb::ClusterQuotaOverride& hub,
                                                 StorageClusterQuotaOverride& w) {
  config::ClusterOverride& s = *w.Object;
  const auto& spec = *hub.spec;
  // 1-3
  OverrideMetaFromHub(*hub.metadata, s);
  // 4-6
  config::PlacementSpec placement = placementutil::FromPlacementSpec(spec.placement.get());
  if (spec.type != "Yaml") return utils::Fail(kNotYaml);
  s.spec.artifactType = config::ArtifactType::NativeYAML;
  s.spec.clusterPlacement = std::move(placement);
  // 7: without a resource the stored type and selector stay as they were.
  if (spec.resource) {
    if (spec.resource->type != "ClusterQuota") return utils::Fail(kQuotaInvalidType);
    s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeClusterQuota;
    s.spec.resourceSelector = SelectorFromHub(spec.resource->selector.get());
  }
  // 8-9
  if (spec.valuesPath && !spec.valuesPath->data.empty()) s.spec.overrideValues = spec.valuesPath->data;
  if (spec.repo) RepoFromHub(*spec.repo, s.spec);
  // 10: checked last, after every stored field is written.
  if (spec.sharing && spec.sharing->enabled) return utils::Fail(kShared);
  return {};
}

}  // namespace tkctl::hub::storage::infra
