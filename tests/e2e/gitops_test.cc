// The GitOps commands through the built binary against the fake platform: pipelines and their
// runs (the requests each command sends, its tables with their times in the platform's zones,
// its texts and exit codes), the older pipeline document turned into the REST record with its
// checks, and the multi-document apply and delete of GitOps kinds.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/golden.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/environment_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/gitops_road.h"
#include "tests/fakeplatform/replies.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr char kPipelinesPath[] = "/v2/pipeline/project/p1/pipeline";

Json DemoPipelineRecord() {
  return {{"metadata", {{"name", "demo"}, {"displayName", "Demo pipeline"}, {"createdAt", "2024-03-05T14:07:09+05:30"}}},
          {"spec",
           {{"stages", {{{"name", "a"}, {"stageType", "ApprovalStage"}}, {{"name", "b"}, {"stageType", "DeployWorkloadStage"}}}},
            {"edges", {{{"source", "a"}, {"target", "b"}}}},
            {"extra", {{"maxConcurrency", 5}}}}},
          {"status", {{"status", "Activated"}}}};
}

struct GitopsCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string work;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "beta");
    fakeplatform::InstallGitopsRoutes(server);
    fakeplatform::InstallDeliveryRoutes(server);
    fakeplatform::InstallDataProtectionRoad(server);
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work);
    env.SetWorkDir(work);
    fakeplatform::PutGitopsObject(server, "pipeline", "p1", "demo", DemoPipelineRecord());
    fakeplatform::PutGitopsObject(
        server, "pipeline-instance", "p1", "demo/12",
        {{"instanceID", 12},
         {"createdAt", "2024-03-05T08:37:09Z"},
         {"condition", {{"status", "Failed"}, {"reason", "approval denied"}}}});
    fakeplatform::PutGitopsObject(
        server, "pipeline-instance", "p1", "demo/7",
        {{"instanceID", 7}, {"createdAt", "2024-01-31T23:59:01-08:00"}, {"condition", {{"status", "Succeeded"}}}});
    fakeplatform::PutGitopsObject(
        server, "triggerevent", "p1", "demo/7",
        {{"event", {{"status", "Processed"}}},
         {"trigger",
          {{"metadata", {{"name", "hook"}, {"createdAt", "2023-12-24T18:30:00+01:00"}}},
           {"spec", {{"triggerType", "Webhook"}, {"pipelineRef", "demo"}, {"repositoryRef", "repo1"}}}}}});
  }
  std::string Write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(work) / relative;
    std::ofstream(p) << text;
    return p.string();
  }
  // "METHOD target" of every request but the project look-ups.
  std::vector<std::string> Calls() const {
    Args out;
    for (auto& r : server.Journal())
      if (!r.path.starts_with("/auth/")) out.push_back(r.method + " " + r.target);
    return out;
  }
  std::vector<fakeplatform::Request> Sent(const std::string& method) const {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server.Journal())
      if (r.method == method && !r.path.starts_with("/auth/")) out.push_back(r);
    return out;
  }
};

struct GitopsCase {
  Args args;
  Args calls = {};  // "METHOD target" of each request, in order
  Args out = {};    // texts standard output holds
  std::string err = {};                 // a text standard error holds ("" when it must be empty)
  int exit_code = 0;
};

void RunGitopsCases(GitopsCommands& t, const std::vector<GitopsCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    t.server.ClearJournal();
    auto r = t.env.Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_EQ(t.Calls(), c.calls);
    for (const auto& text : c.out) EXPECT_THAT(r.out, HasSubstr(text));
    if (c.err.empty()) EXPECT_EQ(r.err, "");
    else EXPECT_THAT(r.err, HasSubstr(c.err));
  }
}

const std::string kPipelineListCall = std::string("GET ") + kPipelinesPath + "?limit=10000&offset=0";

TEST_F(GitopsCommands, PipelineRunAndInspectionCommands) {
  const std::string one = std::string(kPipelinesPath) + "/demo";
  RunGitopsCases(*this, {
      // Tables: the display name, stages and edges joined, the time in the zone the platform wrote.
      {{"get", "pipeline"}, {std::string("GET ") + kPipelinesPath + "?limit=50&offset=0"},
       {"Demo pipeline", "Activated", "| a:ApprovalStage,  ", "| b:DeployWorkloadStage  ", "| a-b  ", "Tue Mar  5 14:07:09 +0530 2024"}},
      {{"get", "ppl", "demo", "-o", "json"}, {kPipelineListCall}, {"\"displayName\": \"Demo pipeline\""}},
      {{"get", "pipeline", "demo", "-o", "yaml"}, {kPipelineListCall}, {"displayname: Demo pipeline", "maxconcurrency: 5"}},
      {{"get", "pipeline", "demo", "-o", "table"}, {kPipelineListCall}, {}, "output value must be json or yaml", 1},
      {{"get", "pipeline", "Demo"}, {kPipelineListCall}, {}, "resource Demo of type pipeline not found", 1},
      {{"get", "pipeline", "a", "b"}, {}, {}, "accepts at most 1 arg(s), received 2", 1},
      {{"activate", "pipeline", "demo"}, {"POST " + one + "/status/activate"}, {}},
      {{"deactivate", "ppl", "demo"}, {"POST " + one + "/status/deactivate"}, {}},
      {{"activate", "pipeline", "a", "b"}, {}, {}, "accepts 1 arg(s), received 2", 1},
      {{"activate", "pipeline"}, {}, {}, "accepts 1 arg(s), received 0", 1},
      {{"start", "pipeline", "demo"}, {"POST " + one + "/trigger"}, {}},
      {{"start", "pipeline", "ghost"}, {"POST " + std::string(kPipelinesPath) + "/ghost/trigger"}, {},
       "there was an error while starting the pipeline: resource does not exist", 1},
      {{"stop", "pipeline", "demo"}, {"POST " + one + "/instance/0/stop"}, {}},
      {{"stop", "pipeline", "demo", "--job-id", "12"}, {"POST " + one + "/instance/12/stop"}, {}},
      // Runs: all of them (limit -1), one by job id, a missing one.
      {{"get", "instance", "--pipeline", "demo"}, {"GET " + one + "/instance?options.limit=-1&options.offset=0"},
       {"Failed", "approval denied", "Tue Mar  5 08:37:09 UTC 2024", "Succeeded", "Wed Jan 31 23:59:01 -0800 2024"}},
      {{"get", "instance", "--pipeline", "demo", "--job-id", "12"}, {"GET " + one + "/instance/12"},
       {"12", "approval denied"}},
      {{"get", "ins", "--pipeline", "demo", "--job-id", "99"}, {"GET " + one + "/instance/99"}, {},
       "resource demo with job-id: 99 of type instance not found", 1},
      // A job id that is no number: the help, then the error through the normal exit path.
      {{"get", "instance", "--pipeline", "demo", "--job-id", "abc"}, {}, {"--job-id"},
       "invalid argument \"abc\" for \"--job-id\" flag: strconv.ParseInt: parsing \"abc\": invalid syntax", 1},
      {{"get", "instance"}, {}, {}, "pipeline name is required. See examples: \n", 1},
      {{"get", "trigger-event", "--pipeline", "demo", "--job-id", "7"}, {"GET " + one + "/instance/7/triggerevent"},
       {"Webhook", "demo", "repo1", "Processed", "Sun Dec 24 18:30:00 +0100 2023"}},
      {{"get", "te", "--pipeline", "demo"}, {}, {}, "job-id is required. See examples: \n", 1},
      {{"get", "te"}, {}, {}, "pipeline name is required. See examples: \n", 1},
      {{"get", "te", "--pipeline", "demo", "--job-id", "8"}, {"GET " + one + "/instance/8/triggerevent"}, {},
       "there was an error while getting triggerevent for the pipeline: resource does not exist", 1},
      // Deletes: in order, up to the first failure.
      {{"delete", "pipeline"}, {}, {}, "requires at least 1 arg(s), only received 0", 1},
      {{"delete", "pipeline", "ghost", "demo"}, {kPipelineListCall}, {}, "resource ghost of type pipeline not found", 1},
      {{"delete", "pipeline", "--v3"}, {}, {}, "invalid command, did not find flag '-f'", 1},
      {{"delete", "pipeline", "demo", "ghost"}, {kPipelineListCall, "DELETE " + one, kPipelineListCall}, {},
       "resource ghost of type pipeline not found", 1},
  });
  EXPECT_FALSE(server.Get("rest:pipeline/p1/demo").has_value());
}

constexpr char kOlderPipelineDocument[] = R"(apiVersion: pipeline.corvane/v2
kind: Pipeline
metadata:
  name: p2
spec:
  stages:
    - name: approve
      stageType: ApprovalStage
      stageConfig:
        approval: {approvalType: Email, emails: [ops@example.com], timeout: 90s}
        onFailure: Stop
      variables: [{name: release, type: StringType, value: "1.0"}]
    - name: deploy
      stageType: DeployWorkloadTemplateStage
      preConditions: [{conditionType: EvaluateExpression, config: {expression: "x == 1", parentName: ignored}}]
      stageConfig:
        workloadTemplate:
          workloadTemplateRef: web
          namespace: prod
          placement:
            placementType: ClusterSpecific
            clusterSelector: dropped
            clusterLabels: [{key: a, value: "1"}, {key: b, value: "2"}]
            driftAction: DriftReconcillationActionNotify
          overrides:
            - {overrideType: HelmValuesOverrideTemplate, templateSource: OverrideTemplateSourceRepo, repositoryRef: r,
               revision: main, repoPaths: [{folderPath: values, fileFilter: "*.yaml"}], overrideWeight: 20}
    - name: infra
      stageType: InfraProvisionerStage
      stageConfig:
        infraProvisioner:
          infraProvisionerName: tf
          config: {terraform: {version: 1.5.0}}
  edges: [{source: approve, target: deploy, weight: 3}, {source: deploy, target: infra}]
  variables: [{name: env, type: StringType, value: staging}]
)";

// A document with one text replaced.
std::string ReplaceInDocument(std::string doc, std::string_view from, std::string_view to) {
  auto at = doc.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) doc.replace(at, from.size(), to);
  return doc;
}
std::string PipelineDocumentWith(std::string_view from, std::string_view to) { return ReplaceInDocument(kOlderPipelineDocument, from, to); }

