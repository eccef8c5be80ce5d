// The AKS managed cluster and node pool records: documents decoded and written back, the
// booleans that are always written, what is left out, strict value types, keys matched without
// regard to case, and the binary form checked against the protocol-buffers compiler.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/hub/codec/yamljson.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_aks_spec.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace tu = record::testutil;
using Json = nlohmann::ordered_json;

// The name under which the schema is registered as well as the one given to the protoc helpers.
// The registration tests look the file up by exactly this text and compare it with the
// descriptor's own name.
constexpr char kSchema[] = "types/hub/infrapb/cluster_aks_spec.proto";

// Compact text of a JSON fixture, keys in the order written.
std::string CompactJson(const char* pretty) { return Json::parse(pretty).dump(); }

// A YAML document as the codec turns it into JSON before any record reads it.
std::string CodecYamlAsJson(const std::string& yaml) {
  // A document that cannot be converted is recorded as a failure, and "{}" is returned so that the
  // caller can go on. Such a caller then reads an empty document, so the first failure reported is
  // the one to look at.
  auto json = tkctl::hub::codec::YAMLToJSON(yaml);
  EXPECT_TRUE(json.has_value()) << (json ? "" : json.error().Text());
  return json ? tkctl::utils::json::Dump(*json) : std::string("{}");
}

// Writes a record and records a failure if that does not work, returning an empty text in that
// case. As it does not stop the test, a comparison made with the result fails as well.
template <class Record>
std::string WriteChecked(const Record& r) {
  auto json = r.MarshalJSON();
  EXPECT_TRUE(json.has_value()) << (json ? "" : json.error().Text());
  return json.value_or("");
}

// Reads into a fresh record and writes it out again. A failed reading is recorded but does not
// stop the function: it still writes whatever the record holds by then, so a second mismatch after
// a reading error is only its consequence.
template <class Record>
std::string RoundTrip(const std::string& json) {
  Record r;
  auto read = r.UnmarshalJSON(json);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Text());
  return WriteChecked(r);
}

// A managed cluster with every profile that a typical AKS cluster file sets, keys in the
// order they are written.
constexpr char kManagedCluster[] = R"({
  "apiVersion": "2023-05-01",
  "extendedLocation": {"name": "losangeles", "type": "EdgeZone"},
  "identity": {"type": "SystemAssigned"},
  "location": "eastus",
  "properties": {
    "aadProfile": {"adminGroupObjectIds": ["grp-1", "grp-2"], "enableAzureRBAC": true, "managed": true,
                   "tenantID": "tenant-1"},
    "addonProfiles": {
      "httpApplicationRouting": {"enabled": false},
      "azurePolicy": {"enabled": true},
      "omsAgent": {"enabled": true, "config": {"logAnalyticsWorkspaceResourceID": "/subscriptions/s1/resourceGroups/rg/providers/Microsoft.OperationalInsights/workspaces/ws"}},
      "azureKeyvaultSecretsProvider": {"enabled": true, "config": {"enableSecretRotation": "true", "rotationPollInterval": "2m"}},
      "ingressApplicationGateway": {"enabled": false, "config": {"applicationGatewayName": "agw", "subnetCIDR": "10.225.0.0/16"}}
    },
    "apiServerAccessProfile": {"authorizedIPRanges": ["73.140.245.0/24", "10.1.0.0/16"], "enablePrivateCluster": false,
                               "enablePrivateClusterPublicFQDN": false},
    "autoScalerProfile": {"balanceSimilarNodeGroups": "false", "expander": "least-waste", "maxEmptyBulkDelete": "10",
                          "scaleDownUtilizationThreshold": "0.5", "scanInterval": "10s"},
    "autoUpgradeProfile": {"upgradeChannel": "stable", "nodeOsUpgradeChannel": "NodeImage"},
    "disableLocalAccounts": true,
    "dnsPrefix": "demo-dns",
    "enablePodSecurityPolicy": false,
    "enableRBAC": true,
    "httpProxyConfig": {"httpProxy": "http://proxy.example:3128", "noProxy": ["localhost", "10.0.0.0/8"]},
    "identityProfile": {"kubeletIdentity": {"resourceId": "/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/kubelet"}},
    "kubernetesVersion": "1.29",
    "linuxProfile": {"adminUsername": "azureuser", "ssh": {"publicKeys": [{"keyData": "ssh-rsa AAAAB3NzaC1yc2E"}]}},
    "networkProfile": {
      "dnsServiceIP": "10.0.0.10",
      "ipFamilies": ["IPv4", "IPv6"],
      "loadBalancerProfile": {"allocatedOutboundPorts": 1024, "effectiveOutboundIPs": [{"id": "/ip/effective"}],
                              "idleTimeoutInMinutes": 30, "managedOutboundIPs": {"count": 2, "countIPv6": 1},
                              "outboundIPPrefixes": {"publicIPPrefixes": [{"id": "/prefix/1"}]},
                              "outboundIPs": {"publicIPs": [{"id": "/ip/2"}, {"id": "/ip/1"}]}},
      "loadBalancerSku": "standard",
      "networkPlugin": "azure",
      "networkPolicy": "calico",
      "outboundType": "loadBalancer",
      "podCidrs": ["10.244.0.0/16", "fd12:3456:789a::/64"],
      "serviceCidr": "10.0.0.0/16",
      "serviceCidrs": ["10.0.0.0/16", "fd00::/108"],
      "networkPluginMode": "overlay",
      "networkDataplane": "cilium"
    },
    "nodeResourceGroup": "MC_rg_demo_eastus",
    "podIdentityProfile": {
      "enabled": true,
      "userAssignedIdentities": [{"bindingSelector": "sel", "identity": {"clientId": "cid", "objectId": "oid", "resourceId": "/id/pod"},
                                  "name": "pod-id", "namespace": "apps"}],
      "userAssignedIdentityExceptions": [{"name": "exc", "namespace": "kube-system", "podLabels": {"app": "dns", "tier": "sys"}}]
    },
    "powerState": {"code": "Running"},
    "privateLinkResources": [{"groupId": "management", "id": "/pl/1", "name": "management", "requiredMembers": ["management"],
                              "type": "Microsoft.ContainerService/managedClusters/privateLinkResources"}],
    "publicNetworkAccess": "Enabled",
    "securityProfile": {
      "azureKeyVaultKms": {"enabled": true, "keyId": "https://kv.vault.azure.net/keys/k/1", "keyVaultNetworkAccess": "Public"},
      "defender": {"logAnalyticsWorkspaceResourceId": "/ws/defender", "securityMonitoring": {"enabled": true}},
      "workloadIdentity": {"enabled": true}
    },
    "servicePrincipalProfile": {"clientId": "[parameters('servicePrincipalClientId')]",
                                "secret": "[parameters('servicePrincipalClientSecret')]"},
    "storageProfile": {"diskCSIDriver": {"enabled": true}, "fileCSIDriver": {}, "snapshotController": {"enabled": true}},
    "windowsProfile": {"adminUsername": "winadmin", "enableCSIProxy": true, "gmsaProfile": {"enabled": true},
                       "licenseType": "Windows_Server"},
    "oidcIssuerProfile": {"enabled": true}
  },
  "sku": {"name": "Base", "tier": "Standard"},
  "tags": {"env": "dev", "zone": "a"},
  "type": "Microsoft.ContainerService/managedClusters",
  "additionalMetadata": {"omsWorkspaceLocation": "eastus2",
                         "acrProfile": {"resourceGroupName": "acr-rg", "acrName": "mainacr",
                                        "registries": [{"acrName": "second", "resourceGroupName": "rg2"}]}}
})";

