// `get group`: one group's view, or a page of the groups as a table, JSON or YAML.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"

namespace tkctl::commands::org {
namespace {

constexpr OneOrPage kGetGroup{::tkctl::org::GetGroupByName, ::tkctl::org::PrintGroup,     ::tkctl::org::ListGroups,
                              ::tkctl::org::GroupListLayout, "failed to get group %s", "failed to get groups"};
using GetGroupOptions = OfKind<GetOneOrPageOptions, kGetGroup>;
TKCTL_REGISTER_OPTIONS(GetGroupOptions);

}  // namespace
}  // namespace tkctl::commands::org
