// The EKS feature clients against the fake platform: each request with its body and success
// line, the IAM service account update that keeps what it does not change, and the two
// identity migrations followed under a virtual clock to their end, failure or time limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "pkg/infra/accessentry/accessentry.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/clusterlogging/clusterlogging.h"
#include "pkg/infra/eksaddon/eksaddon.h"
#include "pkg/infra/eksupgradeinsights/eksupgradeinsights.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/podidentityassociation/podidentityassociation.h"
#include "tests/fakeplatform/nodegroup_road.h"

namespace tkctl {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The stored config that the service account update reads: two YAML documents, with the service
// accounts in the second. Both entries are called sa1. The first has no namespace and is the one
// found under "default"; the second is in "other" and has neither a boundary nor tags. The update
// test relies on these differences, so a change here changes its expected payloads.
constexpr char kEksConfig[] =
    "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: eks1\n---\n"
    "apiVersion: eksctl.io/v1alpha5\nkind: ClusterConfig\niam:\n  serviceAccounts:\n"
    "  - metadata:\n      name: sa1\n    attachPolicyARNs: [arn:old]\n    permissionsBoundary: arn:boundary\n"
    "    tags: {team: a}\n    attachPolicy: {Version: \"2012-10-17\"}\n"
    "  - metadata:\n      name: sa1\n      namespace: other\n";

// Each test starts with eks1 stored in project p1 under the id e1, with an empty provisioning
// status. Tests then change what the look-ups answer in one of two ways: PutCluster changes the
// stored record, while Status builds a reply to be scripted for a limited number of look-ups.
class EksFeatureTest : public cluster::testing::EdgeTest {
 protected:
  // The base set-up runs first because the lines after it already use the server.
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallNodeGroupRoad(server);
    PutCluster("");
  }
  // Stores eks1 with the given provisioning status, and a second call changes the status for the
  // look-ups that follow. The comment "quota" is the reason that a failed migration is expected to
  // print.
  void PutCluster(const std::string& status) {
    fakeplatform::PutEdgeCluster(server, "p1",
                                 {{"name", "eks1"},
                                  {"id", "e1"},
                                  {"cluster_type", "aws-eks"},
                                  {"config_file", kEksConfig},
                                  {"provision", {{"status", status}, {"comments", "quota"}}}});
  }
  // The cluster record the platform answers a look-up with, in a provisioning state.
  fakeplatform::Response Status(const std::string& status) {
    // Unlike the stored record this reply has no config_file, so it suits look-ups that need only
    // the id or the status, not the service account update.
    return fakeplatform::Response::Json(200, {{"name", "eks1"},
                                              {"id", "e1"},
                                              {"cluster_type", "aws-eks"},
                                              {"provision", {{"status", status}, {"comments", "quota"}}}});
  }

  log::Logger& logger = log::GetLogger();
  // Output adds up over the calls of one test, so a test that checks the whole text of a later
  // call empties it first.
  std::ostringstream out;
};

