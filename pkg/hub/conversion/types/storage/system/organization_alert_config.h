// The organization's alert subscriptions: the same conversion as the project's (settings), on
// the system group's hub kind. Registered by the system package.
#pragma once

#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "proto/types/hub/systempb/organizationalertconfig.rec.h"

namespace tkctl::hub::storage::system {

namespace systempb = ::tkctl::types::hub::systempb;

TK_OBJECT_WRAPPER(StorageOrganizationAlertConfig, settings::event::AlertConfigSettings, "system",
                  "storage object is nil")

class organizationAlertConfigConvertor final
    : public StorageConvertor<StorageOrganizationAlertConfig, systempb::OrganizationAlertConfiguration> {
 protected:
  Result<void> To(systempb::OrganizationAlertConfiguration& hub, StorageOrganizationAlertConfig& stored) override;
  Result<void> From(const systempb::OrganizationAlertConfiguration& hub, StorageOrganizationAlertConfig& stored) override;
};

}  // namespace tkctl::hub::storage::system
