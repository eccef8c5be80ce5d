// The AKS configuration both ways: the round trips from either side, the inputs unchanged, the
// identity map's values kept, records made or left absent in the target, empty lists, and the
// error naming each absent required part (nothing written then).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/aks.h"
#include "pkg/runtime/record/wkt.h"

namespace tkctl::hub::storage::infra::clusterconversion {
namespace {

// Every record of the configuration with something in it; the identity map's values are free
// form, one of them empty.
constexpr const char* kHubJson = R"({
  "apiVersion": "infra.plexora/v3", "kind": "aksClusterConfig", "metadata": {"name": "aks-1"},
  "spec": {
    "subscriptionID": "sub-1", "resourceGroupName": "rg-1",
    "managedCluster": {
      "apiVersion": "2023-05-01", "location": "eastus", "type": "Microsoft.ContainerService/managedClusters",
      "extendedLocation": {"name": "edge-1", "type": "EdgeZone"},
      "identity": {"type": "UserAssigned", "userAssignedIdentities": {
        "/subscriptions/s/id1": {"clientId": "c1", "principalId": "p1", "nested": {"n": [1, true, null]}},
        "/subscriptions/s/id2": {}}},
      "sku": {"name": "Base", "tier": "Paid"},
      "tags": {"team": "a"},
      "additionalMetadata": {"omsWorkspaceLocation": "westus", "acrProfile": {"resourceGroupName": "rg-acr", "acrName": "acr0",
        "registries": [{"acrName": "acr1", "resourceGroupName": "rg-a"}, {"acrName": "acr2", "resourceGroupName": "rg-b"}]}},
      "properties": {
        "disableLocalAccounts": true, "diskEncryptionSetID": "des", "dnsPrefix": "aks1", "enablePodSecurityPolicy": true,
        "enableRBAC": true, "fqdnSubdomain": "sub", "kubernetesVersion": "1.27.3", "nodeResourceGroup": "MC_rg",
        "publicNetworkAccess": "Enabled",
        "aadProfile": {"adminGroupObjectIds": ["g1", "g2"], "clientAppID": "ca", "enableAzureRBAC": true, "managed": true,
          "serverAppID": "sa", "serverAppSecret": "s3cret", "tenantID": "t1"},
        "addonProfiles": {
          "httpApplicationRouting": {"enabled": true}, "azurePolicy": {"enabled": false},
          "omsAgent": {"enabled": true, "config": {"logAnalyticsWorkspaceResourceID": "law"}},
          "azureKeyvaultSecretsProvider": {"enabled": true, "config": {"enableSecretRotation": "true", "rotationPollInterval": "2m"}},
          "ingressApplicationGateway": {"enabled": true, "config": {"applicationGatewayName": "agw", "applicationGatewayID": "agwid",
            "subnetCIDR": "10.2.0.0/16", "subnetID": "snet", "watchNamespace": "default"}}},
        "apiServerAccessProfile": {"authorizedIPRanges": ["1.2.3.4/32"], "disableRunCommand": true, "enablePrivateCluster": true,
          "enablePrivateClusterPublicFQDN": false, "privateDNSZone": "system"},
        "autoScalerProfile": {"balanceSimilarNodeGroups": "true", "expander": "random", "maxEmptyBulkDelete": "10",
          "maxGracefulTerminationSec": "600", "maxNodeProvisionTime": "15m", "maxTotalUnreadyPercentage": "45",
          "newPodScaleUpDelay": "0s", "okTotalUnreadyCount": "3", "scaleDownDelayAfterAdd": "10m",
          "scaleDownDelayAfterDelete": "10s", "scaleDownDelayAfterFailure": "3m", "scaleDownUnneededTime": "10m",
          "scaleDownUnreadyTime": "20m", "scaleDownUtilizationThreshold": "0.5", "scanInterval": "10s",
          "skipNodesWithLocalStorage": "false", "skipNodesWithSystemPods": "true"},
        "autoUpgradeProfile": {"upgradeChannel": "stable", "nodeOsUpgradeChannel": "NodeImage"},
        "httpProxyConfig": {"httpProxy": "http://p:3128", "httpsProxy": "http://p:3129", "noProxy": ["localhost", "10.0.0.0/8"], "trustedCa": "Q0E="},
        "identityProfile": {"kubeletIdentity": {"resourceId": "/kubelet"}},
        "linuxProfile": {"adminUsername": "azureuser", "ssh": {"publicKeys": [{"keyData": "ssh-rsa AAA"}, {"keyData": "ssh-ed25519 BBB"}]}},
        "networkProfile": {"dnsServiceIP": "10.0.0.10", "ipFamilies": ["IPv4"], "networkPlugin": "azure", "podCidrs": ["10.244.0.0/16"],
          "loadBalancerProfile": {"allocatedOutboundPorts": 8, "idleTimeoutInMinutes": 30, "effectiveOutboundIPs": [{"id": "e1"}],
            "managedOutboundIPs": {"count": 2, "countIPv6": 1}, "outboundIPPrefixes": {"publicIPPrefixes": [{"id": "pp1"}]},
            "outboundIPs": {"publicIPs": [{"id": "pip1"}, {"id": "pip2"}]}},
          "natGatewayProfile": {"idleTimeoutInMinutes": 4, "managedOutboundIPProfile": {"count": 2}, "effectiveOutboundIPs": [{"id": "n1"}]}},
        "podIdentityProfile": {"enabled": true, "allowNetworkPluginKubenet": true,
          "userAssignedIdentities": [{"name": "pi", "namespace": "ns", "bindingSelector": "sel",
            "identity": {"clientId": "c", "objectId": "o", "resourceId": "r"}}],
          "userAssignedIdentityExceptions": [{"name": "ex", "namespace": "kube-system", "podLabels": {"app": "x"}}]},
        "powerState": {"code": "Running"},
        "privateLinkResources": [{"groupId": "management", "id": "pl1", "name": "first", "requiredMembers": ["m"], "type": "t"},
          {"name": "second"}],
        "securityProfile": {"azureKeyVaultKms": {"enabled": true, "keyId": "k", "keyVaultNetworkAccess": "Public", "keyVaultResourceId": "kv"},
          "defender": {"logAnalyticsWorkspaceResourceId": "law2", "securityMonitoring": {"enabled": true}},
          "workloadIdentity": {"enabled": true}},
        "servicePrincipalProfile": {"clientId": "sp", "secret": "sp-secret"},
        "storageProfile": {"diskCSIDriver": {"enabled": true}, "snapshotController": {"enabled": false}},
        "windowsProfile": {"adminUsername": "win", "enableCSIProxy": true, "licenseType": "Windows_Server",
          "gmsaProfile": {"dnsServer": "dns", "enabled": true, "rootDomainName": "corp"}},
        "oidcIssuerProfile": {"enabled": true}}},
    "nodePools": [
      {"type": "Microsoft.ContainerService/managedClusters/agentPools", "apiVersion": "2023-05-01", "name": "np1", "location": "eastus",
       "properties": {"availabilityZones": ["1", "2"], "count": 3, "enableAutoScaling": true, "enableEncryptionAtHost": true,
         "enableFIPS": true, "enableNodePublicIP": true, "enableUltraSSD": true, "gpuInstanceProfile": "MIG1g", "hostGroupID": "hg",
         "kubeletDiskType": "OS", "maxCount": 5, "maxPods": 110, "minCount": 1, "mode": "System", "nodeLabels": {"pool": "np1"},
         "nodePublicIPPrefixID": "pfx", "nodeTaints": ["k=v:NoSchedule"], "orchestratorVersion": "1.27.3", "osDiskSizeGB": 128,
         "osDiskType": "Managed", "osSKU": "Ubuntu", "osType": "Linux", "podSubnetID": "psn", "proximityPlacementGroupID": "ppg",
         "scaleDownMode": "Delete", "scaleSetEvictionPolicy": "Delete", "scaleSetPriority": "Spot", "spotMaxPrice": -1,
         "tags": {"t": "1"}, "type": "VirtualMachineScaleSets", "vmSize": "Standard_D4s_v5", "vnetSubnetID": "vsn", "workloadRuntime": "OCIContainer",
         "creationData": {"sourceResourceId": "snap"}, "powerState": {"code": "Running"}, "upgradeSettings": {"maxSurge": "33%"},
         "kubeletConfig": {"allowedUnsafeSysctls": ["kernel.msg*"], "containerLogMaxFiles": 5, "cpuCfsQuota": true, "cpuManagerPolicy": "static",
           "podMaxPids": 100, "topologyManagerPolicy": "best-effort"},
         "linuxOSConfig": {"swapFileSizeMB": 1500, "transparentHugePageEnabled": "always",
           "sysctls": {"fsFileMax": 709620, "netIpv4IpLocalPortRange": "32000 60000", "netIpv4TcpTwReuse": true, "vmSwappiness": 10}}}},
      {"name": "np2", "properties": {"count": 1, "mode": "User"}}],
    "maintenanceConfigurations": [
      {"apiVersion": "2023-05-01", "name": "default", "type": "Microsoft.ContainerService/managedClusters/maintenanceConfigurations",
       "properties": {"timeInWeek": [{"day": "Monday", "hourSlots": [1, 2]}, {"day": "Friday"}],
         "notAllowedTime": [{"start": "2024-12-24T00:00:00Z", "end": "2024-12-26T00:00:00Z"}],
         "maintenanceWindow": {"durationHours": 4, "startDate": "2024-01-01", "startTime": "00:00", "utcOffset": "+01:00",
           "notAllowedDates": [{"start": "2024-12-31", "end": "2025-01-01"}],
           "schedule": {"absoluteMonthly": {"dayOfMonth": 1, "intervalMonths": 2}, "daily": {"intervalDays": 3},
             "relativeMonthly": {"dayOfWeek": "Monday", "intervalMonths": 1, "weekIndex": "First"},
             "weekly": {"dayOfWeek": "Sunday", "intervalWeeks": 2}}}}},
      {"name": "bare"}],
    "workloadIdentities": [
      {"createIdentity": true,
       "metadata": {"clientId": "wc", "principalId": "wp", "name": "wi1", "location": "eastus", "resourceGroup": "rg-wi", "tags": {"a": "b"}},
       "roleAssignments": [{"name": "r1", "roleDefinitionId": "rd1", "scope": "/s"}, {"name": "r2"}],
       "serviceAccounts": [{"createAccount": true, "metadata": {"name": "sa1", "namespace": "ns1",
         "annotations": {"an": "1"}, "labels": {"la": "2"}}}]}]}})";

