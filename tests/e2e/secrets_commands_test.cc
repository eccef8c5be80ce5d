// The secret store, secret sealer (with its key revisions), secret group and alert
// configuration commands through the built binary against the fake platform: the requests
// each sends, what it prints, its error texts and exit codes, the waits after an apply with
// --wait, and that neither the API key nor a store's token reviewer JWT shows in any line.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/secrets_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// The collection path of the stores. It serves as the expected text in call lists, as the key of
// scripted replies and, with an anchor in front, as part of the status routes' regular
// expressions.
constexpr char kStores[] = "/apis/integrations.plexora/v3/projects/alpha/secretstores";
// The parent path that PutTypedObject takes apart from the collection name. kStores is this path
// plus "/secretstores", so the two have to change together or the objects put by SetUp are no
// longer where the commands look.
constexpr char kScope[] = "/apis/integrations.plexora/v3/projects/alpha";
// VaultCluster puts this value into each cluster it builds, and RunCases then searches the output
// for it. A masked print shows ******** in its place.
constexpr char kJWT[] = "eyJhbGciOiJSUzI1NiJ9.reviewer-token-of-c1";

// Builds a whole SecretStore object from one list of cluster records. The spec gets only the
// cluster names, while the full records, with state, reason and reviewer JWT, go under
// status.extra.data.vault.clusters. Passing c1 and c2 therefore gives a spec naming both and a
// status holding what the get and wait commands report about them.
Json VaultStore(const std::string& name, const Json& clusters) {
  Json spec_clusters = Json::array();
  // The double braces make an object with one key. A single pair would be read as the two-element
  // array ["clusterName", "c1"].
  for (const auto& c : clusters) spec_clusters.push_back({{"clusterName", c["clusterName"]}});
  return {{"apiVersion", "integrations.plexora/v3"},
          {"kind", "SecretStore"},
          {"metadata", {{"name", name}, {"project", "alpha"}}},
          {"spec", {{"provider", "Vault"}, {"config", {{"vault", {{"host", "https://vault.example"}, {"clusters", spec_clusters}}}}}}},
          {"status", {{"extra", {{"data", {{"vault", {{"clusters", clusters}}}}}}}}}};
}
Json VaultCluster(const std::string& name, const std::string& status, const std::string& reason = "") {
  return {{"clusterName", name}, {"kubernetesHost", "https://" + name + ".k8s"}, {"tokenReviewerJWT", kJWT},
          {"kubernetesCACert", "CA-" + name}, {"status", status}, {"reason", reason}};
}

