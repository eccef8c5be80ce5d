// The GKE node pool checks: name, version and size, autoscaling, upgrade settings with surge
// and blue-green settings, machine configuration with reservation affinity and accelerators,
// node networking, metadata and taints, on tables of changed valid documents.
#include "proto/types/infra/v2/gkecommon/gke_test_support.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace {

using testing::ErrText;
using testing::ExpectCases;
using testing::Gpu;
using testing::GpuPool;
using testing::Machine;
using testing::Pool;

// Runs tables of single changes to the valid document through the whole-document check and
// compares the exact message, or empty text for a pass. As the checks stop at the first fault,
// many rows also fix the order of the rules. Helpers turn a change of one record into a change of
// the document: OnPool reaches the first pool, which has autoscaling, auto-upgrade and surge
// settings, and others reach the second, which has the GPU, the taint and blue-green settings.
// Null pointers and bare records are given to the checks directly.
template <class F>
auto OnPool(F change) {
  // The change is captured by copy because the returned function runs later, inside ExpectCases,
  // when this parameter is gone.
  return [change](GkeClusterConfig& d) { change(Pool(d)); };
}

// The rows change the first pool, which starts with version 1.30, size 3 and autoscaling from 1 to
// 5, and so passes until a row spoils it.
TEST(GkeNodePool, NameVersionSizeAndAutoscaling) {
  // The cast picks the overload, since several checks take a pointer and a bare nullptr would be
  // ambiguous. The document's pool list holds records, not pointers, so the null case is tried
  // directly.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeNodePool*>(nullptr))), "GKE Node Pool data is required");
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeNodePoolAutoscale*>(nullptr))), "GKE Node Pool Autoscale config is nil");
  // Builds a change that writes both bounds, so a std::nullopt removes the document's own 1 or 5
  // instead of leaving it in place.
  auto scale = [](std::optional<int64_t> min, std::optional<int64_t> max) {
    return OnPool([min, max](GkeNodePool& p) {
      p.autoScaling.mutable_get()->minNodes = min;
      p.autoScaling.mutable_get()->maxNodes = max;
    });
  };
  // Rows on either side of a limit come in pairs: size 0 and 1000 pass, -1 and 1001 fail. Size
  // 1000 also lies outside the pool's autoscaling range of 1 to 5, which shows that the two aren't
  // compared. Removing upgradeSettings fails because the document asks for auto-upgrade; with the
  // management record removed as well, the same pool passes. The label row uses a key that starts
  // with a digit and expects the message of the resource label check, unchanged by the pool's
  // check.
  ExpectCases({
      {"name", OnPool([](GkeNodePool& p) { p.name.clear(); }), "GKE Node Pool Name is required"},
      {"name pattern", OnPool([](GkeNodePool& p) { p.name = "pool_1"; }), NamePatternMessage("GKE Node Pool Name: ")},
      {"version", OnPool([](GkeNodePool& p) { p.nodeVersion.clear(); }), "GKE Node Pool version is required"},
      {"unknown version", OnPool([](GkeNodePool& p) { p.nodeVersion = "1.25"; }),
       "Kubernetes version 1.25 is currently not supported."},
      {"deprecated version", OnPool([](GkeNodePool& p) { p.nodeVersion = "1.28"; }),
       "Kubernetes version 1.28 is deprecated. Please upgrade to a supported version."},
      {"size absent", OnPool([](GkeNodePool& p) { p.size.reset(); }), "GKE Node Pool Size is invalid"},
      {"size -1", OnPool([](GkeNodePool& p) { p.size = -1; }), "GKE Node Pool Size is invalid"},
      {"size 1001", OnPool([](GkeNodePool& p) { p.size = 1001; }), "GKE Node Pool Size is invalid"},
      {"size 0", OnPool([](GkeNodePool& p) { p.size = 0; }), ""},
      {"size 1000 beyond the autoscaling bounds", OnPool([](GkeNodePool& p) { p.size = 1000; }), ""},
      {"autoscale 0 and 0", scale(0, 0), ""},
      {"autoscale 3 and 2", scale(3, 2), "GKE Node Pool Cluster Autoscale: MaxNodes is invalid."},
      {"autoscale -1 and 5", scale(-1, 5), "GKE Node Pool Cluster Autoscale: MinNodes is invalid."},
      {"autoscale max negative", scale(0, -1), "GKE Node Pool Cluster Autoscale: MaxNodes is invalid."},
      {"autoscale min only", scale(1, std::nullopt),
       "GKE Node Pool: Autoscale is enabled but minNodes and maxNodes not configured"},
      {"machine config", OnPool([](GkeNodePool& p) { p.machineConfig.reset(); }), "GKE NodePool MachineConfig is required."},
      {"auto-upgrade without settings", OnPool([](GkeNodePool& p) { p.upgradeSettings.reset(); }),
       "GKE NodePool: upgradeSettings cannot be nil if auto-upgrade is enabled"},
      {"no auto-upgrade, no settings", OnPool([](GkeNodePool& p) { p.upgradeSettings.reset(); p.management.reset(); }), ""},
      {"pool resource labels", OnPool([](GkeNodePool& p) { p.resourceLabels["1abc"] = ""; }),
       R"(GKE Resource Labels: invalid key format: "1abc" (must start with lowercase letter or intl char, followed by lowercase letters, digits, underscores, or dashes))"},
  });
}