// Parses kHubJson anew on each call, so two calls give separate records with equal content; the
// tests use this both as a starting point and as the untouched value to compare an input with. A
// parse failure is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value, and the test then goes on with whatever was read.
hubpb::AksV3ConfigObject HubConfig() {
  hubpb::AksV3ConfigObject c;
  auto r = record::UnmarshalJSON(hubpb::AksV3ConfigObject::kTable, &c, kHubJson);
  EXPECT_TRUE(r) << (r ? "" : r.error().Text());
  return c;
}

// Folds a result into one string, so that a conversion which wrongly succeeds shows up as "<ok>"
// in a failed comparison and error() is not read on a success.
std::string ErrorOf(const utils::Result<void>& r) { return r ? std::string("<ok>") : r.error().Text(); }

// The full configuration goes hub to stored and back. The spot checks in the middle pick fields
// that travel by different routes (copied by name, recast through JSON, or written out by hand),
// and the comparison at the end covers the rest.
TEST(Aks, HubToStoredToHub) {
  const hubpb::AksV3ConfigObject in = HubConfig();
  // Proves that the parse filled the auto-scaler profile. Were it empty from the start, the
  // whole-record comparison at the end would hold even if the conversion dropped every setting.
  ASSERT_EQ(in.spec->managedCluster->properties->autoScalerProfile->scanInterval, "10s");
  v1::AksConfigObject stored;
  ASSERT_TRUE(ConvertFromAksHub(&in, &stored));
  // The second HubConfig() is a fresh parse and shares nothing with the record that was converted,
  // so a change made through the input would show here.
  EXPECT_EQ(in, HubConfig()) << "the hub input is left as it was";
  // The source holds "infra.plexora/v3" here. Frame copies kind, metadata.name and the two spec
  // strings, but not this field, so the new record keeps its empty default.
  EXPECT_EQ(stored.apiVersion, "") << "not carried";
  EXPECT_EQ(stored.kind, "aksClusterConfig");
  const auto& props = *stored.spec->managedCluster->properties;
  // The two sides spell this field differently (adminGroupObjectIds and adminGroupObjectIDs), so
  // the copy by name does not match it. Properties assigns it afterwards through AdminGroups, and
  // without that step the list would arrive empty.
  EXPECT_EQ(props.aadProfile->adminGroupObjectIDs, (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(props.aadProfile->serverAppSecret, "s3cret");
  // Every auto-scaler setting arrives, not only the one whose JSON key both sides share.
  EXPECT_EQ(props.autoScalerProfile->scaleDownDelayAfterAdd, "10m");
  EXPECT_EQ(props.autoScalerProfile->expander, "random");
  // networkProfile is excluded from the copy by name and recast through JSON. Counting pip1 and
  // pip2 four records down shows that the recast reaches nested lists.
  EXPECT_EQ(props.networkProfile->loadBalancerProfile->outboundIPs->publicIPs.size(), 2u);
  EXPECT_TRUE(props.securityProfile->workloadIdentity->enabled);
  // An ASSERT, because the next line indexes element 1. This list is recast as a whole vector and
  // not entry by entry, so both its length and its order matter.
  ASSERT_EQ(props.privateLinkResources.size(), 2u);
  EXPECT_EQ(props.privateLinkResources[1].name, "second");
  // Tests that the nested record is present, not the value of its enabled flag.
  EXPECT_TRUE(props.storageProfile->diskCSIDriver);
  EXPECT_FALSE(props.storageProfile->fileCSIDriver) << "made only where the source has it";
  EXPECT_EQ(stored.spec->managedCluster->additionalMetadata->acrProfile->registries[1].acrName, "acr2");
  // linuxOSConfig is one of the two node pool records that NodePool leaves out of the copy by name
  // and recasts through JSON. The value is a string with a space in it and must arrive unchanged.
  EXPECT_EQ(stored.spec->nodePools[0].properties->linuxOSConfig->sysctls->netIpv4IpLocalPortRange, "32000 60000");
  // Window makes the schedule and recasts its four kinds one at a time. Weekly is the last of
  // them, so reaching it also shows that none of the earlier ones ended the conversion with an
  // error.
  EXPECT_EQ(stored.spec->maintenanceConfigurations[0].properties->maintenanceWindow->schedule->weekly->intervalWeeks, 2);
  EXPECT_EQ(stored.spec->workloadIdentities[0].serviceAccounts[0].metadata->labels.at("la"), "2");

  // Taken before the call back, so that the comparison after it can tell whether the conversion
  // wrote to its source.
  const v1::AksConfigObject before = stored;
  hubpb::AksV3ConfigObject back;
  // The hub record is the first argument in both directions: ConvertFromAksHub reads it, while
  // ConvertToAksHub writes it. Here the target therefore comes before the source.
  ASSERT_TRUE(ConvertToAksHub(&back, &stored));
  EXPECT_EQ(stored, before) << "the stored input is left as it was";
  // Not carried: the object's apiVersion; a maintenance configuration without properties
  // comes back with empty ones.
  hubpb::AksV3ConfigObject want = in;
  // Frame leaves this field out in both directions, so the expected value must lose it before the
  // comparison.
  want.apiVersion.clear();
  // Entry 1 is the one named "bare". Maintenance makes the target's properties before it looks
  // whether the source has any, so an absent record turns into an empty one. Writes into a nested
  // record go through get(), reads through the arrow.
  want.spec.get()->maintenanceConfigurations[1].properties = hubpb::AKSMaintenanceConfigProperties();
  EXPECT_EQ(back, want);
}

// The trip starting from the stored side. The starting record is itself the result of a
// conversion, so the "bare" maintenance configuration already has its empty properties, and the
// expected value needs no change there, unlike in the trip from the hub.
TEST(Aks, StoredToHubToStored) {
  const hubpb::AksV3ConfigObject hub = HubConfig();
  v1::AksConfigObject in;
  ASSERT_TRUE(ConvertFromAksHub(&hub, &in));
  // The first conversion left this empty. It is set so that the trip has something to lose;
  // otherwise the checks that it is not carried would pass without proving anything.
  in.apiVersion = "v1";
  hubpb::AksV3ConfigObject mid;
  ASSERT_TRUE(ConvertToAksHub(&mid, &in));
  EXPECT_EQ(mid.apiVersion, "");
  v1::AksConfigObject back;
  ASSERT_TRUE(ConvertFromAksHub(&mid, &back));
  v1::AksConfigObject want = in;
  want.apiVersion.clear();
  EXPECT_EQ(back, want);
}

// ManagedIdentity assigns the map whole and does not recast it. This test follows the free-form
// values through nested content, an empty value, a misleading key and an empty map.
TEST(Aks, UserAssignedIdentityValuesKeepTheirContent) {
  const hubpb::AksV3ConfigObject in = HubConfig();
  v1::AksConfigObject stored;
  ASSERT_TRUE(ConvertFromAksHub(&in, &stored));
  const auto& hub_map = in.spec->managedCluster->identity->userAssignedIdentities;
  const auto& map = stored.spec->managedCluster->identity->userAssignedIdentities;
  // Both keys must be there before the lookups below, because at() throws on a missing key.
  ASSERT_EQ(map.size(), 2u);
  const record::Struct& v = *map.at("/subscriptions/s/id1");
  // Compares the whole structure, including the nested list of a number, a boolean and a null,
  // which the single lookup on the next line does not reach.
  EXPECT_EQ(v, *hub_map.at("/subscriptions/s/id1"));
  EXPECT_EQ(v.fields.at("clientId")->string_value, "c1");
  // A present value without fields is not the same as an absent one. The presence is asserted
  // first because the next line reads through it.
  ASSERT_TRUE(map.at("/subscriptions/s/id2"));
  EXPECT_TRUE(map.at("/subscriptions/s/id2")->fields.empty()) << "an empty value stays empty";
  // The stored side writes its own record form of the structure; the content is the same.
  auto text = record::MarshalJSON(v1::Identity::kTable, stored.spec->managedCluster->identity.get());
  ASSERT_TRUE(text);
  // The search is for exact text with no space after the colon, so it relies on the marshaller
  // writing compact JSON as well as on the member's name.
  EXPECT_NE(text->find(R"("string_value":"c1")"), std::string::npos) << *text;

  // A hub value holding a member named "fields" is no trouble either.
  hubpb::AksV3ConfigObject odd = in;
  // The key is already in the map, so the subscript finds the existing value and adds no entry.
  // The new member joins clientId, principalId and nested.
  auto& value = *odd.spec.get()->managedCluster.get()->identity.get()->userAssignedIdentities["/subscriptions/s/id1"].get();
  // The structure keeps its members in a map that is itself called fields. A conversion by way of
  // JSON could take this member for that map and fail on a text where it expects an object;
  // copying the structure whole never looks at the names.
  value.fields["fields"] = record::Value::Text("not a map");
  v1::AksConfigObject odd_stored;
  ASSERT_TRUE(ConvertFromAksHub(&odd, &odd_stored));
  hubpb::AksV3ConfigObject odd_back;
  ASSERT_TRUE(ConvertToAksHub(&odd_back, &odd_stored));
  EXPECT_EQ(odd_back.spec->managedCluster->identity->userAssignedIdentities, odd.spec->managedCluster->identity->userAssignedIdentities);

  // Without entries the target's map stays absent.
  hubpb::AksV3ConfigObject none = in;
  // Only the map is emptied; the identity record stays in the source. The target therefore still
  // gets an identity with its type, and only the assignment of the map is skipped.
  none.spec.get()->managedCluster.get()->identity.get()->userAssignedIdentities.clear();
  v1::AksConfigObject none_stored;
  ASSERT_TRUE(ConvertFromAksHub(&none, &none_stored));
  EXPECT_TRUE(none_stored.spec->managedCluster->identity->userAssignedIdentities.empty());
  EXPECT_EQ(none_stored.spec->managedCluster->identity->type, "UserAssigned");
}

// The smallest configuration that passes the check of required parts, used to see which target
// records are made regardless and which appear only when the source has them.
TEST(Aks, TargetRecordsMadeOrLeftAbsent) {
  hubpb::AksV3ConfigObject in;
  // An empty object counts as present, so the two empty metadata records satisfy Required, and so
  // does an empty node pool list, which has no entry to check. The managed cluster has no
  // properties, which Required does not ask for.
  auto r = record::UnmarshalJSON(hubpb::AksV3ConfigObject::kTable, &in, R"({"kind": "k", "metadata": {"name": "m"},
    "spec": {"managedCluster": {"location": "x"}, "nodePools": [], "maintenanceConfigurations": [{"name": "bare"}],
             "workloadIdentities": [{"metadata": {}, "serviceAccounts": [{"metadata": {}}]}]}})");
  // The message is evaluated only when the assertion fails, so error() is not read after a
  // successful parse.
  ASSERT_TRUE(r) << r.error().Text();
  v1::AksConfigObject stored;
  ASSERT_TRUE(ConvertFromAksHub(&in, &stored));
  const auto& mc = *stored.spec->managedCluster;
  // Frame makes this record before anything is copied. The source has none, so Properties is not
  // run and the record keeps its defaults, as the next line checks.
  ASSERT_TRUE(mc.properties) << "properties are always made";
  EXPECT_EQ(*mc.properties, v1::ManagedClusterProperties());
  EXPECT_FALSE(mc.identity);
  EXPECT_FALSE(mc.sku);
  EXPECT_FALSE(mc.additionalMetadata);
  EXPECT_TRUE(stored.spec->nodePools.empty());
  // The size is asserted before the element is indexed. The single entry has a name but no
  // properties, and they are still made.
  ASSERT_EQ(stored.spec->maintenanceConfigurations.size(), 1u);
  ASSERT_TRUE(stored.spec->maintenanceConfigurations[0].properties) << "made, empty";
  EXPECT_EQ(*stored.spec->maintenanceConfigurations[0].properties, v1::AKSMaintenanceConfigProperties());
  ASSERT_EQ(stored.spec->workloadIdentities.size(), 1u);
  EXPECT_TRUE(stored.spec->workloadIdentities[0].metadata);
  EXPECT_TRUE(stored.spec->workloadIdentities[0].roleAssignments.empty());

  // A managed cluster without properties on the stored side gives empty hub properties too.
  v1::AksConfigObject bare = stored;
  // The conversion above always makes the properties, so they have to be removed by hand to get a
  // stored record without them.
  bare.spec.get()->managedCluster.get()->properties.reset();
  hubpb::AksV3ConfigObject hub;
  ASSERT_TRUE(ConvertToAksHub(&hub, &bare));
  ASSERT_TRUE(hub.spec->managedCluster->properties);
  EXPECT_EQ(*hub.spec->managedCluster->properties, hubpb::ManagedClusterProperties());
  // The name has crossed both ways by now: from the JSON to the stored record, through its copy,
  // and back to the hub.
  EXPECT_EQ(hub.metadata->name, "m");
}

// The list converters add to the vector they are given and return it. One held entry plus the two
// of the full configuration gives three, with the held one first and the source's order kept after
// it.
TEST(Aks, MaintenanceConfigurationsAppend) {
  const hubpb::AksV3ConfigObject in = HubConfig();
  std::vector<v1::AKSMaintenanceConfig> held(1);
  held[0].name = "already";
  auto out = convertMaintenanceConfigFromHub(in.spec->maintenanceConfigurations, held);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 3u);
  EXPECT_EQ((*out)[0].name, "already");
  EXPECT_EQ((*out)[1].properties->timeInWeek[0].hourSlots, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ((*out)[1].properties->maintenanceWindow->schedule->relativeMonthly->weekIndex, "First");
  EXPECT_EQ((*out)[2].name, "bare");
  // Starts at index 1 to leave out "already", which has no counterpart in the hub list. The output
  // starts empty, so the result can be compared directly with the source's two entries.
  auto back = convertMaintenanceConfigToHub(std::vector<v1::AKSMaintenanceConfig>(out->begin() + 1, out->end()), {});
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, [&] {
    auto want = in.spec->maintenanceConfigurations;
    want[1].properties = hubpb::AKSMaintenanceConfigProperties();  // made empty where it was absent
    return want;
  }());
}

