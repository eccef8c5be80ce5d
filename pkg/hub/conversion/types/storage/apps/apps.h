// The apps storage package: the storage wrappers of the kinds of apps.plexora/v3, the
// registration of their convertors (AddToScheme, run by the schemes right after the group's hub
// kinds).
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::apps {

namespace config = ::tkctl::types::config;

// ----- storage wrappers, in registration order (the workload's lives with its convertor) ----

// The workload template registers its stored record itself, without a wrapper.
struct WorkloadTemplateRecord : StoredRecord<config::WorkloadTemplate> {
  static constexpr std::string_view kNilText = "storage workload template is nil";
};

TK_OBJECT_WRAPPER(StorageOverride, config::ClusterOverride, "apps", "storage object is nil")

TK_OBJECT_WRAPPER(StorageCatalog, config::Catalog, "apps", "storage object is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every kind above with the scheme, in order; the convertors that
// log write to `log`. The apps hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log);

}  // namespace tkctl::hub::storage::apps
