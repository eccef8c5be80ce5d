// The example documents the governance commands show after "See examples: " when they refuse
// their arguments. Each applies as it stands (a rule's or constraint's artifact file beside
// it), so a user can start from it.
#pragma once

#include <string_view>

namespace tkctl::commands::governance::samples {

// The artifact of a constraint, template or provider class: one YAML file beside the example.
#define TKCTL_GOVERNANCE_ARTIFACT(path)                                                               \
  "spec:\n  artifact:\n    type: Yaml\n    artifact:\n      paths:\n      - name: file://" path "\n" \
  "    options: {}\n"

// The end of the profiles' and the mesh and network kinds' examples: shared with two projects,
// and a version.
#define TKCTL_GOVERNANCE_SHARING                                                                \
  "  sharing:\n    enabled: true\n    projects:\n    - name: project-1\n    - name: project-2\n" \
  "  version: example-version\n"

inline constexpr std::string_view kBreakGlassAccess = R"(
apiVersion: system.plexora/v3
kind: BreakGlassAccess
metadata:
  name: user@example.com
spec:
  groups:
  - userType: sso
    groupExpiry:
    - expiry: 3
      name: test-group1
      startTime: "2024-07-17T06:00:00.00Z"
    - expiry: 4
      name: test-group2
      startTime: "2024-08-18T08:00:00.00Z"
  - userType: local
    groupExpiry:
    - expiry: 7
      name: test-group5
      startTime: "2024-11-21T14:00:00.00Z"
)";

inline constexpr std::string_view kChargebackGroup = R"(
apiVersion: system.plexora/v3
kind: ChargebackGroup
metadata:
  name: example-profile
spec:
  inclusions:
  - project: defaultproject
  aggregate:
    project: false
    cluster: false
    namespace: false
    label:
    - scb3
  type: summary
)";

inline constexpr std::string_view kChargebackShare = R"(
apiVersion: system.plexora/v3
kind: ChargebackShare
metadata:
  name: chargebackshare
spec:
  shareUnallocatedCost: true
  shareType: tenancy
)";

inline constexpr std::string_view kChargebackCommonServicesPolicy = R"(
apiVersion: system.plexora/v3
kind: ChargebackCommonServicesPolicy
metadata:
  name: example-policy
spec:
  clusters:
  - cluster-1
  - cluster-2
  commonServicesNamespaceLabels:
  - key: key1
    value: value1
  - key: key2
    value: value2
  commonServicesNamespaces:
  - namespace-1
  - namespace-2
  policyProject: defaultproject
  selectionType: clusterNames
)";

// Prices of a cluster outside the clouds go under "other".
inline constexpr std::string_view kCostProfile = R"(
apiVersion: cost.plexora/v3
kind: CostProfile
metadata:
  name: example-profile
  project: defaultproject
spec:
  providerType: other
  installationParams:
    other:
      cpu: '0.031611'
      memory: '0.004237'
      gpu: '0.95'
)" TKCTL_GOVERNANCE_SHARING;

inline constexpr std::string_view kCustomRole = R"(
apiVersion: system.plexora/v3
kind: CustomRole
metadata:
  name: hovu-abac-policy
spec:
  abacPolicyList:
  - name: test-abac-pol1
    version: v1
  - name: test-abac-pol2
    version: v2
  baseRole: NAMESPACE_ADMIN
  hovuPolicyList:
  - name: test-hovu-pol1
    version: v1
  - name: test-hovu-pol2
    version: v2
)";

inline constexpr std::string_view kMeshProfile = R"(
apiVersion: servicemesh.plexora/v3
kind: MeshProfile
metadata:
  name: example-profile
  project: defaultproject
spec:
  installationParams:
    certType: "0"
    enableIngress: true
    enableNamespacesByDefault: false
    resourceQuota:
      cpuRequests: 500m
      memoryRequests: 2048Mi
)" TKCTL_GOVERNANCE_SHARING;

inline constexpr std::string_view kNetworkPolicyProfile = R"(
apiVersion: security.plexora/v3
kind: NetworkPolicyProfile
metadata:
  name: example-profile
  project: defaultproject
spec:
  installationParams:
    policyEnforcementMode: default
)" TKCTL_GOVERNANCE_SHARING;

inline constexpr std::string_view kOPAProfile = R"(
apiVersion: opa.plexora/v3
kind: OPAProfile
metadata:
  name: example-profile
  project: defaultproject
spec:
  opaVersion: 3.11.0
  excludedNamespaces:
  - namespaces:
    - name: namespace-1
    processes:
    - '*'
  installationParams:
    auditFromCache: true
    enableDeleteOperations: true
)" TKCTL_GOVERNANCE_SHARING;

inline constexpr std::string_view kOPAConstraint = R"(
apiVersion: opa.plexora/v3
kind: OPAConstraint
metadata:
  name: example-constraint
  project: defaultproject
)" TKCTL_GOVERNANCE_ARTIFACT("artifacts/example-constraint/constraint.yaml")
    "  templateName: demo-template\n"
    "  version: v1\n";

