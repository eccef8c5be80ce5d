// Every sub-endpoint of the environment-manager, dashboard, billing and PaaS groups on one
// table, sent through the kinds' ExtApi to the fake platform: HTTP method, path with its
// escaped name and filled placeholders, query, body and API key as the server saw them, and a
// reply decoded into the record the sub-endpoint answers with. Names and projects that would
// leave their path segment are refused before any request.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "pkg/hub/client/typed/billing.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/dashboard.h"
#include "pkg/runtime/record/record.h"
#include "proto/types/hub/billingpb/metric.rec.h"
#include "proto/types/hub/dashboardpb/stat.rec.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"
#include "proto/types/hub/eaaspb/triggerevent.rec.h"
#include "proto/types/hub/paaspb/paas.clients.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::hub::client::typed {
namespace {

// Calls each sub-endpoint in a hand-written table through the typed clients and compares the
// request the server recorded with the expected text. The fixture's catch-all routes check the API
// key and answer with whatever is stored under "ext-reply", so a test stores its reply first,
// makes the call, and then reads the newest journal entry before sending anything else. ExtOf
// turns a group and kind from the table into the matching client. The remaining tests cover calls
// with few options, decoding of replies, error statuses, and names refused before sending.
const char* kExtKey = "ext-api-key";

// The placeholders every call fills: a value with a "/" travels encoded in its segment.
const std::map<std::string, std::string> kParams = {
    {"event_id", "e/1"},   {"activity_id", "a1"},   {"version", "v 2"},     {"action", "run"},
    {"last_event_id", "7"}, {"repo_name", "r1"},     {"provider", "tf"},     {"kind", "environment"},
    {"groupby", "project"}, {"computeinstance", "c1"}, {"service", "s1"},
};

// One expected sub-endpoint. The sub-endpoint name is unique only within its kind: ListVersions,
// for one, belongs to both EnvironmentTemplate and ResourceTemplate. The suffix is what follows
// the object's name in the URL and is written already escaped, so the test doesn't compute its
// expectation with the encoding it checks: event_id "e/1" appears as "/events/e%2F1" and version
// "v 2" as "/versions/v%202". An empty suffix means that the path ends at the object's name.
struct ExtCase {
  const char* group;    // api version
  const char* kind;
  const char* segment;  // the kind's URL segment
  const char* name;     // the sub-endpoint
  const char* method;
  const char* suffix;   // with the values of kParams in place
};

// Written from the platform's sub-endpoint list, independently of the kinds' own rows.
const ExtCase kCases[] = {
    {"eaas.zenthal/v1", "Driver", "drivers", "DriverBuildStdOut", "GET", "/event/7/build/stdout"},
    {"eaas.zenthal/v1", "Environment", "environments", "Publish", "POST", "/publish"},
    {"eaas.zenthal/v1", "Environment", "environments", "Deploy", "POST", "/deploy"},
    {"eaas.zenthal/v1", "Environment", "environments", "Destroy", "POST", "/destroy"},
    {"eaas.zenthal/v1", "Environment", "environments", "Resources", "GET", "/resources"},
    {"eaas.zenthal/v1", "Environment", "environments", "EnvironmentLabels", "GET", "/labels"},
    {"eaas.zenthal/v1", "Environment", "environments", "Events", "GET", "/events"},
    {"eaas.zenthal/v1", "Environment", "environments", "Event", "GET", "/events/e%2F1"},
    {"eaas.zenthal/v1", "Environment", "environments", "CancelEvent", "POST", "/events/e%2F1/cancel"},
    {"eaas.zenthal/v1", "Environment", "environments", "ActivityStdout", "GET", "/events/e%2F1/activity/a1/stdout"},
    {"eaas.zenthal/v1", "Environment", "environments", "ActivityApproval", "GET", "/events/e%2F1/activity/a1/approval"},
    {"eaas.zenthal/v1", "Environment", "environments", "ActivityApprove", "POST", "/events/e%2F1/activity/a1/approve"},
    {"eaas.zenthal/v1", "Environment", "environments", "ActivityDeny", "POST", "/events/e%2F1/activity/a1/deny"},
    {"eaas.zenthal/v1", "Environment", "environments", "Overrides", "GET", "/overrides"},
    {"eaas.zenthal/v1", "Environment", "environments", "GetAction", "GET", "/action/run"},
    {"eaas.zenthal/v1", "Environment", "environments", "ExecuteAction", "POST", "/action/run"},
    {"eaas.zenthal/v1", "Environment", "environments", "ReleaseLock", "POST", "/release-lock"},
    {"eaas.zenthal/v1", "EnvironmentTemplate", "environmenttemplates", "ListVersions", "GET", "/versions"},
    {"eaas.zenthal/v1", "EnvironmentTemplate", "environmenttemplates", "GetVersion", "GET", "/versions/v%202"},
    {"eaas.zenthal/v1", "EnvironmentTemplate", "environmenttemplates", "ApplyVersion", "PUT", "/versions/v%202"},
    {"eaas.zenthal/v1", "EnvironmentTemplate", "environmenttemplates", "DeleteVersion", "DELETE", "/versions/v%202"},
    {"eaas.zenthal/v1", "EnvironmentTemplate", "environmenttemplates", "EnvironmentTemplateOverrides", "GET", "/overrides"},
    {"eaas.zenthal/v1", "EnvironmentUtility", "environmentutilities", "InspectProvider", "POST", "/repo/r1/provider/tf/inspect"},
    {"eaas.zenthal/v1", "EnvironmentUtility", "environmentutilities", "InspectProviderResult", "GET", "/event/e%2F1/inspect"},
    {"eaas.zenthal/v1", "EnvironmentUtility", "environmentutilities", "SystemRTVariables", "GET",
     "/resourcetemplate/systemprovider/variables/environment"},
    {"eaas.zenthal/v1", "EnvironmentUtility", "environmentutilities", "InspectStdout", "GET", "/events/e%2F1/activities/a1/stdout"},
    {"eaas.zenthal/v1", "ResourceTemplate", "resourcetemplates", "ListVersions", "GET", "/versions"},
    {"eaas.zenthal/v1", "ResourceTemplate", "resourcetemplates", "GetVersion", "GET", "/versions/v%202"},
    {"eaas.zenthal/v1", "ResourceTemplate", "resourcetemplates", "ApplyVersion", "PUT", "/versions/v%202"},
    {"eaas.zenthal/v1", "ResourceTemplate", "resourcetemplates", "DeleteVersion", "DELETE", "/versions/v%202"},
    {"eaas.zenthal/v1", "ResourceTemplate", "resourcetemplates", "ResourceTemplateOverrides", "GET", "/overrides"},
    {"eaas.zenthal/v1", "WorkflowHandler", "workflowhandlers", "WorkflowHandlerBuildStdOut", "GET", "/event/7/build/stdout"},

    {"dashboard.zenthal/v1", "ActiveuserSummary", "activeusersummaries", "ActiveuserSummary", "GET", ""},
    {"dashboard.zenthal/v1", "ActiveuserSummary", "activeusersummaries", "PartnerActiveuserSummary", "GET", "/paas/partner"},
    {"dashboard.zenthal/v1", "Aggregate", "aggregates", "Aggregate", "GET", "/kind/environment/groupby/project"},
    {"dashboard.zenthal/v1", "Aggregate", "aggregates", "PartnerAggregate", "GET", "/paas/partner/kind/environment/groupby/project"},
    {"dashboard.zenthal/v1", "EnvTemplate", "envtemplates", "EnvTemplateUsage", "GET", "/metrics/usage"},
    {"dashboard.zenthal/v1", "EnvironmentResourceSummary", "environmentresourcesummaries", "EnvironmentResourceSummary", "GET", ""},
    {"dashboard.zenthal/v1", "EnvironmentSummary", "environmentsummaries", "EnvironmentSummary", "GET", ""},
    {"dashboard.zenthal/v1", "EnvironmentSummary", "environmentsummaries", "EnvironmentResourceTemplateSummary", "GET",
     "/environmentresourcetemplatesummary"},
    {"dashboard.zenthal/v1", "EnvironmentSummary", "environmentsummaries", "EnvironmentRunningDurationSummary", "GET",
     "/environmentrunningdurationsummary"},
    {"dashboard.zenthal/v1", "Stat", "stats", "Trend", "GET", "/kind/environment/trend"},
    {"dashboard.zenthal/v1", "Stat", "stats", "Count", "GET", "/kind/environment/count"},
    {"dashboard.zenthal/v1", "Stat", "stats", "CountSummary", "GET", "/countsummary"},
    {"dashboard.zenthal/v1", "Stat", "stats", "ActiveUsersCount", "GET", "/activeuserscount"},
    {"dashboard.zenthal/v1", "Stat", "stats", "StatusCount", "GET", "/kind/environment/countbystatus"},
    {"dashboard.zenthal/v1", "Stat", "stats", "PartnerTrend", "GET", "/paas/partner/kind/environment/trend"},
    {"dashboard.zenthal/v1", "Stat", "stats", "PartnerCount", "GET", "/paas/partner/kind/environment/count"},
    {"dashboard.zenthal/v1", "Stat", "stats", "PartnerCountSummary", "GET", "/paas/partner/countsummary"},
    {"dashboard.zenthal/v1", "Stat", "stats", "PartnerActiveUsersCount", "GET", "/paas/partner/activeuserscount"},
    {"dashboard.zenthal/v1", "Stat", "stats", "PartnerStatusCount", "GET", "/paas/partner/kind/environment/countbystatus"},
    {"dashboard.zenthal/v1", "Summary", "summaries", "Summary", "GET", "/kind/environment"},
    {"dashboard.zenthal/v1", "Summary", "summaries", "SummaryActivelyUsed", "GET", "/kind/environment/active"},

    {"billing.zenthal/v1", "Metric", "metrics", "TenantProfileUsage", "GET", "/tenant/profile/kind/environment/usage"},
    {"billing.zenthal/v1", "Metric", "metrics", "PartnerProfileUsage", "GET", "/partner/profile/kind/environment/usage"},
    {"billing.zenthal/v1", "Metric", "metrics", "TenantInstanceUsage", "GET", "/tenant/instance/kind/environment/usage"},
    {"billing.zenthal/v1", "Metric", "metrics", "PartnerInstanceUsage", "GET", "/partner/instance/kind/environment/usage"},
    {"billing.zenthal/v1", "Metric", "metrics", "TenantInstanceUsageTrend", "GET", "/tenant/instance/kind/environment/usage/trend"},
    {"billing.zenthal/v1", "Metric", "metrics", "PartnerInstanceUsageTrend", "GET", "/partner/instance/kind/environment/usage/trend"},

    {"paas.zenthal/v1", "ComputeInstance", "computeinstances", "ComputeInstancePublish", "POST", "/publish"},
    {"paas.zenthal/v1", "ComputeInstance", "computeinstances", "ComputeInstanceDestroy", "POST", "/destroy"},
    {"paas.zenthal/v1", "ComputeInstance", "computeinstances", "ComputeInstanceExecuteAction", "POST", "/action/run"},
    {"paas.zenthal/v1", "ComputeInstance", "computeinstances", "ComputeInstanceRemove", "POST", "/remove"},
    {"paas.zenthal/v1", "ComputeProfile", "computeprofiles", "ComputeProfileVariables", "GET", "/variables"},
    {"paas.zenthal/v1", "ComputeProfile", "computeprofiles", "ComputeProfileClone", "POST", "/clone"},
    {"paas.zenthal/v1", "PaasUtility", "paasutilities", "Overrides", "GET", "/overrides"},
    {"paas.zenthal/v1", "Service", "services", "ServicePublish", "POST", "/publish"},
    {"paas.zenthal/v1", "Service", "services", "ServiceDestroy", "POST", "/destroy"},
    {"paas.zenthal/v1", "Service", "services", "ServiceRemove", "POST", "/remove"},
    {"paas.zenthal/v1", "ServiceProfile", "serviceprofiles", "ServiceProfileVariables", "GET", "/variables"},
    {"paas.zenthal/v1", "ServiceProfile", "serviceprofiles", "ServiceProfileClone", "POST", "/clone"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceComputePublish", "POST", "/computeinstances/c1/publish"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceServicePublish", "POST", "/services/s1/publish"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceComputeDestroy", "POST", "/computeinstances/c1/destroy"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceServiceDestroy", "POST", "/services/s1/destroy"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ListWorkspaceCollaborators", "GET", "/collaborators"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ApplyWorkspaceCollaborator", "POST", "/collaborators"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "AddWorkspaceCollaborators", "POST", "/assigncollaborators"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "DeleteWorkspaceCollaborators", "POST", "/unassigncollaborators"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ListWorkspaceComputes", "GET", "/computeinstances"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ApplyWorkspaceComputeInstance", "POST", "/computeinstances"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "GetWorkspaceCompute", "GET", "/computeinstances/c1"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "DeleteWorkspaceCompute", "DELETE", "/computeinstances/c1"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceComputeInstanceExecuteAction", "POST",
     "/computeinstances/c1/action/run"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ListWorkspaceServices", "GET", "/services"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "ApplyWorkspaceService", "POST", "/services"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "GetWorkspaceService", "GET", "/services/s1"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "DeleteWorkspaceService", "DELETE", "/services/s1"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceComputeRemove", "POST", "/computeinstances/c1/remove"},
    {"paas.zenthal/v1", "Workspace", "workspaces", "WorkspaceServiceRemove", "POST", "/services/s1/remove"},
};

class ExtCalls : public ::testing::Test {
 protected:
  // Starts the server, registers the routes, then builds the client with the server's URL. A
  // failed ASSERT_ here keeps the test body from running, so the tests can use client_ without
  // checking it.
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    // Every sub-endpoint answers with the reply the test set, after checking the key.
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
      // The pattern accepts any path below /apis/, so a wrongly built URL still gets a reply.
      // Mistakes in the path show up only when a test compares the journal's target.
      server_.Route(method, "^/apis/.*", [](fakeplatform::FakePlatform& s, const fakeplatform::Request& req,
                                             const std::smatch&) {
        // A wrong or absent key gives a 401, which the client reports as an error, so the tests
        // that expect success also prove that the key was sent.
        if (req.Header("X-Api-Key") != kExtKey) return fakeplatform::Response::Json(401, {{"error", "unauthorized"}});
        // The stored reply is looked up when the request arrives and not when the route is
        // registered. A test can therefore change it between two calls with another Put.
        auto reply = s.Get("ext-reply");
        // A test that stores no reply gets an empty JSON object, still with status 200.
        return fakeplatform::Response::Json(200, reply ? *reply : nlohmann::json::object());
      });
    }
    // The client gets the same key that the routes compare against; with another one, the calls
    // would end in 401.
    auto c = NewClientWithUserAgent(server_.BaseURL(), kExtKey, "TKCTL/test", {WithInsecureSkipVerify(true)});
    ASSERT_TRUE(c) << c.error().Text();
    // Moves the client out of the result into the fixture, which owns it from here on. This is
    // valid only after the assertion above has shown that the result holds a client.
    client_ = std::move(*c);
  }

  // Finds the sub-endpoint client for a kind. PaaS kinds are looked up by name through their group
  // client; for the others the kind alone decides and the group is ignored, so an empty group
  // works for them as well. A kind that is neither sent to PaaS nor in the map makes at() throw
  // std::out_of_range.
  ExtClient ExtOf(const std::string& group, const std::string& kind) const {
    const auto& eaas = client_->EaasV1();
    const auto& dash = client_->DashboardV1();
    // The map holds functions instead of clients, so only the accessor asked for is run. The
    // lambdas capture local references, which is fine because they are called before this method
    // returns.
    const std::map<std::string, std::function<ExtClient()>> kinds = {
        {"Driver", [&] { return eaas.Driver().ExtApi(); }},
        {"Environment", [&] { return eaas.Environment().ExtApi(); }},
        {"EnvironmentTemplate", [&] { return eaas.EnvironmentTemplate().ExtApi(); }},
        {"EnvironmentUtility", [&] { return eaas.EnvironmentUtility().ExtApi(); }},
        {"ResourceTemplate", [&] { return eaas.ResourceTemplate().ExtApi(); }},
        {"WorkflowHandler", [&] { return eaas.WorkflowHandler().ExtApi(); }},
        {"ActiveuserSummary", [&] { return dash.ActiveuserSummary().ExtApi(); }},
        {"Aggregate", [&] { return dash.Aggregate().ExtApi(); }},
        {"EnvTemplate", [&] { return dash.EnvTemplate().ExtApi(); }},
        {"EnvironmentResourceSummary", [&] { return dash.EnvironmentResourceSummary().ExtApi(); }},
        {"EnvironmentSummary", [&] { return dash.EnvironmentSummary().ExtApi(); }},
        {"Stat", [&] { return dash.Stat().ExtApi(); }},
        {"Summary", [&] { return dash.Summary().ExtApi(); }},
        {"Metric", [&] { return client_->BillingV1().Metric().ExtApi(); }},
    };
    // Has to come before the lookup: the PaaS kinds have no entry in the map, and at() would throw
    // for them.
    if (group == "paas.zenthal/v1") return client_->PaasV1().ExtApi(kind);
    return kinds.at(kind)();
  }

  options::Context ctx_ = options::Context::Background();
  // Declared before client_, so it is destroyed after it: members go in reverse order, and the
  // client is gone before the server it talks to.
  fakeplatform::FakePlatform server_;
  std::unique_ptr<Client> client_;
};

