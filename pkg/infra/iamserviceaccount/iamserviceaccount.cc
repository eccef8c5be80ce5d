/*
 * Creates, changes, removes and reads the service accounts of a cluster, each addressed by
 * namespace and name. Create, Delete and Get build a suffix or body and leave the request to the
 * shared cluster helpers. Update takes a longer path: it looks up the cluster, has
 * computeUpdateServiceAccountPayload merge the given values into the entry found in the cluster's
 * configuration, and then sends the PUT itself. Empty optional inputs mean "not given" and never
 * reach a body.
 */
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::iamserviceaccount {
namespace {

using cluster::Seg;
using utils::gofmt::Sprintf;

// StringMap iterates in key order, so the members come out ascending although Json itself keeps
// insertion order.
Json MapOf(const StringMap& m) {
  Json out = Json::object();
  for (const auto& [k, v] : m) out[k] = v;
  return out;
}

// Namespace first, then name: "default" and "s3" give iamserviceaccounts/default/s3. Each part is
// encoded separately, so the slashes between them stay separators.
std::string AccountPath(const std::string& ns, const std::string& name) {
  return "iamserviceaccounts/" + Seg(ns) + "/" + Seg(name);
}

}  // namespace

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, const std::vector<std::string>& policy_arns,
                           const Json& policy_document, const std::string& permissions_boundary,
                           const StringMap& labels, const StringMap& annotations, const StringMap& tags,
                           bool role_only, std::ostream& out) {
  // For the policies, labels and annotations the log gets counts, not contents.
  logger.Debugf("cluster: %s, name: %s, namespace: %s, policy ARNs: %d, policy document members: %d, "
                "permissions boundary: %s, labels: %d, annotations: %d",
                cluster, name, ns, policy_arns.size(), policy_document.size(), permissions_boundary, labels.size(),
                annotations.size());
  Json account = Json::object();
  // Name and namespace are written even when empty; the settings below are added just when they
  // hold something.
  account["metadata"] = {{"name", name}, {"namespace", ns}};
  if (!labels.empty()) account["metadata"]["labels"] = MapOf(labels);
  if (!annotations.empty()) account["metadata"]["annotations"] = MapOf(annotations);
  if (!policy_arns.empty()) account["attachPolicyARNs"] = policy_arns;
  // empty() is false for a number or a text, so the is_object test is what keeps such a value out
  // of the body.
  if (policy_document.is_object() && !policy_document.empty()) account["attachPolicy"] = policy_document;
  if (!permissions_boundary.empty()) account["permissionsBoundary"] = permissions_boundary;
  if (role_only) account["roleOnly"] = true;
  if (!tags.empty()) account["tags"] = MapOf(tags);
  // The endpoint is sent a list, here with a single account; computeUpdateServiceAccountPayload
  // wraps its entry the same way.
  return cluster::WriteBelowCluster(cfg, cluster, "iamserviceaccounts", "POST", Json::array({account}),
                                    "Request submitted successfully to create IAM service account(s).", out);
}

