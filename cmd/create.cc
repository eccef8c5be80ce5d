// Below `create`, the first 26 in the order the verb adds them: clusters and their parts,
// delivery and GitOps resources (the rest follow in create_org.cc).
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable CreateRows() {
  // A row's path is its full command line without the program name, and a parent stands before its
  // children, as `create addon` before `create addon version`. Rows without options, such as
  // `create node-pool` and `create credential`, only group others. `create node-group` and its
  // `eks` child name the same options type, and the child sets parent_object. Options types are
  // named by string, some with a small first letter, so copy the spelling exactly. Fields left out
  // keep their defaults, and those given must follow the order in which CommandRow declares them,
  // or the code won't compile.
  static constexpr CommandRow rows[] = {
      {.path = "create cluster",
       .use = "cluster",
       .aliases = {"c"},
       .short_help = "Create or import a cluster",
       .long_help = "Provision a cluster or import an existing cluster.",
       .example = "\n"
           "  Using config file:\n"
           "    tkctl create cluster -f cluster-config.yml\n",
       .options = "CreateClusterOptions"},
      {.path = "create cluster imported",
       .use = "imported <cluster-name>",
       .short_help = "Import a cluster",
       .long_help = "Import an existing cluster.",
       .example = "\n"
           "    tkctl create cluster imported sample-imported-cluster -l sample-location\n"
           "    tkctl create cluster imported sample-imported-cluster2 -l sample-location -b sample-blueprint\n"
           "  Using config file:\n"
           "    tkctl create cluster imported -f cluster-config.yml\n",
       .options = "CreateClusterImportedOptions"},
      {.path = "create cluster eks",
       .use = "eks <cluster-name> <cloud-credentials> <node-group-name>",
       .short_help = "Create AWS EKS cluster",
       .long_help = "Provision an AWS EKS cluster. Specifying a node group is optional",
       .example = "\n"
           "    tkctl create cluster eks sample-eks-cluster sample-credentials\n"
           "    tkctl create cluster eks sample-eks-cluster sample-credentials sample-node-group\n"
           "  Using config file:\n"
           "    tkctl create cluster eks -f cluster-config.yml\n",
       .options = "CreateClusterEKSOptions"},
      {.path = "create cluster aks",
       .use = "aks <cluster-name>",
       .short_help = "Create aks cluster",
       .long_help = "Provision aks cluster",
       .example = "\n"
           "    tkctl create cluster aks sample-aks-cluster --cloud-creds my-credentials --resource-group my-resource-group --version <k8s-version>\n"
           "  Using config file:\n"
           "    tkctl create cluster aks -f cluster-config.yaml\n",
       .options = "CreateClusterAKSOptions"},
      {.path = "create cluster gke",
       .use = "gke <cluster-name>",
       .short_help = "Create gke cluster",
       .long_help = "Provision gke cluster",
       .example = "\n"
           "    tkctl create cluster gke sample-gke-cluster --zone us-central1-a --node-locations us-central1-a --gkeproject sample-project\n"
           "  Using config file:\n"
           "    tkctl create cluster gke -f cluster-config.yml\n",
       .options = "CreateClusterGKEOptions"},
      {.path = "create cluster pelvo",
       .use = "pelvo <cluster-name> ",
       .short_help = "Create PELVOcluster",
       .long_help = "Provision a PELVO cluster. ",
       .example = "\n"
           "  Using config file:\n"
           "    tkctl create cluster pelvo -f cluster-config.yml\n",
       .options = "CreateClusterPELVOOptions"},
      {.path = "create cluster vsphere",
       .use = "vsphere -f cluster-config.yml",
       .short_help = "Create Vmware Vsphere cluster",
       .long_help = "Provision an Vmware Vsphere cluster from config file",
       .example = "\n"
           "  Using config file:\n"
           "    tkctl create cluster vsphere -f cluster-config.yml\n",
       .options = "CreateClusterVsphereOptions"},
      {.path = "create addon",
       .use = "addon [helm|helm3|helmingit|helminhelm|yaml|yamlingit|alertmanager] <addon-name>",
       .aliases = {"a"},
       .short_help = "Create an addon (deprecated)",
       .long_help = "Create an addon using a yaml file or a helm chart.",
       .example = "\n"
           "  Using command(s):\n"
           "    ** DEPRECATED **\n"
           "    ** INSTEAD USE 'tkctl create addon version -f <path-to-addon-version-yaml>' FROM NOW ON **\n"
           "    tkctl create a helm simple-helm-addon --namespace some-ns\n"
           "    tkctl create a helm3 simple-helm-addon --namespace some-ns\n"
           "    tkctl create a yaml simple-yaml-addon --namespace some-ns\n"
           "    tkctl create a helmingit simple-helmingit-addon --namespace some-ns\n"
           "    tkctl create a helminhelm simple-helminhelm-addon --namespace some-ns\n"
           "    tkctl create a yamlingit simple-yamlingit-addon --namespace some-ns\n"
           "    tkctl create a alertmanager simple-yaml-addon\n"
           "  Using config file\n"
           "    tkctl create a -f addon.yml\n"
           "  ** NOTE: Using it will still create addon. **\n",
       .options = "CreateAddonOptions"},
      {.path = "create addon version",
       .use = "version <addon-name> <addon-version>",
       .aliases = {"v"},
       .short_help = "Create an addon version",
       .long_help = "Create an addon version using a yaml file(s) or a helm chart.",
       .example = "\n"
           "    tkctl create a v simple-yaml-addon v1 --yaml-input nativeyaml.yaml\n"
           "    # Uploads nativeyaml.yaml input file to v1 version of simple-yaml-addon\n"
           "    tkctl create a v simple-helm-addon v1 --chart-file helmchart.tgz\n"
           "    # Uploads helmchart.tgz helmchart to v1 version of simple-helm-addon\n"
           "    tkctl create a v -f addon.yml\n",
       .options = "CreateAddonVersionOptions"},
      {.path = "create node-group",
       .use = "node-group",
       .aliases = {"ng", "nodegroup"},
       .short_help = "Create a node group within cluster",
       .long_help = "Create a node group within cluster",
       .example = "\n"
           "    tkctl create node-group eks node-group-name cluster-name [--flags]\n"
           "  Using config file:\n"
           "    tkctl create node-group eks -f node-group-config.yml\n",
       .options = "CreateNodegroupEKSOptions"},
      {.path = "create node-group eks",
       .use = "eks <node-group-name> <cluster-name>",
       .short_help = "Create an AWS EKS node group within cluster",
       .long_help = "Create an AWS EKS node group within cluster",
       .example = "\n"
           "    tkctl create node-group eks node-group-name cluster-name [--flags]\n"
           "  Using config file:\n"
           "    tkctl create node-group eks -f node-group-config.yml\n",
       .options = "CreateNodegroupEKSOptions",
       .parent_object = true},
      {.path = "create node-pool",
       .use = "node-pool",
       .aliases = {"np", "nodepool"},
       .short_help = "Create a node pool within cluster",
       .long_help = "Create a node pool within cluster",
       .example = "\n"
           "    tkctl create node-pool aks node-pool-name cluster-name [--flags]\n"
           "  Using config file:\n"
           "    tkctl create node-pool aks -f node-pool-config.yaml\n"},
      {.path = "create node-pool aks",
       .use = "aks <node-pool-name> <cluster-name>",
       .short_help = "Create an AKS node pool within cluster",
       .long_help = "Create an AKS node pool within cluster",
       .example = "\n"
           "    tkctl create node-pool aks node-pool-name cluster-name [--flags]\n"
           "  Using config file:\n"
           "    tkctl create node-pool aks -f node-pool-config.yml\n",
       .options = "CreateNodePoolAKSOptions"},
      {.path = "create blueprint",
       .use = "blueprint <blueprint-name>",
       .aliases = {"b", "blueprints"},
       .short_help = "Create a Blueprint",
       .long_help = "Create a Blueprint. You must provide a blueprint name as the argument.",
       .example = "\n"
           "    tkctl create blueprint simple-blueprint\n"
           "    tkctl create b -f blueprint.yml\n",
       .options = "CreateBlueprintOptions"},
      {.path = "create blueprint version",
       .use = "version <blueprint-name> <version-name> <addon-1>/v1 <addon-2>/vN/<addon-1> <addon-3>/vN/<addon-1>,<addon-2> ...",
       .aliases = {"v", "versions"},
       .short_help = "Create a Blueprint Version",
       .long_help = "Create a Blueprint Version. You must provide a blueprint name as the first argument, and the version \n"
           "name as the second argument. The rest of the arguments must be addons/version-name and optionally add dependency between other addons\n"
           "like addon1/v1.0/addon2,addon3 which means addon1 depends on addon2 and addon3 and will be deployed only after both those addons are\n"
           "deployed and ready.",
       .example = "\n"
           "    tkctl create b v simple-blueprint v1 simple-addon1/v2 simple-addon2/v3 --psp sample-psp\n"
           "    tkctl create b v simple-blueprint v1 simple-addon1/v2 simple-addon2/v3 --psp sample-psp1 --psp sample-psp2\n"
           "    tkctl create b v simple-blueprint v1 simple-addon1/v2 simple-addon2/v3 --psp \"sample-psp1,sample-psp2\"\n"
           "    tkctl create b v simple-blueprint v1 simple-addon1/v2 simple-addon2/v3 simple-addon3/v3/simple-addon1,simple-addon2, --psp \"sample-psp1,sample-psp2\" --psp sample-psp3\n"
           "    tkctl create b v -f ./blueprint-version.yml\n",
       .options = "CreateBlueprintVersionOptions"},
      {.path = "create workload",
       .use = "workload <path-to-workload-definition-yaml-file>",
       .aliases = {"w"},
       .short_help = "Create a new workload described by a file located at <path-to-workload-yaml>.",
       .example = "\n"
           "  Using command:\n"
           "    tkctl create w <path-to-workload-yaml>\n"
           "  Using file:\n"
           "    tkctl create w -f <path-to-workload-yaml> --v3\n",
       .options = "CreateWorkloadOptions"},
      {.path = "create namespace",
       .use = "namespace <namespace-name>",
       .aliases = {"ns"},
       .short_help = "Create a new namespace",
       .long_help = "Create a new namespace",
       .example = "\n"
           "    tkctl create ns <ns-name>\n"
           "    # This will create a namespace just with a name.\n"
           "    tkctl create ns -f <path-to-namespace-yaml>\n"
           "  Namespace can be created through 3 types : TovikWizard,Repo or Upload\n"
           "  Deploying the namespace can be done for a specific cluster or by cluster labels\n"
           "  For placement on specific cluster use placementType: ClusterSpecific\n"
           "  For labels use placementType: ClusterLabels\n",
       .options = "CreateNamespaceOptions"},
      {.path = "create trigger",
       .use = "trigger -f <path-trigger-file.yaml",
       .aliases = {"tg"},
       .short_help = "Create a Trigger",
       .long_help = "Create a Trigger",
       .example = "\n"
           "  Using config file:\n"
           "    tkctl create trigger -f trigger.yml\n",
       .options = "CreateTriggerOptions"},
      {.path = "create agent",
       .use = "agent -f <agent-config.yaml>",
       .aliases = {"ag"},
       .short_help = "Create an Agent",
       .long_help = "Create an Agent. You must provide config file of the agent as the first argument.",
       .example = "\n"
           "    tkctl create agent -f agent.yml\n"
           "----------------------------------------\n"
           "# Sample \"agent.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: gitops.plexora/v3\n"
           "kind: Agent\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  active: true\n"
           "  type: Cluster\n"
           "Types:\n"
           "  Cluster   To create a Kubernetes agent\n"
           "  Docker    To create a Docker agent\n",
       .options = "CreateAgentOptions"},
      {.path = "create repository",
       .use = "repository -f repo-file.yaml",
       .aliases = {"repo"},
       .short_help = "Create a repo",
       .long_help = "Create a repo.",
       .example = "\n"
           "    tkctl create repository -f repo.yml\n"
           "    tkctl create repo -f repo.yml\n",
       .options = "CreateRepositoryOptions"},
      {.path = "create catalog",
       .use = "catalog -f catalog-file.yaml",
       .aliases = {"ca", "catalogs"},
       .short_help = "Create a catalog",
       .long_help = "Create a catalog",
       .example = "\n"
           "    tkctl create catalog -f catalog.yml\n"
           "----------------------------------------\n"
           "# Sample \"catalog.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: apps.plexora/v3\n"
           "kind: Catalog\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  type: HelmRepository\n"
           "  repository: sample-repository\n"
           "  autoSync: true\n"
           "  sharing:\n"
           "    enabled: false\n",
       .options = "CreateCatalogOptions"},
      {.path = "create secretsealer",
       .use = "secretsealer -f secretsealer-file.yaml",
       .aliases = {"sealer"},
       .short_help = "Create a secret sealer",
       .long_help = "Create a secret sealer.",
       .example = "\n"
           "    tkctl create secretsealer -f sealer.yml\n"
           "    tkctl create sealer -f sealer.yml\n"
           "----------------------------------------\n"
           "# Sample \"sealer.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretSealer\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  sharing:\n"
           "    enabled: false\n"
           "  type: KubeSeal\n"
           "  version: v-3\n",
       .options = "CreateSecretSealerOptions"},
      {.path = "create secretsealer version",
       .use = "version <name> <version>",
       .short_help = "Create new version",
       .options = "CreateSecretSealerRevisionOptions"},
      {.path = "create pipeline",
       .use = "pipeline -f pipeline-file.yaml",
       .aliases = {"ppl"},
       .short_help = "Create a pipeline",
       .long_help = "Create a pipeline.",
       .example = "\n"
           "    tkctl create pipeline -f pipeline.yml\n",
       .options = "CreatePipelineOptions"},
      {.path = "create credential",
       .use = "credential [aws|gcp|vsphere|v3] [<cred-name>|<file-name>]",
       .aliases = {"cred", "creds", "credentials"},
       .short_help = "Create a cloud credential",
       .long_help = "Create an AWS, GCP, minio or vsphere cloud credential using the subcommands or state v3 to create a credentials from a v3 yaml input",
       .example = "\n"
           "    tkctl create credential aws sample-cred --cred-type cluster-provisioning --role-arn <role-arn>\n"
           "    tkctl create credential aws sample-cred --cred-type databackup --role-arn <role-arn>\n"
           "    tkctl create credential aws sample-cred --cred-type data-backup --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n"
           "    tkctl create credential aws sample-cred --cred-type data-backup --access-key <access-key> --secret-key <secret-key>\n"
           "    tkctl create credential gcp sample-cred <cred-file>\n"
           "    tkctl create cred minio sample-cred --role-arn <role-arn>\n"
           "    tkctl create cred minio sample-cred --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n"
           "    tkctl create cred azure <creds-name> --cred-type cluster-provisioning --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n"
           "    tkctl create cred azure <creds-name> --cred-type data-backup --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n"
           "    tkctl create cred vsphere <creds-name> --username <username> --password <password> --vsphere-server <vcenteraddr> --gateway-id <gatewayid>\n"
           "    tkctl create credentials v3 -f sampleV3Credentials.yaml\n"},
      {.path = "create credential aws",
       .use = "aws",
       .aliases = {"a"},
       .short_help = "Create a cloud credential",
       .long_help = "Create an AWS cloud credential",
       .example = "\n"
           "    tkctl create cred aws sample-cred --cred-type cluster-provisioning --role-arn <role-arn>\n"
           "    tkctl create credential aws sample-cred --cred-type data-backup --role-arn role_arn\n"
           "    tkctl create cred aws sample-cred --cred-type data-backup --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n",
       .options = "CreateCredentialAWSOptions", .args = Exactly(1)},
      {.path = "create credential gcp",
       .use = "gcp",
       .aliases = {"g"},
       .short_help = "Create GCP cloud credential",
       .long_help = "Create GCP cloud credential",
       .example = "\n"
           "    tkctl create cred gcp sample-cred <cred-file>\n",
       .options = "CreateCredentialGCPOptions", .args = Exactly(2)},
      {.path = "create credential minio",
       .use = "minio",
       .aliases = {"a"},
       .short_help = "Create a cloud credential",
       .long_help = "Create a Minio cloud credential",
       .example = "\n"
           "    tkctl create cred minio sample-cred --role-arn <role-arn>\n"
           "    tkctl create cred minio sample-cred --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n",
       .options = "CreateCredentialMinioOptions", .args = Exactly(1)},
      {.path = "create credential azure",
       .use = "azure",
       .aliases = {"az"},
       .short_help = "Create an Azure cloud credential",
       .long_help = "Create an Azure cloud credential",
       .example = "\n"
           "    tkctl create cred azure <creds-name> --cred-type cluster-provisioning --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n"
           "    tkctl create cred azure <creds-name> --cred-type data-backup --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n",
       .options = "CreateCredentialAzureOptions", .args = Exactly(1)},
      {.path = "create credential vsphere",
       .use = "vsphere",
       .aliases = {"v"},
       .short_help = "Create a Vsphere cloud credential",
       .long_help = "Create an Vsphere cloud credential",
       .example = "\n"
           "    tkctl create cred vsphere test-creds --username admin@vsphere.example --password Rk7mQ2vL9xT --vsphere-server vcenter.example.internal --gateway gw-7\n"
           "    tkctl create credential vsphere test-creds --username admin@vsphere.example --password Rk7mQ2vL9xT --vsphere-server vcenter.example.internal --gateway gw-7\n",
       .options = "CreateCredentialVsphereOptions", .args = Exactly(1)},
      {.path = "create credential v3",
       .use = "v3 -f credentials-file.yaml",
       .aliases = {"v3f", "v3file"},
       .short_help = "Create a V3 cloud credential",
       .long_help = "Create an V3 cloud credential",
       .example = "\n"
           "\tUsing config file\n"
           "\ttkctl create credentials v3 -f credentials.yaml\n"
           "\t----------------------------------------\n"
           "\t# Sample \"credentials.yaml\"\n"
           "\t----------------------------------------\n"
           "\tapiVersion: infra.plexora/v3\n"
           "\tkind: Credentials\n"
           "\tmetadata:\n"
           "\t  name: sample-credentials\n"
           "\t  project: defaultproject\n"
           "\tspec:\n"
           "\t  sharing:\n"
           "\t    enabled: false\n"
           "\t  type: CloudProvisioning\n"
           "\t  provider: aws\n"
           "\t  credentials:\n"
           "\t    type: access-based\n"
           "\t    access_id: <access-id>\n"
           "\t    secret_key: <secret-key>\n"
           "\t    session_token: <session-token>\n",
       .options = "CreateCredentialsV3Options"},
      {.path = "create workloadtemplate",
       .use = "workloadtemplate -f workloadtemplate-file.yaml",
       .aliases = {"wt"},
       .short_help = "Create a workload template",
       .long_help = "Create a workload template.",
       .example = "\n"
           "    tkctl create workloadtemplate -f workloadtemplate.yml\n",
       .options = "CreateWorkloadTemplateOptions"},
      {.path = "create infraprovisioner",
       .use = "infraprovisioner -f infraprovisioner-file.yaml",
       .aliases = {"ip"},
       .short_help = "Create a infra provisioner",
       .long_help = "Create a infra provisioner.",
       .example = "\n"
           "    tkctl create infraprovisioner -f infraprovisioner.yml\n",
       .options = "CreateInfraProvisionerOptions"},
      {.path = "create secretgroup",
       .use = "secretgroup -f secretgroup-file.yaml",
       .aliases = {"sg"},
       .short_help = "Create a secret group",
       .long_help = "Create a secret group.",
       .example = "\n"
           "    tkctl create secretgroup -f secretgroup.yml\n"
           "    tkctl create sg -f secretgroup.yml\n"
           "----------------------------------------\n"
           "# Sample \"secretgroup.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: gitops.plexora/v3\n"
           "kind: SecretGroup\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  secrets:\n"
           "  - filePath: secrets/db-password.txt\n"
           "    secret: db-password\n"
           "  - filePath: secrets/api-token.txt\n"
           "    secret: api-token\n",
       .options = "CreateSecretGroupOptions"},
      {.path = "create cluster-override",
       .use = "cluster-override -f cluster-override-file.yaml",
       .aliases = {"co"},
       .short_help = "Create a cluster override",
       .long_help = "Create a cluster override.",
       .example = "\n"
           "    tkctl create cluster-override -f cluster-override.yml\n",
       .options = "CreateClusterOverrideOptions"},
      {.path = "create iam-service-account",
       .use = "iam-service-account",
       .aliases = {"irsa"},
       .short_help = "Create an IAM role for service account",
       .long_help = "Create an IAM role for service account",
       .example = "\n"
           "    tkctl create iam-service-account <cluster-name> --name <name> [--namespace <namespace>] [--policy-arn <arn> ...] [--policy-document <file>]\n",
       .options = "createIAMServiceAccountOptions", .args = Exactly(1)},
      {.path = "create dp-agent",
       .use = "dp-agent",
       .short_help = "Create a data protection agent",
       .long_help = "Create a data protection agent",
       .example = "\n"
           "    tkctl create dp-agent <name> --cloud-credentials <cloud-credentials>\n",
       .options = "createDataAgentOptions", .args = Exactly(1)},
      {.path = "create dp-location",
       .use = "dp-location",
       .short_help = "Create a data protection location",
       .long_help = "Create a data protection location",
       .example = "\n"
           "    tkctl create dp-location <name> --backup-type <controlplanebackup> --target-type <amazon> --region <region> --bucket-name <bucketname>\n"
           "    tkctl create dp-location <name> --backup-type <controlplanebackup> --target-type <s3compatible> --url <url> --bucket-name <bucketname>\n"
           "    tkctl create dp-location <name> --backup-type <controlplanebackup> --target-type <azure> --resource-group <resource-group> --storage-account <storage-account> --bucket-name <bucket-name>\n"
           "    tkctl create dp-location <name> --backup-type <volumebackup> --target-type <amazon> --region <region>\n"
           "    tkctl create dp-location <name> --backup-type <volumebackup> --target-type <s3compatible> --url <url> --bucket-name <bucketname>\n"
           "    tkctl create dp-location <name> --backup-type <volumebackup> --target-type <azure> --resource-group <resource-group>\n",
       .options = "createDPLocationOptions", .args = Exactly(1)},
      {.path = "create dp-policy",
       .use = "dp-policy",
       .short_help = "Create data protection policy",
       .long_help = "Create data protection policy",
       .example = "\n"
           "    tkctl create dp-policy <name> --type <backup> --location <location> --snapshot-location <snapshot-location> --retention-period <period> --include-namespace <include-ns> --exclude-namespace <exclude-ns> --label-selector <key:value,key:\"\",key:value>\n",
       .options = "createDPPolicyOptions"},
      {.path = "create dp-job",
       .use = "dp-job",
       .short_help = "Create data protection job",
       .long_help = "Create data protection job",
       .example = "\n"
           "    tkctl create dp-job --policy <policy> --cluster <clustername>\n",
       .options = "createDPJobOptions", .args = Exactly(0)},
      {.path = "create secretstore",
       .use = "secretstore -f secretstore-file.yaml",
       .aliases = {"store"},
       .short_help = "Create a secret store",
       .long_help = "Create a secret store.",
       .example = "\n"
           "    tkctl create secretstore -f store.yml\n"
           "    tkctl create store -f store.yml\n"
           "----------------------------------------\n"
           "# Sample \"store.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretStore\n"
           "metadata:\n"
           "  name: vault-store\n"
           "  displayName: vault-store\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  provider: Vault\n"
           "  config:\n"
           "    vault:\n"
           "      host: \"\"\n"
           "      clusters: []\n"
           "      name: sample-vault\n"
           "----------------------------------------\n"
           "# Sample \"store.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretStore\n"
           "metadata:\n"
           "  name: aws-store\n"
           "  displayName: aws-store\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  provider: CsiAws\n"
           "  config:\n"
           "    csiAws:\n"
           "      clusters:\n"
           "      - name: cluster1\n"
           "        irsa:\n"
           "        - roleArn: arn:aws:iam::123456789012:role/sample-role\n"
           "          serviceAccount: sample-sa\n"
           "          namespace: sample-ns\n"
           "        secretProviderClasses:\n"
           "        - name: sample-spc\n"
           "          namespace: sample-ns\n",
       .options = "CreateSecretStoreOptions"},
      {.path = "create identity-mappings",
       .use = "identity-mappings",
       .aliases = {"arn/account mappings"},
       .short_help = "Create an identity mapping for arn/account",
       .long_help = "Create an identity mapping for arn/account",
       .example = "\n"
           "    tkctl create identity-mappings <cluster-name> --arn <arn> --group <comma separated groups> --username <username> --account <account>\n",
       .options = "createIdentityMappingOptions", .args = Exactly(1)},
      {.path = "create eksaddon",
       .use = "eksaddon",
       .aliases = {"eksmanagedAddon"},
       .short_help = "Creates an eks managed addon",
       .long_help = "Creates an eks managed addon",
       .example = "\n"
           "    tkctl create eksaddon <cluster-name> --name <name of addon> --version <versionof addon> --service-account-role-arn <role-arn>\n",
       .options = "createEKSAddOnOptions", .args = Exactly(1)},
  };
  // Packs the rows while compiling. Both template arguments are computed from the rows themselves:
  // how many there are, and how many bytes their text takes. That is why the array above must be
  // constexpr, and why a row can't hold text built at run time. Adding a command or lengthening an
  // example resizes the packed table by itself.
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  // The packed table has static storage, so it outlives this call, and repeated calls return the
  // same rows without packing them again.
  return packed;
}
// clang-format on

}  // namespace tkctl::cmd
