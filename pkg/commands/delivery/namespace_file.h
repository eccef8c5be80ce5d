// The namespace resource file of the REST road: its keys (matched exactly), the REST
// namespace record made from it, the file whose text a namespace may carry, and the
// status table of namespaces.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "proto/models/namespace.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::delivery {

struct NamespaceYamlConfig {
  std::string kind;
  std::string name, description;
  std::map<std::string, std::string> labels, annotations;
  std::string type, psp, repo_ref, namespace_from_file;
  utils::json::Value resource_quota, limit_range, placement;  // null when absent
  utils::json::Value repo_artifact_meta, network_policy_params, mesh_policy_params;
};

// The file must exist ("file %s does not exist") and end in exactly ".yml" or ".yaml"
// ("file must a yaml file, file type is %s"); a value of the wrong shape is an error.
utils::Result<NamespaceYamlConfig> ReadNamespaceFile(log::Logger& logger, const std::string& path);

// A new REST namespace record from the file; `path` is the resource file's path, against
// whose directory namespaceFromFile is read.
utils::Result<models::Namespace> ConvertNamespaceYAMLToModel(const NamespaceYamlConfig& file,
                                                             const std::string& path);

// The text of the file an entry names, relative to the resource file's directory.
utils::Result<std::string> GetNamespaceFromFile(const std::string& entry, const std::string& path);

// Name, Type, PublishPending, AssignedClusters, DeployedClusters, FailedClusters.
void PrintNamespaceStatus(const std::vector<models::Namespace>& namespaces, std::ostream& out);

}  // namespace tkctl::commands::delivery
