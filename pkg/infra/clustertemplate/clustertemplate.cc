#include "pkg/infra/clustertemplate/clustertemplate.h"

#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "utils/yaml/yaml.h"

namespace tkctl::clustertemplate {
namespace {

using utils::gofmt::Sprintf;

// metadata.<key> of a document, or null when the document or its metadata has none; a
// document that does not read fails with `yaml_error` and the parser's message.
utils::Result<utils::json::Value> MetadataValue(std::string_view document, const char* key,
                                                utils::gofmt::CheckedFormat<std::string> yaml_error) {
  auto v = utils::yaml::Load(document);
  if (!v) return utils::Fail(Sprintf(yaml_error, v.error().Text()));
  if (!v->is_object()) return utils::json::Value();
  auto md = v->find("metadata");
  if (md == v->end() || !md->is_object()) return utils::json::Value();
  auto it = md->find(key);
  return it != md->end() ? *it : utils::json::Value();
}

// A scalar's text (a number gives its digits); "" for null, lists and maps.
std::string ScalarText(const utils::json::Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer() || v.is_number_unsigned() || v.is_boolean()) return v.dump();
  if (v.is_number_float()) return utils::json::FormatFloat64(v.get<double>());
  return "";
}

std::string TemplatesPath(const std::string& project_id) {
  return Sprintf("/clusterconfig/v1/projects/%s/templates", utils::PathSegment(project_id));
}
std::string SnapshotsPath(const std::string& project_id, const std::string& template_id) {
  return TemplatesPath(project_id) + "/" + utils::PathSegment(template_id) + "/snapshots";
}

authprofile::Profile Transport(const config::Config& cfg) { return cfg.GetAppAuthProfile(); }

utils::Result<std::string> Get(const config::Config& cfg, const std::string& path) {
  return Transport(cfg).AuthAndRequest(path, "GET", std::nullopt);
}

template <class T>
utils::Result<T> Decode(const std::string& text) {
  T rec;
  if (auto read = rec.UnmarshalJSON(text); !read) return std::unexpected(read.error());
  return rec;
}

// A failure whose text is also logged at error level on the configuration's logger.
std::unexpected<utils::Error> Logged(const config::Config& cfg, utils::gofmt::CheckedFormat<std::string> format,
                                     const utils::Error& cause) {
  std::string text = Sprintf(format, cause.Text());
  if (cfg.Logger != nullptr) cfg.Logger->Error(text);
  return utils::Fail(text);
}

// The snapshots a query of a template's snapshots finds, each failure logged; a reply that
// does not decode fails with what `undecoded` makes of the decoding error.
template <class Undecoded>
utils::Result<models::ClusterTemplateSnapshots> FetchSnapshots(const config::Config& cfg, const std::string& query,
                                                               Undecoded undecoded) {
  auto reply = Get(cfg, query);
  if (!reply) return Logged(cfg, "error occurred while fetching cluster template snapshot: %v", reply.error());
  auto found = Decode<models::ClusterTemplateSnapshots>(*reply);
  if (found) return found;
  if (cfg.Logger != nullptr)
    cfg.Logger->Errorf("error occurred while unmarshalling cluster template snapshots response: %v",
                       found.error().Text());
  return undecoded(found.error());
}

utils::Result<void> Share(const config::Config& cfg, const std::string& verb,
                          utils::gofmt::CheckedFormat<std::string> failure, const std::string& template_id, const std::string& project_id,
                          const std::string& share_mode, const std::vector<std::string>& project_ids) {
  models::ClusterTemplateShare share;
  share.ShareMode = share_mode;
  for (const auto& id : project_ids) {
    models::ProjectStruct p;
    p.Id = id;
    share.Projects.push_back(std::move(p));
  }
  auto json = documents::RecordBody(share);
  if (!json) return std::unexpected(json.error());
  auto reply = Transport(cfg).AuthAndRequest(TemplatesPath(project_id) + "/" + utils::PathSegment(template_id) + "/" + verb,
                                             "POST", *json);
  if (!reply) return Logged(cfg, failure, reply.error());
  return {};
}

// The text of a metadata member that must be there and not be empty (`missing` otherwise).
utils::Result<std::string> RequiredMetadataText(std::string_view document, const char* key, const char* missing) {
  auto v = MetadataValue(document, key, "Invalid YAML. %s");
  if (!v) return std::unexpected(v.error());
  std::string text = ScalarText(*v);
  if (text.empty()) return utils::Fail(missing);
  return text;
}

}  // namespace

