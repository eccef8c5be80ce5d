// JSON reader of one field's raw value: scalars under the family's type rules (with the
// exact error texts callers compare), enums, ids, times, lists, maps and fields whose presence
// the record tracks.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/id_text.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "utils/json/kind.h"
#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/lists.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"

namespace tkctl::record::json_detail {

const JsonReadOptions kNoOptions;

namespace {

const char* TypeText(const MessageTable& t, const FieldInfo& f, Kind k) {
  switch (k) {
    case Kind::kBool: return "bool";
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return "int32";
    case Kind::kUint32: case Kind::kFixed32: return "uint32";
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return "int64";
    case Kind::kUint64: case Kind::kFixed64: return "uint64";
    case Kind::kFloat: return "float32";
    case Kind::kDouble: return "float64";
    case Kind::kEnum: return "int32";
    case Kind::kString: return "string";
    case Kind::kBytes: return "[]uint8";
    case Kind::kTime: return "time.Time";
    case Kind::kMessage: return FieldMessage(t, f) ? FieldMessage(t, f)->error_name() : "struct";
  }
  return "value";
}


bool IsScalarToken(std::string_view raw) {
  return raw == "true" || raw == "false" || (!raw.empty() && (raw[0] == '-' || (raw[0] >= '0' && raw[0] <= '9')));
}

// The text of a bool or number read for a text field: integers as written, other numbers in
// the shortest form of their float32 value.
std::string ScalarText(std::string_view raw) {
  if (raw == "true" || raw == "false") return std::string(raw);
  if (raw.find_first_of(".eE") == std::string_view::npos) return std::string(raw);
  double d = 0;
  std::from_chars(raw.data(), raw.data() + raw.size(), d);
  return utils::json::FormatFloat32(static_cast<float>(d));
}

// "12.000" -> "12": a number written with a zero fraction, as an integer token.
std::optional<std::string_view> WholeToken(std::string_view raw) {
  size_t dot = raw.find('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  for (size_t i = dot + 1; i < raw.size(); ++i)
    if (raw[i] != '0') return std::nullopt;
  return raw.substr(0, dot);
}

template <class T>
Result<void> ParseInt(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view raw, void* v) {
  T out{};
  std::string_view digits = raw;
  if (ctx.Coerce())
    if (auto whole = WholeToken(raw)) digits = *whole;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (ec != std::errc() || p != digits.data() + digits.size()) return std::unexpected(TypeError(ctx, t, f, k, raw));
  *static_cast<T*>(v) = out;
  return {};
}

Result<void> ReadValue(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view raw, void* v);

// The protocol-buffers mapping writes 64-bit integers as JSON strings and reads both forms.
std::string_view ProtoNumber(const ReadCtx& ctx, std::string_view raw) {
  if (ctx.options->form == JsonForm::kProto && raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
    return raw.substr(1, raw.size() - 2);
  return raw;
}

// Whether a JSON number that no double holds is too large rather than too small: the decimal
// exponent of its first significant digit is above zero.
bool TooLarge(std::string_view number) {
  size_t i = number[0] == '-' ? 1 : 0;
  int64_t digits = 0;  // integer digits from the first significant one
  int64_t zeros = 0;   // zeros after the point before the first significant digit
  bool significant = false;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
    if (significant || number[i] != '0') significant = true, ++digits;
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
      if (!significant && number[i] == '0') ++zeros;
      else significant = true;
    }
  }
  int64_t exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    bool negative = number[++i] == '-';
    if (number[i] == '-' || number[i] == '+') ++i;
    for (; i < number.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), int64_t{1} << 40);
    if (negative) exponent = -exponent;
  }
  return (digits > 0 ? digits - 1 : -zeros - 1) + exponent > 0;
}

