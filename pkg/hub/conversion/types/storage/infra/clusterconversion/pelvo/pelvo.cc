// The Pelvo configuration both ways. The two families hold the same fields under nearly the same
// names (the node address is privateIP on the hub and privateip when stored, the upgrade
// strategy strategy and Strategy), so each record has one template for both directions.
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/pelvo/pelvo.h"

#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"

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

// Into a new networking record: the CNI is always made, empty when the source has none.
template <class From, class To>
void Networking(const From& in, To& out) {
  CopySameNamed(in, out);
  if (!out.cni) Fresh(out.cni);
}

// Into a new node: everything but its address field, whose name differs, and its roles; the
// SSH pass phrase stays behind.
template <class From, class To>
void Node(const From& in, To& out, std::string_view control_plane) {
  CopySameNamed(in, out, {"roles", "ssh.passphrase"});
  out.roles = Roles(in.roles, control_plane);
}

// The fields both directions copy alike (all but the five named here); the others are
// converted below. The target may hold an earlier configuration, whose SSH settings stay when
// the source has none.
template <class From, class To>
void Common(const From& in, To& out) {
  CopySameNamed(in, out, {"dedicatedMastersEnabled", "kubernetesUpgrade", "network", "nodes", "ssh"});
}

template <class From, class To>
void Ssh(const From& in, To& out) {
  if (in.ssh) CopySameNamed(*in.ssh, Fresh(out.ssh), {"passphrase"});  // the pass phrase stays behind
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