// Surge rows change the first pool and blue-green rows the second, because each pool carries
// settings for its own strategy only.
TEST(GkeNodePool, UpgradeSettings) {
  // Hands the first pool's upgrade settings to a change, so that a row can alter the strategy or
  // remove a whole settings record.
  auto upgrade = [](auto change) { return OnPool([change](GkeNodePool& p) { change(*p.upgradeSettings.mutable_get()); }); };
  // Writes both members each time, so a std::nullopt here stands for an absent member, which must
  // fail differently from a 0.
  auto surge = [](std::optional<int64_t> s, std::optional<int64_t> u) {
    return OnPool([s, u](GkeNodePool& p) {
      auto& ss = *p.upgradeSettings.mutable_get()->surgeSettings.mutable_get();
      ss.maxSurge = s;
      ss.maxUnavailable = u;
    });
  };
  // Works on the second pool, whose blue-green record is complete: a batch count of 1, 60s per
  // batch and 3600s for the pool. What a row leaves alone is valid, so the expected message comes
  // from the row's own change.
  auto blue_green = [](auto change) {
    return [change](GkeClusterConfig& d) { change(*GpuPool(d).upgradeSettings.mutable_get()->blueGreenSettings.mutable_get()); };
  };
  // Two rows remove more than they name: "no batch count" also drops the batch soak, and "no batch
  // soak" the pool soak, which fixes the order of the presence tests. The soak limit of 604800s is
  // 7 times 86400 seconds, yet "7d" fails because only a final "s" is accepted. The 20-digit
  // values don't fit 64 bits and must clamp to the limit on their own side, giving the maximum
  // message for the positive one and the negative message for the other. "+604801s" shows that a
  // plus sign is read as part of the number.
  ExpectCases({
      {"no strategy", upgrade([](GkeNodeUpgradeSettings& u) { u.strategy.clear(); }),
       "GKE Upgrade Settings: Specify upgrade strategy. Supported values: SURGE,BLUE_GREEN"},
      {"surge in lower case", upgrade([](GkeNodeUpgradeSettings& u) { u.strategy = "surge"; }),
       "GKE Upgrade Settings: Unsupported upgrade strategy surge. Supported values: SURGE,BLUE_GREEN"},
      {"no surge settings", upgrade([](GkeNodeUpgradeSettings& u) { u.surgeSettings.reset(); }),
       "GKE Upgrade Settings: upgradeSettings.surgeSettings is required"},
      {"no max surge", surge(std::nullopt, 1), "GKE Upgrade Surge Settings: upgradeSettings.surgeSettings.maxSurge is required"},
      {"no max unavailable", surge(1, std::nullopt),
       "GKE Upgrade Surge Settings: upgradeSettings.surgeSettings.maxUnavailable is required"},
      {"0 and 0", surge(0, 0), "Nodepool Surge Settings: Maximum surge can't be set to 0 if maximum unavailable is set to 0"},
      {"1 and 0", surge(1, 0), ""},
      {"10 and 10", surge(10, 10), ""},
      {"15 and 6", surge(15, 6), "Nodepool Surge Settings: Sum of max surge and max unavailable values cannot exceed 20"},
      {"sum past 64 bits", surge(INT64_MAX, INT64_MAX),
       "Nodepool Surge Settings: Sum of max surge and max unavailable values cannot exceed 20"},
      {"negative surge", surge(-1, 2), "Nodepool Surge Settings: Maximum surge can't be negative"},
      {"negative unavailable", surge(2, -1), "Nodepool Surge Settings: Maximum unavailable can't be negative"},
      {"blue-green settings of a surge pool still checked", upgrade([](GkeNodeUpgradeSettings& u) {
         // The first pool has no blue-green record in the valid document, so this line puts one
         // there while the strategy stays SURGE. Its absent batch count reads as 0 and passes,
         // which makes the ending of "7d" the first fault found.
         u.blueGreenSettings.mutable_get()->nodePoolSoakDuration = "7d";
       }), "Nodepool BlueGreen Settings: Nodepool Soak duration must end with s"},
      {"blue-green without settings", [](auto& d) { GpuPool(d).upgradeSettings.mutable_get()->blueGreenSettings.reset(); },
       "GKE Upgrade Settings: upgradeSettings.blueGreenSettings is required"},
      {"no batch count", blue_green([](NodeBlueGreenSettings& b) { b.batchNodeCount.reset(); b.batchSoakDuration.reset(); }),
       "GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.batchNodeCount is required"},
      {"no batch soak", blue_green([](NodeBlueGreenSettings& b) { b.batchSoakDuration.reset(); b.nodePoolSoakDuration.reset(); }),
       "GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.batchSoakDuration is required"},
      {"no pool soak", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration.reset(); }),
       "GKE Upgrade BlueGreen Settings: upgradeSettings.blueGreenSettings.nodePoolSoakDuration is required"},
      {"604800s", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "604800s"; }), ""},
      {"604801s", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "604801s"; }),
       "Nodepool Upgrade BlueGreen Settings: Maximum NodePoolSoakDuration is 604800s"},
      {"7d", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "7d"; }),
       "Nodepool BlueGreen Settings: Nodepool Soak duration must end with s"},
      {"-1s", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "-1s"; }),
       "Nodepool BlueGreen Settings: Node pool soak duration can't be negative"},
      {"1.5s reads as 0", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "1.5s"; }), ""},
      {"beyond 64 bits reads as the limit", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "99999999999999999999s"; }),
       "Nodepool Upgrade BlueGreen Settings: Maximum NodePoolSoakDuration is 604800s"},
      {"below 64 bits", blue_green([](NodeBlueGreenSettings& b) { b.nodePoolSoakDuration = "-99999999999999999999s"; }),
       "Nodepool BlueGreen Settings: Node pool soak duration can't be negative"},
      {"negative count", blue_green([](NodeBlueGreenSettings& b) { b.batchNodeCount = -1; }),
       "Nodepool BlueGreen Settings: Batch node count can't be negative"},
      {"batch soak ending", blue_green([](NodeBlueGreenSettings& b) { b.batchSoakDuration = "60"; }),
       "Nodepool Upgrade BlueGreen Settings: Batch soak duration must end with s"},
      {"batch soak too long", blue_green([](NodeBlueGreenSettings& b) { b.batchSoakDuration = "+604801s"; }),
       "Nodepool Upgrade BlueGreen Settings: Maximum BatchSoakDuration is 604800s"},
      {"batch soak negative", blue_green([](NodeBlueGreenSettings& b) { b.batchSoakDuration = "-60s"; }),
       "Nodepool BlueGreen Settings: Batch soak duration can't be negative"},
  });
  // Offered alone too: absent members count as 0 and as empty text.
  EXPECT_EQ(ErrText(Validate(NodeSurgeSettings{})),
            "Nodepool Surge Settings: Maximum surge can't be set to 0 if maximum unavailable is set to 0");
  // With nothing set, the batch count reads as 0 and passes, so the missing pool soak is the first
  // thing to fail.
  EXPECT_EQ(ErrText(Validate(NodeBlueGreenSettings{})), "Nodepool BlueGreen Settings: Nodepool Soak duration must end with s");
}