TEST_F(GitopsCommands, OlderPipelineDocumentBecomesTheRestRecord) {
  Write("p.yaml", kOlderPipelineDocument);
  auto r = env.Run({"create", "pipeline", "-f", "p.yaml"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "Successfully created pipeline: p2\n");
  auto posts = Sent("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, kPipelinesPath);
  const Json body = Json::parse(posts[0].body);
  struct BodyField {
    const char* pointer;
    Json value;
  } fields[] = {
      {"/metadata/name", "p2"},
      {"/metadata/displayName", "p2"},
      {"/spec/stages/0/stageConfig/approval/timeout", "1m30s"},
      {"/spec/stages/0/stageConfig/approval/emails", {"ops@example.com"}},
      {"/spec/stages/0/stageConfig/onFailure", "Stop"},
      {"/spec/stages/0/variables/0/value", "1.0"},
      {"/spec/stages/1/stageConfig/workloadTemplate/placement/clusterLabels",
       Json::array({{{"key", "a"}, {"value", "1"}}, {{"key", "b"}, {"value", "2"}}})},
      {"/spec/stages/1/stageConfig/workloadTemplate/placement/clusterSelector", ""},
      {"/spec/stages/1/stageConfig/workloadTemplate/placement/driftAction", "DriftReconcillationActionNotify"},
      {"/spec/stages/1/stageConfig/workloadTemplate/overrides/0/repoPaths/0/fileFilter", "*.yaml"},
      {"/spec/stages/1/stageConfig/workloadTemplate/overrides/0/overrideWeight", 20},
      {"/spec/stages/1/preConditions/0/config", {{"expression", "x == 1"}}},
      {"/spec/stages/2/stageConfig/infraProvisioner/config/terraform/inputVars", Json::array()},
      {"/spec/stages/2/stageConfig/infraProvisioner/config/terraform/version", "1.5.0"},
      {"/spec/edges/0/weight", 3},
      {"/spec/edges/1/target", "infra"},
      {"/spec/extra/maxConcurrency", 0},
      {"/spec/variables/0/name", "env"},
  };
  for (const auto& f : fields)
    EXPECT_EQ(body.value(Json::json_pointer(f.pointer), Json()), f.value) << f.pointer;
  // Only the config of the stage's own type is sent.
  EXPECT_FALSE(body.contains(Json::json_pointer("/spec/stages/0/stageConfig/deployment")));
  EXPECT_FALSE(body.contains(Json::json_pointer("/spec/stages/1/stageConfig/approval")));
}

TEST_F(GitopsCommands, OlderPipelineDocumentChecks) {
  struct Case {
    const char* name;
    Args args;
    std::string document;
    std::string err;
  } cases[] = {
      {"stage type is exact", {"create", "pipeline"}, PipelineDocumentWith("stageType: ApprovalStage", "stageType: approvalstage"),
       "invalid stageType approvalstage, must one of "
       "[ApprovalStage|DeployWorkloadStage|DeployWorkloadTemplateStage|InfraProvisionerStage]"},
      {"no timeout", {"create", "pipeline"}, PipelineDocumentWith(", timeout: 90s", ""),
       "Invalid value for timeout; Valid time units are \"ns\", \"us\" (or \"µs\"), \"ms\", \"s\", \"m\", \"h\". "
       "e.g. 10s, 20m, 1h10m"},
      {"selector without drift action", {"create", "pipeline"},
       ReplaceInDocument(PipelineDocumentWith("ClusterSpecific", "ClusterSelector"), "driftAction: DriftReconcillationActionNotify", ""),
       "Invalid driftAction: Allowed [DriftReconcillationActionNotSet, DriftReconcillationActionNotify, "
       "DriftReconcillationActionDeny]"},
      {"selector empty", {"create", "pipeline"},
       ReplaceInDocument(PipelineDocumentWith("ClusterSpecific", "ClusterSelector"), "clusterSelector: dropped", "clusterSelector: \"\""),
       "cluster selector cannot be empty for ClusterSelector placement type"},
      {"lower-case placement type", {"create", "pipeline"}, PipelineDocumentWith("ClusterSpecific", "clusterlabels"),
       "invalid placement type clusterlabels"},
      {"labels missing", {"create", "pipeline"},
       PipelineDocumentWith("clusterLabels: [{key: a, value: \"1\"}, {key: b, value: \"2\"}]", "clusterLabels: []"),
       "cluster labels cannot be empty for ClusterSpecific placement type"},
      {"no stages on create", {"create", "pipeline"}, "apiVersion: pipeline.corvane/v2\nmetadata: {name: x}\n",
       "Atleast one stage is required for the pipeline"},
      {"no stages on update", {"update", "pipeline"}, "apiVersion: pipeline.corvane/v2\nmetadata: {name: x}\n",
       "Atleast one stage and one edge is required for the pipeline"},
      {"unknown project", {"create", "pipeline"}, PipelineDocumentWith("  name: p2\n", "  name: p2\n  project: nope\n"),
       "failed to find project with name (nope)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    Write("bad.yaml", c.document);
    auto args = c.args;
    args.insert(args.end(), {"-f", "bad.yaml"});
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(c.err));
    // Nothing is written, and no result line is printed.
    EXPECT_TRUE(Sent("POST").empty());
    EXPECT_TRUE(Sent("PUT").empty());
    EXPECT_THAT(r.err, Not(HasSubstr("Successfully")));
  }
}

TEST_F(GitopsCommands, PipelineFileCommands) {
  Write("p.yaml", kOlderPipelineDocument);
  Write("p.txt", kOlderPipelineDocument);
  Write("p.YAML", kOlderPipelineDocument);
  Write("ghost.yaml", ReplaceInDocument(kOlderPipelineDocument, "name: p2", "name: ghost"));
  Write("beta.yaml", ReplaceInDocument(kOlderPipelineDocument, "  name: p2\n", "  name: p2\n  project: beta\n"));
  Write("demo.yaml",
        "apiVersion: pipeline.corvane/v2\nkind: Pipeline\nmetadata: {name: demo}\n"
        "spec:\n  stages: [{name: only, stageType: DeployWorkloadStage, stageConfig: {deployment: {workloadRef: w}}}]\n");
  RunGitopsCases(*this, {
      {{"create", "pipeline"}, {}, {},
       "please provide config file for creating a pipeline. See examples: \n\n---\napiVersion: pipeline.corvane/v2\n", 1},
      {{"create", "pipeline", "-f", "p.yaml", "x"}, {}, {},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\n---\n", 1},
      {{"update", "pipeline"}, {}, {},
       "please provide config file for creating a pipeline. See examples: \n\n  Using config file\n", 1},
      {{"create", "pipeline", "-f", "p.txt"}, {}, {}, "file must a yaml file, file type is .txt", 1},
      {{"create", "pipeline", "-f", "p.YAML"}, {}, {}, "file must a yaml file, file type is .YAML", 1},
      {{"create", "pipeline", "-f", "beta.yaml"}, {"POST /v2/pipeline/project/p2/pipeline"}, {},
       "Successfully created pipeline: p2\n"},
      {{"update", "pipeline", "-f", "ghost.yaml"}, {kPipelineListCall}, {}, "Failed to update Pipeline: ghost\n", 1},
      {{"update", "ppl", "-f", "demo.yaml"}, {kPipelineListCall, std::string("PUT ") + kPipelinesPath + "/demo"}, {},
       "Successfully created/updated Pipeline: demo\n"},
  });
  // The update sent the platform's own record with only its spec replaced.
  auto puts = Sent("PUT");
  ASSERT_EQ(puts.size(), 1u);
  const Json body = Json::parse(puts[0].body);
  EXPECT_EQ(body["metadata"]["displayName"], "Demo pipeline");
  EXPECT_EQ(body["status"]["status"], "Activated");
  EXPECT_EQ(body["spec"]["extra"]["maxConcurrency"], 0);
  EXPECT_EQ(body["spec"]["stages"].size(), 1u);
}

constexpr char kRepositoriesPath[] = "/v2/config/project/p1/repository";

std::string RepositoryDocument(const std::string& name, const std::string& spec) {
  return "apiVersion: config.corvane/v2\nkind: Repository\nmetadata:\n  name: " + name + "\nspec:\n" + spec;
}

TEST_F(GitopsCommands, RepositoryCommands) {
  fakeplatform::PutDeliveryObject(
      server, "repository", "p1", "r0",
      {{"metadata", {{"name", "r0"}, {"displayName", "Repo zero"}, {"createdAt", "2024-07-04T09:15:00-04:00"}}},
       {"spec", {{"repositoryType", "GitRepository"}, {"endpoint", "https://git.example.com/r0"},
                 {"agentNames", {"a1", "a2"}}, {"credentialType", "CredentialTypeNotSet"}}}});
  fakeplatform::PutDeliveryObject(server, "repository", "p1", "old", {{"metadata", {{"name", "old"}}}});
  const std::string userpass =
      "  repositoryType: GitRepository\n  endpoint: https://git.example.com/r1\n  credentialType: UserPassCredential\n"
      "  credentials: {userPass: {username: bot, password: s3cret}}\n  agentNames: [a1]\n";
  Write("r1.yaml", RepositoryDocument("r1", userpass));
  Write("r0.yaml", RepositoryDocument("r0", "  repositoryType: HelmRepository\n  endpoint: https://charts.example.com\n"
                                            "  credentialType: CredentialTypeNotSet\n"));
  Write("lower.yaml", RepositoryDocument("r2", "  repositoryType: gitrepository\n  credentialType: SSHCredential\n"));
  Write("nocred.yaml", RepositoryDocument("r2", "  repositoryType: GitRepository\n"));
  Write("key.pem", "-----BEGIN KEY-----\nabc\n");
  Write("twokeys.yaml", RepositoryDocument("r2", "  repositoryType: GitRepository\n  credentialType: SSHCredential\n"
                                                 "  credentials: {ssh: {sshPrivateKey: k, sshPrivateKeyFile: missing.pem}}\n"));
  Write("ssh.yaml", RepositoryDocument("r3", "  repositoryType: GitRepository\n  credentialType: SSHCredential\n"
                                             "  credentials: {ssh: {sshPrivateKeyFile: " + work + "/key.pem}}\n"));
  const std::string list = std::string("GET ") + kRepositoriesPath + "?options.limit=10000&options.offset=0";
  RunGitopsCases(*this, {
      {{"create", "repository"}, {}, {},
       "please provide config file for creating a repository. See examples: \n\n    tkctl create repository -f repo.yml\n", 1},
      {{"get", "repository"}, {std::string("GET ") + kRepositoriesPath + "?options.limit=50&options.offset=0"},
       {"Repo zero", "GitRepository", "https://git.example.com/r0", "a1, a2", "Thu Jul  4 09:15:00 -0400 2024"}},
      {{"create", "repository", "-f", "r1.yaml"}, {std::string("POST ") + kRepositoriesPath}, {},
       "Successfully created repository: r1\n"},
      {{"create", "repo", "-f", "lower.yaml"}, {}, {},
       "invalid repositoryType gitrepository, must one of [GitRepository|HelmRepository]", 1},
      {{"create", "repo", "-f", "nocred.yaml"}, {}, {},
       "invalid repository.CredentialType , must one of [UserPassCredential|SSHCredential|CredentialTypeNotSet]", 1},
      // Both key sources are refused before the key file is opened.
      {{"create", "repo", "-f", "twokeys.yaml"}, {}, {},
       "Found multiple values for ssh private key. Please specify either \"sshPrivateKey\" or \"sshPrivateKeyFile\"", 1},
      {{"create", "repo", "-f", "ssh.yaml"}, {std::string("POST ") + kRepositoriesPath}, {},
       "Successfully created repository: r3\n"},
      {{"update", "repository", "-f", "r0.yaml"}, {list, std::string("PUT ") + kRepositoriesPath + "/r0"}, {},
       "Successfully created/updated Repository: r0\n"},
      {{"get", "repo", "r0", "-o", "json"}, {list}, {"\"displayName\": \"Repo zero\""}},
      {{"get", "repo", "r0", "-o", "table"}, {list}, {}, "output value must be json or yaml", 1},
      {{"validate", "repository", "r0"},
       {std::string("GET ") + kRepositoriesPath + "/r0", std::string("GET ") + kRepositoriesPath + "/r0/validate"},
       {"| AGENT NAME | VALIDATION RESULT | REASON |", "|            | Successful        |        |"}},
      {{"validate", "repository"}, {}, {}, "accepts 1 arg(s), received 0", 1},
      {{"delete", "repository"}, {}, {}, "requires at least 1 arg(s), only received 0", 1},
      {{"delete", "repo", "old", "ghost", "r1"}, {list, std::string("DELETE ") + kRepositoriesPath + "/old", list}, {},
       "resource ghost of type repository not found", 1},
  });
  // What the platform was sent, as it stored it.
  const Json r1 = server.Get("rest:repository/p1/r1").value_or(Json());
  EXPECT_EQ(r1["spec"]["credentials"], Json({{"userPass", {{"username", "bot"}, {"password", "s3cret"}}}}));
  EXPECT_EQ(r1["spec"]["agentNames"], Json({"a1"}));
  const Json r3 = server.Get("rest:repository/p1/r3").value_or(Json());
  EXPECT_EQ(r3["spec"]["credentials"], Json({{"ssh", {{"sshPrivateKey", "-----BEGIN KEY-----\nabc\n"}}}}));
  // The delete stopped at the missing name: what followed it stays.
  EXPECT_FALSE(server.Get("rest:repository/p1/old").has_value());
  // The update kept what the document does not set and replaced what it does.
  const Json put = server.Get("rest:repository/p1/r0").value_or(Json());
  EXPECT_EQ(put["metadata"]["displayName"], "Repo zero");
  EXPECT_EQ(put["spec"]["repositoryType"], "HelmRepository");
  EXPECT_TRUE(server.Get("rest:repository/p1/r1").has_value());
}

constexpr char kProvisionersPath[] = "/v2/infraProvisioner/project/p1/infraProvisioner";

TEST_F(GitopsCommands, InfraProvisionerCommands) {
  server.Put("infraprovisioner/p1/tf0",
             {{"metadata", {{"name", "tf0"}, {"displayName", "TF zero"}, {"createdAt", "2022-02-28T23:00:00Z"}}},
              {"spec", {{"type", "Terraform"}, {"gitRepository", "infra-repo"}, {"gitRevision", "main"},
                        {"directoryPath", "envs/prod"}}}});
  const std::string head = "apiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\n";
  Write("tf1.yaml", head + "metadata: {name: tf1, displayName: Other, labels: {team: ops}}\n"
                           "spec:\n  type: Terraform\n  gitRepository: g\n  config: {terraform: {version: 1.5.0}}\n");
  Write("bare.yaml", head + "metadata: {name: tf2}\nspec: {type: Terraform}\n");
  Write("other.yaml", head + "metadata: {name: tf3}\nspec: {type: Pulumi, config: {terraform: {version: 1.0.0}}}\n");
  RunGitopsCases(*this, {
      {{"create", "infraprovisioner"}, {}, {},
       "please provide config file for creating a infra provisioner. See examples: \n\n---\n"
       "apiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\n", 1},
      // Created quietly; the update prints its line.
      {{"create", "ip", "-f", "tf1.yaml"}, {std::string("POST ") + kProvisionersPath}, {}},
      {{"update", "ip", "-f", "other.yaml"}, {std::string("PUT ") + kProvisionersPath + "/tf3"}, {},
       "Successfully created/updated InfraProvisioner: tf3\n"},
      {{"create", "ip", "-f", "bare.yaml"}, {}, {}, "terraform config is empty", 1},
      {{"get", "infraprovisioner"}, {std::string("GET ") + kProvisionersPath + "?limit=50&offset=0"},
       {"TF zero", "infra-repo", "envs/prod", "Mon Feb 28 23:00:00 UTC 2022"}},
      {{"get", "ip", "tf0", "-o", "yaml"}, {std::string("GET ") + kProvisionersPath + "/tf0"}, {"TF zero"}},
      {{"delete", "ip"}, {}, {}, "requires at least 1 arg(s), only received 0", 1},
      {{"delete", "ip", "tf0"}, {std::string("DELETE ") + kProvisionersPath + "/tf0"}, {}},
  });
  const Json posted = server.Get("infraprovisioner/p1/tf1").value_or(Json());
  EXPECT_EQ(posted["metadata"]["displayName"], "tf1");
  EXPECT_EQ(posted["metadata"]["labels"], Json({{"team", "ops"}}));
  EXPECT_EQ(posted["spec"]["config"]["terraform"]["inputVars"], Json::array());
  EXPECT_EQ(posted["spec"]["config"]["terraform"]["envVars"], Json::array());
  const Json other = server.Get("infraprovisioner/p1/tf3").value_or(Json());
  EXPECT_FALSE(other["spec"]["config"].contains("terraform"));
}

// One file with an older repository, provisioner and pipeline, placed against the walk's
// order: they are applied in the order of kinds, each in the project the apply names.
TEST_F(GitopsCommands, ApplyWalksTheGitopsKindsInOrder) {
  const std::string file = Write(
      "all.yaml",
      std::string(kOlderPipelineDocument) + "---\n" +
          RepositoryDocument("r9", "  repositoryType: GitRepository\n  credentialType: CredentialTypeNotSet\n") +
          "---\napiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\nmetadata: {name: tf9}\n"
          "spec: {type: Terraform, config: {terraform: {version: 1.5.0}}}\n");
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("PUT ") + kProvisionersPath + "/tf9",
                                               std::string("PUT ") + kRepositoriesPath + "/r9",
                                               std::string("PUT ") + kPipelinesPath + "/p2"}));
  // The apply creates or replaces: nothing is read first, and the pipeline record holds the spec alone.
  const Json pipeline = Json::parse(Sent("PUT").at(2).body);
  EXPECT_FALSE(pipeline.contains("status") && pipeline["status"].value("status", "") != "");
  EXPECT_EQ(pipeline["spec"]["stages"][0]["stageConfig"]["approval"]["timeout"], "1m30s");
  EXPECT_THAT(r.err, HasSubstr("Successfully created/updated Pipeline: p2\n"));
  EXPECT_THAT(r.err, HasSubstr("Successfully created/updated Repository: r9\n"));
}

