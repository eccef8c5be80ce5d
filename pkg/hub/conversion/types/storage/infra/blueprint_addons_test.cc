// Blueprint default add-ons, monitoring and namespace configuration, both ways.
#include <gtest/gtest.h>

#include <set>

#include "pkg/hub/conversion/types/storage/infra/blueprint_addons.h"

namespace tkctl::hub::storage::infra {
namespace blueprint_addons_test {

// Sets just the name and component type, the two fields these tests match on; the other fields
// keep their defaults.
config::SnapshotRef Comp(const char* name, const char* type) {
  config::SnapshotRef r;
  r.name = name;
  r.componentType = type;
  return r;
}

// Gathers the names for lookup by contains. A set folds duplicates, so the tests take their counts
// from the vector itself.
std::set<std::string> Names(const config::Blueprint& b) {
  std::set<std::string> out;
  for (const auto& r : b.spec.excludedSystemComponents) out.insert(r.name);
  return out;
}

// toDefaultAddons returns a result around an optional: the outer check tells failure, the inner
// one tells whether there is a record at all.
TEST(BlueprintAddons, SwitchesFromSnapshotComponents) {
  config::Blueprint b;
  config::BlueprintSnapshot s;
  // The name alone doesn't turn a switch on. rook-ceph is listed as "Addon" and stays off, while
  // the two "System" entries turn theirs on.
  s.spec.components = {Comp("v2-ingress-infra", "System"), Comp("rook-ceph", "Addon"), Comp("kube-ovn-chaining-mode", "System")};
  // A copy taken before the call, to prove that the conversion leaves the caller's snapshot
  // unchanged.
  const config::BlueprintSnapshot before = s;
  auto d = toDefaultAddons(b, &s);
  ASSERT_TRUE(d && *d);
  EXPECT_EQ(s, before);
  EXPECT_TRUE((*d)->enableIngress);
  EXPECT_FALSE((*d)->enableRookCeph);
  EXPECT_TRUE((*d)->enableKubeovnChaningCni);
  EXPECT_FALSE((*d)->enableCni);
  EXPECT_FALSE((*d)->monitoring);

  // No snapshot: every switch off; only the blueprint's secret store customisation shows.
  b.spec.secretStoreCSIDriverCustomization.rotationPollInterval = "2m";
  b.spec.secretStoreCSIDriverCustomization.providers.emplace().vault = true;
  auto n = toDefaultAddons(b, nullptr);
  ASSERT_TRUE(n && *n);
  EXPECT_FALSE((*n)->enableIngress);
  ASSERT_TRUE((*n)->csiSecretStoreConfig);
  EXPECT_EQ((*n)->csiSecretStoreConfig->rotationPollInterval, "2m");
  // The stored syncSecrets is an optional record with its own enabled flag, the hub's a plain
  // bool, so an absent record reads as false.
  EXPECT_FALSE((*n)->csiSecretStoreConfig->syncSecrets);
  EXPECT_FALSE((*n)->csiSecretStoreConfig->providers->vault);  // vault is not carried
  // With neither a snapshot nor a customisation the call succeeds with an empty optional, not with
  // a record of false switches.
  auto none = toDefaultAddons(config::Blueprint(), nullptr);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

// The stored side keeps the inverse of the hub switches: a switch that is off adds its component
// names to excludedSystemComponents, and one that is on leaves them out.
TEST(BlueprintAddons, ExclusionsFromHubSwitches) {
  // The sink drops every message and the clock returns the zero time, so the calls print nothing
  // and don't depend on the real time.
  common::liblog::Logger quiet{{}, [](std::string_view) {}, [] { return record::Time{}; }};
  config::Blueprint b;
  infrapb::DefaultAddons d;
  d.enableIngress = true;
  fromDefaultAddons(&d, b, quiet);
  // One switch can stand for several names: of the 14 that can be excluded, ingress accounts for
  // two, hence 14 - 2 = 12.
  EXPECT_EQ(b.spec.excludedSystemComponents.size(), 12u);
  EXPECT_FALSE(Names(b).contains("v1-ingress-infra"));
  config::Blueprint all;
  all.spec.excludedSystemComponents = {Comp("kept", "")};
  // A null hub record counts as every switch off, so all 14 names join the one already there: 1 +
  // 14 = 15.
  fromDefaultAddons(nullptr, all, quiet);
  EXPECT_EQ(all.spec.excludedSystemComponents.size(), 15u);  // appended after what it held
  EXPECT_EQ(all.spec.excludedSystemComponents[0].name, "kept");
  EXPECT_TRUE(Names(all).contains("kube-ovn-cilium-chaining"));

  d.csiSecretStoreConfig.emplace().syncSecrets = true;
  d.csiSecretStoreConfig.get()->providers.emplace().aws = true;
  config::Blueprint c;
  fromDefaultAddons(&d, c, quiet);
  // On the way to the stored form the hub's plain bool is wrapped in a record with an enabled
  // flag.
  EXPECT_TRUE(c.spec.secretStoreCSIDriverCustomization.syncSecrets->enabled);
  EXPECT_TRUE(c.spec.secretStoreCSIDriverCustomization.providers->aws);
}

TEST(BlueprintAddons, MonitoringBothWays) {
  config::Blueprint b;
  auto& pc = b.spec.prometheusCustomization;
  // Gives two components identical input, so a difference between their results can come only from
  // the conversion's rule for each.
  auto disabledWithDiscovery = [] {
    config::ComponentConfig c;
    c.disable = true;
    c.discoveryConfig.emplace().namespace_ = "mon";
    return c;
  };
  pc.prometheusAdapter = disabledWithDiscovery();
  pc.metricsServer = disabledWithDiscovery();
  auto& gpu = pc.gpuOperator.emplace();
  gpu.disable = false;
  gpu.discoveryConfig.emplace().resource = "r";
  pc.resources.emplace().limits.emplace().cpu = "500m";
  // With a null snapshot the customisation is read from the blueprint itself.
  auto m = toMonitoring(b, nullptr);
  ASSERT_TRUE(m && *m);
  EXPECT_FALSE((*m)->prometheusAdapter->enabled);
  // The same input as metricsServer, yet the adapter comes back without its discovery, while
  // metricsServer keeps "mon" below.
  EXPECT_FALSE((*m)->prometheusAdapter->discovery);
  EXPECT_FALSE((*m)->metricsServer->enabled);
  EXPECT_EQ((*m)->metricsServer->discovery->namespace_, "mon");
  EXPECT_FALSE((*m)->gpuOperator->enabled);
  EXPECT_EQ((*m)->gpuOperator->discovery->resource, "r");
  EXPECT_EQ((*m)->resources->limits->cpu, "500m");
  // A component that was not set on the stored side stays absent on the hub, rather than appearing
  // as a disabled one.
  EXPECT_FALSE((*m)->nodeExporter);

  // "two" does not parse as a quantity, so the whole conversion fails. The check compares just the
  // start of the message and leaves the parser's own detail free.
  pc.resources.get()->limits.get()->cpu = "two";
  auto bad = toMonitoring(b, nullptr);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().Text().starts_with("invalid prometheus cpu/memory limit: unable to parse cpu quantity: "))
      << bad.error().Text();
  // toDefaultAddons converts monitoring as one of its steps and passes that failure on, so a bad
  // limit also blocks the add-on switches.
  auto badAddons = toDefaultAddons(b, nullptr);
  ASSERT_FALSE(badAddons);

  infrapb::MonitoringConfig h;
  h.gpuOperator.emplace().enabled = true;
  auto& ne = h.nodeExporter.emplace();
  ne.enabled = true;
  ne.customizationEnabled = true;
  ne.discovery.emplace().namespace_ = "n";
  h.resources.emplace().limits.emplace().memory = "not validated";
  config::PrometheusCustomization out;
  out.helmExporter.emplace();  // replaced: absent on the hub, absent here
  fromMonitoring(&h, out);
  EXPECT_TRUE(out.gpuOperator->disable);
  EXPECT_TRUE(out.nodeExporter->disable);
  EXPECT_EQ(out.nodeExporter->discoveryConfig->namespace_, "n");
  EXPECT_FALSE(out.helmExporter);
  EXPECT_EQ(out.resources->limits->memory, "not validated");
  config::Blueprint back;
  back.spec.prometheusCustomization = out;
  // Stored unvalidated, the limit fails on the way back.
  auto unvalidated = toMonitoring(back, nullptr);
  ASSERT_FALSE(unvalidated);
  EXPECT_TRUE(unvalidated.error().Text().starts_with("invalid prometheus cpu/memory limit: unable to parse memory quantity"));
  // Only the limit changes before the second attempt, so its success shows that the limit was the
  // sole cause of the failure.
  back.spec.prometheusCustomization.resources.get()->limits.get()->memory = "1Gi";
  auto again = toMonitoring(back, nullptr);
  ASSERT_TRUE(again && *again);
  EXPECT_FALSE((*again)->gpuOperator->enabled);
  fromMonitoring(nullptr, out);
  EXPECT_TRUE(out.gpuOperator);  // absent: nothing changes
}

TEST(BlueprintAddons, NamespaceConfig) {
  config::BlueprintSnapshot s;
  // A default nsConfig gives no hub record. Setting denyOutOfBandNs, as done next, is enough to
  // produce one, even with sync off.
  EXPECT_FALSE(toNsConfig(s));
  s.spec.nsConfig.denyOutOfBandNs = true;
  auto ns = toNsConfig(s);
  ASSERT_TRUE(ns);
  EXPECT_FALSE(ns->enableSync);
  EXPECT_EQ(ns->syncType, "Managed");
  // A value outside the named ones is not an error on the way to the hub; it is written as its
  // decimal number.
  s.spec.nsConfig.syncType = static_cast<config::SyncType>(5);
  EXPECT_EQ(toNsConfig(s)->syncType, "5");

  // The sync type is matched after trimming spaces and ignoring case, and an empty text means
  // Managed. The want of the failing row is not read.
  struct Case {
    const char* in;
    bool ok;
    config::SyncType want;
  } cases[] = {{" unmanaged ", true, config::SyncType::Unmanaged}, {"MANAGED", true, config::SyncType::Managed},
               {"", true, config::SyncType::Managed}, {"other", false, config::SyncType::Managed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    infrapb::NsConfig h;
    h.syncType = c.in;
    h.enableSync = true;
    config::NamespaceConfig out;
    auto r = fromNsConfig(&h, out);
    ASSERT_EQ(r.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(out.syncType, c.want);
      // The input sets just the sync type and enableSync, yet denyOutOfBandNs is expected too:
      // that flag is what makes toNsConfig return a record on the way back.
      EXPECT_TRUE(out.denyOutOfBandNs);
      EXPECT_TRUE(out.enableNsSync);
    } else {
      EXPECT_EQ(r.error().Text(), "invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive");
      // The sync type is checked before anything is written, so a failure leaves the output at its
      // defaults even though enableSync was true.
      EXPECT_EQ(out, config::NamespaceConfig());
    }
  }
  // A null hub record is a success that changes nothing, so a value stored earlier survives.
  config::NamespaceConfig untouched;
  untouched.enableNsSync = true;
  ASSERT_TRUE(fromNsConfig(nullptr, untouched));
  EXPECT_TRUE(untouched.enableNsSync);
}

}  // namespace blueprint_addons_test
}  // namespace tkctl::hub::storage::infra
