// The EKS Anywhere bare-metal cluster conversion: hub -> stored -> hub with the fields that are
// not carried named, the YAML document in spec.config read back by the engine, the BMC
// password kept in the document but out of text forms and logs, the inputs unchanged, the
// failure tables with what stays written, the Bottlerocket rule, and the status digest.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc_testing.h"

namespace tkctl::hub::storage::infra::clusterconversion::eksabm {
namespace eksabm_test {

namespace doc = ::tkctl::types::infra::v2::eksabmcommon;
using CT = v2::ClusterConditionType;
using ::tkctl::types::hub::commonpb::ConditionStatus;

using LogCapture = doctesting::LogCapture;
using eksabmtesting::kHubCluster;
using eksabmtesting::kPassword;

// Parses the record afresh on each call, so calling Hub() again after a conversion gives an
// unmodified copy to compare the input against.
infrapb::Cluster Hub(const char* json = kHubCluster) { return doctesting::FromJson<infrapb::Cluster>(json); }

// Reads spec.config back into the document record, so a test can check what a later reader would
// get and not just how the YAML is spelled.
doc::EksaBmClusterConfig Document(const v2::Cluster& stored) { return doctesting::Document<doc::EksaBmClusterConfig>(stored); }

// A stored cluster whose spec.config is the given text as it stands. This allows documents that
// ConvertFromHub would not write, such as ones with a proxy, unknown keys or no spec.
v2::Cluster WithYaml(std::string yaml) { return doctesting::WithYaml(v2::ClusterType::Eksa_bm, std::move(yaml)); }

TEST(EksaBmConfig, HubToStoredToHubKeepsEverythingButWhatIsNotCarried) {
  const infrapb::Cluster in = Hub();
  v2::Cluster stored;
  // ConvertFromHub assigns single metadata fields and not the whole metadata, and displayName is
  // not among them. A value set beforehand must therefore survive the call.
  stored.metadata.displayName = "kept";
  ASSERT_TRUE(ConvertFromHub(&stored, &in));
  EXPECT_EQ(in, Hub());  // the input is unchanged
  EXPECT_EQ(stored.spec.clusterType, v2::ClusterType::Eksa_bm);
  EXPECT_EQ(stored.typeMeta.apiVersion, "infra.plexora/v3");
  EXPECT_EQ(stored.typeMeta.kind, "Cluster");
  EXPECT_EQ(stored.metadata.name, "bm-1");
  EXPECT_EQ(stored.metadata.displayName, "kept");
  EXPECT_EQ(stored.metadata.labels, (std::map<std::string, std::string>{{"site", "a"}}));
  // The annotations map is replaced by one holding the description key alone, so an exact
  // comparison also shows that none of the hub's own annotations came along.
  EXPECT_EQ(stored.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", "edge site"}}));
  EXPECT_EQ(stored.spec.gatewayName, "site-gw");

  const v2::Cluster before = stored;
  infrapb::ClusterSpec got;
  got.type = "eksa_bm";  // the caller's
  ASSERT_TRUE(ConvertToHub(&got, &stored, doctesting::Quiet()));
  EXPECT_EQ(stored, before);

  // Not carried: the project name, the network's proxy and node mask (made empty on the way
  // back), and the spec's type and gateway (the caller's).
  infrapb::ClusterSpec want = *in.spec;
  // The expected result starts from the input spec and is changed only where the round trip loses
  // something. A field newly added to the records but not to the conversion shows up as a
  // difference here once the sample input sets it.
  want.type = "eksa_bm";
  want.gateway.reset();
  auto& cfg = *want.eksa_bm.get();
  cfg.eksabmProject.clear();
  auto& net = *cfg.eksaClusterConfig.get()->spec.get()->clusterNetwork.get();
  // CopyNetwork handles proxy and nodes only when its target is the hub's network type. On the way
  // out they are skipped; on the way back Always creates the target record even though the
  // document has none. The expected value is therefore an empty record and not an absent one.
  net.proxy = infrapb::Proxy{};
  net.nodes = infrapb::Nodes{};
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(EksaBmConfig, TheDocumentCarriesThePasswordOutOfTextFormsAndReadsBack) {
  const infrapb::Cluster in = Hub();
  v2::Cluster stored;
  ASSERT_TRUE(ConvertFromHub(&stored, &in));
  const std::string& yaml = stored.spec.config;
  // These are the document's spellings, which differ from the hub's in places: the hub's
  // dataCenterRef, rolloutStrategy and bmcPassword become datacenterRef, upgradeRolloutStrategy
  // and bmc_password. The password has to appear in full, because the way back to the hub reads it
  // from this text.
  for (const char* key : {"apiVersion: infra.plexora/v3", "type: Eksa_bm", "bmc_password: bmc-pa55word", "bmc_ip:",
                          "ip_address:", "datacenterRef:", "upgradeRolloutStrategy:", "hostOSConfiguration:",
                          "metadata:", "corvane/description: edge site"})
    EXPECT_NE(yaml.find(key), std::string::npos) << key << "\n" << yaml;
  EXPECT_EQ(yaml.find("eksabmProject"), std::string::npos);
  EXPECT_EQ(yaml.find("cidrMaskSize"), std::string::npos);  // no nodes, no proxy in the document
  EXPECT_EQ(yaml.find("http://p"), std::string::npos);

  const doc::EksaBmClusterConfig d = Document(stored);
  // Stops the test before the dereferences below if the document came back without a spec or
  // config.
  ASSERT_TRUE(d.spec && d.spec->config);
  const doc::EksaBmConfig& c = *d.spec->config;
  EXPECT_EQ(d.metadata->annotations, (std::map<std::string, std::string>{{"corvane/description", "edge site"}}));
  EXPECT_EQ(c.tinkerbellHardwareConfig.at(0).bmc_password, kPassword);
  EXPECT_EQ(c.tinkerbellHardwareConfig.at(0).ip_address, "10.0.0.11");
  EXPECT_EQ(c.eksaClusterConfig->spec->datacenterRef->name, "dc");
  EXPECT_EQ(c.tinkerbellMachineConfig.at(0).metadata->name, "cp");
  const auto& br = *c.tinkerbellMachineConfig.at(0).spec->hostOSConfiguration->bottlerocketConfiguration;
  // The hub holds each Bottlerocket group as JSON text while the document holds a record. Reading
  // maxPods as the number 110 shows that the text was parsed and not stored as a string.
  EXPECT_EQ(br.kubernetes->maxPods, 110);
  EXPECT_EQ(br.kernel->sysctlSettings.at("vm.max_map_count"), "262144");
  // The stored record's and the document's text forms hide the password; the hub's too.
  EXPECT_EQ(record::String(&d).find(kPassword), std::string::npos);
  EXPECT_EQ(record::String(&in).find(kPassword), std::string::npos);
}

TEST(EksaBmConfig, DocumentRulesOfTheHubToStoredDirection) {
  const struct {
    const char* name;
    const char* hub;
    // The check gets both the stored record and the document read back from it, because some rules
    // can be seen only in the YAML text and others are easier to check on the record.
    std::function<void(const v2::Cluster&, const doc::EksaBmClusterConfig&)> check;
  } cases[] = {
      {"no gateway, no metadata, empty config object", R"({"kind":"Cluster","spec":{"type":"eksa_bm","config":{}}})",
       [](const v2::Cluster& s, const doc::EksaBmClusterConfig& d) {
         EXPECT_EQ(s.spec.gatewayName, "");
         // The description annotation is written only when the hub has metadata. Without metadata
         // there is no key at all, whereas metadata with no description gives the key with an
         // empty value.
         EXPECT_TRUE(s.metadata.annotations.empty());
         EXPECT_FALSE(d.metadata);
         // The blueprint record is made before the hub's blueprint is looked at, so it exists here
         // with an empty name and version.
         EXPECT_TRUE(d.spec->blueprint);
         const doc::EksaBmConfig& c = *d.spec->config;
         ASSERT_TRUE(c.eksaClusterConfig);  // made with an empty kind, null metadata and spec
         EXPECT_EQ(*c.eksaClusterConfig, doc::EksaClusterConfig{});
         ASSERT_TRUE(c.tinkerbellDatacenterConfig);
         // An empty list and a null one both read back as an empty vector, so only the text can
         // tell them apart. CopyConfigObject marks the three lists as present, which makes them
         // print as [].
         EXPECT_NE(s.spec.config.find("tinkerbellMachineConfig: []"), std::string::npos) << s.spec.config;
         EXPECT_NE(s.spec.config.find("tinkerbellHardwareConfig: []"), std::string::npos);
         EXPECT_NE(s.spec.config.find("tinkerbellTemplateConfig: []"), std::string::npos);
       }},
      {"other config member", R"({"spec":{"type":"imported","config":{"location":"x"}}})",
       [](const v2::Cluster&, const doc::EksaBmClusterConfig& d) {
         // With no eksa_bm member in the hub spec, CopyConfigObject does not run. The config
         // record is made but stays at its defaults, without the cluster and datacenter objects
         // that an empty eksa_bm member produces in the case above.
         EXPECT_EQ(*d.spec->config, doc::EksaBmConfig{});
       }},
      {"machine without NTP", R"({"spec":{"type":"eksa_bm","config":{"tinkerbellMachineConfig":[{"spec":{"hostOSConfiguration":{}}}]}}})",
       [](const v2::Cluster& s, const doc::EksaBmClusterConfig& d) {
         const auto& m = d.spec->config->tinkerbellMachineConfig.at(0);
         // The source machine has only a spec with an empty hostOSConfiguration. Its metadata,
         // templateRef and ntpConfiguration are made all the same, because the source of the
         // record holding each one is present.
         ASSERT_TRUE(m.metadata && m.spec && m.spec->templateRef && m.spec->hostOSConfiguration->ntpConfiguration);
         EXPECT_TRUE(m.spec->hostOSConfiguration->ntpConfiguration->servers.empty());
         // The NTP record was made without a source, so its fill step did not run and servers was
         // never assigned. It prints as null, unlike the machine lists, which are marked present.
         EXPECT_NE(s.spec.config.find("servers: null"), std::string::npos) << s.spec.config;
         // Bottlerocket is the exception to the rule of always making sub-records: CopyHostOS
         // returns before creating it when the source has none.
         EXPECT_FALSE(m.spec->hostOSConfiguration->bottlerocketConfiguration);
       }},
      {"strategy without rolling update", R"({"spec":{"type":"eksa_bm","config":{"eksaClusterConfig":{"spec":{
           "controlPlaneConfiguration":{"rolloutStrategy":{"type":"RollingUpdate"}},
           "workerNodeGroupConfigurations":[{"name":"w"}]}}}}})",
       [](const v2::Cluster&, const doc::EksaBmClusterConfig& d) {
         const auto& spec = *d.spec->config->eksaClusterConfig->spec;
         // The control plane has a strategy, so the fill step runs and makes rollingUpdate inside
         // it. The worker below has no strategy and gets only the outer record: creation reaches
         // one level below the last record present in the source.
         EXPECT_TRUE(spec.controlPlaneConfiguration->upgradeRolloutStrategy->rollingUpdate);
         EXPECT_TRUE(spec.controlPlaneConfiguration->endpoint && spec.controlPlaneConfiguration->machineGroupRef);
         const auto& w = spec.workerNodeGroupConfigurations.at(0);
         ASSERT_TRUE(w.upgradeRolloutStrategy);
         EXPECT_FALSE(w.upgradeRolloutStrategy->rollingUpdate);  // no strategy in the source
         // Made empty: its own sub-records exist only where the source had a network.
         ASSERT_TRUE(spec.clusterNetwork);
         EXPECT_EQ(*spec.clusterNetwork, doc::ClusterNetwork{});
         EXPECT_TRUE(spec.managementCluster && spec.datacenterRef);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const infrapb::Cluster in = Hub(c.hub);
    v2::Cluster stored;
    ASSERT_TRUE(ConvertFromHub(&stored, &in));
    c.check(stored, Document(stored));
  }
}

