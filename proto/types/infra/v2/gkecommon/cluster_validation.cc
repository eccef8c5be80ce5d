// The GKE cluster document's checks at the cluster level: document, metadata, spec, cluster
// settings, location, network with its access, private cluster, firewall rules and authorised
// networks, security and features. The settings run every node pool's check (node_pool.cc).
#include <string>

#include "proto/types/infra/v2/gkecommon/tables.h"
#include "proto/types/infra/v2/gkecommon/validation.h"
#include "utils/netaddr.h"
#include "utils/strings.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace {

using internal::EqualFold;
using internal::Matches;
using internal::Sprintf;
using utils::Fail;

// The slash belongs to the prefix, so "corvane/team" is refused while "example.com/corvane/team"
// passes, the match being at the start of the key.
constexpr std::string_view kReservedLabelPrefix = "corvane/";

// The mask of an address range that matched its pattern: the digits after the "/".
int MaskOf(std::string_view range) {
  int mask = 0;
  for (char c : range.substr(range.find('/') + 1)) mask = mask * 10 + (c - '0');
  return mask;
}

// Checks form first and mask second, with a message of the caller's choice for each; both mask
// bounds are inclusive. The pattern is looser than a CIDR parser: the tests have "/27" and an
// address with repeated quads pass, so success here does not mean that utils::ParseCIDR would
// accept the range.
VoidResult ValidateRange(std::string_view range, const char* bad_value, int min_mask, int max_mask,
                         const char* bad_mask) {
  // Has to come before MaskOf, which relies on the matched form.
  if (!Matches(range, internal::AddressRangePattern())) return Fail(bad_value);
  int mask = MaskOf(range);
  if (mask < min_mask || mask > max_mask) return Fail(bad_mask);
  return {};
}

// The CIDR parser's message, a line feed, then the rule's own.
VoidResult ValidateRanges(const std::vector<std::string>& ranges, const char* what, const std::string& rule_name) {
  // Stops at the first bad range. An empty list passes, which is what lets a firewall rule with a
  // list given empty through.
  for (const std::string& range : ranges) {
    if (auto r = utils::ParseCIDR(range); !r)
      return Fail(r.error().Text() + "\n" +
                  Sprintf("GKE Firewall Rule: %s Ranges %v for firewallRule %s should be a valid CIDR", what, range,
                          rule_name));
  }
  return {};
}

}  // namespace

// Entry point of the checks. The overloads are picked by pointer type and stop at the first
// failure, so the order of the checks decides which message a document with several faults gets.
// An empty result means success.
VoidResult Validate(const GkeClusterConfig* doc) {
  if (!doc) return Fail("Configuration file is required");
  // Compared exactly, unlike the case-insensitive words further down: "cluster" is refused.
  if (doc->kind != "Cluster") return Fail("Unsupported kind in GKE configuration file");
  if (doc->apiVersion != kAPIVersion) return Fail("Unsupported API Version in GKE configuration file");
  // A missing part is handed on as a null pointer, and the part's own overload words the error.
  if (auto r = Validate(doc->metadata.get()); !r) return r;
  return Validate(doc->spec.get());
}

VoidResult Validate(const GkeClusterMeta* md) {
  if (!md) return Fail("Cluster meta data is required");
  if (md->name.empty()) return Fail("Cluster name is required");
  if (md->project.empty()) return Fail("Cluster project is required");
  // Just the keys are looked at; label values are free at this level.
  for (const auto& [key, value] : md->labels) {
    if (key.starts_with(kReservedLabelPrefix))
      return Fail(Sprintf("%s is reserved domain. Custom labels shouldn't use reserved domains.", kReservedLabelPrefix));
  }
  return {};
}

VoidResult Validate(const GkeClusterSpec* spec) {
  if (!spec) return Fail("Cluster spec data is required");
  if (!spec->blueprint) return Fail("Cluster blueprint is required");
  if (spec->blueprint->name.empty()) return Fail("Cluster blueprint name is required");
  if (spec->blueprint->version.empty()) return Fail("Cluster blueprint version is required");
  if (spec->type.empty()) return Fail("Cluster Type is required");
  // The project list matters only while sharing is switched on.
  if (spec->sharing && spec->sharing->enabled && spec->sharing->projects.empty())
    return Fail("Gke Cluster sharing is enabled but Projects list is empty.");
  // The settings are optional here: a spec without them passes, so the null message of the next
  // overload is not reached from this path.
  if (spec->config) return Validate(spec->config.get());
  return {};
}