// A current-kind agent with its status, as the platform keeps it.
Json AgentObject(const std::string& name, const std::string& type, const std::string& project,
                 const std::vector<std::pair<std::string, std::string>>& files) {
  Json list = Json::array();
  for (const auto& [file, data] : files) list.push_back({{"name", file}, {"data", fakeplatform::roads::Base64(data)}});
  return {{"apiVersion", "gitops.plexora/v3"},
          {"kind", "Agent"},
          {"metadata", {{"name", name}, {"project", project}}},
          {"spec", {{"type", type}, {"active", true}}},
          {"status", {{"conditionType", "AgentReady"}, {"extra", {{"files", list}}}}}};
}

TEST_F(GitopsCommands, AgentCommands) {
  const std::string scope = "/apis/gitops.plexora/v3/projects/alpha";
  const std::vector<std::pair<std::string, std::string>> files = {{"relay-config.yaml", "token: abc\n"},
                                                                   {"docker-compose.yaml", "services: {}\n"}};
  fakeplatform::PutTypedObject(server, scope, "agents", "dock", AgentObject("dock", "Docker", "alpha", files));
  fakeplatform::PutTypedObject(server, scope, "agents", "clus", AgentObject("clus", "Cluster", "alpha", {}));
  fakeplatform::PutTypedObject(server, scope, "agents", "shared", AgentObject("shared", "Docker", "beta", files));
  fakeplatform::PutTypedObject(server, scope, "agents", "evil",
                               AgentObject("evil", "Docker", "alpha", {{"../evil.sh", "rm -rf ~\n"}}));
  fakeplatform::PutTypedObject(server, scope, "agents", "nocompose",
                               AgentObject("nocompose", "Docker", "alpha", {{"relay-config.yaml", "x\n"}}));
  fakeplatform::PutTypedObject(server, scope, "agents", "broken",
                               AgentObject("broken", "Docker", "alpha", {{"docker-compose.yml", "broken\n"}}));
  fakeplatform::PutGitopsObject(
      server, "agent", "p1", "a1",
      {{"metadata", {{"name", "a1"}, {"displayName", "Agent one"}, {"createdAt", "2021-11-30T06:00:00+09:00"}}},
       {"spec", {{"agentType", "ClusterAgent"}, {"clusterName", "c1"}}},
       {"status", {{"health", {{"status", "HEALTHY"}}}}}});
  // A stand-in docker-compose that notes its arguments and fails on a file that says so,
  // after writing a value of its environment on both of its outputs.
  const std::string bin = env.Home() + "/bin";
  fs::create_directories(bin);
  const std::string log = env.Home() + "/compose.log";
  {
    std::ofstream script(bin + "/docker-compose");
    script << "#!/bin/sh\necho \"$@\" >> " << log
           << "\nif grep -q broken \"$2\"; then echo \"DB_PASSWORD=$TK_COMPOSE_SECRET\"; "
              "echo \"invalid value DB_PASSWORD=$TK_COMPOSE_SECRET\" >&2; exit 3; fi\nexit 0\n";
  }
  env.Set("TK_COMPOSE_SECRET", "compose-env-secret");
  fs::permissions(bin + "/docker-compose", fs::perms::owner_all);
  env.Set("TKCTL_TOOLS_PATH", bin);
  // A file of the user's with the name the older write check used: it must survive.
  Write("test_temp_file", "mine\n");
  fs::create_directories(work + "/out");
  const std::string agents = "/v2/config/project/p1/agent";
  RunGitopsCases(*this, {
      {{"download", "agent", "dock"}, {"GET " + scope + "/agents/dock/status"},
       {"Run the following docker compose command to create a standalone GitOps agent as docker container\n"
        "docker-compose -f ./docker-compose.yaml up -d\n"}},
      {{"download", "agent", "dock", "--run", "--output-dir", "out"}, {"GET " + scope + "/agents/dock/status"}, {}},
      {{"download", "agent", "broken", "--run", "--output-dir", "out"}, {"GET " + scope + "/agents/broken/status"},
       {}, "docker-compose failed (exit status 3)", 1},
      {{"download", "agent", "clus"}, {"GET " + scope + "/agents/clus/status"}, {},
       "clus is a Cluster agent. You can only download Docker agent files", 1},
      {{"download", "agent", "shared"}, {"GET " + scope + "/agents/shared/status"}, {},
       "permission denied: artifacts for agent shared is only accessible in owner project beta", 1},
      // A file name from the platform that would leave the directory is refused; nothing is written.
      {{"download", "agent", "evil", "--output-dir", "out"}, {"GET " + scope + "/agents/evil/status"}, {},
       "artifact file name \"../evil.sh\" of agent evil is not a plain file name", 1},
      // Without a compose file nothing can be started.
      {{"download", "agent", "nocompose", "--run", "--output-dir", "out"},
       {"GET " + scope + "/agents/nocompose/status"}, {},
       "there is no docker-compose file among the artifact files of nocompose agent", 1},
      {{"download", "agent", "a", "b"}, {}, {},
       "please enter only one agent name, accepts at most 1 arg(s), received 2", 1},
      {{"download", "agent"}, {}, {}, "please enter an agent name, requires at least 1 arg(s), only received 0", 1},
      {{"download", "agent", "dock", "--output-dir", "missing"}, {}, {}, "testFile missing does not exist", 1},
      {{"download", "agent", "dock", "--output-dir", "test_temp_file"}, {}, {}, "path test_temp_file is not a testFile",
       1},
      // The older road.
      {{"get", "agent"}, {"GET " + agents + "?limit=50&offset=0"},
       {"Agent one", "ClusterAgent", "HEALTHY", "Tue Nov 30 06:00:00 +0900 2021"}},
      {{"get", "agent", "--v3"}, {"GET " + scope + "/agents?offset=0"}, {"| dock ", "| Docker ", "| true "}},
      {{"get", "agent", "clus", "--v3", "-o", "table"}, {"GET " + scope + "/agents/clus/status"}, {},
       "output value must be json or yaml", 1},
      {{"upgrade", "agent", "a1"}, {"POST " + agents + "/a1/upgrade"}, {}},
      {{"delete", "agent", "ghost"}, {"GET " + agents + "/ghost?extended=true"}, {},
       "there was an error while fetching agent ghost, resource does not exist", 1},
      {{"delete", "agent", "a1"}, {"GET " + agents + "/a1?extended=true", "DELETE " + agents + "/a1"}, {}},
  });
  EXPECT_EQ(ReadFile(work + "/test_temp_file"), "mine\n");
  EXPECT_FALSE(fs::exists(work + "/../evil.sh"));
  EXPECT_FALSE(fs::exists(work + "/out/relay-config.yaml.tmp"));
  EXPECT_EQ(ReadFile(work + "/out/docker-compose.yaml"), "services: {}\n");
  EXPECT_EQ(ReadFile(work + "/relay-config.yaml"), "token: abc\n");
  struct stat st {};
  ASSERT_EQ(::stat((work + "/relay-config.yaml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The stand-in was run twice, with the compose file as one argument; never for the agent
  // without a compose file.
  EXPECT_EQ(ReadFile(log), "-f out/docker-compose.yaml up -d\n-f out/docker-compose.yml up -d\n");
  // A failed docker-compose is reported by its exit code alone: what it wrote may hold values
  // of the environment.
  auto failed = env.Run({"download", "agent", "broken", "--run", "--output-dir", "out"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_THAT(failed.err, HasSubstr("docker-compose failed (exit status 3)\n"));
  EXPECT_THAT(failed.out + failed.err, Not(HasSubstr("compose-env-secret")));
  EXPECT_THAT(failed.out + failed.err, Not(HasSubstr("DB_PASSWORD")));
}

TEST_F(GitopsCommands, ApplyAndDeleteOfRepositoryAgentAndPipeline) {
  const std::string agent =
      "kind: Agent\napiVersion: config.corvane/v2\nmetadata:\n  name: ag1\nspec:\n  template:\n"
      "    type: clusteragent\n    clusterName: prod\n";
  const std::string file = Write(
      "three.yaml", agent + "---\n" + kOlderPipelineDocument + "---\n" +
                        RepositoryDocument("r7", "  repositoryType: GitRepository\n  credentialType: CredentialTypeNotSet\n"));
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("PUT ") + kRepositoriesPath + "/r7",
                                               std::string("PUT ") + kPipelinesPath + "/p2",
                                               "POST /v2/config/project/p1/agent"}));
  EXPECT_THAT(r.err, HasSubstr("Successfully created Agent: ag1\n"));
  const Json sent = server.Get("rest:agent/p1/ag1").value_or(Json());
  EXPECT_EQ(sent["spec"]["agentType"], "ClusterAgent");
  EXPECT_EQ(sent["spec"]["clusterName"], "prod");
  // A cluster agent without its cluster is refused with the sample, and the walk goes on.
  Write("nocluster.yaml", "kind: Agent\napiVersion: config.corvane/v2\nmetadata:\n  name: ag2\nspec:\n  template:\n"
                          "    type: ClusterAgent\n");
  r = env.Run({"apply", "-f", "nocluster.yaml"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("you must provide a clusterName in the config nocluster.yaml. An example config is \n"
                               "kind: Agent\napiVersion: config.corvane/v2\n"));
  // The same file deleted: every kind by name, in the delete walk's order.
  server.ClearJournal();
  r = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(server.Get("rest:agent/p1/ag1").has_value());
  EXPECT_FALSE(server.Get("rest:pipeline/p1/p2").has_value());
  EXPECT_FALSE(server.Get("rest:repository/p1/r7").has_value());
}

// An older agent that the platform already holds is refused with the database's
// unique-violation code, in a plain or a JSON body: the reason says that agents cannot be
// updated, after the document's identity, and the next document still follows. Any other
// refusal is quoted as the platform gave it.
TEST_F(GitopsCommands, ApplyOfAnOlderAgentThatExists) {
  const std::string agent =
      "kind: Agent\napiVersion: config.corvane/v2\nmetadata:\n  name: ag1\nspec:\n  template:\n"
      "    type: ClusterAgent\n    clusterName: prod\n";
  const std::string file = Write("agents.yaml", agent + "---\n" + agent.substr(0, agent.find("ag1")) + "ag2" +
                                                    agent.substr(agent.find("ag1") + 3));
  constexpr char kExists[] = "Reason: Agent already exists. Update operation is not supported on Agent\n";
  struct Case {
    std::string name;
    fakeplatform::Response refusal;
    std::string reason;
  };
  const Case cases[] = {
      {"plain body", fakeplatform::Response::Text(500, "ERROR #23505 duplicate key value violates unique constraint"),
       kExists},
      {"JSON body", fakeplatform::Response::Json(
                        409, {{"details", {{{"detail", "pg: ERROR #23505 duplicate key value violates unique constraint"}}}}}),
       kExists},
      {"another refusal", fakeplatform::Response::Text(500, "quota exceeded"),
       "Reason: server error [return code: 500]: quota exceeded\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Script("POST", "/v2/config/project/p1/agent", c.refusal);
    auto r = env.Run({"apply", "-f", file});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("Failed to create Agent: ag1\n"));
    EXPECT_THAT(r.err, HasSubstr("Agent ag1 (document 1 of " + file + "): " + c.reason));
    EXPECT_THAT(r.err, HasSubstr("Successfully created Agent: ag2\n"));
    EXPECT_THAT(r.err, HasSubstr("1 of 2 documents failed"));
    if (c.reason != kExists) {
      EXPECT_THAT(r.err, Not(HasSubstr("already exists")));
    }
  }
}

std::string TriggerDocument(const std::string& name, const std::string& spec) {
  return "apiVersion: pipeline.corvane/v2\nkind: Trigger\nmetadata:\n  name: " + name + "\nspec:\n" + spec;
}

TEST_F(GitopsCommands, TriggerCommands) {
  fakeplatform::PutGitopsObject(
      server, "trigger", "p1", "t0",
      {{"metadata", {{"name", "t0"}, {"displayName", "Nightly"}, {"createdAt", "2025-06-01T00:30:00+02:00"}}},
       {"spec", {{"triggerType", "PeriodicTrigger"}, {"pipelineRef", "demo"}, {"repositoryRef", "repo1"}}}});
  const std::string both =
      "  triggerType: webhooktrigger\n  pipelineRef: demo\n  repositoryRef: repo1\n  agentClusterID: c9\n"
      "  triggerConfig:\n    webhook: {configType: Github, payloadType: push}\n    periodic: {periodicity: 60}\n"
      "  repositoryConfig:\n    git: {revision: main, paths: [apps/]}\n    helm: {chartName: web, revision: 1.0.0}\n"
      "  variables: [{name: v, type: StringType, value: x}]\n";
  Write("hook.yaml", TriggerDocument("hook", both));
  Write("manual.yaml", TriggerDocument("m", "  triggerType: ManualTrigger\n"));
  const std::string pathsOnly =
      "  triggerType: PeriodicTrigger\n  triggerConfig: {periodic: {periodicity: 3600}}\n"
      "  repositoryConfig: {git: {paths: [a]}}\n";
  Write("norepo.yaml", TriggerDocument("t0", pathsOnly));
  Write("ghost.yaml", TriggerDocument("ghost", "  triggerType: PeriodicSCMTrigger\n  repositoryConfig: {helm: {chartName: c}}\n"));
  Write("t0.yaml", TriggerDocument("t0", "  triggerType: PeriodicSCMTrigger\n  pipelineRef: demo\n"
                                         "  triggerConfig: {periodicSCM: {periodicity: 300, cronExpression: \"*/5 * * * *\"}}\n"
                                         "  repositoryConfig: {helm: {chartName: web, revision: 2.0.0}}\n"));
  const std::string triggers = "/v2/pipeline/project/p1/trigger";
  const std::string all = "GET " + triggers + "?options.limit=10000&options.offset=0";
  RunGitopsCases(*this, {
      {{"create", "trigger"}, {}, {}, "please provide config file for creating a trigger. See examples: \n", 1},
      {{"update", "trigger"}, {}, {}, "please provide config file for updating a trigger. See examples: \n", 1},
      {{"create", "trigger", "-f", "hook.yaml"}, {"POST " + triggers}, {}, "Successfully created trigger: hook\n"},
      {{"create", "trigger", "-f", "manual.yaml"}, {}, {},
       "invalid triggerType ManualTrigger, must one of [WebhookTrigger|PeriodicTrigger|PeriodicSCMTrigger]", 1},
      {{"create", "trigger", "-f", "norepo.yaml"}, {}, {}, "Required respositoryConfig.git or respositoryConfig.helm", 1},
      {{"update", "trigger", "-f", "norepo.yaml"}, {}, {},
       "Failed to create/update Trigger. Required respositoryConfig.git or respositoryConfig.helm", 1},
      {{"update", "trigger", "-f", "ghost.yaml"}, {all}, {}, "Failed to update Trigger: ghost\n", 1},
      {{"get", "trigger"}, {"GET " + triggers + "?options.limit=50&options.offset=0"},
       {"Nightly", "PeriodicTrigger", "demo", "repo1", "Sun Jun  1 00:30:00 +0200 2025"}},
      {{"update", "trigger", "-f", "t0.yaml"}, {all, "PUT " + triggers + "/t0"}, {},
       "Successfully created/updated Trigger: t0\n"},
      {{"get", "trigger", "t0", "-o", "json"}, {all}, {"\"cronExpression\": \"*/5 * * * *\""}},
      {{"delete", "trigger", "ghost", "t0"}, {all}, {}, "resource ghost of type trigger not found", 1},
      {{"delete", "trigger", "t0"}, {all, "DELETE " + triggers + "/t0"}, {}},
  });
  const Json hook = server.Get("rest:trigger/p1/hook").value_or(Json());
  EXPECT_EQ(hook["spec"]["triggerType"], "WebhookTrigger");
  EXPECT_EQ(hook["spec"]["triggerConfig"], Json({{"webhook", {{"configType", "Github"}, {"payloadType", "push"}}}}));
  EXPECT_EQ(hook["spec"]["repositoryConfig"], Json({{"git", {{"revision", "main"}, {"paths", {"apps/"}}}}}));
  EXPECT_EQ(hook["spec"]["agentClusterID"], "");
  EXPECT_EQ(hook["spec"]["variables"][0]["value"], "x");
  EXPECT_FALSE(server.Get("rest:trigger/p1/t0").has_value());
}

// Older trigger and provisioner documents in a file given to delete: each is deleted by its
// name in the configured project, whatever project its document names.
TEST_F(GitopsCommands, OlderTriggerAndProvisionerDeletedFromAFileInTheConfiguredProject) {
  fakeplatform::PutGitopsObject(server, "trigger", "p1", "t0",
                                {{"metadata", {{"name", "t0"}}}, {"spec", {{"triggerType", "PeriodicTrigger"}}}});
  server.Put("infraprovisioner/p1/tf0", {{"metadata", {{"name", "tf0"}}}, {"spec", {{"type", "Terraform"}}}});
  const std::string file =
      Write("older.yaml",
            "apiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\nmetadata:\n  name: tf0\n  project: beta\n"
            "spec: {type: Terraform}\n---\n"
            "apiVersion: pipeline.corvane/v2\nkind: Trigger\nmetadata:\n  name: t0\n  project: beta\n"
            "spec: {triggerType: PeriodicTrigger}\n");
  auto r = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string triggers = "/v2/pipeline/project/p1/trigger";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GET " + triggers + "?options.limit=10000&options.offset=0",
                                               "DELETE " + triggers + "/t0",
                                               std::string("DELETE ") + kProvisionersPath + "/tf0"}));
  EXPECT_FALSE(server.Get("rest:trigger/p1/t0").has_value());
  EXPECT_FALSE(server.Get("infraprovisioner/p1/tf0").has_value());
}