// A float or double from the JSON number `number` (raw: the value as it stands, for errors),
// read as the field's own type and rounded once: one that rounds beyond the type's range fails,
// one too small for it reads as a zero of its sign. Every form reads numbers so, so that the
// largest float a writer prints ("3.4028235e+38", above the largest float as a double) reads
// back.
Result<void> ReadFloat(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view number,
                       std::string_view raw, void* v) {
  const char* end = number.data() + number.size();
  auto read = [&](auto* out) -> Result<void> {
    auto [p, ec] = std::from_chars(number.data(), end, *out);
    if (ec == std::errc::result_out_of_range && p == end && !TooLarge(number))
      *out = number[0] == '-' ? -0.0f : 0.0f, ec = std::errc();
    if (ec != std::errc() || p != end) return std::unexpected(TypeError(ctx, t, f, k, raw));
    return {};
  };
  return k == Kind::kFloat ? read(static_cast<float*>(v)) : read(static_cast<double*>(v));
}

// The protocol-buffers mapping's quoted float or double: "NaN", "Infinity", "-Infinity", or a
// JSON number between the quotes (exponent and negative zero included, no blanks).
[[gnu::noinline]] Result<void> ReadQuotedFloat(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k,
                                               std::string_view raw, void* v) {
  auto text = json::Unquote(raw);
  if (!text) return std::unexpected(text.error());
  std::optional<double> special;
  if (*text == "NaN") special = std::numeric_limits<double>::quiet_NaN();
  else if (*text == "Infinity") special = std::numeric_limits<double>::infinity();
  else if (*text == "-Infinity") special = -std::numeric_limits<double>::infinity();
  if (special) {
    if (k == Kind::kFloat) *static_cast<float*>(v) = static_cast<float>(*special);
    else *static_cast<double*>(v) = *special;
    return {};
  }
  if (!json::IsNumber(*text)) return std::unexpected(TypeError(ctx, t, f, k, raw));
  return ReadFloat(ctx, t, f, k, *text, raw, v);
}

Result<void> ReadEnum(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, std::string_view raw, void* v) {
  const EnumTable* e = FieldEnum(t, f);
  JsonForm form = ctx.options->form;
  if (form == JsonForm::kPlain) {  // the text form where the enumeration has one, else the number
    if (e && (e->flags & kEnumJsonTextForm)) return EnumTextUnmarshal(*e, static_cast<int32_t*>(v), raw);
    if (raw == "null") return {};
    return ParseInt<int32_t>(ctx, t, f, Kind::kEnum, raw, v);
  }
  if (form == JsonForm::kProto) {  // the declared name or the number
    if (raw == "null") return {};
    if (raw[0] != '"') return ParseInt<int32_t>(ctx, t, f, Kind::kEnum, raw, v);
    auto name = json::Unquote(raw);
    if (!name) return std::unexpected(name.error());
    std::optional<int32_t> n = e ? EnumNumber(*e, *name) : std::nullopt;
    if (!n) return utils::Failf("invalid value for enum type {}: {}", e ? e->full_name : "", utils::json::EscapeInvalidUtf8(raw));
    *static_cast<int32_t*>(v) = *n;
    return {};
  }
  if (e && e->json_read) {
    std::string error;
    if (!e->json_read(static_cast<int32_t*>(v), raw, &error)) return utils::Fail(error);
    return {};
  }
  if (e && (e->flags & kEnumJsonNumber)) {
    if (raw == "null") return {};
    return ParseInt<int32_t>(ctx, t, f, Kind::kEnum, raw, v);
  }
  // Drop the first and the last byte as they stand (no unescaping) and look the rest up.
  std::string_view name = raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : std::string_view();
  std::optional<int32_t> n = e ? EnumNumber(*e, name) : std::nullopt;
  if (!n && e && (e->flags & kEnumUnknownError))
    return utils::Failf("invalid enum string - {}", utils::json::EscapeInvalidUtf8(name));
  *static_cast<int32_t*>(v) = n.value_or(0);
  return {};
}

