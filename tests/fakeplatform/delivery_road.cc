#include "tests/fakeplatform/delivery_road.h"

namespace tkctl::fakeplatform {
namespace {

const char* kPrefix = "^/v2/config/project/([^/]+)/(addon|managedAddon|namespace)/([^/]+)";

std::string Key(const std::smatch& m) { return "rest:" + m[2].str() + "/" + m[1].str() + "/" + m[3].str(); }

Response NoRows() { return Response::Json(404, {{"error", "pg: no rows in result set"}}); }

}  // namespace

void InstallDeliveryRoutes(FakePlatform& server) {
  server.Route("GET", std::string(kPrefix) + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto obj = s.Get(Key(m));
    return obj ? Response::Json(200, *obj) : NoRows();
  });
  server.Route("DELETE", std::string(kPrefix) + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(Key(m)) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
  server.Route("POST", std::string(kPrefix) + "/publish$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get(Key(m)) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
}

void PutDeliveryObject(FakePlatform& server, const std::string& collection, const std::string& project_id,
                       const std::string& name, const nlohmann::json& object) {
  server.Put("rest:" + collection + "/" + project_id + "/" + name, object);
}

}  // namespace tkctl::fakeplatform
