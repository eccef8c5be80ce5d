// The organization's alert subscriptions: the same conversion as the project's (settings), on
// the system group's hub kind. Registered by the system package.
#pragma once

#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "proto/types/hub/systempb/organizationalertconfig.rec.h"

namespace tkctl::hub::storage::system {

namespace systempb = ::tkctl::types::hub::systempb;

TK_OBJECT_WRAPPER(StorageOrganizationAlertConfig, settings::event::AlertConfigSettings, "system",
                  "storage object is nil")

TK_STORAGE_CONVERTOR(organizationAlertConfigConvertor, StorageOrganizationAlertConfig,
                     systempb::OrganizationAlertConfiguration);

}  // namespace tkctl::hub::storage::system
