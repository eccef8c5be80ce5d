// CustomRole <-> the stored ostrel CustomRole: a base role with references to attribute-based and
// zero-trust access policies; the description rides in the annotations.
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

std::vector<systempb::PolicyRef> toHubPolicies(const std::vector<ostrel::CustomRolePolicyAssociation2>& in) {
  return MapList<systempb::PolicyRef>(in, [](const auto& a) {
    systempb::PolicyRef r;
    r.name = a.policyName;
    r.version = a.policyVersion;
    return r;
  });
}

// A hub list without entries leaves the stored list absent (null in its JSON form).
void toSpokePolicies(const std::vector<systempb::PolicyRef>& in, ostrel::CustomRoleSpec& spec,
                     std::vector<ostrel::CustomRolePolicyAssociation2>& out, uint32_t field) {
  out = MapList<ostrel::CustomRolePolicyAssociation2>(in, [](const auto& r) {
    ostrel::CustomRolePolicyAssociation2 a;
    a.policyName = r.name;
    a.policyVersion = r.version;
    return a;
  });
  if (out.empty()) record::SetPresent(spec, field, false);
}

}  // namespace

Result<void> customRoleConvertor::To(systempb::CustomRole& hub, StorageCustomRole& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  const auto& s = *stored.Object;
  toHubPairedMeta(s.metadata, md);
  spec.baseRole = s.spec.baseRoleName;
  spec.abacPolicyList = toHubPolicies(s.spec.policies);
  spec.hovuPolicyList = toHubPolicies(s.spec.hovuPolicies);
  return {};
}

Result<void> customRoleConvertor::From(const systempb::CustomRole& hub, StorageCustomRole& stored) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  auto& s = *stored.Object;
  toSpokePairedMeta(md, s.metadata);
  s.spec.baseRoleName = spec.baseRole;
  toSpokePolicies(spec.abacPolicyList, s.spec, s.spec.policies, 2);
  toSpokePolicies(spec.hovuPolicyList, s.spec, s.spec.hovuPolicies, 4);
  return {};
}

}  // namespace tkctl::hub::storage::system
