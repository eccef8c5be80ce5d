#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/replies.h"

#include <algorithm>

namespace tkctl::fakeplatform {
namespace {

using roads::ClusterNotFound;
using roads::Ok;
using roads::Param;
using roads::kEdges;
using roads::kV2;

using nlohmann::json;

std::string ClusterKey(const std::string& project, const std::string& name) { return "edge/" + project + "/" + name; }

std::optional<json> ById(const FakePlatform& s, const std::string& project, const std::string& id) {
  for (const auto& key : s.Keys("edge/" + project + "/")) {
    auto c = s.Get(key);
    if (c && c->value("id", "") == id) return c;
  }
  return std::nullopt;
}

long long Number(const Request& req, const std::string& name, long long fallback) {
  std::string v = Param(req, name);
  if (v.empty()) return fallback;
  try {
    return std::stoll(v);
  } catch (...) {
    return fallback;
  }
}

const std::string kScheduler = "/v2/scheduler/project/([^/]+)";

void InstallEdges(FakePlatform& server) {
  server.Route("GET", kEdges, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    std::string project = m[1].str();
    if (req.params.count("name") > 0) {
      auto c = s.Get(ClusterKey(project, Param(req, "name")));
      return c ? Ok(*c) : ClusterNotFound();
    }
    long long limit = Number(req, "limit", 0), offset = Number(req, "offset", 0);
    json results = json::array();
    auto keys = s.Keys("edge/" + project + "/");
    for (size_t i = static_cast<size_t>(std::max(0LL, offset)); i < keys.size(); ++i) {
      if (limit > 0 && results.size() >= static_cast<size_t>(limit)) break;
      results.push_back(*s.Get(keys[i]));
    }
    return Ok({{"count", keys.size()}, {"results", results}});
  });
  server.Route("GET", kEdges + "([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto c = ById(s, m[1].str(), m[2].str());
    return c ? Ok(*c) : ClusterNotFound();
  });
  server.Route("PUT", kEdges + "([^/]+)/", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !ById(s, m[1].str(), m[2].str())) return ClusterNotFound();
    s.Put(ClusterKey(m[1].str(), body.value("name", "")), body);
    return Ok(body);
  });
  server.Route("DELETE", kEdges + "([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto c = ById(s, m[1].str(), m[2].str());
    if (!c) return ClusterNotFound();
    s.Erase(ClusterKey(m[1].str(), c->value("name", "")));
    return Ok();
  });
  server.Route("GET", kEdges + "([^/]+)/conditions/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    json results = s.Get("conditions/" + m[1].str() + "/" + m[2].str()).value_or(json::array());
    return Ok({{"count", results.size()}, {"results", results}});
  });
  server.Route("GET", kEdges + "([^/]+)/configfile/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto c = ById(s, m[1].str(), m[2].str());
    if (!c) return ClusterNotFound();
    return Ok({{"cluster_yaml", c->value("config_file", "")}});
  });
  for (const char* verb : {"assignprojects", "unassignprojects"}) {
    server.Route("POST", kEdges + "([^/]+)/" + verb + "/", [](FakePlatform&, const Request&, const std::smatch&) {
      return Ok({{"status", "shared"}});
    });
  }
  server.Route("PATCH", kEdges + "([^/]+)/converttomanaged/", [](FakePlatform&, const Request&, const std::smatch&) {
    return Ok({{"status", "converting"}});
  });
  server.Route("POST", kEdges, [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    body["id"] = "id-" + body.value("name", "");
    body["project_id"] = m[1].str();
    s.Put(ClusterKey(m[1].str(), body.value("name", "")), body);
    return Ok(body);
  });
}

void InstallClusterCtl(FakePlatform& server) {
  server.Route("POST", "/edge/v1/projects/([^/]+)/clusterctl/",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 return Ok(s.Get("clusterctl-reply/" + m[1].str())
                               .value_or(json{{"operations", json::array()}, {"status", "NO_CHANGE"}}));
               });
  server.Route("GET", "/edge/v1/projects/([^/]+)/clusterctl/taskset/([^/]+)/",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto t = s.Get("taskset/" + m[1].str() + "/" + m[2].str());
                 return t ? Ok(*t) : ClusterNotFound();
               });
}

