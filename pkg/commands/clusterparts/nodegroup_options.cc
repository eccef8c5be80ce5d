// The node-group and node-pool commands of existing clusters: show (a placeholder), delete,
// scale, labels and tags, spot configuration and upgrade of an EKS node group or AKS node
// pool, and drain and uncordon of a whole node group. Each takes the group's name and the
// cluster's name as its first two arguments and the project from the project flag or the
// configuration; deletion and upgrades can be waited for with the global wait flag.
#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/confirm.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/wait_options.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/nodegroup/nodegroup.h"
#include "pkg/infra/nodepool/nodepool.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/strings.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// A base-10 signed 64-bit integer, with the parser's error texts.
utils::Result<int64_t> ParseInt(const std::string& text) {
  int64_t v = 0;
  // from_chars ignores the locale, skips no leading spaces and takes a minus but no plus sign, so
  // " 3" and "+3" are both invalid. It leaves end at the first character it did not use.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Tested first, so that a number that is too large gets its own message: "9223372036854775808",
  // one above the largest value, ends here and not in the syntax error.
  if (ec == std::errc::result_out_of_range)
    return utils::Fail(Sprintf("strconv.ParseInt: parsing %q: value out of range", text));
  // A number followed by other text parses without an error code: "12a" gives 12 with end at the
  // "a". Requiring end to reach the end of the text is what refuses it.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    return utils::Fail(Sprintf("strconv.ParseInt: parsing %q: invalid syntax", text));
  return v;
}

// The maximum surge of a pool upgrade: a node count above 0, or a percentage 1..100 ("33%").
utils::Result<void> validateUpgradeMaximumSurge(const std::string& surge) {
  // Empty means that no surge was asked for, which is valid.
  if (surge.empty()) return {};
  const bool percent = surge.ends_with("%");
  // "33%" is parsed as "33". A lone "%" leaves an empty text, which ParseInt refuses.
  auto n = ParseInt(percent ? surge.substr(0, surge.size() - 1) : surge);
  if (!n) return std::unexpected(n.error().Wrap("invalid maximum surge digit"));
  // The unit decides the range: "150%" is refused here, while "150" is a node count and passes, as
  // counts have no upper limit in this check.
  if (percent && (*n < 1 || *n > 100)) return utils::Fail("surge percentage should be between 1 and 100");
  if (!percent && *n <= 0) return utils::Fail("surge node count should be positive");
  return {};
}

class GetNodeGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // There is nothing to list yet; saying so is a failure, so that scripts do not take the empty
  // output for an empty list.
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>&) override {
    return utils::Fail("Command not implemented yet");
  }
};

class DeleteNodeGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&Force, "yes", "y", false, "skip the confirmation question");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The wait flag and the project are both resolved before the question and the deletion, so a
    // call with a bad setup fails while the group is still there.
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // Read back by name, not through Force. If the lookup fails the value counts as no, so the
    // question is asked and not skipped.
    const bool yes = cmd.Flags().GetBool("yes").value_or(false);
    // Declining ends the command as a success with nothing deleted.
    if (!yes && !AskToGoOn(factory_, cmd)) return {};
    if (auto deleted = nodegroup::DeleteEksNodegroup(args[0], args[1], *project, factory_.Logger(), factory_.Config());
        !deleted)
      return deleted;
    // Reached only once the delete call has succeeded. An error from here therefore concerns the
    // waiting: the deletion has already been requested.
    if (*wait) return wait::WaitForDeleteNodegroup(factory_.Config(), args[0], args[1], *project, WaitOptions(factory_));
    return {};
  }

 private:
  bool Force = false;
};

class ScaleNodeGroupEKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    // Kept as text so that a missing flag, "", can be told from "0", which is a valid count.
    cmd.Flags().StringVar(&DesiredNode, "desired-nodes", "", "", "Desired Node count Size.");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (DesiredNode.empty()) return utils::Fail("desired nodes count not provided");
    // The number serves only for the checks; Run passes on the text as it was typed, so "007" is
    // sent as "007".
    auto desired = ParseInt(DesiredNode);
    if (!desired) return std::unexpected(desired.error());
    // Zero is allowed, so a group can be scaled down to no nodes.
    if (*desired < 0) return utils::Fail("desired nodes count cannot be less than 0");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return nodegroup::ScaleEksNodegroup(args[0], args[1], DesiredNode, *project, factory_.Logger(), factory_.Config());
  }

 private:
  std::string DesiredNode;
};

class UpdateNodegroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringToStringVar(&Labels, "labels", "", {}, Sprintf("Add labels to nodegroup. Format is --%s=a=1,b=2,c=''", "labels"));
    cmd.Flags().StringToStringVar(&Tags, "tags", "", {}, Sprintf("Add tags to nodegroup. Format is --%s=a=1,b=2,c=''", "tags"));
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // Labels and tags are separate requests, sent in this order. If the labels fail the tags are
    // not tried; if the tags fail the labels have already been changed.
    if (!Labels.empty()) {
      if (auto r =
              nodegroup::UpdateNodegroupLabels(args[0], args[1], Labels, *project, factory_.Logger(), factory_.Config());
          !r)
        return r;
    }
    if (!Tags.empty())
      return nodegroup::UpdateNodegroupTags(args[0], args[1], Tags, *project, factory_.Logger(), factory_.Config());
    // With neither flag given no update is sent, and the command still succeeds.
    return {};
  }

 private:
  std::map<std::string, std::string> Labels, Tags;
};

class UpdateNodegroupSpotConfigurationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringSliceVar(&InstanceTypes, "instance-types", "", {}, "Instance Types (required)");
    f.StringVar(&MaxPrice, "max-price", "", "", "Max Price");
    // The three number flags are bound to plain integers whose default of 0 cannot show whether
    // the user typed it. Validate copies each into its optional only when the flag was given.
    f.Int64Var(&OnDemandBaseCapacityFlag, "on-demand-base-capacity", "", 0, "On-Demand Base Capacity");
    f.Int64Var(&OnDemandPercentageAboveBaseCapacityFlag, "on-demand-percentage-above-base-capacity", "", 0,
               "On-Demand Percentage Above Base Capacity");
    f.Int64Var(&SpotInstancePoolsFlag, "spot-instance-pools", "", 0, "Spot Instance Pools");
    f.StringVar(&SpotAllocationStrategy, "spot-allocation-strategy", "", "none", "Spot Allocation Stratergy");
    (void)cmd.MarkFlagRequired("instance-types");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>&) override {
    // Covers the case where the flag is present but its list is empty, which a check for presence
    // alone would let through.
    if (InstanceTypes.empty()) return utils::Fail("Should specify at least one instance type");
    const auto& f = cmd.Flags();
    if (f.Changed("max-price")) {
      char* end = nullptr;
      // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
      // would otherwise make a good price fail.
      errno = 0;
      const double price = std::strtod(MaxPrice.c_str(), &end);
      // The whole text must be used up, so "0.5x" is refused. The empty text needs its own test:
      // strtod leaves end at its start, which is also its end.
      if (MaxPrice.empty() || end != MaxPrice.c_str() + MaxPrice.size() || errno == ERANGE)
        return utils::Fail("Max price should be a number");
      // Written as a negated comparison so that "nan", which strtod accepts, is refused as well:
      // every ordered comparison with NaN is false.
      if (!(price > 0)) return utils::Fail("Max price should be positive");
    }
    if (f.Changed("on-demand-base-capacity")) {
      // Only negative numbers are refused; an explicit 0 is stored and so differs from a flag left
      // out.
      if (OnDemandBaseCapacityFlag < 0) return utils::Fail("On demand base capacity should be positive");
      OnDemandBaseCapacity = OnDemandBaseCapacityFlag;
    }
    if (f.Changed("on-demand-percentage-above-base-capacity")) {
      // Both ends are allowed, so 0 and 100 pass.
      if (OnDemandPercentageAboveBaseCapacityFlag < 0 || OnDemandPercentageAboveBaseCapacityFlag > 100)
        return utils::Fail("On demand percentage above base capacity should be between 0 and 100");
      OnDemandPercentageAboveBaseCapacity = OnDemandPercentageAboveBaseCapacityFlag;
    }
    if (f.Changed("spot-instance-pools")) {
      // Unlike the base capacity, an explicit 0 is refused here.
      if (SpotInstancePoolsFlag <= 0) return utils::Fail("Spot instance pools should be positive");
      SpotInstancePools = SpotInstancePoolsFlag;
    }
    // The default "none" is not an accepted value and gets by only because an unchanged flag is
    // not checked: typing "none" fails, while leaving the flag out sends "none" to the update.
    if (f.Changed("spot-allocation-strategy") && SpotAllocationStrategy != "lowest-price" &&
        SpotAllocationStrategy != "capacity-optimized") {
      return utils::Fail(Sprintf("Valid spot allocation stratergies are: %s %s", "lowest-price", "capacity-optimized"));
    }
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // The braced values match the fields by position, and the three optionals share one type, so
    // swapping two of them would still compile. A limit whose flag was not given goes out as an
    // empty optional.
    return nodegroup::UpdateNodegroupSpotConfiguration(args[0], args[1], *project,
                                                       {MaxPrice, OnDemandBaseCapacity, SpotAllocationStrategy,
                                                        InstanceTypes, OnDemandPercentageAboveBaseCapacity,
                                                        SpotInstancePools},
                                                       factory_.Logger(), factory_.Config());
  }

 private:
  std::vector<std::string> InstanceTypes;
  std::string MaxPrice;
  // Raw flag values; Run does not read them but uses the optionals below, which Validate fills.
  int64_t OnDemandBaseCapacityFlag = 0, OnDemandPercentageAboveBaseCapacityFlag = 0, SpotInstancePoolsFlag = 0;
  std::optional<int64_t> OnDemandBaseCapacity, OnDemandPercentageAboveBaseCapacity, SpotInstancePools;
  std::string SpotAllocationStrategy;
};