// The rows change the second pool: n1-standard-4 with four nvidia-tesla-t4, shared by time between
// 2 clients, with a Google-managed driver of version DEFAULT.
TEST(GkeNodePool, MachineConfigAndAccelerators) {
  // Direct calls again, because the checks that lead here from a pool test for a missing record
  // first, and so never pass a null pointer on.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeNodeMachineConfig*>(nullptr))), "GKE Node Machine Config is nil");
  EXPECT_EQ(ErrText(Validate(static_cast<const GPUAcceleratorSharing*>(nullptr))),
            "GKE Node Accelerator Sharing: AcceleratorSharing is nil");
  auto machine = [](auto change) { return [change](GkeClusterConfig& d) { change(Machine(d)); }; };
  auto gpu = [](auto change) { return [change](GkeClusterConfig& d) { change(Gpu(d)); }; };
  // Replaces the driver's type and its version record together. A version of std::nullopt leaves
  // no record at all, which isn't the same as a record with an empty version.
  auto driver = [](std::string type, std::optional<std::string> version) {
    return [type, version](GkeClusterConfig& d) {
      auto& di = *Gpu(d).driverInstallation.mutable_get();
      di.type = type;
      // Needed because the valid document already has a record with DEFAULT; without the reset,
      // the rows that want no record would keep that one.
      di.googleManagedDriverInstallation.reset();
      if (version) di.googleManagedDriverInstallation.mutable_get()->version = *version;
    };
  };
  // Joins two changes into one, applied in order, for rule breaks that need two members to be
  // altered at once.
  auto then = [](auto first, auto second) {
    return [first, second](GkeClusterConfig& d) {
      first(d);
      second(d);
    };
  };
  // Harmless alone, since the document's driver version is DEFAULT; it fails only together with a
  // version of LATEST.
  auto ubuntu = machine([](GkeNodeMachineConfig& m) { m.imageType = "UBUNTU_CONTAINERD"; });
  // Written out again because the constant in node_pool.cc is local to that file; a change to the
  // wording there has to be made here too.
  const std::string kCount = "GKE Node Accelerator: when Accelerator is specified, Count must be at least 1.";
  const std::string kSharing = "GKE Node Accelerator Sharing: Max Shared Clients per GPU should be between 2 and 48.";
  // Several rows fix the order of the rules. An absent count is reported even though the type
  // "none" is changed too, so presence comes before the compatibility test. A count of 0 on
  // machine type "x" gets the compatibility message, so that test comes before the range. The
  // exact type "google-managed" refuses version "stable", while "Google-Managed" accepts it,
  // because only the exact spelling is held to the version list; without a version, the two
  // spellings also give different messages. For sharing, 1, 49 and an absent number fail and 48
  // passes.
  ExpectCases({
      {"image type", machine([](GkeNodeMachineConfig& m) { m.imageType.clear(); }),
       "GKE Node Machine Config: ImageType is required"},
      {"machine type", machine([](GkeNodeMachineConfig& m) { m.machineType.clear(); }),
       "GKE Node MachineConfig: MachineType is required."},
      {"disk type", machine([](GkeNodeMachineConfig& m) { m.bootDiskType.clear(); }),
       "GKE Node MachineConfig: BootDiskType is required."},
      {"disk 9", machine([](GkeNodeMachineConfig& m) { m.bootDiskSize = 9; }),
       "GKE Node MachineConfig: BootDiskSize must be at least 10 GB. "},
      {"disk 10", machine([](GkeNodeMachineConfig& m) { m.bootDiskSize = 10; }), ""},
      {"reservation type", machine([](GkeNodeMachineConfig& m) { m.reservationAffinity.consumeReservationType = "some"; }),
       R"(GKE Node MachineConfig: Invalid consume reservation type "some". Choose from none,any,specific.)"},
      {"specific without name", machine([](GkeNodeMachineConfig& m) { m.reservationAffinity.consumeReservationType = "SPECIFIC"; }),
       "GKE Node MachineConfig: ReservationName is required when reservation type is specific"},
      {"n1-standard-4 with 4 t4", gpu([](GkeNodeAccelerator&) {}), ""},
      {"n1-standard-4 with 8 t4", gpu([](GkeNodeAccelerator& a) { a.count = 8; }),
       R"(GKE Node MachineConfig: Machine type "n1-standard-4" is not compatible with given GPU type "nvidia-tesla-t4" and count "8")"},
      {"machine type outside the table", machine([](GkeNodeMachineConfig& m) { m.machineType = "e2-standard-4"; }),
       R"(GKE Node MachineConfig: Machine type "e2-standard-4" is not compatible with given GPU type "nvidia-tesla-t4" and count "4")"},
      {"count absent before the table", gpu([](GkeNodeAccelerator& a) { a.count.reset(); a.type = "none"; }), kCount},
      {"count 0", machine([](GkeNodeMachineConfig& m) { m.machineType = "x"; m.accelerators[0].count = 0; }),
       R"(GKE Node MachineConfig: Machine type "x" is not compatible with given GPU type "nvidia-tesla-t4" and count "0")"},
      {"ubuntu with latest", then(ubuntu, driver("google-managed", "latest")),
       R"(GKE Node MachineConfig: Image type "UBUNTU_CONTAINERD" can't be used with google managed version "latest")"},
      {"ubuntu with LATEST, any case of the type", then(ubuntu, driver("Google-Managed", "LATEST")),
       R"(GKE Node MachineConfig: Image type "UBUNTU_CONTAINERD" can't be used with google managed version "LATEST")"},
      {"ubuntu with default", then(ubuntu, driver("google-managed", "DEFAULT")), ""},
      {"partition on t4", gpu([](GkeNodeAccelerator& a) { a.gpuPartitionSize = "1g.5gb"; }),
       R"(GKE Node Accelerator: Running multi-instance GPUs is not supported on GPU type "nvidia-tesla-t4")"},
      {"partition on a100", [](auto& d) {
         // Machine type, GPU type and count are changed as a set, so that they still fit each
         // other and the partition size is what the row tests. The sharing and driver settings
         // made for the old GPU type stay and remain valid.
         Machine(d).machineType = "a2-highgpu-1g";
         Gpu(d).type = "nvidia-tesla-a100";
         Gpu(d).count = 1;
         Gpu(d).gpuPartitionSize = "1g.5gb";
       }, ""},
      {"sharing strategy", gpu([](GkeNodeAccelerator& a) { a.acceleratorSharing.mutable_get()->strategy.clear(); }),
       "GKE Node Accelerator Sharing: Strategy is required."},
      {"sharing 1", gpu([](GkeNodeAccelerator& a) { a.acceleratorSharing.mutable_get()->maxSharedClients = 1; }), kSharing},
      {"sharing 49", gpu([](GkeNodeAccelerator& a) { a.acceleratorSharing.mutable_get()->maxSharedClients = 49; }), kSharing},
      {"sharing absent", gpu([](GkeNodeAccelerator& a) { a.acceleratorSharing.mutable_get()->maxSharedClients.reset(); }), kSharing},
      {"sharing 48", gpu([](GkeNodeAccelerator& a) { a.acceleratorSharing.mutable_get()->maxSharedClients = 48; }), ""},
      {"no driver", gpu([](GkeNodeAccelerator& a) { a.driverInstallation.reset(); }),
       "GKE Node Accelerator: when Accelerator is specified, DriverInstallation is required."},
      {"no driver type", driver("", std::nullopt),
       "GKE Node Accelerator: when Accelerator is specified, DriverInstallation Type is required."},
      {"user-managed needs no version", driver("user-managed", std::nullopt), ""},
      {"google-managed without record", driver("google-managed", std::nullopt),
       "GKE Node Accelerator: when `google-managed` DriverInstallation is specified, version is required."},
      {"google-managed stable", driver("google-managed", "stable"),
       R"(GKE Node Accelerator: Invalid DriverInstallation Type "stable". Choose from DEFAULT,LATEST.)"},
      {"google-managed latest in lower case", driver("google-managed", "latest"), ""},
      {"other driver type", driver("self-managed", std::nullopt),
       "GKE Node Accelerator: when Accelerator is specified, DriverInstallation Type must be either Google-managed or "
       "User-managed."},
      {"Google-Managed without version", driver("Google-Managed", std::nullopt),
       "GKE Node Accelerator: when DriverInstallation is specified as Google-managed, Version is required."},
      {"Google-Managed with any version", driver("Google-Managed", "stable"), ""},
  });
  // Called directly because, inside a machine configuration, an absent count is caught one level
  // higher and the accelerator's own test for it isn't reached. With no machine type at hand,
  // compatibility plays no part either: first the empty type fails, then, once it is set, the
  // count.
  GkeNodeAccelerator acc;
  EXPECT_EQ(ErrText(Validate(acc)), "GKE Node Accelerator: when Accelerator is specified, Type is required.");
  acc.type = "nvidia-l4";
  EXPECT_EQ(ErrText(Validate(acc)), kCount);
}

