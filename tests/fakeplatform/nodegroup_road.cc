/*
 * Plays the node-group and EKS calls of an edge against cluster records in the fake platform's
 * store. The path gives a cluster's id while records are kept under other keys, so the edge
 * handlers first search the project for the record with that id and answer 404 if there is none.
 * Adding and replacing a node group edit the cluster record itself; the other node-group actions
 * only confirm that the cluster exists. Reads of EKS features return what a test has stored for
 * that path suffix.
 */
#include "tests/fakeplatform/nodegroup_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::Ok;
using roads::kEdge;

using nlohmann::json;

// The key of the cluster record with this id.
std::string KeyById(FakePlatform& s, const std::string& project, const std::string& id) {
  // Scans the project's records and returns the first whose id matches. An empty result means no
  // match, and callers must test for it before they read the record.
  for (const auto& key : s.Keys("edge/" + project + "/")) {
    auto c = s.Get(key);
    if (c && c->value("id", "") == id) return key;
  }
  return "";
}

Response Missing() {
  return Response::Json(404, {{"status_code", 404},
                              {"details", {{{"error_code", "not_found"}, {"detail", "Failed to get cluster"}}}}});
}

}  // namespace

void InstallNodeGroupRoad(FakePlatform& server) {
  server.Route("POST", kEdge + "addnodegroup/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    std::string key = KeyById(s, m[1].str(), m[2].str());
    json body = json::parse(req.body, nullptr, false);
    if (key.empty()) return Missing();
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    // The id is derived from the name and overrides one sent by the caller: "workers" becomes
    // "ng-workers".
    body["id"] = "ng-" + body.value("name", "");
    json cluster = *s.Get(key);
    // A cluster without node groups reads as null here, which push_back turns into an array.
    cluster["nodegroups"].push_back(body);
    s.Put(key, cluster);
    return Response::Json(200, body);
  });
  server.Route("PUT", kEdge + "addnodegroup/([^/]+)/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    std::string key = KeyById(s, m[1].str(), m[2].str());
    json body = json::parse(req.body, nullptr, false);
    // Unlike the add route, a body that is not an object also answers 404.
    if (key.empty() || !body.is_object()) return Missing();
    json cluster = *s.Get(key);
    for (auto& ng : cluster["nodegroups"]) {
      // The body replaces the whole entry and nothing is merged, so it has to carry the id itself
      // for a later update to find it. If no entry matches, the list is unchanged and the reply is
      // still 200.
      if (ng.value("id", "") == m[3].str()) ng = body;
    }
    s.Put(key, cluster);
    return Response::Json(200, body);
  });
  // These actions look up the cluster but not the node group, and leave the record unchanged.
  for (const char* suffix : {"addnodegroup/([^/]+)/provision/", "drainnodegroup/([^/]+)/", "uncordonnodegroup/([^/]+)/",
                             "scalenodegroup/", "updatespotnodegroup/", "nodegroup/([^/]+)/updatelabels/",
                             "nodegroup/([^/]+)/updatetags/", "upgradenodegroup/([^/]+)/"}) {
    server.Route("POST", kEdge + suffix, [](FakePlatform& s, const Request&, const std::smatch& m) {
      return KeyById(s, m[1].str(), m[2].str()).empty() ? Missing() : Ok();
    });
  }
  server.Route("DELETE", kEdge + "deletenodegroup/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return KeyById(s, m[1].str(), m[2].str()).empty() ? Missing() : Ok();
  });

  // EKS features below the edge path.
  const std::string features = "(addons|iamserviceaccounts(?:/[^/]+){0,2}|identitymappings(?:/.+)?|podidentity/migrate|"
                               "setclusterlogging/)";
  // Writes are acknowledged but not stored, so a later GET does not show them.
  for (const char* method : {"POST", "PUT", "DELETE"}) {
    server.Route(method, kEdge + features, [](FakePlatform& s, const Request&, const std::smatch& m) {
      if (KeyById(s, m[1].str(), m[2].str()).empty()) return Missing();
      return Response::Json(200, {{"status", "submitted"}});
    });
  }
  server.Route("GET", kEdge + features, [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (KeyById(s, m[1].str(), m[2].str()).empty()) return Missing();
    // Group 3 is the whole feature suffix, since the groups inside the pattern do not capture. The
    // stored reply is shared by all clusters, and a suffix without one gives an empty array.
    return Response::Json(200, s.Get("eksreply/" + m[3].str()).value_or(json::array()));
  });
  const std::string typed = "/apis/infra.plexora/v3/projects/([^/]+)/clusters/([^/]+)/";
  server.Route("GET", typed + "upgradeinsights(?:/([^/]+))?", [](FakePlatform&, const Request&, const std::smatch& m) {
    // The id is optional in the pattern, so whether group 3 took part tells a single insight from
    // the listing.
    if (m[3].matched) return Response::Text(200, json({{"id", m[3].str()}, {"cluster", m[2].str()}}).dump());
    return Response::Text(200, json({{"items", {{{"id", "i1"}}}}}).dump());
  });
  server.Route("POST", typed + "migratetoaccessentry", [](FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, json::object());
  });
}

// The suffix must equal the path after the edge prefix, including further segments, as in
// "iamserviceaccounts/ns/name".
void PutEksReply(FakePlatform& server, const std::string& suffix, const nlohmann::json& reply) {
  server.Put("eksreply/" + suffix, reply);
}

}  // namespace tkctl::fakeplatform