TEST_F(EksFeatureTest, WritingOperationsSendTheirBodiesAndConfirm) {
  const std::string edge = "/edge/v1/projects/p1/edges/e1/";
  struct Case {
    const char* name;
    // The lambdas capture by reference, so they must run while the locals of the test, such as
    // policy, are still in scope.
    std::function<utils::Result<void>()> call;
    std::string target;
    const char* body;  // "" for no body bytes
    const char* printed;
  };
  const json policy = {{"Version", "2012-10-17"}};
  const std::vector<Case> cases = {
      {"addon without settings",
       [&] { return eksaddon::Create(logger, Cfg(), "eks1", "vpc-cni", "", "", std::nullopt, false, false, out); },
       "POST " + edge + "addons", R"({"name":"vpc-cni","force":false,"wait":false})",
       "Request submitted successfully to create EKS Managed Addons.\n"},
      {"addon with an empty policy list",
       [&] {
         // An empty list is not the same as no list: here it is sent as "attachPolicyARNs":[],
         // while std::nullopt in the first case leaves the key out of the body.
         return eksaddon::Update(logger, Cfg(), "eks1", "vpc-cni", "v1.2", "arn:r", std::vector<std::string>{}, true,
                                 false, out);
       },
       "PUT " + edge + "addons",
       R"({"name":"vpc-cni","version":"v1.2","serviceAccountRoleARN":"arn:r","attachPolicyARNs":[],"force":true,"wait":false})",
       "Request submitted successfully to update EKS Managed Addon.\n"},
      {"addon delete", [&] { return eksaddon::Delete(logger, Cfg(), "eks1", "vpc-cni", true, out); },
       "DELETE " + edge + "addons", R"({"name":"vpc-cni","preserve":true})",
       "Request submitted successfully to delete EKS Managed Addon.\n"},
      {"service account create",
       [&] {
         // The empty boundary and the empty maps add no keys to the body, and the final true is
         // sent as roleOnly.
         return iamserviceaccount::Create(logger, Cfg(), "eks1", "sa2", "ns", {"arn:p"}, policy, "", {{"l", "1"}}, {},
                                          {}, true, out);
       },
       "POST " + edge + "iamserviceaccounts",
       R"([{"metadata":{"name":"sa2","namespace":"ns","labels":{"l":"1"}},"attachPolicyARNs":["arn:p"],"attachPolicy":{"Version":"2012-10-17"},"roleOnly":true}])",
       "Request submitted successfully to create IAM service account(s).\n"},
      {"service account delete", [&] { return iamserviceaccount::Delete(logger, Cfg(), "eks1", "sa2", "ns", out); },
       "DELETE " + edge + "iamserviceaccounts/ns/sa2", "",
       "Request submitted successfully to delete an IAM service account.\n"},
      {"mapping with an account only",
       [&] { return iamidentitymapping::Create(logger, Cfg(), "eks1", "", "", {}, "111", out); },
       "POST " + edge + "identitymappings", R"({"accounts":["111"]})",
       "map[accounts:[111]]\nRequest submitted successfully to create Identity Mapping(s).\n"},
      {"mapping with everything",
       [&] { return iamidentitymapping::Create(logger, Cfg(), "eks1", "arn:a", "u", {"g1", "g2"}, "111", out); },
       "POST " + edge + "identitymappings", R"({"arns":[{"arn":"arn:a","group":["g1","g2"],"username":"u"}],"accounts":["111"]})",
       "map[accounts:[111] arns:[map[arn:arn:a group:[g1 g2] username:u]]]\n"
       "Request submitted successfully to create Identity Mapping(s).\n"},
      {"mapping delete", [&] { return iamidentitymapping::Delete(logger, Cfg(), "eks1", "arn:a", "", out); },
       "DELETE " + edge + "identitymappings", R"({"arns":["arn:a"]})",
       "Request submitted successfully to delete an Identity mapping.\n"},
      {"logging off", [&] { return clusterlogging::Set(logger, Cfg(), "eks1", {}, out); },
       "PUT " + edge + "setclusterlogging/", R"({"enableTypes":[]})",
       "Request submitted successfully to set cluster logging.\n"},
  };
  for (const auto& c : cases) {
    // Journal and output are emptied for each case, so the checks below see only what this call
    // sent and printed.
    server.ClearJournal();
    out.str("");
    auto r = c.call();
    ASSERT_TRUE(r) << c.name << ": " << r.error().Text();
    EXPECT_THAT(Writes(), ElementsAre(c.target)) << c.name;
    // The body is compared as text, and ordered_json keeps the key order of the table. Plain json
    // would sort the keys, putting "force" before "name", and the comparison would fail. Last()
    // also requires the write to be the final request of the call.
    EXPECT_EQ(Last().body, *c.body ? nlohmann::ordered_json::parse(c.body).dump() : "") << c.name;
    EXPECT_EQ(out.str(), c.printed) << c.name;
  }

  // A failed request prints nothing.
  out.str("");
  // No cluster named nope is stored, so the look-up of its name fails and the success line is not
  // printed.
  auto missing = eksaddon::Delete(logger, Cfg(), "nope", "x", false, out);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "resource nope of type cluster not found");
  EXPECT_EQ(out.str(), "");
}

