/*
 * Finds clusters and the data attached to them by building platform paths, sending requests
 * through the configured profile and decoding the replies. A single record is asked for by name or
 * by id; GetCluster falls back to the full list when the name query fails. Lists go through
 * ClusterListing, which keeps the raw replies and decodes a record when it is read, while
 * ListClusters and ListAllClusters decode them straight away. Failures come back as results, in
 * several places with the request's own error replaced by a message about the cluster.
 */
#include "pkg/infra/cluster/lookup.h"

#include <fmt/format.h>

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/subendpoint.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/infra/cluster/v2record.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/replies.rec.h"

namespace tkctl::cluster {
namespace {

// Both the size of the first page and the test for whether a second request is needed.
constexpr int64_t kPageLimit = 10000;

utils::Error Unmarshalling(const utils::Error& e) {
  return utils::Error(fmt::format("there was an error while unmarshalling: {}", e.Text()));
}

// Ends in a slash so that callers can append either a query or an id.
std::string EdgesPath(const std::string& project) { return "/edge/v1/projects/" + Seg(project) + "/edges/"; }

std::string V2ClusterPath(const std::string& project, const std::string& name) {
  return "/v2/infra/project/" + Seg(project) + "/cluster/" + Seg(name);
}

// The record is read in the place it is returned from: the --v3 cluster table looks up one a
// cluster, and each move of this record of some forty texts and lists cost more than building
// the request's URL.
utils::Result<models::ClusterDetails> DetailsAt(const config::Config& cfg, const std::string& path) {
  // Starts with an empty record inside the result, which the decoder then fills in place.
  utils::Result<models::ClusterDetails> details(std::in_place);
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  // Assigning a failure discards the record, even a partly decoded one, together with the cause.
  // Callers see one fixed text for a failed request and another for a reply that does not decode.
  if (!reply) {
    details = utils::Fail("error fetching cluster details");
  } else if (!details->UnmarshalJSON(*reply)) {
    details = utils::Fail("error unmarshalling cluster details");
  }
  return details;
}

utils::Result<V2Cluster> GetV2Cluster(const config::Config& cfg, const std::string& name, const std::string& project) {
  return documents::GetRecord<V2Cluster>(cfg, V2ClusterPath(project, name));
}

// The reply of one page of the project's clusters.
utils::Result<std::string> ListReply(const config::Config& cfg, const std::string& project, const std::string& selector,
                                     int64_t limit, int64_t offset, const std::string& user_agent) {
  // Checked before the path is built, so a negative value is never sent.
  if (limit < 0 || offset < 0) {
    return utils::Failf("provided limit ({}) or offset ({}) cannot be negative", limit, offset);
  }
  // For project p1, limit 10000 and offset 0 the query starts "?limit=10000&offset=0". The "&l="
  // part is added only for a non-empty selector, so no blank filter is sent.
  std::string path = fmt::format("{}?limit={}&offset={}{}&user_agent={}", EdgesPath(project), limit, offset,
                                 selector.empty() ? "" : "&l=" + Q(selector), Q(user_agent));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return utils::Fail(rerror::CrudErr{.Type = "cluster", .Name = "", .Op = "list", .Reason = ""});
  return reply;
}

}  // namespace

// Keeps a reply together with the document scanned from it, since the items of a listing point to
// the page and view its text. Members are destroyed in reverse order, so doc goes before the text
// it was scanned from.
struct ClusterListing::Page {
  std::string reply;
  record::json::Document doc;
};

// These are defaulted here, where Page is complete, as a unique_ptr needs in order to destroy it.
// Moving a listing moves the pointers and not the pages, so the items stay valid.
ClusterListing::ClusterListing() = default;
ClusterListing::ClusterListing(ClusterListing&&) noexcept = default;
ClusterListing& ClusterListing::operator=(ClusterListing&&) noexcept = default;
ClusterListing::~ClusterListing() = default;

// Splits a reply into raw cluster texts without decoding them, and returns the count stated in the
// reply, which can exceed the number of clusters on this page. Each failure returns before items_
// or pages_ gains an entry, so a refused page leaves the listing's contents as they were.
utils::Result<int64_t> ClusterListing::AddPage(std::string reply) {
  // The page goes on the heap before a view is taken. A short string may keep its characters
  // inside the object itself, so moving a page later could leave the views pointing at the old
  // place.
  auto page = std::make_unique<Page>();
  page->reply = std::move(reply);
  const std::string_view text = page->reply;
  size_t pos = 0;
  auto raw = page->doc.Scan(text, &pos);
  if (!raw) return utils::Fail(Unmarshalling(raw.error()));
  record::json::DocumentScope scope(&page->doc);
  // The clusters' array (the last "results" member, as the reader keeps the last one).
  std::string_view results;
  // A reply that is not an object skips the search, and the envelope's reader below decides
  // whether it is an error.
  if (!raw->empty() && raw->front() == '{') {
    auto members = record::json::Members(*raw);
    if (!members) return utils::Fail(Unmarshalling(members.error()));
    for (const auto& [key, value] : *members) {
      // Names match without regard to case, and a later match wins even when it is not an array.
      // After "results":[{}] and then "Results":null the view is blank, so the whole text goes to
      // the envelope's reader and no items are added.
      if (record::json::EqualFold(key, "results")) results = !value.empty() && value.front() == '[' ? value : "";
    }
  }
  // Everything but the clusters is read as the list record reads it (the same count, the same
  // errors), from the reply with an empty array in the clusters' place.
  models::ClusterList envelope;
  utils::Result<void> read;
  if (results.empty()) {
    read = envelope.UnmarshalJSON(text);
  } else {
    // The pointer difference is an offset because results is a slice of text, not a copy.
    const size_t at = static_cast<size_t>(results.data() - text.data());
    std::string rest;
    rest.reserve(text.size() - results.size() + 2);
    // For example, {"count":2,"results":[{},{}]} is 29 characters long with the array at 21. Its 7
    // characters give way to 2, leaving {"count":2,"results":[]} with 24, the size reserved above.
    rest.append(text.substr(0, at)).append("[]").append(text.substr(at + results.size()));
    read = envelope.UnmarshalJSON(rest);
  }
  if (!read) return utils::Fail(Unmarshalling(read.error()));
  if (!results.empty()) {
    auto elements = record::json::Elements(results);
    if (!elements) return utils::Fail(Unmarshalling(elements.error()));
    items_.reserve(items_.size() + elements->size());
    for (std::string_view e : *elements) items_.emplace_back(page.get(), e);
  }
  // Moves the pointer and not the page, so the addresses stored in the items above stay right.
  pages_.push_back(std::move(page));
  return envelope.Count;
}

utils::Result<void> ClusterListing::Read(size_t i, models::ClusterDetails& out) const {
  // An index past the end throws std::out_of_range; it does not come back as a failed result.
  const auto& [page, raw] = items_.at(i);
  record::json::DocumentScope scope(&page->doc);
  // Clears what a reused record held before, so that fields absent from this text cannot show the
  // values of the last cluster.
  out = models::ClusterDetails();
  if (auto read = out.UnmarshalJSON(raw); !read) return utils::Fail(Unmarshalling(read.error()));
  return {};
}

utils::Result<ClusterListing> ListAllClustersLazily(const config::Config& cfg, const std::string& project,
                                                    const std::string& selector, const std::string& user_agent) {
  ClusterListing listing;
  auto first = ListReply(cfg, project, selector, kPageLimit, 0, user_agent);
  if (!first) return std::unexpected(first.error());
  auto count = listing.AddPage(std::move(*first));
  if (!count) return std::unexpected(count.error());
  // With exactly 10000 clusters the first page already holds them, so the second request starts at
  // 10001.
  if (*count <= kPageLimit) return listing;
  // With a count of 12000 this asks for a limit of 12000 from offset 10000. That is more than the
  // 2000 left, so one further request covers the rest and a listing takes two at most.
  auto rest = ListReply(cfg, project, selector, *count, kPageLimit, user_agent);
  if (!rest) return std::unexpected(rest.error());
  if (auto added = listing.AddPage(std::move(*rest)); !added) return std::unexpected(added.error());
  return listing;
}

namespace {

// The clusters of a listing read all at once, room made first for all of them: a list of
// records this large, grown one element at a time, moves every record read each time it grows.
utils::Result<std::vector<models::ClusterDetails>> ReadAll(const ClusterListing& listing) {
  std::vector<models::ClusterDetails> all(listing.size());
  for (size_t i = 0; i < listing.size(); ++i) {
    // One record that does not decode fails the whole list; no shorter list is returned.
    if (auto read = listing.Read(i, all[i]); !read) return std::unexpected(read.error());
  }
  return all;
}

}  // namespace

utils::Result<ClusterPage> ListClusters(const config::Config& cfg, const std::string& project,
                                        const std::string& selector, int64_t limit, int64_t offset,
                                        const std::string& user_agent) {
  auto reply = ListReply(cfg, project, selector, limit, offset, user_agent);
  if (!reply) return std::unexpected(reply.error());
  ClusterListing listing;
  auto count = listing.AddPage(std::move(*reply));
  if (!count) return std::unexpected(count.error());
  auto results = ReadAll(listing);
  if (!results) return std::unexpected(results.error());
  // The count is the figure from the reply, not the size of this page, which is how
  // ListAllClusters knows whether more remain.
  return ClusterPage{std::move(*results), *count};
}

utils::Result<std::vector<models::ClusterDetails>> ListAllClusters(const config::Config& cfg,
                                                                   const std::string& project,
                                                                   const std::string& selector,
                                                                   const std::string& user_agent,
                                                                   std::vector<models::ClusterDetails>* partial) {
  auto first = ListClusters(cfg, project, selector, kPageLimit, 0, user_agent);
  if (!first) return std::unexpected(first.error());
  // The results are a member of a local, which a plain return would copy, so the move is written
  // out.
  if (first->count <= kPageLimit) return std::move(first->results);
  auto rest = ListClusters(cfg, project, selector, first->count, kPageLimit, user_agent);
  if (!rest) {
    // The caller's list is filled in this case alone. A failure of the first request, or success,
    // leaves it untouched.
    if (partial != nullptr) *partial = std::move(first->results);
    return std::unexpected(rest.error());
  }
  for (auto& c : rest->results) first->results.push_back(std::move(c));
  return std::move(first->results);
}

utils::Result<models::ClusterDetails> getClusterFast(const config::Config& cfg, const std::string& name,
                                                     const std::string& project, const std::string& user_agent) {
  return DetailsAt(cfg, EdgesPath(project) + "?name=" + Q(name) + "&user_agent=" + Q(user_agent));
}

utils::Result<models::ClusterDetails> GetCluster(const config::Config& cfg, const std::string& name,
                                                 const std::string& project, const std::string& user_agent) {
  // Any failure here, of the request or of decoding, leads to the full list, and its cause is
  // dropped. A reply that decodes is returned as it is; GetAddressedCluster adds the check for
  // blank fields.
  if (auto fast = getClusterFast(cfg, name, project, user_agent)) return fast;
  auto all = ListAllClusters(cfg, project, "", user_agent);
  if (!all) return std::unexpected(all.error());
  for (const auto& c : *all) {
    // The name must match exactly, and the first match in list order wins.
    if (c.Name == name) return c;
  }
  return utils::Fail(rerror::ResourceNotFound{.Type = "cluster", .Name = name});
}

utils::Result<models::ClusterDetails> GetAddressedCluster(const config::Config& cfg, const std::string& name,
                                                          const std::string& project, const std::string& user_agent) {
  auto rec = GetCluster(cfg, name, project, user_agent);
  if (!rec) return rec;
  // A reply can decode and still lack an id or a name. Such a record counts as not found, because
  // callers put the id into further paths, as GetClusterConfig does.
  if (rec->ID.empty() || rec->Name.empty()) return utils::Fail(rerror::ResourceNotFound{.Type = "cluster", .Name = name});
  return rec;
}

// A blank id is refused with the same text DetailsAt uses for a failed request, so callers cannot
// tell the two apart.
utils::Result<models::ClusterDetails> GetClusterWithEdgeID(const config::Config& cfg, const std::string& id,
                                                           const std::string& project, const std::string& user_agent) {
  // An empty id would ask for the project's list of clusters.
  if (id.empty()) return utils::Fail("error fetching cluster details");
  return DetailsAt(cfg, EdgesPath(project) + Seg(id) + "/?user_agent=" + Q(user_agent));
}

// Labels come from the scheduler's record, which is addressed by name, so no look-up of the
// cluster's id is needed first.
utils::Result<std::map<std::string, std::string>> GetClusterlabels(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/v2/scheduler/project/" + Seg(project) + "/cluster/" + Seg(name),
                                                      "GET", std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "cluster labels", .Name = name, .Op = "get", .Reason = ""});
  }
  auto rec = Decode<models::SchedulerCluster>(*reply);
  if (!rec) return std::unexpected(rec.error());
  return rec->Metadata->Labels;
}

