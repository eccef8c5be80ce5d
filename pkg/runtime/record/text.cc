// The one-line text form (String) and the generic Reset and Merge.
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "pkg/runtime/record/binary_internal.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/lists.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wkt.h"
#include "utils/floatfmt.h"

namespace tkctl::record {

namespace {

// Keeps the result on one line of printable ASCII: a byte outside 0x20 to 0x7e that has no short
// escape becomes three octal digits, so the UTF-8 bytes 0xC3 0xA9 come out as \303\251.
void AppendQuotedText(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else out += fmt::format("\\{:03o}", c);
    }
  }
  out += '"';
}

// The shortest %g-style text of a float that reads back to the same value, with inf, -inf and
// nan for the special values; exponent form (e-05, e+06) when the exponent is below -4 or 6 and
// above.
std::string FormatG(double v, bool single) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Narrowing first matters for a float field: 0.1f widened to double would otherwise need the
  // digits 0.10000000149011612 to read back, where the float needs only 0.1.
  return single ? utils::floatfmt::General(static_cast<float>(v)) : utils::floatfmt::General(v);
}

// v must point at a value of the C++ type that k stands for, since the casts are unchecked. Kinds
// without a case add no text.
void AppendScalar(std::string& out, const MessageTable& t, const FieldInfo& f, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: out += *static_cast<const bool*>(v) ? "true" : "false"; break;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32:
      out += std::to_string(*static_cast<const int32_t*>(v)); break;
    case Kind::kEnum: {
      int32_t n = *static_cast<const int32_t*>(v);
      const EnumTable* e = FieldEnum(t, f);
      out += e ? EnumString(*e, n) : std::to_string(n);
      break;
    }
    case Kind::kUint32: case Kind::kFixed32: out += std::to_string(*static_cast<const uint32_t*>(v)); break;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      out += std::to_string(*static_cast<const int64_t*>(v)); break;
    case Kind::kUint64: case Kind::kFixed64: out += std::to_string(*static_cast<const uint64_t*>(v)); break;
    case Kind::kFloat: out += FormatG(*static_cast<const float*>(v), true); break;
    case Kind::kDouble: out += FormatG(*static_cast<const double*>(v), false); break;
    case Kind::kString: case Kind::kBytes: AppendQuotedText(out, *static_cast<const std::string*>(v)); break;
    default: break;
  }
}

// Declared ahead because AppendValue and AppendMessage call each other to descend through nested
// records.
void AppendMessage(std::string& out, const MessageTable& t, const void* msg);

// A zero part is left out, so five whole seconds give "<seconds:5 >" and the zero time gives "<>".
// The offset is not shown.
void AppendTime(std::string& out, const Time& v) {
  out += '<';
  if (v.seconds != 0) out += fmt::format("seconds:{} ", v.seconds);
  if (v.nanos != 0) out += fmt::format("nanos:{} ", v.nanos);
  out += '>';
}

// For a record, v is the address of the record itself; callers holding a pointer in the slot must
// follow it and rule out null first.
void AppendValue(std::string& out, const MessageTable& t, const FieldInfo& f, const void* v) {
  if (f.kind == Kind::kMessage) {
    out += '<';
    AppendMessage(out, *FieldMessage(t, f), v);
    out += '>';
  } else if (f.kind == Kind::kTime) {
    AppendTime(out, *static_cast<const Time*>(v));
  } else {
    AppendScalar(out, t, f, f.kind, v);
  }
}

// Repeats the field name before every element: a list "tags" of a and b gives tags:"a" tags:"b"
// with a blank after each, and an empty list gives nothing. T must be the exact element type of
// the vector in the slot.
template <class T>
void AppendList(std::string& out, const MessageTable& t, const FieldInfo& f, const void* slot) {
  for (const T& v : *static_cast<const std::vector<T>*>(slot)) {
    out += FieldName(t, f);
    out += ':';
    AppendValue(out, t, f, &v);
    out += ' ';
  }
}

// Carries what the map callback needs through its void pointer, because that lambda captures
// nothing. The pointers are borrowed and have to outlive the each() call.
struct MapCtx {
  std::string* out;
  const char* name;
  const MessageTable* entry;
};

// Whether a record says that its value is secret: its own bool field `sensitive`, or that of its
// record field `options`, is true.
bool SaysSensitive(const MessageTable& t, const void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    std::string_view name = FieldName(t, f);
    if (name == "sensitive" && f.kind == Kind::kBool && f.card == Card::kScalar && At<bool>(msg, f)) return true;
    if (name == "options" && f.kind == Kind::kMessage && f.card == Card::kOptional) {
      // An absent options record is null; the loop condition below then skips it. Only this one
      // level is searched, not records inside options.
      const void* options = At<void*>(msg, f);
      const MessageTable& ot = *FieldMessage(t, f);
      for (uint16_t j = 0; options && j < ot.field_count; ++j) {
        const FieldInfo& g = ot.fields()[j];
        if (std::string_view(FieldName(ot, g)) == "sensitive" && g.kind == Kind::kBool && g.card == Card::kScalar &&
            At<bool>(options, g))
          return true;
      }
    }
  }
  return false;
}

