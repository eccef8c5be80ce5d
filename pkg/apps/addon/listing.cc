/*
 * Reads add-on collections over REST and gathers their pages into vectors, posts share requests,
 * and maps type names to artifact types. Paths start from Project, which escapes the project id,
 * and requests go out through the config's auth profile or documents::GetRecord. A full listing
 * takes the first page to learn the total from its metadata, then asks for what remains; a failed
 * page ends the listing with that error and drops what was gathered. The type functions send
 * nothing: both put the name through Normalise first, so they agree on which spellings count.
 */
#include "pkg/apps/addon/listing.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/apps/delivery/share.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::addon {
namespace {

using utils::gofmt::Sprintf;

// Each size is both the limit sent and the step of the offset. Using different values for the two
// would skip items or fetch some twice.
constexpr long long kAddonPage = 1000, kVersionPage = 100, kManagedPage = 50;

std::string Project(const std::string& project_id) { return "/v2/config/project/" + utils::PathSegment(project_id); }

// Every snapshot of the workload or task set of that name, 100 at a time.
template <class List>
auto Snapshots(const config::Config& cfg, const char* kind, const std::string& name, const std::string& project_id)
    -> utils::Result<decltype(List().Items)> {
  const std::string base = Project(project_id) + "/" + kind + "/" + utils::PathSegment(name) + "/snapshot";
  auto page = [&](long long offset) {
    return documents::GetRecord<List>(cfg, base + Sprintf("?options.limit=%d&options.offset=%d", kVersionPage, offset));
  };
  auto first = page(0);
  if (!first) return std::unexpected(first.error());
  // Only Items is moved out; the loop below still reads Metadata.Count from `first`.
  auto out = std::move(first->Items);
  // A count of 250 gives offsets 100 and 200 after the first page, three requests in all; a count
  // of 100 or less ends after one, since 100 < 100 is false.
  for (long long offset = kVersionPage; offset < first->Metadata.Count; offset += kVersionPage) {
    auto next = page(offset);
    if (!next) return std::unexpected(next.error());
    for (auto& s : next->Items) out.push_back(std::move(s));
  }
  return out;
}

// Folds the command-line spellings into three kinds. Matching is exact and case-sensitive, and
// other text comes back unchanged, so "Helm3" passes as itself while "HELM" stays unknown to the
// callers.
std::string Normalise(const std::string& type) {
  if (type == "helm") return "Helm";
  if (type == "helm3" || type == "helmingit" || type == "helminhelm") return "Helm3";
  if (type == "yaml" || type == "yamlingit") return "NativeYaml";
  return type;
}

}  // namespace

utils::Result<AddonPage> ListAddons(const config::Config& cfg, const std::string& project_id, long long limit,
                                    long long offset) {
  // Refused before a request is made; zero is let through.
  if (limit < 0) return utils::Fail(Sprintf("provided limit (%d) cannot be negative", limit));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Project(project_id) + Sprintf("/aggregate/addon?options.limit=%d&options.offset=%d", limit, offset), "GET",
      std::nullopt);
  if (!reply) return utils::Fail(Sprintf("there was an error while fetching addons: %s", reply.error().Text()));
  models::AddonSummary summary;
  // The decoder's own error is replaced by a CrudErr naming the project, unlike ListManagedAddons,
  // which passes the decoding error on.
  if (!summary.UnmarshalJSON(*reply))
    return utils::Fail(utils::Error(rerror::CrudErr{"addon", "projectId: " + project_id, "ListAddons", ""}));
  // The count is the total over all pages, not the size of this one; ListAllAddons depends on that
  // to know when to stop.
  return AddonPage{std::move(summary.Items), summary.Metadata.Count};
}

utils::Result<std::vector<models::AddonFullSpec>> ListAllAddons(const config::Config& cfg,
                                                                const std::string& project_id) {
  auto first = ListAddons(cfg, project_id, kAddonPage, 0);
  if (!first) return std::unexpected(first.error());
  auto out = std::move(first->items);
  // With 1001 add-ons, offset 1000 fetches the last one; with exactly 1000 no second request is
  // made.
  for (long long offset = kAddonPage; offset < first->count; offset += kAddonPage) {
    auto next = ListAddons(cfg, project_id, kAddonPage, offset);
    if (!next) return std::unexpected(next.error());
    for (auto& a : next->items) out.push_back(std::move(a));
  }
  return out;
}

