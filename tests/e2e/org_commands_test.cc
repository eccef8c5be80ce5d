// The organisation commands (users, API key validity, groups and their associations,
// projects, identity providers, relay networks, access reports) run as a user would against
// the fake platform: the requests they send (method, path with query, body), what they print
// and how they end, one table of cases per family. Every case runs against a fresh platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/org_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

// One row of a case table: a command line, the state it runs in and what it must do. The tables
// use designated initializers, which C++ accepts in declaration order only, so a new field has to
// be placed where the existing rows can still name theirs in order. Fields a row leaves out keep
// the defaults given here, and some of those defaults are themselves expectations.
struct OrgCase {
  std::string name = {};
  // The words after the program name. A word that begins with $HOME gets the run's home directory
  // in its place.
  Args args = {};
  // "METHOD target" of every request the platform saw, in order.
  Args calls = {};
  // The body of the last request that carried one (null: not checked).
  json body = nullptr;
  // Compared even when a row leaves it out: the default demands that nothing was printed on
  // standard output.
  std::string out = {};  // exact standard output
  std::string err = {};  // a part of standard error ("" : not checked)
  // Success unless the row says otherwise, so a refusal has to state its code.
  int exit_code = 0;
  // Runs after the setup shared by the table and before the command, so it can add records or
  // script a failing reply for this row alone.
  std::function<void(fakeplatform::FakePlatform&)> setup = {};
  // Applied after the environment common to all rows, so a row can also replace a common variable.
  std::map<std::string, std::string> env = {};
  // Further checks of the run.
  std::function<void(const fakeplatform::FakePlatform&, const RunResult&, const Env&)> check = {};
};

// What is left of a finished run. The platform and the home stay alive with it, so checks can
// still read the journal and the files the command wrote.
struct OrgRun {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  RunResult result;
};

// Writes a stand-in cluster tool that records its arguments and standard input.
std::string StandInTool(const Env& env) {
  // The script writes one argument per line, which lets a test see where one argument ends and the
  // next begins. It saves its standard input unchanged and prints a fixed line, by which its
  // output can be recognised.
  const std::string path = env.WriteFile("bin/fake-kubectl",
                                         "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/tool-args\"\n"
                                         "cat > \"$HOME/tool-stdin\"\necho applied-by-tool\n");
  // A file written as plain text is not necessarily executable; running the script needs the
  // owner's execute bit.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// Runs one case on a fresh platform with `base` and the case's own setup.
std::unique_ptr<OrgRun> RunOrgCase(const OrgCase& c, const std::function<void(fakeplatform::FakePlatform&)>& base) {
  // Held through a pointer, so the platform and the home are built in place and need not be moved
  // when the run is returned.
  auto run = std::make_unique<OrgRun>();
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
  // result cannot do.
  EXPECT_TRUE(run->server.Start());
  // The order matters: first the routes, then the table's records, then the row's own changes on
  // top of them, and all of it before the command starts.
  fakeplatform::InstallOrgRoad(run->server);
  // Calling an empty std::function throws, so both setups are optional through these tests.
  if (base) base(run->server);
  if (c.setup) c.setup(run->server);
  // Written once the platform is running. Project p1, called alpha, is the one the command works
  // in.
  WritePlatformConfig(run->env, run->server, "p1", "alpha");
  // The dynamic loader loads this library ahead of the others the program uses, so functions it
  // defines take precedence. It is set before the row's own variables, so a row could replace it.
  run->env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
  // This file and the next hold the same metadata and differ in the case of the extension alone,
  // which isolates the check of the extension. The pair needs a file system that tells the two
  // names apart.
  run->env.WriteFile("meta.xml", "<EntityDescriptor entityID=\"corp\"/>");
  run->env.WriteFile("meta.XML", "<EntityDescriptor entityID=\"corp\"/>");
  // The content is a marker: the relay cases look for it in the request and make sure it is absent
  // from the output.
  run->env.WriteFile("key.pem", "KEY-MATERIAL");
  // Present in each run's home as bin/fake-kubectl; rows that apply a manifest refer to it by that
  // path.
  StandInTool(run->env);
  // Last of the environment, so the row's values win over those set above.
  for (const auto& [k, v] : c.env) run->env.Set(k, v);
  Args args;
  // The home is not known when the tables are written, and no shell expands the words here. $HOME
  // is five characters, so "$HOME/key.pem" becomes the home followed by "/key.pem". The marker
  // counts at the start of a word only; one in the middle is passed on as it stands.
  for (const auto& a : c.args) args.push_back(a.starts_with("$HOME") ? run->env.Home() + a.substr(5) : a);
  run->result = run->env.Run(args);
  return run;
}

// Takes the target, which includes the query, and leaves nothing out. The expected lists therefore
// pin lookups, paging and repeated requests, not just the changes.
std::vector<std::string> Calls(const fakeplatform::FakePlatform& server) {
  std::vector<std::string> out;
  for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.target);
  return out;
}

// Searches from the end for a request with a body, so a lookup or a bodyless deletion after it
// does not hide it. Text that is not JSON gives a discarded value instead of an exception, and
// that value equals no expected body. Without any body in the journal the result is null.
json LastBody(const fakeplatform::FakePlatform& server) {
  // A local copy, which keeps both ends of the reverse walk in the same container.
  auto journal = server.Journal();
  for (auto r = journal.rbegin(); r != journal.rend(); ++r)
    if (!r->body.empty()) return json::parse(r->body, nullptr, false);
  return nullptr;
}

// Runs the rows of one table, each on a platform and home of its own, so no row sees what another
// created or deleted. The checks do not stop at the first mismatch: one broken row still reports
// all its differences, and the rows after it still run.
void CheckOrgCases(const std::vector<OrgCase>& cases, const std::function<void(fakeplatform::FakePlatform&)>& base) {
  for (const auto& c : cases) {
    // Adds the row's name to each failure reported inside this iteration; the line numbers alone
    // would be the same for all rows.
    SCOPED_TRACE(c.name);
    auto run = RunOrgCase(c, base);
    const auto& r = run->result;
    // Standard error is printed with a mismatch, since it usually says why the command failed.
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    // The whole list in order. A row without calls states that no request was sent at all, which
    // is how the refusals made before any request are tested.
    EXPECT_EQ(Calls(run->server), c.calls);
    // Null means unchecked, so a row cannot demand a null body by this field.
    if (!c.body.is_null()) {
      EXPECT_EQ(LastBody(run->server), c.body);
    }
    std::string out = c.out;  // "$HOME" stands for the run's home directory
    // Replaces the first occurrence only, so an expected output may mention the home once. Here it
    // can stand anywhere in the text, unlike in the arguments, where it has to come first.
    if (auto at = out.find("$HOME"); at != std::string::npos) out.replace(at, 5, run->env.Home());
    EXPECT_EQ(r.out, out);
    // A row that expects success may still write to standard error without failing; what it writes
    // is compared only where the row names a part of it.
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    // A rule for all rows: requests must carry a good signature, except those below /apis/, the
    // typed road, which are not checked for one.
    for (const auto& req : run->server.Journal()) {
      if (!req.path.starts_with("/apis/")) {
        EXPECT_TRUE(req.signature_ok) << req.target;
      }
    }
    // Comes last and gets the platform, the result and the home, for whatever the plain fields
    // cannot express, such as uploaded parts or files on disk.
    if (c.check) c.check(run->server, r, run->env);
  }
}

// Expected targets are compared as text, so the encoding is part of the expectation: the at sign
// is written %40 here, and a space in the group lookups is written as a plus sign.
const char* kUserSearch = "GET /auth/v1/users/?q=jane%40example.com";
// Creating a user begins with this lookup even when no group is named, because the new user is put
// into this group in any case.
const char* kAllLocal = "GET /auth/v1/groups/?name=All+Local+Users&exactMatch=true";

// The base records for users and groups. The name of u-2 contains that of u-1 if letter case is
// ignored, so a search that matches loosely can return both and the command has to pick the exact
// one. The second SSO account has no phone, which shows what is sent for a text the platform left
// out.
void UsersAndGroups(fakeplatform::FakePlatform& s) {
  fakeplatform::PutUser(s, "u-1", "jane@example.com");
  fakeplatform::PutUser(s, "u-2", "JANE@example.com.au");
  fakeplatform::PutGroup(s, "g-all", "All Local Users");
  fakeplatform::PutGroup(s, "g-dev", "dev team");
  fakeplatform::PutSSOUser(s, {{"accountID", "sso-1"}, {"userName", "sam@example.com"}, {"phone", "1"}});
  fakeplatform::PutSSOUser(s, {{"accountID", "sso-2"}, {"userName", "kim@example.com"}});
}

// The account part of a create request. console decides two more fields: with it the type is
// CONSOLE and programmatic is false, without it the type is API and programmatic is true. The
// password is sent empty in both forms.
json Account(const std::string& name, bool console = false, const std::string& first = "",
             const std::string& last = "", const std::string& phone = "") {
  return {{"username", name}, {"first_name", first}, {"last_name", last}, {"password", ""}, {"phone", phone},
          {"console", console}, {"programmatic", !console}, {"user_type", console ? "CONSOLE" : "API"}};
}
// A group as it is expected back inside a user's request: the record the platform returned is sent
// whole, with its type and times, not just its id.
json GroupRecord(const std::string& id, const std::string& name) {
  return {{"id", id}, {"name", name}, {"type", "DEFAULT_USERS"}, {"created_at", "2024-03-05T10:11:12Z"},
          {"modified_at", "2024-03-06T01:02:03Z"}};
}

