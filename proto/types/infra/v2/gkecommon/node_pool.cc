// The GKE node pool checks: name and version, size, autoscaling, machine configuration with
// reservation affinity and accelerators, node networking, node metadata, management and
// upgrade settings, resource labels.
#include <charconv>
#include <limits>

#include "proto/types/infra/v2/gkecommon/tables.h"
#include "proto/types/infra/v2/gkecommon/validation.h"
#include "utils/strings.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace {

using internal::EqualFold;
using internal::Sprintf;
using utils::Fail;

// Checks one node pool and its nested records, stopping at the first broken rule and returning its
// message, so the order of the tests decides which of several faults is reported. The pool's check
// reads its own members first, then goes down into autoscaling, machine configuration, networking,
// metadata and upgrade settings; the machine configuration's check goes on to its accelerators.
// Rules that need members of two records sit with the record that holds both, such as Kubernetes
// version against GPU driver. The nested checks can also be called alone, so some repeat a
// presence test that their caller has made. Nothing is changed or kept between calls.
constexpr const char* kCountMessage = "GKE Node Accelerator: when Accelerator is specified, Count must be at least 1.";

// The Google-managed driver version of an accelerator; empty without that record.
std::string_view ManagedVersion(const GPUDriverInstallation& di) {
  // The view points into `di` and lasts no longer than that text. An empty result doesn't tell a
  // missing record from an empty version, so a caller that needs separate messages tests the
  // record first.
  return di.googleManagedDriverInstallation ? std::string_view(di.googleManagedDriverInstallation->version) : "";
}

// True only when driverInstallation is present, so callers may dereference it afterwards. Letter
// case doesn't count: "Google-Managed" is a match too.
bool GoogleManaged(const GkeNodeAccelerator& acc) {
  return acc.driverInstallation && EqualFold(acc.driverInstallation->type, "google-managed");
}