inline constexpr std::string_view kOPAConstraintTemplate = R"(
apiVersion: opa.plexora/v3
kind: OPAConstraintTemplate
metadata:
  name: example-template
  project: defaultproject
)" TKCTL_GOVERNANCE_ARTIFACT("artifacts/example-template/template.yaml");

inline constexpr std::string_view kOPAPolicy = R"(
apiVersion: opa.plexora/v3
kind: OPAPolicy
metadata:
  name: example-policy
  project: defaultproject
spec:
  constraintList:
  - name: constraint-1
  - name: constraint-2
)" TKCTL_GOVERNANCE_SHARING;

inline constexpr std::string_view kProjectTagsAssociation = R"(
apiVersion: tags.plexora/v3
kind: ProjectTagsAssociation
metadata:
  name: tagassocdemo
  project: defaultproject
spec:
  associations:
  - tagKey: key-44
    tagType: cost
  - tagKey: key-41
    tagType: k8s
  - tagKey: tag_key
    tagType: namespacelabel
    tagValue: tag_value
    resource: demo-namespace
)";

inline constexpr std::string_view kSecretProviderClass = R"(
apiVersion: integrations.plexora/v3
kind: SecretProviderClass
metadata:
  name: example-provider-class
  project: defaultproject
)" TKCTL_GOVERNANCE_ARTIFACT("artifacts/example-provider-class/providerClass.yaml")
    "  provider: AWS\n";

inline constexpr std::string_view kTagGroup = R"(
apiVersion: tags.plexora/v3
kind: TagGroup
metadata:
  name: tagassocdemo
  project: defaultproject
spec:
  tags:
  - key: key-44
    value: value-44
  - key: key-34
    value: value-34
)";

inline constexpr std::string_view kHOVUPolicy = R"(
apiVersion: system.plexora/v3
kind: HOVUPolicy
metadata:
  name: test-policy
spec:
  version: v1
  hovuRuleList:
  - name: test-rule1
    version: v1
  - name: test-rule2
    version: v2
)";

inline constexpr std::string_view kHOVURule = R"(
apiVersion: system.plexora/v3
kind: HOVURule
metadata:
  name: test-rule
spec:
  artifact:
    type: Yaml
    artifact:
      paths:
      - name: file://rule.yaml
  clusterSelector:
    matchNames:
    - '*'
  projectSelector:
    matchNames:
    - defaultproject
  version: v2
)";

// The mesh and network policies and rules share one shape: sharing and a version. The mesh
// kinds are of one API group, the network kinds of another; each is named "example-policy" or
// "example-rule".
#define TKCTL_GOVERNANCE_SHARED_SAMPLE(api_version, kind, name) \
  "\napiVersion: " api_version "\nkind: " kind "\nmetadata:\n  name: " name "\n  project: defaultproject\n" \
  "spec:\n" TKCTL_GOVERNANCE_SHARING
#define TKCTL_MESH_SAMPLE(kind, what) TKCTL_GOVERNANCE_SHARED_SAMPLE("servicemesh.plexora/v3", kind, "example-" what)
#define TKCTL_NETWORK_SAMPLE(kind, what) TKCTL_GOVERNANCE_SHARED_SAMPLE("security.plexora/v3", kind, "example-" what)

inline constexpr std::string_view kClusterMeshPolicy = TKCTL_MESH_SAMPLE("ClusterMeshPolicy", "policy");
inline constexpr std::string_view kNamespaceMeshPolicy = TKCTL_MESH_SAMPLE("NamespaceMeshPolicy", "policy");
inline constexpr std::string_view kClusterNetworkPolicy = TKCTL_NETWORK_SAMPLE("ClusterNetworkPolicy", "policy");
inline constexpr std::string_view kNamespaceNetworkPolicy = TKCTL_NETWORK_SAMPLE("NamespaceNetworkPolicy", "policy");
inline constexpr std::string_view kClusterMeshRule = TKCTL_MESH_SAMPLE("ClusterMeshRule", "rule");
inline constexpr std::string_view kNamespaceMeshRule = TKCTL_MESH_SAMPLE("NamespaceMeshRule", "rule");
inline constexpr std::string_view kClusterNetworkPolicyRule = TKCTL_NETWORK_SAMPLE("ClusterNetworkPolicyRule", "rule");
inline constexpr std::string_view kNamespaceNetworkPolicyRule =
    TKCTL_NETWORK_SAMPLE("NamespaceNetworkPolicyRule", "rule");

#undef TKCTL_NETWORK_SAMPLE
#undef TKCTL_MESH_SAMPLE
#undef TKCTL_GOVERNANCE_SHARING
#undef TKCTL_GOVERNANCE_ARTIFACT
#undef TKCTL_GOVERNANCE_SHARED_SAMPLE

}  // namespace tkctl::commands::governance::samples
