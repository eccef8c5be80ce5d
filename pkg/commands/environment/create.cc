// `create` and `update` of the environment-manager kinds: create from a resource file, or a bare
// object by name; update the same apply from a file only.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/environment/members.h"
#include "pkg/commands/environment/samples.h"
#include "pkg/commands/kind_table.h"
#include "pkg/environment/facts.h"

namespace tkctl::commands::environment {
namespace {

namespace typed = hub::client::typed;

constexpr Named<Member> kCreates[] = {
    {members::CreateConfigContextOptions,
     {.kind = &typed::ConfigContextFacts,
      .sample = samples::kConfigContext,
      .usage = "Use this flag to create a config context using a YAML file"}},
    {members::CreateDriverOptions,
     {.kind = &typed::DriverFacts,
      .sample = samples::kDriver,
      .usage = "Use this flag to create a driver using a YAML file"}},
    {members::CreateEnvironmentOptions,
     {.kind = &typed::EnvironmentFacts,
      .sample = samples::kEnvironment,
      .usage = "Use this flag to create a environment using a YAML file"}},
    {members::CreateEnvironmentTemplateOptions,
     {.kind = &typed::EnvironmentTemplateFacts,
      .sample = samples::kEnvironmentTemplate,
      .usage = "Use this flag to create an environment template using a YAML file"}},
    {members::CreateResourceTemplateOptions,
     {.kind = &typed::ResourceTemplateFacts,
      .sample = samples::kResourceTemplate,
      .usage = "Use this flag to create a resource template using a YAML file"}},
    {members::CreateWorkflowHandlerOptions,
     {.kind = &typed::WorkflowHandlerFacts,
      .sample = samples::kWorkflowHandler,
      .usage = "Use this flag to create a workflow handler using a YAML file"}},
};
TKCTL_REGISTER_EACH(CreateKindOptions, kCreates);

// `update`: the same apply from a resource file only (an object that does not exist yet is
// created); its refusal shows the command's help example.
constexpr Named<Member> kUpdates[] = {
    {members::UpdateConfigContextOptions,
     {.kind = &typed::ConfigContextFacts,
      .usage = "Use this flag to update a config context using a YAML file",
      .refusal = "please provide config file for creating an config context. See examples: \n%s"}},
    {members::UpdateEnvironmentOptions,
     {.kind = &typed::EnvironmentFacts,
      .usage = "Use this flag to update a environment using a YAML file",
      .refusal = "please provide config file for creating an environment. See examples: \n%s"}},
    {members::UpdateEnvironmentTemplateOptions,
     {.kind = &typed::EnvironmentTemplateFacts,
      .usage = "Use this flag to update an environment template using a YAML file",
      .refusal = "please provide config file for creating an environment template. See examples: \n%s"}},
    {members::UpdateResourceTemplateOptions,
     {.kind = &typed::ResourceTemplateFacts,
      .usage = "Use this flag to update a resource template using a YAML file",
      .refusal = "please provide config file for creating a resource template. See examples: \n%s"}},
};
TKCTL_REGISTER_EACH(UpdateKindOptions, kUpdates);

}  // namespace
}  // namespace tkctl::commands::environment
