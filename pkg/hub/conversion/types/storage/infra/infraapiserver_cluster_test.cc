// Cluster on the v2 (infrastructure-API) road: the metadata and type rules, the dispatch to the
// GKE, EKS Anywhere bare-metal and vSphere conversions, what stays written on each failure, and
// log lines that name the cluster without its configuration.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/cluster_testing.h"

namespace tkctl::hub::storage::infra {
namespace infraapiserver_cluster_test {

using Rec = infrapb::Cluster;
using Map = std::map<std::string, std::string>;

// The cluster convertor bound to a wrapper holding both records.
struct Fixture : ClusterFixture {
  v2::Cluster v2rec;
  // The wrapper only points at the record, so the fixture owns it and tests can inspect it after a
  // conversion. With both records present, a test can also tell which of the two a conversion
  // wrote.
  Fixture() { wrapper.InfraApisrvObject = &v2rec; }
};

// Leaves out the id, project id and modification time; a test that converts back has to set them
// on the stored record itself. The type is taken as spelled, so callers can vary its case.
Rec HubOf(const std::string& type) {
  Rec h;
  h.kind = "Cluster";
  auto& md = h.metadata.emplace();
  md.name = "c2";
  md.description = "site two";
  md.labels = {{"env", "dev"}};
  auto& spec = h.spec.emplace();
  spec.type = type;
  spec.cloudCredentials = "cloud-creds";
  spec.blueprint = infrapb::ClusterBlueprint{"default", "latest"};
  auto& proxy = spec.proxy.emplace();
  proxy.enabled = true;
  proxy.httpProxy = "http://p:3128";
  // The password part is the marker that the round-trip test looks for in the log lines.
  proxy.proxyAuth = "user:hunter2";
  spec.gateway.emplace().name = "gw1";
  return h;
}

// A stored v2 record of the type, without a provider document.
v2::Cluster StoredOf(v2::ClusterType type) {
  v2::Cluster s;
  s.typeMeta.kind = "Cluster";
  // spec.config stays empty, so a record from here gets through the shared metadata steps and then
  // fails in the type's own conversion with "convertor invoked with nil config".
  s.spec.clusterType = type;
  // Of the six labels, four are in kClusterInternalLabelKeys and one in kInternalLabelKeys, which
  // leaves "team". Of the three annotations, two are in kInternalAnnotationKeys, which leaves
  // "keep". Project 7 passes the check for a positive id.
  s.metadata = StoredMetadata("c2", "cid2",
                              {{"corvane/clusterName", "c2"},
                               {"corvane/clusterType", "gke"},
                               {"corvane/projectID", "7"},
                               {"corvane/projectName", "p"},
                               {"corvane/published", "x"},
                               {"team", "t"}},
                              {{"corvane/description", "from store"}, {"corvane/resource-hash", "h"}, {"keep", "1"}}, 7,
                              record::Time::Unix(100, 0));
  return s;
}

TEST(InfraApiserverCluster, HubToStoredToHubPerType) {
  struct Case {
    // The spellings differ in case on purpose, since the type lookup ignores case.
    // "VMWARE_vsphere" finds the entry "Vmware_vsphere", and the way back writes that entry's name
    // in lower case, "vmware_vsphere", not the spelling that came in.
    const char* hub_type;
    v2::ClusterType stored_type;
    const char* api_version;  // the vSphere and EKS Anywhere conversions set their own
    const char* back_type;
  } cases[] = {
      {"gke", v2::ClusterType::Gke, "infra.plexora/v2", "gke"},
      {"Eksa_bm", v2::ClusterType::Eksa_bm, "infra.plexora/v3", "eksa_bm"},
      {"VMWARE_vsphere", v2::ClusterType::Vmware_vsphere, "infra.plexora/v3", "vmware_vsphere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hub_type);
    Fixture fx;
    // Both values must be gone after the conversion, which builds a fresh record and moves it over
    // this one; a merge would keep the agent name.
    fx.v2rec.metadata.name = "earlier";
    fx.v2rec.spec.agentName = "dropped";
    fx.object.metadata.name = "v1 untouched";
    ASSERT_NO_FATAL_FAILURE(FromHub(fx, HubOf(c.hub_type)));
    EXPECT_EQ(fx.object.metadata.name, "v1 untouched");
    // A new record in place of the earlier one.
    EXPECT_EQ(fx.v2rec.typeMeta.apiVersion, c.api_version);
    EXPECT_EQ(fx.v2rec.typeMeta.kind, "Cluster");
    EXPECT_EQ(fx.v2rec.metadata.name, "c2");
    EXPECT_EQ(fx.v2rec.spec.agentName, "");
    EXPECT_EQ(fx.v2rec.spec.clusterType, c.stored_type);
    // The way back depends on this document: with an empty config the type's conversion to the hub
    // fails.
    EXPECT_FALSE(fx.v2rec.spec.config.empty());
    EXPECT_TRUE(fx.Logged(std::string("ConvertFrom: ") + c.hub_type +
                          " cluster: Invoking ConvertFromHubInfraApiserverCluster"));

    // What the platform adds, then back to the hub.
    fx.v2rec.metadata.ID = "cid2";
    // The hub cluster named no project, and the conversion to the hub refuses a project id of zero
    // or less, so one has to be set before converting back.
    fx.v2rec.metadata.requestMeta.projectID = 7;
    fx.v2rec.metadata.modifiedAt = record::Time::Unix(500, 0);
    const v2::Cluster stored = fx.v2rec;
    auto out = fx.FreshHub();
    ASSERT_TRUE(fx.conv->ConvertTo(*out));
    EXPECT_EQ(fx.v2rec, stored);
    const Rec& got = dynamic_cast<Rec&>(*out);
    EXPECT_EQ(got.kind, "Cluster");
    // The shared code copies the stored kind but not the stored apiVersion, so the
    // "infra.plexora/v2" of a Gke record must not turn up here.
    EXPECT_EQ(got.apiVersion, "infra.plexora/v3");
    EXPECT_EQ(got.metadata->name, "c2");
    EXPECT_EQ(got.metadata->id, "cid2");
    EXPECT_EQ(got.metadata->projectID, ProjectIDText(7));
    // The shared part of the conversion from the hub stores only the name, kind and apiVersion, so
    // the description gets through by way of the type's own conversion.
    EXPECT_EQ(got.metadata->description, "site two");
    EXPECT_EQ(got.metadata->modifiedAt->seconds, 500);
    EXPECT_EQ(got.spec->type, c.back_type);
    EXPECT_EQ(got.spec->blueprint->name, "default");
    ASSERT_TRUE(got.status);
    EXPECT_TRUE(got.status->commonStatus);
    // The type read back ignoring case: the hub cluster converts again to the same record.
    Rec again = got;
    fx.rec() = again;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.v2rec.spec.clusterType, c.stored_type);
    // No line holds the configuration: the proxy password never reaches the log.
    for (const auto& l : fx.lines) EXPECT_EQ(l.find("hunter2"), std::string::npos) << l;
    // This line is logged at the very end of a successful conversion to the hub. Finding it also
    // shows that the lines searched above were really captured, so the password check did not pass
    // on an empty log.
    EXPECT_TRUE(fx.Logged("\"hub cluster\":\"Cluster/c2\""));
  }
}

TEST(InfraApiserverCluster, MetadataKeysAndModificationTime) {
  Fixture fx;
  fx.v2rec = StoredOf(v2::ClusterType::Gke);
  // No document: the metadata is written before the GKE conversion refuses.
  fx.rec().metadata.emplace().modifiedAt = record::Timestamp{900, 0};
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  // The message has two parts: the prefix with the type's label, "GKE", and the cause returned by
  // the type's own conversion.
  EXPECT_EQ(r.error().Text(), "failed to convert GKE cluster to V3 format. convertor invoked with nil config");
  const auto& md = *fx.rec().metadata;
  // The description is read from its annotation before the internal annotation keys are erased.
  // With the two steps swapped, it would come out empty.
  EXPECT_EQ(md.description, "from store");
  EXPECT_EQ(md.annotations, (Map{{"keep", "1"}}));
  // This road removes the cluster labels too (the v1 road keeps them).
  EXPECT_EQ(md.labels, (Map{{"team", "t"}}));
  // The stored time is 100 and the hub's is 900, so KeepLater leaves 900. This also relies on
  // emplace() returning the metadata already present; a fresh one would have lost the 900 before
  // the comparison.
  EXPECT_EQ(md.modifiedAt->seconds, 900) << "the later hub time is kept";
  EXPECT_EQ(fx.rec().spec->type, "gke");
  EXPECT_EQ(fx.v2rec, StoredOf(v2::ClusterType::Gke)) << "the stored record keeps its keys";
}

TEST(InfraApiserverCluster, ToHubFailures) {
  struct Case {
    const char* what;
    // Changes one property of a valid Gke record, so each case fails for a single reason. Aws_eks
    // has a name but no entry in the type table; 42 has no name, is looked up as the text "42" and
    // matches nothing.
    std::function<void(v2::Cluster&)> stored;
    const char* error;
    const char* log;  // null: none
    // Tells how far the conversion got. The type check comes before the first write to the hub
    // object, while the project check and the type's own conversion come after the kind, name, id
    // and description are written.
    bool metadata_written;
  } cases[] = {
      {"aws-eks", [](v2::Cluster& s) { s.spec.clusterType = v2::ClusterType::Aws_eks; }, "unsupported cluster type",
       "ConvertToHubInfraApiserverCluster: invoked for non GKE/EKSABM cluster type", false},
      {"unnamed type", [](v2::Cluster& s) { s.spec.clusterType = static_cast<v2::ClusterType>(42); },
       "unsupported cluster type", "ConvertToHubInfraApiserverCluster: invoked for non GKE/EKSABM cluster type", false},
      {"project 0", [](v2::Cluster& s) { s.metadata.requestMeta.projectID = 0; },
       "internal error: got invalid project_id 0",
       "ConvertToHubInfraApiserverCluster: project_id in storage cluster object is invalid. ", true},
      {"project -3", [](v2::Cluster& s) { s.metadata.requestMeta.projectID = -3; },
       "internal error: got invalid project_id -3", "\"project_id\":\"-3\"", true},
      {"eksabm document", [](v2::Cluster& s) { s.spec.clusterType = v2::ClusterType::Eksa_bm; },
       "failed to convert EKSABM cluster to V3 format. convertor invoked with nil config",
       "failed to convert EKSABM cluster to V3 format", true},
      {"vsphere document", [](v2::Cluster& s) { s.spec.clusterType = v2::ClusterType::Vmware_vsphere; },
       "failed to convert vsphere cluster to V3 format. convertor invoked with nil config",
       "failed to convert vsphere cluster to V3 format", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx;
    fx.v2rec = StoredOf(v2::ClusterType::Gke);
    c.stored(fx.v2rec);
    // A sentinel: it survives only if the conversion fails before it copies the stored kind.
    fx.rec().kind = "before";
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_TRUE(fx.Logged(c.log));
    EXPECT_TRUE(fx.Logged("ConvertToHubInfraApiserverCluster returned error"));
    const auto& md = *fx.rec().metadata;
    EXPECT_EQ(md.name, c.metadata_written ? "c2" : "");
    EXPECT_EQ(fx.rec().kind, c.metadata_written ? "Cluster" : "before");
    if (std::string(c.what).starts_with("project")) {
      // Written up to the check: the maps as stored, the description, no project id.
      EXPECT_EQ(md.id, "cid2");
      // Three and six are the full counts from StoredOf, because the internal keys are erased only
      // after the project check. Past that check one of each would remain.
      EXPECT_EQ(md.annotations.size(), 3u);
      EXPECT_EQ(md.labels.size(), 6u);
      EXPECT_EQ(md.description, "from store");
      EXPECT_EQ(md.projectID, "");
      // The spec's type is set after the project check too, so it is still empty.
      EXPECT_FALSE(fx.rec().spec->type.size());
    }
  }

  // Called directly: an absent record and a hub object of another kind.
  Fixture fx;
  hub::infra::Cluster cluster;
  utils::FakeClock clock;
  // The check for an absent record comes first, ahead of the type and cast checks, and returns
  // without logging.
  auto r = ConvertToHubInfraApiserverCluster(cluster, nullptr, fx.logger, clock);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "cluster object is nil");
  hub::infra::Gateway other;
  const v2::Cluster gke = StoredOf(v2::ClusterType::Gke);
  // The record must be of a supported type, because the type is checked before the hub object;
  // otherwise the error would be "unsupported cluster type". The Hub overload's dynamic_cast gives
  // null for a Gateway, and the pointer overload reports that.
  r = ConvertToHubInfraApiserverCluster(other, &gke, fx.logger, clock);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "internal error: could not cast object to hub cluster");
  EXPECT_TRUE(fx.Logged("ConvertToHubInfraApiserverCluster: could not cast object to hub cluster"));
}

// A hub cluster of `type` that still names its blueprint the deprecated way.
Rec WithBlueprintConfig(const std::string& type) {
  Rec h = HubOf(type);
  // Relies on emplace() keeping the spec that HubOf filled. An emptied spec would have no type,
  // and the conversion would fail on the type lookup instead of on blueprintConfig.
  h.spec.emplace().blueprintConfig.emplace().name = "old";
  return h;
}

TEST(InfraApiserverCluster, FromHubFailuresLeaveTheWrapper) {
  struct Case {
    const char* what;
    Rec hub;
    const char* error;
    const char* log;
  } cases[] = {
      {"blueprintConfig", WithBlueprintConfig("Gke"),
       "use blueprint in cluster spec. blueprintConfig is deprecated for GKE clusters",
       "ConvertFromHubInfraApiserverCluster: failed convertFrom"},
      {"vsphere blueprintConfig", WithBlueprintConfig("vmware_vsphere"),
       "use blueprint in cluster spec. blueprintConfig is deprecated for vsphere clusters",
       "ConvertFromHubInfraApiserverCluster: failed convertFrom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx;
    // A value to lose: the comparison with the earlier record would miss a reset if the record
    // started out empty.
    fx.v2rec.metadata.name = "earlier";
    const v2::Cluster before = fx.v2rec;
    fx.rec() = c.hub;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    // The type's error comes back unchanged in this direction, while the conversion to the hub
    // puts a prefix before it.
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_TRUE(fx.Logged(c.log));
    // The conversion fills a local record and moves it into the wrapper as its last step, so a
    // failure leaves the stored one whole. The conversion to the hub differs: it writes as it
    // goes.
    EXPECT_EQ(fx.v2rec, before);
  }

  // A wrapper without the v2 record cannot take a GKE cluster.
  {
    Fixture fx;
    fx.wrapper.InfraApisrvObject = nullptr;
    fx.rec() = HubOf("Gke");
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "internal error: convertor invoked with nil pointer");
    // The error text is the same as for a missing convertor, so only the log line tells the two
    // apart.
    EXPECT_TRUE(fx.Logged("ConvertFromHubInfraApiserverCluster: convertor invoked with nil InfraApisrvObject"));
  }
  // Called directly: another type, another kind, no convertor.
  {
    Fixture fx;
    const v2::Cluster before = fx.v2rec;
    Rec aks = HubOf("aks");
    auto r = ConvertFromHubInfraApiserverCluster(&aks, fx.Conv(), fx.logger);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "unsupported cluster type");
    EXPECT_TRUE(fx.Logged("ConvertFromHubInfraApiserverCluster: only GKE cluster type is supported"));
    EXPECT_TRUE(fx.Logged("\"input cluster type\":\"aks\""));
    EXPECT_EQ(fx.v2rec, before);

    hub::infra::Gateway other;
    // The hub object is checked before the convertor, so the bound convertor passed here plays no
    // part in the failure.
    r = ConvertFromHubInfraApiserverCluster(other, fx.Conv(), fx.logger);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "internal error: could not cast src to hub cluster");
    EXPECT_TRUE(fx.Logged("ConvertFromHubInfraApiserverCluster: could not cast src to hub cluster"));