// The members of a structured value under the secret keys, at any depth, masked in place.
void MaskSecretMembers(Struct& value, const char* keys);
// Follows objects and lists only. A plain value has no key of its own here, so its masking is
// decided by the Struct overload that holds it.
void MaskSecretMembers(Value& value, const char* keys) {
  if (value.struct_value) MaskSecretMembers(*value.struct_value.get(), keys);
  if (value.list_value)
    for (Value& e : value.list_value.get()->values) MaskSecretMembers(e, keys);
}
void MaskSecretMembers(Struct& value, const char* keys) {
  for (auto& [key, member] : value.fields) {
    if (!member) continue;
    // A matching key replaces its whole member, nested objects included, so nothing below it is
    // visited: with "token" among the keys, {"token":{"a":1}} becomes {"token":"*****"}.
    if (IsSecretKeyOf(keys, key)) *member.get() = Value::Text("*****");
    else MaskSecretMembers(*member.get(), keys);
  }
}

// Writes one field as name:value and a trailing blank, or nothing when it is unset. The secret
// flags are settled before any value is read.
void AppendField(std::string& out, const MessageTable& t, const FieldInfo& f, const void* msg) {
  // Both secret flags: masked when the record says it is sensitive.
  constexpr uint32_t kWhenSensitive = kSecretHidden | kSecretMasked;
  bool masked = (f.flags & kSecretMasked) != 0;
  // The two flags combine to a third meaning: masked alone always shows stars, hidden alone drops
  // the field, and both together show stars or the plain value depending on the record. This test
  // must come before the hidden one, which would drop the field in that case too.
  if ((f.flags & kWhenSensitive) == kWhenSensitive) masked = SaysSensitive(t, msg);
  else if (f.flags & kSecretHidden) return;
  const void* slot = static_cast<const char*>(msg) + f.offset;
  auto head = [&] {
    out += FieldName(t, f);
    out += ':';
  };
  // A structured value with secret members: shown as a copy with those members masked.
  if ((f.flags & kSecretKeys) && f.kind == Kind::kMessage &&
      (FieldMessage(t, f) == &Struct::kTable || FieldMessage(t, f) == &Struct::kTaggedTable) &&
      (f.card == Card::kScalar || f.card == Card::kOptional)) {
    // A scalar record lies inline, so the slot is its address; an optional one is a pointer in the
    // slot, null when unset.
    const void* v = f.card == Card::kScalar ? slot : *static_cast<void* const*>(slot);
    if (!v) return;
    // Masking edits in place, so it needs this copy; run on the source it would overwrite the
    // record being printed.
    Struct shown = *static_cast<const Struct*>(v);
    MaskSecretMembers(shown, SecretKeys(t, f));
    head();
    AppendValue(out, t, f, &shown);
    out += ' ';
    return;
  }
  switch (f.card) {
    case Card::kScalar:
      // Zero scalars are left out, floats judged by their bits so that a negative zero is still
      // written. Inline records and times have no unset state and are written even when empty, as
      // name:<>.
      if (f.kind != Kind::kMessage && f.kind != Kind::kTime && IsZeroScalar(f.kind, slot, true)) return;
      head();
      if (masked) out += "\"*****\"";
      else AppendValue(out, t, f, slot);
      out += ' ';
      return;
    case Card::kOptional: {
      // Presence decides here, not the value: an optional number set to 0 is written, while the
      // same number as a plain scalar would be skipped.
      const void* v = f.kind == Kind::kMessage ? *static_cast<void* const*>(slot) : OptionalValue(f.kind, slot);
      if (!v) return;
      head();
      if (masked) out += "\"*****\"";
      else AppendValue(out, t, f, v);
      out += ' ';
      return;
    }
    case Card::kRepeated:
      switch (f.kind) {
        case Kind::kMessage: {
          // The element type of a record list is unknown here, so its size and items are reached
          // through the table's list operations. The const_cast below only satisfies at(); the
          // items are just read.
          const ListOps* list = FieldList(t, f);
          size_t n = list->size(slot);
          for (size_t i = 0; i < n; ++i) {
            head();
            AppendValue(out, t, f, list->at(const_cast<void*>(slot), i));
            out += ' ';
          }
          return;
        }
        default:
          // ByHeldType passes a tag whose type member is the C++ type held for this kind, which
          // picks the matching AppendList instance.
          ByHeldType(f.kind, [&](auto held) { AppendList<typename decltype(held)::type>(out, t, f, slot); });
          return;
      }
      return;
    case Card::kMap: {
      // For a map field FieldMessage gives the entry's table, in which field 0 describes the key
      // and field 1 the value.
      MapCtx ctx{&out, FieldName(t, f), FieldMessage(t, f)};
      // Each entry repeats the field name: a map "labels" from a to b gives labels:<key:"a"
      // value:"b" > and a blank. Zero keys and values are written too, unlike zero scalar fields.
      FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
        auto* x = static_cast<MapCtx*>(c);
        std::string& out = *x->out;
        const MessageTable& et = *x->entry;
        const FieldInfo& kf = et.fields()[0];
        const FieldInfo& vf = et.fields()[1];
        out += x->name;
        out += ":<key:";
        AppendScalar(out, et, kf, kf.kind, k);
        out += ' ';
        if (vf.kind == Kind::kMessage) {
          // Record values are held by pointer; for a null one the entry shows its key alone.
          const void* rec = *static_cast<void* const*>(v);
          if (rec) {
            out += "value:<";
            AppendMessage(out, *FieldMessage(et, vf), rec);
            out += "> ";
          }
        } else {
          out += "value:";
          AppendScalar(out, et, vf, vf.kind, v);
          out += ' ';
        }
        out += "> ";
      });
      return;
    }
  }
}