// `upgrade node-group` (eks) and `upgrade node-pool`.
class UpgradeNodegroupOptions : public FactoryOptions {
 public:
  // The default for eks lets this class be built from the factory alone, as its subclass is, so
  // both can be registered by name.
  explicit UpgradeNodegroupOptions(Factory& factory, bool eks = true) : FactoryOptions(factory), eks_(eks) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&versionName, "version", "", "", "k8s upgrade version");
    // Image ID and check override are offered for EKS only, because the node pool call takes
    // neither. Their members then stay empty and false.
    if (eks_) f.StringVar(&imageID, "image-id", "", "", "image id");
    f.BoolVar(&imageUpdate, "image-update", "", false, "image update");
    f.BoolVar(&retry, "retry", "", false, "retry upgrade");
    if (eks_) f.BoolVar(&checkOverride, "check-override", "", false, "check-override upgrade");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (eks_) {
      // An upgrade needs a target; --retry or --check-override alone does not name one.
      if (versionName.empty() && !imageUpdate && imageID.empty())
        return utils::Fail(Sprintf("at least one of --%s or --%s or --%s should be specified", "version", "image-update",
                                   "image-id"));
      // A version and an image are exclusive targets. The two image flags may be combined, since
      // the image ID only says which image to use.
      if (!versionName.empty() && (imageUpdate || !imageID.empty()))
        return utils::Fail(Sprintf("both --%s and --%s or --%s cannot be specified together", "version", "image-update",
                                   "image-id"));
    } else {
      // The same two rules without the image ID, which a node pool does not have.
      if (versionName.empty() && !imageUpdate)
        return utils::Fail(Sprintf("at least one of --%s or --%s should be specified", "version", "image-update"));
      if (!versionName.empty() && imageUpdate)
        return utils::Fail(Sprintf("both --%s and --%s cannot be specified together", "version", "image-update"));
    }
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    // Validate accepts --image-id alone, which leaves imageUpdate false, so an image ID has to
    // switch the image update on before the call.
    if (!imageID.empty()) imageUpdate = true;
    // These calls take the cluster, args[1], before the group or pool, args[0], the reverse of the
    // delete and scale calls. Both are strings, so swapping them would still compile.
    auto upgraded =
        eks_ ? nodegroup::UpgradeNodegroup(*project, args[1], args[0], versionName, imageUpdate, imageID, retry,
                                           checkOverride, factory_.Logger(), factory_.Config())
             : nodepool::UpgradeNodepool(*project, args[1], args[0], versionName, imageUpdate, retry, factory_.Logger(),
                                         factory_.Config());
    if (!upgraded) return upgraded;
    // This wait is given the cluster and the project but not the group's name, unlike the wait
    // after a deletion.
    if (*wait) return wait::WaitForUpgrade(factory_.Config(), args[1], *project, WaitOptions(factory_));
    return {};
  }

 private:
  bool eks_;
  std::string versionName, imageID;
  bool imageUpdate = false, retry = false, checkOverride = false;
};

class upgradeNodepoolOptions : public UpgradeNodegroupOptions {
 public:
  // False selects the node pool flags, checks and call in the shared class.
  explicit upgradeNodepoolOptions(Factory& factory) : UpgradeNodegroupOptions(factory, false) {}
};