Result<void> ReadValue(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view raw, void* v) {
  if (k == Kind::kEnum) return ReadEnum(ctx, t, f, raw, v);
  if (k == Kind::kString && (f.flags & kIdV2) && IdTextsAsStored(t)) {
    // At most two bytes: the default id text; otherwise the bytes between the first and the
    // last, taken as they are, unless they could not be written back between quotes as they
    // stand (an escape, or the inside of an object or a list).
    auto& s = *static_cast<std::string*>(v);
    if (raw.size() <= 2) {
      const IdCodec* codec = GetIdCodec();
      s = codec ? codec->default_text : std::string();
    } else {
      std::string_view text = raw.substr(1, raw.size() - 2);
      if (!IdTextFitsJson(text)) return utils::Fail("invalid id");
      s.assign(text);
      if (auto sound = json::MakeSound(s); !sound) return sound;
    }
    return {};
  }
  if ((k == Kind::kInt64 || k == Kind::kSint64 || k == Kind::kSfixed64) && (f.flags & kIdBare)) {
    if (raw.size() < 3) return utils::Fail("empty TovikID");
    const IdCodec* codec = GetIdCodec();
    if (!codec) return utils::Fail("no hash-id codec installed");
    auto n = codec->decode(raw.substr(1, raw.size() - 2));
    // The codec's error quotes the text it was given, bytes that are not UTF-8 and all.
    if (!n && !utils::json::ValidUtf8(n.error().Text()))
      return utils::Fail(utils::json::EscapeInvalidUtf8(n.error().Text()));
    if (!n) return std::unexpected(n.error());
    *static_cast<int64_t*>(v) = *n;
    return {};
  }
  if (raw == "null" && k == Kind::kBytes && (f.flags & kRawJson) && (t.flags & kRawJsonCompact)) {
    *static_cast<std::string*>(v) = "null";  // the value under the key, whatever it is
    return {};
  }
  if (raw == "null") {
    if (k == Kind::kMessage && FieldMessage(t, f)->json_hooks) {
      JsonIn in(raw);
      if (!FieldMessage(t, f)->json_hooks->read(v, in)) return std::unexpected(*in.error());
    }
    return {};  // a scalar, inline record or inline time keeps its value
  }
  switch (k) {
    case Kind::kBool:
      if (raw == "true") *static_cast<bool*>(v) = true;
      else if (raw == "false") *static_cast<bool*>(v) = false;
      else return std::unexpected(TypeError(ctx, t, f, k, raw));
      return {};
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return ParseInt<int32_t>(ctx, t, f, k, raw, v);
    case Kind::kUint32: case Kind::kFixed32: return ParseInt<uint32_t>(ctx, t, f, k, raw, v);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      return ParseInt<int64_t>(ctx, t, f, k, ProtoNumber(ctx, raw), v);
    case Kind::kUint64: case Kind::kFixed64: return ParseInt<uint64_t>(ctx, t, f, k, ProtoNumber(ctx, raw), v);
    case Kind::kFloat:
    case Kind::kDouble: {
      const bool proto = ctx.options->form == JsonForm::kProto;
      if (proto && !raw.empty() && raw[0] == '"') return ReadQuotedFloat(ctx, t, f, k, raw, v);
      if (raw.empty() || !(raw[0] == '-' || std::isdigit(static_cast<unsigned char>(raw[0]))))
        return std::unexpected(TypeError(ctx, t, f, k, raw));
      return ReadFloat(ctx, t, f, k, raw, raw, v);
    }
    case Kind::kString: {
      if (raw[0] != '"' && ctx.Coerce() && IsScalarToken(raw)) {
        *static_cast<std::string*>(v) = ScalarText(raw);
        return {};
      }
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, t, f, k, raw));
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      *static_cast<std::string*>(v) = std::move(*s);
      return {};
    }
    case Kind::kBytes: {
      if (f.flags & kRawJson) {
        *static_cast<std::string*>(v) = std::string(raw);
        return {};
      }
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, t, f, k, raw));
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      auto bytes = json::Unbase64(*s);
      if (!bytes) return std::unexpected(bytes.error());
      *static_cast<std::string*>(v) = std::move(*bytes);
      return {};
    }
    case Kind::kTime: {
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, t, f, k, raw));
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      auto time = ParseRFC3339(*s);
      if (!time) return std::unexpected(time.error());
      *static_cast<Time*>(v) = *time;
      return {};
    }
    case Kind::kMessage: {
      const RecordPlace place{&ctx, &t, &f};
      return ReadRecordAt(*FieldMessage(t, f), v, raw, *ctx.options, &place);
    }
    case Kind::kEnum: break;
  }
  return {};
}

