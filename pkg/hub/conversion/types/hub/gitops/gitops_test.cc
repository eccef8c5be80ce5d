// The GitOps group's kinds on the hub road: registered in the schemes, documents through the
// YAML and JSON codecs, and their companion operations (checked sharing, a pool's status and
// audit details, a provisioner's sealed secret and secret variables).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/hub/gitops/hooks.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::gitops {
namespace {

using hub::testing::RecordingHydrator;

// InfraProvisioner is the one kind listed with false. The flag belongs to the kind, so a row
// copied from its neighbour may carry the wrong value.
TEST(GitopsScheme, KindsRegisteredPerProject) {
  hub::testing::ExpectRegisteredKinds({"gitops", "plexora", "v3"}, {{"Agent", true},
                                                                   {"AgentPool", true},
                                                                   {"InfraProvisioner", false},
                                                                   {"SecretGroup", true},
                                                                   {"Pipeline", true}});
}

// Each row holds a kind, its YAML text and the JSON expected for the same document. The JSON has
// its own key order, not that of the YAML: the Pipeline's "active" comes first under spec in the
// YAML but last in the JSON, and the Agent's "concurrency" moves behind "kubernetes" and
// "environment". Values of Secure variables stand unchanged in both texts, since sealing is left
// to the secret visitors tested further down.
const hub::testing::KindDocument kDocuments[] = {
    {"Agent", R"(apiVersion: gitops.plexora/v3
kind: Agent
metadata:
  name: agent-1
  project: p1
spec:
  type: Cluster
  cluster:
    name: c1
  active: true
  config:
    concurrency: 50
    environment:
      numWorkers: 10
    kubernetes:
      limits: {cpu: 500m, memory: 1Gi}
      nodeSelector: {pool: gitops}
      tolerations:
      - key: dedicated
        operator: Equal
        value: gitops
        effect: NoSchedule
)",
     R"({"apiVersion":"gitops.plexora/v3","kind":"Agent","metadata":{"name":"agent-1","project":"p1"},)"
     R"("spec":{"type":"Cluster","cluster":{"name":"c1"},"active":true,"config":{"kubernetes":{"limits":)"
     R"({"cpu":"500m","memory":"1Gi"},"nodeSelector":{"pool":"gitops"},"tolerations":[{"key":"dedicated",)"
     R"("operator":"Equal","value":"gitops","effect":"NoSchedule"}]},"environment":{"numWorkers":10},"concurrency":50}}})"},
    {"AgentPool", R"(apiVersion: gitops.plexora/v3
kind: AgentPool
metadata:
  name: pool
spec:
  agents: [agent-1, agent-2]
status:
  healthyAgents: [agent-1]
  commonStatus:
    reason: ok
)",
     R"({"apiVersion":"gitops.plexora/v3","kind":"AgentPool","metadata":{"name":"pool"},)"
     R"("spec":{"agents":["agent-1","agent-2"]},"status":{"healthyAgents":["agent-1"],"commonStatus":{"reason":"ok"}}})"},
    {"InfraProvisioner", R"(apiVersion: gitops.plexora/v3
kind: InfraProvisioner
metadata:
  name: vpc
spec:
  type: Terraform
  repository: infra
  revision: main
  folder:
    name: vpc/
  config:
    version: 1.5.7
    inputVars:
    - key: region
      value: eu-west-1
      type: Plain
    - key: db_password
      value: hunter2
      type: Secure
)",
     R"({"apiVersion":"gitops.plexora/v3","kind":"InfraProvisioner","metadata":{"name":"vpc"},)"
     R"("spec":{"type":"Terraform","repository":"infra","revision":"main","folder":{"name":"vpc/"},)"
     R"("config":{"version":"1.5.7","inputVars":[{"key":"region","value":"eu-west-1","type":"Plain"},)"
     R"({"key":"db_password","value":"hunter2","type":"Secure"}]}}})"},
    {"Pipeline", R"(apiVersion: gitops.plexora/v3
kind: Pipeline
metadata:
  name: release
  project: p1
spec:
  active: true
  stages:
  - name: approve
    type: Approval
    config:
      type: Email
      approvers:
      - userName: lead@example.invalid
    next:
    - name: infra
  - name: infra
    type: InfraProvisioner
    config:
      type: Terraform
      provisioner: vpc
      action:
        action: Apply
        inputVars:
        - key: db_password
          value: hunter2
          type: Secure
  triggers:
  - type: Webhook
    name: push
    config:
      repo:
        repository: infra
        revision: main
)",
     R"({"apiVersion":"gitops.plexora/v3","kind":"Pipeline","metadata":{"name":"release","project":"p1"},)"
     R"("spec":{"stages":[{"name":"approve","type":"Approval","config":{"type":"Email","approvers":)"
     R"([{"userName":"lead@example.invalid"}]},"next":[{"name":"infra"}]},{"name":"infra","type":"InfraProvisioner",)"
     R"("config":{"type":"Terraform","provisioner":"vpc","action":{"action":"Apply","inputVars":[{"key":"db_password",)"
     R"("value":"hunter2","type":"Secure"}]}}}],"triggers":[{"type":"Webhook","name":"push","config":{"repo":)"
     R"({"repository":"infra","revision":"main"}}}],"active":true}})"},
};

