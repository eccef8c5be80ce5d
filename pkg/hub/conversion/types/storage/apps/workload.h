// The workload of the apps storage package: the stored Workload with the snapshot of its latest
// published version, and its convertor to and from the hub Workload (apps.plexora/v3).
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/appspb/workload.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::apps {

namespace config = ::tkctl::types::config;
namespace appspb = ::tkctl::types::hub::appspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

// A workload and, once published, the snapshot of its version (its presence chooses what the
// hub object shows; never written).
struct StorageWorkload {
  config::Workload* Object = nullptr;
  config::WorkloadSnapshot* Snapshot = nullptr;
  TK_STORAGE_WRAPPER(StorageWorkload, "apps", "storage object is nil", w.Object != nullptr)
};

class workloadConvertor final : public StorageConvertor<StorageWorkload, appspb::Workload> {
 public:
  // The publishing progress of the bound workload, from its snapshot's conditions.
  commonpb::Status toStatus() const;

 protected:
  Result<void> To(appspb::Workload& hub, StorageWorkload& stored) override;
  Result<void> From(const appspb::Workload& hub, StorageWorkload& stored) override;
};

}  // namespace tkctl::hub::storage::apps
