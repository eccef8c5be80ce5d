// The Pelvo configuration both ways. The two families hold the same fields under nearly the same
// names (the node address is privateIP on the hub and privateip when stored, the upgrade
// strategy strategy and Strategy), so each record has one template for both directions.
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/pelvo/pelvo.h"

#include <string>
#include <string_view>
#include <vector>

namespace tkctl::hub::storage::infra::clusterconversion::pelvo {
namespace {

// The role a node keeps in the target family: the stored family names the control plane
// "Master", the hub "ControlPlane". Roles outside the table are dropped (only these exact
// spellings count: "MASTER" is not one).
std::vector<std::string> Roles(const std::vector<std::string>& in, std::string_view control_plane) {
  std::vector<std::string> out;
  for (const std::string& r : in) {
    if (r == "Master" || r == "master" || r == "ControlPlane" || r == "controlplane") out.emplace_back(control_plane);
    else if (r == "Worker" || r == "worker") out.emplace_back("Worker");
    else if (r == "Storage" || r == "storage") out.emplace_back("Storage");
  }
  return out;
}

// A new record in the slot, replacing what it held.
template <class T>
T& Fresh(record::Ptr<T>& slot) {
  slot = T{};
  return *slot.get();
}

template <class From, class To>
void Networking(const From& in, To& out) {
  auto& cni = Fresh(out.cni);
  if (in.cni) {
    cni.name = in.cni->name;
    cni.version = in.cni->version;
  }
  if (in.ipv6) {
    auto& v6 = Fresh(out.ipv6);
    v6.podSubnet = in.ipv6->podSubnet;
    v6.serviceSubnet = in.ipv6->serviceSubnet;
  }
  out.podSubnet = in.podSubnet;
  out.serviceSubnet = in.serviceSubnet;
}

// Everything of a node but its address field, whose name differs.
template <class From, class To>
void Node(const From& in, To& out, std::string_view control_plane) {
  out.hostname = in.hostname;
  out.operatingSystem = in.operatingSystem;
  out.arch = in.arch;
  out.interface = in.interface;
  out.labels = in.labels;
  out.kubeletExtraArgs = in.kubeletExtraArgs;
  out.taints = in.taints;
  out.roles = Roles(in.roles, control_plane);
  if (in.ssh) {  // the pass phrase stays behind
    auto& ssh = Fresh(out.ssh);
    ssh.privateKeyPath = in.ssh->privateKeyPath;
    ssh.ipAddress = in.ssh->ipAddress;
    ssh.username = in.ssh->username;
    ssh.port = in.ssh->port;
  }
}

// The fields both directions copy alike (steps 1, 3, 5 and 8 of each).
template <class From, class To>
void Common(const From& in, To& out) {
  out.location = in.location;
  out.kubernetesVersion = in.kubernetesVersion;
  out.highAvailability = in.highAvailability;
  out.installerTtl = in.installerTtl;
  out.platformVersion = in.platformVersion;
  out.kubeletExtraArgs = in.kubeletExtraArgs;
  out.autoApproveNodes = in.autoApproveNodes;
}

template <class From, class To>
void Ssh(const From& in, To& out) {
  if (!in.ssh) return;
  auto& ssh = Fresh(out.ssh);  // the pass phrase stays behind
  ssh.privateKeyPath = in.ssh->privateKeyPath;
  ssh.username = in.ssh->username;
  ssh.port = in.ssh->port;
}

// The upgrade strategy: strategy on the hub, Strategy when stored.
std::string& Strategy(hubpb::KubernetesUpgrade& u) { return u.strategy; }
std::string& Strategy(v1::KubernetesUpgrade& u) { return u.Strategy; }
const std::string& Strategy(const hubpb::KubernetesUpgrade& u) { return u.strategy; }
const std::string& Strategy(const v1::KubernetesUpgrade& u) { return u.Strategy; }

// A new upgrade record whose params are always made, when the source has an upgrade.
template <class From, class To>
void Upgrade(const From& in, To& out) {
  if (!in.kubernetesUpgrade) return;
  auto& up = Fresh(out.kubernetesUpgrade);
  auto& params = Fresh(up.params);
  if (in.kubernetesUpgrade->params) params.workerConcurrency = in.kubernetesUpgrade->params->workerConcurrency;
  Strategy(up) = Strategy(*in.kubernetesUpgrade);
}

// One new target node per source node, in order.
template <class From, class To, class Convert>
void Nodes(const std::vector<From>& in, std::vector<To>& out, Convert convert) {
  out.assign(in.size(), {});
  for (size_t i = 0; i < in.size(); ++i) (void)convert(&in[i], &out[i]);
}

}  // namespace

utils::Result<void> ConvertFromHubPELVOClusterNetworking(const hubpb::PelvoClusterNetworking* hub,
                                                         v1::PELVOClusterNetworking* stored) {
  if (hub && stored) Networking(*hub, *stored);
  return {};
}

utils::Result<void> ConvertToHubPELVOClusterNetworking(const v1::PELVOClusterNetworking* stored,
                                                       hubpb::PelvoClusterNetworking* hub) {
  if (hub && stored) Networking(*stored, *hub);
  return {};
}

utils::Result<void> ConvertFromHubPELVONode(const hubpb::PelvoNode* hub, v1::PELVONode* stored) {
  if (!hub || !stored) return {};
  Node(*hub, *stored, "Master");
  stored->privateip = hub->privateIP;
  return {};
}

utils::Result<void> ConvertToHubPELVONode(const v1::PELVONode* stored, hubpb::PelvoNode* hub) {
  if (!hub || !stored) return {};
  Node(*stored, *hub, "ControlPlane");
  hub->privateIP = stored->privateip;
  return {};
}

utils::Result<void> ConvertFromHubPelvoConfigObject(const hubpb::PelvoV3ConfigObject* hub, v1::PelvoConfigObject* stored) {
  if (!hub || !stored) return {};
  Common(*hub, *stored);
  // Either hub switch asks for dedicated control-plane nodes; neither leaves the stored flag.
  if (hub->dedicatedMastersEnabled || hub->dedicatedControlPlane) stored->dedicatedMastersEnabled = true;
  Upgrade(*hub, *stored);
  (void)ConvertFromHubPELVOClusterNetworking(hub->network.get(), &Fresh(stored->network));
  Nodes(hub->nodes, stored->nodes, ConvertFromHubPELVONode);
  Ssh(*hub, *stored);
  return {};
}

utils::Result<void> ConvertToHubPelvoConfigObject(const v1::PelvoConfigObject* stored, hubpb::PelvoV3ConfigObject* hub) {
  if (!hub || !stored) return {};
  Common(*stored, *hub);
  // The stored flag reads as the current switch; the deprecated hub one is not written.
  if (stored->dedicatedMastersEnabled) hub->dedicatedControlPlane = true;
  Upgrade(*stored, *hub);
  (void)ConvertToHubPELVOClusterNetworking(stored->network.get(), &Fresh(hub->network));
  Nodes(stored->nodes, hub->nodes, ConvertToHubPELVONode);
  Ssh(*stored, *hub);
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::pelvo
