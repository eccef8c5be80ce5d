/*
 * Answers node and provisioning changes of an edge with an empty object, and serves active task
 * sets and installer bundles that tests have put in the store. The changes are neither checked nor
 * stored, so they succeed for an unknown edge too.
 */
#include "tests/fakeplatform/node_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::kEdge;

}  // namespace

void InstallNodeRoad(FakePlatform& server) {
  for (const char* suffix : {"nodes/([^/]+)/approve/", "nodes/([^/]+)/update/", "nodes/([^/]+)/provision/", "provision-v2/",
                             "labels/"}) {
    server.Route("PUT", kEdge + suffix, [](FakePlatform&, const Request&, const std::smatch&) {
      return Response::Json(200, nlohmann::json::object());
    });
  }
  server.Route("GET", kEdge + "activetaskset/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // Groups 1 and 2 come from the shared edge prefix and are the project and edge id given to
    // PutActiveTaskSet.
    auto t = s.Get("activetaskset/" + m[1].str() + "/" + m[2].str());
    return t ? Response::Json(200, *t) : Response::Text(404, "no active task set");
  });
  server.Route("GET", "/publish/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto b = s.Get("bundle/" + m[1].str());
    if (!b) return Response::Text(404, "<html>not found</html>");
    // The conversion throws unless the record is a JSON string, which is how PutBundle stores it.
    return Response::Text(200, b->get<std::string>());
  });
}

void PutBundle(FakePlatform& server, const std::string& name, const std::string& bytes) {
  server.Put("bundle/" + name, bytes);
}

void PutActiveTaskSet(FakePlatform& server, const std::string& project, const std::string& id,
                      const nlohmann::json& reply) {
  server.Put("activetaskset/" + project + "/" + id, reply);
}

}  // namespace tkctl::fakeplatform