utils::Result<std::string> GetClusterConfig(const config::Config& cfg, const std::string& name,
                                            const std::string& project) {
  // The record comes first because its type decides where the configuration is kept and its id is
  // part of the path for one of the two places.
  auto rec = GetAddressedCluster(cfg, name, project, "");
  if (!rec) return std::unexpected(rec.error());
  const std::string& type = rec->ClusterType;
  static constexpr std::string_view kTypes[] = {"Gke",     "PELVO",     "manual",        "Eksa_bm",
                                                "aws-eks", "azure-aks", "Vmware_vsphere"};
  // The spelling and case must match the table exactly, so "gke" would be refused where "Gke"
  // passes.
  if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) {
    return utils::Fail("operation valid only on EKS, AKS, PELVO, vSphere and Gke clusters");
  }
  // These types carry the configuration inside their v2 record, fetched by name. The others have
  // it as a file under the edge's id.
  if (IsV2ClusterType(type)) {
    auto v2 = GetV2Cluster(cfg, rec->Name, project);
    if (!v2) return std::unexpected(v2.error());
    return std::move(v2->spec.config);
  }
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(EdgesPath(project) + Seg(rec->ID) + "/configfile/", "GET", std::nullopt);
  // The request's own error is passed on here, unlike in DetailsAt, which replaces it.
  if (!reply) return std::unexpected(reply.error());
  auto file = Decode<models::ResponseGetConfigFile>(*reply);
  if (!file) return std::unexpected(file.error());
  return std::move(file->ClusterYaml);
}

