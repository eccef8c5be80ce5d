// The GitOps group's schema files against protoc (every record, filled, survives both encoders
// and decoders; the embedded descriptors are the compiler's), their registration order, and the
// provisioner spec record's JSON form on a table of cases.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/gitopspb/agent.rec.h"
#include "proto/types/hub/gitopspb/agent_pool.rec.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"
#include "proto/types/hub/gitopspb/secret_group.rec.h"
#include "proto/types/hub/gitopspb/terraform.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::gitopspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

TEST(GitopsSchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  struct SchemaFile {
    const record::FileTable* file;
    // A table of one record from the file, used as the way in to the descriptor embedded for the
    // whole file.
    const record::MessageTable* any;
    const char* path;
    // Counts top-level messages only. The agent file has 10, although its nodeSelector map adds a
    // nested entry type that is registered separately.
    int messages;
    bool kubernetes;  // imports the Kubernetes core file, registered under its module path
  };
  const SchemaFile files[] = {
      {&kFile_terraform, &KeyValue::kTable, "types/hub/gitopspb/terraform.proto", 1, false},
      {&kFile_agent, &Agent::kTable, "types/hub/gitopspb/agent.proto", 10, true},
      {&kFile_agent_pool, &AgentPool::kTable, "types/hub/gitopspb/agent_pool.proto", 4, false},
      {&kFile_infra_provisioner, &InfraProvisioner::kTable, "types/hub/gitopspb/infra_provisioner.proto", 4, false},
      {&kFile_secret_group, &SecretGroup::kTable, "types/hub/gitopspb/secret_group.proto", 4, false},
      {&kFile_pipeline, &Pipeline::kTable, "types/hub/gitopspb/pipeline.proto", 26, false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    // Works from the file's own table, so a record added to the schema is covered without a change
    // here. The count below does have to be updated.
    ts::ExpectEveryRecordAgrees(*f.file, f.path);
    // The agent file imports a Kubernetes file known under two paths, so the helper gets the pair
    // to match them. The other files need no such mapping.
    auto fd = f.kubernetes ? ts::ExpectDescriptorOfSchemaFile(*f.any, f.path, {{"k8s/api/core/v1/generated.proto",
                                                                                "k8s.io/api/core/v1/generated.proto"}})
                           : ts::ExpectDescriptorOfSchemaFile(*f.any, f.path);
    EXPECT_EQ(fd.message_type_size(), f.messages);
  }
}

// Each call lists the names in the order the schema declares them, not alphabetically. Moving a
// message within its schema file therefore means moving its name here.
TEST(GitopsSchema, RecordsRegisteredInDeclarationOrder) {
  const char* pkg = "corvane.hub.types.gitops";
  ts::ExpectRegistration(KeyValue::kTable, pkg, {"KeyValue"}, {});
  // The last list is for the entry types protobuf generates for map fields. nodeSelector is a map,
  // hence NodeSelectorEntry nested in its owner; the other files pass an empty list.
  ts::ExpectRegistration(Agent::kTable, pkg,
                         {"ClusterMeta", "AgentConfig", "AgentConfigEnvironment", "KubernetesLimits", "DockerLimits",
                          "DockerAgentConfig", "KubernetesAgentConfig", "AgentSpec", "Agent", "AgentList"},
                         {"KubernetesAgentConfig.NodeSelectorEntry"});
  ts::ExpectRegistration(AgentPool::kTable, pkg, {"AgentPoolSpec", "AgentPoolStatus", "AgentPool", "AgentPoolList"}, {});
  ts::ExpectRegistration(InfraProvisioner::kTable, pkg,
                         {"TerraformConfig", "InfraProvisionerSpec", "InfraProvisioner", "InfraProvisionerList"}, {});
  ts::ExpectRegistration(Pipeline::kTable, pkg,
                         {"StageSpec", "NextStage", "VariableSpec", "PreConditionSpec", "ApprovalConfig", "Approver",
                          "DeployWorkloadConfig", "DeployWorkloadTemplateConfig", "OverrideTemplate",
                          "InlineOverrideTemplate", "RepoOverrideTemplate", "InfraProvisionerConfig", "AgentMeta",
                          "TerraformInfraAction", "TerraformTarget", "SystemSyncConfig", "SystemSyncRepo",
                          "SystemSyncResource", "Pipeline", "PipelineList", "PipelineSpec", "TriggerSpec",
                          "WebhookTriggerConfig", "CronTriggerConfig", "GitRepoConfig", "HelmRepoConfig"},
                         {});
  ts::ExpectRegistration(SecretGroup::kTable, pkg, {"SecretGroup", "SecretGroupList", "SecretGroupSpec", "Secret"}, {});
}

TEST(GitopsBinary, FilledAgentAndProvisionerReadAsProtocReadsThem) {
  Agent a;
  auto& config = a.spec.emplace().config.emplace();
  // A negative number checks that the sign survives the binary form.
  config.concurrency = -50;
  config.environment.emplace().numWorkers = 10;
  // In protobuf text a map entry appears as a message with key and value, which is how the
  // expected text spells it.
  config.kubernetes.emplace().nodeSelector["pool"] = "gitops";
  // The expected text puts kubernetes before environment and concurrency, though the fields were
  // assigned in the reverse order: assignment order has no effect.
  ts::ExpectProtocAgrees(Agent::kTable, &a, "types/hub/gitopspb/agent.proto",
                         R"(spec { config { kubernetes { nodeSelector { key: "pool" value: "gitops" } } )"
                         R"(environment { numWorkers: 10 } concurrency: -50 } })");
  InfraProvisioner p;
  auto& spec = p.spec.emplace();
  spec.type = "Terraform";
  // The field is folderPath in the schema and in this text, but its JSON key is "folder", as the
  // provisioner spec cases show.
  spec.folderPath.emplace().name = "infra/";
  // The Secure type is carried as ordinary text, and the value beside it is written in the clear
  // in this form.
  spec.terraform.emplace().inputVars.push_back({.key = "k", .value = "v", .type = "Secure"});
  ts::ExpectProtocAgrees(InfraProvisioner::kTable, &p, "types/hub/gitopspb/infra_provisioner.proto",
                         R"(spec { type: "Terraform" folderPath { name: "infra/" } )"
                         R"(terraform { inputVars { key: "k" value: "v" type: "Secure" } } })");
}

TEST(GitopsJson, AgentNumbersAndVariableKeys) {
  Agent a;
  auto& config = a.spec.emplace().config.emplace();
  config.concurrency = 50;
  config.environment.emplace().numWorkers = 10;
  // Environment comes before concurrency even though it was set later, so the key order is the
  // record's own.
  EXPECT_EQ(ts::Write(a), R"({"spec":{"config":{"environment":{"numWorkers":10},"concurrency":50}}})");
  KeyValue only_key;
  only_key.key = "region";
  // Empty value and type are omitted, leaving the key alone.
  EXPECT_EQ(ts::Write(only_key), R"({"key":"region"})");
}

// The type decides how config is read and whether it is written. For Terraform a null config gives
// present, empty settings, written as {}, while a missing config is an error. For Pulumi the
// config is dropped without an error. The key "folderPath" is not recognised, so that row comes
// out as {}.
TEST(InfraProvisionerSpecJson, ConfigChosenByTheType) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"type":"Terraform","repository":"r","revision":"main","folder":{"name":"tf/"},"secret":{"name":"s"},)"
       R"("config":{"version":"1.5","inputVars":[{"key":"a","value":"1","type":"Plain"}],"tfVarsFilePath":{"name":"v.tfvars"},)"
       R"("envVars":[{"key":"TF_LOG","value":"DEBUG"}],"backendVars":[{"key":"bucket","value":"b"}],)"
       R"("backendFilePath":{"name":"backend.tf"},"secretGroups":["g1"]}})",
       R"({"type":"Terraform","repository":"r","revision":"main","folder":{"name":"tf/"},"secret":{"name":"s"},)"
       R"("config":{"version":"1.5","inputVars":[{"key":"a","value":"1","type":"Plain"}],"tfVarsFilePath":{"name":"v.tfvars"},)"
       R"("envVars":[{"key":"TF_LOG","value":"DEBUG"}],"backendVars":[{"key":"bucket","value":"b"}],)"
       R"("backendFilePath":{"name":"backend.tf"},"secretGroups":["g1"]}})"},
      {R"({"type":"Terraform","config":null})", R"({"type":"Terraform","config":{}})"},
      // The type in another letter case keeps its settings.
      {R"({"type":"terraform","config":{"version":"1.6"}})", R"({"type":"terraform","config":{"version":"1.6"}})"},
      {R"({"type":"Pulumi","config":{"version":"1.6"}})", R"({"type":"Pulumi"})"},
      {R"({"folderPath":{"name":"x"}})", R"({})"},
      {R"({"type":"Terraform"})", "error: config: a Terraform provisioner needs its settings"},
      {R"({"type":"Terraform","config":{"version":1}})", "error: json: cannot unmarshal number 1 into Go struct field TerraformConfig.version of type string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // A fresh record for each row keeps settings read by one case from showing up in the next.
    InfraProvisionerSpec s;
    auto r = s.UnmarshalJSON(c.in);
    // A failed parse is turned into "error: " plus its text, so one column of the table can hold
    // either the expected JSON or the expected message.
    EXPECT_EQ(r ? ts::Write(s) : "error: " + r.error().Text(), c.out);
  }
  InfraProvisionerSpec bare;
  bare.type = "Terraform";
  // Absent settings are written as an explicit null. The table shows that the reader accepts this
  // form but refuses a Terraform spec with no config key, so omitting it would produce text that
  // cannot be read back.
  EXPECT_EQ(ts::Write(bare), R"({"type":"Terraform","config":null})");
  InfraProvisionerSpec untyped;
  untyped.terraform.emplace().version = "1.5";
  // Settings without a type are not written at all, because the type governs the writer as well as
  // the reader. Code that fills terraform must also set type, or the settings are lost in JSON.
  EXPECT_EQ(ts::Write(untyped), R"({})");
}

}  // namespace
}  // namespace tkctl::types::hub::gitopspb
