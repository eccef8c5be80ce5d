// Below the small verbs, each with one or two sub-commands: pipeline switches, fleet-plan
// jobs, node actions (one `node` leaf text under cordon, uncordon and drain), cloud events,
// scaling, scheduling, start/stop, validation.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// The one `node` leaf text under cordon, uncordon and drain shows all three.
constexpr char kNodeActionExample[] =
    "\n"
    "  Using command(s):\n"
    "    tkctl cordon node <node-name> --cluster <cluster-name>\n"
    "    tkctl uncordon node <node-name> --cluster <cluster-name>\n"
    "    tkctl drain node <node-name> --cluster <cluster-name> --ignore-daemonsets --delete-emptydir-data "
    "--grace-period <30> --force\n";

// clang-format off
RowTable SmallVerbRows() {
  static constexpr CommandRow rows[] = {
      {.path = "activate pipeline",
       .use = "pipeline <name>",
       .aliases = {"ppl"},
       .short_help = "Activate a Pipeline",
       .long_help = "Activate a pipeline.",
       .example = "\n"
           "  Using command(s):\n"
           "\ttkctl activate pipeline <name>    \n",
       .options = "ActivatePipelineOptions", .args = Exactly(1)},
      {.path = "cancel fleetplan",
       .use = "fleetplan <name> <job>",
       .short_help = "fleetplan <name> <job>",
       .long_help = "cancel fleetplan <name> <job>",
       .example = "tkctl cancel fleetplan <name> <job>",
       .options = "CancelFleetPlanOptions", .args = Exactly(2),
       .no_flags = true},
      {.path = "convert2managed cluster",
       .use = "cluster",
       .short_help = "Convert imported cluster to managed.",
       .long_help = "Convert an already imported cluster to managed."},
      {.path = "convert2managed cluster eks",
       .use = "eks <cluster-name> <source-cluster> <location> <credential>",
       .short_help = "Convert an eks cluster to managed.",
       .long_help = "Convert an imported eks cluster to managed.",
       .options = "Convert2ManagedClusterEksOptions"},
      {.path = "convert2managed cluster aks",
       .use = "aks <cluster-name> <source-cluster> <resource-group> <credential>",
       .short_help = "Convert an aks cluster to managed.",
       .long_help = "Convert an imported aks cluster to managed.",
       .options = "Convert2ManagedClusterAksOptions"},
      {.path = "cordon node",
       .use = "node",
       .short_help = "Node Action(s) for PELVO clusters",
       .long_help = "Node Action(s) for PELVO clusters",
       .example = kNodeActionExample,
       .options = "createCordonOptions", .args = Exactly(1)},
      {.path = "deactivate pipeline",
       .use = "pipeline <name>",
       .aliases = {"ppl"},
       .short_help = "Deactivate a Pipeline",
       .long_help = "Deactivate a pipeline.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deactivate pipeline <name>\n",
       .options = "DeactivatePipelineOptions", .args = Exactly(1)},
      {.path = "debug cluster",
       .use = "cluster",
       .aliases = {"c"},
       .short_help = "debug cluster conditions",
       .long_help = "debug cluster conditions based on provided state or current state",
       .example = "\n"
           "    tkctl debug cluster --condition <condition-name> --project <project-name>\n"
           "    tkctl debug cluster --command '<command>' --context <context> --project <project-name>\n",
       .options = "DebugClusterOptions"},
      {.path = "deploy dp-agent",
       .use = "dp-agent",
       .short_help = "\t\tDeploy data protection agent to cluster",
       .long_help = "Deploy data protection agent to cluster",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deploy dp-agent <agent-name> --cluster-name <cluster-name>\n",
       .options = "deployDPAgentOptions", .args = Exactly(1)},
      {.path = "deploy environment",
       .use = "environment",
       .aliases = {"env"},
       .short_help = "\t\tDeploy an Environment",
       .long_help = "Deploy an Environment",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deploy environment <environment-name>\n",
       .options = "deployEnvironmentOptions"},
      {.path = "destroy environment",
       .use = "environment",
       .aliases = {"env"},
       .short_help = "\t\tDestroy an Environment",
       .long_help = "Destroy an Environment",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl destroy environment <environment-name>\n",
       .options = "destroyEnvironmentOptions"},
      {.path = "drain node-group",
       .use = "node-group <node-name> <cluster-name>",
       .aliases = {"ng", "nodegroup"},
       .short_help = "Drain a node-group",
       .long_help = "Drain a node-group",
       .example = "\n"
           "    tkctl drain node-group <ng-name> <cluster-name>\n"
           "    tkctl drain ng <ng-name> <cluster-name>\n",
       .options = "DrainNodeGroupEKSOptions", .args = AtLeast(2)},
      {.path = "drain node",
       .use = "node",
       .short_help = "Node Action(s) for PELVO clusters",
       .long_help = "Node Action(s) for PELVO clusters",
       .example = kNodeActionExample,
       .options = "createDrainOptions", .args = Exactly(1)},
      {.path = "execute fleetplan",
       .use = "fleetplan <name>",
       .short_help = "fleetplan <name>",
       .long_help = "execute fleetplans",
       .example = "\n"
           "    tkctl execute fleetplan <name>\n",
       .options = "ExecuteFleetPlanOptions", .args = Exactly(1),
       .no_flags = true},
      {.path = "cloudevents cluster",
       .use = "cluster <name>",
       .aliases = {"cl"},
       .short_help = "Get EKS Cluster CloudEvents",
       .long_help = "Get EKS Cluster CloudEvents.",
       .example = "\n"
           "    tkctl cloudevents cluster <name>\n",
       .options = "GetClusterCloudeventsOptions", .args = Exactly(1)},
      {.path = "cloudevents nodegroup",
       .use = "nodegroup <ng-name> <cluster-name>",
       .aliases = {"ng"},
       .short_help = "Get EKS Nodegroup CloudEvents",
       .long_help = "Get EKS Nodegroup CloudEvents.",
       .example = "\n"
           "    tkctl cloudevents nodegroup <ng-name> <cluster-name>\n",
       .options = "GetNodegroupCloudeventsOptions", .args = Exactly(2)},
      {.path = "cloudevents addon",
       .use = "addon <addon-name> <cluster-name>",
       .aliases = {"addons", "ad"},
       .short_help = "Get EKS Managed Addon CloudEvents",
       .long_help = "Get EKS Managed Addon CloudEvents.",
       .example = "\n"
           "    tkctl cloudevents addon <addon-name> <cluster-name>\n",
       .options = "GetAddonCloudeventsOptions", .args = Exactly(2)},
      {.path = "cloudevents provision",
       .use = "provision <cluster-name>",
       .aliases = {"pr"},
       .short_help = "Get EKS Cluster Provision CloudEvents",
       .long_help = "Get EKS Cluster Provision CloudEvents.",
       .example = "\n"
           "    tkctl cloudevents provision <cluster-name>\n",
       .options = "GetProvisionCloudeventsOptions", .args = Exactly(1)},
      {.path = "getjobs fleetplan",
       .use = "fleetplan <name>",
       .short_help = "fleetplan <name>",
       .long_help = "fleetplan <name>",
       .example = "\n"
           "    tkctl getjobs fleetplan <name>\n",
       .options = "GetJobsFleetPlanOptions", .args = Exactly(1),
       .no_flags = true},
      {.path = "gettargets fleetplan",
       .use = "fleetplan <name> [job]",
       .short_help = "fleetplan <name> [job]",
       .long_help = "gettargets fleetplan <name> [job]",
       .example = "\n"
           "    tkctl gettargets fleetplan <name> [job]\n",
       .options = "GetTargetsFleetPlanOptions", .args = AtLeastAtMost(1, 2),
       .no_flags = true},
      {.path = "scale node-group",
       .use = "node-group <node-name>  <cluster-name> --desired-nodes <count>",
       .aliases = {"ng", "nodegroup"},
       .short_help = "Scale a  node-group",
       .long_help = "Scale a node-group",
       .example = "\n"
           "    tkctl scale node-group <ng-name> <cluster-name> --desired-nodes  <count>\n"
           "    tkctl scale ng <ng-name> <cluster-name> --desired-nodes  <count>\n",
       .options = "ScaleNodeGroupEKSOptions", .args = AtLeast(2)},
      {.path = "schedule accessreport",
       .use = "accessreport <filename> <schedule> --format csv --filter all",
       .aliases = {"ar", "accessreports"},
       .short_help = "Schedule access report",
       .long_help = "Schedule access report",
       .example = "\n"
           "    tkctl schedule accessreport <filename> <frequency> --format csv --filter all\n",
       .options = "ScheduleReportOptions", .args = Exactly(2)},
      {.path = "set cluster-logging",
       .use = "cluster-logging",
       .aliases = {"irsa"},
       .short_help = "Set Cluster logging",
       .long_help = "Set Cluster logging",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl set cluster-logging <cluster-name> --log-types {all | none | <log_types>[,...]}\n",
       .options = "setClusterLoggingOptions", .args = Exactly(1)},
      {.path = "set blueprintversion",
       .use = "blueprintversion <blueprint-name> <version-name> <enable/disable>",
       .aliases = {"bv", "blueprint-version"},
       .short_help = "Set a Blueprint version to enable or disable",
       .long_help = "Set a Blueprint version to enable or disable.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl set blueprintversion simple-blueprint version-number <enable/disable>\n",
       .options = "SetBlueprintVersionOptions",
       .no_flags = true},
      {.path = "start pipeline",
       .use = "pipeline <name>",
       .aliases = {"ppl"},
       .short_help = "Start a Pipeline",
       .long_help = "Start a pipeline.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl start pipeline <name>\n",
       .options = "StartPipelineOptions", .args = Exactly(1)},
      {.path = "start cluster",
       .use = "cluster <name>",
       .aliases = {"c"},
       .short_help = "Start a Cluster",
       .long_help = "Start a Cluster.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl start cluster <name>\n",
       .options = "StartClusterOptions", .args = Exactly(1)},
      {.path = "stop pipeline",
       .use = "pipeline <name> --job-id <id>",
       .aliases = {"ppl"},
       .short_help = "Stop a Pipeline",
       .long_help = "Stop a pipeline.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl stop pipeline <name> \n",
       .options = "StopPipelineOptions", .args = Exactly(1)},
      {.path = "stop cluster",
       .use = "cluster <name>",
       .aliases = {"c"},
       .short_help = "Stop a Cluster",
       .long_help = "Stop a Cluster.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl stop cluster <name>\n",
       .options = "StopClusterOptions", .args = Exactly(1)},
      {.path = "terminate cluster",
       .use = "cluster",
       .short_help = "terminate ongoing cluster operations",
       .long_help = "terminate ongoing cluster operations among ClusterSpecApplied, ClusterNodeScaled & ClusterUpgraded. \n"
           "\t\tAlso rollback changes to previous stable state",
       .example = "tkctl terminate cluster --project=<project-name>",
       .options = "TerminateClusterOptions", .args = AtMost(1)},
      {.path = "uncordon node-group",
       .use = "node-group <node-name> <cluster-name>",
       .aliases = {"ng", "nodegroup"},
       .short_help = "uncordon a node-group",
       .long_help = "uncordon a node-group",
       .example = "\n"
           "    tkctl uncordon node-group <ng-name> <cluster-name>\n"
           "    tkctl uncordon ng <ng-name> <cluster-name>\n",
       .options = "UnCordonNodeGroupEKSOptions", .args = AtLeast(2)},
      {.path = "uncordon node",
       .use = "node",
       .short_help = "Node Action(s) for PELVO clusters",
       .long_help = "Node Action(s) for PELVO clusters",
       .example = kNodeActionExample,
       .options = "createUnCordonOptions", .args = Exactly(1)},
      {.path = "undeploy dp-agent",
       .use = "dp-agent",
       .short_help = "Undeploy data protection agent from cluster",
       .long_help = "Undeploy data protection agent from cluster",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl undeploy dp-agent <name> --cluster-name <clustername>\n",
       .options = "undeployDPAgentOptions", .args = Exactly(1)},
      {.path = "unpublish workload",
       .use = "workload <workload name>",
       .aliases = {"up"},
       .short_help = "Unpublish a workload that has already been published.",
       .options = "UnplublishWorkloadOptions", .args = Exactly(1)},
      {.path = "unpublish namespace",
       .use = "namespace <namespace name>",
       .aliases = {"ns"},
       .short_help = "Unpublish a namespace that has already been published.",
       .example = "\n"
           "    tkctl unpublish namespace <namespace-name>\n",
       .options = "UnpublishedNamespaceOptions", .args = Exactly(1)},
      {.path = "validate workload",
       .use = "workload <workload name>",
       .aliases = {"w"},
       .short_help = "validate an existing workload or a new workload",
       .options = "ValidateWorkloadOptions", .args = Exactly(1),
       .no_flags = true},
      {.path = "validate repository",
       .use = "repository <repository name>",
       .aliases = {"repo"},
       .short_help = "validate an existing repository",
       .options = "ValidateRepositoryOptions", .args = Exactly(1),
       .no_flags = true},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}
// clang-format on

}  // namespace tkctl::cmd
