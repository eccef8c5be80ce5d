// The convertor classes of the service mesh storage package. The five share the versioned-object
// shape (versioned.h) and differ in the version's content: the profile's installation parameters
// (meshprofile.cc), a rule's artifact (meshrule.cc), a policy's list of rules (below).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "pkg/hub/conversion/types/storage/servicemesh/versioned.h"
#include "proto/types/hub/servicemeshpb/clustermeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/clustermeshrule.rec.h"
#include "proto/types/hub/servicemeshpb/meshprofile.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshrule.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::servicemesh {

namespace servicemeshpb = ::tkctl::types::hub::servicemeshpb;

class meshprofileConvertor final : public VersionedConvertor<StorageProfile, servicemeshpb::MeshProfile> {
 protected:
  Result<void> toHubContent(servicemeshpb::MeshProfileSpec& hub, const config::MeshProfileVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::MeshProfile& hub, config::MeshProfileVersionSpec& v) override;
  std::span<const std::string_view> notCarried() const override;
};

// A rule's artifact between the version spec and the hub; `name` is the object's name. Failures
// of the way to the store are wrapped in "unable to convert to artifact spec".
Result<void> ruleToHub(record::Ptr<commonpb::ArtifactSpec>& out, const config::MeshRuleVersionSpec& v,
                       const std::string& name);
Result<void> ruleToSpoke(const commonpb::ArtifactSpec* artifact, config::MeshRuleVersionSpec& v);

// The two rule kinds: the artifact is converted after the new version and the sharing are written.
template <class W, class H>
class MeshRuleConvertor final : public VersionedConvertor<W, H> {
  using Base = VersionedConvertor<W, H>;

 protected:
  bool ContentAfterSharing() const override { return true; }
  std::span<const std::string_view> notCarried() const override { return NotCarriedBy(this); }
  Result<void> toHubContent(typename Base::HubSpec& hub, const config::MeshRuleVersionSpec& v) override {
    return ruleToHub(hub.artifact, v, this->Bound()->Object->metadata.name);
  }
  Result<void> toSpokeContent(const H& hub, config::MeshRuleVersionSpec& v) override {
    return ruleToSpoke(hub.spec->artifact.get(), v);
  }
};

// The two policy kinds: the rules by name and version, as the version's association list `List`
// (a member of the version spec) holds them; the associations' ids, the policy name and the
// namespace are neither written nor read.
template <class W, class H, auto List>
class MeshPolicyConvertor final : public VersionedConvertor<W, H> {
  using Base = VersionedConvertor<W, H>;
  using Assoc = typename std::remove_cvref_t<decltype(std::declval<typename Base::VersionSpec>().*List)>::value_type;

 protected:
  Result<void> toHubContent(typename Base::HubSpec& hub, const typename Base::VersionSpec& v) override {
    hub.rules = MapList<commonpb::ResourceNameAndVersionRef>(v.*List, [](const Assoc& a) {
      commonpb::ResourceNameAndVersionRef r;
      r.name = a.ruleName;
      r.version = a.ruleVersion;
      return r;
    });
    return {};
  }
  std::span<const std::string_view> notCarried() const override { return NotCarriedBy(this); }
  Result<void> toSpokeContent(const H& hub, typename Base::VersionSpec& v) override {
    v.*List = MapList<Assoc>(hub.spec->rules, [](const commonpb::ResourceNameAndVersionRef& r) {
      Assoc a;
      a.ruleName = r.name;
      a.ruleVersion = r.version;
      return a;
    });
    return {};
  }
};

// In registration order.
using clustermeshruleConvertor = MeshRuleConvertor<StorageClusterMeshRule, servicemeshpb::ClusterMeshRule>;
using clustermeshpolicyConvertor =
    MeshPolicyConvertor<StorageClusterPolicy, servicemeshpb::ClusterMeshPolicy,
                        &config::ClusterMeshPolicyVersionSpec::clusterMeshPolicyRuleAssociationList>;
using namespacemeshruleConvertor = MeshRuleConvertor<StorageNamespaceMeshRule, servicemeshpb::NamespaceMeshRule>;
using namespacemeshpolicyConvertor =
    MeshPolicyConvertor<StorageNamespacePolicy, servicemeshpb::NamespaceMeshPolicy,
                        &config::NamespaceMeshPolicyVersionSpec::namespaceMeshPolicyRuleAssociationList>;


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(meshprofileConvertor,
               kHubMetaNames,
               "spec.installationParams",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(meshprofileConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.installationParams.certType",
                       "spec.installationParams.resourceQuota.cpuLimits",
                       "spec.installationParams.resourceQuota.cpuRequests",
                       "spec.installationParams.resourceQuota.memoryLimits",
                       "spec.installationParams.resourceQuota.memoryRequests",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(clustermeshruleConvertor,
               kHubMetaNames,
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(clustermeshruleConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.extra.yaml",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(clustermeshpolicyConvertor,
               kHubMetaNames,
               "spec.rules",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(clustermeshpolicyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.clusterMeshPolicyRuleAssociationList",
                       "spec.rules",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(namespacemeshruleConvertor,
               kHubMetaNames,
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(namespacemeshruleConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.extra.yaml",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(namespacemeshpolicyConvertor,
               kHubMetaNames,
               "spec.rules",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(namespacemeshpolicyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.namespaceMeshPolicyRuleAssociationList",
                       "spec.rules",
                       "spec.sharing",
                       "spec.version");

// The registered convertors, in registration order.
using Registered = SpokeRows<meshprofileConvertor,
                              clustermeshruleConvertor,
                              clustermeshpolicyConvertor,
                              namespacemeshruleConvertor,
                              namespacemeshpolicyConvertor>;

}  // namespace tkctl::hub::storage::servicemesh
