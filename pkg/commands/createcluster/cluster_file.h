// What the create-cluster file roads share: reading the cluster file named by the
// `config-file` flag (it must exist and end in .yml or .yaml) and the few keys of its first
// document that choose and drive a flow.
#pragma once

#include <string>
#include <string_view>

#include "pkg/runtime/cli/command.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::createcluster {

// What the dispatcher reads first to choose a flow: `apiVersion` and the spec's `type`,
// each a text (other shapes read as ""). The flows decode the cluster document
// (documents::ClusterYamlConfig) for themselves.
struct ClusterFileProbe {
  std::string apiVersion;
  std::string type;
};

// The first document of the text; a YAML error is "invalid resource: Error parsing config
// file: <cause>".
utils::Result<ClusterFileProbe> ReadClusterFileProbe(std::string_view text);

// The bytes of the file named by the command's `config-file` flag ("file %s does not exist",
// "file must a yaml file, file type is %s"). The content is never logged: cluster files
// may hold credentials.
utils::Result<std::string> ReadClusterFile(log::Logger& logger, const cli::Command& cmd);

}  // namespace tkctl::commands::createcluster