void AppendMessage(std::string& out, const MessageTable& t, const void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    // json_order, when the table has one, is a list of field indexes giving the order of output;
    // otherwise fields come in table order.
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    AppendField(out, t, f, msg);
  }
}

}  // namespace

// A null record gives the file's nil_text if it has one, else an empty string. Any written field
// leaves a blank at the end of the result.
std::string String(const MessageTable& t, const void* msg) {
  std::string out;
  if (msg) AppendMessage(out, t, msg);
  else if (t.file() && t.file()->nil_text) out = t.file()->nil_text;
  return out;
}

std::string FormatFloatText(double v, bool single) { return FormatG(v, single); }

void Reset(const MessageTable& t, void* msg) { t.ops()->reset(msg); }

namespace {

// A set source wins even when its value is zero; an unset one leaves the destination alone.
template <class T>
void MergeOptionalScalar(void* d, const void* s) {
  auto& src = *static_cast<const std::optional<T>*>(s);
  if (src) *static_cast<std::optional<T>*>(d) = src;
}

// d and s must be different vectors, as inserting a vector's own range into itself is undefined.
// Merge ensures this by returning early when both records are the same.
template <class T>
void AppendVec(void* d, const void* s) {
  auto& dst = *static_cast<std::vector<T>*>(d);
  const auto& src = *static_cast<const std::vector<T>*>(s);
  dst.insert(dst.end(), src.begin(), src.end());
}

// Only maps, lists, strings and bytes can be empty in this sense. Numbers, records and optionals
// answer false whatever they hold, even an unset optional.
bool FieldEmpty(const MessageTable& t, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  if (f.card == Card::kMap) return FieldMap(t, f)->size(slot) == 0;
  if (f.card == Card::kRepeated) return ListEmpty(t, f, slot);
  if (f.card == Card::kScalar && (f.kind == Kind::kBytes || f.kind == Kind::kString))
    return static_cast<const std::string*>(slot)->empty();
  return false;
}

// Whether a scalar of the source leaves this record's value as it is: a zero value. A float
// or double counts as zero when it compares equal to 0 in the per-record dialect (a negative
// zero is not copied, a NaN is) and only by its bits in the standard one.
bool MergeSkips(const FieldInfo& f, const void* s, bool standard) {
  return IsZeroScalar(f.kind, s, standard);
}

// Whether an optional member (a record, time or scalar) holds a value.
bool OptionalSet(const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) return *static_cast<void* const*>(slot) != nullptr;
  return OptionalValue(f.kind, slot) != nullptr;
}

