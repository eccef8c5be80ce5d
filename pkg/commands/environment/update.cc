// `update` of the environment-manager kinds: the same apply as create, from a resource file only
// (an object that does not exist yet is created).
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

constexpr NounRow kUpdateConfigContext{"ConfigContext",
    "Use this flag to update a config context using a YAML file",
    "please provide config file for creating an config context. See examples: \n%s"};
using UpdateConfigContextOptions = OfKind<UpdateKindOptions, kUpdateConfigContext>;
TKCTL_REGISTER_OPTIONS(UpdateConfigContextOptions);

constexpr NounRow kUpdateEnvironment{"Environment",
    "Use this flag to update a environment using a YAML file",
    "please provide config file for creating an environment. See examples: \n%s"};
using UpdateEnvironmentOptions = OfKind<UpdateKindOptions, kUpdateEnvironment>;
TKCTL_REGISTER_OPTIONS(UpdateEnvironmentOptions);

constexpr NounRow kUpdateEnvironmentTemplate{"EnvironmentTemplate",
    "Use this flag to update an environment template using a YAML file",
    "please provide config file for creating an environment template. See examples: \n%s"};
using UpdateEnvironmentTemplateOptions = OfKind<UpdateKindOptions, kUpdateEnvironmentTemplate>;
TKCTL_REGISTER_OPTIONS(UpdateEnvironmentTemplateOptions);

constexpr NounRow kUpdateResourceTemplate{"ResourceTemplate",
    "Use this flag to update a resource template using a YAML file",
    "please provide config file for creating a resource template. See examples: \n%s"};
using UpdateResourceTemplateOptions = OfKind<UpdateKindOptions, kUpdateResourceTemplate>;
TKCTL_REGISTER_OPTIONS(UpdateResourceTemplateOptions);

}  // namespace
}  // namespace tkctl::commands::environment