// The fixture is compacted with its keys in the order written, so the comparison covers key order
// as well as values. It works only because the fixture spells out the booleans that are always
// written, such as "enablePodSecurityPolicy": false, and holds no zero or false that writing would
// leave out. A new entry must keep to both, or the texts will differ.
TEST(AksManagedCluster, JsonDocumentReadAndWrittenBackUnchanged) {
  std::string want = CompactJson(kManagedCluster);
  EXPECT_EQ(RoundTrip<Managedcluster>(want), want);
}

// The round trip alone would not notice a key that is read into the wrong field and written back
// from it. This test looks at single fields through the getters, at several depths.
TEST(AksManagedCluster, FieldsLandWhereTheKeysSay) {
  Managedcluster mc;
  ASSERT_TRUE(mc.UnmarshalJSON(kManagedCluster).has_value());
  const auto& p = *mc.GetProperties();
  EXPECT_EQ(p.GetKubernetesVersion(), "1.29");
  EXPECT_TRUE(p.GetDisableLocalAccounts());
  EXPECT_EQ(p.GetNetworkProfile()->GetLoadBalancerProfile()->GetManagedOutboundIPs()->GetCountIPv6(), 1u);
  // The fixture lists "/ip/2" before "/ip/1", so finding it first shows that the list is not
  // sorted.
  EXPECT_EQ(p.GetNetworkProfile()->GetLoadBalancerProfile()->GetOutboundIPs()->GetPublicIPs().at(0).GetId(), "/ip/2");
  EXPECT_EQ(p.GetAddonProfiles()->GetOmsAgent()->GetConfig()->GetLogAnalyticsWorkspaceResourceID(),
            "/subscriptions/s1/resourceGroups/rg/providers/Microsoft.OperationalInsights/workspaces/ws");
  EXPECT_TRUE(p.GetSecurityProfile()->GetWorkloadIdentity()->GetEnabled());
  // The field carries a trailing underscore because namespace is a C++ keyword; the JSON key is
  // plain "namespace".
  EXPECT_EQ(p.GetPodIdentityProfile()->GetUserAssignedIdentities().at(0).namespace_, "apps");
  EXPECT_EQ(mc.GetAdditionalMetadata()->GetAcrProfile()->GetRegistries().at(0).GetResourceGroupName(), "rg2");
  EXPECT_EQ(mc.GetTags().at("zone"), "a");
}

// "TYPE", "Properties", "EnableRbac" and "dnsprefix" reach their fields and are written with the
// declared spelling. "enableRBACC" has one letter too many, so its false is dropped and does not
// undo the true before it. Two booleans that the input never named appear in the result, because
// the properties record is present.
TEST(AksManagedCluster, KeysInAnyOrderAndCaseAreWrittenInTableOrder) {
  // Keys differing only in letter case set their fields; misspelt and unknown keys are dropped.
  const std::string in = R"({"TYPE":"Microsoft.ContainerService/managedClusters","tags":{"zone":"a","env":"dev"},
    "Properties":{"EnableRbac":true,"enableRBACC":false,"dnsprefix":"d","colour":"blue"},"location":"westus"})";
  EXPECT_EQ(RoundTrip<Managedcluster>(in),
            R"({"location":"westus","properties":{"disableLocalAccounts":false,"dnsPrefix":"d",)"
            R"("enablePodSecurityPolicy":false,"enableRBAC":true},"tags":{"env":"dev","zone":"a"},)"
            R"("type":"Microsoft.ContainerService/managedClusters"})");
}

// A cluster file's AKS configuration in YAML: the managed cluster beside its node pools.
constexpr char kClusterYaml[] = R"(managedCluster:
  apiVersion: "2023-05-01"
  location: eastus
  properties:
    kubernetesVersion: "1.29"
    dnsPrefix: demo
    enableRBAC: true
    networkProfile:
      networkPlugin: kubenet
      podCidr: 10.244.0.0/16
      loadBalancerProfile:
        managedOutboundIPs: {}
    addonProfiles:
      azurePolicy: {}
      omsAgent:
        enabled: true
  tags:
    zone: a
    env: dev
  type: Microsoft.ContainerService/managedClusters
nodePools:
  - type: Microsoft.ContainerService/managedClusters/agentPools
    apiVersion: "2023-05-01"
    name: primary
    location: eastus
    properties:
      availabilityZones: ["3", "1", "2"]
      count: 2
      enableAutoScaling: true
      maxCount: 5
      minCount: 1
      maxPods: 40
      mode: System
      nodeLabels:
        pool: primary
        a: b
      nodeTaints: ["dedicated=system:NoSchedule", "a=b:NoExecute"]
      orchestratorVersion: 1.29.2
      osDiskSizeGB: 0
      osType: Linux
      spotMaxPrice: -1
      scaleSetPriority: Spot
      upgradeSettings:
        maxSurge: 33%
      vmSize: Standard_D4s_v3
      kubeletConfig:
        cpuCfsQuota: false
        containerLogMaxFiles: 3
        cpuManagerPolicy: static
      linuxOSConfig:
        swapFileSizeMB: 1500
        sysctls: {}
        transparentHugePageEnabled: madvise
  - name: user
    properties:
      count: 0
      mode: User
      enableNodePublicIP: false
      linuxOSConfig:
        sysctls:
          netIpv4TcpTwReuse: true
          netIpv4IpLocalPortRange: "32000 60000"
          NetIpv4TcpKeepaliveIntvl: 90
          vmMaxMapCount: 262144
)";

