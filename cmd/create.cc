// Below `create`: clusters and their parts, delivery and GitOps resources, governance,
// identity and environment resources, in the order the verb adds them.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable CreateRows() {
  static const CommandRow rows[] = {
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
           "  Types:\n"
           "    Cluster   To create a Kubernetes agent\n"
           "    Docker    To create a Docker agent\n",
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
           "    tkctl create catalog -f catalog.yml\n",
       .options = "CreateCatalogOptions"},
      {.path = "create secretsealer",
       .use = "secretsealer -f secretsealer-file.yaml",
       .aliases = {"sealer"},
       .short_help = "Create a secret sealer",
       .long_help = "Create a secret sealer.",
       .example = "\n"
           "    tkctl create secretsealer -f sealer.yml\n"
           "    tkctl create sealer -f sealer.yml\n",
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
       .options = "CreateCredentialAWSOptions"},
      {.path = "create credential gcp",
       .use = "gcp",
       .aliases = {"g"},
       .short_help = "Create GCP cloud credential",
       .long_help = "Create GCP cloud credential",
       .example = "\n"
           "    tkctl create cred gcp sample-cred <cred-file>\n",
       .options = "CreateCredentialGCPOptions"},
      {.path = "create credential minio",
       .use = "minio",
       .aliases = {"a"},
       .short_help = "Create a cloud credential",
       .long_help = "Create a Minio cloud credential",
       .example = "\n"
           "    tkctl create cred minio sample-cred --role-arn <role-arn>\n"
           "    tkctl create cred minio sample-cred --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n",
       .options = "CreateCredentialMinioOptions"},
      {.path = "create credential azure",
       .use = "azure",
       .aliases = {"az"},
       .short_help = "Create an Azure cloud credential",
       .long_help = "Create an Azure cloud credential",
       .example = "\n"
           "    tkctl create cred azure <creds-name> --cred-type cluster-provisioning --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n"
           "    tkctl create cred azure <creds-name> --cred-type data-backup --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n",
       .options = "CreateCredentialAzureOptions"},
      {.path = "create credential vsphere",
       .use = "vsphere",
       .aliases = {"v"},
       .short_help = "Create a Vsphere cloud credential",
       .long_help = "Create an Vsphere cloud credential",
       .example = "\n"
           "    tkctl create cred vsphere test-creds --username admin@vsphere.example --password Rk7mQ2vL9xT --vsphere-server vcenter.example.internal --gateway gw-7\n"
           "    tkctl create credential vsphere test-creds --username admin@vsphere.example --password Rk7mQ2vL9xT --vsphere-server vcenter.example.internal --gateway gw-7\n",
       .options = "CreateCredentialVsphereOptions"},
      {.path = "create credential v3",
       .use = "v3 -f credentials-file.yaml",
       .aliases = {"v3f", "v3file"},
       .short_help = "Create a V3 cloud credential",
       .long_help = "Create an V3 cloud credential",
       .example = "\n"
           "  Using config file\n"
           "    tkctl create credentials v3 -f credentials.yaml\n",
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
           "    tkctl create sg -f secretgroup.yml\n",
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
       .options = "createIAMServiceAccountOptions"},
      {.path = "create dp-agent",
       .use = "dp-agent",
       .short_help = "Create a data protection agent",
       .long_help = "Create a data protection agent",
       .example = "\n"
           "    tkctl create dp-agent <name> --cloud-credentials <cloud-credentials>\n",
       .options = "createDataAgentOptions"},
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
       .options = "createDPLocationOptions"},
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
       .options = "createDPJobOptions"},
      {.path = "create secretstore",
       .use = "secretstore -f secretstore-file.yaml",
       .aliases = {"store"},
       .short_help = "Create a secret store",
       .long_help = "Create a secret store.",
       .example = "\n"
           "    tkctl create secretstore -f store.yml\n"
           "    tkctl create store -f store.yml\n",
       .options = "CreateSecretStoreOptions"},
      {.path = "create identity-mappings",
       .use = "identity-mappings",
       .aliases = {"arn/account mappings"},
       .short_help = "Create an identity mapping for arn/account",
       .long_help = "Create an identity mapping for arn/account",
       .example = "\n"
           "    tkctl create identity-mappings <cluster-name> --arn <arn> --group <comma separated groups> --username <username> --account <account>\n",
       .options = "createIdentityMappingOptions"},
      {.path = "create eksaddon",
       .use = "eksaddon",
       .aliases = {"eksmanagedAddon"},
       .short_help = "Creates an eks managed addon",
       .long_help = "Creates an eks managed addon",
       .example = "\n"
           "    tkctl create eksaddon <cluster-name> --name <name of addon> --version <versionof addon> --service-account-role-arn <role-arn>\n",
       .options = "createEKSAddOnOptions"},
      {.path = "create relay",
       .use = "relay <relay network name> <cluster-host> <user-host> <cluster name1> <cluster name2> <cluster name3>",
       .short_help = "Create a relay network",
       .example = "\n"
           "    tkctl create relay test-relay1 \"*.connector.relay.example.com:443\" \"*.user.relay.example.com:443\" cluster1\n"
           "    tkctl create relay test-relay2 \"*.connector.relay.example.com:443\" \"*.user.relay.example.com:443\"\n",
       .options = "CreateRelayOptions"},
      {.path = "create project",
       .use = "project <project-name>",
       .aliases = {"p"},
       .short_help = "Create a new project",
       .long_help = "Create a new project",
       .example = "\n"
           "  Using command:\n"
           "    tkctl create p project1 --desc \"Description of the project\"\n"
           "  Using file:\n"
           "    tkctl create p -f <path-to-namespace-yaml>\n",
       .options = "CreateProjectOptions"},
      {.path = "create group",
       .use = "group <group-name>",
       .aliases = {"r"},
       .short_help = "Create a new group",
       .long_help = "Create a new group",
       .example = "\n"
           "  Using command:\n"
           "    tkctl create group sample-group --desc \"Description of the group\"\n",
       .options = "CreateGroupOptions"},
      {.path = "create user",
       .use = "user <group-name>",
       .aliases = {"u"},
       .short_help = "Create a new user",
       .long_help = "Create a new user",
       .example = "\n"
           "  Using command:\n"
           "    tkctl create user jane.doe@example.com\n"
           "    tkctl create user jane.doe@example.com --console Jane,Doe\n"
           "    tkctl create user jane.doe@example.com --groups \"group1, group2\" --console Jane,Doe,5550100\n",
       .options = "CreateUserOptions"},
      {.path = "create groupassociation",
       .use = "groupassociation <group-name>",
       .aliases = {"ga"},
       .short_help = "Create a new group association",
       .long_help = "Create a new group association",
       .example = "\n"
           "  Using command to associate project:\n"
           "    tkctl create groupassociation sample-group --roles ADMIN\n"
           "    tkctl create groupassociation sample-group --roles ADMINISTRATOR_READ_ONLY\n"
           "    tkctl create groupassociation sample-group --roles FINOPS_ADMIN\n"
           "    tkctl create groupassociation sample-group --associateproject sample-proj --roles PROJECT_READ_ONLY,INFRA_ADMIN\n"
           "    tkctl create groupassociation sample-group --associateproject sample-proj --roles WORKSPACE_ADMIN,WORKSPACE_READ_ONLY\n"
           "    tkctl create groupassociation sample-group --associateproject sample-proj --roles NAMESPACE_ADMIN,PROJECT_READ_ONLY --namespaces ns1,ns2\n"
           "    tkctl create groupassociation sample-group --associateproject sample-proj --customroles test-cr1\n"
           "    tkctl create groupassociation sample-group --associateproject sample-proj --customroles test-cr2 --namespaces ns1,ns2\n"
           "  roles:\n"
           "    ADMIN\n"
           "    ADMINISTRATOR_READ_ONLY\n"
           "    FINOPS_ADMIN\n"
           "    PROJECT_ADMIN\n"
           "    PROJECT_READ_ONLY\n"
           "    INFRA_ADMIN\n"
           "    INFRA_READ_ONLY\n"
           "    NAMESPACE_READ_ONLY\n"
           "    NAMESPACE_ADMIN\n"
           "    CLUSTER_ADMIN\n"
           "    WORKSPACE_ADMIN\n"
           "    WORKSPACE_READ_ONLY\n"
           "  Using command to associate user:\n"
           "    tkctl create groupassociation sample-group --associateusers jane.doe@example.com\n"
           "    tkctl create groupassociation sample-group --associateusers jane.doe@example.com,john.doe@example.com\n",
       .options = "CreateGroupassociationOptions"},
      {.path = "create idp",
       .use = "idp <idp-name>",
       .short_help = "Create a new idp config",
       .long_help = "tkctl create idp <idp-name> <idp-type> <domain-name> <idp-admin> <group-name>",
       .example = "\n"
           "  Basic Info : This command is used to configure Identity providers (IDP)\n"
           "    idp-name : Configure unique IDP name \n"
           "    idp-type : 3rd party SSO configuration profiles (okta, ping, custom)\n"
           "    domain-name: email domain of the organization (example.com)\n"
           "    group-name : Set the name of the Group Attribute Statement in SAML Assertion to map to the group with assigned roles in the console\n"
           "  Examples:\n"
           "    Basic Command without Encrypted SAML Assertion :\n"
           "    tkctl create idp <idp-name> <idp-type> <domain-name> <idp-admin> <group-name>\n"
           "    tkctl create idp example-idp custom example.com admin@example.com example-group\n"
           "    Basic Command with Encrypted SAML Assertion [FLAG] :\n"
           "    tkctl create idp <idp-name> <idp-type> <domain-name> <idp-admin> <group-name> --es\n"
           "    tkctl create idp example-idp okta example.com admin@example.com example-group --es\n",
       .options = "CreateIDpOptions"},
      {.path = "create opaconstrainttemplate",
       .use = "opaconstrainttemplate -f constrainttemplate-file.yaml",
       .aliases = {"oct"},
       .short_help = "Create a constraint template",
       .long_help = "Create a constraint template.",
       .example = "\n"
           "    tkctl create opaconstrainttemplate -f constrainttemplate.yml\n"
           "    tkctl create opaconstraint -f constraint.yml\n",
       .options = "CreateConstraintTemplateOptions"},
      {.path = "create opaconstraint",
       .use = "opaconstraint -f constraint-file.yaml",
       .aliases = {"oc"},
       .short_help = "Create a constraint",
       .long_help = "Create a constraint.",
       .example = "\n"
           "    tkctl create opaconstrainttemplate -f constrainttemplate.yml\n"
           "    tkctl create opaconstraint -f constraint.yml\n",
       .options = "CreateConstraintOptions"},
      {.path = "create opapolicy",
       .use = "opapolicy -f policy-file.yaml",
       .aliases = {"op"},
       .short_help = "Create a policy",
       .long_help = "Create a policy.",
       .example = "\n"
           "    tkctl create opapolicy -f policy.yml\n",
       .options = "CreatePolicyOptions"},
      {.path = "create opaprofile",
       .use = "opaprofile -f profile-file.yaml",
       .aliases = {"opr"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create opaprofile -f profile.yml\n",
       .options = "CreateProfileOptions"},
      {.path = "create secretproviderclass",
       .use = "secretproviderclass -f providerClass-file.yaml",
       .aliases = {"spc"},
       .short_help = "Create a secret provider class",
       .long_help = "Create a secret provider class.",
       .example = "\n"
           "    tkctl create secretproviderclass -f providerClass.yml\n",
       .options = "CreateSecretProviderClassOptions"},
      {.path = "create gateway",
       .use = "gateway",
       .short_help = "Create a infra gateway agent",
       .long_help = "Create a infra gateway agent",
       .example = "\n"
           "    tkctl create gateway <name> --gatewaytype <vmware/eksaBareMetal>\n",
       .options = "createInfraGatewayOptions"},
      {.path = "create networkpolicyprofile",
       .use = "networkpolicyprofile -f profile-file.yaml",
       .aliases = {"npp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create networkpolicyprofile -f profile.yml\n",
       .options = "CreateNetworkPolicyProfileOptions"},
      {.path = "create meshprofile",
       .use = "meshprofile -f profile-file.yaml",
       .aliases = {"mp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create meshprofile -f profile.yml\n",
       .options = "CreateMeshProfileOptions"},
      {.path = "create container-registry",
       .use = "container-registry",
       .aliases = {"cr", "container-registry"},
       .short_help = "Create an container registry",
       .long_help = "Create an container registry(v1)",
       .example = "\n"
           "  Using command(s):\n"
           "  Using config file\n"
           "    tkctl create cr -f containerRegistry.yml\n"
           "  ** NOTE: Using it will still create container registry. **\n",
       .options = "CreateContainerRegistryOptions"},
      {.path = "create costprofile",
       .use = "costprofile -f profile-file.yaml",
       .aliases = {"cp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create costprofile -f profile.yml\n",
       .options = "CreateCostProfileOptions"},
      {.path = "create chargebackgroup",
       .use = "chargebackgroup -f chargebackgroup-file.yaml",
       .aliases = {"cbg"},
       .short_help = "Create a chargebackgroup",
       .long_help = "Create a chargebackgroup.",
       .example = "\n"
           "    tkctl create chargebackgroup -f chargebackgroup.yml\n",
       .options = "CreateChargebackGroupOptions"},
      {.path = "create chargebackgroupreport",
       .use = "chargebackgroupreport -f chargebackgroupreport-file.yaml",
       .aliases = {"cbr"},
       .short_help = "Create a chargebackgroupreport",
       .long_help = "Create a chargebackgroupreport.",
       .example = "\n"
           "    tkctl create chargebackgroupreport -f chargebackgroupreport.yml\n",
       .options = "CreateChargebackGroupReportOptions"},
      {.path = "create chargebackshare",
       .use = "chargebackshare -f chargebackshare-file.yaml",
       .aliases = {"cbs"},
       .short_help = "Create a chargebackshare",
       .long_help = "Create a chargebackshare.",
       .example = "\n"
           "    tkctl create chargebackshare -f chargebackshare.yml\n",
       .options = "CreateChargebackShareOptions"},
      {.path = "create tbtemplategeneration",
       .use = "tbtemplategeneration",
       .aliases = {"tmplgen"},
       .short_help = "Tb Tmpl Gen",
       .long_help = "Tb template generation",
       .example = "\n"
           "  Using command(s):\n"
           "    Using config file:\n"
           "    tkctl create tbtemplategeneration -f inputs.yaml\n"
           "    Using config file to override defaults:\n"
           "    tkctl create tbtemplategeneration -f inputs_with_override.yaml\n",
       .options = "GenerateTemplateOptions"},
      {.path = "create taggroup",
       .use = "taggroup -f taggroup-file.yaml",
       .aliases = {"tgrp"},
       .short_help = "Create a taggroup",
       .long_help = "Create a taggroup.",
       .example = "\n"
           "    tkctl create taggroup -f taggroup.yml\n",
       .options = "CreateTagGroupOptions"},
      {.path = "create projtagassoc",
       .use = "projtagassoc -f projtagassoc-file.yaml",
       .aliases = {"pta"},
       .short_help = "Create a project tag association",
       .long_help = "Create a project tag association",
       .example = "\n"
           "    tkctl create projtagassoc -f projtagassoc.yml\n",
       .options = "CreateProjTagAssocOptions"},
      {.path = "create hardware",
       .use = "hardware",
       .aliases = {"hw"},
       .short_help = "Create a new hardware",
       .long_help = "Create a new hardware",
       .example = "\n"
           "  Using config file:\n"
           "    tkctl create hardware -f inputs.yaml\n",
       .options = "CreateHardwareOptions"},
      {.path = "create hovurule",
       .use = "hovurule -f hovurule-file.yaml",
       .aliases = {"hvr"},
       .short_help = "Create a hovurule",
       .long_help = "Create a hovurule.",
       .example = "\n"
           "    tkctl create hovurule -f hovurule.yml\n",
       .options = "CreateHOVURuleOptions"},
      {.path = "create hovupolicy",
       .use = "hovupolicy -f hovupolicy-file.yaml",
       .aliases = {"hvp"},
       .short_help = "Create a hovupolicy",
       .long_help = "Create a hovupolicy.",
       .example = "\n"
           "    tkctl create hovupolicy -f policy.yaml\n",
       .options = "CreateHOVUPolicyOptions"},
      {.path = "create customrole",
       .use = "customrole -f customrole.yaml",
       .aliases = {"ctr"},
       .short_help = "Create a custom role",
       .long_help = "Create a custom role.",
       .example = "\n"
           "    tkctl create customrole -f customrole.yml\n",
       .options = "CreateCustomRoleOptions"},
      {.path = "create environment",
       .use = "environment -f environment-file.yaml",
       .aliases = {"env"},
       .short_help = "Create an environment",
       .long_help = "Create an environment",
       .example = "\n"
           "    tkctl create environment -f environment.yml\n",
       .options = "CreateEnvironmentOptions"},
      {.path = "create environmenttemplate",
       .use = "environmenttemplate -f environment-template-file.yaml",
       .aliases = {"envtemplate", "et"},
       .short_help = "Create an environment template",
       .long_help = "Create an environment template",
       .example = "\n"
           "    tkctl create environmenttemplate -f environment-template.yml\n",
       .options = "CreateEnvironmentTemplateOptions"},
      {.path = "create resourcetemplate",
       .use = "resourcetemplate -f resource-template-file.yaml",
       .aliases = {"rt"},
       .short_help = "Create an resource template",
       .long_help = "Create an resource template",
       .example = "\n"
           "    tkctl create resourcetemplate -f resource-template.yaml\n",
       .options = "CreateResourceTemplateOptions"},
      {.path = "create configcontext",
       .use = "configcontext -f config-context-file.yaml",
       .short_help = "Create a config context",
       .long_help = "Create an config context",
       .example = "\n"
           "    tkctl create configcontext -f config-context.yaml\n",
       .options = "CreateConfigContextOptions"},
      {.path = "create driver",
       .use = "driver -f driver.yaml",
       .short_help = "Create a http, container and function driver",
       .long_help = "Create a http, container and function driver",
       .example = "\n"
           "    tkctl create driver -f driver.yml\n"
           "    tkctl create workflowhandler -f workflowhandler.yml\n",
       .options = "CreateDriverOptions"},
      {.path = "create workflowhandler",
       .use = "workflowhandler -f wfhandler.yaml",
       .short_help = "Create a http, container and function workflow handler",
       .long_help = "Create a http, container and function workflow handler",
       .example = "\n"
           "    tkctl create driver -f driver.yml\n"
           "    tkctl create workflowhandler -f workflowhandler.yml\n",
       .options = "CreateWorkflowHandlerOptions"},
      {.path = "create installer-cert-configure",
       .use = "installer-cert-configure",
       .short_help = "Configure quillop certificates for PELVO clusters",
       .long_help = "Configure quillop certificates for PELVO clusters",
       .example = "\n"
           "    tkctl create installer-cert-configure <cluster-name> --installer-ttl <ttl in days>\n",
       .options = "createQuillopCertConfigOptions"},
      {.path = "create breakglassaccess",
       .use = "breakglassaccess -f breakglassaccess-file.yaml",
       .aliases = {"bga"},
       .short_help = "Create break glass access for user",
       .long_help = "Create break glass access for user",
       .example = "\n"
           "    tkctl create breakglassaccess -f breakglassaccess-file.yaml\n",
       .options = "CreateBreakGlassAccessOptions"},
  };
  return rows;
}
// clang-format on

}  // namespace tkctl::cmd
