#include "pkg/apps/namespace/namespace.h"

#include <algorithm>
#include <set>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::namespace_ {
namespace {

using utils::gofmt::Sprintf;

std::string Path(const std::string& project_id, const std::string& name, const std::string& suffix = "") {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/namespace/" + utils::PathSegment(name) + suffix;
}

utils::Error Missing(const utils::Error& err, const std::string& name) {
  if (err.Is(authprofile::ErrResourceDoesNotExist)) return utils::Error(Sprintf("namespace %s does not exist", name));
  return err;
}

// The field number of the ready clusters: a list that is present, even empty, has been
// reported.
constexpr uint32_t kReadyClusters = 7;

// Done (no error), failed (the error), or not yet (nullopt).
std::optional<utils::Result<void>> PublishVerdict(const std::string& name, const models::Namespace& ns) {
  const models::NamespaceStatus& status = ns.Status;
  if (!status.FailedClusters.empty()) {
    std::string list;
    for (const auto& c : status.FailedClusters) list += (list.empty() ? "" : ", ") + c.ClusterName;
    return utils::Fail(Sprintf("namespace %s failed to publish on clusters: %s", name, list));
  }
  if (!record::IsPresent(status, kReadyClusters)) return std::nullopt;
  std::set<std::string> have;
  for (const auto& c : status.ReadyClusters) have.insert(c.ClusterName);
  for (const auto& c : status.AssignedClusters)
    if (!have.count(c.ClusterName)) return std::nullopt;
  return utils::Result<void>{};
}

}  // namespace

utils::Result<std::string> GetNamespace(const config::Config& cfg, const std::string& name,
                                        const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, name), "GET", std::nullopt);
  if (!reply) return std::unexpected(Missing(reply.error(), name));
  return *reply;
}

utils::Result<void> DeleteNamespace(const config::Config& cfg, const std::string& name,
                                    const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, name), "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<void> PublishNamespace(const config::Config& cfg, const std::string& name,
                                     const std::string& project_id, utils::Clock& clock, const PublishWait& wait) {
  auto posted = cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, name, "/publish"), "POST", std::nullopt);
  if (!posted) return std::unexpected(Missing(posted.error(), name));
  if (!wait.wait) return {};
  const auto deadline = clock.Now() + wait.timeout;
  for (bool first = true;; first = false) {
    if (!first) clock.Sleep(wait.interval);
    auto reply = GetNamespace(cfg, name, project_id);
    if (!reply) return std::unexpected(reply.error());
    auto ns = documents::ReadReply<models::Namespace>(*reply);
    if (!ns) return std::unexpected(ns.error());
    if (auto done = PublishVerdict(name, *ns)) return *done;
    if (clock.Now() >= deadline)
      return utils::Fail(Sprintf("timed out after %ds waiting for namespace %s to publish", wait.timeout.count(), name));
  }
}

namespace {

utils::Result<void> SendRecord(const config::Config& cfg, const std::string& path, const char* method,
                               const models::Namespace& ns) {
  auto body = documents::RecordBody(ns);
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, *body);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

constexpr long long kNamespacePage = 50;

}  // namespace

utils::Result<void> CreateNamespace(const config::Config& cfg, const models::Namespace& ns,
                                    const std::string& project_id) {
  return SendRecord(cfg, "/v2/config/project/" + utils::PathSegment(project_id) + "/namespace", "POST", ns);
}

utils::Result<void> UpdateNamespace(const config::Config& cfg, const models::Namespace& ns, const std::string& name,
                                    const std::string& project_id) {
  return SendRecord(cfg, Path(project_id, name), "PUT", ns);
}

utils::Result<void> UnPublishNamespace(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Path(project_id, name, "/unpublish"), "POST", std::nullopt);
  if (!reply) return std::unexpected(Missing(reply.error(), name));
  return {};
}

utils::Result<NamespaceWindow> ListNamespaces(const config::Config& cfg, const std::string& project_id, long long limit,
                                             long long offset) {
  const std::string base = "/v2/config/project/" + utils::PathSegment(project_id) + "/namespace";
  NamespaceWindow window;
  long long at = std::max(offset, 0LL);
  while (static_cast<long long>(window.items.size()) < limit) {
    const long long want = std::min(kNamespacePage, limit - static_cast<long long>(window.items.size()));
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
        base + Sprintf("?&options.limit=%d&options.offset=%d", want, at), "GET", std::nullopt);
    if (!reply) return std::unexpected(reply.error().Wrap("there was an error while fetching namespaces"));
    models::NamespaceList page;
    if (!page.UnmarshalJSON(*reply))
      return std::unexpected(utils::Error(rerror::CrudErr{"Namespace", "", "list", ""}));
    window.count = page.Metadata.Count;
    // A page that brings nothing ends the walk, whatever the count says; one that brings
    // more than was asked for is cut to the request.
    if (page.Items.empty()) break;
    if (static_cast<long long>(page.Items.size()) > want) page.Items.resize(static_cast<size_t>(want));
    at += static_cast<long long>(page.Items.size());
    window.items.insert(window.items.end(), std::make_move_iterator(page.Items.begin()),
                        std::make_move_iterator(page.Items.end()));
    if (at >= window.count) break;
  }
  return window;
}

namespace {

const hub::client::road::KindRoad& NamespaceRoad() {
  static const auto row =
      hub::client::road::DeletingOlder(delivery::kNamespaceRoad, hub::client::road::OlderById<DeleteNamespace>);
  return row;
}

}  // namespace

const hub::client::road::RowRegistration kNamespaceRow(NamespaceRoad);

utils::Result<void> NamespaceV3DeleteWithName(const config::Config& cfg, const std::string& name,
                                              const std::string& project_name) {
  return hub::client::road::DeleteOlder(cfg, nullptr, NamespaceRoad(), name, project_name);
}

utils::Result<void> NamespaceV3Delete(const config::Config& cfg, const std::string& path) {
  return hub::client::road::DeleteOlderFile(cfg, nullptr, NamespaceRoad(), path);
}

}  // namespace tkctl::namespace_
