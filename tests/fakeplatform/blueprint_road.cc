/*
 * Answers blueprint reads from lists and records that a test stores with PutBlueprintData under
 * "bp:" keys, cutting the lists into pages with Page. The plain collection routes come from
 * InstallCollectionRoutes. Snapshot actions change no blueprint data; they leave a "call:" record
 * by which a test can see what was asked.
 */
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/replies.h"

#include "tests/fakeplatform/collection_road.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;
using roads::kConfigProject;

}  // namespace

// The count is that of the whole list, so a client can tell whether more pages follow. With 120
// records, offset 100 and limit 50, items 100 to 119 are sent with count 120; an offset past the
// end gives no items but the same count.
Response Page(const nlohmann::json& all, const Request& req) {
  auto param = [&](const char* key, long long fallback) {
    auto it = req.params.find(key);
    return it == req.params.end() ? fallback : std::stoll(it->second);
  };
  const long long offset = param("options.offset", 0), limit = param("options.limit", 50);
  nlohmann::json items = nlohmann::json::array();
  for (long long i = offset; i < static_cast<long long>(all.size()) && i < offset + limit; ++i)
    items.push_back(all[static_cast<size_t>(i)]);
  return Response::Json(200, {{"metadata", {{"count", all.size()}}}, {"items", items}});
}

void InstallBlueprintRoutes(FakePlatform& server) {
  InstallCollectionRoutes(server, "blueprint");
  server.Route("GET", kConfigProject + "blueprint/([^/]+)/snapshot$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // Group 1 comes from kConfigProject, so the blueprint name is group 2. A snapshot list that
    // was put wins even when it is empty; the default record answers only when there is no list.
    if (auto all = s.Get("bp:snapshots/" + m[1].str() + "/" + m[2].str())) return Page(*all, req);
    if (auto rec = s.Get("bp:default/" + m[1].str() + "/" + m[2].str())) return Response::Json(200, *rec);
    return NoRows();
  });
  server.Route("GET", kConfigProject + "blueprint/([^/]+)/job$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto all = s.Get("bp:jobs/" + m[1].str() + "/" + m[2].str());
    return all ? Page(*all, req) : NoRows();
  });
  server.Route("GET", kConfigProject + "aggregate/blueprint$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // Unlike the job route, a project without stored summaries gets an empty page with count 0.
    return Page(s.Get("bp:summaries/" + m[1].str()).value_or(nlohmann::json::array()), req);
  });
  server.Route("POST", kConfigProject + "blueprint/-/snapshot/([^/]+)/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // The snapshot name is the value and not part of the key, so a second call of the same action
    // in a project overwrites the first.
    s.Put("call:blueprint/" + m[1].str() + "/-/" + m[3].str(), m[2].str());
    return Response::Json(200, nlohmann::json::object());
  });
}

void PutBlueprintData(FakePlatform& server, const std::string& what, const nlohmann::json& value) {
  server.Put("bp:" + what, value);
}

}  // namespace tkctl::fakeplatform
