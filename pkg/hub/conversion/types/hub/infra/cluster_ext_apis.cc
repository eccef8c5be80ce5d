// The cluster kind's declaration of its forty sub-endpoints: name, HTTP method, path suffix
// and an OpenAPI 3 description, with the path and query parameters defined once and shared by
// every description that names them.
#include <array>
#include <map>
#include <string>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/ext_table.h"
#include "utils/strings.h"

namespace tkctl::hub::infra {
namespace {

// The shared parameter definitions, built once.
const std::map<std::string, OpenAPIParameterRef>& Parameters() {
  static const auto* table = [] {
    auto* t = new std::map<std::string, OpenAPIParameterRef>();
    auto add = [&](std::string name, std::string in, std::string description, bool reserved = false,
                   std::vector<std::string> enumeration = {}) {
      auto p = std::make_shared<OpenAPIParameter>();
      p->name = name;
      p->in = in;
      p->required = in == "path";
      p->description = std::move(description);
      p->allow_reserved = reserved;
      p->enumeration = std::move(enumeration);
      (*t)[name] = std::move(p);
    };
    add("ng_name", "path", "Nodegroup name");
    add("addon_name", "path", "Addon name");
    add("insight_id", "path", "Insight ID");
    add("identity_name", "path", "name of workload identity");
    add("role_assignment_name", "path", "name of workload identity role assignment");
    add("principal_arn", "path", "Principal ARN", true);
    add("node_group_name", "path", "Node group name", true);
    add("node_name", "path", "Node name");
    add("action_name", "path", "Action name", false, {"cordon", "uncordon", "drain"});
    add("updateTags", "query", "Query param to update tags");
    add("updateUserData", "query", "Query param to update user data");
    add("updateSecurityGroupsIDs", "query", "Query param to update security groups IDs");
    return t;
  }();
  return *table;
}

// Response shapes of the descriptions.
enum class Shape { kNone, kYaml, kSuccess, kSuccessDefault, kEmpty };

struct Row {
  const char* name;
  const char* method;
  const char* suffix;
  // The description; a null tag means the sub-endpoint has none.
  const char* tag;
  const char* description;  // null: the same as the tag
  const char* request;      // request body record, or null
  Shape shape;
  const char* status;    // "200" or "202"
  const char* reply;     // reply record (for the YAML shape: the schema title)
  const char* text;      // response description (for the YAML shape: the schema description)
};

constexpr const char* kSame = nullptr;

constexpr std::array<Row, 40> kRows = {{
    {"Bootstrap", "GET", "/bootstrap", "Cluster Bootstrap", "Cluster Bootstrap YAML", nullptr, Shape::kYaml, "200",
     "Bootstrap YAML", "Bootstrap YAML contents"},
    {"Kubeconfig", "GET", "/kubeconfig", "Cluster Kubeconfig", "Cluster Kubeconfig YAML", nullptr, Shape::kYaml, "200",
     "Kubeconfig YAML", "Kubeconfig YAML contents"},
    {"PatchWithCallback", "POST", "/patchwithcallback", nullptr, nullptr, nullptr, Shape::kNone, nullptr, nullptr,
     nullptr},
    {"ApplyWithDryRun", "POST", "/applydryrun", nullptr, nullptr, nullptr, Shape::kNone, nullptr, nullptr, nullptr},
    {"ApplyWithNamespaces", "GET", "/namespaces", nullptr, nullptr, nullptr, Shape::kNone, nullptr, nullptr, nullptr},
    {"NodegroupCloudEvents", "GET", "/nodegroup/{ng_name}/cloudevents", "Get Nodegroup CloudEvents", kSame, nullptr,
     Shape::kSuccess, "200", "CloudEvents", nullptr},
    {"AddonCloudEvents", "GET", "/addons/{addon_name}/cloudevents", "Get Addon CloudEvents", kSame, nullptr,
     Shape::kSuccess, "200", "CloudEvents", nullptr},
    {"ClusterCloudEvents", "GET", "/cloudevents", "Get Cluster CloudEvents", kSame, nullptr, Shape::kSuccess, "200",
     "CloudEvents", nullptr},
    {"ClusterProvisionCloudEvents", "GET", "/provision/cloudevents", "Get Cluster Provision CloudEvents", kSame,
     nullptr, Shape::kSuccess, "200", "ResourceStatusInfos", nullptr},
    {"ClusterPowerControl", "POST", "/powermanagement", "Update Cluster Power Settings",
     "Update Cluster Power Settings - Stop/Start a cluster", "ClusterPowerControl", Shape::kSuccessDefault, "202",
     "ClusterPowerInfo", "Cluster Power Info"},
    {"GetClusterPowerInfo", "GET", "/powermanagement", "Cluster Power Info", "Get Cluster Power Info", nullptr,
     Shape::kSuccessDefault, "200", "ClusterPowerInfo", "Cluster Power Info"},
    {"ClusterUpgradeInsights", "GET", "/upgradeinsights", "Get Cluster Upgrade Insights", kSame, nullptr,
     Shape::kSuccess, "200", "UpgradeInsights", nullptr},
    {"ClusterInsightDetails", "GET", "/upgradeinsights/{insight_id}", "Get Insight Details",
     "Get Cluster Upgrade Insight Details", nullptr, Shape::kSuccess, "200", "InsightDetails", nullptr},
    {"InstallerCmds", "GET", "/installer", "Get Cluster InstallerCmds", kSame, nullptr, Shape::kSuccess, "200",
     "ClusterInstallerCmds", nullptr},
    {"ClusterEncryptSecrets", "POST", "/encryptsecrets", "Encrypt Secrets in EKS cluster", kSame, "EncryptSecrets",
     Shape::kEmpty, nullptr, nullptr, nullptr},
    {"AksControlPlaneEdit", "PUT", "/akscontrolplane", "Edit AKS Control Plane", "Edit AKS Control Plane Request",
     "AksControlPlaneEditRequest", Shape::kSuccessDefault, "202", "AksControlPlaneEditResponse",
     "AKS Control Plane Edit Response"},
    {"PerformVersionSync", "PUT", "/versionsync", "Perform Kubernetes Version Sync", kSame, nullptr,
     Shape::kSuccessDefault, "200", "ClusterVersionSyncResponse", "Kubernetes Version Sync Response"},
    {"ListAksWorkloadIdentities", "GET", "/aksworkloadidentities", "List AKS Workload Identities on Cluster", kSame,
     nullptr, Shape::kSuccessDefault, "200", "AksWorkloadIdentityList", "List AKS Workload Identity Response"},
    {"GetAksWorkloadIdentity", "GET", "/aksworkloadidentities/{identity_name}", "Get AKS Workload Identity", kSame,
     nullptr, Shape::kSuccessDefault, "200", "AksWorkloadIdentity", "AKS Workload Identity Response"},
    {"ApplyAksWorkloadIdentity", "POST", "/aksworkloadidentities/{identity_name}", "Apply AKS Workload Identity",
     kSame, "AksWorkloadIdentity", Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse",
     "AKS Workload Identity Apply Response"},
    {"DeleteAksWorkloadIdentity", "DELETE", "/aksworkloadidentities/{identity_name}", "AKS Workload Identity Delete",
     "Delete AKS Workload Identity", nullptr, Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse",
     "AKS Workload Identity Apply Response"},
    {"ListAksWorkloadIdentityRoleAssignment", "GET", "/aksworkloadidentities/{identity_name}/roleassignments",
     "List AKS Workload Identity Role Assignment", kSame, nullptr, Shape::kSuccessDefault, "200",
     "AzureWorkloadIdentityRoleAssignmentList", "List AKS Workload Identity Role Assignment Response"},
    {"CreateAksWorkloadIdentityRoleAssignment", "POST",
     "/aksworkloadidentities/{identity_name}/roleassignments/{role_assignment_name}",
     "Create AKS Workload Identity role assignment", kSame, "AzureWorkloadIdentityRoleAssignment",
     Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse", "AKS Workload Identity Apply Response"},
    {"DeleteAksWorkloadIdentityRoleAssignment", "DELETE",
     "/aksworkloadidentities/{identity_name}/roleassignments/{role_assignment_name}",
     "AKS Workload Identity Role Assignment Delete", "Delete AKS Workload Identity Role Assignment", nullptr,
     Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse", "AKS Workload Identity Apply Response"},
    {"ListAksWorkloadIdentityServiceAccount", "GET", "/aksworkloadidentities/{identity_name}/serviceaccounts",
     "List Service Account for AKS Workload Identity", kSame, nullptr, Shape::kSuccessDefault, "200",
     "AzureWorkloadIdentityK8sServiceAccountList", "List AKS Workload Identity Service Account Response"},
    {"ApplyAksWorkloadIdentityServiceAccount", "POST", "/aksworkloadidentities/{identity_name}/serviceaccounts",
     "Apply Service Account for AKS Workload Identity", kSame, "AzureWorkloadIdentityK8sServiceAccount",
     Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse", "AKS Workload Identity Apply Response"},
    {"DeleteAksWorkloadIdentityServiceAccount", "DELETE", "/aksworkloadidentities/{identity_name}/serviceaccounts",
     "AKS Workload Identity Service Account Delete", "Delete AKS Workload Service Account Identity",
     "AksWorkloadIdentityServiceAccountRequest", Shape::kSuccessDefault, "202", "ApplyAksWorkloadIdentityResponse",
     "AKS Workload Identity Apply Response"},
    {"PELVOClusterNodeManagement", "POST", "/nodes/{node_name}/actions/{action_name}",
     "Node Actions for PELVO Clusters", kSame, "NodeAction", Shape::kSuccessDefault, "202", "NodeAction",
     "Node Actions for PELVO Clusters"},
    {"PELVOClusterQuillopCertConfigure", "POST", "/installerconfig", "Installer Certificate Configuration",
     "Installer Certificate Configuration for PELVO Clusters defaults to 365 days", "QuillopCertConfigure",
     Shape::kEmpty, nullptr, nullptr, nullptr},
    {"CreateAccessEntry", "POST", "/createaccessentry", "Create Cluster Access Entry", "Create EKS IAM Access Entry",
     "CreateAccessEntry", Shape::kSuccessDefault, "202", "CreateAccessEntry", "Create EKS IAM Access Entry"},
    {"DeleteAccessEntry", "DELETE", "/deleteaccessentry/{principal_arn}", "Delete Cluster Access Entry",
     "Delete EKS IAM Access Entry", nullptr, Shape::kSuccess, "202", "DeleteAccessEntry", nullptr},
    {"UpdateClusterAuthMode", "PUT", "/updateclusterauthmode", "Update Cluster Auth Mode",
     "Update EKS cluster authentication mode", "UpdateClusterAuthMode", Shape::kSuccessDefault, "202",
     "UpdateClusterAuthMode", "Update EKS cluster authentication mode"},
    {"PELVOClusterKubeletExtraArgs", "POST", "/kubeletextraargs", "Cluster Kubelet Extra Args for PELVO Clusters",
     kSame, "ClusterKubeletExtraArgs", Shape::kSuccessDefault, "202", "ClusterKubeletExtraArgs",
     "Cluster Kubelet Extra Args for PELVO Clusters"},
    {"PELVOClusterNodeKubeletExtraArgs", "POST", "/nodes/{node_name}/kubeletextraargs",
     "Node Kubelet Extra Args for PELVO Clusters", kSame, "NodeKubeletExtraArgs", Shape::kSuccessDefault, "202",
     "NodeKubeletExtraArgs", "Node Kubelet Extra Args for PELVO Clusters"},
    {"MigrateToAccessEntry", "POST", "/migratetoaccessentry", "Migrate To Access Entry",
     "Migrate to Access Entry from Identity Mappings", "MigrateToAccessEntry", Shape::kSuccessDefault, "202",
     "MigrateToAccessEntry", "Migrate to Access Entry from Identity Mappings"},
    {"ClusterEKSAutoMode", "POST", "/automode", "Enable auto mode in EKS cluster", "Enable Auto mode in EKS cluster",
     "EnableAutoMode", Shape::kEmpty, nullptr, nullptr, nullptr},
    {"ClusterEditNodeGroup", "PUT", "/editnodegroup/{node_group_name}", "Edit node group in EKS cluster", kSame,
     "EksNodegroupEditRequest", Shape::kEmpty, nullptr, nullptr, nullptr},
    {"PELVOClusterPlatformVersion", "POST", "/platformversion", "Cluster Platform Version for PELVO Clusters", kSame,
     "ClusterPlatformVersion", Shape::kSuccessDefault, "202", "ClusterPlatformVersion",
     "Cluster Platform Version for PELVO Clusters"},
    {"PELVOClusterPlatformOptions", "GET", "/platformoptions", "Get Cluster Platform Options", kSame, nullptr,
     Shape::kSuccess, "200", "ClusterPlatformOptions", nullptr},
    {"ClusterUpdatePELVOScripts", "POST", "/updatepelvoscripts", "Update scripts in PELVO Clusters", kSame, nullptr,
     Shape::kEmpty, nullptr, nullptr, nullptr},
}};

std::string Ref(const char* record) { return std::string("#/components/schemas/") + record; }

// The parameter names in braces of a suffix, in order.
std::vector<std::string> Placeholders(const std::string& suffix) {
  std::vector<std::string> names;
  for (std::size_t at = suffix.find('{'); at != std::string::npos; at = suffix.find('{', at + 1)) {
    auto end = suffix.find('}', at);
    if (end == std::string::npos) break;
    names.push_back(suffix.substr(at + 1, end - at - 1));
  }
  return names;
}

std::shared_ptr<const OpenAPIPathItem> Describe(const Row& r) {
  if (r.tag == nullptr) return nullptr;
  auto item = std::make_shared<OpenAPIPathItem>();
  item->path = r.suffix;
  item->method = utils::ToLowerAscii(r.method);
  OpenAPIOperation& op = item->operation;
  op.tags = {r.tag};
  op.description = r.description ? r.description : r.tag;
  if (r.request) op.request_ref = Ref(r.request);
  switch (r.shape) {
    case Shape::kYaml: {
      OpenAPIResponse yaml{r.text, "application/x-tovik-yaml", "", "string", r.reply, r.text};
      op.responses[r.status] = yaml;
      op.responses["default"] = yaml;
      break;
    }
    case Shape::kSuccess: op.responses[r.status] = {"success", "application/json", Ref(r.reply), "", "", ""}; break;
    case Shape::kSuccessDefault: {
      OpenAPIResponse reply{r.text, "application/json", Ref(r.reply), "", "", ""};
      op.responses[r.status] = reply;
      op.responses["default"] = reply;
      break;
    }
    case Shape::kEmpty: op.responses["default"] = OpenAPIResponse{}; break;
    case Shape::kNone: break;
  }
  const auto& table = Parameters();
  if (std::string(r.name) == "ClusterEditNodeGroup") {
    // The one description whose parameters sit on the operation, query parameters included.
    for (const char* p : {"node_group_name", "updateSecurityGroupsIDs", "updateTags", "updateUserData"})
      op.parameters.push_back(table.at(p));
  } else {
    for (const auto& p : Placeholders(r.suffix)) item->parameters.push_back(table.at(p));
  }
  return item;
}

// The table is filled before any description is asked for.
[[maybe_unused]] const bool kParametersBuilt = (Parameters(), true);

}  // namespace

std::vector<std::unique_ptr<ExtApi>> ClusterMixin::GetExtApis() {
  return DescribedRowsOf<&Describe>(kRows);
}

}  // namespace tkctl::hub::infra
