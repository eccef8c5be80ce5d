// The organisation commands given platform replies of the wrong shape (a list given a text, a
// text given a number or an object, an id given a number, the whole reply a list where an
// object is expected), and ids that are empty: each fails at the step that read the reply,
// with that step's text and exit code, and sends nothing after it. Beside each, the same step
// given a well-formed reply still passes. The journal of the fake platform holds every request
// the command sent, so the list of calls shows where it stopped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/apply_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/apply_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/org_road.h"

namespace tkctl::tests::e2e {
namespace org_reply_shapes {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

using Setup = std::function<void(fakeplatform::FakePlatform&)>;

// One row of a test table: a command line, the state of the fake platform before it runs, and what
// must be seen afterwards. Rows are built with designated initialisers, which C++ accepts only in
// declaration order, so moving a field here means reordering the rows as well. The defaults
// describe a successful run that prints nothing, which is why a well-formed case can stop after
// its calls.
struct ShapeCase {
  std::string name;
  // The command line without the program's name. An argument that starts with $HOME is rewritten
  // to the run's own home directory in CheckShapeCases, since no shell expands it.
  Args args;
  Setup setup = {};  // the scripted replies, after the base
  // "METHOD target" of every request the platform saw, in order.
  Args calls = {};
  // Stays 0 in the well-formed cases; Refused sets it to 1. A row written by hand for a failure
  // has to set it, or the run is expected to succeed.
  int exit_code = 0;
  // Matched as a substring, so it may start or end in the middle of a message. Leaving it empty
  // does not claim that standard error is empty.
  std::string err = {};  // a part of standard error ("": not checked)
  // Compared in full even when left empty, unlike err. A row that sets no out therefore demands
  // that standard output is empty, which is how a refused command is shown to print no partial
  // result.
  std::string out = {};  // the whole standard output
  // Replaces OrgBase rather than adding to it, so a row with its own base has none of the users,
  // groups or reports installed there unless that base adds them.
  Setup base = {};       // none: the organisation of OrgBase
};

// The organisation most cases run against: users, groups, a project, an identity provider, SSO
// accounts, roles, group associations, an access report and a relay network.
void OrgBase(fakeplatform::FakePlatform& s) {
  // The ids and names given below come back in the expected calls and tables of the tests.
  // Renaming g-1, for example, breaks the expected "DELETE /auth/v1/groups/g-1/" as well as the
  // scripted paths under that group.
  fakeplatform::InstallOrgRoad(s);
  // The same id and name are written to the command's configuration by CheckShapeCases, so a base
  // has to hold this project for the two to agree. AsUserBase adds it too.
  s.AddProject("p1", "alpha");
  fakeplatform::PutUser(s, "u-1", "jane@example.com");
  // Creating a user starts by looking this group up by name. Without it the well-formed case of
  // CreateUserWithAKey would stop at its first request.
  fakeplatform::PutGroup(s, "g-all", "All Local Users");
  fakeplatform::PutGroup(s, "g-1", "g1");
  // The type and domain are printed by "get idp". The record does not say whether the domain is
  // verified, and the expected view shows false for it.
  fakeplatform::PutIdp(s, {{"id", "idp-1"}, {"name", "corp"}, {"idp_name", "okta"}, {"domain", "example.com"}});
  // The account id differs from the user name so that the calls show which of the two was sent:
  // the key validity request must go to users/sso-2, an id that can be learned only from the
  // account listing.
  fakeplatform::PutSSOUser(s, {{"accountID", "sso-2"}, {"userName", "kim@example.com"}});
  fakeplatform::PutRole(s, {{"id", "r-admin"}, {"name", "ADMIN"}, {"is_global", true}, {"scope", "ORGANIZATION"}});
  // This entry is the one row expected from "get groupassociation": project alpha, role
  // PROJECT_ADMIN, and BASE in the last column, where the namespace name here is empty.
  fakeplatform::SetGroupAssociations(
      s, "g-1", json::parse(R"([{"project": {"id": "p1", "name": "alpha"},
                                 "roles": [{"role": {"name": "PROJECT_ADMIN"}, "namespace_name": ""}]}])"));
  // The download case asks for "report-2024" and is expected to fetch rep-1, so the name is
  // matched without its extension. The record has no type and no generation time, and those two
  // columns are blank in the expected table.
  fakeplatform::PutAccessReport(s, {{"reportID", "rep-1"}, {"file_name", "report-2024.csv"}, {"format", "csv"}},
                                "a,b\n", "attachment; filename=\"report-2024.csv\"");
  fakeplatform::PutRelay(s, {{"metadata", {{"name", "r1"}}}});
  // The manifest text is what the well-formed "get relay user" case looks for on standard error.
  fakeplatform::SetRelayManifest(s, "kind: Deployment\n");
}

// The road of `apply --as-user`: a user that is no organisation administrator, and the typed
// road the document goes to.
void AsUserBase(fakeplatform::FakePlatform& s) {
  s.AddProject("p1", "alpha");
  fakeplatform::InstallApplyRoutes(s);
  // The key has to equal the one the addon route in ApplyAsUser compares with the X-Api-Key
  // header. The false marks this user as no organisation administrator.
  fakeplatform::AddUser(s, "u1", "dev@example.com", false, "dev-key", "dev-secret");
}

// The next reply to METHOD path (its query aside) is the JSON text given.
Setup Reply(const std::string& method, const std::string& path, std::string body, int status = 200) {
  // Captures by value because the function runs much later, in CheckShapeCases, when the arguments
  // of Reply are gone. The path is given without a query: a script for /auth/v1/groups/ answers
  // the look-up that the journal shows as /auth/v1/groups/?name=g1&exactMatch=true. With the
  // default status of 200 the request itself succeeds, so the body is the one thing the command
  // can object to.
  return [=](fakeplatform::FakePlatform& s) {
    s.Script(method, path, fakeplatform::Response::Text(status, body));
  };
}

// A case that fails at the step given the scripted reply, with exit code 1 and the text err,
// having sent the calls and nothing after them.
ShapeCase Refused(std::string name, Args args, Setup reply, Args calls, std::string err, Setup base = {}) {
  // The field out is left at its default, so a refused case also requires an empty standard
  // output. An empty base passes through unchanged and selects OrgBase later.
  return {.name = std::move(name), .args = std::move(args), .setup = std::move(reply), .calls = std::move(calls),
          .exit_code = 1, .err = std::move(err), .base = std::move(base)};
}

// Flattens the journal to "METHOD target" texts, keeping order and repeats. The target includes
// the query with its encoding, so a changed page size or parameter order shows up as a different
// call. Headers and bodies are left out; a test that cares about those has to check them in a
// route handler, as ApplyAsUser does.
std::vector<std::string> Journal(const fakeplatform::FakePlatform& server) {
  std::vector<std::string> out;
  for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.target);
  return out;
}

