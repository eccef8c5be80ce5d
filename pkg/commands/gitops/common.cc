#include "pkg/commands/gitops/common.h"

#include "pkg/services/documents/documents.h"

namespace tkctl::commands::gitops {

bool V3Given(const cli::Command& cmd) { return Given(cmd, "v3"); }

utils::Result<std::string> ReadResourceFile(const std::string& path) { return documents::ReadYAMLFileContents(path); }

}  // namespace tkctl::commands::gitops
