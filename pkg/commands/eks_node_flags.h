// The node-group settings that EKS cluster creation and EKS node-group creation both take
// from flags: the same flags with the same defaults, bound to fields of the same names. The
// counts are `int` for the cluster command and 64-bit for the node-group command, as each
// command's flags are typed.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/infra/cluster/eks/params.h"
#include "pkg/runtime/cli/command.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

inline constexpr std::string_view kEKSNodeGroupTypes[] = {"managed", "spot", "none"};

// The accepted values of a choice flag as its error message lists them ("a|b|c").
inline std::string JoinChoices(std::span<const std::string_view> values) {
  std::string out;
  for (auto v : values) out += (out.empty() ? "" : "|") + std::string(v);
  return out;
}

// A choice flag, its value and the values it accepts.
struct FlagChoice {
  const char* flag;
  const std::string& value;
  std::span<const std::string_view> accepted;
};

// "--%s must be one of [%s]" for the first of the choices given on the line with a value it
// does not accept.
inline utils::Result<void> CheckChoices(const cli::FlagSet& f, std::span<const FlagChoice> choices) {
  for (const auto& c : choices) {
    if (f.Changed(c.flag) && !cluster::eks::Contains(c.accepted, c.value))
      return utils::Fail(utils::gofmt::Sprintf("--%s must be one of [%s]", c.flag, JoinChoices(c.accepted)));
  }
  return {};
}

template <typename Int>
struct EksNodeSettings {
  bool AutoscalingGroupAccess = true, DNSAccess = false, ECRAccess = true, AppMeshAccess = false,
       ALBIngressControllerAccess = false;
  std::string NodeGroupType, InstanceType, NodeVolumeType, NodeAMI, NodeAMIFamily, Ec2SshKey;
  std::vector<std::string> SecurityGroups, NodeAvailabilityZones;
  bool PrivateIps = false;
  Int NodeVolumeSize = 0, DesiredNodes = 2, MinNodes = 2, MaxNodes = 2, MaxPodsPerNode = 0;
  std::map<std::string, std::string> NodeLabels;
  std::vector<std::string> SpotInstanceTypes;
  float SpotMaxPrice = 0.65f;
  Int SpotInstancePools = 2, SpotOnDemandBaseCapacity = 0, SpotOnDemandPercentageAboveBaseCapacity = 60;
  std::string SpotAllocationStrategy;

  // Registers the node-group flags on `f`; only the AMI family's usage text differs between
  // the commands.
  void AddNodeFlags(cli::FlagSet& f, const std::string& ami_family_usage) {
    auto number = [&f](Int* p, const char* name, Int def, const char* usage) {
      if constexpr (std::is_same_v<Int, int>) {
        f.IntVar(p, name, "", def, usage);
      } else {
        f.Int64Var(p, name, "", def, usage);
      }
    };
    f.BoolVar(&AutoscalingGroupAccess, "autoscaling-group-access", "", true,
              "Enable Autoscaling group access. Default true");
    f.BoolVar(&DNSAccess, "dns-access", "", false, "Enable DNS access");
    f.BoolVar(&ECRAccess, "ecr-access", "", true, "Enable ECR access. Default true");
    f.BoolVar(&AppMeshAccess, "appmesh-access", "", false, "Enable App Mesh access");
    f.BoolVar(&ALBIngressControllerAccess, "alb-ingress-controller-access", "", false,
              "Enable ALB Ingress Controller access");
    f.StringVar(&NodeGroupType, "node-group-type", "", "none",
                "Choose a node group type. Can be managed, spot or none. Default none");
    f.StringVar(&InstanceType, "instance-type", "", "m5.xlarge", "Choose an AWS instance type. Default m5.xlarge");
    f.StringVar(&NodeVolumeType, "node-volume-type", "", "gp2",
                "Node volume type. Can be gp2, sc1, st1. Not supported for managed nodegroup");
    f.StringVar(&NodeAMIFamily, "node-ami-family", "", "", ami_family_usage);
    f.StringVar(&NodeAMI, "custom-node-ami", "", "", "Choose a custom node AMI");
    f.StringVar(&Ec2SshKey, "ec2-ssh-key", "", "", "EC2 ssh key to use");
    f.StringSliceVar(&SecurityGroups, "security-group", "", {}, "Security groups for nodes");
    f.StringSliceVar(&NodeAvailabilityZones, "node-zone", "", {}, "Choose an availability zone ");
    f.BoolVar(&PrivateIps, "private-ips", "", false, "Use private ips for worker nodes");
    number(&NodeVolumeSize, "node-volume-size", 0, "Node Volume size.");
    number(&DesiredNodes, "desired-nodes", 2, "Desired node count for node group. Default 2");
    number(&MinNodes, "min-nodes", 2, "Minimum nodes for the node group. Default 2");
    number(&MaxNodes, "max-nodes", 2, "Maximum nodes for the node group. Default 2");
    number(&MaxPodsPerNode, "max-pods-per-node", 0, "Max pods per node. Not supported for managed nodegorup");
    f.StringToStringVar(&NodeLabels, "node-labels", "", {},
                        utils::gofmt::Sprintf("Add labels to nodes. Format is --%s=a=1,b=2,c=''", "node-labels"));
    f.StringSliceVar(&SpotInstanceTypes, "spot-instance-types", "", {},
                     "Choose the instance type to use for your spot instances. Larger instance types can accommodate "
                     "more pods. (e.g., --spot-instance-types=m3.large,m4.large,m5.large");
    f.StringVar(&SpotAllocationStrategy, "spot-on-alloc-strat", "", "none",
                "Indicates how to allocate instances across Spot Instance pools");
    number(&SpotInstancePools, "spot-instance-pools", 2,
           "The number of Spot Instance pools across which to allocate your Spot Instances");
    f.Float32Var(&SpotMaxPrice, "spot-max-price", "", 0.65f,
                 "The maximum price per unit hour that you are willing to pay for a Spot Instance");
    number(&SpotOnDemandPercentageAboveBaseCapacity, "spot-on-demand-percentage-above-base-cap", 60,
           "Controls the percentages of On-Demand Instances and Spot Instances for your additional capacity beyond "
           "OnDemandBaseCapacity");
    number(&SpotOnDemandBaseCapacity, "spot-on-demand-base-cap", 0,
           "The minimum amount of the Auto Scaling group's capacity that must be fulfilled by On-Demand Instances. "
           "This base portion is provisioned first as your group scales");
  }

