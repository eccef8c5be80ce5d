// `get` of the environment-manager kinds: one object by name, or one page of the project's objects.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/environment/members.h"
#include "pkg/commands/kind_table.h"
#include "pkg/environment/facts.h"

namespace tkctl::commands::environment {
namespace {

namespace typed = hub::client::typed;

constexpr Named<Member> kGets[] = {
    {members::GetConfigContextOptions, {.kind = &typed::ConfigContextFacts}},
    {members::GetDriverOptions, {.kind = &typed::DriverFacts}},
    {members::GetEnvironmentOptions, {.kind = &typed::EnvironmentFacts}},
    {members::GetEnvironmentTemplateOptions, {.kind = &typed::EnvironmentTemplateFacts}},
    {members::GetResourceTemplateOptions, {.kind = &typed::ResourceTemplateFacts}},
    {members::GetWorkflowHandlerOptions, {.kind = &typed::WorkflowHandlerFacts}},
};
TKCTL_REGISTER_EACH(GetKindOptions, kGets);

}  // namespace
}  // namespace tkctl::commands::environment
