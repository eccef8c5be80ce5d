#include "pkg/hub/conversion/types/storage/copy.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/record/record.h"
#include "utils/json/kind.h"

namespace tkctl::hub::storage {
namespace {

using record::Card;
using record::FieldInfo;
using record::Kind;
using record::MessageTable;

const FieldInfo* ByName(const MessageTable& t, std::string_view name) {
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (name == record::FieldName(t, t.fields()[i])) return &t.fields()[i];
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

void Copy(const MessageTable& from, const void* src, const MessageTable& to, void* dst,
          std::span<const std::string_view> excluded, bool merge);

// `excluded` holds the names excluded within this field's records (their outer prefix taken off).
// `merge`: an absent record and an empty map of the source leave the target's as they were, and
// a record is copied into the target's (made when absent) rather than in place of it.
void CopyField(const MessageTable& ft, const FieldInfo& ff, const void* src, const MessageTable& tt,
               const FieldInfo& tf, void* dst, std::span<const std::string_view> excluded, bool merge) {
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
      for (size_t i = 0; i < n; ++i) Copy(fm, fl->at(const_cast<void*>(s), i), tm, tl->push(d), excluded, merge);
      return;
    }
    if (tf.card == Card::kRepeated || tf.card == Card::kMap) return;
    const void* from = HeldRecord(ff, s);
    if (merge) {
      if (!from) return;
      void* into = d;
      if (tf.card == Card::kOptional) {
        void** slot = static_cast<void**>(d);
        if (!*slot) *slot = tm.ops()->create();
        into = *slot;
      }
      Copy(fm, from, tm, into, excluded, merge);
      return;
    }
    if (tf.card == Card::kOptional) {
      void** slot = static_cast<void**>(d);
      if (*slot) tm.ops()->destroy(*slot);
      *slot = nullptr;
      if (!from) return;
      *slot = tm.ops()->create();
      Copy(fm, from, tm, *slot, excluded, merge);
      return;
    }
    tm.ops()->reset(d);
    if (from) Copy(fm, from, tm, d, excluded, merge);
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
        if (fe.fields()[i].kind != te.fields()[i].kind || fe.fields()[i].kind == Kind::kMessage) return;
      if (merge && record::FieldMap(ft, ff)->size(s) == 0) return;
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

void Copy(const MessageTable& from, const void* src, const MessageTable& to, void* dst,
          std::span<const std::string_view> excluded, bool merge) {
  if (!src || !dst || src == dst) return;
  // A record of the same type is copied whole: its documents (Struct maps of records) too. With
  // an exclusion list, or merged, it goes field by field like any other.
  if (&from == &to && excluded.empty() && !merge) {
    to.ops()->copy(dst, src);
    return;
  }
  for (uint16_t i = 0; i < to.field_count; ++i) {
    const FieldInfo& tf = to.fields()[i];
    std::string_view name = record::FieldName(to, tf);
    if (std::ranges::find(excluded, name) != excluded.end()) continue;
    const FieldInfo* ff = ByName(from, name);
    if (!ff || !SameHeld(ff->kind, tf.kind)) continue;
    // "a.b" excludes the field b of the records held in a.
    std::vector<std::string_view> within;
    for (std::string_view e : excluded)
      if (e.size() > name.size() && e.starts_with(name) && e[name.size()] == '.') within.push_back(e.substr(name.size() + 1));
    CopyField(from, *ff, src, to, tf, dst, within, merge);
  }
}

}  // namespace

void CopySameNamed(const MessageTable& from, const void* src, const MessageTable& to, void* dst,
                   std::span<const std::string_view> excluded) {
  Copy(from, src, to, dst, excluded, false);
}

void MergeSameNamed(const MessageTable& from, const void* src, const MessageTable& to, void* dst,
                    std::span<const std::string_view> excluded) {
  Copy(from, src, to, dst, excluded, true);
}

}  // namespace tkctl::hub::storage

// ----- the JSON recast ------------------------------------------------------------------------

namespace tkctl::hub::storage {
namespace {  // the same unnamed namespace as above: its using-declarations hold here too

using utils::Error;
using utils::Result;

// The first wrong-typed value met; the reading goes on past it.
struct MergeErrors {
  std::optional<Error> first;
  void Note(Error e) {
    if (!first) first = std::move(e);
  }
};

// Records read member by member here: the field-keyed form without inline records. Records
// with a JSON form of their own (hooks, the choice form) or with inline members are read whole
// by the engine's reader.
bool FieldKeyed(const MessageTable& t) {
  if (t.json_hooks || t.json_choice) return false;
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (t.fields()[i].flags & record::kJsonInline) return false;
  return true;
}

const FieldInfo* MatchKey(const MessageTable& t, std::string_view key) {
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (!(t.fields()[i].flags & record::kJsonNever) && key == record::FieldJson(t, t.fields()[i])) return &t.fields()[i];
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (!(t.fields()[i].flags & record::kJsonNever) && record::json::EqualFold(key, record::FieldJson(t, t.fields()[i])))
      return &t.fields()[i];
  return nullptr;
}

std::string What(std::string_view raw) {
  std::string what = utils::json::KindName(raw);
  if (what == "number") what += " " + std::string(raw);
  return what;
}

Error FieldTypeError(const MessageTable& t, const FieldInfo& f, std::string_view raw, std::string_view type) {
  return Error(fmt::format("json: cannot unmarshal {} into Go struct field {}.{} of type {}", What(raw), t.error_name(),
                           record::FieldJson(t, f), type));
}

void ReadInto(const MessageTable& t, void* msg, std::string_view raw, MergeErrors& errors);

// An array into a list of records: the list's elements are replaced; a null element stays an
// empty record.
void ReadElements(const MessageTable& t, const record::ListOps& ops, void* list, std::string_view raw,
                  MergeErrors& errors) {
  auto elems = record::json::Elements(raw);
  if (!elems) return errors.Note(elems.error());
  ops.clear(list);
  ops.reserve(list, elems->size());
  for (std::string_view e : *elems) ReadInto(t, ops.push(list), e, errors);
}

// One field through the engine's reader: the member alone, under the field's own key.
void ReadThroughEngine(const MessageTable& t, void* msg, const FieldInfo& f, std::string_view raw,
                       MergeErrors& errors) {
  record::JsonOut one;
  one.Raw("{");
  one.Quoted(record::FieldJson(t, f));
  one.Raw(":");
  one.Raw(raw);
  one.Raw("}");
  if (auto r = record::json::ReadRecord(t, msg, one.buf()); !r) errors.Note(r.error());
}

void ReadField(const MessageTable& t, void* msg, const FieldInfo& f, std::string_view raw, MergeErrors& errors) {
  const MessageTable* sub = f.kind == Kind::kMessage ? record::FieldMessage(t, f) : nullptr;
  if (!sub || f.oneof != 0 || f.card == Card::kMap || !FieldKeyed(*sub)) return ReadThroughEngine(t, msg, f, raw, errors);
  void* slot = static_cast<char*>(msg) + f.offset;
  if (f.card == Card::kRepeated) {
    if (raw[0] != '[') return errors.Note(FieldTypeError(t, f, raw, std::string("[]") + sub->error_name()));
    ReadElements(*sub, *record::FieldList(t, f), slot, raw, errors);
    if (record::FieldList(t, f)->size(slot) == 0) record::SetPresentEmpty(msg, f, true);
    return;
  }
  if (raw[0] != '{') return errors.Note(FieldTypeError(t, f, raw, sub->error_name()));
  if (f.card == Card::kOptional) {
    void*& held = *static_cast<void**>(slot);
    if (!held) held = sub->ops()->create();
    slot = held;
  }
  ReadInto(*sub, slot, raw, errors);
}

void ReadInto(const MessageTable& t, void* msg, std::string_view raw, MergeErrors& errors) {
  if (raw == "null") return;
  if (!FieldKeyed(t)) {
    if (auto r = record::json::ReadRecord(t, msg, raw); !r) errors.Note(r.error());
    return;
  }
  if (raw[0] != '{')
    return errors.Note(Error(fmt::format("json: cannot unmarshal {} into Go value of type {}", What(raw), t.error_name())));
  auto members = record::json::Members(raw);
  if (!members) return errors.Note(members.error());
  for (const auto& [key, value] : *members) {
    const FieldInfo* f = MatchKey(t, key);
    if (!f || value == "null") continue;
    ReadField(t, msg, *f, value, errors);
  }
}

// Checks the whole text first (nothing is read from text that is not JSON), then reads it.
template <class Read>
Result<void> ReadDocument(std::string_view json, Read&& read) {
  record::json::Document doc;
  auto raw = doc.ScanWhole(json);
  if (!raw) return std::unexpected(raw.error());
  record::json::DocumentScope scope(&doc);
  MergeErrors errors;
  read(*raw, errors);
  if (errors.first) return std::unexpected(*errors.first);
  return {};
}

// "v1.Nodepool" of "*v1.Nodepool".
std::string_view ValueType(const MessageTable& t) {
  std::string_view d = t.display_type() ? t.display_type() : "";
  if (!d.empty() && d.front() == '*') d.remove_prefix(1);
  return d;
}

bool WriteOne(record::JsonOut& out, const MessageTable& t, const void* msg) {
  return record::json::WriteRecord(out, t, msg) && !out.error();
}

Result<void> WriteFailed(const record::JsonOut& out) {
  return std::unexpected(out.error().value_or(Error("json: the record could not be written")));
}

}  // namespace

Result<void> ReadJsonMerge(const MessageTable& t, void* msg, std::string_view json) {
  if (!msg) return utils::Failf("json: Unmarshal(nil *{})", ValueType(t));
  return ReadDocument(json, [&](std::string_view raw, MergeErrors& errors) { ReadInto(t, msg, raw, errors); });
}

Result<void> ReadJsonMergeList(const MessageTable& t, const record::ListOps& ops, void* list, std::string_view json) {
  if (!list) return utils::Failf("json: Unmarshal(nil *[]{})", ValueType(t));
  return ReadDocument(json, [&](std::string_view raw, MergeErrors& errors) {
    if (raw == "null") return;
    if (raw[0] != '[')
      return errors.Note(Error(fmt::format("json: cannot unmarshal {} into Go value of type []{}", What(raw), t.error_name())));
    ReadElements(t, ops, list, raw, errors);
  });
}

Result<void> Recast(const MessageTable& from, const void* src, const MessageTable& to, void* dst) {
  if (!src) return ReadJsonMerge(to, dst, "null");
  record::JsonOut out;
  if (!WriteOne(out, from, src)) return WriteFailed(out);
  return ReadJsonMerge(to, dst, out.buf());
}

Result<void> RecastList(const MessageTable& from, const record::ListOps& from_ops, const void* src,
                        const MessageTable& to, const record::ListOps& to_ops, void* dst) {
  if (!src) return ReadJsonMergeList(to, to_ops, dst, "null");
  record::JsonOut out;
  out.Raw("[");
  void* list = const_cast<void*>(src);  // ListOps::at takes a mutable list; nothing is changed
  for (size_t i = 0, n = from_ops.size(src); i < n; ++i) {
    if (i) out.Raw(",");
    if (!WriteOne(out, from, from_ops.at(list, i))) return WriteFailed(out);
  }
  out.Raw("]");
  return ReadJsonMergeList(to, to_ops, dst, out.buf());
}

}  // namespace tkctl::hub::storage

// ----- one part of a convertor's records ------------------------------------------------------

namespace tkctl::hub::storage {

std::vector<std::string_view> Within(std::span<const std::string_view> declared, std::string_view path) {
  std::vector<std::string_view> out;
  for (std::string_view e : declared)
    if (e.size() > path.size() && e.starts_with(path) && e[path.size()] == '.') out.push_back(e.substr(path.size() + 1));
  return out;
}

}  // namespace tkctl::hub::storage