utils::Result<std::string> GetNameFromYaml(std::string_view document) {
  return RequiredMetadataText(document, "name", "name is missing in the resource");
}

utils::Result<std::string> GetTemplateNameFromSnapshotYaml(std::string_view document) {
  return RequiredMetadataText(document, "templateName", "templateName missing in the resource");
}

utils::Result<std::string> GetProjectName(std::string_view document) {
  auto v = MetadataValue(document, "project", "Invalid YAML: %s");
  if (!v) return std::unexpected(v.error());
  return v->is_string() ? v->get<std::string>() : std::string();
}

utils::Result<std::string> FindProject(const config::Config& cfg, std::string_view document,
                                       const std::string& project_id) {
  auto project = GetProjectName(document);
  if (!project) return project;
  if (project->empty()) return project_id;
  return config::GetProjectIdByNameInConfig(cfg, *project);
}

utils::Result<models::ClusterTemplates> GetClusterTemplates(const config::Config& cfg, const std::string& project_id,
                                                            const std::string& name, int64_t limit, int64_t offset) {
  auto reply = Get(cfg, Sprintf("%s?options.name=%s&options.limit=%d&options.offset=%d", TemplatesPath(project_id),
                                utils::QueryEscape(name), limit, offset));
  if (!reply) return Logged(cfg, "error occurred while fetching cluster templates: %v", reply.error());
  auto templates = Decode<models::ClusterTemplates>(*reply);
  if (!templates) {
    if (cfg.Logger != nullptr)
      cfg.Logger->Errorf("error occurred while unmarshalling cluster templates response: %v", templates.error().Text());
    return utils::Fail(rerror::CrudErr{.Type = "cluster-template", .Name = name, .Op = "get", .Reason = ""});
  }
  return templates;
}

utils::Result<std::string> GetClusterTemplateId(const config::Config& cfg, const std::string& project_id,
                                                const std::string& name) {
  auto reply = Get(cfg, TemplatesPath(project_id) + "?options.name=" + utils::QueryEscape(name));
  if (!reply) return Logged(cfg, "error occurred while fetching cluster template: %v", reply.error());
  auto templates = Decode<models::ClusterTemplates>(*reply);
  if (!templates) return std::unexpected(templates.error());
  // The id goes into the paths of the requests that follow: a template without one is none.
  for (const auto& t : templates->Results) {
    if (t.Name == name && !t.Id.empty()) return t.Id;
  }
  return utils::Fail(Sprintf("no templates found %s", name));
}

utils::Result<void> DeleteClusterTemplate(const config::Config& cfg, const std::string& project_id,
                                          const std::string& name) {
  auto id = GetClusterTemplateId(cfg, project_id, name);
  if (!id) return std::unexpected(id.error());
  auto deleted =
      Transport(cfg).AuthAndRequest(TemplatesPath(project_id) + "/" + utils::PathSegment(*id), "DELETE", std::nullopt);
  if (!deleted) return std::unexpected(deleted.error());
  return {};
}

utils::Result<void> AssignClusterTemplateToProjects(const config::Config& cfg, const std::string& template_id,
                                                    const std::string& project_id, const std::string& share_mode,
                                                    const std::vector<std::string>& project_ids) {
  return Share(cfg, "assignprojects", "error occurred while sharing cluster template: %v", template_id, project_id,
               share_mode, project_ids);
}

