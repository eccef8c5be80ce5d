#include "pkg/hub/conversion/types/storage/copy.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::hub::storage {
namespace {

using record::Card;
using record::FieldInfo;
using record::Kind;
using record::MessageTable;

const FieldInfo* ByName(const MessageTable& t, std::string_view name) {
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (name == record::FieldName(t, t.fields[i])) return &t.fields[i];
  return nullptr;
}

// One enumeration value of the source as the target's number.
int32_t EnumValue(const MessageTable& ft, const FieldInfo& ff, const MessageTable& tt, const FieldInfo& tf, int32_t v) {
  const record::EnumTable* from = record::FieldEnum(ft, ff);
  const record::EnumTable* to = record::FieldEnum(tt, tf);
  if (from == to || from == nullptr || to == nullptr) return v;
  const char* name = record::EnumName(*from, v);
  return name ? record::EnumNumber(*to, name).value_or(0) : 0;
}

// The record a message slot holds (null when an optional one is absent).
const void* HeldRecord(const FieldInfo& f, const void* slot) {
  return f.card == Card::kOptional ? *static_cast<void* const*>(slot) : slot;
}

void CopyField(const MessageTable& ft, const FieldInfo& ff, const void* src, const MessageTable& tt,
               const FieldInfo& tf, void* dst) {
  const void* s = static_cast<const char*>(src) + ff.offset;
  void* d = static_cast<char*>(dst) + tf.offset;
  if (ff.kind == Kind::kMessage) {
    const MessageTable& fm = *record::FieldMessage(ft, ff);
    const MessageTable& tm = *record::FieldMessage(tt, tf);
    if (ff.card == Card::kRepeated) {
      if (tf.card != Card::kRepeated) return;
      const record::ListOps* fl = record::FieldList(ft, ff);
      const record::ListOps* tl = record::FieldList(tt, tf);
      tl->clear(d);
      size_t n = fl->size(s);
      for (size_t i = 0; i < n; ++i) CopySameNamed(fm, fl->at(const_cast<void*>(s), i), tm, tl->push(d));
      return;
    }
    if (tf.card == Card::kRepeated || tf.card == Card::kMap) return;
    const void* from = HeldRecord(ff, s);
    if (tf.card == Card::kOptional) {
      void** slot = static_cast<void**>(d);
      if (*slot) tm.ops->destroy(*slot);
      *slot = nullptr;
      if (!from) return;
      *slot = tm.ops->create();
      CopySameNamed(fm, from, tm, *slot);
      return;
    }
    tm.ops->reset(d);
    if (from) CopySameNamed(fm, from, tm, d);
    return;
  }
  if (ff.card != tf.card) return;
  switch (ff.card) {
    case Card::kMap: {
      // Maps of the same scalar key and value kinds are the same C++ type.
      const MessageTable& fe = *record::FieldMessage(ft, ff);
      const MessageTable& te = *record::FieldMessage(tt, tf);
      if (fe.field_count != 2 || te.field_count != 2) return;
      for (int i = 0; i < 2; ++i)
        if (fe.fields[i].kind != te.fields[i].kind || fe.fields[i].kind == Kind::kMessage) return;
      record::FieldMap(tt, tf)->clear(d);
      record::FieldMap(tt, tf)->merge(d, s);
      return;
    }
    case Card::kRepeated:
      if (ff.kind == Kind::kEnum) {
        auto& out = *static_cast<std::vector<int32_t>*>(d);
        out.clear();
        for (int32_t v : *static_cast<const std::vector<int32_t>*>(s)) out.push_back(EnumValue(ft, ff, tt, tf, v));
        return;
      }
      record::ByHeldType(ff.kind, [&](auto held) {
        using T = typename decltype(held)::type;
        *static_cast<std::vector<T>*>(d) = *static_cast<const std::vector<T>*>(s);
      });
      return;
    case Card::kOptional:
      record::ByHeldType(ff.kind, [&](auto held) {
        using T = typename decltype(held)::type;
        auto& out = *static_cast<std::optional<T>*>(d);
        out = *static_cast<const std::optional<T>*>(s);
        if constexpr (std::is_same_v<T, int32_t>) {
          if (out && ff.kind == Kind::kEnum) *out = EnumValue(ft, ff, tt, tf, *out);
        }
      });
      return;
    case Card::kScalar:
      if (ff.kind == Kind::kEnum) {
        *static_cast<int32_t*>(d) = EnumValue(ft, ff, tt, tf, *static_cast<const int32_t*>(s));
        return;
      }
      record::ByHeldType(ff.kind, [&](auto held) {
        using T = typename decltype(held)::type;
        *static_cast<T*>(d) = *static_cast<const T*>(s);
      });
      return;
  }
}

// Whether two kinds are held as the same C++ type (string and bytes are both text).
bool SameHeld(Kind a, Kind b) {
  auto text = [](Kind k) { return k == Kind::kString || k == Kind::kBytes; };
  if (a == b) return true;
  if (text(a) && text(b)) return true;
  return false;
}

}  // namespace

void CopySameNamed(const MessageTable& from, const void* src, const MessageTable& to, void* dst) {
  if (!src || !dst || src == dst) return;
  // A record of the same type is copied whole: its documents (Struct maps of records) too.
  if (&from == &to) {
    to.ops->copy(dst, src);
    return;
  }
  for (uint16_t i = 0; i < to.field_count; ++i) {
    const FieldInfo& tf = to.fields[i];
    const FieldInfo* ff = ByName(from, record::FieldName(to, tf));
    if (!ff || !SameHeld(ff->kind, tf.kind)) continue;
    CopyField(from, *ff, src, to, tf, dst);
  }
}

}  // namespace tkctl::hub::storage
