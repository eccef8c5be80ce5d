/*
 * Plays the organisation side of the platform over the shared key-value store: route handlers
 * answer from records that the Put and Set helpers at the end seed. Users, relay networks and
 * per-user or per-group details are keyed by id or name, while groups, roles, identity providers,
 * SSO accounts, namespaces and reports are keyed by a sequence number so they list in the order
 * added. Several write routes only acknowledge the request and change nothing in the store, so a
 * later read still shows the seeded data. A helper and the handlers reading its prefix must agree
 * on both key and record shape.
 */
#include "tests/fakeplatform/org_road.h"

#include <algorithm>

namespace tkctl::fakeplatform {
namespace {

using nlohmann::json;

// `what` completes the error text, so OrgMissing("user") reports "Failed to get user".
Response OrgMissing(const std::string& what) {
  return Response::Json(404, {{"status_code", 404},
                              {"details", {{{"error_code", "not_found"}, {"detail", "Failed to get " + what}, {"info", ""}}}}});
}

// An absent parameter and an empty one both give "", which callers treat as not set; a caller that
// must tell them apart has to look in req.params itself.
std::string OrgParam(const Request& req, const std::string& name) {
  auto it = req.params.find(name);
  return it == req.params.end() ? "" : it->second;
}

// The stored values below a prefix, in the order their keys sort.
json OrgStored(FakePlatform& s, const std::string& prefix) {
  json out = json::array();
  for (const auto& key : s.Keys(prefix))
    if (auto v = s.Get(key)) out.push_back(*v);
  return out;
}

// A {count, results} page of the values, by the request's limit and offset.
json OrgPage(const json& all, const Request& req) {
  // Without a limit the page runs to the end. With five values, offset=2 and limit=2 the results
  // are all[2] and all[3], while count stays 5. An offset past the end gives an empty page, and so
  // does an explicit limit of 0.
  size_t offset = 0, limit = all.size();
  if (!OrgParam(req, "offset").empty()) offset = std::stoul(OrgParam(req, "offset"));
  if (!OrgParam(req, "limit").empty()) limit = std::stoul(OrgParam(req, "limit"));
  json results = json::array();
  for (size_t i = offset; i < all.size() && results.size() < limit; ++i) results.push_back(all[i]);
  return {{"count", all.size()}, {"next", nullptr}, {"previous", nullptr}, {"results", results}};
}

// Makes the next key suffix from the number of keys already below the prefix: "000000" for the
// first, "000010" for the eleventh. The zero padding matters because keys sort as text; without it
// "10" would come before "2" and a list that has only grown would lose the order it was added in.
std::string OrgSeq(FakePlatform& s, const std::string& prefix) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06zu", s.Keys(prefix).size());
  return buf;
}

void InstallOrgUsers(FakePlatform& server) {
  server.Route("GET", "/auth/v1/users/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    // The search is fuzzy: a substring of the user name, in any case.
    std::string q = OrgParam(req, "q");
    // Both sides are lowered before comparing, so "ALI" finds "alice". An empty or absent q is
    // found in any name and returns all users.
    std::ranges::transform(q, q.begin(), ::tolower);
    json users = json::array();
    for (const auto& u : OrgStored(s, "orguser/")) {
      std::string name = u["username"];
      std::ranges::transform(name, name.begin(), ::tolower);
      // Search hits wrap the record in "account", the same shape the single-user read gives.
      if (name.find(q) != std::string::npos) users.push_back({{"account", u}});
    }
    return Response::Json(200, {{"users", users}});
  });
  server.Route("POST", "/auth/v1/users/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    json body = json::parse(req.body);
    json account = body["account"];
    // The id is fixed, so the created user is read back as "u-new", and creating another one
    // writes to the same record.
    account["id"] = "u-new";
    s.Put("orguser/u-new", account);
    // The groups are only echoed, not stored; a body without them is answered with null.
    return Response::Json(201, {{"account", account}, {"groups", body["groups"]}});
  });
  server.Route("GET", "/auth/v1/users/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto u = s.Get("orguser/" + m[1].str());
    if (!u) return OrgMissing("user");
    return Response::Json(200, {{"account", *u}});
  });
  // Only the user record is erased. Roles and API keys lie under their own prefixes and stay
  // readable.
  server.Route("DELETE", "/auth/v1/users/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase("orguser/" + m[1].str())) return OrgMissing("user");
    return Response::Json(200, json::object());
  });
  // An unknown user gets an empty list here, not a 404, because only the roles record is looked
  // up. The API key list below works the same way.
  server.Route("GET", "/auth/v1/users/([^/]+)/roles/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return Response::Json(200, s.Get("orguserroles/" + m[1].str()).value_or(json::array()));
  });
  server.Route("GET", "/auth/v1/users/([^/]+)/apikeys/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return Response::Json(200, s.Get("orguserkeys/" + m[1].str()).value_or(json::array()));
  });
  // The credentials are derived from the path, so user "u1" gets "KEY-u1" and "SECRET-u1" and a
  // test can predict them. Nothing is stored: the key list keeps showing what SetUserAPIKeys put
  // there.
  server.Route("POST", "/auth/v1/users/([^/]+)/apikey/", [](FakePlatform&, const Request&, const std::smatch& m) {
    return Response::Json(201, {{"id", "k-1"}, {"name", "dynamic"}, {"key", "KEY-" + m[1].str()},
                                {"secret", "SECRET-" + m[1].str()}});
  });
  // One handler covers the validity change of a user and of the organisation. It accepts any body
  // and keeps nothing, so a test has to check the journaled request.
  for (const char* path : {"/auth/v1/users/([^/]+)/setapikeysvalidity/",
                           "/auth/v1/organizations/([^/]+)/setapikeysvalidity/"})
    server.Route("POST", path, [](FakePlatform&, const Request&, const std::smatch&) {
      return Response::Json(200, json::object());
    });
  // The listing is fixed and does not read the store. Its id must match the one the SSO accounts
  // route below accepts.
  server.Route("GET", "/auth/v1/organizations/", [](FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, {{"count", 1}, {"results", {{{"id", "org-1"}, {"name", "org"}}}}});
  });
  server.Route("GET", "/v2/ostrel/account/organization/([^/]+)/ssoaccounts",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 if (m[1].str() != "org-1") return OrgMissing("organization");
                 json users = OrgStored(s, "orgsso/");
                 return Response::Json(200, {{"count", users.size()}, {"users", users}});
               });
}