  // The AMI flags: never both, and neither for a managed node group; with `ami_required`,
  // one of them for a group that is not managed.
  utils::Result<void> CheckAmiFlags(const cli::FlagSet& f, bool ami_required) const {
    using utils::gofmt::Sprintf;
    if (f.Changed("node-ami-family") && f.Changed("custom-node-ami"))
      return utils::Fail(Sprintf("cannot use --%s and --%s together", "node-ami-family", "custom-node-ami"));
    if (ami_required && NodeGroupType != "managed" && !f.Changed("node-ami-family") && !f.Changed("custom-node-ami"))
      return utils::Fail(Sprintf("you must provide one of --%s or --%s", "node-ami-family", "custom-node-ami"));
    if (NodeGroupType == "managed" && (f.Changed("max-pods-per-node") || f.Changed("node-volume-type") ||
                                       f.Changed("node-ami-family") || f.Changed("custom-node-ami")))
      return utils::Fail(Sprintf("while creating a managed node group, cannot specify flags --%s, --%s, --%s, and --%s",
                                 "max-pods-per-node", "node-volume-type", "node-ami-family", "custom-node-ami"));
    return {};
  }

  // A spot node group names at least one instance type, each one EKS supports.
  utils::Result<void> CheckSpotInstanceTypes() const {
    if (SpotInstanceTypes.empty())
      return utils::Fail(utils::gofmt::Sprintf("you must provide at least one instance type for flag --%s",
                                               "spot-instance-types"));
    for (const auto& t : SpotInstanceTypes) {
      if (!cluster::eks::IsSupportedEKSInstanceType(t))
        return utils::Fail(utils::gofmt::Sprintf("instance type %s is not valid", t));
    }
    return {};
  }

  // The on-demand share of a spot node group: a percentage from 1 to 100 above a base that
  // is not negative.
  utils::Result<void> CheckSpotOnDemand() const {
    using utils::gofmt::Sprintf;
    if (SpotOnDemandPercentageAboveBaseCapacity < 1 || SpotOnDemandPercentageAboveBaseCapacity > 100)
      return utils::Fail(
          Sprintf("flag --%s range is from 1 to 100 (inclusive)", "spot-on-demand-percentage-above-base-cap"));
    if (SpotOnDemandBaseCapacity < 0)
      return utils::Fail(Sprintf("flag --%s value must be greater than or equal to zero", "spot-on-demand-base-cap"));
    return {};
  }
};

}  // namespace tkctl::commands