// A request the platform refuses, for each use of each older document: the command's result
// line names the document before the reason, except the quiet provisioner create, which
// reports the reason alone.
TEST_F(GitopsCommands, RefusedOlderDocumentsNameTheDocument) {
  fakeplatform::PutDeliveryObject(server, "repository", "p1", "r0", {{"metadata", {{"name", "r0"}}}});
  Write("p.yaml", kOlderPipelineDocument);
  Write("r0.yaml", RepositoryDocument("r0", "  repositoryType: GitRepository\n  credentialType: CredentialTypeNotSet\n"));
  Write("t.yaml", TriggerDocument("hook", "  triggerType: WebhookTrigger\n  repositoryConfig: {git: {revision: main}}\n"));
  Write("ip.yaml", "apiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\nmetadata: {name: tf1}\n"
                   "spec: {type: Terraform, config: {terraform: {version: 1.5.0}}}\n");
  const std::string pipelines = kPipelinesPath, repositories = kRepositoriesPath, provisioners = kProvisionersPath;
  const std::string triggers = "/v2/pipeline/project/p1/trigger";
  struct Case {
    Args args;
    std::string method, path;  // the refused request
    std::string line;          // the first line of standard error ("" when none names the document)
  };
  const Case cases[] = {
      {{"create", "pipeline", "-f", "p.yaml"}, "POST", pipelines, "Failed to create Pipeline: p2\n"},
      {{"apply", "-f", "p.yaml"}, "PUT", pipelines + "/p2", "Failed to update Pipeline: p2\n"},
      {{"create", "repository", "-f", "r0.yaml"}, "POST", repositories, "Failed to create Repository: r0\n"},
      {{"update", "repository", "-f", "r0.yaml"}, "PUT", repositories + "/r0", "Failed to update Repository: r0\n"},
      {{"apply", "-f", "r0.yaml"}, "PUT", repositories + "/r0", "Failed to update Repository: r0\n"},
      {{"create", "trigger", "-f", "t.yaml"}, "POST", triggers, "Failed to create Trigger: hook\n"},
      {{"apply", "-f", "t.yaml"}, "PUT", triggers + "/hook", "Failed to update Trigger: hook\n"},
      {{"update", "ip", "-f", "ip.yaml"}, "PUT", provisioners + "/tf1", "Failed to update InfraProvisioner: tf1\n"},
      {{"apply", "-f", "ip.yaml"}, "PUT", provisioners + "/tf1", "Failed to update InfraProvisioner: tf1\n"},
      {{"create", "ip", "-f", "ip.yaml"}, "POST", provisioners, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    server.ClearJournal();
    server.Script(c.method, c.path, fakeplatform::Response::Text(500, "refused by the test"));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(Calls().empty() ? "" : Calls().back(), c.method + " " + c.path);
    EXPECT_THAT(r.err, HasSubstr("refused by the test"));
    if (c.line.empty()) {
      EXPECT_THAT(r.err, Not(HasSubstr("tf1")));
      EXPECT_THAT(r.err, Not(HasSubstr("Successfully")));
    } else {
      EXPECT_EQ(r.err.substr(0, c.line.size()), c.line);
    }
  }
}

TEST_F(GitopsCommands, ApprovalCommands) {
  fakeplatform::PutGitopsObject(
      server, "approval", "p1", "ap1",
      {{"metadata", {{"name", "ap1"}, {"displayName", "ap1"}, {"createdAt", "2024-02-29T12:00:00-05:00"}}},
       {"spec", {{"approvalType", "Email"}, {"instanceID", 4}, {"stageRef", "approve"}}},
       {"status", {{"status", "Pending"}}}});
  const std::string approvals = "/v2/pipeline/project/p1/approval";
  RunGitopsCases(*this, {
      {{"get", "approval"}, {"GET " + approvals + "?options.limit=50&options.offset=0"},
       {"| ap1 ", "| 4 ", "| approve ", "| Pending ", "| Email ", "Thu Feb 29 12:00:00 -0500 2024"}},
      {{"get", "approval", "ap1", "-o", "json"}, {"GET " + approvals + "/ap1"}, {"\"stageRef\": \"approve\""}},
      {{"get", "approval", "--pipeline", "ghost"}, {kPipelineListCall}, {}, "resource ghost of type pipeline not found",
       1},
      {{"update", "approval", "ap1", "--status", "approve"}, {}, {},
       "Invalid status: approve. status should be one of [Approve, Deny]", 1},
      {{"update", "approval", "--status", "Deny"}, {}, {}},
      {{"update", "approval", "ap1", "--status", "Approve"}, {"POST " + approvals + "/ap1/approve"}, {}},
      {{"update", "approval", "ghost", "--status", "Deny"}, {"POST " + approvals + "/ghost/deny"}, {},
       "there was an error while denying the approval: resource does not exist", 1},
  });
  EXPECT_EQ(server.Get("rest:approval/p1/ap1").value_or(Json())["status"]["status"], "Approved");
  // Filter values from the command line travel escaped, each as one query value.
  server.ClearJournal();
  auto r = env.Run({"get", "approval", "--pipeline", "demo", "--stage", "s 1&x=y", "--job-id", "0"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  auto lists = Sent("GET");
  ASSERT_EQ(lists.size(), 2u);
  const auto& params = lists[1].params;
  EXPECT_EQ(lists[1].path, approvals);
  EXPECT_EQ(params.count("pipelineId"), 1u);
  ASSERT_EQ(params.count("stageRef"), 1u);
  EXPECT_EQ(params.find("stageRef")->second, "s 1&x=y");
  ASSERT_EQ(params.count("instanceID"), 1u);
  EXPECT_EQ(params.find("instanceID")->second, "0");
  EXPECT_EQ(params.count("x"), 0u);
}

TEST_F(GitopsCommands, HelpShowsTheFlagsOfEachCommand) {
  struct Case {
    Args args;
    const char* text;
  } cases[] = {
      {{"create", "pipeline", "--help"}, "Use this flag to create a pipeline using a YAML file"},
      {{"delete", "ppl", "--help"}, "Use this flag to delete a pipeline using a YAML file"},
      {{"stop", "pipeline", "--help"}, "Job Id of the pipeline. Providing this flag for stopping a particular job"},
      {{"get", "instance", "--help"}, "Job Id. Providing this flag for retrieving particular job details"},
      {{"get", "te", "--help"}, "Name of the pipeline. Providing this flag for filtering trigger-events by pipeline"},
      {{"create", "trigger", "--help"}, "Use this flag to create a trigger using a YAML file"},
      {{"get", "approval", "--help"}, "Instance Id. Providing this flag for instance id"},
      {{"update", "approval", "--help"}, "status. Providing this flag for Approve/Deny an approval"},
      {{"create", "agent", "--help"}, "Download standalone agent files"},
      {{"download", "agent", "--help"}, "Directory to download files to. Default is current directory"},
      {{"create", "repo", "--help"}, "Use this flag to create an repository using a YAML file"},
      {{"update", "ip", "--help"}, "Use this flag to update a infra provisioner using a YAML file"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.args[0] << " " << c.args[1] << r.err;
    EXPECT_THAT(r.out, HasSubstr(c.text)) << c.args[0] << " " << c.args[1];
  }
}

// An agent pool is applied from a file but not deleted from one: the delete walk has no row
// for it, so the document is named and the pool stays on the platform (`delete agentpool`
// deletes it by name).
TEST_F(GitopsCommands, AgentPoolsAreNotDeletedFromAFile) {
  const std::string scope = "/apis/gitops.plexora/v3/projects/alpha";
  const std::string file = Write("pool.yaml", "apiVersion: gitops.plexora/v3\nkind: AgentPool\nmetadata:\n  name: pool1\n"
                                              "  project: alpha\nspec:\n  agents: [a1]\n");
  auto applied = env.Run({"apply", "-f", file});
  ASSERT_EQ(applied.exit_code, 0) << applied.err;
  ASSERT_EQ(Sent("POST").size(), 1u);
  EXPECT_EQ(Sent("POST")[0].path, scope + "/agentpools");
  server.ClearJournal();
  auto r = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("AgentPool pool1: cannot be deleted from a file\n"));
  EXPECT_TRUE(Sent("DELETE").empty());
  auto got = env.Run({"get", "agentpool", "pool1"});
  EXPECT_EQ(got.exit_code, 0) << got.err;
  EXPECT_THAT(got.out, HasSubstr("| pool1 "));
}

TEST_F(GitopsCommands, CurrentKindRoads) {
  const std::string scope = "/apis/gitops.plexora/v3/projects/alpha";
  fakeplatform::PutTypedObject(server, scope, "agentpools", "pool1",
                               {{"apiVersion", "gitops.plexora/v3"},
                                {"kind", "AgentPool"},
                                {"metadata", {{"name", "pool1"}, {"project", "alpha"}}},
                                {"spec", {{"agents", {"a1", "a2"}}}},
                                {"status", {{"healthyAgents", {"a1"}}}}});
  const Json stage_a = {{"name", "a"}, {"type", "Approval"}, {"config", Json::object()}, {"next", Json::array({Json{{"name", "b"}}})}};
  const Json stage_b = {
      {"name", "b"}, {"type", "DeployWorkload"}, {"config", Json::object()}, {"next", Json::array({Json{{"name", "c"}}, Json{{"name", "d"}}})}};
  fakeplatform::PutTypedObject(server, scope, "pipelines", "flow",
                               {{"apiVersion", "gitops.plexora/v3"},
                                {"kind", "Pipeline"},
                                {"metadata", {{"name", "flow"}, {"project", "alpha"}}},
                                {"spec", {{"active", true}, {"stages", Json::array({stage_a, stage_b})}}}});
  Write("ag.yaml", "apiVersion: gitops.plexora/v3\nkind: Agent\nmetadata:\n  name: k1\n  project: alpha\n"
                   "spec:\n  type: Cluster\n");
  Write("flow.yaml", "apiVersion: gitops.plexora/v3\nkind: Pipeline\nmetadata:\n  name: demo\n  project: alpha\n");
  RunGitopsCases(*this, {
      // A cluster agent is applied and nothing is downloaded.
      {{"create", "agent", "-f", "ag.yaml", "--download"}, {"POST " + scope + "/agents"}, {}},
      {{"create", "agent", "-f", "ag.yaml", "x"}, {}, {},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n", 1},
      {{"create", "agent", "-f", "ag.yaml", "--download", "--output-dir", "missing"}, {}, {},
       "testFile missing does not exist", 1},
      {{"get", "agentpool"}, {"GET " + scope + "/agentpools?offset=0"}, {"| pool1 ", "| a1 ", "| a2 "}},
      {{"delete", "agentpool", "pool1"}, {"DELETE " + scope + "/agentpools/pool1"}, {}},
      {{"get", "pipeline", "--v3"}, {"GET " + scope + "/pipelines?offset=0"},
       {"| flow ", "| true ", "a:Approval, b:DeployWorkload", "a:b, b:c, b:d"}},
      // The current kind's delete by file takes the REST road in the document's project.
      {{"delete", "pipeline", "--v3", "-f", "flow.yaml"}, {kPipelineListCall, std::string("DELETE ") + kPipelinesPath + "/demo"},
       {}},
  });
  EXPECT_FALSE(server.Get("rest:pipeline/p1/demo").has_value());
}

// Records that hold secrets, on both roads: whatever form a get prints them in (table, JSON,
// YAML; one record or the list), no secret value is shown, while what is not secret is.
TEST_F(GitopsCommands, NoSecretInAnyPrintedForm) {
  const std::string integrations = "/apis/integrations.plexora/v3/projects/alpha";
  const std::string gitops = "/apis/gitops.plexora/v3/projects/alpha";
  fakeplatform::PutDeliveryObject(
      server, "repository", "p1", "r-pass",
      {{"metadata", {{"name", "r-pass"}}},
       {"spec", {{"repositoryType", "GitRepository"}, {"endpoint", "https://git.example.com/pass"},
                 {"credentialType", "UserPassCredential"},
                 {"credentials", {{"userPass", {{"username", "bot"}, {"password", "pass-s3cret"},
                                                {"clientCertKey", "certkey-s3cret"}}}}}}}});
  fakeplatform::PutDeliveryObject(
      server, "repository", "p1", "r-ssh",
      {{"metadata", {{"name", "r-ssh"}}},
       {"spec", {{"repositoryType", "GitRepository"}, {"endpoint", "git@git.example.com:ssh"},
                 {"credentialType", "SSHCredential"}, {"credentials", {{"ssh", {{"sshPrivateKey", "ssh-s3cret"}}}}}}}});
  fakeplatform::PutGitopsObject(
      server, "trigger", "p1", "t-hook",
      {{"metadata", {{"name", "t-hook"}}},
       {"spec", {{"triggerType", "WebhookTrigger"}, {"pipelineRef", "demo"}, {"repositoryRef", "r-pass"}}},
       {"status", {{"extra", {{"webHook", {{"webHookURL", "https://hooks.example/t"}, {"webHookSecret", "hook-s3cret"}}}}}}}});
  fakeplatform::PutTypedObject(
      server, integrations, "repositories", "r-v3",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "Repository"},
       {"metadata", {{"name", "r-v3"}, {"project", "alpha"}}},
       {"spec", {{"type", "Git"}, {"endpoint", "https://git.example.com/v3"},
                 {"credentials", {{"username", "bot"}, {"password", "v3pass-s3cret"}}}}},
       {"status", {{"webhookConfig", {{"webhookURL", "https://hooks.example/v3"}, {"webhookSecret", "v3hook-s3cret"}}}}}});
  fakeplatform::PutTypedObject(
      server, gitops, "pipelines", "flow",
      {{"apiVersion", "gitops.plexora/v3"},
       {"kind", "Pipeline"},
       {"metadata", {{"name", "flow"}, {"project", "alpha"}}},
       {"spec", {{"active", true}}},
       {"status", {{"extra", {{"data", {{"triggers", Json::array({{{"name", "push"},
                                                                  {"webhookURL", "https://hooks.example/p"},
                                                                  {"webhookSecret", "pipe-s3cret"}}})}}}}}}}});
  fakeplatform::PutTypedObject(
      server, gitops, "infraprovisioners", "tf-v3",
      {{"apiVersion", "gitops.plexora/v3"},
       {"kind", "InfraProvisioner"},
       {"metadata", {{"name", "tf-v3"}, {"project", "alpha"}}},
       {"spec", {{"type", "Terraform"}, {"repository", "infra-repo"},
                 {"config", {{"inputVars", Json::array({{{"key", "token"}, {"value", "tf-s3cret"}, {"type", "Secure"}},
                                                        {{"key", "region"}, {"value", "eu-plain"}, {"type", "Plain"}}})}}}}}});
  const std::vector<std::string> secrets{"pass-s3cret", "certkey-s3cret", "ssh-s3cret",  "hook-s3cret",
                                         "v3pass-s3cret", "v3hook-s3cret", "pipe-s3cret", "tf-s3cret"};
  struct Case {
    Args get;    // the get of one record
    Args list;   // the get of its list
    std::string shown;               // a value of the record that is no secret
    std::string masked = "[redacted]";  // what stands in for a secret
  };
  const Case cases[] = {
      {{"get", "repository", "r-pass"}, {"get", "repository"}, "https://git.example.com/pass"},
      {{"get", "repository", "r-ssh"}, {"get", "repository"}, "git@git.example.com:ssh"},
      {{"get", "trigger", "t-hook"}, {"get", "trigger"}, "https://hooks.example/t"},
      {{"get", "repository", "r-v3", "--v3"}, {"get", "repository", "--v3"}, "https://hooks.example/v3"},
      {{"get", "pipeline", "flow", "--v3"}, {"get", "pipeline", "--v3"}, "https://hooks.example/p"},
      {{"get", "infraprovisioner", "tf-v3", "--v3"}, {"get", "infraprovisioner", "--v3"}, "eu-plain", "********"},
  };
  for (const Case& c : cases) {
    for (const auto& base : {c.get, c.list}) {
      for (const std::vector<std::string>& form : {std::vector<std::string>{}, {"-o", "json"}, {"-o", "yaml"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), form.begin(), form.end());
        SCOPED_TRACE(testing::PrintToString(args));
        auto r = env.Run(args);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_FALSE(r.out.empty());
        for (const std::string& secret : secrets) EXPECT_THAT(r.out + r.err, Not(HasSubstr(secret)));
        // A record printed whole still shows what is not secret, and where a secret was.
        if (!form.empty() && &base == &c.get) {
          EXPECT_THAT(r.out, HasSubstr(c.shown));
          EXPECT_THAT(r.out, HasSubstr(c.masked));
        }
      }
    }
  }
  // The platform keeps the secrets: only what is printed is masked.
  EXPECT_EQ(server.Get("rest:repository/p1/r-pass").value_or(Json())["spec"]["credentials"]["userPass"]["password"],
            "pass-s3cret");
}

// A record printed whole shows its secrets masked. That printout applied again as it is would
// store the mask text as the secret: each kind whose get masks is refused before any request,
// with the field that holds the mask, and counted as a failed document.
TEST_F(GitopsCommands, PrintedMasksAreNotAppliedBack) {
  fakeplatform::InstallEnvironmentRoad(server, "test-api-key");
  const std::string integrations = "/apis/integrations.plexora/v3/projects/alpha";
  const std::string gitops = "/apis/gitops.plexora/v3/projects/alpha";
  fakeplatform::PutTypedObject(
      server, integrations, "repositories", "r-v3",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "Repository"},
       {"metadata", {{"name", "r-v3"}, {"project", "alpha"}}},
       {"spec", {{"type", "Git"}, {"endpoint", "https://git.example.com/v3"},
                 {"credentials", {{"username", "bot"}, {"password", "v3pass-s3cret"}}}}}});
  fakeplatform::PutTypedObject(
      server, integrations, "containerregistries", "reg1",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "ContainerRegistry"},
       {"metadata", {{"name", "reg1"}, {"project", "alpha"}}},
       {"spec", {{"provider", "DockerHub"}, {"endpoint", "docker.io"},
                 {"credentials", {{"username", "bob"}, {"password", "reg-s3cret"}}}}}});
  fakeplatform::PutTypedObject(
      server, gitops, "infraprovisioners", "tf-v3",
      {{"apiVersion", "gitops.plexora/v3"},
       {"kind", "InfraProvisioner"},
       {"metadata", {{"name", "tf-v3"}, {"project", "alpha"}}},
       {"spec", {{"type", "Terraform"}, {"repository", "infra-repo"},
                 {"config", {{"inputVars", Json::array({{{"key", "region"}, {"value", "eu-plain"}, {"type", "Plain"}},
                                                        {{"key", "token"}, {"value", "tf-s3cret"}, {"type", "Secure"}}})}}}}}});
  fakeplatform::PutTypedObject(
      server, integrations, "secretstores", "vs1",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "SecretStore"},
       {"metadata", {{"name", "vs1"}, {"project", "alpha"}}},
       {"spec", {{"provider", "Vault"},
                 {"config", {{"vault", {{"host", "https://vault.example"},
                                        {"clusters", Json::array({{{"clusterName", "c1"}}})}}}}}}},
       {"status", {{"extra", {{"data", {{"vault", {{"clusters", Json::array({{{"clusterName", "c1"},
                                                                               {"tokenReviewerJWT", "jwt-s3cret"}}})}}}}}}}}}});
  fakeplatform::PutTypedObject(
      server, "/apis/eaas.zenthal/v1/projects/alpha", "drivers", "d-http",
      {{"apiVersion", "eaas.zenthal/v1"},
       {"kind", "Driver"},
       {"metadata", {{"name", "d-http"}, {"project", "alpha"}}},
       {"spec", {{"config", {{"type", "http"}, {"http", {{"endpoint", "https://hook.example"},
                                                         {"headers", {{"Authorization", "hdr-s3cret"}}}}}}}}}});
  struct Case {
    Args get;  // the get of one record, without its output form
    std::string refusal;           // the line its printout is refused with
    std::vector<std::string> forms = {"yaml", "json"};
  };
  const auto refused = [](const std::string& what, const std::string& field) {
    return what + ": " + field + " holds a masked value; give the secret itself";
  };
  const Case cases[] = {
      {{"get", "repository", "r-v3", "--v3"}, refused("Repository r-v3", "spec.credentials.password")},
      // Its YAML form is the record's own printout, which an apply cannot read as it is.
      {{"get", "container-registry", "reg1"}, refused("ContainerRegistry reg1", "spec.credentials.password"), {"json"}},
      {{"get", "infraprovisioner", "tf-v3", "--v3"}, refused("InfraProvisioner tf-v3", "spec.config.inputVars.1.value")},
      {{"get", "secretstore", "vs1"}, refused("SecretStore vs1", "status.extra.data.vault.clusters.0.tokenReviewerJWT")},
      {{"get", "driver", "d-http"}, refused("Driver d-http", "spec.config.http.headers.Authorization")},
  };
  for (const Case& c : cases) {
    for (const std::string& form : c.forms) {
      std::vector<std::string> get = c.get;
      get.insert(get.end(), {"-o", form});
      SCOPED_TRACE(testing::PrintToString(get));
      auto printed = env.Run(get);
      ASSERT_EQ(printed.exit_code, 0) << printed.err;
      const std::string file = Write("printed.yaml", printed.out);
      server.ClearJournal();
      auto r = env.Run({"apply", "-f", file});
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_THAT(r.err, HasSubstr(c.refusal + "\n")) << printed.out;
      EXPECT_THAT(r.err, HasSubstr("1 of 1 documents failed"));
      EXPECT_EQ(Calls(), std::vector<std::string>{});
    }
  }
}

