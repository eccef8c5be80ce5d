// libFuzzer target of the JSON merge reader that the recast and the stored records' JSON texts
// go through: any text is read into a stored and a hub AKS configuration (records, lists, maps
// and free-form structures at every depth) without fault, the same text read twice gives the
// same record, and what was read recasts into the other family without fault. Replayed over
// testdata/recast_fuzz in CTest, whose generated/ folder holds filled records of both families,
// the stored record the recast makes of the filled hub one, the same with every key in upper
// case, and a list of filled maintenance configurations (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/infra/v1/types.rec.h"
#ifndef TKCTL_FUZZ_BUILD
#include <cctype>
#include <string>

#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "utils/json/json.h"
#endif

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

#ifndef TKCTL_FUZZ_BUILD
namespace {

using tkctl::record::testutil::FilledRecord;
using tkctl::record::testutil::SeedFailed;

// Deep enough that the records of the managed cluster's network profile (its load balancer's
// outbound addresses) are filled.
constexpr int kDepth = 7;

template <class T>
std::string JsonOf(const T& r, const std::string& name) {
  auto json = r.MarshalJSON();
  if (!json) SeedFailed(name, json.error().Text());
  return *json;
}

// The same JSON value with every object key in upper case: the reader matches such keys only
// by folding letter case.
tkctl::utils::json::Value UpperKeys(const tkctl::utils::json::Value& v) {
  if (v.is_array()) {
    auto out = tkctl::utils::json::Value::array();
    for (const auto& e : v) out.push_back(UpperKeys(e));
    return out;
  }
  if (!v.is_object()) return v;
  auto out = tkctl::utils::json::Value::object();
  for (auto it = v.begin(); it != v.end(); ++it) {
    std::string key = it.key();
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out[key] = UpperKeys(it.value());
  }
  return out;
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  const auto stored = FilledRecord<v1::AksConfigObject>(kDepth);
  const auto hub = FilledRecord<hubpb::AksV3ConfigObject>(kDepth);
  tkctl::fuzz::Add(seeds, "stored.filled.json", JsonOf(stored, "stored.filled.json"));
  tkctl::fuzz::Add(seeds, "hub.filled.json", JsonOf(hub, "hub.filled.json"));
  // What the recast makes of the hub record: the stored family's keys, as the program stores them.
  v1::AksConfigObject recast;
  if (auto r = tkctl::hub::storage::Recast(&hub, &recast); !r) SeedFailed("stored.recast.json", r.error().Text());
  tkctl::fuzz::Add(seeds, "stored.recast.json", JsonOf(recast, "stored.recast.json"));
  auto parsed = tkctl::utils::json::Parse(JsonOf(stored, "stored.upper-keys.json"));
  if (!parsed) SeedFailed("stored.upper-keys.json", parsed.error().Text());
  auto upper = tkctl::utils::json::Marshal(UpperKeys(*parsed));
  if (!upper) SeedFailed("stored.upper-keys.json", upper.error().Text());
  tkctl::fuzz::Add(seeds, "stored.upper-keys.json", std::move(*upper));
  // The list reader's input: a JSON array of two filled maintenance configurations.
  const auto maintenance = FilledRecord<v1::AKSMaintenanceConfig>(kDepth);
  const std::string one = JsonOf(maintenance, "maintenance.filled.json");
  tkctl::fuzz::Add(seeds, "maintenance.filled.json", "[" + one + "," + one + "]");
  return seeds;
}
#endif
