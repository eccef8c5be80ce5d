// The credential commands through the built binary: a Credentials document applied on the
// typed road, shown and listed there with --v3 (secrets never in the table), and on the
// older REST road listed by name with their provider names, shown with their ownership, and
// deleted after the y/n question.
#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/apply_fixture.h"
#include "tests/e2e/print_cases.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the command-line program against the fixture's fake platform and judges each run by its
// exit code, its two output streams and the requests the server journalled. SetUp installs both
// the typed and the REST routes on one server, so whether a command carries --v3 decides which set
// it meets. Credentials get there through apply or are put straight into the server's store, and
// later steps of a test read what earlier ones left. Methods turns the journal into "METHOD path"
// strings; since the journal keeps growing, a test clears it before the step whose requests it
// wants to judge.
struct CredentialCmdsTest : ApplyFixture {
  void SetUp() override {
    ApplyFixture::SetUp();
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallProviderRoad(server);
  }
  // Keeps journal order and includes reads as well as writes, so a caller that expects one exact
  // entry needs a journal cleared of earlier requests under the same prefix.
  std::vector<std::string> Methods(const std::string& prefix) const {
    Args out;
    for (const auto& req : server.Journal())
      if (req.path.starts_with(prefix)) out.push_back(req.method + " " + req.path);
    return out;
  }
};

// The description and the secret key are the two texts the test looks for: "team keys" has to show
// up in the tables, "hunter2-secret" must not.
const char kCreds[] =
    "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata:\n  name: aws1\n  project: alpha\n"
    "  description: team keys\nspec:\n  type: ClusterProvisioning\n  provider: aws\n  credentials:\n"
    "    type: AccessKey\n    accessId: AK\n    secretKey: hunter2-secret\n";

