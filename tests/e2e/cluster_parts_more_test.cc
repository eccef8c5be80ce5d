// More of the cluster-part commands through the built binary against the fake platform: the
// identity migrations followed to their end (a failed one exits 1), names with reserved
// characters in request paths, node and node-group actions, and --wait on node-group
// creation, deletion and upgrade. Pauses go through the fast-sleep library, which notes each
// one, so that the waits' 30-second ticks take no time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/hardware_road.h"
#include "tests/fakeplatform/nodegroup_road.h"

namespace tkctl::tests::e2e {
namespace {

using fakeplatform::Response;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Look-ups of a cluster by name are GETs of exactly this path: ScriptLookups scripts it and
// Gets(kEdges) counts it, so both depend on the trailing slash.
const std::string kEdges = "/edge/v1/projects/p1/edges/";
// The "e1" here is the id that EksCluster puts in its record; change one and the other must
// follow. Defined after kEdges because its initial value is built from it.
const std::string kEdge = kEdges + "e1/";

// The record of the EKS cluster eks1 (id e1) with its node groups and provisioning state.
json EksCluster(const std::vector<json>& nodegroups = {}, const json& extra = json::object()) {
  // An empty list still gives "nodegroups": [], so the key is present in the record unless extra
  // replaces it.
  json c = {{"name", "eks1"}, {"id", "e1"}, {"cluster_type", "aws-eks"}, {"nodegroups", json(nodegroups)}};
  // Merges at the top level: a key in extra replaces the whole value set above, so passing
  // "nodegroups" in extra would discard the groups argument.
  c.update(extra);
  return c;
}

json Group(const std::string& name, const std::string& status = "") {
  json g = {{"name", name}, {"id", "id-" + name}};
  // With no status the "provision" key is left out altogether instead of being sent as an empty
  // string, so a poll sees a group that reports no state.
  if (!status.empty()) g["provision"] = {{"status", status}};
  return g;
}

struct ClusterPartsMore : EdgeFixture {
  // Log of the fast-sleep library, one line with the seconds of each pause. It grows over all runs
  // of a test, so a test that checks it after a second run removes it first.
  std::string sleeps;

