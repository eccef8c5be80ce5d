/*
 * Fetches cluster records, listings, labels, configuration, bootstrap files, conditions and power
 * information over HTTP and decodes the JSON replies. Most calls build a path, send a GET through
 * AppProfile().AuthAndRequest and decode the text; the power query goes through
 * CallClusterSubEndpoint instead. Looking up a cluster by name tries a direct query first and
 * falls back to listing the whole project, and the configuration lookup builds on that to learn
 * the cluster's type and ID. Failures come back as error results, in several places with fixed
 * text replacing the underlying cause. The code here keeps no state between calls.
 */
#include "pkg/cluster/lookup.h"

#include <fmt/format.h>

#include "pkg/cluster/subendpoint.h"
#include "pkg/cluster/rest.h"
#include "pkg/record/json.h"
#include "pkg/record/json_document.h"
#include "pkg/rerror/rerror.h"
#include "proto/models/cluster.rec.h"
#include "utils/json/json.h"

namespace tkctl::cluster {
namespace {

// Both the size of the first page and the offset at which ListAllClusters starts its second
// request, so the two pages meet without gap or overlap.
constexpr int64_t kPageLimit = 10000;

utils::Error Unmarshalling(const utils::Error& e) {
  return utils::Error(fmt::format("there was an error while unmarshalling: {}", e.Text()));
}

// Ends in a slash because callers append either a query ("?name=") or a further segment such as an
// ID followed by "/configfile/".
std::string EdgesPath(const std::string& project) { return "/edge/v1/projects/" + Seg(project) + "/edges/"; }

std::string V2ClusterPath(const std::string& project, const std::string& name) {
  return "/v2/infra/project/" + Seg(project) + "/cluster/" + Seg(name);
}

// Shared by the lookups by name and by ID. Request and decoding failures each become a fixed
// message, so a caller can tell which step failed but not why.
utils::Result<models::ClusterDetails> DetailsAt(const std::string& path) {
  auto reply = AppProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return utils::Fail("error fetching cluster details");
  auto rec = Decode<models::ClusterDetails>(*reply);
  if (!rec) return utils::Fail("error unmarshalling cluster details");
  return rec;
}

utils::Result<models::ClusterDetails> getClusterFast(const std::string& name, const std::string& project,
                                                     const std::string& user_agent) {
  return DetailsAt(EdgesPath(project) + "?name=" + Q(name) + "&user_agent=" + Q(user_agent));
}

// The member of an object whose key equals `key` without regard to letter case.
const utils::json::Value* MemberFold(const utils::json::Value& obj, std::string_view key) {
  // A value that is not an object counts as having no such member, so callers can pass a parsed
  // document without checking its kind. With several keys that differ only in case, the first one
  // in iteration order wins.
  if (!obj.is_object()) return nullptr;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (record::json::EqualFold(it.key(), key)) return &it.value();
  }
  return nullptr;
}

// A listing read with room made first for all its clusters: a list of records this large,
// grown one element at a time, moves every record already read each time it grows. The
// text is checked and indexed once; counting the elements and reading them both step over
// nested values by that index.
utils::Result<models::ClusterList> DecodeClusterList(std::string_view reply) {
  record::json::Document doc;
  size_t pos = 0;
  auto raw = doc.Scan(reply, &pos);
  if (!raw) return std::unexpected(raw.error());
  // Declared after doc, so it is destroyed first and never outlives the document it points to.
  record::json::DocumentScope scope(&doc);
  models::ClusterList list;
  if (!raw->empty() && raw->front() == '{') {
    // This pass only sizes the vector. If the members or elements cannot be read here, the
    // reservation is skipped and UnmarshalJSON below decides whether the reply is an error.
    if (auto members = record::json::Members(*raw)) {
      for (const auto& [key, value] : *members) {
        if (!record::json::EqualFold(key, "results") || value.empty() || value.front() != '[') continue;
        if (auto elements = record::json::Elements(value)) list.Results.reserve(elements->size());
      }
    }
  }
  if (auto read = list.UnmarshalJSON(reply); !read) return std::unexpected(read.error());
  return list;
}

utils::Result<V2Cluster> GetV2Cluster(const std::string& name, const std::string& project) {
  auto reply = AppProfile().AuthAndRequest(V2ClusterPath(project, name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return V2Cluster::Parse(*reply);
}

}  // namespace

utils::Result<ClusterPage> ListClusters(const std::string& project, const std::string& selector, int64_t limit,
                                        int64_t offset, const std::string& user_agent) {
  // Checked before the request is built, so a negative value never reaches the service.
  if (limit < 0 || offset < 0) {
    return utils::Failf("provided limit ({}) or offset ({}) cannot be negative", limit, offset);
  }
  // An empty selector leaves the "l" parameter out altogether rather than sending it empty.
  std::string path = fmt::format("{}?limit={}&offset={}{}&user_agent={}", EdgesPath(project), limit, offset,
                                 selector.empty() ? "" : "&l=" + Q(selector), Q(user_agent));
  auto reply = AppProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return utils::Fail(rerror::CrudErr{.Type = "cluster", .Name = "", .Op = "list", .Reason = ""});
  auto list = DecodeClusterList(*reply);
  if (!list) return utils::Fail(Unmarshalling(list.error()));
  // The count is the one the reply states, not the number of records in this page; ListAllClusters
  // relies on the difference to see whether more remain.
  return ClusterPage{std::move(list->Results), list->Count};
}

// Needs at most two requests. The partial output is written only when the second request fails,
// and then receives the first page; on success, or when the first request fails, it is left
// untouched.
utils::Result<std::vector<models::ClusterDetails>> ListAllClusters(const std::string& project,
                                                                   const std::string& selector,
                                                                   const std::string& user_agent,
                                                                   std::vector<models::ClusterDetails>* partial) {
  auto first = ListClusters(project, selector, kPageLimit, 0, user_agent);
  if (!first) return std::unexpected(first.error());
  if (first->count <= kPageLimit) return std::move(first->results);
  // The total serves as the limit, which is sure to cover the remainder: with a count of 25000,
  // this asks for up to 25000 records from offset 10000, where 15000 are left.
  auto rest = ListClusters(project, selector, first->count, kPageLimit, user_agent);
  if (!rest) {
    if (partial != nullptr) *partial = std::move(first->results);
    return std::unexpected(rest.error());
  }
  for (auto& c : rest->results) first->results.push_back(std::move(c));
  return std::move(first->results);
}

utils::Result<models::ClusterDetails> GetCluster(const std::string& name, const std::string& project,
                                                 const std::string& user_agent) {
  // Any failure of the direct query, be it the request or the decoding, is dropped and leads to
  // the full listing.
  if (auto fast = getClusterFast(name, project, user_agent)) return fast;
  // No partial output is passed, so if the second page fails the lookup fails too, even when the
  // first page held the name.
  auto all = ListAllClusters(project, "", user_agent);
  if (!all) return std::unexpected(all.error());
  for (const auto& c : *all) {
    // The comparison is exact, including letter case, unlike the key matching in MemberFold.
    if (c.Name == name) return c;
  }
  return utils::Fail(rerror::ResourceNotFound{.Type = "cluster", .Name = name});
}

utils::Result<models::ClusterDetails> GetClusterWithEdgeID(const std::string& id, const std::string& project,
                                                           const std::string& user_agent) {
  return DetailsAt(EdgesPath(project) + Seg(id) + "/?user_agent=" + Q(user_agent));
}

utils::Result<std::map<std::string, std::string>> GetClusterlabels(const std::string& name,
                                                                   const std::string& project) {
  auto reply = AppProfile().AuthAndRequest("/v2/scheduler/project/" + Seg(project) + "/cluster/" + Seg(name), "GET",
                                           std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "cluster labels", .Name = name, .Op = "get", .Reason = ""});
  }
  auto doc = utils::json::Parse(*reply);
  if (!doc) return std::unexpected(doc.error());
  std::map<std::string, std::string> labels;
  // Missing "metadata" or "labels", or values there that are not objects, give an empty map and
  // not an error. Only a failed request or unparsable text is reported.
  const auto* md = MemberFold(*doc, "metadata");
  const auto* found = md != nullptr ? MemberFold(*md, "labels") : nullptr;
  if (found != nullptr && found->is_object()) {
    for (auto it = found->begin(); it != found->end(); ++it) {
      // Labels whose value is not a string are left out without failing the call.
      if (it.value().is_string()) labels[it.key()] = it.value().get<std::string>();
    }
  }
  return labels;
}

