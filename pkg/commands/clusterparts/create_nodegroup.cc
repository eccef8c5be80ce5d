// The creation of node groups in existing clusters: `create node-pool aks` adds an AKS node
// pool, `create node-group eks` (and its parent `create node-group`, which shares the one
// options object) an EKS node group. Either is described by flags (positional arguments
// group name and cluster name) or by a configuration file (`config-file`, no arguments),
// and can be followed to completion with the global wait flag.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pkg/commands/aks_pool_flags.h"
#include "pkg/commands/common.h"
#include "pkg/commands/eks_node_flags.h"
#include "pkg/infra/cluster/aks/params.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/infra/cluster/eks/params.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/wait_options.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/documents.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/nodegroup/nodegroup.h"
#include "pkg/infra/wait/waits.h"
#include "proto/models/edge.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"
#include "utils/json/fields.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;
namespace eks = cluster::eks;

// Adds a node pool to an AKS cluster. The flags write straight into the single agent pool held in
// params, Validate completes that pool, and Run serialises params as the request. With a
// configuration file that pool is not used, and runFile sends the file's bytes instead.
class CreateNodePoolAKSOptions : public FactoryOptions, public AksPoolSettings<int64_t> {
 public:
  explicit CreateNodePoolAKSOptions(Factory& factory) : FactoryOptions(factory) {
    // Puts one default pool in the list. pool() takes front() of it without a check, so this must
    // happen before AddFlags binds any flag.
    params.aks_nodepool_params.emplace(1);
  }
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    // The flags hold addresses inside this element, so the pool list must not be replaced or
    // resized once they are bound.
    auto& p = pool();
    AddPoolFlags(f, p, "");
    f.StringVar(&p.orchestrator_version, "orchestrator-version", "", "", "Kubernetes Version for this nodepool");
    AddYamlConfigFlagVar(&configFile, cmd, "Use this flag to create a nodepool using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    const auto& f = cmd.Flags();
    // With a file only the positional arguments are checked here; the version and pool flags are
    // skipped, and runFile checks the names found in the file.
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args);
    if (auto n = cli::ExactArgs(2)(cmd, args); !n) return n;
    // A failed lookup and an empty value give the same message, but the failed lookup also keeps
    // its underlying error.
    auto version = f.GetString("orchestrator-version");
    if (!version)
      return std::unexpected(version.error().Wrap("k8s version is required. Set with --orchestrator-version <version>"));
    if (version->empty()) return utils::Fail("k8s version is required. Set with --orchestrator-version <version>");
    // This changes the pool that Run marshals, so on the flag path Run depends on Validate having
    // gone first.
    CopyGivenPoolFlags(f, pool());
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (FileGiven(cmd)) return runFile(cmd);
    // The pool comes first and the cluster second: "p1 c1" means pool p1 in cluster c1. Validate's
    // count of exactly two keeps both at() calls in range, but an empty string still counts as an
    // argument, hence the two checks below.
    const std::string& pool_name = args.at(0);
    const std::string& cluster = args.at(1);
    if (cluster.empty()) return utils::Fail("cluster name is required");
    if (pool_name.empty()) return utils::Fail("node pool name is required");
    // The wait flag and the project are read before anything is created, so an error in either
    // cannot leave a new pool behind a failed command.
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // The flag path passes this JSON as the fifth argument and an empty string as the fourth;
    // runFile passes the file's text as the fourth and nullopt as the fifth.
    auto json = cluster::aks::MarshalAksParams(params);
    if (!json) return std::unexpected(json.error());
    if (auto made =
            nodegroup::NewAKSNodePool(*project, cluster, pool_name, "", *json, factory_.Logger(), factory_.Config());
        !made)
      return made;
    // Without the wait flag, success means only that the creation call succeeded, not that the
    // pool is ready.
    if (!*wait) return {};
    return wait::WaitForCreateNodeGroup(factory_.Config(), cluster, *project, {pool_name}, WaitOptions(factory_));
  }

 private:
  // Creates the pools of a YAML file with one call carrying the whole file, then waits for them by
  // name if asked. The cluster and pool names are taken from the document because no positional
  // arguments are allowed beside it.
  utils::Result<void> runFile(cli::Command& cmd) {
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto bytes = documents::ReadYAMLFileContents(factory_.Logger(), configFile);
    if (!bytes) return std::unexpected(bytes.error());
    auto doc = utils::yaml::Load(*bytes);
    if (!doc) return std::unexpected(doc.error());
    const std::string cluster = Text(*doc, {"metadata", "name"});
    if (cluster.empty()) return utils::Fail("cluster name is required");
    std::vector<std::string> pools;
    // A missing spec.nodePools, or one that is not a list, leaves pools empty and is reported by
    // the check that follows.
    if (const auto* list = utils::json::Find(*doc, {"spec", "nodePools"}); list != nullptr && list->is_array())
      for (const auto& entry : *list) pools.push_back(Text(entry, {"name"}));
    if (pools.empty()) return utils::Fail("at least one node pool is required");
    if (pools.front().empty()) return utils::Fail("node pool name is required");
    // The call names just the first pool, while the wait below gets the full list. For a file with
    // pools a and b there is one creation call, with a, and a wait on a and b.
    if (auto made = nodegroup::NewAKSNodePool(*project, cluster, pools.front(), *bytes, std::nullopt, factory_.Logger(),
                                              factory_.Config());
        !made)
      return made;
    if (!*wait) return {};
    return wait::WaitForCreateNodeGroup(factory_.Config(), cluster, *project, pools, WaitOptions(factory_));
  }
  // Valid from construction on, since the constructor puts one element in the list.
  cluster::aks::AksAgentPoolParams& pool() { return params.aks_nodepool_params->front(); }
  // No cluster parameters and one agent pool, which the flags fill.
  cluster::aks::AksParams params;
  std::string configFile;
};