// Each test gets a fresh server, home directory and set of stored objects, so tests do not see
// each other's changes. Inside one test the server's state carries over from command to command,
// which makes the order of cases matter.
struct SecretsCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string work;

  // The server has to be started before the configuration is written, because the configuration
  // records the server's endpoint. A failed ASSERT here ends SetUp and keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // Both halves show up in expected requests: the name alpha in the /apis/... paths and the id
    // p1 in the /v2/config/project/... paths.
    server.AddProject("p1", "alpha");
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallSecretsRoad(server);
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work);
    // Commands run in this directory, so cases can pass bare names such as "-f vault.yaml", and
    // error texts that repeat the argument stay the same wherever the home directory is.
    env.SetWorkDir(work);
    // The waits pause 5 seconds between polls: the pauses return at once.
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    // The name vs1 is also that of a stored object. The waits poll the status of the name in the
    // file, hence the expected GET of .../vs1/status after an apply.
    env.WriteFile("work/vault.yaml",
                  "apiVersion: integrations.plexora/v3\nkind: SecretStore\nmetadata:\n  name: vs1\n  project: alpha\n"
                  "spec:\n  provider: Vault\n  config:\n    vault:\n      host: https://vault.example\n"
                  "      clusters:\n      - clusterName: c1\n");
    // sa1 and spc1 are expected in the success note of a CSI wait. The status replies in these
    // tests hold neither name, so the note cannot take them from the poll.
    env.WriteFile("work/csi.yaml",
                  "apiVersion: integrations.plexora/v3\nkind: SecretStore\nmetadata:\n  name: cs1\n  project: alpha\n"
                  "spec:\n  provider: CsiAws\n  config:\n    csiAws:\n      clusters:\n      - clusterName: c1\n"
                  "        irsa:\n        - serviceAccountName: sa1\n        secretProviderClasses:\n        - name: spc1\n");
    env.WriteFile("work/sealer.yaml",
                  "apiVersion: integrations.plexora/v3\nkind: SecretSealer\nmetadata:\n  name: s1\n  project: alpha\n"
                  "spec:\n  type: sealed-secrets\n  version: v1\n");
    env.WriteFile("work/group.yaml",
                  "apiVersion: gitops.plexora/v3\nkind: SecretGroup\nmetadata:\n  name: g1\n  project: alpha\n");
    // The object's name, project, is the scope word of the command, and it is the last segment of
    // the path when the configuration is read back.
    env.WriteFile("work/alert.yaml",
                  "apiVersion: settings.plexora/v3\nkind: AlertConfiguration\nmetadata:\n  name: project\n"
                  "  project: alpha\nspec:\n  emails:\n  - ops@example.com\n");
    // One integrated cluster and one still in progress: a get of this store reports both and ends
    // with 0, as a cluster in progress is no failure.
    fakeplatform::PutTypedObject(server, kScope, "secretstores", "vs1",
                                 VaultStore("vs1", Json::array({VaultCluster("c1", "VaultIntegrationSuccess"),
                                                                VaultCluster("c2", "VaultIntegrationInProgress")})));
    // The failed cluster comes second on purpose for the get case, which expects the note for c1
    // on standard output before the error about c3.
    fakeplatform::PutTypedObject(server, kScope, "secretstores", "vs2",
                                 VaultStore("vs2", Json::array({VaultCluster("c1", "VaultIntegrationSuccess"),
                                                                VaultCluster("c3", "VaultIntegrationFailed", "no role")})));
    // The order of the revisions matters: an empty revision name is expected to give the first
    // one, CERT-ONE, while r2 gives CERT-TWO.
    fakeplatform::PutSealerRecord(server, "p1", "s1",
                                  {{"status", {{"revisions", {{{"name", "r1"}, {"cert", "CERT-ONE"}},
                                                              {{"name", "r2"}, {"cert", "CERT-TWO"}}}}}}});
  }
  // "METHOD path" of every request but the project look-ups.
  std::vector<std::string> Calls() const {
    // Journal order and repeats are kept, so comparing this list also checks how often and in what
    // sequence requests were sent. The /auth/ requests are left out so that a case need not know
    // how often the project was looked up.
    Args out;
    for (const auto& r : server.Journal())
      if (!r.path.starts_with("/auth/")) out.push_back(r.method + " " + r.path);
    return out;
  }
  // Returns the body of the first matching request since the journal was last cleared. When none
  // matches the result is empty, which Json::parse rejects with an exception, so a request that
  // was not sent still fails the test that parses it.
  std::string BodyOf(const std::string& method, const std::string& path) const {
    for (const auto& r : server.Journal())
      if (r.method == method && r.path == path) return r.body;
    return "";
  }
};

// One command line and what is expected of it. The fields are filled by position in the tables
// below, so a new field belongs at the end, or every table has to change.
struct CommandCase {
  std::string name;
  Args args;
  int exit_code;
  std::vector<std::string> out;  // parts of standard output, in order
  std::string err;               // part of standard error ("" : not looked at)
  // The complete list of requests in order, apart from the project look-ups. An empty list states
  // that the command sent nothing else, which is how the argument-error cases show that they fail
  // before reaching the platform.
  std::vector<std::string> calls;
};

