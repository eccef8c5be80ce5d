// The FleetPlan kind on the hub road: registered in the schemes, a document through the YAML
// and JSON codecs, its own-project hydration, its nine sub-endpoint declarations and the audit
// details of its executions, cancellations, applies and deletes.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/fleetplan.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::infra {
namespace {

// The document nests a container prehook, an upgrade action and an HTTP posthook in one operation,
// so the codecs pass through several levels of lists and records. Its JSON puts kind ahead of
// apiVersion, the reverse of the YAML.
TEST(FleetPlanKind, RegisteredAndThroughTheCodecs) {
  hub::testing::ExpectRegisteredKind({"infra", "plexora", "v3", "FleetPlan"}, false);
  hub::testing::ExpectDocumentThroughCodecs({"FleetPlan", R"(apiVersion: infra.plexora/v3
kind: FleetPlan
metadata:
  name: upgrade-fleet
  project: p1
spec:
  fleet:
    kind: clusters
    labels: {env: prod}
    projects:
    - name: p1
  operationWorkflow:
    operations:
    - name: upgrade
      prehooks:
      - name: backup
        containerConfig:
          image: backup:1
          runner:
            type: agent
        timeoutSeconds: 300
      action:
        type: controlPlaneUpgrade
        controlPlaneUpgradeConfig:
          version: v1.30
        continueOnFailure: true
      posthooks:
      - name: notify
        httpConfig:
          endpoint: https://hooks.invalid
          method: POST
  agents:
  - name: agent-1
)",
                                             R"({"kind":"FleetPlan","apiVersion":"infra.plexora/v3",)"
                                             R"("metadata":{"name":"upgrade-fleet","project":"p1"},"spec":{"fleet":)"
                                             R"({"kind":"clusters","labels":{"env":"prod"},"projects":[{"name":"p1"}]},)"
                                             R"("operationWorkflow":{"operations":[{"name":"upgrade","prehooks":)"
                                             R"([{"name":"backup","containerConfig":{"runner":{"type":"agent"},)"
                                             R"("image":"backup:1"},"timeoutSeconds":300}],"action":{"type":)"
                                             R"("controlPlaneUpgrade","controlPlaneUpgradeConfig":{"version":)"
                                             R"("v1.30"},"continueOnFailure":true},"posthooks":[{"name":"notify",)"
                                             R"("httpConfig":{"endpoint":"https://hooks.invalid","method":"POST"}}]}]},)"
                                             R"("agents":[{"name":"agent-1"}]}})"});
}

// The plan starts with a stale id, "old", which makes it visible whether a hydration wrote to the
// field.
TEST(FleetPlanKind, OwnProjectHydration) {
  FleetPlan plan;
  ASSERT_TRUE(plan.ReadJson(R"({"metadata":{"project":"p1","projectID":"old"}})", {}));
  // The NotFound code of the inner error reappears as the code of the outer one, with the inner
  // text kept in full.
  EXPECT_EQ(hub::testing::ExpectProjectNotFound(plan).Text(),
            "rpc error: code = NotFound desc = unable to hydrate project rpc error: code = NotFound desc = gone");
  // A failed lookup leaves the earlier id untouched.
  EXPECT_EQ(plan.metadata->projectID, "old");
  hub::testing::RecordingHydrator ok;
  // The same plan is hydrated again, which shows that the failure left it usable and that success
  // overwrites an id already present.
  ASSERT_TRUE(plan.HydrateProject(ok.Fn()));
  EXPECT_EQ(plan.metadata->projectID, "id-p1");
}

