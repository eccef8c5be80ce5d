// `delete` of the environment-manager kinds: by names, then the object a resource file names.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/kind_table.h"

namespace tkctl::commands::environment {
namespace {

constexpr Named<NounRow> kDeletes[] = {
    {"DeleteConfigContextOptions",
     {"ConfigContext",
      "Use this flag to delete a config context using a YAML file",
      "please provide config file or name for deleting an config context. See examples: \n%s"}},
    {"DeleteDriverOptions",
     {"Driver",
      "Use this flag to delete a driver using a YAML file",
      "please provide config file or name for deleting an driver. See examples: \n%s"}},
    {"DeleteEnvironmentOptions",
     {"Environment",
      "Use this flag to delete an environment using a YAML file",
      "please provide config file or name for deleting an environment. See examples: \n%s"}},
    {"DeleteEnvironmentTemplateOptions",
     {"EnvironmentTemplate",
      "Use this flag to delete an environment template using a YAML file",
      "please provide config file or name for deleting an environment template. See examples: \n%s"}},
    {"DeleteResourceTemplateOptions",
     {"ResourceTemplate",
      "Use this flag to delete a resource template using a YAML file",
      "please provide config file or name for deleting a resource template. See examples: \n%s"}},
    {"DeleteWorkflowHandlerOptions",
     {"WorkflowHandler",
      "Use this flag to delete a workflow handler using a YAML file",
      "please provide config file or name for deleting an workflow handler. See examples: \n%s"}},
};
TKCTL_REGISTER_EACH(DeleteKindOptions, kDeletes);

}  // namespace
}  // namespace tkctl::commands::environment
