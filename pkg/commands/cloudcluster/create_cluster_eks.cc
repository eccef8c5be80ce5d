/*
 * Creates an EKS cluster either from a configuration file or from flags. On the flag road Validate
 * checks the words and choices and fills Blueprint, then Run builds one JSON object of provider
 * parameters, passing it through setters that can each refuse a value. The finished object is
 * checked as a whole, written as text and sent with the project and credential. Run relies on
 * Validate having gone first, both for the number of words and for Blueprint.
 */
#include "pkg/commands/cloudcluster/create_cluster_eks.h"

#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/infra/cluster/eks/params.h"
#include "pkg/commands/cluster_roads.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::cloudcluster {
namespace {

using nlohmann::json;
namespace eks = cluster::eks;

// Starts from an object so that an empty map is sent as {} and not as null.
json StringMap(const std::map<std::string, std::string>& m) {
  json out = json::object();
  for (const auto& [k, v] : m) out[k] = v;
  return out;
}

}  // namespace

void CreateClusterEKSOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&Region, "region", "", "us-west-2", "AWS Region to create cluster in. Default us-west-2");
  f.StringVar(&Version, "version", "", "1.18", "EKS version");
  f.StringVar(&Description, "description", "", "", "Description for cluster");
  f.StringToStringVar(&Tags, "tags", "", {}, "All resources will be automatically created with the specified tags");
  f.StringVar(&ClusterEndpointAccess, "cluster-endpoint", "", "private",
              "Cluster endpoint access type. Can be private, public, or both");
  f.StringVar(&NetworkCidr, "vpc-cidr", "", "192.168.0.0/16", "VPC cidr to create VPC with. Default 192.168.0.0/16");
  f.StringVar(&NatMode, "vpc-nat-mode", "", "Single",
              "Mode to create Nat Gateway. Can be Single (default), Disable, HighlyAvailable");
  f.StringSliceVar(&ClusterAvailabilityZones, "cluster-avail-zone", "", {}, "Cluster availability zones");
  f.StringSliceVar(&VpcPrivateSubnets, "private-subnets", "", {}, "Custom VPC private subnets");
  f.StringSliceVar(&VpcPublicSubnets, "public-subnets", "", {}, "Custom VPC public subnets");
  AddNodeFlags(f, "Choose a node AMI Family. Can be AmazonLinux2, Ubuntu1804, Ubuntu2004, or Bottlerocket. Not "
                  "supported for managed nodegroup");
}

utils::Result<void> CreateClusterEKSOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  // The file road ends here, so the flag checks below do not apply to it and Blueprint stays
  // unset.
  if (ConfigFile(cmd).given) return NoWordBesideFile(cmd, args);
  // The words are the cluster name, the cloud credential and an optional node group name. The
  // count is already known to be wrong here; the cli rule is called for its error message.
  if (args.size() < 2) return cli::MinimumNArgs(2)(cmd, args);
  if (args.size() > 3) return cli::MaximumNArgs(3)(cmd, args);

  auto& f = cmd.Flags();
  const FlagChoice choices[] = {
      {"vpc-nat-mode", NatMode, eks::EKSNatGatewayModes()},
      {"node-group-type", NodeGroupType, kEKSNodeGroupTypes},
      {"node-volume-type", NodeVolumeType, eks::EKSNodeVolumeTypes()},
      {"node-ami-family", NodeAMIFamily, eks::EKSAmiFamilies()},
      {"cluster-endpoint", ClusterEndpointAccess, eks::EKSEndpointAccessKinds()},
      {"spot-on-alloc-strat", SpotAllocationStrategy, eks::EKSSpotAllocationStrategies()},
  };
  if (auto ok = CheckChoices(f, choices); !ok) return ok;
  if (auto ok = CheckAmiFlags(f, true); !ok) return ok;
  // Price, instance types and on-demand settings matter only to a spot group, so they are checked
  // only for one. A price of exactly 0 is refused.
  if (NodeGroupType == "spot") {
    if (auto ok = CheckSpotInstanceTypes(); !ok) return ok;
    if (SpotMaxPrice <= 0) return utils::Fail("spot max instance price must be greater than zero");
    if (auto ok = CheckSpotOnDemand(); !ok) return ok;
  }
  // The parent's persistent flag; a tree without it leaves the platform's default.
  Blueprint = "default";
  if (f.Lookup("blueprint") != nullptr) {
    auto bp = f.GetString("blueprint");
    if (!bp) return std::unexpected(bp.error());
    Blueprint = *bp;
  }
  return {};
}

utils::Result<void> CreateClusterEKSOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  if (ConfigFile(cmd).given) return eksClusterConfigFile(cmd, factory_);
  return handleEKSClusterCLI(cmd, args);
}