utils::Result<std::string> GetBootstrapFile(const config::Config& cfg, const std::string& name,
                                            const std::string& project) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      "/v2/scheduler/project/" + Seg(project) + "/cluster/" + Seg(name) + "/download", "GET", std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "cluster bootstrap", .Name = name, .Op = "get", .Reason = ""});
  }
  auto file = Decode<models::BootstrapFileDownload>(*reply);
  if (!file) return std::unexpected(file.error());
  // The file arrives as base64 text, and the caller gets it decoded.
  return record::json::Unbase64(file->Data);
}

utils::Result<ConditionsPage> GetEdgeReconcilerConditions(const config::Config& cfg, const std::string& id,
                                                          const std::string& project) {
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(EdgesPath(project) + Seg(id) + "/conditions/", "GET", std::nullopt);
  if (!reply) {
    return utils::Fail(rerror::CrudErr{.Type = "edge conditions", .Name = "", .Op = "get", .Reason = ""});
  }
  auto list = Decode<models::ConditionsList>(*reply);
  if (!list) return utils::Fail(Unmarshalling(list.error()));
  // The count is taken from the reply and not from the length of the list, so the two can differ
  // when the reply holds part of the conditions.
  return ConditionsPage{std::move(list->Results), list->Count};
}

// This and the two functions below send the same request. None of them looks at the cluster's
// type, so the choice of the right one rests with the caller.
utils::Result<V2Cluster> GetGkeCluster(const config::Config& cfg, const std::string& name, const std::string& project) {
  return GetV2Cluster(cfg, name, project);
}
utils::Result<V2Cluster> GetEksaBMCluster(const config::Config& cfg, const std::string& name,
                                          const std::string& project) {
  return GetV2Cluster(cfg, name, project);
}
utils::Result<V2Cluster> GetVsphereCluster(const config::Config& cfg, const std::string& name,
                                           const std::string& project) {
  return GetV2Cluster(cfg, name, project);
}

utils::Result<models::ClusterPowerInfo> GetClusterPowerInfo(const config::Config& cfg, bool debug, const std::string& name,
                                                            const std::string& project_name) {
  auto reply = CallClusterSubEndpoint(cfg, debug, "GetClusterPowerInfo", name, project_name);
  if (!reply) return std::unexpected(reply.error());
  // An empty body is caught here so that the message names the call, instead of leaving it to the
  // decoder.
  if (reply->Body.empty()) return utils::Fail("empty response from GetClusterPowerInfo");
  return Decode<models::ClusterPowerInfo>(reply->Body);
}

}  // namespace tkctl::cluster
