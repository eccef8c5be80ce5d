// Cluster documents of every type read from YAML as a resource file holds them and written
// back as JSON: the type-specific configuration under `config`, the shared settings under their
// own keys, the metadata in its own form.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using testing::Compact;
using testing::JsonText;

// One cluster document in two forms. The JSON is laid out over several lines for reading and goes
// through Compact before it is compared.
struct Doc {
  // Used for the failure trace; the tests pick entries by index, not by this text.
  const char* name;
  // The input, in the key order a person would write, which need not be the order the records
  // write.
  const char* yaml;
  // The expected result of reading the YAML above and writing it as JSON.
  const char* json;
};

// The position of an entry matters: HeldMemberFollowsTheType takes the EKS document at index 0,
// the AKS one at 1 and the vSphere one at 4, so new documents belong at the end. The entries
// differ on purpose. The EKS and AKS ones name their blueprint under `blueprintConfig`, the later
// ones under `blueprint`. `VMware_vSphere` and `Gke` come back in the letter case they were given.
// The GKE time 10:00:00.5+02:00 is written as 08:00:00Z, moved to UTC and without its half second.
const Doc kDocs[] = {
    {"aws-eks",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: eks-1
  project: p1
spec:
  type: aws-eks
  cloudCredentials: aws-creds
  blueprintConfig:
    name: default
    version: latest
  proxyConfig:
    enabled: true
    httpProxy: http://proxy:3128
  config:
    metadata:
      version: "1.30"
      region: us-west-2
      name: eks-1
    kind: ClusterConfig
    managedNodeGroups:
    - name: ng-1
      desiredCapacity: 2
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"eks-1","project":"p1"},
        "spec":{"blueprintConfig":{"name":"default","version":"latest"},"cloudCredentials":"aws-creds",
        "type":"aws-eks","proxyConfig":{"httpProxy":"http://proxy:3128","enabled":true},
        "config":{"kind":"ClusterConfig","managedNodeGroups":[{"desiredCapacity":2,"name":"ng-1"}],
                  "metadata":{"name":"eks-1","region":"us-west-2","version":"1.30"}}}})"},
    {"aks",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: aks-1
  project: p1
spec:
  type: aks
  cloudCredentials: azure-creds
  blueprintConfig:
    name: minimal
  config:
    apiVersion: infra.plexora/v3
    kind: aksClusterConfig
    metadata:
      name: aks-1
    spec:
      resourceGroupName: rg-1
      subscriptionID: sub-1
      managedCluster:
        apiVersion: "2022-07-01"
        location: centralindia
        type: Microsoft.ContainerService/managedClusters
        sku:
          name: Basic
          tier: Free
      nodePools:
      - name: primary
        type: Microsoft.ContainerService/managedClusters/agentPools
        apiVersion: "2022-07-01"
        location: centralindia
        properties:
          count: 2
          maxPods: 40
          mode: System
          orchestratorVersion: "1.30"
          vmSize: Standard_DS2_v2
      maintenanceConfigurations:
      - name: default
        properties:
          timeInWeek:
          - day: Monday
            hourSlots: [1, 2]
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"aks-1","project":"p1"},
        "spec":{"blueprintConfig":{"name":"minimal"},"cloudCredentials":"azure-creds","type":"aks",
        "config":{"apiVersion":"infra.plexora/v3","kind":"aksClusterConfig","metadata":{"name":"aks-1"},
          "spec":{"managedCluster":{"apiVersion":"2022-07-01","location":"centralindia",
                    "sku":{"name":"Basic","tier":"Free"},"type":"Microsoft.ContainerService/managedClusters"},
                  "nodePools":[{"type":"Microsoft.ContainerService/managedClusters/agentPools",
                    "apiVersion":"2022-07-01","name":"primary","location":"centralindia",
                    "properties":{"count":2,"maxPods":40,"mode":"System","orchestratorVersion":"1.30",
                                  "vmSize":"Standard_DS2_v2"}}],
                  "resourceGroupName":"rg-1","subscriptionID":"sub-1",
                  "maintenanceConfigurations":[{"name":"default","properties":{"timeInWeek":[{"day":"Monday","hourSlots":[1,2]}]}}]}}}})"},
    {"imported",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: imp-1
  project: p1
  labels:
    env: dev
spec:
  type: imported
  blueprint:
    name: default
    version: latest
  config:
    provisionEnvironment: CLOUD
    kubernetesProvider: AKS
    location: azure/centralindia
  sharing:
    enabled: true
    projects:
    - name: p2
  systemComponentsPlacement:
    nodeSelector:
      role: infra
      app: system
    tolerations:
    - key: dedicated
      operator: Equal
      value: infra
      effect: NoSchedule
    daemonSetOverride:
      nodeSelectionEnabled: true
  drift:
    enabled: true
    action: Deny
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"imp-1","labels":{"env":"dev"},"project":"p1"},
        "spec":{"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"drift":{"enabled":true,"action":"Deny"},
        "type":"imported",
        "systemComponentsPlacement":{"tolerations":[{"key":"dedicated","operator":"Equal","value":"infra","effect":"NoSchedule"}],
          "nodeSelector":{"app":"system","role":"infra"},"daemonSetOverride":{"nodeSelectionEnabled":true}},
        "config":{"provisionEnvironment":"CLOUD","kubernetesProvider":"AKS","location":"azure/centralindia"},
        "blueprint":{"name":"default","version":"latest"}}})"},
    {"eksa_bm",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: eksa-1
  project: p1
spec:
  type: eksa_bm
  blueprint:
    name: minimal
  gateway:
    name: gw-1
  config:
    eksabmProject: p1
    eksaClusterConfig:
      apiVersion: anywhere.eks.amazonaws.com/v1alpha1
      kind: Cluster
      metadata:
        name: eksa-1
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"eksa-1","project":"p1"},
        "spec":{"type":"eksa_bm","config":{"eksabmProject":"p1","eksaClusterConfig":{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1",
          "kind":"Cluster","metadata":{"name":"eksa-1"}}},"blueprint":{"name":"minimal"},"gateway":{"name":"gw-1"}}})"},
    {"vmware_vsphere",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: vs-1
  project: p1
spec:
  type: VMware_vSphere
  cloudCredentials: vsphere-creds
  config:
    dataCenter: dc-1
    dataStore: ds-1
    controlPlaneEndpointIP: 10.0.0.10
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"vs-1","project":"p1"},
        "spec":{"cloudCredentials":"vsphere-creds","type":"VMware_vSphere",
        "config":{"dataCenter":"dc-1","dataStore":"ds-1","controlPlaneEndpointIP":"10.0.0.10"}}})"},
    {"gke",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: gke-1
  project: p1
spec:
  type: Gke
  cloudCredentials: gcp-creds
  blueprint:
    name: default
  proxy:
    enabled: true
    httpsProxy: http://proxy:3128
  config:
    gcpProject: demo-project
    controlPlaneVersion: "1.29"
    location:
      type: zonal
      config:
        zone: us-central1-a
status:
  name: gke-1
  createdAt: 2024-05-01T10:00:00.5+02:00
  conditions:
  - type: ClusterReady
    status: "True"
  commonStatus:
    conditionStatus: 2
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"gke-1","project":"p1"},
        "spec":{"cloudCredentials":"gcp-creds","type":"Gke",
          "config":{"gcpProject":"demo-project","location":{"type":"zonal","config":{"zone":"us-central1-a"}},
                    "controlPlaneVersion":"1.29"},
          "blueprint":{"name":"default"},"proxy":{"httpsProxy":"http://proxy:3128","enabled":true}},
        "status":{"name":"gke-1","createdAt":"2024-05-01T08:00:00Z","conditions":[{"type":"ClusterReady","status":"True"}],
          "commonStatus":{"conditionStatus":2}}})"},
    {"pelvo",
     R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: pelvo-1
  project: p1
spec:
  type: pelvo
  blueprint:
    name: minimal
    version: latest
  config:
    kubernetesVersion: v1.30.2
    autoApproveNodes: true
    nodes:
    - hostname: node-1
      arch: amd64
      operatingSystem: Ubuntu22.04
      privateIP: 10.0.0.5
      roles: [ControlPlane, Worker]
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"pelvo-1","project":"p1"},
        "spec":{"type":"pelvo","config":{"autoApproveNodes":true,"kubernetesVersion":"v1.30.2",
          "nodes":[{"hostname":"node-1","operatingSystem":"Ubuntu22.04","arch":"amd64","privateIP":"10.0.0.5",
                    "roles":["ControlPlane","Worker"]}]},
          "blueprint":{"name":"minimal","version":"latest"}}})"},
};