// Presence of the main parts and the version come first, then the contents of location and
// network, then rules that span several parts. The later rules dereference what the earlier ones
// have proved to be there, so moving a check up can turn an error message into a null dereference.
VoidResult Validate(const GkeConfig* cfg) {
  if (!cfg) return Fail("GKE Config is required");
  if (cfg->name.empty()) return Fail("GKE Config: Cluster Name is required");
  if (!IsValidResourceName(cfg->name)) return Fail(NamePatternMessage("GKE Config: "));
  if (cfg->project.empty()) return Fail("GKE Config: GCP Project Name is required");
  if (!cfg->location) return Fail("GKE Config Location type is required.");
  const std::string& version = cfg->controlPlaneVersion;
  if (version.empty()) return Fail("GKE Config ControlPlaneVersion is required.");
  // The lookup has three outcomes: no entry means unsupported, an entry of false means deprecated,
  // and true lets the version through. Keys match exactly, so "1.30.2" is unsupported although
  // "1.30" is accepted.
  auto supported = gkeK8sVersions(version);
  if (!supported) return Fail(Sprintf("Kubernetes version %s is currently not supported.", version));
  if (!*supported) return Fail(Sprintf("Kubernetes version %s is deprecated. Please upgrade to a supported version.", version));
  // Presence of the network is settled before the contents of the location are checked. The access
  // lookup further down depends on it.
  if (!cfg->network) return Fail("GKE Config Network config is required.");
  if (auto r = Validate(cfg->location.get()); !r) return r;
  if (auto r = Validate(cfg->network.get()); !r) return r;
  // States the group rule itself instead of calling the GkeSecurity overload, which holds the same
  // condition and text; a change to one needs the other. An absent security record passes.
  if (cfg->security && cfg->security->enableGoogleGroupsforRBAC && cfg->security->securityGroup.empty())
    return Fail("GKE GoogleGroupsforRBAC is enabled. Security Group is required.");
  if (cfg->feature) {
    if (auto r = Validate(cfg->feature.get()); !r) return r;
  }
  auto csi_needed = isK8sVersion125OrHigher(version);
  // A version that cannot be compared gives the helper's own error, not one of the messages here.
  if (!csi_needed) return std::unexpected(csi_needed.error());
  // An absent feature record counts as the driver being off.
  if (*csi_needed && (!cfg->feature || !cfg->feature->enableComputeEnginePersistentDiskCSIDriver))
    return Fail("when control plane version is 1.25+ Enable Compute Engine Persistent Disk CSI Driver is mandatory");
  auto before_129 = isK8sVersion128OrLower(version);
  if (!before_129) return std::unexpected(before_129.error());
  // The network is known to be present by now, while access and its private cluster are tested
  // again. The privacy setting is not consulted, so the subnet name counts for this rule in a
  // public cluster too.
  const GkeNetworkAccess* access = cfg->network->networkAccess.get();
  if (*before_129 && access && access->privateCluster && !access->privateCluster->privateEndpointSubnetworkName.empty())
    return Fail("Private endpoint subnet is supported on k8s version 1.29 or later");
  if (cfg->nodePools.empty()) return Fail("GKE Config NodePool config is required.");
  for (size_t i = 0; i < cfg->nodePools.size(); ++i) {
    // The list stores records by value, so a null entry is marked beside it. Passing a null
    // pointer for such an entry makes the pool's own check report missing data.
    if (auto r = Validate(cfg->NodePoolsEntryIsNull(i) ? nullptr : &cfg->nodePools[i]); !r) return r;
  }
  // Runs after the pools' own checks. A name is listed once per repetition: three pools named
  // pool-1 give "pool-1,pool-1".
  if (auto dup = utils::RepeatedNames(cfg->nodePools, [](const GkeNodePool& np) -> std::string_view { return np.name; }))
    return Fail(Sprintf("GKE Config: found duplicate nodepools names (%v)", *dup));
  // Starts true and is cleared by a pool without metadata or without taints. The earlier refusal
  // of an empty pool list matters here, since no pools at all would otherwise count as all
  // tainted.
  bool every_pool_tainted = true;
  for (const GkeNodePool& np : cfg->nodePools) {
    if (!np.nodeMetadata || np.nodeMetadata->nodeTaints.empty()) every_pool_tainted = false;
  }
  if (every_pool_tainted)
    return Fail(
        "GKE Config: All nodepools have taints configured. At least one nodepool should not have taints configured so "
        "tovik-pods can be scheduled. This limitation is temporary until we add support tolerations");
  // An absent security record counts as workload identity being off.
  if (cfg->feature && cfg->feature->enableBackupforGKE && (!cfg->security || !cfg->security->enableWorkloadIdentity))
    return Fail("BackupforGKE is enabled. EnableWorkloadIdentity is required.");
  if (!cfg->resourceLabels.empty()) return ValidateResourceLabels(cfg->resourceLabels);
  return {};
}

