// The per-provider credential commands through the built binary against the fake platform:
// the argument and flag checks of the credential commands (nothing reaches the platform),
// credentials of every provider created from flags, files, standard input and the
// environment with the platform's codes, secrets kept out of every output and debug line,
// updates, the current-kind file commands, sharing, and a listing that never shows the
// secret text.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pkg/services/hashid/hashid.h"
#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using fakeplatform::Response;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// Runs the create, update, get, share and delete commands for credentials and compares what the
// user sees with what the fake platform received. The tests share one pattern: prepare files,
// variables or stored credentials, run the program, then read the journalled requests through
// Sent, which filters by method and by this path prefix. The credential members travel as JSON
// text inside the JSON body, so checks on them parse twice. Secret values carry the marker
// "SECRET", which lets one search over the output find a leak. Where a test counts the requests of
// one run after another, the journal has to be cleared in between.
constexpr char kProviderPath[] = "/edge/v1/projects/p1/providers/";

// The apply fixture's platform (projects p1 "alpha", configured, and p2 "beta") with the
// credentials of the REST road and the typed road's lists that name their kind.
struct ProviderCredentialCommands : ApplyFixture {
  void SetUp() override {
    ApplyFixture::SetUp();
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    env.SetWorkDir(env.Home());
  }
  // Bodies of the requests of one method to a path below the project's providers.
  std::vector<fakeplatform::Request> Sent(const std::string& method) const {
    // Whole requests are copied, so callers can check path and body. The match is on the path's
    // beginning, which means calls below a single credential, such as /assignprojects/, count too.
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if (r.method == method && r.path.starts_with(kProviderPath)) out.push_back(r);
    return out;
  }
  // Answers the gateway look-up with one gateway. The user gives the name gw-7 while the request
  // must carry the id gwid-7, so the two differ to show that the name was translated.
  void ScriptGateway() {
    server.Script("GET", "/v2/infra/project/p1/gateway",
                  Response::Json(200, {{"items", json::array({{{"metadata", {{"name", "gw-7"}, {"id", "gwid-7"}}}}})}}));
  }
};

// Each row is a command line that must fail in the program's own checks, with a part of the
// message it must give.
TEST_F(ProviderCredentialCommands, ChecksRefuseBeforeAnyRequest) {
  // One real directory serves three rows: as a directory given where a file is expected, and as
  // the parent of two files that don't exist, none.json and missing.
  const std::string dir = env.Home() + "/adir";
  std::filesystem::create_directories(dir);
  const std::string not_json = env.WriteFile("gcp.txt", "not json");
  struct Case {
    Args args;
    std::string want;
  };
  // In the last UUID row the client ID stands in braces and the subscription ID has no dashes, yet
  // the expected complaint is about the tenant ID, whose last group has 11 digits where 12 are
  // needed. The wording differs by provider: aws says "Credential type", azure "credential type",
  // and the match is case-sensitive.
  const std::vector<Case> cases = {
      {{"create", "cred", "aws", "c1", "c2", "--cred-type", "data-backup"}, "accepts 1 arg(s), received 2"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--role-arn", "r", "--secret-key", "s"},
       "cannot use --role-arn with the access key flags"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--access-key", "a"},
       "required flag(s) \"secret-key\" not set"},
      {{"create", "cred", "aws", "c1", "--cred-type", "backup", "--role-arn", "r"},
       "Credential type can be either data-backup or cluster-provisioning"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--access-key", "a", "--secret-key", "s",
        "--secret-key-env", "SK"},
       "only one of --secret-key, --secret-key-env and --secret-key-file may be given"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--access-key", "a", "--secret-key-env",
        "NOT_SET_ANYWHERE"},
       "environment variable NOT_SET_ANYWHERE named by --secret-key-env is not set"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--access-key", "a", "--secret-key-file", "-",
        "--session-token-file", "-"},
       "standard input can hold only one secret"},
      {{"create", "cred", "aws", "c1", "--cred-type", "data-backup", "--access-key", "a", "--secret-key-file",
        dir + "/missing"},
       "cannot read secret file " + dir + "/missing"},
      {{"create", "cred", "azure", "c1", "--cred-type", "x"},
       "credential type can be either data-backup or cluster-provisioning"},
      {{"create", "cred", "azure", "c1", "--cred-type", "data-backup", "--client-id", "nope"},
       "client ID is not a valid UUID"},
      {{"create", "cred", "azure", "c1", "--cred-type", "data-backup", "--client-id",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}", "--subscription-id", "0f8fad5bd9cb469fa16570867728950e",
        "--tenant-id", "urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950"},
       "tenant ID is not a valid UUID"},
      {{"create", "cred", "gcp", "c1", dir}, "path " + dir + " cannot be a dir"},
      {{"create", "cred", "gcp", "c1", dir + "/none.json"}, "path " + dir + "/none.json does not exist: "},
      {{"create", "cred", "gcp", "c1", not_json}, ""},
      {{"create", "cred", "minio", "c1", "--role-arn", "r"}, "must provide flag --role-arn with flag --external-id"},
      {{"create", "cred", "vsphere", "c1", "--username", "u", "--password", "p", "--vsphere-server", "s"},
       "must provide flag --gateway"},
      {{"update", "cred", "vsphere", "c1"}, "must provide one of the flags to update credentials"},
      {{"update", "cred", "aws", "c1"}, "must provide one of the flags to update credentials"},
      {{"update", "cred", "v3"}, "please provide config file for creating a credentials. See examples: \n"},
      {{"create", "cred", "v3", "-f", "c.yaml", "extra"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n"},
      {{"get", "credential", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"delete", "credential"}, "requires at least 1 arg(s), only received 0"},
      {{"share", "credential", "c1"}, "atleast one flag in [none|all-projects|projects|unassign-projects] expected"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    // The joined command line labels a failure, since many rows share their first words.
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.exit_code, 1) << line;
    // A substring is enough, so a row need not spell out the prefix or a reason appended after the
    // message, as with "does not exist: ".
    EXPECT_THAT(r.err, HasSubstr(c.want)) << line;
    EXPECT_EQ(r.out, "") << line;
  }
  // The journal is not cleared inside the loop, so these two checks cover all rows at once: no
  // refused command created or changed a credential.
  EXPECT_TRUE(Sent("POST").empty());
  EXPECT_TRUE(Sent("PUT").empty());
}

