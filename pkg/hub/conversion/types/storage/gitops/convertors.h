// The convertor classes of the GitOps storage package, one per kind; each is defined in the
// kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/gitops/gitops.h"
#include "proto/types/hub/gitopspb/agent.rec.h"
#include "proto/types/hub/gitopspb/agent_pool.rec.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"
#include "proto/types/hub/gitopspb/secret_group.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::gitops {

namespace gitopspb = ::tkctl::types::hub::gitopspb;

TK_STORAGE_CONVERTOR(pipelineConvertor, StoragePipeline, gitopspb::Pipeline);
TK_STORAGE_CONVERTOR(infraProvisionerConvertor, InfraProvisionerRecord, gitopspb::InfraProvisioner);
TK_STORAGE_CONVERTOR(agentConvertor, StorageAgent, gitopspb::Agent);
TK_STORAGE_CONVERTOR(agentPoolConvertor, StorageAgentPool, gitopspb::AgentPool);
TK_STORAGE_CONVERTOR(secretGroupConverter, StorageSecretGroup, gitopspb::SecretGroup);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(pipelineConvertor,
               kHubMetaNames,
               "spec.active",
               "spec.edges",
               "spec.shareMode",
               "spec.sharing",
               "spec.stages.next",
               "spec.stages.preConditions",
               "spec.stages.type",
               "spec.stages.variables.type",
               "spec.variables.type",
               "status.projects",
               "status.status");
TK_NOT_CARRIED(infraProvisionerConvertor,
               kHubMetaNames,
               "spec.config.terraform",
               "spec.directoryPath",
               "spec.folderPath",
               "spec.gitRepository",
               "spec.gitRevision",
               "spec.repository",
               "spec.revision",
               "spec.terraform");
TK_NOT_CARRIED(agentConvertor,
               kHubMetaNames,
               "spec.cluster",
               "spec.clusterName",
               "spec.config",  // none for none
               "spec.shareMode",
               "spec.sharing",
               "spec.type",
               "status");  // condensed from the conditions and the health
TK_NOT_CARRIED(agentPoolConvertor,
               kHubMetaNames,
               "metadata.createdAt",
               "spec.shareMode",
               "spec.sharing",
               "status.activeAgents",  // emptied when the hub has no status
               "status.healthyAgents",  // the same
               "status.projects");
TK_NOT_CARRIED(secretGroupConverter,
               kHubMetaNames);

// The registered convertors, in registration order.
using Registered = SpokeRows<pipelineConvertor,
                              infraProvisionerConvertor,
                              agentConvertor,
                              agentPoolConvertor,
                              secretGroupConverter>;

}  // namespace tkctl::hub::storage::gitops