// Removes one required part at a time and checks both directions: the error names the part from
// the root of the side being read, and the target stays as it was.
TEST(Aks, AbsentRequiredPartsAreNamed) {
  struct Case {
    const char* name;
    // A plain function pointer, so each case must be a lambda without captures. It works on the
    // hub type only; the loop finds the matching part of the stored record itself.
    void (*drop)(hubpb::AksV3ConfigObject&);
    // The message when the hub record is the source, rooted at "aks". The next field is the
    // message for the same part missing from the stored record, rooted at "aksConfig".
    const char* from_error;
    const char* to_error;
  } cases[] = {
      {"metadata", [](hubpb::AksV3ConfigObject& c) { c.metadata.reset(); }, "aks.metadata is not set", "aksConfig.metadata is not set"},
      {"spec", [](hubpb::AksV3ConfigObject& c) { c.spec.reset(); }, "aks.spec is not set", "aksConfig.spec is not set"},
      {"managed cluster", [](hubpb::AksV3ConfigObject& c) { c.spec.get()->managedCluster.reset(); },
       "aks.spec.managedCluster is not set", "aksConfig.spec.managedCluster is not set"},
      {"node pool properties", [](hubpb::AksV3ConfigObject& c) { c.spec.get()->nodePools[1].properties.reset(); },
       "aks.spec.nodePools[1].properties is not set", "aksConfig.spec.nodePools[1].properties is not set"},
      {"identity metadata", [](hubpb::AksV3ConfigObject& c) { c.spec.get()->workloadIdentities[0].metadata.reset(); },
       "aks.spec.workloadIdentities[0].metadata is not set", "aksConfig.spec.workloadIdentities[0].metadata is not set"},
      {"service account metadata",
       [](hubpb::AksV3ConfigObject& c) { c.spec.get()->workloadIdentities[0].serviceAccounts[0].metadata.reset(); },
       "aks.spec.workloadIdentities[0].serviceAccounts[0].metadata is not set",
       "aksConfig.spec.workloadIdentities[0].serviceAccounts[0].metadata is not set"},
  };
  const hubpb::AksV3ConfigObject full = HubConfig();
  v1::AksConfigObject full_stored;
  // Gives a complete stored record, from which each case then removes a single part.
  ASSERT_TRUE(ConvertFromAksHub(&full, &full_stored));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, because Required stops at the first absent part. If the drops
    // added up, the second case would still report "aks.metadata is not set" and never reach the
    // spec.
    hubpb::AksV3ConfigObject hub = full;
    c.drop(hub);
    v1::AksConfigObject stored;
    EXPECT_EQ(ErrorOf(ConvertFromAksHub(&hub, &stored)), c.from_error);
    // Required runs before Frame writes anything, so even a part missing deep in the lists leaves
    // the target equal to a new record.
    EXPECT_EQ(stored, v1::AksConfigObject()) << "nothing is written";
    // The same part absent on the stored side.
    v1::AksConfigObject src = full_stored;
    // Serves as a marker: the drop is applied to this hub copy, and the chain below looks for what
    // is gone and resets the same part in the stored record.
    hubpb::AksV3ConfigObject dropped = full;
    c.drop(dropped);
    // The tests run from the outer parts to the inner ones, since each later condition reads
    // through records that the earlier ones found present. The last branch takes whatever remains
    // as the service account's metadata, so a new case in the table needs its own branch before
    // it.
    if (!dropped.metadata) src.metadata.reset();
    else if (!dropped.spec) src.spec.reset();
    else if (!dropped.spec->managedCluster) src.spec.get()->managedCluster.reset();
    else if (!dropped.spec->nodePools[1].properties) src.spec.get()->nodePools[1].properties.reset();
    else if (!dropped.spec->workloadIdentities[0].metadata) src.spec.get()->workloadIdentities[0].metadata.reset();
    else src.spec.get()->workloadIdentities[0].serviceAccounts[0].metadata.reset();
    hubpb::AksV3ConfigObject out;
    EXPECT_EQ(ErrorOf(ConvertToAksHub(&out, &src)), c.to_error);
    EXPECT_EQ(out, hubpb::AksV3ConfigObject());
  }
  v1::AksConfigObject stored;
  // The root name belongs to the side and not to the role: a null hub record reads "aks" and a
  // null stored record "aksConfig", whether it is the source or the target. The source is checked
  // first, so the calls with a null target pass a complete source.
  EXPECT_EQ(ErrorOf(ConvertFromAksHub(nullptr, &stored)), "aks is not set");
  EXPECT_EQ(ErrorOf(ConvertFromAksHub(&full, nullptr)), "aksConfig is not set");
  hubpb::AksV3ConfigObject hub;
  EXPECT_EQ(ErrorOf(ConvertToAksHub(&hub, nullptr)), "aksConfig is not set");
  EXPECT_EQ(ErrorOf(ConvertToAksHub(nullptr, &full_stored)), "aks is not set");
}

