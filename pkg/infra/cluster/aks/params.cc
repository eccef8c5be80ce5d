/*
 * Builds the JSON text of the AKS settings from the parameter structs, with one function for each
 * kind of object: the whole, the cluster and a node pool. MarshalAksParams drives the other two
 * and hands the finished tree to the JSON library, the one step here that reports failure. Keys
 * are assigned in the order they are to have in the text, so moving a line moves its key in the
 * output.
 */
#include "pkg/infra/cluster/aks/params.h"

#include "utils/json/json.h"

namespace tkctl::cluster::aks {
namespace {

using utils::json::Value;

// Adds members the way the platform's reader expects them: empty texts, lists and maps and
// unset optional values are left out.
struct Writer {
  // Borrowed, not owned: the writer adds straight into the caller's object, which has to outlive
  // it.
  Value& obj;
  void Text(const char* key, const std::string& v) {
    if (!v.empty()) obj[key] = v;
  }
  void List(const char* key, const std::vector<std::string>& v) {
    if (!v.empty()) obj[key] = v;
  }
  void Map(const char* key, const StringMap& v) {
    if (v.empty()) return;
    // The nested object is filled first and then moved in. Tags team=x and env=qa come out as
    // {"env":"qa","team":"x"}.
    Value m = Value::object();
    for (const auto& [k, val] : v) m[k] = val;  // std::map: keys ascending
    obj[key] = std::move(m);
  }
  template <class T>
  void Opt(const char* key, const std::optional<T>& v) {
    // This tests presence, not the value held: an enable_RBAC set to false is written as false,
    // and only an unset one is skipped.
    if (v) obj[key] = *v;
  }
};

Value ClusterJSON(const AksClusterParams& c) {
  Value o = Value::object();
  // These two bypass the Writer, so an empty name or location still appears, as "".
  o["resource_name"] = c.resource_name;
  o["location"] = c.location;
  Writer w{o};
  w.Text("kubernetes_version", c.kubernetes_version);
  w.Text("service_principal_credentials", c.service_principal_credentials);
  w.Opt("enable_RBAC", c.enable_RBAC);
  w.Opt("enable_AAD", c.enable_AAD);
  w.List("aad_groups", c.aad_groups);
  w.Text("disk_encryption_set_id", c.disk_encryption_set_id);
  w.Text("network_plugin", c.network_plugin);
  w.Text("vnet_resource_group", c.vnet_resource_group);
  w.Text("vnet_name", c.vnet_name);
  w.Text("vnet_subnet", c.vnet_subnet);
  w.Text("service_cidr", c.service_cidr);
  w.Text("dns_service_ip", c.dns_service_ip);
  w.Text("docker_bridge_cidr", c.docker_bridge_cidr);
  w.Text("dns_prefix", c.dns_prefix);
  w.Opt("enable_http_application_routing", c.enable_http_application_routing);
  w.Opt("enable_private_cluster", c.enable_private_cluster);
  w.List("authorized_ip_ranges", c.authorized_ip_ranges);
  w.Text("network_policy", c.network_policy);
  w.Text("acr_resource_group", c.acr_resource_group);
  w.Text("acr_name", c.acr_name);
  w.Text("oms_workspace_resource_group", c.oms_workspace_resource_group);
  w.Text("oms_workspace_location", c.oms_workspace_location);
  w.Text("oms_workspace_name", c.oms_workspace_name);
  w.Opt("enable_azure_policy", c.enable_azure_policy);
  w.Map("tags", c.tags);
  w.Text("sku_tier", c.sku_tier);
  w.Text("linux_admin_username", c.linux_admin_username);
  w.List("linux_ssh_public_keys", c.linux_ssh_public_keys);
  w.Text("windows_admin_username", c.windows_admin_username);
  w.Text("windows_admin_credentials", c.windows_admin_credentials);
  w.Text("windows_license_type", c.windows_license_type);
  w.Opt("windows_enable_csi_proxy", c.windows_enable_csi_proxy);
  w.Text("http_proxy", c.http_proxy);
  w.Text("https_proxy", c.https_proxy);
  w.List("no_proxy", c.no_proxy);
  w.Text("trusted_ca_proxy", c.trusted_ca_proxy);
  w.Text("node_resource_group", c.node_resource_group);
  return o;
}

Value PoolJSON(const AksAgentPoolParams& p) {
  Value o = Value::object();
  // Assigned directly for the same reason as the cluster's name: the key has to be there even when
  // the text is empty.
  o["name"] = p.name;
  Writer w{o};
  w.Text("vm_size", p.vm_size);
  w.Opt("os_disk_size_GB", p.os_disk_size_GB);
  w.Text("os_disk_type", p.os_disk_type);
  w.Text("mode", p.mode);
  w.Text("os_type", p.os_type);
  w.List("availability_zones", p.availability_zones);
  w.Opt("enable_auto_scaling", p.enable_auto_scaling);
  // A count or min_count of 0 is written as 0, because Opt looks only at whether the value is set.
  w.Opt("count", p.count);
  w.Opt("min_count", p.min_count);
  w.Opt("max_count", p.max_count);
  w.Opt("max_pods", p.max_pods);
  w.Opt("vmss_node_pool", p.vmss_node_pool);
  w.Opt("enable_node_public_ip", p.enable_node_public_ip);
  w.Map("node_labels", p.node_labels);
  w.List("node_taints", p.node_taints);
  w.Text("vnet_resource_group", p.vnet_resource_group);
  w.Text("vnet_name", p.vnet_name);
  w.Text("vnet_subnet", p.vnet_subnet);
  w.Text("upgrade_max_surge", p.upgrade_max_surge);
  w.Text("scale_set_priority", p.scale_set_priority);
  w.Text("scale_set_eviction_policy", p.scale_set_eviction_policy);
  // The only floating-point setting, and so the only one that can hold a NaN or an infinity and
  // make the final Marshal fail.
  w.Opt("spot_max_price", p.spot_max_price);
  w.Opt("enable_encryption_at_host", p.enable_encryption_at_host);
  w.Text("orchestrator_version", p.orchestrator_version);
  return o;
}

}  // namespace

utils::Result<std::string> MarshalAksParams(const AksParams& params) {
  Value o = Value::object();
  if (!params.subscription_id.empty()) o["subscription_id"] = params.subscription_id;
  // Written even when empty, unlike the subscription id above it.
  o["resource_group_name"] = params.resource_group_name;
  // The key stays in the text when the cluster settings are absent, with null as its value.
  // Settings that are present but blank give an object with just the empty resource_name and
  // location.
  o["aks_cluster_params"] = params.aks_cluster_params ? ClusterJSON(*params.aks_cluster_params) : Value(nullptr);
  // Absent and empty pools differ: an unset optional leaves this null, a set but empty vector
  // gives [], and two pools give an array of two objects in the vector's order.
  Value pools = nullptr;
  if (params.aks_nodepool_params) {
    pools = Value::array();
    for (const auto& p : *params.aks_nodepool_params) pools.push_back(PoolJSON(p));
  }
  o["aks_nodepool_params"] = std::move(pools);
  return utils::json::Marshal(o);
}

}  // namespace tkctl::cluster::aks