// Networking, labels and instance metadata are changed on the first pool, which has an entry of
// each; taints are changed on the second, the one that has them.
TEST(GkeNodePool, NetworkingMetadataAndTaints) {
  // Reaches the metadata of the second pool. Its changes replace the whole taint list, so the
  // document's own taint on "gpu" doesn't take part.
  auto metadata = [](auto change) {
    return [change](GkeClusterConfig& d) { change(*GpuPool(d).nodeMetadata.mutable_get()); };
  };
  // Leaves the taint's value empty, which the check accepts: only effect and key are examined.
  auto taint = [](std::string effect, std::string key) {
    GkeNodeTaint t;
    t.effect = effect;
    t.key = key;
    return t;
  };
  const std::string kEffects = "GKE Node Taint: Expected valid taint effects (`NoExecute`,`PreferNoSchedule`,`NoSchedule`)";
  // The rows that use `taint` capture it by reference, which holds because ExpectCases runs them
  // before this function returns. Tags a, b, a, b, a are reported as "a,b,a": each occurrence
  // after the first is listed, in order, not each name once. The label row without a key adds an
  // entry that has only a value, so the existing valid label passes and the new one fails. The
  // effect with blanks around it passes, while the lower-case one doesn't, so trimming is the only
  // leniency.
  ExpectCases({
      {"pods per node 7", OnPool([](GkeNodePool& p) { p.nodeNetworking.mutable_get()->maxPodsPerNode = 7; }),
       "GKE Node Networking: MaximumPodsPerNode config is invalid. Should be between 8 and 256."},
      {"repeated tags", OnPool([](GkeNodePool& p) { p.nodeNetworking.mutable_get()->networkTags = {"a", "b", "a", "b", "a"}; }),
       "GKE Networking: found duplicate network tags (a,b,a)"},
      {"label key", OnPool([](GkeNodePool& p) { p.nodeMetadata.mutable_get()->kubernetesLabels.emplace_back().value = "v"; }),
       "GKE kubernetesLabel: Key is required."},
      {"label value", OnPool([](GkeNodePool& p) { p.nodeMetadata.mutable_get()->kubernetesLabels[0].value.clear(); }),
       "GKE kubernetesLabel: Value is required."},
      {"repeated label keys", OnPool([](GkeNodePool& p) {
         auto& labels = p.nodeMetadata.mutable_get()->kubernetesLabels;
         // An exact copy of the first label is a repeat by its key, "tier"; the copy is valid
         // alone, so the test of single labels passes and the search for repeats is reached.
         labels.push_back(labels[0]);
       }), "GKE Kubernetes Label: found duplicate labels (tier)"},
      {"no effect", metadata([&](GkeNodeMetadata& m) { m.nodeTaints = {taint("", "a")}; }), "GKE Node Taint: Effect is required."},
      {"effect with blanks", metadata([&](GkeNodeMetadata& m) { m.nodeTaints = {taint(" NoSchedule\t", "a")}; }), ""},
      {"effect in lower case", metadata([&](GkeNodeMetadata& m) { m.nodeTaints = {taint("noschedule", "a")}; }), kEffects},
      {"taint key", metadata([&](GkeNodeMetadata& m) { m.nodeTaints = {taint("NoExecute", "")}; }), "GKE Node Taint: Key is required."},
      {"one key, two effects", metadata([&](GkeNodeMetadata& m) {
         // The effects differ and each taint is valid alone, so only the shared key can cause the
         // failure.
         m.nodeTaints = {taint("NoSchedule", "a"), taint("PreferNoSchedule", "a")};
       }), "GKE Node Taint: found duplicate taints (a)"},
      {"instance metadata key", OnPool([](GkeNodePool& p) { p.nodeMetadata.mutable_get()->gceInstanceMetadata[0].key.clear(); }),
       "GKE GCE Instance Metadata: Key is required."},
      {"instance metadata value", OnPool([](GkeNodePool& p) { p.nodeMetadata.mutable_get()->gceInstanceMetadata[0].value.clear(); }),
       "GKE GCE Instance Metadata: Value is required."},
      {"instance metadata keys may repeat", OnPool([](GkeNodePool& p) {
         auto& md = p.nodeMetadata.mutable_get()->gceInstanceMetadata;
         // The same step that fails for labels passes here, because instance metadata keys aren't
         // compared with each other.
         md.push_back(md[0]);
       }), ""},
  });
}

