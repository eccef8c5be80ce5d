#include "pkg/commands/gitops/common.h"

#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::gitops {

utils::Result<void> RequireFile(cli::Command& cmd, const cli::Args& args, std::string_view missing,
                                std::string_view example) {
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(example));
  return utils::Fail(std::string(missing) + "See examples: \n" + std::string(example));
}

utils::Result<void> RequirePipelineFlag(cli::Command& cmd, const cli::Args& args, const std::string& pipeline) {
  if (auto none = cli::NoArgs()(cmd, args); !none) return none;
  if (pipeline.empty())
    return utils::Fail(utils::gofmt::Sprintf("pipeline name is required. See examples: \n%s", cmd.Example));
  return {};
}

void AddAgentDownloadFlags(cli::Command& cmd, std::string& output_dir, bool& run) {
  cmd.PersistentFlags().StringVar(&output_dir, "output-dir", "", ".",
                                  "Directory to download files to. Default is current directory");
  cmd.PersistentFlags().BoolVar(&run, "run", "", false, "To run the docker-compose file");
}

utils::Result<std::string> ReadResourceFile(log::Logger& logger, const std::string& path) {
  return documents::ReadYAMLFileContents(logger, path);
}

}  // namespace tkctl::commands::gitops