void InstallOrgGroups(FakePlatform& server) {
  server.Route("GET", "/auth/v1/groups/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    json all = OrgStored(s, "orggroup/");
    // The test is for the parameter's presence, so an empty name filters too and matches only
    // groups with an empty name. Matching is exact and case-sensitive, unlike the user search.
    if (req.params.count("name")) {
      json named = json::array();
      for (const auto& g : all)
        if (g["name"] == OrgParam(req, "name")) named.push_back(g);
      // Filtering comes before paging, so the count and the offset refer to the matching groups
      // only.
      all = named;
    }
    return Response::Json(200, OrgPage(all, req));
  });
  server.Route("POST", "/auth/v1/groups/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    json body = json::parse(req.body);
    // The id follows from the name: "dev" becomes "g-dev". The name must be a string, or get
    // throws.
    json group = {{"id", "g-" + body["name"].get<std::string>()}, {"name", body["name"]}};
    s.Put("orggroup/" + OrgSeq(s, "orggroup/"), group);
    return Response::Json(201, group);
  });
  server.Route("DELETE", "/auth/v1/groups/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // Group keys hold a sequence number, not the id, so the record has to be found by scanning.
    // The handler returns right after the first match is erased.
    for (const auto& key : s.Keys("orggroup/"))
      if (auto g = s.Get(key); g && (*g)["id"] == m[1].str()) {
        s.Erase(key);
        return Response::Json(204, json::object());
      }
    return OrgMissing("group");
  });
  // Answers with what SetGroupAssociations stored, or an empty list; the group itself is not
  // looked up.
  server.Route("GET", "/auth/v1/groups/([^/]+)/projects/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return Response::Json(200, s.Get("orggroupassoc/" + m[1].str()).value_or(json::array()));
  });
  // Membership and project changes are acknowledged without being applied, so the projects read
  // above does not reflect an assignment.
  server.Route("POST",
               "/auth/v1/groups/([^/]+)/"
               "(addusers|removeusers|addssousers|removessousers|assigntoproject|editproject|unassignfromproject)/",
               [](FakePlatform&, const Request&, const std::smatch&) { return Response::Json(200, json::object()); });
  server.Route("GET", "/auth/v1/roles/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    return Response::Json(200, OrgPage(OrgStored(s, "orgrole/"), req));
  });
  // Project records sit below "project/", a prefix that none of this road's own helpers write.
  server.Route("DELETE", "/auth/v1/projects/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase("project/" + m[1].str())) return OrgMissing("project");
    return Response::Json(204, json::object());
  });
  server.Route("GET", "/v2/config/project/([^/]+)/namespace", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json all = OrgStored(s, "orgns/" + m[1].str() + "/");
    // Same window as OrgPage, but the config service prefixes its parameters with "options." and
    // puts the total under metadata. With three namespaces, options.offset=2 and options.limit=2,
    // only the last is returned and the count is 3.
    size_t offset = 0, limit = all.size();
    if (!OrgParam(req, "options.offset").empty()) offset = std::stoul(OrgParam(req, "options.offset"));
    if (!OrgParam(req, "options.limit").empty()) limit = std::stoul(OrgParam(req, "options.limit"));
    json items = json::array();
    for (size_t i = offset; i < all.size() && items.size() < limit; ++i) items.push_back(all[i]);
    return Response::Json(200, {{"metadata", {{"count", all.size()}}}, {"items", items}});
  });
}