// Runs the cases in order against the fixture's one server. Only the journal is reset between
// them: an object created, changed or deleted by one case stays so for the next. Checks are
// EXPECTs, so a failing case does not stop the later ones.
void RunCases(SecretsCommands& t, const std::vector<CommandCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.server.ClearJournal();
    auto r = t.env.Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    // Each part is searched from the end of the one before, which checks order as well as
    // presence. If "vs1" is found at offset 18, the next search starts at 21. A missing part is
    // reported and leaves the position alone, so the remaining parts are still looked for.
    size_t at = 0;
    for (const auto& part : c.out) {
      auto found = r.out.find(part, at);
      EXPECT_NE(found, std::string::npos) << "missing " << part << " in\n" << r.out;
      if (found != std::string::npos) at = found + part.size();
    }
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    EXPECT_EQ(t.Calls(), c.calls);
    // Runs for failing commands too, since error texts could repeat a request or a reply. The last
    // two strings have to equal the credentials WritePlatformConfig writes; if those change there
    // and not here, these checks pass without testing anything.
    for (const auto* secret : {kJWT, "test-api-key", "test-api-secret"}) {
      EXPECT_THAT(r.out, Not(HasSubstr(secret)));
      EXPECT_THAT(r.err, Not(HasSubstr(secret)));
    }
  }
}

// The cases build on one another: both stores must still exist for the list, so the delete of vs2
// comes after it. The table form of a get makes two reads, the object and then its status, while
// the YAML form makes one.
TEST_F(SecretsCommands, SecretStores) {
  const std::string vs1 = std::string(kStores) + "/vs1";
  RunCases(*this, {
      {"create needs -f", {"create", "secretstore", "vs1"}, 1, {}, "invalid command, did not find flag '-f'", {}},
      {"create of a missing file", {"create", "secretstore", "-f", "missing.yaml"}, 1, {},
       "file missing.yaml does not exist", {}},
      {"create with a word beside -f", {"create", "secretstore", "-f", "vault.yaml", "x"}, 1, {},
       "accepts 0 arg(s), received 1", {}},
      {"update without -f needs one name", {"update", "secretstore"}, 1, {}, "accepts 1 arg(s), received 0", {}},
      {"get of a Vault store: its row, then each cluster's state, the JWT masked",
       {"get", "secretstore", "vs1"}, 0,
       {"SECRET STORE NAME", "vs1", "Vault", "c1, c2", "NOTE: vault integration successful for cluster c1:",
        "Kubernetes Host: https://c1.k8s", "Token Reviewer JWT: ********", "Kubernetes CA Cert: CA-c1",
        "vault integration status for cluster c2: in progress"},
       "", {"GET " + vs1, "GET " + vs1 + "/status"}},
      {"get of a store with a failed cluster fails after the earlier clusters",
       {"get", "secretstore", "vs2"}, 1, {"NOTE: vault integration successful for cluster c1:"},
       "vault integration failed for cluster c3 with reason: no role",
       {"GET " + std::string(kStores) + "/vs2", "GET " + std::string(kStores) + "/vs2/status"}},
      {"get as yaml reads no status, the JWT masked", {"get", "secretstore", "vs1", "-o", "yaml"}, 0,
       {"kind: SecretStore", "name: vs1", "tokenReviewerJWT: '********'"},
       "", {"GET " + vs1}},
      {"get of an unknown project sends no store request", {"get", "secretstore", "vs1", "--project", "nope"}, 1, {}, "",
       {}},
      {"list", {"get", "secretstore"}, 0, {"SECRET STORE NAME", "vs1", "vs2"}, "", {"GET " + std::string(kStores)}},
      {"list as json, the JWT masked", {"get", "secretstore", "-o", "json"}, 0,
       {"\"tokenReviewerJWT\": \"********\""}, "", {"GET " + std::string(kStores)}},
      {"delete takes the first name only", {"delete", "secretstore", "vs2", "vs9"}, 0, {}, "",
       {"DELETE " + std::string(kStores) + "/vs2"}},
      {"delete with -f and a name", {"delete", "secretstore", "-f", "vault.yaml", "vs1"}, 1, {},
       "accepts 0 arg(s), received 1", {}},
      {"delete without a name", {"delete", "secretstore"}, 1, {}, "requires at least 1 arg(s), only received 0", {}},
      {"upgrade", {"upgrade", "secretstore", "vs1"}, 0, {}, "", {"PUT /v2/config/project/p1/secretStore/vs1/upgrade"}},
      {"upgrade needs one name", {"upgrade", "secretstore"}, 1, {}, "accepts 1 arg(s), received 0", {}},
      {"create from a file", {"create", "secretstore", "-f", "vault.yaml"}, 0, {}, "", {"POST " + std::string(kStores)}},
  });
  // The JWT stays out of the debug lines too.
  auto r = env.Run({"get", "secretstore", "vs1", "--debug"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Both streams are joined, so the check holds whichever of them the debug lines go to.
  EXPECT_THAT(r.out + r.err, Not(HasSubstr(kJWT)));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("test-api-key")));
}

