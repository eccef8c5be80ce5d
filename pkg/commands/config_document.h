// A config-file document read whole, with the project it names: what the commands that
// create a resource from a YAML file read before anything else.
#pragma once

#include <string>

#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::commands {

struct ProjectDocument {
  utils::json::Value doc;
  // The id of the project its metadata.project names, or the given one when it names none.
  std::string project_id;
};

// The file's text parsed as YAML; a project name it gives is looked up in the configuration.
// The first failure (reading, parsing, the look-up) passes up unchanged.
utils::Result<ProjectDocument> ReadProjectDocument(log::Logger& logger, const config::Config& cfg,
                                                   const std::string& path, std::string project_id);

}  // namespace tkctl::commands
