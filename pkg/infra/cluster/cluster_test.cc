// The cluster REST client against the fake platform: the request each operation sends (method,
// path with its query, body), the look-up fallbacks, paging, and the error texts callers test.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include "utils/json/nlohmann.h"

#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/log/redact.h"
#include "pkg/infra/cluster/register.h"

namespace tkctl::cluster {
namespace {

using nlohmann::json;
using testing::EdgeTest;

// Seeds project p1 with three clusters whose types lead to different behaviour: c1 is imported, g1
// is a Gke cluster that goes by the v2 road, and e1 is an EKS cluster with a config file on the
// edge road. The expected paths below rely on their ids.
class ClusterRestTest : public EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::PutEdgeCluster(server, "p1",
                                 {{"name", "c1"},
                                  {"id", "k5d0x2y"},
                                  {"project_id", "p1"},
                                  {"cluster_type", "imported"},
                                  {"labels", {{"env", "qa"}}},
                                  {"bootstrap_base64", "a2luZDogTmFtZXNwYWNl"}});
    fakeplatform::PutEdgeCluster(server, "p1",
                                 {{"name", "g1"}, {"id", "m2k9w1q"}, {"project_id", "p1"}, {"cluster_type", "Gke"}});
    fakeplatform::PutEdgeCluster(server, "p1",
                                 {{"name", "e1"},
                                  {"id", "q8z1r4t"},
                                  {"project_id", "p1"},
                                  {"cluster_type", "aws-eks"},
                                  {"config_file", "kind: ClusterConfig\n"}});
  }
  // Reads c1 through the client, so the record has the shape a real caller would hold. A failed
  // read is recorded and an empty record returned, so the calling test carries on. The read itself
  // lands in the server's journal.
  models::ClusterDetails C1() {
    auto c = GetCluster(Cfg(), "c1", "p1", "");
    EXPECT_TRUE(c) << c.error().Text();
    return c.value_or(models::ClusterDetails{});
  }
};

// One row of the request table. The texts are plain pointers, so a body built at run time has to
// outlive the row. A null body means it is not compared, which differs from "", where the request
// must have none.
struct Case {
  const char* name;
  std::function<bool()> call;
  const char* method;
  const char* target;  // path and query as sent
  const char* body;    // JSON; "" for none
};