template <class T>
Result<void> ReadArray(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, const std::vector<std::string_view>& elems, void* slot) {
  auto& list = *static_cast<std::vector<T>*>(slot);
  list.clear();
  list.reserve(elems.size());
  for (auto e : elems) {
    T v{};
    if (auto r = ReadValue(ctx, t, f, f.kind, e, &v); !r) return r;
    list.push_back(std::move(v));
  }
  return {};
}

Result<void> ReadList(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, std::string_view raw, void* slot) {
  if (raw == "null") {
    ClearList(t, f, slot);
    return {};
  }
  if (raw[0] != '[') return std::unexpected(TypeError(ctx, t, f, f.kind, raw));
  auto elems = json::Elements(raw);
  if (!elems) return std::unexpected(elems.error());
  switch (f.kind) {
    case Kind::kMessage: {
      const ListOps* list = FieldList(t, f);
      list->clear(slot);
      list->reserve(slot, elems->size());
      // A null entry reads as an empty record everywhere; a list that keeps null marks also
      // remembers that it was null.
      std::vector<bool>* marks = NullEntries(t, f, static_cast<char*>(slot) - f.offset);
      if (marks) marks->clear();
      for (size_t i = 0; i < elems->size(); ++i) {
        std::string_view e = (*elems)[i];
        void* rec = list->push(slot);
        if (marks && e == "null") {
          marks->resize(i + 1);
          (*marks)[i] = true;
        }
        if (auto r = ReadValue(ctx, t, f, f.kind, e, rec); !r) return r;
      }
      return {};
    }
    case Kind::kTime: return ReadArray<Time>(ctx, t, f, *elems, slot);
    case Kind::kBool: return ReadArray<bool>(ctx, t, f, *elems, slot);
    case Kind::kString: case Kind::kBytes: return ReadArray<std::string>(ctx, t, f, *elems, slot);
    case Kind::kFloat: return ReadArray<float>(ctx, t, f, *elems, slot);
    case Kind::kDouble: return ReadArray<double>(ctx, t, f, *elems, slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return ReadArray<int64_t>(ctx, t, f, *elems, slot);
    case Kind::kUint64: case Kind::kFixed64: return ReadArray<uint64_t>(ctx, t, f, *elems, slot);
    case Kind::kUint32: case Kind::kFixed32: return ReadArray<uint32_t>(ctx, t, f, *elems, slot);
    default: return ReadArray<int32_t>(ctx, t, f, *elems, slot);
  }
}

Result<void> ReadMapKey(Kind k, std::string_view text, void* key) {
  auto num = [&](auto* out) -> Result<void> {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    if (ec != std::errc() || p != text.data() + text.size())
      return utils::Failf("json: cannot unmarshal number {} into map key", utils::json::EscapeInvalidUtf8(text));
    return {};
  };
  switch (k) {
    case Kind::kString: *static_cast<std::string*>(key) = text; return {};
    case Kind::kBool: *static_cast<bool*>(key) = text == "true"; return {};
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return num(static_cast<int32_t*>(key));
    case Kind::kUint32: case Kind::kFixed32: return num(static_cast<uint32_t*>(key));
    case Kind::kUint64: case Kind::kFixed64: return num(static_cast<uint64_t*>(key));
    default: return num(static_cast<int64_t*>(key));
  }
}

Result<void> ReadMap(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, std::string_view raw, void* slot) {
  const MapOps* map = FieldMap(t, f);
  if (raw == "null") {
    map->clear(slot);
    return {};
  }
  if (raw[0] != '{') return std::unexpected(TypeError(ctx, t, f, f.kind, raw));
  const MessageTable& et = *FieldMessage(t, f);
  const FieldInfo& kf = et.fields()[0];
  const FieldInfo& vf = et.fields()[1];
  return json::ForEachMember(raw, [&](std::string_view k, std::string_view v) -> Result<void> {
    void* key = map->new_key();
    void* value = map->new_value();
    auto cleanup = [&] {
      map->free_key(key);
      map->free_value(value);
    };
    Result<void> r = ReadMapKey(kf.kind, k, key);
    if (r) {
      if (vf.kind == Kind::kMessage) {
        if (v != "null") {
          void** rec = static_cast<void**>(value);
          const MessageTable& vt = *FieldMessage(et, vf);
          *rec = vt.ops()->create();
          const RecordPlace place{&ctx, &et, &vf};
          r = ReadRecordAt(vt, *rec, v, *ctx.options, &place);
        }
      } else {
        r = ReadValue(ctx, et, vf, vf.kind, v, value);
      }
    }
    if (!r) {
      cleanup();
      return r;
    }
    map->insert(slot, key, value);
    cleanup();
    return {};
  });
}

// Reads a list, map or bytes field whose presence the record tracks: null makes it absent,
// [], {} or "" present and empty.
Result<void> ReadTracked(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw) {
  const MessageTable& t = *ctx.record;
  void* slot = static_cast<char*>(msg) + f.offset;
  Result<void> r;
  bool empty;
  if (f.card == Card::kScalar) {  // bytes
    auto& bytes = *static_cast<std::string*>(slot);
    if (raw == "null") bytes.clear();
    else r = ReadValue(ctx, t, f, f.kind, raw, slot);
    empty = bytes.empty();
  } else if (f.card == Card::kMap) {
    r = ReadMap(ctx, t, f, raw, slot);
    empty = FieldMap(t, f)->size(slot) == 0;
  } else {
    r = ReadList(ctx, t, f, raw, slot);
    empty = ListSize(t, f, slot) == 0;
    // The current kinds' documents leave a list given as [] unset, as the platform's reader
    // does (an empty object still makes a map present).
    if (r && empty && (t.flags & kHubJson)) {
      SetPresentEmpty(msg, f, false);
      return r;
    }
  }
  if (r) SetPresentEmpty(msg, f, empty && raw != "null");
  return r;
}

}  // namespace

