#include "tests/fakeplatform/component_road.h"
#include "tests/fakeplatform/replies.h"

#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/collection_road.h"

namespace tkctl::fakeplatform {
namespace {

using roads::kConfigProject;

}  // namespace

void InstallComponentRoutes(FakePlatform& server) {
  InstallBlueprintRoutes(server);
  for (const char* collection : {"addon", "managedAddon", "workloadtemplate"}) InstallCollectionRoutes(server, collection);
  server.Route("GET", kConfigProject + "aggregate/addon$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& key : s.Keys("addonsummary/" + m[1].str() + "/")) all.push_back(*s.Get(key));
    return Page(all, req);
  });
  server.Route("GET", kConfigProject + "(workload|taskset)/([^/]+)/snapshot$",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto all = s.Get("addonversions/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str());
    if (!all) return Response::Json(404, {{"error", "pg: no rows in result set"}});
    return Page(*all, req);
  });
  server.Route("GET", kConfigProject + "psp$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& name : s.Get("psps/" + m[1].str()).value_or(nlohmann::json::array()))
      items.push_back({{"metadata", {{"name", name}}}});
    return Response::Json(200, {{"items", items}});
  });
  server.Route("GET", kConfigProject + "(opapolicy|networkpolicyprofile|meshprofile|costprofile)/([^/]+)$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto versions = s.Get("profile/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str());
    if (!versions) return Response::Json(404, {{"error", "pg: no rows in result set"}});
    nlohmann::json list = nlohmann::json::array();
    for (const auto& v : *versions) list.push_back({{"metadata", {{"name", v}}}});
    return Response::Json(200, {{"metadata", {{"name", m[3].str()}}}, {"status", {{"versions", list}}}});
  });
  server.Route("GET", kConfigProject + "addon/([^/]+)/download$", [](FakePlatform&, const Request& req, const std::smatch& m) {
    return Response::Text(200, "artifact:" + m[2].str() + ":" + req.query);
  });
}

void PutPsps(FakePlatform& server, const std::string& project_id, const nlohmann::json& names) {
  server.Put("psps/" + project_id, names);
}

void PutProfile(FakePlatform& server, const std::string& project_id, const std::string& kind, const std::string& name,
                const nlohmann::json& versions) {
  server.Put("profile/" + project_id + "/" + kind + "/" + name, versions);
}

void PutAddonSummary(FakePlatform& server, const std::string& project_id, const nlohmann::json& summary) {
  server.Put("addonsummary/" + project_id + "/" + summary.value("addonName", std::string()), summary);
}

void PutAddonVersions(FakePlatform& server, const std::string& source, const std::string& project_id,
                      const std::string& name, const nlohmann::json& versions) {
  server.Put("addonversions/" + project_id + "/" + source + "/" + name, versions);
}

}  // namespace tkctl::fakeplatform
