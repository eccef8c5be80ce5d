// The dashboard storage package: the kinds of dashboard.zenthal/v1 have no stored form; each is
// registered with a storage type that holds nothing and a convertor that converts nothing.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::dashboard {

// The storage types, in registration order.
struct StorageStat {
  TK_STORAGE_TYPE(StorageStat, "dashboard")
};
struct StorageAggregate {
  TK_STORAGE_TYPE(StorageAggregate, "dashboard")
};
struct StorageEnvironmentSummary {
  TK_STORAGE_TYPE(StorageEnvironmentSummary, "dashboard")
};
struct StorageEnvironmentResourceSummary {
  TK_STORAGE_TYPE(StorageEnvironmentResourceSummary, "dashboard")
};
struct StorageSummary {
  TK_STORAGE_TYPE(StorageSummary, "dashboard")
};
struct StorageActiveuserSummary {
  TK_STORAGE_TYPE(StorageActiveuserSummary, "dashboard")
};
struct StorageEnvTemplate {
  TK_STORAGE_TYPE(StorageEnvTemplate, "dashboard")
};

using statConvertor = NoopConvertor<StorageStat>;
using aggregateConvertor = NoopConvertor<StorageAggregate>;
using environmentSummaryConvertor = NoopConvertor<StorageEnvironmentSummary>;
using environmentResourceSummaryConvertor = NoopConvertor<StorageEnvironmentResourceSummary>;
using summaryConvertor = NoopConvertor<StorageSummary>;
using activeuserSummaryConvertor = NoopConvertor<StorageActiveuserSummary>;
using envTemplateConvertor = NoopConvertor<StorageEnvTemplate>;

// Registers the seven rows with the scheme, in order. The dashboard hub kinds must be registered
// before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::dashboard
