// Older repository documents (a Git or Helm repository with its credentials): read, checked
// (repository type, credential type, one SSH key source) and sent as the REST record, in the
// project the document names or the caller's.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::repository {

enum class RepositoryDocumentUse {
  kCreate,   // `create repository`
  kUpdate,   // `update repository`: the stored record is read and the document's values merged
  kReplace,  // the multi-document apply: sent as it is, nothing read first
};

// The result line ("Successfully created repository: %s", "Failed to update Repository: %s",
// ...) goes to messages; a document that fails a check prints nothing and sends nothing. An
// SSH key file's content is sent, never logged.
utils::Result<void> SendRepositoryDocument(const config::Config& cfg, const std::string& project_id,
                                           std::string_view document, RepositoryDocumentUse use,
                                           std::ostream& messages);

}  // namespace tkctl::repository