TEST_F(ExtCalls, EverySubEndpointOfTheEnvironmentDashboardBillingAndPaasGroups) {
  // Counts the table's rows for each kind while the loop runs, for comparison with the number of
  // endpoints the kind declares.
  std::map<std::string, size_t> per_kind;
  // One reply serves the whole loop, since the routes read it afresh for each request.
  server_.Put("ext-reply", {{"id", "r1"}});
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.kind) + "." + c.name);
    ++per_kind[c.kind];
    // All of kParams is passed to each call although a row uses a few of them at most, so
    // placeholders the path doesn't contain must be ignored. The name holds a space, and the query
    // has one value with a space and one empty value, to exercise the escaping in both parts of
    // the URL.
    options::ExtOptions o{.Name = "n 1", .Project = "p1", .UrlParams = kParams, .QueryParams = {{"q", "x y"}, {"all", ""}},
                          .Body = R"({"payload":{}})"};
    auto reply = ExtOf(c.group, c.kind).Call(ctx_, c.name, o);
    ASSERT_TRUE(reply) << reply.error().Text();
    // Takes a copy of the newest entry, which is the request just sent.
    const auto seen = server_.Journal().back();
    EXPECT_EQ(seen.method, c.method);
    // The target is the path with its escapes still in place, plus the query. For
    // Environment.Event it is
    // /apis/eaas.zenthal/v1/projects/p1/environments/n%201/events/e%2F1?all&q=x+y. A space becomes
    // %20 in the path but + in the query, the empty value leaves just the key without "=", and
    // "all" comes before "q" although it was given second.
    EXPECT_EQ(seen.target, std::string("/apis/") + c.group + "/projects/p1/" + c.segment + "/n%201" + c.suffix +
                               "?all&q=x+y");
    // The body travels whatever the method (the fake platform reads none on a GET).
    if (std::string(c.method) != "GET") {
      EXPECT_EQ(seen.body, R"({"payload":{}})");
    }
    EXPECT_EQ(seen.Header("X-Api-Key"), kExtKey);
    EXPECT_EQ(reply->Status, 200);
    // Both sides are compared as parsed JSON, so spacing and key order in the reply don't matter.
    EXPECT_EQ(nlohmann::json::parse(reply->Body), nlohmann::json({{"id", "r1"}}));
  }
  // The table holds every sub-endpoint each kind declares, and no other.
  for (const auto& [kind, count] : per_kind) {
    // per_kind keeps only the kind, so the group is worked out again. A kind for which the PaaS
    // client lists endpoints, such as Workspace, gets the PaaS group. Environment has none there,
    // gets an empty group and is found through ExtOf's map. This relies on ExtApi returning a
    // client with no endpoints for a kind that PaaS doesn't know.
    const std::string group = kind == std::string("Metric") ? "billing.zenthal/v1"
                              : client_->PaasV1().ExtApi(kind).Endpoints().empty() ? "" : "paas.zenthal/v1";
    // Environment, for example, has 16 rows and must declare 16 endpoints. An endpoint added to
    // such a kind without a row here fails the test, and so does a row counted twice.
    EXPECT_EQ(ExtOf(group, kind).Endpoints().size(), count) << kind;
  }
  // The terms are the rows of the environment, dashboard, billing and PaaS groups in table order,
  // 90 in all. Adding or removing a row means changing the term of its group.
  EXPECT_EQ(sizeof(kCases) / sizeof(kCases[0]), 32u + 21u + 6u + 31u);
}

