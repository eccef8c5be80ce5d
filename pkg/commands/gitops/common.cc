#include "pkg/commands/gitops/common.h"

#include "pkg/services/documents/documents.h"

namespace tkctl::commands::gitops {

bool V3Given(const cli::Command& cmd) { return Given(cmd, "v3"); }

utils::Result<void> RequireFile(cli::Command& cmd, const cli::Args& args, std::string_view missing,
                                std::string_view example) {
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(example));
  return utils::Fail(std::string(missing) + "See examples: \n" + std::string(example));
}

utils::Result<std::string> ReadResourceFile(const std::string& path) { return documents::ReadYAMLFileContents(path); }

}  // namespace tkctl::commands::gitops
