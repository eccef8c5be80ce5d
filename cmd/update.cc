// Below `update`: the commands that change resources that exist already, in the order the
// verb adds them. `bulk-clusters` and its children run when typed but stay out of help.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable UpdateRows() {
  static constexpr CommandRow rows[] = {
      {.path = "update cluster",
       .use = "cluster <cluster-name>",
       .aliases = {"c", "clusters"},
       .short_help = "Update a cluster",
       .long_help = "Update a cluster's blueprint, labels, etc.",
       .options = "UpdateClusterOptions", .args = AtLeast(1)},
      {.path = "update cluster endpoints",
       .use = "endpoints <cluster-name>",
       .aliases = {"ep", "endpoints"},
       .short_help = "update cluster endpoint",
       .long_help = "update cluster endpoint",
       .example = "\n"
           "    tkctl update cluster endpoints <cluster-name>  --private-access\n"
           "    tkctl update cluster endpoints <cluster-name>   --public-access\n"
           "    tkctl update cluster endpoints <cluster-name> --private-access --public-access\n",
       .options = "EndpointClusterEKSOptions", .args = AtLeast(1)},
      {.path = "update cluster pelvo",
       .use = "pelvo",
       .short_help = "update pelvo cluster",
       .long_help = "update pelvo cluster",
       .example = "\n"
           "  Using Commands:\n"
           "    tkctl update cluster pelvo  <cluster-name> <blueprint>\n"
           "  Using Config file:\n"
           "    tkctl update cluster pelvo -f <pelvo-cluster.yaml>\n",
       .options = "UpdateClusterPELVOOptions"},
      {.path = "update bulk-clusters",
       .use = "bulk-clusters <sub-commands>",
       .short_help = "Update a bulk of cluster",
       .long_help = "Update a bulk of clusters by adding them to a fleet or removing from a fleet.",
       .options = "UpdateClusterOptions", .args = AtLeast(1),
       .hidden = true},
      {.path = "update bulk-clusters add-to-fleet",
       .use = "add-to-fleet <fleet-name> <cluster-label-selector>",
       .short_help = "Adds a set of clusters conforming the given label selectors to a fleet.",
       .example = "\n"
           "    tkctl update bulk-clusters add-to-fleet fleet-01 env=dev\n"
           "    tkctl update bulk-clusters remove-from-fleet fleet-01 env=dev\n",
       .options = "AddToFleetOptions", .args = Exactly(2),
       .hidden = true},
      {.path = "update bulk-clusters remove-from-fleet",
       .use = "remove-from-fleet <fleet-name> <cluster-label-selector>",
       .short_help = "Removes a set of clusters conforming the given label selectors from a fleet.",
       .example = "\n"
           "    tkctl update bulk-clusters remove-from-fleet fleet-01 env=dev\n",
       .options = "RemoveFromFleetOptions", .args = Exactly(2),
       .hidden = true},
      {.path = "update workload",
       .use = "workload <path-to-workload-definition-json-file>",
       .aliases = {"w"},
       .short_help = "Update a workload that has already been created. An explicit `publish` call is necessary to publish the changes.",
       .options = "UpdateWorkloadOptions"},
      {.path = "update credential",
       .use = "credential [aws|gcp|vsphere|v3] <cred-name>",
       .aliases = {"cred", "creds", "credentials"},
       .short_help = "Update a credential",
       .long_help = "Update a credential's fields",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl update credential gcp <cred-name> <updated-cred-file>\n"
           "    tkctl update credential aws sample-cred --cred-type cluster-provisioning  --role-arn <role-arn>\n"
           "    tkctl update credential aws sample-cred --cred-type data-backup --role-arn <role_arn>\n"
           "    tkctl update credential aws sample-cred  --cred-type cluster-provisioning --access-key <access-key> --secret-key <secret-key> --session-token <session-token>\n"
           "    tkctl update credential aws sample-cred  --cred-type cluster-provisioning --access-key <access-key> --secret-key <secret-key>\n"
           "    tkctl update credentials v3  -f updated-v3credentials.yaml\n"},
      {.path = "update credential aws",
       .use = "aws <creds-name>",
       .short_help = "Update an AWS credential",
       .long_help = "Update an AWS credential's fields",
       .options = "UpdateCredentialAWSOptions", .args = Exactly(1)},
      {.path = "update credential gcp",
       .use = "gcp <cluster-name>",
       .short_help = "Update a GCP credential",
       .long_help = "Update a GCP credential's fields",
       .options = "UpdateCredentialGCPOptions", .args = Exactly(2)},
      {.path = "update credential azure",
       .use = "azure <cluster-name>",
       .short_help = "Update an Azure cloud credential",
       .long_help = "Update an Azure cloud credential",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl update cred azure <creds-name> --client-id <client-id> --client-secret <client-secret> --tenant-id <tenant-id> --subscription-id <subscription-id>\n",
       .options = "UpdateCredentialAzureOptions", .args = Exactly(1)},
      {.path = "update credential vsphere",
       .use = "vsphere <cred-name>",
       .short_help = "Update an Vsphere cloud credential",
       .long_help = "Update an Vsphere cloud credential",
       .example = "\n"
           "    tkctl update cred vsphere test-creds --username admin@vsphere.example --password marigold742 --vsphere-server vcenter.example.internal --gateway gw-7\n",
       .options = "UpdateCredentialVsphereOptions", .args = Exactly(1)},
      {.path = "update credential v3",
       .use = "v3 -f updated-v3credentials.yaml",
       .aliases = {"v3f", "v3file"},
       .short_help = "Update an existing credentials",
       .long_help = "Update the credentials using a yaml file.",
       .example = "\n"
           "    tkctl update credentials v3 -f updated-credentials.yaml\n",
       .options = "UpdateCredentialsOptions"},
      {.path = "update trigger",
       .use = "trigger -f trigger.yaml",
       .aliases = {"tg"},
       .short_help = "Update an existing trigger",
       .long_help = "Update the trigger using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update trigger -f updated-trigger.yaml\n",
       .options = "UpdateTriggerOptions"},
      {.path = "update repository",
       .use = "repository -f repository.yaml",
       .aliases = {"repo"},
       .short_help = "Update an existing repository",
       .long_help = "Update the repository using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update repository -f updated-repository.yaml\n"
           "    tkctl update repo -f updated-repository.yaml\n",
       .options = "UpdateRepositoryOptions"},
      {.path = "update secretsealer",
       .use = "secretsealer -f sealer.yaml",
       .aliases = {"sealer"},
       .short_help = "Update an existing secret sealer",
       .long_help = "Update the secret sealer using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update secretsealer -f sealer.yaml\n"
           "    tkctl update sealer -f sealer.yaml\n",
       .options = "UpdateSecretSealerOptions"},
      {.path = "update pipeline",
       .use = "pipeline -f pipeline.yaml",
       .aliases = {"ppl"},
       .short_help = "Update an existing pipeline",
       .long_help = "Update the pipeline using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update pipeline -f updated-pipeline.yaml\n",
       .options = "UpdatePipelineOptions"},
      {.path = "update approval",
       .use = "approval",
       .aliases = {"ap"},
       .short_help = "Approve/Deny an approval",
       .long_help = "Approve/Deny an approval by cmd.",
       .example = "\n"
           "  Using command(s):\n"
           "    tkctl update approval <approval-name> --status Approve/Deny\n",
       .options = "UpdateApprovalOptions", .args = AtMost(1)},
      {.path = "update node-group",
       .use = "node-group",
       .aliases = {"ng", "nodegroup"},
       .short_help = "Update a node group within a cluster",
       .long_help = "Update a node group within a cluster",
       .options = "UpdateNodegroupOptions", .args = Exactly(2)},
      {.path = "update node-group spot-configuration",
       .use = "spot-configuration <node-group-name> <cluster-name>",
       .aliases = {"sc", "spot-configuration"},
       .short_help = "Update spot configuration",
       .long_help = "Update spot configuration of a nodegroup",
       .options = "UpdateNodegroupSpotConfigurationOptions", .args = Exactly(2)},
      {.path = "update node-pool",
       .use = "node-pool",
       .aliases = {"np", "nodepool"},
       .short_help = "Update a node pool within a cluster",
       .long_help = "Update a node pool within a cluster"},
      {.path = "update node-pool aks",
       .use = "aks <np-name> <cluster-name> [flags]",
       .short_help = "Update a node pool within an AKS cluster",
       .long_help = "Update a node pool within an AKS cluster",
       .options = "UpdateNodepoolAKSOptions", .args = Exactly(2)},
      {.path = "update workloadtemplate",
       .use = "workloadtemplate -f updated-workloadtemplate.yaml",
       .aliases = {"wt"},
       .short_help = "Update an existing workload template",
       .long_help = "Update the workload template using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update workloadtemplate -f updated-workloadtemplate.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-workloadtemplate.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: config.corvane/v2\n"
           "kind: WorkloadTemplate\n"
           "metadata:\n"
           "  name: test-template\n"
           "spec:\n"
           "  artifactType: Helm3\n"
           "  extra:\n"
           "    helm:\n"
           "      atomic: false\n"
           "      cleanUpOnFail: false\n"
           "      description: \"\"\n"
           "      disableOpenAPIValidation: false\n"
           "      force: false\n"
           "      maxHistory: 10\n"
           "      noHooks: false\n"
           "      renderSubChartNotes: false\n"
           "      resetValues: false\n"
           "      reuseValues: false\n"
           "      set: null\n"
           "      skipCRDs: false\n"
           "      timeout: 5m0s\n"
           "      wait: false\n"
           "  repo:\n"
           "    git:\n"
           "      revision: master\n"
           "      repoArtifactFiles:\n"
           "      - name: helm-chart\n"
           "        relPath: charts/mysql\n"
           "        fileType: HelmChartFile\n"
           "      - name: helm-values\n"
           "        relPath: charts/mysql/values.yaml\n"
           "        fileType: HelmValuesFile\n"
           "  repositoryRef: test-repo\n",
       .options = "UpdateWorkloadTemplateOptions"},
      {.path = "update infraprovisioner",
       .use = "infraprovisioner -f infra_provisioner.yaml",
       .aliases = {"ip"},
       .short_help = "Update an existing infra provisioner",
       .long_help = "Update the infra provisioner using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update infraprovisioner -f infra_provisioner.yaml\n",
       .options = "UpdateInfraProvisionerOptions"},
      {.path = "update secretgroup",
       .use = "secretgroup -f secretgroup-file.yaml",
       .aliases = {"sg"},
       .short_help = "Update the existing secret group",
       .long_help = "Update the secret group using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update secretgroup -f secretgroup.yml\n"
           "    tkctl update sg -f secretgroup.yml\n",
       .options = "CreateSecretGroupOptions"},
      {.path = "update cluster-override",
       .use = "cluster-override -f cluster-override.yaml",
       .aliases = {"co"},
       .short_help = "Update an existing cluster-override",
       .long_help = "Update the cluster-override using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update cluster-override -f updated-cluster-override.yaml\n",
       .options = "UpdateClusterOverrideOptions"},
      {.path = "update iam-service-account",
       .use = "iam-service-account",
       .aliases = {"irsa"},
       .short_help = "Update an IAM role for service account",
       .long_help = "Update an IAM role for service account\n"
           "\n"
           "NOTE: All editable fields have to be provided again while updating the service account. For example, if you had\n"
           "previously specified the tags, you'll have to specify the same tags again while updating the service account.\n"
           "Failing to provide tags while updating the service account equates to removing tags from the service account.",
       .example = "\n"
           "    tkctl update iam-service-account <cluster-name> --name <name> [--namespace <namespace>] [--policy-arn <arn> ...] [--policy-document <file>]\n",
       .options = "updateIAMServiceAccountOptions", .args = Exactly(1)},
      {.path = "update namespace",
       .use = "namespace <namespace-name>",
       .aliases = {"ns"},
       .short_help = "updates namespace",
       .long_help = "updates namespace",
       .example = "\n"
           "  Using file:\n"
           "    tkctl update ns <namespace-name> -f <path-to-namespace-yaml>\n",
       .options = "UpdateNamespaceOptions"},
      {.path = "update dp-agent",
       .use = "dp-agent",
       .short_help = "Update data protection agent",
       .long_help = "Update data protection agent",
       .example = "\n"
           "    tkctl update dp-agent <name> --cloud-credentials <cloud-credentials>\n",
       .options = "updateDPAgentOptions", .args = Exactly(1)},
      {.path = "update dp-location",
       .use = "dp-location",
       .short_help = "Update data protection location",
       .long_help = "Update data protection location",
       .example = "\n"
           "    tkctl update dp-location <name> --backup-type <controlplanebackup> --target-type <amazon> --region <region> --bucket-name <bucketname>\n"
           "    tkctl update dp-location <name> --backup-type <volumebackup> --target-type <amazon> --region <region>\n",
       .options = "updateDPLocationOptions", .args = Exactly(1)},
      {.path = "update dp-policy",
       .use = "dp-policy",
       .short_help = "Update data protection policy",
       .long_help = "Update data protection policy",
       .example = "\n"
           "    tkctl update dp-policy <name> --type <backup> --location <location> --snapshot-location <snapshot-location> --retention-period <period> --include-namespace <include-ns> --exclude-namespace <exclude-ns> --label-selector <key:value,key:\"\",key:value>\n"
           "    tkctl update dp-policy <name> --type <restore> --restore-pvs --include-namespace <include-ns> --exclude-namespace <exclude-ns> --label-selector <key:value,key:\"\",key:value>\n",
       .options = "updateDPPolicyOptions"},
      {.path = "update kubesetting",
       .use = "kubesetting",
       .short_help = "update Kubectl setting",
       .long_help = "update kubectl setting",
       .example = "\n"
           "    tkctl update kubesetting --disablecli\n"
           "    tkctl update kubesetting --disableweb\n"
           "    tkctl update kubesetting --enablekubeapiproxy\n"
           "    tkctl update kubesetting --enablesession\n"
           "    tkctl update kubesetting --enforceorgadminsecretaccess\n"
           "    tkctl update kubesetting --validityperiod <timeInHours>\n"
           "    tkctl update kubesetting --validityperiod <timeInHours> --svcaccvalidityperiod <timeInMinutes> --disablecli --disableweb --enablekubeapiproxy --enablesession --enforceorgadminsecretaccess\n",
       .options = "KubeCTLSettingOptions"},
      {.path = "update secretstore",
       .use = "secretstore -f store.yaml",
       .aliases = {"store"},
       .short_help = "Update an existing secret store",
       .long_help = "Update the secret store using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update secretstore -f store.yaml\n"
           "    tkctl update store -f store.yaml\n",
       .options = "UpdateSecretStoreOptions"},
      {.path = "update catalog",
       .use = "catalog -f catalog.yaml",
       .aliases = {"ca", "catalogs"},
       .short_help = "Update an existing catalog",
       .long_help = "Update the catalog using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update catalog -f updated-catalog.yaml\n",
       .options = "UpdateCatalogOptions"},
      {.path = "update alertconfig",
       .use = "alertconfig",
       .aliases = {"ac", "alertconfigsettings"},
       .short_help = "Update alert configuration for a project or organization",
       .long_help = "Update alert configuration for a project or organization",
       .example = "\n"
           "    tkctl update alertconfig <project/organization> -f updated_alertconfig.yaml\n",
       .options = "UpdateAlertConfigOptions"},
      {.path = "update relay",
       .use = "relay <relay-network>",
       .short_help = "Update a relay network",
       .long_help = "Update a relay network",
       .options = "UpdateRelayOptions", .args = Exactly(1)},
      {.path = "update groupassociation",
       .use = "groupassociation <group-name>",
       .aliases = {"ga"},
       .short_help = "Update a group association",
       .long_help = "Update a group association",
       .example = "\n"
           "  Using command to associate project:\n"
           "    tkctl update groupassociation sample-group --roles ADMIN\n"
           "    tkctl update groupassociation sample-group --roles ADMINISTRATOR_READ_ONLY\n"
           "    tkctl update groupassociation sample-group --roles FINOPS_ADMIN\n"
           "    tkctl update groupassociation sample-group --associateproject sample-proj --roles PROJECT_READ_ONLY,INFRA_ADMIN\n"
           "    tkctl update groupassociation sample-group --associateproject sample-proj --roles NAMESPACE_ADMIN,PROJECT_READ_ONLY --namespaces ns1,ns2\n"
           "    tkctl update groupassociation sample-group --associateproject sample-proj --customroles test-cr1\n"
           "    tkctl update groupassociation sample-group --associateproject sample-proj --customroles test-cr2 --namespaces ns1,ns2\n"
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
           "  Using command to associate user:\n"
           "    tkctl update groupassociation sample-group  --associateuser --addusers jane.doe@example.com\n"
           "    tkctl update groupassociation sample-group  --associateuser --addusers jane.doe@example.com,john.doe@example.com --removeusers old.user@example.com\n",
       .options = "UpdateGroupassociationOptions"},
      {.path = "update eksaddon",
       .use = "eksaddon",
       .aliases = {"eksmanagedAddon"},
       .short_help = "Updates an eks managed addon",
       .long_help = "Updates an eks managed addon",
       .example = "\n"
           "    tkctl update eksaddon <cluster-name> --name <name of addon> --version <versionof addon> --service-account-role-arn <role-arn>\n",
       .options = "updateEKSAddOnOptions", .args = Exactly(1)},
      {.path = "update idp",
       .use = "idp <idp-name>",
       .short_help = "update idp metadata config",
       .long_help = "tkctl update idp <idp-name> <url>",
       .example = "\n"
           "  Basic Info : This command is used to update metadata for Identity providers using URL or XML file Upload (IDP)\n"
           "  Examples :\n"
           "    # Using URL\n"
           "    tkctl update idp <idp-name> <url>\n"
           "    tkctl update idp example-idp https://idp.example.com/metadata.xml\n"
           "    # Using File upload\n"
           "    tkctl update idp <idp-name> upload <filepath>\n"
           "    tkctl update idp example-idp upload ./metadata.xml\n"
           "    # Update Existing IDP configuration without Encrypted SAML Assertion:\n"
           "    tkctl update idp <idp-name> <idp-type> <domain-name> <group-name>\n"
           "    tkctl update idp example-idp custom example.com example-group\n"
           "    # Update Existing IDP configuration with Encrypted SAML Assertion:\n"
           "    tkctl update idp <idp-name> <idp-type> <domain-name> <group-name> --es\n"
           "    tkctl update idp example-idp okta example.com example-group --es\n",
       .options = "UpdateIDpOptions", .args = AtLeast(2)},
      {.path = "update opaconstrainttemplate",
       .use = "opaconstrainttemplate -f updated-constrainttemplate.yaml",
       .aliases = {"oct"},
       .short_help = "Update an existing constraint template",
       .long_help = "Update the constraint template using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update opaconstrainttemplate -f updated-constrainttemplate.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-constrainttemplate.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: ConstraintTemplate\n"
           "metadata:\n"
           "  name: example-template\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/example-template/template.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n",
       .options = "CreateConstraintTemplateOptions"},
      {.path = "update opaconstraint",
       .use = "opaconstraint -f updated-constraint.yaml",
       .aliases = {"oc"},
       .short_help = "Update an existing constraint",
       .long_help = "Update the constraint using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update opaconstraint -f updated-constraint.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-constraint.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: Constraint\n"
           "metadata:\n"
           "  name: example-constraint\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/example-constraint/constraint.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  templateName: demo-template\n",
       .options = "CreateConstraintOptions"},
      {.path = "update secretproviderclass",
       .use = "secretproviderclass -f updated-providerClass.yaml",
       .aliases = {"spc"},
       .short_help = "Update an existing secret provider class",
       .long_help = "Update the secret provider class using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update secretproviderclass -f updated-providerClass.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-providerClass.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretProviderClass\n"
           "metadata:\n"
           "  name: example-providerClass\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/example-providerClass/providerClass.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  provider: AWS\n",
       .options = "CreateSecretProviderClassOptions"},
      {.path = "update container-registry",
       .use = "container-registry -f container-registry-file.yaml",
       .aliases = {"cr", "container-registry"},
       .short_help = "Update the existing container-registry",
       .long_help = "Update the container-registry using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update container-registry -f container-registry.yml\n"
           "    tkctl update cr -f container-registry.yml\n",
       .options = "CreateContainerRegistryOptions", .args = Exactly(1)},
      {.path = "update agent",
       .use = "agent -f <agent-config.yaml>",
       .aliases = {"ag"},
       .short_help = "Update an Agent",
       .long_help = "Update an Agent. You must provide config file of the agent as the first argument.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update agent -f agent.yml\n"
           "----------------------------------------\n"
           "# Sample \"agent.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: gitops.plexora/v3\n"
           "kind: Agent\n"
           "metadata:\n"
           "  name: agent-name\n"
           "  project: sample-project\n"
           "spec:\n"
           "  active: true\n"
           "  cluster:\n"
           "    name: cluster1\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "  type: Cluster\n"
           "  version: v1\n"
           "Types:\n"
           "  Cluster   To update a Kubernetes agent\n"
           "  Docker    To update a Docker agent\n",
       .options = "UpdateAgentOptions"},
      {.path = "update addon",
       .use = "addon",
       .aliases = {"addons", "a"},
       .short_help = "",
       .long_help = "tkctl update addon -t path/file-name.txt -L key1:value1",
       .example = "\n"
           "  For association of label from addons :\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1,key2:\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1,key2:value2\n"
           "  For disassociation of label from addons :\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1 --delete\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1,key2:value2 --delete\n"
           "    tkctl update addon -t path/file-name.txt -L key1:value1,key2:\"\" --delete\n"
           "  List the each addon in a new line in text file:\n"
           "    addon-1\n"
           "    addon-2\n"
           "    addon-3\n",
       .options = "UpdateAddonLabels", .args = Exactly(0)},
      {.path = "update apisetting",
       .use = "apisetting",
       .short_help = "update apikey setting",
       .long_help = "update apikey setting for org and user",
       .example = "\n"
           "  ORG settings example:\n"
           "    tkctl update apisetting --neverexpire\n"
           "    tkctl update apisetting --validityperiod <timeInHours>\n"
           "  User settings example:\n"
           "    tkctl update apisetting --username jane.doe@example.com --neverexpire\n"
           "    tkctl update apisetting --username jane.doe@example.com --validityperiod <timeInHours>\n"
           "    tkctl update apisetting --username jane.doe@example.com --ssouser --neverexpire\n",
       .options = "ApikeySettingOptions"},
      {.path = "update hardware",
       .use = "hardware",
       .aliases = {"hw"},
       .short_help = "Update an existing hardware",
       .long_help = "Update an existing hardware",
       .example = "\n"
           "  Using config file: tkctl update hardware -f inputs.yaml\n",
       .options = "UpdateHardwareOptions"},
      {.path = "update hovurule",
       .use = "hovurule -f updated-hovurule.yaml",
       .aliases = {"hvr"},
       .short_help = "Update an existing hovurule",
       .long_help = "Update the hovurule using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update hovurule -f updated-hovurule.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-hovurule.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: HOVURule\n"
           "metadata:\n"
           "  name: test-rule\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://rule.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  clusterSelector:\n"
           "    matchNames:\n"
           "    - \"*\"\n"
           "  projectSelector:\n"
           "    matchNames:\n"
           "    - defaultproject\n"
           "  version: v2\n",
       .options = "CreateHOVURuleOptions"},
      {.path = "update hovupolicy",
       .use = "hovupolicy -f updated-hovupolicy.yaml",
       .aliases = {"hvp"},
       .short_help = "Update an existing hovupolicy",
       .long_help = "Update the hovupolicy using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update hovupolicy -f updated-hovupolicy.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-hovupolicy.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: HOVUPolicy\n"
           "metadata:\n"
           "  name: test-policy\n"
           "spec:\n"
           "  version: v1\n"
           "  hovuRuleList:\n"
           "  - name: rule1\n"
           "    version: v1\n"
           "  - name: rule2\n"
           "    version: v1\n",
       .options = "CreateHOVUPolicyOptions"},
      {.path = "update customrole",
       .use = "customrole -f updated-customrole.yaml",
       .aliases = {"ctr"},
       .short_help = "Update an existing customrole",
       .long_help = "Update the customrole using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update customrole -f updated-customrole.yaml\n"
           "----------------------------------------\n"
           "# Sample \"updated-customrole.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: CustomRole\n"
           "metadata:\n"
           "  name: sample-role\n"
           "spec:\n"
           "  abacPolicyList:\n"
           "  - name: abac-policy1\n"
           "    version: v1\n"
           "  - name: abac-policy2\n"
           "    version: v1\n"
           "  hovuPolicyList:\n"
           "  - name: hovu-policy1\n"
           "    version: v1\n"
           "  - name: hovu-policy2\n"
           "    version: v1\n"
           "  baseRole: NAMESPACE_ADMIN\n",
       .options = "CreateCustomRoleOptions"},
      {.path = "update environment",
       .use = "environment -f environment.yaml",
       .aliases = {"env", "environments"},
       .short_help = "Update an existing environment",
       .long_help = "Update the environment using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update environment -f updated-environment.yaml\n"
           "    tkctl update environmenttemplate -f updated-environment-template.yaml\n"
           "    tkctl update resourcetemplate -f updated-resource-template.yaml\n"
           "    tkctl update configcontext -f updated-config-context.yaml\n",
       .options = "UpdateEnvironmentOptions"},
      {.path = "update environmenttemplate",
       .use = "environmenttemplate -f environment-template.yaml",
       .aliases = {"envtemplate", "environmenttemplates", "et"},
       .short_help = "Update an existing environment template",
       .long_help = "Update the environment template using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update environment -f updated-environment.yaml\n"
           "    tkctl update environmenttemplate -f updated-environment-template.yaml\n"
           "    tkctl update resourcetemplate -f updated-resource-template.yaml\n"
           "    tkctl update configcontext -f updated-config-context.yaml\n",
       .options = "UpdateEnvironmentTemplateOptions"},
      {.path = "update resourcetemplate",
       .use = "resourcetemplate -f resource-template.yaml",
       .aliases = {"resourcetemplates", "rt"},
       .short_help = "Update an existing resource template",
       .long_help = "Update the resource template using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update environment -f updated-environment.yaml\n"
           "    tkctl update environmenttemplate -f updated-environment-template.yaml\n"
           "    tkctl update resourcetemplate -f updated-resource-template.yaml\n"
           "    tkctl update configcontext -f updated-config-context.yaml\n",
       .options = "UpdateResourceTemplateOptions"},
      {.path = "update configcontext",
       .use = "configcontext -f config-context.yaml",
       .short_help = "Update an existing config context",
       .long_help = "Update the config context using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update environment -f updated-environment.yaml\n"
           "    tkctl update environmenttemplate -f updated-environment-template.yaml\n"
           "    tkctl update resourcetemplate -f updated-resource-template.yaml\n"
           "    tkctl update configcontext -f updated-config-context.yaml\n",
       .options = "UpdateConfigContextOptions"},
      {.path = "update breakglassaccess",
       .use = "breakglassaccess -f breakglassaccess-file.yaml",
       .aliases = {"bga"},
       .short_help = "Update break glass access for user",
       .long_help = "Update the break glass access using a yaml file.",
       .example = "\n"
           "  Using config file\n"
           "    tkctl update breakglassaccess -f breakglassaccess-file.yaml\n"
           "----------------------------------------\n"
           "# Sample \"breakglassaccess-file.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: BreakGlassAccess\n"
           "metadata:\n"
           "  name: jane.doe@example.com\n"
           "spec:\n"
           "  groups:\n"
           "  - userType: sso\n"
           "    groupExpiry:\n"
           "    - name: sample-group\n"
           "      expiry: 2\n"
           "      startTime: \"2025-01-15T10:00:00Z\"\n"
           "  - userType: local\n"
           "    groupExpiry:\n"
           "    - name: other-group\n"
           "      expiry: 1\n"
           "      startTime: \"2025-01-15T12:00:00Z\"\n",
       .options = "CreateBreakGlassAccessOptions"},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}
// clang-format on

}  // namespace tkctl::cmd
