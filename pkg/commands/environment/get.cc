// `get` of the environment-manager kinds: one object by name, or one page of the project's objects.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

constexpr NounRow kGetConfigContext{"ConfigContext"};
using GetConfigContextOptions = OfKind<GetKindOptions, kGetConfigContext>;
TKCTL_REGISTER_OPTIONS(GetConfigContextOptions);

constexpr NounRow kGetDriver{"Driver"};
using GetDriverOptions = OfKind<GetKindOptions, kGetDriver>;
TKCTL_REGISTER_OPTIONS(GetDriverOptions);

constexpr NounRow kGetEnvironment{"Environment"};
using GetEnvironmentOptions = OfKind<GetKindOptions, kGetEnvironment>;
TKCTL_REGISTER_OPTIONS(GetEnvironmentOptions);

constexpr NounRow kGetEnvironmentTemplate{"EnvironmentTemplate"};
using GetEnvironmentTemplateOptions = OfKind<GetKindOptions, kGetEnvironmentTemplate>;
TKCTL_REGISTER_OPTIONS(GetEnvironmentTemplateOptions);

constexpr NounRow kGetResourceTemplate{"ResourceTemplate"};
using GetResourceTemplateOptions = OfKind<GetKindOptions, kGetResourceTemplate>;
TKCTL_REGISTER_OPTIONS(GetResourceTemplateOptions);

constexpr NounRow kGetWorkflowHandler{"WorkflowHandler"};
using GetWorkflowHandlerOptions = OfKind<GetKindOptions, kGetWorkflowHandler>;
TKCTL_REGISTER_OPTIONS(GetWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