// Follows the file's configuration from YAML through the codec into the two records. An unquoted
// 1.29.2 is text, since two dots make no number, while 1.29 has to be quoted. In the first pool
// osDiskSizeGB 0 and cpuCfsQuota false disappear, but spotMaxPrice -1 stays. An empty azurePolicy
// gains "enabled":false, whereas an empty managedOutboundIPs stays {}, as its counts are written
// only when they are not zero.
TEST(AksClusterYaml, ManagedClusterAndNodePoolsDecodedAndWrittenBack) {
  Json doc = Json::parse(CodecYamlAsJson(kClusterYaml));
  EXPECT_EQ(RoundTrip<Managedcluster>(doc["managedCluster"].dump()),
            R"({"apiVersion":"2023-05-01","location":"eastus","properties":{"addonProfiles":{)"
            R"("azurePolicy":{"enabled":false},"omsAgent":{"enabled":true}},"disableLocalAccounts":false,)"
            R"("dnsPrefix":"demo","enablePodSecurityPolicy":false,"enableRBAC":true,"kubernetesVersion":"1.29",)"
            R"("networkProfile":{"loadBalancerProfile":{"managedOutboundIPs":{}},"networkPlugin":"kubenet",)"
            R"("podCidr":"10.244.0.0/16"}},"tags":{"env":"dev","zone":"a"},)"
            R"("type":"Microsoft.ContainerService/managedClusters"})");
  // Guards the indexing below. A pool writes "type" first and a managed cluster writes it near the
  // end, as each record follows the order of its own table. In the second pool count 0 and
  // enableNodePublicIP false are left out.
  ASSERT_EQ(doc["nodePools"].size(), 2u);
  EXPECT_EQ(RoundTrip<Nodepool>(doc["nodePools"][0].dump()),
            R"({"type":"Microsoft.ContainerService/managedClusters/agentPools","apiVersion":"2023-05-01",)"
            R"("name":"primary","location":"eastus","properties":{"availabilityZones":["3","1","2"],"count":2,)"
            R"("enableAutoScaling":true,"kubeletConfig":{"containerLogMaxFiles":3,"cpuManagerPolicy":"static"},)"
            R"("linuxOSConfig":{"swapFileSizeMB":1500,"sysctls":{},"transparentHugePageEnabled":"madvise"},)"
            R"("maxCount":5,"maxPods":40,"minCount":1,"mode":"System","nodeLabels":{"a":"b","pool":"primary"},)"
            R"("nodeTaints":["dedicated=system:NoSchedule","a=b:NoExecute"],"orchestratorVersion":"1.29.2",)"
            R"("osType":"Linux","scaleSetPriority":"Spot","spotMaxPrice":-1,"upgradeSettings":{"maxSurge":"33%"},)"
            R"("vmSize":"Standard_D4s_v3"}})");
  // The key with an upper-case K sets netIpv4TcpkeepaliveIntvl.
  EXPECT_EQ(RoundTrip<Nodepool>(doc["nodePools"][1].dump()),
            R"({"name":"user","properties":{"linuxOSConfig":{"sysctls":{"netIpv4IpLocalPortRange":"32000 60000",)"
            R"("netIpv4TcpkeepaliveIntvl":90,"netIpv4TcpTwReuse":true,"vmMaxMapCount":262144}},"mode":"User"}})");
}

// The same records on a cluster file's road: the spec of a cluster of type aks, its
// configuration holding the managed cluster and the node pools.
constexpr char kAksSpecYaml[] = R"(type: aks
cloudCredentials: azure-creds
blueprintConfig:
  name: default
  version: latest
config:
  apiVersion: infra.plexora/v3
  kind: aksClusterConfig
  metadata:
    name: demo-aks
  spec:
    resourceGroupName: demo-rg
    subscriptionID: sub-1
    managedCluster:
      apiVersion: "2023-05-01"
      location: eastus
      type: Microsoft.ContainerService/managedClusters
      properties:
        kubernetesVersion: "1.29"
        dnsPrefix: demo-aks-dns
        enableRBAC: true
        apiServerAccessProfile:
          enablePrivateCluster: true
        addonProfiles:
          omsAgent:
            enabled: true
        securityProfile:
          workloadIdentity:
            enabled: true
        oidcIssuerProfile:
          enabled: true
        networkProfile:
          networkPlugin: azure
          networkPluginMode: overlay
          loadBalancerSku: standard
          loadBalancerProfile:
            managedOutboundIPs:
              count: 2
    nodePools:
      - name: primary
        type: Microsoft.ContainerService/managedClusters/agentPools
        apiVersion: "2023-05-01"
        location: eastus
        properties:
          count: 1
          maxPods: 40
          mode: System
          vmSize: Standard_D2s_v3
          orchestratorVersion: "1.29"
          upgradeSettings:
            maxSurge: "1"
)";

// Here "type: aks" decides that the configuration is read into the aks member, and the same type
// brings it back under "config". The expected text is longer than the document where booleans are
// always written: enablePrivateClusterPublicFQDN, disableLocalAccounts and enablePodSecurityPolicy
// all appear as false without having been set.
TEST(AksClusterSpec, YamlSpecOfTypeAksDecodedAndWrittenBack) {
  ClusterSpec spec;
  auto read = spec.UnmarshalJSON(CodecYamlAsJson(kAksSpecYaml));
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  // Reading can succeed without filling this member, so it is checked before the chain of
  // dereferences below.
  ASSERT_TRUE(spec.aks);
  EXPECT_EQ(spec.aks->spec->managedCluster->properties->GetKubernetesVersion(), "1.29");
  ASSERT_EQ(spec.aks->spec->nodePools.size(), 1u);
  EXPECT_EQ(spec.aks->spec->nodePools[0].GetProperties()->GetMaxPods(), 40);
  auto json = spec.MarshalJSON();
  ASSERT_TRUE(json.has_value()) << json.error().Text();
  EXPECT_EQ(*json,
            R"({"blueprintConfig":{"name":"default","version":"latest"},"cloudCredentials":"azure-creds","type":"aks",)"
            R"("config":{"apiVersion":"infra.plexora/v3","kind":"aksClusterConfig","metadata":{"name":"demo-aks"},)"
            R"("spec":{"managedCluster":{"apiVersion":"2023-05-01","location":"eastus","properties":{)"
            R"("addonProfiles":{"omsAgent":{"enabled":true}},"apiServerAccessProfile":{"enablePrivateCluster":true,)"
            R"("enablePrivateClusterPublicFQDN":false},"disableLocalAccounts":false,"dnsPrefix":"demo-aks-dns",)"
            R"("enablePodSecurityPolicy":false,"enableRBAC":true,"kubernetesVersion":"1.29","networkProfile":{)"
            R"("loadBalancerProfile":{"managedOutboundIPs":{"count":2}},"loadBalancerSku":"standard",)"
            R"("networkPlugin":"azure","networkPluginMode":"overlay"},"securityProfile":{"workloadIdentity":)"
            R"({"enabled":true}},"oidcIssuerProfile":{"enabled":true}},"type":"Microsoft.ContainerService/managedClusters"},)"
            R"("nodePools":[{"type":"Microsoft.ContainerService/managedClusters/agentPools","apiVersion":"2023-05-01",)"
            R"("name":"primary","location":"eastus","properties":{"count":1,"maxPods":40,"mode":"System",)"
            R"("orchestratorVersion":"1.29","upgradeSettings":{"maxSurge":"1"},"vmSize":"Standard_D2s_v3"}}],)"
            R"("resourceGroupName":"demo-rg","subscriptionID":"sub-1"}}})");
}

