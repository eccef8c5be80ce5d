// libFuzzer target of the JSON merge reader that the recast and the stored records' JSON texts
// go through: any text is read into a stored and a hub AKS configuration (records, lists, maps
// and free-form structures at every depth) without fault, the same text read twice gives the
// same record, and what was read recasts into the other family without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/infra/v1/types.rec.h"

namespace {

namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v1 = ::tkctl::types::infra::v1;

template <class T>
T ReadTwice(std::string_view text) {
  T a, b;
  auto ra = tkctl::hub::storage::ReadJsonMerge(T::kTable, &a, text);
  auto rb = tkctl::hub::storage::ReadJsonMerge(T::kTable, &b, text);
  if (ra.has_value() != rb.has_value() || !(a == b)) std::abort();
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const v1::AksConfigObject stored = ReadTwice<v1::AksConfigObject>(text);
  const hubpb::AksV3ConfigObject hub = ReadTwice<hubpb::AksV3ConfigObject>(text);
  hubpb::AksV3ConfigObject to_hub;
  (void)tkctl::hub::storage::Recast(&stored, &to_hub);
  v1::AksConfigObject to_stored;
  (void)tkctl::hub::storage::Recast(&hub, &to_stored);
  std::vector<v1::AKSMaintenanceConfig> list;
  (void)tkctl::hub::storage::ReadJsonMergeList(v1::AKSMaintenanceConfig::kTable,
                                               tkctl::record::ListOpsFor<v1::AKSMaintenanceConfig>::kOps, &list, text);
  return 0;
}
