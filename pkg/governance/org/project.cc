// Projects on the REST road: listing, look-up by name, the three-line view, ids of a list
// of names and deletion.
#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {

using utils::gofmt::Sprintf;

utils::Result<std::string> ListProjects(const Cfg& cfg, const documents::ListQuery& query) {
  return cfg.GetAppAuthProfile().AuthAndRequest(Paged("/auth/v1/projects/", query), "GET", std::nullopt);
}

utils::Result<std::string> GetProjectByName(const Cfg& cfg, const std::string& name) {
  return cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/projects/?name=" + utils::QueryEscape(name), "GET",
                                                 std::nullopt);
}

constexpr char kNoProject[] = "project could not be found";

// The name in the entry is not compared with the name asked for: the server's filter decides.
utils::Result<models::Project> NewProjectFromResponse(const std::string& body) {
  return FirstOfPage<models::ProjectResponse>(body, kNoProject);
}

utils::Result<models::Project> FindProject(const Cfg& cfg, const std::string& name) {
  auto body = GetProjectByName(cfg, name);
  return FoundWithId(body ? NewProjectFromResponse(*body) : std::unexpected(body.error()), "project", name);
}

printer::ViewRow ProjectListLayout(const printer::Value& reply, log::Logger& logger) {
  return NameListLayout(reply, logger);
}

utils::Result<void> PrintProject(const std::string& body, std::ostream& out) {
  return PrintNamed(NewProjectFromResponse(body), out);
}

utils::Result<void> DeleteProjectByName(const Cfg& cfg, const std::string& name) {
  auto project = FindProject(cfg, name);
  if (!project) return std::unexpected(project.error());
  return DeleteProjectById(cfg, project->ID);
}

utils::Result<void> DeleteProjectById(const Cfg& cfg, const std::string& id) {
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/auth/v1/projects/%s/", utils::PathSegment(id)),
                                                      "DELETE", std::nullopt);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

}  // namespace tkctl::org
