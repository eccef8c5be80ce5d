// Add-on versions over REST: the add-on brought up to date (repository artifacts) or its
// files uploaded (YAML or a Helm chart with values files), then published under the
// version's name; and versions of the managed alert-manager add-on, whose four component
// texts are placed into the add-on before it is published.
#pragma once

#include <string>

#include "proto/models/blueprint.rec.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::config {
struct Config;
}

namespace tkctl::addon {

struct AddonVersionInput {
  std::string addon, version, description, project_id;
  std::string payload;  // local file; may be empty
  std::string values;   // comma-separated local files; may be empty
  std::string repository_ref;
  models::RepoArtifactMeta repo_artifact_meta;
  std::string value_repository_ref;
  models::RepoArtifactMeta additional_reference;
};

// Exactly one of an existing payload file and a repository reference; the road is chosen by
// the artifact type the platform holds for the add-on. Checks come before any change. A values
// file under "~" is found through the home directory of `env`.
utils::Result<void> CreateAddonVersion(log::Logger& logger, const config::Config& cfg, const utils::Environment& env,
                                       const AddonVersionInput& in);

struct ManagedAddonTexts {
  std::string configmap, configuration, secret, statefulset;
};

// Creates the managed add-on when it cannot be read; an empty text keeps the component's
// content. The publish reply.
utils::Result<models::ManagedAddon> CreateManagedAddonVersion(log::Logger& logger, const config::Config& cfg,
                                                              const std::string& addon,
                                                              const std::string& version,
                                                              const std::string& description,
                                                              const ManagedAddonTexts& texts,
                                                              const std::string& project_id);

}  // namespace tkctl::addon
