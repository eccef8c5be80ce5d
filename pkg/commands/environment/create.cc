// `create` of the environment-manager kinds: from a resource file, or a bare object by name.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

constexpr NounRow kCreateConfigContext{"ConfigContext",
    "Use this flag to create a config context using a YAML file"};
using CreateConfigContextOptions = OfKind<CreateKindOptions, kCreateConfigContext>;
TKCTL_REGISTER_OPTIONS(CreateConfigContextOptions);

constexpr NounRow kCreateDriver{"Driver",
    "Use this flag to create a driver using a YAML file"};
using CreateDriverOptions = OfKind<CreateKindOptions, kCreateDriver>;
TKCTL_REGISTER_OPTIONS(CreateDriverOptions);

constexpr NounRow kCreateEnvironment{"Environment",
    "Use this flag to create a environment using a YAML file"};
using CreateEnvironmentOptions = OfKind<CreateKindOptions, kCreateEnvironment>;
TKCTL_REGISTER_OPTIONS(CreateEnvironmentOptions);

constexpr NounRow kCreateEnvironmentTemplate{"EnvironmentTemplate",
    "Use this flag to create an environment template using a YAML file"};
using CreateEnvironmentTemplateOptions = OfKind<CreateKindOptions, kCreateEnvironmentTemplate>;
TKCTL_REGISTER_OPTIONS(CreateEnvironmentTemplateOptions);

constexpr NounRow kCreateResourceTemplate{"ResourceTemplate",
    "Use this flag to create a resource template using a YAML file"};
using CreateResourceTemplateOptions = OfKind<CreateKindOptions, kCreateResourceTemplate>;
TKCTL_REGISTER_OPTIONS(CreateResourceTemplateOptions);

constexpr NounRow kCreateWorkflowHandler{"WorkflowHandler",
    "Use this flag to create a workflow handler using a YAML file"};
using CreateWorkflowHandlerOptions = OfKind<CreateKindOptions, kCreateWorkflowHandler>;
TKCTL_REGISTER_OPTIONS(CreateWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