utils::Result<void> CreateClusterEKSOptions::handleEKSClusterCLI(cli::Command& cmd,
                                                                  const std::vector<std::string>& args) {
  // at() is within range because Validate demands at least two words on this road.
  const std::string& name = args.at(0);
  const std::string& credential = args.at(1);
  const std::string nodegroup = args.size() > 2 ? args[2] : "";
  auto& f = cmd.Flags();
  // The platform's region form carries the provider as a prefix: "us-west-2" becomes
  // "aws/us-west-2".
  std::string region = "aws/" + Region;
  // Read before anything is built, so that an unreadable flag fails before a cluster is requested.
  auto wait = f.GetBool("wait");
  if (!wait) return std::unexpected(wait.error());

  json p = json::object();
  if (auto r = eks::SetRegion(p, region); !r) return r;
  if (auto r = eks::SetVersion(p, Version); !r) return r;
  p["tags"] = StringMap(Tags);
  if (auto r = eks::SetClusterEndpointAccess(p, ClusterEndpointAccess); !r) return r;
  // Keeps "flag not given" apart from "flag given with a list". Without --node-zone the parameter
  // node_zones becomes null; with --node-zone=a,b it becomes a list of those two.
  auto given = [&](const char* flag, const std::vector<std::string>& v) -> eks::TextList {
    if (!f.Changed(flag)) return std::nullopt;
    return v;
  };
  // Either subnet flag alone selects the existing VPC. In that case the CIDR, NAT mode and cluster
  // availability zones are not passed on, even when they were given.
  if (!f.Changed("private-subnets") && !f.Changed("public-subnets")) {
    if (auto r = eks::AutoCreateVpc(p, NetworkCidr, NatMode, given("cluster-avail-zone", ClusterAvailabilityZones)); !r)
      return r;
  } else if (auto r = eks::ExistingVpc(p, given("private-subnets", VpcPrivateSubnets),
                                       given("public-subnets", VpcPublicSubnets));
             !r) {
    return r;
  }

  // A managed group takes only its name and instance type here; volume type, pod limit, AMI and
  // security groups are left out of its parameters. Any other type, spot included, goes through
  // the else branch.
  if (NodeGroupType == "managed") {
    if (auto r = eks::SetManagedNodeGroup(p, nodegroup); !r) return r;
    if (auto r = eks::SetInstanceType(p, InstanceType); !r) return r;
  } else {
    if (auto r = eks::SetInstanceType(p, InstanceType); !r) return r;
    if (auto r = eks::SetNodeVolumeType(p, NodeVolumeType); !r) return r;
    // Left out unless given, so the member's default is not sent as if the user had chosen it. An
    // explicit 0 passes; a negative number does not.
    if (f.Changed("max-pods-per-node")) {
      if (MaxPodsPerNode < 0) return utils::Fail("max pods per node cannot be less than zero");
      p["max_pods_per_node"] = MaxPodsPerNode;
    }
    // An explicit AMI wins: the AMI family is then not set at all.
    if (!NodeAMI.empty()) {
      p["node_ami"] = NodeAMI;
    } else if (auto r = eks::SetNodeAmiFamily(p, NodeAMIFamily); !r) {
      return r;
    }
    auto groups = given("security-group", SecurityGroups);
    p["node_security_groups"] = groups ? json(*groups) : json(nullptr);
    // Spot settings come on top of the self-managed ones above, so a change to those reaches spot
    // groups too.
    if (NodeGroupType == "spot") {
      if (auto r = eks::SetSpotNodeGroup(p, nodegroup, SpotInstanceTypes, SpotAllocationStrategy, SpotInstancePools,
                                         SpotMaxPrice, SpotOnDemandBaseCapacity,
                                         SpotOnDemandPercentageAboveBaseCapacity);
          !r)
        return r;
    }
  }

  // From here on the settings apply to managed and other groups alike. Equal bounds pass, such as
  // min 2 and max 2, while min 3 with max 2 is refused.
  if (DesiredNodes < 0) return utils::Fail("desired node count cannot be less than zero");
  if (MinNodes < 0) return utils::Fail("min node count cannot be less than zero");
  if (MaxNodes < 0) return utils::Fail("max node count cannot be less than zero");
  if (MaxNodes < MinNodes) return utils::Fail("min node count cannot be more than max node count");
  p["nodes"] = DesiredNodes;
  p["nodes_min"] = MinNodes;
  p["nodes_max"] = MaxNodes;
  if (NodeVolumeSize < 0) return utils::Fail("node volume size cannot be less than zero");
  p["node_volume_size"] = NodeVolumeSize;
  p["ssh_public_key"] = Ec2SshKey;
  p["node_private_networking"] = PrivateIps;
  auto zones = given("node-zone", NodeAvailabilityZones);
  p["node_zones"] = zones ? json(*zones) : json(nullptr);
  p["node_labels"] = StringMap(NodeLabels);
  p["enable_asg_access"] = AutoscalingGroupAccess;
  p["enable_external_dns_access"] = DNSAccess;
  p["enable_full_access_to_ecr"] = ECRAccess;
  p["enable_access_to_appmesh"] = AppMeshAccess;
  p["enable_access_for_alb_ingress_controller"] = ALBIngressControllerAccess;
  // Must come after the last parameter is set and before the object becomes text, since it judges
  // the whole set.
  if (auto r = eks::EKSPostValidate(p); !r) return r;

  auto params = utils::json::Marshal(utils::json::Value(p), {.sort_keys = true});
  if (!params) return std::unexpected(params.error());
  // Resolved after the parameters, so a bad flag value is reported before a project problem.
  auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
  if (!project) return std::unexpected(project.error());
  // The region is read back from the parameters, so the record carries the same value that
  // SetRegion stored. That read needs the key to hold a string, which makes the earlier SetRegion
  // call a precondition.
  return clustercreate::CreateEksCluster(RoadOf(factory_, cmd), name, Description, Blueprint, "", std::nullopt,
                                         {.cloud_credential = credential,
                                          .project_id = *project,
                                          .params = *params,
                                          .region = p["region"].get<std::string>(),
                                          .logger = &factory_.Logger()},
                                         *wait);
}

TKCTL_REGISTER_OPTIONS(CreateClusterEKSOptions);

}  // namespace tkctl::commands::cloudcluster