TEST_F(ClusterRestTest, EachOperationSendsItsRequest) {
  // Five placeholders stand for the provision parameters that differ between the import forms; the
  // rest of the body is common to them.
  const char* import_body =
      R"({"name":"n","description":"","provision_params":{"environmentProvider":"%s","kubernetesProvider":"%s","provisionEnvironment":"%s","provisionPackageType":"","provisionType":"%s","state":"%s"},"cluster_type":"imported","edge_provider_params":{"params":""},"cluster_blueprint":"bp","cluster_blueprint_version":"v1","metro":{"name":"loc"},"labels":{}})";
  auto import = [&](const char* env, const char* k8s, const char* where, const char* type, const char* state) {
    std::string body = import_body;
    // Each pass replaces the first placeholder still left, so the values land from left to right:
    // "AZURE" becomes the environment provider, "AKS" the Kubernetes provider, and so on.
    for (const char* v : {env, k8s, where, type, state}) body.replace(body.find("%s"), 2, v);
    return body;
  };
  // These strings stay in named locals because the table keeps only their c_str() pointers.
  std::string plain = import("", "", "", "", ""), aks = import("AZURE", "AKS", "CLOUD", "CREATE", "PROVISION"),
              gke = import("GCP", "GKE", "CLOUD", "CREATE", "PROVISION"),
              openshift = import("", "OPENSHIFT", "ONPREM", "IMPORT", "PROVISION");
  // Fetched ahead of the loop so that its GET is not among the requests a case is judged by. The
  // cases that need it capture it by reference.
  models::ClusterDetails c1 = C1();
  std::vector<Case> cases = {
      {"import", [this] { return NewImportCluster(Cfg(), "n", "bp", "loc", "p1", "v1").has_value(); }, "POST",
       "/edge/v1/projects/p1/edges/", plain.c_str()},
      {"import aks", [this] { return NewImportClusterAKS(Cfg(), "n", "bp", "loc", "p1", "v1").has_value(); },
       "POST", "/edge/v1/projects/p1/edges/", aks.c_str()},
      {"import gke", [this] { return NewImportClusterGKE(Cfg(), "n", "bp", "loc", "p1", "v1").has_value(); },
       "POST", "/edge/v1/projects/p1/edges/", gke.c_str()},
      {"import openshift",
       [this] { return NewImportClusterOpenshift(Cfg(), "n", "bp", "loc", "p1", "v1").has_value(); }, "POST",
       "/edge/v1/projects/p1/edges/", openshift.c_str()},
      {"import pelvo",
       [this] {
         // Blueprint and version are empty here, and the expected body has neither key, in
         // contrast to the "bp" and "v1" of the cases above.
         return NewImportClusterPELVO(Cfg(), "n", "", "loc", "p1", {{{"HostPath", "local"}}, "v1.28", "ubuntu", "local"},
                                      "")
             .has_value();
       },
       "POST", "/edge/v1/projects/p1/edges/",
       R"({"name":"n","description":"","provision_params":{"environmentProvider":"","kubernetesProvider":"PELVO","provisionEnvironment":"ONPREM","provisionPackageType":"LINUX","provisionType":"CREATE","state":"CONFIG"},"cluster_type":"manual","edge_provider_params":{"params":""},"metro":{"name":"loc"},"labels":{},"provision_k8s":"v1.28","provision_os":"ubuntu","default_storage_class":"local","storage_class_map":{"HostPath":"local"}})"},
      {"pelvo configuration",
       [this] {
         // Only the name, id and project are filled. The last two make up the path, and the null
         // body in this row leaves the serialised record unchecked.
         models::Edge e;
         e.EdgeData.Name = "bm";
         e.EdgeData.Id = "k5d0x2y";
         e.EdgeData.ProjectId = "p1";
         return NewImportClusterPELVOConfig(Cfg(), e).has_value();
       },
       "PUT", "/edge/v1/projects/p1/edges/k5d0x2y/", nullptr},
      {"list with selector", [this] { return ListClusters(Cfg(), "p1", "env=qa", 5, 2, "ua").has_value(); }, "GET",
       "/edge/v1/projects/p1/edges/?limit=5&offset=2&l=env%3Dqa&user_agent=ua", ""},
      {"by id", [this] { return GetClusterWithEdgeID(Cfg(), "k5d0x2y", "p1", "").has_value(); }, "GET",
       "/edge/v1/projects/p1/edges/k5d0x2y/?user_agent=", ""},
      {"conditions", [this] { return GetEdgeReconcilerConditions(Cfg(), "k5d0x2y", "p1").has_value(); }, "GET",
       "/edge/v1/projects/p1/edges/k5d0x2y/conditions/", ""},
      {"update terraform", [&] { return UpdateCluster(Cfg(), c1, "terraform").has_value(); }, "PUT",
       "/edge/v1/projects/p1/edges/k5d0x2y/?user_agent=terraform", nullptr},
      {"update other agent", [&] { return UpdateCluster(Cfg(), c1, "TKCTL/1").has_value(); }, "PUT",
       "/edge/v1/projects/p1/edges/k5d0x2y/", nullptr},
      {"publish", [this] { return PublishClusterBlueprint(Cfg(), "c1", "p1", false).has_value(); }, "POST",
       "/v2/scheduler/project/p1/cluster/c1/blueprint/publish", "null"},
      {"publish forced", [this] { return PublishClusterBlueprint(Cfg(), "c1", "p1", true).has_value(); }, "POST",
       "/v2/scheduler/project/p1/cluster/c1/blueprint/publish", R"({"Metadata":{"ForceSync":true}})"},
      {"fleet add", [this] { return AddClustersToFleet(Cfg(), "f", "env=qa", "p1").has_value(); }, "POST",
       "/v2/scheduler/project/p1/addclusterstofleet", R"({"fleet":"f","selector":"env=qa"})"},
      {"fleet remove", [this] { return RemoveClustersFromFleet(Cfg(), "f", "env=qa", "p1").has_value(); }, "POST",
       "/v2/scheduler/project/p1/removeclustersfromfleet", R"({"fleet":"f","selector":"env=qa"})"},
      {"alerts", [&] { return UpdateClusterAlertNotification(Cfg(), c1, true, false).has_value(); }, "PUT",
       "/event/v1/cluster/k5d0x2y/alertconfig",
       R"({"metadata":{"name":"Cluster Alert Config","displayName":"Alert Configuration for Cluster k5d0x2y"},"childOverrideAllowed":false,"settings":{"alertsEnabled":"true"}})"},
      {"share all",
       [this] {
         // Three project ids are passed with mode "ALL" on purpose: the expected body has an empty
         // list, which shows that they are dropped.
         return AssignClusterToProjects(Cfg(), "k5d0x2y", "p1", "ALL", {"a", "b", "c"}, "", "").has_value();
       },
       "POST", "/edge/v1/projects/p1/edges/k5d0x2y/assignprojects/?user_agent=&cluster_sharing_external=",
       R"({"projects":[],"shareMode":"ALL"})"},
      {"share custom",
       [this] {
         // With "CUSTOM" the ids do get through, each in an object of its own and in the order
         // given.
         return UnassignClusterFromProjects(Cfg(), "k5d0x2y", "p1", "CUSTOM", {"a", "b"}, "", "").has_value();
       },
       "POST", "/edge/v1/projects/p1/edges/k5d0x2y/unassignprojects/?user_agent=&cluster_sharing_external=",
       R"({"projects":[{"project_id":"a"},{"project_id":"b"}],"shareMode":"CUSTOM"})"},
      {"convert eks",
       [this] { return ConvertClusterToManaged(Cfg(), "k5d0x2y", "src", "us-west-2", "p1", "prov", "iam").has_value(); },
       "PATCH", "/edge/v1/projects/p1/edges/k5d0x2y/converttomanaged/",
       R"({"provider_id":"prov","region":"us-west-2","source_cluster":"src","resource_group":"","skip_import_resources":"iam"})"},
      {"convert aks",
       [this] { return ConvertAKSClusterToManaged(Cfg(), "k5d0x2y", "src", "rg", "p1", "prov").has_value(); }, "PATCH",
       "/edge/v1/projects/p1/edges/k5d0x2y/converttomanaged/",
       R"({"provider_id":"prov","region":"","source_cluster":"src","resource_group":"rg"})"},
      {"delete forced", [this] { return DeleteCluster(Cfg(), "c1", "p1", true, "ua").has_value(); }, "DELETE",
       "/edge/v1/projects/p1/edges/k5d0x2y/?user_agent=ua&force=true", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a call that sends nothing could be judged by the request of the case before
    // it.
    server.ClearJournal();
    EXPECT_TRUE(c.call());
    // Only the last request is compared. An operation such as the forced deletion looks the
    // cluster up first, and those GETs are passed over.
    auto r = Last();
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(Target(r), c.target);
    EXPECT_TRUE(r.signature_ok);
    if (c.body == nullptr) continue;
    if (std::string(c.body).empty()) {
      EXPECT_EQ(r.body, "");
    } else {
      // The first comparison ignores key order, so a failure there means wrong content. The second
      // compares the exact compact text and so catches keys that are right but out of order.
      EXPECT_EQ(json::parse(r.body), json::parse(c.body)) << r.body;
      EXPECT_EQ(r.body, nlohmann::ordered_json::parse(c.body).dump()) << "key order";
    }
  }
}

TEST_F(ClusterRestTest, ReadsRecordsAndTheirParts) {
  auto labels = GetClusterlabels(Cfg(), "c1", "p1");
  ASSERT_TRUE(labels) << labels.error().Text();
  EXPECT_EQ(*labels, (std::map<std::string, std::string>{{"env", "qa"}}));  // "Metadata"/"Labels" in any case

  auto bootstrap = GetBootstrapFile(Cfg(), "c1", "p1");
  ASSERT_TRUE(bootstrap);
  EXPECT_EQ(*bootstrap, "kind: Namespace");
  // The error names "cluster bootstrap" as the type, not "cluster", even though it is the cluster
  // that does not exist.
  EXPECT_EQ(GetBootstrapFile(Cfg(), "nope", "p1").error().Text(),
            "could not complete operation get on resource nope of type cluster bootstrap");

  auto eks = GetClusterConfig(Cfg(), "e1", "p1");
  ASSERT_TRUE(eks) << eks.error().Text();
  EXPECT_EQ(*eks, "kind: ClusterConfig\n");
  // The name was resolved to the id q8z1r4t first, and the file then fetched by that id.
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/edges/q8z1r4t/configfile/");

  // The Gke road reads from a v2 record, which the fixture does not seed. Its config is stored
  // encoded and has to come back as plain text, while the EKS file above is stored plain.
  fakeplatform::PutV2Cluster(server, "p1",
                             {{"metadata", {{"name", "g1"}}}, {"spec", {{"config", "a2luZDogR2tlCg=="}}}});
  auto gke = GetClusterConfig(Cfg(), "g1", "p1");
  ASSERT_TRUE(gke) << gke.error().Text();
  EXPECT_EQ(*gke, "kind: Gke\n");
  EXPECT_EQ(Last().path, "/v2/infra/project/p1/cluster/g1");
  auto v2 = GetGkeCluster(Cfg(), "g1", "p1");
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->metadata.name, "g1");

  // The type must be one of the seven exactly.
  for (std::string type : {"imported", "gke"}) {
    // "gke" differs from the accepted "Gke" only in case, so it shows that the comparison is
    // exact; "imported" is simply a type with no config to fetch.
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "t"}, {"id", "t1"}, {"cluster_type", type}});
    auto r = GetClusterConfig(Cfg(), "t", "p1");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "operation valid only on EKS, AKS, PELVO, vSphere and Gke clusters");
  }
}

