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
class workloadTemplateConvertor final : public StorageConvertor<WorkloadTemplateRecord, appspb::WorkloadTemplate> {
 protected:
  Result<void> To(appspb::WorkloadTemplate& hub, config::WorkloadTemplate& stored) override;
  Result<void> From(const appspb::WorkloadTemplate& hub, config::WorkloadTemplate& stored) override;
};

class overrideConvertor final : public StorageConvertor<StorageOverride, appspb::Override>, public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(appspb::Override& hub, StorageOverride& stored) override;
  Result<void> From(const appspb::Override& hub, StorageOverride& stored) override;
};

class catalogConvertor final : public StorageConvertor<StorageCatalog, appspb::Catalog> {
 protected:
  Result<void> To(appspb::Catalog& hub, StorageCatalog& stored) override;
  Result<void> From(const appspb::Catalog& hub, StorageCatalog& stored) override;
};

}  // namespace tkctl::hub::storage::apps