void MergeField(const MessageTable& t, const FieldInfo& f, void* dmsg, const void* smsg, bool standard) {
  void* d = static_cast<char*>(dmsg) + f.offset;
  const void* s = static_cast<const char*>(smsg) + f.offset;
  // What the source adds makes a tracked list, map or bytes field present with content; an
  // empty source changes nothing, as merging adds no element.
  if (f.presence && !FieldEmpty(t, f, smsg)) SetPresentEmpty(dmsg, f, false);
  switch (f.card) {
    case Card::kScalar:
      if (f.kind == Kind::kMessage) {
        Merge(*FieldMessage(t, f), d, s);
      } else if (f.kind == Kind::kTime) {
        // A time of the source replaces this one unless it is the zero time.
        const Time& st = *static_cast<const Time*>(s);
        if (!st.IsZero()) *static_cast<Time*>(d) = st;
      } else if (!MergeSkips(f, s, standard)) {
        // Strings own storage and need assignment; numbers are copied as raw bits by width, which
        // keeps a NaN's exact bits. The default covers the 32-bit kinds, enums among them.
        switch (f.kind) {
          case Kind::kBool: *static_cast<bool*>(d) = *static_cast<const bool*>(s); break;
          case Kind::kString: case Kind::kBytes:
            *static_cast<std::string*>(d) = *static_cast<const std::string*>(s); break;
          case Kind::kFloat: std::memcpy(d, s, 4); break;
          case Kind::kDouble: std::memcpy(d, s, 8); break;
          case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
            std::memcpy(d, s, 8); break;
          default: std::memcpy(d, s, 4); break;
        }
      }
      return;
    case Card::kOptional:
      if (f.kind == Kind::kMessage) {
        const void* src = *static_cast<void* const*>(s);
        if (!src) return;
        void** dst = static_cast<void**>(d);
        const MessageTable& rt = *FieldMessage(t, f);
        // A missing destination record is created and then merged into, rather than taking the
        // source's pointer, so each side keeps a record of its own.
        if (!*dst) *dst = rt.ops()->create();
        Merge(rt, *dst, src);
        return;
      }
      ByHeldType(f.kind, [&](auto held) { MergeOptionalScalar<typename decltype(held)::type>(d, s); });
      return;
    case Card::kRepeated:
      switch (f.kind) {
        case Kind::kMessage: {
          const ListOps* list = FieldList(t, f);
          const MessageOps ops = FieldMessage(t, f)->ops();
          size_t n = list->size(s);
          // Read before the pushes below, as it is the index of the first added item: with 2 items
          // here and 3 in the source, source marks 0 to 2 go to positions 2 to 4.
          size_t had = list->size(d);
          for (size_t i = 0; i < n; ++i) ops->copy(list->push(d), list->at(const_cast<void*>(s), i));
          if (std::vector<bool>* marks = NullEntries(t, f, dmsg)) {
            // Resizing to the full length also gives earlier items without a mark the value false,
            // so the marks line up with the list.
            marks->resize(had + n);
            for (size_t i = 0; i < n; ++i) (*marks)[had + i] = EntryIsNull(t, f, smsg, i);
          }
          return;
        }
        default: ByHeldType(f.kind, [&](auto held) { AppendVec<typename decltype(held)::type>(d, s); }); return;
      }
    case Card::kMap: FieldMap(t, f)->merge(d, s); return;
  }
}

}  // namespace

void Merge(const MessageTable& t, void* dst, const void* src) {
  // Merging a record into itself would double its lists, so it is a no-op, as is a null source.
  // dst must not be null.
  if (!src || dst == src) return;
  bool standard = (t.flags & kStandardCodec) != 0;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    // A oneof member set in the source becomes the one set member here.
    if (f.oneof && OptionalSet(f, static_cast<const char*>(src) + f.offset)) {
      // The other members go before the merge, but the same member stays, so a record already held
      // there is merged into instead of replaced. Should the source have several members set, the
      // last in table order remains.
      for (uint16_t j = 0; j < t.field_count; ++j)
        if (t.fields()[j].oneof == f.oneof && j != i) binary_detail::ClearOptional(t, t.fields()[j], dst);
    }
    MergeField(t, f, dst, src, standard);
  }
  // Unknown fields are kept as encoded bytes, so joining them is enough; the source's come after
  // those already here.
  if (const std::string* kept = UnknownFields(t, src)) UnknownFields(t, dst)->append(*kept);
}

// True when the field has content or carries the present-but-empty mark; false for a null record
// or an unknown field number.
bool IsPresent(const MessageTable& t, const void* msg, uint32_t number) {
  const FieldInfo* f = FindField(t, static_cast<int32_t>(number));
  if (!f || !msg) return false;
  return !FieldEmpty(t, *f, msg) || PresentEmpty(msg, *f);
}

// Turning presence off also drops the content of a map, list or bytes field, since content alone
// would make IsPresent true again.
void SetPresent(const MessageTable& t, void* msg, uint32_t number, bool present) {
  const FieldInfo* f = FindField(t, static_cast<int32_t>(number));
  if (!f || !msg) return;
  void* slot = static_cast<char*>(msg) + f->offset;
  if (!present) {
    if (f->card == Card::kMap) {
      FieldMap(t, *f)->clear(slot);
    } else if (f->card == Card::kRepeated) {
      ClearList(t, *f, slot);
    } else if (f->card == Card::kScalar && f->kind == Kind::kBytes) {
      static_cast<std::string*>(slot)->clear();
    }
  }
  // The mark is set only while the field is empty, because content already shows presence. Asking
  // for presence on a list with items therefore leaves the items alone and the mark off.
  SetPresentEmpty(msg, *f, present && FieldEmpty(t, *f, msg));
}

}  // namespace tkctl::record
