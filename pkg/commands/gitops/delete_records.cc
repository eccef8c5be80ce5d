// `delete agent|agentpool|infraprovisioner|pipeline|repository|trigger <name>...`: records
// deleted by name on the older road, in order, until the first failure; with --v3 (where
// the kind has a current form) the first name's current-kind record, and agent pools, which
// have only their current form, always so. `delete pipeline --v3 -f <file>` deletes the
// current-kind pipeline a file names.
#include <string>

#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// What the delete of one kind differs in.
struct DeleteRecordRow {
  // The older road's delete of one name in a project; none where the kind has only its
  // current form.
  utils::Result<void> (*older)(const config::Config& cfg, const std::string& name, const std::string& project) =
      nullptr;
  // The current kind's delete of one name in the configured project; none where the kind has
  // no current form.
  utils::Result<void> (*v3)(const context::Call& run, const std::string& name) = nullptr;
  // The debug line "Start [<command> <first name>]" before anything else.
  bool log_start = false;
};

// The row's tree row declares the count (at least one name).
class DeleteRecordOptions : public FactoryOptions {
 public:
  DeleteRecordOptions(Factory& factory, const DeleteRecordRow& row) : FactoryOptions(factory), row_(row) {}

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (row_.log_start) factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    if (row_.v3 != nullptr && (row_.older == nullptr || V3Given(cmd))) return row_.v3(factory_.Call(cmd), args[0]);
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return DeleteEach(factory_, args,
                      [&](const std::string& name) { return row_.older(factory_.Config(), name, *project); });
  }

 private:
  const DeleteRecordRow& row_;
};

// A current-kind delete in the configured project, which the kind's delete reads from an
// empty project.
template <auto Delete>
utils::Result<void> DeleteInConfiguredProject(const context::Call& run, const std::string& name) {
  return Delete(run, name, "");
}

constexpr DeleteRecordRow kDeleteAgent{.older = ::tkctl::agent::DeleteAgent,
                                       .v3 = DeleteInConfiguredProject<::tkctl::agent::AgentV3Delete>};
using DeleteAgentOptions = OfKind<DeleteRecordOptions, kDeleteAgent>;
TKCTL_REGISTER_OPTIONS(DeleteAgentOptions);

constexpr DeleteRecordRow kDeleteAgentPool{.v3 = DeleteInConfiguredProject<::tkctl::agent::AgentPoolDelete>};
using DeleteAgentPoolOptions = OfKind<DeleteRecordOptions, kDeleteAgentPool>;
TKCTL_REGISTER_OPTIONS(DeleteAgentPoolOptions);

constexpr DeleteRecordRow kDeleteInfraProvisioner{
    .older = ::tkctl::infraprovisioner::DeleteInfraProvisioner,
    .v3 = [](const context::Call& run, const std::string& name) {
      return ::tkctl::infraprovisioner::InfraProvisionerV3Delete(run, name, "");
    }};
using DeleteInfraProvisionerOptions = OfKind<DeleteRecordOptions, kDeleteInfraProvisioner>;
TKCTL_REGISTER_OPTIONS(DeleteInfraProvisionerOptions);

// The current kind's delete of a repository is given the configured project by name.
constexpr DeleteRecordRow kDeleteRepository{
    .older = ::tkctl::repository::DeleteRepository,
    .v3 = [](const context::Call& run, const std::string& name) {
      return ::tkctl::delivery::RepositoryV3Delete(run, name, run.Config.ProjectName);
    },
    .log_start = true};
using DeleteRepositoryOptions = OfKind<DeleteRecordOptions, kDeleteRepository>;
TKCTL_REGISTER_OPTIONS(DeleteRepositoryOptions);

constexpr DeleteRecordRow kDeleteTrigger{.older = ::tkctl::trigger::DeleteTrigger};
using DeleteTriggerOptions = OfKind<DeleteRecordOptions, kDeleteTrigger>;
TKCTL_REGISTER_OPTIONS(DeleteTriggerOptions);

// The current-kind pipeline is deleted from a file, not by name (its member below).
constexpr DeleteRecordRow kDeletePipeline{.older = ::tkctl::pipeline::DeletePipeline};

// Names without --v3; with it the file flag and no name.
class DeletePiplineOptions : public OfKind<DeleteRecordOptions, kDeletePipeline> {
 public:
  using OfKind::OfKind;

  void MemberFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to delete a pipeline using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!V3Given(cmd)) return cli::MinimumNArgs(1)(cmd, args);
    if (!FileGiven(cmd)) return utils::Fail("invalid command, did not find flag '-f'");
    return ExistingFileAlone(cmd, file_, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) return ::tkctl::pipeline::PipelineV3Delete(factory_.Call(cmd), file_);
    return DeleteRecordOptions::Run(cmd, args);
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(DeletePiplineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
