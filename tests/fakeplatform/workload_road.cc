#include "tests/fakeplatform/workload_road.h"

namespace tkctl::fakeplatform {
namespace {

const char* kProject = "^/config/v1/projects/([^/]+)/workloads/";

Response NoRows() { return Response::Json(404, {{"error", "pg: no rows in result set"}}); }

}  // namespace

void InstallWorkloadRoutes(FakePlatform& server) {
  server.Route("GET", std::string(kProject) + "list/basic_info/$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto list = s.Get("cfg:wllist/" + m[1].str());
    return list ? Response::Json(200, {{"result", *list}}) : NoRows();
  });
  server.Route("GET", std::string(kProject) + "([^/]+)/$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get("cfg:wl/" + m[1].str() + "/" + m[2].str());
    return rec ? Response::Json(200, *rec) : NoRows();
  });
  server.Route("GET", std::string(kProject) + "(?!list/)([^/]+)/([^/]+)/.*$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto text = s.Get("cfg:wlfile/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str());
    return text ? Response::Text(200, text->get<std::string>()) : NoRows();
  });
  server.Route("GET", "^/v2/config/project/([^/]+)/aggregate/status/([^/]+)$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto status = s.Get("cfg:wlstatus/" + m[1].str() + "/" + m[2].str());
    return status ? Response::Json(200, *status) : NoRows();
  });
}

void PutWorkloadList(FakePlatform& server, const std::string& project_id, const nlohmann::json& result) {
  server.Put("cfg:wllist/" + project_id, result);
}

void PutWorkloadRecord(FakePlatform& server, const std::string& project_id, const std::string& id,
                       const nlohmann::json& record) {
  server.Put("cfg:wl/" + project_id + "/" + id, record);
}

void PutWorkloadFile(FakePlatform& server, const std::string& project_id, const std::string& id,
                     const std::string& action, const std::string& text) {
  server.Put("cfg:wlfile/" + project_id + "/" + id + "/" + action, text);
}

void PutWorkloadStatus(FakePlatform& server, const std::string& project_id, const std::string& name,
                       const nlohmann::json& status) {
  server.Put("cfg:wlstatus/" + project_id + "/" + name, status);
}

}  // namespace tkctl::fakeplatform
