// Below download, generate, publish, share, status and upgrade, and the older AKS commands
// kept under `deprecated` (each leaf prints its deprecation line before it runs).
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable ShareVerbRows() {
  static constexpr CommandRow rows[] = {
      {.path = "download kubeconfig",
       .use = "kubeconfig",
       .aliases = {"k", "kc"},
       .short_help = "Download the generated kubeconfig",
       .long_help = "Download the generated kubeconfig",
       .options = "DownloadKubeconfigOptions", .args = Exactly(0)},
      {.path = "download workload",
       .use = "workload <workload name>",
       .aliases = {"w"},
       .short_help = "Download the workload config as file(s).",
       .options = "DownloadWorkloadOptions", .args = Exactly(1)},
      {.path = "download addon",
       .use = "addon <addon-name> <version-name>",
       .aliases = {"a"},
       .short_help = "Download addon files",
       .long_help = "Download addon files",
       .example = "\n"
           "    tkctl download addon sample-alertmanager v1\n"
           "    tkctl download addon sample-alertmanager v1 --output-dir some-dir\n"
           "    tkctl download addon addon-name --file artifact-file-name\n"
           "    tkctl download addon addon-name --file artifact-file-name --output-dir some-dir\n",
       .options = "DownloadAddonOptions"},
      {.path = "download credential",
       .use = "credential",
       .short_help = "Download cluster credential files",
       .long_help = "Download cluster credential files",
       .options = "DownloadClusterOptions", .args = AtLeastAtMost(1, 2)},
      {.path = "download credential pelvo",
       .use = "pelvo <cluster-name>",
       .short_help = "Download PELVO cluster credential",
       .long_help = "Download PELVO cluster credential",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl download credential pelvo <cluster-name>\n",
       .options = "DownloadPELVOClusterOptions"},
      {.path = "download agent",
       .use = "agent <agent-name>",
       .aliases = {"ag", "standalone-agent"},
       .short_help = "Download standalone agent relay-config and docker-compose files",
       .long_help = "Download standalone agent relay-config and docker-compose files",
       .example = "\n"
           "    tkctl download agent sample-agent\n"
           "    tkctl download agent sample-agent --output-dir some-dir\n",
       .options = "DownloadAgentOptions"},
      {.path = "download clusterconfig",
       .use = "clusterconfig",
       .aliases = {"k", "kc"},
       .short_help = "Download the generated cluster config",
       .long_help = "Download the generated cluster config",
       .options = "DownloadClusterConfigOptions"},
      {.path = "download supportbundle",
       .use = "supportbundle",
       .short_help = "Download the generated support bundle",
       .long_help = "Download the generated support bundle",
       .example = "\n"
           "    tkctl download supportbundle <cluster-name> --project <project-name> --to-file <file-path>\n",
       .options = "DownloadSupportBundleOptions", .args = Exactly(1)},
      {.path = "download accessreport",
       .use = "accessreport <report_name>",
       .aliases = {"ar", "accessreports"},
       .short_help = "Download the generated access report",
       .long_help = "Download the generated access report by report name",
       .example = "\n"
           "    tkctl download accessreport report_name\n"
           "    tkctl download accessreport report_name --file file-name\n",
       .options = "DownloadReportOptions", .args = Exactly(1)},
      {.path = "generate external-id",
       .use = "external-id",
       .short_help = "Generate External ID",
       .long_help = "Generate External ID for use with generating the Role ARN for AWS Cloud Credentials",
       .example = "\n"
           "    tkctl generate external-id --output json\n",
       .options = "GenerateExternalIDOptions"},
      {.path = "generate accessreport",
       .use = "accessreport <report-name>",
       .aliases = {"ar", "accessreports"},
       .short_help = "Generate access report",
       .long_help = "Generate access report",
       .example = "\n"
           "    tkctl generate accessreport reportname --format csv --filter all\n"
           "    tkctl generate accessreport reportname --format json --filter users-local\n"
           "    tkctl generate accessreport reportname --format json --filter users-idp\n"
           "    tkctl generate accessreport reportname --format csv --filter groups-idp\n"
           "    tkctl generate accessreport reportname --format csv --filter groups-override\n"
           "    tkctl generate accessreport reportname\n",
       .options = "GenerateReportOptions", .args = Exactly(1)},
      {.path = "publish workload",
       .use = "workload <workload name>",
       .aliases = {"w"},
       .short_help = "Publish a workload that has already been created.",
       .options = "PublishWorkloadOptions", .args = Exactly(1)},
      {.path = "publish namespace",
       .use = "namespace <namespace name>",
       .aliases = {"ns"},
       .short_help = "Publish a namespace that has already been created.",
       .example = "\n"
           "    tkctl publish namespace <namespace-name>\n",
       .options = "PublishNamespaceOptions", .args = Exactly(1)},
      {.path = "publish blueprint",
       .use = "blueprint <blueprint name> <version>",
       .aliases = {"b"},
       .short_help = "Publish a blueprint version.",
       .example = "\n"
           "    tkctl publish blueprint fleet-bp v1.0\n",
       .options = "PublishBlueprintOptions", .args = Exactly(2)},
      {.path = "share addon",
       .use = "addon <addonname>",
       .aliases = {"a"},
       .short_help = "Share an addon",
       .long_help = "Share an addon to other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share addon <addon1> --none\n"
           "    tkctl share addon <addon1> --all-projects\n"
           "    tkctl share addon <addon1> --projects <project1>,<project2>\n"
           "    tkctl share addon <addon1> --unassign-projects <project1>,<project2>\n",
       .options = "ShareAddonOptions"},
      {.path = "share credential",
       .use = "credential <credentialname>",
       .aliases = {"cr"},
       .short_help = "Share a cloud credential",
       .long_help = "Share a cloud credential with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share credential <credential1> --none\n"
           "    tkctl share credential <credential1> --all-projects\n"
           "    tkctl share credential <credential1> --projects <project1>,<project2>\n"
           "    tkctl share credential <credential1> --unassign-projects <project1>,<project2>\n",
       .options = "ShareCloudProviderOptions"},
      {.path = "share blueprint",
       .use = "blueprint <blueprintname>",
       .aliases = {"bp"},
       .short_help = "Share a blueprint",
       .long_help = "Share a blueprint with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share blueprint <blueprint1> --none\n"
           "    tkctl share blueprint <blueprint1> --all-projects\n"
           "    tkctl share blueprint <blueprint1> --projects <project1>,<project2>\n"
           "    tkctl share blueprint <blueprint1> --unassign-projects <project1>,<project2>\n",
       .options = "ShareBlueprintOptions"},
      {.path = "share cluster",
       .use = "cluster <clustername>",
       .aliases = {"cl"},
       .short_help = "Share a cluster",
       .long_help = "Share a cluster with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share cluster <cluster1> --none\n"
           "    tkctl share cluster <cluster1> --all-projects\n"
           "    tkctl share cluster <cluster1> --projects <project1>,<project2>\n"
           "    tkctl share cluster <cluster1> --unassign-projects <project1>,<project2>\n",
       .options = "ShareClusterOptions"},
      {.path = "share clustertemplate",
       .use = "clustertemplate <ctname>",
       .aliases = {"ct"},
       .short_help = "Share a cluster template",
       .long_help = "Share a cluster template with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share clustertemplate <name> --none\n"
           "    tkctl share clustertemplate <clustertemplate> --all-projects\n"
           "    tkctl share clustertemplate <clustertemplate> --projects <project1>,<project2>\n"
           "    tkctl share clustertemplate <clustertemplate> --unassign-projects <project1>,<project2>\n",
       .options = "ShareClusterTemplateOptions"},
      {.path = "share workloadtemplate",
       .use = "workloadtemplate <workloadtemplatename>",
       .aliases = {"wt", "workloadtemplates"},
       .short_help = "Share a workloadtemplate",
       .long_help = "Share a workloadtemplate with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share workloadtemplate <workloadtemplatename> --none\n"
           "    tkctl share workloadtemplate <workloadtemplatename> --all-projects\n"
           "    tkctl share workloadtemplate <workloadtemplatename> --projects <project1>,<project2>\n"
           "    tkctl share workloadtemplate <workloadtemplatename> --unassign-projects <project1>,<project2>\n",
       .options = "ShareWorkloadTemplateOptions"},
      {.path = "share cluster-override",
       .use = "cluster-override <clusterOverrideName>",
       .aliases = {"co"},
       .short_help = "Share a cluster override",
       .long_help = "Share a cluster override with other projects",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl share cluster-override <clusterOverrideName> --none\n"
           "    tkctl share cluster-override <clusterOverrideName> --all-projects\n"
           "    tkctl share cluster-override <clusterOverrideName> --projects <project1>,<project2>\n"
           "    tkctl share cluster-override <clusterOverrideName> --unassign-projects <project1>,<project2>\n",
       .options = "ShareClusterOverrideOptions"},
      {.path = "status workload",
       .use = "workload <workload name>",
       .aliases = {"w"},
       .short_help = "Show the published status of the workload.",
       .options = "StatusWorkloadOptions", .args = Exactly(1)},
      {.path = "status apply",
       .use = "apply <task set id>",
       .short_help = "Show the status of the apply operation on the cluster.",
       .options = "StatusApplyOptions", .args = Exactly(1)},
      {.path = "status namespace",
       .use = "namespace <namespace name>",
       .aliases = {"ns"},
       .short_help = "Show the published status of the namespace.",
       .example = "\n"
           "    tkctl status namespace <namespace-name>\n",
       .options = "NamespaceStatusOptions", .args = Exactly(1)},
      {.path = "status blueprint",
       .use = "blueprint <blueprint-name> <job-id>",
       .aliases = {"b", "blueprints"},
       .short_help = "Show the published status of a blueprint.",
       .example = "\n"
           "    tkctl status blueprint fleet-bp (to get all the previous blueprint fleet jobs status)\n"
           "    tkctl status blueprint fleet-bp 4 (to get the status of job id 4)\n",
       .options = "BlueprintFleetJobStatusOptions", .args = AtLeastAtMost(1, 2)},
      {.path = "status fleetplan",
       .use = "fleetplan <name> <job>",
       .short_help = "Get job status of a fleetplan",
       .long_help = "Get job status of a fleetplan",
       .options = "FleetPlanStatusOptions", .args = Exactly(2),
       .no_flags = true},
      {.path = "upgrade cluster",
       .use = "cluster <cluster-name> --version <value>",
       .short_help = "Upgrade a  cluster",
       .long_help = "Upgrade a cluster",
       .example = "\n"
           "    tkctl upgrade cluster <cluster-name> --version  <version>\n",
       .options = "UpgradeClusterEKSOptions", .args = AtLeast(1)},
      {.path = "upgrade node-pool",
       .use = "node-pool <nodepool-name> <cluster-name>",
       .aliases = {"np", "nodepool"},
       .short_help = "Upgrade a nodepool",
       .long_help = "Upgrade a nodepool",
       .example = "\n"
           "    tkctl upgrade node-pool <nodepool-name> <cluster-name> --version  <version>\n"
           "    tkctl upgrade node-pool <nodepool-name> <cluster-name> --image-update\n",
       .options = "upgradeNodepoolOptions", .args = Exactly(2)},
      {.path = "upgrade node-group",
       .use = "node-group <nodegroup-name> <cluster-name>",
       .aliases = {"ng", "nodegroup"},
       .short_help = "Upgrade a nodegroup",
       .long_help = "Upgrade a nodegroup",
       .example = "\n"
           "    tkctl upgrade node-group <nodegroup-name> <cluster-name> --version  <version>\n"
           "    tkctl upgrade node-group <nodegroup-name> <cluster-name> --image-update\n"
           "    tkctl upgrade node-group <nodegroup-name> <cluster-name> --image-id  <ami-id/image-id>\n",
       .options = "UpgradeNodegroupOptions", .args = Exactly(2)},
      {.path = "upgrade agent",
       .use = "agent <agent-name>",
       .aliases = {"gitops-agent", "cd-agent"},
       .short_help = "Upgrade an agent",
       .long_help = "Upgrade an agent",
       .example = "\n"
           "    tkctl upgrade agent <agent-name>\n",
       .options = "upgradeAgentOptions", .args = Exactly(1)},
      {.path = "upgrade dp-agent",
       .use = "dp-agent <dp-agent-name>",
       .short_help = "Upgrade datat protection agent",
       .long_help = "Upgrade data protection agent",
       .example = "\n"
           "    tkctl upgrade dp-agent <dp-agent-name>\n",
       .options = "upgradeDPAgentOptions", .args = Exactly(1)},
      {.path = "upgrade secretstore",
       .use = "secretstore <secretstore-name>",
       .aliases = {"store"},
       .short_help = "Upgrade a secret store",
       .long_help = "Upgrade a secret store",
       .example = "\n"
           "    tkctl upgrade secretstore <secretstore-name>\n",
       .options = "upgradeSecretStoreOptions", .args = Exactly(1)},
      {.path = "deprecated create",
       .use = "create",
       .short_help = "Create deprecated resources",
       .long_help = "Create deprecated resources"},
      {.path = "deprecated create cluster",
       .use = "cluster",
       .short_help = "Create deprecated cluster resources",
       .long_help = "Create deprecated cluster resources"},
      {.path = "deprecated create cluster aks",
       .use = "aks <cluster-name>",
       .short_help = "Create aks cluster",
       .long_help = "Provision aks cluster",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deprecated create cluster aks sample-aks-cluster -g my-resource-group\n"
           "  Using config file:\n"
           "    tkctl deprecated create cluster aks -f cluster-config.yml\n",
       .options = "DeprecatedCreateClusterAKSOptions",
       .deprecated = "and will be removed shortly."},
      {.path = "deprecated delete",
       .use = "delete",
       .short_help = "Delete deprecated resources",
       .long_help = "Delete deprecated resources"},
      {.path = "deprecated delete cluster",
       .use = "cluster",
       .short_help = "Delete deprecated cluster resources",
       .long_help = "Delete deprecated cluster resources",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deprecated delete cluster <cluster1> [<cluster2> ...] -t aks -g <resource-group-name>\n",
       .options = "DeprecatedDeleteClusterOptions",
       .deprecated = "and will be removed shortly."},
      {.path = "deprecated update",
       .use = "update",
       .short_help = "Update a deprecated resource",
       .long_help = "Update a deprecated resource"},
      {.path = "deprecated update cluster",
       .use = "cluster",
       .aliases = {"c", "clusters"},
       .short_help = "Update a cluster",
       .long_help = "Update a cluster"},
      {.path = "deprecated update cluster aks",
       .use = "aks",
       .short_help = "Update aks cluster",
       .long_help = "Update aks cluster"},
      {.path = "deprecated update cluster aks addnodepool",
       .use = "addnodepool",
       .short_help = "Add nodepool",
       .long_help = "Add nodepool",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl deprecated update cluster aks addnodepool --cluster-name myakscluster -g my-resource-group --name nodepoolname\n",
       .options = "DeprecatedUpdateClusterAKSAddnodepoolOptions",
       .deprecated = "and will be removed shortly."},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}
// clang-format on

}  // namespace tkctl::cmd
