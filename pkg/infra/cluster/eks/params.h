// The provider parameters of an EKS cluster created from flags: a JSON object that the
// platform's EKS provisioner reads, filled key by key by setters that each check one setting
// against the platform's tables (versions, endpoint access, NAT modes, volume types, AMI
// families, instance types, spot allocation strategies), and the final check of a filled
// object. A setter that fails leaves the keys it wrote before the failure in place, so a
// caller that gives up on an error must not send the object.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json/nlohmann.h"

#include "utils/error.h"
#include "utils/netaddr.h"
#include "utils/strings.h"

namespace tkctl::cluster::eks {

// Keys sorted, as the platform's encoder writes them.
using AWSEdgeProviderParamsBuilder = nlohmann::json;
using TextList = std::optional<std::vector<std::string>>;  // nullopt: not given (null in JSON)

// The tables, each in the platform's order; comparisons are exact.
std::span<const std::string_view> EKSVersions();
std::span<const std::string_view> EKSEndpointAccessKinds();
std::span<const std::string_view> EKSNatGatewayModes();
std::span<const std::string_view> EKSNodeVolumeTypes();
std::span<const std::string_view> EKSAmiFamilies();
// The platform (and the cloud behind it) names the cheapest-pools strategy "lowest-price";
// the flag check of the creation command and SetSpotNodeGroup share this one table.
std::span<const std::string_view> EKSSpotAllocationStrategies();
// One of the 46 instance types of the general-purpose and GPU tables.
bool IsSupportedEKSInstanceType(std::string_view type);
using utils::Contains;

utils::Result<void> SetVersion(AWSEdgeProviderParamsBuilder& p, const std::string& version);
utils::Result<void> SetRegion(AWSEdgeProviderParamsBuilder& p, const std::string& region);
utils::Result<void> SetClusterEndpointAccess(AWSEdgeProviderParamsBuilder& p, const std::string& kind);
utils::Result<void> SetVpcNatGatewayMode(AWSEdgeProviderParamsBuilder& p, const std::string& mode);
utils::Result<void> SetVpcCidr(AWSEdgeProviderParamsBuilder& p, const std::string& cidr);
utils::Result<void> SetNodeVolumeType(AWSEdgeProviderParamsBuilder& p, const std::string& type);
utils::Result<void> SetNodeAmiFamily(AWSEdgeProviderParamsBuilder& p, const std::string& family);
// For a map whose node_group_type is "spot" the map's instance_types are checked instead.
utils::Result<void> SetInstanceType(AWSEdgeProviderParamsBuilder& p, const std::string& type);
utils::Result<void> ExistingVpc(AWSEdgeProviderParamsBuilder& p, const TextList& private_subnets,
                                const TextList& public_subnets);
utils::Result<void> AutoCreateVpc(AWSEdgeProviderParamsBuilder& p, const std::string& cidr, const std::string& nat_mode,
                                  const TextList& zones);
utils::Result<void> SetManagedNodeGroup(AWSEdgeProviderParamsBuilder& p, const std::string& name);
utils::Result<void> SetSpotNodeGroup(AWSEdgeProviderParamsBuilder& p, const std::string& name,
                                     const TextList& instance_types, const std::string& strategy, long long pools,
                                     float max_price, long long on_demand_base, long long on_demand_percentage);

// The final check of a filled object (region, version, spot volume type, AMI family, NAT
// mode, node counts). Missing keys read as empty texts and zero counts.
utils::Result<void> EKSPostValidate(const AWSEdgeProviderParamsBuilder& p);

// A network in CIDR notation (IPv4 or IPv6 address and prefix length); the error says why not.
using utils::ParseCIDR;

}  // namespace tkctl::cluster::eks
