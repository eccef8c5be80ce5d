// The blueprint version builder against the fake platform: one fetched blueprint and the
// project's add-ons, pod security policies and profiles, then a table of refused settings
// (each refusal's text, and no PUT) and a table of accepted ones (what the PUT carries:
// excluded components by CNI, relay networks, add-on references, profile references,
// critical components and placement).
#include "pkg/apps/blueprint/version.h"

#include <functional>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/component_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::blueprint {
namespace {
namespace builder {

using nlohmann::json;
using fakeplatform::Response;

const std::string kBase = "/v2/config/project/p1/";

json Ref(const std::string& name) {
  return {{"name", name}, {"publishedGeneration", ""}, {"selector", ""}, {"revision", 0}, {"refType", ""}};
}

std::vector<std::string> Names(const json& refs) {
  std::vector<std::string> out;
  if (refs.is_array())
    for (const auto& r : refs) out.push_back(r.value("name", ""));
  return out;
}

struct VersionBuilder : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  // 2024-01-31T23:59:59Z
  utils::FakeClock clock{utils::Clock::TimePoint{std::chrono::seconds(1706745599)}};

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallComponentRoutes(server);
    fakeplatform::PointAt(cfg, server);

    PutFetched();
    // A managed add-on, a workload-based one and a task-set-based one.
    server.Put("rest:managedAddon/p1/alerts",
               {{"metadata", {{"name", "alerts"}}},
                {"spec", {{"snapshotRefs", {{{"name", "alerts-snap-1"}, {"displayName", "v1"}}}}}}});
    for (const char* name : {"logs", "tasks", "broken"})
      fakeplatform::PutAddonSummary(server, "p1", {{"addonName", name}});
    fakeplatform::PutAddonVersions(server, "workload", "p1", "logs",
                                   {{{"metadata", {{"name", "logs-snap-2"}, {"displayName", "v2"}}}}});
    fakeplatform::PutAddonVersions(server, "taskset", "p1", "tasks",
                                   {{{"metadata", {{"name", "tasks-snap-1"}, {"displayName", "t1"}}}}});
    fakeplatform::PutPsps(server, "p1", {"restricted", "tovik-privileged-psp"});
    fakeplatform::PutProfile(server, "p1", "opapolicy", "opa-pol", {"p-v1"});
    fakeplatform::PutProfile(server, "p1", "networkpolicyprofile", "np", {"np-v1"});
    fakeplatform::PutProfile(server, "p1", "networkpolicyprofile", "default", {"d-v1"});
    fakeplatform::PutProfile(server, "p1", "meshprofile", "mesh", {"m-v1"});
    fakeplatform::PutProfile(server, "p1", "meshprofile", "default", {"md-v1"});
    fakeplatform::PutProfile(server, "p1", "costprofile", "cost", {"c-v1"});
    fakeplatform::PutProfile(server, "p1", "costprofile", "default-cost-profile-azure", {"az-v1"});
    fakeplatform::PutProfile(server, "p1", "costprofile", "Default-Cost-Profile-AWS", {"aws-v1"});
    // A golden base whose version g1 names network and mesh profiles, and a custom one.
    server.Put("rest:blueprint/p1/gold", {{"metadata", {{"name", "gold"}}}, {"spec", {{"type", "GoldenBlueprint"}}}});
    server.Put("rest:blueprint/p1/plain", {{"metadata", {{"name", "plain"}}}, {"spec", {{"type", "CustomBlueprint"}}}});
    fakeplatform::PutBlueprintData(server, "snapshots/p1/gold",
                                   {{{"metadata", {{"name", "gold-snap-1"}, {"displayName", "g1"}}},
                                     {"spec",
                                      {{"networkPolicy", {{"profile", {{"name", "np"}, {"version", "np-v1"}}}}},
                                       {"meshRef", {{"profile", {{"name", "mesh"}, {"version", "m-v1"}}}}}}}}});
  }

  // The blueprint as the platform holds it before a version is made (each PUT replaces it).
  void PutFetched() {
    server.Put("rest:blueprint/p1/bp",
               {{"metadata", {{"name", "bp"}}},
                {"spec",
                 {{"type", "CustomBlueprint"},
                  {"excludedSystemComponents",
                   {Ref("kube-ovn"), Ref("cilium-cni"), Ref("cilium-cni-chaining-mode"), Ref("kube-ovn-chaining-mode"),
                    Ref("kube-ovn-cilium-chaining"), Ref("calico")}},
                  {"relayNetworkNames", {"old-relay"}},
                  {"placement", {{"placementType", "ClusterLabels"}, {"fleetValues", {"old-fleet"}}}},
                  {"meshRef", {{"profile", {{"name", "old-mesh"}, {"version", "om1"}}}}},
                  {"costProfileRef", {{"profile", {{"name", "old-cost"}}}}},
                  {"componentsCriticality", {Ref("old-critical")}}}}});
  }

