// `delete` of the environment-manager kinds: by names, then the object a resource file names.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

class DeleteConfigContextOptions : public DeleteKindOptions {
 public:
  explicit DeleteConfigContextOptions(Factory& factory)
      : DeleteKindOptions(factory, {"ConfigContext",
                  "Use this flag to delete a config context using a YAML file",
                  "please provide config file or name for deleting an config context. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteConfigContextOptions);

class DeleteDriverOptions : public DeleteKindOptions {
 public:
  explicit DeleteDriverOptions(Factory& factory)
      : DeleteKindOptions(factory, {"Driver",
                  "Use this flag to delete a driver using a YAML file",
                  "please provide config file or name for deleting an driver. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteDriverOptions);

class DeleteEnvironmentOptions : public DeleteKindOptions {
 public:
  explicit DeleteEnvironmentOptions(Factory& factory)
      : DeleteKindOptions(factory, {"Environment",
                  "Use this flag to delete a environment using a YAML file",
                  "please provide config file or name for deleting an environment. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteEnvironmentOptions);

class DeleteEnvironmentTemplateOptions : public DeleteKindOptions {
 public:
  explicit DeleteEnvironmentTemplateOptions(Factory& factory)
      : DeleteKindOptions(factory, {"EnvironmentTemplate",
                  "Use this flag to delete a environment template using a YAML file",
                  "please provide config file or name for deleting an environment template. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteEnvironmentTemplateOptions);

class DeleteResourceTemplateOptions : public DeleteKindOptions {
 public:
  explicit DeleteResourceTemplateOptions(Factory& factory)
      : DeleteKindOptions(factory, {"ResourceTemplate",
                  "Use this flag to delete a resource template using a YAML file",
                  "please provide config file or name for deleting a resource template. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteResourceTemplateOptions);

class DeleteWorkflowHandlerOptions : public DeleteKindOptions {
 public:
  explicit DeleteWorkflowHandlerOptions(Factory& factory)
      : DeleteKindOptions(factory, {"WorkflowHandler",
                  "Use this flag to delete a workflow handler using a YAML file",
                  "please provide config file or name for deleting an workflow handler. See examples: \n%s"}) {}
};
TKCTL_REGISTER_OPTIONS(DeleteWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