// Covers the polling after create and update. The table is split over several RunCases calls
// because the state the status route reports has to be changed between commands.
TEST_F(SecretsCommands, WaitAfterApply) {
  const std::string vs1 = std::string(kStores) + "/vs1", cs1 = std::string(kStores) + "/cs1";
  // The stored object answers the status reads; the apply writes the file's spec over it,
  // so the states are put back after each apply by the route below.
  Json vault_state = Json::array({VaultCluster("c1", "VaultIntegrationSuccess")});
  // Used only in the replies for cs1. It is filled in before the CSI cases further down.
  Json csi_items = Json::array();
  // The pattern matches only status reads: .../secretstores/vs1/status gives "vs1" as m[1], and a
  // plain read of .../vs1 does not match. The handler holds the test's local variables by
  // reference, so an assignment between two runs changes the next reply, and no command may still
  // be polling when the test body ends.
  server.Route("GET", std::string("^") + kStores + "/([^/]+)/status$",
               [&](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch& m) {
                 Json object = VaultStore(m[1].str(), vault_state);
                 // Replaces the whole data object, so the vault part built by VaultStore is gone
                 // and a CSI store's status holds only its items.
                 if (m[1].str() == "cs1") object["status"]["extra"]["data"] = {{"items", csi_items}};
                 return fakeplatform::Response::Json(200, object);
               });
  RunCases(*this, {
      {"without --wait nothing is polled", {"update", "secretstore", "-f", "vault.yaml"}, 0, {}, "", {"POST " + std::string(kStores)}},
      {"vault integrated at the first poll", {"update", "secretstore", "-f", "vault.yaml", "--wait"}, 0,
       {"NOTE: vault integration successful for cluster c1:", "Token Reviewer JWT: ********"}, "",
       {"POST " + std::string(kStores), "GET " + vs1 + "/status"}},
  });
  // A failed state ends the wait at the first poll, so the call list has a single status read. The
  // reason given here is repeated in the error text.
  vault_state = Json::array({VaultCluster("c1", "VaultIntegrationFailed", "denied by policy")});
  RunCases(*this, {{"vault integration failed", {"create", "secretstore", "-f", "vault.yaml", "--wait"}, 1, {},
                    "Vault integration failed for cluster c1 with reason: denied by policy",
                    {"POST " + std::string(kStores), "GET " + vs1 + "/status"}}});
  // A refused apply is waited on all the same: a failed integration is the error reported,
  // and when the clusters come out integrated the apply's own error is.
  server.Script("POST", kStores, fakeplatform::Response::Json(500, {{"error", "store refused"}}));
  RunCases(*this, {{"refused, then the integration failed: the wait's error",
                    {"create", "secretstore", "-f", "vault.yaml", "--wait"}, 1, {},
                    "Vault integration failed for cluster c1 with reason: denied by policy",
                    {"POST " + std::string(kStores), "GET " + vs1 + "/status"}}});
  // With the clusters integrated the wait itself succeeds and prints its note, which leaves the
  // refused POST as the only error to report, still with exit code 1.
  vault_state = Json::array({VaultCluster("c1", "VaultIntegrationSuccess")});
  // The earlier scripted reply was used up by the case before, so the refusal is scripted again.
  // The CSI cases below rely on this one being used up too.
  server.Script("POST", kStores, fakeplatform::Response::Json(500, {{"error", "store refused"}}));
  RunCases(*this, {{"refused, then integrated: the apply's error",
                    {"create", "secretstore", "-f", "vault.yaml", "--wait"}, 1,
                    {"NOTE: vault integration successful for cluster c1:"}, "store refused",
                    {"POST " + std::string(kStores), "GET " + vs1 + "/status"}}});
  // One condition succeeded and a later one failed: the failure decides the outcome, and the
  // reason is taken from the failed condition.
  csi_items = Json::array({{{"clusterName", "c1"},
                            {"conditions", {{{"type", "SecretStoreWorkloadAssigned"}, {"status", "Success"}},
                                            {{"type", "SecretStoreWorkloadDeployed"}, {"status", "Failed"},
                                             {"reason", "role not assumable"}}}}}});
  RunCases(*this, {{"a failed CSI step fails the apply", {"create", "secretstore", "-f", "csi.yaml", "--wait"}, 1, {},
                    "csi aws integration failed for cluster c1 with reason - role not assumable",
                    {"POST " + std::string(kStores), "GET " + cs1 + "/status"}}});
  // A successful SecretStoreWorkloadReady condition is enough on its own for the cluster to count
  // as integrated; the assigned and deployed conditions need not be listed.
  csi_items = Json::array({{{"clusterName", "c1"},
                            {"conditions", {{{"type", "SecretStoreWorkloadReady"}, {"status", "Success"}}}}}});
  RunCases(*this, {{"CSI ready", {"create", "secretstore", "-f", "csi.yaml", "--wait"}, 0,
                    {"NOTE: csi aws integration successful for cluster c1:", "Service Accounts - sa1",
                     "Service Provider Classes - spc1"},
                    "", {"POST " + std::string(kStores), "GET " + cs1 + "/status"}}});
}

