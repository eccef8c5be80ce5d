#include "proto/types/textfuzz/testing/seeding.h"

#include <optional>
#include <string>
#include <utility>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::types::textfuzz::testing {

using namespace ::tkctl::record;
using namespace ::tkctl::record::testutil;

namespace {

// A record field held as a record::Ptr, whose one member is the record's address.
void*& RecordSlot(void* msg, const MessageTable& t, uint32_t number) {
  return *reinterpret_cast<void**>(static_cast<char*>(msg) + FindField(t, static_cast<int32_t>(number))->offset);
}

}  // namespace

std::vector<hub::infrapb::ClusterSpec> SpecsOfEveryClusterType(int depth) {
  namespace infrapb = hub::infrapb;
  const MessageTable& t = infrapb::ClusterSpec::kTable;
  const auto types = infrapb::ClusterTypes();
  std::vector<infrapb::ClusterSpec> specs;
  for (const auto& [type, member] : types) {
    // One member of each choice, but of the configurations the one the type selects: the
    // configurations are swapped out (and dropped with `none`), the selected one swapped in
    // from a spec that holds them all.
    infrapb::ClusterSpec spec, all, none;
    Fill(t, &spec, depth, true);
    Fill(t, &all, depth, false);
    for (const auto& config : types) std::swap(RecordSlot(&spec, t, config.second), RecordSlot(&none, t, config.second));
    std::swap(RecordSlot(&spec, t, member), RecordSlot(&all, t, member));
    MakeWritable(t, &spec);
    NameHeldMembers(t, &spec);
    spec.type = std::string(type);
    // The EKS configuration is kept as the raw JSON text it arrived as, which a filled text is
    // not: an object of the configuration's first keys stands in.
    if (spec.eks) spec.eks.get()->raw = R"({"apiVersion":"v1","kind":"ClusterConfig","metadata":{"name":"s1"}})";
    specs.push_back(std::move(spec));
  }
  return specs;
}

}  // namespace tkctl::types::textfuzz::testing
