// `delete group` and `delete idp`: groups or identity providers by name, in the order given;
// the first failure ends the command.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"

namespace tkctl::commands::org {
namespace {

constexpr DeleteNamedRow kDeleteGroup{"group %s is given more than once", ::tkctl::org::DeleteGroupByName};
constexpr DeleteNamedRow kDeleteIdp{"idp %s is given more than once", ::tkctl::org::DeleteIdpByName};

using DeleteGroupOptions = OfKind<DeleteNamedOptions, kDeleteGroup>;
using DeleteIdpOptions = OfKind<DeleteNamedOptions, kDeleteIdp>;

TKCTL_REGISTER_OPTIONS(DeleteGroupOptions);
TKCTL_REGISTER_OPTIONS(DeleteIdpOptions);

}  // namespace
}  // namespace tkctl::commands::org
