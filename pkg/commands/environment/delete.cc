// `delete` of the environment-manager kinds: by names, then the object a resource file names.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/environment/members.h"
#include "pkg/commands/environment/samples.h"
#include "pkg/commands/kind_table.h"
#include "pkg/environment/facts.h"

namespace tkctl::commands::environment {
namespace {

namespace typed = hub::client::typed;

constexpr Named<Member> kDeletes[] = {
    {members::DeleteConfigContextOptions,
     {.kind = &typed::ConfigContextFacts,
      .sample = samples::kConfigContext,
      .usage = "Use this flag to delete a config context using a YAML file",
      .refusal = "please provide config file or name for deleting an config context. See examples: \n%s"}},
    {members::DeleteDriverOptions,
     {.kind = &typed::DriverFacts,
      .sample = samples::kDriver,
      .usage = "Use this flag to delete a driver using a YAML file",
      .refusal = "please provide config file or name for deleting an driver. See examples: \n%s"}},
    {members::DeleteEnvironmentOptions,
     {.kind = &typed::EnvironmentFacts,
      .sample = samples::kEnvironment,
      .usage = "Use this flag to delete an environment using a YAML file",
      .refusal = "please provide config file or name for deleting an environment. See examples: \n%s"}},
    {members::DeleteEnvironmentTemplateOptions,
     {.kind = &typed::EnvironmentTemplateFacts,
      .sample = samples::kEnvironmentTemplate,
      .usage = "Use this flag to delete an environment template using a YAML file",
      .refusal = "please provide config file or name for deleting an environment template. See examples: \n%s"}},
    {members::DeleteResourceTemplateOptions,
     {.kind = &typed::ResourceTemplateFacts,
      .sample = samples::kResourceTemplate,
      .usage = "Use this flag to delete a resource template using a YAML file",
      .refusal = "please provide config file or name for deleting a resource template. See examples: \n%s"}},
    {members::DeleteWorkflowHandlerOptions,
     {.kind = &typed::WorkflowHandlerFacts,
      .sample = samples::kWorkflowHandler,
      .usage = "Use this flag to delete a workflow handler using a YAML file",
      .refusal = "please provide config file or name for deleting an workflow handler. See examples: \n%s"}},
};
TKCTL_REGISTER_EACH(DeleteKindOptions, kDeletes);

}  // namespace
}  // namespace tkctl::commands::environment
