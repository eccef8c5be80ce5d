// The organisation commands (users, API key validity, groups and their associations,
// projects, identity providers, relay networks, access reports) run as a user would against
// the fake platform: the requests they send (method, path with query, body), what they print
// and how they end, one table of cases per family. Every case runs against a fresh platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/org_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

struct OrgCase {
  std::string name = {};
  std::vector<std::string> args = {};
  // "METHOD target" of every request the platform saw, in order.
  std::vector<std::string> calls = {};
  // The body of the last request that carried one (null: not checked).
  json body = nullptr;
  std::string out = {};  // exact standard output
  std::string err = {};  // a part of standard error ("" : not checked)
  int exit_code = 0;
  std::function<void(fakeplatform::FakePlatform&)> setup = {};
  std::map<std::string, std::string> env = {};
};

struct OrgRun {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  RunResult result;
};

// Runs one case on a fresh platform with `base` and the case's own setup.
std::unique_ptr<OrgRun> RunOrgCase(const OrgCase& c, const std::function<void(fakeplatform::FakePlatform&)>& base) {
  auto run = std::make_unique<OrgRun>();
  EXPECT_TRUE(run->server.Start());
  fakeplatform::InstallOrgRoad(run->server);
  if (base) base(run->server);
  if (c.setup) c.setup(run->server);
  WritePlatformConfig(run->env, run->server, "p1", "alpha");
  run->env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
  for (const auto& [k, v] : c.env) run->env.Set(k, v);
  std::vector<std::string> args;
  for (const auto& a : c.args) args.push_back(a == "$HOME" ? run->env.Home() : a);
  run->result = run->env.Run(args);
  return run;
}

std::vector<std::string> Calls(const fakeplatform::FakePlatform& server) {
  std::vector<std::string> out;
  for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.target);
  return out;
}

json LastBody(const fakeplatform::FakePlatform& server) {
  auto journal = server.Journal();
  for (auto r = journal.rbegin(); r != journal.rend(); ++r)
    if (!r->body.empty()) return json::parse(r->body, nullptr, false);
  return nullptr;
}

void CheckOrgCases(const std::vector<OrgCase>& cases, const std::function<void(fakeplatform::FakePlatform&)>& base) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunOrgCase(c, base);
    const auto& r = run->result;
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(Calls(run->server), c.calls);
    if (!c.body.is_null()) {
      EXPECT_EQ(LastBody(run->server), c.body);
    }
    EXPECT_EQ(r.out, c.out);
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    for (const auto& req : run->server.Journal()) EXPECT_TRUE(req.signature_ok) << req.target;
  }
}

const char* kUserSearch = "GET /auth/v1/users/?q=jane%40example.com";
const char* kAllLocal = "GET /auth/v1/groups/?name=All+Local+Users&exactMatch=true";

void UsersAndGroups(fakeplatform::FakePlatform& s) {
  fakeplatform::PutUser(s, "u-1", "jane@example.com");
  fakeplatform::PutUser(s, "u-2", "JANE@example.com.au");
  fakeplatform::PutGroup(s, "g-all", "All Local Users");
  fakeplatform::PutGroup(s, "g-dev", "dev team");
  fakeplatform::PutSSOUser(s, {{"accountID", "sso-1"}, {"userName", "sam@example.com"}, {"phone", "1"}});
  fakeplatform::PutSSOUser(s, {{"accountID", "sso-2"}, {"userName", "kim@example.com"}});
}

json Account(const std::string& name, bool console = false, const std::string& first = "",
             const std::string& last = "", const std::string& phone = "") {
  return {{"username", name}, {"first_name", first}, {"last_name", last}, {"password", ""}, {"phone", phone},
          {"console", console}, {"programmatic", !console}, {"user_type", console ? "CONSOLE" : "API"}};
}
json GroupRecord(const std::string& id, const std::string& name) {
  return {{"id", id}, {"name", name}, {"type", "DEFAULT_USERS"}, {"created_at", "2024-03-05T10:11:12Z"},
          {"modified_at", "2024-03-06T01:02:03Z"}};
}

// create user, delete user, update apisetting.
TEST(OrgCommands, UsersAndApiKeyValidity) {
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
             s.Script("DELETE", "/auth/v1/users/u-1/", fakeplatform::Response::Text(404, "Failed to get user"));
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
  OrgCase c{.name = "debug", .args = {"create", "user", "k@example.com", "--new-apikey", "--debug"}};
  auto run = RunOrgCase(c, UsersAndGroups);
  ASSERT_EQ(run->result.exit_code, 0) << run->result.err;
  EXPECT_THAT(run->result.err, HasSubstr("Start [tkctl create user]"));  // the debug log is on
  EXPECT_THAT(run->result.err, Not(HasSubstr("SECRET-u-new")));
  EXPECT_THAT(run->result.err, Not(HasSubstr("KEY-u-new")));
}

