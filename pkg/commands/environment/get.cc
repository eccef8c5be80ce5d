// `get` of the environment-manager kinds: one object by name, or one page of the project's objects.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/kind_table.h"

namespace tkctl::commands::environment {
namespace {

constexpr Named<NounRow> kGets[] = {
    {"GetConfigContextOptions", {"ConfigContext"}},
    {"GetDriverOptions", {"Driver"}},
    {"GetEnvironmentOptions", {"Environment"}},
    {"GetEnvironmentTemplateOptions", {"EnvironmentTemplate"}},
    {"GetResourceTemplateOptions", {"ResourceTemplate"}},
    {"GetWorkflowHandlerOptions", {"WorkflowHandler"}},
};
TKCTL_REGISTER_EACH(GetKindOptions, kGets);

}  // namespace
}  // namespace tkctl::commands::environment