// Takes each document through two passes. The first compares the JSON of the record with the
// expected text; the second feeds the YAML written by the first back in, so a key that is read but
// not written, or written in a form that cannot be read, shows up as a difference.
TEST(ClusterDocument, EveryTypeFromYamlToJson) {
  for (const Doc& d : kDocs) {
    // One loop covers all the documents, so a failure needs the name of the entry it belongs to.
    SCOPED_TRACE(d.name);
    std::string yaml;
    // ThroughYaml returns the record and leaves the YAML written from it in the second argument.
    // That text, not the one in kDocs, is the input of the second pass.
    Cluster c = testing::ThroughYaml<Cluster>(d.yaml, &yaml);
    // This is the check against fixed text. The comparisons further down only set one pass against
    // the other and would not notice a value that both passes get wrong in the same way.
    EXPECT_EQ(JsonText(c), Compact(d.json));
    // The written YAML reads back to the same document (a status time loses its fraction of a
    // second on the first write, so the records themselves may differ there).
    std::string again;
    Cluster back = testing::ThroughYaml<Cluster>(yaml, &again);
    // The YAML is added to the message because the JSON texts alone do not show which written line
    // was read differently.
    EXPECT_EQ(JsonText(back), JsonText(c)) << yaml;
    // Writing has to settle after one pass: the YAML of the second record equals the YAML it was
    // read from, byte for byte. The GKE time passes as well, since its fraction is already gone
    // from the first written text.
    EXPECT_EQ(again, yaml);
  }
}