// A printout whose mask was replaced by the secret itself applies as any document does; in a
// file with a masked one, the others apply and the masked one fails the run.
TEST_F(GitopsCommands, MaskedDocumentFailsAloneInItsFile) {
  const std::string integrations = "/apis/integrations.plexora/v3/projects/alpha";
  fakeplatform::PutTypedObject(
      server, integrations, "repositories", "r-v3",
      {{"apiVersion", "integrations.plexora/v3"},
       {"kind", "Repository"},
       {"metadata", {{"name", "r-v3"}, {"project", "alpha"}}},
       {"spec", {{"type", "Git"}, {"endpoint", "https://git.example.com/v3"},
                 {"credentials", {{"username", "bot"}, {"password", "v3pass-s3cret"}}}}}});
  auto printed = env.Run({"get", "repository", "r-v3", "--v3", "-o", "yaml"});
  ASSERT_EQ(printed.exit_code, 0) << printed.err;
  const std::string masked = printed.out;
  const std::string mask = "'********'";
  ASSERT_NE(masked.find(mask), std::string::npos) << masked;
  std::string real = masked;
  real.replace(real.find(mask), mask.size(), "new-s3cret");
  auto renamed = [](std::string text, const std::string& name) {
    const std::string from = "name: r-v3";
    text.replace(text.find(from), from.size(), "name: " + name);
    return text;
  };
  const std::string repositories = "/apis/integrations.plexora/v3/projects/alpha/repositories";

  server.ClearJournal();
  auto r = env.Run({"apply", "-f", Write("real.yaml", real)});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(server.Get("typed:" + repositories + "/r-v3").value_or(Json())["spec"]["credentials"]["password"],
            "new-s3cret");

  server.ClearJournal();
  const std::string mixed = renamed(real, "r-a") + "---\n" + renamed(masked, "r-b") + "---\n" + renamed(real, "r-c");
  r = env.Run({"apply", "-f", Write("mixed.yaml", mixed)});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("Repository r-b: spec.credentials.password holds a masked value; give the secret itself\n"));
  EXPECT_THAT(r.err, HasSubstr("1 of 3 documents failed"));
  for (const std::string name : {"r-a", "r-c"})
    EXPECT_EQ(server.Get("typed:" + repositories + "/" + name).value_or(Json())["spec"]["credentials"]["password"],
              "new-s3cret")
        << name;
  EXPECT_FALSE(server.Get("typed:" + repositories + "/r-b").has_value());
  for (const std::string& call : Calls()) EXPECT_THAT(call, Not(HasSubstr("r-b"))) << call;
}

