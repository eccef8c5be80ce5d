// libFuzzer target of the tenancy and identity records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest.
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

using tkctl::record::FuzzBinary;
using tkctl::record::FuzzJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace o = tkctl::types::ostrel;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  FuzzBinary<o::AccountList>(in);
  FuzzBinary<o::PartnerList>(in);
  FuzzBinary<o::PartnerCertificateList>(in);
  FuzzBinary<o::OrganizationList>(in);
  FuzzBinary<o::ProjectList>(in);
  FuzzBinary<o::TovikIdList>(in);
  FuzzBinary<o::BootstrapInfraList>(in);
  FuzzBinary<o::BootstrapAgentTemplateList>(in);
  FuzzBinary<o::BootstrapAgentList>(in);
  FuzzBinary<o::RelayNetworkList>(in);
  FuzzBinary<o::APIKeysValidityInfo>(in);
  FuzzBinary<o::ReadOnlyProjectList>(in);
  FuzzBinary<o::RegionalRelayProxyList>(in);
  FuzzBinary<o::RelayProxyConfiguration>(in);
  FuzzBinary<o::AccountPermission>(in);
  FuzzBinary<o::GroupPermission>(in);
  FuzzBinary<o::CurrentAccountData>(in);
  FuzzBinary<o::SSOAccountData>(in);
  FuzzBinary<o::SSOAccountGroupProjectRoleData>(in);
  FuzzBinary<o::AccountProjectNamespace>(in);
  FuzzBinary<o::Namespace>(in);
  FuzzBinary<o::NamespaceABAC>(in);
  FuzzBinary<o::Apikey>(in);
  FuzzBinary<o::ApikeyExpiryEmail>(in);
  FuzzBinary<o::Group>(in);
  FuzzBinary<o::GroupAccount>(in);
  FuzzBinary<o::TemporaryGroupAccount>(in);
  FuzzBinary<o::TemporaryGroupAccountList>(in);
  FuzzBinary<o::UserRolesAcrossOrgs>(in);
  FuzzBinary<o::RolesList>(in);
  FuzzBinary<o::ProjectRoles>(in);
  FuzzBinary<o::PaasAccountWorkspaceRole>(in);
  FuzzBinary<o::WorkspaceUserRole>(in);
  FuzzBinary<o::PaasGroupWorkspaceRole>(in);
  FuzzBinary<o::AccessReportsList>(in);
  FuzzBinary<o::AccessReportSchedule>(in);
  FuzzBinary<o::AccessReportFields>(in);
  FuzzJson<o::Project>(in);
  FuzzJson<o::UserRolesAcrossOrgs>(in);
  FuzzJson<o::AccessReportsList>(in);
  FuzzJson<o::CurrentAccountData>(in);
  FuzzJson<o::NamespaceABAC>(in);
  FuzzJson<o::Apikey>(in);
  FuzzJson<o::TemporaryGroupAccountObject>(in);
  FuzzJson<o::Organization>(in);
  FuzzJson<o::Partner>(in);
  FuzzJson<o::BootstrapAgentTemplate>(in);
  FuzzJson<o::BootstrapAgent>(in);
  FuzzJson<o::RelayNetwork>(in);
  FuzzJson<o::RelayProxyConfiguration>(in);
  // Roles, permissions and access policies.
  FuzzBinary<o::Resource>(in);
  FuzzBinary<o::ResourceRole>(in);
  FuzzBinary<o::ResourcePermission>(in);
  FuzzBinary<o::ResourceRolePermission>(in);
  FuzzBinary<o::AbacRuleList>(in);
  FuzzBinary<o::AbacRuleVersionList>(in);
  FuzzBinary<o::AbacRuleSummaryViewList>(in);
  FuzzBinary<o::AbacPolicyList>(in);
  FuzzBinary<o::AbacPolicyVersionList>(in);
  FuzzBinary<o::AbacPolicySummaryViewList>(in);
  FuzzBinary<o::CustomRoleList>(in);
  FuzzBinary<o::CustomRoleSummaryViewList>(in);
  FuzzBinary<o::CustomRolePolicyAssociation>(in);
  FuzzBinary<o::CustomRoleHOVUPolicyAssociation>(in);
  FuzzBinary<o::CustomRoleAndUserAssociation>(in);
  FuzzBinary<o::CustomRoleAndGroupAssociation>(in);
  FuzzBinary<o::AbacPolicyRefList>(in);
  FuzzBinary<o::PolicyList>(in);
  FuzzBinary<o::HOVURuleList>(in);
  FuzzBinary<o::HOVURuleVersionList>(in);
  FuzzBinary<o::HOVUPolicyList>(in);
  FuzzBinary<o::HOVUPolicyVersionList>(in);
  FuzzJson<o::CustomRole>(in);
  FuzzJson<o::AbacRuleVersion>(in);
  FuzzJson<o::AbacPolicyVersion>(in);
  FuzzJson<o::PolicyMap>(in);
  FuzzJson<o::HOVURuleVersion>(in);
  FuzzJson<o::HOVUPolicyVersion>(in);
  FuzzJson<o::ResourcePermission>(in);
  // Organisation settings.
  FuzzBinary<o::Certificate>(in);
  FuzzBinary<o::Credential>(in);
  FuzzBinary<o::ConfigContext>(in);
  FuzzBinary<o::ContextData>(in);
  FuzzBinary<o::KubeconfigRevocation>(in);
  FuzzBinary<o::KubeconfigSetting>(in);
  FuzzBinary<o::KubectlClusterSettings>(in);
  FuzzBinary<o::Registry>(in);
  FuzzBinary<o::RegistryWorkload>(in);
  FuzzBinary<o::SystemWorkload>(in);
  FuzzBinary<o::ProjectSystemWorkload>(in);
  FuzzBinary<o::SystemResource>(in);
  FuzzBinary<o::SystemResourceMembership>(in);
  FuzzJson<o::Certificate>(in);
  FuzzJson<o::KubeconfigSetting>(in);
  FuzzJson<o::SystemWorkload>(in);
  FuzzJson<o::SystemResource>(in);
  FuzzJson<o::SystemResourceMembership>(in);
  FuzzJson<o::ConfigContext>(in);
  return 0;
}