// `update node-pool aks`: the scaling, mode or maximum surge of an AKS node pool.
class UpdateNodepoolAKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&scalingType, "scaling-type", "", "", "Scaling Type. Valid values are \"auto\" or \"manual\"");
    f.Int64Var(&count, "count", "", 0, "Node count");
    f.Int64Var(&minCount, "min-count", "", 0, "Minimum node count");
    f.Int64Var(&maxCount, "max-count", "", 0, "Maximum node count");
    f.StringVar(&mode, "mode", "", "", "Mode");
    f.StringVar(&maximumSurge, "maximum-surge", "", "", "Maximum surge during upgrades");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>&) override {
    // Lowered only for the comparison, so "System" and "SYSTEM" both pass; Run sends the mode as
    // it was typed.
    const std::string lower = utils::ToLowerAscii(mode);
    if (!lower.empty() && lower != "system" && lower != "user")
      return utils::Fail("invalid mode specified, valid values are \"System\" or \"User\"");
    // Checked whatever the scaling type, since the surge can be changed on its own.
    if (auto surge = validateUpgradeMaximumSurge(maximumSurge); !surge) return surge;
    const auto& f = cmd.Flags();
    // What counts is whether a flag was given, not its value: an explicit --count 0 is not the
    // same as no count.
    const bool has_count = f.Changed("count"), has_min = f.Changed("min-count"), has_max = f.Changed("max-count");
    // Each scaling type has its own set of counts, and one from the other set is an error, not
    // ignored. Unlike the mode, the type is case-sensitive, so "Manual" is invalid.
    if (scalingType == "manual") {
      if (has_min) return utils::Fail("minimum node count should not be specified for manual scaling");
      if (has_max) return utils::Fail("maximum node count should not be specified for manual scaling");
      if (!has_count) return utils::Fail("node count should be specified with manual scaling");
      updateCount = count;
    } else if (scalingType == "auto") {
      if (has_count) return utils::Fail("node count should not be specified with autoscaling");
      if (!has_min) return utils::Fail("minimum node count should be specified for autoscaling");
      if (!has_max) return utils::Fail("maximum node count should be specified for autoscaling");
      // With "auto", --min-count 1 and --max-count 3, the optionals become 1 and 3 while
      // updateCount stays empty, so the update carries only the limits.
      updateMinCount = minCount;
      updateMaxCount = maxCount;
    } else if (!scalingType.empty()) {
      return utils::Fail(Sprintf("invalid scaling type specified: %s", scalingType));
    } else {
      // Without a scaling type a count has no meaning, so it is refused and not silently dropped.
      if (has_count) return utils::Fail("node count should not be specified without scaling type");
      if (has_min) return utils::Fail("minimum node count should not be specified without scaling type");
      if (has_max) return utils::Fail("maximum node count should not be specified without scaling type");
    }
    // Stray counts have been refused by now, so these three values are all that can ask for a
    // change.
    if (scalingType.empty() && mode.empty() && maximumSurge.empty()) return utils::Fail("no update operation specified");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // Copies the optionals that Validate filled, not the raw counts, so values that were not given
    // stay unset in the request. Run therefore depends on Validate having run first.
    nodegroup::AKSNodePoolUpdateInfo info;
    info.Count = updateCount;
    info.MinCount = updateMinCount;
    info.MaxCount = updateMaxCount;
    info.ScalingType = scalingType;
    info.Mode = mode;
    info.UpgradeMaximumSurge = maximumSurge;
    return nodegroup::UpdateAKSNodePool(*project, args[1], args[0], info, factory_.Logger(), factory_.Config(),
                                        factory_.Call(cmd).Out);
  }

 private:
  int64_t count = 0, minCount = 0, maxCount = 0;
  std::string scalingType, mode, maximumSurge;
  // Set only by the matching scaling branch of Validate: the first for manual, the other two for
  // auto.
  std::optional<int64_t> updateCount, updateMinCount, updateMaxCount;
};

// `drain node-group` and `uncordon node-group`.
class DrainNodeGroupEKSOptions : public FactoryOptions {
 public:
  explicit DrainNodeGroupEKSOptions(Factory& factory, bool drain = true) : FactoryOptions(factory), drain_(drain) {}
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // Both calls take the group before the cluster, and nothing here waits: the result of the call
    // is the result of the command.
    return drain_ ? nodegroup::DrainEksNodegroup(args[0], args[1], *project, factory_.Logger(), factory_.Config())
                  : nodegroup::UnCordonEksNodegroup(args[0], args[1], *project, factory_.Logger(), factory_.Config());
  }

 private:
  // Fixed at construction: true drains the group, false uncordons it.
  bool drain_;
};

class UnCordonNodeGroupEKSOptions : public DrainNodeGroupEKSOptions {
 public:
  // Gives uncordon a type of its own that can be built from the factory alone, which the
  // registration by type name below relies on.
  explicit UnCordonNodeGroupEKSOptions(Factory& factory) : DrainNodeGroupEKSOptions(factory, false) {}
};

TKCTL_REGISTER_OPTIONS(GetNodeGroupOptions);
TKCTL_REGISTER_OPTIONS(DeleteNodeGroupOptions);
TKCTL_REGISTER_OPTIONS(ScaleNodeGroupEKSOptions);
TKCTL_REGISTER_OPTIONS(UpdateNodegroupOptions);
TKCTL_REGISTER_OPTIONS(UpdateNodegroupSpotConfigurationOptions);
TKCTL_REGISTER_OPTIONS(UpgradeNodegroupOptions);
TKCTL_REGISTER_OPTIONS(upgradeNodepoolOptions);
TKCTL_REGISTER_OPTIONS(DrainNodeGroupEKSOptions);
TKCTL_REGISTER_OPTIONS(UnCordonNodeGroupEKSOptions);
TKCTL_REGISTER_OPTIONS(UpdateNodepoolAKSOptions);

}  // namespace
}  // namespace tkctl::commands