  void SetUp() override {
    EdgeFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function. Without this check the
    // set-up would go on with a server or environment that may not have come up.
    if (HasFatalFailure()) return;
    fakeplatform::InstallNodeGroupRoad(server);
    // The stored record answers a look-up once the scripted ones are used up. It lists ng1 without
    // a status.
    fakeplatform::PutEdgeCluster(server, "p1", EksCluster({Group("ng1")}));
    sleeps = env.Home() + "/sleeps.log";
    // The dynamic loader loads a preloaded library ahead of the others, so its sleep functions are
    // found before those of the C library and the binary needs no change for the test.
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    env.Set("TK_FASTSLEEP_LOG", sleeps);
    // A wait that misses its end would poll for ever on the fast clock.
    env.timeout = std::chrono::seconds(30);
  }
  // The writing requests, as "METHOD path" with the path as sent (still encoded).
  std::vector<std::string> Writes() const {
    // Covers everything since the last ClearJournal, in order of arrival. Tests with several runs
    // clear the journal between them, or count on the earlier runs having written nothing.
    Args out;
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }
  // The path must match in full and the query is ignored, so requests below a cluster are not
  // counted among the GETs of kEdges.
  std::vector<fakeplatform::Request> Gets(const std::string& path) const {
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if (r.method == "GET" && r.path == path) out.push_back(r);
    return out;
  }
  // The number of pauses taken, whatever their length.
  int Pauses() const {
    const std::string text = ReadFile(sleeps);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  // The cluster look-ups by name answer these records in turn (then the stored record).
  void ScriptLookups(const std::vector<json>& records) {
    // Queues one reply per look-up. Script as many records as the run makes look-ups: a spare one
    // would answer the next run, and one too few lets the stored record answer, which may never
    // show the state that ends a wait.
    for (const auto& r : records) server.Script("GET", kEdges, Response::Json(200, r));
  }
};

// The stored record carries the final status from the outset, so the look-up before the start sees
// it too and the first poll ends the wait. A client that judged the status before sending the
// start request would fail the check on the writes.
TEST_F(ClusterPartsMore, MigrationsAreFollowedToTheirEndAndAFailedOneExitsOne) {
  const std::string access_entry = "/apis/infra.plexora/v3/projects/alpha/clusters/eks1/migratetoaccessentry";
  const std::string pod_identity = kEdge + "podidentity/migrate";
  // The body is compared as parsed JSON, so the order of its keys does not matter, but an extra or
  // missing key fails the case.
  struct Case {
    Args args;
    std::string status;
    std::string start;  // the path of the request that starts the migration
    json body;
    int exit_code;
    std::string out;
    std::string error;  // "" when none
  };
  // Each migration runs once to failure with its default options and once to success under its
  // short name with the option given. The defaults are thus pinned by the body: API_AND_CONFIG_MAP
  // for the authentication mode, true for removeOIDC.
  const std::vector<Case> cases = {
      {{"migrate-to-access-entry", "eks1"},
       "MIGRATE_TO_ACCESS_ENTRY_FAILED",
       access_entry,
       {{"targetAuthenticationMode", "API_AND_CONFIG_MAP"}, {"approve", true}},
       1,
       "Migrating IAM identities to Access Entries............\n"
       "Failed to migrate IAM identities to Access Entries: quota exceeded",
       "Error: migration of IAM identities to access entries failed\n"},
      {{"migrate-ae", "eks1", "--target-authentication-mode", "API"},
       "CLUSTER_PROVISION_COMPLETE",
       access_entry,
       {{"targetAuthenticationMode", "API"}, {"approve", true}},
       0,
       "Migrating IAM identities to Access Entries............\n"
       "Successfully migrated IAM identities to Access Entries\n",
       ""},
      // Without the flag the old OIDC provider is removed from the trust policy.
      {{"migrate-to-pod-identity", "eks1"},
       "MIGRATE_TO_POD_IDENTITY_FAILED",
       pod_identity,
       {{"removeOIDC", true}, {"approve", true}},
       1,
       "Migrating IRSA to Pod Identity............\n\nMigrate to pod identity failed with error:\n quota exceeded",
       "Error: migration of IRSA to pod identity associations failed\n"},
      {{"migrate-pia", "eks1", "--remove-oidc-provider=false"},
       "CLUSTER_PROVISION_COMPLETE",
       pod_identity,
       {{"removeOIDC", false}, {"approve", true}},
       0,
       "Migrating IRSA to Pod Identity............\nSuccessfully migrated IRSA to pod identity associations.\n",
       ""},
  };
  for (const auto& c : cases) {
    const std::string what = ::testing::PrintToString(c.args);
    // The comment "quota exceeded" is in the record in the successful cases as well, where the
    // exact match on the output shows that it is printed only for a failure.
    fakeplatform::PutEdgeCluster(server, "p1",
                                 EksCluster({}, {{"provision", {{"status", c.status}, {"comments", "quota exceeded"}}}}));
    server.ClearJournal();
    // The log is appended to, so without this the second case would read "5\n10\n5\n10\n".
    std::filesystem::remove(sleeps);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << what << r.err;
    EXPECT_EQ(r.out, c.out) << what;
    if (c.error.empty()) {
      EXPECT_EQ(r.err, "") << what;
    } else {
      EXPECT_THAT(r.err, EndsWith(c.error)) << what;
    }
    // Fatal, because the loop below checks nothing if no POST was sent.
    ASSERT_EQ(Writes(), std::vector<std::string>{"POST " + c.start}) << what;
    // The POST has look-ups on both sides of it in the journal, so it is searched for and not
    // taken from either end.
    for (const auto& req : server.Journal()) {
      if (req.method == "POST") {
        EXPECT_EQ(json::parse(req.body), c.body) << what;
      }
    }
    // The pause after the start and one poll's pause.
    EXPECT_EQ(ReadFile(sleeps), "5\n10\n") << what;
  }
}

TEST_F(ClusterPartsMore, AMigrationPollsUntilThePlatformReportsAnEnd) {
  const json running = EksCluster({}, {{"provision", {{"status", "MIGRATE_TO_POD_IDENTITY_INPROGRESS"}}}});
  const json done = EksCluster({}, {{"provision", {{"status", "CLUSTER_PROVISION_COMPLETE"}}}});
  // The look-up before the start request, then two polls in progress.
  ScriptLookups({running, running, running, done});
  auto r = env.Run({"migrate-to-pod-identity", "eks1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // One progress line per poll: of the four look-ups the first comes before the start, which
  // leaves three polls and three lines.
  EXPECT_EQ(r.out,
            "Migrating IRSA to Pod Identity............\nMigrating IRSA to Pod Identity............\n"
            "Migrating IRSA to Pod Identity............\nSuccessfully migrated IRSA to pod identity associations.\n");
  // 5 seconds after the start, then 10 for each of the three polls.
  EXPECT_EQ(ReadFile(sleeps), "5\n10\n10\n10\n");
}

// Names are percent-encoded as one path segment each: "/" and "?" would otherwise change the
// path, "%" would be taken for the start of an escape.
TEST_F(ClusterPartsMore, NamesWithReservedCharactersAreEncodedInPaths) {
  // Each encoded form holds the character's hex code: "/" is 2F, "?" is 3F, "%" is 25. Encoding
  // twice would fail as well, since "a/b" would then arrive as "a%252Fb".
  const std::vector<std::pair<std::string, std::string>> names = {{"a/b", "a%2Fb"}, {"x?y", "x%3Fy"}, {"p%q", "p%25q"}};
  std::vector<json> groups;
  std::string accounts;
  for (const auto& [name, encoded] : names) {
    groups.push_back(Group(name));
    // The service accounts bear the same names as the node groups, so that the update of an IRSA
    // finds an entry to change. They are quoted in the YAML because the names hold reserved
    // characters.
    accounts += "  - metadata: {name: \"" + name + "\"}\n    attachPolicyARNs: [arn:aws:iam::1:policy/old]\n";
  }
  // Replaces the record from SetUp under the same id, so kEdge still applies. The accounts sit in
  // the second YAML document of the configuration, the ClusterConfig.
  fakeplatform::PutEdgeCluster(
      server, "p1",
      EksCluster(groups, {{"config_file", "kind: Cluster\n---\nkind: ClusterConfig\niam:\n  serviceAccounts:\n" + accounts}}));
  const std::string policy = "arn:aws:iam::1:policy/new";
  for (const auto& [name, encoded] : names) {
    struct Case {
      Args args;
      std::vector<std::string> requests;  // below the cluster's path
    };
    // Where a namespace is given it is the same awkward name, so both segments of the path are
    // tested; without one the path has "default". The twelve commands run for each of the three
    // names, 36 runs in all.
    const std::vector<Case> cases = {
        {{"delete", "node-group", name, "eks1", "-y"}, {"DELETE " + kEdge + "deletenodegroup/" + encoded + "/"}},
        {{"delete", "node-pool", name, "eks1", "-y"}, {"DELETE " + kEdge + "deletenodegroup/" + encoded + "/"}},
        {{"drain", "node-group", name, "eks1"}, {"POST " + kEdge + "drainnodegroup/" + encoded + "/"}},
        {{"uncordon", "node-group", name, "eks1"}, {"POST " + kEdge + "uncordonnodegroup/" + encoded + "/"}},
        {{"update", "node-group", name, "eks1", "--labels", "k=v"},
         {"POST " + kEdge + "nodegroup/" + encoded + "/updatelabels/"}},
        {{"update", "node-group", name, "eks1", "--tags", "k=v"},
         {"POST " + kEdge + "nodegroup/" + encoded + "/updatetags/"}},
        {{"upgrade", "node-group", name, "eks1", "--version", "1.30"},
         {"POST " + kEdge + "upgradenodegroup/" + encoded + "/"}},
        {{"upgrade", "node-pool", name, "eks1", "--image-update", "--retry"},
         {"POST " + kEdge + "upgradenodegroup/" + encoded + "/?retry=true"}},
        {{"get", "irsa", "eks1", "--name", name, "--namespace", name},
         {"GET " + kEdge + "iamserviceaccounts/" + encoded + "/" + encoded}},
        {{"get", "irsa", "eks1", "--name", name}, {"GET " + kEdge + "iamserviceaccounts/default/" + encoded}},
        // The update reads the entry it changes from the cluster's configuration first.
        {{"update", "irsa", "eks1", "--name", name, "--policy-arn", policy},
         {"GET " + kEdge + "configfile/", "PUT " + kEdge + "iamserviceaccounts/default/" + encoded}},
        {{"delete", "irsa", "eks1", "--name", name, "--namespace", name, "-y"},
         {"DELETE " + kEdge + "iamserviceaccounts/" + encoded + "/" + encoded}},
    };
    for (const auto& c : cases) {
      const std::string what = ::testing::PrintToString(c.args);
      server.ClearJournal();
      auto r = env.Run(c.args);
      EXPECT_EQ(r.exit_code, 0) << what << r.err;
      std::vector<std::string> sent;
      // Writes() would not do here, as some of the expected requests are GETs. The filter drops
      // the look-up by name, whose path ends at kEdges and so does not start with kEdge. The order
      // counts: the IRSA update must read before it writes.
      for (const auto& req : server.Journal()) {
        // An unencoded "?" shows up here: "x?y" would be split into a path ending in "x" and a
        // query, and the joined line would lack the expected "%3F".
        const std::string line = req.method + " " + req.path + (req.query.empty() ? "" : "?" + req.query);
        if (req.path.starts_with(kEdge)) sent.push_back(line);
      }
      EXPECT_EQ(sent, c.requests) << what;
    }
  }

  // An ARN holds colons and slashes: one segment all the same.
  const std::string arn_segment = "arn%3Aaws%3Aiam%3A%3A1%3Arole%2Fteam%2Fr";
  // The reply is filed under the encoded segment, so the ARN in the output also shows that the
  // request reached it.
  fakeplatform::PutEksReply(server, "identitymappings/" + arn_segment,
                            {{"arns", {{{"arn", "arn:aws:iam::1:role/team/r"}, {"username", "u"}}}}, {"accounts", json::array()}});
  server.ClearJournal();
  auto mapping = env.Run({"get", "identity-mappings", "eks1", "--arn", "arn:aws:iam::1:role/team/r"});
  ASSERT_EQ(mapping.exit_code, 0) << mapping.err;
  EXPECT_THAT(mapping.out, HasSubstr("arn:aws:iam::1:role/team/r"));
  // The mapping request must be the last one sent; the look-up of the cluster comes before it.
  EXPECT_EQ(server.Journal().back().path, kEdge + "identitymappings/" + arn_segment);
}

TEST_F(ClusterPartsMore, HardwareHostnamesWithReservedCharactersAreEncodedInPaths) {
  // SetUp installs only the node-group road, so the hardware paths have to be added here.
  fakeplatform::InstallHardwareRoad(server);
  const std::string base = "/v2/infra/project/p1/cluster/bm1/hardware/";
  for (const auto& [name, encoded] : std::vector<std::pair<std::string, std::string>>{
           {"a/b", "a%2Fb"}, {"x?y", "x%3Fy"}, {"p%q", "p%25q"}}) {
    // The record starts with mac m1 and the file below says m2, so the later GET tells whether the
    // update reached the same record.
    fakeplatform::PutHardware(server, "p1", "bm1", {{"hostname", name}, {"mac", "m1"}});
    const std::string file =
        env.WriteFile("hw.yaml", "project_name: alpha\ncluster_name: bm1\nhostname: \"" + name + "\"\nmac: m2\n");
    // Cleared once per name, not before each command, because the update, the read and the delete
    // are checked together as one sequence.
    server.ClearJournal();
    auto updated = env.Run({"update", "hardware", "-f", file});
    EXPECT_EQ(updated.exit_code, 0) << name << updated.err;
    auto shown = env.Run({"get", "hardware", name, "--project", "alpha", "--cluster", "bm1"});
    EXPECT_EQ(shown.exit_code, 0) << name << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("\"mac\": \"m2\"")) << name;
    auto deleted = env.Run({"delete", "hardware", name, "--project", "alpha", "--cluster", "bm1"});
    EXPECT_EQ(deleted.exit_code, 0) << name << deleted.err;
    Args sent;
    for (const auto& req : server.Journal())
      if (req.path.starts_with("/v2/")) sent.push_back(req.method + " " + req.path);
    EXPECT_THAT(sent, ElementsAre("PUT " + base + encoded, "GET " + base + encoded, "DELETE " + base + encoded)) << name;
    // The store's key holds the plain name, so the encoded path must have been decoded to the same
    // record that PutHardware made.
    EXPECT_FALSE(server.Get("hardware/p1/bm1/" + name)) << name;
  }
}

TEST_F(ClusterPartsMore, NodeActionsOfABareMetalCluster) {
  // The ids p1 and b1 serve only to store the record; the action path below is built from the
  // names alpha and bm1.
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm1"}, {"id", "b1"}, {"cluster_type", "manual"}});
  const std::string actions = "/apis/infra.plexora/v3/projects/alpha/clusters/bm1/nodes/n1/actions/";
  struct Case {
    Args args;
    std::string action;
    json reply;
    json body;
    std::string out;
  };
  // With no flags the grace period is sent as -1. With 0 the key is missing from the body, while
  // the message still says 0 seconds. Uncordon sends the same "drain" object as a plain drain and
  // prints the message of the reply.
  const std::vector<Case> cases = {
      {{"drain", "node", "n1", "--cluster", "bm1"},
       "drain",
       json::object(),
       {{"drain", {{"gracePeriod", -1}}}},
       "Action/Operation submitted and this will take 3 to 5 minutes.\n"},
      {{"drain", "node", "n1", "--cluster", "bm1", "--grace-period", "0", "--ignore-daemonsets",
        "--delete-emptydir-data"},
       "drain",
       json::object(),
       {{"drain", {{"ignoreDaemonsets", true}, {"deleteEmptydirData", true}}}},
       "Request is submitted, and it will take 0 seconds to terminate gracefully.\n"},
      {{"uncordon", "node", "n1", "--cluster", "bm1"},
       "uncordon",
       {{"message", "node n1 uncordoned"}},
       {{"drain", {{"gracePeriod", -1}}}},
       "node n1 uncordoned\n"},
  };
  for (const auto& c : cases) {
    const std::string what = ::testing::PrintToString(c.args);
    server.ClearJournal();
    server.Script("POST", actions + c.action, Response::Json(200, c.reply));
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << what << r.err;
    EXPECT_EQ(r.out, c.out) << what;
    // Fatal, since the next line takes the last journal entry to be this POST, and back() on an
    // empty journal would be undefined.
    ASSERT_THAT(Writes(), ElementsAre("POST " + actions + c.action)) << what;
    EXPECT_EQ(json::parse(server.Journal().back().body), c.body) << what;
  }
}

// A node action's reply that holds a NUL byte is refused, not read up to the NUL.
TEST_F(ClusterPartsMore, ANodeActionReplyHoldingANulIsRefused) {
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm1"}, {"id", "b1"}, {"cluster_type", "manual"}});
  // The length 2 is essential: built from the bare literal, the string would end at the NUL and be
  // empty, leaving a valid reply that tests nothing. The body is a whole JSON object, then NUL,
  // then "x".
  server.Script("POST", "/apis/infra.plexora/v3/projects/alpha/clusters/bm1/nodes/n1/actions/uncordon",
                Response::Text(200, std::string(R"({"message":"node n1 uncordoned"})") + std::string("\0x", 2)));
  auto r = env.Run({"uncordon", "node", "n1", "--cluster", "bm1"});
  EXPECT_EQ(r.exit_code, 1);
  // The record's reader refuses the byte after the object; it names the character and where.
  EXPECT_THAT(r.out, HasSubstr("Error unmarshalling JSON: invalid character '"));
  EXPECT_THAT(r.err, HasSubstr("after top-level value"));
  // The object before the NUL is complete and valid, so a reader that stopped there would print
  // this message.
  EXPECT_THAT(r.out, Not(HasSubstr("node n1 uncordoned")));
}

TEST_F(ClusterPartsMore, NodeGroupActionRefusalsAndAFailedLabelUpdateSendsNoTags) {
  auto one = env.Run({"drain", "node-group", "ng1"});
  EXPECT_EQ(one.exit_code, 1);
  EXPECT_THAT(one.err, HasSubstr("Error: requires at least 2 arg(s), only received 1\n"));
  // "ng" is taken as the subcommand and not as an argument, hence 0 received.
  auto none = env.Run({"uncordon", "ng"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_THAT(none.err, HasSubstr("Error: requires at least 2 arg(s), only received 0\n"));
  // Covers both runs above: the argument count is checked before anything is written.
  EXPECT_THAT(Writes(), IsEmpty());

  server.Script("POST", kEdge + "nodegroup/ng1/updatelabels/",
                Response::Json(500, {{"status_code", 500}, {"details", {{{"detail", "labels refused"}}}}}));
  // Labels go first, so their refusal must also keep back the tags, though these are valid and
  // have a request of their own.
  auto r = env.Run({"update", "node-group", "ng1", "eks1", "--labels", "a=1", "--tags", "t=2"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("labels refused"));
  EXPECT_THAT(Writes(), ElementsAre("POST " + kEdge + "nodegroup/ng1/updatelabels/"));

  // Neither labels nor tags: nothing to send, no error.
  server.ClearJournal();
  auto nothing = env.Run({"update", "node-group", "ng1", "eks1"});
  EXPECT_EQ(nothing.exit_code, 0) << nothing.err;
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(ClusterPartsMore, CreateWaitsUntilTheNewGroupIsProvisioned) {
  // The look-up before the add request, a poll before the group is listed, one while it is
  // in progress, then the end.
  ScriptLookups({EksCluster({Group("ng1")}), EksCluster({Group("ng1")}),
                 EksCluster({Group("ng1"), Group("ng2", "NODEGROUP_PROVISION_INPROGRESS")}),
                 EksCluster({Group("ng1", "FAILED"), Group("ng2", "NODEGROUP_PROVISION_COMPLETE")})});
  // In the last scripted record ng1 is FAILED while ng2 is complete. Success here shows that the
  // wait judges the new group alone.
  auto r = env.Run({"create", "node-group", "ng2", "eks1", "--wait", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Adding a group and provisioning it are two requests, in this order. The second names the group
  // ng-ng2, not the id-ng2 of the scripted records.
  EXPECT_THAT(Writes(), ElementsAre("POST " + kEdge + "addnodegroup/", "POST " + kEdge + "addnodegroup/ng-ng2/provision/"));
  EXPECT_EQ(Gets(kEdges).size(), 4u);
  // Three polls but two pauses: the first poll follows the requests at once, and a pause comes
  // only between polls.
  EXPECT_EQ(Pauses(), 2);
  EXPECT_THAT(r.err, HasSubstr("Nodegroup provision completed"));

  // A failed group fails the wait.
  ScriptLookups({EksCluster({Group("ng1")}), EksCluster({Group("ng3", "NODEGROUP_PROVISION_FAILED")})});
  // Two records suffice: the look-up before the request, then a first poll that already reports
  // the failure.
  auto failed = env.Run({"create", "node-group", "eks", "ng3", "eks1", "--wait"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_THAT(failed.err, HasSubstr("Error: one of more node group creation has failed\n"));
}

TEST_F(ClusterPartsMore, DeleteWaitsUntilTheGroupIsGone) {
  // The look-up before the delete request, two polls that still list the group, the end.
  ScriptLookups({EksCluster({Group("ng1")}), EksCluster({Group("ng1", "DELETING")}),
                 EksCluster({Group("ng1", "DELETING")}), EksCluster({Group("ng9")})});
  // The last record still lists another group, ng9, so the wait ends because ng1 is missing and
  // not because the list is empty.
  auto r = env.Run({"delete", "node-group", "ng1", "eks1", "-y", "--wait", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Writes(), ElementsAre("DELETE " + kEdge + "deletenodegroup/ng1/"));
  EXPECT_EQ(Gets(kEdges).size(), 4u);
  // As on creation, three polls with a pause only between them.
  EXPECT_EQ(Pauses(), 2);
  EXPECT_THAT(r.err, HasSubstr("Nodegroup deletion completed"));
}

TEST_F(ClusterPartsMore, UpgradeWaitsForTheClusterToBeUpgradedAndReady) {
  const std::vector<json> group = {Group("ng1")};
  // The look-up before the upgrade request, a poll while upgrading, one upgraded but not yet
  // ready, the end.
  ScriptLookups({EksCluster(group), EksCluster(group, {{"upgradeStatus", "UPGRADING"}, {"status", "READY"}}),
                 EksCluster(group, {{"upgradeStatus", "UPGRADED"}, {"status", "UPDATING"}}),
                 EksCluster(group, {{"upgradeStatus", "UPGRADED"}, {"status", "READY"}})});
  // The end needs both fields. The first poll has READY with UPGRADING, the second UPGRADED with
  // UPDATING, so a wait that looked at either one alone would stop too early and make fewer
  // look-ups than the four expected.
  auto r = env.Run({"upgrade", "node-group", "ng1", "eks1", "--version", "1.30", "--wait", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Writes(), ElementsAre("POST " + kEdge + "upgradenodegroup/ng1/"));
  EXPECT_EQ(Gets(kEdges).size(), 4u);
  // A tick before every poll.
  EXPECT_EQ(Pauses(), 3);
  EXPECT_THAT(r.err, HasSubstr("Cluster upgrade completed"));

  // Otherwise the three pauses above would be counted again below, giving 4 instead of 1.
  std::filesystem::remove(sleeps);
  // The failed record has no "status" key: UPGRADE_FAILED by itself ends the wait, without the
  // cluster having to be ready.
  ScriptLookups({EksCluster(group), EksCluster(group, {{"upgradeStatus", "UPGRADE_FAILED"}})});
  auto failed = env.Run({"upgrade", "node-pool", "ng1", "eks1", "--image-update", "--wait"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_THAT(failed.err, HasSubstr("Error: cluster upgrade failed\n"));
  // One tick, then the poll that finds the failure; no further pause follows it.
  EXPECT_EQ(Pauses(), 1);
}

}  // namespace
}  // namespace tkctl::tests::e2e