// Runs the rows one after another, each against its own server and its own environment. Deleted
// records, scripted replies that were not used and journal entries thus cannot reach the next row,
// and rows may be added or reordered freely.
void CheckShapeCases(const std::vector<ShapeCase>& cases) {
  for (const auto& c : cases) {
    // Adds the row's name to failure messages in this iteration; without it a failed check in a
    // long table would not tell which row it belongs to.
    SCOPED_TRACE(c.name);
    fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
    // A failed ASSERT returns from this function, so if the server does not start the remaining
    // rows are not run. The checks after the run are EXPECTs, which let the other checks and rows
    // continue.
    ASSERT_TRUE(server.Start());
    (c.base ? c.base : OrgBase)(server);
    // Comes after the base so that a row can script replies or add routes on top of the installed
    // state. The test for an empty function is needed because calling an empty std::function
    // throws, and most well-formed rows have no setup.
    if (c.setup) c.setup(server);
    Env env;
    WritePlatformConfig(env, server, "p1", "alpha");
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    Args args;
    // The home directory exists only once env does, while the tables are built before that, so the
    // rows carry the placeholder. The five characters of $HOME are cut off and the rest is kept:
    // "$HOME/r.csv" becomes the home directory followed by "/r.csv". A $HOME later in an argument
    // is left as it is.
    for (const auto& a : c.args) args.push_back(a.starts_with("$HOME") ? env.Home() + a.substr(5) : a);
    // Written for every row to keep the loop uniform; the rows of ApplyAsUser are the ones that
    // name it, as $HOME/addon.yaml.
    env.WriteFile("addon.yaml", AddonDoc("a1"));
    const RunResult r = env.Run(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    // Compares the whole list, so a missing, extra, repeated or reordered request fails the row.
    // This is the check that proves nothing was sent after the refused step.
    EXPECT_EQ(Journal(server), c.calls);
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    EXPECT_EQ(r.out, c.out);
    // The texts of failures are the system's own, never the JSON library's.
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("json.exception")));
  }
}

// The expected journal texts that several rows share. They carry the query, so they are not
// interchangeable with the paths handed to Reply, which do not.
const char* kG1Lookup = "GET /auth/v1/groups/?name=g1&exactMatch=true";
// The spaces of the group's name are sent as plus signs in the query.
const char* kAllLocalLookup = "GET /auth/v1/groups/?name=All+Local+Users&exactMatch=true";
const char* kAlphaLookup = "GET /auth/v1/projects/?name=alpha";
// Deleting and updating an identity provider list without a query. "get idp" asks for the same
// path with limit and offset, so its rows spell out their own call.
const char* kIdpList = "GET /auth/v1/sso/idp/";
// The @ of the name is sent as %40.
const char* kJaneSearch = "GET /auth/v1/users/?q=jane%40example.com";
const char* kReportList = "GET /v2/ostrel/accessreports?limit=100&offset=0";
const char* kOrgList = "GET /auth/v1/organizations/";
// The organisation's id is part of the path, so a command can send this only after reading the
// organisation listing. In the expected lists it therefore comes after kOrgList.
const char* kSSOList = "GET /v2/ostrel/account/organization/org-1/ssoaccounts";

