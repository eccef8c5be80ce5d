/*
 * Lets a test start provisioning of a stored cluster record and list the platform's locations.
 * Both routes read the server's key-value store: the PUT changes an "edge/" record in place, so a
 * later read of that record sees it ready, while the GET collects the "metro/" records that
 * PutLocation stored.
 */
#include "tests/fakeplatform/aks_road.h"

namespace tkctl::fakeplatform {

using nlohmann::json;

void InstallAksRoad(FakePlatform& server) {
  server.Route("PUT", "/edge/v1/projects/([^/]+)/edges/([^/]+)/provision/",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 // The path names the cluster by id, which is compared with the record's "id"
                 // field and not with the store key, so the project's records are scanned. A
                 // record without an id reads as "" and cannot match.
                 for (const auto& key : s.Keys("edge/" + m[1].str() + "/")) {
                   auto c = s.Get(key);
                   if (!c || c->value("id", "") != m[2].str()) continue;
                   // The fake builds at once: a wait that follows finds the cluster ready.
                   (*c)["provision_started"] = true;
                   (*c)["status"] = "READY";
                   (*c)["provision"] = {{"status", "CLUSTER_PROVISION_COMPLETE"}};
                   s.Put(key, *c);
                   return Response::Json(200, json::object());
                 }
                 return Response::Json(404, {{"status_code", 404},
                                             {"details", {{{"error_code", "not_found"},
                                                           {"detail", "Failed to get cluster"}}}}});
               });
  server.Route("GET", "/edge/v1/metros/", [](FakePlatform& s, const Request&, const std::smatch&) {
    json results = json::array();
    for (const auto& key : s.Keys("metro/")) results.push_back(*s.Get(key));
    return Response::Json(200, {{"count", results.size()}, {"next", ""}, {"previous", ""}, {"results", results}});
  });
}

void PutLocation(FakePlatform& server, const std::string& name) {
  server.Put("metro/" + name, {{"ID", "metro-" + name}, {"name", name}, {"city", "Somewhere"}});
}

}  // namespace tkctl::fakeplatform