  // Every switch on and the secret-store customization given, so that only the CNI table
  // changes the fetched excluded list.
  static VersionInput Input() {
    VersionInput in;
    in.blueprint = "bp";
    in.project_id = "p1";
    in.version = "v2";
    in.description = "second";
    in.ingress = true;
    in.monitoring = true;
    in.kubevirt = true;
    in.logging = true;
    in.secret_store_customization = R"({"enabled":true})";
    return in;
  }

  // The body of the PUT of the blueprint, or null when none was sent.
  json Sent() const {
    for (const auto& r : server.Journal())
      if (r.method == "PUT" && r.path == kBase + "blueprint/bp") return json::parse(r.body);
    return nullptr;
  }
};

TEST_F(VersionBuilder, RefusedSettingsSendNothing) {
  struct Case {
    const char* name;
    std::function<void(VersionInput&)> set;
    std::function<void(fakeplatform::FakePlatform&)> script;  // may be empty
    std::string error;
  };
  auto nothing = [](VersionInput&) {};
  auto server_error = [](const std::string& path) {
    return [path](fakeplatform::FakePlatform& s) { s.Script("GET", kBase + path, Response::Text(500, "down")); };
  };
  const Case cases[] = {
      {"managed add-ons unreadable", nothing, server_error("managedAddon"), "could not validate addons"},
      {"add-on list unreadable", nothing, server_error("aggregate/addon"), "could not validate addons"},
      {"neither version list", [](VersionInput& in) { in.addons = {{"broken", "v1"}}; }, {},
       "error in getting addon version for addon broken (error: resource does not exist)"},
      {"task-set list refused", [](VersionInput& in) { in.addons = {{"broken", "v1"}}; },
       server_error("taskset/broken/snapshot"),
       "error in getting addon version for addon broken (error: server error [return code: 500]: down)"},
      {"unknown add-on", [](VersionInput& in) { in.addons = {{"nosuch", "v1"}}; }, {}, "addon nosuch does not exist"},
      {"unknown workload version", [](VersionInput& in) { in.addons = {{"logs", "v9"}}; }, {},
       "addon logs version v9 does not exist"},
      {"unknown managed version", [](VersionInput& in) { in.addons = {{"alerts", "v9"}}; }, {},
       "addon alerts version v9 does not exist"},
      {"task-set add-on with dependencies",
       [](VersionInput& in) {
         in.addons = {{"tasks", "t1"}};
         in.depends_on = {{"tasks", {"logs"}}};
       },
       {},
       "dependency can only be created between NativeHelm and/or Repository based addons; but addon 'tasks' is "
       "not a NativeHelm or Repository based Addon"},
      {"drift action in other letters", [](VersionInput& in) { in.drift_action = "blockandnotify"; }, {},
       "invalid value for spec.driftAction. Should be BlockAndNotify or DetectAndNotify"},
      {"unknown psp", [](VersionInput& in) { in.psps = {"restricted", "nosuch"}; }, {}, "psp nosuch, does not exist"},
      {"golden base without the version",
       [](VersionInput& in) {
         in.base_blueprint = "gold";
         in.base_blueprint_version = "g9";
       },
       {}, "blueprint version does not exist"},
      {"opa policy unreadable",
       [](VersionInput& in) {
         in.opa_profile = "opa";
         in.opa_policies = {{"nosuch", "p-v1"}};
       },
       {}, "Couldn't validate opa policy."},
      {"opa policy version",
       [](VersionInput& in) {
         in.opa_profile = "opa";
         in.opa_policies = {{"opa-pol", "p-v9"}};
       },
       {}, "Couldn't validate opa policy version."},
      {"network profile unreadable", [](VersionInput& in) { in.network_profile = "nosuch"; }, {},
       "Couldn't validate network profile."},
      {"network profile version",
       [](VersionInput& in) {
         in.network_profile = "np";
         in.network_profile_version = "np-v9";
       },
       {}, "Couldn't validate network profile version."},
      {"default network profile without versions is checked",
       [](VersionInput& in) { in.network_profile = "default"; },
       [](fakeplatform::FakePlatform& s) {
         fakeplatform::PutProfile(s, "p1", "networkpolicyprofile", "default", json::array());
       },
       "Couldn't validate network profile version."},
      {"mesh profile unreadable", [](VersionInput& in) { in.mesh_profile = "nosuch"; }, {},
       "Couldn't validate mesh profile."},
      {"mesh profile version",
       [](VersionInput& in) {
         in.mesh_profile = "mesh";
         in.mesh_profile_version = "m-v9";
       },
       {}, "Couldn't validate mesh profile version."},
      {"a mesh profile named default is checked too",
       [](VersionInput& in) {
         in.mesh_profile = "default";
         in.mesh_profile_version = "any";
       },
       {}, "Couldn't validate mesh profile version."},
      {"cost profile unreadable", [](VersionInput& in) { in.cost_profile = "nosuch"; }, {},
       "couldn't validate cost profile"},
      {"cost profile version",
       [](VersionInput& in) {
         in.cost_profile = "cost";
         in.cost_profile_version = "c-v9";
       },
       {}, "couldn't validate cost profile version"},
      {"default cost profile name in other letters",
       [](VersionInput& in) {
         in.cost_profile = "Default-Cost-Profile-AWS";
         in.cost_profile_version = "any";
       },
       {}, "couldn't validate cost profile version"},
      {"empty blueprint name", [](VersionInput& in) { in.blueprint.clear(); }, {},
       "cannot provide empty blueprint name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    VersionInput in = Input();
    c.set(in);
    if (c.script) c.script(server);
    auto made = CreateBlueprintVersion(cfg, in, clock);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().Text(), c.error);
    EXPECT_TRUE(Sent().is_null());
  }
}