utils::Result<Json> computeUpdateServiceAccountPayload(const config::Config& cfg, const std::string& cluster,
                                                       const std::string& project_id, const std::string& name,
                                                       const std::string& ns, const Json& policy_document,
                                                       const std::vector<std::string>& policy_arns,
                                                       const std::string& permissions_boundary, const StringMap& tags) {
  auto text = cluster::GetClusterConfig(cfg, cluster, project_id);
  if (!text) return std::unexpected(text.error());
  auto documents = utils::yaml::LoadAll(*text);
  if (!documents) return std::unexpected(documents.error());
  // Guards the index below: the accounts are read from the second document, so a configuration
  // with one document fails here instead of reading past the end.
  if (documents->size() < 2) return utils::Fail(Sprintf("invalid number of YAML documents: %d", documents->size()));
  Json& config = (*documents)[1];
  const Json* accounts = nullptr;
  // Each contains() must come before the matching []: config is not const, so [] would insert a
  // null member for a missing key and would throw on a value that is not an object, such as a
  // list.
  if (config.is_object() && config.contains("iam") && config["iam"].is_object() &&
      config["iam"].contains("serviceAccounts")) {
    accounts = &config["iam"]["serviceAccounts"];
  }
  if (accounts == nullptr) return utils::Fail("iam.serviceAccounts not found");
  if (!accounts->is_array()) return utils::Fail("iam.serviceAccounts is not an array");
  const Json* found = nullptr;
  for (const auto& entry : *accounts) {
    const Json empty = Json::object();
    // Both branches are const lvalues, so md refers to the entry or to `empty` without a copy, and
    // `empty` has to live as long as md. An entry without a metadata object reads as having no
    // name instead of throwing.
    const Json& md = entry.is_object() && entry.contains("metadata") && entry["metadata"].is_object() ? entry["metadata"] : empty;
    std::string entry_name = md.contains("name") && md["name"].is_string() ? md["name"].get<std::string>() : "";
    std::string entry_ns = md.contains("namespace") && md["namespace"].is_string() ? md["namespace"].get<std::string>() : "";
    // A stored entry without a namespace counts as "default". The requested ns gets no such
    // treatment here, so the caller must pass "default" in full; an empty ns matches no entry.
    if (entry_ns.empty()) entry_ns = "default";
    if (entry_name == name && entry_ns == ns) {
      found = &entry;
      // The first match wins, should the list hold duplicates.
      break;
    }
  }
  if (found == nullptr) return utils::Fail("service account not found");
  if (!found->is_object()) return utils::Fail("service account is not a map");
  // Only the values given replace the stored ones: an update that names one setting must
  // not wipe the others.
  Json account = *found;
  // Each given value replaces its member whole, with no merging inside it: stored ARNs [A, B] and
  // a given [C] leave [C]. An empty input therefore cannot clear a stored setting; it leaves it as
  // it was.
  if (!policy_arns.empty()) account["attachPolicyARNs"] = policy_arns;
  if (policy_document.is_object() && !policy_document.empty()) account["attachPolicy"] = policy_document;
  if (!permissions_boundary.empty()) account["permissionsBoundary"] = permissions_boundary;
  if (!tags.empty()) account["tags"] = MapOf(tags);
  return Json::array({account});
}

utils::Result<void> Update(log::Logger&, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, const std::vector<std::string>& policy_arns,
                           const Json& policy_document, const std::string& permissions_boundary,
                           const StringMap& tags, std::ostream& out) {
  // The lookup supplies the cluster's ID, which the PUT path needs in place of the name the caller
  // gave. It runs before the payload is built, so an unknown cluster ends the update early.
  auto details = cluster::GetAddressedCluster(cfg, cluster, cfg.ProjectID, "");
  if (!details) return std::unexpected(details.error());
  auto body = computeUpdateServiceAccountPayload(cfg, cluster, cfg.ProjectID, name, ns, policy_document, policy_arns,
                                                 permissions_boundary, tags);
  // A missing account or an unreadable configuration stops here, before anything has been written
  // to the platform.
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      cluster::EdgeSubPath(cfg.ProjectID, details->ID, AccountPath(ns, name)), "PUT", *body);
  if (!reply) return std::unexpected(reply.error());
  // Printed after the reply has been checked, so a failed update leaves `out` untouched.
  out << "Request submitted successfully to update an IAM service account.\n";
  return {};
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, std::ostream& out) {
  // The path alone identifies the account, so no body is sent.
  return cluster::WriteBelowCluster(cfg, cluster, AccountPath(ns, name), "DELETE", std::nullopt,
                                    "Request submitted successfully to delete an IAM service account.", out);
}

utils::Result<std::string> Get(log::Logger&, const config::Config& cfg, const std::string& cluster,
                               const std::string& name, const std::string& ns, bool with_status) {
  std::string suffix = "iamserviceaccounts";
  if (!ns.empty()) suffix += "/" + Seg(ns);
  // A name needs a namespace segment before it: name "s3" without ns gives
  // iamserviceaccounts/default/s3, with ns "web" iamserviceaccounts/web/s3. With both empty the
  // suffix stays the whole collection.
  if (!name.empty()) suffix += (ns.empty() ? "/default/" : "/") + Seg(name);
  // The query has to be appended last, after the path segments.
  if (with_status) suffix += "?status=true";
  return cluster::RequestBelowCluster(cfg, cluster, cfg.ProjectID, suffix, "GET", std::nullopt);
}

}  // namespace tkctl::iamserviceaccount
