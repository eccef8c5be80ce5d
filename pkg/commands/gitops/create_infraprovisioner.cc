// `create infraprovisioner -f <file>`: an older provisioner document created; with --v3 a
// current-kind provisioner applied.
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/document.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// The sample document the missing-file message shows.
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

class CreateInfraProvisionerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create a infra provisioner using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a infra provisioner. ",
                       kInfraProvisionerSample);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (V3Given(cmd)) return ::tkctl::infraprovisioner::InfraProvisionerV3Apply(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    return ::tkctl::infraprovisioner::SendInfraProvisionerDocument(cfg, cfg.ProjectID, *bytes, true,
                                                                   cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(CreateInfraProvisionerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