TEST_F(VersionBuilder, AcceptedSettingsShapeTheRecordSent) {
  struct Case {
    const char* name;
    std::function<void(VersionInput&)> set;
    std::function<void(const json& spec)> check;
  };
  const std::vector<std::string> fetched_excluded = {"kube-ovn", "cilium-cni", "cilium-cni-chaining-mode",
                                                     "kube-ovn-chaining-mode", "kube-ovn-cilium-chaining", "calico"};
  const Case cases[] = {
      {"kubeovn drops kube-ovn only", [](VersionInput& in) { in.base_blueprint = "default-upstream-kubeovn"; },
       [](const json& spec) {
         EXPECT_EQ(Names(spec["excludedSystemComponents"]),
                   (std::vector<std::string>{"cilium-cni", "cilium-cni-chaining-mode", "kube-ovn-chaining-mode",
                                             "kube-ovn-cilium-chaining", "calico"}));
         EXPECT_EQ(spec["baseSystemBlueprint"], "default-upstream-kubeovn");
         EXPECT_FALSE(spec.contains("baseSystemBlueprintVersion"));
       }},
      {"kubeovn-chaining drops the three chaining entries",
       [](VersionInput& in) { in.base_blueprint = "default-upstream-kubeovn-chaining"; },
       [](const json& spec) {
         EXPECT_EQ(Names(spec["excludedSystemComponents"]),
                   (std::vector<std::string>{"kube-ovn", "cilium-cni", "calico"}));
       }},
      {"another base drops nothing", [](VersionInput& in) { in.base_blueprint = "default-upstream-kubeovn2"; },
       [&](const json& spec) { EXPECT_EQ(Names(spec["excludedSystemComponents"]), fetched_excluded); }},
      {"switches off are excluded at the end",
       [](VersionInput& in) {
         in.base_blueprint = "default-upstream-calico";
         in.ingress = false;
         in.monitoring.reset();
         in.kubevirt = false;
         in.secret_store_customization.reset();
       },
       [](const json& spec) {
         EXPECT_EQ(Names(spec["excludedSystemComponents"]),
                   (std::vector<std::string>{"kube-ovn", "cilium-cni", "cilium-cni-chaining-mode",
                                             "kube-ovn-chaining-mode", "kube-ovn-cilium-chaining", "v2-ingress-infra",
                                             "secrets-store-csi-driver", "kubevirt"}));
       }},
      {"relay network given", [](VersionInput& in) { in.relay_network = "relay-1"; },
       [](const json& spec) { EXPECT_EQ(spec["relayNetworkNames"], json({"relay-1"})); }},
      {"no relay network keeps the fetched ones", [](VersionInput&) {},
       [](const json& spec) { EXPECT_EQ(spec["relayNetworkNames"], json({"old-relay"})); }},
      {"critical components in the order given", [](VersionInput& in) { in.critical_components = {"etcd", "dns"}; },
       [](const json& spec) { EXPECT_EQ(spec["componentsCriticality"], json({Ref("etcd"), Ref("dns")})); }},
      {"no critical components", [](VersionInput&) {},
       [](const json& spec) { EXPECT_FALSE(spec.contains("componentsCriticality")); }},
      {"placement turned on",
       [](VersionInput& in) {
         in.placement = true;
         in.fleet_values = {"f1", "f2"};
         in.auto_publish = true;
       },
       [](const json& spec) {
         const json& p = spec["placement"];
         EXPECT_EQ(p["placementType"], "ClusterFleet");
         EXPECT_EQ(p["fleetValues"], json({"f1", "f2"}));
         EXPECT_EQ(p["autoPublish"], true);
         EXPECT_EQ(p["clusterSelector"], "");
         EXPECT_EQ(p["driftAction"], "");
       }},
      {"placement turned on without fleets", [](VersionInput& in) { in.placement = true; },
       [](const json& spec) {
         const json& p = spec["placement"];
         EXPECT_EQ(p["placementType"], "ClusterFleet");
         EXPECT_TRUE(p["fleetValues"].is_null() || p["fleetValues"].empty()) << p.dump();
         EXPECT_EQ(p["autoPublish"], false);
       }},
      {"placement off keeps the fetched one", [](VersionInput& in) { in.fleet_values = {"ignored"}; },
       [](const json& spec) {
         EXPECT_EQ(spec["placement"]["placementType"], "ClusterLabels");
         EXPECT_EQ(spec["placement"]["fleetValues"], json({"old-fleet"}));
       }},
      {"add-ons of the three forms",
       [](VersionInput& in) {
         in.addons = {{"alerts", "v1"}, {"logs", "v2"}, {"tasks", "t1"}};
         in.depends_on = {{"alerts", {"logs"}}, {"logs", {"alerts", ""}}};
       },
       [](const json& spec) {
         json alerts = Ref("alerts"), logs = Ref("logs"), tasks = Ref("tasks");
         alerts["publishedGeneration"] = "alerts-snap-1";
         logs["publishedGeneration"] = "logs-snap-2";
         logs["refType"] = "SnapshotWorkload";
         logs["dependsOn"] = {"alerts", ""};
         tasks["publishedGeneration"] = "tasks-snap-1";
         tasks["refType"] = "SnapshotTaskset";
         EXPECT_EQ(spec["customComponents"], json({alerts, logs, tasks}));
         EXPECT_EQ(spec["pspComponents"], json({Ref("tovik-privileged-psp")}));
         EXPECT_EQ(spec["driftAction"], "DriftReconcillationActionNotSet");
       }},
      {"psps and drift action",
       [](VersionInput& in) {
         in.psps = {"restricted", "tovik-privileged-psp"};
         in.drift_action = "DetectAndNotify";
       },
       [](const json& spec) {
         EXPECT_EQ(Names(spec["pspComponents"]),
                   (std::vector<std::string>{"restricted", "tovik-privileged-psp", "tovik-privileged-psp"}));
         EXPECT_EQ(spec["driftAction"], "DriftReconcillationActionNotify");
       }},
      {"no profiles", [](VersionInput& in) { in.opa_policies = {{"nosuch", "p-v1"}}; },
       [](const json& spec) {
         EXPECT_FALSE(spec.contains("opaPolicyRef"));
         EXPECT_EQ(spec["networkPolicy"]["profile"].value("name", ""), "");
         EXPECT_EQ(spec["meshRef"]["profile"]["name"], "old-mesh");
         EXPECT_EQ(spec["costProfileRef"]["profile"]["name"], "old-cost");
       }},
      {"profiles and policies",
       [](VersionInput& in) {
         in.opa_profile = "opa";
         in.opa_profile_version = "o-v1";
         in.opa_policies = {{"opa-pol", "p-v1"}};
         in.network_profile = "np";
         in.network_profile_version = "np-v1";
         in.network_policies = {{"not-looked-up", "1"}};
         in.mesh_profile = "mesh";
         in.mesh_profile_version = "m-v1";
         in.mesh_policies = {{"mp", "2"}};
         in.cost_profile = "cost";
         in.cost_profile_version = "c-v1";
       },
       [](const json& spec) {
         EXPECT_EQ(spec["opaPolicyRef"]["profile"]["name"], "opa");
         EXPECT_EQ(spec["opaPolicyRef"]["profileVersion"]["name"], "o-v1");
         EXPECT_EQ(spec["opaPolicyRef"]["OPAPolicies"][0]["policy"]["name"], "opa-pol");
         EXPECT_EQ(spec["opaPolicyRef"]["OPAPolicies"][0]["version"]["name"], "p-v1");
         EXPECT_EQ(spec["networkPolicy"]["profile"]["name"], "np");
         EXPECT_EQ(spec["networkPolicy"]["profile"]["version"], "np-v1");
         EXPECT_EQ(spec["networkPolicy"]["policies"][0]["name"], "not-looked-up");
         EXPECT_EQ(spec["meshRef"]["profile"]["version"], "m-v1");
         EXPECT_EQ(spec["meshRef"]["policies"][0]["name"], "mp");
         EXPECT_EQ(spec["costProfileRef"]["profile"]["name"], "cost");
         EXPECT_EQ(spec["costProfileRef"]["version"]["name"], "c-v1");
       }},
      {"default profiles take any version",
       [](VersionInput& in) {
         in.network_profile = "default";
         in.cost_profile = "default-cost-profile-azure";
         in.cost_profile_version = "anything";
       },
       [](const json& spec) {
         EXPECT_EQ(spec["networkPolicy"]["profile"]["name"], "default");
         EXPECT_EQ(spec["costProfileRef"]["version"]["name"], "anything");
       }},
      {"golden base supplies network and mesh profiles",
       [](VersionInput& in) {
         in.base_blueprint = "gold";
         in.base_blueprint_version = "g1";
         in.network_profile_version = "ignored-without-a-name";
       },
       [](const json& spec) {
         EXPECT_EQ(spec["networkPolicy"]["profile"]["name"], "np");
         EXPECT_EQ(spec["networkPolicy"]["profile"]["version"], "np-v1");
         EXPECT_EQ(spec["meshRef"]["profile"]["name"], "mesh");
         EXPECT_EQ(spec["baseSystemBlueprintVersion"], "g1");
       }},
      {"a base that is not golden supplies nothing",
       [](VersionInput& in) {
         in.base_blueprint = "plain";
         in.base_blueprint_version = "g1";
       },
       [](const json& spec) {
         EXPECT_EQ(spec["networkPolicy"]["profile"].value("name", ""), "");
         EXPECT_EQ(spec["meshRef"]["profile"]["name"], "old-mesh");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFetched();
    server.ClearJournal();
    VersionInput in = Input();
    c.set(in);
    auto made = CreateBlueprintVersion(cfg, in, clock);
    ASSERT_TRUE(made) << made.error().Text();
    const json body = Sent();
    ASSERT_TRUE(body.is_object());
    c.check(body["spec"]);
    EXPECT_EQ(body["spec"]["type"], "CustomBlueprint");
    const json& meta = body["status"]["snapshot"]["metadata"];
    EXPECT_EQ(meta["name"], "v2");
    EXPECT_EQ(meta["displayName"], "v2");
    EXPECT_EQ(meta["annotations"], json({{"corvane/description", "second"}}));
    EXPECT_EQ(meta["createdAt"], "2024-01-31T23:59:59Z");
  }
}

// A blueprint that cannot be read is created with the type asked for, then given the version.
TEST_F(VersionBuilder, AMissingBlueprintIsCreatedFirst) {
  VersionInput in = Input();
  in.blueprint = "fresh";
  in.type = "golden";
  ASSERT_TRUE(CreateBlueprintVersion(cfg, in, clock));
  std::vector<std::string> writes;
  for (const auto& r : server.Journal())
    if (r.method != "GET") writes.push_back(r.method + " " + r.path);
  EXPECT_EQ(writes, (std::vector<std::string>{"POST " + kBase + "blueprint", "PUT " + kBase + "blueprint/fresh"}));
  const auto stored = server.Get("rest:blueprint/p1/fresh");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["spec"]["type"], "GoldenBlueprint");
  EXPECT_EQ((*stored)["status"]["snapshot"]["metadata"]["name"], "v2");
}

}  // namespace builder
}  // namespace
}  // namespace tkctl::blueprint