TEST(EksaBmConfig, HubToStoredFailuresAndWhatStaysWritten) {
  // The kubernetes text is valid and the kernel text is empty, which is not JSON. Settings are
  // parsed in the order kubernetes, kernel, boot, so the conversion fails at the second one, deep
  // inside a machine entry.
  const std::string bad_kernel = R"({"metadata":{"name":"n","labels":{"a":"b"}},"spec":{"type":"eksa_bm","gateway":{"name":"gw"},
      "config":{"tinkerbellMachineConfig":[{"spec":{"hostOSConfiguration":{"bottlerocketConfiguration":
      {"kubernetes":"{\"maxPods\":5}","kernel":"","boot":"{}"}}}}]}}})";
  const struct {
    std::string hub;
    const char* error;  // the whole text, or null: any (a JSON parser error)
  } cases[] = {
      {R"({"metadata":{"name":"n","labels":{"a":"b"}},"spec":{"type":"eksa_bm","config":{},"gateway":{"name":"gw"},"blueprintConfig":{"name":"x"}}})",
       "use blueprint in cluster spec. blueprintConfig is deprecated for EksaBm clusters"},
      {bad_kernel, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hub);
    const infrapb::Cluster in = Hub(c.hub.c_str());
    // The target starts with a recognizable config and, on the next line, another cluster type, so
    // any write to either before the failure would be noticed.
    v2::Cluster stored = WithYaml("spec: {}\n");
    stored.spec.clusterType = v2::ClusterType::Gke;
    auto r = ConvertFromHub(&stored, &in);
    ASSERT_FALSE(r);
    if (c.error != nullptr) {
      EXPECT_EQ(r.error().Text(), c.error);
    }
    // The header, name, labels, annotations and gateway are written; the type and config not.
    EXPECT_EQ(stored.typeMeta.apiVersion, "infra.plexora/v3");
    EXPECT_EQ(stored.metadata.name, "n");
    EXPECT_EQ(stored.metadata.labels, (std::map<std::string, std::string>{{"a", "b"}}));
    EXPECT_EQ(stored.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", ""}}));
    EXPECT_EQ(stored.spec.gatewayName, "gw");
    // Type and config are assigned together as the last step, after the whole document has been
    // built and marshalled. Moving either assignment earlier would let a failed conversion leave a
    // type that does not match its config.
    EXPECT_EQ(stored.spec.clusterType, v2::ClusterType::Gke);
    EXPECT_EQ(stored.spec.config, "spec: {}\n");
  }
  // The kernel text is the first that fails: the kubernetes one alone passes.
  const infrapb::Cluster in = Hub(R"({"spec":{"type":"eksa_bm","config":{"tinkerbellMachineConfig":[{"spec":{"hostOSConfiguration":
      {"bottlerocketConfiguration":{"kubernetes":"{\"maxPods\":5}","kernel":"null","boot":"{}"}}}}]}}})");
  // The kernel text is now the JSON word null. It parses, and ParseSettings then leaves the record
  // out, so null is the way to say "no settings" where an empty text is an error.
  v2::Cluster ok;
  ASSERT_TRUE(ConvertFromHub(&ok, &in));
  const auto br = *Document(ok).spec->config->tinkerbellMachineConfig.at(0).spec->hostOSConfiguration->bottlerocketConfiguration;
  EXPECT_EQ(br.kubernetes->maxPods, 5);
  EXPECT_FALSE(br.kernel);

  v2::Cluster stored;
  EXPECT_EQ(ConvertFromHub(nullptr, &in).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertFromHub(&stored, nullptr).error().Text(), "convertor invoked with nil pointers");
  const infrapb::Cluster no_spec = Hub(R"({"metadata":{"name":"n"}})");
  EXPECT_EQ(ConvertFromHub(&stored, &no_spec).error().Text(), "convertor invoked with nil pointers");
  // One target is shared by the two calls above that pass one. It is still at its defaults,
  // although the hub without a spec had a name to copy, so the argument checks must stay ahead of
  // the first write.
  EXPECT_EQ(stored, v2::Cluster{});
}

