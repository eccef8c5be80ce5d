// The create, get and delete commands of the chargeback kinds: groups, shares, the
// common-services policy, and the listing of a group's reports (a report is created by its
// own command). Groups and shares are created from a file or a bare name.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

constexpr CreateMember kCreateChargebackGroup{.kind = "ChargebackGroup",
                                              .noun = "chargeback group",
                                              .sample = samples::kChargebackGroup};
constexpr CreateMember kCreateChargebackShare{.kind = "ChargebackShare",
                                              .noun = "chargeback group",
                                              .sample = samples::kChargebackShare};

// A group is shown with its status, which counts the reports generated.
constexpr GetMember kGetChargebackGroup{.kind = "ChargebackGroup", .status = true};
// The platform keeps one share setting: listing reads it.
constexpr GetMember kGetChargebackShare{.kind = "ChargebackShare", .list = GetMember::kOneGet};
constexpr GetMember kGetChargebackGroupReport{.kind = "ChargebackGroupReport"};
constexpr GetMember kGetChargebackCommonServicesPolicy{.kind = "ChargebackCommonServicesPolicy"};

constexpr DeleteMember kDeleteChargebackGroup{
    .kind = "ChargebackGroup",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a profile. See examples: \n%s",
    .sample = samples::kChargebackGroup};
constexpr DeleteMember kDeleteChargebackCommonServicesPolicy{
    .kind = "ChargebackCommonServicesPolicy",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a policy. See examples: \n%s",
    .sample = samples::kChargebackCommonServicesPolicy};

using CreateChargebackGroupOptions = OfKind<CreateTypedOptions, kCreateChargebackGroup>;
using CreateChargebackShareOptions = OfKind<CreateTypedOptions, kCreateChargebackShare>;
using GetChargebackGroupOptions = OfKind<GetTypedOptions, kGetChargebackGroup>;
using GetChargebackShareOptions = OfKind<GetTypedOptions, kGetChargebackShare>;
using GetChargebackGroupReportOptions = OfKind<GetTypedOptions, kGetChargebackGroupReport>;
using GetChargebackCommonServicesPolicyOptions = OfKind<GetTypedOptions, kGetChargebackCommonServicesPolicy>;
using DeleteChargebackGroupOptions = OfKind<DeleteTypedOptions, kDeleteChargebackGroup>;
using DeleteChargebackCommonServicesPolicyOptions = OfKind<DeleteTypedOptions, kDeleteChargebackCommonServicesPolicy>;

TKCTL_REGISTER_OPTIONS(CreateChargebackGroupOptions);
TKCTL_REGISTER_OPTIONS(CreateChargebackShareOptions);
TKCTL_REGISTER_OPTIONS(GetChargebackGroupOptions);
TKCTL_REGISTER_OPTIONS(GetChargebackShareOptions);
TKCTL_REGISTER_OPTIONS(GetChargebackGroupReportOptions);
TKCTL_REGISTER_OPTIONS(GetChargebackCommonServicesPolicyOptions);
TKCTL_REGISTER_OPTIONS(DeleteChargebackGroupOptions);
TKCTL_REGISTER_OPTIONS(DeleteChargebackCommonServicesPolicyOptions);

}  // namespace
}  // namespace tkctl::commands::governance