// The single-identity converters do not go through Required, so a missing metadata is no error
// here, while the whole-configuration conversion rejects it. WorkloadIdentity fills the gap with
// an empty record.
TEST(Aks, WorkloadIdentityWithoutMetadataReadsAsEmpty) {
  hubpb::AksWorkloadIdentitySpec hub;
  hub.createIdentity = true;
  // Adds a service account and sets only its flag, leaving its metadata absent, so that the inner
  // records are tested as well as the identity's own.
  hub.serviceAccounts.emplace_back().createAccount = true;
  const v1::AksWorkloadIdentitySpec s = ConvertHubWorkloadIdentityToStorageWorkloadIdentity(hub);
  EXPECT_TRUE(s.createIdentity);
  ASSERT_TRUE(s.metadata);
  EXPECT_EQ(*s.metadata, v1::AksWorkloadIdentitySpecMetadata());
  ASSERT_EQ(s.serviceAccounts.size(), 1u);
  EXPECT_TRUE(s.serviceAccounts[0].createAccount);
  EXPECT_TRUE(s.serviceAccounts[0].metadata);
  // The stored record now has its metadata, so the way back copies empty records where the
  // original had none. This round trip does not restore the absence.
  const hubpb::AksWorkloadIdentitySpec back = ConvertStorageWorkloadIdentityToHubWorkloadIdentity(s);
  EXPECT_TRUE(back.metadata);
  EXPECT_TRUE(back.serviceAccounts[0].metadata);
}

}  // namespace
}  // namespace tkctl::hub::storage::infra::clusterconversion
