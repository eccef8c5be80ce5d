// libFuzzer target of the pipeline records' and the pipeline agent messages' decoders (binary
// and JSON): no input may crash them; what decodes writes again to the
// same bytes, and every other writer takes it. Replayed over testdata/fuzz in CTest.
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

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace p = tkctl::types::pipeline;
  namespace a = tkctl::rpc::agent;
  namespace at = tkctl::types::agent;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  Binary<p::PipelineTriggerEventList>(in);
  Binary<p::PipelineSummaryViewList>(in);
  Binary<p::ApprovalSummaryViewList>(in);
  Binary<p::VariableList>(in);
  Binary<p::SystemSyncViewList>(in);
  Binary<p::SecretGroupList>(in);
  Binary<p::MinTriggerEvent>(in);
  Binary<p::PipelineCount>(in);
  Binary<a::CommitToGitRepoRequestChunk>(in);
  Binary<a::GetGitRevisionMetadataResponse>(in);
  Binary<a::GetGitManifestStreamRequest>(in);
  Binary<a::GetGitManifestsResponse>(in);
  Binary<a::GetHelmChartFilesRequest>(in);
  Binary<a::GetHelmRepoEntriesResponse>(in);
  Binary<a::GetGitRepoSnapshotDifferenceRequest>(in);
  Binary<a::StartTerraformJobRequest>(in);
  Binary<a::CheckTerraformJobResponse>(in);
  Binary<a::RunningJobsCountResponse>(in);
  Binary<a::HealthCheckResponse>(in);
  Binary<at::InfraBootstrapResponse>(in);
  Binary<at::FileChunksResponse>(in);
  Json<p::PipelineTriggerEvent>(in);
  Json<p::Pipeline>(in);
  Json<p::SecretGroup>(in);
  Json<a::StartTerraformJobRequest>(in);
  Json<a::GetGitRevisionMetadataResponse>(in);
  return 0;
}
