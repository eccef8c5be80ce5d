// `delete` of the environment-manager kinds: by names, then the object a resource file names.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

constexpr NounRow kDeleteConfigContext{"ConfigContext",
    "Use this flag to delete a config context using a YAML file",
    "please provide config file or name for deleting an config context. See examples: \n%s"};
using DeleteConfigContextOptions = OfKind<DeleteKindOptions, kDeleteConfigContext>;
TKCTL_REGISTER_OPTIONS(DeleteConfigContextOptions);

constexpr NounRow kDeleteDriver{"Driver",
    "Use this flag to delete a driver using a YAML file",
    "please provide config file or name for deleting an driver. See examples: \n%s"};
using DeleteDriverOptions = OfKind<DeleteKindOptions, kDeleteDriver>;
TKCTL_REGISTER_OPTIONS(DeleteDriverOptions);

constexpr NounRow kDeleteEnvironment{"Environment",
    "Use this flag to delete an environment using a YAML file",
    "please provide config file or name for deleting an environment. See examples: \n%s"};
using DeleteEnvironmentOptions = OfKind<DeleteKindOptions, kDeleteEnvironment>;
TKCTL_REGISTER_OPTIONS(DeleteEnvironmentOptions);

constexpr NounRow kDeleteEnvironmentTemplate{"EnvironmentTemplate",
    "Use this flag to delete an environment template using a YAML file",
    "please provide config file or name for deleting an environment template. See examples: \n%s"};
using DeleteEnvironmentTemplateOptions = OfKind<DeleteKindOptions, kDeleteEnvironmentTemplate>;
TKCTL_REGISTER_OPTIONS(DeleteEnvironmentTemplateOptions);

constexpr NounRow kDeleteResourceTemplate{"ResourceTemplate",
    "Use this flag to delete a resource template using a YAML file",
    "please provide config file or name for deleting a resource template. See examples: \n%s"};
using DeleteResourceTemplateOptions = OfKind<DeleteKindOptions, kDeleteResourceTemplate>;
TKCTL_REGISTER_OPTIONS(DeleteResourceTemplateOptions);

constexpr NounRow kDeleteWorkflowHandler{"WorkflowHandler",
    "Use this flag to delete a workflow handler using a YAML file",
    "please provide config file or name for deleting an workflow handler. See examples: \n%s"};
using DeleteWorkflowHandlerOptions = OfKind<DeleteKindOptions, kDeleteWorkflowHandler>;
TKCTL_REGISTER_OPTIONS(DeleteWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