// Adds a node group to an EKS cluster. Validate does more than check: it rewrites InstanceType for
// spot groups and clears NodeAMI when a family is given, and runFlags then copies those fields
// into the request. Validate must therefore run before Run, and a new field needs a flag, any
// check it requires and a copy in runFlags.
class CreateNodegroupEKSOptions : public FactoryOptions, public EksNodeSettings<int64_t> {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    // These flags are local, so the parent and its child each define their own set, bound to the
    // same fields of this object.
    auto& f = cmd.Flags();
    f.StringVar(&Description, "description", "", "", "Description for node group");
    f.StringToStringVar(&Tags, "tags", "", {}, "All resources will be automatically created with the specified tags");
    AddNodeFlags(f, "Choose a node AMI. Can be AmazonLinux2, Ubuntu1804, Ubuntu2004, or Bottlerocket. Not supported "
                    "for managed nodegroup");
    f.StringVar(&NodeInstanceRoleArn, "node-instance-role-arn", "", "", "Node role ARN");
    // The parent and its `eks` child share this object and the parent is bound first: its
    // persistent flag reaches the child, which must not define a second one.
    if (config_flag_added_) return;
    config_flag_added_ = true;
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a nodegroup using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    const auto& f = cmd.Flags();
    // A file bypasses every check below, including the rewriting of InstanceType and NodeAMI,
    // because runFile does not use those fields.
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args);
    // Guarantees the two arguments that runFlags reads with at(0) and at(1).
    if (auto n = cli::MinimumNArgs(2)(cmd, args); !n) return n;

    // One strategy table serves this check, the spot check below and the platform's
    // parameter builder, so a name accepted here is never refused later.
    const FlagChoice choices[] = {
        {"node-group-type", NodeGroupType, kEKSNodeGroupTypes},
        {"node-volume-type", NodeVolumeType, eks::EKSNodeVolumeTypes()},
        {"node-ami-family", NodeAMIFamily, eks::EKSAmiFamilies()},
        {"spot-on-alloc-strat", SpotAllocationStrategy, eks::EKSSpotAllocationStrategies()},
    };
    if (auto ok = CheckChoices(f, choices); !ok) return ok;
    if (auto ok = CheckAmiFlags(f, false); !ok) return ok;
    // A spot group takes its machine types from SpotInstanceTypes, so any single instance type
    // given is overwritten with "mixed". That value skips the supported-type test, which applies
    // only to the other group types.
    if (NodeGroupType == "spot") {
      InstanceType = "mixed";
      if (auto ok = CheckSpotInstanceTypes(); !ok) return ok;
      if (SpotMaxPrice <= 0 || SpotMaxPrice > 20)
        return utils::Fail("spot max instance price must be greater than zero and less than 20");
      if (auto ok = CheckSpotOnDemand(); !ok) return ok;
      if (!eks::Contains(eks::EKSSpotAllocationStrategies(), SpotAllocationStrategy))
        return utils::Fail("you must provide a valid spot allocation strategy for a spot node group");
      // The pool count belongs to the "none" strategy alone. With "none", 4 pools pass and 0 are
      // refused; with another listed strategy, 0 passes and 4 are refused.
      if (SpotAllocationStrategy == "none") {
        if (SpotInstancePools < 1 || SpotInstancePools > 20)
          return utils::Fail("number of spot instance pools should be (>= 1 and <= 20) for a spot node group");
      } else if (SpotInstancePools > 0) {
        return utils::Fail("Spot allocation strategy and spot instance pools both cannot be specified");
      }
    } else if (!eks::IsSupportedEKSInstanceType(InstanceType)) {
      return utils::Fail(Sprintf("instance type %s is not a valid instance type", InstanceType));
    }
    // A family takes precedence over an explicit AMI: the request then carries the family and an
    // empty AMI. This stays after CheckAmiFlags so that the flags are checked as they were given.
    if (!NodeAMIFamily.empty()) NodeAMI.clear();
    // Zero passes this check and the three node count checks below; only negative values are
    // refused.
    if (NodeVolumeSize < 0) return utils::Fail("node volume size cannot be less than zero");
    if (MinNodes < 0) return utils::Fail("minimum number of nodes cannot be less than zero");
    if (MaxNodes < 0) return utils::Fail("maximum number of nodes cannot be less than zero");
    if (DesiredNodes < 0) return utils::Fail("desired number of nodes cannot be less than zero");
    // MaxNodes bounds both other counts, and equality is allowed: 3, 3 and 3 pass, while a desired
    // count of 3 with a maximum of 2 is refused.
    if (MaxNodes < MinNodes) return utils::Fail("minimum number of nodes cannot be more than max number of nodes");
    if (MaxNodes < DesiredNodes) return utils::Fail("desired number of nodes cannot be more than max number of nodes");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (FileGiven(cmd)) return runFile(cmd);
    return runFlags(cmd, args);
  }

  std::string Description;
  std::map<std::string, std::string> Tags;
  std::string NodeInstanceRoleArn;
  std::string YamlConfigPath;

 private:
  // Creates the node group a configuration file describes. Of the command's flags, this path uses
  // the file path, the wait flag and whatever the project lookup reads.
  utils::Result<void> runFile(cli::Command& cmd) {
    auto bytes = documents::ReadYAMLFileContents(factory_.Logger(), YamlConfigPath);
    if (!bytes) return std::unexpected(bytes.error());
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    // The cluster name has to come from the file, as no positional argument may accompany it.
    auto info = eks::extractClusterInfoFromConfigFile(*bytes);
    if (!info) return std::unexpected(info.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    models::NodegroupData g;
    // The file's text is the only field set; the others keep their defaults, so flags such as the
    // tags do not reach this request.
    g.ConfigFileContent = *bytes;
    auto made = nodegroup::NewEksNodegroup(g, info->name, *project, factory_.Logger(), factory_.Config());
    if (!made) return std::unexpected(made.error());
    if (!*wait) return {};
    // The group's name is not known on this path until the reply arrives, so the wait uses the
    // name in the reply, where runFlags uses its own argument.
    return wait::WaitForCreateNodeGroup(factory_.Config(), info->name, *project, {made->NodegroupData.Name}, WaitOptions(factory_));
  }
  // Copies the validated flag fields into one request, creates the group and waits for it if
  // asked.
  utils::Result<void> runFlags(cli::Command& cmd, const std::vector<std::string>& args) {
    const std::string& name = args.at(0);
    const std::string& cluster = args.at(1);
    models::NodegroupData g;
    g.Name = name;
    g.NodegroupName = name;
    // InstanceType and NodeType carry the same value, which is "mixed" for a spot group after
    // Validate.
    g.InstanceType = InstanceType;
    g.NodeType = InstanceType;
    g.NodeInstanceRoleArn = NodeInstanceRoleArn;
    g.Nodes = DesiredNodes;
    g.NodesMin = MinNodes;
    g.NodesMax = MaxNodes;
    g.NodeAmi = NodeAMI;
    g.NodeVolumeSize = NodeVolumeSize;
    g.NodeVolumeType = NodeVolumeType;
    g.MaxPodsPerNode = MaxPodsPerNode;
    g.NodePrivateNetworking = PrivateIps;
    g.NodeSecurityGroups = SecurityGroups;
    g.NodeZones = NodeAvailabilityZones;
    g.NodeAmiFamily = NodeAMIFamily;
    g.SshPublicKey = Ec2SshKey;
    g.NodeLabels = NodeLabels;
    // Only the exact type "managed" sets this; a spot group is sent as not managed.
    g.Managed = NodeGroupType == "managed";
    g.InstanceTypes = SpotInstanceTypes;
    // The request takes the price as text, and %f writes six decimals: 1.5 becomes "1.500000". It
    // is filled in for groups that are not spot as well.
    g.MaxPrice = Sprintf("%f", static_cast<double>(SpotMaxPrice));
    g.OnDemandBaseCapacity = SpotOnDemandBaseCapacity;
    g.OnDemandPercentageAboveBaseCapacity = SpotOnDemandPercentageAboveBaseCapacity;
    g.SpotInstancePools = SpotInstancePools;
    g.SpotAllocationStrategy = SpotAllocationStrategy;
    g.EnableAsgAccess = AutoscalingGroupAccess;
    g.EnableExternalDnsAccess = DNSAccess;
    g.EnableFullAccessToEcr = ECRAccess;
    g.EnableAccessToAppmesh = AppMeshAccess;
    g.EnableAccessForAlbIngressController = ALBIngressControllerAccess;
    g.Tags = Tags;

    // Both lookups come before the creation call, so their errors are reported while nothing has
    // been created yet.
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto made = nodegroup::NewEksNodegroup(g, cluster, *project, factory_.Logger(), factory_.Config());
    if (!made) return std::unexpected(made.error());
    if (!*wait) return {};
    return wait::WaitForCreateNodeGroup(factory_.Config(), cluster, *project, {name}, WaitOptions(factory_));
  }
  // Set by the first AddFlags call on this object, so that a later call leaves out the
  // configuration file flag.
  bool config_flag_added_ = false;
};

TKCTL_REGISTER_OPTIONS(CreateNodePoolAKSOptions);
TKCTL_REGISTER_OPTIONS(CreateNodegroupEKSOptions);

}  // namespace
}  // namespace tkctl::commands