// The steps build on each other: apply stores aws1, the gets read it and the delete removes it.
// Hence the ASSERTs on exit codes, which stop the test before a later step fails for an earlier
// reason.
TEST_F(CredentialCmdsTest, TypedRoadGetListDelete) {
  auto r = env.Run({"apply", "-f", env.WriteFile("creds.yaml", kCreds)});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  r = env.Run({"get", "credential", "aws1", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("OWNERSHIP:\tself\n"));
  EXPECT_THAT(r.out, HasSubstr("CREDENTIALS NAME"));
  EXPECT_THAT(r.out, HasSubstr("team keys"));
  r = env.Run({"get", "creds", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Compared whole, so column widths count too: a column is its widest cell plus a space on each
  // side. "ClusterProvisioning" has 19 characters, which gives the 21 dashes of the TYPE column.
  EXPECT_EQ(r.out,
            "+------------------+---------------------+----------+-------------+-----------+\n"
            "| CREDENTIALS NAME | TYPE                | PROVIDER | DESCRIPTION | OWNERSHIP |\n"
            "+------------------+---------------------+----------+-------------+-----------+\n"
            "| aws1             | ClusterProvisioning | aws      | team keys   | self      |\n"
            "+------------------+---------------------+----------+-------------+-----------+\n");
  EXPECT_THAT(r.out, Not(HasSubstr("hunter2-secret")));
  // JSON prints what the platform returned.
  r = env.Run({"get", "credential", "aws1", "--v3", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"name\": \"aws1\""));
  // The ownership line belongs to the text form; in front of the document it would make the output
  // unparsable as JSON.
  EXPECT_THAT(r.out, Not(HasSubstr("OWNERSHIP")));

  // The apply and the gets also called paths under /apis/, and ElementsAre below accepts exactly
  // one entry.
  server.ClearJournal();
  r = env.Run({"delete", "credential", "aws1", "--v3", "-y"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The command line names no project, so alpha in the path comes from the configuration. A single
  // entry also shows that no look-up under /apis/ precedes the delete.
  EXPECT_THAT(Methods("/apis/"), ElementsAre("DELETE /apis/infra.plexora/v3/projects/alpha/credentials/aws1"));

  struct Case {
    Args args;
    std::string error;
  } refusals[] = {
      {{"get", "credential", "a", "b"}, "Error: accepts at most 1 arg(s), received 2\n"},
      {{"delete", "credential"}, "Error: requires at least 1 arg(s), only received 0\n"},
  };
  for (const auto& c : refusals) {
    auto bad = env.Run(c.args);
    EXPECT_EQ(bad.exit_code, 1) << c.args[1];
    EXPECT_THAT(bad.err, HasSubstr(c.error)) << c.args[1];
  }
}

// -o json prints the credential the platform returned, its secret values included (the
// platform decides whether a reply carries them); the text and table forms never show them.
TEST_F(CredentialCmdsTest, TypedJsonIsThePlatformsObjectAndTheTablesShowNoSecret) {
  // Both secrets contain "SECRET" in capitals, so one case-sensitive search finds either. The id,
  // labels and sharing are there for the whole-object comparison of the JSON output.
  const nlohmann::json stored = {
      {"apiVersion", "infra.plexora/v3"},
      {"kind", "Credentials"},
      {"metadata", {{"name", "aws2"}, {"project", "alpha"}, {"description", "ops keys"}, {"id", "cr-41"},
                    {"labels", {{"team", "ops"}}}}},
      {"spec",
       {{"sharing", {{"enabled", true}, {"projects", {{{"name", "beta"}}}}}},
        {"type", "ClusterProvisioning"},
        {"provider", "aws"},
        {"credentials",
         {{"type", "AccessKey"}, {"accessId", "AKID7"}, {"secretKey", "hunter2-SECRET"}, {"sessionToken", "tok-SECRET"}}}}}};
  // Put into the store directly instead of applied, so the test fixes the complete object that the
  // platform returns.
  fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/alpha", "credentials", "aws2", stored);

  auto r = env.Run({"get", "credential", "aws2", "--v3", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Comparing parsed values leaves key order and indentation free, while a dropped, added or
  // changed member still fails.
  EXPECT_EQ(nlohmann::json::parse(r.out), stored) << r.out;
  r = env.Run({"get", "credentials", "--v3", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"secretKey\": \"hunter2-SECRET\""));

  for (const std::vector<std::string>& args : {std::vector<std::string>{"get", "credential", "aws2", "--v3"},
                                               std::vector<std::string>{"get", "credentials", "--v3"}}) {
    r = env.Run(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Name and description have to be present, otherwise output with no credential in it would
    // pass the check for secrets.
    EXPECT_THAT(r.out, HasSubstr("aws2")) << args[1];
    EXPECT_THAT(r.out, HasSubstr("ops keys")) << args[1];
    EXPECT_THAT(r.out, Not(HasSubstr("SECRET"))) << args[1];
  }
}

TEST_F(CredentialCmdsTest, RestRoadListShowAndDelete) {
  // zeta is stored before alpha-aws, so the order checked below can't come from the order of
  // insertion. Provider code 6 is the one printed as PELVO.
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "zeta"}, {"provider", 6}, {"project_id", "p1"}, {"created_at", "2024-03-01T10:20:30Z"},
                             {"modified_at", "2024-03-02T11:00:00Z"}, {"shareMode", "CUSTOM"}, {"credentials", "s3cr3t"}});
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "alpha-aws"}, {"provider", 1}, {"project_id", "p1"}, {"created_at", "2024-03-01T10:20:30Z"},
                             {"modified_at", "2024-03-01T10:20:30Z"}, {"credentials", "s3cr3t"}});
  auto r = env.Run({"get", "credentials"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto alpha = r.out.find("alpha-aws"), zeta = r.out.find("zeta");
  ASSERT_NE(alpha, std::string::npos) << r.out;
  EXPECT_LT(alpha, zeta);  // sorted by name
  EXPECT_THAT(r.out, HasSubstr("PELVO"));
  // The day is padded with a space to two places, hence the double space before the 1.
  EXPECT_THAT(r.out, HasSubstr("Fri Mar  1 10:20:30 UTC 2024"));
  EXPECT_THAT(r.out, Not(HasSubstr("s3cr3t")));

  r = env.Run({"get", "credential", "zeta"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("OWNERSHIP:\tself\n"));

  // "n" deletes nothing; "y" deletes; an unknown name stops the run before the next name.
  server.ClearJournal();
  // Declining is a normal end, with exit code 0, and the question is all that is printed.
  r = env.Run({"delete", "credential", "zeta"}, "n\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Are you sure you want to perform this operation? (y/n): ");
  // rfind with position 0 matches only at the start of the string, so npos means the call is not a
  // DELETE. Reads are allowed here.
  for (const auto& call : Methods("/edge/")) EXPECT_EQ(call.rfind("DELETE", 0), std::string::npos) << call;
  // nosuch stands before zeta on purpose: although the answer is "y", the existing zeta must
  // survive the failure of the name ahead of it.
  r = env.Run({"delete", "credential", "nosuch", "zeta"}, "y\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: cloud provider nosuch does not exist\n"));
  for (const auto& call : Methods("/edge/")) EXPECT_EQ(call.rfind("DELETE", 0), std::string::npos) << call;
  r = env.Run({"delete", "credential", "zeta", "--yes"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  int deletes = 0;
  // Each comparison adds 0 or 1. The journal was last cleared before the "n" run, so a count of 1
  // covers all three delete runs together.
  for (const auto& call : Methods("/edge/v1/projects/p1/providers/")) deletes += call.rfind("DELETE", 0) == 0;
  EXPECT_EQ(deletes, 1);
}

TEST_F(CredentialCmdsTest, ExternalIdsAreRandomAndPrintedInEachForm) {
  server.Route("GET", "/edge/v1/systemdelegateawsuseraccount/",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 return fakeplatform::Response::Text(200, "123456789012");
               });
  // Four groups of four lower-case hex digits, 19 characters with the dashes.
  const std::regex id("[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}");
  auto r = env.Run({"generate", "external-id"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::smatch m;
  // regex_match has to cover the whole output, so any extra line fails.
  ASSERT_TRUE(std::regex_match(r.out, m, std::regex("Account ID: 123456789012\nExternal ID: (.*)\n"))) << r.out;
  // The match refers into r.out, so the id is copied out before r is assigned again.
  const std::string first = m[1].str();
  EXPECT_TRUE(std::regex_match(first, id)) << first;
  r = env.Run({"generate", "external-id", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["account_id"], "123456789012");
  const std::string second = doc["external_id"];
  EXPECT_TRUE(std::regex_match(second, id)) << second;
  // Guards against a constant or a fixed seed: two runs of the program must not give the same id.
  EXPECT_NE(first, second);
}

// The REST road's table of credentials, byte for byte: provider names, times, ownership and
// the order by name.
TEST_F(CredentialCmdsTest, RestRoadTableGolden) {
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "zeta"}, {"provider", 6}, {"project_id", "p1"}, {"created_at", "2024-03-01T10:20:30Z"},
                             {"modified_at", "2024-03-02T11:00:00Z"}, {"shareMode", "CUSTOM"}, {"credentials", "s3cr3t"}});
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "alpha-aws"}, {"provider", 1}, {"project_id", "p2"}, {"created_at", "2024-03-01T10:20:30Z"},
                             {"modified_at", "2024-03-01T10:20:30Z"}, {"credentials", "s3cr3t"}});
  // Rows are separated by a rule line as well. The times are 28 characters wide, so their columns
  // have 30 dashes, and zeta's 2024-03-02T11:00:00Z becomes "Sat Mar  2 11:00:00 UTC 2024".
  const PrintCase cases[] = {
      {{"get", "credentials"},
       "+-----------+-------+------------------------------+------------------------------+-----------+\n"
       "| NAME      | CLOUD | CREATED AT                   | MODIFIED AT                  | OWNERSHIP |\n"
       "+-----------+-------+------------------------------+------------------------------+-----------+\n"
       "| alpha-aws | AWS   | Fri Mar  1 10:20:30 UTC 2024 | Fri Mar  1 10:20:30 UTC 2024 | self      |\n"
       "+-----------+-------+------------------------------+------------------------------+-----------+\n"
       "| zeta      | PELVO | Fri Mar  1 10:20:30 UTC 2024 | Sat Mar  2 11:00:00 UTC 2024 | self      |\n"
       "+-----------+-------+------------------------------+------------------------------+-----------+\n"},
  };
  ExpectPrints(env, cases);
}

}  // namespace
}  // namespace tkctl::tests::e2e
