// Every secret of the per-provider credential commands, created and updated with the secret
// taken from each of its sources in turn (the flag, an environment variable, a file, standard
// input): the request carries the secret in the credential's text, and neither the output
// nor any --debug line shows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {
namespace {

using fakeplatform::Response;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

// Crosses a table of credential commands with the ways to hand over a secret and follows each
// value from its source into the journalled request. The fixture supplies the REST routes, a
// gateway look-up and a second secret in the environment; Writes then picks the creating and
// updating requests out of the journal. Further tests send whole GCP documents and check that a
// failed project look-up ends the command before any credential is requested. Names and secrets
// are derived per run, so a value left over from another run can't satisfy a check.
constexpr char kProviders[] = "/edge/v1/projects/p1/providers/";
// The azure ID flags accept only valid UUIDs. Three different values keep client, subscription and
// tenant apart.
constexpr char kUUID1[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kUUID2[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr char kUUID3[] = "16fd2706-8baf-433b-82eb-8c7fada847da";

// Adds to the apply fixture what the commands under test call: provider routes and the gateway
// list that turns gw-7 into gwid-7 for vSphere.
struct CredentialSecretSources : ApplyFixture {
  void SetUp() override {
    ApplyFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // set-up would go on with a fixture that isn't ready.
    if (HasFatalFailure()) return;
    fakeplatform::InstallProviderRoad(server);
    // A route, because the gateway is looked up in many runs: two vSphere commands times four
    // sources make eight.
    server.Route("GET", "/v2/infra/project/p1/gateway", [](fakeplatform::FakePlatform&, const fakeplatform::Request&,
                                                            const std::smatch&) {
      return Response::Json(200, {{"items", json::array({{{"metadata", {{"name", "gw-7"}, {"id", "gwid-7"}}}}})}});
    });
    // The other secret of a command whose secret under test is not its only one.
    env.Set("OTHER_SECRET_VAR", "other-SECRET");
  }
  // The requests that write a credential.
  std::vector<fakeplatform::Request> Writes() const {
    // Takes POST and PUT together, so a command that sent both would be caught by the count of
    // one.
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if ((r.method == "POST" || r.method == "PUT") && r.path.starts_with(kProviders)) out.push_back(r);
    return out;
  }
};

// Ten commands times four sources give 40 combinations. One is skipped because its standard input
// is already in use, which leaves 39 runs.
TEST_F(CredentialSecretSources, EverySecretFromEverySourceReachesTheRequestAndNoOutput) {
  struct Command {
    Args args;  // "NAME" stands for the credential's name
    // Written without dashes, as three flags are built from it: "secret-key" gives --secret-key,
    // --secret-key-env and --secret-key-file.
    std::string secret;             // the flag of the secret under test
    std::string member;             // its member in the credential's text
    int provider;                   // stored before an update; 0 for a create
  };
  // Rows that test the session token also need a secret key, which they take from the environment
  // or from standard input. The provider number of an update must fit its command: 1 for aws, 3
  // for azure, 5 for vsphere.
  const std::vector<Command> commands = {
      {{"create", "credential", "aws", "NAME", "--cred-type", "data-backup", "--access-key", "AK"},
       "secret-key", "secret_key", 0},
      {{"create", "credential", "aws", "NAME", "--cred-type", "data-backup", "--access-key", "AK", "--secret-key-env",
        "OTHER_SECRET_VAR"},
       "session-token", "session_token", 0},
      {{"update", "credential", "aws", "NAME", "--cred-type", "cluster-provisioning", "--access-key", "AK"},
       "secret-key", "secret_key", 1},
      {{"update", "credential", "aws", "NAME", "--cred-type", "data-backup", "--access-key", "AK", "--secret-key-file",
        "-"},
       "session-token", "session_token", 1},
      {{"create", "credential", "azure", "NAME", "--cred-type", "cluster-provisioning", "--client-id", kUUID1,
        "--subscription-id", kUUID2, "--tenant-id", kUUID3},
       "client-secret", "client_secret", 0},
      {{"update", "credential", "azure", "NAME", "--client-id", kUUID1, "--subscription-id", kUUID2, "--tenant-id",
        kUUID3},
       "client-secret", "client_secret", 3},
      {{"create", "credential", "minio", "NAME", "--access-key", "MK"}, "secret-key", "secret_key", 0},
      {{"create", "credential", "minio", "NAME", "--access-key", "MK", "--secret-key-env", "OTHER_SECRET_VAR"},
       "session-token", "session_token", 0},
      {{"create", "credential", "vsphere", "NAME", "--username", "admin", "--vsphere-server", "vc.example", "--gateway",
        "gw-7"},
       "password", "password", 0},
      {{"update", "credential", "vsphere", "NAME", "--username", "admin", "--vsphere-server", "vc.example", "--gateway",
        "gw-7"},
       "password", "password", 5},
  };
  enum Source { kFlag, kEnvironment, kFile, kStdin };
  // Indexed by Source, so both lists must keep the same order.
  const char* source_names[] = {"flag", "environment", "file", "stdin"};
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& c = commands[i];
    for (Source source : {kFlag, kEnvironment, kFile, kStdin}) {
      const bool stdin_taken =
          std::find(c.args.begin(), c.args.end(), "-") != c.args.end();  // standard input holds one secret
      if (source == kStdin && stdin_taken) continue;
      // Unique per run: the fourth command with a file gives "cred-d-file" and the secret
      // "s3-cred-d-file-SECRET". A stored credential therefore can't clash with one from an
      // earlier run.
      const std::string name = "cred-" + std::string(1, static_cast<char>('a' + i)) + "-" + source_names[source];
      const std::string secret = "s3-" + name + "-SECRET";
      const std::string other = "other-" + name + "-SECRET";
      Args args;
      for (const auto& a : c.args) args.push_back(a == "NAME" ? name : a);
      // When the row itself reads its secret key from "-", standard input carries that other
      // secret, whatever source the tested one has.
      std::string stdin_text = stdin_taken ? other + "\n" : "";
      switch (source) {
        case kFlag:
          args.insert(args.end(), {"--" + c.secret, secret});
          break;
        case kEnvironment:
          env.Set("SECRET_UNDER_TEST", secret);
          args.insert(args.end(), {"--" + c.secret + "-env", "SECRET_UNDER_TEST"});
          break;
        case kFile:
          // The line end is written to the file but is not part of the secret expected in the
          // request.
          args.insert(args.end(), {"--" + c.secret + "-file", env.WriteFile(name + ".txt", secret + "\n")});
          break;
        case kStdin:
          args.insert(args.end(), {"--" + c.secret + "-file", "-"});
          // Overwrites nothing of use, since rows that already read standard input were skipped
          // above.
          stdin_text = secret + "\n";
          break;
      }
      args.push_back("--debug");
      // An update needs a stored credential to find. Its text is "{}", so the secret seen later
      // can't have been there before.
      if (c.provider != 0)
        fakeplatform::PutProvider(server, "p1", {{"name", name}, {"provider", c.provider}, {"credentials", "{}"}});
      server.ClearJournal();
      const std::string what = ::testing::PrintToString(args);
      auto r = env.Run(args, stdin_text);
      ASSERT_EQ(r.exit_code, 0) << what << r.err;
      // The marker is also part of the variable names passed on the command line, so this fails as
      // well if the program echoes its arguments.
      EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET"))) << what;
      auto writes = Writes();
      ASSERT_EQ(writes.size(), 1u) << what;
      EXPECT_EQ(writes[0].method, c.provider == 0 ? "POST" : "PUT") << what;
      auto body = json::parse(writes[0].body);
      EXPECT_EQ(body["name"], name) << what;
      auto members = json::parse(body["credentials"].get<std::string>());
      // Compares the one member under test, which also proves that the secret ended up under the
      // right name and was not swapped with the other one.
      EXPECT_EQ(members[c.member], secret) << what;
    }
  }
}

// The GCP commands take their secret as a whole file, the service-account document.
TEST_F(CredentialSecretSources, GcpDocumentsAreSentAsTheyAreAndNeverShown) {
  const std::string created = env.WriteFile("gcp.json", R"({"type":"service_account","private_key":"pk1-SECRET"})");
  const std::string updated = env.WriteFile("gcp2.json", R"({"type":"service_account","private_key":"pk2-SECRET"})");
  auto r = env.Run({"create", "credential", "gcp", "g1", created, "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET")));
  // Works on the g1 that the create above left on the platform, so the two runs can't change
  // places.
  r = env.Run({"update", "credential", "gcp", "g1", updated, "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET")));
  // The journal is not cleared between the runs, so it holds the create first and the update
  // second.
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].method, "POST");
  EXPECT_EQ(writes[1].method, "PUT");
  EXPECT_EQ(json::parse(json::parse(writes[0].body)["credentials"].get<std::string>())["private_key"], "pk1-SECRET");
  EXPECT_EQ(json::parse(json::parse(writes[1].body)["credentials"].get<std::string>())["private_key"], "pk2-SECRET");
}