// delete group, delete project, delete idp, delete user: a look-up that cannot be read, or
// that finds a record without an id, is the "does not exist" of its step, and nothing is
// deleted.
TEST(OrgReplyShapes, DeletesByName) {
  // Each command given the reply of its look-up: refused with its text after that one request.
  struct Road {
    Args args;
    const char* path;  // of the look-up
    // The same request as path, but as the journal records it, with the method and any query.
    const char* call;
    const char* refusal;
  };
  const Road group{{"delete", "group", "g1"}, "/auth/v1/groups/", kG1Lookup, "group g1 does not exist"};
  const Road project{{"delete", "project", "alpha"}, "/auth/v1/projects/", kAlphaLookup, "project alpha does not exist"};
  const Road idp{{"delete", "idp", "corp"}, "/auth/v1/sso/idp/", kIdpList, "idp corp does not exist"};
  // Shares the listing and the refusal with the delete command, so one fault in the listing is
  // seen to stop a change as well as a deletion.
  const Road idp_url{{"update", "idp", "corp", "https://meta.example/corp"}, "/auth/v1/sso/idp/", kIdpList,
                     "idp corp does not exist"};
  // The user look-up has a refusal of its own that does not name the user, unlike the "does not
  // exist" texts of the others.
  const Road user{{"delete", "user", "jane@example.com"}, "/auth/v1/users/", kJaneSearch, "username input is invalid"};
  // Expects exactly one call, the look-up. A DELETE sent in spite of the bad reply would be a
  // second journal entry and fail the row.
  auto refused = [](const char* name, const Road& road, const char* reply) {
    return Refused(name, road.args, Reply("GET", road.path, reply), {road.call}, road.refusal);
  };
  // The look-up is read as a whole record before any part of it is used. In the row with
  // "count":"1" the result list is perfectly good, yet the project is still refused. The rows with
  // an empty id cover the other path: such a reply reads without error, and the id has to be
  // tested separately, because a path built from it would be /auth/v1/groups// and name no record.
  // The idp update shows that one switch of the wrong type, is_sae_enabled, is enough to refuse an
  // otherwise complete record.
  CheckShapeCases({
      refused("delete group: an id given as a number", group, R"({"count":1,"results":[{"id":5,"name":"g1"}]})"),
      refused("delete group: results given as a text", group, R"({"count":1,"results":"g1"})"),
      refused("delete group: the reply a list", group, R"([{"id":"g-1","name":"g1"}])"),
      refused("delete group: an empty id", group, R"({"count":1,"results":[{"id":"","name":"g1"}]})"),
      {.name = "delete group: a well-formed look-up",
       .args = group.args,
       .calls = {kG1Lookup, "DELETE /auth/v1/groups/g-1/"}},
      refused("delete project: an id given as a number", project, R"({"count":1,"results":[{"id":7,"name":"alpha"}]})"),
      refused("delete project: a count given as a text", project,
              R"({"count":"1","results":[{"id":"p1","name":"alpha"}]})"),
      refused("delete project: an empty id", project, R"({"count":1,"results":[{"id":"","name":"alpha"}]})"),
      {.name = "delete project: a well-formed look-up",
       .args = project.args,
       .calls = {kAlphaLookup, "DELETE /auth/v1/projects/p1/"}},
      refused("delete idp: an id given as a list", idp, R"({"count":1,"results":[{"id":["idp-1"],"name":"corp"}]})"),
      refused("delete idp: results given as an object", idp, R"({"count":1,"results":{"id":"idp-1","name":"corp"}})"),
      refused("delete idp: an empty id", idp, R"({"count":1,"results":[{"id":"","name":"corp"}]})"),
      {.name = "delete idp: a well-formed listing", .args = idp.args, .calls = {kIdpList, "DELETE /auth/v1/sso/idp/idp-1/"}},
      refused("update idp: the listing not read changes nothing", idp_url,
              R"({"count":1,"results":[{"id":"idp-1","name":"corp","is_sae_enabled":"no"}]})"),
      refused("delete user: an id given as a number", user,
              R"({"users":[{"account":{"id":5,"username":"jane@example.com"}}]})"),
      refused("delete user: users given as an object", user,
              R"({"users":{"account":{"id":"u-1","username":"jane@example.com"}}})"),
      refused("delete user: an empty id", user, R"({"users":[{"account":{"id":"","username":"jane@example.com"}}]})"),
      {.name = "delete user: a well-formed search", .args = user.args, .calls = {kJaneSearch, "DELETE /auth/v1/users/u-1/"}},
  });
}

// create user --new-apikey: the created user's reply is read as a UserResponse; one that does
// not read fails with the internal-error exit record and no key is made.
TEST(OrgReplyShapes, CreateUserWithAKey) {
  // Status 201 makes the creation itself a success, so a failure can come only from reading the
  // body.
  auto created = [](const char* body) { return Reply("POST", "/auth/v1/users/", body, 201); };
  const Args args = {"create", "user", "u1", "--new-apikey"};
  // The command looks up the default group, creates the user, then asks for a key under the id
  // found in the creation reply, and the length of the calls shows how far it got. A bad group
  // reply leaves one call and no user. A bad creation reply leaves two, so the user has been
  // requested but no key has. A bad key reply leaves all three, and the empty standard output
  // shows that no half-read key was printed. The messages follow Go's encoding/json and name the
  // innermost record, hence UserAccount.id for an id nested in UserResponse.account.
  CheckShapeCases({
      Refused("an account given as a list", args,
              created(R"({"account":["uid1"]})"),
              {kAllLocalLookup, "POST /auth/v1/users/"},
              "json: cannot unmarshal array into Go struct field UserResponse.account of type UserAccount"),
      Refused("an id given as a number", args,
              created(R"({"account":{"id":5,"username":"u1"}})"),
              {kAllLocalLookup, "POST /auth/v1/users/"},
              "json: cannot unmarshal number 5 into Go struct field UserAccount.id of type string"),
      Refused("a group list given as a text", args,
              created(R"({"account":{"id":"u-9","username":"u1"},"group":"All Local Users"})"),
              {kAllLocalLookup, "POST /auth/v1/users/"},
              "json: cannot unmarshal string into Go struct field UserResponse.group of type Group"),
      Refused("an account without an id", args,
              created(R"({"account":{"id":"","username":"u1"}})"),
              {kAllLocalLookup, "POST /auth/v1/users/"},
              "the created user has no id"),
      Refused("a key reply that cannot be read is not shown as a key", args,
              Reply("POST", "/auth/v1/users/u-new/apikey/", R"({"key":5,"secret":"s"})", 201),
              {kAllLocalLookup, "POST /auth/v1/users/", "POST /auth/v1/users/u-new/apikey/"},
              "json: cannot unmarshal number 5 into Go struct field UserAPIKeyStatus.key of type string"),
      Refused("the group look-up not read creates no user", args,
              Reply("GET", "/auth/v1/groups/", R"({"count":1,"results":[{"id":"g-all","name":7}]})"),
              {kAllLocalLookup},
              "group All Local Users does not exist"),
      {.name = "well-formed replies",
       .args = args,
       .calls = {kAllLocalLookup, "POST /auth/v1/users/", "POST /auth/v1/users/u-new/apikey/"},
       .out = "API key: KEY-u-new\nAPI secret: SECRET-u-new\n"},
  });
}

