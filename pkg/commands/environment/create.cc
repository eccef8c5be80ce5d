// `create` and `update` of the environment-manager kinds: create from a resource file, or a bare
// object by name; update the same apply from a file only.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/kind_table.h"

namespace tkctl::commands::environment {
namespace {

constexpr Named<NounRow> kCreates[] = {
    {"CreateConfigContextOptions", {"ConfigContext", "Use this flag to create a config context using a YAML file"}},
    {"CreateDriverOptions", {"Driver", "Use this flag to create a driver using a YAML file"}},
    {"CreateEnvironmentOptions", {"Environment", "Use this flag to create a environment using a YAML file"}},
    {"CreateEnvironmentTemplateOptions",
     {"EnvironmentTemplate", "Use this flag to create an environment template using a YAML file"}},
    {"CreateResourceTemplateOptions",
     {"ResourceTemplate", "Use this flag to create a resource template using a YAML file"}},
    {"CreateWorkflowHandlerOptions",
     {"WorkflowHandler", "Use this flag to create a workflow handler using a YAML file"}},
};
TKCTL_REGISTER_EACH(CreateKindOptions, kCreates);

// `update`: the same apply from a resource file only (an object that does not exist yet is
// created).
constexpr Named<NounRow> kUpdates[] = {
    {"UpdateConfigContextOptions",
     {"ConfigContext",
      "Use this flag to update a config context using a YAML file",
      "please provide config file for creating an config context. See examples: \n%s"}},
    {"UpdateEnvironmentOptions",
     {"Environment",
      "Use this flag to update a environment using a YAML file",
      "please provide config file for creating an environment. See examples: \n%s"}},
    {"UpdateEnvironmentTemplateOptions",
     {"EnvironmentTemplate",
      "Use this flag to update an environment template using a YAML file",
      "please provide config file for creating an environment template. See examples: \n%s"}},
    {"UpdateResourceTemplateOptions",
     {"ResourceTemplate",
      "Use this flag to update a resource template using a YAML file",
      "please provide config file for creating a resource template. See examples: \n%s"}},
};
TKCTL_REGISTER_EACH(UpdateKindOptions, kUpdates);

}  // namespace
}  // namespace tkctl::commands::environment
