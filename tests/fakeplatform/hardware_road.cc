/*
 * Keeps the bare-metal inventory of each cluster in the fake platform's store, one record per
 * hostname, and answers the calls that create, replace, read and delete machines. Create and
 * update finish by building a cluster record from the whole inventory, so their reply reflects the
 * store and not just the request. Two further store entries let a test shape replies: a list of
 * hostnames to leave out of that record, and the generated template. Template generation and
 * project sharing change nothing in the store.
 */
#include "tests/fakeplatform/hardware_road.h"

namespace tkctl::fakeplatform {
namespace {

using nlohmann::json;

// One machine's hostname is one path segment below this, decoded before it is looked up.
const std::string kHardware = "/v2/infra/project/([^/]+)/cluster/([^/]+)/hardware";

// Ends in a slash so that cluster "c1" does not gather the machines of "c10"; a hostname appended
// to it gives the key of one machine.
std::string Prefix(const std::string& project, const std::string& cluster) {
  return "hardware/" + project + "/" + cluster + "/";
}

Response Missing(const std::string& what) {
  return Response::Json(404, {{"status_code", 404},
                              {"details", {{{"error_code", "not_found"}, {"detail", what + " not found"}, {"info", ""}}}}});
}

// The v2 cluster record with the inventory in spec.configJson, as the platform answers a
// create or update.
json ClusterRecord(FakePlatform& s, const std::string& project, const std::string& cluster) {
  json machines = json::array();
  // One list serves the whole server, so a hostname in it is left out for every project and
  // cluster. With no list stored nothing is dropped.
  auto dropped = s.Get("hardware-dropped").value_or(json::array());
  for (const auto& key : s.Keys(Prefix(project, cluster))) {
    auto m = s.Get(key);
    if (!m) continue;
    bool drop = false;
    // Once a hostname has matched, drop stays true for the rest of the list.
    for (const auto& d : dropped) drop = drop || (*m)["hostname"] == d;
    if (!drop) machines.push_back(*m);
  }
  // The inventory goes into the record as JSON text inside a string, so a reader has to parse
  // configJson a second time to reach the machines.
  json config = {{"tinkerbellHardwareConfig", machines}};
  return {{"apiVersion", "infra.k8smgmt.io/v3"},
          {"kind", "Cluster"},
          {"metadata", {{"name", cluster}, {"displayName", cluster}, {"createdAt", "2024-03-05T07:08:09Z"}}},
          {"spec", {{"clusterType", "Eksa_bm"}, {"configJson", config.dump()}}}};
}

// The value is one JSON string holding YAML, not a JSON object; the placeholder for the worker
// stays unexpanded.
json DefaultTemplate() {
  return "template:\n"
         "  global_timeout: 6000\n"
         "  id: \"\"\n"
         "  name: tmpl-1\n"
         "  tasks:\n"
         "  - name: tmpl-1\n"
         "    worker: '{{.device_1}}'\n"
         "    volumes:\n"
         "    - /dev:/dev\n"
         "    actions:\n"
         "    - name: stream-image\n"
         "      image: public.example/image2disk:v1\n"
         "      timeout: 600\n"
         "      environment:\n"
         "        DEST_DISK: /dev/sda\n"
         "  version: \"0.1\"\n";
}

}  // namespace

void InstallHardwareRoad(FakePlatform& server) {
  // Adds to the inventory and does not replace it: posting h2 to a cluster that has h1 answers
  // with both.
  server.Route("POST", kHardware, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    // The object test has to come first, as indexing another kind of value by name would throw. A
    // missing hardwareConfig reads as null and gets the 400 too.
    if (!body.is_object() || !body["hardwareConfig"].is_array())
      return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    for (const auto& machine : body["hardwareConfig"]) PutHardware(s, m[1].str(), m[2].str(), machine);
    return Response::Json(200, ClusterRecord(s, m[1].str(), m[2].str()));
  });
  server.Route("PUT", kHardware + "/([^/]+)", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    const std::string host = PathUnescape(m[3].str());
    // An update never creates: a hostname that is not in the inventory answers 404 before anything
    // is stored.
    if (!s.Get(Prefix(m[1].str(), m[2].str()) + host)) return Missing("hardware " + host);
    PutHardware(s, m[1].str(), m[2].str(), body);
    return Response::Json(200, ClusterRecord(s, m[1].str(), m[2].str()));
  });
  // The drop list is not consulted here, so a machine missing from a create reply still shows in
  // this listing.
  server.Route("GET", kHardware, [](FakePlatform& s, const Request&, const std::smatch& m) {
    json machines = json::array();
    for (const auto& key : s.Keys(Prefix(m[1].str(), m[2].str()))) machines.push_back(*s.Get(key));
    return Response::Json(200, {{"items", machines}});
  });
  server.Route("GET", kHardware + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    const std::string host = PathUnescape(m[3].str());
    auto machine = s.Get(Prefix(m[1].str(), m[2].str()) + host);
    return machine ? Response::Json(200, *machine) : Missing("hardware " + host);
  });
  server.Route("DELETE", kHardware + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    const std::string host = PathUnescape(m[3].str());
    // The erase is also the test for presence, so a second delete of the same host answers 404.
    if (!s.Erase(Prefix(m[1].str(), m[2].str()) + host)) return Missing("hardware " + host);
    return Response::Json(200, json::object());
  });
  server.Route("POST", "/v2/infra/cluster/tbtemplateconfig/generate", [](FakePlatform& s, const Request& req,
                                                                         const std::smatch&) {
    json body = json::parse(req.body, nullptr, false);
    // The body has to be an object, but its members do not influence the template.
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    return Response::Json(200, {{"templateConfig", s.Get("generated-template").value_or(DefaultTemplate())}});
  });
  // Both verbs accept whatever project and template the path names, without a look-up.
  for (const char* verb : {"assignprojects", "unassignprojects"}) {
    server.Route("POST", std::string("/clusterconfig/v1/projects/([^/]+)/templates/([^/]+)/") + verb,
                 [](FakePlatform&, const Request&, const std::smatch&) { return Response::Json(200, json::object()); });
  }
}

void PutHardware(FakePlatform& server, const std::string& project, const std::string& cluster,
                 const nlohmann::json& machine) {
  // The hostname is the key, so putting a machine again under the same name replaces its record.
  server.Put(Prefix(project, cluster) + machine.value("hostname", ""), machine);
}

// Adds to the names dropped so far, starting from an empty array on the first call. The machine
// stays in the inventory; only the cluster record omits it.
void DropHardwareFromReplies(FakePlatform& server, const std::string& hostname) {
  json dropped = server.Get("hardware-dropped").value_or(json::array());
  dropped.push_back(hostname);
  server.Put("hardware-dropped", dropped);
}

// The value is passed through unchanged, so a test can also supply something other than a string.
void SetGeneratedTemplate(FakePlatform& server, const nlohmann::json& template_config) {
  server.Put("generated-template", template_config);
}

}  // namespace tkctl::fakeplatform
