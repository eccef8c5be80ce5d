// The GKE configuration between the hub Cluster and the provider document in the stored v2
// cluster's spec.config: one function per sub-record and direction, each called as (target,
// source), with tables of the fields both directions copy as they are. The hub to stored ones
// that can fail return the error of the first invalid taint.
#include <string_view>
#include <tuple>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"
#include "utils/unicode/unicode.h"

namespace tkctl::hub::storage::infra::clusterconversion::gke {
namespace {

namespace doc = ::tkctl::types::infra::v2::gkecommon;
using utils::unicode::EqualFold;


// Shared by ConvertFromHub and ConvertToHub, so null arguments read the same in either direction.
constexpr std::string_view kNilPointers = "convertor invoked with nil pointers";

// The fields whose names differ between the two sides, copied as they are in both directions:
// {hub field, document field}. The same-named ones are copied by name.
constexpr auto kNetworkRenames = std::tuple{
    std::pair{&infrapb::GkeNetwork::subnetName, &doc::GkeNetwork::nodeSubnetName},
    std::pair{&infrapb::GkeNetwork::enableVPCNativetraffic, &doc::GkeNetwork::enableVPCNativeTraffic},
    std::pair{&infrapb::GkeNetwork::podAddressRange, &doc::GkeNetwork::podAddrRange},
    std::pair{&infrapb::GkeNetwork::serviceAddressRange, &doc::GkeNetwork::serviceAddrRange},
};
// With a single entry, std::tuple with braces would deduce from the pair itself and give a tuple
// of two member pointers; make_tuple keeps it a tuple holding one pair, the shape the other tables
// have.
constexpr auto kSecurityRenames = std::make_tuple(
    std::pair{&infrapb::GkeSecurity::enableGoogleGroupsForRbac, &doc::GkeSecurity::enableGoogleGroupsforRBAC});
constexpr auto kFeatureRenames = std::tuple{
    std::pair{&infrapb::GkeFeatures::enableManagedServicePrometheus, &doc::GkeFeature::enableManagedServiceforPrometheus},
    std::pair{&infrapb::GkeFeatures::enableBackupForGke, &doc::GkeFeature::enableBackupforGKE},
};

// The flag is spelt differently on each side, so this overload pair lets the one CopySecurity
// template read it from whichever type is the source.
bool GroupsForRbac(const infrapb::GkeSecurity& s) { return s.enableGoogleGroupsForRbac; }
bool GroupsForRbac(const doc::GkeSecurity& s) { return s.enableGoogleGroupsforRBAC; }

// The security group only with Google groups for RBAC; the logging and monitoring components
// only with their feature on. Both directions.
template <class T, class S>
void CopySecurity(T& out, const S& in) {
  // The group is left out of the copy by name because that copy would carry it over even with the
  // flag off. Note the argument order: CopySameNamed takes the source first, CopyFields the target
  // first.
  CopySameNamed(in, out, {"securityGroup"});
  CopyFields(out, in, kSecurityRenames);
  if (GroupsForRbac(in)) out.securityGroup = in.securityGroup;
}
template <class T, class S>
void CopyFeatures(T& out, const S& in) {
  CopySameNamed(in, out, {"cloudLoggingComponents", "cloudMonitoringComponents"});
  CopyFields(out, in, kFeatureRenames);
  // The switch is read from the source, so with enableCloudLogging false a source list of
  // components is left behind and the target's list stays as it was. Monitoring follows its own
  // switch independently.
  if (in.enableCloudLogging) out.cloudLoggingComponents = in.cloudLoggingComponents;
  if (in.enableCloudMonitoring) out.cloudMonitoringComponents = in.cloudMonitoringComponents;
}

// ----- hub to stored -------------------------------------------------------------------------

record::Ptr<doc::GkeProxy> ConvertFromHubGkeProxy(const infrapb::ClusterSpec& spec, utils::Result<void>& err) {
  // Returns an empty pointer both when there is no proxy and when the proxy is refused; err is
  // what tells the two apart, so the caller has to look at it before going on.
  if (!spec.proxy) return {};
  const auto& p = *spec.proxy;
  if (!p.enabled) {
    err = utils::Fail(
        "when proxy enabled is set to false, proxy object should not be sent in cluster spec inorder to avoid "
        "inconsistencies");
    return {};
  }
  return SameNamed<doc::GkeProxy>(p);
}

void ConvertFromHubGkeLocation(doc::GkeLocation& out, const infrapb::GkeLocation& in) {
  CopySameNamed(in, out);  // the type (the default locations are a record on one side, a list on the other)
  // The document has no enabled flag, just the list of zones, so a disabled record is dropped
  // together with its zones. ConvertToHubGkeLocation rebuilds the flag from the list being
  // non-empty.
  if (in.defaultNodeLocations && in.defaultNodeLocations->enabled) out.defaultNodeLocations = in.defaultNodeLocations->zones;
  if (EqualFold(in.type, "Zonal")) out.zone = in.zonal->zone;
  if (EqualFold(in.type, "Regional")) {
    // A regional type gets its region record even when the hub sent no regional details; it is
    // then left empty.
    auto& r = out.region.emplace();
    if (in.regional) CopySameNamed(*in.regional, r);  // region, zone
  }
}

void ConvertFromHubGkeFirewallRule(doc::GkeFirewallRule& out, const infrapb::FirewallRule& in) {
  CopySameNamed(in, out);  // the rules with their protocols and ports too
  // The document's priority is optional while the hub's is a plain number, so it is set by hand. A
  // hub priority of 0 is therefore stored as a present 0.
  out.priority = in.priority;
}

void ConvertFromHubGkePrivateCluster(doc::GkePrivateCluster& out, const infrapb::GkePrivateCluster& in) {
  CopySameNamed(in, out, {"firewallRules"});
  out.enablePrivateNodes = in.enablePrivateNodes;  // always written, false included
  // The rules are kept out of the copy by name above because each needs its priority set by
  // ConvertFromHubGkeFirewallRule.
  for (const auto& r : in.firewallRules) ConvertFromHubGkeFirewallRule(out.firewallRules.emplace_back(), r);
}

void ConvertFromHubGkeAccess(doc::GkeNetworkAccess& out, const infrapb::GkeAccess& in) {
  out.privacy = in.type;
  // The type decides, not the presence of the record: private details sent with another type are
  // not stored, while a private type without details still gets an empty privateCluster. Case does
  // not matter, so "Private" matches too.
  if (EqualFold(in.type, "private")) {
    auto& p = out.privateCluster.emplace();
    if (in.private_) ConvertFromHubGkePrivateCluster(p, *in.private_);
  }
}

void ConvertFromHubGkeNetwork(doc::GkeNetwork& out, const infrapb::GkeNetwork& in) {
  CopySameNamed(in, out);
  CopyFields(out, in, kNetworkRenames);
  // Zero stands for "not given" on the hub side, so it is not assigned to the optional field; a
  // value such as 110 is.
  if (in.maxPodsPerNode > 0) out.maxPodsPerNode = in.maxPodsPerNode;
  if (in.access) ConvertFromHubGkeAccess(out.networkAccess.emplace(), *in.access);
  // As with the default locations, the stored form is just the list. A disabled network loses its
  // entries, and an enabled one without entries stores nothing, so it comes back as absent.
  if (in.controlPlaneAuthorizedNetwork && in.controlPlaneAuthorizedNetwork->enabled) {
    for (const auto& n : in.controlPlaneAuthorizedNetwork->authorizedNetwork)
      out.enableControlPlaneAuthorizedNetworks.push_back(
          doc::GkeControlPlaneAuthorizedNetwork{.authorizedNetworkName = n.name, .authorizedNetworkCIDR = n.cidr});
  }
}

void ConvertFromHubGpuDriverInstallation(doc::GPUDriverInstallation& out, const infrapb::GPUDriverInstallation& in) {
  CopySameNamed(in, out);  // the type
  // The driver details are stored under the google-managed type alone; sent with another type they
  // are left out, and the type itself is still copied.
  if (EqualFold(in.type, "google-managed") && in.googleManaged)
    out.googleManagedDriverInstallation = SameNamed<doc::GPUGoogleManagedDriverInstallation>(*in.googleManaged);
}

void ConvertFromHubGkeAccelerator(doc::GkeNodeAccelerator& out, const infrapb::GkeNodeAccelerator& in) {
  CopySameNamed(in, out, {"acceleratorSharing"});  // the type and partition size
  // Count is optional in the document, so it is assigned explicitly and a 0 from the hub is stored
  // as a present 0.
  out.count = in.count;
  if (in.acceleratorSharing)
    out.acceleratorSharing = doc::GPUAcceleratorSharing{.strategy = in.acceleratorSharing->strategy,
                                                        .maxSharedClients = in.acceleratorSharing->maxSharedClients};
  if (in.gpuDriverInstallation) ConvertFromHubGpuDriverInstallation(out.driverInstallation.emplace(), *in.gpuDriverInstallation);
}

void ConvertFromHubGkeNodeMachineConfig(doc::GkeNodeMachineConfig& out, const infrapb::GkeNodeMachineConfig& in) {
  CopySameNamed(in, out, {"reservationAffinity", "accelerators"});  // the image, machine and disk types
  out.bootDiskSize = in.bootDiskSize;
  // The affinity is a plain member of the document but an optional record in the hub. When the hub
  // has none, the document's member keeps its defaults, and the way back tells by the empty
  // consumeReservationType that there was none.
  if (in.reservationAffinity) CopySameNamed(*in.reservationAffinity, out.reservationAffinity);
  for (const auto& a : in.accelerators) ConvertFromHubGkeAccelerator(out.accelerators.emplace_back(), a);
}

// Only the three Kubernetes effects, spelt exactly, after surrounding blanks; the text itself is
// stored as given.
utils::Result<void> ConvertFromHubGkeNodeTaint(doc::GkeNodeTaint& out, const infrapb::GkeNodeTaint& in) {
  // Trimming serves the comparison alone. " NoSchedule " passes and is stored with its blanks,
  // which ConvertToHubGkeNodeTaint trims again; "noschedule" is refused here although that
  // function would accept it from a document.
  std::string_view effect = utils::unicode::TrimBlanks(in.effect);
  if (effect != "NoSchedule" && effect != "PreferNoSchedule" && effect != "NoExecute")
    return utils::Fail("GKE Node Taint: Expected valid taint effects (`NoExecute`,`PreferNoSchedule`,`NoSchedule`) . Got " +
                       in.effect);
  CopySameNamed(in, out);
  return {};
}

utils::Result<void> ConvertFromHubGkeNodeMetadata(doc::GkeNodeMetadata& out, const infrapb::GkeNodeMetadata& in) {
  for (const auto& l : in.kubernetesLabels) out.kubernetesLabels.push_back(SameNamed<doc::GkeKubernetesLabel>(l));
  for (const auto& m : in.gceInstanceMetadata)
    out.gceInstanceMetadata.push_back(SameNamed<doc::GkeGCEInstanceMetadata>(m));
  for (const auto& t : in.nodeTaints) {
    // The entry is added before the check, so on failure the list ends with an unfilled taint. The
    // error has to travel up and the half-built document be given up, as ConvertFromHub does.
    if (auto r = ConvertFromHubGkeNodeTaint(out.nodeTaints.emplace_back(), t); !r) return r;
  }
  return {};
}

utils::Result<void> ConvertFromHubGkeNodeUpgradeSettings(doc::GkeNodeUpgradeSettings& out,
                                                         const infrapb::GkeNodeUpgradeSettings& in) {
  CopySameNamed(in, out);  // the strategy
  // One settings record at most is stored, the one matching the strategy. With strategy "surge"
  // and both records sent, the surge numbers are kept and the blue-green ones left out.
  if (EqualFold(in.strategy, "SURGE") && in.surge) {
    out.surgeSettings = doc::NodeSurgeSettings{.maxSurge = in.surge->maxSurge, .maxUnavailable = in.surge->maxUnavailable};
  } else if (EqualFold(in.strategy, "BLUE_GREEN") && in.blueGreen) {
    out.blueGreenSettings = doc::NodeBlueGreenSettings{.nodePoolSoakDuration = in.blueGreen->nodePoolSoakDuration,
                                                       .batchNodeCount = in.blueGreen->batchNodeCount,
                                                       .batchSoakDuration = in.blueGreen->batchSoakDuration};
  }
  // No path here fails; the result type just lets the node pool conversion handle this step like
  // the metadata one.
  return {};
}

utils::Result<void> ConvertFromHubGkeNodePool(doc::GkeNodePool& out, const infrapb::GkeNodePool& in) {
  // The name, node version and resource labels by name; the size is optional in the document.
  CopySameNamed(in, out, {"autoScaling", "machineConfig", "management", "upgradeSettings"});
  out.size = in.size;
  // Despite its singular name, zone holds the whole list of zones, and it is filled just when the
  // locations are enabled.
  if (in.nodeLocations && in.nodeLocations->enabled) out.zone = in.nodeLocations->zones;
  if (in.autoScaling)
    out.autoScaling = doc::GkeNodePoolAutoscale{.minNodes = in.autoScaling->minNodes, .maxNodes = in.autoScaling->maxNodes};
  if (in.machineConfig) ConvertFromHubGkeNodeMachineConfig(out.machineConfig.emplace(), *in.machineConfig);
  if (in.networking) {
    auto& n = out.nodeNetworking.emplace();
    // The networking record is made whenever the hub has one, but a pod limit of 0 leaves the
    // limit unset, so the tags can be stored on their own.
    if (in.networking->maxPodsPerNode > 0) n.maxPodsPerNode = in.networking->maxPodsPerNode;
    n.networkTags = in.networking->networkTags;
  }
  if (in.security) out.nodeSecurity = SameNamed<doc::GkeNodeSecurity>(*in.security);
  if (in.metadata) {
    // A bad taint ends the conversion of this pool at once, with management and upgrade settings
    // not yet converted.
    if (auto r = ConvertFromHubGkeNodeMetadata(out.nodeMetadata.emplace(), *in.metadata); !r) return r;
  }
  if (in.management) out.management = SameNamed<doc::GkeNodeManagement>(*in.management);
  if (in.upgradeSettings) {
    if (auto r = ConvertFromHubGkeNodeUpgradeSettings(out.upgradeSettings.emplace(), *in.upgradeSettings); !r) return r;
  }
  return {};
}

// Converts the whole GKE part of the spec. The nested records that share a name on both sides are
// excluded from the copy by name and go through their own functions, since their fields differ in
// name, in being optional or in depending on a switch.
utils::Result<void> ConvertFromGkeV3ConfigObjectHub(doc::GkeConfig& out, const infrapb::GkeV3ConfigObject& in) {
  // The control plane version, the pre-bootstrap commands and the resource labels by name.
  CopySameNamed(in, out, {"location", "network", "security", "nodePools"});
  out.project = in.gcpProject;
  if (in.location) ConvertFromHubGkeLocation(out.location.emplace(), *in.location);
  if (in.network) ConvertFromHubGkeNetwork(out.network.emplace(), *in.network);
  if (in.security) CopySecurity(out.security.emplace(), *in.security);
  if (in.features) CopyFeatures(out.feature.emplace(), *in.features);
  for (const auto& p : in.nodePools) {
    // Pools are converted in order and the first failing one stops the loop: with three pools and
    // a bad taint in the second, the third is not looked at.
    if (auto r = ConvertFromHubGkeNodePool(out.nodePools.emplace_back(), p); !r) return r;
  }
  return {};
}

// ----- stored to hub -------------------------------------------------------------------------

void ConvertToHubGkeLocation(infrapb::GkeLocation& out, const doc::GkeLocation& in) {
  CopySameNamed(in, out);  // the type
  // The enabled flag is rebuilt from the list: zones a and b come back as enabled with those two,
  // while an empty list gives no record at all.
  if (!in.defaultNodeLocations.empty())
    out.defaultNodeLocations = infrapb::GkeDefaultNodeLocation{.enabled = true, .zones = in.defaultNodeLocations};
  if (EqualFold(in.type, "Zonal")) out.zonal = infrapb::GkeZonalCluster{.zone = in.zone};
  if (EqualFold(in.type, "Regional")) {
    // Mirrors the other direction: a regional type yields a regional record even if the document
    // has no region.
    auto& r = out.regional.emplace();
    if (in.region) CopySameNamed(*in.region, r);  // region, zone
  }
}

void ConvertTOHubGkeFirewallRules(infrapb::FirewallRule& out, const doc::GkeFirewallRule& in) {
  CopySameNamed(in, out);  // the rules with their protocols and ports too
  // The hub field cannot express "absent", so a missing priority reads as 0, the same as a stored
  // 0.
  out.priority = in.priority.value_or(0);
}

void ConvertToHubGkePrivateCluster(infrapb::GkePrivateCluster& out, const doc::GkePrivateCluster& in) {
  CopySameNamed(in, out, {"firewallRules"});
  // When the document lacks the flag, the hub field is left as it was instead of being set to
  // false here.
  if (in.enablePrivateNodes) out.enablePrivateNodes = *in.enablePrivateNodes;
  for (const auto& r : in.firewallRules) ConvertTOHubGkeFirewallRules(out.firewallRules.emplace_back(), r);
}

void ConvertToHubGkeNetworkAccess(infrapb::GkeAccess& out, const doc::GkeNetworkAccess& in) {
  out.type = in.privacy;
  // Unlike ConvertFromHubGkeAccess, this goes by the presence of the record and does not look at
  // the privacy text.
  if (in.privateCluster) ConvertToHubGkePrivateCluster(out.private_.emplace(), *in.privateCluster);
}

void ConvertToHubGkeNetwork(infrapb::GkeNetwork& out, const doc::GkeNetwork& in) {
  CopySameNamed(in, out);
  CopyFields(out, in, kNetworkRenames);
  // Assigned just when the document has a limit, so an absent one leaves the hub's field alone and
  // is skipped again on the way back if that field is 0.
  if (in.maxPodsPerNode) out.maxPodsPerNode = *in.maxPodsPerNode;
  auto& access = out.access.emplace();  // always made, empty when the document has none
  if (in.networkAccess) ConvertToHubGkeNetworkAccess(access, *in.networkAccess);
  // A non-empty list is the document's way of saying the feature is on, so enabled is set here
  // rather than read.
  if (!in.enableControlPlaneAuthorizedNetworks.empty()) {
    auto& cpan = out.controlPlaneAuthorizedNetwork.emplace();
    cpan.enabled = true;
    for (const auto& n : in.enableControlPlaneAuthorizedNetworks)
      cpan.authorizedNetwork.push_back(infrapb::GkeAuthorizedNetwork{.name = n.authorizedNetworkName, .cidr = n.authorizedNetworkCIDR});
  }
}

void ConvertToHubGkeNodeDriverInstallation(infrapb::GPUDriverInstallation& out, const doc::GPUDriverInstallation& in) {
  CopySameNamed(in, out);  // the type
  if (EqualFold(in.type, "google-managed") && in.googleManagedDriverInstallation)
    out.googleManaged = SameNamed<infrapb::GPUGoogleManagedDriverInstallation>(*in.googleManagedDriverInstallation);
}

void ConvertToHubGkeNodeAccelerator(infrapb::GkeNodeAccelerator& out, const doc::GkeNodeAccelerator& in) {
  CopySameNamed(in, out, {"acceleratorSharing"});
  out.count = in.count.value_or(0);
  if (in.acceleratorSharing)
    out.acceleratorSharing = infrapb::GkeAcceleratorSharing{.strategy = in.acceleratorSharing->strategy,
                                                            .maxSharedClients = in.acceleratorSharing->maxSharedClients.value_or(0)};
  if (in.driverInstallation) ConvertToHubGkeNodeDriverInstallation(out.gpuDriverInstallation.emplace(), *in.driverInstallation);
}

void ConvertToHubGkeNodeMachineConfig(infrapb::GkeNodeMachineConfig& out, const doc::GkeNodeMachineConfig& in) {
  CopySameNamed(in, out, {"reservationAffinity", "accelerators"});
  out.bootDiskSize = in.bootDiskSize.value_or(0);
  // An empty reservation type means there was no affinity, so no hub record is made; a reservation
  // name stored without a type is not carried over.
  if (!in.reservationAffinity.consumeReservationType.empty())
    out.reservationAffinity = infrapb::GkeNodeReservationAffinity{
        .consumeReservationType = in.reservationAffinity.consumeReservationType,
        .reservationName = in.reservationAffinity.reservationName};
  for (const auto& a : in.accelerators) ConvertToHubGkeNodeAccelerator(out.accelerators.emplace_back(), a);
}

// The document's effect, blanks trimmed, in any of its spellings; anything else is "unknown".
void ConvertToHubGkeNodeTaint(infrapb::GkeNodeTaint& out, const doc::GkeNodeTaint& in) {
  // Each row maps four exact spellings to the one the hub uses. The comparison is case-sensitive:
  // " NO_EXECUTE " is trimmed and becomes "NoExecute", but "No_Execute" matches no spelling and
  // stays "unknown".
  static constexpr struct {
    std::string_view effect;
    std::string_view spellings[4];
  } kEffects[] = {
      {"NoSchedule", {"NoSchedule", "noschedule", "NOSCHEDULE", "NO_SCHEDULE"}},
      {"NoExecute", {"NoExecute", "noexecute", "NOEXECUTE", "NO_EXECUTE"}},
      {"PreferNoSchedule", {"PreferNoSchedule", "prefernoschedule", "PREFERNOSCHEDULE", "PREFER_NO_SCHEDULE"}},
  };
  CopySameNamed(in, out, {"effect"});  // key, value
  // Set before the search, so that a match overwrites it and a search without one leaves it. No
  // spelling occurs in two rows, so the loops can run on after a match without changing the
  // outcome.
  out.effect = "unknown";
  std::string_view effect = utils::unicode::TrimBlanks(in.effect);
  for (const auto& e : kEffects)
    for (std::string_view s : e.spellings)
      if (effect == s) out.effect = std::string(e.effect);
}

void ConvertToHubGkeNodeMetada(infrapb::GkeNodeMetadata& out, const doc::GkeNodeMetadata& in) {
  for (const auto& l : in.kubernetesLabels) out.kubernetesLabels.push_back(SameNamed<infrapb::GkeKubernetesLabel>(l));
  for (const auto& m : in.gceInstanceMetadata)
    out.gceInstanceMetadata.push_back(SameNamed<infrapb::GkeGCEInstanceMetadata>(m));
  // Taints cannot fail in this direction: an unrecognised effect becomes "unknown" instead of an
  // error, so a stored cluster stays readable. Sent back to ConvertFromHub, that value would be
  // refused.
  for (const auto& t : in.nodeTaints) ConvertToHubGkeNodeTaint(out.nodeTaints.emplace_back(), t);
}

void ConvertToHubGkeNodeUpgradeSettings(infrapb::GkeNodeUpgradeSettings& out, const doc::GkeNodeUpgradeSettings& in) {
  CopySameNamed(in, out);  // the strategy
  // The strategy picks the record, as when storing, and missing numbers read as 0 and missing
  // durations as empty strings. A settings record that does not match the strategy is passed over.
  if (EqualFold(in.strategy, "SURGE") && in.surgeSettings) {
    out.surge = infrapb::GkeNodeSurgeSettings{.maxSurge = in.surgeSettings->maxSurge.value_or(0),
                                              .maxUnavailable = in.surgeSettings->maxUnavailable.value_or(0)};
  } else if (EqualFold(in.strategy, "BLUE_GREEN") && in.blueGreenSettings) {
    const auto& b = *in.blueGreenSettings;
    out.blueGreen = infrapb::GkeNodeBlueGreenSettings{.nodePoolSoakDuration = b.nodePoolSoakDuration.value_or(""),
                                                      .batchNodeCount = b.batchNodeCount.value_or(0),
                                                      .batchSoakDuration = b.batchSoakDuration.value_or("")};
  }
}

void ConvertToHubGkeNodePool(infrapb::GkeNodePool& out, const doc::GkeNodePool& in) {
  CopySameNamed(in, out, {"autoScaling", "machineConfig", "management", "upgradeSettings"});  // as above
  out.size = in.size.value_or(0);
  // Enabled is implied by the list having zones, the counterpart of storing zones just for enabled
  // locations.
  if (!in.zone.empty()) out.nodeLocations = infrapb::GkeNodeLocation{.enabled = true, .zones = in.zone};
  if (in.autoScaling)
    out.autoScaling = infrapb::GkeNodeAutoScale{.minNodes = in.autoScaling->minNodes.value_or(0),
                                                .maxNodes = in.autoScaling->maxNodes.value_or(0)};
  if (in.machineConfig) ConvertToHubGkeNodeMachineConfig(out.machineConfig.emplace(), *in.machineConfig);
  // An absent pod limit reads as 0, and the other direction leaves 0 unset, so "no limit given"
  // survives a round trip.
  if (in.nodeNetworking)
    out.networking = infrapb::GkeNodeNetworking{.maxPodsPerNode = in.nodeNetworking->maxPodsPerNode.value_or(0),
                                                .networkTags = in.nodeNetworking->networkTags};
  if (in.nodeSecurity) out.security = SameNamed<infrapb::GkeNodeSecurity>(*in.nodeSecurity);
  if (in.nodeMetadata) ConvertToHubGkeNodeMetada(out.metadata.emplace(), *in.nodeMetadata);
  // A management record with autoUpgrade off is read as no record, so storing an explicit false
  // and reading it back gives an absent management.
  if (in.management && in.management->autoUpgrade) out.management = infrapb::GkeNodeManagement{.autoUpgrade = true};
  if (in.upgradeSettings) ConvertToHubGkeNodeUpgradeSettings(out.upgradeSettings.emplace(), *in.upgradeSettings);
}

// The counterpart of ConvertFromGkeV3ConfigObjectHub, excluding the same nested records from the
// copy by name. It returns nothing because none of the steps it calls reports an error.
void ConvertToHubGkeV3ConfigObject(infrapb::GkeV3ConfigObject& out, const doc::GkeConfig& in) {
  CopySameNamed(in, out, {"location", "network", "security", "nodePools"});  // as above
  out.gcpProject = in.project;
  if (in.location) ConvertToHubGkeLocation(out.location.emplace(), *in.location);
  if (in.network) ConvertToHubGkeNetwork(out.network.emplace(), *in.network);
  if (in.security) CopySecurity(out.security.emplace(), *in.security);
  if (in.feature) CopyFeatures(out.features.emplace(), *in.feature);
  for (const auto& p : in.nodePools) ConvertToHubGkeNodePool(out.nodePools.emplace_back(), p);
}

}  // namespace


// Builds the provider document in a local, marshals it to YAML and writes the stored cluster last,
// so an error on the way leaves the stored cluster as it was. The hub spec is required; metadata,
// blueprint, sharing, proxy and the gke record may be absent.
utils::Result<void> ConvertFromHub(v2::Cluster* stored, const infrapb::Cluster* hub) {
  if (stored == nullptr || hub == nullptr || !hub->spec) return utils::Fail(std::string(kNilPointers));
  const infrapb::ClusterSpec& spec = *hub->spec;
  doc::GkeClusterConfig d;
  d.apiVersion = doc::kAPIVersion;
  d.kind = hub->kind;
  if (hub->metadata) {
    const auto& md = *hub->metadata;
    auto& m = d.metadata.emplace();
    CopySameNamed(md, m, {"annotations"});  // name, description, project, labels
    // Annotations from the hub are stored as they are, and then no description entry is added.
    // Without any, a single entry carrying the description is made, even if the description is
    // empty.
    if (!md.annotations.empty()) {
      m.annotations = md.annotations;
    } else {
      m.annotations = {{std::string(kDescriptionKey), md.description}};
    }
  }
  auto& s = d.spec.emplace();
  s.cloudCredentials = spec.cloudCredentials;
  s.type = "Gke";
  // The blueprint record is made even when the hub sends none, and is then left empty.
  auto& bp = s.blueprint.emplace();
  if (spec.blueprint) CopySameNamed(*spec.blueprint, bp);  // name, version
  if (spec.blueprintConfig) return utils::Fail("use blueprint in cluster spec. blueprintConfig is deprecated for GKE clusters");
  if (spec.sharing) {
    // A disabled sharing record is refused rather than dropped, as the proxy is; to store no
    // sharing, the caller leaves the record out.
    if (!spec.sharing->enabled)
      return utils::Fail(
          "when sharing enabled is set to false, sharing object should not be sent in cluster spec inorder to avoid "
          "inconsistencies");
    auto& sh = s.sharing.emplace();
    sh.enabled = true;
    for (const auto& p : spec.sharing->projects) sh.projects.push_back(SameNamed<doc::GkeSharingProject>(p));
  }
  auto& config = s.config.emplace();
  if (hub->metadata) {
    // Name and description are stored in the config as well as in the document's metadata.
    // ConvertToHub reads the description from the config, so this copy is the one that comes back.
    config.name = hub->metadata->name;
    config.description = hub->metadata->description;
  }
  // Starts as success and is overwritten just when the proxy is refused, so it must be tested
  // before the config is filled any further.
  utils::Result<void> proxy_err;
  config.proxy = ConvertFromHubGkeProxy(spec, proxy_err);
  if (!proxy_err) return proxy_err;
  if (spec.gke) {
    if (auto r = ConvertFromGkeV3ConfigObjectHub(config, *spec.gke); !r) return r;
  }
  auto yaml = MarshalDocument(d);
  if (!yaml) return utils::Fail("failed to marshal gke config struct in convertor " + yaml.error().Text());
  // The type and the document are set together once marshalling has succeeded, so the stored
  // cluster does not end up marked as GKE with an older config.
  stored->spec.clusterType = v2::ClusterType::Gke;
  stored->spec.config = std::move(*yaml);
  return {};
}

// Parses the YAML in the stored spec.config and rebuilds the hub spec from it. Of the hub metadata
// just the description is filled here. A document that cannot be parsed, or that has no spec, is
// logged and returned as an error before the hub is touched.
utils::Result<void> ConvertToHub(infrapb::Cluster* hub, const v2::Cluster* stored, common::liblog::Logger& log) {
  if (hub == nullptr || stored == nullptr) return utils::Fail(std::string(kNilPointers));
  // An empty document that was given is read, and fails for want of a spec.
  if (!record::IsPresent(stored->spec, 2)) return utils::Fail("convertor invoked with nil config");
  doc::GkeClusterConfig d;
  if (auto r = UnmarshalDocument(d, stored->spec.config); !r) {
    log.Error("failed to unmarshal gke config in convertor", {{"err", r.error().Text()}});
    return utils::Fail("failed to unmarshal gke config in convertor " + r.error().Text());
  }
  // Parsing can succeed without producing a spec, for instance on an empty document, so this is
  // checked separately before the spec is dereferenced.
  if (!d.spec) {
    log.Error("gke storage spec is nil after unmarshal");
    return utils::Fail("gke storage spec is nil after unmarshal");
  }
  const doc::GkeClusterSpec& s = *d.spec;
  const doc::GkeConfig& config = *s.config;  // an absent config reads as an empty one
  hub->metadata.emplace().description = config.description;
  infrapb::ClusterSpec& spec = hub->spec.emplace();
  spec.cloudCredentials = s.cloudCredentials;
  // Cleared first, then filled for an enabled proxy alone. A stored disabled proxy thus reads as
  // none, which matters because ConvertFromHub would refuse a record with enabled false.
  spec.proxy.reset();
  if (config.proxy && config.proxy->enabled) spec.proxy = SameNamed<infrapb::ClusterProxy>(*config.proxy);
  if (s.blueprint) spec.blueprint = SameNamed<infrapb::ClusterBlueprint>(*s.blueprint);
  // Same rule as for the proxy: sharing that is stored but disabled comes back as absent, so the
  // result can be stored again.
  spec.sharing.reset();
  if (s.sharing && s.sharing->enabled) {
    auto& sh = spec.sharing.emplace();
    sh.enabled = true;
    for (const auto& p : s.sharing->projects) sh.projects.push_back(SameNamed<infrapb::Projects>(p));
  }
  ConvertToHubGkeV3ConfigObject(OnlyConfig(spec, &infrapb::ClusterSpec::gke), config);
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::gke
