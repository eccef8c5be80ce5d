// The artifact of the kinds that deploy something (add-ons, workloads, workload templates,
// secret provider classes, policy and rule kinds) between its stored form (an artifact type,
// uploaded files and the artifact extras) and the hub ArtifactSpec; the names of the uploaded
// files of namespaces and overrides. Nothing here keeps state or logs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::artifactutil {

namespace config = ::tkctl::types::config;
namespace commonpb = ::tkctl::types::hub::commonpb;

// The stored side of one artifact, gathered from whichever stored record carries it (a
// workload, a snapshot, a rule version): the caller copies its fields in and out.
struct WorkloadArtifact {
  config::ArtifactType ArtifactType{};
  std::vector<config::File> ArtifactFiles;
  config::ArtifactExtra Extra;  // only helm, repo and yaml are read or written here
  std::string RepositoryRef;
  std::string CatalogRef;
  std::string ValueRepositoryRef;
  record::Ptr<config::RepoArtifactMeta> AdditionalReference;
  std::string RepositoryProjectName;  // YAML in a Git repository only; never written back

  // The hub artifact; none when the stored type has no hub form. `name` is the stored
  // object's name: uploaded files without an original path live under artifacts/<name>.
  record::Ptr<commonpb::ArtifactSpec> ToArtifactSpec(std::string_view name) const;
  // Fills the fields the hub variant carries (files are appended); the variant is told by
  // the artifact member alone. Errors: "artifact details not provided in spec" (no spec),
  // "invalid Type: invalid artifact type <variant>" (the managed alert manager or none);
  // nothing is written on error.
  utils::Result<void> FromArtifactSpec(const commonpb::ArtifactSpec* spec);
};

// ----- names of uploaded files -------------------------------------------------------------

// "file://<name>/<name>.yaml", the path cleaned: the values file of an override.
std::string ToOverrideArtifactName(std::string_view name);
// The same form for the uploaded manifest of a namespace.
std::string ToNamespaceArtifactName(std::string_view name);

// ----- slash-separated paths ---------------------------------------------------------------

// Empty elements and "." go, ".." takes the element before it (never above the root);
// "" gives ".".
std::string CleanPath(std::string_view path);
// The non-empty parts joined with "/" and cleaned; "" when every part is empty.
std::string JoinPath(std::initializer_list<std::string_view> parts);

// ----- the rules of the conversion, for its tests ------------------------------------------

// The stored name of a hub file name: the last element after a leading "file://".
std::string fromArtifactFileName(std::string_view name);
// The stored original path of a hub file name: its directory, "file://" removed.
std::string originalPath(std::string_view name);
// A repository path as a stored file name: "/" becomes "_", outer "_" trimmed.
std::string relPathToName(std::string_view rel_path);
// The main list without the files whose base name matches, on letters and backslashes only,
// a full name of the reference list.
std::vector<commonpb::File> valuePathsDifference(const std::vector<commonpb::File>& main,
                                                 const std::vector<commonpb::File>& reference);
// The hub Helm options of the stored extras (timeout as a duration text); none without them.
record::Ptr<commonpb::HelmOptions> toHelmOptions(const WorkloadArtifact& a);
// The stored Helm extras of hub options (a timeout that does not parse gives 0); none for none.
record::Ptr<config::HelmExtra> fromHelmOptions(const commonpb::HelmOptions* h);

}  // namespace tkctl::hub::storage::artifactutil
