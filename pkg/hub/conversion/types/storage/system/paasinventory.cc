// PaasInventory <-> the stored Inventory: how the machines or clusters are reached (SSH, proxy,
// provider details, an uploaded configuration file), the inventory type words, and, towards the
// hub only, the nodes with their hardware, state and health and the host clusters.
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"

namespace tkctl::hub::storage::system {
namespace inventory_parts {

// The words of the inventory type; towards the store letter case counts.
constexpr Word kInventoryTypes[] = {{1, "HostClusters"}, {2, "Nodes"}, {3, "Baremetal"}};

systempb::PaasInventorySpec toHubSpec(const inventory::InventorySpec& s) {
  systempb::PaasInventorySpec h;
  CopySameNamed(s, h, {"type", "config"});  // the config type, the SSH, extra and proxy configuration
  // Always present, empty when the stored one is absent.
  h.config = SameNamed<systempb::PaasInventoryConfig>(*s.config);
  h.type = WordOf(kInventoryTypes, static_cast<int32_t>(s.type), "None");
  if (s.provider) h.providerInfo = s.provider->providerInfo;  // the provider's name is not carried
  return h;
}

Result<std::vector<systempb::PaasNode>> toHubNodes(const std::vector<inventory::Node>& nodes) {
  std::vector<systempb::PaasNode> out;
  out.reserve(nodes.size());
  for (const auto& n : nodes) {
    auto md = Need(n.metadata, "status.nodes.metadata");
    if (!md) return std::unexpected(md.error());
    auto spec = Need(n.spec, "status.nodes.spec");
    if (!spec) return std::unexpected(spec.error());
    auto st = Need(n.status, "status.nodes.status");
    if (!st) return std::unexpected(st.error());
    systempb::PaasNode h;
    h.metadata.emplace().id = (*md)->id;
    auto& hs = h.spec.emplace();
    const inventory::NodeSpec& ss = **spec;
    CopySameNamed(ss, hs);
    hs.gpuType = ss.gpu_type;
    hs.sshKey = ss.sshkey;
    hs.sshUser = ss.sshuser;
    auto& status = h.status.emplace();
    status.status = String((*st)->status);
    status.health = String((*st)->health);
    out.push_back(std::move(h));
  }
  return out;
}

Result<systempb::PaasInventoryStatus> toHubStatus(const inventory::InventoryStatus& s) {
  systempb::PaasInventoryStatus h;
  auto nodes = toHubNodes(s.nodes);
  if (!nodes) return std::unexpected(nodes.error());
  h.nodes = std::move(*nodes);
  h.hostClusters = WhenPresent(s.hostClusters, [](const inventory::HostClusters& hc) {
    systempb::PaasHostClusters out;
    out.items = MapList<systempb::PaasHostClusterSpec>(hc.items, [](const inventory::HostClusterSpec& c) {
      systempb::PaasHostClusterSpec r;
      CopySameNamed(c, r, {"clusterType"});  // the cluster type is not carried
      return r;
    });
    return out;
  });
  return h;
}

inventory::InventorySpec toSpokeSpec(const systempb::PaasInventorySpec& h) {
  inventory::InventorySpec s;
  CopySameNamed(h, s, {"type"});  // the config type and the inventory, SSH, extra and proxy configuration
  s.type = static_cast<inventory::Inventory_Type>(NumberOf(kInventoryTypes, h.type, 0, /*fold_case=*/false));
  // Always present, without a name.
  s.provider.emplace().providerInfo = h.providerInfo;
  return s;
}

}  // namespace inventory_parts

Result<void> paasinventoryConvertor::To(systempb::PaasInventory& hub, const StoragePaasInventory& stored) {
  using namespace inventory_parts;
  const auto& s = *stored.Object;
  if (auto r = paas::toHubMetadata(s.metadata, hub.metadata, {}); !r) return r;
  auto spec = Need(s.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  hub.spec = toHubSpec(**spec);
  if (!s.status) {
    hub.status.reset();
    return {};
  }
  auto status = toHubStatus(*s.status);
  if (!status) return std::unexpected(status.error());
  hub.status = std::move(*status);
  return {};
}

Result<void> paasinventoryConvertor::From(const systempb::PaasInventory& hub, StoragePaasInventory& stored) {
  using namespace inventory_parts;
  auto& s = *stored.Object;
  // Form C of the PaaS metadata, under the project id "all" whatever the hub holds.
  if (auto r = paas::toSpokeMetadata(hub.metadata, s.metadata, paas::MetadataForm::C); !r) return r;
  s.metadata.get()->projectId = "all";
  s.spec = WhenPresent(hub.spec, toSpokeSpec);
  return {};
}

}  // namespace tkctl::hub::storage::system
