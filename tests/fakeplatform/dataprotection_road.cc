#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/replies.h"

#include "tests/fakeplatform/collection_road.h"
#include "utils/url.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;

using nlohmann::json;

std::string ProvisionerKey(const std::string& project, const std::string& name) {
  return "infraprovisioner/" + project + "/" + name;
}

void InstallInfraProvisioners(FakePlatform& server) {
  const std::string base = "^/v2/infraProvisioner/project/([^/]+)/infraProvisioner";
  auto store = [](FakePlatform& s, const std::string& project, const std::string& name, const Request& req) {
    auto body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad record"}});
    s.Put(ProvisionerKey(project, name), body);
    return Response::Json(200, body);
  };
  server.Route("POST", base + "$", [store](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = json::parse(req.body, nullptr, false);
    std::string name = body.is_object() && body["metadata"].is_object() ? body["metadata"].value("name", "") : "";
    return store(s, m[1].str(), utils::PathSegment(name), req);
  });
  server.Route("PUT", base + "/([^/]+)$", [store](FakePlatform& s, const Request& req, const std::smatch& m) {
    return store(s, m[1].str(), m[2].str(), req);
  });
  server.Route("GET", base + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get(ProvisionerKey(m[1].str(), m[2].str()));
    return rec ? Response::Json(200, *rec) : NoRows();
  });
  server.Route("DELETE", base + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(ProvisionerKey(m[1].str(), m[2].str())) ? Response::Json(200, json::object()) : NoRows();
  });
  server.Route("GET", base + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    json items = json::array();
    for (const auto& key : s.Keys("infraprovisioner/" + m[1].str() + "/")) items.push_back(*s.Get(key));
    return Response::Json(200, {{"metadata", {{"count", items.size()}}}, {"items", items}});
  });
}

}  // namespace

void InstallDataProtectionRoad(FakePlatform& server) {
  for (const char* collection : {"dataProtectionLocation", "dataProtectionPolicy", "dataprotection"}) {
    InstallCollectionRoutes(server, collection);
  }
  server.Route("GET", "^/v2/config/dataprotection/versions$", [](FakePlatform& s, const Request&, const std::smatch&) {
    auto v = s.Get("dp-versions");
    return Response::Json(200, v ? *v : json{{"supportedDataProtectionVersions", json::array()}});
  });
  server.Route("GET", "^/edge/v1/projects/([^/]+)/activityjobs/$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto body = s.Get("dp-jobs/" + m[1].str());
    return Response::Text(200, body ? body->get<std::string>() : "");
  });
  InstallInfraProvisioners(server);
}

void PutDataProtectionVersions(FakePlatform& server, const json& versions) { server.Put("dp-versions", versions); }

void PutDataProtectionJobs(FakePlatform& server, const std::string& project, const std::string& body) {
  server.Put("dp-jobs/" + project, body);
}

void PutConfigRecord(FakePlatform& server, const std::string& collection, const std::string& project,
                     const std::string& name, const json& record) {
  server.Put("rest:" + collection + "/" + project + "/" + utils::PathSegment(name), record);
}

std::optional<json> GetConfigRecord(const FakePlatform& server, const std::string& collection,
                                    const std::string& project, const std::string& name) {
  return server.Get("rest:" + collection + "/" + project + "/" + utils::PathSegment(name));
}

json ActionPayload(const FakePlatform& server, const std::string& collection, const std::string& project,
                   const std::string& name, const std::string& action) {
  auto call = server.Get("call:" + collection + "/" + project + "/" + utils::PathSegment(name) + "/" + action);
  return call ? (*call)["payload"] : json(nullptr);
}

void PutInfraProvisionerRecord(FakePlatform& server, const std::string& project, const std::string& name,
                               const json& record) {
  server.Put(ProvisionerKey(project, utils::PathSegment(name)), record);
}

std::optional<json> GetInfraProvisionerRecord(const FakePlatform& server, const std::string& project,
                                              const std::string& name) {
  return server.Get(ProvisionerKey(project, utils::PathSegment(name)));
}

}  // namespace tkctl::fakeplatform
