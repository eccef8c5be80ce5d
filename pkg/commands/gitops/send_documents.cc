// `create|update pipeline|repository|trigger|infraprovisioner -f <file>`: an older document
// of the kind read from the file, checked and sent (created, or updated, in the project it
// names, else the configured one); with --v3, where the kind has a current form, the
// current-kind document of the file applied instead.
#include <ostream>
#include <string>
#include <string_view>

#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/pipeline/document.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/repository/document.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/gitops/pipeline_sample.h"
#include "pkg/commands/kind_table.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/document.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// The sample document the missing-file message of `create infraprovisioner` shows.
constexpr const char* kInfraProvisionerSample = R"(
---
apiVersion: infra.provisioner.corvane/v2
kind: InfraProvisioner
metadata:
  name: terraform-infra
  displayName: terraform-infra
spec:
  type: Terraform
  gitRepository: terraform-test
  gitRevision: master
  directoryPath: infrastructure-as-code/aws-ec2-instance
  config:
    terraform:
      version: 0.14.0
      inputVars:
      - key: name
        value: test-instance-name
        type: PlainText
      tfvarsFile: aws-ec2.tfvars
      envVars:
      - key: AWS_ACCESS_KEY_ID
        value: mopreltunbivecs
        type: SecureText
      - key: AWS_SECRET_ACCESS_KEY
        value: plumtroxenhavgirbendolmast
        type: SecureText
      backendConfig:
        keyValues:
        - key: address
          value: consul.example.com
          type: PlainText
        - key: path
          value: example_app/terraform_state
          type: PlainText
        - key: scheme
          value: https
          type: PlainText
        file: backend.tfvars
)";

// What the create or update of one kind from a file differs in.
struct DocumentVerbRow {
  std::string_view file_help;  // the help of -f
  std::string_view missing;    // the sentence when -f is missing
  // The sample shown after it; the command's example where there is none.
  const char* sample = nullptr;
  // The debug line "Start [<command> <args>]" before anything else.
  bool log_start = false;
  // The current kind's apply of the file (--v3); none where the kind has no current form.
  utils::Result<void> (*v3)(const context::Call& run, const std::string& path) = nullptr;
  // The older document sent in the configured project (unless it names its own); the
  // result line goes to messages.
  utils::Result<void> (*send)(const config::Config& cfg, std::string_view document, std::ostream& messages);
};

class SendDocumentOptions : public FactoryOptions {
 public:
  SendDocumentOptions(Factory& factory, const DocumentVerbRow& row) : FactoryOptions(factory), row_(row) {}

  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&file_, cmd, std::string(row_.file_help)); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, row_.missing,
                       row_.sample != nullptr ? std::string_view(row_.sample) : std::string_view(cmd.Example));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (row_.log_start) factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (row_.v3 != nullptr && V3Given(cmd)) return row_.v3(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    return row_.send(factory_.Config(), *bytes, factory_.Call(cmd).Err);
  }

 private:
  const DocumentVerbRow& row_;
  std::string file_;
};

// An older document's send in the configured project, as the kind's row names it.
template <auto Send, auto kUse>
utils::Result<void> SendInConfiguredProject(const config::Config& cfg, std::string_view document,
                                            std::ostream& messages) {
  return Send(cfg, cfg.ProjectID, document, kUse, messages);
}

utils::Result<void> ApplyInfraProvisionerFile(const context::Call& run, const std::string& path) {
  return ::tkctl::infraprovisioner::InfraProvisionerV3Apply(run, path);
}

// The members, each the send over its row.
constexpr Named<DocumentVerbRow> kSends[] = {
    {"CreatePipelineOptions",
     {.file_help = "Use this flag to create a pipeline using a YAML file",
      .missing = "please provide config file for creating a pipeline. ",
      .sample = kPipelineSample,
      .v3 = ::tkctl::pipeline::PipelineV3Apply,
      .send = SendInConfiguredProject<::tkctl::pipeline::SendPipelineDocument,
                                      ::tkctl::pipeline::DocumentUse::kCreate>}},
    {"UpdatePipelineOptions",
     {.file_help = "Use this flag to update a pipeline using a YAML file",
      .missing = "please provide config file for creating a pipeline. ",
      .v3 = ::tkctl::pipeline::PipelineV3Apply,
      .send = SendInConfiguredProject<::tkctl::pipeline::SendPipelineDocument,
                                      ::tkctl::pipeline::DocumentUse::kUpdate>}},
    {"CreateRepositoryOptions",
     {.file_help = "Use this flag to create an repository using a YAML file",
      .missing = "please provide config file for creating a repository. ",
      .log_start = true,
      .v3 = ::tkctl::delivery::RepositoryV3Apply,
      .send = SendInConfiguredProject<::tkctl::repository::SendRepositoryDocument,
                                      ::tkctl::repository::RepositoryDocumentUse::kCreate>}},
    {"UpdateRepositoryOptions",
     {.file_help = "Use this flag to update a repository using a YAML file",
      .missing = "please provide config file for creating a repository. ",
      .v3 = ::tkctl::delivery::RepositoryV3Apply,
      .send = SendInConfiguredProject<::tkctl::repository::SendRepositoryDocument,
                                      ::tkctl::repository::RepositoryDocumentUse::kUpdate>}},
    // Triggers have no current form: --v3 changes nothing.
    {"CreateTriggerOptions",
     {.file_help = "Use this flag to create a trigger using a YAML file",
      .missing = "please provide config file for creating a trigger. ",
      .send = SendInConfiguredProject<::tkctl::trigger::SendTriggerDocument,
                                      ::tkctl::trigger::TriggerDocumentUse::kCreate>}},
    {"UpdateTriggerOptions",
     {.file_help = "Use this flag to update a trigger using a YAML file",
      .missing = "please provide config file for updating a trigger. ",
      .send = SendInConfiguredProject<::tkctl::trigger::SendTriggerDocument,
                                      ::tkctl::trigger::TriggerDocumentUse::kUpdate>}},
    // An older provisioner's create prints nothing; its update creates or replaces it.
    {"CreateInfraProvisionerOptions",
     {.file_help = "Use this flag to create a infra provisioner using a YAML file",
      .missing = "please provide config file for creating a infra provisioner. ",
      .sample = kInfraProvisionerSample,
      .v3 = ApplyInfraProvisionerFile,
      .send = SendInConfiguredProject<::tkctl::infraprovisioner::SendInfraProvisionerDocument, true>}},
    {"UpdateInfraProvisionerOptions",
     {.file_help = "Use this flag to update a infra provisioner using a YAML file",
      .missing = "please provide config file for creating a infra provisioner. ",
      .v3 = ApplyInfraProvisionerFile,
      .send = SendInConfiguredProject<::tkctl::infraprovisioner::SendInfraProvisionerDocument, false>}},
};
TKCTL_REGISTER_EACH(SendDocumentOptions, kSends);

}  // namespace
}  // namespace tkctl::commands::gitops