TEST(FleetPlanKind, NineSubEndpointsInTheirOrder) {
  auto apis = FleetPlan::GetExtApis();
  // Stops the test on a wrong count, since the code below indexes into the list up to position 8.
  ASSERT_EQ(apis.size(), 9u);
  // The columns are name, method and suffix. The rows must stay in the order of kFleetPlanRows,
  // because they are compared by position.
  const char* expected[][3] = {
      {"ExecuteFleetPlan", "POST", "/execute"},
      {"GetTargets", "GET", "/targets"},
      {"GetJobStatus", "GET", "/jobs/{job_name}/status"},
      {"CancelJob", "POST", "/jobs/{job_name}/cancel"},
      {"GetJobs", "GET", "/jobs"},
      {"GetJobTargets", "GET", "/jobs/{job_name}/targets"},
      {"GetTargetOperations", "GET", "/jobs/{job_name}/targets/{target_name}/operations"},
      {"CreateOrUpdateFleetPlan", "PUT", ""},
      {"GetJobConfig", "GET", "/jobs/{job_name}/config"},
  };
  for (size_t i = 0; i < apis.size(); ++i) {
    EXPECT_EQ(apis[i]->Name(), expected[i][0]);
    EXPECT_EQ(apis[i]->Method(), expected[i][1]);
    EXPECT_EQ(apis[i]->PathSuffix(), expected[i][2]);
  }
  // Position 6 is GetTargetOperations, the one row that fills all three parameter slots. Its order
  // puts target_name ahead of job_name, although the path has them the other way round.
  auto operations = apis[6]->OpenAPI3Spec();
  ASSERT_EQ(operations->parameters.size(), 3u);
  EXPECT_EQ(operations->parameters[0]->name, "target_name");
  EXPECT_EQ(operations->parameters[1]->name, "job_name");
  EXPECT_EQ(operations->parameters[2]->name, "project");
  EXPECT_EQ(operations->parameters[2]->in, "query");
  // A query parameter is optional; only those in the path are required.
  EXPECT_FALSE(operations->parameters[2]->required);
  // This compares pointers, not contents, so equal copies would fail. Position 2 is GetJobStatus,
  // whose only parameter is job_name.
  EXPECT_EQ(operations->parameters[1], apis[2]->OpenAPI3Spec()->parameters[0]);  // one shared definition
  EXPECT_EQ(operations->operation.tags, std::vector<std::string>{"Get Operations"});
  ASSERT_EQ(operations->operation.responses.size(), 1u);
  EXPECT_EQ(operations->operation.responses.at("200").schema_ref, "#/components/schemas/ResourceStatusInfos");
  auto execute = apis[0]->OpenAPI3Spec();
  EXPECT_EQ(execute->method, "post");
  EXPECT_EQ(execute->operation.description, "Executing FleetPlan");
  // Position 7 is the PUT row without a reply. A description still exists, but its method,
  // responses and parameters are empty.
  auto create = apis[7]->OpenAPI3Spec();
  EXPECT_TRUE(create->method.empty());
  EXPECT_TRUE(create->operation.responses.empty());
  EXPECT_TRUE(create->parameters.empty());
}


// Flattens details to "type: message" strings so that a whole result can be compared at once,
// order included. It also checks the name and project on each detail, which means that every scope
// passed through it must be for fp1 in p1. The check is an EXPECT because gtest's ASSERT macros
// work only in functions that return void.
std::vector<std::string> Events(const std::vector<AuditEventDetail>& details) {
  std::vector<std::string> out;
  for (const auto& d : details) {
    EXPECT_EQ(d.Detail.Meta, (std::map<std::string, std::string>{{"name", "fp1"}, {"project", "p1"}}));
    out.push_back(d.EventType + ": " + d.Detail.Message);
  }
  return out;
}