TEST_F(ProviderCredentialCommands, EveryProviderFromFlagsFilesStdinAndEnvironmentWithoutShowingSecrets) {
  // The file ends in a newline but the expected session token doesn't, so the program has to strip
  // the line end.
  const std::string token_file = env.WriteFile("token.txt", "tok-SECRET-3\n");
  const std::string gcp_file = env.WriteFile("gcp.json", "{\"type\":\"service_account\",\"private_key\":\"pk-SECRET-4\"}");
  // The variables' names leave out the marker word. Only a leaked value, not a mention of the
  // name, can then trip the search for "SECRET".
  env.Set("AWS_SK", "sk-SECRET-1");
  env.Set("VC_PASS", "pw-SECRET-6");
  // The three numbers are compared with the body's provider, credential_type and type members. In
  // the aws rows, for example, a role gives credential_type 1 and an access key 0, while
  // cluster-provisioning gives type 1 and data-backup type 2.
  struct Case {
    Args args;
    std::string stdin_text;
    int provider, credential_type, purpose;
    json members;  // of the credentials text
    std::string out;
  };
  // The azure row sends its secret on standard input with "\r\n" at the end and expects
  // "az-SECRET-2", so both characters must go. The minio rows give no --cred-type and expect type
  // 2. The vSphere row names gateway gw-7 and expects gateway_id gwid-7.
  const std::vector<Case> cases = {
      {{"create", "credential", "aws", "role1", "--cred-type", "cluster-provisioning", "--role-arn",
        "arn:aws:iam::1:role/r", "--external-id", "e-1"},
       "", 1, 1, 1, {{"role_arn", "arn:aws:iam::1:role/r"}, {"external_id", "e-1"}}, ""},
      {{"create", "credential", "aws", "keys1", "--cred-type", "data-backup", "--access-key", "AK1",
        "--secret-key-env", "AWS_SK", "--session-token-file", token_file},
       "", 1, 0, 2, {{"access_id", "AK1"}, {"secret_key", "sk-SECRET-1"}, {"session_token", "tok-SECRET-3"}}, ""},
      {{"create", "cred", "azure", "az1", "--cred-type", "cluster-provisioning", "--client-id",
        "0f8fad5b-d9cb-469f-a165-70867728950e", "--client-secret-file", "-", "--subscription-id",
        "7c9e6679-7425-40de-944b-e07fc1f90ae7", "--tenant-id", "16fd2706-8baf-433b-82eb-8c7fada847da"},
       "az-SECRET-2\r\n", 3, 2, 1,
       {{"client_id", "0f8fad5b-d9cb-469f-a165-70867728950e"}, {"client_secret", "az-SECRET-2"},
        {"subscription_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
        {"tenant_id", "16fd2706-8baf-433b-82eb-8c7fada847da"}},
       ""},
      {{"create", "cred", "gcp", "g1", gcp_file}, "", 2, 3, 1,
       {{"type", "service_account"}, {"private_key", "pk-SECRET-4"}}, ""},
      {{"create", "cred", "minio", "m1", "--access-key", "MK", "--secret-key", "mk-SECRET-5"}, "", 4, 0, 2,
       {{"access_id", "MK"}, {"secret_key", "mk-SECRET-5"}}, ""},
      {{"create", "cred", "minio", "m2", "--role-arn", "arn:minio:iam::1:role/m", "--external-id", "e-2"}, "", 4, 1,
       2, {{"role_arn", "arn:minio:iam::1:role/m"}, {"external_id", "e-2"}}, ""},
      {{"create", "cred", "vsphere", "v1", "--username", "admin", "--password-env", "VC_PASS", "--vsphere-server",
        "vc.example", "--gateway", "gw-7"},
       "", 5, 4, 1,
       {{"username", "admin"}, {"password", "pw-SECRET-6"}, {"vsphere_server", "vc.example"}, {"gateway_id", "gwid-7"}},
       "Request submitted successfully to create credentials\n"},
  };
  for (const auto& c : cases) {
    ScriptGateway();
    // Without this the count of POSTs below would include those of the rows before.
    server.ClearJournal();
    auto args = c.args;
    // Debug output is the likeliest place for a request body to slip out, so each row runs with it
    // switched on.
    args.push_back("--debug");
    auto r = env.Run(args, c.stdin_text);
    // Every row has the shape create, noun, provider, name, which puts the name at index 3. A new
    // row must keep to that.
    const std::string name = c.args[3];
    ASSERT_EQ(r.exit_code, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << name;
    // Both streams are searched together, as a secret must not appear on either.
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET"))) << name;
    auto posts = Sent("POST");
    ASSERT_EQ(posts.size(), 1u) << name;
    auto body = json::parse(posts[0].body);
    EXPECT_EQ(body["name"], name);
    EXPECT_EQ(body["provider"], c.provider) << name;
    EXPECT_EQ(body["credential_type"], c.credential_type) << name;
    EXPECT_EQ(body["type"], c.purpose) << name;
    // The member is a string holding JSON, hence the second parse. Equality of the whole object
    // also rejects members the user didn't give, such as a session token on an access key without
    // one.
    EXPECT_EQ(json::parse(body["credentials"].get<std::string>()), c.members) << name;
  }
}

TEST_F(ProviderCredentialCommands, UpdatesReplaceTheSecretOfTheNamedCredential) {
  // The returned id is kept because the update must address the credential by id although the
  // command line gives its name. The stored text is "{}", so a secret found in the request can
  // only come from the command.
  const std::string id = fakeplatform::PutProvider(
      server, "p1", {{"name", "vc"}, {"provider", 5}, {"type", 1}, {"credential_type", 4}, {"credentials", "{}"}});
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "aw"}, {"provider", 1}, {"type", 2}, {"credential_type", 0}, {"credentials", "{}"}});
  ScriptGateway();
  auto r = env.Run({"update", "cred", "vsphere", "vc", "--username", "u2", "--password-file", "-", "--vsphere-server",
                    "vc2", "--gateway", "gw-7"},
                   "new-SECRET\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The vSphere update prints the id it found for the gateway, not the name that was given.
  EXPECT_EQ(r.out, "gatewayId gwid-7\n");
  auto puts = Sent("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].path, std::string(kProviderPath) + id + "/");
  auto body = json::parse(puts[0].body);
  // The secret came from standard input with a newline, which must not become part of the
  // password.
  EXPECT_EQ(json::parse(body["credentials"].get<std::string>())["password"], "new-SECRET");

  // Drops the vSphere PUT, so that the single PUT counted below is the aws one.
  server.ClearJournal();
  env.Set("SK2", "sk2-SECRET");
  r = env.Run({"update", "cred", "aws", "aw", "--cred-type", "data-backup", "--access-key", "AK2", "--secret-key-env",
               "SK2", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET")));
  puts = Sent("PUT");
  ASSERT_EQ(puts.size(), 1u);
  body = json::parse(puts[0].body);
  // Exactly these two members: the update sends a new text built from the flags, with no session
  // token.
  EXPECT_EQ(json::parse(body["credentials"].get<std::string>()),
            (json{{"access_id", "AK2"}, {"secret_key", "sk2-SECRET"}}));
}

TEST_F(ProviderCredentialCommands, ListingsNeverShowTheSecretTextAndOwnershipNamesTheSharedProjects) {
  // Stored out of alphabetical order, so the check on js[0] below can tell the platform's order
  // from a sorted one.
  fakeplatform::PutProvider(server, "p1", {{"name", "zeta"}, {"provider", 6}, {"credentials", "z-SECRET"}});
  fakeplatform::PutProvider(server, "p1", {{"name", "alpha"}, {"provider", 1}, {"credentials", "a-SECRET"}});
  for (const std::string format : {"json", "yaml"}) {
    auto r = env.Run({"get", "credentials", "-o", format});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Shows that the listing really has content before the absence of the marker is taken as a
    // result.
    EXPECT_THAT(r.out, HasSubstr("alpha")) << format;
    EXPECT_THAT(r.out, Not(HasSubstr("SECRET"))) << format;
  }
  auto js = json::parse(env.Run({"get", "credentials", "-o", "json"}).out);
  // Holds only while two credentials are stored, so the third one, "shared", has to be added after
  // this.
  ASSERT_EQ(js.size(), 2u);
  EXPECT_EQ(js[0]["name"], "zeta");  // the platform's order; only the table sorts
  EXPECT_EQ(js[0].value("credentials", ""), "");
  EXPECT_EQ(env.Run({"get", "credentials", "-o", "table"}).out, "");

  // The share list names projects by their record ids; the details name those projects.
  const std::string beta = hashid::Encoder().Encode({42}).value_or("");
  // The variable beta holds an encoded record id, and the project registered under it is called
  // gamma. It is not the fixture's project beta, which is p2.
  server.AddProject(beta, "gamma");
  // The share entry has an id of its own besides project_id. The details must follow project_id:
  // looking up "share-row-1" would not lead to gamma.
  fakeplatform::PutProvider(server, "p1",
                            {{"name", "shared"}, {"provider", 1}, {"project_id", "p1"}, {"shareMode", "CUSTOM"},
                             {"projects", json::array({{{"id", "share-row-1"}, {"project_id", beta}}})}});
  auto one = env.Run({"get", "credential", "shared"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(one.out, "OWNERSHIP:\tself\nDETAILS:\tshared with gamma\n");
}

TEST_F(ProviderCredentialCommands, SharingAssignsByProjectIdAndExplainsARefusedUnassign) {
  // Starts out shared with all projects, which is the state the explanation for the refused
  // unassign speaks of.
  const std::string id = fakeplatform::PutProvider(server, "p1", {{"name", "c1"}, {"provider", 1}, {"shareMode", "ALL"}});
  auto r = env.Run({"share", "credential", "c1", "--projects", "beta"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  auto posts = Sent("POST");
  ASSERT_EQ(posts.size(), 1u);
  // The command line says c1 and beta; the request must have the credential's id in its path and
  // the project's id, p2, in its body.
  EXPECT_EQ(posts[0].path, std::string(kProviderPath) + id + "/assignprojects/");
  EXPECT_THAT(posts[0].body, HasSubstr("p2"));
  EXPECT_THAT(posts[0].body, HasSubstr("CUSTOM"));

  // Makes the platform refuse the unassign with a bare "refused", so the helpful text expected
  // below has to come from the program.
  server.Script("POST", std::string(kProviderPath) + id + "/unassignprojects/", Response::Text(500, "refused"));
  auto refused = env.Run({"share", "credential", "c1", "--unassign-projects", "beta"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.err, HasSubstr("Credential c1 is shared across all projects. If you want to unassign, use "
                                     "\"share credential c1 --none\" command and then assign to the required projects."));

  // The fixture has only alpha and beta, so the name gamma can't be resolved to an id.
  auto unknown = env.Run({"share", "credential", "c1", "--projects", "gamma"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_THAT(unknown.err, HasSubstr("project gamma was not found"));
}

TEST_F(ProviderCredentialCommands, CurrentKindFromAFileCreatedAndUpdatedOnTheTypedRoad) {
  const std::string file = env.WriteFile(
      "creds.yaml",
      "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata:\n  name: aws1\n  project: alpha\nspec:\n"
      "  type: ClusterProvisioning\n  provider: aws\n  credentials:\n    type: AccessKey\n    accessId: AK\n"
      "    secretKey: v3-SECRET\n");
  // create has to run first, so that update meets an existing object. Both send the same file.
  for (const std::string verb : {"create", "update"}) {
    auto r = env.Run({verb, "credentials", "v3", "-f", file, "--debug"});
    ASSERT_EQ(r.exit_code, 0) << verb << ": " << r.err;
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET"))) << verb;
  }
  // Collected from the journal directly because Sent looks only below the REST provider path.
  std::vector<std::string> posts;
  for (const auto& req : server.Journal())
    if (req.method == "POST") posts.push_back(req.path);
  // On this road an update is also a POST to the collection, not a PUT to the object, so the two
  // runs leave two equal paths. As POSTs to any path are collected, a stray one elsewhere would
  // fail here.
  EXPECT_THAT(posts, testing::ElementsAre("/apis/infra.plexora/v3/projects/alpha/credentials",
                                          "/apis/infra.plexora/v3/projects/alpha/credentials"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
