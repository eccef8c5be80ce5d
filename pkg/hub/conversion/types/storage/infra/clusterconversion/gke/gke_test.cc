// The GKE cluster conversion: hub -> stored -> hub with the fields that are not carried named,
// the YAML document in spec.config read back by the engine with its JSON keys, the inputs
// unchanged, the failure tables (what stays written, the exact texts, the log lines), the
// taint and type rules, and the status digest with the GKE conditions.
#include <gtest/gtest.h>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc_testing.h"

namespace tkctl::hub::storage::infra::clusterconversion::gke {
namespace gke_test {

namespace doc = ::tkctl::types::infra::v2::gkecommon;
using CT = v2::ClusterConditionType;
using ::tkctl::types::hub::commonpb::ConditionStatus;

using LogCapture = doctesting::LogCapture;
using gketesting::kHubCluster;

// Parses JSON text into a hub cluster and falls back to the shared sample when no text is given.
// The record is built anew on each call, so a test can compare a converted input with a second
// Hub() and see whether the conversion changed it.
infrapb::Cluster Hub(const char* json = kHubCluster) { return doctesting::FromJson<infrapb::Cluster>(json); }

// Reads spec.config back into the typed provider document, so the checks can name fields instead
// of depending on the YAML layout.
doc::GkeClusterConfig Document(const v2::Cluster& stored) { return doctesting::Document<doc::GkeClusterConfig>(stored); }

// Builds a stored Gke cluster straight from text, without going through ConvertFromHub. This lets
// the stored-to-hub tests feed documents that the other direction would not write, such as broken
// YAML or odd taint effects.
v2::Cluster WithYaml(std::string yaml) { return doctesting::WithYaml(v2::ClusterType::Gke, std::move(yaml)); }

// Converts the sample to stored and back, then compares whole records. The expected record is the
// input with the known losses taken out one by one, so a sample field that stops being carried
// fails the comparison even though no line here names it.
TEST(GkeConfig, HubToStoredToHubKeepsEverythingButWhatTheCallerOwns) {
  const infrapb::Cluster in = Hub();
  v2::Cluster stored;
  // Set before the call, so that a conversion replacing the whole record instead of its two spec
  // fields would show up.
  stored.metadata.name = "kept";
  ASSERT_TRUE(ConvertFromHub(&stored, &in));
  EXPECT_EQ(in, Hub());  // the input is unchanged
  EXPECT_EQ(stored.spec.clusterType, v2::ClusterType::Gke);
  EXPECT_EQ(stored.metadata.name, "kept");  // nothing else of the record is touched

  const v2::Cluster before = stored;
  infrapb::Cluster got;
  // The target starts empty, so whatever it holds afterwards came from the stored record.
  ASSERT_TRUE(ConvertToHub(&got, &stored, doctesting::Quiet()));
  EXPECT_EQ(stored, before);

  // Not carried back: the metadata but its description, and spec.type (the caller's); the
  // taint effect comes back trimmed, the user-managed member is not written.
  infrapb::Cluster want = in;
  // The document does hold apiVersion and kind, as the next test shows, but ConvertToHub does not
  // copy them to the hub record. The same goes for the metadata name, project and labels.
  want.apiVersion.clear();
  want.kind.clear();
  want.metadata = ::tkctl::types::hub::commonpb::Metadata{};
  want.metadata.get()->description = "demo";
  want.spec.get()->type.clear();
  auto& pool = want.spec.get()->gke.get()->nodePools[0];
  // The sample effect has blanks around it. ConvertFromHub stores it with the blanks, and they are
  // removed on the way back.
  pool.metadata.get()->nodeTaints[0].effect = "NoSchedule";
  // Only the nested member is dropped. The driver installation record around it, with its type, is
  // still expected to come back.
  pool.machineConfig.get()->accelerators[1].gpuDriverInstallation.get()->userManaged.reset();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

// Checks the document twice: as text for the exact key spelling, then as a typed record for the
// values. The text check is needed because the reader accepts keys in any letter case, so a key
// written with the wrong capitals would still pass the typed checks.
TEST(GkeConfig, TheDocumentIsYamlWithTheRecordsJsonKeys) {
  const infrapb::Cluster in = Hub();
  v2::Cluster stored;
  ASSERT_TRUE(ConvertFromHub(&stored, &in));
  const std::string& yaml = stored.spec.config;
  // Irregular capitals such as those in enableGoogleGroupsforRBAC belong to the document format
  // and must stay exactly so. The last entry shows the description stored as an annotation, in
  // addition to the description field of the config.
  for (const char* key : {"apiVersion: infra.plexora/v2", "kind: Cluster", "cloudCredentials: gcp-creds", "type: Gke",
                          "nodeSubnetName: sub", "enableVPCNativeTraffic: true", "enableGoogleGroupsforRBAC: true",
                          "enableBackupforGKE: true", "podAddrRange:", "enableControlPlaneAuthorizedNetworks:",
                          "authorizedNetworkCIDR:", "nodeNetworking:", "blueGreenSettings:", "surgeSettings:",
                          "proxyAuth: user:secret", "corvane/description: demo"})
    EXPECT_NE(yaml.find(key), std::string::npos) << key << "\n" << yaml;

  // The engine reads it back (the YAML reader of resource files, then the record's JSON reader).
  auto json = codec::YAMLToJSON(yaml);
  // Parsing the YAML on its own first separates a malformed text from a well-formed one whose
  // fields do not fit the record.
  ASSERT_TRUE(json.has_value());
  const doc::GkeClusterConfig d = Document(stored);
  // Stops the test here if a part is absent, because the lines below dereference these optional
  // members unchecked.
  ASSERT_TRUE(d.spec && d.spec->config && d.metadata);
  EXPECT_EQ(d.metadata->name, "c1");
  EXPECT_EQ(d.metadata->project, "p1");
  EXPECT_EQ(d.metadata->labels, (std::map<std::string, std::string>{{"env", "dev"}}));
  const doc::GkeConfig& c = *d.spec->config;
  EXPECT_EQ(c.name, "c1");
  EXPECT_EQ(c.description, "demo");
  // This is the cloud project of the hub's GKE config. It is distinct from the metadata project p1
  // checked above, and the two must not be swapped.
  EXPECT_EQ(c.project, "demo-project");
  EXPECT_EQ(c.location->region->region, "us-central1");
  // A regional location fills the region member only, so the zone text stays empty.
  EXPECT_TRUE(c.location->zone.empty());
  EXPECT_EQ(c.network->networkAccess->privacy, "private");
  EXPECT_EQ(c.network->networkAccess->privateCluster->firewallRules.at(0).priority, 1000);
  EXPECT_EQ(c.security->securityGroup, "g@example.com");
  ASSERT_EQ(c.nodePools.size(), 2u);
  EXPECT_EQ(c.nodePools[0].zone, (std::vector<std::string>{"z-c"}));
  EXPECT_EQ(c.nodePools[0].nodeMetadata->nodeTaints[0].effect, " NoSchedule ");  // stored as given
  EXPECT_EQ(c.nodePools[0].upgradeSettings->blueGreenSettings->batchSoakDuration, "60s");
  EXPECT_EQ(c.nodePools[1].size, 0);  // a zero size is written
  EXPECT_EQ(c.nodePools[1].upgradeSettings->surgeSettings->maxUnavailable, 0);
  EXPECT_EQ(c.proxy->proxyAuth, "user:secret");
  ASSERT_EQ(d.spec->sharing->projects.size(), 2u);
  EXPECT_EQ(d.spec->sharing->projects[1].name, "b");
  // The proxy credentials stay out of the record's text form.
  EXPECT_EQ(c.proxy.get()->GetProxyAuth(), "user:secret");
  EXPECT_EQ(record::String(&*c.proxy).find("user:secret"), std::string::npos);
}

// Each case pairs a hub JSON text with a check that receives both the typed document and the raw
// YAML. The raw text is there for cases where the typed form cannot show how a value was written,
// such as an explicit null or an empty region.
TEST(GkeConfig, DocumentRulesOfTheHubToStoredDirection) {
  const struct {
    const char* name;
    const char* hub;
    std::function<void(const doc::GkeClusterConfig&, const std::string& yaml)> check;
  } cases[] = {
      {"no metadata", R"({"kind":"Cluster","spec":{"type":"gke","config":{"gcpProject":"p"}}})",
       [](const doc::GkeClusterConfig& d, const std::string& yaml) {
         // Missing hub metadata is not an error. It is written as an explicit null, and the
         // config's name and description, which are taken from it, come out empty.
         EXPECT_FALSE(d.metadata);
         EXPECT_NE(yaml.find("metadata: null"), std::string::npos) << yaml;
         EXPECT_TRUE(d.spec->config->name.empty() && d.spec->config->description.empty());
         EXPECT_TRUE(d.spec->blueprint);  // an empty blueprint is always written
         EXPECT_TRUE(d.spec->blueprint->name.empty());
       }},
      {"one annotation", R"({"metadata":{"description":"x","annotations":{"a":"b"}},"spec":{"type":"gke","config":{}}})",
       [](const doc::GkeClusterConfig& d, const std::string&) {
         // The hub description "x" is not added beside the given annotation. Comparing the whole
         // map, and not just looking up "a", is what proves that.
         EXPECT_EQ(d.metadata->annotations, (std::map<std::string, std::string>{{"a", "b"}}));
       }},
      {"no annotations", R"({"metadata":{"description":"prod"},"spec":{"type":"gke","config":{}}})",
       [](const doc::GkeClusterConfig& d, const std::string&) {
         // Without annotations in the hub, the description becomes the sole entry, under its own
         // key.
         EXPECT_EQ(d.metadata->annotations, (std::map<std::string, std::string>{{"corvane/description", "prod"}}));
       }},
      {"other config member", R"({"metadata":{"name":"n"},"spec":{"type":"imported","config":{"location":"x"},
                                  "proxy":{"enabled":true,"httpProxy":"h"}}})",
       [](const doc::GkeClusterConfig& d, const std::string&) {
         // With a config of another cluster type, the GKE fields have no source: location "x" is
         // not taken over. The name from the metadata and the proxy from the spec are still
         // written, and the comparison with a whole record shows that nothing else is.
         doc::GkeConfig want;
         want.name = "n";
         want.proxy = doc::GkeProxy{.enabled = true, .httpProxy = "h"};
         EXPECT_EQ(*d.spec->config, want);
       }},
      {"edges", R"({"spec":{"type":"gke","config":{
          "network":{"maxPodsPerNode":0,"controlPlaneAuthorizedNetwork":{"enabled":false,
                     "authorizedNetwork":[{"name":"a","cidr":"1"},{"name":"b","cidr":"2"}]}},
          "security":{"enableGoogleGroupsForRbac":false,"securityGroup":"dropped"},
          "features":{"enableCloudLogging":false,"cloudLoggingComponents":["dropped"]},
          "nodePools":[{"name":"p","networking":{"maxPodsPerNode":0},"machineConfig":{"accelerators":[{}]}}]}}})",
       [](const doc::GkeClusterConfig& d, const std::string& yaml) {
         const doc::GkeConfig& c = *d.spec->config;
         // The hub location names the regional type but has no regional member. The document still
         // gets a region record, with empty fields, instead of none.
         ASSERT_TRUE(c.location->region);
         EXPECT_EQ(*c.location->region, doc::GkeRegion{});
         EXPECT_NE(yaml.find("region: \"\""), std::string::npos) << yaml;  // written though empty
         // Zero pods per node is written as an absent value, here and in the node pool networking
         // below. The pool size and the accelerator count read as plain zeros instead.
         EXPECT_FALSE(c.network->maxPodsPerNode);
         // The document has no enabled flag for authorized networks; a non-empty list stands for
         // it. A disabled hub setting must therefore drop its two entries, or reading back would
         // turn the setting on.
         EXPECT_TRUE(c.network->enableControlPlaneAuthorizedNetworks.empty());
         // The group is dropped because its enabling flag is false. The logging components on the
         // next line follow the same rule.
         EXPECT_TRUE(c.security->securityGroup.empty());
         EXPECT_TRUE(c.feature->cloudLoggingComponents.empty());
         const doc::GkeNodePool& p = c.nodePools.at(0);
         EXPECT_EQ(p.size, 0);
         // The strategy is SURGE but the hub has no surge member, so the upgrade settings are
         // written with neither kind of settings and nothing is dereferenced.
         EXPECT_FALSE(p.upgradeSettings->surgeSettings || p.upgradeSettings->blueGreenSettings);
         EXPECT_FALSE(p.nodeNetworking->maxPodsPerNode);
         EXPECT_FALSE(p.machineConfig->accelerators.at(0).driverInstallation->googleManagedDriverInstallation);
         EXPECT_EQ(p.machineConfig->accelerators.at(0).count, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    infrapb::Cluster in = Hub(c.hub);
    // The name is a C string, so it goes through string_view to compare the characters and not the
    // pointers.
    if (std::string_view(c.name) == "edges") {
      // Choice records without their member (the hub's JSON form always names one).
      auto& g = *in.spec.get()->gke.get();
      g.location = infrapb::GkeLocation{.type = "regional"};
      auto& pool = g.nodePools.at(0);
      pool.upgradeSettings = infrapb::GkeNodeUpgradeSettings{.strategy = "SURGE"};
      pool.machineConfig.get()->accelerators.at(0).gpuDriverInstallation = infrapb::GPUDriverInstallation{.type = "google-managed"};
    }
    // A new record per case keeps one case's document from satisfying the checks of the next.
    v2::Cluster stored;
    ASSERT_TRUE(ConvertFromHub(&stored, &in));
    c.check(Document(stored), stored.spec.config);
  }
}

