// The convertor classes of the apps storage package, one per kind; each is defined in the kind's
// own file.
#pragma once

#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "proto/types/hub/appspb/catalog.rec.h"
#include "proto/types/hub/appspb/override.rec.h"
#include "proto/types/hub/appspb/workloadtemplate.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"
#include "pkg/hub/conversion/types/storage/apps/workload.h"

namespace tkctl::hub::storage::apps {

namespace appspb = ::tkctl::types::hub::appspb;

// Bound to the stored record itself (no wrapper).
TK_STORAGE_CONVERTOR(workloadTemplateConvertor, WorkloadTemplateRecord, appspb::WorkloadTemplate);

class overrideConvertor final : public StorageConvertor<StorageOverride, appspb::Override>, public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(appspb::Override& hub, StorageOverride& stored) override;
  Result<void> From(const appspb::Override& hub, StorageOverride& stored) override;
};

TK_STORAGE_CONVERTOR(catalogConvertor, StorageCatalog, appspb::Catalog);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(workloadTemplateConvertor,
               kHubMetaNames,
               "spec.artifactType",
               "spec.extra.yaml",
               "spec.projects",
               "spec.shareMode",
               "spec.sharing");
TK_NOT_CARRIED(workloadConvertor,
               "metadata.annotations",
               "metadata.displayName",
               "spec.artifactType",
               "spec.extra.yaml",
               "spec.placement.clusterLabels",
               "spec.placement.clusterSelector",
               "spec.placement.placementType");
TK_VERSION_NOT_CARRIED(workloadConvertor,
                       kVersionNotWritten);
// A published workload shows its version's namespace, placement (its drift among it) and name
// (the version's display name), its id from the stored ID, the later of its publication and its
// last change, and the status its conditions give; the version's metadata is its own.
TK_WRITTEN_WHEN_PUBLISHED(workloadConvertor,
                          "metadata.id",
                          "metadata.modifiedAt",
                          "spec.drift",
                          "spec.namespace",
                          "spec.placement",
                          "spec.version",
                          "status");
TK_VERSION_WRITTEN_WHEN_PUBLISHED(workloadConvertor,
                                  "metadata.displayName",
                                  "metadata.id",
                                  "metadata.modifiedAt",
                                  "metadata.name",
                                  "spec.drift",
                                  "spec.placement",
                                  "spec.version",
                                  "status");
TK_NOT_CARRIED(overrideConvertor,
               kHubMetaNames,
               "spec.placement",
               "spec.resource",
               "spec.sharing",
               "spec.type",
               "spec.valuesPath",
               "spec.clusterPlacement",
               "spec.overrideValues",
               "spec.repoArtifactMeta",
               "spec.repositoryRef",
               "spec.resourceSelector",
               "spec.shareMode");
TK_NOT_CARRIED(catalogConvertor,
               kHubMetaNames,
               "spec.helmOptions",
               "spec.helmRepository.includedCharts",
               "spec.helmRepository.repository",
               "spec.repository",
               "spec.shareMode",
               "spec.sharing",
               "spec.type",
               "status");  // from the last sync condition

// The registered convertors, in registration order.
using Registered = SpokeRows<workloadTemplateConvertor,
                              workloadConvertor,
                              overrideConvertor,
                              catalogConvertor>;

}  // namespace tkctl::hub::storage::apps
