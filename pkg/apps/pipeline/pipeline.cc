/*
 * Turns each pipeline operation into a REST request and hands back records or an error, printing
 * nothing. Two small builders make the paths, and every later call starts from them. Create and
 * update send a record through one shared sender, while activation, deactivation, start and stop
 * share a POST without a body. Names are found by listing the project, so delete, and update
 * without create-or-replace, do that look-up first. Nothing is kept between calls, so each one
 * reads the server's state afresh.
 */
#include "pkg/apps/pipeline/pipeline.h"

#include "utils/json/nlohmann.h"

#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::pipeline {
namespace {

using utils::gofmt::Sprintf;

// Name look-ups read this many records, in one page.
constexpr long long kLookUpPage = 10000;

// The id passes through PathSegment before it is joined, and the result has no trailing slash. For
// project p1 it is /v2/pipeline/project/p1/pipeline.
std::string Pipelines(const std::string& project_id) {
  return "/v2/pipeline/project/" + utils::PathSegment(project_id) + "/pipeline";
}
// Callers append their own suffix, which must start with a slash: web in p1 with /trigger gives
// /v2/pipeline/project/p1/pipeline/web/trigger.
std::string OnePipeline(const std::string& project_id, const std::string& name) {
  return Pipelines(project_id) + "/" + utils::PathSegment(name);
}

// Method and path belong together: create passes POST with the collection's path, update passes
// PUT with the path of the one pipeline.
utils::Result<void> Send(const config::Config& cfg, const std::string& path, const char* method,
                         const models::Pipeline& rec) {
  return documents::SendReadBack(cfg, path, method, rec, "could not encode the pipeline");
}

// A POST without a body; the transport's error wrapped in the operation's words.
utils::Result<void> Post(const config::Config& cfg, const std::string& path, const char* words) {
  // The reply's content is dropped, so success here means only that the transport reported no
  // error.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap(words));
  return {};
}

}  // namespace

utils::Result<void> CreatePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   const models::PipelineSpec& spec) {
  models::Pipeline rec;
  rec.TovikMeta.Name = name;
  // The older table takes its name column from metadata.displayName, so a new pipeline gets its
  // name in both fields.
  rec.TovikMeta.DisplayName = name;
  rec.PipelineSpec = spec;
  return Send(cfg, Pipelines(project_id), "POST", rec);
}

utils::Result<std::vector<models::Pipeline>> ListPipelines(const config::Config& cfg, const std::string& project_id,
                                                           long long limit, long long offset) {
  // Limit comes before offset in the template and in the arguments; 20 and 40 ask for
  // ?limit=20&offset=40.
  return documents::ListOlderPage<models::PipelineList>(cfg, Pipelines(project_id), "?limit=%d&offset=%d", limit,
                                                        offset, "there was an error while fetching pipelines",
                                                        rerror::CrudErr{"pipeline", "", "list", ""});
}

utils::Result<std::vector<models::Pipeline>> ListAllPipelines(const config::Config& cfg,
                                                              const std::string& project_id) {
  // No second page is requested, so the result holds at most what this one request returns.
  return ListPipelines(cfg, project_id, kLookUpPage, 0);
}

utils::Result<models::Pipeline> GetPipeline(const config::Config& cfg, const std::string& name,
                                            const std::string& project_id) {
  // The listing's result goes to FindNamed as it is, error included. A look-up therefore costs one
  // list request and never reads a single pipeline by its path.
  return documents::FindNamed(ListAllPipelines(cfg, project_id), "pipeline", name);
}

utils::Result<void> UpdatePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   bool create_or_replace, const models::PipelineSpec& spec) {
  models::Pipeline rec;
  // With create_or_replace there is no look-up, and the record keeps its default fields apart from
  // the spec, so the name travels only in the path. Without it, the record found supplies
  // everything but the spec, which keeps its other fields in the PUT.
  if (!create_or_replace) {
    auto found = GetPipeline(cfg, name, project_id);
    // Returning here keeps the PUT from being sent when the listing fails or the name is not in
    // it.
    if (!found) return std::unexpected(found.error());
    rec = std::move(*found);
  }
  // The whole spec is replaced: nothing of the old one survives.
  rec.PipelineSpec = spec;
  return Send(cfg, OnePipeline(project_id, name), "PUT", rec);
}

