#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;

const char* kPrefix = "^/v2/config/project/([^/]+)/(addon|managedAddon|namespace|repository|workload)/([^/]+)";

std::string Key(const std::smatch& m) { return "rest:" + m[2].str() + "/" + m[1].str() + "/" + m[3].str(); }

// A list of one collection, paged by options.limit and options.offset only (keys without the
// prefix are not read), in key order.
void InstallListRoute(FakePlatform& server, const std::string& collection) {
  server.Route("GET", "^/v2/config/project/([^/]+)/" + collection + "$",
               [collection](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto param = [&](const char* key, long long fallback) {
      auto it = req.params.find(key);
      return it == req.params.end() ? fallback : std::stoll(it->second);
    };
    const auto keys = s.Keys("rest:" + collection + "/" + m[1].str() + "/");
    const long long offset = param("options.offset", 0);
    const long long limit = param("options.limit", static_cast<long long>(keys.size()));
    nlohmann::json items = nlohmann::json::array();
    for (long long i = offset; i < static_cast<long long>(keys.size()) && i < offset + limit; ++i)
      items.push_back(*s.Get(keys[static_cast<size_t>(i)]));
    return Response::Json(200, {{"metadata", {{"count", keys.size()}, {"offset", offset}, {"limit", limit}}},
                                {"items", items}});
  });
}

void InstallRepositoryListRoutes(FakePlatform& server) {
  const std::string collection = "^/v2/config/project/([^/]+)/repository";
  InstallListRoute(server, "repository");
  InstallListRoute(server, "namespace");
  auto store = [](FakePlatform& s, const std::string& project, const std::string& name, const Request& req) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded()) return Response::Json(400, {{"error", "bad body"}});
    s.Put("rest:repository/" + project + "/" + name, body);
    return Response::Json(200, body);
  };
  server.Route("POST", collection + "$", [store](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    std::string name = body.is_object() ? body["metadata"].value("name", "") : "";
    return store(s, m[1].str(), name, req);
  });
  server.Route("PUT", collection + "/([^/]+)$", [store](FakePlatform& s, const Request& req, const std::smatch& m) {
    return store(s, m[1].str(), m[2].str(), req);
  });
  server.Route("GET", collection + "/([^/]+)/validate$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Get("rest:repository/" + m[1].str() + "/" + m[2].str())) return NoRows();
    return Response::Json(200, {{"isValidated", true}, {"comment", "reachable"}});
  });
}

}  // namespace

void InstallDeliveryRoutes(FakePlatform& server) {
  server.Route("GET", std::string(kPrefix) + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto obj = s.Get(Key(m));
    return obj ? Response::Json(200, *obj) : NoRows();
  });
  server.Route("DELETE", std::string(kPrefix) + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(Key(m)) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
  InstallRepositoryListRoutes(server);
  server.Route("POST", "^/v2/config/project/([^/]+)/namespace$", [](FakePlatform& s, const Request& req,
                                                                     const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    s.Put("rest:namespace/" + m[1].str() + "/" + body["metadata"].value("name", ""), body);
    return Response::Json(200, body);
  });
  // An update replaces a namespace the project has; an unknown one is missing.
  server.Route("PUT", "^/v2/config/project/([^/]+)/namespace/([^/]+)$", [](FakePlatform& s, const Request& req,
                                                                           const std::smatch& m) {
    const std::string key = "rest:namespace/" + m[1].str() + "/" + m[2].str();
    if (!s.Get(key)) return NoRows();
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    s.Put(key, body);
    return Response::Json(200, body);
  });
  server.Route("POST", std::string(kPrefix) + "/(publish|unpublish)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get(Key(m)) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
}

void PutDeliveryObject(FakePlatform& server, const std::string& collection, const std::string& project_id,
                       const std::string& name, const nlohmann::json& object) {
  server.Put("rest:" + collection + "/" + project_id + "/" + name, object);
}

}  // namespace tkctl::fakeplatform
