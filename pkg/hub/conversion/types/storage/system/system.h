// The system storage package: the storage wrappers of the kinds of system.plexora/v3, the
// registration of their convertors (AddToScheme, run by the schemes right after the group's hub
// kinds, in the all-kinds and system schemes). Projects, organisations and partners have no
// wrapper: their convertors bind the stored record itself.
#pragma once

#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/aiconversation/conversation.rec.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/ostrel/global_settings.rec.h"
#include "proto/types/ostrel/group_account.rec.h"
#include "proto/types/ostrel/hovu.rec.h"
#include "proto/types/ostrel/ostrel.rec.h"
#include "proto/types/ostrel/rbac.rec.h"
#include "proto/types/ostrel/z_abac.rec.h"

namespace tkctl::hub::storage::system {

namespace config = ::tkctl::types::config;
namespace ostrel = ::tkctl::types::ostrel;
namespace aiconversation = ::tkctl::types::aiconversation;

// ----- storage wrappers, in registration order (kinds not converted yet have none) ----------

// A role with its permissions: the caller owns both; ConvertFrom appends to Permissions.
struct StorageRole {
  ostrel::ResourceRole* Role = nullptr;
  std::vector<ostrel::ResourcePermission> Permissions;
  TK_STORAGE_WRAPPER(StorageRole, "system", "storage role resource role is nil", w.Role != nullptr)
};

// The chargeback wrappers bind whether or not they hold a record (the conversions then ask for
// it); the scheme knows their kinds by the stored records.
struct StorageChargebackGroup {
  config::ChargebackGroup* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageChargebackGroup, "system", "storage chargeback group is nil", true)
  using KnownAs = config::ChargebackGroup;
};

struct StorageChargebackGroupReport {
  config::ChargebackGroupReport* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageChargebackGroupReport, "system", "storage chargeback group report is nil", true)
  using KnownAs = config::ChargebackGroupReport;
};

struct StorageChargebackShare {
  config::ChargebackShare* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageChargebackShare, "system", "storage chargeback share is nil", true)
  using KnownAs = config::ChargebackShare;
};

// OrganizationAlertConfiguration: StorageOrganizationAlertConfig (organization_alert_config.h).

// The zero-trust access kinds are versioned: the object record with the one version shown with
// it (ConvertFrom always replaces Snapshot with a new version record).
struct StorageHOVURule : VersionedRecords<ostrel::HOVURule, ostrel::HOVURuleVersion> {
  TK_STORAGE_WRAPPER(StorageHOVURule, "system", "storage object is nil", w.Object != nullptr)
};

struct StorageHOVUPolicy : VersionedRecords<ostrel::HOVUPolicy, ostrel::HOVUPolicyVersion> {
  TK_STORAGE_WRAPPER(StorageHOVUPolicy, "system", "storage object is nil", w.Object != nullptr)
};

TK_OBJECT_WRAPPER(StorageCustomRole, ostrel::CustomRole, "system", "storage object is nil")

struct StorageChargebackCommonServicesPolicy {
  config::ChargebackCommonServicesPolicy* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageChargebackCommonServicesPolicy, "system",
                     "storage chargeback common services policy is nil", true)
  using KnownAs = config::ChargebackCommonServicesPolicy;
};

TK_OBJECT_WRAPPER(StorageConversation, aiconversation::AIConversation, "system",
                  "storage conversation resource conversation is nil")

TK_OBJECT_WRAPPER(StorageBreakGlassAccess, ostrel::TemporaryGroupAccountObject, "system", "storage object is nil")

// PaasInventory: StoragePaasInventory (paasinventory.h).

TK_OBJECT_WRAPPER(StorageGlobalSettings, ostrel::ConfigContext, "system", "storage config context object is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every system kind that has one with the scheme, in the table's
// order; the chargeback group's logs to `log`. The system hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log);

}  // namespace tkctl::hub::storage::system