// Pins the exact error texts and the rule that ConvertFromHub checks everything before it writes.
// A spec that is missing altogether gives the same text as a null pointer.
TEST(GkeConfig, HubToStoredFailuresLeaveTheStoredRecordAsItWas) {
  const struct {
    const char* hub;
    const char* error;
  } cases[] = {
      {R"({"metadata":{"name":"n"}})", "convertor invoked with nil pointers"},
      {R"({"spec":{"type":"gke","config":{},"blueprintConfig":{"name":"old"}}})",
       "use blueprint in cluster spec. blueprintConfig is deprecated for GKE clusters"},
      {R"({"spec":{"type":"gke","config":{},"sharing":{"enabled":false,"projects":[{"name":"a"}]}}})",
       "when sharing enabled is set to false, sharing object should not be sent in cluster spec inorder to avoid "
       "inconsistencies"},
      {R"({"spec":{"type":"gke","config":{},"proxy":{"enabled":false,"httpProxy":"h"}}})",
       "when proxy enabled is set to false, proxy object should not be sent in cluster spec inorder to avoid "
       "inconsistencies"},
      {R"({"spec":{"type":"gke","config":{"nodePools":[{"metadata":{"nodeTaints":[{"effect":"NoExecute"}]}},
          {"metadata":{"nodeTaints":[{"effect":"noschedule"},{"effect":"Bad"}]}}]}}})",
       "GKE Node Taint: Expected valid taint effects (`NoExecute`,`PreferNoSchedule`,`NoSchedule`) . Got noschedule"},
  };
  // The last case also shows the order and strictness of the taint check. NoExecute in the first
  // pool passes, then noschedule in the second is refused for its letter case, and Bad after it is
  // not reached. Stored to hub is more lenient and accepts other spellings.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hub);
    const infrapb::Cluster in = Hub(c.hub);
    // The record starts with a document and, on the next line, a cluster type other than Gke.
    // Writing either field before the last check has passed would make the final comparison fail.
    v2::Cluster stored = WithYaml("kind: Cluster\n");
    stored.spec.clusterType = v2::ClusterType::Aws_eks;
    const v2::Cluster before = stored;
    auto r = ConvertFromHub(&stored, &in);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_EQ(stored, before);
  }
  infrapb::Cluster in = Hub();
  // The sample is otherwise convertible, so the error comes from the deprecated member alone.
  // Having a proper blueprint as well does not excuse it.
  in.spec.get()->blueprintConfig = infrapb::BlueprintConfig{.name = "old"};  // beside the blueprint
  v2::Cluster untouched;
  EXPECT_EQ(ConvertFromHub(&untouched, &in).error().Text(),
            "use blueprint in cluster spec. blueprintConfig is deprecated for GKE clusters");
  EXPECT_EQ(untouched, v2::Cluster{});
  EXPECT_EQ(ConvertFromHub(nullptr, &in).error().Text(), "convertor invoked with nil pointers");
  v2::Cluster stored;
  EXPECT_EQ(ConvertFromHub(&stored, nullptr).error().Text(), "convertor invoked with nil pointers");
}