TEST(EksaBmConfig, StoredToHubFailuresLeaveTheHubAsItWasAndNeverLogTheDocument) {
  // The first two documents parse and fail only for want of a spec; the third has a list where
  // spec needs a mapping. The last puts the password inside a mapping where a string belongs, so
  // an error that quoted the offending value would reveal it. The macro also ends this test if the
  // helper stops on a fatal failure.
  ASSERT_NO_FATAL_FAILURE(doctesting::ExpectToHubFailures(
      ConvertToHub, *Hub().spec, v2::ClusterType::Eksa_bm,
      {
          {"", "eksabm storage spec is nil after unmarshal", "eksabm storage spec is nil after unmarshal"},
          {"kind: Cluster\n", "eksabm storage spec is nil after unmarshal",
           "eksabm storage spec is nil after unmarshal"},
          {"spec: [1]\n", "failed to unmarshal eksabm config in convertor ",
           "failed to unmarshal eksabm config in convertor"},
          {std::string("spec:\n  config:\n    tinkerbellHardwareConfig:\n      - bmc_password: {x: ") + kPassword +
               "}\n",
           "failed to unmarshal eksabm config in convertor ", "\"err\""},
      },
      kPassword));
  // ConvertToHub refuses null arguments and a config that was never set before it reads anything.
  // That last case is decided by presence and not by length, which is why the empty text above
  // gets as far as the missing-spec error.
  doctesting::ExpectToHubRefusesWhatIsMissing<infrapb::ClusterSpec>(ConvertToHub, v2::ClusterType::Eksa_bm);
}