    hub::infra::Cluster cluster;
    r = ConvertFromHubInfraApiserverCluster(cluster, nullptr, fx.logger);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "internal error: convertor invoked with nil pointer");
    EXPECT_TRUE(fx.Logged("ConvertFromHubInfraApiserverCluster: convertor invoked with nil pointer"));
  }
}

TEST(InfraApiserverCluster, FromHubWithoutSpecOrMetadata) {
  // Without spec: only apiVersion, kind and name are stored.
  {
    Fixture fx;
    fx.v2rec = StoredOf(v2::ClusterType::Gke);
    Rec h = HubOf("Gke");
    h.spec.reset();
    // An absent spec skips the type lookup and the type's conversion, so this succeeds instead of
    // failing as an unsupported type.
    ASSERT_TRUE(ConvertFromHubInfraApiserverCluster(&h, fx.Conv(), fx.logger));
    v2::Cluster want;
    want.typeMeta.apiVersion = "infra.plexora/v2";
    want.typeMeta.kind = "Cluster";
    want.metadata.name = "c2";
    // Comparing whole records shows that the id, labels, annotations, project and cluster type
    // from StoredOf are all gone.
    EXPECT_EQ(fx.v2rec, want);
  }
  // Without metadata: the vSphere conversion fills the record, named "".
  {
    Fixture fx;
    Rec h = HubOf("Vmware_vsphere");
    h.metadata.reset();
    ASSERT_TRUE(ConvertFromHubInfraApiserverCluster(&h, fx.Conv(), fx.logger));
    EXPECT_EQ(fx.v2rec.metadata.name, "");
    EXPECT_EQ(fx.v2rec.typeMeta.kind, "Cluster");
    // The shared code first sets "infra.plexora/v2" and the vSphere conversion then overwrites it,
    // so the type's conversion has to run after the defaults are set.
    EXPECT_EQ(fx.v2rec.typeMeta.apiVersion, "infra.plexora/v3");
    EXPECT_EQ(fx.v2rec.spec.clusterType, v2::ClusterType::Vmware_vsphere);
  }
}

}  // namespace infraapiserver_cluster_test
}  // namespace tkctl::hub::storage::infra