// A secret store in a resource file is applied the way `create secretstore` applies it:
// with --wait the same polls of its status follow, and a failed integration is the
// document's reason.
TEST_F(SecretsCommands, ApplyOfAFileWaitsLikeCreate) {
  const std::string vs1 = std::string(kStores) + "/vs1", cs1 = std::string(kStores) + "/cs1";
  Json vault_state = Json::array({VaultCluster("c1", "VaultIntegrationSuccess")});
  const Json csi_items = Json::array({{{"clusterName", "c1"},
                                       {"conditions", {{{"type", "SecretStoreWorkloadReady"}, {"status", "Success"}}}}}});
  // Routes belong to the server of one test, so the handler is installed again here. It reads
  // vault_state by reference, which lets the assignment below turn the same store into a failed
  // one.
  server.Route("GET", std::string("^") + kStores + "/([^/]+)/status$",
               [&](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch& m) {
                 Json object = VaultStore(m[1].str(), vault_state);
                 if (m[1].str() == "cs1") object["status"]["extra"]["data"] = {{"items", csi_items}};
                 return fakeplatform::Response::Json(200, object);
               });
  RunCases(*this, {
      {"without --wait nothing is polled", {"apply", "-f", "vault.yaml"}, 0, {}, "", {"POST " + std::string(kStores)}},
      {"vault integrated at the first poll", {"apply", "-f", "vault.yaml", "--wait"}, 0,
       {"NOTE: vault integration successful for cluster c1:", "Token Reviewer JWT: ********"}, "",
       {"POST " + std::string(kStores), "GET " + vs1 + "/status"}},
      {"CSI ready", {"apply", "-f", "csi.yaml", "--wait"}, 0,
       {"NOTE: csi aws integration successful for cluster c1:", "Service Accounts - sa1",
        "Service Provider Classes - spc1"},
       "", {"POST " + std::string(kStores), "GET " + cs1 + "/status"}},
  });
  vault_state = Json::array({VaultCluster("c1", "VaultIntegrationFailed", "denied by policy")});
  // The "Reason: " prefix and the closing newline are part of the match: the wait's message has to
  // follow the prefix directly and end the line, with nothing added after it.
  RunCases(*this, {{"vault integration failed",
                    {"apply", "-f", "vault.yaml", "--wait"},
                    1,
                    {},
                    "Reason: Vault integration failed for cluster c1 with reason: denied by policy\n",
                    {"POST " + std::string(kStores), "GET " + vs1 + "/status"}}});
  // A refused apply is waited on too; the wait's failure is the document's reason.
  server.Script("POST", kStores, fakeplatform::Response::Json(500, {{"error", "store refused"}}));
  // As the message follows "Reason: " directly, this also shows that the wait's error stands where
  // "store refused" would otherwise be.
  RunCases(*this, {{"refused, then the integration failed",
                    {"apply", "-f", "vault.yaml", "--wait"},
                    1,
                    {},
                    "Reason: Vault integration failed for cluster c1 with reason: denied by policy\n",
                    {"POST " + std::string(kStores), "GET " + vs1 + "/status"}}});
}