TEST(GitopsCodec, DocumentsThroughYamlAndJson) {
  for (const auto& d : kDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// A toleration's text is kept as the bytes it came in (the Kubernetes records' rule), so a byte
// in it that is not UTF-8 reaches the writers: both codecs write it as U+FFFD, as they write the
// agent's own texts, and the text they wrote reads back and is written again the same.
TEST(GitopsCodec, ABadByteOfAKeptTextIsWrittenAsTheReplacementCharacter) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  // The bad byte sits in an ordinary literal between the raw ones, because a raw literal would
  // keep \x98 as four characters. 0x98 is a UTF-8 continuation byte, so after "p", or alone, it
  // forms no valid character. It is placed once in a map value and once in a list item, to cover
  // both shapes.
  const std::string doc =
      R"({"apiVersion":"gitops.plexora/v3","kind":"Agent","metadata":{"name":"a"},"spec":{"type":"Cluster",)"
      R"("config":{"kubernetes":{"nodeSelector":{"pool":"p)" "\x98" R"("},"tolerations":[{"value":")" "\x98" R"("}]}}}})";
  // The bytes ef bf bd are the UTF-8 form of U+FFFD, so each single bad byte grows to three bytes
  // while the text around it stays the same.
  const std::string want_json =
      R"({"apiVersion":"gitops.plexora/v3","kind":"Agent","metadata":{"name":"a"},"spec":{"type":"Cluster",)"
      R"("config":{"kubernetes":{"nodeSelector":{"pool":"p)" "\xef\xbf\xbd" R"("},"tolerations":[{"value":")"
      "\xef\xbf\xbd" R"("}]}}}})";
  // The YAML writer puts "config" before "type", the reverse of the JSON above, so the two
  // expected texts cannot be derived from each other by changing the syntax alone.
  const std::string want_yaml =
      "apiVersion: gitops.plexora/v3\nkind: Agent\nmetadata:\n  name: a\nspec:\n  config:\n    kubernetes:\n"
      "      nodeSelector:\n        pool: p\xef\xbf\xbd\n      tolerations:\n      - value: \xef\xbf\xbd\n  type: Cluster\n";
  // Decoding has to accept the bad byte; the replacement is expected from the writers, not as a
  // read error.
  auto read = json->Decode(doc);
  ASSERT_TRUE(read) << read.error().Text();
  // Both writers start from the same decoded hub, so encoding with the first must leave it fit for
  // the second.
  for (const auto& [writer, want] : {std::pair{json.get(), want_json}, std::pair{yaml.get(), want_yaml}}) {
    auto written = writer->Encode(**read, {});
    ASSERT_TRUE(written) << written.error().Text();
    EXPECT_EQ(*written, want);
    // The text is read back by the codec that wrote it. U+FFFD is itself valid UTF-8, so the
    // second write has nothing left to replace and must equal the first.
    auto back = writer->Decode(*written);
    ASSERT_TRUE(back) << back.error().Text();
    auto again = writer->Encode(**back, {});
    ASSERT_TRUE(again) << again.error().Text();
    EXPECT_EQ(*again, want);
  }
}