// create user, delete user, update apisetting.
TEST(OrgCommands, UsersAndApiKeyValidity) {
  // Expected first in each new user's groups, before the ones named on the command line.
  const json all_local = GroupRecord("g-all", "All Local Users");
  CheckOrgCases(
      {
          {.name = "an API user in All Local Users and the named groups, in that order",
           .args = {"create", "user", "new@example.com", "--groups", "dev team,All Local Users"},
           .calls = {kAllLocal, "GET /auth/v1/groups/?name=dev+team&exactMatch=true", kAllLocal,
                     "POST /auth/v1/users/"},
           .body = {{"account", Account("new@example.com")},
                    {"groups", {all_local, GroupRecord("g-dev", "dev team"), all_local}}}},
          {.name = "console access: the fourth value is dropped, the third is the phone",
           .args = {"create", "user", "c@example.com", "--console", "Jane,Doe,555,extra"},
           .calls = {kAllLocal, "POST /auth/v1/users/"},
           .body = {{"account", Account("c@example.com", true, "Jane", "Doe", "555")}, {"groups", {all_local}}}},
          {.name = "console access needs two names, before any request",
           .args = {"create", "user", "c@example.com", "--console", "Jane"},
           .err = "First name and last name are required for console access",
           .exit_code = 1},
          {.name = "an unknown group stops the command before the user is created",
           .args = {"create", "user", "c@example.com", "--groups", "nope"},
           .calls = {kAllLocal, "GET /auth/v1/groups/?name=nope&exactMatch=true"},
           .err = "group nope does not exist",
           .exit_code = 1},
          // The key pair is shown once to its creator, on standard output alone.
          {.name = "a new API key, shown once",
           .args = {"create", "user", "k@example.com", "--new-apikey", "--debug"},
           .calls = {kAllLocal, "POST /auth/v1/users/", "POST /auth/v1/users/u-new/apikey/"},
           .body = {{"name", "dynamic"}},
           .out = "API key: KEY-u-new\nAPI secret: SECRET-u-new\n"},
          {.name = "--new-apikey=false creates no key",
           .args = {"create", "user", "k@example.com", "--new-apikey=false"},
           .calls = {kAllLocal, "POST /auth/v1/users/"}},
          {.name = "delete: the exact user name among fuzzy hits",
           .args = {"delete", "user", "jane@example.com"},
           .calls = {kUserSearch, "DELETE /auth/v1/users/u-1/"}},
          {.name = "delete: a name the platform does not know sends no deletion",
           .args = {"delete", "user", "Jane@example.com"},
           .calls = {"GET /auth/v1/users/?q=Jane%40example.com"},
           .err = "username input is invalid",
           .exit_code = 1},
          {.name = "delete: a refused deletion fails the command",
           .args = {"delete", "user", "jane@example.com"},
           .calls = {kUserSearch, "DELETE /auth/v1/users/u-1/"},
           .err = "resource does not exist",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // Replaces the platform's answer for this one deletion. The search before it still
             // works, so both calls appear, and the user sees a message by status and not the
             // reply's own text.
             s.Script("DELETE", "/auth/v1/users/u-1/", fakeplatform::Response::Text(404, "Failed to get user"));
           }},
          // A reply holding a NUL byte is no JSON text, as for every reader: the user is not
          // found in what stands before the NUL.
          {.name = "delete: a user search reply holding a NUL sends no deletion",
           .args = {"delete", "user", "jane@example.com"},
           .calls = {kUserSearch},
           .err = "username input is invalid",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // The part before the NUL is a complete, matching answer, so a reader that stopped
             // there would go on to delete u-1. The length 2 is needed: built from the pointer
             // alone, the string would end at the NUL and the reply would be valid JSON.
             s.Script("GET", "/auth/v1/users/",
                      fakeplatform::Response::Text(
                          200, std::string(R"({"users":[{"account":{"id":"u-1","username":"jane@example.com"}}]})") +
                                   std::string("\0x", 2)));
           }},
          {.name = "validity for the organisation",
           .args = {"update", "apisetting", "--validityperiod", "24"},
           .calls = {"GET /auth/v1/organizations/", "POST /auth/v1/organizations/org-1/setapikeysvalidity/"},
           .body = {{"never_expire", false}, {"validity_hour", 24}}},
          {.name = "never expire for a local user",
           .args = {"update", "apisetting", "--neverexpire", "--username", "jane@example.com"},
           .calls = {kUserSearch, "POST /auth/v1/users/u-1/setapikeysvalidity/"},
           .body = {{"never_expire", true}, {"validity_hour", 0}}},
          {.name = "an SSO user by account id",
           .args = {"update", "apisetting", "--validityperiod", "-5", "--username", "kim@example.com", "--ssouser"},
           .calls = {"GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts",
                     "POST /auth/v1/users/sso-2/setapikeysvalidity/?is_sso_user=true"},
           .body = {{"never_expire", false}, {"validity_hour", -5}}},
          {.name = "an SSO user that is not in the organisation",
           .args = {"update", "apisetting", "--neverexpire", "--username", "x@example.com", "--ssouser"},
           .calls = {"GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts"},
           .err = "Error while UpdateApikeySetting(): there was an error while Getting the UserId: username does not "
                  "exist x@example.com",
           .exit_code = 1},
          {.name = "hours with a unit",
           .args = {"update", "apisetting", "--validityperiod", "24h"},
           .err = "Error while converting ValidityHour: ",
           .exit_code = 1},
          {.name = "both options",
           .args = {"update", "apisetting", "--validityperiod", "2", "--neverexpire"},
           .err = "Option - validityperiod, is not applicable along with neverexpire",
           .exit_code = 1},
          {.name = "neither option",
           .args = {"update", "apisetting"},
           .err = "Choose atleast one option - validityperiod or neverexpire",
           .exit_code = 1},
      },
      UsersAndGroups);
}

// The API key pair of a created user never reaches a log line, whatever the log level.
TEST(OrgCommands, ANewUsersKeyIsNeverLogged) {
  // The same command as in the table above, with --debug so that the log has the most chances to
  // show the key.
  OrgCase c{.name = "debug", .args = {"create", "user", "k@example.com", "--new-apikey", "--debug"}};
  // Calls the runner directly, because the table's fields can say what standard error holds but
  // not what it must lack.
  auto run = RunOrgCase(c, UsersAndGroups);
  ASSERT_EQ(run->result.exit_code, 0) << run->result.err;
  // Without this the two checks below would also pass on an empty log and prove nothing.
  EXPECT_THAT(run->result.err, HasSubstr("Start [tkctl create user]"));  // the debug log is on
  // These are the very strings the command prints on standard output in the table, so the search
  // would find a leak in either half of the pair.
  EXPECT_THAT(run->result.err, Not(HasSubstr("SECRET-u-new")));
  EXPECT_THAT(run->result.err, Not(HasSubstr("KEY-u-new")));
}

// Extends the users and groups with a project, two namespaces and 52 roles. Roles are read 50 at a
// time, so ADMIN and NAMESPACE_ADMIN, added last, are on the second page. A command that read just
// the first page would not find them.
void Roles(fakeplatform::FakePlatform& s) {
  UsersAndGroups(s);
  s.AddProject("p1", "alpha");
  // Namespaces have ids that differ from their names, so a request that should carry ns-2 cannot
  // pass with n2.
  fakeplatform::PutProjectNamespace(s, "p1", "ns-1", "n1");
  fakeplatform::PutProjectNamespace(s, "p1", "ns-2", "n2");
  // Fifty roles of no interest, then the ones the cases select: past the first page.
  for (int i = 0; i < 50; ++i)
    fakeplatform::PutRole(s, {{"id", "r" + std::to_string(i)}, {"name", "FILLER_" + std::to_string(i)},
                              {"is_global", false}, {"scope", "PROJECT"}});
  // The two selectable roles differ in scope: this one holds for the organisation, the next one
  // for namespaces and therefore needs a list of them.
  fakeplatform::PutRole(s, {{"id", "r-admin"}, {"name", "ADMIN"}, {"is_global", true}, {"scope", "ORGANIZATION"}});
  fakeplatform::PutRole(s, {{"id", "r-nsa"}, {"name", "NAMESPACE_ADMIN"}, {"is_global", false}, {"scope", "NAMESPACE"}});
}

// The lookup that most group commands of the table begin with; its reply turns the name "dev team"
// into the id g-dev used in the later paths.
const char* kDevLookup = "GET /auth/v1/groups/?name=dev+team&exactMatch=true";
// The first instant of year 1, which is what the records carry for a time that was not given.
const char* kZeroTime = "0001-01-01T00:00:00Z";
const char* kRolePage1 = "GET /auth/v1/roles/?limit=50&offset=0";
// Expected after the first page because that page came back full. This one holds the remaining two
// roles, which is fewer than 50, so no third request follows.
const char* kRolePage2 = "GET /auth/v1/roles/?limit=50&offset=50";

// A user account as its record writes it, the fields the platform did not give empty.
json AccountRecord(const std::string& id, const std::string& username) {
  // Only the id and the name vary. Adding or removing a member sends the full record, with empty
  // texts, false flags and zero times for what the platform left out, so a missing key would fail
  // the comparison.
  return {{"id", id},          {"username", username},     {"user_type", ""},
          {"phone", ""},       {"created_at", kZeroTime},  {"modified_at", kZeroTime},
          {"first_name", ""},  {"last_name", ""},          {"email_verified", false},
          {"phone_verified", false}, {"require_change_password", false}, {"totp_verified", false},
          {"last_login", kZeroTime}};
}

// The project part of an association that is not tied to a project: the record is sent with empty
// fields, not left out or null. With the id and name filled in, it also serves as the expected
// form of a real project.
json EmptyProject() {
  return {{"id", ""}, {"name", ""}, {"description", ""}, {"created_at", "0001-01-01T00:00:00Z"},
          {"modified_at", "0001-01-01T00:00:00Z"}, {"organization_id", ""}, {"partner_id", ""}, {"default", false}};
}

