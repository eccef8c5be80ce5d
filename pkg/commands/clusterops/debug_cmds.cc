// Why is a cluster stuck: the status of one provisioning condition with the platform's
// suggested debug actions, and diagnostic commands the platform runs in a fixed set of
// contexts (`debug cluster`, `get debug`, `get clusterconditionstatus`).
#include <array>
#include <string>
#include <vector>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/clusterctl/diagnostics.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/debug/debug.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/models/debug_command.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

class DebugClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&condition_, "condition", "", "", "Provide the Cluster condition name");
    cmd.Flags().StringVar(&command_, "command", "", "", "Provide the Cluster command to execute");
    cmd.Flags().StringVar(&context_, "context", "", "", "Provide the Cluster command context");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>& args) override {
    if (args.size() != 1) return utils::Fail("please provide the cluster name");
    if (!condition_.empty() && (!command_.empty() || !context_.empty()))
      return utils::Fail("opt for either debug condtion status or debug command execution, not both");
    if (!command_.empty() && context_.empty()) return utils::Fail("please provide context for the command execution");
    if (!context_.empty() && command_.empty())
      return utils::Fail("please provide command to execute for the given context");
    execute_ = !context_.empty() && !command_.empty();
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    const std::string condition(utils::Trim(condition_)), command(utils::Trim(command_)), context(utils::Trim(context_));
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& out = factory_.Call(cmd).Out;
    if (execute_) {
      auto reply =
          debug::ExecuteClusterCommands(factory_.Logger(), factory_.Config(), args[0], *project, command, context);
      if (!reply) return std::unexpected(reply.error());
      auto output = models::DebugCommandOutput(*reply);
      if (!output) return std::unexpected(output.error());
      out << *output << "\n";
      return {};
    }
    auto reply = debug::DebugClusterConditions(factory_.Logger(), factory_.Config(), args[0], *project, condition);
    if (!reply) return std::unexpected(reply.error());
    if (auto printed = printer::PrintReply(printer::Form::kJson, *reply, {.as_sent = true}, out); !printed) {
      factory_.Logger().Error(Sprintf("error while print cluster condition status for cluster (%s), error: %s", args[0],
                                      printed.error().Text()));
      return utils::Fail(Sprintf("failed to print cluster condition status for cluster %s, err: %v", args[0],
                                 printed.error().Text()));
    }
    return {};
  }

 private:
  std::string condition_, command_, context_;
  bool execute_ = false;
};

constexpr std::array<const char*, 5> kContexts = {"eksctl", "kind", "target", "docker", "clusterfolder"};

class ExecuteClusterDebug : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&command_, "command", "", "", "Command to be executed");
    cmd.Flags().StringVar(&context_, "context", "", "",
                          "Context in which the command is to be executed. Can be one of eksctl, kind, target, docker, "
                          "clusterfolder");
    (void)cmd.MarkFlagRequired("command");
    (void)cmd.MarkFlagRequired("context");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (command_.empty()) return utils::Fail("Command to be executed is required");
    for (const char* c : kContexts)
      if (context_ == c) return {};
    return utils::Fail("Invalid Context. Must be one of eksctl, kind, target, docker, clusterfolder");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The argument check leaves the count alone; the run needs the cluster's name.
    if (args.empty()) return cli::ExactArgs(1)(cmd, args);
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto c = cluster::GetCluster(factory_.Config(), args[0], *project, "");
    if (!c) return std::unexpected(c.error());
    auto output = clusterctl::ExecuteDebugCommand(factory_.Config(), c->Name, *project, command_, context_);
    if (!output) return utils::Fail("error executing the debug command");
    factory_.Call(cmd).Err << *output;
    return {};
  }

 private:
  std::string command_, context_;
};

class GetClusterConditionStatusOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&condition_, "clustercondition", "", "",
                          "Set the cluster condition to retrieve the status of a specific condition");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (auto n = cli::ExactArgs(1)(cmd, args); !n) return n;
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto c = cluster::GetCluster(factory_.Config(), args[0], *project, "");
    if (!c) return std::unexpected(c.error());
    auto status = clusterctl::GetClusterConditionStatus(factory_.Config(), c->Name, *project, condition_);
    if (!status) return std::unexpected(status.error());
    return PrintRecordsJsonOrYaml("json", std::span<const rpc::infraapiserver::ClusterConditionResponse>(&*status, 1), false,
                                  factory_.Call(cmd).Out);
  }

 private:
  std::string condition_;
};

TKCTL_REGISTER_OPTIONS(DebugClusterOptions);
TKCTL_REGISTER_OPTIONS(ExecuteClusterDebug);
TKCTL_REGISTER_OPTIONS(GetClusterConditionStatusOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
