// The create, get and delete commands of the organisation's access kinds: break-glass access,
// custom roles, and the zero-trust kubectl access policies and rules. All are created from
// files only; create also serves the update verb.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

// Describes each access kind to the generic create, get and delete options through constant rows,
// with no command logic of its own. OfKind binds a row to the options class of its verb, and each
// resulting alias is registered at the end. The rows serve as template arguments, so they must
// stay constant expressions and be defined before the aliases. Setting file_only is what rules out
// creation from a bare name.
constexpr CreateMember kCreateBreakGlassAccess{
    .kind = "BreakGlassAccess",
    .noun = "breakGlassAccess",
    .sample = samples::kBreakGlassAccess,
    .file_only = "breakGlassAccess"};
// Designated initialisers must follow the order in which CreateMember declares its fields;
// reordering them does not compile.
constexpr CreateMember kCreateCustomRole{
    .kind = "CustomRole",
    .noun = "customrole",
    .sample = samples::kCustomRole,
    .file_only = "customrole"};
constexpr CreateMember kCreateHOVUPolicy{
    .kind = "HOVUPolicy",
    .noun = "hovupolicy",
    .sample = samples::kHOVUPolicy,
    .file_only = "hovupolicy"};
// Adding a kind takes the same chain for each verb: this row feeds CreateHOVURuleOptions, which is
// then registered below.
constexpr CreateMember kCreateHOVURule{
    .kind = "HOVURule",
    .noun = "hovurule",
    .sample = samples::kHOVURule,
    .file_only = "hovurule"};

constexpr GetMember kGetBreakGlassAccess{.kind = "BreakGlassAccess"};
// The one get row here that picks a list mode; the others leave .list at its default.
constexpr GetMember kGetCustomRole{.kind = "CustomRole", .list = GetMember::kNewestFirst};
constexpr GetMember kGetHOVUPolicy{.kind = "HOVUPolicy"};
constexpr GetMember kGetHOVURule{.kind = "HOVURule"};

// The refusal holds a single %s placeholder, so a reworded text should keep exactly one. The kind
// is written in lowercase here but as "breakGlassAccess" in the create row, so a text search for
// one spelling misses the other.
constexpr DeleteMember kDeleteBreakGlassAccess{
    .kind = "BreakGlassAccess",
    .usage = "Use this flag to delete a breakglassaccess using a YAML file",
    .refusal = "please provide config file or name for deleting a breakglassaccess. See examples: \n%s",
    .sample = samples::kBreakGlassAccess};
constexpr DeleteMember kDeleteCustomRole{
    .kind = "CustomRole",
    .usage = "Use this flag to delete a customrole using a YAML file",
    .refusal = "please provide config file or name for deleting a customrole. See examples: \n%s",
    .sample = samples::kCustomRole};
constexpr DeleteMember kDeleteHOVUPolicy{
    .kind = "HOVUPolicy",
    .usage = "Use this flag to delete a hovupolicy using a YAML file",
    .refusal = "please provide config file or name for deleting a hovupolicy. See examples: \n%s",
    .sample = samples::kHOVUPolicy};
// The sample is the same constant the create row uses, so editing it changes both commands.
constexpr DeleteMember kDeleteHOVURule{
    .kind = "HOVURule",
    .usage = "Use this flag to delete a hovurule using a YAML file",
    .refusal = "please provide config file or name for deleting a hovurule. See examples: \n%s",
    .sample = samples::kHOVURule};

using CreateBreakGlassAccessOptions = OfKind<CreateTypedOptions, kCreateBreakGlassAccess>;
using CreateCustomRoleOptions = OfKind<CreateTypedOptions, kCreateCustomRole>;
using CreateHOVUPolicyOptions = OfKind<CreateTypedOptions, kCreateHOVUPolicy>;
using CreateHOVURuleOptions = OfKind<CreateTypedOptions, kCreateHOVURule>;
using GetBreakGlassAccessOptions = OfKind<GetTypedOptions, kGetBreakGlassAccess>;
using GetCustomRoleOptions = OfKind<GetTypedOptions, kGetCustomRole>;
using GetHOVUPolicyOptions = OfKind<GetTypedOptions, kGetHOVUPolicy>;
using GetHOVURuleOptions = OfKind<GetTypedOptions, kGetHOVURule>;
using DeleteBreakGlassAccessOptions = OfKind<DeleteTypedOptions, kDeleteBreakGlassAccess>;
using DeleteCustomRoleOptions = OfKind<DeleteTypedOptions, kDeleteCustomRole>;
using DeleteHOVUPolicyOptions = OfKind<DeleteTypedOptions, kDeleteHOVUPolicy>;
using DeleteHOVURuleOptions = OfKind<DeleteTypedOptions, kDeleteHOVURule>;

// No separate update classes are registered, because the create classes serve that verb too; a
// change to a create row therefore also affects update.
TKCTL_REGISTER_OPTIONS(CreateBreakGlassAccessOptions);
TKCTL_REGISTER_OPTIONS(CreateCustomRoleOptions);
TKCTL_REGISTER_OPTIONS(CreateHOVUPolicyOptions);
TKCTL_REGISTER_OPTIONS(CreateHOVURuleOptions);
TKCTL_REGISTER_OPTIONS(GetBreakGlassAccessOptions);
TKCTL_REGISTER_OPTIONS(GetCustomRoleOptions);
TKCTL_REGISTER_OPTIONS(GetHOVUPolicyOptions);
TKCTL_REGISTER_OPTIONS(GetHOVURuleOptions);
// Each alias needs its own registration, since defining the alias alone registers nothing.
TKCTL_REGISTER_OPTIONS(DeleteBreakGlassAccessOptions);
TKCTL_REGISTER_OPTIONS(DeleteCustomRoleOptions);
TKCTL_REGISTER_OPTIONS(DeleteHOVUPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteHOVURuleOptions);

}  // namespace
}  // namespace tkctl::commands::governance
