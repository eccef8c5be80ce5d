// The create, get and delete commands of the installation profiles a blueprint names: cost,
// mesh and network-policy profiles and OPA profiles. Each is created from a file or from a
// bare name in the configured project.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

// The OPA profile's client always checks certificates and sends its own user agent.
constexpr Road kOPAProfileRoad{.plain_client = true};

constexpr CreateMember kCreateCostProfile{.kind = "CostProfile",
                                          .noun = "cost profile",
                                          .sample = samples::kCostProfile,
                                          .named_project = true};
constexpr CreateMember kCreateMeshProfile{.kind = "MeshProfile",
                                          .noun = "mesh profile",
                                          .sample = samples::kMeshProfile,
                                          .named_project = true};
constexpr CreateMember kCreateNetworkPolicyProfile{
    .kind = "NetworkPolicyProfile",
    .noun = "network profile",
    .sample = samples::kNetworkPolicyProfile,
    .named_project = true};
constexpr CreateMember kCreateOPAProfile{.kind = "OPAProfile",
                                         .noun = "profile",
                                         .sample = samples::kOPAProfile,
                                         .named_project = true,
                                         .road = kOPAProfileRoad};

constexpr GetMember kGetCostProfile{.kind = "CostProfile"};
constexpr GetMember kGetMeshProfile{.kind = "MeshProfile"};
constexpr GetMember kGetNetworkPolicyProfile{.kind = "NetworkPolicyProfile"};
constexpr GetMember kGetOPAProfile{.kind = "OPAProfile", .road = kOPAProfileRoad};

constexpr DeleteMember kDeleteCostProfile{
    .kind = "CostProfile",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a profile. See examples: \n%s",
    .sample = samples::kCostProfile};
constexpr DeleteMember kDeleteMeshProfile{
    .kind = "MeshProfile",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a profile. See examples: \n%s",
    .sample = samples::kMeshProfile};
constexpr DeleteMember kDeleteNetworkPolicyProfile{
    .kind = "NetworkPolicyProfile",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a policy. See examples: \n%s",
    .sample = samples::kNetworkPolicyProfile,
    .file_project = true};
constexpr DeleteMember kDeleteOPAProfile{
    .kind = "OPAProfile",
    .usage = "Use this flag to create a constraint using a YAML file",
    .refusal = "please provide config file or name for deleting a policy. See examples: \n%s",
    .sample = samples::kOPAConstraint,
    .road = kOPAProfileRoad};

using CreateCostProfileOptions = OfKind<CreateTypedOptions, kCreateCostProfile>;
using CreateMeshProfileOptions = OfKind<CreateTypedOptions, kCreateMeshProfile>;
using CreateNetworkPolicyProfileOptions = OfKind<CreateTypedOptions, kCreateNetworkPolicyProfile>;
using CreateProfileOptions = OfKind<CreateTypedOptions, kCreateOPAProfile>;
using GetCostProfileOptions = OfKind<GetTypedOptions, kGetCostProfile>;
using GetMeshProfileOptions = OfKind<GetTypedOptions, kGetMeshProfile>;
using GetNetworkPolicyProfileOptions = OfKind<GetTypedOptions, kGetNetworkPolicyProfile>;
using GetProfileOptions = OfKind<GetTypedOptions, kGetOPAProfile>;
using DeleteCostProfileOptions = OfKind<DeleteTypedOptions, kDeleteCostProfile>;
using DeleteMeshProfileOptions = OfKind<DeleteTypedOptions, kDeleteMeshProfile>;
using DeleteNetworkPolicyProfileOptions = OfKind<DeleteTypedOptions, kDeleteNetworkPolicyProfile>;
using DeleteProfileOptions = OfKind<DeleteTypedOptions, kDeleteOPAProfile>;

TKCTL_REGISTER_OPTIONS(CreateCostProfileOptions);
TKCTL_REGISTER_OPTIONS(CreateMeshProfileOptions);
TKCTL_REGISTER_OPTIONS(CreateNetworkPolicyProfileOptions);
TKCTL_REGISTER_OPTIONS(CreateProfileOptions);
TKCTL_REGISTER_OPTIONS(GetCostProfileOptions);
TKCTL_REGISTER_OPTIONS(GetMeshProfileOptions);
TKCTL_REGISTER_OPTIONS(GetNetworkPolicyProfileOptions);
TKCTL_REGISTER_OPTIONS(GetProfileOptions);
TKCTL_REGISTER_OPTIONS(DeleteCostProfileOptions);
TKCTL_REGISTER_OPTIONS(DeleteMeshProfileOptions);
TKCTL_REGISTER_OPTIONS(DeleteNetworkPolicyProfileOptions);
TKCTL_REGISTER_OPTIONS(DeleteProfileOptions);

}  // namespace
}  // namespace tkctl::commands::governance
