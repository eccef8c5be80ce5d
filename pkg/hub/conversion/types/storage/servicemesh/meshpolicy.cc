// ClusterMeshPolicy and NamespaceMeshPolicy <-> their stored records: the version's content is
// the list of rules by name and version. The version's policy name and namespace are not carried.
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {
namespace {

// Only ruleName and ruleVersion reach the hub, so an association with ruleName "a" and ruleVersion
// "v1" becomes name "a", version "v1", and its other members can't be rebuilt from the hub. It is
// a template because cluster and namespace associations are separate types sharing these two
// members.
template <class Assoc>
std::vector<commonpb::ResourceNameAndVersionRef> rulesToHub(const std::vector<Assoc>& list) {
  return MapList<commonpb::ResourceNameAndVersionRef>(list, [](const Assoc& a) {
    commonpb::ResourceNameAndVersionRef r;
    r.name = a.ruleName;
    r.version = a.ruleVersion;
    return r;
  });
}

// One new association per hub rule, its four ids empty.
template <class Assoc>
std::vector<Assoc> rulesToSpoke(const std::vector<commonpb::ResourceNameAndVersionRef>& rules) {
  return MapList<Assoc>(rules, [](const commonpb::ResourceNameAndVersionRef& r) {
    Assoc a;
    a.ruleName = r.name;
    a.ruleVersion = r.version;
    return a;
  });
}

}  // namespace

// Replaces the hub's rules whole instead of merging into them. The same-named copy skips
// "spec.rules", so the list is filled here.
Result<void> clustermeshpolicyConvertor::toHubContent(servicemeshpb::ClusterMeshPolicySpec& hub,
                                                      const config::ClusterMeshPolicyVersionSpec& v) {
  hub.rules = rulesToHub(v.clusterMeshPolicyRuleAssociationList);
  return {};
}

Result<void> clustermeshpolicyConvertor::toSpokeContent(const servicemeshpb::ClusterMeshPolicy& hub,
                                                        config::ClusterMeshPolicyVersionSpec& v) {
  // The association type is spelled out because it can't be deduced from the hub rules. Assigning
  // the new list discards associations already in v, ids included.
  v.clusterMeshPolicyRuleAssociationList = rulesToSpoke<config::ClusterMeshPolicyRuleAssociation>(hub.spec->rules);
  return {};
}

Result<void> namespacemeshpolicyConvertor::toHubContent(servicemeshpb::NamespaceMeshPolicySpec& hub,
                                                        const config::NamespaceMeshPolicyVersionSpec& v) {
  hub.rules = rulesToHub(v.namespaceMeshPolicyRuleAssociationList);
  return {};
}

// Reads hub.spec without a check, so the caller must pass a hub object whose spec is set.
Result<void> namespacemeshpolicyConvertor::toSpokeContent(const servicemeshpb::NamespaceMeshPolicy& hub,
                                                          config::NamespaceMeshPolicyVersionSpec& v) {
  v.namespaceMeshPolicyRuleAssociationList =
      rulesToSpoke<config::NamespaceMeshPolicyRuleAssociation>(hub.spec->rules);
  return {};
}

}  // namespace tkctl::hub::storage::servicemesh
