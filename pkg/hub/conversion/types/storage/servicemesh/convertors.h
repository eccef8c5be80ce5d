// The convertor classes of the service mesh storage package. The five share the versioned-object
// shape (versioned.h) and differ in the version's content, defined in each kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/servicemesh/versioned.h"
#include "proto/types/hub/servicemeshpb/clustermeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/clustermeshrule.rec.h"
#include "proto/types/hub/servicemeshpb/meshprofile.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshrule.rec.h"

namespace tkctl::hub::storage::servicemesh {

namespace servicemeshpb = ::tkctl::types::hub::servicemeshpb;

class meshprofileConvertor final : public VersionedConvertor<StorageProfile, servicemeshpb::MeshProfile> {
 protected:
  Result<void> toHubContent(servicemeshpb::MeshProfileSpec& hub, const config::MeshProfileVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::MeshProfile& hub, config::MeshProfileVersionSpec& v) override;
};

class clustermeshruleConvertor final : public VersionedConvertor<StorageClusterMeshRule, servicemeshpb::ClusterMeshRule> {
 protected:
  bool ContentAfterSharing() const override { return true; }
  Result<void> toHubContent(servicemeshpb::ClusterMeshRuleSpec& hub, const config::MeshRuleVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::ClusterMeshRule& hub, config::MeshRuleVersionSpec& v) override;
};

class clustermeshpolicyConvertor final : public VersionedConvertor<StorageClusterPolicy, servicemeshpb::ClusterMeshPolicy> {
 protected:
  Result<void> toHubContent(servicemeshpb::ClusterMeshPolicySpec& hub,
                            const config::ClusterMeshPolicyVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::ClusterMeshPolicy& hub,
                              config::ClusterMeshPolicyVersionSpec& v) override;
};

class namespacemeshruleConvertor final
    : public VersionedConvertor<StorageNamespaceMeshRule, servicemeshpb::NamespaceMeshRule> {
 protected:
  bool ContentAfterSharing() const override { return true; }
  Result<void> toHubContent(servicemeshpb::NamespaceMeshRuleSpec& hub, const config::MeshRuleVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::NamespaceMeshRule& hub, config::MeshRuleVersionSpec& v) override;
};

class namespacemeshpolicyConvertor final
    : public VersionedConvertor<StorageNamespacePolicy, servicemeshpb::NamespaceMeshPolicy> {
 protected:
  Result<void> toHubContent(servicemeshpb::NamespaceMeshPolicySpec& hub,
                            const config::NamespaceMeshPolicyVersionSpec& v) override;
  Result<void> toSpokeContent(const servicemeshpb::NamespaceMeshPolicy& hub,
                              config::NamespaceMeshPolicyVersionSpec& v) override;
};

}  // namespace tkctl::hub::storage::servicemesh