TEST_F(ClusterRestTest, GetClusterFallsBackToTheListAndNamesAMissingCluster) {
  // The look-up by name fails: the whole list is searched.
  server.Script("GET", "/edge/v1/projects/p1/edges/", fakeplatform::Response::Text(500, "boom"));
  // The scripted 500 meets the look-up by name, yet the call succeeds because the second GET, for
  // the list, is answered normally.
  auto c = GetCluster(Cfg(), "g1", "p1", "");
  ASSERT_TRUE(c) << c.error().Text();
  EXPECT_EQ(c->ID, "m2k9w1q");
  auto seen = Seen("GET");
  // An ASSERT rather than an EXPECT, since the lines below index into the vector.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(Target(seen[0]), "/edge/v1/projects/p1/edges/?name=g1&user_agent=");
  // The fallback asks for up to 10000 clusters in one page and does not send the name, so the
  // match is made on the client's side.
  EXPECT_EQ(Target(seen[1]), "/edge/v1/projects/p1/edges/?limit=10000&offset=0&user_agent=");

  // Nothing is scripted now: a name that neither the look-up nor the list knows gives the "not
  // found" text, not a server error.
  auto none = GetCluster(Cfg(), "zz", "p1", "");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "resource zz of type cluster not found");

  server.ClearJournal();
  // A negative limit is refused locally. The journal was cleared just before, so its being empty
  // afterwards proves that no request went out.
  auto neg = ListClusters(Cfg(), "p1", "", -1, 0, "");
  ASSERT_FALSE(neg);
  EXPECT_EQ(neg.error().Text(), "provided limit (-1) or offset (0) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(ClusterRestTest, ListsPastTenThousandWithOneMoreRequest) {
  int calls = 0;
  // Every reply claims 10001 clusters but carries just one, named x1 and then x2, so the test
  // needs no large data to trigger a second page.
  server.Route("GET", "/edge/v1/projects/big/edges/",
               [&](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 ++calls;
                 return fakeplatform::Response::Json(
                     200, {{"count", 10001}, {"results", {{{"name", "x" + std::to_string(calls)}}}}});
               });
  auto all = ListAllClusters(Cfg(), "big", "", "");
  ASSERT_TRUE(all) << all.error().Text();
  // One cluster from each reply: the pages are joined and the second does not replace the first.
  ASSERT_EQ(all->size(), 2u);
  auto seen = Seen("GET");
  ASSERT_EQ(seen.size(), 2u);
  // The second request starts after the first 10000 and uses the reported total as its limit,
  // which is more than enough for the one cluster left.
  EXPECT_EQ(seen[1].query, "limit=10001&offset=10000&user_agent=");

  // Exactly 10000: one request.
  server.ClearJournal();
  // The boundary case: a count of 10000 fits in the first page, so a second request would be
  // wasted.
  server.Route("GET", "/edge/v1/projects/full/edges/",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 return fakeplatform::Response::Json(200, {{"count", 10000}, {"results", json::array()}});
               });
  ASSERT_TRUE(ListAllClusters(Cfg(), "full", "", ""));
  EXPECT_EQ(Seen("GET").size(), 1u);

  server.Script("GET", "/edge/v1/projects/p1/edges/", fakeplatform::Response::Text(500, "down"));
  // The two spaces come from the empty resource name, as a listing has no single cluster to name.
  // The server's "down" is not part of the text.
  EXPECT_EQ(ListClusters(Cfg(), "p1", "", 1, 0, "").error().Text(),
            "could not complete operation list on resource  of type cluster");
}

