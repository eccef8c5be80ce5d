// The database column form read back: the inverse of Columns (columns.cc), walking the same
// fields in the same order. A row is read into a reset record; each stored field takes its
// column's value: NULL leaves the field at its zero value (an optional value absent, a list or
// map empty and absent), a text is read by the field's kind (hash-id numbers back to their
// texts, enumerations by name or number, times as RFC 3339, records, lists and maps from their
// JSON text, array columns from their database array literal, records with a column form of
// their own through their hook). An embedded part's columns spread into the row: an optional
// part is made present when any of its columns stands in the row. A field whose column the row
// lacks stays at its zero value. Columns of one name are taken in the order they were written.
#include <charconv>
#include <climits>
#include <limits>
#include <map>
#include <type_traits>

#include "pkg/runtime/record/column.h"
#include "pkg/runtime/record/column_form.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/id_text.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"

namespace tkctl::record {

namespace {

// The row by column name; Take hands out the columns of one name in their order.
class Row {
 public:
  explicit Row(const std::vector<Column>& columns) : columns_(columns) {
    for (size_t i = 0; i < columns.size(); ++i) by_name_[columns[i].name].push_back(i);
  }
  // The next column of that name, or null when the row has none left.
  const Column* Take(std::string_view name) {
    auto it = by_name_.find(name);
    if (it == by_name_.end() || it->second.size() <= taken_[it->first]) return nullptr;
    return &columns_[it->second[taken_[it->first]++]];
  }
  bool Has(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return false;
    auto t = taken_.find(it->first);
    return it->second.size() > (t == taken_.end() ? 0 : t->second);
  }

 private:
  const std::vector<Column>& columns_;
  std::map<std::string, std::vector<size_t>, std::less<>> by_name_;
  std::map<std::string, size_t, std::less<>> taken_;
};

Error ColumnError(const MessageTable& t, const FieldInfo& f, std::string_view why) {
  return Error(std::string("column ") + FieldColumn(t, f) + " of " + t.error_name() + ": " +
               utils::json::EscapeInvalidUtf8(why));
}

template <class T>
bool ParseNumber(std::string_view text, T* out) {
  if constexpr (std::is_floating_point_v<T>) {
    // The writer's shortest forms, and the words a database gives for the special values.
    if (text == "NaN" || text == "nan") return *out = std::numeric_limits<T>::quiet_NaN(), true;
    if (text == "+Inf" || text == "Inf" || text == "Infinity" || text == "inf") return *out = std::numeric_limits<T>::infinity(), true;
    if (text == "-Inf" || text == "-Infinity" || text == "-inf") return *out = -std::numeric_limits<T>::infinity(), true;
  }
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, *out);
  return r.ec == std::errc() && r.ptr == end && !text.empty();
}

// One value of a scalar kind or a time from its column text, into v (a plain member, a list
// element or the value of an optional one): the inverse of ValueText.
Result<void> ScanValue(const MessageTable& t, const FieldInfo& f, std::string_view text, void* v) {
  switch (f.kind) {
    case Kind::kBool:
      if (text == "true" || text == "t") return *static_cast<bool*>(v) = true, Result<void>{};
      if (text == "false" || text == "f") return *static_cast<bool*>(v) = false, Result<void>{};
      return std::unexpected(ColumnError(t, f, "not a boolean: " + std::string(text)));
    case Kind::kString: {
      auto& s = *static_cast<std::string*>(v);
      if (!(f.flags & kIdV2)) {
        s.assign(text);
        return {};
      }
      int64_t n = 0;
      if (!ParseNumber(text, &n)) return std::unexpected(ColumnError(t, f, "not an id number: " + std::string(text)));
      if (n == 0) {  // the column of the empty id text
        s.clear();
        return {};
      }
      const IdCodec* codec = GetIdCodec();
      if (!codec) return utils::Fail("no hash-id codec installed");
      auto id = codec->encode(n);
      if (!id) return std::unexpected(id.error());
      // The codec's text is written to JSON as it stands, as a text read from JSON is.
      if (IdTextsAsStored(t) && !IdTextFitsJson(*id)) return std::unexpected(ColumnError(t, f, "invalid id"));
      s = std::move(*id);
      return {};
    }
    case Kind::kBytes: static_cast<std::string*>(v)->assign(text); return {};
    case Kind::kEnum: *static_cast<int32_t*>(v) = EnumScan(*FieldEnum(t, f), text); return {};
    case Kind::kTime: {
      auto time = ParseRFC3339(text);
      if (!time) return std::unexpected(ColumnError(t, f, time.error().Text()));
      *static_cast<Time*>(v) = *time;
      return {};
    }
    default:
      return ByHeldType(f.kind, [&](auto held) -> Result<void> {
        using T = typename decltype(held)::type;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
          if (!ParseNumber(text, static_cast<T*>(v)))
            return std::unexpected(ColumnError(t, f, "not a number of its kind: " + std::string(text)));
        }
        return {};
      });
  }
}