// Starts from the document that the test above reads without error and changes one scalar at a
// time, so that the failure can come only from that scalar. The error has to surface through the
// cluster spec, the configuration and the managed cluster, still naming the key.
TEST(AksClusterSpec, AnUnquotedVersionFailsTheWholeSpec) {
  // Inside the configuration a YAML scalar keeps its type: 1.29 is a number, not a text.
  std::string yaml = kAksSpecYaml;
  const std::string quoted = "kubernetesVersion: \"1.29\"";
  // The search must find its text: replace throws std::out_of_range when given npos. Whoever
  // rewords the fixture has to keep this line and the pool's "maxPods: 40" as they are spelt here.
  // The key is part of the search, so the pool's orchestratorVersion, which has the same value, is
  // left alone.
  yaml.replace(yaml.find(quoted), quoted.size(), "kubernetesVersion: 1.29");
  ClusterSpec spec;
  auto read = spec.UnmarshalJSON(CodecYamlAsJson(yaml));
  ASSERT_FALSE(read.has_value());
  EXPECT_NE(read.error().Text().find("kubernetesVersion"), std::string::npos) << read.error().Text();
  // A quoted number in a number field fails the same way.
  yaml = kAksSpecYaml;
  const std::string pods = "maxPods: 40";
  // Starts again from the unchanged fixture, since the first change would already make the reading
  // fail and hide this one.
  yaml.replace(yaml.find(pods), pods.size(), "maxPods: \"40\"");
  EXPECT_FALSE(ClusterSpec{}.UnmarshalJSON(CodecYamlAsJson(yaml)).has_value());
}

