// The registration row of the billing storage package.
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"

namespace tkctl::hub::storage::billing {
namespace {

utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<::tkctl::hub::billing::Metric>(), {SpokeRow<metricConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::billing
