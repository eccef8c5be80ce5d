/*
 * Adds PUT and POST routes that find a stored cluster by its id, change its record and answer with
 * it. The handlers pass the project and id captured from the path to Change, which puts the
 * changed record back through PutEdgeCluster.
 */
#include "tests/fakeplatform/eks_road.h"
#include "tests/fakeplatform/replies.h"

#include "tests/fakeplatform/edge_road.h"

namespace tkctl::fakeplatform {
namespace {

using roads::ClusterNotFound;
using roads::kEdge;

using nlohmann::json;

// The stored record of the cluster with this id, changed by `change` and put back.
template <class F>
Response Change(FakePlatform& s, const std::string& project, const std::string& id, F change) {
  // The closing slash of the prefix keeps the records of project p10 out when p1 is asked for.
  for (const auto& key : s.Keys("edge/" + project + "/")) {
    auto c = s.Get(key);
    if (!c || c->value("id", "") != id) continue;
    change(*c);
    PutEdgeCluster(s, project, *c);
    return Response::Json(200, *c);
  }
  return ClusterNotFound();
}

}  // namespace

void InstallEksRoad(FakePlatform& server) {
  server.Route("PUT", kEdge + "labels/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // With exceptions off, a body that does not parse becomes a discarded value, which is no
    // object and so gets the 400 too.
    json labels = json::parse(req.body, nullptr, false);
    if (!labels.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    return Change(s, m[1].str(), m[2].str(), [&](json& c) { c["labels"] = labels; });
  });
  server.Route("PUT", kEdge + "provision/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return Change(s, m[1].str(), m[2].str(), [](json& c) { c["provisioned"] = true; });
  });
  for (const char* verb : {"updateclusterendpoints", "kubeupgrade"}) {
    server.Route("POST", kEdge + verb + "/", [](FakePlatform& s, const Request&, const std::smatch& m) {
      return Change(s, m[1].str(), m[2].str(), [](json&) {});
    });
  }
}

}  // namespace tkctl::fakeplatform
