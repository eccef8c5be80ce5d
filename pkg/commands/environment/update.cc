// `update` of the environment-manager kinds: the same apply as create, from a resource file only
// (an object that does not exist yet is created).
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

class UpdateConfigContextOptions : public UpdateKindOptions {
 public:
  explicit UpdateConfigContextOptions(Factory& factory)
      : UpdateKindOptions(factory, {"ConfigContext",
                  "Use this flag to update a config context using a YAML file",
                  "please provide config file for creating an config context. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(UpdateConfigContextOptions);

class UpdateEnvironmentOptions : public UpdateKindOptions {
 public:
  explicit UpdateEnvironmentOptions(Factory& factory)
      : UpdateKindOptions(factory, {"Environment",
                  "Use this flag to update a environment using a YAML file",
                  "please provide config file for creating an environment. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(UpdateEnvironmentOptions);

class UpdateEnvironmentTemplateOptions : public UpdateKindOptions {
 public:
  explicit UpdateEnvironmentTemplateOptions(Factory& factory)
      : UpdateKindOptions(factory, {"EnvironmentTemplate",
                  "Use this flag to update an environment template using a YAML file",
                  "please provide config file for creating an environment template. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(UpdateEnvironmentTemplateOptions);

class UpdateResourceTemplateOptions : public UpdateKindOptions {
 public:
  explicit UpdateResourceTemplateOptions(Factory& factory)
      : UpdateKindOptions(factory, {"ResourceTemplate",
                  "Use this flag to update a resource template using a YAML file",
                  "please provide config file for creating a resource template. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(UpdateResourceTemplateOptions);

}  // namespace
}  // namespace tkctl::commands::environment