// Covers two sides of the sharing rule: a project list without "enabled" is refused, and an
// enabled list is resolved project by project. The pool's status accessors are checked at the end.
TEST(GitopsCompanions, CheckedSharingOfAgentsAndPools) {
  Agent agent;
  ASSERT_TRUE(agent.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"projects":[{"name":"p2"}]}}})", {}));
  // Only the hub's own project p1 was resolved; the refusal came before p2 reached the resolver.
  EXPECT_EQ(hub::testing::ExpectSharingListRefused(agent).calls, std::vector<std::string>{"p1"});

  AgentPool pool;
  ASSERT_TRUE(pool.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":true,"projects":[{"name":"*"},{"name":"p3"}]}}})", {}));
  RecordingHydrator h2;
  ASSERT_TRUE(pool.HydrateProject(h2.Fn()));
  // The wildcard "*" names no single project, so it is skipped and the calls are p1, then p3.
  EXPECT_EQ(h2.calls, (std::vector<std::string>{"p1", "p3"}));

  // The status is reached through the base interface. The reference stays bound to the same pool,
  // so it also sees what the next ReadJson brings in.
  HubStatus& status = pool;
  // No status has been read yet, and callers get a null pointer for that, so they must test it
  // before use.
  EXPECT_EQ(status.DigestedStatus(), nullptr);
  ASSERT_TRUE(pool.ReadJson(R"({"status":{"activeAgents":["a"],"commonStatus":{"reason":"ok"}}})", {}));
  ASSERT_NE(status.DigestedStatus(), nullptr);
  EXPECT_EQ(status.DigestedStatus()->reason, "ok");
  // Resetting drops the whole status record, including activeAgents, and not just the digested
  // part.
  status.ResetStatus();
  EXPECT_FALSE(pool.status);
}


// The error pointer selects the event: null gives the success type and message, and a set error
// gives the failure ones.
TEST(GitopsCompanions, AgentPoolAuditDetails) {
  hub::testing::TestAuditScope scope("pool-a", "p1");
  utils::Error failed("boom");
  const struct {
    std::vector<AuditEventDetail> got;
    const char* type;
    const char* message;
  } cases[] = {
      {AgentPool::GetAuditApplyDetails(scope, nullptr), "agentpool.apply.success", "Agent Pool pool-a applied"},
      {AgentPool::GetAuditApplyDetails(scope, &failed), "agentpool.apply.failure", "Agent Pool pool-a apply failed"},
      {AgentPool::GetAuditDeleteDetails(scope, nullptr), "agentpool.delete.success", "Agent Pool pool-a deleted"},
      {AgentPool::GetAuditDeleteDetails(scope, &failed), "agentpool.delete.failure", "Agent Pool pool-a delete failed"},
  };
  for (const auto& c : cases) {
    // The size is asserted first because the checks below index element 0.
    ASSERT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0].EventType, c.type);
    EXPECT_EQ(c.got[0].Detail.Message, c.message);
    // Success and failure carry the same metadata, the name and project of the scope. The error's
    // own text, "boom", appears neither here nor in the message.
    EXPECT_EQ(c.got[0].Detail.Meta, (std::map<std::string, std::string>{{"name", "pool-a"}, {"project", "p1"}}));
  }
  EXPECT_TRUE(AgentPool::GetAuditExtDetails("/anything", "", scope, nullptr).empty());
}

// A secret visitor that lists "<field>=<secret>" in `seen` and leaves `replacement`, if there is
// one, in place of each secret.
SecretVisitor Listing(std::vector<std::string>& seen, std::optional<std::string> replacement = std::nullopt) {
  // The visitor owns its replacement but refers to the caller's vector, so that vector must
  // outlive it. An optional is used so that an empty replacement can be told from none at all.
  return [&seen, replacement = std::move(replacement)](SecretField& f) -> utils::Result<void> {
    // Recorded before the overwrite below, so the list shows the original secret even when it is
    // replaced.
    seen.push_back(f.FieldName + "=" + f.Secret);
    if (replacement) f.Secret = *replacement;
    return {};
  };
}

// The type is matched without regard to case: "Secure", "secure" and "SECURE" all count as secret,
// and the Plain variable B is passed over.
TEST(GitopsCompanions, ProvisionerSecretVariablesInAnyLetterCase) {
  InfraProvisioner p;
  ASSERT_TRUE(p.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"type":"Terraform","config":{)"
                         R"("inputVars":[{"key":"A","value":"a","type":"Secure"},{"key":"B","value":"b","type":"Plain"}],)"
                         R"("envVars":[{"key":"C","value":"c","type":"secure"}],"backendVars":[{"key":"D","type":"SECURE"}]}}})",
                         {}));
  std::vector<std::string> paths;
  ASSERT_TRUE(p.VisitSecretField(Listing(paths, "x")));
  // The order is inputVars, envVars, backendVars. D was given no value and is still visited, with
  // an empty secret.
  EXPECT_EQ(paths, (std::vector<std::string>{"config.inputVars.A=a", "config.envVars.C=c", "config.backendVars.D="}));
  // The visitor's change lands in the spec itself, which is how a secret gets replaced in place.
  EXPECT_EQ(p.spec->terraform->inputVars[0].value, "x");
  EXPECT_EQ(p.spec->terraform->inputVars[1].value, "b");

  int calls = 0;
  // The first error ends the walk and comes back unwrapped: three variables are secret, yet the
  // visitor is called once.
  auto r = p.VisitSecretField(hub::testing::Refusing(calls, "refused"));
  EXPECT_EQ(r.error().Text(), "refused");
  EXPECT_EQ(calls, 1);

  // Secrets in the spec are not artifacts; the list stays empty until a sealed secret is stored.
  EXPECT_TRUE(p.ArtifactList()->empty());
  EXPECT_EQ(p.ArtifactGet("s").error().Text(), "artifact not found 's'");
  // Storing under a new name creates the artifact, unlike the fake hub's ArtifactSet, which needs
  // an existing entry.
  ASSERT_TRUE(p.SetSealedSecret("s", "sealed"));
  EXPECT_EQ(*p.ArtifactGet("s"), "sealed");
  RecordingHydrator h;
  ASSERT_TRUE(p.HydrateProject(h.Fn()));
  EXPECT_EQ(h.calls, std::vector<std::string>{"p1"});
}

