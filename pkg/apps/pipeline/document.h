// Older pipeline documents ("pipeline.corvane/v2", kind "Pipeline"): a list of stages, the
// edges between them and variables. A document is read, every stage is checked (its type,
// an approval's timeout, a template stage's placement and drift action) and turned into the
// spec of the REST record before anything is sent; the first failure ends the conversion.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "proto/models/pipeline.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::pipeline {

enum class DocumentUse {
  kCreate,            // `create pipeline`
  kUpdate,            // `update pipeline`: the pipeline must exist
  kCreateOrReplace,   // the multi-document apply
};

// Converts the document and sends it in the project it names (else project_id): created, or
// updated as `use` says. The result line ("Successfully created pipeline: %s", "Failed to
// update Pipeline: %s", ...) goes to messages; failures before the request print nothing.
utils::Result<void> SendPipelineDocument(const config::Config& cfg, const std::string& project_id,
                                         std::string_view document, DocumentUse use, std::ostream& messages);

}  // namespace tkctl::pipeline