// get group, get project, get idp, get accessreports and download accessreport: a reply read as
// its record fails the command with its text and prints nothing.
TEST(OrgReplyShapes, ViewsAndReports) {
  // Serves both the listing and the download, which begin with the same request.
  auto reports = [](const char* body) { return Reply("GET", "/v2/ostrel/accessreports", body); };
  // A field that the command does not need to find its record still counts: created_at given as 5
  // fails "get group" although id and name are right. The well-formed rows also fix how times are
  // printed. For the project, 2024-01-02T03:04:05+05:30 is shown as 03:04:05 +0530, keeping its
  // offset instead of moving to UTC, and the absent modification time is shown as the zero time, 1
  // January of year 1. In the download row the report's id must be read before its path can be
  // built, so a numeric id ends the command after the listing.
  CheckShapeCases({
      Refused("get group: a time given as a number", {"get", "group", "g1"},
              Reply("GET", "/auth/v1/groups/", R"({"count":1,"results":[{"id":"g-1","name":"g1","created_at":5}]})"),
              {kG1Lookup},
              "failed to get group g1"),
      Refused("get group: results given as a text", {"get", "group", "g1"},
              Reply("GET", "/auth/v1/groups/", R"({"count":1,"results":"g1"})"),
              {kG1Lookup},
              "failed to get group g1"),
      {.name = "get group: a well-formed look-up",
       .args = {"get", "group", "g1"},
       .calls = {kG1Lookup},
       .out = "Name: g1\nCreated-at: Tue, 05 Mar 2024 10:11:12 UTC\nModified-at: Wed, 06 Mar 2024 01:02:03 UTC\n"},
      Refused("get project: a name given as a list", {"get", "project", "alpha"},
              Reply("GET", "/auth/v1/projects/", R"({"count":1,"results":[{"id":"p1","name":["alpha"]}]})"),
              {kAlphaLookup},
              "failed to get project alpha"),
      {.name = "get project: a well-formed look-up",
       .args = {"get", "project", "alpha"},
       .setup = Reply("GET", "/auth/v1/projects/",
                      R"({"count":1,"results":[{"id":"p1","name":"alpha","created_at":"2024-01-02T03:04:05+05:30"}]})"),
       .calls = {kAlphaLookup},
       .out = "Name: alpha\nCreated-at: Tue, 02 Jan 2024 03:04:05 +0530\nModified-at: Mon, 01 Jan 0001 00:00:00 UTC\n"},
      Refused("get idp: a switch given as a text", {"get", "idp", "corp"},
              Reply("GET", "/auth/v1/sso/idp/", R"({"count":1,"results":[{"id":"idp-1","name":"corp","domain_verified":"yes"}]})"),
              {"GET /auth/v1/sso/idp/?limit=100&offset=0"},
              "failed to get Idp"),
      Refused("get idp: the reply a list", {"get", "idp", "corp"},
              Reply("GET", "/auth/v1/sso/idp/", R"([{"id":"idp-1","name":"corp"}])"),
              {"GET /auth/v1/sso/idp/?limit=100&offset=0"},
              "failed to get Idp"),
      {.name = "get idp: a well-formed listing",
       .args = {"get", "idp", "corp"},
       .calls = {"GET /auth/v1/sso/idp/?limit=100&offset=0"},
       .out = "Idp Name: corp\nIdp type: okta\nDomain Name: example.com\nDomain Verified: false\n"
              "Encryption Status: false\nGroup Attribute Name : \n"},
      Refused("get accessreports: reports given as an object", {"get", "accessreports"},
              reports(R"({"reports":{"reportID":"rep-1"}})"),
              {kReportList},
              "there was an error while unmarshalling: json: cannot unmarshal object into Go struct field "
               "AccessReportsList.reports of type AccessReportFile"),
      Refused("get accessreports: a time given as a number", {"get", "accessreports"},
              reports(R"({"reports":[{"reportID":"rep-1","generated_at":5}]})"),
              {kReportList},
              "there was an error while unmarshalling: json: cannot unmarshal number 5 into Go struct field "
               "AccessReportFile.generated_at of type time.Time"),
      {.name = "get accessreports: a well-formed listing",
       .args = {"get", "accessreports"},
       .calls = {kReportList},
       .out = "+----------+------+-----------------+--------+-------------+\n"
              "| REPORTID | TYPE | FILENAME        | FORMAT | GENERATEDAT |\n"
              "+----------+------+-----------------+--------+-------------+\n"
              "| rep-1    |      | report-2024.csv | csv    |             |\n"
              "+----------+------+-----------------+--------+-------------+\n"},
      Refused("download accessreport: an id given as a number downloads nothing", {"download", "accessreport", "report-2024", "--file", "$HOME/r.csv"},
              reports(R"({"reports":[{"reportID":7,"file_name":"report-2024.csv"}]})"),
              {kReportList},
              "there was an error while unmarshalling: json: cannot unmarshal number 7 into Go struct field "
               "AccessReportFile.reportID of type string"),
      {.name = "download accessreport: a well-formed listing",
       .args = {"download", "accessreport", "report-2024", "--file", "$HOME/r.csv"},
       .calls = {kReportList, "GET /v2/ostrel/accessreports/report/rep-1/download"}},
  });
}