VoidResult Validate(const GkeLocation* loc) {
  if (!loc) return Fail("GKE Location is required.");
  if (loc->type.empty()) return Fail("GKE Location Type is required");
  bool zonal = EqualFold(loc->type, "zonal");
  if (!zonal && !EqualFold(loc->type, "regional")) return Fail("GKE Location Type is invalid. Should be zonal or regional");
  // A zonal location needs just its zone; a region record that is also present is not examined,
  // even if incomplete.
  if (zonal) {
    if (loc->zone.empty()) return Fail("GKE Location Type is zonal. Zone name is required");
    return {};
  }
  if (!loc->region) return Fail("GKE Location Type is regional. Region config is required");
  return Validate(loc->region.get());
}

VoidResult Validate(const GkeRegion* region) {
  if (!region) return Fail("GKE Location Type Regional is required.");
  if (region->region.empty()) return Fail("GKE Location Type Regional: Region name is required.");
  // A regional location needs a zone as well as the region name.
  if (region->zone.empty()) return Fail("GKE Location Type Regional: Zone name in the region is required.");
  return {};
}

VoidResult Validate(const GkeNetwork* net) {
  if (!net) return Fail("GKE Network: network config is required");
  if (net->name.empty()) return Fail("GKE Network: Network name is required");
  if (net->nodeSubnetName.empty()) return Fail("GKE Network: Nodesubnet name is required");
  if (!net->networkAccess) return Fail("GKE Network: Network Access config is required");
  // Both ends are allowed: 8 and 256 pass, 7 and 257 fail. An absent value passes.
  if (net->maxPodsPerNode && (*net->maxPodsPerNode < 8 || *net->maxPodsPerNode > 256))
    return Fail("GKE Node Networking: MaximumPodsPerNode config is invalid. Should be between 8 and 256.");
  // Must run before the private rules below: it guarantees that a private network has its private
  // cluster record, which they dereference without a test.
  if (auto r = Validate(net->networkAccess.get()); !r) return r;
  if (EqualFold(net->networkAccess->privacy, "private")) {
    if (!net->enableVPCNativeTraffic)
      return Fail("GKE Network: Enable VPC Native Traffic false is invalid when Network Access is private.");
    // With the external address switched off, at least one authorised network has to be listed.
    if (!net->networkAccess->privateCluster->enableAccessControlPlaneExternalIP &&
        net->enableControlPlaneAuthorizedNetworks.empty())
      return Fail(
          "GKE Private Cluster: If Access Control Plane ExternalIP is disabled, Control Plane Authorized Networks must be "
          "enabled");
  }
  // Entries are checked for public and private clusters alike, with null entries passed on as
  // missing records.
  for (size_t i = 0; i < net->enableControlPlaneAuthorizedNetworks.size(); ++i) {
    const GkeControlPlaneAuthorizedNetwork* an = &net->enableControlPlaneAuthorizedNetworks[i];
    if (auto r = Validate(net->EnableControlPlaneAuthorizedNetworksEntryIsNull(i) ? nullptr : an); !r) return r;
  }
  const std::string& dp = net->dataPlaneV2;
  const std::string& policy = net->networkPolicy;
  bool advanced = EqualFold(dp, "ADVANCED_DATAPATH");
  bool calico = EqualFold(policy, "CALICO");
  // From here on a data plane value that is not empty is known to be ADVANCED_DATAPATH, in
  // whatever letter case.
  if (!dp.empty() && !advanced) return Fail("GKE Network: DataPlaneV2 config is invalid. Should be ADVANCED_DATAPATH");
  if (!dp.empty() && net->networkPolicyConfig)
    return Fail("GKE Network: dataplane V2 and network policy config cannot be enabled at the same time");
  if (calico && !net->networkPolicyConfig)
    return Fail("GKE Network: network policy config is required when network policy is enabled");
  if (!policy.empty() && !calico) return Fail("GKE Network: NetworkPolicy config is invalid. Should be CALICO");
  if (!dp.empty() && !policy.empty())
    return Fail("GKE Network: dataplane V2 and network policy cannot be enabled at the same time");
  // An empty data plane value also counts as not enabled, so either switch alone fails without it.
  if (!advanced && (net->enableDataPlaneV2Metrics || net->enableDataPlaneV2Observability))
    return Fail("GKE Network: data plane V2 must be enabled for using metrics and observability");
  if (advanced && !net->enableVPCNativeTraffic)
    return Fail("GKE Network: Enable VPC Native Traffic must be true when data plane V2 is enabled");
  // One range is enough to demand VPC native traffic; both may be left empty.
  if ((!net->podAddrRange.empty() || !net->serviceAddrRange.empty()) && !net->enableVPCNativeTraffic)
    return Fail("GKE Network: Enable VPC Native Traffic false is invalid when podAddrRange or serviceAddrRange is specified");
  if (!net->podAddrRange.empty()) {
    // The smaller number is the larger block: /9 and /21 pass, /8 is too large and /22 too small.
    if (auto r = ValidateRange(net->podAddrRange, "GKE Network: invalid Pod Address range CIDR block value", 9, 21,
                               "GKE Network: invalid cidrblock(mask size must be between /9 and /21 bits)");
        !r)
      return r;
  }
  if (!net->serviceAddrRange.empty()) {
    return ValidateRange(net->serviceAddrRange, "GKE Network: invalid service address range CIDR block value", 16, 27,
                         "GKE Network: invalid cidrblock(mask size must be between /16 and /27 bits)");
  }
  return {};
}

