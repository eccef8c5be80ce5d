#include "pkg/commands/apply/status_apply.h"

#include "pkg/infra/clusterctl/apply.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(StatusApplyOptions);

utils::Result<void> StatusApplyOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  return clusterctl::Status(factory_.Logger(), factory_.Config(), args.at(0), factory_.Call(cmd).Out).status;
}

}  // namespace tkctl::commands
