// libFuzzer target of the tenancy and identity records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each
// type it reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/ostrel/account_permission.rec.h"
#include "proto/types/ostrel/account_project_namespace.rec.h"
#include "proto/types/ostrel/apikey.rec.h"
#include "proto/types/ostrel/certificate.rec.h"
#include "proto/types/ostrel/credential.rec.h"
#include "proto/types/ostrel/global_settings.rec.h"
#include "proto/types/ostrel/group_account.rec.h"
#include "proto/types/ostrel/group_permission.rec.h"
#include "proto/types/ostrel/hovu.rec.h"
#include "proto/types/ostrel/kubeconfig_setting.rec.h"
#include "proto/types/ostrel/kubectl_cluster_setting.rec.h"
#include "proto/types/ostrel/ostrel.rec.h"
#include "proto/types/ostrel/paas_user_management.rec.h"
#include "proto/types/ostrel/rbac.rec.h"
#include "proto/types/ostrel/registry.rec.h"
#include "proto/types/ostrel/system_resource_membership.rec.h"
#include "proto/types/ostrel/system_workload.rec.h"
#include "proto/types/ostrel/user_access_reports.rec.h"
#include "proto/types/ostrel/users.rec.h"
#include "proto/types/ostrel/z_abac.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace o = tkctl::types::ostrel;
using tkctl::record::Records;

// Records that hold, between them, every record of the family, in three groups: each group's
// records read from binary, then its records read from JSON, before the next group.
// Tenancy: accounts, partners, organisations, projects, bootstrap infrastructure and agents,
// relay networks, permissions, namespaces, API keys, groups, workspace roles and access reports.
using TenancyBinary =
    Records<o::AccountList, o::PartnerList, o::PartnerCertificateList, o::OrganizationList, o::ProjectList,
            o::TovikIdList, o::BootstrapInfraList, o::BootstrapAgentTemplateList, o::BootstrapAgentList,
            o::RelayNetworkList, o::APIKeysValidityInfo, o::ReadOnlyProjectList, o::RegionalRelayProxyList,
            o::RelayProxyConfiguration, o::AccountPermission, o::GroupPermission, o::CurrentAccountData,
            o::SSOAccountData, o::SSOAccountGroupProjectRoleData, o::AccountProjectNamespace, o::Namespace,
            o::NamespaceABAC, o::Apikey, o::ApikeyExpiryEmail, o::Group, o::GroupAccount, o::TemporaryGroupAccount,
            o::TemporaryGroupAccountList, o::UserRolesAcrossOrgs, o::RolesList, o::ProjectRoles,
            o::PaasAccountWorkspaceRole, o::WorkspaceUserRole, o::PaasGroupWorkspaceRole, o::AccessReportsList,
            o::AccessReportSchedule, o::AccessReportFields>;
using TenancyJson = Records<o::Project, o::UserRolesAcrossOrgs, o::AccessReportsList, o::CurrentAccountData,
                            o::NamespaceABAC, o::Apikey, o::TemporaryGroupAccountObject, o::Organization, o::Partner,
                            o::BootstrapAgentTemplate, o::BootstrapAgent, o::RelayNetwork, o::RelayProxyConfiguration>;
// Roles, permissions and access policies.
using RolesBinary =
    Records<o::Resource, o::ResourceRole, o::ResourcePermission, o::ResourceRolePermission, o::AbacRuleList,
            o::AbacRuleVersionList, o::AbacRuleSummaryViewList, o::AbacPolicyList, o::AbacPolicyVersionList,
            o::AbacPolicySummaryViewList, o::CustomRoleList, o::CustomRoleSummaryViewList,
            o::CustomRolePolicyAssociation, o::CustomRoleHOVUPolicyAssociation, o::CustomRoleAndUserAssociation,
            o::CustomRoleAndGroupAssociation, o::AbacPolicyRefList, o::PolicyList, o::HOVURuleList,
            o::HOVURuleVersionList, o::HOVUPolicyList, o::HOVUPolicyVersionList>;
using RolesJson = Records<o::CustomRole, o::AbacRuleVersion, o::AbacPolicyVersion, o::PolicyMap, o::HOVURuleVersion,
                          o::HOVUPolicyVersion, o::ResourcePermission>;
// Organisation settings.
using SettingsBinary =
    Records<o::Certificate, o::Credential, o::ConfigContext, o::ContextData, o::KubeconfigRevocation,
            o::KubeconfigSetting, o::KubectlClusterSettings, o::Registry, o::RegistryWorkload, o::SystemWorkload,
            o::ProjectSystemWorkload, o::SystemResource, o::SystemResourceMembership>;
using SettingsJson = Records<o::Certificate, o::KubeconfigSetting, o::SystemWorkload, o::SystemResource,
                             o::SystemResourceMembership, o::ConfigContext>;

namespace rf = tkctl::types::recordfuzz;
using Family = rf::Groups<rf::Group<TenancyBinary, TenancyJson>, rf::Group<RolesBinary, RolesJson>,
                         rf::Group<SettingsBinary, SettingsJson>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