// Covers the hooks by outcome and request source. The scopes differ only in their source, so a
// difference in the apply results comes from that alone.
TEST(FleetPlanKind, AuditDetails) {
  using V = std::vector<std::string>;
  utils::Error failed("boom");
  // The telling phrase sits in the middle of the text, with a prefix and a cause around it, so
  // recognizing it takes a substring search.
  utils::Error not_executed("rpc: Updated FleetPlan but could not execute the job: no agents");
  using Scope = hub::testing::TestAuditScope;
  // The last scope spells the source in upper case, to show that it is not taken for "tkctl".
  Scope api("fp1", "p1", "api"), cli("fp1", "p1", "tkctl"), git("fp1", "p1", "gitfs"), other("fp1", "p1", "TKCTL");
  // The method passed is GET although the sub-endpoint is declared as POST; the detail is still
  // produced because the suffix alone decides.
  EXPECT_EQ(Events(FleetPlan::GetAuditExtDetails("/execute", "GET", api, nullptr)), V{"fleetplan.execute.success: FleetPlan fp1 executed"});
  EXPECT_EQ(Events(FleetPlan::GetAuditExtDetails("/execute", "POST", api, &failed)),
            V{"fleetplan.execute.failure: FleetPlan fp1 execution failed"});
  EXPECT_EQ(Events(FleetPlan::GetAuditExtDetails("/jobs/{job_name}/cancel", "POST", api, nullptr)),
            V{"fleetplan.cancel.success: FleetPlan fp1 cancelled"});
  EXPECT_EQ(Events(FleetPlan::GetAuditExtDetails("/jobs/{job_name}/cancel", "POST", api, &failed)),
            V{"fleetplan.cancel.failure: FleetPlan fp1 cancel failed"});
  // A suffix with a real job name filled in matches nothing, so callers must pass the declared
  // form with its placeholder.
  EXPECT_TRUE(FleetPlan::GetAuditExtDetails("/jobs/job-7/cancel", "POST", api, nullptr).empty());
  // A declared suffix that only reads gives no detail.
  EXPECT_TRUE(FleetPlan::GetAuditExtDetails("/jobs/{job_name}/status", "GET", api, nullptr).empty());

  EXPECT_EQ(Events(FleetPlan::GetAuditApplyDetails(api, nullptr)), V{"fleetplan.apply.success: FleetPlan fp1 applied"});
  // A plain error from the "api" source gives one failure, with no word of an execution.
  EXPECT_EQ(Events(FleetPlan::GetAuditApplyDetails(api, &failed)), V{"fleetplan.apply.failure: FleetPlan fp1 apply failed"});
  // From the command line a successful apply gives two details, the apply first and the execution
  // second.
  EXPECT_EQ(Events(FleetPlan::GetAuditApplyDetails(cli, nullptr)),
            (V{"fleetplan.apply.success: FleetPlan fp1 applied", "fleetplan.execute.success: FleetPlan fp1 executed"}));
  // The plan was saved but not run: the apply is a success and the execution a failure. The
  // message says "execute failed", while the execute call above says "execution failed", so the
  // two texts must not be merged.
  EXPECT_EQ(Events(FleetPlan::GetAuditApplyDetails(git, &not_executed)),
            (V{"fleetplan.apply.success: FleetPlan fp1 applied", "fleetplan.execute.failure: FleetPlan fp1 execute failed"}));
  // Without the telling phrase the same source reports only the failed apply.
  EXPECT_EQ(Events(FleetPlan::GetAuditApplyDetails(cli, &failed)), V{"fleetplan.apply.failure: FleetPlan fp1 apply failed"});
  EXPECT_TRUE(FleetPlan::GetAuditApplyDetails(other, nullptr).empty());
  // A scope built without a source is treated like an unknown one and records nothing.
  EXPECT_TRUE(FleetPlan::GetAuditApplyDetails(Scope("fp1", "p1"), nullptr).empty());

  // The deletes are checked for both outcomes, each giving exactly one detail.
  EXPECT_EQ(Events(FleetPlan::GetAuditDeleteDetails(api, nullptr)), V{"fleetplan.delete.success: FleetPlan fp1 deleted"});
  EXPECT_EQ(Events(FleetPlan::GetAuditDeleteDetails(api, &failed)), V{"fleetplan.delete.failure: FleetPlan fp1 delete failed"});
}

}  // namespace
}  // namespace tkctl::hub::infra
