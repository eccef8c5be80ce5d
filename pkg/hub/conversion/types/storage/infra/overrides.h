// What the override kinds stored as a ClusterOverride share (the add-on override, the cluster
// quota override): their metadata, resource selector and repository rules in both directions.
#pragma once

#include <optional>
#include <string>

#include "pkg/hub/conversion/types/storage/infra/infra.h"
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

}  // namespace tkctl::hub::storage::infra