TEST(GkeConfig, StoredToHubFailuresLeaveTheHubAsItWasAndLogTheReadErrors) {
  // Each row gives the document text, the exact error and a text expected in the log; the last
  // argument is the secret that must not be logged. An empty document and one without a spec both
  // read without error and fail only at the check for a spec. The wrapper is needed because a
  // fatal gtest assertion inside a helper returns from that helper only.
  ASSERT_NO_FATAL_FAILURE(doctesting::ExpectToHubFailures(
      ConvertToHub, Hub(), v2::ClusterType::Gke,
      {
          {"", "gke storage spec is nil after unmarshal", "gke storage spec is nil after unmarshal"},
          {"kind: Cluster\n", "gke storage spec is nil after unmarshal", "gke storage spec is nil after unmarshal"},
          {"spec: [1, 2]\n", "failed to unmarshal gke config in convertor ",
           "failed to unmarshal gke config in convertor"},
          {"spec: {config: {nodePools: {a: 1}}}\n", "failed to unmarshal gke config in convertor ", "\"err\""},
          {"{unclosed", "failed to unmarshal gke config in convertor ", "failed to unmarshal gke config in convertor"},
          // The cause names the key, never the proxy credentials beside it.
          {"spec: {config: {proxy: {enabled: true, proxyAuth: {user: hunter2}}}}\n",
           "failed to unmarshal gke config in convertor ", "\"err\""},
      },
      "hunter2"));
  doctesting::ExpectToHubRefusesWhatIsMissing<infrapb::Cluster>(ConvertToHub, v2::ClusterType::Gke);
}

