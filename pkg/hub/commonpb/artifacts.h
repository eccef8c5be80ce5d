// The artifact records of deploying kinds: what an add-on, workload or rule deploys
// (uploaded YAML or Helm chart, YAML or a chart in a Git repository, a chart in a Helm
// repository or catalog, a managed alert manager) and the Helm/YAML install options.
// ArtifactSpec has its own JSON form {type, artifact, options}: the variant is not named
// in the JSON; the reader infers it from the type and the members of "artifact".
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pkg/hub/commonpb/records.h"

namespace tkctl::hub::commonpb {

struct OverrideRepoReference {
  std::string repository;
  std::string revision;
  std::vector<File> valuesPaths;
  bool operator==(const OverrideRepoReference&) const = default;
};
struct UploadedYAMLArtifact {
  std::vector<File> paths;
  bool operator==(const UploadedYAMLArtifact&) const = default;
};
struct UploadedHelmArtifact {
  std::optional<File> chartPath;
  std::vector<File> valuesPaths;
  bool operator==(const UploadedHelmArtifact&) const = default;
};
struct YAMLInGitRepo {
  std::string repository;
  std::string revision;
  std::vector<File> paths;
  std::string project;
  bool operator==(const YAMLInGitRepo&) const = default;
};
struct HelmInGitRepo {
  std::string repository;
  std::string revision;
  std::optional<File> chartPath;
  std::vector<File> valuesPaths;
  std::optional<OverrideRepoReference> valuesRef;
  bool operator==(const HelmInGitRepo&) const = default;
};
struct HelmInHelmRepo {
  std::string repository;
  std::string chartName;
  std::string chartVersion;
  std::vector<File> valuesPaths;
  std::optional<OverrideRepoReference> valuesRef;
  bool operator==(const HelmInHelmRepo&) const = default;
};
struct HelmInCatalog {
  std::string catalog;
  std::string chartName;
  std::string chartVersion;
  std::vector<File> valuesPaths;
  std::optional<OverrideRepoReference> valuesRef;
  bool operator==(const HelmInCatalog&) const = default;
};
struct ManagedAlertManager {
  std::optional<File> configmap;
  std::optional<File> secret;
  std::optional<File> configuration;
  std::optional<File> statefulset;
  bool operator==(const ManagedAlertManager&) const = default;
};
struct HelmOptions {
  bool atomic = false;
  bool wait = false;
  bool force = false;
  bool noHooks = false;
  int maxHistory = 0;
  bool renderSubChartNotes = false;
  bool resetValues = false;
  bool reuseValues = false;
  std::vector<std::string> setString;
  bool skipCRDs = false;
  std::string timeout;
  bool cleanUpOnFail = false;
  std::string description;
  bool disableOpenAPIValidation = false;
  bool keepHistory = false;
  bool waitForJobs = false;
  bool waitForUninstall = false;
  bool operator==(const HelmOptions&) const = default;
};
struct YAMLOptions {
  bool force = false;
  bool disableOpenAPIValidation = false;
  bool operator==(const YAMLOptions&) const = default;
};

struct ArtifactSpec {
  std::string type;  // "Helm", "Yaml" or "AlertManager"
  // At most one variant of each group is set.
  std::variant<std::monostate, UploadedYAMLArtifact, UploadedHelmArtifact, YAMLInGitRepo, HelmInGitRepo,
               HelmInHelmRepo, ManagedAlertManager, HelmInCatalog>
      artifact;
  std::variant<std::monostate, HelmOptions, YAMLOptions> options;

  const std::string& GetType() const { return type; }
  const UploadedYAMLArtifact* GetUploadedYAML() const { return std::get_if<UploadedYAMLArtifact>(&artifact); }
  const UploadedHelmArtifact* GetUploadedHelm() const { return std::get_if<UploadedHelmArtifact>(&artifact); }
  const YAMLInGitRepo* GetYamlInGitRepo() const { return std::get_if<YAMLInGitRepo>(&artifact); }
  const HelmInGitRepo* GetHelmInGitRepo() const { return std::get_if<HelmInGitRepo>(&artifact); }
  const HelmInHelmRepo* GetHelmInHelmRepo() const { return std::get_if<HelmInHelmRepo>(&artifact); }
  const ManagedAlertManager* GetManagedAlertManger() const { return std::get_if<ManagedAlertManager>(&artifact); }
  const HelmInCatalog* GetHelmInCatalog() const { return std::get_if<HelmInCatalog>(&artifact); }
  const HelmOptions* GetHelmOptions() const { return std::get_if<HelmOptions>(&options); }
  const YAMLOptions* GetYamlOptions() const { return std::get_if<YAMLOptions>(&options); }
  bool operator==(const ArtifactSpec&) const = default;
};

// "invalid artifact": both JSON operations wrap it, so callers can tell the failure by identity.
const utils::Error& ErrInvalidArtifact();

utils::Result<Json> ArtifactSpecToJson(const ArtifactSpec& spec);
utils::Result<void> ArtifactSpecFromJson(const Json& value, ArtifactSpec& spec);

// General-rule JSON of the artifact records.
Json ToJson(const OverrideRepoReference& v);
Json ToJson(const UploadedYAMLArtifact& v);
Json ToJson(const UploadedHelmArtifact& v);
Json ToJson(const YAMLInGitRepo& v);
Json ToJson(const HelmInGitRepo& v);
Json ToJson(const HelmInHelmRepo& v);
Json ToJson(const HelmInCatalog& v);
Json ToJson(const ManagedAlertManager& v);
Json ToJson(const HelmOptions& v);
Json ToJson(const YAMLOptions& v);
utils::Result<void> FromJson(const Json& j, OverrideRepoReference& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, UploadedYAMLArtifact& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, UploadedHelmArtifact& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, YAMLInGitRepo& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, HelmInGitRepo& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, HelmInHelmRepo& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, HelmInCatalog& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ManagedAlertManager& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, HelmOptions& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, YAMLOptions& v, const ReadOptions& o = {});

}  // namespace tkctl::hub::commonpb
