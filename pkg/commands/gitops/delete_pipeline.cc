// `delete pipeline <name>...`: deletes pipelines by name, in order, until the first failure;
// with --v3, `delete pipeline -f <file>` deletes the current-kind pipeline a file names.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

#include <sys/stat.h>

namespace tkctl::commands::gitops {
namespace {

using utils::gofmt::Sprintf;

class DeletePiplineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to delete a pipeline using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!V3Given(cmd)) return cli::MinimumNArgs(1)(cmd, args);
    if (!FileGiven(cmd)) return utils::Fail("invalid command, did not find flag '-f'");
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return utils::Fail(Sprintf("file %s does not exist", file_));
    return cli::ExactArgs(0)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) return ::tkctl::pipeline::PipelineV3Delete(factory_.Call(cmd), file_);
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args, [&](const std::string& name) {
      return ::tkctl::pipeline::DeletePipeline(factory_.Config(), name, *project);
    });
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(DeletePiplineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