// A role binding of a group as its record writes it: the role's name and the namespace, every
// other field empty.
json BindingRecord(const std::string& role, const std::string& ns) {
  // The group inside a binding has zero times, while the binding's own two times are empty
  // strings. Both forms are part of what is compared.
  const json group = {{"id", ""}, {"name", ""}, {"type", ""}, {"created_at", kZeroTime}, {"modified_at", kZeroTime}};
  return {{"id", ""},
          {"group", group},
          {"role", {{"id", ""}, {"name", role}, {"is_global", false}, {"scope", ""}}},
          {"organization", {{"id", ""}, {"name", ""}, {"partner", {{"id", ""}, {"name", ""}}}}},
          {"partner", {{"id", ""}, {"name", ""}}},
          {"created_at", ""},
          {"modified_at", ""},
          {"default", false},
          {"active", false},
          {"project", EmptyProject()},
          {"namespace_id", ""},
          {"namespace_name", ns}};
}

// create, delete and get group; create, update, delete and get groupassociation.
TEST(OrgCommands, GroupsAndAssociations) {
  // The platform's own role record, expected to be sent back with its id and scope.
  const json admin = {{"id", "r-admin"}, {"name", "ADMIN"}, {"is_global", true}, {"scope", "ORGANIZATION"}};
  // A custom role is sent by name with an empty id, and no request in the expected calls looks it
  // up. It is marked global here because the association names no project.
  const json custom = {{"id", ""}, {"name", "auditor"}, {"is_global", true}, {"scope", ""}, {"role_type", "custom"}};
  // Starts from the empty project, so fields the platform did not supply stay empty in the
  // expected body.
  json alpha = EmptyProject();
  alpha["id"] = "p1";
  alpha["name"] = "alpha";
  // Built to exercise the merging in the table view. For alpha the base role PROJECT_ADMIN is also
  // the base of custom role R, so only R(PROJECT_ADMIN) is shown and the kind is CUSTOM. The
  // second project is empty and appears as ALL_PROJECTS. Its NAMESPACE_ADMIN covers n1, n2 and n3,
  // and Q accounts for n1 and n2, so n3 alone is left as a base role and the kind is CUSTOM +
  // BASE.
  const json associations = json::parse(R"([
    {"project": {"id": "p1", "name": "alpha"},
     "roles": [{"role": {"name": "PROJECT_ADMIN"}, "namespace_name": ""}],
     "customRoles": [{"customRole": {"metadata": {"name": "R"}, "spec": {"role_name": "PROJECT_ADMIN"}},
                      "namespaces": []}]},
    {"project": {"id": "", "name": ""},
     "roles": [{"role": {"name": "NAMESPACE_ADMIN"}, "namespace_name": "n1"},
               {"role": {"name": "NAMESPACE_ADMIN"}, "namespace_name": "n2"},
               {"role": {"name": "NAMESPACE_ADMIN"}, "namespace_name": "n3"}],
     "customRoles": [{"customRole": {"metadata": {"name": "Q"}, "spec": {"role_name": "NAMESPACE_ADMIN"}},
                      "namespaces": [{"namespaceName": "n1"}, {"namespaceName": "n2"}]}]}])");
  // Captures the JSON by value, so the setup holds its own copy and can be used by several rows.
  auto with_associations = [associations](fakeplatform::FakePlatform& s) {
    fakeplatform::SetGroupAssociations(s, "g-dev", associations);
  };
  // One custom role in the identity service's own form, with its project, organisation and
  // namespaces.
  const json identity_role = json::parse(R"([
    {"project": {"id": "p1", "name": "alpha"}, "roles": null,
     "customRoles": [{"customRole": {"apiVersion": "system.plexora/v3", "kind": "CustomRole",
                                     "metadata": {"name": "namespace-reader", "createdAt": "2024-03-05T10:11:12Z",
                                                  "namespaces": null, "id": "0nrvdok"},
                                     "spec": {"role_name": "NAMESPACE_READ_ONLY", "policies": null,
                                              "normalised_abac_policy": null, "hovuPolicies": null},
                                     "status": {"namespaceAbac": [{"namespaceName": "n1", "namespaceID": "ylg4ggl",
                                                                   "projectID": 42}]}},
                      "projects": {"metadata": {"id": "p1", "name": "alpha", "createdAt": "2023-11-20T10:00:00Z"},
                                   "spec": {"organizationID": "org-1", "enableDriftWebhook": false}, "status": {}},
                      "organizations": {"metadata": {"id": "org-1", "name": "Example Corp",
                                                     "createdAt": "2023-01-02T03:04:05Z"},
                                        "spec": {"active": true, "approved": true}},
                      "namespaces": [{"namespaceName": "n1", "namespaceID": "ylg4ggl", "projectID": 42}]}]}])");
  // Serves the JSON and YAML rows, which must print the same record with the same keys in the same
  // order.
  auto with_identity_role = [identity_role](fakeplatform::FakePlatform& s) {
    fakeplatform::SetGroupAssociations(s, "g-dev", identity_role);
  };
  // Creating accepts namespace_admin for NAMESPACE_ADMIN when a project is given, while update
  // compares letter case too. Of --namespaces n2,n9 only n2 exists, so the body holds just ns-2.
  // Duplicate names are found before the first request: delete group a b a sends nothing, whereas
  // an unknown name in the middle leaves the earlier deletions done. Dissociating looks the group
  // up twice, which the call lists fix. A limit of 10 with offset 0 counts as no paging and sends
  // no query, but limit 1 with offset 1 is sent.
  CheckOrgCases(
      {
          {.name = "create group",
           .args = {"create", "group", "ops", "--desc", "the ops"},
           .calls = {"POST /auth/v1/groups/"},
           .body = {{"name", "ops"}, {"description", "the ops"}}},
          {.name = "create group: an empty name sends nothing",
           .args = {"create", "group", ""},
           .err = "name cannot be empty",
           .exit_code = 1},
          {.name = "delete group: the first failure ends the command",
           .args = {"delete", "group", "dev team", "nope"},
           .calls = {kDevLookup, "DELETE /auth/v1/groups/g-dev/", "GET /auth/v1/groups/?name=nope&exactMatch=true"},
           .err = "group nope does not exist",
           .exit_code = 1},
          {.name = "delete group: a name given twice deletes nothing",
           .args = {"delete", "group", "a", "b", "a"},
           .err = "group a is given more than once",
           .exit_code = 1},
          {.name = "get group: the view of one",
           .args = {"get", "group", "dev team"},
           .calls = {kDevLookup},
           .out = "Name: dev team\nCreated-at: Tue, 05 Mar 2024 10:11:12 UTC\nModified-at: Wed, 06 Mar 2024 01:02:03 "
                  "UTC\n"},
          {.name = "get group: one that does not exist",
           .args = {"get", "group", "nope"},
           .calls = {"GET /auth/v1/groups/?name=nope&exactMatch=true"},
           .err = "failed to get group nope",
           .exit_code = 1},
          // A reply counting more groups than its page holds prints the page's rows only.
          {.name = "get group: the rows are the page's groups, not the reply's count",
           .args = {"get", "group", "-o", "table", "--limit", "1", "--offset", "1"},
           .calls = {"GET /auth/v1/groups/?limit=1&offset=1"},
           .out = "NAME       \ndev team   \n"},
          {.name = "get group: limit 10 and offset 0 send no paging; JSON is the whole reply",
           .args = {"get", "group", "--limit", "10", "-o", "json"},
           .calls = {"GET /auth/v1/groups/"},
           .out = "{\n   \"count\": 2,\n   \"next\": null,\n   \"previous\": null,\n   \"results\": [\n      {\n"
                  "         \"created_at\": \"2024-03-05T10:11:12Z\",\n         \"id\": \"g-all\",\n"
                  "         \"modified_at\": \"2024-03-06T01:02:03Z\",\n         \"name\": \"All Local Users\",\n"
                  "         \"type\": \"DEFAULT_USERS\"\n      },\n      {\n"
                  "         \"created_at\": \"2024-03-05T10:11:12Z\",\n         \"id\": \"g-dev\",\n"
                  "         \"modified_at\": \"2024-03-06T01:02:03Z\",\n         \"name\": \"dev team\",\n"
                  "         \"type\": \"DEFAULT_USERS\"\n      }\n   ]\n}\n"},
          {.name = "associate organisation roles, the role past the first page of roles",
           .args = {"create", "groupassociation", "dev team", "--roles", "ADMIN", "--customroles", "auditor"},
           .calls = {kDevLookup, kRolePage1, kRolePage2, "POST /auth/v1/groups/g-dev/assigntoproject/"},
           .body = {{"roles", {admin, custom}}, {"project", EmptyProject()}}},
          {.name = "associate project roles with only the namespaces that exist",
           .args = {"create", "groupassociation", "dev team", "--associateproject", "alpha", "--roles",
                    "namespace_admin", "--namespaces", "n2,n9"},
           .calls = {kDevLookup, "GET /auth/v1/projects/?name=alpha", kRolePage1, kRolePage2,
                     "GET /v2/config/project/p1/namespace?&options.limit=50&options.offset=0",
                     "POST /auth/v1/groups/g-dev/assigntoproject/"},
           .body = {{"roles",
                     {{{"id", "r-nsa"}, {"name", "NAMESPACE_ADMIN"}, {"is_global", false}, {"scope", "NAMESPACE"},
                       {"namespace_id_list", {"ns-2"}}}}},
                    {"project", alpha}}},
          {.name = "a namespace role needs namespaces",
           .args = {"create", "groupassociation", "dev team", "--associateproject", "alpha", "--roles",
                    "NAMESPACE_ADMIN"},
           .err = "when providing NAMESPACE_ADMIN or NAMESPACE_READ_ONLY role --namespaces is is required",
           .exit_code = 1},
          {.name = "a project needs roles",
           .args = {"create", "groupassociation", "dev team", "--associateproject", "alpha"},
           .err = "when providing the --associateproject flag, either --roles or --customroles flag is is required",
           .exit_code = 1},
          {.name = "lower-case admin is no organisation role",
           .args = {"create", "groupassociation", "dev team", "--roles", "admin"},
           .err = "flags not triggered",
           .exit_code = 1},
          // update compares role names exactly: nothing selected is refused, not sent as null.
          {.name = "update with no role selected sends nothing",
           .args = {"update", "groupassociation", "dev team", "--associateproject", "alpha", "--roles", "admin"},
           .calls = {kDevLookup, "GET /auth/v1/projects/?name=alpha", kRolePage1, kRolePage2,
                     "GET /v2/config/project/p1/namespace?&options.limit=50&options.offset=0"},
           .err = "no valid role was found while updating group project association with project alpha",
           .exit_code = 1},
          {.name = "update organisation roles",
           .args = {"update", "groupassociation", "dev team", "--roles", "ADMIN"},
           .calls = {kDevLookup, kRolePage1, kRolePage2, "POST /auth/v1/groups/g-dev/editproject/"},
           .body = {{"roles", {admin}}, {"project", EmptyProject()}}},
          {.name = "local members added, then removed",
           .args = {"update", "groupassociation", "dev team", "--associateuser", "--addusers", "jane@example.com",
                    "--removeusers", "JANE@example.com.au"},
           .calls = {kDevLookup, kUserSearch, "GET /auth/v1/users/u-1/", "POST /auth/v1/groups/g-dev/addusers/",
                     "GET /auth/v1/users/?q=JANE%40example.com.au", "GET /auth/v1/users/u-2/",
                     "POST /auth/v1/groups/g-dev/removeusers/"},
           .body = {AccountRecord("u-2", "JANE@example.com.au")}},
          {.name = "IdP members in the order of the names",
           .args = {"create", "groupassociation", "dev team", "--associateusers", "kim@example.com,sam@example.com",
                    "--idp"},
           .calls = {kDevLookup, "GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts",
                     "POST /auth/v1/groups/g-dev/addssousers/"},
           // Texts the accounts lack are written empty; times and lists they lack, null.
           .body = json::parse(R"([
             {"accountID":"sso-2","userName":"kim@example.com","phone":"","firstName":"","lastName":"",
              "organizationID":"","lastLogin":null,"created":null,"projects":null,"lastLogout":null},
             {"accountID":"sso-1","userName":"sam@example.com","phone":"1","firstName":"","lastName":"",
              "organizationID":"","lastLogin":null,"created":null,"projects":null,"lastLogout":null}])")},
          {.name = "IdP members removed: a null text is sent empty, a time or list held is sent back",
           .args = {"delete", "groupassociation", "dev team", "--dissociateusers", "lee@example.com", "--idp"},
           .calls = {kDevLookup, "GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts",
                     "POST /auth/v1/groups/g-dev/removessousers/"},
           .body = json::parse(R"([
             {"accountID":"sso-3","userName":"lee@example.com","phone":"","firstName":"","lastName":"Lee",
              "organizationID":"org-1","lastLogin":"2024-03-05T07:08:09Z","created":null,"projects":[],
              "lastLogout":null}])"),
           .setup =
               [](fakeplatform::FakePlatform& s) {
                 // Covers the forms a field can arrive in. firstName is null and goes out as an
                 // empty text, phone is missing and does too. lastLogin is held and returns
                 // unchanged. The empty projects list stays an empty list, whereas a missing one,
                 // as with the two base accounts, is sent as null.
                 fakeplatform::PutSSOUser(s, json::parse(R"({"accountID":"sso-3","userName":"lee@example.com",
                   "firstName":null,"lastName":"Lee","organizationID":"org-1","lastLogin":"2024-03-05T07:08:09Z",
                   "projects":[]})"));
               }},
          {.name = "an IdP member that does not exist",
           .args = {"delete", "groupassociation", "dev team", "--dissociateusers", "nobody@example.com", "--idp"},
           .calls = {kDevLookup, "GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts"},
           .err = "IDP user nobody@example.com does not exist",
           .exit_code = 1},
          {.name = "unassign the all-projects association, in any letter case",
           .args = {"delete", "groupassociation", "dev team", "--dissociateproject", "All_Projects"},
           .calls = {kDevLookup, kDevLookup, "GET /auth/v1/groups/g-dev/projects/",
                     "POST /auth/v1/groups/g-dev/unassignfromproject/"},
           // The bindings go back as their records write them.
           .body = {{"project", EmptyProject()},
                    {"roles",
                     {BindingRecord("NAMESPACE_ADMIN", "n1"), BindingRecord("NAMESPACE_ADMIN", "n2"),
                      BindingRecord("NAMESPACE_ADMIN", "n3")}},
                    {"customRoles", nullptr}},
           .setup = with_associations},
          // An unassignment that matches no association is refused rather than sent empty.
          {.name = "unassign a project the group has no association with",
           .args = {"delete", "groupassociation", "dev team", "--dissociateproject", "alpha"},
           .calls = {kDevLookup, "GET /auth/v1/projects/?name=alpha", kDevLookup, "GET /auth/v1/groups/g-dev/projects/"},
           .err = "group dev team has no association with project alpha",
           .exit_code = 1},
          {.name = "delete without a flag",
           .args = {"delete", "groupassociation", "dev team"},
           .err = "appropriate flags not set",
           .exit_code = 1},
          {.name = "show the associations, custom roles merged with their base roles",
           .args = {"get", "groupassociation", "dev team"},
           .calls = {kDevLookup, "GET /auth/v1/groups/g-dev/projects/"},
           .out = "+--------------+--------------------------------+------------------+\n"
                  "| PROJECT      | ROLES                          | ROLE ASSOCIATION |\n"
                  "+--------------+--------------------------------+------------------+\n"
                  "| alpha        | R(PROJECT_ADMIN)               | CUSTOM           |\n"
                  "+--------------+--------------------------------+------------------+\n"
                  "| ALL_PROJECTS | NAMESPACE_ADMIN(n3),           | CUSTOM + BASE    |\n"
                  "|              | Q(NAMESPACE_ADMIN:n1,n2)       |                  |\n"
                  "+--------------+--------------------------------+------------------+\n",
           .setup = with_associations},
          // The decoded records are printed, each in its own form and key order: a custom role
          // as the identity service writes it reads back as it came.
          {.name = "show the associations as JSON",
           .args = {"get", "groupassociation", "dev team", "-o", "json"},
           .calls = {kDevLookup, "GET /auth/v1/groups/g-dev/projects/"},
           .out = "[\n {\n  \"project\": {\n   \"id\": \"p1\",\n   \"name\": \"alpha\",\n"
                   "   \"description\": \"\",\n   \"created_at\": \"0001-01-01T00:00:00Z\",\n"
                   "   \"modified_at\": \"0001-01-01T00:00:00Z\",\n   \"organization_id\": \"\",\n"
                   "   \"partner_id\": \"\",\n   \"default\": false\n  },\n  \"roles\": null,\n"
                   "  \"customRoles\": [\n   {\n    \"customRole\": {\n"
                   "     \"apiVersion\": \"system.plexora/v3\",\n     \"kind\": \"CustomRole\",\n"
                   "     \"metadata\": {\n      \"name\": \"namespace-reader\",\n"
                   "      \"createdAt\": \"2024-03-05T10:11:12Z\",\n      \"namespaces\": null,\n"
                   "      \"id\": \"0nrvdok\"\n     },\n     \"spec\": {\n"
                   "      \"role_name\": \"NAMESPACE_READ_ONLY\",\n      \"policies\": null,\n"
                   "      \"normalised_abac_policy\": null,\n      \"hovuPolicies\": null\n     },\n"
                   "     \"status\": {\n      \"namespaceAbac\": [\n       {\n"
                   "        \"namespaceName\": \"n1\",\n        \"namespaceID\": \"ylg4ggl\",\n"
                   "        \"projectID\": 42\n       }\n      ]\n     }\n    },\n"
                   "    \"projects\": {\n     \"metadata\": {\n      \"id\": \"p1\",\n"
                   "      \"name\": \"alpha\",\n      \"createdAt\": \"2023-11-20T10:00:00Z\"\n     },\n"
                   "     \"spec\": {\n      \"organizationID\": \"org-1\",\n"
                   "      \"enableDriftWebhook\": false\n     },\n     \"status\": {}\n    },\n"
                   "    \"organizations\": {\n     \"metadata\": {\n      \"id\": \"org-1\",\n"
                   "      \"name\": \"Example Corp\",\n      \"createdAt\": \"2023-01-02T03:04:05Z\"\n"
                   "     },\n     \"spec\": {\n      \"active\": true,\n      \"approved\": true\n"
                   "     }\n    },\n    \"namespaces\": [\n     {\n      \"namespaceName\": \"n1\",\n"
                   "      \"namespaceID\": \"ylg4ggl\",\n      \"projectID\": 42\n     }\n    ]\n"
                   "   }\n  ]\n }\n]\n",
           .setup = with_identity_role},
          {.name = "show the associations as YAML",
           .args = {"get", "groupassociation", "dev team", "-o", "yaml"},
           .calls = {kDevLookup, "GET /auth/v1/groups/g-dev/projects/"},
           .out = "- project:\n    id: p1\n    name: alpha\n    description: \"\"\n"
                   "    created_at: \"0001-01-01T00:00:00Z\"\n    modified_at: \"0001-01-01T00:00:00Z\"\n"
                   "    organization_id: \"\"\n    partner_id: \"\"\n    default: false\n  roles: null\n"
                   "  customRoles:\n  - customRole:\n      apiVersion: system.plexora/v3\n"
                   "      kind: CustomRole\n      metadata:\n        name: namespace-reader\n"
                   "        createdAt: \"2024-03-05T10:11:12Z\"\n        namespaces: null\n"
                   "        id: 0nrvdok\n      spec:\n        role_name: NAMESPACE_READ_ONLY\n"
                   "        policies: null\n        normalised_abac_policy: null\n        hovuPolicies: null\n"
                   "      status:\n        namespaceAbac:\n        - namespaceName: n1\n"
                   "          namespaceID: ylg4ggl\n          projectID: 42\n    projects:\n"
                   "      metadata:\n        id: p1\n        name: alpha\n"
                   "        createdAt: \"2023-11-20T10:00:00Z\"\n      spec:\n        organizationID: org-1\n"
                   "        enableDriftWebhook: false\n      status: {}\n    organizations:\n      metadata:\n"
                   "        id: org-1\n        name: Example Corp\n        createdAt: \"2023-01-02T03:04:05Z\"\n"
                   "      spec:\n        active: true\n        approved: true\n    namespaces:\n"
                   "    - namespaceName: n1\n      namespaceID: ylg4ggl\n      projectID: 42\n",
           .setup = with_identity_role},
          {.name = "show with -o table prints nothing and fails",
           .args = {"get", "groupassociation", "dev team", "-o", "table"},
           .calls = {kDevLookup, "GET /auth/v1/groups/g-dev/projects/"},
           .err = "output value must be json or yaml",
           .exit_code = 1},
          {.name = "show for a group that does not exist",
           .args = {"get", "groupassociation", "nope"},
           .calls = {"GET /auth/v1/groups/?name=nope&exactMatch=true"},
           .err = "group nope does not exist (or) groupassociation does not exist",
           .exit_code = 1},
      },
      Roles);
}