// ctx.record is the record being read, t the table of f (a map entry's for its value).
Error TypeError(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view raw) {
  std::string what = utils::json::KindName(raw);
  if (what == "number") what = "number " + std::string(raw);
  return Error(fmt::format("json: cannot unmarshal {} into Go struct field {}.{} of type {}", what,
                           ctx.record->error_name(), FieldJson(t, f), TypeText(t, f, k)));
}

// ctx.record is the holder of f.
Result<void> ReadField(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw) {
  const MessageTable& t = *ctx.record;
  void* slot = static_cast<char*>(msg) + f.offset;
  if (f.presence) return ReadTracked(ctx, f, msg, raw);
  switch (f.card) {
    case Card::kScalar: return ReadValue(ctx, t, f, f.kind, raw, slot);
    case Card::kOptional:
      if (f.kind == Kind::kMessage) {
        void** rec = static_cast<void**>(slot);
        const MessageTable& rt = *FieldMessage(t, f);
        if (raw == "null" && !(rt.flags & kJsonNullIsValue)) {  // an absent reference
          if (*rec) {
            rt.ops()->destroy(*rec);
            *rec = nullptr;
          }
          return {};
        }
        bool fresh = !*rec;
        if (fresh) *rec = rt.ops()->create();
        auto r = ReadValue(ctx, t, f, f.kind, raw, *rec);
        return r;
      }
      if (raw == "null") {
        ResetOptional(f.kind, slot);
        return {};
      }
      if (f.kind == Kind::kTime) {  // a time that does not read leaves the field as it was
        Time v;
        auto r = ReadValue(ctx, t, f, f.kind, raw, &v);
        if (r) *static_cast<std::optional<Time>*>(slot) = v;
        return r;
      }
      return ReadValue(ctx, t, f, f.kind, raw, EmplaceOptional(f.kind, slot));
    case Card::kRepeated: return ReadList(ctx, t, f, raw, slot);
    case Card::kMap: return ReadMap(ctx, t, f, raw, slot);
  }
  return {};
}

}  // namespace tkctl::record::json_detail