// Every road that sends a document of a kind whose get masks refuses a printout sent back as
// it is: each current kind's own create and update from a file, the older repository's create,
// update and apply, and the older trigger's create (its status is not sent, but the rule is
// one for every kind). One line, before any request, a failed run.
TEST_F(GitopsCommands, EveryRoadRefusesAPrintedMask) {
  fakeplatform::InstallEnvironmentRoad(server, "test-api-key");
  const std::string integrations = "/apis/integrations.plexora/v3/projects/alpha";
  const std::string gitops = "/apis/gitops.plexora/v3/projects/alpha";
  const std::string eaas = "/apis/eaas.zenthal/v1/projects/alpha";
  auto put = [&](const std::string& scope, const std::string& collection, const std::string& api,
                 const std::string& kind, const std::string& name, Json spec, Json status = nullptr) {
    Json object = {{"apiVersion", api}, {"kind", kind}, {"metadata", {{"name", name}, {"project", "alpha"}}},
                   {"spec", std::move(spec)}};
    if (!status.is_null()) object["status"] = std::move(status);
    fakeplatform::PutTypedObject(server, scope, collection, name, object);
  };
  put(integrations, "repositories", "integrations.plexora/v3", "Repository", "r-v3",
      {{"type", "Git"}, {"endpoint", "https://git.example.com/v3"},
       {"credentials", {{"username", "bot"}, {"password", "v3pass-s3cret"}}}});
  put(integrations, "containerregistries", "integrations.plexora/v3", "ContainerRegistry", "reg1",
      {{"provider", "DockerHub"}, {"endpoint", "docker.io"},
       {"credentials", {{"username", "bob"}, {"password", "reg-s3cret"}}}});
  put(integrations, "secretstores", "integrations.plexora/v3", "SecretStore", "vs1",
      {{"provider", "Vault"},
       {"config", {{"vault", {{"host", "https://vault.example"}, {"clusters", Json::array({{{"clusterName", "c1"}}})}}}}}},
      {{"extra", {{"data", {{"vault", {{"clusters", Json::array({{{"clusterName", "c1"},
                                                                  {"tokenReviewerJWT", "jwt-s3cret"}}})}}}}}}}});
  put(gitops, "infraprovisioners", "gitops.plexora/v3", "InfraProvisioner", "tf-v3",
      {{"type", "Terraform"}, {"repository", "infra-repo"},
       {"config", {{"inputVars", Json::array({{{"key", "region"}, {"value", "eu-plain"}, {"type", "Plain"}},
                                              {{"key", "token"}, {"value", "tf-s3cret"}, {"type", "Secure"}}})}}}});
  put(gitops, "pipelines", "gitops.plexora/v3", "Pipeline", "flow", {{"active", true}},
      {{"extra", {{"data", {{"triggers", Json::array({{{"name", "push"}, {"webhookURL", "https://hooks.example/p"},
                                                       {"webhookSecret", "pipe-s3cret"}}})}}}}}});
  put(gitops, "secretgroups", "gitops.plexora/v3", "SecretGroup", "g1",
      {{"secrets", Json::array({{{"secret", "group-s3cret"}, {"filePath", "aws/credentials"}}})}});
  const Json variables = Json::array({{{"name", "v"}, {"value", "var-s3cret"}, {"valueType", "text"},
                                       {"options", {{"sensitive", true}}}}});
  put(eaas, "drivers", "eaas.zenthal/v1", "Driver", "d-http",
      {{"config", {{"type", "http"}, {"http", {{"endpoint", "https://hook.example"},
                                               {"headers", {{"Authorization", "hdr-s3cret"}}}}}}}});
  put(eaas, "workflowhandlers", "eaas.zenthal/v1", "WorkflowHandler", "w-container",
      {{"config", {{"type", "container"}, {"container", {{"image", "alpine"}, {"envVars", {{"TOKEN", "cenv-s3cret"}}}}}}}});
  put(eaas, "configcontexts", "eaas.zenthal/v1", "ConfigContext", "cc", {{"variables", variables}});
  put(eaas, "environmenttemplates", "eaas.zenthal/v1", "EnvironmentTemplate", "et",
      {{"version", "v1"}, {"variables", variables}});
  put(eaas, "resourcetemplates", "eaas.zenthal/v1", "ResourceTemplate", "rt", {{"version", "v1"}, {"variables", variables}});
  put(eaas, "environments", "eaas.zenthal/v1", "Environment", "e", {{"template", {{"name", "t"}}}, {"variables", variables}});

  const auto refused = [](const std::string& what, const std::string& field) {
    return what + ": " + field + " holds a masked value; give the secret itself\n";
  };
  struct Printed {
    Args get;                 // the get of one record, its output form included
    std::vector<std::vector<std::string>> sends;  // the roads that send the file (its path follows)
    std::string refusal;
  };
  const Printed printed[] = {
      {{"get", "repository", "r-v3", "--v3", "-o", "yaml"},
       {{"create", "repository", "--v3", "-f"}, {"update", "repository", "--v3", "-f"}},
       refused("Repository r-v3", "spec.credentials.password")},
      {{"get", "secretstore", "vs1", "-o", "yaml"},
       {{"create", "secretstore", "-f"}, {"update", "secretstore", "-f"}, {"create", "secretstore", "--wait", "-f"}},
       refused("SecretStore vs1", "status.extra.data.vault.clusters.0.tokenReviewerJWT")},
      // Its YAML form is the record's own printout, which no road reads as it is.
      {{"get", "container-registry", "reg1", "-o", "json"},
       {{"create", "container-registry", "reg1", "-f"}, {"update", "container-registry", "reg1", "-f"}},
       refused("ContainerRegistry reg1", "spec.credentials.password")},
      {{"get", "infraprovisioner", "tf-v3", "--v3", "-o", "yaml"},
       {{"create", "infraprovisioner", "--v3", "-f"}, {"update", "infraprovisioner", "--v3", "-f"}},
       refused("InfraProvisioner tf-v3", "spec.config.inputVars.1.value")},
      {{"get", "pipeline", "flow", "--v3", "-o", "yaml"},
       {{"create", "pipeline", "--v3", "-f"}, {"update", "pipeline", "--v3", "-f"}},
       refused("Pipeline flow", "status.extra.data.triggers.0.webhookSecret")},
      {{"get", "secretgroup", "g1", "-o", "yaml"},
       {{"create", "secretgroup", "-f"}, {"update", "secretgroup", "-f"}},
       refused("SecretGroup g1", "spec.secrets.0.secret")},
      {{"get", "driver", "d-http", "-o", "yaml"}, {{"create", "driver", "-f"}},
       refused("Driver d-http", "spec.config.http.headers.Authorization")},
      {{"get", "workflowhandler", "w-container", "-o", "json"}, {{"create", "workflowhandler", "-f"}},
       refused("WorkflowHandler w-container", "spec.config.container.envVars.TOKEN")},
      {{"get", "configcontext", "cc", "-o", "yaml"}, {{"create", "configcontext", "-f"}, {"update", "configcontext", "-f"}},
       refused("ConfigContext cc", "spec.variables.0.value")},
      {{"get", "environmenttemplate", "et", "-o", "yaml"},
       {{"create", "environmenttemplate", "-f"}, {"update", "environmenttemplate", "-f"}},
       refused("EnvironmentTemplate et", "spec.variables.0.value")},
      {{"get", "resourcetemplate", "rt", "-o", "yaml"},
       {{"create", "resourcetemplate", "-f"}, {"update", "resourcetemplate", "-f"}},
       refused("ResourceTemplate rt", "spec.variables.0.value")},
      {{"get", "environment", "e", "-o", "yaml"}, {{"create", "environment", "-f"}, {"update", "environment", "-f"}},
       refused("Environment e", "spec.variables.0.value")},
  };
  for (const Printed& p : printed) {
    auto got = env.Run(p.get);
    ASSERT_EQ(got.exit_code, 0) << testing::PrintToString(p.get) << got.err;
    const std::string file = Write("printed.yaml", got.out);
    for (std::vector<std::string> send : p.sends) {
      send.push_back(file);
      SCOPED_TRACE(testing::PrintToString(send));
      server.ClearJournal();
      auto r = env.Run(send);
      EXPECT_NE(r.exit_code, 0) << r.out << r.err;
      EXPECT_THAT(r.err, HasSubstr(p.refusal)) << got.out;
      EXPECT_EQ(Calls(), std::vector<std::string>{});
    }
  }

  // The older forms: the older get prints "[redacted]" in place of a repository's password and
  // a trigger's webhook secret; a document holding it, or the current get's "********", is
  // refused by each road that sends it.
  for (const std::string mask : {"'[redacted]'", "'********'"}) {
    const std::string repository = Write(
        "older-repository.yaml",
        RepositoryDocument("r1", "  repositoryType: GitRepository\n  endpoint: https://git.example.com/r1\n"
                                 "  credentialType: UserPassCredential\n"
                                 "  credentials: {userPass: {username: bot, password: " + mask + "}}\n"));
    const std::string trigger = Write(
        "older-trigger.yaml",
        TriggerDocument("t1", "  triggerType: WebhookTrigger\n  pipelineRef: demo\n  repositoryRef: repo1\n"
                              "  triggerConfig: {webhook: {configType: Github, payloadType: push}}\n"
                              "  repositoryConfig: {git: {revision: main, paths: [apps/]}}\n"
                              "status: {extra: {webHook: {webHookURL: 'https://hooks.example/t', webHookSecret: " +
                              mask + "}}}\n"));
    const std::string older_repository = refused("Repository r1", "spec.credentials.userPass.password");
    const std::pair<std::vector<std::string>, std::string> sends[] = {
        {{"create", "repository", "-f", repository}, older_repository},
        {{"update", "repository", "-f", repository}, older_repository},
        {{"apply", "-f", repository}, older_repository},
        {{"create", "trigger", "-f", trigger}, refused("Trigger t1", "status.extra.webHook.webHookSecret")},
    };
    for (const auto& [send, refusal] : sends) {
      SCOPED_TRACE(testing::PrintToString(send) + " " + mask);
      server.ClearJournal();
      auto r = env.Run(send);
      EXPECT_NE(r.exit_code, 0) << r.out << r.err;
      EXPECT_THAT(r.err, HasSubstr(refusal));
      EXPECT_EQ(Calls(), std::vector<std::string>{});
    }
  }
  EXPECT_FALSE(server.Get("rest:repository/p1/r1").has_value());
  EXPECT_FALSE(server.Get("rest:trigger/p1/t1").has_value());

  // The same record's password copied from the older printout into a current document is a
  // mask all the same.
  server.ClearJournal();
  auto r = env.Run({"create", "repository", "--v3", "-f",
                    Write("current.yaml", "apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n"
                                          "  name: r-v3\n  project: alpha\nspec:\n  type: Git\n"
                                          "  credentials: {username: bot, password: '[redacted]'}\n")});
  EXPECT_NE(r.exit_code, 0) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr(refused("Repository r-v3", "spec.credentials.password")));
  EXPECT_EQ(Calls(), std::vector<std::string>{});
}