// The `type` text decides which member of the spec holds the `config` block. EKS keeps the block
// as raw JSON text, while AKS and vSphere read it into records with fields of their own, so the
// checks look at `raw` for the first and at single fields for the other two.
TEST(ClusterDocument, HeldMemberFollowsTheType) {
  std::string yaml;
  // The written YAML is required by the call but not looked at in this test, so the same string
  // serves all three documents.
  auto eks = testing::ThroughYaml<Cluster>(kDocs[0].yaml, &yaml);
  // An assertion rather than an expectation, because the next check reads through the member and
  // must not run when it is absent.
  ASSERT_TRUE(eks.spec->eks);
  // From YAML the raw EKS text is the compact JSON of the YAML-to-JSON step, keys sorted.
  EXPECT_EQ(eks.spec->eks->raw, R"({"kind":"ClusterConfig","managedNodeGroups":[{"desiredCapacity":2,"name":"ng-1"}],)"
                                R"("metadata":{"name":"eks-1","region":"us-west-2","version":"1.30"}})");
  auto aks = testing::ThroughYaml<Cluster>(kDocs[1].yaml, &yaml);
  ASSERT_TRUE(aks.spec->aks);
  // The size is asserted before element 0 is used, so a lost node pool ends the test here instead
  // of reading past the end of the list.
  ASSERT_EQ(aks.spec->aks->spec->nodePools.size(), 1u);
  // The value comes from `count: 2` three levels down in the YAML, which shows that the nested
  // blocks were read into records and not kept as text.
  EXPECT_EQ(aks.spec->aks->spec->nodePools[0].properties->count, 2);
  auto vs = testing::ThroughYaml<Cluster>(kDocs[4].yaml, &yaml);
  // The document spells its type `VMware_vSphere`; the member is found all the same because type
  // texts are compared without regard to case.
  ASSERT_TRUE(vs.spec->vsphere);
  // Holding one member means the others are absent, so code may tell the cluster kind from the
  // member alone, as GetConfig does.
  EXPECT_FALSE(vs.spec->aks);
  EXPECT_EQ(vs.spec->vsphere->dataCenter, "dc-1");
}

// A type that selects no member makes the whole read fail instead of leaving the configuration
// out. The `config` here is empty, so its content cannot be what causes the error.
TEST(ClusterDocument, UnknownTypeFailsWithItsName) {
  Cluster c;
  auto r = c.UnmarshalJSON(R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","spec":{"type":"openshift","config":{}}})");
  // The error may be read only from a failed result, so the test has to stop here if the read
  // succeeds.
  ASSERT_FALSE(r);
  // The message repeats the type as the document gave it, which lets a user find the wrong value
  // in the resource file.
  EXPECT_EQ(r.error().Text(), "invalid cluster type: openshift");
}

// Reads a list and writes it again. The two items differ in one point: the first has an empty
// `config`, the second has a type and no `config` at all, and the two cases must stay distinct
// when written.
TEST(ClusterDocument, ListKeepsItemsInOrder) {
  ClusterList l;
  ASSERT_TRUE(l.UnmarshalJSON(R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","metadata":{"count":2,"limit":10},)"
                              R"("items":[{"metadata":{"name":"a"},"spec":{"type":"imported","config":{}}},)"
                              R"({"metadata":{"name":"b"},"spec":{"type":"aws-eks"}}]})"));
  // Guards the two index accesses below.
  ASSERT_EQ(l.items.size(), 2u);
  EXPECT_EQ(l.items[0].metadata->name, "a");
  EXPECT_EQ(l.items[1].metadata->name, "b");
  // The expected text is the input again, unchanged. Item "a" keeps its `config` as {}, item "b"
  // gets no `config` key, and neither item is given an apiVersion or kind that it did not have.
  EXPECT_EQ(JsonText(l), R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","metadata":{"count":2,"limit":10},)"
                         R"("items":[{"metadata":{"name":"a"},"spec":{"type":"imported","config":{}}},)"
                         R"({"metadata":{"name":"b"},"spec":{"type":"aws-eks"}}]})");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