// Two providers share the name corp, so the rows show which one a name selects: the calls go to
// idp-1, and the view prints example.com and not old.example. The one added later wins.
void Idps(fakeplatform::FakePlatform& s) {
  // Added first and kept sparse; if a command picked this one, both the path and the body would
  // differ.
  fakeplatform::PutIdp(s, {{"id", "idp-0"}, {"name", "corp"}, {"idp_name", "Okta"}, {"domain", "old.example"}});
  // Filled in completely, because an update must send back the fields it was not asked to change.
  // IdpBody below repeats these values and has to be changed along with them.
  fakeplatform::PutIdp(s, {{"id", "idp-1"}, {"name", "corp"}, {"idp_name", "Okta"}, {"idp_admin", "it@example.com"},
                           {"domain", "example.com"}, {"domain_verified", true}, {"acs_url", "https://acs/1"},
                           {"sso_url", "https://sso/1"}, {"metadata_filename", "m.xml"}, {"is_sae_enabled", false},
                           {"group_attribute_name", "groups"}, {"organization_id", "org-1"},
                           {"created_at", "2024-01-02T03:04:05Z"}, {"modified_at", "2024-01-02T03:04:05Z"}});
}

// The stored idp-1 with some changes applied, so a row states just what the update should alter.
// Each key in over replaces the stored value, and a null removes the key. For example, {"sso_url":
// null} expects a body without sso_url.
json IdpBody(json over) {
  json b = {{"id", "idp-1"}, {"name", "corp"}, {"idp_name", "Okta"}, {"idp_admin", "it@example.com"},
            {"domain", "example.com"}, {"domain_verified", true}, {"acs_url", "https://acs/1"},
            {"sso_url", "https://sso/1"}, {"metadata_filename", "m.xml"}, {"is_sae_enabled", false},
            {"group_attribute_name", "groups"}, {"organization_id", "org-1"},
            {"created_at", "2024-01-02T03:04:05Z"}, {"modified_at", "2024-01-02T03:04:05Z"}};
  for (auto& [k, v] : over.items()) {
    // Null is taken as removal, so this helper cannot describe a body that sends an explicit null.
    if (v.is_null()) b.erase(k);
    else b[k] = v;
  }
  return b;
}