TEST_F(EksFeatureTest, ReadsPickTheirPaths) {
  // The reply is set for the addons path, and Get hands it back as compact JSON text. On failure
  // value_or gives an empty string, which fails the comparison instead of reading a missing value.
  fakeplatform::PutEksReply(server, "addons", json::array({{{"name", "vpc-cni"}}}));
  EXPECT_EQ(eksaddon::Get(logger, Cfg(), "eks1").value_or(""), R"([{"name":"vpc-cni"}])");
  struct Case {
    const char* name;
    const char* ns;
    bool status;
    const char* target;
  };
  // With a name but no namespace the path falls back to "default". With neither there is no path
  // segment at all, and the status flag becomes a query.
  const Case cases[] = {
      {"sa1", "ns", false, "iamserviceaccounts/ns/sa1"},
      {"", "ns", false, "iamserviceaccounts/ns"},
      {"sa1", "", false, "iamserviceaccounts/default/sa1"},
      {"", "", true, "iamserviceaccounts?status=true"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(iamserviceaccount::Get(logger, Cfg(), "eks1", c.name, c.ns, c.status)) << c.target;
    EXPECT_EQ(Target(Last()), std::string("/edge/v1/projects/p1/edges/e1/") + c.target);
  }
  ASSERT_TRUE(iamidentitymapping::Get(logger, Cfg(), "eks1", "arn:aws:iam::1:role/r"));
  // The ARN is one path segment.
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/edges/e1/identitymappings/arn%3Aaws%3Aiam%3A%3A1%3Arole%2Fr");

  // Both calls write to the same stream, so the check below expects their two lines in order. The
  // space in "i 1" comes back as %20.
  ASSERT_TRUE(eksupgradeinsights::GetInsights(Cfg(), false, "alpha", "eks1", out));
  ASSERT_TRUE(eksupgradeinsights::GetInsightDetails(Cfg(), false, "alpha", "eks1", "i 1", out));
  EXPECT_EQ(out.str(), "{\"items\":[{\"id\":\"i1\"}]}\n{\"cluster\":\"eks1\",\"id\":\"i%201\"}\n");
}

// The update carries the stored entry: the values given replace the stored ones and the
// others stay as they were.
TEST_F(EksFeatureTest, ServiceAccountUpdateKeepsWhatItDoesNotChange) {
  // Only the ARN list has a value, so arn:old becomes arn:new. The empty policy, boundary and tags
  // count as not given and leave the stored ones in place; they do not clear them.
  ASSERT_TRUE(iamserviceaccount::Update(logger, Cfg(), "eks1", "sa1", "default", {"arn:new"}, json::object(), "", {},
                                        out));
  EXPECT_THAT(Writes(), ElementsAre("PUT /edge/v1/projects/p1/edges/e1/iamserviceaccounts/default/sa1"));
  // Both sides are parsed, so key order does not matter here. The metadata has no namespace
  // because the stored entry has none, even though it was addressed as "default".
  EXPECT_EQ(json::parse(Last().body),
            json::parse(R"([{"metadata":{"name":"sa1"},"attachPolicyARNs":["arn:new"],"permissionsBoundary":"arn:boundary",
                              "tags":{"team":"a"},"attachPolicy":{"Version":"2012-10-17"}}])"));
  EXPECT_EQ(out.str(), "Request submitted successfully to update an IAM service account.\n");

  // Computes the payload without going through Update. The stored entry in "other" has no boundary
  // or tags, so the given ones are added, and the empty arguments add no keys.
  auto other = iamserviceaccount::computeUpdateServiceAccountPayload(Cfg(), "eks1", "p1", "sa1", "other",
                                                                     json::object(), {}, "arn:b2", {{"x", "y"}});
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, json::parse(R"([{"metadata":{"name":"sa1","namespace":"other"},"permissionsBoundary":"arn:b2",
                                     "tags":{"x":"y"}}])"));

  // Name and namespace must both match: sa1 exists twice, but not in kube-system.
  auto none =
      iamserviceaccount::computeUpdateServiceAccountPayload(Cfg(), "eks1", "p1", "sa1", "kube-system", {}, {}, "", {});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "service account not found");

  // A config with a single YAML document is refused with the number found, since the service
  // accounts are expected in a second one.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "eks2"}, {"id", "e2"}, {"cluster_type", "aws-eks"}, {"config_file", "kind: A\n"}});
  auto single =
      iamserviceaccount::computeUpdateServiceAccountPayload(Cfg(), "eks2", "p1", "sa1", "default", {}, {}, "", {});
  ASSERT_FALSE(single);
  EXPECT_EQ(single.error().Text(), "invalid number of YAML documents: 1");
}