void InstallOrgIdp(FakePlatform& server) {
  server.Route("GET", "/auth/v1/sso/idp/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    return Response::Json(200, OrgPage(OrgStored(s, "orgidp/"), req));
  });
  // The created provider is only answered, not stored, so the listing shows nothing but what
  // PutIdp added.
  server.Route("POST", "/auth/v1/sso/idp/", [](FakePlatform&, const Request& req, const std::smatch&) {
    json body = json::parse(req.body);
    // The reply is copied before body["is_sae_enabled"] is looked up, because that lookup adds a
    // null entry to the body when the key is absent.
    json reply = body;
    reply["id"] = "idp-new";
    reply["acs_url"] = "https://sso.example/acs/idp-new";
    // Only an explicit true yields the certificate; a missing or null flag compares unequal.
    if (body["is_sae_enabled"] == true) reply["sp_cert"] = "SP-CERT";
    return Response::Json(201, reply);
  });
  server.Route("PUT", "/auth/v1/sso/idp/([^/]+)/", [](FakePlatform&, const Request& req, const std::smatch&) {
    return Response::Json(200, json::parse(req.body));
  });
  server.Route("POST", "/auth/v1/sso/idp/([^/]+)/upload_metadata/", [](FakePlatform&, const Request& req, const std::smatch&) {
    // Looks only at the first form part and needs the literal opening tag, so a namespace-prefixed
    // element such as "<md:EntityDescriptor" is refused with a 400.
    if (req.form.empty() || req.form[0].content.find("<EntityDescriptor") == std::string::npos)
      return Response::Json(400, {{"status_code", 400}, {"details", {{{"error_code", "bad"}, {"detail", "bad metadata"}}}}});
    return Response::Json(200, json::object());
  });
  server.Route("DELETE", "/auth/v1/sso/idp/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    for (const auto& key : s.Keys("orgidp/"))
      if (auto i = s.Get(key); i && (*i)["id"] == m[1].str()) {
        s.Erase(key);
        return Response::Json(204, json::object());
      }
    return OrgMissing("idp");
  });
}

// Standard padded Base64. Three bytes are packed into 24 bits and read back as four 6-bit indexes:
// "Man" is 0x4D616E, giving 19, 22, 5 and 46, or "TWFu".
std::string OrgBase64(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size rather than i < size - 2, which would wrap around for inputs shorter
  // than two bytes.
  for (; i + 2 < in.size(); i += 3) {
    // The casts stop bytes of 0x80 and above from being sign-extended into the other bits, which
    // would also push v >> 18 outside the table.
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
  }
  // One or two bytes may be left over, and padding fills the group to four characters: "M" becomes
  // "TQ==" and "Ma" becomes "TWE=". Empty input matches neither branch and gives an empty string.
  if (i + 1 == in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
  }
  return out;
}

void InstallOrgRelay(FakePlatform& server) {
  const std::string base = "/v2/ostrel/relaynetwork";
  server.Route("POST", base, [](FakePlatform& s, const Request& req, const std::smatch&) {
    json relay = json::parse(req.body);
    // The key uses the name as it stands in the body, while the routes below pass the path segment
    // through PathUnescape to arrive at the same key.
    s.Put("orgrelay/" + relay["metadata"]["name"].get<std::string>(), relay);
    return Response::Json(201, relay);
  });
  server.Route("GET", base + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto r = s.Get("orgrelay/" + PathUnescape(m[1].str()));
    if (!r) return OrgMissing("relay network");
    return Response::Json(200, *r);
  });
  // The path decides the key, not the body's metadata.name, and an unknown relay is created
  // instead of refused.
  server.Route("PUT", base + "/([^/]+)", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json relay = json::parse(req.body);
    s.Put("orgrelay/" + PathUnescape(m[1].str()), relay);
    return Response::Json(200, relay);
  });
  server.Route("DELETE", base + "/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Erase("orgrelay/" + PathUnescape(m[1].str()))) return OrgMissing("relay network");
    return Response::Json(200, json::object());
  });
  // Shared by both download routes: m[1] is the relay in either pattern, and the cluster captured
  // by the second is ignored. The relay must exist, but one manifest serves them all, and it is
  // empty until SetRelayManifest is called.
  auto manifest = [](FakePlatform& s, const Request&, const std::smatch& m) {
    if (!s.Get("orgrelay/" + PathUnescape(m[1].str()))) return OrgMissing("relay network");
    const std::string text = s.Get("orgrelaymanifest").value_or(json("")).get<std::string>();
    return Response::Json(200, {{"data", OrgBase64(text)}, {"name", PathUnescape(m[1].str())}});
  };
  server.Route("GET", base + "/([^/]+)/download", manifest);
  server.Route("GET", base + "/([^/]+)/cluster/([^/]+)/agentdownload", manifest);
}