utils::Result<std::vector<models::ManagedAddon>> ListManagedAddons(const config::Config& cfg,
                                                                   const std::string& project_id) {
  // Unlike ListAddons, the limit varies here: the first call uses the page size and the second the
  // total.
  auto page = [&](long long limit, long long offset) -> utils::Result<models::ManagedAddonList> {
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
        Project(project_id) + Sprintf("/managedAddon?options.limit=%d&options.offset=%d", limit, offset), "GET",
        std::nullopt);
    if (!reply) return utils::Fail(Sprintf("there was an error while fetching addons: %s", reply.error().Text()));
    models::ManagedAddonList list;
    if (auto decoded = list.UnmarshalJSON(*reply); !decoded) return std::unexpected(decoded.error());
    return list;
  };
  auto first = page(kManagedPage, 0);
  if (!first) return std::unexpected(first.error());
  auto out = std::move(first->Items);
  if (first->Metadata.Count <= kManagedPage) return out;
  // One request takes all the rest, however many there are. For 120 add-ons it asks for limit 120
  // at offset 50 and gets the remaining 70; the total is a limit that is sure to be large enough.
  auto rest = page(first->Metadata.Count, kManagedPage);
  if (!rest) return std::unexpected(rest.error());
  for (auto& m : rest->Items) out.push_back(std::move(m));
  return out;
}

utils::Result<std::vector<models::WorkloadSnapshot>> GetAddonVersionList(const config::Config& cfg,
                                                                         const std::string& name,
                                                                         const std::string& project_id) {
  // The record type and the path word belong together: "workload" replies decode as workload
  // snapshots, and "taskset" replies below as task set snapshots.
  return Snapshots<models::WorkloadSnapshotList>(cfg, "workload", name, project_id);
}

utils::Result<std::vector<models::TaskSetSnapshot>> GetAddonVersionTaskList(const config::Config& cfg,
                                                                           const std::string& name,
                                                                           const std::string& project_id) {
  return Snapshots<models::TaskSetSnapshotList>(cfg, "taskset", name, project_id);
}

utils::Result<models::ManagedAddon> GetManagedAddonVersion(const config::Config& cfg, const std::string& name,
                                                           const std::string& version, const std::string& project_id) {
  auto addon = documents::GetRecord<models::ManagedAddon>(
      cfg, Project(project_id) + "/managedAddon/" + utils::PathSegment(name) + "?version=" + utils::QueryEscape(version));
  if (!addon) return std::unexpected(addon.error());
  // A version counts as missing when the record arrives without components, so a successful read
  // alone does not prove that it exists.
  if (addon->ManagedAddonSpec.ManagedAddonComponents.empty()) return utils::Fail("addon version does not exist");
  return addon;
}

utils::Result<std::string> ShareAddon(const config::Config& cfg, bool managed, const std::string& action,
                                      const std::string& name, const std::string& project_id,
                                      const std::string& share_mode, const std::vector<std::string>& projects) {
  // The action becomes the last path segment and is escaped like the name, so it cannot add
  // segments of its own.
  const std::string path = Project(project_id) + (managed ? "/managedAddon/" : "/addon/") + utils::PathSegment(name) +
                           "/" + utils::PathSegment(action);
  return cfg.GetAppAuthProfile().AuthAndRequest(path, "POST", delivery::SharePayload(share_mode, projects));
}

bool IsUpdatedAddonTypeProvided(const std::string& type) {
  const std::string n = Normalise(type);
  return n == "Helm" || n == "NativeYaml" || n == "Helm3";
}

// The answer depends first on whether a repository is named, then on which options are set, with
// git ahead of helm. "helm" gives "Helm" with no repository, "GitRepoWithHelm" with one and git
// options, and "HelmRepo" with one and helm options only.
utils::Result<std::string> GetUpdatedAddonType(const std::string& type, const std::string& repository_ref,
                                               bool git_options, bool helm_options) {
  const std::string n = Normalise(type);
  // Without a repository the option flags do not matter: "helmingit" with git options still gives
  // "HelmChart". An unknown kind falls through to the error at the end.
  if (repository_ref.empty()) {
    if (n == "Helm") return std::string("Helm");
    if (n == "NativeYaml") return std::string("NativeYAML");
    if (n == "Helm3") return std::string("HelmChart");
  }
  if (git_options) {
    if (n == "NativeYaml") return std::string("GitRepoWithNativeYAML");
    if (n == "Helm" || n == "Helm3") return std::string("GitRepoWithHelm");
  } else if (helm_options && (n == "Helm" || n == "Helm3")) {
    return std::string("HelmRepo");
  }
  // Also reached by known kinds in a combination that has no type, such as "yaml" with a
  // repository and helm options only.
  return utils::Fail("failed to find out addon type");
}

}  // namespace tkctl::addon