// The SSO accounts, the group associations and the roles they bind: each reply is read as its
// record before anything is sent from it.
TEST(OrgReplyShapes, SSOUsersAndGroupAssociations) {
  // The path holds org-1, so this script is reached only if the organisation listing, which is
  // left to the base here, was read correctly first.
  auto sso = [](const char* body) {
    return Reply("GET", "/v2/ostrel/account/organization/org-1/ssoaccounts", body);
  };
  auto associations = [](const char* body) { return Reply("GET", "/auth/v1/groups/g-1/projects/", body); };
  // Resolves the group, then the organisation, then the SSO accounts, and only then posts to the
  // group. Whatever goes wrong in the two middle steps is reported with the same text, so the
  // calls are what tell those rows apart.
  const Args idp_add = {"create", "groupassociation", "g1", "--associateusers", "kim@example.com", "--idp"};
  // Involves no group, so its first request is the organisation listing. The flag --ssouser is
  // what leads to the SSO accounts and to is_sso_user=true in the final request.
  const Args sso_validity = {"update", "apisetting", "--neverexpire", "--username", "kim@example.com", "--ssouser"};
  // Looks the group up twice, before and after the project, then reads the associations. The
  // repeated kG1Lookup in the expected calls is therefore intended.
  const Args unassign = {"delete", "groupassociation", "g1", "--dissociateproject", "alpha"};
  // The organisation listing has two kinds of failure. When the results are a text, the listing
  // counts as empty and the answer is "no organization found"; when the list reads but its entry
  // has the id 5, the error names OrganizationRef.id. An empty account id is treated as an unknown
  // user, since it could not be put in the path of the validity request. The rows on roles,
  // projects and user records stop before the POST that would have used them, so a group is not
  // changed on the strength of a half-read reply.
  CheckShapeCases({
      Refused("IdP members: users given as a text", idp_add,
              sso(R"({"users":"kim@example.com","count":1})"),
              {kG1Lookup, kOrgList, kSSOList},
              "error while fetching SSO users"),
      Refused("IdP members: no organisation id sends no listing", idp_add,
              Reply("GET", "/auth/v1/organizations/", R"({"count":0,"results":[]})"),
              {kG1Lookup, kOrgList},
              "error while fetching SSO users"),
      {.name = "IdP members: well-formed replies",
       .args = idp_add,
       .calls = {kG1Lookup, kOrgList, kSSOList, "POST /auth/v1/groups/g-1/addssousers/"}},
      Refused("SSO key validity: an account id given as a number", sso_validity,
              sso(R"({"users":[{"accountID":5,"userName":"kim@example.com"}]})"),
              {kOrgList, kSSOList},
              "json: cannot unmarshal number 5 into Go struct field SSOUserData.accountID of type string"),
      Refused("SSO key validity: an empty account id", sso_validity,
              sso(R"({"users":[{"accountID":"","userName":"kim@example.com"}]})"),
              {kOrgList, kSSOList},
              "username does not exist kim@example.com"),
      Refused("SSO key validity: no organisation id", sso_validity,
              Reply("GET", "/auth/v1/organizations/", R"({"count":1,"results":[]})"),
              {kOrgList},
              "no organization found for the API key"),
      Refused("SSO key validity: an organisation id given as a number", sso_validity,
              Reply("GET", "/auth/v1/organizations/", R"({"count":1,"results":[{"id":5,"name":"o"}]})"),
              {kOrgList},
              "json unmarshal :json: cannot unmarshal number 5 into Go struct field OrganizationRef.id of type string"),
      Refused("SSO key validity: an organisation listing that is no listing names none", sso_validity,
              Reply("GET", "/auth/v1/organizations/", R"({"results":"org-1"})"),
              {kOrgList},
              "no organization found for the API key"),
      {.name = "SSO key validity: well-formed replies",
       .args = sso_validity,
       .calls = {kOrgList, kSSOList, "POST /auth/v1/users/sso-2/setapikeysvalidity/?is_sso_user=true"}},
      Refused("get groupassociation: a project given as a text", {"get", "groupassociation", "g1"},
              associations(R"([{"project":"p1","roles":[]}])"),
              {kG1Lookup, "GET /auth/v1/groups/g-1/projects/"},
              "failed to get groupassociation for g1"),
      Refused("get groupassociation: the reply an object", {"get", "groupassociation", "g1"},
              associations(R"({"project":{"id":"p1"}})"),
              {kG1Lookup, "GET /auth/v1/groups/g-1/projects/"},
              "failed to get groupassociation for g1"),
      Refused("get groupassociation: a group without an id", {"get", "groupassociation", "g1"},
              Reply("GET", "/auth/v1/groups/", R"({"count":1,"results":[{"id":"","name":"g1"}]})"),
              {kG1Lookup},
              "group g1 does not exist (or) groupassociation does not exist"),
      {.name = "get groupassociation: a well-formed reply",
       .args = {"get", "groupassociation", "g1"},
       .calls = {kG1Lookup, "GET /auth/v1/groups/g-1/projects/"},
       .out = "+---------+---------------+------------------+\n"
              "| PROJECT | ROLES         | ROLE ASSOCIATION |\n"
              "+---------+---------------+------------------+\n"
              "| alpha   | PROJECT_ADMIN | BASE             |\n"
              "+---------+---------------+------------------+\n"},
      Refused("delete groupassociation: a project id given as a number unassigns nothing", unassign,
              associations(R"([{"project":{"id":5,"name":"alpha"},"roles":[]}])"),
              {kG1Lookup, kAlphaLookup, kG1Lookup, "GET /auth/v1/groups/g-1/projects/"},
              "failed to get groupassociation for g1"),
      {.name = "delete groupassociation: a well-formed reply",
       .args = unassign,
       .calls = {kG1Lookup, kAlphaLookup, kG1Lookup, "GET /auth/v1/groups/g-1/projects/",
                 "POST /auth/v1/groups/g-1/unassignfromproject/"}},
      Refused("create groupassociation: a role switch given as a text", {"create", "groupassociation", "g1", "--roles", "ADMIN"},
              Reply("GET", "/auth/v1/roles/",
                       R"({"count":1,"results":[{"id":"r-admin","name":"ADMIN","is_global":"yes"}]})"),
              {kG1Lookup, "GET /auth/v1/roles/?limit=50&offset=0"},
              "failed to fetch role details json: cannot unmarshal string into Go struct field Role.is_global of type "
               "bool"),
      Refused("create groupassociation: a project without an id", {"create", "groupassociation", "g1", "--associateproject", "alpha", "--roles", "ADMIN"},
              Reply("GET", "/auth/v1/projects/", R"({"count":1,"results":[{"id":"","name":"alpha"}]})"),
              {kG1Lookup, kAlphaLookup},
              "project alpha does not exist"),
      {.name = "create groupassociation: well-formed replies",
       .args = {"create", "groupassociation", "g1", "--roles", "ADMIN"},
       .calls = {kG1Lookup, "GET /auth/v1/roles/?limit=50&offset=0", "POST /auth/v1/groups/g-1/assigntoproject/"}},
      Refused("update groupassociation: a user record whose account is a text adds nobody", {"update", "groupassociation", "g1", "--associateuser", "--addusers", "jane@example.com"},
              Reply("GET", "/auth/v1/users/u-1/", R"({"account":"jane@example.com"})"),
              {kG1Lookup, kJaneSearch, "GET /auth/v1/users/u-1/"},
              "unmarshal error"),
      {.name = "update groupassociation: well-formed replies",
       .args = {"update", "groupassociation", "g1", "--associateuser", "--addusers", "jane@example.com"},
       .calls = {kG1Lookup, kJaneSearch, "GET /auth/v1/users/u-1/", "POST /auth/v1/groups/g-1/addusers/"}},
  });
}

