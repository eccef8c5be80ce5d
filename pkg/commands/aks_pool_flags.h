// The node-pool settings that AKS cluster creation (for its default pool) and AKS node-pool
// creation both take from flags: the same flags and defaults, their usage texts behind a
// prefix of the command's own. The texts, lists and maps go straight into the agent-pool
// record; the counts and switches wait in fields (`int` or 64-bit, as each command's flags
// are typed) and reach the record only when their flag was given.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "pkg/commands/copy_when_given.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/aks/params.h"

namespace tkctl::commands {

template <typename Int>
struct AksPoolSettings {
  Int osDiskSizeGB = 0, count = 1, minCount = 0, maxCount = 0, maxPodsPerNode = 0;
  double spotMaxPrice = 0;
  bool enableAutoScaling = false, enableVMScaleSet = false, enableNodePublicIP = false,
       enableEncryptionAtHost = false;

  void AddPoolFlags(cli::FlagSet& f, cluster::aks::AksAgentPoolParams& p, const std::string& prefix) {
    auto number = [&](Int* v, const char* name, Int def, const char* usage) {
      if constexpr (std::is_same_v<Int, int>) {
        f.IntVar(v, name, "", def, prefix + usage);
      } else {
        f.Int64Var(v, name, "", def, prefix + usage);
      }
    };
    f.StringVar(&p.vm_size, "node-size", "", "Standard_DS2_v2", prefix + "VM Size");
    number(&osDiskSizeGB, "disk-size", 0, "OS Disk Size in GB");
    f.StringVar(&p.os_disk_type, "disk-type", "", "", prefix + "OS Disk Type");
    f.StringVar(&p.mode, "mode", "", "System", prefix + "Mode");
    f.StringVar(&p.os_type, "os-type", "", "", prefix + "OS Type");
    f.StringSliceVar(&p.availability_zones, "availability-zones", "", {}, prefix + "Availability zones");
    f.BoolVar(&enableAutoScaling, "enable-auto-scaling", "", false, prefix + "Enable auto scaling");
    number(&count, "count", 1, "Node count");
    number(&minCount, "min-count", 0, "Minimum node count");
    number(&maxCount, "max-count", 0, "Maximum node count");
    number(&maxPodsPerNode, "max-pods-per-node", 0, "Maximum pods per node");
    f.BoolVar(&enableVMScaleSet, "enable-vm-scale-set", "", false, prefix + "Enable VM scale sets");
    f.BoolVar(&enableNodePublicIP, "enable-node-public-ip", "", false, prefix + "Enable Node public IP");
    f.StringToStringVar(&p.node_labels, "node-labels", "", {}, prefix + "Labels");
    f.StringSliceVar(&p.node_taints, "node-taints", "", {}, prefix + "Taints");
    f.StringVar(&p.vnet_resource_group, "node-vnet-resource-group", "", "",
                prefix + "Resource Group of the virtual network");
    f.StringVar(&p.vnet_name, "node-vnet-name", "", "", prefix + "Virtual network");
    f.StringVar(&p.vnet_subnet, "node-subnet-name", "", "", prefix + "Subnet Name");
    f.StringVar(&p.upgrade_max_surge, "maximum-surge", "", "", prefix + "Maximum surge during upgrades");
    f.StringVar(&p.scale_set_priority, "scale-set-priority", "", "", prefix + "Scale set priority");
    f.StringVar(&p.scale_set_eviction_policy, "scale-set-eviction-policy", "", "", prefix + "Scale set eviction policy");
    f.Float64Var(&spotMaxPrice, "spot-max-price", "", 0, prefix + "Spot maximum price");
    f.BoolVar(&enableEncryptionAtHost, "enable-encryption-at-host", "", false, prefix + "Enable encryption at host");
  }

  // The count always; every other waiting value only when its flag was given.
  void CopyGivenPoolFlags(const cli::FlagSet& flags, cluster::aks::AksAgentPoolParams& p) const {
    auto link = CopyWhenGiven(flags);
    link("disk-size", p.os_disk_size_GB, osDiskSizeGB);
    link("enable-auto-scaling", p.enable_auto_scaling, enableAutoScaling);
    link("min-count", p.min_count, minCount);
    link("max-count", p.max_count, maxCount);
    link("max-pods-per-node", p.max_pods, maxPodsPerNode);
    link("enable-vm-scale-set", p.vmss_node_pool, enableVMScaleSet);
    link("enable-node-public-ip", p.enable_node_public_ip, enableNodePublicIP);
    link("spot-max-price", p.spot_max_price, spotMaxPrice);
    link("enable-encryption-at-host", p.enable_encryption_at_host, enableEncryptionAtHost);
    p.count = count;
  }
};

}  // namespace tkctl::commands