// A listing read lazily, item by item, reads what the list record reads from the whole reply:
// the same count and clusters, and the same error (on the page, or on the item that holds it).
TEST(ClusterListingTest, ItemByItemAgreesWithTheWholeList) {
  const std::string item = R"({"name":"a","id":"k1","nodes":[{"name":"n1"},{"name":"n2"},{"name":"n3"}],)"
                           R"("projects":[{"project_id":"p2"}],"labels":{"x":"y"}})";
  // Well-formed pages come with odd ones: keys in another order or case, a null or missing list, a
  // repeated key, values of the wrong type, trailing text and a reply that is cut short.
  const std::vector<std::string> replies = {
      R"({"count":2,"results":[)" + item + R"(,{"name":"b","cluster_type":"Gke"}]})",
      R"({"results":[)" + item + R"(],"count":7})",  // the count after the clusters
      R"({"Results":[{"name":"folded"}],"COUNT":1})",  // keys matched without regard to case
      R"({"count":1,"results":null})",
      R"({"count":1})",
      R"({"count":0,"results":[]} )",
      R"({"count":2,"results":[{"name":"a"}],"results":[{"name":"b"},null]})",  // the last one counts
      R"({"count":"2","results":[]})",
      R"({"count":2,"results":{}})",
      R"({"count":2,"results":[{"name":"a"},{"name":5},{"name":"c"}]})",
      R"({"count":2,"results":[{"name":"a"},{"nodes":{}}]})",
      R"({"count":2,"results":[]} x)",
      R"([{"name":"a"}])",
      R"({"count":2,"results":[{"name":"a"})",
  };
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply);
    models::ClusterList whole;
    // Decoding the whole reply at once is the yardstick; no expected results are written out, so
    // both readers have to agree on each reply.
    auto expected = whole.UnmarshalJSON(reply);
    ClusterListing listing;
    auto count = listing.AddPage(reply);
    std::optional<std::string> error;
    std::vector<std::string> read;
    // The lazy reader may object to the page as a whole or only to a single item. Both outcomes
    // land in the same variable, so the comparison below need not know which it was.
    if (!count) {
      error = count.error().Text();
    } else {
      // The loop stops at the first failing item, so the error kept is the first one. In a list of
      // three where the second cannot be read, the third is never tried.
      for (size_t i = 0; i < listing.size() && !error; ++i) {
        models::ClusterDetails c;
        if (auto r = listing.Read(i, c); !r) error = r.error().Text();
        else read.push_back(c.MarshalJSON().value());
      }
    }
    if (!expected) {
      ASSERT_TRUE(error.has_value());
      // The lazy reader's text has to be the whole decoder's text behind a fixed prefix. Clusters
      // read before the error are not compared.
      EXPECT_EQ(*error, "there was an error while unmarshalling: " + expected.error().Text());
      continue;
    }
    ASSERT_FALSE(error.has_value()) << *error;
    // The count is the number the reply states, not the number of items: a page may say 7 and hold
    // one cluster.
    EXPECT_EQ(*count, whole.Count);
    std::vector<std::string> all;
    for (const auto& c : whole.Results) all.push_back(c.MarshalJSON().value());
    // Clusters are compared by their serialised text, which covers the nested nodes, projects and
    // labels without a field-by-field check.
    EXPECT_EQ(read, all);
  }
}

