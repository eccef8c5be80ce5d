// `create` of the environment-manager kinds: from a resource file, or a bare object by name.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

class CreateConfigContextOptions : public CreateKindOptions {
 public:
  explicit CreateConfigContextOptions(Factory& factory)
      : CreateKindOptions(factory, {"ConfigContext",
                  "Use this flag to create a config context using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateConfigContextOptions);

class CreateDriverOptions : public CreateKindOptions {
 public:
  explicit CreateDriverOptions(Factory& factory)
      : CreateKindOptions(factory, {"Driver",
                  "Use this flag to create a driver using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateDriverOptions);

class CreateEnvironmentOptions : public CreateKindOptions {
 public:
  explicit CreateEnvironmentOptions(Factory& factory)
      : CreateKindOptions(factory, {"Environment",
                  "Use this flag to create a environment using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateEnvironmentOptions);

class CreateEnvironmentTemplateOptions : public CreateKindOptions {
 public:
  explicit CreateEnvironmentTemplateOptions(Factory& factory)
      : CreateKindOptions(factory, {"EnvironmentTemplate",
                  "Use this flag to create an environment template using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateEnvironmentTemplateOptions);

class CreateResourceTemplateOptions : public CreateKindOptions {
 public:
  explicit CreateResourceTemplateOptions(Factory& factory)
      : CreateKindOptions(factory, {"ResourceTemplate",
                  "Use this flag to create a resource template using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateResourceTemplateOptions);

class CreateWorkflowHandlerOptions : public CreateKindOptions {
 public:
  explicit CreateWorkflowHandlerOptions(Factory& factory)
      : CreateKindOptions(factory, {"WorkflowHandler",
                  "Use this flag to create a workflow handler using a YAML file"}) {}
};
TKCTL_REGISTER_OPTIONS(CreateWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