utils::Result<std::string> GetClusterConfig(const std::string& name, const std::string& project) {
  auto rec = GetCluster(name, project, "");
  if (!rec) return std::unexpected(rec.error());
  const std::string& type = rec->ClusterType;
  static constexpr std::string_view kTypes[] = {"Gke",     "PELVO",     "manual",        "Eksa_bm",
                                                "aws-eks", "azure-aks", "Vmware_vsphere"};
  // The type must match an entry exactly, including case. The check comes before either fetch, so
  // other types fail without a further request.
  if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) {
    return utils::Fail("operation valid only on EKS, AKS, PELVO, vSphere and Gke clusters");
  }
  // These types take their configuration from the V2 cluster document; the rest download it by the
  // record's ID, which is why the record is fetched first.
  if (IsV2ClusterType(type)) {
    auto v2 = GetV2Cluster(rec->Name, project);
    if (!v2) return std::unexpected(v2.error());
    return v2->Config();
  }
  auto reply = AppProfile().AuthAndRequest(EdgesPath(project) + Seg(rec->ID) + "/configfile/", "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  // The reply record holds one text, cluster_yaml.
  auto doc = utils::json::Parse(*reply);
  if (!doc) return std::unexpected(doc.error());
  const auto* yaml = MemberFold(*doc, "cluster_yaml");
  if (yaml != nullptr && yaml->is_string()) return yaml->get<std::string>();
  // An object with the key absent or null yields an empty string, as {"cluster_yaml": null} does.
  // A value of another kind, as in {"cluster_yaml": 5}, or a document that is not an object, such
  // as [], is an error.
  if (!doc->is_object() || (yaml != nullptr && !yaml->is_null())) {
    return utils::Fail("json: cannot unmarshal the configuration file reply");
  }
  return std::string();
}

