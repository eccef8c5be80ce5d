// `get agentpool [name]`: one agent pool or all of the project.
#include "pkg/apps/agent/v3.h"
#include "pkg/commands/get_one_or_all.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

using GetAgentPoolOptions = GetOneOrAllOptions<::tkctl::agent::kAgentPoolRoad>;
TKCTL_REGISTER_OPTIONS(GetAgentPoolOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