// The organisation listing is read as its list record (count, next, previous, results): a
// listing that does not read is one of none, and every caller that names the organisation in a
// path then refuses before sending anything more. Beside each, a well-formed listing goes on.
TEST(OrgReplyShapes, OrganizationListing) {
  // Expected from four of the five callers below. Adding members through the identity provider
  // replaces it with its own text.
  const std::string refusal = "there was an error while Getting the OrganizationId: no organization found for the API key";
  auto listing = [](const char* body) { return Reply("GET", "/auth/v1/organizations/", body); };
  // Listings that do not read as the list record, each with its fault.
  const std::vector<std::pair<std::string, std::string>> unread = {
      {"a count given as a text", R"({"count":"1","results":[{"id":"org-1","name":"acme"}]})"},
      {"a next page given as a number", R"({"count":1,"next":5,"results":[{"id":"org-1","name":"acme"}]})"},
      {"a previous page given as a list", R"({"count":1,"previous":[],"results":[{"id":"org-1","name":"acme"}]})"},
      {"results given as an object", R"({"count":1,"results":{"id":"org-1","name":"acme"}})"},
      {"the reply a list", R"([{"id":"org-1","name":"acme"}])"},
  };
  // Null pages are accepted here, while the faulty listings give next as 5 and previous as an
  // empty list. Null therefore reads as no page, and a value of another type does not.
  const char* well_formed = R"({"count":1,"next":null,"previous":null,"results":[{"id":"org-1","name":"acme"}]})";
  // Contains the id from the listing, so a request to this path proves that the listing was read.
  const char* setting_path = "/v2/ostrel/kubeconfig/organization/org-1/setting";
  const std::string setting_call = std::string("GET ") + setting_path;
  // Scripts the listing and also a good settings reply. In the refused rows the second one is
  // bait: a command that carried on to org-1 would get a valid answer, print the settings and exit
  // with 0, so the row could not pass by accident.
  auto with_setting = [&](const char* body) {
    // The qualified name is needed. Inside a TEST body the plain name Setup finds a private member
    // of testing::Test first, which hides the alias of this namespace.
    org_reply_shapes::Setup list = listing(body);
    // The listing is captured as a copy because this function outlives the call that made it. The
    // path is copied as a pointer, which is enough since it points at a string literal.
    return [list, setting_path](fakeplatform::FakePlatform& s) {
      list(s);
      // Gives just two of the settings. The rest of the view expected below shows what absent ones
      // read as: false for switches and 0 for seconds.
      s.Script("GET", setting_path, fakeplatform::Response::Text(200, R"({"validitySeconds":3600,"disableWebKubectl":true})"));
    };
  };
  const Args get_setting = {"get", "kubesetting"};
  const Args update_setting = {"update", "kubesetting", "--validityperiod", "8"};
  // With no user named, the validity is set on the organisation itself, so the id from the listing
  // goes straight into the path of the POST.
  const Args org_validity = {"update", "apisetting", "--validityperiod", "4"};
  const Args sso_validity = {"update", "apisetting", "--neverexpire", "--username", "kim@example.com", "--ssouser"};
  const Args idp_add = {"create", "groupassociation", "g1", "--associateusers", "kim@example.com", "--idp"};
  std::vector<ShapeCase> cases;
  // Crosses the five faults with the five commands, giving 25 refused rows. A new fault added to
  // the list above is tried against each command without further changes. Passing c_str() is fine
  // because Reply stores its own copy of the text.
  for (const auto& [fault, body] : unread) {
    cases.push_back(Refused("get kubesetting: " + fault, get_setting, with_setting(body.c_str()), {kOrgList}, refusal));
    cases.push_back(Refused("update kubesetting: " + fault, update_setting, listing(body.c_str()), {kOrgList}, refusal));
    cases.push_back(Refused("update apisetting: " + fault, org_validity, listing(body.c_str()), {kOrgList}, refusal));
    cases.push_back(Refused("SSO key validity: " + fault, sso_validity, listing(body.c_str()), {kOrgList}, refusal));
    // The group is resolved before the organisation, so this row has one more call than its
    // neighbours.
    cases.push_back(Refused("IdP members: " + fault, idp_add, listing(body.c_str()), {kG1Lookup, kOrgList},
                            "error while fetching SSO users"));
  }
  // A listing that reads, whose first entry names no organisation.
  cases.push_back(Refused("get kubesetting: a null first entry", get_setting,
                          with_setting(R"({"count":1,"results":[null,{"id":"org-1","name":"acme"}]})"), {kOrgList},
                          refusal));
  // The names are padded to a common width, and the output is compared in full, so a new setting
  // in the view or a changed width has to be reflected here.
  cases.push_back({.name = "get kubesetting: a well-formed listing",
                   .args = get_setting,
                   .setup = with_setting(well_formed),
                   .calls = {kOrgList, setting_call},
                   .out = "EnforceOrgAdminSecretAccess: false\n"
                          "ValiditySeconds            : 3600\n"
                          "DisableCLIKubectl          : false\n"
                          "DisableWebKubectl          : true\n"
                          "EnablePrivateRelay         : false\n"
                          "EnableSessionCheck         : false\n"
                          "SvcAccValiditySeconds      : 0\n"
                          "DisableSecretCheck         : false\n"
                          "DisablePodExecCheck        : false\n"});
  cases.push_back({.name = "update apisetting: a well-formed listing",
                   .args = org_validity,
                   .setup = listing(well_formed),
                   .calls = {kOrgList, "POST /auth/v1/organizations/org-1/setapikeysvalidity/"}});
  cases.push_back({.name = "SSO key validity: a well-formed listing",
                   .args = sso_validity,
                   .setup = listing(well_formed),
                   .calls = {kOrgList, kSSOList, "POST /auth/v1/users/sso-2/setapikeysvalidity/?is_sso_user=true"}});
  // A listing refused by the platform is the look-up's error, which the settings' steps wrap
  // once more and the SSO listing returns as it is; the empty id above is refused once.
  auto refused_listing = [](fakeplatform::FakePlatform& s) {
    // Unlike the listings above, which arrive with status 200 and count as empty, this one fails
    // by its status, and the body is not JSON at all. The expected calls hold the listing once, so
    // the command must not send it again after a 503.
    s.Script("GET", "/auth/v1/organizations/", fakeplatform::Response::Text(503, "down"));
  };
  // Starts at "Error: " to fix that the text is wrapped exactly twice from the beginning of the
  // message, and stops before the platform's own error, which this row leaves open.
  const std::string wrapped = "Error: there was an error while Getting the OrganizationId: there was an error while "
                              "Getting the OrganizationId: ";
  cases.push_back(Refused("get kubesetting: the listing refused", get_setting, refused_listing, {kOrgList}, wrapped));
  cases.push_back(Refused("update kubesetting: the listing refused", update_setting, refused_listing, {kOrgList},
                          "there was an error while Getting the OrganizationId: there was an error while Getting "
                          "the OrganizationId: "));
  // Goes one step further than the rows before it: the command adds its own prefix in front of the
  // doubled text, and the start of the underlying error is checked too.
  cases.push_back(Refused("update apisetting: the listing refused", org_validity, refused_listing, {kOrgList},
                          "Error: Error while UpdateApikeySetting(): there was an error while Getting the "
                          "OrganizationId: there was an error while Getting the OrganizationId: server error"));
  CheckShapeCases(cases);
}

