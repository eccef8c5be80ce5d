/*
 * Answers the pipeline, trigger, approval and agent calls of the fake platform from records in its
 * store. Each handler turns the project and name in the path into a store key, and the helper that
 * tests use to seed objects builds its keys the same way, so seeded and posted objects are found
 * alike. Listings share one paging function, while changes of status read a record, alter it and
 * write it back. Runs, trigger events and approvals have no create route here and have to be
 * seeded.
 */
#include "tests/fakeplatform/gitops_road.h"
#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {
namespace {

using roads::NoRows;
using roads::Ok;
using roads::Param;

// Each route adds its own tail and a closing $, which with the leading ^ ties the pattern to the
// whole path; the listing therefore cannot take a path that goes on with a pipeline name. Group 1
// is the project, group 2 the name where there is one.
const std::string kPipelines = "^/v2/pipeline/project/([^/]+)/pipeline";

// An empty key gives the prefix of a whole project: "rest:pipeline/p1/" for pipelines of p1. Its
// closing slash keeps the objects of p10 out.
std::string StoreKey(const std::string& collection, const std::string& project, const std::string& key) {
  return "rest:" + collection + "/" + project + "/" + key;
}

// Items of a prefix paged by the two query keys; a limit of -1 or none is every item.
Response Page(FakePlatform& s, const Request& req, const std::string& prefix, const char* limit_key,
              const char* offset_key) {
  // All the keys are fetched first because the reply's count is the total, not the size of the
  // page.
  const auto keys = s.Keys(prefix);
  const std::string limit_text = Param(req, limit_key), offset_text = Param(req, offset_key);
  // The query text has to begin with a number, since stoll throws on other text.
  const long long offset = offset_text.empty() ? 0 : std::stoll(offset_text);
  long long limit = limit_text.empty() ? -1 : std::stoll(limit_text);
  // The reply then reports the total as its limit: with five items and no limit given, limit is 5.
  if (limit < 0) limit = static_cast<long long>(keys.size());
  nlohmann::json items = nlohmann::json::array();
  // Stops at the end of the keys or of the page, whichever comes first. With five keys, offset 3
  // and limit 2 give items 3 and 4, and offset 4 gives only item 4; an offset of 5 gives an empty
  // array.
  for (long long i = offset; i < static_cast<long long>(keys.size()) && i < offset + limit; ++i)
    items.push_back(*s.Get(keys[static_cast<size_t>(i)]));
  return Response::Json(200, {{"metadata", {{"count", keys.size()}, {"offset", offset}, {"limit", limit}}},
                              {"items", items}});
}

void InstallPipelineRoutes(FakePlatform& server) {
  server.Route("GET", kPipelines + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Page(s, req, StoreKey("pipeline", m[1].str(), ""), "limit", "offset");
  });
  server.Route("POST", kPipelines + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    // With exceptions turned off, a body that does not parse becomes a discarded value, which is
    // no object and so ends in the 400 below.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    // The path carries no name here, so the key comes from the body's metadata.
    s.Put(StoreKey("pipeline", m[1].str(), body["metadata"].value("name", "")), body);
    return Ok(body);
  });
  // A replacement names the pipeline in the path; the platform keeps that name.
  server.Route("PUT", kPipelines + "/([^/]+)$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    const std::string name = PathUnescape(m[2].str());
    // Indexing a string or number by a member name would throw, so anything but an object is
    // replaced before the name is set. A missing metadata reads as null and takes the same way.
    if (!body["metadata"].is_object()) body["metadata"] = nlohmann::json::object();
    body["metadata"]["name"] = name;
    // No record is looked up first, so a PUT for an unknown name stores a new pipeline.
    s.Put(StoreKey("pipeline", m[1].str(), name), body);
    return Ok(body);
  });
  server.Route("DELETE", kPipelines + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // Erase tells whether there was a record, so deleting the same pipeline twice answers "no
    // rows" the second time.
    return s.Erase(StoreKey("pipeline", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
  // The pattern admits just these two verbs, which is why the handler can treat whatever is not
  // "activate" as deactivate.
  server.Route("POST", kPipelines + "/([^/]+)/status/(activate|deactivate)$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    const std::string key = StoreKey("pipeline", m[1].str(), PathUnescape(m[2].str()));
    auto rec = s.Get(key);
    if (!rec) return NoRows();
    (*rec)["status"]["status"] = m[3].str() == "activate" ? "Activated" : "Deactivated";
    s.Put(key, *rec);
    return Ok();
  });
  // Checks that the pipeline is stored and records nothing: no run appears in the instance listing
  // after a trigger.
  server.Route("POST", kPipelines + "/([^/]+)/trigger$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get(StoreKey("pipeline", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
  // The run number may be negative and is not looked up; the answer depends on the pipeline alone.
  server.Route("POST", kPipelines + "/([^/]+)/instance/(-?[0-9]+)/stop$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get(StoreKey("pipeline", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
  // The pipeline itself is not looked up, so an unknown one gives an empty page and not a 404. The
  // paging keys carry the "options." prefix here, unlike those of the pipeline listing.
  server.Route("GET", kPipelines + "/([^/]+)/instance$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Page(s, req, StoreKey("pipeline-instance", m[1].str(), PathUnescape(m[2].str()) + "/"), "options.limit",
                "options.offset");
  });
  server.Route("GET", kPipelines + "/([^/]+)/instance/([0-9]+)$", [](FakePlatform& s, const Request&,
                                                                     const std::smatch& m) {
    // Run 7 of pipeline "deploy" in p1 is read from "rest:pipeline-instance/p1/deploy/7".
    auto rec = s.Get(StoreKey("pipeline-instance", m[1].str(), PathUnescape(m[2].str()) + "/" + m[3].str()));
    return rec ? Ok(*rec) : NoRows();
  });
  server.Route("GET", kPipelines + "/([^/]+)/instance/([0-9]+)/triggerevent$",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
    // The event is a separate record under the same pipeline and run, so a stored run without a
    // seeded event answers "no rows".
    auto rec = s.Get(StoreKey("triggerevent", m[1].str(), PathUnescape(m[2].str()) + "/" + m[3].str()));
    return rec ? Ok(*rec) : NoRows();
  });
}