void Roles(fakeplatform::FakePlatform& s) {
  UsersAndGroups(s);
  s.AddProject("p1", "alpha");
  fakeplatform::PutProjectNamespace(s, "p1", "ns-1", "n1");
  fakeplatform::PutProjectNamespace(s, "p1", "ns-2", "n2");
  // Fifty roles of no interest, then the ones the cases select: past the first page.
  for (int i = 0; i < 50; ++i)
    fakeplatform::PutRole(s, {{"id", "r" + std::to_string(i)}, {"name", "FILLER_" + std::to_string(i)},
                              {"is_global", false}, {"scope", "PROJECT"}});
  fakeplatform::PutRole(s, {{"id", "r-admin"}, {"name", "ADMIN"}, {"is_global", true}, {"scope", "ORGANIZATION"}});
  fakeplatform::PutRole(s, {{"id", "r-nsa"}, {"name", "NAMESPACE_ADMIN"}, {"is_global", false}, {"scope", "NAMESPACE"}});
}

const char* kDevLookup = "GET /auth/v1/groups/?name=dev+team&exactMatch=true";
const char* kRolePage1 = "GET /auth/v1/roles/?limit=50&offset=0";
const char* kRolePage2 = "GET /auth/v1/roles/?limit=50&offset=50";

json EmptyProject() {
  return {{"id", ""}, {"name", ""}, {"description", ""}, {"created_at", "0001-01-01T00:00:00Z"},
          {"modified_at", "0001-01-01T00:00:00Z"}, {"organization_id", ""}, {"partner_id", ""}, {"default", false}};
}

// create, delete and get group; create, update, delete and get groupassociation.
TEST(OrgCommands, GroupsAndAssociations) {
  const json admin = {{"id", "r-admin"}, {"name", "ADMIN"}, {"is_global", true}, {"scope", "ORGANIZATION"}};
  const json custom = {{"id", ""}, {"name", "auditor"}, {"is_global", true}, {"scope", ""}, {"role_type", "custom"}};
  json alpha = EmptyProject();
  alpha["id"] = "p1";
  alpha["name"] = "alpha";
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
  auto with_associations = [associations](fakeplatform::FakePlatform& s) {
    fakeplatform::SetGroupAssociations(s, "g-dev", associations);
  };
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
           .body = {{{"id", "u-2"}, {"username", "JANE@example.com.au"}, {"first_name", ""}}}},
          {.name = "IdP members in the order of the names",
           .args = {"create", "groupassociation", "dev team", "--associateusers", "kim@example.com,sam@example.com",
                    "--idp"},
           .calls = {kDevLookup, "GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts",
                     "POST /auth/v1/groups/g-dev/addssousers/"},
           .body = json::parse(R"([
             {"accountID":"sso-2","userName":"kim@example.com","phone":null,"firstName":null,"lastName":null,
              "organizationID":null,"lastLogin":null,"created":null,"projects":null,"lastLogout":null},
             {"accountID":"sso-1","userName":"sam@example.com","phone":"1","firstName":null,"lastName":null,
              "organizationID":null,"lastLogin":null,"created":null,"projects":null,"lastLogout":null}])")},
          {.name = "an IdP member that does not exist",
           .args = {"delete", "groupassociation", "dev team", "--dissociateusers", "nobody@example.com", "--idp"},
           .calls = {kDevLookup, "GET /auth/v1/organizations/", "GET /v2/ostrel/account/organization/org-1/ssoaccounts"},
           .err = "IDP user nobody@example.com does not exist",
           .exit_code = 1},
          {.name = "unassign the all-projects association, in any letter case",
           .args = {"delete", "groupassociation", "dev team", "--dissociateproject", "All_Projects"},
           .calls = {kDevLookup, kDevLookup, "GET /auth/v1/groups/g-dev/projects/",
                     "POST /auth/v1/groups/g-dev/unassignfromproject/"},
           .body = {{"project", EmptyProject()}, {"roles", associations[1]["roles"]}, {"customRoles", nullptr}},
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

}  // namespace
}  // namespace tkctl::tests::e2e