utils::Result<void> DeletePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  // The path is built from the name that DeleteFound hands to the lambda. The lambda captures
  // project_id by reference, so it must not be kept beyond this call.
  return documents::DeleteFound(cfg, GetPipeline(cfg, name, project_id),
                                [&](const std::string& found) { return OnePipeline(project_id, found); });
}

utils::Result<void> ActivatePipeline(const config::Config& cfg, const std::string& name,
                                     const std::string& project_id) {
  // The name is not looked up first here, nor in the three operations below; a failure reaches the
  // caller as the transport's error wrapped in these words.
  return Post(cfg, OnePipeline(project_id, name) + "/status/activate", "there was an error activating the pipeline");
}

utils::Result<void> DeactivatePipeline(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id) {
  return Post(cfg, OnePipeline(project_id, name) + "/status/deactivate",
              "there was an error deactivating the pipeline");
}

utils::Result<void> StartPipeline(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  return Post(cfg, OnePipeline(project_id, name) + "/trigger", "there was an error while starting the pipeline");
}

utils::Result<void> StopPipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                 long long job_id) {
  // The job id is written into the path as a decimal number, so job 7 ends in /instance/7/stop.
  return Post(cfg, OnePipeline(project_id, name) + Sprintf("/instance/%d/stop", job_id),
              "there was an error while stopping the pipeline");
}

utils::Result<std::vector<models::PipelineInstance>> ListPipelineInstances(const config::Config& cfg,
                                                                           const std::string& name,
                                                                           const std::string& project_id,
                                                                           long long limit, long long offset) {
  // Both checks come before any request, the offset's first, so that message wins when both values
  // are bad. A limit of -1 or 0 passes and is sent as it is; -2 is refused.
  if (offset < 0) return utils::Fail(Sprintf("offset (%d) cannot be negative", offset));
  if (limit < -1) return utils::Fail(Sprintf("limit (%d) cannot be less than -1", limit));
  // The query keys carry an "options." prefix here, unlike the plain limit and offset of the
  // pipeline listing.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      OnePipeline(project_id, name) + Sprintf("/instance?options.limit=%d&options.offset=%d", limit, offset), "GET",
      std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap("there was an error while fetching pipelines"));
  models::PipelineInstanceList list;
  if (!list.UnmarshalJSON(*reply))
    return std::unexpected(utils::Error(rerror::CrudErr{"pipeline-instance", "", "list", ""}));
  // Items is a member of a local, which a plain return would copy; the explicit move avoids that.
  return std::move(list.Items);
}

utils::Result<models::PipelineInstance> GetPipelineInstance(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id, long long job_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(OnePipeline(project_id, name) + Sprintf("/instance/%d", job_id),
                                                      "GET", std::nullopt);
  if (!reply) {
    // The missing run is told apart before the general wrap, so callers get a ResourceNotFound
    // that names both parts, such as "web with job-id: 7". Other transport errors keep their cause
    // under the wrapped message.
    if (reply.error().Is(authprofile::ErrResourceDoesNotExist))
      return std::unexpected(
          utils::Error(rerror::ResourceNotFound{"instance", Sprintf("%s with job-id: %d", name, job_id)}));
    return std::unexpected(reply.error().Wrap("there was an error while fetching pipeline instance"));
  }
  models::PipelineInstance rec;
  if (!rec.UnmarshalJSON(*reply)) return std::unexpected(utils::Error(rerror::CrudErr{"pipeline-instance", "", "get", ""}));
  return rec;
}

utils::Result<models::TriggerEventResponseForPipelineInstance> GetTriggerEvent(const config::Config& cfg,
                                                                                const std::string& name,
                                                                                const std::string& project_id,
                                                                                long long job_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      OnePipeline(project_id, name) + Sprintf("/instance/%d/triggerevent", job_id), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap("there was an error while getting triggerevent for the pipeline"));
  models::TriggerEventResponseForPipelineInstance rec;
  // A reply that does not read is reported rather than shown half-filled.
  if (auto read = rec.UnmarshalJSON(*reply); !read)
    return std::unexpected(utils::Error(rerror::CrudErr{"trigger-event", name, "get", read.error().Text()}));
  return rec;
}

}  // namespace tkctl::pipeline
