// Catalog <-> the stored config Catalog: metadata, the Helm repository and its charts, sharing
// and the status of the last synchronisation.
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::apps {
namespace {

namespace commonpb = ::tkctl::types::hub::commonpb;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;

// The last CatalogSync condition decides; without one the status is empty.
commonpb::Status toStatus(const config::Catalog& s) {
  commonpb::Status out;
  for (const auto& c : s.status.conditions) {
    if (c.type != config::CatalogConditionType::CatalogSync) continue;
    out.conditionType = "CatalogSync";
    out.lastUpdated = HubTime(c.lastUpdated);
    out.reason = c.reason;
    out.conditionStatus = c.status == CondStatus::Failed    ? commonpb::ConditionStatus::StatusFailed
                          : c.status == CondStatus::Success ? commonpb::ConditionStatus::StatusOK
                                                            : commonpb::ConditionStatus::StatusSubmitted;
  }
  return out;
}

}  // namespace

Result<void> catalogConvertor::To(appspb::Catalog& hub, StorageCatalog& w) {
  const config::Catalog& s = *w.Object;
  auto& spec = *hub.spec.get();
  // The same-named fields (the icon and the sync flag among them), then the metadata.
  MergeSameNamed(s, hub, NotCarried<catalogConvertor>());
  MetaToHub(s.metadata, *hub.metadata.get(), true);
  // The catalog type, by its word, and the repository.
  if (s.spec.type == config::CatalogType::HelmCatalog) spec.type = "HelmRepository";
  if (s.spec.helmRepository.repository) spec.repository = s.spec.helmRepository.repository->name;
  if (!s.spec.helmRepository.includedCharts.empty()) {
    appspb::HelmCatalogOptions o;
    o.includedCharts = s.spec.helmRepository.includedCharts;
    spec.helmOptions = std::move(o);
  }
  // The sharing.
  if (auto sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  hub.status = toStatus(s);
  return {};
}

Result<void> catalogConvertor::From(const appspb::Catalog& hub, StorageCatalog& w) {
  config::Catalog& s = *w.Object;
  const auto& spec = *hub.spec;
  // The same-named fields (the icon and the sync flag among them), then the metadata.
  MergeSameNamed(hub, s, NotCarried<catalogConvertor>());
  MetaFromHub(*hub.metadata, s.metadata);
  // The catalog type, by its word, and the repository.
  if (spec.type == "HelmRepository") s.spec.type = config::CatalogType::HelmCatalog;
  config::RepositoryMeta repo;
  repo.name = spec.repository;
  s.spec.helmRepository.repository = std::move(repo);
  if (spec.helmOptions && !spec.helmOptions->includedCharts.empty())
    s.spec.helmRepository.includedCharts = spec.helmOptions->includedCharts;
  // The sharing.
  resourceutil::FromSharing(spec.sharing.get(), hub.metadata->projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::apps
