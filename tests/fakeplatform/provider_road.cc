/*
 * Keeps a project's cloud credentials as JSON records under "provider/<project>/<id>" and answers
 * the list, create, read, replace, delete and share calls from them. The create route stores
 * through PutProvider, as direct seeding does, so both get their ids and project in the same way.
 * The secret document sits under a prefix of its own and joins the record only when one credential
 * is read by id.
 */
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::fakeplatform {
namespace {

using Json = nlohmann::json;

// Captures the project as m[1]; the routes for one credential append a second group, the id, as
// m[2].
const std::string kProviders = "/edge/v1/projects/([^/]+)/providers/";

std::string Key(const std::string& project, const std::string& id) { return "provider/" + project + "/" + id; }

// Text that is no number or does not fit gives the fallback, because std::stoll throws on both;
// "20abc" still reads as 20.
long long Param(const Request& req, const std::string& name, long long fallback) {
  auto it = req.params.find(name);
  if (it == req.params.end()) return fallback;
  try {
    return std::stoll(it->second);
  } catch (...) {
    return fallback;
  }
}

}  // namespace

// Missing ids are numbered from the count of stored records: with two in the project, the next
// becomes "prov-3" with IntID 3. An ID the caller sets is kept and must be a string; project_id is
// overwritten in any case.
std::string PutProvider(FakePlatform& server, const std::string& project, Json record) {
  const int n = static_cast<int>(server.Keys("provider/" + project + "/").size()) + 1;
  if (!record.contains("ID")) record["ID"] = "prov-" + std::to_string(n);
  if (!record.contains("IntID")) record["IntID"] = n;
  const std::string id = record["ID"].get<std::string>();
  record["project_id"] = project;
  server.Put(Key(project, id), record);
  return id;
}

void PutProviderPlainText(FakePlatform& server, const std::string& project, const std::string& id,
                          const std::string& plain_text) {
  server.Put("provider-plain/" + project + "/" + id, plain_text);
}

void InstallProviderRoad(FakePlatform& server) {
  server.Route("GET", kProviders, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    const std::string project = m[1].str();
    auto q = req.params.find("q");
    Json matches = Json::array();
    for (const auto& key : s.Keys("provider/" + project + "/")) {
      Json rec = *s.Get(key);
      // The match is case-sensitive, and a record without a name counts as having an empty one.
      if (q != req.params.end() && rec.value("name", "").find(q->second) == std::string::npos) continue;
      matches.push_back(rec);
    }
    const long long limit = Param(req, "limit", 1000), offset = Param(req, "offset", 0);
    Json page = Json::array();
    // Pages are cut after filtering while count covers every match: five matches with limit 2 and
    // offset 4 give one result and count 5.
    for (long long i = offset; i < static_cast<long long>(matches.size()) && i < offset + limit; ++i)
      page.push_back(matches[static_cast<size_t>(i)]);
    return Response::Json(200, {{"count", matches.size()}, {"next", nullptr}, {"previous", nullptr},
                                {"results", page}});
  });
  server.Route("POST", kProviders, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    Json body = Json::parse(req.body, nullptr, false);
    // Malformed JSON parses to a discarded value, which is no object, so it gets the 400 too.
    if (!body.is_object() || !body.contains("name")) return Response::Text(400, "bad request");
    // Only these fields are taken over, so an ID in the body has no effect.
    Json rec = {{"name", body["name"]},
                {"provider", body.value("provider", 0)},
                {"type", body.value("type", 0)},
                {"credential_type", body.value("credential_type", 0)},
                {"credentials", body.value("credentials", "")}};
    const std::string id = PutProvider(s, m[1].str(), rec);
    // Read back from the store so that the reply shows the ids and project that PutProvider added.
    return Response::Json(201, *s.Get(Key(m[1].str(), id)));
  });
  server.Route("GET", kProviders + "([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get(Key(m[1].str(), m[2].str()));
    if (!rec) return Response::Json(404, {{"detail", "Not found."}});
    Json out = *rec;
    if (auto plain = s.Get("provider-plain/" + m[1].str() + "/" + m[2].str())) out["plain_text"] = *plain;
    return Response::Json(200, out);
  });
  server.Route("PUT", kProviders + "([^/]+)/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!s.Get(Key(m[1].str(), m[2].str()))) return Response::Json(404, {{"detail", "Not found."}});
    Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Text(400, "bad request");
    // The body replaces the whole record without merging, so a caller who wants ID or project_id
    // kept must send them.
    s.Put(Key(m[1].str(), m[2].str()), body);
    return Response::Json(200, body);
  });
  server.Route("DELETE", kProviders + "([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase(Key(m[1].str(), m[2].str()))) return Response::Json(404, {{"detail", "Not found."}});
    return Response::Json(200, Json::object());
  });
  // The share calls look nothing up and answer alike for any id.
  for (const char* verb : {"assignprojects/", "unassignprojects/"}) {
    server.Route("POST", kProviders + "([^/]+)/" + verb, [](FakePlatform&, const Request&, const std::smatch&) {
      return Response::Text(200, "{\"status\":\"ok\"}");
    });
  }
}

}  // namespace tkctl::fakeplatform