// A store document of a resource file that cannot be decoded is named by an empty file, not
// by the resource file's path.
TEST_F(SecretsCommands, ApplyOfAFileDecodesTheStoreWithoutItsPath) {
  // This is valid YAML, but provider is a list where the store takes a string. The kind and name
  // can still be read, so the error can name SecretStore bs1 although its decoding fails.
  env.WriteFile("work/bad.yaml",
                "apiVersion: integrations.plexora/v3\nkind: SecretStore\nmetadata:\n  name: bs1\n  project: alpha\n"
                "spec:\n  provider: [Vault]\n");
  // The empty call list shows that the document is rejected before any POST is sent.
  RunCases(*this, {{"undecodable store", {"apply", "-f", "bad.yaml"}, 1, {},
                    "SecretStore bs1 (document 1 of bad.yaml): Reason: unable to decode file '': error unmarshaling JSON: ",
                    {}}});
}

// The status never leaves "in progress", so only the limit on polls can end the command. It is run
// directly, since RunCases would need a call list with an entry for each poll and cannot check
// that a text is absent.
TEST_F(SecretsCommands, VaultWaitIsBounded) {
  server.Route("GET", std::string("^") + kStores + "/vs1/status$",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 return fakeplatform::Response::Json(
                     200, VaultStore("vs1", Json::array({VaultCluster("c1", "VaultIntegrationInProgress")})));
               });
  env.Set("TK_FASTSLEEP_LOG", env.Home() + "/sleeps.log");
  auto r = env.Run({"create", "secretstore", "-f", "vault.yaml", "--wait"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("timed out waiting for the vault integration of secret store vs1"));
  // Polls are numbered from 0, so 1439 as the last number means 1440 polls. At 5 seconds each that
  // is 7200 seconds, or two hours, which is why the test depends on the pauses returning at once.
  EXPECT_THAT(r.out, HasSubstr("status[1439]: vault integration process in progress..."));
  EXPECT_THAT(r.out, Not(HasSubstr("status[1440]")));
}