// create, update, get and delete idp.
TEST(OrgCommands, IdentityProviders) {
  // The full text for a new provider, compared exactly, including the spaces before some line
  // ends. The URL, the certificate and the attribute come from the platform's reply. The
  // administrator's address is in sub.example.com while the provider is for example.com, so a
  // subdomain counts as the same domain.
  const std::string created =
      "Success Creating IDP with name: new \n********* IMPORTANT *********\n"
      "PLEASE SAVE BELOW URL TO CONFIGURE IDP METADATA\n-----------------------------\n"
      "Assertion Consumer Service URL (ACS / SP Identity URL) : \n https://sso.example/acs/idp-new\n"
      "Encryption Certificate content :\n SP-CERT\nGroup Attribute Statement Name: \n grp\n"
      "-----------------------------\n\n*********** NOTE ************\n"
      "EMAIL FOR DOMAIN VERIFICATION FOR IDP HAS BEEN SENT TO admin@sub.example.com. PLEASE VERIFY DOMAIN FOR IDP TO "
      "ENABLE USERS TO LOGIN.\n";
  // update idp decides by the words after the name. One word is a metadata URL, "upload" and a
  // path send a file, and type, domain and attribute change the configuration; five arguments
  // match no form, so the command ends with success and without a request. create takes the type
  // in lower case only and sends okta as typed, while update turns ping into Ping. Looking up a
  // provider to change or delete it sends no paging, but get uses its flags, 100 and 0 by default.
  // The view of one provider ignores -o json.
  CheckOrgCases(
      {
          {.name = "create with encryption and a group attribute",
           .args = {"create", "idp", "new", "okta", "example.com", "admin@sub.example.com", "grp", "--es"},
           .calls = {"POST /auth/v1/sso/idp/"},
           .body = {{"name", "new"}, {"idp_name", "okta"}, {"idp_admin", "admin@sub.example.com"},
                    {"domain", "example.com"}, {"domain_verified", false}, {"is_sae_enabled", true},
                    {"group_attribute_name", "grp"}, {"created_at", "0001-01-01T00:00:00Z"},
                    {"modified_at", "0001-01-01T00:00:00Z"}},
           .out = created},
          {.name = "a type in another case",
           .args = {"create", "idp", "new", "Okta", "example.com", "a@example.com"},
           .err = "invalid argument Okta, must one of [okta | custom | ping]",
           .exit_code = 1},
          {.name = "a domain without a dot",
           .args = {"create", "idp", "new", "ping", "example", "a@example"},
           .err = "domain name missing in example",
           .exit_code = 1},
          {.name = "an administrator outside the domain",
           .args = {"create", "idp", "new", "custom", "example.com", "a@other.org"},
           .err = "IDP admin username a@other.org must be in the same domain as configured for IDP example.com",
           .exit_code = 1},
          // The later of two IdPs of one name is the one changed; what is not given is kept.
          {.name = "configuration update keeps the fields it was not given",
           .args = {"update", "idp", "corp", "ping", "example.org", "roles", "--es"},
           .calls = {"GET /auth/v1/sso/idp/", "PUT /auth/v1/sso/idp/idp-1/"},
           .body = IdpBody({{"idp_name", "Ping"}, {"domain", "example.org"}, {"is_sae_enabled", true},
                            {"group_attribute_name", "roles"}}),
           .out = "Success UPDATING IDP configuration\n"},
          {.name = "metadata URL: the metadata read from a file goes, the rest stays",
           .args = {"update", "idp", "corp", "https://meta.example/corp"},
           .calls = {"GET /auth/v1/sso/idp/", "PUT /auth/v1/sso/idp/idp-1/"},
           .body = IdpBody({{"sso_url", nullptr}, {"metadata_filename", nullptr},
                            {"metadata_url", "https://meta.example/corp"}}),
           .out = "Success UPDATING IDP metadata config with name: corp \n"},
          {.name = "a URL that is not http",
           .args = {"update", "idp", "corp", "ftp://meta.example/corp"},
           .err = "invalid URL",
           .exit_code = 1},
          {.name = "metadata file upload as a multipart part named after the base name",
           .args = {"update", "idp", "corp", "upload", "$HOME/meta.xml"},
           .calls = {"GET /auth/v1/sso/idp/", "POST /auth/v1/sso/idp/idp-1/upload_metadata/"},
           .out = "Success UPLOADING IDP file: Updated for corp \n",
           .check =
               [](const fakeplatform::FakePlatform& s, const RunResult&, const Env&) {
                 // The upload is the last request of the run; the lookup of the provider's id
                 // comes before it.
                 const auto upload = s.Journal().back();
                 // Fatal, because the checks below index the first part. It leaves this lambda
                 // only, so the rest of the table still runs.
                 ASSERT_EQ(upload.form.size(), 1u);
                 EXPECT_EQ(upload.form[0].name, "idp_metadata");
                 // The base name alone: the directory on the user's machine must not be sent
                 // along.
                 EXPECT_EQ(upload.form[0].filename, "meta.xml");
                 // The file's bytes arrive unchanged, without an added line end.
                 EXPECT_EQ(upload.form[0].content, "<EntityDescriptor entityID=\"corp\"/>");
               }},
          {.name = "metadata the platform refuses",
           .args = {"update", "idp", "corp", "upload", "$HOME/meta.xml"},
           .calls = {"GET /auth/v1/sso/idp/", "POST /auth/v1/sso/idp/idp-1/upload_metadata/"},
           .err = "invalid metadata content in file",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // The lookup still succeeds, so the failure belongs to the upload. The user gets the
             // command's own message, not the "no" of the reply.
             s.Script("POST", "/auth/v1/sso/idp/idp-1/upload_metadata/", fakeplatform::Response::Text(500, "no"));
           }},
          {.name = "an extension in upper case",
           .args = {"update", "idp", "corp", "upload", "$HOME/meta.XML"},
           .err = "file does not Exist or wrong file format , Expected .xml format",
           .exit_code = 1},
          {.name = "five arguments do nothing", .args = {"update", "idp", "a", "b", "c", "d", "e"}},
          {.name = "an IdP that does not exist is not changed",
           .args = {"update", "idp", "nope", "https://meta.example/x"},
           .calls = {"GET /auth/v1/sso/idp/"},
           .err = "idp nope does not exist",
           .exit_code = 1},
          {.name = "the view of one, paged by the flags",
           .args = {"get", "idp", "corp", "-o", "json"},
           .calls = {"GET /auth/v1/sso/idp/?limit=100&offset=0"},
           .out = "Idp Name: corp\nIdp type: Okta\nDomain Name: example.com\nDomain Verified: true\n"
                  "Encryption Status: false\nGroup Attribute Name : groups\n"},
          {.name = "a name not on the page",
           .args = {"get", "idp", "nope"},
           .calls = {"GET /auth/v1/sso/idp/?limit=100&offset=0"},
           .err = "failed to get Idp",
           .exit_code = 1},
          {.name = "the table: one row per IdP of the page",
           .args = {"get", "idp", "--limit", "1", "--offset", "1"},
           .calls = {"GET /auth/v1/sso/idp/?limit=1&offset=1"},
           .out = "Idp Name   Idp Type   Domain Name   Domain Verified   Encryption Status   Group Attribute Name   \n"
                  "corp       Okta       example.com   true              false               groups                 \n"},
          {.name = "delete by name; a refused deletion fails the command",
           .args = {"delete", "idp", "corp"},
           .calls = {"GET /auth/v1/sso/idp/", "DELETE /auth/v1/sso/idp/idp-1/"},
           .err = "server error",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // Fails the deletion after a successful lookup. The command has to end with code 1
             // and not report the provider as gone.
             s.Script("DELETE", "/auth/v1/sso/idp/idp-1/", fakeplatform::Response::Text(500, "down"));
           }},
          {.name = "delete a name given twice",
           .args = {"delete", "idp", "corp", "corp"},
           .err = "idp corp is given more than once",
           .exit_code = 1},
      },
      Idps);
}