// Walks a pipeline with one stage that holds secrets and two that must be passed over without an
// error: a Terraform stage whose action is null and an Approval stage with an empty config.
TEST(GitopsCompanions, PipelineSecretsOfItsTerraformStages) {
  Pipeline p;
  ASSERT_TRUE(p.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":false,"projects":[{"name":"p2"}]},)"
                         R"("stages":[{"name":"tf","type":"InfraProvisioner","config":{"type":"Terraform","action":{)"
                         R"("inputVars":[{"key":"a","value":"1","type":"Plain"},{"key":"b","value":"2","type":"Secure"}],)"
                         R"("envVars":[{"key":"c","value":"3","type":"Secure"}]}}},)"
                         R"({"name":"other","type":"InfraProvisioner","config":{"type":"Terraform","action":null}},)"
                         R"({"name":"ok","type":"Approval","config":{}}],)"
                         R"("variables":[{"name":"v","type":"String","value":"not a secret"}]}})",
                         {}));
  std::vector<std::string> seen;
  ASSERT_TRUE(p.VisitSecretField(Listing(seen)));
  // The path contains the stage's name, here "tf", and then the variable's key. The Plain variable
  // a and the pipeline's own String variable v are not reported.
  EXPECT_EQ(seen, (std::vector<std::string>{"stages.tf.config.action.inputVars.b=2", "stages.tf.config.action.envVars.c=3"}));
  EXPECT_TRUE(p.ArtifactList()->empty());
  ASSERT_TRUE(p.SetSealedSecret("pipeline.yaml", "x"));
  EXPECT_EQ(*p.ArtifactList(), std::vector<std::string>{"pipeline.yaml"});
  RecordingHydrator h;
  ASSERT_TRUE(p.HydrateProject(h.Fn()));
  // The shared project p2 is resolved although sharing is disabled here, whereas the agent above
  // has its list refused.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"p1", "p2"}));
}

// These secrets have no key to be named by, so the path carries their zero-based position in the
// list. Reordering the list therefore changes the field names.
TEST(GitopsCompanions, SecretGroupSecretsByPosition) {
  SecretGroup group;
  ASSERT_TRUE(group.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"secrets":[{"secret":"a","filePath":"aws/credentials"},)"
                             R"({"secret":"b"},{"secret":"c"}]}})",
                             {}));
  std::vector<std::string> seen;
  ASSERT_TRUE(group.VisitSecretField(Listing(seen, "sealed")));
  // The originals are listed although all three are replaced by "sealed" during the same walk.
  EXPECT_EQ(seen, (std::vector<std::string>{"secret.0=a", "secret.1=b", "secret.2=c"}));
  EXPECT_EQ(group.spec->secrets[2].secret, "sealed");
  // Replacing a secret must leave the fields beside it alone.
  EXPECT_EQ(group.spec->secrets[0].filePath, "aws/credentials");
  EXPECT_TRUE(group.ArtifactList()->empty());
  ASSERT_TRUE(group.SetSealedSecret("group.yaml", "x"));
  EXPECT_EQ(*group.ArtifactList(), std::vector<std::string>{"group.yaml"});
  // After the walk each secret's text is "sealed", so finding that word would mean String() prints
  // secrets. The artifact stored above holds "x" and cannot cause a false match.
  EXPECT_EQ(group.String().find("sealed"), std::string::npos) << group.String();
  RecordingHydrator h;
  ASSERT_TRUE(group.HydrateProject(h.Fn()));
  // The group belongs to p1 and shares with no other project, so one call is expected.
  EXPECT_EQ(h.calls, std::vector<std::string>{"p1"});
}

}  // namespace
}  // namespace tkctl::hub::gitops
