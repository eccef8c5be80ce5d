// Workload-template documents (YAML) turned into the platform's REST record: the artifact
// type chosen from the document's type and its Helm, YAML and repository options, the
// artifact files read from below the document's directory, and the checks of each type.
#pragma once

#include <string>

#include "proto/models/workload.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::workloadtemplate {

// The record of a parsed document whose files are named relative to `dir`. A file named
// with an absolute path, with "..", or through a link that leaves `dir` is refused.
utils::Result<models::WorkloadTemplate> ConvertWorkloadTemplateYAMLToModel(const utils::json::Value& document,
                                                                           const std::string& dir);

// The directory holding the document, from the working directory for a relative path.
utils::Result<std::string> GetPathToConfig(const std::string& path);

// The document read from a YAML file.
utils::Result<utils::json::Value> ReadWorkloadTemplateDocument(const std::string& path);

}  // namespace tkctl::workloadtemplate