// The elements of a database array literal ({"a","b\"c"} or {1,-2}), quotes and escapes undone.
Result<std::vector<std::string>> ArrayElements(const MessageTable& t, const FieldInfo& f, std::string_view text) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}')
    return std::unexpected(ColumnError(t, f, "not an array literal: " + std::string(text)));
  std::vector<std::string> out;
  std::string_view body = text.substr(1, text.size() - 2);
  if (body.empty()) return out;
  size_t i = 0;
  while (true) {
    std::string element;
    if (i < body.size() && body[i] == '"') {
      for (++i; i < body.size() && body[i] != '"'; ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) ++i;
        element += body[i];
      }
      if (i >= body.size()) return std::unexpected(ColumnError(t, f, "unterminated array element"));
      ++i;
    } else {
      size_t end = body.find(',', i);
      if (end == std::string_view::npos) end = body.size();
      element.assign(body.substr(i, end - i));
      if (element.empty() || element == "NULL")
        return std::unexpected(ColumnError(t, f, "array element without a value"));
      i = end;
    }
    out.push_back(std::move(element));
    if (i == body.size()) return out;
    if (body[i] != ',') return std::unexpected(ColumnError(t, f, "not an array literal: " + std::string(text)));
    ++i;
  }
}

Result<void> ScanArray(const MessageTable& t, const FieldInfo& f, std::string_view text, void* slot) {
  auto elements = ArrayElements(t, f, text);
  if (!elements) return std::unexpected(elements.error());
  return ByHeldType(f.kind, [&](auto held) -> Result<void> {
    using T = typename decltype(held)::type;
    auto& list = *static_cast<std::vector<T>*>(slot);
    list.resize(elements->size());
    for (size_t i = 0; i < list.size(); ++i) {
      T v{};
      if (auto r = ScanValue(t, f, (*elements)[i], &v); !r) return r;
      list[i] = std::move(v);
    }
    return {};
  });
}

// A record held by a field whose column value is the record's own (custom column form).
Result<void> ScanOwn(const MessageTable& t, const FieldInfo& f, std::string_view text, void* rec) {
  std::string error;
  if (!FieldMessage(t, f)->column_hooks->scan(rec, text, &error)) return std::unexpected(ColumnError(t, f, error));
  return {};
}

// The field f of msg from its column's text (never NULL).
Result<void> ScanField(const MessageTable& t, const FieldInfo& f, std::string_view text, void* msg) {
  void* slot = static_cast<char*>(msg) + f.offset;
  if (column_detail::IsArrayColumn(f)) return ScanArray(t, f, text, slot);
  if (f.kind != Kind::kMessage) {
    if (f.card == Card::kScalar) return ScanValue(t, f, text, slot);
    if (f.card == Card::kOptional) {
      // A value that does not read leaves the field absent.
      auto r = ScanValue(t, f, text, EmplaceOptional(f.kind, slot));
      if (!r) ResetOptional(f.kind, slot);
      return r;
    }
  }
  const MessageTable* rt = f.kind == Kind::kMessage ? FieldMessage(t, f) : nullptr;
  if (rt && f.card != Card::kRepeated && rt->column_hooks) {
    if (f.card == Card::kScalar) return ScanOwn(t, f, text, slot);
    void** rec = static_cast<void**>(slot);
    *rec = rt->ops()->create();
    return ScanOwn(t, f, text, *rec);
  }
  // Records, lists and maps: their JSON text, read as the writer wrote it (the record form).
  json_detail::ReadCtx ctx{&t, &json_detail::kNoOptions};
  if (auto r = json_detail::ReadField(ctx, f, msg, text); !r)
    return std::unexpected(ColumnError(t, f, r.error().Text()));
  return {};
}

