/*
 * Stores typed resource objects by scope path, collection and name, and answers create, list, read
 * and delete from that store. Objects arrive by POST or through PutTypedObject, and both also note
 * the collection's kind. The list route falls back on that note when it finds no object to take
 * the kind from. Each handler checks the API key before it touches the store.
 */
#include "tests/fakeplatform/typed_road.h"
#include "tests/fakeplatform/replies.h"

#include <algorithm>
#include <cstdlib>

namespace tkctl::fakeplatform {
namespace {

using roads::Param;

// An empty name leaves a trailing slash, which makes the key the prefix of one collection; the
// list route relies on it.
std::string Key(const std::string& scope, const std::string& plural, const std::string& name) {
  return "typed:" + scope + "/" + plural + "/" + name;
}

// Remembers the kind a collection holds, so that its list names it also when empty.
void NoteKind(FakePlatform& s, const std::string& plural, const nlohmann::json& object) {
  // The note is kept per plural alone, whatever the scope, and an object without a string kind
  // leaves an earlier note in place.
  if (object.is_object() && object.contains("kind") && object["kind"].is_string())
    s.Put("typed-kind:" + plural, object["kind"]);
}

// "<group>/<version>" of a scope path "/apis/<group>/<version>[/projects/<p>]".
std::string APIVersionOf(const std::string& scope) {
  // For "/apis/infra.plexora/v3/projects/p1" the second slash of the rest ends the result at
  // "infra.plexora/v3". Without a project there is no second slash, and substr takes the whole
  // rest.
  const std::string rest = scope.substr(std::string("/apis/").size());
  const auto slash = rest.find('/');
  const auto end = rest.find('/', slash + 1);
  return rest.substr(0, end);
}

}  // namespace

void PutTypedObject(FakePlatform& server, const std::string& scope, const std::string& plural, const std::string& name,
                    const nlohmann::json& object) {
  server.Put(Key(scope, plural, name), object);
  NoteKind(server, plural, object);
}

void InstallTypedRoad(FakePlatform& server, const std::string& api_key) {
  // scope: /apis/<group>/<version>[/projects/<project>]; then the collection and the name.
  const std::string scope = R"(^(/apis/[^/]+/[^/]+(?:/projects/[^/]*)?)/([^/]+))";
  auto auth = [api_key](const Request& req) { return req.Header("X-Api-Key") == api_key; };
  auto unauthorized = [] { return Response::Json(401, {{"error", "unauthorized"}}); };
  auto not_found = [] { return Response::Json(404, {{"error", "not found"}}); };

  // The project part is a non-capturing group, so m[1] is the scope, m[2] the collection and, in
  // the routes for one object, m[3] the name. "/apis/g/v1/projects/p1/clusters" gives
  // "/apis/g/v1/projects/p1" and "clusters".
  server.Route("POST", scope + "$", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!auth(req)) return unauthorized();
    nlohmann::json obj = nlohmann::json::parse(req.body, nullptr, false);
    if (obj.is_discarded() || !obj.is_object()) return Response::Json(400, {{"error", "invalid body"}});
    std::string name = obj.value("metadata", nlohmann::json::object()).value("name", "");
    std::string key = Key(m[1], m[2], name);
    if (Param(req, "fail-on-exists") == "true" && s.Get(key)) return Response::Json(409, {{"error", "already exists"}});
    s.Put(key, obj);
    NoteKind(s, m[2], obj);
    return Response::Json(200, obj);
  });

  server.Route("GET", scope + "$", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!auth(req)) return unauthorized();
    // A missing parameter reads as 0: no upper bound for limit, the start of the list for offset.
    long long limit = std::atoll(Param(req, "limit").c_str());
    long long offset = std::atoll(Param(req, "offset").c_str());
    std::vector<std::string> keys = s.Keys(Key(m[1], m[2], ""));
    // Pages are cut by position, so the order has to be the same on each call.
    std::sort(keys.begin(), keys.end());
    nlohmann::json items = nlohmann::json::array();
    std::string api_version, kind;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto obj = s.Get(keys[i]);
      if (!obj) continue;
      // Taken before the page is cut, so a page past the end still names its version and kind; the
      // last object in key order decides.
      api_version = obj->value("apiVersion", "");
      kind = obj->value("kind", "");
      // With five objects, limit 2 and offset 4, positions 0 to 3 are skipped and one item is
      // sent, while the count below stays 5.
      if (static_cast<long long>(i) < offset || (limit > 0 && static_cast<long long>(i) >= offset + limit)) continue;
      items.push_back(*obj);
    }
    if (api_version.empty()) api_version = APIVersionOf(m[1]);
    if (kind.empty()) {
      auto noted = s.Get("typed-kind:" + m[2].str());
      if (noted) kind = noted->get<std::string>();
    }
    nlohmann::json list = {{"apiVersion", api_version},
                           {"kind", kind + "List"},
                           {"metadata", {{"count", keys.size()}, {"offset", offset}, {"limit", limit}}},
                           {"items", items}};
    return Response::Json(200, list);
  });

  // The status and artifacts routes answer the whole stored object, just as the plain read does.
  auto object_route = [=](const std::string&) {
    return [=](FakePlatform& s, const Request& req, const std::smatch& m) {
      if (!auth(req)) return unauthorized();
      // Names come unescaped from the posted body, so the path's name is unescaped before the
      // look-up.
      auto obj = s.Get(Key(m[1], m[2], PathUnescape(m[3])));
      if (!obj) return not_found();
      return Response::Json(200, *obj);
    };
  };
  server.Route("GET", scope + "/([^/]*)$", object_route(""));
  server.Route("GET", scope + "/([^/]*)/status$", object_route("status"));
  server.Route("GET", scope + "/([^/]*)/artifacts$", object_route("artifacts"));

  server.Route("DELETE", scope + "/([^/]*)$", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!auth(req)) return unauthorized();
    if (!s.Erase(Key(m[1], m[2], PathUnescape(m[3])))) return not_found();
    return Response::Json(200, nlohmann::json::object());
  });
}

}  // namespace tkctl::fakeplatform