TEST_F(ClusterRestTest, DeletionTakesTheRoadOfTheClusterType) {
  // Forcing is refused for a Gke cluster. The look-up has already run by then, so the check below
  // is for DELETE requests alone, not for an empty journal.
  auto gke = DeleteCluster(Cfg(), "g1", "p1", true, "");
  ASSERT_FALSE(gke);
  EXPECT_EQ(gke.error().Text(), "force flag not supported yet");
  EXPECT_TRUE(Seen("DELETE").empty());

  // The v2 road deletes a v2 record, so one is added before the unforced attempt.
  fakeplatform::PutV2Cluster(server, "p1", {{"metadata", {{"name", "g1"}}}});
  ASSERT_TRUE(DeleteCluster(Cfg(), "g1", "p1", false, ""));
  EXPECT_EQ(Target(Last()), "/v2/infra/project/p1/cluster/g1");

  server.Script("DELETE", "/edge/v1/projects/p1/edges/k5d0x2y/", fakeplatform::Response::Text(500, "no"));
  // Neither the cluster's name nor the server's "no" shows in the text: deletion reports only the
  // general failure.
  EXPECT_EQ(DeleteCluster(Cfg(), "c1", "p1", false, "").error().Text(),
            "could not complete operation delete on resource  of type cluster");

  models::ClusterDetails c1 = C1();
  server.Script("PUT", "/edge/v1/projects/p1/edges/k5d0x2y/", fakeplatform::Response::Text(500, "bad state"));
  // An update, in contrast, names the cluster and carries the server's status and text as the
  // reason.
  EXPECT_EQ(UpdateCluster(Cfg(), c1, "").error().Text(),
            "could not complete operation update on resource c1 of type cluster\n"
            "Reason: server error [return code: 500]: bad state");
}

