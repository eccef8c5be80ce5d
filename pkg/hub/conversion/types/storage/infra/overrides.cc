/*
 * Translates the parts of a stored ClusterOverride to and from hub records: metadata, sharing,
 * values file, resource selector and repository. The functions keep no state and are called by the
 * templates OverrideToHub and OverrideFromHub in the header, which fix the order of the steps. An
 * empty optional means that the caller leaves its hub field alone, while a present but empty
 * record still replaces it.
 */
#include "pkg/hub/conversion/types/storage/infra/overrides.h"

#include <vector>

#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::infra {
namespace {

constexpr std::string_view kNamePrefix = "corvane/name=";

}  // namespace

void OverrideMetaToHub(const config::ClusterOverride& s, commonpb::Metadata& md) { MetaToHub(s.metadata, md, true); }

void OverrideMetaFromHub(const commonpb::Metadata& md, config::ClusterOverride& s) { MetaFromHub(md, s.metadata); }

std::optional<commonpb::SharingSpec> OverrideSharing(const config::ClusterOverride& s) {
  return resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects);
}

std::optional<commonpb::File> ValuesFileToHub(const config::ClusterOverride& s) {
  if (s.spec.overrideValues.empty()) return std::nullopt;
  commonpb::File f;
  f.name = ToOverrideArtifactName(s.metadata.name);
  f.data = s.spec.overrideValues;
  return f;
}

appspb::OverrideResourceSelector SelectorToHub(const std::string& stored) {
  appspb::OverrideResourceSelector sel;
  std::string rest;
  bool first = true;
  size_t start = 0;
  for (;;) {
    size_t at = stored.find(',', start);
    // The last part has no comma after it, so it runs to the end of the text; an empty text gives
    // one empty part and thus an empty selector.
    std::string part = stored.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (part.find(kNameKey) != std::string::npos) {
      // A part that holds the key without starting with the full prefix becomes the name as a
      // whole. With several such parts the last one wins.
      sel.name = part.starts_with(kNamePrefix) ? part.substr(kNamePrefix.size()) : part;
    } else {
      // The separator depends on `first` and not on `rest` being empty, so an empty leading part
      // keeps its comma: ",a" stays ",a".
      rest += (first ? "" : ",") + part;
      first = false;
    }
    if (at == std::string::npos) break;
    start = at + 1;
  }
  sel.selector = rest;
  return sel;
}

std::string SelectorFromHub(const appspb::OverrideResourceSelector* sel) {
  if (sel == nullptr) return "";
  std::string out;
  // The name goes first wherever it stood before: "team=x,corvane/name=a" comes back as
  // "corvane/name=a,team=x".
  if (!sel->name.empty()) out = std::string(kNamePrefix) + sel->name;
  if (!sel->selector.empty()) out += (out.empty() ? "" : ",") + sel->selector;
  return out;
}

std::optional<appspb::RepoOverride> RepoToHub(const config::ClusterOverrideSpec& s) {
  const config::RepoArtifactMeta* meta = s.repoArtifactMeta.get();
  if (!meta || !meta->git || meta->git->revision.empty() || meta->git->repoArtifactFiles.size() != 1) return std::nullopt;
  appspb::RepoOverride repo;
  if (!s.repositoryRef.empty()) {
    repo.repository = s.repositoryRef;
    repo.revision = meta->git->revision;
    repo.path.emplace().name = meta->git->repoArtifactFiles[0].relPath;
  }
  return repo;
}

config::RepoArtifactMeta RepoMetaFromHub(const std::string& revision, const commonpb::File* path) {
  config::RepoArtifactMeta meta;
  auto& git = meta.git.emplace();
  git.revision = revision;
  // Without a path the file list stays empty, and RepoToHub, which wants exactly one file, then
  // yields no repository.
  if (path) {
    config::RepoFile f;
    f.relPath = path->name;
    f.fileType = config::FileType::K8sYAMLFile;
    git.repoArtifactFiles.push_back(std::move(f));
  }
  return meta;
}

void RepoFromHub(const appspb::RepoOverride& repo, config::ClusterOverrideSpec& s) {
  s.repositoryRef = repo.repository;
  s.repoArtifactMeta = RepoMetaFromHub(repo.revision, repo.path.get());
}

}  // namespace tkctl::hub::storage::infra
