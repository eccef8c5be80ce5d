// The data-protection commands through the built binary against the fake platform: their
// argument and flag checks, the requests they send, their tables and JSON, the confirmation of
// a deletion, and the SSE-C customer key: taken from the flag, a file or the environment, and
// never printed back.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// The create command posts to this exact path. SentKey() compares it for equality, so an agent
// created under another project or collection counts as not sent.
constexpr char kAgents[] = "/v2/config/project/p1/dataprotection";
// The same text is stored in the agent "new", written to key.txt and passed by flag and
// environment, and the tests then search the output for it as one unbroken string.
constexpr char kKey[] = "c2VjcmV0LXNzZS1jLWtleS0zMi1ieXRlcy1sb25nISE=";

// Builds an agent record as the platform stores it. The cloudCredentialsID of 1 pairs with the
// IntID of 1 on the provider put in SetUp(), which is how the tables come to show "aws" for these
// agents. With an empty key the record has no customerKey field at all, rather than an empty one.
Json Agent(const std::string& name, const std::string& tag, const std::string& key = "") {
  // nlohmann::json turns a brace list into an object only when every element is a pair whose first
  // half is a string; otherwise it becomes an array. Keep the doubled braces when adding fields.
  Json spec = {{"image", {{"repository", "velero/velero"}, {"tag", tag}}}, {"cloudCredentialsID", 1}};
  if (!key.empty()) spec["customerKey"] = key;
  return {{"metadata", {{"name", name}, {"id", "id-" + name}}}, {"spec", spec}};
}

// GoogleTest builds a new fixture for each test, so records put or deleted in one test are not
// seen by the next. Within a test the cases share one server, and what one case changes the later
// ones see.
struct DataProtectionCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    // A failed ASSERT here leaves SetUp() at once and GoogleTest skips the test body, so no case
    // runs against a server that did not start.
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallDataProtectionRoad(server);
    // The name "aws" is what the tests pass to --cloud-credentials, and IntID must stay equal to
    // the cloudCredentialsID in Agent() or the credentials column no longer finds its name.
    fakeplatform::PutProvider(server, "p1", {{"name", "aws"}, {"provider", 1}, {"ID", "prov-aws"}, {"IntID", 1}});
    fakeplatform::PutDataProtectionVersions(
        server, {{"supportedDataProtectionVersions", {{{"version_name", "v1.10.2"}, {"default_version", true}}}}});
    WritePlatformConfig(env, server, "p1", "alpha");
    // The three agents cover the three outcomes of the version cell: v1.10.2 is shown as stored,
    // 1.9.2 is raised to v1.9.3, and v2 gives a blank. Only "new" carries a customer key, which is
    // why the masking check reads that one.
    fakeplatform::PutConfigRecord(server, "dataprotection", "p1", "new", Agent("new", "v1.10.2", kKey));
    fakeplatform::PutConfigRecord(server, "dataprotection", "p1", "old", Agent("old", "1.9.2"));
    fakeplatform::PutConfigRecord(server, "dataprotection", "p1", "odd", Agent("odd", "v2"));
    fakeplatform::PutConfigRecord(server, "dataProtectionPolicy", "p1", "daily",
                                  {{"metadata", {{"name", "daily"}}}, {"dataProtectionPolicyType", "backup"}});
    // The trailing newline is deliberate: the file case expects exactly kKey in the request, so
    // the newline has to be dropped when the file is read.
    env.WriteFile("key.txt", std::string(kKey) + "\n");
  }
  // Lists the requests that could change something, as "METHOD path" in the order the server
  // received them. Reads and /auth/ calls are left out, since a command may look up names before
  // it acts; query strings are not part of the text.
  std::vector<std::string> Calls() const {
    Args out;
    for (const auto& r : server.Journal())
      if (!r.path.starts_with("/auth/") && r.method != "GET") out.push_back(r.method + " " + r.path);
    return out;
  }
  std::string SentKey() const {
    // The first matching POST decides the result, so the journal must be cleared before each run
    // or an earlier case's key is returned. A body without a spec object makes value() throw
    // instead of giving "".
    for (const auto& r : server.Journal())
      if (r.method == "POST" && r.path == kAgents) return Json::parse(r.body)["spec"].value("customerKey", "");
    return "<none sent>";
  }
};