// A CSI AWS wait whose clusters are not integrated within its 20 polls, 5 seconds apart, is a
// failed apply, for `create secretstore` and for a store of a resource file alike.
TEST_F(SecretsCommands, CsiAwsWaitThatRunsOutFails) {
  const std::string cs1 = std::string(kStores) + "/cs1";
  Json csi_items = Json::array();
  // The reply starts from a store without clusters, and its data is then replaced by the current
  // items, so the wait sees nothing but what the running case has set.
  server.Route("GET", std::string("^") + kStores + "/cs1/status$",
               [&](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 Json object = VaultStore("cs1", Json::array());
                 object["status"]["extra"]["data"] = {{"items", csi_items}};
                 return fakeplatform::Response::Json(200, object);
               });
  const std::string sleeps = env.Home() + "/sleeps.log";
  // The preloaded library writes the length of each pause to this file, one per line. That lets
  // the test check the waiting time without spending it.
  env.Set("TK_FASTSLEEP_LOG", sleeps);
  std::vector<std::string> calls = {"POST " + std::string(kStores)};
  // One POST and 20 status reads, 21 entries in all. An extra poll or one too few makes the
  // comparison fail.
  calls.insert(calls.end(), 20, "GET " + cs1 + "/status");
  // The 100 seconds are the 20 polls times the 5 second pause, so a change to either number
  // changes this text as well.
  const std::string timed_out = "timed out after 100s waiting for the csi aws integration of secret store cs1";
  const Json in_progress = Json::array(
      {{{"clusterName", "c1"}, {"conditions", {{{"type", "SecretStoreWorkloadDeployed"}, {"status", "InProgress"}}}}}});
  // Holds only what differs between the cases. The exit code and the call list are the same for
  // all three and are added when the case is handed to RunCases.
  struct Case {
    std::string name;
    Json items;
    Args args;
    Args out;
    std::string err;
  };
  for (const auto& c : std::vector<Case>{
           {"no summaries", Json::array(), {"create", "secretstore", "-f", "csi.yaml", "--wait"}, {}, timed_out},
           {"no summaries, from a resource file", Json::array(), {"apply", "-f", "csi.yaml", "--wait"}, {},
            "Reason: " + timed_out + "\n"},
           {"in progress throughout", in_progress, {"update", "secretstore", "-f", "csi.yaml", "--wait"},
            {"status[0]: csi aws integration status for cluster c1: in progress",
             "status[19]: csi aws integration status for cluster c1: in progress"},
            timed_out},
       }) {
    SCOPED_TRACE(c.name);
    // Has to be set before the command runs, as the status handler reads this variable at each
    // poll.
    csi_items = c.items;
    // Starts each case without the pauses of the one before, so the count below is that of a
    // single command. On the first pass there may be no such file, which fs::remove reports by
    // returning false, not by throwing.
    fs::remove(sleeps);
    RunCases(*this, {{c.name, c.args, 1, c.out, c.err, calls}});
    std::string pauses;
    // Twenty pauses for twenty polls: the command pauses after the last poll too. Pausing only
    // between polls would give 19 lines and 95 seconds, at odds with the 100s in the message.
    for (int i = 0; i < 20; ++i) pauses += "5\n";
    EXPECT_EQ(ReadFile(sleeps), pauses);
  }
}