utils::Result<void> UnassignClusterTemplateFromProjects(const config::Config& cfg, const std::string& template_id,
                                                        const std::string& project_id, const std::string& share_mode,
                                                        const std::vector<std::string>& project_ids) {
  return Share(cfg, "unassignprojects", "error occurred while unsharing cluster template: %v", template_id, project_id,
               share_mode, project_ids);
}

utils::Result<models::ClusterTemplateSnapshots> GetClusterTemplateSnapshots(const config::Config& cfg,
                                                                            const std::string& project_id,
                                                                            const std::string& template_name,
                                                                            const std::string& snapshot_name,
                                                                            int64_t limit, int64_t offset) {
  auto template_id = GetClusterTemplateId(cfg, project_id, template_name);
  if (!template_id) return std::unexpected(template_id.error());
  return FetchSnapshots(cfg,
                        Sprintf("%s?options.name=%s&options.limit=%d&options.offset=%d",
                                SnapshotsPath(project_id, *template_id), utils::QueryEscape(snapshot_name), limit, offset),
                        [&](const utils::Error&) {
                          return utils::Fail(rerror::CrudErr{
                              .Type = "cluster-template-snapshots", .Name = snapshot_name, .Op = "get", .Reason = ""});
                        });
}

utils::Result<std::string> GetClusterTemplateSnapshotId(const config::Config& cfg, const std::string& project_id,
                                                        const std::string& template_id,
                                                        const std::string& snapshot_name) {
  auto found =
      FetchSnapshots(cfg, SnapshotsPath(project_id, template_id) + "?options.name=" + utils::QueryEscape(snapshot_name),
                     [](const utils::Error& e) { return std::unexpected(e); });
  if (!found) return std::unexpected(found.error());
  for (const auto& s : found->Results) {
    if (s.Name == snapshot_name && !s.Id.empty()) return s.Id;
  }
  return utils::Fail(Sprintf("cannot get snapshot %s under template Id %s", snapshot_name, template_id));
}

utils::Result<void> DeleteClusterTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_name, const std::string& snapshot_name) {
  auto template_id = GetClusterTemplateId(cfg, project_id, template_name);
  if (!template_id) return std::unexpected(template_id.error());
  auto snapshot_id = GetClusterTemplateSnapshotId(cfg, project_id, *template_id, snapshot_name);
  if (!snapshot_id) return std::unexpected(snapshot_id.error());
  auto deleted = Transport(cfg).AuthAndRequest(
      SnapshotsPath(project_id, *template_id) + "/" + utils::PathSegment(*snapshot_id), "DELETE", std::nullopt);
  if (!deleted) return std::unexpected(deleted.error());
  return {};
}

utils::Result<std::string> CreateTemplate(const config::Config& cfg, const std::string& project_id,
                                          std::string_view document) {
  models::ClusterTemplate body;
  body.RequestType = "TEMPLATE_FILE";
  body.InputTemplate = std::string(document);
  auto json = documents::RecordBody(body);
  if (!json) return std::unexpected(json.error());
  return Transport(cfg).AuthAndRequest(TemplatesPath(project_id), "POST", *json);
}

utils::Result<std::string> CreateTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_id, std::string_view document) {
  models::ClusterTemplateSnapshot body;
  body.RequestType = "TEMPLATE_FILE";
  body.InputTemplate = std::string(document);
  body.Publish = true;
  auto json = documents::RecordBody(body);
  if (!json) return std::unexpected(json.error());
  return Transport(cfg).AuthAndRequest(SnapshotsPath(project_id, template_id), "POST", *json);
}

utils::Result<std::string> GenerateTbClusterTemplate(const config::Config& cfg,
                                                     const models::TbTemplateInputs& inputs) {
  auto json = documents::RecordBody(inputs);
  if (!json) return std::unexpected(json.error());
  auto reply = Transport(cfg).AuthAndRequest("/v2/infra/cluster/tbtemplateconfig/generate", "POST", *json);
  if (!reply) return utils::Fail(Sprintf("error while generating tb cluster template: %s", reply.error().Text()));
  return reply;
}

}  // namespace tkctl::clustertemplate