// apply --as-user: the user's roles and API keys are read as JSON arrays of their records; one
// that does not read fails with the internal-error exit record before anything is applied.
TEST(OrgReplyShapes, ApplyAsUser) {
  const Args args = {"apply", "-f", "$HOME/addon.yaml", "--as-user", "dev@example.com"};
  // Sent twice in a full run, once before the roles and once before the keys. The u1 in the two
  // paths below is the id this search returns.
  const char* search = "GET /auth/v1/users/?q=dev%40example.com";
  const char* roles = "GET /auth/v1/users/u1/roles/";
  const char* keys = "GET /auth/v1/users/u1/apikeys/";
  // The roles are read before the keys, so a fault in the roles leaves the keys unrequested, and a
  // fault in the keys still comes before the document is posted. An array's own type appears in
  // the message when the whole reply is wrong ([]UserRoles), and the field's when one member is
  // (RoleSpec.scope). A user name that does not read ends the command at the first search. These
  // rows pass AsUserBase, since OrgBase has neither this user nor the apply routes.
  CheckShapeCases({
      Refused("the roles an object, not a list", args,
              Reply("GET", "/auth/v1/users/u1/roles/", R"({"id":"b1","role":{"name":"ADMIN"}})"),
              {search, roles},
              "json: cannot unmarshal object into Go value of type []UserRoles", AsUserBase),
      Refused("a role's scope given as a number", args,
              Reply("GET", "/auth/v1/users/u1/roles/", R"([{"id":"b1","role":{"name":"ADMIN","scope":5}}])"),
              {search, roles},
              "json: cannot unmarshal number 5 into Go struct field RoleSpec.scope of type string", AsUserBase),
      Refused("a key given as a number", args,
              Reply("GET", "/auth/v1/users/u1/apikeys/", R"([{"key":5,"secret":"dev-secret"}])"),
              {search, roles, search, keys},
              "json: cannot unmarshal number 5 into Go struct field UserAPIKeyStatus.key of type string", AsUserBase),
      Refused("a user name given as a number", args,
              Reply("GET", "/auth/v1/users/", R"({"users":[{"account":{"id":"u1","username":5}}]})"),
              {search},
              "failed to unmarshal user details for dev@example.com", AsUserBase),
      // The document is applied with the user's key.
      {.name = "well-formed replies",
       .args = args,
       .setup =
           [](fakeplatform::FakePlatform& s) {
             // The journal does not record headers, so the check of the key has to sit in the
             // route itself.
             s.Route("POST", "/apis/infra.plexora/v3/projects/p1/addons",
                     [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                       // Any key but the user's gets a 401, so the row can exit with 0 only if the
                       // document was sent with dev-key.
                       if (req.Header("X-Api-Key") != "dev-key") return fakeplatform::Response::Json(401, json::object());
                       // Answers with the document as it was sent, so the command gets back a
                       // record of the right shape.
                       return fakeplatform::Response::Json(200, json::parse(req.body));
                     });
           },
       .calls = {search, roles, search, keys, "POST /apis/infra.plexora/v3/projects/p1/addons"},
       .base = AsUserBase},
  });
}