// Records written from code: the always-written booleans appear, false ones included, and
// nothing else that is empty.
TEST(AksAlwaysWritten, BooleansAppearWheneverTheirRecordIsWritten) {
  // The text is computed while the table is built, so a write that fails reports itself there,
  // before the loop compares the rows.
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  // None of the records below is read from a document, so what their JSON shows comes from the
  // writing rules alone. A bare emplace makes a record present with nothing set, which is the
  // state in which an always-written boolean has to show up as false.
  ManagedClusterProperties empty_props;
  Apiserveraccessprofile api;
  api.authorizedIPRanges = {};
  ManagedClusterAddonProfile addons;
  addons.azurePolicy.emplace();
  addons.omsAgent.emplace().enabled = true;
  addons.ingressApplicationGateway.emplace();
  addons.azureKeyvaultSecretsProvider.emplace().config.emplace();
  Securityprofile security;
  security.workloadIdentity.emplace();
  // Empty like the record before it, yet written as {}: the enabled flag of the key vault record
  // is an ordinary one and is left out when false. Two fields of the same name can follow
  // different rules, so the rule belongs to the record and not to the key.
  security.azureKeyVaultKms.emplace();
  Storageprofile storage;
  // Setting the flag to false gives the same JSON as not setting it. The driver's own record
  // remains visible as {}, because presence of a record is kept apart from what it contains.
  storage.diskCSIDriver.emplace().enabled = false;
  Managedcluster no_sku;
  // Only the location is set, so the expected text proves that writing adds neither a "sku" nor a
  // "type", nor the booleans of a properties record that is absent.
  no_sku.location = "eastus";
  std::vector<Case> cases = {
      {"empty properties", WriteChecked(empty_props), R"({"disableLocalAccounts":false,"enablePodSecurityPolicy":false})"},
      {"api server access", WriteChecked(api), R"({"enablePrivateCluster":false,"enablePrivateClusterPublicFQDN":false})"},
      {"add-ons", WriteChecked(addons),
       R"({"azurePolicy":{"enabled":false},"omsAgent":{"enabled":true},)"
       R"("azureKeyvaultSecretsProvider":{"enabled":false,"config":{}},"ingressApplicationGateway":{"enabled":false}})"},
      {"security", WriteChecked(security), R"({"azureKeyVaultKms":{},"workloadIdentity":{"enabled":false}})"},
      {"oidc issuer", WriteChecked(OIDCIssuerProfile{}), R"({"enabled":false})"},
      {"add-on generic", WriteChecked(AddonProfileGeneric{}), R"({"enabled":false})"},
      {"storage: a false flag does not travel", WriteChecked(storage), R"({"diskCSIDriver":{}})"},
      {"no schema defaults filled in", WriteChecked(no_sku), R"({"location":"eastus"})"},
      {"unreferenced add-on record", WriteChecked(AddonProfile{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// The same rule when the records come from a document. Each empty object makes its record present,
// and that is enough for its booleans to be written. The empty address list is read and then left
// out, and the properties gain their own two booleans.
TEST(AksAlwaysWritten, ReadFromEmptyObjectsInADocument) {
  EXPECT_EQ(RoundTrip<ManagedClusterProperties>(R"({"apiServerAccessProfile":{"authorizedIPRanges":[]},)"
                                                R"("securityProfile":{"workloadIdentity":{}},"oidcIssuerProfile":{}})"),
            R"({"apiServerAccessProfile":{"enablePrivateCluster":false,"enablePrivateClusterPublicFQDN":false},)"
            R"("disableLocalAccounts":false,"enablePodSecurityPolicy":false,)"
            R"("securityProfile":{"workloadIdentity":{"enabled":false}},"oidcIssuerProfile":{"enabled":false}})");
}

// Assigning zero or false leaves no trace in the JSON, so a reader of it cannot tell a count of 0
// from one that was never given. Records made present by emplace stay as {} even when everything
// inside them is left out, as "sysctls" does here two levels down.
TEST(AksOmitRules, ZeroNumbersAndFalseFlagsAreLeftOut) {
  NodePoolProperties p;
  p.count = 0;
  p.minCount = 0;
  p.maxCount = 0;
  p.osDiskSizeGB = 0;
  p.enableAutoScaling = false;
  p.kubeletConfig.emplace().cpuCfsQuota = false;
  p.linuxOSConfig.emplace().sysctls.emplace().netIpv4TcpTwReuse = false;
  // A negative number is not empty, so it is written beside all the zeros that are not.
  p.spotMaxPrice = -1;
  EXPECT_EQ(WriteChecked(p), R"({"kubeletConfig":{},"linuxOSConfig":{"sysctls":{}},"spotMaxPrice":-1})");

  Loadbalancerprofile lb;
  lb.allocatedOutboundPorts = 0;
  lb.enableMultipleStandardLoadBalancers = false;
  lb.managedOutboundIPs.emplace().countIPv6 = 0;
  EXPECT_EQ(WriteChecked(lb), R"({"managedOutboundIPs":{}})");

  // The values run against alphabetical order, so a writer that sorted lists would be caught. For
  // address families and ranges the order belongs to the data.
  Networkprofile net;
  net.ipFamilies = {"IPv6", "IPv4"};
  net.podCidrs = {"b", "a"};
  net.serviceCidrs = {"z", "y"};
  EXPECT_EQ(WriteChecked(net), R"({"ipFamilies":["IPv6","IPv4"],"podCidrs":["b","a"],"serviceCidrs":["z","y"]})");
}

// A map has no order of its own, so its keys come out sorted: "alpha" before "zeta", although
// added the other way round. Lists of records keep the order of the document, with "b" before "a".
TEST(AksOmitRules, MapsInKeyOrderListsInTheirOrder) {
  Userassignedidentityexceptions ex;
  ex.podLabels = {{"zeta", "1"}, {"alpha", "2"}};
  EXPECT_EQ(WriteChecked(ex), R"({"podLabels":{"alpha":"2","zeta":"1"}})");
  Podidentityprofile pods;
  ASSERT_TRUE(pods.UnmarshalJSON(R"({"userAssignedIdentities":[{"name":"b"},{"name":"a"}],)"
                                 R"("userAssignedIdentityExceptions":[{"name":"y"},{"name":"x"}]})")
                  .has_value());
  EXPECT_EQ(WriteChecked(pods), R"({"userAssignedIdentities":[{"name":"b"},{"name":"a"}],)"
                         R"("userAssignedIdentityExceptions":[{"name":"y"},{"name":"x"}]})");
}

// Value types are strict: a YAML scalar keeps the type YAML reads in it, and a field of another
// type makes the whole document fail.
TEST(AksStrictTypes, YamlScalarsMustMatchTheDeclaredType) {
  // A fragment of a document and whether reading it must succeed.
  struct Case {
    const char* yaml;
    bool ok;
  };
  // Most rows come in pairs that differ only in quotes or in one step of a number. The managed IP
  // count takes 4294967295, the largest unsigned 32-bit value, and refuses 4294967296 and -1.
  // Several auto-scaler settings and enableSecretRotation look like numbers or booleans but are
  // declared as text, so they pass only when quoted. The remaining refusals put a scalar where a
  // list or a record belongs, or a number where a tag wants text.
  const Case clusters[] = {
      {"properties: {kubernetesVersion: 1.29}", false},
      {"properties: {kubernetesVersion: \"1.29\"}", true},
      {"properties: {kubernetesVersion: 1.29.2}", true},
      {"properties: {enableRBAC: \"true\"}", false},
      {"properties: {enableRBAC: true}", true},
      {"properties: {networkProfile: {loadBalancerProfile: {idleTimeoutInMinutes: -4}}}", false},
      {"properties: {networkProfile: {loadBalancerProfile: {managedOutboundIPs: {count: -1}}}}", false},
      {"properties: {networkProfile: {loadBalancerProfile: {managedOutboundIPs: {count: 4294967295}}}}", true},
      {"properties: {networkProfile: {loadBalancerProfile: {managedOutboundIPs: {count: 4294967296}}}}", false},
      {"properties: {networkProfile: {natGatewayProfile: {idleTimeoutInMinutes: 4}}}", true},
      {"properties: {autoScalerProfile: {maxEmptyBulkDelete: 10}}", false},
      {"properties: {autoScalerProfile: {maxEmptyBulkDelete: \"10\"}}", true},
      {"properties: {autoScalerProfile: {scaleDownUtilizationThreshold: 0.5}}", false},
      {"properties: {autoScalerProfile: {scaleDownUtilizationThreshold: \"0.5\"}}", true},
      {"properties: {autoScalerProfile: {skipNodesWithSystemPods: true}}", false},
      {"properties: {addonProfiles: {azureKeyvaultSecretsProvider: {config: {enableSecretRotation: true}}}}", false},
      {"properties: {addonProfiles: {azureKeyvaultSecretsProvider: {config: {enableSecretRotation: \"true\"}}}}", true},
      {"properties: {addonProfiles: {omsAgent: {enabled: \"yes\"}}}", false},
      {"properties: {apiServerAccessProfile: {authorizedIPRanges: 10.0.0.0/8}}", false},
      {"properties: {linuxProfile: \"azureuser\"}", false},
      {"tags: {build: 7}", false},
      {"tags: {build: \"7\"}", true},
  };
  for (const auto& c : clusters) {
    Managedcluster mc;
    // Each row gets a new record, so nothing from an earlier reading can carry over. When a row
    // fails though it should pass, the reading error is added to the message.
    auto r = mc.UnmarshalJSON(CodecYamlAsJson(c.yaml));
    EXPECT_EQ(r.has_value(), c.ok) << c.yaml << (r ? "" : ": " + r.error().Text());
  }
  // The count 2147483648 is one more than a signed 32-bit field can hold. maxSurge is text: 33%
  // needs no quotes, as the percent sign already keeps it from being a number, but a bare 5 does.
  // spotMaxPrice takes whole numbers only, so 0.5 fails and -1 passes. A 1 is not taken for true,
  // nor 32000 for a port range in text.
  const Case pools[] = {
      {"properties: {upgradeSettings: {maxSurge: 5}}", false},
      {"properties: {upgradeSettings: {maxSurge: \"5\"}}", true},
      {"properties: {upgradeSettings: {maxSurge: 33%}}", true},
      {"properties: {spotMaxPrice: 0.5}", false},
      {"properties: {spotMaxPrice: -1}", true},
      {"properties: {count: \"3\"}", false},
      {"properties: {count: 2147483648}", false},
      {"properties: {linuxOSConfig: {sysctls: {netIpv4TcpTwReuse: 1}}}", false},
      {"properties: {linuxOSConfig: {sysctls: {netIpv4IpLocalPortRange: 32000}}}", false},
      {"properties: {kubeletConfig: {cpuCfsQuota: false, imageGcHighThreshold: 85}}", true},
  };
  for (const auto& c : pools) {
    Nodepool np;
    auto r = np.UnmarshalJSON(CodecYamlAsJson(c.yaml));
    EXPECT_EQ(r.has_value(), c.ok) << c.yaml << (r ? "" : ": " + r.error().Text());
  }
}

// The message must help someone find the mistake in a long file, so it has to name the key and the
// type that was expected. The two searches are independent, as the key does not contain the word
// "string".
TEST(AksStrictTypes, TheErrorNamesTheKeyAndTheDeclaredType) {
  Managedcluster mc;
  auto r = mc.UnmarshalJSON(CodecYamlAsJson("properties: {kubernetesVersion: 1.29}"));
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().Text().find("kubernetesVersion"), std::string::npos) << r.error().Text();
  EXPECT_NE(r.error().Text().find("string"), std::string::npos) << r.error().Text();
}

// User-assigned identities map ARM resource ids to free-form objects, carried unchanged.
TEST(AksIdentity, UserAssignedIdentitiesAreFreeFormObjects) {
  // The ids are given in the order b, a, c and their values are of three kinds: null, an empty
  // object, and an object with nested content.
  const std::string in =
      R"({"type":"UserAssigned","userAssignedIdentities":{)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/b":null,)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/a":{},)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/c":)"
      R"({"clientId":"cid","nested":{"list":[1,"two",true,null]},"principalId":"pid"}}})";
  // Sorted by id, with each value as it came. The null under an id survives, and so does the one
  // inside the nested list, although a null given to an ordinary field is dropped on writing. Null
  // and {} therefore stay two different values here.
  const std::string want =
      R"({"type":"UserAssigned","userAssignedIdentities":{)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/a":{},)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/b":null,)"
      R"("/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/c":)"
      R"({"clientId":"cid","nested":{"list":[1,"two",true,null]},"principalId":"pid"}}})";
  EXPECT_EQ(RoundTrip<Identity>(in), want);
  // The content is free but the outer kind is not: the value under an id must be an object or
  // null. A text, a list and a number are each refused.
  for (const char* bad : {R"({"userAssignedIdentities":{"/id/a":"text"}})", R"({"userAssignedIdentities":{"/id/a":[]}})",
                          R"({"userAssignedIdentities":{"/id/a":7}})"}) {
    Identity id;
    EXPECT_FALSE(id.UnmarshalJSON(bad).has_value()) << bad;
  }
}

// A YAML number with a zero fraction counts as whole inside the AKS configuration, where no
// other YAML scalar changes type.
TEST(AksHubReading, ZeroFractionFromYamlIsAWholeNumber) {
  // 3.0 is read as 3 and 30.0 as 30, because nothing is lost by dropping the fraction. 3.5 has no
  // whole value, so it is refused and not rounded.
  Nodepool np;
  auto r = np.UnmarshalJSON(CodecYamlAsJson("properties: {count: 3.0, maxPods: 30.0}"));
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(np.GetProperties()->GetCount(), 3);
  EXPECT_EQ(np.GetProperties()->GetMaxPods(), 30);
  EXPECT_FALSE(Nodepool{}.UnmarshalJSON(CodecYamlAsJson("properties: {count: 3.5}")).has_value());
}

// A null leaves "location", "properties" and "tags" out of the result, and with no properties
// record their two always-written booleans stay out as well. "sku" and "identity" are given as
// objects, so they are present and come out as {}, although each holds nothing but a null.
TEST(AksHubReading, NullLeavesAFieldEmpty) {
  EXPECT_EQ(RoundTrip<Managedcluster>(R"({"location":null,"properties":null,"sku":{"tier":null},"tags":null,)"
                                      R"("identity":{"userAssignedIdentities":null}})"),
            R"({"identity":{},"sku":{}})");
}

// Reading over a record that already holds values: null makes a record field absent and
// leaves a scalar as it was (a document merges over the defaulted object).
TEST(AksHubReading, NullUnsetsARecordAndKeepsAScalar) {
  // The record is filled first because the difference between the two kinds of null cannot be seen
  // on a fresh one. The null for "location" keeps "eastus", while the null for "properties"
  // removes the record together with its dnsPrefix. "sku" is an object, so it is merged into the
  // existing record, where the null tier keeps "Free".
  Managedcluster mc;
  mc.location = "eastus";
  mc.properties.emplace().dnsPrefix = "demo";
  mc.sku.emplace().tier = "Free";
  ASSERT_TRUE(mc.UnmarshalJSON(R"({"location":null,"properties":null,"sku":{"tier":null}})").has_value());
  EXPECT_EQ(mc.location, "eastus");
  EXPECT_FALSE(mc.properties);
  // Checked before the dereference in the next line: had the object replaced or removed the old
  // record, the tier would be gone.
  ASSERT_TRUE(mc.sku);
  EXPECT_EQ(mc.sku->tier, "Free");
  EXPECT_EQ(WriteChecked(mc), R"({"location":"eastus","sku":{"tier":"Free"}})");
}

TEST(AksAddonProfile, ConfigBytesAsPaddedBase64) {
  AddonProfile a;
  a.enabled = true;
  // The length is passed explicitly, as the text starts with a zero byte and would otherwise end
  // there. The bytes are 00 01 68 69. The first three split into the six-bit values 0, 0, 5 and
  // 40, which are A, A, F and o; the last gives 26 and 16, a and Q, and two padding signs fill the
  // group of four.
  a.config = std::string("\0\x01hi", 4);
  EXPECT_EQ(WriteChecked(a), R"({"enabled":true,"config":"AAFoaQ=="})");
  AddonProfile back;
  ASSERT_TRUE(back.UnmarshalJSON(R"({"config":"AAFoaQ=="})").has_value());
  EXPECT_EQ(back.config, std::string("\0\x01hi", 4));
  // Spaces and the exclamation mark are outside the Base64 alphabet, so the reading fails instead
  // of skipping them.
  EXPECT_FALSE(AddonProfile{}.UnmarshalJSON(R"({"config":"not base64!"})").has_value());
}

// Every step of these chains is dereferenced without a check. That works because the getter of an
// absent record yields an empty record to look at and not a null pointer, so zero, false or an
// empty text or list comes out at the end. Fields used directly, as in mc.sku->tier, give no such
// help and must be tested first.
TEST(AksGetters, AbsentRecordsYieldZeroValues) {
  ManagedClusterProperties p;
  const auto& lb = *p.GetNetworkProfile()->GetLoadBalancerProfile();
  EXPECT_EQ(lb.GetAllocatedOutboundPorts(), 0u);
  EXPECT_TRUE(lb.GetEffectiveOutboundIPs().empty());
  EXPECT_EQ(lb.GetManagedOutboundIPs()->GetCount(), 0u);
  EXPECT_FALSE(p.GetApiServerAccessProfile()->GetEnablePrivateCluster());
  EXPECT_EQ(p.GetAutoScalerProfile()->GetExpander(), "");
  EXPECT_TRUE(p.GetPodIdentityProfile()->GetUserAssignedIdentityExceptions().empty());
  Nodepool np;
  EXPECT_EQ(np.GetProperties()->GetLinuxOSConfig()->GetSysctls()->GetNetIpv4TcpkeepaliveIntvl(), 0);
  EXPECT_FALSE(np.GetProperties()->GetKubeletConfig()->GetCpuCfsQuota());
}

// The text form is meant for a single line, so even the large fixture with all its nested records
// must come out without a line break, while values and field names deep inside it can still be
// found.
TEST(AksTextForm, OneLine) {
  Managedcluster mc;
  ASSERT_TRUE(mc.UnmarshalJSON(kManagedCluster).has_value());
  std::string text = mc.String();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_NE(text.find("1.29"), std::string::npos);
  EXPECT_NE(text.find("managedOutboundIPs"), std::string::npos);
}

// The mask belongs to the text form only. The JSON at the end still carries the secret in full, as
// it has to for a document that is written and read back, so JSON of this record must not be used
// where the text form is wanted. The application id beside the secret stays readable.
TEST(AksTextForm, TheAadServerSecretIsMasked) {
  Aadprofile aad;
  aad.serverAppID = "server-app";
  aad.serverAppSecret = "aad-secret-value";
  std::string text = aad.String();
  EXPECT_EQ(text.find("aad-secret-value"), std::string::npos) << text;
  EXPECT_NE(text.find("*****"), std::string::npos) << text;
  EXPECT_NE(text.find("server-app"), std::string::npos) << text;
  EXPECT_EQ(WriteChecked(aad), R"({"serverAppID":"server-app","serverAppSecret":"aad-secret-value"})");
}

// User-assigned identities with values of every JSON kind, nested ones included.
std::map<std::string, record::Ptr<record::Struct>> SampleIdentities() {
  // Built from the inside out: the list goes into the nested struct, and that into the identity.
  // Between them they hold a number, a text, a boolean, a null, a list and a struct.
  record::ListValue list;
  list.values = {record::Value::Number(1), record::Value::Text("two"), record::Value::Bool(false),
                 record::Value::Null()};
  record::Struct nested;
  nested.fields["list"] = record::Value::Of(list);
  record::Struct identity;
  identity.fields["clientId"] = record::Value::Text("cid");
  // A negative fraction that binary floating point holds exactly, so it passes through protoc's
  // text form and back without a rounding difference in the bytes.
  identity.fields["weight"] = record::Value::Number(-2.25);
  identity.fields["nested"] = record::Value::Of(nested);
  identity.fields["none"] = record::Value::Null();
  std::map<std::string, record::Ptr<record::Struct>> out;
  // One identity has content and the other is an empty struct, so the binary form must also carry
  // a map entry whose value holds nothing.
  out["/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/a"] = identity;
  out["/subscriptions/s1/resourceGroups/rg/providers/Microsoft.ManagedIdentity/userAssignedIdentities/b"] =
      record::Struct{};
  return out;
}

// Every record of the file, filled field by field: protoc reads our bytes, writes the very same
// bytes back from its reading, and we read those into an equal record.
TEST(AksBinary, EveryRecordAgreesWithProtoc) {
  // Walks the table of the schema file and not a list of types, so a record added to the schema is
  // tested without a change here, apart from the count at the end.
  const auto& file = kFile_cluster_aks_spec;
  int records = 0;
  for (uint16_t i = 0; i < file.message_count; ++i) {
    const record::MessageTable* t = file.messages[i];
    // Map entries are listed as messages of their own, but they are tested through the map fields
    // of the records that own them.
    if (t->flags & record::kMapEntry) continue;
    ++records;
    SCOPED_TRACE(t->full_name());
    // The concrete type is not known in this loop, so the record is made, filled and destroyed
    // through its table. Both records made in a turn are handed back to destroy at its end.
    void* rec = t->ops()->create();
    tu::Fill(*t, rec);
    // A free-form JSON value holds one of its kinds at a time; the generic filler sets them all.
    if (t == &Identity::kTable) static_cast<Identity*>(rec)->userAssignedIdentities = SampleIdentities();
    auto ours = record::Marshal(*t, rec);
    ASSERT_TRUE(ours) << ours.error().Text();
    std::string err;
    // protoc turns our bytes into its text form by the schema. Problems are reported through err,
    // which must be empty before the text can be relied on.
    std::string text = tu::ProtocDecode(kSchema, t->full_name(), *ours, &err);
    ASSERT_TRUE(err.empty()) << err;
    // Every field was filled, so every name must appear. protoc prints a field it does not know by
    // its number instead of its name, which makes a wrong field number show up here as a missing
    // name.
    for (uint16_t f = 0; f < t->field_count; ++f)
      EXPECT_NE(text.find(record::FieldName(*t, t->fields()[f])), std::string::npos)
          << record::FieldName(*t, t->fields()[f]) << " missing in\n" << text;
    std::string theirs = tu::ProtocEncode(kSchema, t->full_name(), text, &err);
    ASSERT_TRUE(err.empty()) << err;
    // Equal bytes are more than equal meaning: field order, number encoding and the order of map
    // entries must agree with protoc too. Hex keeps a difference readable in the failure message.
    EXPECT_EQ(tu::Hex(theirs), tu::Hex(*ours));
    void* back = t->ops()->create();
    auto r = record::Unmarshal(*t, back, theirs);
    ASSERT_TRUE(r) << r.error().Text();
    // The records are known only by their table here, so they are compared by their text form.
    EXPECT_EQ(record::String(*t, back), record::String(*t, rec));
    t->ops()->destroy(back);
    t->ops()->destroy(rec);
  }
  // The file has 68 messages, five of which are map entries, which leaves 63. The number also
  // keeps the test from passing when the table is empty or the loop skips too much. It has to
  // follow when a record is added or removed.
  EXPECT_EQ(records, 63);
}

TEST(AksBinary, KnownBytes) {
  // properties (5) { disableLocalAccounts (6): false is not encoded; enableRBAC (10): true },
  // sku (6) present and empty.
  Managedcluster mc;
  // A tag byte is the field number times eight plus the wire type. Properties is 5 * 8 + 2 = 42,
  // hex 2a, followed by its length 02. Inside, enableRBAC is 10 * 8 + 0 = 80, hex 50, with the
  // value 01. The empty sku is 6 * 8 + 2 = 50, hex 32, with length 00.
  mc.properties.emplace().enableRBAC = true;
  mc.sku.emplace();
  auto bytes = mc.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(tu::Hex(*bytes), "2a 02 50 01 32 00");
  Managedcluster back;
  ASSERT_TRUE(back.Unmarshal(*bytes).has_value());
  // The false that was not encoded reads back as false, and the empty sku is still present. In
  // JSON the same false would be written out, so the two forms differ in what they leave out.
  EXPECT_TRUE(back == mc);
}

TEST(AksRegistration, SixtyEightRecordsByFullName) {
  // The same lookups are made through both registries, so that a record known to one and not to
  // the other is noticed. The 68 messages are 62 at the top level, one nested record and five map
  // entries.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    const auto* file = record::FindFile(kSchema, reg);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->message_count, 68);
    EXPECT_EQ(file->enum_count, 0);
    // Full names are matched as the schema spells them: "addonProfile" starts with a small letter
    // although the C++ type is AddonProfile. Nested records and map entries are reached by the
    // name of their owner, a dot and their own name.
    for (const char* name : {"corvane.hub.types.infra.Managedcluster", "corvane.hub.types.infra.Securityprofile.WorkloadIdentity",
                             "corvane.hub.types.infra.addonProfile", "corvane.hub.types.infra.OIDCIssuerProfile",
                             "corvane.hub.types.infra.Identity.UserAssignedIdentitiesEntry",
                             "corvane.hub.types.infra.Userassignedidentityexceptions.PodLabelsEntry"})
      EXPECT_NE(record::FindMessage(name, reg), nullptr) << name;
  }
  EXPECT_EQ(Securityprofile_WorkloadIdentity::kTable.path_len, 2);
}