// The seconds of a soak duration (its text without the final "s"): a signed decimal number,
// 0 when the text is none, the nearest 64-bit limit when it is beyond them.
int64_t SoakSeconds(std::string_view duration) {
  // Both callers have seen the final "s" before they call, so the character dropped here is that
  // one: "3600s" becomes "3600".
  std::string_view text = duration.substr(0, duration.size() - 1);
  bool negative = !text.empty() && text[0] == '-';
  // The sign is taken off by hand because from_chars accepts no "+" and, for an unsigned type, no
  // "-". Only one sign goes: "+-5" leaves "-5", which then fails to parse and reads as 0.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty()) return 0;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text: "1.5" stops at the dot and reads as 0. On overflow
  // from_chars still moves past all the digits, so a long number followed by other text also gives
  // 0, while 99999999999999999999 alone goes on to be clamped below.
  if (end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return 0;
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  // The negative side reaches one further than the positive, hence the 1 added to the bound.
  // Numbers that fit 64 unsigned bits but not the signed range are caught by comparing `v`, larger
  // ones by `ec`.
  if (ec == std::errc::result_out_of_range || v > kMax + (negative ? 1 : 0))
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  // The negation is done in unsigned arithmetic, where it wraps: a magnitude of 2^63 becomes the
  // lowest int64_t, while negating it as a signed value would overflow.
  return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

}  // namespace

// A null pool is an ordinary failure, not a precondition. The last loop relies on earlier steps:
// by then the version is known to be supported and machineConfig is known to be there.
VoidResult Validate(const GkeNodePool* np) {
  if (!np) return Fail("GKE Node Pool data is required");
  if (np->name.empty()) return Fail("GKE Node Pool Name is required");
  if (!IsValidResourceName(np->name)) return Fail(NamePatternMessage("GKE Node Pool Name: "));
  const std::string& version = np->nodeVersion;
  if (version.empty()) return Fail("GKE Node Pool version is required");
  // Two levels of answer: no value means the version is unknown, and a value of false means it is
  // known but deprecated. The tests have 1.25 for the first and 1.28 for the second.
  auto supported = gkeK8sVersions(version);
  if (!supported) return Fail(Sprintf("Kubernetes version %s is currently not supported.", version));
  if (!*supported) return Fail(Sprintf("Kubernetes version %s is deprecated. Please upgrade to a supported version.", version));
  // An absent size fails, while 0 is a valid size; the range is 0 to 1000 with both ends included.
  // The size isn't compared with the autoscaling bounds, so 1000 passes in a pool that scales from
  // 1 to 5.
  if (!np->size || *np->size < 0 || *np->size > 1000) return Fail("GKE Node Pool Size is invalid");
  if (np->autoScaling) {
    if (auto r = Validate(np->autoScaling.get()); !r) return r;
  }
  // Unlike autoscaling, networking and metadata, which are skipped when absent, this record is
  // required. The accelerator loop further down dereferences it without another test.
  if (!np->machineConfig) return Fail("GKE NodePool MachineConfig is required.");
  if (auto r = Validate(np->machineConfig.get()); !r) return r;
  if (np->nodeNetworking) {
    if (auto r = Validate(*np->nodeNetworking); !r) return r;
  }
  if (np->nodeMetadata) {
    if (auto r = Validate(*np->nodeMetadata); !r) return r;
  }
  // Only the absence of the settings is judged here. When they are given, their contents are
  // checked next, whatever the management record says.
  if (np->management && np->management->autoUpgrade && !np->upgradeSettings)
    return Fail("GKE NodePool: upgradeSettings cannot be nil if auto-upgrade is enabled");
  if (np->upgradeSettings) {
    if (auto r = Validate(*np->upgradeSettings); !r) return r;
  }
  // This rule joins the pool's version with a driver found inside its machine configuration, so it
  // stands here, where both can be seen. Accelerators with a driver of another type are passed
  // over.
  for (const GkeNodeAccelerator& acc : np->machineConfig->accelerators) {
    if (!GoogleManaged(acc)) continue;
    auto too_old = isK8sVersion127OrLower(version);
    // The version test can itself fail; its error is handed on as the result of this check instead
    // of being read as "not too old".
    if (!too_old) return std::unexpected(too_old.error());
    if (*too_old)
      return Fail(Sprintf(
          "GKE Config: Nodepool %q has gpu type %q with google-managed driver installation. But Google-managed GPU "
          "driver installation is not available in Kubernetes Engine version %q.",
          np->name, acc.type, version));
  }
  // The last rule, so its result is the result of the whole check.
  if (!np->resourceLabels.empty()) return ValidateResourceLabels(np->resourceLabels);
  return {};
}

// Both bounds must be present, since the comparisons below dereference them. 0 and 0 passes, 3 and
// 2 fails with the MaxNodes message, and a negative minimum is reported before the maximum is
// looked at.
VoidResult Validate(const GkeNodePoolAutoscale* as) {
  if (!as) return Fail("GKE Node Pool Autoscale config is nil");
  if (!as->minNodes || !as->maxNodes)
    return Fail("GKE Node Pool: Autoscale is enabled but minNodes and maxNodes not configured");
  if (*as->minNodes < 0) return Fail("GKE Node Pool Cluster Autoscale: MinNodes is invalid.");
  if (*as->maxNodes < 0 || *as->maxNodes < *as->minNodes) return Fail("GKE Node Pool Cluster Autoscale: MaxNodes is invalid.");
  return {};
}

// Works in two passes: first the chosen strategy's own record and members must be present, then
// the values of each record given are checked, including one that belongs to the other strategy.
VoidResult Validate(const GkeNodeUpgradeSettings& us) {
  const std::string supported = internal::Joined(internal::UpgradeStrategies());
  if (us.strategy.empty())
    return Fail(Sprintf("GKE Upgrade Settings: Specify upgrade strategy. Supported values: %s", supported));
  // The match is exact, so "surge" is refused. The branches below depend on this test: whatever
  // isn't "SURGE" is treated as blue-green, so a strategy added to the list would need a branch of
  // its own.
  if (!internal::Contains(internal::UpgradeStrategies(), us.strategy))
    return Fail(Sprintf("GKE Upgrade Settings: Unsupported upgrade strategy %s. Supported values: %s", us.strategy,
                        supported));
  if (us.strategy == "SURGE") {
    if (!us.surgeSettings) return Fail("GKE Upgrade Settings: upgradeSettings.surgeSettings is required");
    // Presence has to be tested here because the surge check counts an absent member as 0: a
    // maxUnavailable of 1 without maxSurge would pass there.
    if (!us.surgeSettings->maxSurge)
      return Fail("GKE Upgrade Surge Settings: upgradeSettings.surgeSettings.maxSurge is required");
    if (!us.surgeSettings->maxUnavailable)
      return Fail("GKE Upgrade Surge Settings: upgradeSettings.surgeSettings.maxUnavailable is required");
  } else {
    if (!us.blueGreenSettings) return Fail("GKE Upgrade Settings: upgradeSettings.blueGreenSettings is required");
    const NodeBlueGreenSettings& bg = *us.blueGreenSettings;
    // When several members are absent, the message names the first in this order: batch count,
    // batch soak, pool soak.
    if (!bg.batchNodeCount)
      return Fail("GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.batchNodeCount is required");
    if (!bg.batchSoakDuration)
      return Fail("GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.batchSoakDuration is required");
    if (!bg.nodePoolSoakDuration)
      return Fail("GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.nodePoolSoakDuration is required");
  }
  // Whatever the strategy, a given settings record is checked.
  if (us.surgeSettings) {
    if (auto r = Validate(*us.surgeSettings); !r) return r;
  }
  if (us.blueGreenSettings) return Validate(*us.blueGreenSettings);
  return {};
}

VoidResult Validate(const NodeSurgeSettings& surge) {
  int64_t max_surge = surge.maxSurge.value_or(0), max_unavailable = surge.maxUnavailable.value_or(0);
  // Tested before the signs, so past this line at least one of the two isn't 0.
  if (max_surge == 0 && max_unavailable == 0)
    return Fail("Nodepool Surge Settings: Maximum surge can't be set to 0 if maximum unavailable is set to 0");
  if (max_surge < 0) return Fail("Nodepool Surge Settings: Maximum surge can't be negative");
  if (max_unavailable < 0) return Fail("Nodepool Surge Settings: Maximum unavailable can't be negative");
  // Both are at least 0 here: a sum past the 64-bit range is past the limit too.
  int64_t sum = 0;
  // The overflow flag is needed beside the comparison: two values of INT64_MAX wrap to -2, which
  // is under the limit. An ordinary case is 15 and 6, whose sum of 21 exceeds 20.
  if (__builtin_add_overflow(max_surge, max_unavailable, &sum) || sum > internal::kMaxSurgePlusUnavailable)
    return Fail(Sprintf("Nodepool Surge Settings: Sum of max surge and max unavailable values cannot exceed %d",
                        internal::kMaxSurgePlusUnavailable));
  return {};
}

// An absent count reads as 0 and passes; absent durations read as empty text and fail on the
// missing "s". The pool's duration is checked completely before the batch's, so its message comes
// first when both are bad.
VoidResult Validate(const NodeBlueGreenSettings& bg) {
  if (bg.batchNodeCount.value_or(0) < 0) return Fail("Nodepool BlueGreen Settings: Batch node count can't be negative");
  std::string_view pool_soak = bg.nodePoolSoakDuration ? std::string_view(*bg.nodePoolSoakDuration) : "";
  if (!pool_soak.ends_with('s')) return Fail("Nodepool BlueGreen Settings: Nodepool Soak duration must end with s");
  int64_t pool_seconds = SoakSeconds(pool_soak);
  // The limit itself passes: 604800s is accepted and 604801s is not. A number too large for 64
  // bits arrives as the highest int64_t and so gets this message, not the one about negative
  // values.
  if (pool_seconds > internal::kMaxSoakSeconds)
    return Fail(Sprintf("Nodepool Upgrade BlueGreen Settings: Maximum NodePoolSoakDuration is %ds", internal::kMaxSoakSeconds));
  if (pool_seconds < 0) return Fail("Nodepool BlueGreen Settings: Node pool soak duration can't be negative");
  std::string_view batch_soak = bg.batchSoakDuration ? std::string_view(*bg.batchSoakDuration) : "";
  if (!batch_soak.ends_with('s')) return Fail("Nodepool Upgrade BlueGreen Settings: Batch soak duration must end with s");
  int64_t batch_seconds = SoakSeconds(batch_soak);
  if (batch_seconds > internal::kMaxSoakSeconds)
    return Fail(Sprintf("Nodepool Upgrade BlueGreen Settings: Maximum BatchSoakDuration is %ds", internal::kMaxSoakSeconds));
  if (batch_seconds < 0) return Fail("Nodepool BlueGreen Settings: Batch soak duration can't be negative");
  return {};
}

// The accelerators come after the machine's own members and are taken in list order, each one
// checked completely before the next.
VoidResult Validate(const GkeNodeMachineConfig* mc) {
  if (!mc) return Fail("GKE Node Machine Config is nil");
  if (mc->imageType.empty()) return Fail("GKE Node Machine Config: ImageType is required");
  if (mc->machineType.empty()) return Fail("GKE Node MachineConfig: MachineType is required.");
  if (mc->bootDiskType.empty()) return Fail("GKE Node MachineConfig: BootDiskType is required.");
  // An absent size passes; 9 fails and 10 passes.
  if (mc->bootDiskSize && *mc->bootDiskSize < 10) return Fail("GKE Node MachineConfig: BootDiskSize must be at least 10 GB. ");
  // Empty text means that no reservation type was chosen, which is valid: the second pool of the
  // tests' document has an empty reservationAffinity.
  const std::string& reservation = mc->reservationAffinity.consumeReservationType;
  if (!reservation.empty()) {
    if (!internal::ContainsFold(internal::ReservationTypes(), reservation))
      return Fail(Sprintf("GKE Node MachineConfig: Invalid consume reservation type %q. Choose from %s.", reservation,
                          internal::Joined(internal::ReservationTypes())));
    // Letter case is ignored here as in the list test above, so "SPECIFIC" needs a reservation
    // name as well.
    if (EqualFold(reservation, "specific") && mc->reservationAffinity.reservationName.empty())
      return Fail("GKE Node MachineConfig: ReservationName is required when reservation type is specific");
  }
  for (const GkeNodeAccelerator& acc : mc->accelerators) {
    // GoogleManaged must come before the version test, as it guards the dereference of
    // driverInstallation. The image type is compared exactly, the version without regard to case.
    if (mc->imageType == "UBUNTU_CONTAINERD" && GoogleManaged(acc) &&
        EqualFold(ManagedVersion(*acc.driverInstallation), "LATEST"))
      return Fail(Sprintf("GKE Node MachineConfig: Image type %q can't be used with google managed version %q",
                          mc->imageType, ManagedVersion(*acc.driverInstallation)));
    // Must stay ahead of the compatibility test, which dereferences the count. Only presence is
    // settled here; the range is left to the accelerator's own check.
    if (!acc.count) return Fail(kCountMessage);
    // Asked before the accelerator's own check, so a count of 0 that doesn't fit the machine is
    // reported as incompatible, not as too small. On n1-standard-4 four nvidia-tesla-t4 pass and
    // eight fail.
    if (!isGPUTypeCompatible(mc->machineType, acc.type, *acc.count))
      return Fail(Sprintf("GKE Node MachineConfig: Machine type %q is not compatible with given GPU type %q and count %q",
                          mc->machineType, acc.type, std::to_string(*acc.count)));
    if (auto r = Validate(acc); !r) return r;
  }
  return {};
}

// Tests the count again because it can be called without a machine configuration, whose check
// would have caught an absent one. Compatibility with a machine type isn't judged here.
VoidResult Validate(const GkeNodeAccelerator& acc) {
  if (acc.type.empty()) return Fail("GKE Node Accelerator: when Accelerator is specified, Type is required.");
  if (!acc.count || *acc.count < 1) return Fail(kCountMessage);
  // An empty partition size means that no partition is asked for. Otherwise only the GPU type is
  // judged, not the text of the size.
  if (!acc.gpuPartitionSize.empty() && !internal::Contains(internal::MultiInstanceGpuTypes(), acc.type))
    return Fail(Sprintf("GKE Node Accelerator: Running multi-instance GPUs is not supported on GPU type %q", acc.type));
  if (acc.acceleratorSharing) {
    if (auto r = Validate(acc.acceleratorSharing.get()); !r) return r;
  }
  if (!acc.driverInstallation)
    return Fail("GKE Node Accelerator: when Accelerator is specified, DriverInstallation is required.");
  const GPUDriverInstallation& di = *acc.driverInstallation;
  if (di.type.empty()) return Fail("GKE Node Accelerator: when Accelerator is specified, DriverInstallation Type is required.");
  // The exact lower-case type first; a type in other letter case only meets the last rule.
  if (di.type == "google-managed") {
    // Tested before the version is read, so that a missing record gets its own message; an empty
    // version in a record that is present falls to the list test below.
    if (!di.googleManagedDriverInstallation)
      return Fail("GKE Node Accelerator: when `google-managed` DriverInstallation is specified, version is required.");
    if (!internal::ContainsFold(internal::DriverVersions(), ManagedVersion(di)))
      return Fail(Sprintf("GKE Node Accelerator: Invalid DriverInstallation Type %q. Choose from %s.", ManagedVersion(di),
                          internal::Joined(internal::DriverVersions())));
  }
  bool google = EqualFold(di.type, "google-managed");
  if (!google && !EqualFold(di.type, "user-managed"))
    return Fail(
        "GKE Node Accelerator: when Accelerator is specified, DriverInstallation Type must be either Google-managed or "
        "User-managed.");
  // Matters only for spellings such as "Google-Managed": the exact lower-case type has already had
  // its version matched against the list.
  if (google && ManagedVersion(di).empty())
    return Fail("GKE Node Accelerator: when DriverInstallation is specified as Google-managed, Version is required.");
  return {};
}

VoidResult Validate(const GPUAcceleratorSharing* sharing) {
  if (!sharing) return Fail("GKE Node Accelerator Sharing: AcceleratorSharing is nil");
  if (sharing->strategy.empty()) return Fail("GKE Node Accelerator Sharing: Strategy is required.");
  // Both ends are included, and an absent number counts as out of range.
  if (!sharing->maxSharedClients || *sharing->maxSharedClients < 2 || *sharing->maxSharedClients > 48)
    return Fail("GKE Node Accelerator Sharing: Max Shared Clients per GPU should be between 2 and 48.");
  return {};
}

VoidResult Validate(const GkeNodeNetworking& nn) {
  // Absent is valid; 8 and 256 themselves pass.
  if (nn.maxPodsPerNode && (*nn.maxPodsPerNode < 8 || *nn.maxPodsPerNode > 256))
    return Fail("GKE Node Networking: MaximumPodsPerNode config is invalid. Should be between 8 and 256.");
  // The written return type makes the lambda give a view of the tag itself; a deduced one would
  // give a copy of the string. The result holds a value only when some tag repeats.
  if (auto dup = utils::RepeatedNames(nn.networkTags, [](const std::string& t) -> std::string_view { return t; }))
    return Fail(Sprintf("GKE Networking: found duplicate network tags (%v)", *dup));
  return {};
}

VoidResult Validate(const GkeNodeMetadata& md) {
  for (const GkeKubernetesLabel& label : md.kubernetesLabels) {
    if (auto r = Validate(label); !r) return r;
  }
  // Only keys are compared, so two labels with one key and different values are a repeat. Each
  // label has been checked by now, so an empty key is reported as missing, not as repeated.
  if (auto dup = utils::RepeatedNames(md.kubernetesLabels, [](const GkeKubernetesLabel& l) -> std::string_view { return l.key; }))
    return Fail(Sprintf("GKE Kubernetes Label: found duplicate labels (%v)", *dup));
  for (const GkeNodeTaint& taint : md.nodeTaints) {
    if (auto r = Validate(taint); !r) return r;
  }
  // One key with two effects is a repeat too.
  if (auto dup = utils::RepeatedNames(md.nodeTaints, [](const GkeNodeTaint& t) -> std::string_view { return t.key; }))
    return Fail(Sprintf("GKE Node Taint: found duplicate taints (%v)", *dup));
  // Each entry is checked alone; keys aren't compared, so a repeated key passes.
  for (const GkeGCEInstanceMetadata& entry : md.gceInstanceMetadata) {
    if (auto r = Validate(entry); !r) return r;
  }
  return {};
}

VoidResult Validate(const GkeKubernetesLabel& label) {
  if (label.key.empty()) return Fail("GKE kubernetesLabel: Key is required.");
  if (label.value.empty()) return Fail("GKE kubernetesLabel: Value is required.");
  return {};
}

VoidResult Validate(const GkeGCEInstanceMetadata& entry) {
  if (entry.key.empty()) return Fail("GKE GCE Instance Metadata: Key is required.");
  if (entry.value.empty()) return Fail("GKE GCE Instance Metadata: Value is required.");
  return {};
}

VoidResult Validate(const GkeNodeTaint& taint) {
  if (taint.effect.empty()) return Fail("GKE Node Taint: Effect is required.");
  // Blanks around the effect are ignored for the comparison only, and the record keeps its text.
  // An effect made of blanks alone gets past the emptiness test above and fails the list below.
  std::string_view effect = utils::unicode::TrimBlanks(taint.effect);
  if (effect != "NoSchedule" && effect != "PreferNoSchedule" && effect != "NoExecute")
    return Fail("GKE Node Taint: Expected valid taint effects (`NoExecute`,`PreferNoSchedule`,`NoSchedule`)");
  if (taint.key.empty()) return Fail("GKE Node Taint: Key is required.");
  return {};
}

}  // namespace tkctl::types::infra::v2::gkecommon