// Relay networks: the record read back, and the manifest reply (an object of texts).
TEST(OrgReplyShapes, RelayNetworks) {
  // An update reads the relay and then writes it back, so a record that does not read must end the
  // command before the PUT, or the damaged record would be stored. The manifest reply is read as a
  // map of texts in which each member counts: "ready":true fails it even though data is a good
  // text, while a null data is taken as empty and a text such as "note" does no harm. Map members
  // have no struct field, so those messages name only the type. The manifest is expected on
  // standard error, with standard output empty.
  CheckShapeCases({
      Refused("update relay: a name given as a number changes nothing", {"update", "relay", "r1", "--add-clusters", "c1"},
              Reply("GET", "/v2/ostrel/relaynetwork/r1", R"({"metadata":{"name":5}})"),
              {"GET /v2/ostrel/relaynetwork/r1"},
              "could fetch relay r1: json: cannot unmarshal number 5 into Go struct field TovikMeta.name of type string"),
      Refused("update relay: cluster labels given as a text", {"update", "relay", "r1", "--add-clusters", "c1"},
              Reply("GET", "/v2/ostrel/relaynetwork/r1",
                       R"({"metadata":{"name":"r1"},"spec":{"placement":{"clusterLabels":"c0"}}})"),
              {"GET /v2/ostrel/relaynetwork/r1"},
              "could fetch relay r1: json: cannot unmarshal string into Go struct field PlacementSpec.clusterLabels"),
      {.name = "update relay: a well-formed record",
       .args = {"update", "relay", "r1", "--add-clusters", "c1"},
       .calls = {"GET /v2/ostrel/relaynetwork/r1", "PUT /v2/ostrel/relaynetwork/r1"}},
      Refused("get relay user: a manifest given as a number", {"get", "relay", "user", "r1"},
              Reply("GET", "/v2/ostrel/relaynetwork/r1/download", R"({"data":5})"),
              {"GET /v2/ostrel/relaynetwork/r1/download"},
              "json: cannot unmarshal number into Go value of type string"),
      Refused("get relay user: the reply a list", {"get", "relay", "user", "r1"},
              Reply("GET", "/v2/ostrel/relaynetwork/r1/download", R"(["a2luZA=="])"),
              {"GET /v2/ostrel/relaynetwork/r1/download"},
              "json: cannot unmarshal array into Go value of type map[string]string"),
      Refused("get relay user: a member beside the manifest that is not a text", {"get", "relay", "user", "r1"},
              Reply("GET", "/v2/ostrel/relaynetwork/r1/download", R"({"data":"a2luZA==","ready":true})"),
              {"GET /v2/ostrel/relaynetwork/r1/download"},
              "json: cannot unmarshal bool into Go value of type string"),
      {.name = "get relay user: a null manifest is an empty one",
       .args = {"get", "relay", "user", "r1"},
       .setup = Reply("GET", "/v2/ostrel/relaynetwork/r1/download", R"({"data":null,"note":"none"})"),
       .calls = {"GET /v2/ostrel/relaynetwork/r1/download"}},
      {.name = "get relay user: a well-formed manifest",
       .args = {"get", "relay", "user", "r1"},
       .calls = {"GET /v2/ostrel/relaynetwork/r1/download"},
       .err = "kind: Deployment\n"},
  });
}

}  // namespace org_reply_shapes
}  // namespace tkctl::tests::e2e