TEST(AksRegistration, RecordsInDeclarationOrder) {
  // The nested record is listed beside the map entries: it is found by its full name, and its
  // index path has two steps.
  testing::ExpectRegistration(
      Managedcluster::kTable, "corvane.hub.types.infra",
      {"Managedcluster", "Extendedlocation", "Identity", "Sku", "Additionalmetadata", "AcrProfile", "AksRegistry",
       "ManagedClusterProperties", "Aadprofile", "Apiserveraccessprofile", "Autoupgradeprofile", "Httpproxyconfig",
       "ManagedClusterIdentityProfile", "ManagedClusterIdentityProfileKubeletIdentity", "Linuxprofile", "Ssh",
       "Publickeys", "PowerState", "Privatelinkresources", "Serviceprincipalprofile", "Storageprofile",
       "Diskcsidriver", "Filecsidriver", "Snapshotcontroller", "Windowsprofile", "Gmsaprofile", "OIDCIssuerProfile",
       "Nodepool", "NodePoolProperties", "CreationData", "Upgradesettings", "Kubeletconfig", "Linuxosconfig",
       "Sysctls", "Networkprofile", "Loadbalancerprofile", "Managedoutboundips", "Outboundipprefixes", "Outboundips",
       "Effectiveoutboundips", "Publicipprefixes", "Publicips", "Natgatewayprofile", "Managedoutboundipprofile",
       "ManagedClusterAddonProfile", "AddonProfileGeneric", "AddonProfileOmsAgent", "AddonProfileOmsAgentConfig",
       "AddonProfileAzureKeyvaultSecretsProvider", "AzureKeyvaultSecretsProviderProfileConfig",
       "AddonProfileIngressApplicationGateway", "AddonProfileIngressApplicationGatewayConfig", "addonProfile",
       "Autoscalerprofile", "Securityprofile", "Azurekeyvaultkms", "Defender", "Securitymonitoring",
       "Podidentityprofile", "PodUserassignedidentities", "PodIdentity", "Userassignedidentityexceptions"},
      {"Managedcluster.TagsEntry", "Identity.UserAssignedIdentitiesEntry", "NodePoolProperties.NodeLabelsEntry",
       "NodePoolProperties.TagsEntry", "Securityprofile.WorkloadIdentity", "Userassignedidentityexceptions.PodLabelsEntry"});
  // The path gives the position at each level, counted from zero. Securityprofile is entry 54 of
  // the top-level list above, and WorkloadIdentity is the first message nested in it. A record
  // inserted before Securityprofile shifts the first number.
  auto ref = record::Describe(Securityprofile_WorkloadIdentity::kTable);
  EXPECT_EQ(std::vector<int>(ref.path.begin(), ref.path.end()), (std::vector<int>{54, 0}));
}

TEST(AksRegistration, DescriptorIsTheCompilersOwn) {
  auto file = testing::ExpectDescriptorOfSchemaFile(Managedcluster::kTable, kSchema);
  EXPECT_EQ(file.name(), kSchema);
  EXPECT_EQ(file.package(), "corvane.hub.types.infra");
  // Counts the top level only, hence 62 and not the 68 of the registry: the nested record and the
  // five map entries sit inside the messages that own them.
  EXPECT_EQ(file.message_type_size(), 62);
  EXPECT_EQ(file.enum_type_size(), 0);
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