// The projects on the REST road and, with --v3, on the typed road.
TEST(OrgCommands, Projects) {
  // Deleting goes name by name, lookup then deletion. With beta, nope, alpha the project p2 is
  // already deleted when nope fails, and alpha is not even looked up. A repeated name is
  // different: it is found in the arguments, before any request. Creating uses the typed road
  // under /apis/ even without --v3, while get and delete use it only when the flag is given. A
  // project without times shows the first day of year 1 in its view.
  CheckOrgCases(
      {
          {.name = "list with the default paging",
           .args = {"get", "project"},
           .calls = {"GET /auth/v1/projects/?limit=100&offset=0"},
           .out = "NAME    \nalpha   \nbeta    \n"},
          {.name = "the view of one",
           .args = {"get", "project", "beta"},
           .calls = {"GET /auth/v1/projects/?name=beta"},
           // Times the platform did not give are the zero time.
           .out = "Name: beta\nCreated-at: Mon, 01 Jan 0001 00:00:00 UTC\nModified-at: Mon, 01 Jan 0001 00:00:00 UTC\n"},
          {.name = "one that does not exist",
           .args = {"get", "project", "nope"},
           .calls = {"GET /auth/v1/projects/?name=nope"},
           .err = "failed to get project nope",
           .exit_code = 1},
          {.name = "delete by name, first to last; the first failure ends it",
           .args = {"delete", "project", "beta", "nope", "alpha"},
           .calls = {"GET /auth/v1/projects/?name=beta", "DELETE /auth/v1/projects/p2/",
                     "GET /auth/v1/projects/?name=nope"},
           .err = "project nope does not exist",
           .exit_code = 1},
          {.name = "a name given twice",
           .args = {"delete", "project", "a", "b", "a"},
           .err = "project a is given more than once",
           .exit_code = 1},
          {.name = "--v3 needs the file",
           .args = {"delete", "project", "a", "--v3"},
           .err = "invalid command, did not find flag '-f'",
           .exit_code = 1},
          {.name = "create from a name on the typed road",
           .args = {"create", "project", "gamma", "--desc", "third"},
           .calls = {"POST /apis/system.plexora/v3/projects"},
           .check = [](const fakeplatform::FakePlatform& s, const RunResult&, const Env&) {
             // The body is checked field by field, so other parts of the typed record may change
             // without breaking this row.
             const json sent = json::parse(s.Journal().back().body);
             EXPECT_EQ(sent["kind"], "Project");
             // The name from the command line belongs in the metadata, and --desc beside it as the
             // description.
             EXPECT_EQ(sent["metadata"]["name"], "gamma");
             EXPECT_EQ(sent["metadata"]["description"], "third");
           }},
          {.name = "create with neither file nor name",
           .args = {"create", "project"},
           .err = "accepts 1 arg(s), received 0",
           .exit_code = 1},
          {.name = "--v3 get with a table output fails",
           .args = {"get", "project", "alpha", "--v3", "-o", "table"},
           .calls = {"GET /apis/system.plexora/v3/projects/alpha"},
           .err = "output value must be json or yaml",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // The project has to exist, so that the command fails on the output format and not on
             // the lookup. The store's key has no leading slash and a double slash before
             // projects, unlike the path in the row's calls.
             s.Put("apis/system.plexora/v3//projects/alpha",
                   {{"apiVersion", "system.plexora/v3"}, {"kind", "Project"}, {"metadata", {{"name", "alpha"}}}});
           },
           },
      },
      [](fakeplatform::FakePlatform& s) {
        // Two projects, so that the list has an order to check and a deletion can succeed before a
        // later name fails.
        s.AddProject("p1", "alpha");
        s.AddProject("p2", "beta");
      });
}

// The relay tool's output reaches the user while the tool runs. The stand-in writes a line
// and then waits (on a named pipe) until that line has been read from the command's
// output before it writes the next; the reader answers on the pipe when it sees the line.
// Each side gives up after a while, so that output held back until the tool ends shows
// as a second line without the answer rather than as a hang.
TEST(OrgCommands, RelayToolOutputIsPassedOnAsItRuns) {
  // Built by hand and not through RunOrgCase, because the command has to run inside a shell
  // pipeline with a reader at its end.
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallOrgRoad(server);
  fakeplatform::PutRelay(server, {{"metadata", {{"name", "r1"}}}});
  fakeplatform::SetRelayManifest(server, "kind: Deployment\n");
  Env env;
  WritePlatformConfig(env, server, "p1", "alpha");
  // The pipe lies in the home, where both scripts find it as $HOME/seen.
  const std::string seen = env.Home() + "/seen";
  // It has to exist before the scripts start. If the reader wrote to a missing path, the shell
  // would create a plain file and the two sides would no longer wait for each other.
  ASSERT_EQ(::mkfifo(seen.c_str(), 0600), 0);
  // First reads its standard input to the end, so the command can finish writing the manifest.
  // Then it prints a line and blocks on the pipe. cat returns when the reader has written there
  // and closed it, or is stopped after 20 seconds, which leaves the answer empty.
  const std::string tool = env.WriteFile(
      "bin/slow-kubectl",
      "#!/bin/sh\ncat > /dev/null\necho 'first line of the tool'\n"
      "answer=$(timeout 20 cat \"$HOME/seen\")\necho \"second line, after the answer '$answer'\"\n");
  // Copies each line to its own output as it arrives. On the tool's first line it writes "seen"
  // into the pipe. Opening the pipe for writing blocks until someone reads it, so that step has
  // its own limit of 20 seconds.
  const std::string reader = env.WriteFile(
      "bin/reader",
      "#!/bin/sh\nwhile IFS= read -r line; do\n  printf '%s\\n' \"$line\"\n"
      "  case \"$line\" in *'first line of the tool'*) timeout 20 sh -c 'echo seen > \"$HOME/seen\"';; esac\n"
      "done\n");
  // Both scripts are started by path, so both need the execute bit.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
  // The tool's output reaches the user on standard error, so 2>&1 is needed to bring it into the
  // pipe. The paths are in single quotes to stay one word each in the shell.
  auto r = env.RunProgram({"/bin/sh", "-c",
                           "'" + TkctlPath() + "' get relay user r1 --apply --path '" + tool + "' 2>&1 | '" + reader + "'"});
  // The status of a pipeline is that of its last command, so this is the reader's exit code and
  // not that of tkctl.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("running " + tool + " apply -f -\n"));
  // The answer is what proves the order. Had the first line been held back until the tool ended,
  // the reader could not have replied in time and the second line would read "after the answer
  // ''".
  EXPECT_THAT(r.out, HasSubstr("first line of the tool\nsecond line, after the answer 'seen'\n"));
}

// The clusterLabels list of a relay, one key and value pair per cluster name, in the order given.
// Used both for what is stored and for what is expected, so the two have the same shape.
json RelayLabels(std::initializer_list<const char*> clusters) {
  // Made an array explicitly: a default JSON value is null, and a call without clusters has to
  // give an empty list.
  json labels = json::array();
  for (const char* c : clusters) labels.push_back({{"key", "corvane/clusterName"}, {"value", c}});
  return labels;
}