void InstallOrgAccessReports(FakePlatform& server) {
  const std::string base = "/v2/ostrel/accessreports";
  server.Route("GET", base, [](FakePlatform& s, const Request&, const std::smatch&) {
    json reports = json::array();
    // Lists only the inner report; the content and disposition stored beside it matter to the
    // download alone.
    for (const auto& r : OrgStored(s, "orgreport/")) reports.push_back(r["report"]);
    return Response::Json(200, {{"reports", reports}, {"count", reports.size()}});
  });
  // Generating and scheduling are acknowledged only. Reports appear in the listing solely through
  // PutAccessReport.
  server.Route("POST", base + "/generate", [](FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, json::object());
  });
  server.Route("DELETE", base + "/schedule", [](FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, json::object());
  });
  server.Route("POST", base + "/schedule", [](FakePlatform&, const Request&, const std::smatch&) {
    return Response::Json(200, json::object());
  });
  server.Route("GET", base + "/report/([^/]+)/download", [](FakePlatform& s, const Request&, const std::smatch& m) {
    for (const auto& r : OrgStored(s, "orgreport/"))
      if (r["report"]["reportID"] == PathUnescape(m[1].str())) {
        Response res = Response::Text(200, r["content"].get<std::string>());
        // Set after Text has built the response, to replace the content type it chose.
        res.content_type = "text/csv";
        // An empty disposition leaves the header out, which lets a test cover a download without a
        // suggested file name.
        if (!r["disposition"].get<std::string>().empty())
          res.headers.push_back({"Content-Disposition", r["disposition"].get<std::string>()});
        return res;
      }
    return OrgMissing("report");
  });
}

}  // namespace

void InstallOrgRoad(FakePlatform& server) {
  InstallOrgUsers(server);
  InstallOrgGroups(server);
  InstallOrgIdp(server);
  InstallOrgRelay(server);
  InstallOrgAccessReports(server);
}

// Keyed by id, so search results come in the order of the ids, not the order of adding.
void PutUser(FakePlatform& server, const std::string& id, const std::string& username) {
  server.Put("orguser/" + id, {{"id", id}, {"username", username}, {"first_name", ""}});
}
void SetUserRoles(FakePlatform& server, const std::string& id, const json& roles) {
  server.Put("orguserroles/" + id, roles);
}
void SetUserAPIKeys(FakePlatform& server, const std::string& id, const json& keys) {
  server.Put("orguserkeys/" + id, keys);
}
void PutSSOUser(FakePlatform& server, const json& account) {
  server.Put("orgsso/" + OrgSeq(server, "orgsso/"), account);
}
// Seeded groups carry a type and fixed timestamps, which a group created through the POST route
// does not have.
void PutGroup(FakePlatform& server, const std::string& id, const std::string& name) {
  server.Put("orggroup/" + OrgSeq(server, "orggroup/"),
             {{"id", id}, {"name", name}, {"type", "DEFAULT_USERS"}, {"created_at", "2024-03-05T10:11:12Z"},
              {"modified_at", "2024-03-06T01:02:03Z"}});
}
void SetGroupAssociations(FakePlatform& server, const std::string& id, const json& associations) {
  server.Put("orggroupassoc/" + id, associations);
}
void PutRole(FakePlatform& server, const json& role) { server.Put("orgrole/" + OrgSeq(server, "orgrole/"), role); }
void PutProjectNamespace(FakePlatform& server, const std::string& project_id, const std::string& id,
                         const std::string& name) {
  // The project is part of the prefix, so numbering starts afresh for each project.
  const std::string prefix = "orgns/" + project_id + "/";
  server.Put(prefix + OrgSeq(server, prefix), {{"metadata", {{"name", name}, {"id", id}}}});
}
void PutIdp(FakePlatform& server, const json& idp) { server.Put("orgidp/" + OrgSeq(server, "orgidp/"), idp); }
void PutRelay(FakePlatform& server, const json& relay) {
  server.Put("orgrelay/" + relay["metadata"]["name"].get<std::string>(), relay);
}
void SetRelayManifest(FakePlatform& server, const std::string& manifest) { server.Put("orgrelaymanifest", manifest); }
// `report` must carry "reportID", since the download route finds the file by it.
void PutAccessReport(FakePlatform& server, const json& report, const std::string& content,
                     const std::string& disposition) {
  server.Put("orgreport/" + OrgSeq(server, "orgreport/"),
             {{"report", report}, {"content", content}, {"disposition", disposition}});
}

}  // namespace tkctl::fakeplatform