TEST_F(ExtCalls, BareCallsEndInAQuestionMarkAndKeepUnfilledPlaceholders) {
  // Kept in a variable because the unknown-name call and the comparison of dynamic clients further
  // down use it again.
  auto env = client_->EaasV1().Environment().ExtApi();
  // Only name and project are set. With no query parameters the URL still ends in "?", and with no
  // body the server sees an empty one.
  ASSERT_TRUE(env.Call(ctx_, "Deploy", {.Name = "E", .Project = "P"}));
  EXPECT_EQ(server_.Journal().back().target, "/apis/eaas.zenthal/v1/projects/P/environments/E/deploy?");
  EXPECT_EQ(server_.Journal().back().body, "");
  // groupby is left out on purpose. Its placeholder stays in the path as the literal text
  // {groupby}, braces unescaped, and the call itself succeeds: a missing parameter isn't reported
  // as an error.
  ASSERT_TRUE(client_->DashboardV1().Aggregate().ExtApi().Call(
      ctx_, "Aggregate", {.Name = "n1", .Project = "p1", .UrlParams = {{"kind", "environment"}}}));
  EXPECT_EQ(server_.Journal().back().target,
            "/apis/dashboard.zenthal/v1/projects/p1/aggregates/n1/kind/environment/groupby/{groupby}?");
  // An empty name is accepted, unlike "." or "..". This sub-endpoint has no suffix, so the path
  // ends in the slash after the segment, followed by the bare "?".
  ASSERT_TRUE(client_->DashboardV1().EnvironmentSummary().ExtApi().Call(ctx_, "EnvironmentSummary", {.Name = "", .Project = "p1"}));
  EXPECT_EQ(server_.Journal().back().target, "/apis/dashboard.zenthal/v1/projects/p1/environmentsummaries/?");
  // A sub-endpoint the kind doesn't declare comes back as an error naming both the kind and the
  // requested name; no exception is thrown.
  auto unknown = env.Call(ctx_, "Launch", {.Name = "E", .Project = "P"});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().Text(), "Environment has no sub-endpoint Launch");
  // Two calls of ExtApi give two clients over the same dynamic client.
  EXPECT_EQ(client_->EaasV1().Environment().ExtApi().Dynamic(), env.Dynamic());
}