void InstallV2(FakePlatform& server) {
  server.Route("POST", kV2 + "/clusterctl", [](FakePlatform&, const Request& req, const std::smatch&) {
    json body = json::parse(req.body, nullptr, false);
    std::string type = body.is_object() ? body.value("/spec/clusterType"_json_pointer, std::string()) : "";
    return Ok({{"status", "accepted"}, {"clusterType", type}});
  });
  server.Route("POST", kV2 + "/cluster", [](FakePlatform& s, const Request& req, const std::smatch& m) {
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Response::Json(400, {{"status_code", 400}, {"details", json::array()}});
    json rec = {{"metadata", {{"name", "vsphere-1"}}}, {"spec", body["spec"]}};
    s.Put("v2/" + m[1].str() + "/vsphere-1", rec);
    return Ok(rec);
  });
  server.Route("POST", kV2 + "/cluster/([^/]+)/provisioncluster",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto rec = s.Get("v2/" + m[1].str() + "/" + m[2].str());
                 if (!rec) return ClusterNotFound();
                 (*rec)["status"] = {{"phase", "provisioning"}};
                 s.Put("v2/" + m[1].str() + "/" + m[2].str(), *rec);
                 return Ok(*rec);
               });
  server.Route("GET", kV2 + "/cluster/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get("v2/" + m[1].str() + "/" + m[2].str());
    return rec ? Ok(*rec) : ClusterNotFound();
  });
  server.Route("DELETE", kV2 + "/cluster/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Erase("v2/" + m[1].str() + "/" + m[2].str()) ? Ok() : ClusterNotFound();
  });
  server.Route("GET", kV2 + "/cluster/([^/]+)/conditionstatus",
               [](FakePlatform&, const Request& req, const std::smatch& m) {
                 return Ok({{"status", "Success"},
                            {"clusterCondition", Param(req, "clusterCondition")},
                            {"message", "condition of " + m[2].str()},
                            {"ConditionDebugActions",
                             {{{"action", "check"}, {"output", "ok"}, {"status", "done"}, {"message", ""}}}}});
               });
  server.Route("POST", kV2 + "/cluster/([^/]+)/debug", [](FakePlatform&, const Request& req, const std::smatch&) {
    json body = json::parse(req.body, nullptr, false);
    std::string command = body.is_object() ? body.value("command", "") : "";
    return Ok({{"command", command}, {"output", "ran " + command}});
  });
  server.Route("POST", kV2 + "/cluster/([^/]+)/terminate", [](FakePlatform&, const Request&, const std::smatch& m) {
    return Ok({{"cluster", m[2].str()}, {"status", "terminating"}});
  });
}

void InstallScheduler(FakePlatform& server) {
  server.Route("GET", kScheduler + "/cluster/([^/]+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto c = s.Get(ClusterKey(m[1].str(), m[2].str()));
    if (!c) return ClusterNotFound();
    return Ok({{"Metadata", {{"Name", m[2].str()}, {"Labels", c->value("labels", json::object())}}}});
  });
  server.Route("GET", kScheduler + "/cluster/([^/]+)/download",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 auto c = s.Get(ClusterKey(m[1].str(), m[2].str()));
                 if (!c) return ClusterNotFound();
                 return Ok({{"content_type", "application/yaml"}, {"data", c->value("bootstrap_base64", "")}});
               });
  server.Route("POST", kScheduler + "/cluster/([^/]+)/blueprint/publish",
               [](FakePlatform&, const Request&, const std::smatch&) { return Ok(); });
  for (const char* verb : {"addclusterstofleet", "removeclustersfromfleet"}) {
    server.Route("POST", kScheduler + "/" + verb,
                 [](FakePlatform&, const Request&, const std::smatch&) { return Ok(); });
  }
  server.Route("PUT", "/event/v1/cluster/([^/]+)/alertconfig",
               [](FakePlatform&, const Request&, const std::smatch&) { return Ok(); });
}

}  // namespace

void InstallEdgeRoad(FakePlatform& server) {
  InstallEdges(server);
  InstallClusterCtl(server);
  InstallV2(server);
  InstallScheduler(server);
}

void PutEdgeCluster(FakePlatform& server, const std::string& project, const nlohmann::json& details) {
  server.Put(ClusterKey(project, details.at("name").get<std::string>()), details);
}

std::optional<nlohmann::json> GetEdgeCluster(const FakePlatform& server, const std::string& project,
                                             const std::string& name) {
  return server.Get(ClusterKey(project, name));
}

void PutTaskSet(FakePlatform& server, const std::string& project, const std::string& id, const nlohmann::json& reply) {
  server.Put("taskset/" + project + "/" + id, reply);
}

void SetClusterCtlReply(FakePlatform& server, const std::string& project, const nlohmann::json& reply) {
  server.Put("clusterctl-reply/" + project, reply);
}

void PutV2Cluster(FakePlatform& server, const std::string& project, const nlohmann::json& record) {
  server.Put("v2/" + project + "/" + record.at("/metadata/name"_json_pointer).get<std::string>(), record);
}

void PutConditions(FakePlatform& server, const std::string& project, const std::string& id,
                   const nlohmann::json& results) {
  server.Put("conditions/" + project + "/" + id, results);
}

}  // namespace tkctl::fakeplatform
