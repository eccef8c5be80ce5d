// What the commands of the older `workload` group share: failures stored as the pending
// exit record (the command itself returns no error), the signed REST profile, the look-ups
// of the project and the workload id, the list layout of "result" replies, and the request
// of the commands that act on one workload.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pkg/services/authprofile/profile.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::workload {

using Json = utils::json::Value;

// The project id and the workload's id and type.
struct WorkloadRef {
  std::string project_id, id, type;
};

// The count of arguments is the row's (cmd/static_groups.cc).
class StaticCommand : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    Execute(cmd, args);
    return {};
  }

 protected:
  virtual void Execute(cli::Command& cmd, const cli::Args& args) = 0;
  // The call's output.
  std::ostream& Out(const cli::Command& cmd) { return factory_.Call(cmd).Out; }
  log::Logger& Log() { return factory_.Logger(); }
  authprofile::Profile Profile();
  // The named workload's project and ids; when they cannot be found, the pending exit record
  // says so and nothing is returned.
  std::optional<WorkloadRef> WorkloadOf(cli::Command& cmd, const std::string& name);
};

// Stores the pending exit record (code 1) with the message and, when given, the error.
void Fail(std::string message, std::optional<utils::Error> err = std::nullopt);

// The project of the `project` flag, else the configured one.
utils::Result<std::string> GetProjectIdFromFlagAndConfig(cli::Command& cmd, commands::Factory& factory);
// The reply text of the project's workload list.
utils::Result<std::string> ListWorkloads(commands::Factory& factory, const std::string& project_id);
utils::Result<WorkloadRef> GetProjectIdAndWorkloadId(cli::Command& cmd, commands::Factory& factory,
                                                     const std::string& name);

// The request paths of the project's workloads and of one workload, each ending in "/". The
// ids come from the platform's replies (the project search, the workload list), so each goes
// in as one escaped path segment: a "/", "?", "#", "%" or blank in an id cannot change what a
// request asks for.
std::string WorkloadsPath(const std::string& project_id);
std::string WorkloadPath(const std::string& project_id, const std::string& id);

// The text of the global `output` flag ("table" by default).
std::string OutputFormat(const cli::Command& cmd);
// The error of a failed call mentions the platform's "resource does not exist".
bool IsNotFound(const utils::Error& err);

// The list layout of a reply whose rows are the members of its "result" list.
printer::LayoutFn ResultRowsLayout(std::vector<printer::ViewColumn> columns);

// The hidden --wait flag of publish and update: accepted, and without effect.
void AddIgnoredWait(cli::Command& cmd, std::int64_t* target, const char* process);

// validate, publish, unpublish and delete: one request on the workload's id, each command the
// action over its row (actions.cc).
struct Action {
  const char* deprecation;
  const char* method;
  const char* tail;  // after the workload's path
  bool empty_body;
  utils::gofmt::CheckedFormat<std::string> failure;  // workload name
};

class WorkloadActionOptions : public StaticCommand {
 public:
  WorkloadActionOptions(commands::Factory& f, Action action) : StaticCommand(f), action_(action) {}

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override;

 private:
  Action action_;
};

}  // namespace tkctl::commands::workload