TEST(EksaBmConfig, StoredToHubRules) {
  LogCapture log;
  // Keys of another letter case are matched, unknown ones skipped.
  const v2::Cluster stored = WithYaml(R"(spec:
  blueprint: {name: bp}
  config:
    EksaClusterConfig:
      spec:
        clusterNetwork:
          proxy: {enabled: true, httpsProxy: https://p}
          nodes: {cidrMaskSize: 24}
          cniConfig: {kindnetd: {}}
          dns: {resolvConfPath: /etc/resolv.conf}
        workerNodeGroupConfigurations: [{name: w, autoscalingConfiguration: {minCount: 1, maxCount: 3}}]
    tinkerbellMachineConfig:
      - spec:
          hostOSConfiguration:
            ntpConfiguration: {}
            bottlerocketConfiguration: {kubernetes: {maxPods: 7}}
    unknown: [1]
)");
  infrapb::ClusterSpec hub;
  // Seeds a different config member, since the hub spec should end up holding only the one for
  // this cluster type.
  hub.gke.emplace();  // replaced by the eksaBm member
  ASSERT_TRUE(ConvertToHub(&hub, &stored, log.logger));
  EXPECT_TRUE(log.lines.empty());  // nothing is logged on success
  EXPECT_FALSE(hub.gke);
  EXPECT_EQ(hub.blueprint->name, "bp");
  const auto& cfg = *hub.eksa_bm;
  const auto& net = *cfg.eksaClusterConfig->spec->clusterNetwork;
  // Proxy and nodes are read in this direction although ConvertFromHub does not write them, so a
  // document that has them keeps their values on the way to the hub.
  EXPECT_TRUE(net.proxy->enabled);
  EXPECT_EQ(net.proxy->httpsProxy, "https://p");
  EXPECT_EQ(net.nodes->cidrMaskSize, 24);
  ASSERT_TRUE(net.cniConfig);
  // The document's cniConfig names only kindnetd. Its presence is enough to make an empty cilium
  // record, the one CNI member CopyNetwork handles.
  EXPECT_EQ(*net.cniConfig->cilium, infrapb::Cilium{});  // made with the CNI record
  EXPECT_FALSE(net.cniConfig->kindnetd);  // not carried
  EXPECT_EQ(cfg.eksaClusterConfig->spec->workerNodeGroupConfigurations.at(0).name, "w");
  const auto& host = *cfg.tinkerbellMachineConfig.at(0).spec->hostOSConfiguration;
  EXPECT_TRUE(host.ntpConfiguration);
  EXPECT_TRUE(host.ntpConfiguration->Servers.empty());
  EXPECT_EQ(host.bottlerocketConfiguration->kubernetes, R"({"maxPods":7})");
  // An absent settings record becomes the text null and not an empty string. ParseSettings accepts
  // null and rejects an empty string, so a hub cluster read from here can be converted back.
  EXPECT_EQ(host.bottlerocketConfiguration->kernel, "null");
  EXPECT_EQ(host.bottlerocketConfiguration->boot, "null");

  // No spec.config: an empty eksaBm member and no error.
  infrapb::ClusterSpec bare;
  const v2::Cluster no_config = WithYaml("spec: {type: Eksa_bm}\n");
  ASSERT_TRUE(ConvertToHub(&bare, &no_config, log.logger));
  // The eksaBm member is selected before the document's config is checked, so it exists even when
  // there is nothing to fill it with. The blueprint is set only if the document has one.
  EXPECT_EQ(*bare.eksa_bm, infrapb::EksaBmV3ConfigObject{});
  EXPECT_FALSE(bare.blueprint);
}

// ----- status ------------------------------------------------------------------------------

v2::ClusterCondition Cond(CT type, Status status, std::string reason = "") {
  // The fixed time of 100 seconds and 5 nanoseconds and the 3s duration are the values
  // FieldsOfTheHubStatus expects to find again in the hub condition.
  return v2::ClusterCondition{.type = type, .status = status, .lastUpdated = record::Time::Unix(100, 5), .reason = std::move(reason), .duration = "3s"};
}

TEST(EksaBmStatus, TheOperationDigestAndTheConditions) {
  const struct {
    const char* name;
    // Only the types that belong to a bare-metal operation count. The first case includes a failed
    // condition of another type, and the digest must still say that nothing is set.
    std::vector<v2::ClusterCondition> conditions;
    const char* type;
    // Conditions in progress or paused take precedence over failed ones, and the reason comes from
    // the condition that decided: with Failed "F" and Paused "P" the result is Submitted, ending
    // in P.
    ConditionStatus status;
    const char* reason;
    // Success shows as True, Failed and InProgress as False, Paused and Skipped as Unknown. A
    // skipped condition therefore reads Unknown in the list while the digest counts it as applied.
    std::vector<std::pair<std::string, std::string>> shown;  // type, status of the hub conditions
  } cases[] = {
      {"only types outside the operation",
       {Cond(CT::ClusterProviderInfraInitialized, Status::Failed), Cond(CT::ClusterCNISpecApplied, Status::InProgress),
        Cond(CT::ClusterPivoted, Status::Success), Cond(CT::ClusterBootstrapNodeDeleted, Status::Success)},
       "ClusterOperationNotSet", ConditionStatus::StatusNotSet, "Operation pending", {}},
      {"hardware sheet in progress", {Cond(CT::ClusterHardwareCSVCreated, Status::InProgress, "R")},
       "ClusterOperationSubmitted", ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - R",
       {{"ClusterHardwareCSVCreated", "False"}}},
      {"a failed install",
       {Cond(CT::ClusterInitialized, Status::Success), Cond(CT::ClusterSpecApplied, Status::Success),
        Cond(CT::ClusterEKSCTLInstalled, Status::Failed, "R")},
       "ClusterOperationFailed", ConditionStatus::StatusFailed, "Operation failed - R",
       {{"ClusterInitialized", "True"}, {"ClusterSpecApplied", "True"}, {"ClusterEKSCTLInstalled", "False"}}},
      {"in progress wins over failed",
       {Cond(CT::ClusterActive, Status::Failed, "F"), Cond(CT::ClusterUpgraded, Status::Paused, "P")},
       "ClusterOperationSubmitted", ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - P",
       {{"ClusterActive", "False"}, {"ClusterUpgraded", "Unknown"}}},
      {"all applied",
       {Cond(CT::ClusterConfigCreated, Status::Success), Cond(CT::ClusterWorkerNodeGroupsReady, Status::Success),
        Cond(CT::ClusterNodesScaled, Status::Success)},
       "ClusterOperationApplied", ConditionStatus::StatusOK, "Successfully applied",
       {{"ClusterConfigCreated", "True"}, {"ClusterWorkerNodeGroupsReady", "True"}, {"ClusterNodesScaled", "True"}}},
      {"skipped counts as set", {Cond(CT::ClusterHealthy, Status::Skipped)},
       "ClusterOperationApplied", ConditionStatus::StatusOK, "Successfully applied", {{"ClusterHealthy", "Unknown"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v2::Cluster stored;
    stored.status.conditions = c.conditions;
    // Node-pool conditions are not read.
    stored.status.nodepool_conditions.push_back(v2::NodePoolConditions{
        .name = "p", .conditions = {v2::NodePoolCondition{.type = v2::NodePoolConditionType::NodePoolAdded, .status = Status::InProgress}}});
    infrapb::ClusterStatus hub;
    ASSERT_TRUE(ConvertToHubStatus(&hub, &stored));
    // The node-pool condition added above is in progress. If it were counted, the "all applied"
    // case would come out as Submitted.
    ExpectDigest(*hub.commonStatus, c.type, c.status, c.reason);
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& h : hub.eksabm->conditions) shown.emplace_back(h.type, h.status);
    // The vectors are compared whole, so the hub list must keep the stored order and leave out the
    // types that have no hub name.
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(hub.gke);
  }
}

TEST(EksaBmStatus, FieldsOfTheHubStatus) {
  v2::Cluster stored;
  stored.metadata.displayName = "Site A";
  // The hub status takes its id from the health record and its displayName from the metadata.
  stored.status.health.clusterID = "cid";
  stored.status.controlPlaneK8sVersion = "1.28";
  stored.status.controlPlaneK8sVersionLastSyncTime = record::Time::Unix(9);
  stored.status.conditions = {Cond(CT::ClusterHealthy, Status::Success, "All Good"),
                              v2::ClusterCondition{.type = CT::ClusterActive, .status = Status::Success}};
  const v2::Cluster before = stored;
  infrapb::ClusterStatus hub;
  ASSERT_TRUE(ConvertToHubStatus(&hub, &stored));
  EXPECT_EQ(stored, before);
  EXPECT_EQ(hub.id, "cid");
  EXPECT_EQ(hub.displayName, "Site A");
  EXPECT_EQ(*hub.controPlane, infrapb::ControlPlaneStatus{.kubeVersion = "1.28"});  // no sync time here
  const auto& c = hub.eksabm->conditions;
  ASSERT_EQ(c.size(), 2u);
  // The stored reason was "All Good": the condition list shows reasons in lower case.
  EXPECT_EQ(c[0].reason, "all good");
  EXPECT_EQ(c[0].duration, "3s");
  EXPECT_EQ(c[0].lastUpdated->seconds, 100);
  EXPECT_EQ(c[0].lastUpdated->nanos, 5);
  // The second condition has no lastUpdated, yet the hub still gets a time record. Its seconds are
  // this large negative number and not 0, so code that tests for zero will not recognize an unset
  // time.
  EXPECT_EQ(c[1].lastUpdated->seconds, -62135596800);
  EXPECT_EQ(ConvertToHubStatus(nullptr, &stored).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertToHubStatus(&hub, nullptr).error().Text(), "convertor invoked with nil pointers");
  // A type outside the operation maps to the empty string, so callers must treat an empty name as
  // "leave this condition out".
  EXPECT_EQ(ConvertToHubEksaBmClusterConditionType(CT::ClusterPivoted), "");
  EXPECT_EQ(ConvertToHubEksaBmClusterConditionType(CT::ClusterWorkerNodeGroupsReady), "ClusterWorkerNodeGroupsReady");
}

}  // namespace eksabm_test
}  // namespace tkctl::hub::storage::infra::clusterconversion::eksabm
