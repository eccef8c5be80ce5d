// libFuzzer target of the v1 cluster records' decoders (binary and JSON): no input may crash,
// loop or allocate without bound; what decodes writes again to the same bytes, and every other
// writer takes it. Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled
// record of each type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infra/v1/cluster_aks_spec.rec.h"
#include "proto/types/infra/v1/credentials.rec.h"
#include "proto/types/infra/v1/types.rec.h"
#include "proto/types/record_family_fuzz.h"
#ifndef TKCTL_FUZZ_BUILD
#include <string>
#include <type_traits>

#include "utils/json/json.h"
#endif

namespace v1 = tkctl::types::infra::v1;

// Records that hold, between them, every filled record of the family: each read from binary,
// then from JSON, before the next.
using Records = tkctl::record::Records<v1::ClusterList, v1::CredentialsList, v1::AksWorkloadIdentityList,
                                       v1::WorkloadIdentityStatus, v1::EKSPodIdentity, v1::AddonProfile>;

namespace rf = tkctl::types::recordfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return rf::FuzzFamily<rf::EachInBothForms<Records>>(data, size);
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace rec = tkctl::record;
namespace tu = tkctl::record::testutil;
using tkctl::utils::json::Value;

// A JSON object of a few members: what a raw configuration member holds (the fill's bytes are
// no JSON text, which the writer refuses).
constexpr std::string_view kRawConfig = R"({"region":"r","nodeGroups":[{"name":"n","desiredCapacity":2}]})";

Value ParsedOrFail(const std::string& name, const tkctl::utils::Result<std::string>& json) {
  if (!json) tu::SeedFailed(name, json.error().Text());
  auto value = tkctl::utils::json::Parse(*json);
  if (!value) tu::SeedFailed(name, value.error().Text());
  return std::move(*value);
}

// A cluster list in JSON, one seed per type of the specification's choice form (its members,
// so a type added there is seeded too): a filled cluster whose specification is of that type,
// in the form the reader reads, its own fields and the type's configuration, filled, under the
// key the configuration is read from. A specification of no known type cannot be written.
void AddClusterListSeeds(tkctl::fuzz::Seeds& seeds) {
  const rec::MessageTable& st = v1::ClusterSpec::kTable;
  const rec::JsonChoice& choice = *st.json_choice;
  for (uint16_t i = 0; i < choice.member_count; ++i) {
    const rec::JsonChoiceMember& m = choice.members[i];
    const std::string name = tu::SeedName<v1::ClusterList>((std::string(m.text) + ".json").c_str());
    v1::ClusterList list = tu::FilledRecord<v1::ClusterList>();
    list.items.resize(1);  // one cluster: a filled configuration is a few KB
    v1::ClusterSpec& spec = list.items[0].spec;
    spec.type = m.text;
    const rec::FieldInfo& f = *rec::FindField(st, static_cast<int32_t>(m.number));
    const rec::MessageTable& mt = *rec::FieldMessage(st, f);
    void*& member = rec::At<void*>(&spec, f);
    if (!member) member = mt.ops()->create();
    // A raw configuration is one bytes field holding its JSON text.
    if (m.shadow == rec::kShadowRaw) rec::At<std::string>(member, mt.fields()[0]) = std::string(kRawConfig);
    Value doc = ParsedOrFail(name, list.MarshalJSON());
    Value spec_json = ParsedOrFail(name, spec.MarshalJSON());
    // Any other configuration is read in its own JSON form: filled three levels down, as the
    // list itself could not hold it.
    if (m.shadow == rec::kShadowRaw) {
      spec_json[choice.shadow->read_config] = ParsedOrFail(name, std::string(kRawConfig));
    } else {
      tu::Fill(mt, member, 3, true);
      tu::MakeWritable(mt, member);
      spec_json[choice.shadow->read_config] = ParsedOrFail(name, rec::MarshalJSON(mt, member));
    }
    doc["items"][0]["spec"] = std::move(spec_json);
    auto text = tkctl::utils::json::Marshal(doc);
    if (!text) tu::SeedFailed(name, text.error().Text());
    tkctl::fuzz::Add(seeds, name, std::move(*text));
  }
}

template <class... T>
void AddJsonSeeds(tkctl::fuzz::Seeds& seeds, rec::Records<T...>) {
  auto one = [&]<class R>(std::type_identity<R>) {
    if constexpr (std::is_same_v<R, v1::ClusterList>) AddClusterListSeeds(seeds);
    else tu::AddJsonSeed<R>(seeds);
  };
  (one(std::type_identity<T>{}), ...);
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::common::InstallPlatformIds();
  tkctl::fuzz::Seeds seeds;
  tu::AddBinarySeeds(seeds, Records{});
  AddJsonSeeds(seeds, Records{});
  return seeds;
}
#endif
