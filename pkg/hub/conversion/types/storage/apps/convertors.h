// The convertor classes of the apps storage package, one per kind; each is defined in the kind's
// own file.
#pragma once

#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "proto/types/hub/appspb/catalog.rec.h"
#include "proto/types/hub/appspb/override.rec.h"
#include "proto/types/hub/appspb/workloadtemplate.rec.h"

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

}  // namespace tkctl::hub::storage::apps