// A null entry of a list of records reads as an empty entry, which fails that entry's check.
TEST(GkeNodePool, NullEntriesFail) {
  auto doc = testing::FromJson<GkeNodePool>(
      R"({"name":"p","nodeVersion":"1.30","size":1,"machineConfig":{"imageType":"COS","machineType":"e2","bootDiskType":"pd",)"
      R"("accelerators":[null]}})");
  // The message is about the count, not the type, although both are missing: the machine
  // configuration's check tests the count before it calls the accelerator's own check, which would
  // begin with the type.
  EXPECT_EQ(ErrText(Validate(&doc)), "GKE Node Accelerator: when Accelerator is specified, Count must be at least 1.");
  // Metadata can be checked without a pool around it, so the remaining lists are read and checked
  // alone.
  auto md = testing::FromJson<GkeNodeMetadata>(R"({"nodeTaints":[null]})");
  EXPECT_EQ(ErrText(Validate(md)), "GKE Node Taint: Effect is required.");
  // The whole record is replaced, so the null taint of the step before is gone and can't be the
  // cause of this failure.
  md = testing::FromJson<GkeNodeMetadata>(R"({"kubernetesLabels":[null]})");
  EXPECT_EQ(ErrText(Validate(md)), "GKE kubernetesLabel: Key is required.");
  md = testing::FromJson<GkeNodeMetadata>(R"({"gceInstanceMetadata":[null]})");
  EXPECT_EQ(ErrText(Validate(md)), "GKE GCE Instance Metadata: Key is required.");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::gkecommon
