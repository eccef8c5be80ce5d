/*
 * Serves the compute instances and services below a PaaS workspace out of the fake platform's
 * key-value store. Each handler checks the API key first and the workspace second, so a wrong key
 * gets 401 even when the workspace is unknown. The workspace record is looked up under its
 * "typed:" key and is not created here, so it has to be in the store before these routes find
 * anything. Publish and destroy leave their name under a second key, which LastWorkspaceRun reads
 * back.
 */
#include "tests/fakeplatform/paas_road.h"

#include <algorithm>

#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

// /apis/paas.zenthal/v1/projects/{project}/workspaces/{workspace}/{collection}
constexpr char kWorkspaceCollection[] =
    R"(^/apis/paas\.zenthal/v1/projects/([^/]*)/workspaces/([^/]+)/(computeinstances|services))";

// With an empty name this is the prefix of a whole collection, such as
// "paas-workspace:p1/w1/services/", which the list route passes to Keys.
std::string MemberKey(const std::string& project, const std::string& workspace, const std::string& collection,
                      const std::string& name) {
  return "paas-workspace:" + project + "/" + workspace + "/" + collection + "/" + name;
}

// The prefix differs from MemberKey's right after "paas-workspace", so run notes do not turn up
// when a collection is listed.
std::string RunKey(const std::string& project, const std::string& workspace, const std::string& collection,
                   const std::string& name) {
  return "paas-workspace-run:" + project + "/" + workspace + "/" + collection + "/" + name;
}

// The key must stay the same as the one the typed road builds from scope, plural and name, or
// stored workspaces would no longer be found.
bool WorkspaceKnown(const FakePlatform& s, const std::string& project, const std::string& workspace) {
  return s.Get("typed:/apis/paas.zenthal/v1/projects/" + project + "/workspaces/" + workspace).has_value();
}

// The list record each collection answers with.
std::string ListKind(const std::string& collection) {
  return collection == "computeinstances" ? "WorkspaceComputeInstanceList" : "WorkspaceServiceList";
}

}  // namespace

void InstallPaasRoad(FakePlatform& server, const std::string& api_key) {
  auto refused = [api_key](const Request& req) { return req.Header("X-Api-Key") != api_key; };
  auto unauthorized = [] { return Response::Json(401, {{"error", "unauthorized"}}); };
  auto not_found = [](const std::string& what) { return Response::Json(404, {{"error", what + " not found"}}); };
  const std::string collection = kWorkspaceCollection;

  // The shared pattern has no end anchor, so "$" is added here and the routes for one object can
  // extend it with a name.
  server.Route("POST", collection + "$", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (refused(req)) return unauthorized();
    const std::string project = PathUnescape(m[1]), workspace = PathUnescape(m[2]);
    if (!WorkspaceKnown(s, project, workspace)) return not_found("workspace " + workspace);
    nlohmann::json obj = nlohmann::json::parse(req.body, nullptr, false);
    if (obj.is_discarded() || !obj.is_object()) return Response::Json(400, {{"error", "invalid body"}});
    const std::string name = obj.value("metadata", nlohmann::json::object()).value("name", "");
    const std::string key = MemberKey(project, workspace, m[3], name);
    // Without fail-on-exists=true a POST on a taken name replaces the stored object.
    if (roads::Param(req, "fail-on-exists") == "true" && s.Get(key))
      return Response::Json(409, {{"error", "already exists"}});
    s.Put(key, obj);
    return roads::Ok(obj);
  });

  server.Route("GET", collection + "$", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (refused(req)) return unauthorized();
    const std::string project = PathUnescape(m[1]), workspace = PathUnescape(m[2]);
    if (!WorkspaceKnown(s, project, workspace)) return not_found("workspace " + workspace);
    std::vector<std::string> keys = s.Keys(MemberKey(project, workspace, m[3], ""));
    // Sorts by key as text, so "vm-10" comes before "vm-2".
    std::sort(keys.begin(), keys.end());
    nlohmann::json items = nlohmann::json::array();
    for (const auto& key : keys)
      if (auto obj = s.Get(key)) items.push_back(*obj);
    return roads::Ok({{"apiVersion", "paas.zenthal/v1"},
                      {"kind", ListKind(m[3])},
                      {"metadata", {{"count", items.size()}}},
                      {"items", items}});
  });

  // Builds the handler for five routes; method and run are captured by value because the handler
  // runs long after this call.
  auto member = [=](const std::string& method, const std::string& run) {
    return [=](FakePlatform& s, const Request& req, const std::smatch& m) {
      if (refused(req)) return unauthorized();
      const std::string project = PathUnescape(m[1]), workspace = PathUnescape(m[2]), name = PathUnescape(m[4]);
      if (!WorkspaceKnown(s, project, workspace)) return not_found("workspace " + workspace);
      const std::string key = MemberKey(project, workspace, m[3], name);
      // Read before the erase below, since the reply to a delete or remove still carries the
      // object.
      auto obj = s.Get(key);
      if (!obj) return not_found(name);
      if (method == "DELETE" || run == "remove") s.Erase(key);
      // Destroy only notes the run and keeps the object. The note has its own key, so after
      // publish and then remove LastWorkspaceRun still answers "publish".
      if (run == "publish" || run == "destroy") s.Put(RunKey(project, workspace, m[3], name), run);
      return roads::Ok(*obj);
    };
  };
  server.Route("GET", collection + "/([^/]+)$", member("GET", ""));
  server.Route("DELETE", collection + "/([^/]+)$", member("DELETE", ""));
  for (const char* run : {"publish", "destroy", "remove"})
    server.Route("POST", collection + "/([^/]+)/" + run + "$", member("POST", run));
}

std::string LastWorkspaceRun(const FakePlatform& server, const std::string& project, const std::string& workspace,
                             const std::string& collection, const std::string& name) {
  auto run = server.Get(RunKey(project, workspace, collection, name));
  return run && run->is_string() ? run->get<std::string>() : "";
}

}  // namespace tkctl::fakeplatform
