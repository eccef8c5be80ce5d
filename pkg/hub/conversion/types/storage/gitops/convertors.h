// The convertor classes of the GitOps storage package, one per kind; each is defined in the
// kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/gitops/gitops.h"
#include "proto/types/hub/gitopspb/agent.rec.h"
#include "proto/types/hub/gitopspb/agent_pool.rec.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"
#include "proto/types/hub/gitopspb/secret_group.rec.h"

namespace tkctl::hub::storage::gitops {

namespace gitopspb = ::tkctl::types::hub::gitopspb;

class pipelineConvertor final : public StorageConvertor<StoragePipeline, gitopspb::Pipeline> {
 protected:
  Result<void> To(gitopspb::Pipeline& hub, StoragePipeline& stored) override;
  Result<void> From(const gitopspb::Pipeline& hub, StoragePipeline& stored) override;
};

class infraProvisionerConvertor final
    : public StorageConvertor<InfraProvisionerRecord, gitopspb::InfraProvisioner> {
 protected:
  Result<void> To(gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& stored) override;
  Result<void> From(const gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& stored) override;
};

class agentConvertor final : public StorageConvertor<StorageAgent, gitopspb::Agent> {
 protected:
  Result<void> To(gitopspb::Agent& hub, StorageAgent& stored) override;
  Result<void> From(const gitopspb::Agent& hub, StorageAgent& stored) override;
};

class agentPoolConvertor final : public StorageConvertor<StorageAgentPool, gitopspb::AgentPool> {
 protected:
  Result<void> To(gitopspb::AgentPool& hub, StorageAgentPool& stored) override;
  Result<void> From(const gitopspb::AgentPool& hub, StorageAgentPool& stored) override;
};

class secretGroupConverter final : public StorageConvertor<StorageSecretGroup, gitopspb::SecretGroup> {
 protected:
  Result<void> To(gitopspb::SecretGroup& hub, StorageSecretGroup& stored) override;
  Result<void> From(const gitopspb::SecretGroup& hub, StorageSecretGroup& stored) override;
};

}  // namespace tkctl::hub::storage::gitops
