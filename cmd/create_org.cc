// Below `create`, from the 27th on in the order the verb adds them: governance, identity and
// environment resources, with the few infrastructure rows the verb adds among them.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable CreateOrgRows() {
  static constexpr CommandRow rows[] = {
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
       .options = "CreateGroupOptions", .args = Exactly(1)},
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
       .options = "CreateUserOptions", .args = Exactly(1)},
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
       .options = "CreateIDpOptions", .args = AtLeast(4)},
      {.path = "create opaconstrainttemplate",
       .use = "opaconstrainttemplate -f constrainttemplate-file.yaml",
       .aliases = {"oct"},
       .short_help = "Create a constraint template",
       .long_help = "Create a constraint template.",
       .example = "\n"
           "    tkctl create opaconstrainttemplate -f constrainttemplate.yml\n"
           "Note :- 'file://' is mandatory and path is\n"
           "relative to parent file.\n"
           "----------------------------------------\n"
           "# Sample \"constrainttemplate.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: OPAConstraintTemplate\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/sample-template/template.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "----------------------------------------\n"
           "# Sample \"constrainttemplate.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: OPAConstraintTemplate\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: templates/sample-template.yaml\n"
           "      repository: sample-repo\n"
           "      revision: main\n"
           "    options: {}\n"
           "    type: Yaml\n",
       .options = "CreateConstraintTemplateOptions"},
      {.path = "create opaconstraint",
       .use = "opaconstraint -f constraint-file.yaml",
       .aliases = {"oc"},
       .short_help = "Create a constraint",
       .long_help = "Create a constraint.",
       .example = "\n"
           "    tkctl create opaconstraint -f constraint.yml\n"
           "Note :- 'file://' is mandatory and path is\n"
           "relative to parent file.\n"
           "----------------------------------------\n"
           "# Sample \"constraint.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: OPAConstraint\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/sample-constraint/constraint.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  templateName: sample-template\n"
           "  version: v1\n"
           "  published: true\n"
           "----------------------------------------\n"
           "# Sample \"constraint.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: OPAConstraint\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: constraints/sample-constraint.yaml\n"
           "      repository: sample-repo\n"
           "      revision: main\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  templateName: sample-template\n"
           "  version: v1\n",
       .options = "CreateConstraintOptions"},
      {.path = "create opapolicy",
       .use = "opapolicy -f policy-file.yaml",
       .aliases = {"op"},
       .short_help = "Create a policy",
       .long_help = "Create a policy.",
       .example = "\n"
           "    tkctl create opapolicy -f policy.yml\n"
           "----------------------------------------\n"
           "# Sample \"policy.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: opa.plexora/v3\n"
           "kind: OPAPolicy\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  constraintList:\n"
           "  - name: sample-constraint\n"
           "    version: v1\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n"
           "  version: v1\n",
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
           "    tkctl create secretproviderclass -f providerClass.yml\n"
           "Note :- 'file://' is mandatory and path is\n"
           "relative to parent file.\n"
           "----------------------------------------\n"
           "# Sample \"providerClass.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretProviderClass\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: file://artifacts/example-providerClass/providerClass.yaml\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  provider: AWS\n"
           "----------------------------------------\n"
           "# Sample \"providerClass.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: integrations.plexora/v3\n"
           "kind: SecretProviderClass\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  artifact:\n"
           "    artifact:\n"
           "      paths:\n"
           "      - name: providerClasses/providerClass.yaml\n"
           "      repository: sample-repo\n"
           "      revision: main\n"
           "    options: {}\n"
           "    type: Yaml\n"
           "  provider: AWS\n",
       .options = "CreateSecretProviderClassOptions"},
      {.path = "create gateway",
       .use = "gateway",
       .short_help = "Create a infra gateway agent",
       .long_help = "Create a infra gateway agent",
       .example = "\n"
           "    tkctl create gateway <name> --gatewaytype <vmware/eksaBareMetal>\n",
       .options = "createInfraGatewayOptions", .args = Exactly(1)},
      {.path = "create networkpolicyprofile",
       .use = "networkpolicyprofile -f profile-file.yaml",
       .aliases = {"npp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create networkpolicyprofile -f profile.yml\n"
           "----------------------------------------\n"
           "# Sample \"profile.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: security.plexora/v3\n"
           "kind: NetworkPolicyProfile\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  installationParams:\n"
           "    enableTrafficFlow: true\n"
           "    enableMetrics: true\n"
           "    policyEnforcementMode: default\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n"
           "  version: v1\n",
       .options = "CreateNetworkPolicyProfileOptions"},
      {.path = "create meshprofile",
       .use = "meshprofile -f profile-file.yaml",
       .aliases = {"mp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create meshprofile -f profile.yml\n"
           "----------------------------------------\n"
           "# Sample \"profile.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: servicemesh.plexora/v3\n"
           "kind: MeshProfile\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  installationParams:\n"
           "    certType: 0\n"
           "    enableIngress: true\n"
           "    enableNamespacesByDefault: false\n"
           "    resourceQuota:\n"
           "      cpuRequests: 500m\n"
           "      memoryRequests: 2048Mi\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n"
           "  version: v1\n",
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
       .options = "CreateContainerRegistryOptions", .args = Exactly(1)},
      {.path = "create costprofile",
       .use = "costprofile -f profile-file.yaml",
       .aliases = {"cp"},
       .short_help = "Create a profile",
       .long_help = "Create a profile.",
       .example = "\n"
           "    tkctl create costprofile -f profile.yml\n"
           "----------------------------------------\n"
           "# Sample \"profile.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: cost.plexora/v3\n"
           "kind: CostProfile\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  providerType: other\n"
           "  installationParams:\n"
           "    other:\n"
           "      cpu: \"0.031611\"\n"
           "      memory: \"0.004237\"\n"
           "      gpu: \"0.95\"\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n"
           "  version: v1\n",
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
           "    tkctl create chargebackgroupreport -f chargebackgroupreport.yml\n"
           "  To generate and download report\n"
           "    tkctl create chargebackgroupreport -f chargebackgroupreport.yml --download=<download-path>\n"
           "----------------------------------------\n"
           "# Sample \"chargebackgroupreport.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: ChargebackGroupReport\n"
           "metadata:\n"
           "  name: sample-report\n"
           "spec:\n"
           "  groupName: sample-group\n"
           "  startDate:\n"
           "    seconds: 1700000000\n"
           "  endDate:\n"
           "    seconds: 1702592000\n",
       .options = "CreateChargebackGroupReportOptions"},
      {.path = "create chargebackshare",
       .use = "chargebackshare -f chargebackshare-file.yaml",
       .aliases = {"cbs"},
       .short_help = "Create a chargebackshare",
       .long_help = "Create a chargebackshare.",
       .example = "\n"
           "    tkctl create chargebackshare -f chargebackshare.yml\n"
           "----------------------------------------\n"
           "# Sample \"chargebackshare.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: ChargebackShare\n"
           "metadata:\n"
           "  name: sample-share\n"
           "spec:\n"
           "  shareEnabled: true\n"
           "  shareType: allocation\n",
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
           "    tkctl create taggroup -f taggroup.yml\n"
           "----------------------------------------\n"
           "# Sample \"taggroup.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: tags.plexora/v3\n"
           "kind: TagGroup\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  tags:\n"
           "  - key: team\n"
           "    value: payments\n"
           "  - key: env\n"
           "    value: prod\n",
       .options = "CreateTagGroupOptions"},
      {.path = "create projtagassoc",
       .use = "projtagassoc -f projtagassoc-file.yaml",
       .aliases = {"pta"},
       .short_help = "Create a project tag association",
       .long_help = "Create a project tag association",
       .example = "\n"
           "    tkctl create projtagassoc -f projtagassoc.yml\n"
           "----------------------------------------\n"
           "# Sample \"projtagassoc.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: tags.plexora/v3\n"
           "kind: ProjectTagsAssociation\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  associations:\n"
           "  - tagKey: team\n"
           "    tagType: cost\n"
           "  - tagKey: env\n"
           "    tagType: k8s\n"
           "  - tagKey: owner\n"
           "    tagType: namespacelabel\n"
           "    tagValue: payments\n"
           "    resource: sample-namespace\n",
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
           "    tkctl create hovupolicy -f policy.yaml\n"
           "----------------------------------------\n"
           "# Sample \"policy.yaml\"\n"
           "----------------------------------------\n"
           "apiVersion: system.plexora/v3\n"
           "kind: HOVUPolicy\n"
           "metadata:\n"
           "  name: sample-policy\n"
           "spec:\n"
           "  version: v1\n"
           "  hovuRuleList:\n"
           "  - name: rule1\n"
           "    version: v1\n"
           "  - name: rule2\n"
           "    version: v1\n",
       .options = "CreateHOVUPolicyOptions"},
      {.path = "create customrole",
       .use = "customrole -f customrole.yaml",
       .aliases = {"ctr"},
       .short_help = "Create a custom role",
       .long_help = "Create a custom role.",
       .example = "\n"
           "    tkctl create customrole -f customrole.yml\n"
           "----------------------------------------\n"
           "# Sample \"customrole.yml\"\n"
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
      {.path = "create environment",
       .use = "environment -f environment-file.yaml",
       .aliases = {"env"},
       .short_help = "Create an environment",
       .long_help = "Create an environment",
       .example = "\n"
           "    tkctl create environment -f environment.yml\n"
           "----------------------------------------\n"
           "# Sample \"environment.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: eaas.zenthal/v1\n"
           "kind: Environment\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  template:\n"
           "    name: sample-template\n"
           "    version: v1.0.0\n"
           "  variables:\n"
           "  - name: region\n"
           "    value: us-east-1\n"
           "    valueType: text\n"
           "    options:\n"
           "      description: region of the environment\n"
           "      sensitive: false\n"
           "      required: true\n",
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
           "----------------------------------------\n"
           "# Sample \"driver.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: eaas.zenthal/v1\n"
           "kind: Driver\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n",
       .options = "CreateDriverOptions"},
      {.path = "create workflowhandler",
       .use = "workflowhandler -f wfhandler.yaml",
       .short_help = "Create a http, container and function workflow handler",
       .long_help = "Create a http, container and function workflow handler",
       .example = "\n"
           "    tkctl create workflowhandler -f workflowhandler.yml\n"
           "----------------------------------------\n"
           "# Sample \"workflowhandler.yml\"\n"
           "----------------------------------------\n"
           "apiVersion: eaas.zenthal/v1\n"
           "kind: WorkflowHandler\n"
           "metadata:\n"
           "  name: sample\n"
           "  project: defaultproject\n"
           "spec:\n"
           "  sharing:\n"
           "    enabled: true\n"
           "    projects:\n"
           "    - name: project1\n"
           "    - name: project2\n",
       .options = "CreateWorkflowHandlerOptions"},
      {.path = "create installer-cert-configure",
       .use = "installer-cert-configure",
       .short_help = "Configure quillop certificates for PELVO clusters",
       .long_help = "Configure quillop certificates for PELVO clusters",
       .example = "\n"
           "    tkctl create installer-cert-configure <cluster-name> --installer-ttl <ttl in days>\n",
       .options = "createQuillopCertConfigOptions", .args = Exactly(1)},
      {.path = "create breakglassaccess",
       .use = "breakglassaccess -f breakglassaccess-file.yaml",
       .aliases = {"bga"},
       .short_help = "Create break glass access for user",
       .long_help = "Create break glass access for user",
       .example = "\n"
           "    tkctl create breakglassaccess -f breakglassaccess-file.yaml\n"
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
           "      startTime: \"2025-01-15T12:00:00Z\"\n"
           "----------------------------------------\n",
       .options = "CreateBreakGlassAccessOptions"},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}
// clang-format on

}  // namespace tkctl::cmd