// `get credential` names the project it lists or shows; a project that cannot be found is an
// error, not an empty listing of no project.
TEST_F(CredentialSecretSources, GetCredentialReportsAFailedProjectLookUp) {
  // c1 exists in p1, so the rows that name it can fail only because of the project.
  fakeplatform::PutProvider(server, "p1", {{"name", "c1"}, {"provider", 1}});
  const std::string no_context =
      "Error: project context couldn't be determined. Please use --project argument or init tkctl with the project "
      "context using \"tkctl config set project <project name>\"\n";
  struct Case {
    Args args;
    bool project_configured;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"get", "credential", "--project", "nope"}, true, "Error: failed to find project with name (nope)\n"},
      {{"get", "credential", "c1", "-p", "nope"}, true, "Error: failed to find project with name (nope)\n"},
      {{"get", "credentials", "--v3", "--project", "nope"}, true, "Error: failed to find project with name (nope)\n"},
      // Neither a flag nor the configuration names a project.
      {{"get", "credential"}, false, no_context},
      {{"get", "credential", "c1"}, false, no_context},
  };
  for (const auto& c : cases) {
    // The configuration is written anew for each row, as the rows differ in whether it names a
    // project to fall back on.
    if (c.project_configured) {
      WritePlatformConfig(env, server, "p1", "alpha");
    } else {
      WritePlatformConfig(env, server);
    }
    server.ClearJournal();
    auto r = env.Run(c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.exit_code, 1) << what;
    EXPECT_THAT(r.err, HasSubstr(c.error)) << what;
    EXPECT_EQ(r.out, "") << what;
    // The command must stop at the project: a request for credentials here would have been made
    // without a valid project id.
    for (const auto& req : server.Journal()) EXPECT_THAT(req.path, Not(HasSubstr("/providers/"))) << what;
  }
  // The platform refuses the look-up itself.
  WritePlatformConfig(env, server, "p1", "alpha");
  // alpha is a real, configured project, so the error can come only from the scripted 500 and not
  // from an unknown name.
  server.Script("GET", "/auth/v1/projects/", Response::Json(500, {{"detail", "project service down"}}));
  auto r = env.Run({"get", "credential", "-p", "alpha"});
  EXPECT_EQ(r.exit_code, 1);
  // Checks just that an error is reported, leaving the wording for a failing platform open.
  EXPECT_THAT(r.err, HasSubstr("Error: "));
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace tkctl::tests::e2e
