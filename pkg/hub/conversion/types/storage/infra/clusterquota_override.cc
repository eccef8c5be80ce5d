// ClusterQuotaOverride <-> the stored ClusterOverride of type ClusterOverrideTypeClusterQuota: a
// YAML quota override, inline or from a repository, that is never shared.
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::infra {
namespace {

constexpr std::string_view kOverrideTypeKey = "corvane/overrideType";
constexpr std::string_view kManifestsFile = "manifestsFile";
constexpr std::string_view kNamePrefix = "corvane/name=";
constexpr const char* kNotYaml = "clusterquota override type should have yaml filetype";
constexpr const char* kShared = "clusterquota override type cannot be shared";
constexpr const char* kInvalidType = "invalid Override Type";

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

}  // namespace

Result<void> clusterQuotaOverrideConvertor::To(infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& w) {
  const config::ClusterOverride& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // 1-6: metadata, before any check.
  md.name = s.metadata.name;
  md.id = s.metadata.ID;
  if (!s.metadata.labels.empty()) md.labels = s.metadata.labels;
  if (!s.metadata.annotations.empty()) {
    md.description = ValueOf(s.metadata.annotations, kDescriptionKey);
    md.annotations = Without(s.metadata.annotations, {kDescriptionKey});
  }
  if (!md.labels.empty()) md.labels = Without(md.labels, {kDescriptionKey, kNameKey});
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // 7-8
  if (ValueOf(s.metadata.labels, kOverrideTypeKey) != kManifestsFile) return utils::Fail(kNotYaml);
  spec.type = "Yaml";
  // 9-10
  if (s.spec.clusterPlacement) {
    auto p = placementutil::ToPlacementSpec(*s.spec.clusterPlacement);
    if (p) spec.placement = std::move(*p);
    else spec.placement.reset();
  } else {
    spec.placement.reset();
  }
  auto& resource = spec.resource.emplace();
  resource = infrapb::OverrideResource();
  // 11: a quota override is never shared; the sharing record is not kept.
  std::vector<std::string> projects;
  for (const auto& p : s.status.projects) projects.push_back(p.projectID);
  auto sharing = resourceutil::ToSharing(s.spec.shareMode, s.metadata.requestMeta.projectID, projects);
  if (sharing && sharing->enabled) return utils::Fail(kShared);
  // 12-14
  if (s.spec.type != config::ClusterOverrideType::ClusterOverrideTypeClusterQuota) return utils::Fail(kInvalidType);
  resource.type = "ClusterQuota";
  if (!s.spec.resourceSelector.empty()) {
    auto& sel = resource.selector.emplace();
    std::string rest;
    bool first = true;
    for (const auto& e : Split(s.spec.resourceSelector, ',')) {
      if (e.find(kNameKey) != std::string::npos) {
        sel.name = e.starts_with(kNamePrefix) ? e.substr(kNamePrefix.size()) : e;
        continue;
      }
      rest += (first ? "" : ",") + e;
      first = false;
    }
    sel.selector = rest;
  }
  // 15
  if (!s.spec.overrideValues.empty()) {
    auto& f = spec.valuesPath.emplace();
    f = ::tkctl::types::hub::commonpb::File();
    f.name = ToOverrideArtifactName(s.metadata.name);
    f.data = s.spec.overrideValues;
  }
  // 16
  const config::RepoArtifactMeta* meta = s.spec.repoArtifactMeta.get();
  if (meta && meta->git && !meta->git->revision.empty() && meta->git->repoArtifactFiles.size() == 1) {
    auto& repo = spec.repo.emplace();
    repo = ::tkctl::types::hub::appspb::RepoOverride();
    if (!s.spec.repositoryRef.empty()) {
      repo.repository = s.spec.repositoryRef;
      repo.revision = meta->git->revision;
      repo.path.emplace().name = meta->git->repoArtifactFiles[0].relPath;
    }
  } else {
    spec.repo.reset();
  }
  return {};
}

Result<void> clusterQuotaOverrideConvertor::From(const infrapb::ClusterQuotaOverride& hub,
                                                 StorageClusterQuotaOverride& w) {
  config::ClusterOverride& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // 1-3
  s.metadata.name = md.name;
  s.metadata.labels = md.labels;
  s.metadata.annotations = md.annotations;
  if (!md.annotations.empty()) s.metadata.annotations[std::string(kDescriptionKey)] = md.description;
  // 4-6
  config::PlacementSpec placement = placementutil::FromPlacementSpec(spec.placement.get());
  if (spec.type != "Yaml") return utils::Fail(kNotYaml);
  s.spec.artifactType = config::ArtifactType::NativeYAML;
  s.spec.clusterPlacement = std::move(placement);
  // 7
  if (spec.resource) {
    if (spec.resource->type != "ClusterQuota") return utils::Fail(kInvalidType);
    s.spec.type = config::ClusterOverrideType::ClusterOverrideTypeClusterQuota;
    std::vector<std::string> parts;
    if (const auto* sel = spec.resource->selector.get()) {
      if (!sel->name.empty()) parts.push_back(std::string(kNamePrefix) + sel->name);
      if (!sel->selector.empty()) parts.push_back(sel->selector);
    }
    s.spec.resourceSelector = parts.empty() ? "" : parts.size() == 1 ? parts[0] : parts[0] + "," + parts[1];
  }
  // 8-9
  if (spec.valuesPath && !spec.valuesPath->data.empty()) s.spec.overrideValues = spec.valuesPath->data;
  if (const auto* repo = spec.repo.get()) {
    s.spec.repositoryRef = repo->repository;
    auto& git = s.spec.repoArtifactMeta.emplace();
    git = config::RepoArtifactMeta();
    git.git.emplace().revision = repo->revision;
    if (repo->path) {
      config::RepoFile f;
      f.relPath = repo->path->name;
      f.fileType = config::FileType::K8sYAMLFile;
      git.git.get()->repoArtifactFiles.push_back(std::move(f));
    }
  }
  // 10: checked last, after every stored field is written.
  if (spec.sharing && spec.sharing->enabled) return utils::Fail(kShared);
  return {};
}

}  // namespace tkctl::hub::storage::infra