// The order of the cases matters: the get of s1 follows its creation, and the delete comes after
// that. The revision cases still work after the delete, because they use the sealer record put by
// SetUp under the /v2/config path.
TEST_F(SecretsCommands, SealersGroupsAndRevisions) {
  const std::string sealers = std::string(kScope) + "/secretsealers";
  // Secret groups belong to the gitops API group, not the integrations one, so this path cannot be
  // built from kScope.
  const std::string groups = "/apis/gitops.plexora/v3/projects/alpha/secretgroups";
  RunCases(*this, {
      {"create sealer needs -f", {"create", "secretsealer"}, 1, {},
       "please provide config file for creating a secret sealer. See examples: \n\n    tkctl create secretsealer -f", {}},
      {"create sealer with a word beside -f", {"create", "secretsealer", "-f", "sealer.yaml", "x"}, 1, {},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n", {}},
      {"create sealer", {"create", "secretsealer", "-f", "sealer.yaml"}, 0, {}, "", {"POST " + sealers}},
      {"update sealer", {"update", "secretsealer", "-f", "sealer.yaml"}, 0, {}, "", {"POST " + sealers}},
      {"get sealer", {"get", "secretsealer", "s1"}, 0, {"s1", "v1"}, "", {"GET " + sealers + "/s1"}},
      {"delete sealer: the first name", {"delete", "secretsealer", "s1", "s2"}, 0, {}, "", {"DELETE " + sealers + "/s1"}},
      {"create group needs -f", {"create", "secretgroup"}, 1, {},
       "please provide config file for creating a secret group. See examples:\n", {}},
      {"create group", {"create", "secretgroup", "-f", "group.yaml"}, 0, {}, "", {"POST " + groups}},
      {"update group applies as create", {"update", "secretgroup", "-f", "group.yaml"}, 0, {}, "", {"POST " + groups}},
      {"get group", {"get", "secretgroup", "g1", "-o", "json"}, 0, {"\"name\": \"g1\""}, "", {"GET " + groups + "/g1"}},
      {"delete group needs one name", {"delete", "secretgroup", "a", "b"}, 1, {}, "accepts 1 arg(s), received 2", {}},
      {"delete group", {"delete", "secretgroup", "g1"}, 0, {}, "", {"DELETE " + groups + "/g1"}},
      {"new revision", {"create", "secretsealer", "version", "s1", "r3"}, 0, {"[s1 r3]\n"}, "",
       {"POST /v2/config/project/p1/secretsealer/s1/newrevision"}},
      {"new revision needs two names", {"create", "secretsealer", "version", "s1"}, 1, {"[s1]\n"},
       "accepts 2 arg(s), received 1", {}},
      {"new revision of an unknown sealer", {"create", "secretsealer", "version", "s9", "r1"}, 1, {},
       "failed to create new secret sealer revision s9", {"POST /v2/config/project/p1/secretsealer/s9/newrevision"}},
      {"certificate of a revision", {"get", "secretsealer", "version", "s1", "r2"}, 0, {"CERT-TWO\n"}, "",
       {"GET /v2/config/project/p1/secretsealer/s1"}},
      {"certificate of the first revision", {"get", "secretsealer", "version", "s1", ""}, 0, {"CERT-ONE\n"}, "",
       {"GET /v2/config/project/p1/secretsealer/s1"}},
      {"a revision that does not exist", {"get", "secretsealer", "version", "s1", "r9"}, 0,
       {"no revisions found for sealer s1 r9\n"}, "", {"GET /v2/config/project/p1/secretsealer/s1"}},
      {"revoke", {"delete", "secretsealer", "version", "s1", "r1"}, 0, {}, "",
       {"POST /v2/config/project/p1/secretsealer/s1/revokerevision"}},
  });
  // RunCases clears the journal before a case and not after it, so the requests of the last case
  // are still there to read. The revoke case therefore has to stay last in the table. Comparing
  // parsed JSON keeps spacing out of the check.
  EXPECT_EQ(Json::parse(BodyOf("POST", "/v2/config/project/p1/secretsealer/s1/revokerevision")),
            Json({{"revisionName", "r1"}}));
}

TEST_F(SecretsCommands, AlertConfigurations) {
  const std::string project = "/apis/settings.plexora/v3/projects/alpha/alertconfigurations";
  // The scope word is checked before the file is opened: with missing.yaml and no scope, the error
  // is about the scope and not the file. The get at the end reads back the address stored by the
  // update just before it, so those two cases have to keep their order.
  RunCases(*this, {
      {"get without a scope", {"get", "alertconfig"}, 1, {}, "argument required, project/organization", {}},
      {"get with two words", {"get", "alertconfig", "a", "b"}, 1, {}, "accepts at most 1 arg(s), received 2", {}},
      {"get of another word does nothing", {"get", "alertconfig", "cluster"}, 0, {}, "", {}},
      {"update without -f", {"update", "alertconfig", "project"}, 1, {},
       "please provide config file for creating a catalog. See examples: \n", {}},
      {"update with -f and no scope reads nothing", {"update", "alertconfig", "-f", "missing.yaml"}, 1, {},
       "argument required, project/organization", {}},
      {"update of the project", {"update", "alertconfig", "-f", "alert.yaml", "project"}, 0, {"Project scope\n"}, "",
       {"POST " + project}},
      {"get of the project", {"get", "alertconfig", "project", "-o", "json"}, 0, {"Project scope\n", "ops@example.com"},
       "", {"GET " + project + "/project"}},
  });
}

}  // namespace
}  // namespace tkctl::tests::e2e