// A real secret, or a text that merely holds a mask text, is sent on the same roads; in an older
// file with a masked document, the others are sent and the masked one alone fails the run.
TEST_F(GitopsCommands, SecretsThatAreNoMaskAreSent) {
  const std::string integrations = "/apis/integrations.plexora/v3/projects/alpha";
  for (const std::string password : {"new-s3cret", "pre********post", "pre[redacted]post"}) {
    SCOPED_TRACE(password);
    const std::string current = Write(
        "current.yaml", "apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n  name: r-v3\n"
                        "  project: alpha\nspec:\n  type: Git\n  endpoint: https://git.example.com/v3\n"
                        "  credentials: {username: bot, password: '" + password + "'}\n");
    auto r = env.Run({"create", "repository", "--v3", "-f", current});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(server.Get("typed:" + integrations + "/repositories/r-v3").value_or(Json())["spec"]["credentials"]["password"],
              password);
    const std::string older = Write(
        "older.yaml", RepositoryDocument("r1", "  repositoryType: GitRepository\n  endpoint: https://git.example.com/r1\n"
                                               "  credentialType: UserPassCredential\n"
                                               "  credentials: {userPass: {username: bot, password: '" + password +
                                               "'}}\n"));
    r = env.Run({"apply", "-f", older});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(server.Get("rest:repository/p1/r1").value_or(Json())["spec"]["credentials"]["userPass"]["password"],
              password);
  }

  auto older = [](const std::string& name, const std::string& password) {
    return RepositoryDocument(name, "  repositoryType: GitRepository\n  endpoint: https://git.example.com/" + name +
                                        "\n  credentialType: UserPassCredential\n"
                                        "  credentials: {userPass: {username: bot, password: '" + password + "'}}\n");
  };
  server.ClearJournal();
  const std::string mixed =
      older("r-a", "a-s3cret") + "---\n" + older("r-b", "[redacted]") + "---\n" + older("r-c", "c-s3cret");
  auto r = env.Run({"apply", "-f", Write("mixed.yaml", mixed)});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("Repository r-b: spec.credentials.userPass.password holds a masked value; give the "
                               "secret itself\n"));
  EXPECT_THAT(r.err, HasSubstr("1 of 3 documents failed"));
  EXPECT_EQ(server.Get("rest:repository/p1/r-a").value_or(Json())["spec"]["credentials"]["userPass"]["password"],
            "a-s3cret");
  EXPECT_EQ(server.Get("rest:repository/p1/r-c").value_or(Json())["spec"]["credentials"]["userPass"]["password"],
            "c-s3cret");
  EXPECT_FALSE(server.Get("rest:repository/p1/r-b").has_value());
  for (const std::string& call : Calls()) EXPECT_THAT(call, Not(HasSubstr("r-b"))) << call;
}

