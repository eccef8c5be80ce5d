// `get` of the environment-manager kinds: one object by name, or one page of the project's objects.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

class GetConfigContextOptions : public GetKindOptions {
 public:
  explicit GetConfigContextOptions(Factory& factory) : GetKindOptions(factory, "ConfigContext") {}
};
TKCTL_REGISTER_OPTIONS(GetConfigContextOptions);

class GetDriverOptions : public GetKindOptions {
 public:
  explicit GetDriverOptions(Factory& factory) : GetKindOptions(factory, "Driver") {}
};
TKCTL_REGISTER_OPTIONS(GetDriverOptions);

class GetEnvironmentOptions : public GetKindOptions {
 public:
  explicit GetEnvironmentOptions(Factory& factory) : GetKindOptions(factory, "Environment") {}
};
TKCTL_REGISTER_OPTIONS(GetEnvironmentOptions);

class GetEnvironmentTemplateOptions : public GetKindOptions {
 public:
  explicit GetEnvironmentTemplateOptions(Factory& factory) : GetKindOptions(factory, "EnvironmentTemplate") {}
};
TKCTL_REGISTER_OPTIONS(GetEnvironmentTemplateOptions);

class GetResourceTemplateOptions : public GetKindOptions {
 public:
  explicit GetResourceTemplateOptions(Factory& factory) : GetKindOptions(factory, "ResourceTemplate") {}
};
TKCTL_REGISTER_OPTIONS(GetResourceTemplateOptions);

class GetWorkflowHandlerOptions : public GetKindOptions {
 public:
  explicit GetWorkflowHandlerOptions(Factory& factory) : GetKindOptions(factory, "WorkflowHandler") {}
};
TKCTL_REGISTER_OPTIONS(GetWorkflowHandlerOptions);

}  // namespace
}  // namespace tkctl::commands::environment
