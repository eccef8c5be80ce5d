// The database column form: one (column, value) pair per stored field, embedded records'
// columns spread into the holder's row, NULL for empty values without use_zero and for absent
// optional values (records, times, scalars), records, lists and maps as their JSON form (an
// empty list as NULL in files that say so; a record whose column value is its own as that).
#include <cmath>

#include "pkg/runtime/record/column_form.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"

namespace tkctl::record {

namespace {

bool EmptyValue(const MessageTable& t, const FieldInfo& f, const void* slot) {
  switch (f.card) {
    case Card::kScalar:
      switch (f.kind) {
        case Kind::kMessage: return false;
        case Kind::kTime: return static_cast<const Time*>(slot)->IsZero();
        case Kind::kBool: return !*static_cast<const bool*>(slot);
        case Kind::kString: case Kind::kBytes: return static_cast<const std::string*>(slot)->empty();
        case Kind::kFloat: return *static_cast<const float*>(slot) == 0;
        case Kind::kDouble: return *static_cast<const double*>(slot) == 0;
        case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
          return *static_cast<const uint64_t*>(slot) == 0;
        default: return *static_cast<const uint32_t*>(slot) == 0;
      }
    // An optional scalar set to its zero value is present, so not empty.
    case Card::kOptional:
      if (f.kind == Kind::kMessage) return *static_cast<void* const*>(slot) == nullptr;
      return OptionalValue(f.kind, slot) == nullptr;
    case Card::kRepeated: return (t.flags & kColumnEmptyListNull) && json_detail::ListSize(t, f, slot) == 0;
    case Card::kMap: return FieldMap(t, f)->size(slot) == 0;
  }
  return false;
}

// The column text of one value of a scalar kind or a time, held at v (a plain member or the
// value of an optional one).
Result<std::string> ValueText(const MessageTable& t, const FieldInfo& f, const void* v) {
  switch (f.kind) {
    case Kind::kBool: return std::string(*static_cast<const bool*>(v) ? "true" : "false");
    case Kind::kString: {
      const auto& s = *static_cast<const std::string*>(v);
      if (f.flags & kIdV2) {
        if (s.empty()) return std::string("0");
        const IdCodec* codec = GetIdCodec();
        if (!codec) return utils::Fail("no hash-id codec installed");
        auto n = codec->decode(s);
        if (!n) return std::unexpected(n.error());
        return std::to_string(*n);
      }
      return s;
    }
    case Kind::kBytes: return *static_cast<const std::string*>(v);
    case Kind::kEnum: {
      int32_t n = *static_cast<const int32_t*>(v);
      const EnumTable* e = FieldEnum(t, f);
      if (e && (e->flags & kEnumColumnNumber)) return std::to_string(n);
      const char* name = e ? EnumName(*e, n) : nullptr;
      return std::string(name ? name : "");
    }
    case Kind::kFloat: return utils::json::FormatFloat32(*static_cast<const float*>(v));
    case Kind::kDouble: return utils::json::FormatFloat64(*static_cast<const double*>(v));
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      return std::to_string(*static_cast<const int64_t*>(v));
    case Kind::kUint64: case Kind::kFixed64: return std::to_string(*static_cast<const uint64_t*>(v));
    case Kind::kUint32: case Kind::kFixed32: return std::to_string(*static_cast<const uint32_t*>(v));
    case Kind::kTime: {
      auto text = FormatRFC3339(*static_cast<const Time*>(v));
      if (!text) return std::unexpected(text.error());
      return *text;
    }
    default: return std::to_string(*static_cast<const int32_t*>(v));
  }
}

// A list of scalars as a database array literal: {"a","b\"c"} for texts (and enumerations
// stored by name), every element quoted, quotes and backslashes escaped; {1,-2} for numbers and
// booleans, as their column texts.
Result<std::string> ArrayLiteral(const MessageTable& t, const FieldInfo& f, const void* slot) {
  return ByHeldType(f.kind, [&](auto held) -> Result<std::string> {
    using T = typename decltype(held)::type;
    const auto& list = *static_cast<const std::vector<T>*>(slot);
    bool quoted = column_detail::ArrayElementQuoted(t, f);
    std::string out = "{";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      T element = list[i];  // a copy: std::vector<bool> holds no bool to point at
      auto text = ValueText(t, f, &element);
      if (!text) return std::unexpected(text.error());
      if (!quoted) {
        out += *text;
        continue;
      }
      out += '"';
      for (char ch : *text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
      }
      out += '"';
    }
    return out + "}";
  });
}

// The column text of a field that is not empty (or is stored even when zero); NULL where a
// record's own column form says so.
Result<std::optional<std::string>> ColumnText(const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (column_detail::IsArrayColumn(f)) return ArrayLiteral(t, f, slot);
  if (f.kind != Kind::kMessage) {
    // A plain scalar or time; a present optional one as the same text of its value.
    if (f.card == Card::kScalar) return ValueText(t, f, slot);
    if (f.card == Card::kOptional) return ValueText(t, f, OptionalValue(f.kind, slot));
  }
  // Records, lists and maps: their JSON form in one column.
  JsonOut out;
  if (f.kind == Kind::kMessage && f.card != Card::kRepeated && FieldMessage(t, f)->column_hooks) {
    const void* rec = f.card == Card::kScalar ? slot : *static_cast<void* const*>(slot);
    std::string text, error;
    bool null = false;
    if (!FieldMessage(t, f)->column_hooks->text(rec, &text, &null, &error)) return utils::Fail(error);
    if (null) return std::nullopt;
    return text;
  }
  bool ok = true;
  if (f.kind == Kind::kMessage && f.card == Card::kScalar) {
    ok = json::WriteRecord(out, *FieldMessage(t, f), slot);
  } else if (f.kind == Kind::kMessage && f.card == Card::kOptional) {
    ok = json::WriteRecord(out, *FieldMessage(t, f), *static_cast<void* const*>(slot));
  } else {
    ok = json::WriteCollection(out, t, f, slot);
  }
  if (!ok) return std::unexpected(*out.error());
  return std::move(out.buf());
}

Result<void> Collect(const MessageTable& t, const void* msg, std::vector<Column>& out) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    const void* slot = static_cast<const char*>(msg) + f.offset;
    // An embedded part marked "-" is not stored: its fields get no columns either.
    if ((f.flags & kEmbedded) && (f.flags & kNoColumn)) continue;
    if (f.flags & kEmbedded) {
      if (f.card == Card::kScalar) {
        if (auto r = Collect(*FieldMessage(t, f), slot, out); !r) return r;
      } else if (const void* rec = *static_cast<void* const*>(slot)) {
        if (auto r = Collect(*FieldMessage(t, f), rec, out); !r) return r;
      }
      continue;
    }
    const char* column = FieldColumn(t, f);
    if ((f.flags & kNoColumn) || !*column) continue;
    Column c{column, std::nullopt};
    bool empty = EmptyValue(t, f, slot);
    bool absent = f.card == Card::kOptional && empty;  // an absent reference is NULL either way
    if (!absent && (!empty || (f.flags & kUseZero))) {
      auto text = ColumnText(t, f, slot);
      if (!text) return std::unexpected(text.error());
      c.value = std::move(*text);
    }
    out.push_back(std::move(c));
  }
  return {};
}

}  // namespace

Result<std::vector<Column>> Columns(const MessageTable& t, const void* msg) {
  std::vector<Column> out;
  if (auto r = Collect(t, msg, out); !r) return std::unexpected(r.error());
  return out;
}

}  // namespace tkctl::record