// Each case must fail with exit code 1 and its own message. The request check goes through
// Calls(), so it proves that nothing was sent besides GETs and /auth/ calls.
TEST_F(DataProtectionCommands, ChecksBeforeAnyRequest) {
  // Each argument list passes the checks that come before the one under test. For example,
  // volumebackup with gcs stops at the target type, while volumebackup with azure gets past both
  // type checks and stops at the missing resource group. The err text is matched as a substring.
  struct Case {
    Args args;
    std::string err;
  } cases[] = {
      {{"create", "dp-agent", "a1"}, "Please provide the cloud credentials for the data agent"},
      {{"create", "dp-agent", "a1", "a2", "--cloud-credentials", "aws"}, "accepts 1 arg(s), received 2"},
      {{"deploy", "dp-agent", "a1"}, "Please provide the cluster name to deploy data agent"},
      {{"undeploy", "dp-agent", "a1", "--cluster-name", ""}, "Please provide the cluster name to undeploy data agent"},
      {{"create", "dp-job", "x", "--policy", "p", "--cluster", "c1"}, "accepts 0 arg(s), received 1"},
      {{"create", "dp-job", "--cluster", "c1"}, "Please provide the policy for the job"},
      {{"create", "dp-job", "--policy", "p", "--cluster", ""}, "Please provide the cluster for the job"},
      {{"create", "dp-location", "l1", "--target-type", "amazon"}, "Please provide the backup type for the location"},
      {{"create", "dp-location", "l1", "--backup-type", "volumebackup"}, "Please provide the target type for the location"},
      {{"create", "dp-location", "l1", "--backup-type", "other", "--target-type", "amazon"},
       "Please provide a valid backup type"},
      {{"create", "dp-location", "l1", "--backup-type", "volumebackup", "--target-type", "gcs"},
       "Please provide a valid target type"},
      {{"create", "dp-location", "l1", "--backup-type", "volumebackup", "--target-type", "azure"},
       "Please provide the resource group for this specific target type"},
      {{"create", "dp-location", "l1", "--backup-type", "volumebackup", "--target-type", "amazon", "--skip-tls-verify"},
       "--skip-tls-verify is not supported"},
      {{"update", "dp-location", "l1", "--region", "eu"}, "Please provide a valid backup type"},
      {{"create", "dp-policy", "p1"}, "Please provide the type for the policy (Backup/Restore"},
      {{"create", "dp-policy", "p1", "--type", "Backup"}, "Please provide a valid policy type"},
      {{"update", "dp-policy", "p1"}, "Please provide a valid policy type"},
      {{"get", "dp-agent", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"get", "dp-agent", "-o", "xml"}, "output value must be json or yaml"},
  };
  for (const auto& c : cases) {
    // The trace reads the first two arguments, so every case needs at least two.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    server.ClearJournal();
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.err));
    EXPECT_THAT(Calls(), testing::IsEmpty());
  }
}

TEST_F(DataProtectionCommands, CustomerKeyFromFlagFileOrEnvironmentAndNeverShown) {
  struct Case {
    std::string name;
    Args args;
    std::map<std::string, std::string> env;
    int exit_code;
    std::string sent;
    std::string err;
  } cases[] = {
      {"flag", {"--customer-key", kKey}, {}, 0, kKey, ""},
      {"file", {"--customer-key-file", "key.txt"}, {}, 0, kKey, ""},
      {"environment", {}, {{"TKCTL_DP_CUSTOMER_KEY", kKey}}, 0, kKey, ""},
      {"flag over environment", {"--customer-key", "from-flag"}, {{"TKCTL_DP_CUSTOMER_KEY", kKey}}, 0, "from-flag", ""},
      {"no key", {}, {}, 0, "", ""},
      {"unreadable file", {"--customer-key-file", "missing.txt"}, {}, 1, "<none sent>",
       "cannot read the customer key file missing.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    for (const auto& [k, v] : c.env) env.Set(k, v);
    // With --debug on, the checks that the key is not printed cover the debug output as well as
    // the normal output.
    std::vector<std::string> args = {"create", "dp-agent", "a1", "--cloud-credentials", "aws", "--debug"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = env.Run(args);
    // The variable must go before the next case. The "no key" case follows two that set it, and
    // would send kKey if it were still there.
    for (const auto& [k, v] : c.env) env.Unset(k);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_EQ(SentKey(), c.sent);
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    EXPECT_THAT(r.out + r.err, Not(HasSubstr(kKey)));
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("test-api-key")));
  }
  // Printed back, the key is masked in every form.
  for (const char* format : {"json", "yaml"}) {
    // Requiring the asterisks as well as the absence of the key shows that the field is printed
    // masked; output that merely left the field out would fail.
    auto r = env.Run({"get", "dp-agent", "new", "-o", format});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("********"));
    EXPECT_THAT(r.out, Not(HasSubstr(kKey)));
  }
}