// Feeds one hand-written document that gathers odd spellings, missing values and disabled parts,
// then checks what each becomes in the hub. Apart from the document that cannot be read, this
// direction substitutes defaults where the other one refuses.
TEST(GkeConfig, StoredToHubRulesAndTheTaintEffects) {
  // A document written by the platform: keys of any letter case, unknown keys skipped.
  const v2::Cluster stored = WithYaml(R"(spec:
  cloudCredentials: creds
  sharing: {enabled: false, projects: [{name: a}]}
  unknownKey: 1
  config:
    Description: shown
    proxy: {enabled: false, httpProxy: h}
    location: {type: ZONAL, zone: z1}
    network:
      enableControlPlaneAuthorizedNetworks: [{authorizedNetworkName: a, authorizedNetworkCIDR: 10.0.0.0/8}]
      networkAccess: {privacy: public, privateCluster: {controlPlaneIPRange: r, firewallRules: [{name: f, sourceRanges: []}]}}
    nodePools:
      - nodeMetadata:
          nodeTaints:
            - {effect: NO_SCHEDULE}
            - {effect: " noexecute "}
            - {effect: PREFER_NO_SCHEDULE}
            - {effect: Evict}
            - {key: k}
        management: {autoUpgrade: false}
        machineConfig: {reservationAffinity: {reservationName: r}, accelerators: [{acceleratorSharing: {strategy: s}}]}
        upgradeSettings: {strategy: Surge, surgeSettings: {maxUnavailable: 2}}
      - autoScaling: {maxNodes: 4}
        upgradeSettings: {strategy: blue_green, blueGreenSettings: {batchNodeCount: 2}}
        nodeNetworking: {networkTags: [t]}
    feature: {enableCloudMonitoring: true, cloudMonitoringComponents: [SYSTEM]}
)");
  infrapb::Cluster hub;
  hub.spec.emplace().aks.emplace();  // another member is replaced
  // An old proxy is put in place so that the check below proves it is cleared. Merely skipping the
  // disabled proxy of the document would leave this one standing.
  hub.spec.get()->proxy = infrapb::ClusterProxy{.httpProxy = "old"};
  ASSERT_TRUE(ConvertToHub(&hub, &stored, doctesting::Quiet()));
  const infrapb::ClusterSpec& s = *hub.spec;
  // The document spells the key with a capital D, so this also covers the matching of keys
  // regardless of letter case.
  EXPECT_EQ(hub.metadata->description, "shown");
  EXPECT_EQ(s.cloudCredentials, "creds");
  EXPECT_FALSE(s.proxy);    // a disabled proxy gives none
  EXPECT_FALSE(s.sharing);  // so does a disabled sharing
  // A document without a blueprint gives none, whereas the hub-to-stored direction writes an empty
  // one.
  EXPECT_FALSE(s.blueprint);
  EXPECT_FALSE(s.aks);
  ASSERT_TRUE(s.gke);
  const infrapb::GkeV3ConfigObject& g = *s.gke;
  EXPECT_EQ(g.location->zonal->zone, "z1");
  // The flag is derived from the list: one authorized network in the document is enough to make it
  // true.
  EXPECT_TRUE(g.network->controlPlaneAuthorizedNetwork->enabled);
  EXPECT_EQ(g.network->controlPlaneAuthorizedNetwork->authorizedNetwork.at(0).cidr, "10.0.0.0/8");
  EXPECT_EQ(g.network->access->type, "public");
  EXPECT_EQ(g.network->access->private_->controlPlaneIPRange, "r");  // whatever privacy says
  EXPECT_FALSE(g.network->access->private_->enablePrivateNodes);
  EXPECT_EQ(g.network->access->private_->firewallRules.at(0).priority, 0);  // absent in the document
  ASSERT_EQ(g.nodePools.size(), 2u);
  // Traces the five taints in order. NO_SCHEDULE and PREFER_NO_SCHEDULE map to their hub names, "
  // noexecute " is trimmed and matched in lower case, and Evict as well as the taint with only a
  // key become "unknown" instead of failing the conversion.
  std::vector<std::string> effects;
  for (const auto& t : g.nodePools[0].metadata->nodeTaints) effects.push_back(t.effect);
  EXPECT_EQ(effects, (std::vector<std::string>{"NoSchedule", "NoExecute", "PreferNoSchedule", "unknown", "unknown"}));
  // A management block whose only setting is false gives no hub member. Likewise, the reservation
  // affinity below has a name but no type and is left out.
  EXPECT_FALSE(g.nodePools[0].management);
  EXPECT_FALSE(g.nodePools[0].machineConfig->reservationAffinity);
  EXPECT_EQ(g.nodePools[0].machineConfig->accelerators.at(0).acceleratorSharing->maxSharedClients, 0);
  // maxSurge is absent in the document and becomes an explicit zero, while maxUnavailable keeps
  // its 2.
  EXPECT_EQ(*g.nodePools[0].upgradeSettings->surge, (infrapb::GkeNodeSurgeSettings{.maxSurge = 0, .maxUnavailable = 2}));
  EXPECT_EQ(g.nodePools[1].autoScaling->minNodes, 0);
  EXPECT_EQ(g.nodePools[1].autoScaling->maxNodes, 4);
  EXPECT_EQ(*g.nodePools[1].upgradeSettings->blueGreen, (infrapb::GkeNodeBlueGreenSettings{.batchNodeCount = 2}));
  // The networking member exists because of the tags alone. Its missing pod limit reads as 0,
  // which the other direction writes as absent again.
  EXPECT_EQ(g.nodePools[1].networking->maxPodsPerNode, 0);
  EXPECT_EQ(g.features->cloudMonitoringComponents, (std::vector<std::string>{"SYSTEM"}));

  // A document spec without config: empty description, no proxy, an empty gke member.
  infrapb::Cluster bare;
  // The old description must be overwritten with an empty one, since a missing config counts as an
  // empty description and not as "leave unchanged".
  bare.metadata.emplace().description = "old";
  const v2::Cluster no_config = WithYaml("spec: {cloudCredentials: c}\n");
  ASSERT_TRUE(ConvertToHub(&bare, &no_config, doctesting::Quiet()));
  EXPECT_EQ(bare.metadata->description, "");
  EXPECT_EQ(*bare.spec->gke, infrapb::GkeV3ConfigObject{});
}