// The calls sign with the configuration they are given, never with the process-wide one: here
// that one holds a key the platform refuses.
TEST_F(ClusterRestTest, CallsSignWithTheConfigurationTheyAreGiven) {
  // This has to be a copy: a reference would see the stale key set on the next line, and the test
  // could no longer tell the two configurations apart.
  const config::Config given = Cfg();
  Cfg().APIKey = "stale-key";
  auto found = GetCluster(given, "c1", "p1", "");
  ASSERT_TRUE(found) << found.error().Text();
  ASSERT_TRUE(GetClusterConfig(given, "e1", "p1"));
  ASSERT_TRUE(AddClustersToFleet(given, "f", "env=qa", "p1"));
  ASSERT_TRUE(UpdateCluster(given, *found, ""));
  // Guards the loop below, which would pass without checking anything if no request had been
  // recorded.
  ASSERT_FALSE(server.Journal().empty());
  // The journal also holds the look-ups made inside these operations, so a helper that fell back
  // to the process-wide key would be caught as well.
  for (const auto& r : server.Journal()) EXPECT_EQ(r.Header("X-Tovik-Api-Keyid"), "test-api-key") << r.target;
}

// Names that hold separators reach the platform percent-encoded, so that they name one
// resource and cannot change which one; a name that is ".." is refused before it is sent.
TEST_F(ClusterRestTest, NamesArePercentEncodedInPathsAndQueries) {
  (void)GetClusterlabels(Cfg(), "a/b c", "p 1");
  // The slash inside the name becomes %2F and so stays within one segment; the space becomes %20.
  EXPECT_EQ(Last().path, "/v2/scheduler/project/p%201/cluster/a%2Fb%20c");
  (void)GetCluster(Cfg(), "../x&y", "p1", "");
  // Index 0 is the GET for the labels above, and index 1 the look-up by name. In the query "&"
  // becomes %26, so it cannot start another field.
  EXPECT_EQ(Seen("GET").at(1).query, "name=..%2Fx%26y&user_agent=");
  const size_t sent = server.Journal().size();
  auto dots = GetClusterWithEdgeID(Cfg(), "..", "p1", "");
  EXPECT_FALSE(dots);
  // An unchanged journal size shows that the refusal came before sending, not from the platform.
  EXPECT_EQ(server.Journal().size(), sent);
}

TEST_F(ClusterRestTest, VsphereCreationProvisionsTheNewRecord) {
  // The sink discards its lines, as this test does not look at log output.
  log::Logger quiet([](std::string_view) {}, [] { return 0LL; });
  auto rec = NewVsphereCluster(Cfg(), "a2luZDogVnNwaGVyZQ==", "p1", quiet);
  ASSERT_TRUE(rec) << rec.error().Text();
  // The caller supplies no name: it comes from the platform's reply and is then used in the path
  // of the provisioning request.
  EXPECT_EQ(rec->metadata.name, "vsphere-1");
  auto posts = Seen("POST");
  ASSERT_EQ(posts.size(), 2u);
  // The config text is passed on exactly as given, without being encoded a second time.
  EXPECT_EQ(json::parse(posts[0].body),
            json::parse(R"({"spec":{"clusterType":"Vmware_vsphere","config":"a2luZDogVnNwaGVyZQ=="}})"));
  EXPECT_EQ(posts[1].path, "/v2/infra/project/p1/cluster/vsphere-1/provisioncluster");
  // The body is the new record's metadata in its record's JSON form.
  EXPECT_EQ(json::parse(posts[1].body),
            json::parse(R"({"name":"vsphere-1","createdAt":"0001-01-01T00:00:00Z","id":"","namespaces":null})"));
}

