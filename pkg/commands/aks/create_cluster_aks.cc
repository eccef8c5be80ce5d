/*
 * Implements the options object behind `create cluster aks`. AddFlags binds the flags to fields of
 * the parameter record, Validate completes and checks that record, and Run hands it to the
 * creation call. When the parent's config file is given, Validate only rejects extra words and Run
 * passes the work to the file handler, leaving the record unused. Validate has to come before Run
 * on the flag road, since it fills the cluster name, the blueprint name and the optional settings.
 */
#include "pkg/commands/aks/create_cluster_aks.h"

#include <string>
#include <vector>

#include "pkg/commands/aks_pool_flags.h"
#include "pkg/infra/cluster/aks/params.h"

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/cluster_roads.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::aks {
namespace {

// One object serves one command: the flags write into its members, so it has to stay alive and in
// place as long as the command can parse arguments.
class CreateClusterAKSOptions : public FactoryOptions, public AksPoolSettings<int> {
 public:
  // Both parts of the record are created here because AddFlags and Validate dereference them
  // without a check.
  explicit CreateClusterAKSOptions(Factory& factory) : FactoryOptions(factory) {
    params.aks_cluster_params.emplace();
    params.aks_nodepool_params.emplace(1);
  }

  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    auto& c = *params.aks_cluster_params;
    // The flags keep addresses inside this pool, so the pool list must not grow or be replaced
    // after binding.
    auto& p = params.aks_nodepool_params->front();
    f.StringVar(&blueprintVersion, "blueprint-version", "", "", "Blueprint Version");
    f.StringVar(&cloudCredentials, "cloud-creds", "", "", "Cloud Credentials");
    f.StringVar(&params.subscription_id, "subscription-id", "", "", "Subscription ID");
    f.StringVar(&params.resource_group_name, "resource-group", "", "", "Resource Group Name");

    // Accepted but without effect on the flag road: Validate overwrites it with the positional
    // argument, so `c1 --name other` creates c1.
    f.StringVar(&c.resource_name, "name", "", "", "Cluster Name");
    // The default is written straight into the record, so "eastus" is sent even when the flag is
    // not given; the same holds for "kubenet" and "agentpool" below.
    f.StringVar(&c.location, "location", "", "eastus", "Azure Location/Region");
    f.StringVar(&c.kubernetes_version, "version", "", "", "Kubernetes Version");
    // The platform takes the service principal only inside the cluster parameters it stores;
    // the value never reaches a log line here.
    f.StringVar(&c.service_principal_credentials, "service-principal-creds", "", "", "Service Principal Credentials");
    // Switches are bound to plain members instead of the record, because the record must tell "not
    // given" from "given as false". Validate copies them over.
    f.BoolVar(&enableRBAC, "enable-rbac", "", false, "Enable RBAC");
    f.BoolVar(&enableAzureAD, "enable-azure-ad", "", false, "Enable Azure Active Directory");
    f.StringSliceVar(&c.aad_groups, "azure-ad-admin-groups", "", {}, "Azure Active Directory Admin Groups");
    f.StringVar(&c.disk_encryption_set_id, "disk-encryption-set-id", "", "", "Disk Encryption Set ID");
    f.StringVar(&c.network_plugin, "network-plugin", "", "kubenet", "Network Plugin");
    f.StringVar(&c.vnet_resource_group, "vnet-resource-group", "", "", "Virtual Network Resource Group");
    f.StringVar(&c.vnet_name, "vnet-name", "", "", "Virtual Network Name");
    f.StringVar(&c.vnet_subnet, "subnet-name", "", "", "SubnetName");
    f.StringVar(&c.service_cidr, "kubernetes-service-cidr", "", "", "Kubernetes Service CIDR");
    f.StringVar(&c.dns_service_ip, "dns-service-ip", "", "", "Kubernetes DNS Service IP");
    f.StringVar(&c.docker_bridge_cidr, "docker-bridge-cidr", "", "", "Docker Bridge CIDR");
    f.StringVar(&c.dns_prefix, "dns-prefix", "", "", "DNS Prefix");
    f.BoolVar(&enableHTTPAppRouting, "enable-http-app-routing", "", false, "Enable HTTP Application Routing");
    f.BoolVar(&enablePrivateCluster, "enable-private-cluster", "", false, "Enable Private Cluster");
    f.StringSliceVar(&c.authorized_ip_ranges, "authorized-ip-ranges", "", {}, "Authorized IP Ranges");
    f.StringVar(&c.network_policy, "network-policy", "", "", "Network Policy");
    f.StringVar(&c.acr_resource_group, "acr-resource-group", "", "", "Azure Container Registry Resource Group");
    f.StringVar(&c.acr_name, "acr-name", "", "", "Azure Container Registry Name");
    f.StringVar(&c.oms_workspace_resource_group, "oms-workspace-resource-group", "", "", "OMS Workspace Resource Group");
    f.StringVar(&c.oms_workspace_location, "oms-workspace-location", "", "", "OMS Workspace Location");
    f.StringVar(&c.oms_workspace_name, "oms-workspace-name", "", "", "OMS Workspace Name");
    f.BoolVar(&enableAzurePolicy, "enable-azure-policy", "", false, "Enable Azure Policy");
    f.StringToStringVar(&c.tags, "tags", "", {}, "Tags");
    f.StringVar(&c.sku_tier, "sku-tier", "", "", "SKU Tier");
    f.StringVar(&c.linux_admin_username, "linux-admin-username", "", "", "Linux Admin Username");
    f.StringSliceVar(&c.linux_ssh_public_keys, "linux-ssh-public-keys", "", {}, "Linux SSH Public Keys");
    f.StringVar(&c.windows_admin_username, "windows-admin-username", "", "", "Windows Admin Username");
    f.StringVar(&c.windows_admin_credentials, "windows-admin-creds", "", "", "Windows Admin Credentials");
    f.StringVar(&c.windows_license_type, "windows-license-type", "", "", "Windows License Type");
    f.BoolVar(&windowsEnableCSIProxy, "enable-csi-proxy", "", false, "Enable CSI Proxy for Windows nodes");
    f.StringVar(&c.http_proxy, "http-proxy", "", "", "HTTP Proxy");
    f.StringVar(&c.https_proxy, "https-proxy", "", "", "HTTPS Proxy");
    f.StringSliceVar(&c.no_proxy, "no-proxy", "", {}, "No Proxy");
    f.StringVar(&c.trusted_ca_proxy, "trusted-ca-proxy", "", "", "Trusted CA for Proxy");
    f.StringVar(&c.node_resource_group, "node-resource-group", "", "", "Nodes Resource Group");

    f.StringVar(&p.name, "node-pool-name", "", "agentpool", "Default node pool - Name");
    AddPoolFlags(f, p, "Default node pool - ");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    // Returns before the required-flag checks, as the file supplies those settings.
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args);
    if (auto ok = cli::ExactArgs(1)(cmd, args); !ok) return ok;
    auto& c = *params.aks_cluster_params;
    auto& p = params.aks_nodepool_params->front();
    c.resource_name = args[0];

    // The flag belongs to the parent command, so it is looked up by name instead of being bound in
    // AddFlags.
    auto blueprint = cmd.Flags().GetString("blueprint");
    if (!blueprint) return std::unexpected(blueprint.error());
    blueprintName = *blueprint;
    // The order of these checks decides which message the user sees when several values are
    // missing. An empty blueprint is reported first, which takes an explicit empty value if the
    // parent flag has a default.
    if (blueprintName.empty()) return utils::Fail("blueprint name is required");
    if (cloudCredentials.empty()) return utils::Fail("cloud credentials is required");
    if (params.resource_group_name.empty()) return utils::Fail("resource group is required");
    if (c.kubernetes_version.empty()) return utils::Fail("k8s version is required");

    const auto& flags = cmd.Flags();
    // Without --enable-rbac the field stays unset and is left out of the request;
    // --enable-rbac=false sends false, and --enable-rbac sends true. A new switch needs its flag
    // in AddFlags and a link here under the same flag name, or its value never reaches the record.
    auto link = CopyWhenGiven(flags);
    link("enable-rbac", c.enable_RBAC, enableRBAC);
    link("enable-azure-ad", c.enable_AAD, enableAzureAD);
    link("enable-http-app-routing", c.enable_http_application_routing, enableHTTPAppRouting);
    link("enable-private-cluster", c.enable_private_cluster, enablePrivateCluster);
    link("enable-azure-policy", c.enable_azure_policy, enableAzurePolicy);
    link("enable-csi-proxy", c.windows_enable_csi_proxy, windowsEnableCSIProxy);
    CopyGivenPoolFlags(flags, p);
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    // The same test as in Validate, so both steps take the same road.
    if (FileGiven(cmd)) return handleCreateClusterAKSConfigFile(cmd, factory_);
    return handleCreateClusterAKSCLI(cmd);
  }

 private:
  utils::Result<void> handleCreateClusterAKSCLI(cli::Command& cmd) {
    auto wait = cmd.Flags().GetBool("wait");
    if (!wait) return std::unexpected(wait.error());
    // The project is resolved only at this point, so the checks in Validate need no project
    // lookup.
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    const std::string& name = params.aks_cluster_params->resource_name;
    // The record is passed by address and still belongs to this object.
    return clustercreate::CreateAksCluster(RoadOf(factory_, cmd), name, blueprintName, blueprintVersion, cloudCredentials,
                                           &params, *project, "", *wait);
  }
  std::string blueprintName;
  std::string blueprintVersion;
  std::string cloudCredentials;
  cluster::aks::AksParams params;
  // The optional settings: copied into the record only when their flag was given.
  bool enableRBAC = false, enableAzureAD = false, enableHTTPAppRouting = false, enablePrivateCluster = false,
       enableAzurePolicy = false, windowsEnableCSIProxy = false;
};

// Makes the type known by name to the command tree, which creates it without calling the function
// below.
TKCTL_REGISTER_OPTIONS(CreateClusterAKSOptions);

}  // namespace

// For trees built by hand, such as the one in the tests.
std::shared_ptr<CmdOptions> NewCreateClusterAKSOptions(Factory& factory) {
  return std::make_shared<CreateClusterAKSOptions>(factory);
}

}  // namespace tkctl::commands::aks