// A name that is "." or ".." would reach another resource on a server that decodes the path
// before it looks the name up: on either road it is refused before any request. (The current
// kinds' road also refuses a name holding "/"; the REST road sends it as one encoded segment.)
TEST_F(GitopsCommands, NamesThatNavigateAreRefusedBeforeAnyRequest) {
  for (const std::string name : {"..", "."}) {
    const std::string refusal = ": a name may not hold \"/\" or be \".\" or \"..\"";
    const std::vector<std::vector<std::string>> runs = {
        {"start", "pipeline", name},
        {"stop", "pipeline", name, "--job-id", "12"},
        {"activate", "pipeline", name},
        {"deactivate", "pipeline", name},
        {"validate", "repository", name},
        {"get", "instance", "--pipeline", name, "--job-id", "12"},
        {"get", "trigger-event", "--pipeline", name, "--job-id", "7"},
        {"get", "pipeline", name, "--v3"},
        {"get", "pipeline", name + "/x", "--v3"},
    };
    for (const auto& args : runs) {
      SCOPED_TRACE(testing::PrintToString(args));
      server.ClearJournal();
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      const std::string named = args[2] == "--pipeline" ? args[3] : args[2];
      EXPECT_THAT(r.err, HasSubstr("invalid name \"" + named + "\"" + refusal));
      EXPECT_EQ(Calls(), std::vector<std::string>{});
    }
  }
}

// Pipelines whose names the platform filled with terminal escapes (retitle, bell, colour,
// clear screen): the table shows them written out, and ordinary text, UTF-8 included, as it
// came.
TEST_F(GitopsCommands, TablesShowControlCharactersEscaped) {
  Json record = DemoPipelineRecord();
  record["metadata"]["displayName"] = "\x1b]0;owned\x07" "evil\x1b[31m";
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "hostile", record);
  record["metadata"]["displayName"] = "caf\xc3\xa9 \x1b[2J";
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "hostile2", record);
  auto r = env.Run({"get", "pipeline"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("| \\x1b]0;owned\\x07evil\\x1b[31m |"));
  EXPECT_THAT(r.out, HasSubstr("| caf\xc3\xa9 \\x1b[2J "));
  EXPECT_THAT(r.out, HasSubstr("Demo pipeline"));
  for (char raw : {'\x1b', '\x07'}) EXPECT_EQ(r.out.find(raw), std::string::npos) << r.out;
}

// Pipelines whose display names hold invisible controls of the direction of text, wide
// characters and an emoji: the table writes the controls out, so a name reads on screen as
// it is (not as a name ending in "exe.pdf"), and measures each name in terminal columns, so
// the column stays in line with the others.
TEST_F(GitopsCommands, TablesShowDirectionControlsEscapedAndWideNamesInLine) {
  Json record = DemoPipelineRecord();
  record["metadata"]["displayName"] = "請求書-\u202Efdp.exe";
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "bidi", record);
  record["metadata"]["displayName"] = "\u2067名前 😀";
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "wide", record);
  auto r = env.Run({"get", "pipeline"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The widest name takes 26 columns (a wide character two, each escape one a byte); the
  // others are padded to it.
  EXPECT_THAT(r.out, HasSubstr("| 請求書-\\xe2\\x80\\xaefdp.exe |")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("| \\xe2\\x81\\xa7名前 😀" + std::string(7, ' ') + " |")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("| Demo pipeline" + std::string(13, ' ') + " |")) << r.out;
  for (const char* raw : {"\u202E", "\u2067"}) EXPECT_EQ(r.out.find(raw), std::string::npos) << r.out;
}

// The pipeline tables on both roads against their golden printouts: several rows, a display
// name long enough to widen its column, non-ASCII text, times in other zones, and a pipeline
// with no status, stages, edges or creation time (empty cells).
TEST_F(GitopsCommands, PipelineTablesPrintUnchanged) {
  Json record = DemoPipelineRecord();
  record["metadata"]["name"] = "release";
  record["metadata"]["displayName"] =
      "Release train for the payments services in every region, with approvals before each step";
  record["metadata"]["createdAt"] = "2023-12-31T23:59:59.5-08:00";
  record["spec"]["stages"] = Json::array({Json{{"name", "build"}, {"stageType", "DeployWorkloadStage"}},
                                          Json{{"name", "approve"}, {"stageType", "ApprovalStage"}},
                                          Json{{"name", "ship"}, {"stageType", "DeployWorkloadTemplateStage"}}});
  record["spec"]["edges"] = Json::array({Json{{"source", "build"}, {"target", "approve"}},
                                         Json{{"source", "approve"}, {"target", "ship"}}});
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "release", record);
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "bare", {{"metadata", {{"name", "bare"}}}});
  record = DemoPipelineRecord();
  record["metadata"]["name"] = "cafe";
  record["metadata"]["displayName"] = "Caf\u00e9 \u00e9t\u00e9 \u65e5\u672c";
  record["metadata"]["createdAt"] = "2024-07-01T00:00:00Z";
  record["status"]["status"] = "Deactivated";
  fakeplatform::PutGitopsObject(server, "pipeline", "p1", "cafe", record);
  ExpectGolden("get_pipeline.table.txt", env.Run({"get", "pipeline"}));

  const std::string scope = "/apis/gitops.plexora/v3/projects/alpha";
  auto stage = [](const char* name, const char* type, std::vector<const char*> next) {
    Json to = Json::array();
    for (const char* n : next) to.push_back(Json{{"name", n}});
    return Json{{"name", name}, {"type", type}, {"config", Json::object()}, {"next", to}};
  };
  fakeplatform::PutTypedObject(
      server, scope, "pipelines", "flow",
      {{"apiVersion", "gitops.plexora/v3"}, {"kind", "Pipeline"},
       {"metadata", {{"name", "flow"}, {"project", "alpha"}}},
       {"spec", {{"active", true},
                 {"stages", Json::array({stage("a", "Approval", {"b"}), stage("b", "DeployWorkload", {"c", "d"}),
                                         stage("c", "DeployWorkloadTemplate", {}), stage("d", "SystemSync", {})})}}}});
  fakeplatform::PutTypedObject(server, scope, "pipelines", "idle",
                               {{"apiVersion", "gitops.plexora/v3"}, {"kind", "Pipeline"},
                                {"metadata", {{"name", "idle"}, {"project", "alpha"}}}, {"spec", Json::object()}});
  fakeplatform::PutTypedObject(
      server, scope, "pipelines", "nightly-rebuild-of-every-workload-in-the-europe-and-asia-regions",
      {{"apiVersion", "gitops.plexora/v3"}, {"kind", "Pipeline"},
       {"metadata", {{"name", "nightly-rebuild-of-every-workload-in-the-europe-and-asia-regions"},
                     {"project", "alpha"}, {"displayName", "R\u00e9g\u00e9n\u00e9ration"}}},
       {"spec", {{"active", false}, {"stages", Json::array({stage("\u00e9tape", "Approval", {})})}}}});
  ExpectGolden("get_pipeline_v3.table.txt", env.Run({"get", "pipeline", "--v3"}));
}

}  // namespace
}  // namespace tkctl::tests::e2e