VoidResult Validate(const GkeNetworkAccess* access) {
  if (!access) return Fail("GKE Network Access config is required.");
  if (access->privacy.empty()) return Fail("GKE Network Access Privacy type is required");
  bool is_private = EqualFold(access->privacy, "private");
  if (!is_private && !EqualFold(access->privacy, "public"))
    return Fail("GKE Network Access Privacy is invalid. Should be public or private");
  if (!is_private) return {};  // a public cluster's private-cluster record is not looked at
  if (!access->privateCluster) return Fail("GKE Network Access Privacy is private. Private Cluster config is required");
  return Validate(access->privateCluster.get());
}

VoidResult Validate(const GkePrivateCluster* pc) {
  if (!pc) return Fail("GKE Privacy setting data is required");
  bool has_range = !pc->controlPlaneIPRange.empty();
  // Fails when both are set (true equals true) and when neither is (false equals false), so
  // exactly one has to be given.
  if (has_range == !pc->privateEndpointSubnetworkName.empty())
    return Fail(
        "GKE Private Cluster: either Control Plane IP range and Private Endpoint Subnetwork Name must be set, but not "
        "both.");
  // Acts on an explicit false; when the switch is absent, the range is accepted.
  if (has_range && pc->enablePrivateNodes && !*pc->enablePrivateNodes)
    return Fail("GKE Private Cluster: Enable Private Nodes must be enabled when Control Plane IP Range is used.");
  if (has_range && !utils::ParseCIDR(pc->controlPlaneIPRange))
    return Fail("GKE Private Cluster: Control Plane IP range should be a valid CIDR");
  // The rules' own checks come before the search for repeated names, so a null or nameless rule is
  // reported as such and not as a duplicate.
  for (size_t i = 0; i < pc->firewallRules.size(); ++i) {
    if (auto r = Validate(pc->FirewallRulesEntryIsNull(i) ? nullptr : &pc->firewallRules[i]); !r) return r;
  }
  if (auto dup = utils::RepeatedNames(pc->firewallRules, [](const GkeFirewallRule& r) -> std::string_view { return r.name; }))
    return Fail(Sprintf("GKE Private Cluster: Firewall rules [%v] have duplicate names", *dup));
  return {};
}