// A reply of each group read as the record its sub-endpoint answers with; a reply other than
// 200 is the call's error.
TEST_F(ExtCalls, RepliesDecodeIntoTheirRecords) {
  server_.Put("ext-reply", {{"id", "ev1"}, {"status", "pending"}});
  auto deploy = client_->EaasV1().Environment().ExtApi().Call(ctx_, "Deploy", {.Name = "E", .Project = "P"});
  ASSERT_TRUE(deploy) << deploy.error().Text();
  types::hub::eaaspb::TriggerEvent event;
  // Call returns the body as text, so decoding is a separate step for the caller: the record
  // type's kTable goes in along with the record to fill. The assertion stops the test before
  // fields of a record that failed to decode are compared.
  ASSERT_TRUE(record::UnmarshalJSON(types::hub::eaaspb::TriggerEvent::kTable, &event, deploy->Body));
  EXPECT_EQ(event.id, "ev1");
  EXPECT_EQ(event.status, "pending");

  // Storing under the same key replaces the previous reply, so this has to come after the Deploy
  // call and before the Count call.
  server_.Put("ext-reply", {{"kind", "environment"}, {"count", 4}});
  auto count = client_->DashboardV1().Stat().ExtApi().Call(
      ctx_, "Count", {.Name = "n1", .Project = "p1", .UrlParams = {{"kind", "environment"}}});
  ASSERT_TRUE(count) << count.error().Text();
  types::hub::dashboardpb::GetCountResponse counted;
  ASSERT_TRUE(record::UnmarshalJSON(types::hub::dashboardpb::GetCountResponse::kTable, &counted, count->Body));
  EXPECT_EQ(counted.kind, "environment");
  // The JSON number 4 arrives in a numeric field, whereas the event above had only strings.
  EXPECT_EQ(counted.count, 4);

  server_.Put("ext-reply", {{"count", 2}, {"limit", 10}});
  // kind is "compute" here instead of the table's "environment", which shows that the path segment
  // follows the parameter: /kind/compute/usage.
  auto usage = client_->BillingV1().Metric().ExtApi().Call(
      ctx_, "TenantProfileUsage", {.Name = "n1", .Project = "p1", .UrlParams = {{"kind", "compute"}}});
  ASSERT_TRUE(usage) << usage.error().Text();
  EXPECT_EQ(server_.Journal().back().target,
            "/apis/billing.zenthal/v1/projects/p1/metrics/n1/tenant/profile/kind/compute/usage?");
  types::hub::billingpb::GetTenantProfileUsageResponse profile;
  ASSERT_TRUE(record::UnmarshalJSON(types::hub::billingpb::GetTenantProfileUsageResponse::kTable, &profile, usage->Body));
  EXPECT_EQ(profile.count, 2);
  EXPECT_EQ(profile.limit, 10);

  // A scripted reply for one method and exact path, which takes the place of the catch-all route's
  // 200 for this request.
  server_.Script("POST", "/apis/paas.zenthal/v1/projects/p1/workspaces/w1/collaborators",
                 fakeplatform::Response::Text(201, "created"));
  auto created = client_->PaasV1().ExtApi("Workspace").Call(ctx_, "ApplyWorkspaceCollaborator",
                                                            {.Name = "w1", .Project = "p1"});
  // 201 would normally count as success in HTTP, but this client accepts only 200 and treats other
  // codes as errors. The message carries both code and body: "unable to complete request code 201,
  // body created".
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error().Text(), "unable to complete request code 201, body created");
}

