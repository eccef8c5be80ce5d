/*
 * Carries a cluster through creation, node approval and provisioning as changes to one "edge/"
 * record in the server's store. The Add and Set functions prepare what the routes read. A
 * bootstrap manifest and registering nodes are copied into the record when it is created, so a
 * test must set them before the POST. Later steps find the record by id through EdgeById, change a
 * copy and put it back under the same key.
 */
#include "tests/fakeplatform/cluster_create_road.h"
#include "tests/fakeplatform/replies.h"

#include "tests/fakeplatform/node_road.h"

namespace tkctl::fakeplatform {
namespace {

using roads::Base64;
using roads::Ok;
using roads::kEdges;

using nlohmann::json;

const std::string kClusters = "/apis/infra.plexora/v3/projects/([^/]+)/clusters/([^/]+)";

// The edge record of a cluster id, with its store key.
std::optional<std::pair<std::string, json>> EdgeById(const FakePlatform& s, const std::string& project,
                                                     const std::string& id) {
  // Store keys end in the cluster's name while requests carry its id, so the project's records are
  // searched one by one. The record returned is a copy, and a change is lost unless the caller
  // puts it back under the returned key.
  for (const auto& key : s.Keys("edge/" + project + "/")) {
    auto c = s.Get(key);
    if (c && c->value("id", "") == id) return std::make_pair(key, *c);
  }
  return std::nullopt;
}

}  // namespace

void AddLocation(FakePlatform& server, const std::string& name) {
  server.Put("metro/" + name, {{"name", name}, {"city", "city of " + name}});
}

void AddBlueprint(FakePlatform& server, const std::string& project, const std::string& name, bool global,
                  bool published) {
  // Starting from an empty object keeps "labels" an object in the reply even for an unpublished
  // blueprint, where the label is absent and not "false".
  json labels = json::object();
  if (published) labels["corvane/published"] = "true";
  server.Put("bp/" + project + "/" + name, {{"metadata", {{"name", name}, {"labels", labels}}}, {"global", global}});
}

void SetBootstrap(FakePlatform& server, const std::string& name, const std::string& manifest) {
  // Kept as plain text; the base64 form is made when the cluster of this name is created.
  server.Put("bootstrap/" + name, manifest);
}

void SetRegisteringNodes(FakePlatform& server, const std::string& name, const std::vector<RegisteringNode>& nodes) {
  json list = json::array();
  // Ids count from 1 in the order given, so the first node is "node-1". The approve route expects
  // these ids.
  int n = 0;
  for (const auto& node : nodes) {
    list.push_back({{"id", "node-" + std::to_string(++n)},
                    {"hostname", node.hostname},
                    {"status", "Pending"},
                    {"ipv4_interfaces_all", node.interfaces}});
  }
  server.Put("registering/" + name, list);
}

void SetInstallerCmds(FakePlatform& server, const std::string& project, const std::string& name, const json& reply) {
  // The key holds the cluster name, as the installer route takes the name and not the record's id.
  server.Put("installer/" + project + "/" + name, reply);
}

void InstallClusterCreateRoad(FakePlatform& server) {
  InstallNodeRoad(server);
  server.Route("GET", "/edge/v1/metros/", [](FakePlatform& s, const Request&, const std::smatch&) {
    json results = json::array();
    for (const auto& key : s.Keys("metro/")) results.push_back(*s.Get(key));
    return Ok({{"count", results.size()}, {"results", results}});
  });
  server.Route("GET", "/v2/config/project/([^/]+)/blueprint", [](FakePlatform& s, const Request&, const std::smatch& m) {
    json items = json::array();
    for (const auto& key : s.Keys("bp/" + m[1].str() + "/")) {
      auto bp = s.Get(key);
      // The list shows global blueprints only and sends just their metadata. The route for a
      // single name below also answers for one that is not global.
      if (bp->value("global", false)) items.push_back({{"metadata", (*bp)["metadata"]}});
    }
    return Ok({{"items", items}});
  });
  server.Route("GET", "/v2/config/project/([^/]+)/blueprint/([^/]+)",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto bp = s.Get("bp/" + m[1].str() + "/" + m[2].str());
                 if (!bp) return Response::Json(404, {{"error", "Failed to get blueprint"}});
                 return Ok({{"metadata", (*bp)["metadata"]}});
               });
  // Created records carry node credentials, the manifest put for their name and the nodes
  // that will register.
  server.Route("POST", kEdges, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object and
    // so ends in the 400 reply.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    const std::string name = body.value("name", "");
    // The id is derived from the name but differs from it: "c1" in project "p1" gets id "id-c1"
    // and is stored as "edge/p1/c1". These lines overwrite any id or project the client sent.
    body["id"] = "id-" + name;
    body["project_id"] = m[1].str();
    body["cert"] = "-----BEGIN CERTIFICATE-----\nnode-cert\n-----END CERTIFICATE-----\n";
    body["passphrase"] = "node-pass-phrase";
    // Both look-ups are optional: without a stored manifest or node list, the record keeps
    // whatever the request held for that field.
    if (auto manifest = s.Get("bootstrap/" + name)) body["bootstrap_base64"] = Base64(manifest->get<std::string>());
    if (auto nodes = s.Get("registering/" + name)) body["nodes"] = *nodes;
    body["platform"] = {{"components", {{"Salt minion", "3006.1"}}}};
    s.Put("edge/" + m[1].str() + "/" + name, body);
    return Ok(body);
  });
  // A record sent back keeps what the platform holds beside it (nodes, components).
  server.Route("PUT", kEdges + "([^/]+)/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    auto found = EdgeById(s, m[1].str(), m[2].str());
    if (!body.is_object() || !found) return Response::Json(404, {{"error", "Failed to get cluster"}});
    auto& [key, edge] = *found;
    // Merges at the top level only: a field in the request replaces the stored one whole, nested
    // objects included, and fields it leaves out stay. Sending "nodes" therefore replaces the full
    // node list.
    edge.update(body);
    // The key found by id is reused, so a changed name in the body does not move the record.
    s.Put(key, edge);
    // The reply repeats what was sent and not the merged record; a client has to read the record
    // again to see the kept fields.
    return Ok(body);
  });
  server.Route("PUT", kEdges + "([^/]+)/nodes/([^/]+)/approve/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto found = EdgeById(s, m[1].str(), m[2].str());
    if (!found) return Response::Json(404, {{"error", "Failed to get cluster"}});
    auto& [key, edge] = *found;
    // An id that matches no node approves nothing, yet the request still succeeds.
    for (auto& node : edge["nodes"])
      if (node.value("id", "") == m[3].str()) node["status"] = "Approved";
    s.Put(key, edge);
    return Ok();
  });
  // Provisioning a record finishes at once: the record reads ready.
  server.Route("PUT", kEdges + "([^/]+)/provision-v2/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto found = EdgeById(s, m[1].str(), m[2].str());
    if (!found) return Response::Json(404, {{"error", "Failed to get cluster"}});
    auto& [key, edge] = *found;
    // Both the record's status and its provision status are set, so a client waiting on either one
    // sees the end.
    edge["status"] = "READY";
    edge["provision"] = {{"status", "CLUSTER_PROVISION_COMPLETE"}};
    s.Put(key, edge);
    return Ok();
  });
  server.Route("GET", kClusters + "/installer", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto reply = s.Get("installer/" + m[1].str() + "/" + m[2].str());
    if (!reply) return Response::Json(404, {{"error", "not found"}});
    return Ok(*reply);
  });
  // Accepted for any cluster name; nothing is looked up or stored.
  server.Route("POST", kClusters + "/powermanagement", [](FakePlatform&, const Request&, const std::smatch&) {
    return Ok({{"status", "accepted"}});
  });
  // One handler serves the four event paths. It echoes the request path, so a test can tell from
  // the text which one the client asked for, including the node group or add-on name.
  for (const char* events : {"/cloudevents", "/nodegroup/([^/]+)/cloudevents", "/addons/([^/]+)/cloudevents",
                             "/provision/cloudevents"}) {
    server.Route("GET", kClusters + events, [](FakePlatform&, const Request& req, const std::smatch&) {
      return Response::Text(200, "events at " + req.path);
    });
  }
}

}  // namespace tkctl::fakeplatform