// ----- status ------------------------------------------------------------------------------

v2::ClusterCondition Cond(CT type, Status status, std::string reason = "") {
  // The odd time of 100 seconds and 5 nanoseconds and the 2s duration let the later checks
  // recognise values copied from a stored condition.
  return v2::ClusterCondition{.type = type, .status = status, .lastUpdated = record::Time::Unix(100, 5), .reason = std::move(reason), .duration = "2s"};
}
v2::NodePoolConditions Pool(std::string name, std::vector<v2::NodePoolCondition> conds) {
  v2::NodePoolConditions p;
  p.name = std::move(name);
  p.conditions = std::move(conds);
  return p;
}
v2::NodePoolCondition PoolCond(v2::NodePoolConditionType type, Status status, std::string reason = "") {
  // Second 7 differs from the time used for cluster conditions and from the test clock, so the
  // sources of a time stamp can be told apart.
  return v2::NodePoolCondition{.type = type, .status = status, .lastUpdated = record::Time::Unix(7), .reason = std::move(reason), .duration = "1s"};
}

// The cases together fix the precedence of the digest: something running wins over a failure, a
// failure over success, and without any relevant condition the operation counts as not set. For
// example, a failed ClusterInitialized beside a pool in Retry gives Submitted with the pool's
// reason, Quota. Paused counts as running for a cluster condition but not for a pool.
TEST(GkeStatus, TheOperationDigest) {
  using NT = v2::NodePoolConditionType;
  const struct {
    const char* name;
    std::vector<v2::ClusterCondition> conditions;
    std::vector<v2::NodePoolConditions> pools;
    std::vector<v2::FirewallConditions> firewalls;
    const char* type;
    ConditionStatus status;
    const char* reason;
  } cases[] = {
      {"none", {}, {}, {}, "ClusterOperationNotSet", ConditionStatus::StatusNotSet, "Operation pending"},
      {"only not set or outside the operation",
       {Cond(CT::ClusterInitialized, Status::NotSet), Cond(CT::ClusterNodesScaled, Status::Failed),
        Cond(CT::ClusterMigrationNeeded, Status::InProgress), Cond(CT::ClusterTerminated, Status::Success)},
       {}, {}, "ClusterOperationNotSet", ConditionStatus::StatusNotSet, "Operation pending"},
      {"paused is running",
       {Cond(CT::ClusterInitialized, Status::Success), Cond(CT::ClusterSpecApplied, Status::Paused, "Waiting")},
       {}, {}, "ClusterOperationSubmitted", ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - Waiting"},
      {"a paused pool is not running",
       {Cond(CT::ClusterInitialized, Status::Success)},
       {Pool("p", {PoolCond(NT::NodePoolScaled, Status::Paused, "x")})}, {},
       "ClusterOperationApplied", ConditionStatus::StatusOK, "Successfully applied"},
      {"a retrying pool is running",
       {Cond(CT::ClusterInitialized, Status::Failed, "f")},
       {Pool("p", {PoolCond(NT::NodePoolAdded, Status::Success), PoolCond(NT::NodePoolScaled, Status::Retry, "Quota")})}, {},
       "ClusterOperationSubmitted", ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - Quota"},
      {"a failed pool",
       {Cond(CT::ClusterInitialized, Status::Success)},
       {Pool("p", {PoolCond(NT::NodePoolUpgraded, Status::Failed, "Disk")})}, {},
       "ClusterOperationFailed", ConditionStatus::StatusFailed, "Operation failed - Disk"},
      {"a failed cluster condition comes first",
       {Cond(CT::ClusterHealthy, Status::Failed, "Sick"), Cond(CT::ClusterActive, Status::Failed, "Later")},
       {Pool("p", {PoolCond(NT::NodePoolUpgraded, Status::Failed, "Disk")})}, {},
       "ClusterOperationFailed", ConditionStatus::StatusFailed, "Operation failed - Sick"},
      {"firewalls never count",
       {Cond(CT::ClusterUpdated, Status::Success)}, {},
       {v2::FirewallConditions{.name = "fw", .conditions = {v2::FirewallCondition{.type = v2::FirewallConditionType::FirewallCreate,
                                                                                  .status = Status::Failed}}}},
       "ClusterOperationApplied", ConditionStatus::StatusOK, "Successfully applied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v2::Cluster stored;
    stored.status.conditions = c.conditions;
    stored.status.nodepool_conditions = c.pools;
    stored.status.firewall_conditions = c.firewalls;
    infrapb::ClusterStatus hub;
    utils::FakeClock clock;
    // Goes through the full status conversion instead of calling the digest function directly, so
    // the presence of commonStatus is covered too.
    ASSERT_TRUE(ConvertToHubStatus(&hub, &stored, clock));
    ExpectDigest(*hub.commonStatus, c.type, c.status, c.reason);
    // The digest carries no time, even where the conditions it was made from have one.
    EXPECT_FALSE(hub.commonStatus->lastUpdated);
  }
}

// Checks the detailed GKE status: which conditions, pools and firewalls are shown, how their
// states are translated, and where a default stands in for a condition that was not stored.
TEST(GkeStatus, ConditionsNodePoolsAndFirewalls) {
  using NT = v2::NodePoolConditionType;
  using FT = v2::FirewallConditionType;
  v2::Cluster stored;
  stored.metadata.displayName = "Shown";
  stored.status.health.clusterID = "cid";
  stored.status.controlPlaneK8sVersion = "1.29";
  stored.status.conditions = {Cond(CT::ClusterCNISpecApplied, Status::Success, "Whatever"),
                              Cond(CT::ClusterHealthy, Status::Stopped, "Timed Out"),
                              Cond(CT::ClusterActive, Status::PartialSuccess),
                              Cond(CT::ClusterNodesScaled, Status::Success),  // outside the operation
                              v2::ClusterCondition{.type = CT::ClusterUpgraded, .status = Status::Success}};
  // The three pools cover the deletion rule. A failed deletion keeps the pool, a successful one
  // removes it from the hub status, and a pool without conditions stays and gets defaults.
  stored.status.nodepool_conditions = {
      Pool("kept", {PoolCond(NT::NodePoolScaled, Status::Success, "First"), PoolCond(NT::NodePoolScaled, Status::Failed, "Second"),
                    PoolCond(NT::NodePoolDeleted, Status::Failed)}),
      Pool("gone", {PoolCond(NT::NodePoolDeleted, Status::Success)}),
      Pool("bare", {}),
  };
  stored.status.nodepool_conditions[0].k8sVersion = "1.28";
  stored.status.nodepool_conditions[0].k8sVersionLastSyncTime = record::Time::Unix(50);
  stored.status.firewall_conditions = {
      v2::FirewallConditions{.name = "fw-gone", .conditions = {v2::FirewallCondition{.type = FT::FirewallDelete, .status = Status::Success}}},
      v2::FirewallConditions{.name = "fw", .conditions = {v2::FirewallCondition{.type = FT::FirewallDelete, .status = Status::Failed, .reason = "NO"}}},
  };
  const v2::Cluster before = stored;
  infrapb::ClusterStatus hub;
  hub.name = "untouched";
  // The nanoseconds are set so that the default conditions also prove that the clock's full
  // precision is kept.
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1700000123) + std::chrono::nanoseconds(9)});
  ASSERT_TRUE(ConvertToHubStatus(&hub, &stored, clock));
  EXPECT_EQ(stored, before);
  EXPECT_EQ(hub.name, "untouched");
  EXPECT_EQ(hub.id, "cid");
  EXPECT_EQ(hub.displayName, "Shown");
  EXPECT_EQ(hub.controPlane->kubeVersion, "1.29");
  EXPECT_FALSE(hub.controPlane->kubeVersionLastSyncTime);  // a zero sync time is not shown

  const auto& conds = hub.gke->conditions;
  // Five conditions go in and four come out, because ClusterNodesScaled has no hub name and is
  // skipped. The others keep their order, so they can be checked by index.
  ASSERT_EQ(conds.size(), 4u);
  EXPECT_EQ(conds[0].type, "ClusterNodesReady");
  // This condition is renamed and its stored reason, "Whatever", is replaced by a fixed text.
  EXPECT_EQ(conds[0].reason, "cluster nodes are ready");
  EXPECT_EQ(conds[0].status, "True");
  EXPECT_EQ(conds[0].duration, "2s");
  EXPECT_EQ(conds[0].lastUpdated->seconds, 100);
  EXPECT_EQ(conds[0].lastUpdated->nanos, 5);
  EXPECT_EQ(conds[1].type, "ClusterHealthy");
  EXPECT_EQ(conds[1].status, "False");
  // Reasons are put in lower case here, whereas the operation digest shows them as stored.
  EXPECT_EQ(conds[1].reason, "timed out");
  // A partial success is neither True nor False for the hub.
  EXPECT_EQ(conds[2].status, "Unknown");
  EXPECT_EQ(conds[3].type, "ClusterUpgraded");
  // A condition without a time still gets a time stamp, unlike the sync time above, which is left
  // unset when it is zero.
  EXPECT_EQ(conds[3].lastUpdated->seconds, -62135596800);  // the zero time

  ASSERT_EQ(hub.gke->nodepools.size(), 2u);
  const infrapb::NodePoolStatus& kept = hub.gke->nodepools[0];
  EXPECT_EQ(kept.name, "kept");
  EXPECT_EQ(kept.kubernetesVersion, "1.28");
  EXPECT_EQ(kept.k8sVersionLastSyncTime->seconds, 50);
  std::map<std::string, std::pair<std::string, std::string>> by_type;
  for (const auto& c : kept.conditions) by_type[c.type] = {c.status, c.reason};
  // The size is checked before the lookups below, because operator[] on a map inserts an entry for
  // a missing key.
  EXPECT_EQ(by_type.size(), 5u);
  // Two Scaled conditions were stored, Success with "First" and then Failed with "Second". The
  // later one decides both status and reason.
  EXPECT_EQ(by_type["Scaled"], (std::pair<std::string, std::string>{"False", "second"}));  // the last match
  EXPECT_EQ(by_type["Deleted"].first, "False");
  EXPECT_EQ(by_type["Added"].first, "Unknown");
  const infrapb::NodePoolStatus& bare = hub.gke->nodepools[1];
  EXPECT_EQ(bare.name, "bare");
  // The count must be asserted first, since the loop below would pass without checking anything on
  // an empty list.
  ASSERT_EQ(bare.conditions.size(), 5u);
  for (const auto& c : bare.conditions) {
    EXPECT_EQ(c.status, "Unknown");
    EXPECT_EQ(c.lastUpdated->seconds, 1700000123);  // the time of the clock handed in
    EXPECT_EQ(c.lastUpdated->nanos, 9);
  }
  EXPECT_FALSE(bare.k8sVersionLastSyncTime);

  // Firewalls follow the deletion rule of the pools: fw-gone was deleted successfully and is left
  // out, while fw, whose deletion failed, stays.
  ASSERT_EQ(hub.gke->firewalls.size(), 1u);
  EXPECT_EQ(hub.gke->firewalls[0].name, "fw");
  ASSERT_EQ(hub.gke->firewalls[0].conditions.size(), 3u);
  // Only Delete was stored, as Failed, so it reads False. The other two are defaults and read
  // Unknown.
  for (const auto& c : hub.gke->firewalls[0].conditions)
    EXPECT_EQ(c.status, c.type == "Delete" ? "False" : "Unknown") << c.type;

  EXPECT_EQ(ConvertToHubStatus(nullptr, &stored, clock).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertToHubStatus(&hub, nullptr, clock).error().Text(), "convertor invoked with nil pointers");
  // The empty name is what marks a type as outside the operation, the reason why this same type is
  // missing from the conditions above.
  EXPECT_EQ(ConvertToHubGkeClusterConditionType(CT::ClusterNodesScaled), "");
  EXPECT_EQ(ConvertToHubGkeClusterConditionType(CT::ClusterUpdated), "ClusterUpdated");
}

}  // namespace gke_test
}  // namespace tkctl::hub::storage::infra::clusterconversion::gke
