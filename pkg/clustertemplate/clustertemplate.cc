/*
 * Reads names out of template documents and manages templates and snapshots through REST calls
 * signed by the configuration's app auth profile. The document readers share MetadataText and
 * differ in how they treat an empty result: two fail, while FindProject falls back to the caller's
 * project. The create calls wrap the document text unparsed in a JSON body and return the reply as
 * it came. The delete calls first turn names into ids with GET requests, and send no DELETE when a
 * lookup fails.
 */
#include "pkg/clustertemplate/clustertemplate.h"

#include "pkg/config/config.h"
#include "proto/models/cluster.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "utils/yaml/yaml.h"

namespace tkctl::clustertemplate {
namespace {

using utils::gofmt::Sprintf;

// metadata.<key> of a document ("" when absent); a document that does not read fails with
// `yaml_error` and the parser's message.
utils::Result<std::string> MetadataText(std::string_view document, const char* key, const char* yaml_error) {
  // Only a document that fails to load is an error. A document or metadata that is not a mapping,
  // a missing key and a value that is not a string all give "", so an unquoted name of digits such
  // as 123, loaded as a number, counts as absent.
  auto v = utils::yaml::Load(document);
  if (!v) return utils::Fail(Sprintf(yaml_error, v.error().Text()));
  if (!v->is_object()) return std::string();
  auto md = v->find("metadata");
  if (md == v->end() || !md->is_object()) return std::string();
  auto it = md->find(key);
  return it != md->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Escaping keeps the id within a single path segment. The callers append the query, the template
// id or the snapshots part to this path.
std::string TemplatesPath(const std::string& project_id) {
  return Sprintf("/clusterconfig/v1/projects/%s/templates", utils::PathSegment(project_id));
}

}  // namespace

utils::Result<std::string> GetNameFromYaml(std::string_view document) {
  auto name = MetadataText(document, "name", "Invalid YAML. %s");
  // A load error is passed on unchanged by the return below; only a successful read with no text
  // becomes the "missing" error.
  if (name && name->empty()) return utils::Fail("name is missing in the resource");
  return name;
}

utils::Result<std::string> GetTemplateNameFromSnapshotYaml(std::string_view document) {
  auto name = MetadataText(document, "templateName", "Invalid YAML. %s");
  if (name && name->empty()) return utils::Fail("templateName missing in the resource");
  return name;
}

utils::Result<std::string> FindProject(const config::Config& cfg, std::string_view document,
                                       const std::string& project_id) {
  auto project = MetadataText(document, "project", "Invalid YAML: %s");
  if (!project) return project;
  // The fallback is already an id and is returned without a lookup, while a name from the document
  // has to be resolved through the configuration.
  if (project->empty()) return project_id;
  return config::GetProjectIdByNameInConfig(cfg, *project);
}

utils::Result<std::string> GetTemplateID(const config::Config& cfg, const std::string& project_id,
                                         const std::string& name) {
  // The name goes into the query as a filter, so it is query-escaped, unlike the ids, which are
  // escaped as path segments.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      TemplatesPath(project_id) + "?options.name=" + utils::QueryEscape(name), "GET", std::nullopt);
  if (!reply) return utils::Fail(Sprintf("error occurred while fetching cluster template: %s", reply.error().Text()));
  models::ClusterTemplates templates;
  if (auto read = templates.UnmarshalJSON(*reply); !read) return std::unexpected(read.error());
  if (templates.Results.empty()) return utils::Fail(Sprintf("no templates found %s", name));
  // The first result is used as the match; the emptiness check above is what makes index 0 valid.
  return templates.Results[0].Id;
}

utils::Result<std::string> CreateTemplate(const config::Config& cfg, const std::string& project_id,
                                          std::string_view document) {
  models::ClusterTemplate body;
  body.RequestType = "TEMPLATE_FILE";
  body.InputTemplate = std::string(document);
  auto json = body.MarshalJSON();
  if (!json) return std::unexpected(json.error());
  // AuthAndRequest is given a JSON value rather than text, so the encoded record is parsed again;
  // ordered_json keeps the members in the order MarshalJSON wrote them.
  return cfg.GetAppAuthProfile().AuthAndRequest(TemplatesPath(project_id), "POST",
                                                nlohmann::ordered_json::parse(*json));
}

utils::Result<std::string> CreateTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_id, std::string_view document) {
  models::ClusterTemplateSnapshot body;
  body.RequestType = "TEMPLATE_FILE";
  body.InputTemplate = std::string(document);
  body.Publish = true;
  auto json = body.MarshalJSON();
  if (!json) return std::unexpected(json.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(
      TemplatesPath(project_id) + "/" + utils::PathSegment(template_id) + "/snapshots", "POST",
      nlohmann::ordered_json::parse(*json));
}

utils::Result<void> DeleteClusterTemplate(const config::Config& cfg, const std::string& project_id,
                                          const std::string& name) {
  // An unknown name ends here with the lookup's own error, so the DELETE path is never built from
  // an empty result.
  auto id = GetTemplateID(cfg, project_id, name);
  if (!id) return std::unexpected(id.error());
  auto deleted = cfg.GetAppAuthProfile().AuthAndRequest(TemplatesPath(project_id) + "/" + utils::PathSegment(*id),
                                                        "DELETE", std::nullopt);
  if (!deleted) return std::unexpected(deleted.error());
  return {};
}

utils::Result<void> DeleteClusterTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_name, const std::string& snapshot_name) {
  auto template_id = GetTemplateID(cfg, project_id, template_name);
  if (!template_id) return std::unexpected(template_id.error());
  // Used for both the search by name and the DELETE by id, which keeps the two requests under the
  // same template.
  const std::string snapshots = TemplatesPath(project_id) + "/" + utils::PathSegment(*template_id) + "/snapshots";
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      snapshots + "?options.name=" + utils::QueryEscape(snapshot_name), "GET", std::nullopt);
  if (!reply)
    return utils::Fail(Sprintf("error occurred while fetching cluster template snapshot: %s", reply.error().Text()));
  models::ClusterTemplateSnapshots found;
  if (auto read = found.UnmarshalJSON(*reply); !read) return std::unexpected(read.error());
  // The message carries the resolved template id, not the template name that the caller passed.
  if (found.Results.empty())
    return utils::Fail(Sprintf("cannot get snapshot %s under template Id %s", snapshot_name, *template_id));
  auto deleted = cfg.GetAppAuthProfile().AuthAndRequest(snapshots + "/" + utils::PathSegment(found.Results[0].Id),
                                                        "DELETE", std::nullopt);
  if (!deleted) return std::unexpected(deleted.error());
  return {};
}

}  // namespace tkctl::clustertemplate