// Names and projects that would climb or split the path never reach the server, on the kinds'
// own operations and on their sub-endpoints alike; parameter values are encoded instead.
TEST_F(ExtCalls, NamesThatLeaveTheirSegmentAreRefusedBeforeAnyRequest) {
  // The tail shared by all the expected errors. It speaks of a name even when the project is at
  // fault; only the part in front, "invalid name" or "invalid project", tells them apart.
  const std::string why = R"(: a name may not hold "/" or be "." or "..")";
  // The first three cases pair a bad name with a good project, and the last two a good name with a
  // bad project, so each error can have only one cause.
  struct Case {
    std::string name, project, error;
  } cases[] = {
      {"a/b", "p1", R"(invalid name "a/b")" + why},
      {"..", "p1", R"(invalid name "..")" + why},
      {".", "p1", R"(invalid name ".")" + why},
      {"e1", "p/1", R"(invalid project "p/1")" + why},
      {"e1", "..", R"(invalid project "..")" + why},
  };
  const auto& envs = client_->EaasV1().Environment();
  // Taken before the loop so that the requests sent during it can be counted at the end.
  const size_t sent = server_.Journal().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.project);
    auto deploy = envs.ExtApi().Call(ctx_, "Deploy", {.Name = c.name, .Project = c.project});
    ASSERT_FALSE(deploy);
    EXPECT_EQ(deploy.error().Text(), c.error);
    // Get is one of the kind's own operations and not a sub-endpoint, yet it must refuse the same
    // input with the same text.
    auto got = envs.Get(ctx_, {.Name = c.name, .Project = c.project});
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), c.error);
    // Stat's own path holds no project, so only its name is checked here. The three bad names are
    // refused, while the two bad projects go unnoticed and their deletes are sent.
    auto deleted = client_->DashboardV1().Stat().Delete(ctx_, {.Name = c.name, .Project = c.project});
    // True for the two cases with a bad project, which accounts for the two extra journal entries
    // expected after the loop.
    if (c.name == "e1") {
      EXPECT_TRUE(deleted) << "a system-level kind's path holds no project";
    } else {
      ASSERT_FALSE(deleted);
      EXPECT_EQ(deleted.error().Text(), c.error);
    }
    // The service parameter is left out, but that has no bearing on the result: an unfilled
    // placeholder isn't an error, so the name or project is what the call is refused for.
    auto paas = client_->PaasV1().ExtApi("Workspace").Call(ctx_, "GetWorkspaceService",
                                                          {.Name = c.name, .Project = c.project});
    ASSERT_FALSE(paas);
    EXPECT_EQ(paas.error().Text(), c.error);
  }
  // Only the system-level deletes of the good names went out.
  EXPECT_EQ(server_.Journal().size(), sent + 2);
  // A parameter value is treated differently from a name: ".." is encoded and sent. Ordinary
  // percent-encoding leaves dots alone, but a bare ".." segment would mean the parent directory,
  // so here both dots are written as %2E and the path keeps its last segment.
  ASSERT_TRUE(envs.ExtApi().Call(ctx_, "Event", {.Name = "e1", .Project = "p1", .UrlParams = {{"event_id", ".."}}}));
  EXPECT_EQ(server_.Journal().back().target, "/apis/eaas.zenthal/v1/projects/p1/environments/e1/events/%2E%2E?");
}

}  // namespace
}  // namespace tkctl::hub::client::typed
