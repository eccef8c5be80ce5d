/*
 * Works on cluster records in place: finds or drops the status, resolves the project, names the
 * held configuration and extends or lists a cluster list. Hydration has a fixed order: the shared
 * commonpb step first settles the project in the metadata, then the bootstrap URL is filled from
 * that metadata, so the URL gets the resolved name. Pointers handed out by DigestedStatus and
 * GetHubs refer into the caller's records and last no longer than the parts they point to.
 */
#include "proto/types/hub/infrapb/cluster_ops.h"

#include <fmt/format.h>

namespace tkctl::types::hub::infrapb {

const commonpb::Status* DigestedStatus(const Cluster* cluster) {
  if (cluster == nullptr || !cluster->status || !cluster->status->commonStatus) return nullptr;
  return cluster->status->commonStatus.get();
}

void ResetStatus(Cluster& cluster) { cluster.status.reset(); }

std::string FillBootstrapURL(std::string_view url, std::string_view project) {
  std::string out(url);
  // Replaces two characters at the first match and does not search again, so "%s" inside the
  // project name is left alone.
  if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, project);
  return out;
}

void CompleteBootstrapURL(Cluster& cluster) {
  // All three conditions come before the emplace calls, which would otherwise create an empty
  // status on a cluster that had none. The metadata must be held when the URL is not empty.
  if (cluster.status && cluster.status->imported && !cluster.status->imported->bootstrapURL.empty()) {
    auto& imported = cluster.status.emplace().imported.emplace();
    imported.bootstrapURL = FillBootstrapURL(imported.bootstrapURL, cluster.metadata->project);
  }
}

utils::Result<void> HydrateProject(Cluster& cluster, const ProjectHydrator& hydrator) {
  // Returning here on failure keeps the URL placeholder in place for a later attempt.
  if (auto r = commonpb::HydrateProject(cluster.metadata, nullptr, commonpb::HydrationWalk::kOwnProject, hydrator); !r) {
    return r;
  }
  CompleteBootstrapURL(cluster);
  return {};
}

std::string_view GetConfig(const ClusterSpec* spec) {
  if (spec == nullptr) return "";
  if (spec->eks) return "eks";
  if (spec->aks) return "aks";
  if (spec->imported) return "imported";
  if (spec->gke) return "gke";
  if (spec->eksa_bm) return "eksa_bm";
  if (spec->vsphere) return "vsphere";
  if (spec->pelvo) return "pelvo";
  return "";
}

std::vector<Cluster*> GetHubs(ClusterList& list) {
  std::vector<Cluster*> out;
  out.reserve(list.items.size());
  for (auto& item : list.items) out.push_back(&item);
  return out;
}

void AddHubs(ClusterList& list, const std::vector<const Cluster*>& items) {
  // Null entries are skipped and the others are copied, so the list does not depend on the
  // callers' records afterwards.
  for (const Cluster* c : items) {
    if (c != nullptr) list.items.push_back(*c);
  }
}

void SetAPIGroupVersionKind(ClusterList& list, std::string_view group, std::string_view suffix,
                            std::string_view version, std::string_view kind) {
  list.apiVersion = fmt::format("{}.{}/{}", group, suffix, version);
  list.kind = std::string(kind);
}

}  // namespace tkctl::types::hub::infrapb
