// The AKS parameters that a cluster record carries when the platform is to create the
// cluster in Azure: the cluster's settings and its node pools. Settings that tell "off" or 0
// apart from "not said" are optional values: left out of the JSON when unset, written with
// their value (false and 0 included) when set.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::cluster::aks {

using StringMap = std::map<std::string, std::string>;

struct AksClusterParams {
  std::string resource_name;  // always written
  std::string location;       // always written
  std::string kubernetes_version;
  std::string service_principal_credentials;
  std::optional<bool> enable_RBAC;
  std::optional<bool> enable_AAD;
  std::vector<std::string> aad_groups;
  std::string disk_encryption_set_id;
  std::string network_plugin;
  std::string vnet_resource_group;
  std::string vnet_name;
  std::string vnet_subnet;
  std::string service_cidr;
  std::string dns_service_ip;
  std::string docker_bridge_cidr;
  std::string dns_prefix;
  std::optional<bool> enable_http_application_routing;
  std::optional<bool> enable_private_cluster;
  std::vector<std::string> authorized_ip_ranges;
  std::string network_policy;
  std::string acr_resource_group;
  std::string acr_name;
  std::string oms_workspace_resource_group;
  std::string oms_workspace_location;
  std::string oms_workspace_name;
  std::optional<bool> enable_azure_policy;
  StringMap tags;
  std::string sku_tier;
  std::string linux_admin_username;
  std::vector<std::string> linux_ssh_public_keys;
  std::string windows_admin_username;
  std::string windows_admin_credentials;
  std::string windows_license_type;
  std::optional<bool> windows_enable_csi_proxy;
  std::string http_proxy;
  std::string https_proxy;
  std::vector<std::string> no_proxy;
  std::string trusted_ca_proxy;
  std::string node_resource_group;
};

struct AksAgentPoolParams {
  std::string name;  // always written
  std::string vm_size;
  std::optional<int64_t> os_disk_size_GB;
  std::string os_disk_type;
  std::string mode;
  std::string os_type;
  std::vector<std::string> availability_zones;
  std::optional<bool> enable_auto_scaling;
  std::optional<int64_t> count;
  std::optional<int64_t> min_count;
  std::optional<int64_t> max_count;
  std::optional<int64_t> max_pods;
  std::optional<bool> vmss_node_pool;
  std::optional<bool> enable_node_public_ip;
  StringMap node_labels;
  std::vector<std::string> node_taints;
  std::string vnet_resource_group;
  std::string vnet_name;
  std::string vnet_subnet;
  std::string upgrade_max_surge;
  std::string scale_set_priority;
  std::string scale_set_eviction_policy;
  std::optional<double> spot_max_price;
  std::optional<bool> enable_encryption_at_host;
  std::string orchestrator_version;
};

struct AksParams {
  std::string subscription_id;  // left out when empty
  std::string resource_group_name;
  std::optional<AksClusterParams> aks_cluster_params;                 // null when absent
  std::optional<std::vector<AksAgentPoolParams>> aks_nodepool_params;  // null when absent
};

// The JSON text the platform reads (keys in declaration order, `<>&` escaped); fails only
// for a spot price that JSON cannot carry (NaN or infinite).
utils::Result<std::string> MarshalAksParams(const AksParams& params);

}  // namespace tkctl::cluster::aks