// create, update, delete relay; get relay user and agent.
TEST(OrgCommands, RelayNetworks) {
  // Makes a setup that stores one relay with the given labels, and a manifest to download. The
  // name is kept as a pointer, which is fine for string literals as they last for the whole
  // program; the labels are copied.
  auto stored = [](const char* name, json labels) {
    return [name, labels](fakeplatform::FakePlatform& s) {
      fakeplatform::PutRelay(s, {{"metadata", {{"name", name}}},
                                 {"spec", {{"placement", {{"placementType", "ClusterSelector"}, {"clusterLabels", labels}}},
                                           {"clusterhost", "c.example:443"}}}});
      // The name relay-agent is the marker by which a row tells whether the manifest was shown.
      fakeplatform::SetRelayManifest(s, "kind: Deployment\nmetadata:\n  name: relay-agent\n");
    };
  };
  // Makes a check of the labels in the last request, which for the update rows is the PUT. Arrays
  // are compared element by element, so the order of the clusters counts as well as the set.
  auto labels_sent = [](json want) {
    return [want](const fakeplatform::FakePlatform& s, const RunResult&, const Env&) {
      const json sent = json::parse(s.Journal().back().body);
      EXPECT_EQ(sent["spec"]["placement"]["clusterLabels"], want);
    };
  };
  // Removing does not shift the list: taking a out of a, b, c moves the last entry into its place
  // and leaves c, b. Adding d, b, d to a, b warns about b, which is there already, and adds d
  // once, giving a, b, d. Conflicting lists and incomplete key material are refused before any
  // request. A password from the environment counts like one from a flag, so a certificate with a
  // password and no key is refused. The manifest of get relay user goes to standard error,
  // followed by an extra line end.
  CheckOrgCases(
      {
          {.name = "create with clusters, self-signed",
           .args = {"create", "relay", "r1", "c.example:443", "u.example:443", "c1", "c2"},
           .calls = {"POST /v2/ostrel/relaynetwork"},
           .err = "relay network r1 created successfully",
           .check =
               [](const fakeplatform::FakePlatform& s, const RunResult& r, const Env&) {
                 // The success message is not followed by a line end, and this pins it.
                 EXPECT_THAT(r.err, Not(HasSubstr("created successfully\n")));
                 // The create request is the only one of this row, so the last entry is the one to
                 // read.
                 const json spec = json::parse(s.Journal().back().body)["spec"];
                 EXPECT_EQ(spec["placement"]["placementType"], "ClusterSelector");
                 // The value is compared with exactly this spelling, which is what the request has
                 // to carry.
                 EXPECT_EQ(spec["placement"]["driftAction"], "DriftReconcillationActionNotSet");
                 EXPECT_EQ(spec["placement"]["clusterLabels"], RelayLabels({"c1", "c2"}));
                 EXPECT_EQ(spec["clusterhost"], "c.example:443");
                 // No certificate was given for either side, so both are marked self-signed.
                 EXPECT_EQ(spec["clusterselfsigned"], true);
                 EXPECT_EQ(spec["userhost"], "u.example:443");
                 EXPECT_EQ(spec["userselfsigned"], true);
               }},
          // Key material from a file and a password from the environment: sent, never shown.
          {.name = "create with a custom cluster certificate",
           .args = {"create", "relay", "r2", "c", "u", "--cluster-cert", "CERT", "--cluster-key-file", "$HOME/key.pem",
                    "--debug"},
           .calls = {"POST /v2/ostrel/relaynetwork"},
           .setup = {},
           .env = {{"TKCTL_RELAY_CLUSTER_PASSWORD", "pw-from-env"}},
           .check =
               [](const fakeplatform::FakePlatform& s, const RunResult& r, const Env&) {
                 // Only the cluster side got a certificate here. The fields below show that the
                 // two sides are decided separately: this one is not self-signed, and the user
                 // side still is.
                 const json spec = json::parse(s.Journal().back().body)["spec"];
                 EXPECT_EQ(spec["clusterselfsigned"], false);
                 EXPECT_EQ(spec["clustercert"], "CERT");
                 // The content of the file named by --cluster-key-file, not its path.
                 EXPECT_EQ(spec["clusterkey"], "KEY-MATERIAL");
                 EXPECT_EQ(spec["clusterpassword"], "pw-from-env");
                 EXPECT_EQ(spec["userselfsigned"], true);
                 // The row runs with --debug, so this covers the detailed log too. Both streams
                 // are joined, because a secret may not appear on either.
                 EXPECT_THAT(r.out + r.err, Not(HasSubstr("KEY-MATERIAL")));
                 EXPECT_THAT(r.out + r.err, Not(HasSubstr("pw-from-env")));
               }},
          {.name = "a key without a certificate",
           .args = {"create", "relay", "r3", "c", "u", "--cluster-key", "K"},
           .err = "cannot provide key without cert",
           .exit_code = 1},
          {.name = "a password from the environment without a key",
           .args = {"create", "relay", "r3", "c", "u", "--user-cert", "C"},
           .err = "cannot provide password without key",
           .exit_code = 1,
           .env = {{"TKCTL_RELAY_USER_PASSWORD", "pw"}}},
          {.name = "delete",
           .args = {"delete", "relay", "r1"},
           .calls = {"DELETE /v2/ostrel/relaynetwork/r1"},
           .err = "r1 delete successfully",
           .setup = stored("r1", RelayLabels({}))},
          {.name = "delete one that does not exist",
           .args = {"delete", "relay", "r9"},
           .calls = {"DELETE /v2/ostrel/relaynetwork/r9"},
           .err = "resource does not exist",
           .exit_code = 1},
          {.name = "the user manifest, downloaded and printed",
           .args = {"get", "relay", "user", "r1"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1/download"},
           .err = "kind: Deployment\nmetadata:\n  name: relay-agent\n\n",
           .setup = stored("r1", RelayLabels({}))},
          // Applied, the manifest goes to the tool alone; the words after the names become
          // options of the tool, passed as arguments (no shell reads them).
          {.name = "the agent manifest applied with the tool",
           .args = {"get", "relay", "agent", "r1", "c1", "--apply", "--path", "$HOME/bin/fake-kubectl",
                    "dry-run=client", "v=5;touch pwned"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1/cluster/c1/agentdownload"},
           .out = "running $HOME/bin/fake-kubectl apply -f - --dry-run=client --v=5;touch pwned\n",
           .setup = stored("r1", RelayLabels({})),
           .check =
               [](const fakeplatform::FakePlatform&, const RunResult& r, const Env& env) {
                 // With --apply the manifest is not printed as well; its marker must be missing
                 // from both streams.
                 EXPECT_THAT(r.out + r.err, Not(HasSubstr("relay-agent")));
                 // The tool wrote this line to its standard output, and it arrives on the
                 // command's standard error. Standard output holds just the "running" line, which
                 // the row compares exactly.
                 EXPECT_THAT(r.err, HasSubstr("applied-by-tool"));
                 // One line per argument. The word "v=5;touch pwned" got its two dashes and stayed
                 // a single argument, semicolon and space included.
                 EXPECT_EQ(ReadFile(env.Home() + "/tool-args"),
                           "apply\n-f\n-\n--dry-run=client\n--v=5;touch pwned\n");
                 // Exactly the stored manifest, without the extra line end that printing adds.
                 EXPECT_EQ(ReadFile(env.Home() + "/tool-stdin"), "kind: Deployment\nmetadata:\n  name: relay-agent\n");
                 EXPECT_FALSE(std::filesystem::exists(env.Home() + "/pwned"));  // no shell ran the words
               }},
          {.name = "a tool that does not exist",
           .args = {"get", "relay", "user", "r1", "--apply", "--path", "no-such-tool-here"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1/download"},
           .out = "running no-such-tool-here apply -f -\n",
           .exit_code = 1,
           .setup = stored("r1", RelayLabels({}))},
          {.name = "update: a removed cluster's place is taken by the last",
           .args = {"update", "relay", "r1", "--del-clusters", "a"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1", "PUT /v2/ostrel/relaynetwork/r1"},
           .setup = stored("r1", RelayLabels({"a", "b", "c"})),
           .check = labels_sent(RelayLabels({"c", "b"}))},
          {.name = "update: a cluster added twice is added once, with a warning",
           .args = {"update", "relay", "r1", "--add-clusters", "d,b,d"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1", "PUT /v2/ostrel/relaynetwork/r1"},
           .err = "network r1 already has cluster b associated",
           .setup = stored("r1", RelayLabels({"a", "b"})),
           .check = labels_sent(RelayLabels({"a", "b", "d"}))},
          {.name = "update: override",
           .args = {"update", "relay", "r1", "--override-cluster-list", "x"},
           .calls = {"GET /v2/ostrel/relaynetwork/r1", "PUT /v2/ostrel/relaynetwork/r1"},
           .setup = stored("r1", RelayLabels({"a", "b"})),
           .check = labels_sent(RelayLabels({"x"}))},
          {.name = "update: a cluster in both lists",
           .args = {"update", "relay", "r1", "--add-clusters", "a,b", "--del-clusters", "b"},
           .err = "b appears in add-clusters and delete-clusters list, can only appear in one",
           .exit_code = 1},
          {.name = "update: override with another list",
           .args = {"update", "relay", "r1", "--override-cluster-list", "a", "--del-clusters", "b"},
           .err = "cannot use --override-cluster-list if --add-clusters or --del-clusters is specified",
           .exit_code = 1},
          {.name = "update of one that does not exist",
           .args = {"update", "relay", "r9", "--add-clusters", "a"},
           .calls = {"GET /v2/ostrel/relaynetwork/r9"},
           .err = "could fetch relay r9: ",
           .exit_code = 1},
      },
      [](fakeplatform::FakePlatform&) {});
}

// generate, schedule, get and download access reports.
TEST(OrgCommands, AccessReports) {
  // Two reports whose suggested file names test the download. The first name climbs out of the
  // directory with ../../ and has to be cut to report-2024.csv. The second is "..", which leaves
  // no usable name, so that download fails unless --file supplies one.
  auto reports = [](fakeplatform::FakePlatform& s) {
    fakeplatform::PutAccessReport(s,
                                  {{"reportID", "rep-1"}, {"file_name", "report-2024.csv"}, {"format", "csv"},
                                   {"report_type", "all"}, {"generated_at", "2024-05-06T07:08:09.5Z"}},
                                  "a,b\n", "attachment; filename=\"../../outside/report-2024.csv\"");
    // Has no type and no generation time, so the list must show empty cells for them.
    fakeplatform::PutAccessReport(s, {{"reportID", "rep-2"}, {"file_name", "users.json"}, {"format", "json"}},
                                  "{}", "attachment; filename=..");
  };
  // A report is found through the list first, and its id then goes into the download path. In the
  // table a long time wraps within its cell, so 07:08:09.5 keeps its fraction and UTC moves to the
  // next line. Scheduling sends a DELETE for the old schedule and then the new one; a failed
  // DELETE is reported on standard output but does not stop the command. A new schedule counts as
  // accepted with status 200, and 201 is treated as a failure.
  CheckOrgCases(
      {
          {.name = "generate",
           .args = {"generate", "accessreport", "rep", "--format", "csv", "--filter", "all"},
           .calls = {"POST /v2/ostrel/accessreports/generate"},
           .body = {{"reportName", "rep"}, {"filterType", "all"}, {"outputFormat", "csv"}},
           .out = "Response code:  200\n"},
          {.name = "generate refused",
           .args = {"generate", "accessreport", "rep"},
           .calls = {"POST /v2/ostrel/accessreports/generate"},
           .err = "failed to get kubeconfig",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             s.Script("POST", "/v2/ostrel/accessreports/generate", fakeplatform::Response::Text(500, "no"));
           }},
          {.name = "schedule replaces the schedule, even when the old one cannot be removed",
           .args = {"schedule", "accessreport", "rep", "0 0 * * *", "-e", "json", "-f", "users-idp"},
           .calls = {"DELETE /v2/ostrel/accessreports/schedule", "POST /v2/ostrel/accessreports/schedule"},
           .body = {{"reportName", "rep"}, {"filterType", "users-idp"}, {"outputFormat", "json"},
                    {"cronSyntax", "0 0 * * *"}},
           .out = "failed to delete existing schedule\nReport scheduled successfully\n",
           .setup = [](fakeplatform::FakePlatform& s) {
             // The old schedule cannot be removed, yet the POST must still follow and the command
             // must still succeed.
             s.Script("DELETE", "/v2/ostrel/accessreports/schedule", fakeplatform::Response::Text(500, "no"));
           }},
          {.name = "schedule answered with 201",
           .args = {"schedule", "accessreport", "rep", "@daily"},
           .calls = {"DELETE /v2/ostrel/accessreports/schedule", "POST /v2/ostrel/accessreports/schedule"},
           .err = "failed to schedule access report, response code: 201",
           .exit_code = 1,
           .setup = [](fakeplatform::FakePlatform& s) {
             // A status in the success range that is still refused: the command compares the code
             // and does not just test for an error.
             s.Script("POST", "/v2/ostrel/accessreports/schedule", fakeplatform::Response::Json(201, json::object()));
           }},
          {.name = "the list",
           .args = {"get", "accessreports"},
           .calls = {"GET /v2/ostrel/accessreports?limit=100&offset=0"},
           .out = "+----------+------+-----------------+--------+--------------------------------+\n"
                  "| REPORTID | TYPE | FILENAME        | FORMAT | GENERATEDAT                    |\n"
                  "+----------+------+-----------------+--------+--------------------------------+\n"
                  "| rep-1    | all  | report-2024.csv | csv    | 2024-05-06 07:08:09.5 +0000    |\n"
                  "|          |      |                 |        | UTC                            |\n"
                  "+----------+------+-----------------+--------+--------------------------------+\n"
                  "| rep-2    |      | users.json      | json   |                                |\n"
                  "+----------+------+-----------------+--------+--------------------------------+\n",
           .setup = reports},
          // The server's file name is reduced to its base name in the working directory.
          {.name = "download by the name before the first dot",
           .args = {"download", "accessreport", "report-2024"},
           .calls = {"GET /v2/ostrel/accessreports?limit=100&offset=0",
                     "GET /v2/ostrel/accessreports/report/rep-1/download"},
           .setup = reports,
           .check =
               [](const fakeplatform::FakePlatform&, const RunResult&, const Env& env) {
                 // The file is looked for in the home, so the row also relies on the command being
                 // run with that as its working directory.
                 EXPECT_EQ(ReadFile(env.Home() + "/report-2024.csv"), "a,b\n");
                 // The place the name in the reply points to when taken as a path from the home.
                 // Nothing may have been created there.
                 EXPECT_FALSE(std::filesystem::exists(env.Home() + "/../../outside"));
               }},
          {.name = "download to the file named by --file",
           .args = {"download", "accessreport", "users.json", "--file", "$HOME/u.json"},
           .calls = {"GET /v2/ostrel/accessreports?limit=100&offset=0",
                     "GET /v2/ostrel/accessreports/report/rep-2/download"},
           .setup = reports,
           .check = [](const fakeplatform::FakePlatform&, const RunResult&,
                       const Env& env) { EXPECT_EQ(ReadFile(env.Home() + "/u.json"), "{}"); }},
          {.name = "a server file name that names no file",
           .args = {"download", "accessreport", "users"},
           .calls = {"GET /v2/ostrel/accessreports?limit=100&offset=0",
                     "GET /v2/ostrel/accessreports/report/rep-2/download"},
           .exit_code = 1,
           .setup = reports},
          {.name = "a report that is not listed",
           .args = {"download", "accessreport", "nope"},
           .calls = {"GET /v2/ostrel/accessreports?limit=100&offset=0"},
           .err = "report with name nope not found",
           .exit_code = 1,
           .setup = reports},
      },
      [](fakeplatform::FakePlatform&) {});
}

// An access report says who may reach what: whatever the umask, the downloaded file is its
// owner's alone, it replaces an older one only once complete, and a failed download leaves the
// older one as it was and no temporary file behind.
TEST(OrgCommands, AccessReportDownloadsAreOwnerOnly) {
  // A table of its own, since each case needs an older file, its mode and the umask arranged
  // around the run, which OrgCase has no fields for.
  struct Case {
    std::string name;
    Args args;
    std::string file;  // below the home
    // 200 leaves the platform's normal answer in place; any other value is scripted as the reply
    // to the download.
    int download_status;
  } cases[] = {
      {"under the name the platform gives", {"download", "accessreport", "report-2024"}, "report-2024.csv", 200},
      {"to the file named by --file", {"download", "accessreport", "report-2024", "--file", "$HOME/out/r.csv"},
       "out/r.csv", 200},
      {"a failed download", {"download", "accessreport", "report-2024", "--file", "$HOME/out/r.csv"}, "out/r.csv",
       500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so the failing reply of one case cannot affect another.
    fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallOrgRoad(server);
    fakeplatform::PutAccessReport(server, {{"reportID", "rep-1"}, {"file_name", "report-2024.csv"}, {"format", "csv"}},
                                  "user,group\nann,admins\n", "attachment; filename=\"report-2024.csv\"");
    // Only the download itself fails; the list before it still answers, so the command gets as far
    // as writing the file.
    if (c.download_status != 200)
      server.Script("GET", "/v2/ostrel/accessreports/report/rep-1/download",
                    fakeplatform::Response::Text(c.download_status, "no"));
    Env env;
    WritePlatformConfig(env, server, "p1", "alpha");
    // The older file lies exactly where the download will go. Its content and its mode, set to
    // 0644 below, both differ from what a finished download leaves, so the test can tell which
    // file is there.
    const std::string path = env.WriteFile(c.file, "older report\n");
    ::chmod(path.c_str(), 0644);
    Args args;
    // The same replacement of a leading $HOME as in RunOrgCase, which this test does not use.
    for (const auto& a : c.args) args.push_back(a.starts_with("$HOME") ? env.Home() + a.substr(5) : a);
    // A umask of zero takes no permission bits away, so the file gets just the mode the command
    // asks for and a lucky umask cannot hide a wide one. The child inherits the value. It belongs
    // to the whole test process, so it is put back right after the run.
    const mode_t old_mask = ::umask(0);
    auto r = env.Run(args);
    ::umask(old_mask);
    struct stat st {};
    // Fatal, because the mode checks below would otherwise read a structure that was not filled
    // from a file.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (c.download_status == 200) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(ReadFile(path), "user,group\nann,admins\n");
      // The mask drops the file type bits and keeps the permission and special bits. 0600 and not
      // the older file's 0644 shows that the old mode was not carried over.
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    } else {
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_THAT(r.err, HasSubstr("failed to download access report, error: "));
      // A failed download must not have opened the target for writing, since that alone would have
      // emptied it.
      EXPECT_EQ(ReadFile(path), "older report\n");
      // The mode is unchanged too, so the command did not tighten or replace the file before it
      // had the new content.
      EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
    Args left;
    // Lists the directory of the target: the home itself in the first case, out/ in the other two.
    // A temporary file left beside the target would show up here.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
      if (e.is_regular_file()) left.push_back(e.path().filename().string());
    // Makes sure the listing looked in the right place; on an empty list the loop below would pass
    // without checking anything.
    EXPECT_THAT(left, ::testing::Contains(std::filesystem::path(path).filename().string()));
    // Temporary files are recognised by ".tmp-" in the name. If that pattern changes in the
    // command, this check has to change with it or it will find nothing.
    for (const auto& name : left) EXPECT_THAT(name, Not(HasSubstr(".tmp-"))) << "a temporary file stayed";
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
