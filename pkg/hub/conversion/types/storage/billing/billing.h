// The billing storage package: the kind of billing.zenthal/v1 has no stored form; it is
// registered with a storage type that holds nothing and a convertor that converts nothing.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/rows.h"

// The hub kind, defined by the group's kind rows.
namespace tkctl::hub::billing {
class Metric;
}  // namespace tkctl::hub::billing

namespace tkctl::hub::storage::billing {

struct StorageMetric {
  TK_STORAGE_TYPE(StorageMetric, "billing")
};

using metricConvertor = NoopConvertor<StorageMetric, ::tkctl::hub::billing::Metric>;

// Registers the one row with the scheme. The billing hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(metricConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<metricConvertor>;

}  // namespace tkctl::hub::storage::billing