const std::string kTriggers = "^/v2/pipeline/project/([^/]+)/trigger";

void InstallTriggerRoutes(FakePlatform& server) {
  server.Route("GET", kTriggers + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Page(s, req, StoreKey("trigger", m[1].str(), ""), "options.limit", "options.offset");
  });
  server.Route("POST", kTriggers + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    s.Put(StoreKey("trigger", m[1].str(), body["metadata"].value("name", "")), body);
    return Ok(body);
  });
  server.Route("PUT", kTriggers + "/([^/]+)$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    const std::string name = PathUnescape(m[2].str());
    if (!body["metadata"].is_object()) body["metadata"] = nlohmann::json::object();
    // The name in the path wins: a body named "b" sent to ".../trigger/a" is stored and answered
    // as "a".
    body["metadata"]["name"] = name;
    s.Put(StoreKey("trigger", m[1].str(), name), body);
    return Ok(body);
  });
  server.Route("DELETE", kTriggers + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(StoreKey("trigger", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
}

const std::string kApprovals = "^/v2/pipeline/project/([^/]+)/approval";

void InstallApprovalRoutes(FakePlatform& server) {
  server.Route("GET", kApprovals + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Page(s, req, StoreKey("approval", m[1].str(), ""), "options.limit", "options.offset");
  });
  server.Route("GET", kApprovals + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get(StoreKey("approval", m[1].str(), PathUnescape(m[2].str())));
    return rec ? Ok(*rec) : NoRows();
  });
  // Either decision overwrites the one before, as the current status is not checked.
  server.Route("POST", kApprovals + "/([^/]+)/(approve|deny)$", [](FakePlatform& s, const Request&,
                                                                   const std::smatch& m) {
    const std::string key = StoreKey("approval", m[1].str(), PathUnescape(m[2].str()));
    auto rec = s.Get(key);
    if (!rec) return NoRows();
    (*rec)["status"]["status"] = m[3].str() == "approve" ? "Approved" : "Denied";
    // Without this write a later read of the approval would still show the old status.
    s.Put(key, *rec);
    return Ok();
  });
}

// Agents live under the config service's path, yet share the store layout of the other
// collections.
const std::string kAgents = "^/v2/config/project/([^/]+)/agent";

void InstallAgentRoutes(FakePlatform& server) {
  server.Route("GET", kAgents + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    return Page(s, req, StoreKey("agent", m[1].str(), ""), "limit", "offset");
  });
  server.Route("POST", kAgents + "$", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"error", "bad body"}});
    s.Put(StoreKey("agent", m[1].str(), body["metadata"].value("name", "")), body);
    return Ok(body);
  });
  server.Route("GET", kAgents + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get(StoreKey("agent", m[1].str(), PathUnescape(m[2].str())));
    return rec ? Ok(*rec) : NoRows();
  });
  server.Route("DELETE", kAgents + "/([^/]+)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase(StoreKey("agent", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
  // An upgrade leaves the agent's record as it was; only its presence decides the answer.
  server.Route("POST", kAgents + "/([^/]+)/upgrade$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get(StoreKey("agent", m[1].str(), PathUnescape(m[2].str()))) ? Ok() : NoRows();
  });
}

}  // namespace

void InstallGitopsRoutes(FakePlatform& server) {
  InstallPipelineRoutes(server);
  InstallTriggerRoutes(server);
  InstallApprovalRoutes(server);
  InstallAgentRoutes(server);
}

// Takes the plain name, not the escaped one, because handlers unescape the path segment before
// they build the key. For a run the key is "deploy/7", which adds the pipeline as one more level.
void PutGitopsObject(FakePlatform& server, const std::string& collection, const std::string& project_id,
                     const std::string& key, const nlohmann::json& object) {
  server.Put(StoreKey(collection, project_id, key), object);
}

}  // namespace tkctl::fakeplatform
