/*
 * Converts the blueprint's add-on switches, monitoring, secret store and namespace settings in
 * both directions, driven by two tables that pair hub fields with stored names or fields. Towards
 * the hub, toDefaultAddons runs toMonitoring first and gathers its result, the secret store
 * settings and the switches into one optional record. Towards storage, fromDefaultAddons turns
 * each switch that is off into excluded component names and hands monitoring to fromMonitoring.
 * The two tables are shared by both directions, so an entry changed there alters reading and
 * writing together.
 */
#include "pkg/hub/conversion/types/storage/infra/blueprint_addons.h"

#include <cctype>
#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/parse.h"

namespace tkctl::hub::storage::infra {
namespace {

namespace commonpb = ::tkctl::types::hub::commonpb;

// The system add-on names behind each switch of DefaultAddons, in the switches' order.
struct AddonSet {
  // A pointer to member lets one loop read or set the switch on whichever record it is given.
  bool infrapb::DefaultAddons::*flag;
  std::initializer_list<std::string_view> names;
};
// One name found is enough to turn a switch on, but a switch that is off excludes its whole set. A
// snapshot with only v2-ingress-infra gives enableIngress = true, and writing that back excludes
// neither ingress name.
const AddonSet kAddonSets[] = {
    {&infrapb::DefaultAddons::enableIngress, {"v1-ingress-infra", "v2-ingress-infra"}},
    {&infrapb::DefaultAddons::enableLogging, {"v1-logging-infra"}},
    {&infrapb::DefaultAddons::enableMonitoring, {"v2-alertmanager", "tovik-prometheus"}},
    {&infrapb::DefaultAddons::enableVM, {"kubevirt"}},
    {&infrapb::DefaultAddons::enableRookCeph, {"rook-ceph"}},
    {&infrapb::DefaultAddons::enableCsiSecretStore, {"secrets-store-csi-driver"}},
    {&infrapb::DefaultAddons::enableCalicoCni, {"calico"}},
    {&infrapb::DefaultAddons::enableCiliumCni, {"cilium-cni"}},
    {&infrapb::DefaultAddons::enableKubeovnCni, {"kube-ovn"}},
    {&infrapb::DefaultAddons::enableKubeovnChaningCni,
     {"cilium-cni-chaining-mode", "kube-ovn-chaining-mode", "kube-ovn-cilium-chaining"}},
};

// The monitoring components, with whether the stored discovery is shown on the hub when the
// component is disabled (true) or enabled (false).
struct MonitoringMember {
  record::Ptr<config::ComponentConfig> config::PrometheusCustomization::*stored;
  record::Ptr<infrapb::MonitoringComponent> infrapb::MonitoringConfig::*hub;
  bool discovery_when_disabled;
  // Selects the separate rules for the GPU operator: its hub enabled is always reported false, and
  // its stored disable follows customizationEnabled alone.
  bool gpu;
};
const MonitoringMember kMembers[] = {
    {&config::PrometheusCustomization::prometheusAdapter, &infrapb::MonitoringConfig::prometheusAdapter, false, false},
    {&config::PrometheusCustomization::metricsServer, &infrapb::MonitoringConfig::metricsServer, true, false},
    {&config::PrometheusCustomization::kubeStateMetrics, &infrapb::MonitoringConfig::kubeStateMetrics, true, false},
    {&config::PrometheusCustomization::nodeExporter, &infrapb::MonitoringConfig::nodeExporter, true, false},
    {&config::PrometheusCustomization::helmExporter, &infrapb::MonitoringConfig::helmExporter, true, false},
    {&config::PrometheusCustomization::gpuOperator, &infrapb::MonitoringConfig::gpuOperator, false, true},
};

}  // namespace

// An empty optional is a success meaning nothing is customised; an error arises only from the
// resource limits.
Result<std::optional<infrapb::MonitoringConfig>> toMonitoring(const config::Blueprint& b, const config::BlueprintSnapshot* s) {
  const config::PrometheusCustomization& src = s ? s->spec.prometheusCustomization : b.spec.prometheusCustomization;
  // Settings equal to a default-constructed record count as absent, so the hub shows no monitoring
  // record at all.
  if (src == config::PrometheusCustomization()) return std::nullopt;
  infrapb::MonitoringConfig out;
  for (const auto& m : kMembers) {
    const config::ComponentConfig* c = (src.*m.stored).get();
    if (!c) continue;
    infrapb::MonitoringComponent h;
    h.enabled = m.gpu ? false : !c->disable;
    // For metricsServer, whose flag is true, a stored disable of true shows the discovery and
    // false hides it; for gpuOperator it is the other way round.
    if (c->discoveryConfig && c->disable == m.discovery_when_disabled)
      h.discovery = SameNamed<infrapb::MonitoringDiscoveryConfig>(*c->discoveryConfig);
    out.*m.hub = std::move(h);
  }
  if (src.resources) {
    auto& res = out.resources.emplace();
    if (const auto* l = src.resources->limits.get()) {
      auto q = resourceutil::ToResourceQuantityString(l->cpu, l->memory);
      // A limit that cannot be converted fails the whole conversion, while one that yields no
      // value leaves the limits unset.
      if (!q) return std::unexpected(q.error().Wrap("invalid prometheus cpu/memory limit"));
      if (*q) res.limits = std::move(**q);
    }
  }
  return std::optional<infrapb::MonitoringConfig>(std::move(out));
}

// The switches come from the snapshot alone: without one they all stay false, and only monitoring
// or secret store settings can produce a record.
Result<std::optional<infrapb::DefaultAddons>> toDefaultAddons(const config::Blueprint& b, const config::BlueprintSnapshot* s) {
  auto monitoring = toMonitoring(b, s);
  if (!monitoring) return std::unexpected(monitoring.error());
  infrapb::DefaultAddons out;
  const config::SecretStoreCSIDriverCustomization& csi =
      s ? s->spec.secretStoreCSIDriverCustomization : b.spec.secretStoreCSIDriverCustomization;
  if (csi != config::SecretStoreCSIDriverCustomization()) {
    auto& c = out.csiSecretStoreConfig.emplace();
    c.syncSecrets = csi.syncSecrets ? csi.syncSecrets->enabled : false;
    c.enableSecretRotation = csi.enableSecretRotation;
    // The providers record is always created, with aws false when storage has none.
    c.providers.emplace().aws = csi.providers ? csi.providers->aws : false;
    c.rotationPollInterval = csi.rotationPollInterval;
  }
  bool any = false;
  for (const auto& set : kAddonSets) {
    bool on = false;
    if (s) {
      for (const auto& comp : s->spec.components) {
        if (comp.componentType != "System") continue;
        for (auto n : set.names) on = on || comp.name == n;
      }
    }
    out.*set.flag = on;
    any = any || on;
  }
  if (*monitoring) out.monitoring = std::move(**monitoring);
  // With no switch on and neither settings record, the caller gets nothing and leaves the hub's
  // default add-ons as they were.
  if (!any && !out.monitoring && !out.csiSecretStoreConfig) return std::nullopt;
  return std::optional<infrapb::DefaultAddons>(std::move(out));
}

std::optional<infrapb::NsConfig> toNsConfig(const config::BlueprintSnapshot& s) {
  const auto& ns = s.spec.nsConfig;
  // Each of the three settings alone is enough to produce a record. fromNsConfig always sets
  // denyOutOfBandNs, so even a managed configuration without sync comes back as a record.
  if (!ns.denyOutOfBandNs && !ns.enableNsSync && ns.syncType == config::SyncType::Managed) return std::nullopt;
  infrapb::NsConfig out;
  out.enableSync = ns.enableNsSync;
  out.syncType = EnumText(config::SyncType_table, static_cast<int32_t>(ns.syncType));
  // A sync type without a table text is shown as its number, for example "7", which fromNsConfig
  // would refuse.
  if (out.syncType.empty()) out.syncType = std::to_string(static_cast<int32_t>(ns.syncType));
  return out;
}

void fromDefaultAddons(const infrapb::DefaultAddons* hub, config::Blueprint& b, common::liblog::Logger& log) {
  // An absent record counts as all switches off; the hub object itself is not changed.
  static const infrapb::DefaultAddons kNone;
  const infrapb::DefaultAddons& d = hub ? *hub : kNone;
  for (const auto& set : kAddonSets) {
    // Names are appended to what the blueprint already excludes. With no hub record all ten sets
    // apply, adding 14 names.
    if (d.*set.flag) continue;
    for (auto n : set.names) {
      config::SnapshotRef ref;
      ref.name = std::string(n);
      b.spec.excludedSystemComponents.push_back(std::move(ref));
    }
  }
  // A diagnostic for the developer: the log, never the command's own output.
  std::string names;
  for (const auto& r : b.spec.excludedSystemComponents) names += (names.empty() ? "" : " ") + r.name;
  log.Debug("Default Addons", {{"excludedSystemComponents", "[" + names + "]"}});
  fromMonitoring(d.monitoring.get(), b.spec.prometheusCustomization);
  // Absent secret store settings leave the stored ones alone; present ones replace them whole.
  if (const auto* c = d.csiSecretStoreConfig.get()) {
    config::SecretStoreCSIDriverCustomization out;
    out.syncSecrets.emplace().enabled = c->syncSecrets;
    out.enableSecretRotation = c->enableSecretRotation;
    out.providers.emplace().aws = c->providers ? c->providers->aws : false;
    out.rotationPollInterval = c->rotationPollInterval;
    b.spec.secretStoreCSIDriverCustomization = std::move(out);
  }
}

void fromMonitoring(const infrapb::MonitoringConfig* hub, config::PrometheusCustomization& out) {
  if (hub == nullptr) return;
  // Starts from a blank record, so components and resources the hub omits are dropped rather than
  // kept from earlier.
  out = config::PrometheusCustomization();
  for (const auto& m : kMembers) {
    const infrapb::MonitoringComponent* c = (hub->*m.hub).get();
    if (!c) continue;
    config::ComponentConfig s;
    // Outside the GPU operator, a component stays on only when enabled and not customised: enabled
    // = true with customizationEnabled = true stores disable = true. For the GPU operator enabled
    // is ignored, and customizationEnabled = true stores disable = false.
    s.disable = m.gpu ? !c->customizationEnabled : (!c->enabled || c->customizationEnabled);
    // Written back: the five components keep their discovery when disabled, the GPU operator
    // when enabled.
    if (c->discovery && s.disable == !m.gpu)
      s.discoveryConfig = SameNamed<config::DiscoveryConfig>(*c->discovery);
    out.*m.stored = std::move(s);
  }
  if (hub->resources) {
    auto& res = out.resources.emplace();
    if (const auto* l = hub->resources->limits.get()) {
      CopySameNamed(*l, res.limits.emplace());  // cpu, memory
    }
  }
}

// Nothing is written to the output until the sync type is accepted, so an absent record or a
// failure leaves it unchanged.
Result<void> fromNsConfig(const infrapb::NsConfig* hub, config::NamespaceConfig& out) {
  if (hub == nullptr) return {};
  std::string t;
  // The range from a up to but excluding z is the text without outer blanks: "  Managed " gives a
  // = 2 and z = 9, hence "managed". A text of blanks only ends with a equal to z and counts as
  // Managed.
  size_t a = 0, z = hub->syncType.size();
  while (a < z && std::isspace(static_cast<unsigned char>(hub->syncType[a]))) ++a;
  while (z > a && std::isspace(static_cast<unsigned char>(hub->syncType[z - 1]))) --z;
  // The cast to unsigned char is needed because tolower is undefined for negative char values
  // other than EOF.
  for (size_t i = a; i < z; ++i) t += static_cast<char>(std::tolower(static_cast<unsigned char>(hub->syncType[i])));
  config::SyncType type;
  if (t == "unmanaged") type = config::SyncType::Unmanaged;
  else if (t == "managed" || t.empty()) type = config::SyncType::Managed;
  else return utils::Fail("invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive");
  out.denyOutOfBandNs = true;
  out.enableNsSync = hub->enableSync;
  out.syncType = type;
  return {};
}

}  // namespace tkctl::hub::storage::infra
