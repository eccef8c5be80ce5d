// The names the command tree (the cmd/ tables) knows the environment-manager members by: the
// names of their options types, each spelled once, as the identifier that stands for it. A row
// of the tree and the entry of a verb's table (get.cc, create.cc, delete.cc) both name a member
// through these, so that a misspelt name does not compile.
#pragma once

#include "pkg/commands/member_names.h"

namespace tkctl::commands::environment::members {

TKCTL_MEMBER_NAME(CreateConfigContextOptions);
TKCTL_MEMBER_NAME(CreateDriverOptions);
TKCTL_MEMBER_NAME(CreateEnvironmentOptions);
TKCTL_MEMBER_NAME(CreateEnvironmentTemplateOptions);
TKCTL_MEMBER_NAME(CreateResourceTemplateOptions);
TKCTL_MEMBER_NAME(CreateWorkflowHandlerOptions);
TKCTL_MEMBER_NAME(UpdateConfigContextOptions);
TKCTL_MEMBER_NAME(UpdateEnvironmentOptions);
TKCTL_MEMBER_NAME(UpdateEnvironmentTemplateOptions);
TKCTL_MEMBER_NAME(UpdateResourceTemplateOptions);
TKCTL_MEMBER_NAME(GetConfigContextOptions);
TKCTL_MEMBER_NAME(GetDriverOptions);
TKCTL_MEMBER_NAME(GetEnvironmentOptions);
TKCTL_MEMBER_NAME(GetEnvironmentTemplateOptions);
TKCTL_MEMBER_NAME(GetResourceTemplateOptions);
TKCTL_MEMBER_NAME(GetWorkflowHandlerOptions);
TKCTL_MEMBER_NAME(DeleteConfigContextOptions);
TKCTL_MEMBER_NAME(DeleteDriverOptions);
TKCTL_MEMBER_NAME(DeleteEnvironmentOptions);
TKCTL_MEMBER_NAME(DeleteEnvironmentTemplateOptions);
TKCTL_MEMBER_NAME(DeleteResourceTemplateOptions);
TKCTL_MEMBER_NAME(DeleteWorkflowHandlerOptions);

}  // namespace tkctl::commands::environment::members
