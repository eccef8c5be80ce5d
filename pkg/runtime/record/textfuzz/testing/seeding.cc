#include "pkg/runtime/record/textfuzz/testing/seeding.h"

#include <optional>
#include <string>
#include <utility>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::record::testutil {
namespace {

const FieldInfo* HeldMember(const MessageTable& t, const void* msg, const JsonChoice& c) {
  for (uint16_t i = 0; i < c.member_count; ++i) {
    const FieldInfo* f = FindField(t, static_cast<int32_t>(c.members[i].number));
    if (f == nullptr || f->kind != Kind::kMessage || f->card != Card::kOptional) continue;
    if (*reinterpret_cast<void* const*>(static_cast<const char*>(msg) + f->offset) != nullptr) return f;
  }
  return nullptr;
}

void NameHeldMember(const MessageTable& t, void* msg) {
  const JsonChoice* c = t.json_choice;
  if (c == nullptr || c->member_count == 0) return;
  const FieldInfo* text = FindField(t, static_cast<int32_t>(c->discriminator));
  if (text == nullptr || text->kind != Kind::kString) return;
  const FieldInfo* held = HeldMember(t, msg, *c);
  const char* word = c->members[0].text;
  for (uint16_t i = 0; held != nullptr && i < c->member_count; ++i)
    if (c->members[i].number == held->number) word = c->members[i].text;
  void* slot = static_cast<char*>(msg) + text->offset;
  if (text->card == Card::kScalar) {
    *static_cast<std::string*>(slot) = word;
  } else if (text->card == Card::kOptional) {
    *static_cast<std::optional<std::string>*>(slot) = word;
  }
}

}  // namespace

void MakeChoicesWritable(const MessageTable& t, void* msg) {
  NameHeldMember(t, msg);
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.kind != Kind::kMessage) continue;
    void* slot = static_cast<char*>(msg) + f.offset;
    const MessageTable& ft = *FieldMessage(t, f);
    switch (f.card) {
      case Card::kScalar: MakeChoicesWritable(ft, slot); break;
      case Card::kOptional:
        if (void* rec = *static_cast<void**>(slot)) MakeChoicesWritable(ft, rec);
        break;
      case Card::kRepeated:
        for (size_t k = 0; k < FieldList(t, f)->size(slot); ++k) MakeChoicesWritable(ft, FieldList(t, f)->at(slot, k));
        break;
      case Card::kMap: {
        const FieldInfo& vf = ft.fields()[1];
        if (vf.kind != Kind::kMessage) break;
        FieldMap(t, f)->each(slot, const_cast<MessageTable*>(FieldMessage(ft, vf)),
                             [](void* ctx, const void*, const void* value) {
                               if (void* rec = *static_cast<void* const*>(value))
                                 MakeChoicesWritable(*static_cast<const MessageTable*>(ctx), rec);
                             });
        break;
      }
    }
  }
}

namespace {

// A record field held as a record::Ptr, whose one member is the record's address.
void*& RecordSlot(void* msg, const MessageTable& t, uint32_t number) {
  return *reinterpret_cast<void**>(static_cast<char*>(msg) + FindField(t, static_cast<int32_t>(number))->offset);
}

}  // namespace

std::vector<types::hub::infrapb::ClusterSpec> SpecsOfEveryClusterType(int depth) {
  namespace infrapb = types::hub::infrapb;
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
    MakeChoicesWritable(t, &spec);
    spec.type = std::string(type);
    // The EKS configuration is kept as the raw JSON text it arrived as, which a filled text is
    // not: an object of the configuration's first keys stands in.
    if (spec.eks) spec.eks.get()->raw = R"({"apiVersion":"v1","kind":"ClusterConfig","metadata":{"name":"s1"}})";
    specs.push_back(std::move(spec));
  }
  return specs;
}

}  // namespace tkctl::record::testutil
