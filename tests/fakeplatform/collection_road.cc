#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/replies.h"

#include "utils/url.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;

}  // namespace

void InstallCollectionRoutes(FakePlatform& server, const std::string& collection) {
  const std::string base = "^/v2/config/project/([^/]+)/" + collection;
  const std::string prefix = "rest:" + collection + "/";
  server.Route("POST", base + "$", [prefix](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body["metadata"].is_object()) return Response::Json(400, {{"error", "bad record"}});
    s.Put(prefix + m[1].str() + "/" + utils::PathSegment(body["metadata"].value("name", "")), body);
    return Response::Json(200, body);
  });
  server.Route("GET", base + "$", [prefix](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto param = [&](const char* key, long long fallback) {
      auto it = req.params.find(key);
      return it == req.params.end() ? fallback : std::stoll(it->second);
    };
    const auto keys = s.Keys(prefix + m[1].str() + "/");
    const long long offset = param("options.offset", 0);
    const long long limit = param("options.limit", static_cast<long long>(keys.size()));
    nlohmann::json items = nlohmann::json::array();
    for (long long i = offset; i < static_cast<long long>(keys.size()) && i < offset + limit; ++i)
      items.push_back(*s.Get(keys[static_cast<size_t>(i)]));
    return Response::Json(200, {{"metadata", {{"count", keys.size()}}}, {"items", items}});
  });
  server.Route("GET", base + "/([^/]+)$", [prefix](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get(prefix + m[1].str() + "/" + m[2].str());
    return rec ? Response::Json(200, *rec) : NoRows();
  });
  server.Route("PUT", base + "/([^/]+)$", [prefix](FakePlatform& s, const Request& req, const std::smatch& m) {
    const std::string key = prefix + m[1].str() + "/" + m[2].str();
    if (!s.Get(key)) return NoRows();
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    s.Put(key, body);
    return Response::Json(200, body);
  });
  server.Route("DELETE", base + "/([^/]+)$", [prefix](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(prefix + m[1].str() + "/" + m[2].str()) ? Response::Json(200, nlohmann::json::object()) : NoRows();
  });
  // Actions on one record (publish, upload, share, ...): the JSON body or the form parts
  // ([field, file name, content]) kept, the record answered.
  server.Route("POST", base + "/([^/]+)/([A-Za-z_]+)$", [prefix, collection](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto rec = s.Get(prefix + m[1].str() + "/" + m[2].str());
    if (!rec) return NoRows();
    nlohmann::json form = nlohmann::json::array();
    for (const auto& p : req.form) form.push_back({p.name, p.filename, p.content});
    s.Put("call:" + collection + "/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str(),
          {{"payload", nlohmann::json::parse(req.body, nullptr, false)}, {"form", form}});
    return Response::Json(200, *rec);
  });
}

}  // namespace tkctl::fakeplatform
