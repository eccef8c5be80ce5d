// The cost storage package: the storage wrapper of the cost profile of cost.plexora/v3, its
// convertor and its registration (AddToScheme, run by the schemes right after the group's hub
// kinds).
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/costpb/costprofile.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::cost {

namespace config = ::tkctl::types::config;
namespace costpb = ::tkctl::types::hub::costpb;

// Init tests the wrapper itself; the conversions need Object. ConvertFrom makes a new version:
// the wrapper keeps it in Made and points Snapshot at it, leaving an earlier version as it was.
struct StorageProfile {
  config::CostProfile* Object = nullptr;
  config::CostProfileVersion* Snapshot = nullptr;
  record::Ptr<config::CostProfileVersion> Made;
  TK_STORAGE_WRAPPER(StorageProfile, "cost", "storage cost profile is nil", ((void)w, true))
};

TK_STORAGE_CONVERTOR(costprofileConvertor, StorageProfile, costpb::CostProfile);

// Registers the convertor with the scheme; the cost hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(costprofileConvertor,
               kHubMetaNames,
               "spec.installationParams",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(costprofileConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.providerType",
                       "spec.sharing",
                       "spec.version");

// The registered convertors, in registration order.
using Registered = SpokeRows<costprofileConvertor>;

}  // namespace tkctl::hub::storage::cost