utils::Result<std::string> GetBootstrapFile(const std::string& name, const std::string& project) {
  auto reply = AppProfile().AuthAndRequest(
      "/v2/scheduler/project/" + Seg(project) + "/cluster/" + Seg(name) + "/download", "GET", std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "cluster bootstrap", .Name = name, .Op = "get", .Reason = ""});
  }
  auto file = Decode<models::BootstrapFileDownload>(*reply);
  if (!file) return std::unexpected(file.error());
  // The record's Data field carries the file as base64 text, so callers receive the decoded
  // content.
  return record::json::Unbase64(file->Data);
}

// Sends a single request with no limit or offset; the count is passed on as the reply gives it.
utils::Result<ConditionsPage> GetEdgeReconcilerConditions(const std::string& id, const std::string& project) {
  auto reply = AppProfile().AuthAndRequest(EdgesPath(project) + Seg(id) + "/conditions/", "GET", std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "edge conditions", .Name = "", .Op = "get", .Reason = ""});
  }
  auto list = Decode<models::ConditionsList>(*reply);
  if (!list) return utils::Fail(Unmarshalling(list.error()));
  return ConditionsPage{std::move(list->Results), list->Count};
}

utils::Result<V2Cluster> GetGkeCluster(const std::string& name, const std::string& project) {
  return GetV2Cluster(name, project);
}
utils::Result<V2Cluster> GetEksaBMCluster(const std::string& name, const std::string& project) {
  return GetV2Cluster(name, project);
}
utils::Result<V2Cluster> GetVsphereCluster(const std::string& name, const std::string& project) {
  return GetV2Cluster(name, project);
}

utils::Result<models::ClusterPowerInfo> GetClusterPowerInfo(const config::Config& cfg, bool debug, const std::string& name,
                                                            const std::string& project_name) {
  auto reply = CallClusterSubEndpoint(cfg, debug, "GetClusterPowerInfo", name, project_name);
  if (!reply) return std::unexpected(reply.error());
  // Tested ahead of decoding so that an empty body gets its own message rather than a JSON error.
  if (reply->Body.empty()) return utils::Fail("empty response from GetClusterPowerInfo");
  return Decode<models::ClusterPowerInfo>(reply->Body);
}

}  // namespace tkctl::cluster
