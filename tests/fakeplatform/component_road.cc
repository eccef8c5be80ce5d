#include "tests/fakeplatform/component_road.h"

#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/collection_road.h"

namespace tkctl::fakeplatform {
namespace {

const std::string kProject = "^/v2/config/project/([^/]+)/";

}  // namespace

void InstallComponentRoutes(FakePlatform& server) {
  InstallBlueprintRoutes(server);
  for (const char* collection : {"addon", "managedAddon", "workloadtemplate"}) InstallCollectionRoutes(server, collection);
  server.Route("GET", kProject + "aggregate/addon$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& key : s.Keys("addonsummary/" + m[1].str() + "/")) all.push_back(*s.Get(key));
    return Page(all, req);
  });
  server.Route("GET", kProject + "(workload|taskset)/([^/]+)/snapshot$",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto all = s.Get("addonversions/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str());
    if (!all) return Response::Json(404, {{"error", "pg: no rows in result set"}});
    return Page(*all, req);
  });
  server.Route("GET", kProject + "addon/([^/]+)/download$", [](FakePlatform&, const Request& req, const std::smatch& m) {
    return Response::Text(200, "artifact:" + m[2].str() + ":" + req.query);
  });
}

void PutAddonSummary(FakePlatform& server, const std::string& project_id, const nlohmann::json& summary) {
  server.Put("addonsummary/" + project_id + "/" + summary.value("addonName", std::string()), summary);
}

void PutAddonVersions(FakePlatform& server, const std::string& source, const std::string& project_id,
                      const std::string& name, const nlohmann::json& versions) {
  server.Put("addonversions/" + project_id + "/" + source + "/" + name, versions);
}

}  // namespace tkctl::fakeplatform