TEST_F(ClusterRestTest, PowerInfoComesFromTheTypedRoad) {
  server.Route("GET", "/apis/infra.plexora/v3/projects/alpha/clusters/c1/powermanagement",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                 // The route itself refuses a wrong key, so the success below also proves that
                 // this road sends the key in X-Api-Key, a different header from the one checked
                 // for the REST calls above.
                 if (req.Header("X-Api-Key") != "test-api-key") return fakeplatform::Response::Text(401, "");
                 return fakeplatform::Response::Json(200, {{"status", "CLUSTER_STOP_COMPLETE"}});
               });
  auto info = GetClusterPowerInfo(Cfg(), false, "c1", "alpha");
  ASSERT_TRUE(info) << info.error().Text();
  EXPECT_EQ(info->Status, "CLUSTER_STOP_COMPLETE");
  server.Route("GET", "/apis/infra.plexora/v3/projects/alpha/clusters/c2/powermanagement",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 return fakeplatform::Response::Text(200, "");
               });
  // A 200 with no body is treated as an error of its own, so the caller does not get a record with
  // a blank status.
  EXPECT_EQ(GetClusterPowerInfo(Cfg(), false, "c2", "alpha").error().Text(), "empty response from GetClusterPowerInfo");
}

// A cluster record handed to the logger, in any call form, is written with every secret
// blanked.
TEST(RedactTest, LoggedClusterRecordsBlankEverySecret) {
  // The secrets sit in different places: two top-level fields, a token two levels down and an
  // entry in the settings map, where only the key hints at what the value is.
  models::ClusterDetails c;
  c.Name = "c1";
  c.Cert = "-----BEGIN CERTIFICATE-----abc";
  c.Passphrase = "hunter2";
  c.Cluster.ClusterStatus.Token = "tok-123";
  c.Settings["proxy_password"] = "pw-9";
  std::vector<std::string> lines;
  log::Logger logger([&](std::string_view l) { lines.emplace_back(l); }, [] { return std::int64_t{0}; });
  // The calls below log at debug level, and the count of four lines depends on their being
  // written.
  logger.SetLevel(log::Level::kDebug);
  logger.Debugf("Response from cluster GET request: %s", c);
  logger.Debug(c);
  logger.Debugw("cluster", "record", c);
  // This passes finished JSON text instead of the record, so blanking cannot depend on the
  // argument's type alone.
  logger.Debug(*c.MarshalJSON());
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    for (const char* secret : {"BEGIN CERTIFICATE", "hunter2", "tok-123", "pw-9"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    }
    // Keeps the test from passing because the record was dropped altogether: the harmless name
    // must still be readable.
    EXPECT_NE(line.find(R"(c1)"), std::string::npos) << line;
  }
  // Blanking replaces the value but keeps its key, so a reader can see that a certificate was set.
  EXPECT_NE(lines[0].find(R"("cert":"[redacted]")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("name":"c1")"), std::string::npos) << lines[0];
  // Text that does not parse has no keys to go by, so none of it is shown, just its length: "not
  // json, cert=abc" is 18 bytes.
  EXPECT_EQ(log::RedactJSON("not json, cert=abc"), "<18 bytes, not JSON>");
  // The keys vary in case and style, and in several the telling word is only part of the name, as
  // in ca_cert and proxyAuth.
  for (const char* key :
       {"cert", "Passphrase", "api_secret", "ssh_private_key", "kubeconfig", "proxyAuth", "ca_cert"}) {
    EXPECT_TRUE(log::IsSecretKey(key)) << key;
  }
  // The other side of the rule: ordinary keys must not match, or the logs would lose the fields
  // needed to follow a cluster.
  for (const char* key : {"name", "status", "provision", "cluster_type"}) EXPECT_FALSE(log::IsSecretKey(key)) << key;
}

}  // namespace
}  // namespace tkctl::cluster
