#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"

#include <set>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/hub/commonpb/ops.h"
#include "utils/duration.h"

namespace tkctl::hub::storage::artifactutil {
namespace {

using config::ArtifactType;
using config::FileType;

constexpr std::string_view kFileScheme = "file://";

// ----- stored to hub -----------------------------------------------------------------------

// An uploaded file: under its original path, or under artifacts/<object name> without one.
commonpb::File UploadedToHub(const config::File& f, std::string_view name) {
  std::string dir = f.original_path.empty() ? JoinPath({"artifacts", name}) : f.original_path;
  commonpb::File h;
  h.name = std::string(kFileScheme) + JoinPath({dir, f.name});
  h.data = f.payload;
  return h;
}

// A repository file: named by its relative path, no data.
commonpb::File RepoToHub(const config::RepoFile& f) {
  // The stored name is left out because RepoFromHub derives it again from the path.
  commonpb::File h;
  h.name = f.relPath;
  return h;
}

// The reference to the values repository of the Helm members, and the main values files
// without the ones it names.
template <class M>
void ValuesRefToHub(const WorkloadArtifact& a, M& m) {
  const config::GitOptions* git = a.AdditionalReference ? a.AdditionalReference->git.get() : nullptr;
  // The reference needs a repository name, a Git part and at least one file; if one is missing,
  // valuesRef stays unset.
  if (!a.ValueRepositoryRef.empty() && git != nullptr && !git->repoArtifactFiles.empty()) {
    auto& ref = m.valuesRef.emplace();
    ref.repository = a.ValueRepositoryRef;
    ref.revision = git->revision;
    for (const auto& f : git->repoArtifactFiles) ref.valuesPaths.push_back(RepoToHub(f));
  }
  // Runs with or without a reference; without one the second list is empty and the main list stays
  // whole. With one, a main file "env_prod_values.yaml" is dropped when the reference names
  // "env/prod/values.yaml".
  m.valuesPaths = valuePathsDifference(m.valuesPaths, m.valuesRef->valuesPaths);
}

// Helm in a Helm repository or in a catalog: the chart, the uploaded values files and the
// values reference, all only when the stored Helm options are present.
template <class M>
void HelmRepoToHub(const WorkloadArtifact& a, std::string_view name, M& m) {
  // Returning here also skips the values reference, so the caller's member keeps just its
  // repository or catalog name.
  if (!a.Extra.repo || !a.Extra.repo->helm) return;
  m.chartName = a.Extra.repo->helm->chartName;
  m.chartVersion = a.Extra.repo->helm->tag;
  for (const auto& f : a.ArtifactFiles)
    if (f.fileType == FileType::HelmValuesFile) m.valuesPaths.push_back(UploadedToHub(f, name));
  // Has to come after the loop, since it filters the values files collected there.
  ValuesRefToHub(a, m);
}

// Without stored YAML extras the hub options stay unset, not present with default values.
void YamlOptionsToHub(const WorkloadArtifact& a, commonpb::ArtifactSpec& spec) {
  if (!a.Extra.yaml) return;
  CopySameNamed(*a.Extra.yaml, spec.yamlOptions.emplace());
}

// ----- hub to stored -----------------------------------------------------------------------

config::File UploadedFromHub(const commonpb::File& h, FileType type, int64_t ordinal) {
  config::File f;
  f.name = fromArtifactFileName(h.name);
  f.payload = h.data;
  f.fileType = type;
  f.ordinal = ordinal;
  f.original_path = originalPath(h.name);
  return f;
}

// "env/prod/values.yaml" is stored under the name "env_prod_values.yaml" with relPath unchanged.
// The name cannot be turned back into the path, so relPath has to be kept.
config::RepoFile RepoFromHub(const commonpb::File& h, FileType type) {
  config::RepoFile f;
  f.name = relPathToName(h.name);
  f.relPath = h.name;
  f.fileType = type;
  return f;
}

// An incomplete reference, without a repository or without files, returns before any write, so the
// caller's earlier reference stays. A complete one replaces the earlier reference as a whole.
template <class M>
void ValuesRefFromHub(const M& m, WorkloadArtifact& a) {
  if (!m.valuesRef || m.valuesRef->repository.empty() || m.valuesRef->valuesPaths.empty()) return;
  config::RepoArtifactMeta meta;
  auto& git = meta.git.emplace();
  git.revision = m.valuesRef->revision;
  for (const auto& f : m.valuesRef->valuesPaths) git.repoArtifactFiles.push_back(RepoFromHub(f, FileType::HelmValuesFile));
  a.AdditionalReference = std::move(meta);
  a.ValueRepositoryRef = m.valuesRef->repository;
}

// Helm in a Helm repository or in a catalog: the chart and the values files, numbered from 0.
template <class M>
void HelmRepoFromHub(const M& m, const commonpb::ArtifactSpec& spec, WorkloadArtifact& a) {
  // Assigning a new meta first drops whatever the caller held in Extra.repo, including a Git part
  // that would not belong to this type.
  auto& stored = (a.Extra.repo = config::RepoArtifactMeta()).get()->helm.emplace();
  stored.chartName = m.chartName;
  stored.tag = m.chartVersion;
  // There is no uploaded chart here to take number 0, unlike uploaded Helm, where the values start
  // at 1. Numbering ignores files the caller already holds.
  for (size_t i = 0; i < m.valuesPaths.size(); ++i)
    a.ArtifactFiles.push_back(UploadedFromHub(m.valuesPaths[i], FileType::HelmValuesFile, static_cast<int64_t>(i)));
  ValuesRefFromHub(m, a);
  // Assigned even when the hub has no Helm options, which clears older Helm extras.
  a.Extra.helm = fromHelmOptions(spec.helmOptions.get());
}

// Returns none without hub options; the callers assign the result, so older YAML extras are
// cleared.
record::Ptr<config::YamlExtra> YamlOptionsFromHub(const commonpb::ArtifactSpec& spec) {
  if (!spec.yamlOptions) return {};
  config::YamlExtra y;
  CopySameNamed(*spec.yamlOptions, y);
  return y;
}

// Keeps ASCII letters and backslashes only.
std::string NormalForm(std::string_view s) {
  // "env/prod/values.yaml" and "env_prod_values.yaml" both become "envprodvaluesyaml", which lets
  // a path match its flattened name. "values-1.yaml" and "values-2.yaml" become equal as well.
  std::string out;
  for (char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\\') out += c;
  return out;
}

}  // namespace

// ----- paths and names ---------------------------------------------------------------------

std::string CleanPath(std::string_view p) {
  if (p.empty()) return ".";
  const bool rooted = p[0] == '/';
  std::vector<std::string_view> parts;
  // The parts are views into `p`, so nothing is copied until the output is built. When no slash is
  // left, j becomes the size and i = j + 1 ends the loop.
  for (size_t i = 0; i <= p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view part = p.substr(i, j - i);
    if (part == "..") {
      // "a/./b/../../.." pops b, then a, and keeps the last "..", giving "..". The test on back()
      // keeps "../.." from cancelling itself; in a rooted path a ".." at the top is dropped.
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!rooted) parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += '/';
    out += parts[k];
  }
  // A relative path that cancels out, such as "a/..", leaves no parts and reads as ".".
  return out.empty() ? "." : out;
}

std::string JoinPath(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (auto part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  // The empty result skips CleanPath, which would turn it into ".". Doubled slashes from a part
  // such as "/" are cleaned here: "/" and "x" join to "//x" and end as "/x".
  return joined.empty() ? joined : CleanPath(joined);
}

std::string ToOverrideArtifactName(std::string_view name) {
  // The temporary string lives until the end of the full expression, so the view to it in the list
  // is still valid inside JoinPath.
  return std::string(kFileScheme) + JoinPath({name, std::string(name) + ".yaml"});
}

std::string ToNamespaceArtifactName(std::string_view name) { return ToOverrideArtifactName(name); }

std::string fromArtifactFileName(std::string_view name) {
  if (name.starts_with(kFileScheme)) name.remove_prefix(kFileScheme.size());
  // Tested before the slashes are trimmed, to tell an empty name, ".", from one made of slashes,
  // "/".
  if (name.empty()) return ".";
  while (!name.empty() && name.back() == '/') name.remove_suffix(1);
  if (name.empty()) return "/";
  size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string originalPath(std::string_view name) {
  std::string p(name);
  // Searching from the start after each removal also catches a scheme that forms when the text
  // around a removed one closes up.
  for (size_t at; (at = p.find(kFileScheme)) != std::string::npos;) p.erase(at, kFileScheme.size());
  size_t slash = p.rfind('/');
  // The slash is kept in the cut so that "/values.yaml" gives "/" and not "."; a name without a
  // slash gives ".".
  return CleanPath(slash == std::string::npos ? std::string_view() : std::string_view(p).substr(0, slash + 1));
}

std::string relPathToName(std::string_view rel_path) {
  std::string out(rel_path);
  for (char& c : out)
    if (c == '/') c = '_';
  // "/env/prod/" has become "_env_prod_"; b is 1 and the last other character is at 8, so 8
  // characters remain: "env_prod". A text of underscores alone gives "".
  size_t b = out.find_first_not_of('_');
  if (b == std::string::npos) return "";
  return out.substr(b, out.find_last_not_of('_') - b + 1);
}

std::vector<commonpb::File> valuePathsDifference(const std::vector<commonpb::File>& main,
                                                 const std::vector<commonpb::File>& reference) {
  std::set<std::string> keys;
  for (const auto& f : reference) keys.insert(NormalForm(f.name));
  std::vector<commonpb::File> out;
  for (const auto& f : main) {
    std::string_view name = f.name;
    size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (!keys.contains(NormalForm(name))) out.push_back(f);
  }
  return out;
}

record::Ptr<commonpb::HelmOptions> toHelmOptions(const WorkloadArtifact& a) {
  if (!a.Extra.helm) return {};
  commonpb::HelmOptions h;
  CopySameNamed(*a.Extra.helm, h);
  // The stored `set` has another name in the hub, and the stored timeout is a number of
  // nanoseconds where the hub has a text, so both are written after the copy by name. 300000000000
  // becomes "5m0s".
  h.setString = a.Extra.helm->set;
  h.timeout = utils::FormatDuration(a.Extra.helm->timeout);
  return h;
}

record::Ptr<config::HelmExtra> fromHelmOptions(const commonpb::HelmOptions* h) {
  if (h == nullptr) return {};
  config::HelmExtra e;
  CopySameNamed(*h, e);
  e.set = h->setString;
  auto timeout = utils::ParseDuration(h->timeout);  // an empty or bad text reads as 0
  e.timeout = timeout ? *timeout : 0;
  return e;
}

// ----- the two conversions -----------------------------------------------------------------

record::Ptr<commonpb::ArtifactSpec> WorkloadArtifact::ToArtifactSpec(std::string_view name) const {
  commonpb::ArtifactSpec spec;
  switch (ArtifactType) {
    case ArtifactType::HelmChart: {
      spec.type = "Helm";
      auto& m = spec.uploadedHelm.emplace();
      for (const auto& f : ArtifactFiles) {
        // A later chart file replaces an earlier one, and files of other types are skipped.
        if (f.fileType == FileType::HelmChartFile) m.chartPath = UploadedToHub(f, name);
        else if (f.fileType == FileType::HelmValuesFile) m.valuesPaths.push_back(UploadedToHub(f, name));
      }
      break;
    }
    case ArtifactType::NativeYAML: {
      spec.type = "Yaml";
      auto& m = spec.uploadedYAML.emplace();
      for (const auto& f : ArtifactFiles) m.paths.push_back(UploadedToHub(f, name));
      YamlOptionsToHub(*this, spec);
      // The YAML cases return here and do not break, because the code after the switch adds the
      // Helm options.
      return spec;
    }
    case ArtifactType::GitRepoWithHelm: {
      spec.type = "Helm";
      auto& m = spec.helmInGitRepo.emplace();
      m.repository = RepositoryRef;
      // Without Git options the member still names its repository, but revision, files and values
      // reference stay empty.
      if (Extra.repo && Extra.repo->git) {
        const auto& git = *Extra.repo->git;
        m.revision = git.revision;
        for (const auto& f : git.repoArtifactFiles) {
          if (f.fileType == FileType::HelmChartFile) m.chartPath = RepoToHub(f);
          else if (f.fileType == FileType::HelmValuesFile) m.valuesPaths.push_back(RepoToHub(f));
        }
        ValuesRefToHub(*this, m);
      }
      break;
    }
    case ArtifactType::GitRepoWithNativeYAML: {
      spec.type = "Yaml";
      auto& m = spec.yamlInGitRepo.emplace();
      m.repository = RepositoryRef;
      m.project = RepositoryProjectName;
      if (Extra.repo && Extra.repo->git) {
        m.revision = Extra.repo->git->revision;
        for (const auto& f : Extra.repo->git->repoArtifactFiles) m.paths.push_back(RepoToHub(f));
      }
      YamlOptionsToHub(*this, spec);
      return spec;
    }
    case ArtifactType::HelmRepo: {
      spec.type = "Helm";
      auto& m = spec.helmInHelmRepo.emplace();
      m.repository = RepositoryRef;
      HelmRepoToHub(*this, name, m);
      break;
    }
    case ArtifactType::HelmCatalogApp: {
      spec.type = "Helm";
      auto& m = spec.helmInCatalog.emplace();
      m.catalog = CatalogRef;
      HelmRepoToHub(*this, name, m);
      break;
    }
    // Types without a hub form end here, and so does a number that matches no case.
    default: return {};
  }
  spec.helmOptions = toHelmOptions(*this);
  return spec;
}

utils::Result<void> WorkloadArtifact::FromArtifactSpec(const commonpb::ArtifactSpec* spec) {
  if (spec == nullptr) return utils::Fail("artifact details not provided in spec");
  const auto& s = *spec;
  // The order decides when more than one member is set: the first one found wins and the rest are
  // ignored. `type` is not consulted. Writes start inside a matching branch, so both error paths
  // leave the artifact as it was.
  if (s.uploadedYAML) {
    ArtifactType = ArtifactType::NativeYAML;
    const auto& paths = s.uploadedYAML->paths;
    for (size_t i = 0; i < paths.size(); ++i)
      ArtifactFiles.push_back(UploadedFromHub(paths[i], FileType::K8sYAMLFile, static_cast<int64_t>(i)));
    Extra.yaml = YamlOptionsFromHub(s);
  } else if (s.uploadedHelm) {
    ArtifactType = ArtifactType::HelmChart;
    const auto& m = *s.uploadedHelm;
    if (m.chartPath) ArtifactFiles.push_back(UploadedFromHub(*m.chartPath, FileType::HelmChartFile, 0));
    // The values start at 1 even when there is no chart, so 0 stays the chart's number.
    for (size_t i = 0; i < m.valuesPaths.size(); ++i)
      ArtifactFiles.push_back(UploadedFromHub(m.valuesPaths[i], FileType::HelmValuesFile, static_cast<int64_t>(i + 1)));
    Extra.helm = fromHelmOptions(s.helmOptions.get());
  } else if (s.yamlInGitRepo) {
    ArtifactType = ArtifactType::GitRepoWithNativeYAML;
    const auto& m = *s.yamlInGitRepo;
    // A fresh meta replaces the old one, so no Helm repository part of an earlier artifact remains
    // beside the Git part.
    auto& git = (Extra.repo = config::RepoArtifactMeta()).get()->git.emplace();
    git.revision = m.revision;
    for (const auto& f : m.paths) git.repoArtifactFiles.push_back(RepoFromHub(f, FileType::K8sYAMLFile));
    RepositoryRef = m.repository;  // the project stays the caller's
    Extra.yaml = YamlOptionsFromHub(s);
  } else if (s.helmInGitRepo) {
    ArtifactType = ArtifactType::GitRepoWithHelm;
    const auto& m = *s.helmInGitRepo;
    auto& git = (Extra.repo = config::RepoArtifactMeta()).get()->git.emplace();
    git.revision = m.revision;
    if (m.chartPath) git.repoArtifactFiles.push_back(RepoFromHub(*m.chartPath, FileType::HelmChartFile));
    for (const auto& f : m.valuesPaths) git.repoArtifactFiles.push_back(RepoFromHub(f, FileType::HelmValuesFile));
    ValuesRefFromHub(m, *this);
    RepositoryRef = m.repository;
    Extra.helm = fromHelmOptions(s.helmOptions.get());
  } else if (s.helmInHelmRepo) {
    ArtifactType = ArtifactType::HelmRepo;
    RepositoryRef = s.helmInHelmRepo->repository;
    HelmRepoFromHub(*s.helmInHelmRepo, s, *this);
  } else if (s.helmInCatalog) {
    ArtifactType = ArtifactType::HelmCatalogApp;
    CatalogRef = s.helmInCatalog->catalog;
    HelmRepoFromHub(*s.helmInCatalog, s, *this);
  } else {
    // The managed alert manager has its own stored form; no member at all is no artifact.
    return std::unexpected(ErrInvalidType().WithDetail("invalid artifact type " + commonpb::ArtifactVariantName(s)));
  }
  return {};
}

}  // namespace tkctl::hub::storage::artifactutil
