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

TK_STORAGE_CONVERTOR(pipelineConvertor, StoragePipeline, gitopspb::Pipeline);
TK_STORAGE_CONVERTOR(infraProvisionerConvertor, InfraProvisionerRecord, gitopspb::InfraProvisioner);
TK_STORAGE_CONVERTOR(agentConvertor, StorageAgent, gitopspb::Agent);
TK_STORAGE_CONVERTOR(agentPoolConvertor, StorageAgentPool, gitopspb::AgentPool);
TK_STORAGE_CONVERTOR(secretGroupConverter, StorageSecretGroup, gitopspb::SecretGroup);

}  // namespace tkctl::hub::storage::gitops
