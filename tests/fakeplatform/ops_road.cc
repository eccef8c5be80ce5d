/*
 * Serves the day-two cluster requests from the fake platform's key-value store. The Put helpers at
 * the end seed records under prefixes such as "bundle/", "org/" and "gateway/", and the route
 * handlers rebuild the same keys from the path's capture groups, so the key layout of a helper and
 * its handler must change together. A read of an unseeded bundle, setting, gateway or power status
 * gets the shared 404, while the organization and location lists are merely empty. Tests normally
 * seed first, send requests, then inspect the store, for instance with GetKubeSetting.
 */
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/replies.h"


namespace tkctl::fakeplatform {
namespace {

using roads::Base64;
using roads::Ok;
using roads::kV2;

using nlohmann::json;

// The extra braces around the error make "details" an array holding one object, not an object
// itself.
Response OpsNotFound() {
  return Response::Json(404, {{"status_code", 404}, {"details", {{{"error_code", "not_found"}, {"detail", "Failed to get"}}}}});
}

// Holds two capture groups, so m[1] is the project, m[2] the cluster, and a group in an appended
// suffix starts at m[3].
const std::string kClusterExt = "/apis/infra.plexora/v3/projects/([^/]+)/clusters/([^/]+)/";

void InstallDownloads(FakePlatform& server) {
  // kV2 already captures the project as m[1], which makes the cluster m[2]. The bundle is stored
  // raw and encoded only here.
  server.Route("GET", kV2 + "/cluster/([^/]+)/downloadsupportbundle",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto b = s.Get("bundle/" + m[1].str() + "/" + m[2].str());
                 if (!b) return OpsNotFound();
                 return Ok({{"data", Base64(b->get<std::string>())}});
               });
}

void InstallSettings(FakePlatform& server) {
  server.Route("GET", "/auth/v1/organizations/", [](FakePlatform& s, const Request&, const std::smatch&) {
    json results = json::array();
    // Dereferencing without a check relies on the key having just been listed by Keys.
    for (const auto& key : s.Keys("org/")) results.push_back(*s.Get(key));
    return Ok({{"count", results.size()}, {"next", nullptr}, {"previous", nullptr}, {"results", results}});
  });
  server.Route("GET", "/v2/ostrel/kubeconfig/organization/([^/]*)/setting",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto k = s.Get("kubesetting/" + m[1].str());
                 return k ? Ok(*k) : OpsNotFound();
               });
  server.Route("PUT", "/v2/ostrel/kubeconfig/organization/([^/]*)/setting",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
                 // Parsing without exceptions turns a malformed body into a value that is not an
                 // object, so it ends in the 404 below.
                 json body = json::parse(req.body, nullptr, false);
                 // The update only replaces: an organization whose setting was never seeded with
                 // PutKubeSetting gets a 404.
                 if (!body.is_object() || !s.Get("kubesetting/" + m[1].str())) return OpsNotFound();
                 s.Put("kubesetting/" + m[1].str(), body);
                 return Ok(body);
               });
}

