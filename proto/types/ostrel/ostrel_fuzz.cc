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

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace o = tkctl::types::ostrel;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  Binary<o::AccountList>(in);
  Binary<o::PartnerList>(in);
  Binary<o::PartnerCertificateList>(in);
  Binary<o::OrganizationList>(in);
  Binary<o::ProjectList>(in);
  Binary<o::TovikIdList>(in);
  Binary<o::BootstrapInfraList>(in);
  Binary<o::BootstrapAgentTemplateList>(in);
  Binary<o::BootstrapAgentList>(in);
  Binary<o::RelayNetworkList>(in);
  Binary<o::APIKeysValidityInfo>(in);
  Binary<o::ReadOnlyProjectList>(in);
  Binary<o::RegionalRelayProxyList>(in);
  Binary<o::RelayProxyConfiguration>(in);
  Binary<o::AccountPermission>(in);
  Binary<o::GroupPermission>(in);
  Binary<o::CurrentAccountData>(in);
  Binary<o::SSOAccountData>(in);
  Binary<o::SSOAccountGroupProjectRoleData>(in);
  Binary<o::AccountProjectNamespace>(in);
  Binary<o::Namespace>(in);
  Binary<o::NamespaceABAC>(in);
  Binary<o::Apikey>(in);
  Binary<o::ApikeyExpiryEmail>(in);
  Binary<o::Group>(in);
  Binary<o::GroupAccount>(in);
  Binary<o::TemporaryGroupAccount>(in);
  Binary<o::TemporaryGroupAccountList>(in);
  Binary<o::UserRolesAcrossOrgs>(in);
  Binary<o::RolesList>(in);
  Binary<o::ProjectRoles>(in);
  Binary<o::PaasAccountWorkspaceRole>(in);
  Binary<o::WorkspaceUserRole>(in);
  Binary<o::PaasGroupWorkspaceRole>(in);
  Binary<o::AccessReportsList>(in);
  Binary<o::AccessReportSchedule>(in);
  Binary<o::AccessReportFields>(in);
  Json<o::Project>(in);
  Json<o::UserRolesAcrossOrgs>(in);
  Json<o::AccessReportsList>(in);
  Json<o::CurrentAccountData>(in);
  Json<o::NamespaceABAC>(in);
  Json<o::Apikey>(in);
  Json<o::TemporaryGroupAccountObject>(in);
  Json<o::Organization>(in);
  Json<o::Partner>(in);
  Json<o::BootstrapAgentTemplate>(in);
  Json<o::BootstrapAgent>(in);
  Json<o::RelayNetwork>(in);
  Json<o::RelayProxyConfiguration>(in);
  // Roles, permissions and access policies.
  Binary<o::Resource>(in);
  Binary<o::ResourceRole>(in);
  Binary<o::ResourcePermission>(in);
  Binary<o::ResourceRolePermission>(in);
  Binary<o::AbacRuleList>(in);
  Binary<o::AbacRuleVersionList>(in);
  Binary<o::AbacRuleSummaryViewList>(in);
  Binary<o::AbacPolicyList>(in);
  Binary<o::AbacPolicyVersionList>(in);
  Binary<o::AbacPolicySummaryViewList>(in);
  Binary<o::CustomRoleList>(in);
  Binary<o::CustomRoleSummaryViewList>(in);
  Binary<o::CustomRolePolicyAssociation>(in);
  Binary<o::CustomRoleHOVUPolicyAssociation>(in);
  Binary<o::CustomRoleAndUserAssociation>(in);
  Binary<o::CustomRoleAndGroupAssociation>(in);
  Binary<o::AbacPolicyRefList>(in);
  Binary<o::PolicyList>(in);
  Binary<o::HOVURuleList>(in);
  Binary<o::HOVURuleVersionList>(in);
  Binary<o::HOVUPolicyList>(in);
  Binary<o::HOVUPolicyVersionList>(in);
  Json<o::CustomRole>(in);
  Json<o::AbacRuleVersion>(in);
  Json<o::AbacPolicyVersion>(in);
  Json<o::PolicyMap>(in);
  Json<o::HOVURuleVersion>(in);
  Json<o::HOVUPolicyVersion>(in);
  Json<o::ResourcePermission>(in);
  // Organisation settings.
  Binary<o::Certificate>(in);
  Binary<o::Credential>(in);
  Binary<o::ConfigContext>(in);
  Binary<o::ContextData>(in);
  Binary<o::KubeconfigRevocation>(in);
  Binary<o::KubeconfigSetting>(in);
  Binary<o::KubectlClusterSettings>(in);
  Binary<o::Registry>(in);
  Binary<o::RegistryWorkload>(in);
  Binary<o::SystemWorkload>(in);
  Binary<o::ProjectSystemWorkload>(in);
  Binary<o::SystemResource>(in);
  Binary<o::SystemResourceMembership>(in);
  Json<o::Certificate>(in);
  Json<o::KubeconfigSetting>(in);
  Json<o::SystemWorkload>(in);
  Json<o::SystemResource>(in);
  Json<o::SystemResourceMembership>(in);
  Json<o::ConfigContext>(in);
  return 0;
}
