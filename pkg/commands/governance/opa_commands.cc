// The create, get and delete commands of OPA constraints, constraint templates and policies.
// Constraints and templates come only from files (their artifacts sit beside them); a policy
// also from a bare name in the configured project.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

constexpr CreateMember kCreateOPAConstraint{
    .kind = "OPAConstraint",
    .noun = "constraint",
    .sample = samples::kOPAConstraint,
    .file_only = "constraint"};
constexpr CreateMember kCreateOPAConstraintTemplate{
    .kind = "OPAConstraintTemplate",
    .noun = "constraint",
    .sample = samples::kOPAConstraintTemplate,
    .file_only = "constrainttemplate"};
constexpr CreateMember kCreateOPAPolicy{.kind = "OPAPolicy",
                                        .noun = "policy",
                                        .sample = samples::kOPAPolicy,
                                        .named_project = true};

constexpr GetMember kGetOPAConstraint{.kind = "OPAConstraint"};
constexpr GetMember kGetOPAConstraintTemplate{.kind = "OPAConstraintTemplate"};
constexpr GetMember kGetOPAPolicy{.kind = "OPAPolicy"};

constexpr DeleteMember kDeleteOPAConstraint{
    .kind = "OPAConstraint",
    .usage = "Use this flag to delete a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a constraint. See examples: \n%s",
    .sample = samples::kOPAConstraint,
    .file_project = true};
constexpr DeleteMember kDeleteOPAConstraintTemplate{
    .kind = "OPAConstraintTemplate",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a constraint template. See examples: \n%s",
    .sample = samples::kOPAConstraint,
    .file_project = true};
constexpr DeleteMember kDeleteOPAPolicy{
    .kind = "OPAPolicy",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a policy. See examples: \n%s",
    .sample = samples::kOPAConstraint,
    .file_project = true};

using CreateConstraintOptions = OfKind<CreateTypedOptions, kCreateOPAConstraint>;
using CreateConstraintTemplateOptions = OfKind<CreateTypedOptions, kCreateOPAConstraintTemplate>;
using CreatePolicyOptions = OfKind<CreateTypedOptions, kCreateOPAPolicy>;
using GetConstraintOptions = OfKind<GetTypedOptions, kGetOPAConstraint>;
using GetConstraintTemplateOptions = OfKind<GetTypedOptions, kGetOPAConstraintTemplate>;
using GetPolicyOptions = OfKind<GetTypedOptions, kGetOPAPolicy>;
using DeleteConstraintOptions = OfKind<DeleteTypedOptions, kDeleteOPAConstraint>;
using DeleteConstraintTemplateOptions = OfKind<DeleteTypedOptions, kDeleteOPAConstraintTemplate>;
using DeletePolicyOptions = OfKind<DeleteTypedOptions, kDeleteOPAPolicy>;

TKCTL_REGISTER_OPTIONS(CreateConstraintOptions);
TKCTL_REGISTER_OPTIONS(CreateConstraintTemplateOptions);
TKCTL_REGISTER_OPTIONS(CreatePolicyOptions);
TKCTL_REGISTER_OPTIONS(GetConstraintOptions);
TKCTL_REGISTER_OPTIONS(GetConstraintTemplateOptions);
TKCTL_REGISTER_OPTIONS(GetPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteConstraintOptions);
TKCTL_REGISTER_OPTIONS(DeleteConstraintTemplateOptions);
TKCTL_REGISTER_OPTIONS(DeletePolicyOptions);

}  // namespace
}  // namespace tkctl::commands::governance