TEST_F(EksFeatureTest, AccessEntryMigrationFollowsTheStatusToItsEnd) {
  const std::string lookups = "/edge/v1/projects/p1/edges/";
  // The scripted replies are used up in order. The unknown status in the middle must not end the
  // wait; only the completed one after it does.
  server.Script("GET", lookups, Status("MIGRATE_TO_ACCESS_ENTRY_INPROGRESS"));
  server.Script("GET", lookups, Status("SOMETHING_ELSE"));
  server.Script("GET", lookups, Status("CLUSTER_PROVISION_COMPLETE"));
  utils::FakeClock clock;
  auto r = accessentry::MigrateToAccessEntry(false, logger, Cfg(), "eks1", "API", clock, out);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(*r, "Completed");
  EXPECT_EQ(out.str(),
            "Migrating IAM identities to Access Entries............\nSuccessfully migrated IAM identities to Access Entries\n");
  using std::chrono::seconds;
  // The fake clock records the waits instead of sleeping: 5 seconds first, then 10 at a time, 35
  // in all.
  EXPECT_THAT(clock.sleeps, ElementsAre(seconds(5), seconds(10), seconds(10), seconds(10)));
  // This path uses the project and cluster names, alpha and eks1, where the edge paths use the ids
  // p1 and e1.
  EXPECT_THAT(Writes(), ElementsAre("POST /apis/infra.plexora/v3/projects/alpha/clusters/eks1/migratetoaccessentry"));
  // The start request is the first in the journal, so no look-up comes before it and the first
  // scripted reply goes to the status polling.
  EXPECT_EQ(json::parse(server.Journal().front().body), json::parse(R"({"targetAuthenticationMode":"API","approve":true})"));
}

TEST_F(EksFeatureTest, FailedMigrationsEndWithAnError) {
  server.Script("GET", "/edge/v1/projects/p1/edges/", Status("MIGRATE_TO_ACCESS_ENTRY_FAILED"));
  utils::FakeClock clock;
  auto r = accessentry::MigrateToAccessEntry(false, logger, Cfg(), "eks1", "API", clock, out);
  ASSERT_FALSE(r);
  EXPECT_THAT(out.str(), ::testing::EndsWith("Failed to migrate IAM identities to Access Entries: quota"));

  // Drops the text of the first migration, because the check below compares the whole output.
  out.str("");
  // The first record answers the look-up before the start request.
  server.Script("GET", "/edge/v1/projects/p1/edges/", Status("MIGRATE_TO_POD_IDENTITY_INPROGRESS"), 2);
  // With the two replies above, the look-up before the start and the first poll see a migration in
  // progress, and the next poll sees it fail.
  server.Script("GET", "/edge/v1/projects/p1/edges/", Status("MIGRATE_TO_POD_IDENTITY_FAILED"));
  auto pod = podidentityassociation::Migrate(logger, Cfg(), "eks1", true, clock, out);
  ASSERT_FALSE(pod);
  EXPECT_EQ(out.str(),
            "Migrating IRSA to Pod Identity............\nMigrating IRSA to Pod Identity............\n"
            "\nMigrate to pod identity failed with error:\n quota");
}

TEST_F(EksFeatureTest, MigrationsStopAtTheTimeLimit) {
  // The status is stored rather than scripted, so it does not run out and the migration can end
  // only at the time limit.
  PutCluster("MIGRATE_TO_POD_IDENTITY_INPROGRESS");
  utils::FakeClock clock;
  const auto start = clock.Now();
  auto r = podidentityassociation::Migrate(logger, Cfg(), "eks1", false, clock, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "Timed out waiting for operation to complete");
  const auto waited = std::chrono::duration_cast<std::chrono::seconds>(clock.Now() - start).count();
  // The limit is two hours, 7200 seconds, and the wait has to go past it. The upper bound allows
  // 15 seconds more, because the time moves on in whole polling steps.
  EXPECT_GE(waited, 7201);
  EXPECT_LE(waited, 7201 + 15);
  // The start request is sent once; neither the polling nor the time-out repeats it.
  EXPECT_THAT(Writes(), ElementsAre("POST /edge/v1/projects/p1/edges/e1/podidentity/migrate"));
}

TEST_F(EksFeatureTest, AccessEntryMigrationNeedsAProjectName) {
  // The project name is part of the request path, so an empty one has to be refused before
  // anything is sent, as the empty journal below confirms.
  Cfg().ProjectName = "";
  utils::FakeClock clock;
  auto r = accessentry::MigrateToAccessEntry(false, logger, Cfg(), "eks1", "API", clock, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "projectname found empty");
  EXPECT_TRUE(server.Journal().empty());
}

}  // namespace
}  // namespace tkctl