// The cases run in order against the same records. "daily" is listed, then declined twice, and
// only then deleted, and "old" is deleted last; moving a deletion up would change what the earlier
// cases find.
TEST_F(DataProtectionCommands, TablesAndConfirmations) {
  struct Case {
    std::string name;
    Args args;
    std::string input;
    Args out;  // parts of standard output, in order
    // Compared with the whole of Calls(), so an empty list also asserts that the command changed
    // nothing.
    Args calls;
  } cases[] = {
      {"agents: versions below 1.9.3 read as v1.9.3, others as stored or blank", {"get", "dp-agent"}, "",
       {"NAME", "VERSION", "CLOUD CREDENTIALS", "CLUSTERS", "new", "v1.10.2", "aws", "0", "odd", "old", "v1.9.3"},
       {}},
      {"policies", {"get", "dp-policy"}, "", {"NAME", "TYPE", "daily", "backup"}, {}},
      {"delete answered no sends nothing", {"delete", "dp-policy", "daily"}, "n\n",
       {"Are you sure you want to perform this operation? (y/n): "}, {}},
      {"delete answered with an empty line sends nothing", {"delete", "dp-policy", "daily"}, "\n", {"(y/n): "}, {}},
      {"delete answered Y", {"delete", "dp-policy", "daily"}, "Y\n", {"(y/n): "},
       {"DELETE /v2/config/project/p1/dataProtectionPolicy/daily"}},
      {"delete with --yes asks nothing", {"delete", "dp-agent", "old", "--yes"}, "", {},
       {"DELETE /v2/config/project/p1/dataprotection/old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    auto r = env.Run(c.args, c.input);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    // Each search starts where the last match ended, which ties a value to its row: "v1.9.3" is
    // looked for only after "old". Text between the parts is not checked, so the blank version of
    // "odd" is left to the byte-for-byte test below.
    size_t at = 0;
    for (const auto& part : c.out) {
      auto found = r.out.find(part, at);
      EXPECT_NE(found, std::string::npos) << "missing " << part << " in\n" << r.out;
      // A missing part leaves the position alone. Adding to npos would wrap round to a small
      // offset, and the later parts would be searched from the wrong place.
      if (found != std::string::npos) at = found + part.size();
    }
    EXPECT_EQ(Calls(), c.calls);
    // An empty list of output parts checks nothing, so the absence of the prompt needs its own
    // test.
    if (c.args.back() == "--yes") {
      EXPECT_THAT(r.out, Not(HasSubstr("(y/n)")));
    }
  }
}

// The get tables byte for byte: times in the older kinds' layout (a job without a time shows
// an empty cell), the agent's version cell (below 1.9.3 read as v1.9.3; a tag of which a part
// is no number, blank), the location's kind and the job's cluster and phase.
TEST_F(DataProtectionCommands, TablesShowTimesVersionsAndTheJobsCluster) {
  // The first three names replace the records from SetUp(), now with a creation time and without a
  // key. Of the tags with a part that is no number, 1.x.3 still reads as v1.9.3, while 2.x.0 and
  // 1.10.x give a blank cell.
  for (const auto& [name, tag] : std::vector<std::pair<std::string, std::string>>{
           {"new", "v1.10.2"}, {"old", "1.9.2"}, {"odd", "v2"}, {"p1x", "1.x.3"}, {"p2x", "2.x.0"}, {"p3x", "1.10.x"}}) {
    Json agent = Agent(name, tag);
    agent["metadata"]["createdAt"] = "2024-03-05T07:08:09Z";
    fakeplatform::PutConfigRecord(server, "dataprotection", "p1", name, agent);
  }
  // Puts "daily" again with a creation time, which the record from SetUp() lacks.
  fakeplatform::PutConfigRecord(server, "dataProtectionPolicy", "p1", "daily",
                                {{"metadata", {{"name", "daily"}, {"createdAt", "2024-03-06T10:11:12Z"}}},
                                 {"dataProtectionPolicyType", "backup"}});
  fakeplatform::PutConfigRecord(server, "dataProtectionLocation", "p1", "s3",
                                {{"metadata", {{"name", "s3"}, {"createdAt", "2024-12-25T23:59:58Z"}}},
                                 {"dataProtectionLocationType", "K8sObjectLocation"}});
  // b1 carries both phase fields and its row shows "Completed", so backup_phase wins over phase;
  // r1 has only phase. The completion column comes from modified_at, which r1 leaves out to
  // produce the empty cell.
  fakeplatform::PutDataProtectionJobs(server, "p1", R"({"count": 2, "results": [
      {"name": "b1", "type": "Backup", "cluster_name": "c1", "backup_phase": "Completed", "phase": "ignored",
       "created_at": "2024-03-05T07:08:09Z", "modified_at": "2024-03-05T08:00:00Z"},
      {"name": "r1", "type": "Restore", "cluster_name": "c2", "phase": "InProgress",
       "created_at": "2024-03-06T01:02:03Z"}]})");
  // The output must match in full, column widths included: "Control Plane Backup" is 20
  // characters, so with a space on either side its rule is 22 dashes. Agents are expected in name
  // order, "odd" before "old", though they were put the other way round. A one-digit day is padded
  // with a space, as in "Mar  5".
  struct Case {
    Args args;
    std::string out;
  } cases[] = {
      {{"get", "dp-agent"},
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| NAME | VERSION | CLOUD CREDENTIALS | CLUSTERS | CREATED AT                   |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| new  | v1.10.2 | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| odd  |         | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| old  | v1.9.3  | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| p1x  | v1.9.3  | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| p2x  |         | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"
       "| p3x  |         | aws               | 0        | Tue Mar  5 07:08:09 UTC 2024 |\n"
       "+------+---------+-------------------+----------+------------------------------+\n"},
      {{"get", "dp-policy"},
       "+-------+--------+------------------------------+\n"
       "| NAME  | TYPE   | CREATED AT                   |\n"
       "+-------+--------+------------------------------+\n"
       "| daily | backup | Wed Mar  6 10:11:12 UTC 2024 |\n"
       "+-------+--------+------------------------------+\n"},
      {{"get", "dp-location"},
       "+------+----------------------+------------------------------+\n"
       "| NAME | TYPE                 | CREATED AT                   |\n"
       "+------+----------------------+------------------------------+\n"
       "| s3   | Control Plane Backup | Wed Dec 25 23:59:58 UTC 2024 |\n"
       "+------+----------------------+------------------------------+\n"},
      {{"get", "dp-job"},
       "+------+---------+---------+------------+------------------------------+------------------------------+\n"
       "| NAME | TYPE    | CLUSTER | STATUS     | STARTED AT                   | COMPLETED AT                 |\n"
       "+------+---------+---------+------------+------------------------------+------------------------------+\n"
       "| b1   | Backup  | c1      | Completed  | Tue Mar  5 07:08:09 UTC 2024 | Tue Mar  5 08:00:00 UTC 2024 |\n"
       "+------+---------+---------+------------+------------------------------+------------------------------+\n"
       "| r1   | Restore | c2      | InProgress | Wed Mar  6 01:02:03 UTC 2024 |                              |\n"
       "+------+---------+---------+------------+------------------------------+------------------------------+\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Only standard output is compared.
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
