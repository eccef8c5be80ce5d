/*
 * Serves workload requests from the fake platform's key-value store, which is the only state the
 * handlers share. Each handler builds a key from the path segments its pattern captured and
 * answers with what is stored there, or with NoRows() when a lookup finds nothing. The Put
 * functions fill the same keys from a test, while creation and the uploads write to the store
 * themselves, so a workload created by POST can be read, updated and uploaded to without seeding.
 */
#include "tests/fakeplatform/workload_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;

// Its one capture is the project id, so m[1] is the project in each route built on it and a
// route's own captures start at m[2].
const char* kWorkloads = "^/config/v1/projects/([^/]+)/workloads/";

}  // namespace

void InstallWorkloadRoutes(FakePlatform& server) {
  server.Route("GET", std::string(kWorkloads) + "list/basic_info/$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto list = s.Get("cfg:wllist/" + m[1].str());
    return list ? Response::Json(200, {{"result", *list}}) : NoRows();
  });
  server.Route("GET", std::string(kWorkloads) + "([^/]+)/$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get("cfg:wl/" + m[1].str() + "/" + m[2].str());
    return rec ? Response::Json(200, *rec) : NoRows();
  });
  // The lookahead keeps paths under list/ out of this route. The part after the action is matched
  // but left out of the key, so one stored text answers every suffix.
  server.Route("GET", std::string(kWorkloads) + "(?!list/)([^/]+)/([^/]+)/.*$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto text = s.Get("cfg:wlfile/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str());
    return text ? Response::Text(200, text->get<std::string>()) : NoRows();
  });
  // Creation answers the new record with its upload links (relative, as the platform's are).
  server.Route("POST", std::string(kWorkloads) + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // With exceptions off, malformed JSON gives a discarded value, which is_object() rejects, so
    // it ends in the 400 too.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("name")) return Response::Json(400, {{"error", "bad workload"}});
    // The name "web" in project p1 gives the id "id-web", the key "cfg:wl/p1/id-web" and an
    // upload_link of "config/v1/projects/p1/workloads/id-web/upload/".
    const std::string id = "id-" + body["name"].get<std::string>();
    const std::string base = "config/v1/projects/" + m[1].str() + "/workloads/" + id + "/";
    body["id"] = id;
    body["upload_link"] = base + "upload/";
    body["upload_values_link"] = base + "upload_values/";
    s.Put("cfg:wl/" + m[1].str() + "/" + id, body);
    return Response::Json(200, body);
  });
  server.Route("PUT", std::string(kWorkloads) + "([^/]+)/$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    const std::string key = "cfg:wl/" + m[1].str() + "/" + m[2].str();
    if (!s.Get(key)) return NoRows();
    // The body goes under its own key and the record stays as it was, so a later GET still answers
    // the record from before the PUT.
    s.Put("cfg:wlput/" + m[1].str() + "/" + m[2].str(), nlohmann::json::parse(req.body, nullptr, false));
    return Response::Json(200, {{"id", m[2].str()}});
  });
  // Uploads keep their form parts: field, file name and content of each.
  server.Route("POST", std::string(kWorkloads) + "([^/]+)/(upload|upload_values)/$",
               [](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!s.Get("cfg:wl/" + m[1].str() + "/" + m[2].str())) return NoRows();
    nlohmann::json parts = nlohmann::json::array();
    for (const auto& p : req.form) parts.push_back({p.name, p.filename, p.content});
    // m[3] is the form's kind, so files and values sent for one workload are kept apart.
    s.Put("cfg:wlupload/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str(), parts);
    return Response::Json(200, nlohmann::json::object());
  });
  server.Route("GET", "^/v2/config/project/([^/]+)/aggregate/status/([^/]+)$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto status = s.Get("cfg:wlstatus/" + m[1].str() + "/" + m[2].str());
    return status ? Response::Json(200, *status) : NoRows();
  });
}

void PutWorkloadList(FakePlatform& server, const std::string& project_id, const nlohmann::json& result) {
  server.Put("cfg:wllist/" + project_id, result);
}

void PutWorkloadRecord(FakePlatform& server, const std::string& project_id, const std::string& id,
                       const nlohmann::json& record) {
  server.Put("cfg:wl/" + project_id + "/" + id, record);
}

// The arguments must equal the path segments as the client sends them, escapes included, because
// the route joins its key from the raw captures.
void PutWorkloadFile(FakePlatform& server, const std::string& project_id, const std::string& id,
                     const std::string& action, const std::string& text) {
  server.Put("cfg:wlfile/" + project_id + "/" + id + "/" + action, text);
}

void PutWorkloadStatus(FakePlatform& server, const std::string& project_id, const std::string& name,
                       const nlohmann::json& status) {
  server.Put("cfg:wlstatus/" + project_id + "/" + name, status);
}

}  // namespace tkctl::fakeplatform
