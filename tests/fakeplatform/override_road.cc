/*
 * Keeps cluster overrides in the fake platform's store and serves create, list, read, replace,
 * delete and project sharing for them. The kind in the path is part of the key, and Find lets
 * read, replace and sharing tell an override filed under another kind (400) from one that does not
 * exist. PutOverride seeds the same keys directly, without the checks of the POST route.
 */
#include "tests/fakeplatform/override_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;

// Captures the project as m[1] and the kind as m[2]. The routes append a closing "$", so the
// pattern for the collection cannot also match a path with a name or an action after it.
const std::string kBase = "^/v2/config/project/([^/]+)/overrides/(workloads|addons|clusterquotas)";

// The slash after "override" also keeps the "rest:overrideshare/" records out of the listings.
std::string OverrideKey(const std::string& project, const std::string& kind, const std::string& name) {
  return "rest:override/" + project + "/" + kind + "/" + name;
}

// The stored override, or the reply for one kept below another kind or not at all.
std::pair<std::optional<nlohmann::json>, Response> Find(FakePlatform& s, const std::smatch& m) {
  // Needs a pattern whose third group is the name. If "o1" is stored under addons and asked for
  // under workloads, the first lookup fails and the loop finds it below "addons", giving the 400.
  // Callers use the Response only when the optional is empty.
  if (auto found = s.Get(OverrideKey(m[1].str(), m[2].str(), m[3].str()))) return {found, Response()};
  for (const char* other : {"workloads", "addons", "clusterquotas"})
    if (s.Get(OverrideKey(m[1].str(), other, m[3].str())))
      return {std::nullopt, Response::Text(400, "unexpected cluster override type")};
  return {std::nullopt, NoRows()};
}

}  // namespace

void InstallOverrideRoutes(FakePlatform& server) {
  server.Route("POST", kBase + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body["metadata"].is_object()) return Response::Json(400, {{"error", "bad override"}});
    // The name comes from the body; an existing override of that name and kind is replaced without
    // a conflict.
    s.Put(OverrideKey(m[1].str(), m[2].str(), body["metadata"].value("name", "")), body);
    return Response::Json(200, body);
  });
  server.Route("GET", kBase + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto param = [&](const char* key) {
      auto it = req.params.find(key);
      return it == req.params.end() ? 0LL : std::stoll(it->second);
    };
    const auto keys = s.Keys("rest:override/" + m[1].str() + "/" + m[2].str() + "/");
    const long long offset = param("offset"), limit = param("limit");
    nlohmann::json items = nlohmann::json::array();
    // An absent limit counts as 0 and selects nothing, so callers must send one; the count still
    // gives the total. With five keys, offset=2 and limit=2 the loop takes indexes 2 and 3.
    for (long long i = offset; i < static_cast<long long>(keys.size()) && i < offset + limit; ++i) {
      auto rec = *s.Get(keys[static_cast<size_t>(i)]);
      // Listed items carry only name and spec, with an empty object for a missing spec; the single
      // read returns the full record.
      items.push_back({{"name", rec["metadata"].value("name", "")}, {"spec", rec.value("spec", nlohmann::json::object())}});
    }
    return Response::Json(200, {{"metadata", {{"count", keys.size()}}}, {"items", items}});
  });
  server.Route("GET", kBase + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto [found, refused] = Find(s, m);
    return found ? Response::Json(200, *found) : refused;
  });
  server.Route("PUT", kBase + "/([^/]+)$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // Replacing needs an override already stored under this very kind, so a PUT neither creates
    // one nor moves it between kinds.
    auto [found, refused] = Find(s, m);
    if (!found) return refused;
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    s.Put(OverrideKey(m[1].str(), m[2].str(), m[3].str()), body);
    return Response::Json(200, body);
  });
  // Does not go through Find, so deleting under the wrong kind answers NoRows, not the 400.
  server.Route("DELETE", kBase + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(OverrideKey(m[1].str(), m[2].str(), m[3].str())) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
  server.Route("POST", kBase + "/([^/]+)/(assignprojects|unassignprojects)$",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto [found, refused] = Find(s, m);
    if (!found) return refused;
    // Sharing is recorded beside the override, which stays unchanged and is returned as it was. A
    // later request for the same override replaces the record, so only the last action can be
    // inspected.
    s.Put("rest:overrideshare/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str(),
          {{"action", m[4].str()}, {"payload", nlohmann::json::parse(req.body, nullptr, false)}});
    return Response::Json(200, *found);
  });
}

// The key uses `name`, but listings show the record's own metadata.name, so the two should agree.
void PutOverride(FakePlatform& server, const std::string& project_id, const std::string& kind,
                 const std::string& name, const nlohmann::json& record) {
  server.Put(OverrideKey(project_id, kind, name), record);
}

}  // namespace tkctl::fakeplatform
