// libFuzzer target of the pipeline records' and the pipeline agent messages' decoders (binary
// and JSON): no input may crash them; what decodes writes again to the
// same bytes, and every other writer takes it. Replayed over testdata/fuzz in CTest, whose
// generated/ folder holds a filled record of each type it reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/rpc/agent/agent_infra_provisioner.rec.h"
#include "proto/rpc/agent/agent_metrics.rec.h"
#include "proto/rpc/agent/agent_repository.rec.h"
#include "proto/rpc/agent/health.rec.h"
#include "proto/types/agent/infracmd.rec.h"
#include "proto/types/agent/pipeline_agent.rec.h"
#include "proto/types/pipeline/pipeline.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace p = tkctl::types::pipeline;
namespace a = tkctl::rpc::agent;
namespace at = tkctl::types::agent;

// Records that hold, between them, every record of the family: read from binary, and from JSON.
using BinaryRecords = tkctl::record::Records<
    p::PipelineTriggerEventList, p::PipelineSummaryViewList, p::ApprovalSummaryViewList, p::VariableList,
    p::SystemSyncViewList, p::SecretGroupList, p::MinTriggerEvent, p::PipelineCount, a::CommitToGitRepoRequestChunk,
    a::GetGitRevisionMetadataResponse, a::GetGitManifestStreamRequest, a::GetGitManifestsResponse,
    a::GetHelmChartFilesRequest, a::GetHelmRepoEntriesResponse, a::GetGitRepoSnapshotDifferenceRequest,
    a::StartTerraformJobRequest, a::CheckTerraformJobResponse, a::RunningJobsCountResponse, a::HealthCheckResponse,
    at::InfraBootstrapResponse, at::FileChunksResponse>;
using JsonRecords = tkctl::record::Records<p::PipelineTriggerEvent, p::Pipeline, p::SecretGroup,
                                           a::StartTerraformJobRequest, a::GetGitRevisionMetadataResponse>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
