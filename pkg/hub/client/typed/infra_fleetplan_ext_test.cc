// The fleet plan's sub-endpoint client against the fake platform: each of its nine calls reaches
// its path below the plan with its method, carries the job and target placeholders, the
// project query and the body as given, and hands back the reply that decodes into the record
// the kind describes for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/infra.h"
#include "pkg/hub/client/typed/kind_life_testing.h"
#include "proto/types/hub/infrapb/fleetplan.rec.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::hub::client::typed {
namespace {

namespace infrapb = types::hub::infrapb;
using FleetPlanMethod = FleetPlanExtClient::Reply (FleetPlanExtClient::*)(const options::Context&,
                                                                 const options::ExtOptions&) const;

const char* kFleetPlanKey = "fleetplan-ext-key";
const std::string kFleetPlanObj = "/apis/infra.plexora/v3/projects/p1/fleetplans/fp1";

// Decodes a reply body into its record and looks at what it read.
template <class Record>
std::function<void(const std::string&)> DecodedReply(std::function<void(const Record&)> check) {
  return [check](const std::string& body) {
    Record r;
    auto read = r.UnmarshalJSON(body);
    ASSERT_TRUE(read) << read.error().Text() << "\n" << body;
    check(r);
  };
}

struct FleetPlanCase {
  const char* name;
  FleetPlanMethod call;
  const char* http;
  const char* suffix;  // the path sent, below the plan's object path
  const char* query;
  const char* body;   // sent in Body
  const char* reply;  // what the platform answers
  std::function<void(const std::string&)> check;
};

class FleetPlanExt : public TypedRoadTest {
 protected:
  FleetPlanExt() : TypedRoadTest(kFleetPlanKey) {}
};

TEST_F(FleetPlanExt, EveryCallReachesItsSubEndpointAndItsReplyDecodes) {
  const std::string plan_json = R"({"kind":"FleetPlan","apiVersion":"infra.plexora/v3","metadata":{"name":"fp1"}})";
  const FleetPlanCase cases[] = {
      {"ExecuteFleetPlan", &FleetPlanExtClient::ExecuteFleetPlan, "POST", "/execute", "", "",
       R"({"metadata":{"name":"job-1"},"fleet_plan_id":"fp1","workflow_id":"wf-9","state":"running","resource_count":3})",
       DecodedReply<infrapb::FleetPlanJob>([](const infrapb::FleetPlanJob& j) {
         ASSERT_TRUE(j.metadata);
         EXPECT_EQ(j.metadata->name, "job-1");
         EXPECT_EQ(j.fleet_plan_id, "fp1");
         EXPECT_EQ(j.workflow_id, "wf-9");
         EXPECT_EQ(j.state, "running");
         EXPECT_EQ(j.resource_count, 3);
       })},
      {"GetTargets", &FleetPlanExtClient::GetTargets, "GET", "/targets", "", "",
       R"({"kind":"Cluster","items":[{"name":"c1","project":"p1"},{"name":"c2","project":"p2"}]})",
       DecodedReply<infrapb::FleetPlanTargets>([](const infrapb::FleetPlanTargets& t) {
         EXPECT_EQ(t.kind, "Cluster");
         ASSERT_EQ(t.items.size(), 2u);
         EXPECT_EQ(t.items[1].name, "c2");
         EXPECT_EQ(t.items[1].project, "p2");
       })},
      {"GetJobStatus", &FleetPlanExtClient::GetJobStatus, "GET", "/jobs/job-1/status", "", "",
       R"({"jobStatus":{"name":"job-1","status":"success","reason":"done"},"resourcesStatus":[{"name":"c1","project":"p1"}]})",
       DecodedReply<infrapb::FleetPlanJobStatus>([](const infrapb::FleetPlanJobStatus& s) {
         ASSERT_TRUE(s.jobStatus);
         EXPECT_EQ(s.jobStatus->status, "success");
         EXPECT_EQ(s.jobStatus->reason, "done");
         ASSERT_EQ(s.resourcesStatus.size(), 1u);
         EXPECT_EQ(s.resourcesStatus[0].name, "c1");
       })},
      {"CancelJob", &FleetPlanExtClient::CancelJob, "POST", "/jobs/job-1/cancel", "", "",
       R"({"metadata":{"name":"job-1"},"state":"cancelled"})",
       DecodedReply<infrapb::FleetPlanJob>([](const infrapb::FleetPlanJob& j) { EXPECT_EQ(j.state, "cancelled"); })},
      {"GetJobs", &FleetPlanExtClient::GetJobs, "GET", "/jobs", "", "",
       R"({"metadata":{"count":2},"items":[{"metadata":{"name":"job-1"}},{"metadata":{"name":"job-2"},"state":"failed"}]})",
       DecodedReply<infrapb::FleetPlanJobList>([](const infrapb::FleetPlanJobList& l) {
         ASSERT_TRUE(l.metadata);
         EXPECT_EQ(l.metadata->count, 2);
         ASSERT_EQ(l.items.size(), 2u);
         EXPECT_EQ(l.items[1].state, "failed");
       })},
      {"GetJobTargets", &FleetPlanExtClient::GetJobTargets, "GET", "/jobs/job-1/targets", "", "",
       R"({"items":[{"status":"success","resource":{"name":"c1","project":"p1"}}],"statusCount":{"successCount":1,"failCount":4}})",
       DecodedReply<infrapb::TargetsStatusInfoList>([](const infrapb::TargetsStatusInfoList& l) {
         ASSERT_EQ(l.items.size(), 1u);
         ASSERT_TRUE(l.items[0].resource);
         EXPECT_EQ(l.items[0].resource->name, "c1");
         ASSERT_TRUE(l.statusCount);
         EXPECT_EQ(l.statusCount->successCount, 1);
         EXPECT_EQ(l.statusCount->failCount, 4);
       })},
      {"GetTargetOperations", &FleetPlanExtClient::GetTargetOperations, "GET",
       "/jobs/job-1/targets/c1/operations", "project=p1", "",
       R"({"items":[{"name":"c1","project":"p1","operations":[{"name":"upgrade","action":{"status":"success"}}]}]})",
       DecodedReply<infrapb::ResourceStatusInfos>([](const infrapb::ResourceStatusInfos& r) {
         ASSERT_EQ(r.items.size(), 1u);
         ASSERT_EQ(r.items[0].operations.size(), 1u);
         EXPECT_EQ(r.items[0].operations[0].name, "upgrade");
         ASSERT_TRUE(r.items[0].operations[0].action);
         EXPECT_EQ(r.items[0].operations[0].action->status, "success");
       })},
      // No suffix: the object path itself. Its body and reply are the platform's, passed as bytes.
      {"CreateOrUpdateFleetPlan", &FleetPlanExtClient::CreateOrUpdateFleetPlan, "PUT", "", "", plan_json.c_str(),
       R"({"updated":"fp1"})",
       [](const std::string& body) { EXPECT_EQ(body, R"({"updated":"fp1"})"); }},
      {"GetJobConfig", &FleetPlanExtClient::GetJobConfig, "GET", "/jobs/job-1/config", "", "",
       R"({"config":"a2luZDogQ2x1c3Rlcg=="})",
       DecodedReply<infrapb::FleetPlanJobConfig>(
           [](const infrapb::FleetPlanJobConfig& c) { EXPECT_EQ(c.config, "kind: Cluster"); })},
  };

  // Handed out by the kind client, new on every call, with the kind's nine sub-endpoints in
  // their declared order.
  const FleetPlanExtClient ext = client->InfraV3().FleetPlan().ExtApi();
  const auto declared = hub::infra::FleetPlan::GetExtApis();
  ASSERT_EQ(std::size(cases), 9u);
  ASSERT_EQ(ext.Endpoints().size(), 9u);
  ASSERT_EQ(declared.size(), 9u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const FleetPlanCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ext.Endpoints()[i]->Name(), c.name);
    EXPECT_EQ(declared[i]->Name(), c.name);
    EXPECT_EQ(declared[i]->Method(), c.http);

    const std::string path = kFleetPlanObj + c.suffix;
    fakeplatform::Response scripted;
    scripted.body = c.reply;
    server.Script(c.http, path, scripted);
    options::ExtOptions o{.Name = "fp1", .Project = "p1"};
    o.UrlParams = {{"job_name", "job-1"}, {"target_name", "c1"}};
    if (std::string(c.name) == "GetTargetOperations") o.QueryParams = {{"project", "p1"}};
    o.Body = c.body;
    auto reply = (ext.*c.call)(options::Context::Background(), o);
    ASSERT_TRUE(reply) << reply.error().Text();

    const fakeplatform::Request req = server.Journal().back();
    EXPECT_EQ(req.method, c.http);
    EXPECT_EQ(req.path, path);
    EXPECT_EQ(req.query, c.query);
    EXPECT_EQ(req.target, path + "?" + c.query);
    EXPECT_EQ(req.Header("X-Api-Key"), kFleetPlanKey);
    EXPECT_EQ(req.Header("User-Agent"), "TKCTL/test");
    if (std::string(c.http) != "GET") {
      EXPECT_EQ(req.body, c.body);
    }
    EXPECT_EQ(reply->Status, 200);
    EXPECT_EQ(reply->Body, c.reply);
    c.check(reply->Body);
  }
}

TEST_F(FleetPlanExt, ErrorsComeBackUnchanged) {
  const FleetPlanExtClient ext = client->InfraV3().FleetPlan().ExtApi();
  fakeplatform::Response accepted = fakeplatform::Response::Text(202, "accepted later");
  server.Script("POST", kFleetPlanObj + "/execute", accepted);
  auto later = ext.ExecuteFleetPlan(options::Context::Background(), {.Name = "fp1", .Project = "p1"});
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().Text(), "unable to complete request code 202, body accepted later");

  // An unfilled placeholder reaches the platform as it stands.
  server.Script("GET", kFleetPlanObj + "/jobs/{job_name}/config", fakeplatform::Response::Text(200, "{}"));
  auto bare = ext.GetJobConfig(options::Context::Background(), {.Name = "fp1", .Project = "p1"});
  ASSERT_TRUE(bare) << bare.error().Text();
  EXPECT_EQ(server.Journal().back().path, kFleetPlanObj + "/jobs/{job_name}/config");
}

}  // namespace
}  // namespace tkctl::hub::client::typed
