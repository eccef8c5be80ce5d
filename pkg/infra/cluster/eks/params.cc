/*
 * Builds the JSON parameters of an EKS cluster one setting at a time and checks the result as a
 * whole. A single value is looked up before its key is written, while the setters for networks and
 * node groups write several keys in steps. A later call overwrites the keys it shares with an
 * earlier one, so the order of calls decides what stays. EKSPostValidate comes last: it reads the
 * object without changing it and returns the first failure.
 */
#include "pkg/infra/cluster/eks/params.h"

#include <algorithm>
#include <fmt/format.h>

#include "pkg/services/models/aws_regions.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cluster::eks {
namespace {

using nlohmann::json;
using utils::gofmt::Sprintf;

// The setter and the final check share this table, so a version added here is accepted by both at
// once. The same holds for the NAT, volume and AMI tables below.
constexpr std::string_view kVersions[] = {"1.15", "1.16", "1.17", "1.18"};
constexpr std::string_view kEndpointAccess[] = {"private", "public", "both"};
constexpr std::string_view kNatModes[] = {"Single", "Disable", "HighlyAvailable"};
constexpr std::string_view kVolumeTypes[] = {"gp2", "sc1", "st1"};
constexpr std::string_view kAmiFamilies[] = {"AmazonLinux2", "Ubuntu1804", "Ubuntu2004", "Bottlerocket"};
// "none" is accepted as input but never stored: SetSpotNodeGroup writes a blank strategy for it.
constexpr std::string_view kSpotStrategies[] = {"none", "lowest-price", "capacity-optimized"};

// The general-purpose types from 2xlarge up, the xlarge sizes the commands list apart, the
// GPU types without p2.xlarge, and p2.xlarge: together the 46 supported types.
constexpr std::string_view kInstanceTypes[] = {
    "m4.2xlarge",   "m4.4xlarge",   "m4.10xlarge",  "m4.16xlarge",  "m5.2xlarge",   "m5.4xlarge",
    "m5.12xlarge",  "m5.24xlarge",  "m5a.2xlarge",  "m5a.4xlarge",  "m5a.12xlarge", "m5a.24xlarge",
    "m5ad.2xlarge", "m5ad.4xlarge", "m5ad.12xlarge", "m5ad.24xlarge", "m5d.2xlarge", "m5d.4xlarge",
    "m5d.12xlarge", "m5d.24xlarge", "t2.2xlarge",   "t3.2xlarge",   "t3a.2xlarge",  "i3.xlarge",
    "i3.2xlarge",   "i3.4xlarge",   "i3.8xlarge",   "i3.16xlarge",  "m4.xlarge",    "m5.xlarge",
    "m5a.xlarge",   "m5ad.xlarge",  "m5d.xlarge",   "t2.xlarge",    "t3.xlarge",    "t3a.xlarge",
    "g3.4xlarge",   "g3.8xlarge",   "g3.16xlarge",  "g3s.xlarge",   "p2.8xlarge",   "p2.16xlarge",
    "p3.2xlarge",   "p3.8xlarge",   "p3.16xlarge",  "p2.xlarge"};
// Stops the build when a type is added or removed without this count being changed as well.
static_assert(std::size(kInstanceTypes) == 46);

// A missing key and a value of another kind both read as blank, so the checks can refuse them with
// a message instead of meeting a JSON type exception.
std::string Text(const json& p, const char* key) {
  auto it = p.find(key);
  return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Anything but a JSON integer counts as 0: a missing key, the text "3" and the number 2.5 read the
// same.
long long Int(const json& p, const char* key) {
  auto it = p.find(key);
  return it != p.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// Keeps "not given" apart from "given but empty": nullopt becomes null, an empty vector becomes
// [].
json List(const TextList& list) { return list ? json(*list) : json(nullptr); }

// A single-value setter: the value must be in the table, else the map stays unchanged.
utils::Result<void> SetFromTable(json& p, std::span<const std::string_view> table, const char* key,
                                 const std::string& value, utils::gofmt::CheckedFormat<std::string> failure) {
  if (!Contains(table, value)) return utils::Fail(Sprintf(failure, value));
  p[key] = value;
  return {};
}

}  // namespace

// The spans view constant arrays with static storage, so a caller may keep one for the whole run.
std::span<const std::string_view> EKSVersions() { return kVersions; }
std::span<const std::string_view> EKSEndpointAccessKinds() { return kEndpointAccess; }
std::span<const std::string_view> EKSNatGatewayModes() { return kNatModes; }
std::span<const std::string_view> EKSNodeVolumeTypes() { return kVolumeTypes; }
std::span<const std::string_view> EKSAmiFamilies() { return kAmiFamilies; }
std::span<const std::string_view> EKSSpotAllocationStrategies() { return kSpotStrategies; }

bool IsSupportedEKSInstanceType(std::string_view type) { return Contains(kInstanceTypes, type); }

utils::Result<void> SetVersion(json& p, const std::string& version) {
  return SetFromTable(p, kVersions, "version", version, "eks version %s does not exist");
}

utils::Result<void> SetRegion(json& p, const std::string& region) {
  // Regions are known by their prefixed name, so "aws/us-west-2" is found and "us-west-2" is not.
  if (!models::AWSRegions().contains(region)) return utils::Fail(Sprintf("region %s does not exist", region));
  p["region"] = region;
  return {};
}

// One kind sets three keys. The private and public flags become true and false for "private",
// false and true for "public", and true and true for "both". Both flags are written on each
// success, so a changed choice leaves no old flag behind.
utils::Result<void> SetClusterEndpointAccess(json& p, const std::string& kind) {
  if (!Contains(kEndpointAccess, kind)) return utils::Fail(Sprintf("cluster endpoint %s is not a valid type", kind));
  bool both = kind == "both";
  p["cluster_endpoint_access_type"] = both ? "private_and_public" : kind;
  p["private_access"] = kind != "public" ? "true" : "false";
  p["public_access"] = kind != "private" ? "true" : "false";
  return {};
}

utils::Result<void> SetVpcNatGatewayMode(json& p, const std::string& mode) {
  return SetFromTable(p, kNatModes, "vpc_nat_mode", mode, "nat gateway mode %s does not exist");
}

utils::Result<void> SetVpcCidr(json& p, const std::string& cidr) {
  // The parser's own message goes back to the caller. On success the text is stored as typed, not
  // rewritten to a normal form.
  if (auto ok = ParseCIDR(cidr); !ok) return ok;
  p["vpc_cidr"] = cidr;
  return {};
}

utils::Result<void> SetNodeVolumeType(json& p, const std::string& type) {
  return SetFromTable(p, kVolumeTypes, "node_volume_type", type, "node volume type %s is not a valid type");
}

utils::Result<void> SetNodeAmiFamily(json& p, const std::string& family) {
  return SetFromTable(p, kAmiFamilies, "node_ami_family", family, "ami family %s is not a vald value");
}

utils::Result<void> SetInstanceType(json& p, const std::string& type) {
  // The branch depends on what the object already holds, so node_group_type, and instance_types
  // with it, must be in place before this call.
  if (Text(p, "node_group_type") == "spot") {
    p["instance_type"] = "mixed";
    auto it = p.find("instance_types");
    if (it == p.end() || !it->is_array() || it->empty())
      return utils::Fail("Spot nodegroup type should have atleast one instance type");
    for (const auto& t : *it) {
      // An element that is not a string is turned into its JSON text, so the number 5 is refused
      // as type "5" instead of raising a type exception.
      std::string name = t.is_string() ? t.get<std::string>() : t.dump();
      if (!IsSupportedEKSInstanceType(name))
        return utils::Fail(Sprintf("instance type %s is not a valid instance type", name));
    }
    return {};
  }
  if (!IsSupportedEKSInstanceType(type))
    return utils::Fail(Sprintf("instance type %s is not a valid instance type", type));
  p["instance_type"] = type;
  return {};
}

utils::Result<void> ExistingVpc(json& p, const TextList& private_subnets, const TextList& public_subnets) {
  p["zones"] = json::array();
  p["vpc_cidr"] = "";
  // This succeeds as long as kNatModes contains "Single".
  if (auto ok = SetVpcNatGatewayMode(p, "Single"); !ok) return ok;
  p["vpc_private_subnets"] = List(private_subnets);
  p["vpc_public_subnets"] = List(public_subnets);
  return {};
}

utils::Result<void> AutoCreateVpc(json& p, const std::string& cidr, const std::string& nat_mode,
                                  const TextList& zones) {
  if (auto ok = SetVpcCidr(p, cidr); !ok) return ok;
  if (auto ok = SetVpcNatGatewayMode(p, nat_mode); !ok) return ok;
  // Without zones the key is left alone, so a list written earlier, for example by ExistingVpc,
  // stays.
  if (zones) p["zones"] = *zones;
  // Replaces subnets that an earlier ExistingVpc may have stored.
  p["vpc_private_subnets"] = json::array();
  p["vpc_public_subnets"] = json::array();
  return {};
}

// Makes no check, so it cannot refuse. It resets the volume type and AMI family, so
// SetNodeVolumeType and SetNodeAmiFamily take effect only when called after it. The blank volume
// type passes EKSPostValidate because managed is true. An empty name leaves nodegroup_name
// untouched, while SetSpotNodeGroup writes even an empty one.
utils::Result<void> SetManagedNodeGroup(json& p, const std::string& name) {
  p["node_volume_type"] = "";
  p["node_ami_family"] = "";
  p["node_ami"] = "";
  p["managed"] = true;
  p["enable_full_access_to_ecr"] = false;
  if (!name.empty()) p["nodegroup_name"] = name;
  p["node_security_groups"] = json::array();
  p["max_pods_per_node"] = 0;
  return {};
}

// Checks run in the order strategy, pools, types, price, base capacity, percentage, and each value
// is stored as soon as it has passed.
utils::Result<void> SetSpotNodeGroup(json& p, const std::string& name, const TextList& instance_types,
                                     const std::string& strategy, long long pools, float max_price,
                                     long long on_demand_base, long long on_demand_percentage) {
  p["managed"] = false;
  p["nodegroup_name"] = name;
  p["instance_type"] = "mixed";
  if (!Contains(kSpotStrategies, strategy))
    return utils::Fail("you must provide a valid spot allocation strategy for a spot node group");
  // A pool count goes with "none": 4 pools are stored as 4 with a blank strategy. A named strategy
  // goes without one: "lowest-price" with 0 pools is stored by name with a count of 0.
  if (strategy == "none") {
    if (pools < 1 || pools > 20)
      return utils::Fail("number of spot instance pools should be (>= 1 and <= 20) for a spot node group");
    p["spot_instance_pools"] = pools;
    p["spot_allocation_strategy"] = "";
  } else {
    if (pools > 0) return utils::Fail("Spot allocation strategy and spot instance pools both cannot be specified");
    p["spot_allocation_strategy"] = strategy;
    p["spot_instance_pools"] = 0;
  }
  if (!instance_types) return utils::Fail("you must provide at least one instance type for a spot node group");
  p["instance_types"] = *instance_types;
  if (max_price <= 0)
    return utils::Fail("spot max price cannot be less than or equal to zero for a spot node group");
  // The price is stored as text with six decimals, so 0.5 becomes "0.500000".
  p["max_price"] = fmt::format("{:.6f}", static_cast<double>(max_price));
  if (on_demand_base < 0) return utils::Fail("on demand base capacity cannot be less than zero for a spot node group");
  p["on_demand_base_capacity"] = on_demand_base;
  if (on_demand_percentage < 0)
    return utils::Fail("on demand percentage above base capacity cannot be less than zero for a spot node group");
  p["on_demand_percentage_above_base_capacity"] = on_demand_percentage;
  return {};
}

utils::Result<void> EKSPostValidate(const json& p) {
  std::string region = Text(p, "region");
  if (!models::AWSRegions().contains(region)) return utils::Fail(Sprintf("region %s is not a valid aws region", region));
  std::string version = Text(p, "version");
  if (!Contains(kVersions, version)) return utils::Fail(Sprintf("eks version %s does not exist", version));
  // Only an explicit false brings in the volume check; with managed missing or true, the volume
  // type is not read.
  if (auto it = p.find("managed"); it != p.end() && it->is_boolean() && !it->get<bool>()) {
    std::string volume = Text(p, "node_volume_type");
    if (!Contains(kVolumeTypes, volume)) return utils::Fail(Sprintf("node volume type %s is not a valid type", volume));
  }
  // A blank family is allowed, as SetManagedNodeGroup stores it that way. Region, version and NAT
  // mode have no such exception, so leaving one of them out is an error.
  if (std::string family = Text(p, "node_ami_family"); !family.empty() && !Contains(kAmiFamilies, family))
    return utils::Fail(Sprintf("node ami family %s is not a valid value", family));
  std::string nat = Text(p, "vpc_nat_mode");
  if (!Contains(kNatModes, nat)) return utils::Fail(Sprintf("vpc nat mode %s is not a valid value", nat));
  // Missing counts are zero. With none of the three set, 0, 0 and 0 pass, but nodes_min 3 without
  // nodes_max fails because 3 is more than 0.
  long long min = Int(p, "nodes_min"), max = Int(p, "nodes_max"), desired = Int(p, "nodes");
  if (min < 0) return utils::Fail("minimum number of nodes cannot be less than zero");
  if (max < 0) return utils::Fail("maximum number of nodes cannot be less than zero");
  if (desired < 0) return utils::Fail("desired number of nodes cannot be less than zero");
  if (min > max) return utils::Fail("minimum number of nodes cannot be more than max number of nodes");
  if (desired > max) return utils::Fail("desired number of nodes cannot be more than max number of nodes");
  return {};
}

}  // namespace tkctl::cluster::eks
