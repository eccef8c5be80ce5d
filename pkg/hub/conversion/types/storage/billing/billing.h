// The billing storage package: the kind of billing.zenthal/v1 has no stored form; it is
// registered with a storage type that holds nothing and a convertor that converts nothing.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::billing {

struct StorageMetric {
  TK_STORAGE_TYPE(StorageMetric, "billing")
};

using metricConvertor = NoopConvertor<StorageMetric>;

// Registers the one row with the scheme. The billing hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::billing
