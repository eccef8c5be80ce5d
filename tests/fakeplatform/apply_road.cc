/*
 * Serves the template, snapshot, cluster status, dry-run and user look-up requests of an apply
 * from records in the server's store. InstallApplyRoutes adds the edge road first and then its own
 * routes. What a POST stores for a template or snapshot is what the matching GET and DELETE later
 * find, while the user routes answer from records that a test puts with AddUser.
 */
#include "tests/fakeplatform/apply_road.h"
#include "tests/fakeplatform/replies.h"

#include <regex>

#include "tests/fakeplatform/edge_road.h"

namespace tkctl::fakeplatform {
namespace {

using roads::Param;

// The id depends on the cluster name alone, so the status and dry-run replies for "c1" both name
// "ts-c1". The status is fixed at pending.
nlohmann::json TaskSet(const std::string& cluster) {
  return {{"tasksetId", "ts-" + cluster}, {"tasksetStatus", "PROVISION_TASKSET_STATUS_PENDING"}};
}

// metadata.name of a document text sent inside a template body (the client re-encodes
// documents with four-blank indents).
std::string DocumentName(const std::string& text) {
  // Takes the first "name: " that follows a line break and white space: "metadata:\n    name: t1"
  // gives "t1". An indented name line standing before metadata would be taken instead, and a text
  // without a match gives an empty name.
  std::smatch m;
  static const std::regex name(R"(\n\s+name: ([^\s]+))");
  return std::regex_search(text, m, name) ? m[1].str() : "";
}

// Builds a list reply from the records whose keys start with prefix. The name must match exactly;
// a record without one is left out as soon as a name is asked for.
nlohmann::json Matching(FakePlatform& s, const std::string& prefix, const std::string& name) {
  nlohmann::json results = nlohmann::json::array();
  for (const auto& key : s.Keys(prefix)) {
    auto obj = s.Get(key);
    if (obj && (name.empty() || (*obj)["name"] == name)) results.push_back(*obj);  // no name: every record
  }
  // The count is taken after filtering, so it agrees with the results sent and not with the number
  // of records stored.
  return {{"count", results.size()}, {"results", results}};
}

// Templates and their snapshots: created from a posted document, found by name, deleted
// by id. Stored under "template/<project>/<id>" and "snapshot/<project>/<template id>/<id>".
void InstallTemplateRoutes(FakePlatform& server) {
  const std::string templates = "/clusterconfig/v1/projects/([^/]+)/templates";
  server.Route("POST", templates, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    std::string name = DocumentName(body.value("input_template", ""));
    // The id is derived from the document's name, which makes it predictable for a test: "t1"
    // posted to project "p1" gets id "tmpl-t1" and key "template/p1/tmpl-t1". Posting the same
    // name again replaces that record.
    nlohmann::json obj = {{"id", "tmpl-" + name}, {"name", name}, {"project_id", m[1].str()}};
    s.Put("template/" + m[1].str() + "/tmpl-" + name, obj);
    return Response::Json(200, obj);
  });
  server.Route("GET", templates, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Response::Json(200, Matching(s, "template/" + m[1].str() + "/", Param(req, "options.name")));
  });
  // The second group is the id handed out by the POST, "tmpl-" included, and not the bare template
  // name.
  server.Route("DELETE", templates + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase("template/" + m[1].str() + "/" + m[2].str())) return Response::Json(404, {{"error", "not found"}});
    return Response::Json(200, nlohmann::json::object());
  });
  const std::string snapshots = templates + "/([^/]+)/snapshots";
  // Only the template id in the path is used, as part of the key and as "template_id"; the
  // template record itself is not read.
  server.Route("POST", snapshots, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    std::string name = DocumentName(body.value("input_template", ""));
    nlohmann::json obj = {{"id", "snap-" + name}, {"name", name}, {"template_id", m[2].str()}};
    // Document "s1" below template "tmpl-t1" of project "p1" is kept as
    // "snapshot/p1/tmpl-t1/snap-s1". With the template id in the key, the same snapshot name can
    // exist under several templates.
    s.Put("snapshot/" + m[1].str() + "/" + m[2].str() + "/snap-" + name, obj);
    return Response::Json(200, obj);
  });
  server.Route("GET", snapshots, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Response::Json(200, Matching(s, "snapshot/" + m[1].str() + "/" + m[2].str() + "/", Param(req, "options.name")));
  });
  server.Route("DELETE", snapshots + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase("snapshot/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str()))
      return Response::Json(404, {{"error", "not found"}});
    return Response::Json(200, nlohmann::json::object());
  });
}

}  // namespace