void InstallGateways(FakePlatform& server) {
  server.Route("GET", kV2 + "/gateway", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // A limit of 0, also the default, means no limit. With three gateways, offset=1 and limit=1,
    // the first key is skipped, the second is added, and the loop stops at the third.
    long long limit = 0, offset = 0;
    for (const auto& [k, v] : req.params) {
      if (k == "limit") limit = std::stoll(v);
      if (k == "offset") offset = std::stoll(v);
    }
    json items = json::array();
    long long skipped = 0;
    // The closing slash keeps project "p1" from also listing the gateways of "p10".
    for (const auto& key : s.Keys("gateway/" + m[1].str() + "/")) {
      if (skipped++ < offset) continue;
      if (limit > 0 && items.size() >= static_cast<size_t>(limit)) break;
      items.push_back(*s.Get(key));
    }
    // The count is the size of this page, not the number of gateways stored.
    return Ok({{"items", items}, {"metadata", {{"count", items.size()}}}});
  });
  server.Route("POST", kV2 + "/gateway", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}});
    // A missing name falls back to an empty string; a gateway named "edge" gets the id "gw-edge"
    // and is stored and returned with it.
    const std::string name = body.value("/metadata/name"_json_pointer, std::string());
    body["metadata"]["id"] = "gw-" + name;
    s.Put("gateway/" + m[1].str() + "/" + name, body);
    return Ok(body);
  });
  server.Route("DELETE", kV2 + "/gateway/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase("gateway/" + m[1].str() + "/" + m[2].str()) ? Ok() : OpsNotFound();
  });
  server.Route("GET", kV2 + "/gateway/([^/]+)/download", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // The gateway must exist, but the downloaded content is the same fixed text for any of them.
    if (!s.Get("gateway/" + m[1].str() + "/" + m[2].str())) return OpsNotFound();
    return Ok({{"content_type", "text/plain"}, {"data", Base64("a=1,b=2")}});
  });
  server.Route("GET", kV2 + "/gateway/([^/]+)/health", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Get("gateway/" + m[1].str() + "/" + m[2].str())) return OpsNotFound();
    // Health is a plain text reply, not JSON.
    return Response::Text(200, "healthy,connected");
  });
  server.Route("GET", "/edge/v1/metros/", [](FakePlatform& s, const Request&, const std::smatch&) {
    json results = s.Get("metros").value_or(json::array());
    return Ok({{"count", results.size()}, {"results", results}});
  });
}

// The typed road's Cluster sub-endpoints: events and insights answer with what was asked,
// power control records the action and the power read reports the stored status.
void InstallClusterExt(FakePlatform& server) {
  // The inner group is non-capturing, so m[3] holds the whole endpoint:
  // ".../clusters/c1/nodegroup/ng1/cloudevents" answers with cluster "c1" and endpoint
  // "nodegroup/ng1/cloudevents". The cluster need not exist.
  server.Route("GET",
               kClusterExt + "(cloudevents|nodegroup/[^/]+/cloudevents|addons/[^/]+/cloudevents|provision/cloudevents|"
                             "upgradeinsights(?:/[^/]+)?)",
               [](FakePlatform&, const Request&, const std::smatch& m) {
                 return Ok({{"cluster", m[2].str()}, {"endpoint", m[3].str()}});
               });
  server.Route("POST", kClusterExt + "powermanagement", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    // The action goes below "power-action/", apart from the "power/" status, so posting an action
    // does not alter what the power read reports. A test sets that with PutPowerStatus.
    s.Put("power-action/" + m[1].str() + "/" + m[2].str(), body);
    return Ok();
  });
  server.Route("GET", kClusterExt + "powermanagement", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto st = s.Get("power/" + m[1].str() + "/" + m[2].str());
    if (!st) return OpsNotFound();
    return Ok({{"status", *st}});
  });
}

}  // namespace

void InstallOpsRoad(FakePlatform& server) {
  InstallDownloads(server);
  InstallSettings(server);
  InstallGateways(server);
  InstallClusterExt(server);
}

void PutSupportBundle(FakePlatform& server, const std::string& project, const std::string& cluster,
                      const std::string& bytes) {
  server.Put("bundle/" + project + "/" + cluster, bytes);
}
void PutOrganization(FakePlatform& server, const std::string& id, const std::string& name) {
  server.Put("org/" + id, {{"id", id}, {"name", name}});
}
void PutKubeSetting(FakePlatform& server, const std::string& org, const nlohmann::json& setting) {
  server.Put("kubesetting/" + org, setting);
}
std::optional<nlohmann::json> GetKubeSetting(const FakePlatform& server, const std::string& org) {
  return server.Get("kubesetting/" + org);
}
// Throws if the record has no metadata.name, unlike the POST route, which accepts an empty name.
void PutGateway(FakePlatform& server, const std::string& project, const nlohmann::json& gateway) {
  server.Put("gateway/" + project + "/" + gateway.at("/metadata/name"_json_pointer).get<std::string>(), gateway);
}
void PutLocations(FakePlatform& server, const nlohmann::json& locations) { server.Put("metros", locations); }
void PutPowerStatus(FakePlatform& server, const std::string& project, const std::string& cluster,
                    const std::string& status) {
  server.Put("power/" + project + "/" + cluster, status);
}

}  // namespace tkctl::fakeplatform