VoidResult Validate(const GkeFirewallRule* rule) {
  if (!rule) return Fail("GKE Firewall Rule data is required");
  const std::string& name = rule->name;
  // The name is checked first because nearly every later message quotes it.
  if (name.empty()) return Fail("GKE Firewall Rule Name is required");
  if (!IsValidResourceName(name)) return Fail(NamePatternMessage("GKE Firewall Rule Name: "));
  if (!EqualFold(rule->action, "ALLOW") && !EqualFold(rule->action, "DENY"))
    return Fail(Sprintf("Invalid GKE Firewall Rule: Action %v for firewallRule %s", rule->action, name));
  bool ingress = EqualFold(rule->direction, "INGRESS");
  if (!ingress && !EqualFold(rule->direction, "EGRESS"))
    return Fail(Sprintf("Invalid GKE Firewall Rule: Direction %v for firewallRule %s", rule->direction, name));
  // Zero and 65535 are both valid, and an absent priority passes.
  if (rule->priority && (*rule->priority < 0 || *rule->priority > 65535))
    return Fail(Sprintf("GKE Firewall Rule: Priority %v for firewallRule %s should be between 0 and 65535",
                        *rule->priority, name));
  // A range list given empty counts as given.
  bool has_sources = record::IsPresent(*rule, 9), has_destinations = record::IsPresent(*rule, 4);
  // Presence is asked by field number, 9 for the source ranges and 4 for the destination ranges.
  // Ingress takes sources and refuses destinations, egress the reverse; a list given empty
  // satisfies the first half and violates the second.
  if (ingress) {
    if (!has_sources) return Fail(Sprintf("GKE Firewall Rule: Source Ranges is required for firewallRule %s", name));
    if (has_destinations)
      return Fail(Sprintf("GKE Firewall Rule: Destination Ranges is not required for firewallRule %s", name));
  } else {
    if (!has_destinations)
      return Fail(Sprintf("GKE Firewall Rule: Destination Ranges is required for firewallRule %s", name));
    if (has_sources) return Fail(Sprintf("GKE Firewall Rule: Source Ranges is not required for firewallRule %s", name));
  }
  // Both lists can be run without looking at the direction, since the list that does not belong is
  // absent by now and an empty list passes.
  if (auto r = ValidateRanges(rule->sourceRanges, "Source", name); !r) return r;
  if (auto r = ValidateRanges(rule->destinationRanges, "Destination", name); !r) return r;
  if (rule->rules.empty()) return Fail(Sprintf("GKE Firewall Rule: Rules is required for firewallRule %s", name));
  for (const Rules& entry : rule->rules) {
    const std::string& protocol = entry.protocol;
    if (protocol.empty()) return Fail(Sprintf("GKE Firewall Rule: Protocol is required for firewallRule %s", name));
    if (!Matches(protocol, internal::ProtocolPattern()))
      return Fail(Sprintf("GKE Firewall Rule: Invalid Protocol %v for firewallRule %s", protocol, name));
    // Exact comparison is enough, because the pattern has already refused "TCP" in capitals.
    // Protocols without ports, such as icmp, pass when the port list is empty.
    if (!entry.ports.empty() && protocol != "tcp" && protocol != "udp")
      return Fail(Sprintf(
          "GKE Firewall Rule: Ports is only applicable for the UDP or TCP protocol. Invalid firewallRule %s", name));
    for (const std::string& port : entry.ports) {
      if (!isValidPort(port)) return Fail(Sprintf("GKE Firewall Rule: Invalid Port %v for firewallRule %s", port, name));
    }
  }
  return {};
}

VoidResult Validate(const GkeControlPlaneAuthorizedNetwork* an) {
  if (!an) return Fail("GKE Control Plane Authorized Network data is required.");
  if (an->authorizedNetworkCIDR.empty()) return Fail("GKE Control Plane Authorized Network CIDR is required.");
  // The parser's own message is dropped here, unlike in ValidateRanges.
  if (!utils::ParseCIDR(an->authorizedNetworkCIDR))
    return Fail("GKE Control Plane Authorized Network CIDR should be a valid CIDR");
  return {};
}

VoidResult Validate(const GkeSecurity* sec) {
  if (!sec) return Fail("GKE Security data is required");
  if (sec->enableGoogleGroupsforRBAC && sec->securityGroup.empty())
    return Fail("GKE GoogleGroupsforRBAC is enabled. Security Group is required.");
  return {};
}

VoidResult Validate(const GkeFeature* feature) {
  if (!feature) return Fail("GKE Feature data is required");
  // The component list is read only while its switch is on: an empty list is then an error, and
  // with the switch off even unknown names pass.
  if (feature->enableCloudLogging) {
    if (feature->cloudLoggingComponents.empty()) return Fail("CloudLogging is enabled. Components list is required.");
    for (const std::string& c : feature->cloudLoggingComponents) {
      if (!internal::Contains(internal::CloudLoggingComponents(), c))
        return Fail(Sprintf("GKE Feature: %s is not valid Cloud Logging Component", c));
    }
  }
  if (feature->enableCloudMonitoring) {
    if (feature->cloudMonitoringComponents.empty())
      return Fail("CloudMonitoring is enabled. Components list is required.");
    // Monitoring has its own list of names: WORKLOADS, for one, is refused here.
    for (const std::string& c : feature->cloudMonitoringComponents) {
      if (!internal::Contains(internal::CloudMonitoringComponents(), c))
        return Fail(Sprintf("GKE Feature: %s is not valid Cloud Monitoring Component", c));
    }
  }
  return {};
}

}  // namespace tkctl::types::infra::v2::gkecommon