void AddUser(FakePlatform& server, const std::string& id, const std::string& username, bool org_admin,
             const std::string& api_key, const std::string& api_secret) {
  // The username serves the search, the admin flag picks the role, and the key pair is returned by
  // the API key route. Adding an id a second time replaces that user.
  server.Put("user/" + id, {{"id", id},
                            {"username", username},
                            {"admin", org_admin},
                            {"key", api_key},
                            {"secret", api_secret}});
}

void InstallApplyRoutes(FakePlatform& server) {
  InstallEdgeRoad(server);
  InstallTemplateRoutes(server);
  const std::string clusters = "/apis/infra.plexora/v3/projects/([^/]+)/clusters/([^/]+)";
  // The default typed store keeps objects under "apis/<group>/<version>/<project>/<plural>/<name>".
  server.Route("GET", clusters + "/status", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // What is read here is a copy: the task set goes into the reply only and is not put back, so
    // the stored cluster keeps its own status.
    auto obj = s.Get("apis/infra.plexora/v3/" + m[1].str() + "/clusters/" + m[2].str());
    if (!obj) return Response::Json(404, {{"error", "not found"}});
    (*obj)["status"]["lastTasksets"] = nlohmann::json::array({TaskSet(m[2].str())});
    return Response::Json(200, *obj);
  });
  // The store is not consulted, so a dry run also answers for a cluster that has not been created
  // yet.
  server.Route("POST", clusters + "/applydryrun", [](FakePlatform&, const Request&, const std::smatch& m) {
    return Response::Json(200, TaskSet(m[2].str()));
  });

  server.Route("GET", "/auth/v1/users/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    nlohmann::json users = nlohmann::json::array();
    // The search is by substring and respects case: "ann" finds "joanne". An empty q is found in
    // any username and so lists all users.
    for (const auto& key : s.Keys("user/")) {
      auto u = s.Get(key);
      if (u && (*u)["username"].get<std::string>().find(Param(req, "q")) != std::string::npos)
        users.push_back({{"account", {{"id", (*u)["id"]}, {"username", (*u)["username"]}}}, {"roles", nlohmann::json::array()}});
    }
    return Response::Json(200, {{"users", users}, {"page_count", 1}});
  });
  server.Route("GET", "/auth/v1/users/([^/]+)/roles/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto u = s.Get("user/" + m[1].str());
    if (!u) return Response::Json(404, {{"error", "not found"}});
    // The admin flag alone decides between an organisation-wide ADMIN role and a PROJECT_ADMIN
    // role, and the user holds exactly that one.
    nlohmann::json role = (*u)["admin"].get<bool>() ? nlohmann::json{{"id", "r1"}, {"name", "ADMIN"}, {"scope", "ORGANIZATION"}}
                                                    : nlohmann::json{{"id", "r2"}, {"name", "PROJECT_ADMIN"}, {"scope", "PROJECT"}};
    return Response::Json(200, nlohmann::json::array({{{"id", "b1"}, {"role", role}}}));
  });
  server.Route("GET", "/auth/v1/users/([^/]+)/apikeys/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto u = s.Get("user/" + m[1].str());
    if (!u) return Response::Json(404, {{"error", "not found"}});
    return Response::Json(200, nlohmann::json::array({{{"id", "k1"}, {"name", "key"}, {"key", (*u)["key"]}, {"secret", (*u)["secret"]}}}));
  });
}

}  // namespace tkctl::fakeplatform