// Whether any column of the embedded part t (or of the parts it embeds) stands in the row.
bool AnyColumn(const MessageTable& t, const Row& row) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if ((f.flags & kEmbedded) && (f.flags & kNoColumn)) continue;
    if (f.flags & kEmbedded) {
      if (AnyColumn(*FieldMessage(t, f), row)) return true;
      continue;
    }
    const char* column = FieldColumn(t, f);
    if (!(f.flags & kNoColumn) && *column && row.Has(column)) return true;
  }
  return false;
}

Result<void> Scan(const MessageTable& t, void* msg, Row& row) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    void* slot = static_cast<char*>(msg) + f.offset;
    if ((f.flags & kEmbedded) && (f.flags & kNoColumn)) continue;
    if (f.flags & kEmbedded) {
      const MessageTable& et = *FieldMessage(t, f);
      if (f.card == Card::kScalar) {
        if (auto r = Scan(et, slot, row); !r) return r;
      } else if (AnyColumn(et, row)) {
        void** rec = static_cast<void**>(slot);
        if (!*rec) *rec = et.ops()->create();
        if (auto r = Scan(et, *rec, row); !r) return r;
      }
      continue;
    }
    const char* column = FieldColumn(t, f);
    if ((f.flags & kNoColumn) || !*column) continue;
    const Column* c = row.Take(column);
    if (!c || !c->value) continue;  // NULL (or no column): the reset record's zero value
    if (auto r = ScanField(t, f, *c->value, msg); !r) return r;
  }
  return {};
}

}  // namespace

Result<void> ScanColumns(const MessageTable& t, void* msg, const std::vector<Column>& columns) {
  t.ops()->reset(msg);
  Row row(columns);
  return Scan(t, msg, row);
}

// ----- enumerations --------------------------------------------------------------------------

int32_t EnumScan(const EnumTable& t, std::string_view text) {
  if (t.flags & kEnumColumnNumber) {
    int32_t n = 0;
    return ParseNumber(text, &n) ? n : 0;
  }
  return EnumNumber(t, text).value_or(0);
}

void ScanEnum(const EnumTable& t, int32_t* v, const ColumnValue& column) {
  switch (column.type) {
    case ColumnValue::Type::kNull: return;  // as the id columns: NULL changes nothing
    case ColumnValue::Type::kText: *v = EnumScan(t, column.text); return;
    case ColumnValue::Type::kInt:
      // A native integer is the number itself where the column holds numbers; a column of
      // names never holds one, and the value stays as it was.
      if ((t.flags & kEnumColumnNumber) && column.number >= INT32_MIN && column.number <= INT32_MAX)
        *v = static_cast<int32_t>(column.number);
      return;
  }
}

ColumnValue EnumColumnValue(const EnumTable& t, int32_t v) {
  if (t.flags & kEnumColumnNumber) return ColumnValue::Int(v);
  const char* name = EnumName(t, v);
  return ColumnValue::Text(name ? name : "");
}

// ----- the columns' schema -------------------------------------------------------------------

namespace {

void DescribeColumns(const MessageTable& t, std::vector<ColumnSpec>& out) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    if ((f.flags & kEmbedded) && (f.flags & kNoColumn)) continue;
    if (f.flags & kEmbedded) {
      DescribeColumns(*FieldMessage(t, f), out);
      continue;
    }
    const char* column = FieldColumn(t, f);
    if ((f.flags & kNoColumn) || !*column) continue;
    ColumnSpec spec;
    spec.name = column;
    spec.type = ColumnType(t, f);
    spec.default_value = ColumnDefault(t, f);
    spec.pg = f.flags & kColumnTagPg;
    spec.sql = !(f.flags & kColumnTagPg) || (f.flags & kColumnTagSql);
    spec.not_null = f.flags & kNotNull;
    spec.use_zero = f.flags & kUseZero;
    spec.pk = f.flags & kPk;
    spec.unique = f.flags & kUnique;
    spec.soft_delete = f.flags & kSoftDelete;
    spec.array = column_detail::IsArrayColumn(f);
    bool own = f.kind == Kind::kMessage && f.card != Card::kRepeated && FieldMessage(t, f)->column_hooks;
    spec.json = !spec.array && !own && (f.kind == Kind::kMessage || f.card == Card::kRepeated || f.card == Card::kMap);
    out.push_back(spec);
  }
}

}  // namespace

std::vector<ColumnSpec> ColumnSchema(const MessageTable& t) {
  std::vector<ColumnSpec> out;
  DescribeColumns(t, out);
  return out;
}

}  // namespace tkctl::record
