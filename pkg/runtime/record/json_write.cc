// JSON writer of the field-keyed form: keys in declaration order under the family's key and
// emptiness rules, inline records flattened, records with their own form through their hooks.
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/record/id_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/pretty.h"
#include "pkg/runtime/record/timestamp.h"
#include "utils/json/json.h"

namespace tkctl::record {

// Turns a record held in memory into JSON text, driven by its MessageTable rather than by
// generated code. The Marshal functions pick a starting form and call json::WriteRecord, which
// hands the record to its own hooks or walks its fields through WriteMembers and WriteField;
// lists, maps and values that hold records come back to WriteRecord. One JsonOut goes through the
// whole walk, carrying the text so far, the current form and the error. A false return means the
// write failed, and callers pass it straight up. json::ValueAtPath reuses the same field writer to
// produce one value instead of the whole document.
void JsonOut::Quoted(std::string_view s) { utils::json::AppendQuoted(buf_, s, true); }

// The slot is untyped, so the field's kind decides how it is read: records through the field's
// ListOps, anything else by a cast to the vector of that kind's C++ type. The table and field must
// therefore be the ones the slot was declared with.
size_t json_detail::ListSize(const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) return FieldList(t, f)->size(slot);
  return ByHeldType(f.kind, [slot](auto held) {
    return static_cast<const std::vector<typename decltype(held)::type>*>(slot)->size();
  });
}

namespace {

using json_detail::ListSize;

bool WriteValue(JsonOut& out, const MessageTable& t, const FieldInfo& f, Kind k, const void* v);

// Under kK8sTime a zero time is null and other times go through the whole-seconds formatter.
// Without the flag a zero time is still written as text, 0001-01-01T00:00:00Z. The text is
// formatted before the opening quote goes out, so a time that cannot be formatted adds nothing.
bool WriteTime(JsonOut& out, const FieldInfo& f, const Time& v) {
  if ((f.flags & kK8sTime) && v.IsZero()) {
    out.Raw("null");
    return true;
  }
  auto text = (f.flags & kK8sTime) ? FormatRFC3339Seconds(v) : FormatRFC3339(v);
  if (!text) return out.Fail(text.error());
  out.Raw("\"");
  out.Raw(*text);
  out.Raw("\"");
  return true;
}

bool WriteEnum(JsonOut& out, const MessageTable& t, const FieldInfo& f, int32_t v) {
  const EnumTable* e = FieldEnum(t, f);
  if (out.form() == JsonForm::kPlain && e && (e->flags & kEnumJsonTextForm)) {
    // This text goes out exactly as EnumTextMarshal gives it: no quotes or escapes are added here.
    auto text = EnumTextMarshal(*e, v);
    if (!text) return out.Fail(text.error());
    out.Raw(*text);
    return true;
  }
  const char* name = e ? EnumName(*e, v) : nullptr;
  // For a value 7 without a name, the plain and protocol-buffers forms write 7 and the record form
  // writes "7" in quotes. kEnumJsonNumber makes even a named value a number, but not under
  // proto_everywhere, where names win.
  if (out.form() == JsonForm::kPlain || (out.form() == JsonForm::kProto && !name) ||
      (e && (e->flags & kEnumJsonNumber) && !out.proto_everywhere())) {
    out.Raw(std::to_string(v));
    return true;
  }
  // The quoted name, or the quoted decimal number; nothing escaped.
  out.Raw("\"");
  out.Raw(e ? EnumString(*e, v) : std::to_string(v));
  out.Raw("\"");
  return true;
}

// A NaN or an infinity: the protocol-buffers mapping writes it as the text "NaN", "Infinity" or
// "-Infinity"; JSON itself has no number for it, so the other forms fail (`shown` names it).
[[gnu::noinline]] bool WriteNonFinite(JsonOut& out, double x, const std::string& shown) {
  if (out.form() != JsonForm::kProto) return out.Fail(Error(fmt::format("json: unsupported value: {}", shown)));
  // NaN has to be tested first: it compares false with everything, so x > 0 alone would send it to
  // the "-Infinity" branch.
  out.Raw(std::isnan(x) ? "\"NaN\"" : x > 0 ? "\"Infinity\"" : "\"-Infinity\"");
  return true;
}

// Writes one value with no key. `v` must point at the C++ type that belongs to `k`; for a record
// that is the record itself, so callers holding a pointer to a record follow it first. `f`
// supplies the flags and `t` the tables the field refers to. Text already appended stays in the
// buffer on failure.
bool WriteValue(JsonOut& out, const MessageTable& t, const FieldInfo& f, Kind k, const void* v) {
  std::string& b = out.buf();
  switch (k) {
    case Kind::kBool: b += *static_cast<const bool*>(v) ? "true" : "false"; return true;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32:
      b += std::to_string(*static_cast<const int32_t*>(v)); return true;
    case Kind::kUint32: case Kind::kFixed32: b += std::to_string(*static_cast<const uint32_t*>(v)); return true;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: {
      int64_t n = *static_cast<const int64_t*>(v);
      // Tested before the rule for 64-bit numbers, so such an id is the codec's quoted text in
      // every form. Without an installed codec the write fails instead of falling back to the
      // number.
      if (f.flags & kIdBare) {
        const IdCodec* codec = GetIdCodec();
        if (!codec) return out.Fail(Error("no hash-id codec installed"));
        auto text = codec->encode(n);
        if (!text) return out.Fail(text.error());
        b += '"';
        b += *text;
        b += '"';
        return true;
      }
      // The protocol-buffers mapping quotes 64-bit integers because many JSON readers hold numbers
      // as doubles, exact only up to 2^53: 9007199254740993 would come back as 9007199254740992.
      // The other forms write the bare number.
      if (out.form() == JsonForm::kProto) b += '"' + std::to_string(n) + '"';
      else b += std::to_string(n);
      return true;
    }
    case Kind::kUint64: case Kind::kFixed64:
      if (out.form() == JsonForm::kProto) b += '"' + std::to_string(*static_cast<const uint64_t*>(v)) + '"';
      else b += std::to_string(*static_cast<const uint64_t*>(v));
      return true;
    case Kind::kFloat: {
      float x = *static_cast<const float*>(v);
      if (!std::isfinite(x)) [[unlikely]] return WriteNonFinite(out, x, utils::json::FormatFloat32(x));
      utils::json::AppendFloat32(b, x);
      return true;
    }
    case Kind::kDouble: {
      double x = *static_cast<const double*>(v);
      if (!std::isfinite(x)) [[unlikely]] return WriteNonFinite(out, x, utils::json::FormatFloat64(x));
      utils::json::AppendFloat64(b, x);
      return true;
    }
    case Kind::kEnum: return WriteEnum(out, t, f, *static_cast<const int32_t*>(v));
    case Kind::kString: {
      const auto& s = *static_cast<const std::string*>(v);
      // The text as stored, unchecked and unescaped, unless the file writes it as a string (the
      // readers refuse a text that would not stand between quotes as it is: IdTextFitsJson).
      if ((f.flags & kIdV2) && IdTextsAsStored(t)) {
        b += '"';
        b += s;
        b += '"';
        return true;
      }
      out.Quoted(s);
      return true;
    }
    case Kind::kBytes: {
      const auto& s = *static_cast<const std::string*>(v);
      // Raw JSON bytes become part of the document as a value of their own. Under proto_everywhere
      // the flag is ignored and they are written as base64 text like other bytes.
      if ((f.flags & kRawJson) && !out.proto_everywhere()) {
        // Bytes from the binary form may hold anything: splicing what is not one JSON value
        // would corrupt the whole document.
        if (!s.empty() && !utils::json::Valid(s)) return out.Fail(Error(fmt::format("invalid JSON data {}", utils::json::EscapeInvalidUtf8(s))));
        // Tables with kRawJsonCompact drop the white space between tokens, so { "a": 1 } is
        // written as {"a":1}; other tables keep the bytes as stored.
        if (!s.empty() && (t.flags & kRawJsonCompact)) {
          auto compact = utils::json::Compact(s);
          if (!compact) return out.Fail(compact.error());
          b += *compact;
          return true;
        }
        // Empty bytes are no JSON value: splicing them would leave a key with nothing after its
        // colon, so null stands in.
        b += s.empty() ? "null" : s;
        return true;
      }
      b += '"';
      b += json::Base64(s);
      b += '"';
      return true;
    }
    case Kind::kTime: return WriteTime(out, f, *static_cast<const Time*>(v));
    case Kind::kMessage: return json::WriteRecord(out, *FieldMessage(t, f), v);
  }
  return true;
}

template <class T>
bool WriteArray(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* slot) {
  // The level is held until the function returns, so it also covers whatever the items nest. It is
  // checked before the bracket is written.
  json::OutputLevel level(out);
  if (!level.ok()) return false;
  out.Raw("[");
  bool first = true;
  // When T is bool, a const vector<bool> yields its items by value; the const reference keeps that
  // temporary alive, so &v points at a real bool for WriteValue to read.
  for (const T& v : *static_cast<const std::vector<T>*>(slot)) {
    if (!first) out.Raw(",");
    first = false;
    if (!WriteValue(out, t, f, f.kind, &v)) return false;
  }
  out.Raw("]");
  return true;
}

bool WriteList(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kMessage: {
      json::OutputLevel level(out);
      if (!level.ok()) return false;
      out.Raw("[");
      const MessageTable& et = *FieldMessage(t, f);
      const ListOps* list = FieldList(t, f);
      size_t n = list->size(slot);
      // EntryIsNull wants the record that holds the list, found by undoing the offset WriteField
      // added: a slot at msg + 40 with offset 40 leads back to msg. The slot must therefore be the
      // field's place inside its record, not a list standing elsewhere.
      const void* holder = static_cast<const char*>(slot) - f.offset;
      for (size_t i = 0; i < n; ++i) {
        if (i) out.Raw(",");
        if (EntryIsNull(t, f, holder, i)) {
          out.Raw("null");
          continue;
        }
        if (!json::WriteRecord(out, et, list->at(const_cast<void*>(slot), i))) return false;
      }
      out.Raw("]");
      return true;
    }
    default:
      return ByHeldType(f.kind, [&](auto held) { return WriteArray<typename decltype(held)::type>(out, t, f, slot); });
  }
}

// Map keys as JSON object keys: texts as they are, numbers in decimal; sorted as texts.
std::string MapKeyText(Kind k, const void* key) {
  switch (k) {
    case Kind::kString: return *static_cast<const std::string*>(key);
    case Kind::kBool: return *static_cast<const bool*>(key) ? "true" : "false";
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return std::to_string(*static_cast<const int32_t*>(key));
    case Kind::kUint32: case Kind::kFixed32: return std::to_string(*static_cast<const uint32_t*>(key));
    case Kind::kUint64: case Kind::kFixed64: return std::to_string(*static_cast<const uint64_t*>(key));
    default: return std::to_string(*static_cast<const int64_t*>(key));
  }
}

// The key is an owned copy, the value a pointer into the map, so the map must not change until the
// entries are written.
struct MapEntryRef {
  std::string key;
  const void* value;
};

// Collects the entries first, then writes them, so that they can be ordered. The field's message
// table describes a map entry: its first field is the key, its second the value.
bool WriteMap(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* slot) {
  std::vector<MapEntryRef> entries;
  const MessageTable& et = *FieldMessage(t, f);
  const FieldInfo& kf = et.fields()[0];
  const FieldInfo& vf = et.fields()[1];
  struct Ctx {
    std::vector<MapEntryRef>* entries;
    Kind kind;
  } ctx{&entries, kf.kind};
  // The callback captures nothing and gets its state through the untyped context pointer; Ctx
  // carries what a capture would.
  FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
    auto* x = static_cast<Ctx*>(c);
    x->entries->push_back({MapKeyText(x->kind, k), v});
  });
  // Number and bool keys are ordered by their text, so 2 and 10 come out as "10", "2". String keys
  // keep the order in which the map's each() visits them.
  if (kf.kind != Kind::kString)
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  json::OutputLevel level(out);
  if (!level.ok()) return false;
  out.Raw("{");
  bool first = true;
  for (const auto& e : entries) {
    if (!first) out.Raw(",");
    first = false;
    out.Quoted(e.key);
    out.Raw(":");
    // Record values are held by pointer, hence the extra dereference, and a null one is written as
    // null. Entries are never dropped for being empty, unlike fields.
    if (vf.kind == Kind::kMessage) {
      const void* rec = *static_cast<void* const*>(e.value);
      if (!rec) out.Raw("null");
      else if (!json::WriteRecord(out, *FieldMessage(et, vf), rec)) return false;
    } else if (!WriteValue(out, et, vf, vf.kind, e.value)) {
      return false;
    }
  }
  out.Raw("}");
  return true;
}

bool RecordIsEmpty(const JsonOut& out, const MessageTable& t, const void* msg) {
  // The protocol-buffers mapping and the plain form write every record that is held.
  if (out.form() != JsonForm::kRecord) return false;
  // Only a hook can call a record empty. One without it is written even when all its fields are
  // left out, as in "inline_leaf":{}.
  if (t.json_hooks && t.json_hooks->is_empty) return t.json_hooks->is_empty(msg);
  return false;
}

// Declared ahead because WriteField calls it for inline records and it calls WriteField for each
// member.
bool WriteMembers(JsonOut& out, const MessageTable& t, const void* msg, bool* first);

// Writes the field's key and value, or nothing when the field is left out, which also returns
// true. `first` belongs to the whole JSON object, inlined members included, and turns false only
// when a key is written; ValueAtPath relies on that to tell a left-out field from a written one.
bool WriteField(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* msg, bool* first) {
  if (f.flags & kJsonNever) return true;
  const void* slot = static_cast<const char*>(msg) + f.offset;
  const bool plain = out.form() == JsonForm::kPlain;
  const bool everywhere = out.proto_everywhere();
  // An inline record puts its members straight into the surrounding object: {a:1} inline beside
  // b:2 gives {"a":1,"b":2}. A record with JSON hooks writes a complete value of its own, which
  // cannot be merged this way, so it goes under its own key. A null optional one adds nothing.
  if (!plain && !everywhere && (f.flags & kJsonInline) && f.kind == Kind::kMessage && !FieldMessage(t, f)->json_hooks) {
    if (f.card == Card::kScalar) return WriteMembers(out, *FieldMessage(t, f), slot, first);
    if (f.card == Card::kOptional) {
      const void* rec = *static_cast<void* const*>(slot);
      return rec ? WriteMembers(out, *FieldMessage(t, f), rec, first) : true;
    }
  }
  // The plain form leaves every empty value out and keys fields by their declared names.
  bool always = !plain && !everywhere && (f.flags & kJsonAlways) != 0;
  // Call this only once the field is certain to be written, since the comma and key are not taken
  // back. Under proto_everywhere a table without kProtoJson has its key derived from the declared
  // name, inline_leaf becoming inlineLeaf.
  auto key = [&] {
    if (!*first) out.Raw(",");
    *first = false;
    if (everywhere && !(t.flags & kProtoJson)) out.Quoted(json_detail::ProtoJsonName(FieldName(t, f)));
    else out.Quoted(plain ? FieldName(t, f) : FieldJson(t, f));
    out.Raw(":");
  };
  switch (f.card) {
    case Card::kScalar:
      if (f.kind == Kind::kMessage) {
        if (!always && RecordIsEmpty(out, *FieldMessage(t, f), slot)) return true;
        key();
        return json::WriteRecord(out, *FieldMessage(t, f), slot);
      }
      if (f.kind == Kind::kTime) {
        // A scalar time has no empty case: it is written in every form, even when zero.
        key();
        return WriteTime(out, f, *static_cast<const Time*>(slot));
      }
      // A negative zero counts as zero here, left out like 0, except in the protocol-buffers
      // mapping, which writes every value but the default by its bits: -0 is written.
      if (!always && IsZeroScalar(f.kind, slot, out.form() == JsonForm::kProto)) return true;
      key();
      // `presence` tells bytes set to empty from bytes never set, written as "" and null. The cast
      // holds only while the flag, on a scalar field, is kept to kinds stored as std::string.
      if (f.presence && static_cast<const std::string*>(slot)->empty()) {  // bytes
        out.Raw(PresentEmpty(msg, f) ? "\"\"" : "null");
        return true;
      }
      return WriteValue(out, t, f, f.kind, slot);
    case Card::kOptional: {
      // Records are held by pointer and other optionals in their own holder; either way `v` ends
      // up pointing at the value, or null when it is absent.
      const void* v = f.kind == Kind::kMessage ? *static_cast<void* const*>(slot) : OptionalValue(f.kind, slot);
      if (!v) {
        if (!always) return true;
        key();
        out.Raw("null");
        return true;
      }
      if (f.kind == Kind::kMessage && !always && RecordIsEmpty(out, *FieldMessage(t, f), v)) return true;
      // Optional bytes are a byte slice, not a pointer, in the platform's writer: held but empty
      // counts as empty there (the binary form still keeps the presence).
      if (f.kind == Kind::kBytes && !always && static_cast<const std::string*>(v)->empty()) return true;
      key();
      return WriteValue(out, t, f, f.kind, v);
    }
    case Card::kRepeated:
      if (ListSize(t, f, slot) == 0) {
        if (!always) return true;
        key();
        // Reached only for fields that are always written: a list set to empty is [], one never
        // set is null. Maps below follow the same rule.
        out.Raw(PresentEmpty(msg, f) ? "[]" : "null");
        return true;
      }
      key();
      return WriteList(out, t, f, slot);
    case Card::kMap:
      if (FieldMap(t, f)->size(slot) == 0) {
        if (!always) return true;
        key();
        out.Raw(PresentEmpty(msg, f) ? "{}" : "null");
        return true;
      }
      key();
      return WriteMap(out, t, f, slot);
  }
  return true;
}

// json_order, when the table has one, lists field indexes in writing order: {2,0,1} writes field 2
// first. No braces are written here, which lets an inline record use the same walk.
bool WriteMembers(JsonOut& out, const MessageTable& t, const void* msg, bool* first) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    if (!WriteField(out, t, f, msg, first)) return false;
  }
  return true;
}

}  // namespace

// Writes a list or map without a key. An empty one is [] or {}, never the null WriteField may
// choose. The slot must lie inside its record, as WriteList works back to the holder from it.
bool json::WriteCollection(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.card == Card::kMap) return FieldMap(t, f)->size(slot) ? WriteMap(out, t, f, slot) : (out.Raw("{}"), true);
  return ListSize(t, f, slot) ? WriteList(out, t, f, slot) : (out.Raw("[]"), true);
}

bool json_detail::WriteFieldOf(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* msg,
                               bool* first) {
  return WriteField(out, t, f, msg, first);
}

// Starts with a fresh `first`, so no comma leads, and leaves the braces to the caller.
bool json_detail::WriteMembersOf(JsonOut& out, const MessageTable& t, const void* msg) {
  bool first = true;
  return WriteMembers(out, t, msg, &first);
}

bool json::WriteRecord(JsonOut& out, const MessageTable& t, const void* msg) {
  // A record whose table calls for another form is written again under that form, and the outer
  // form is put back even on failure, so siblings are unaffected. The second call goes on only if
  // FormOf answers a form with that same form. proto_everywhere turns the switch off.
  if (JsonForm outer = out.form(), form = FormOf(t, outer); form != outer && !out.proto_everywhere()) {
    out.set_form(form);
    bool ok = WriteRecord(out, t, msg);
    out.set_form(outer);
    return ok;
  }
  // The order decides who writes: plain hooks win in the plain form, Timestamp has its own text in
  // the protocol-buffers form, and JSON hooks take whatever remains, including a plain write
  // without plain hooks.
  if (out.form() == JsonForm::kPlain && t.plain_hooks) return t.plain_hooks->write(msg, out);
  if (out.form() == JsonForm::kProto && &t == &Timestamp::kTable) return json_detail::WriteProtoTimestamp(out, msg);
  if (t.json_hooks) return t.json_hooks->write(msg, out);
  json::OutputLevel level(out);
  if (!level.ok()) return false;
  out.Raw("{");
  bool first = true;
  if (!WriteMembers(out, t, msg, &first)) return false;
  out.Raw("}");
  return true;
}

namespace {

// The fields a record's members write under one key, as WriteMembers walks them (the members
// of inline records included): the last one found and how many there are.
struct KeyMatch {
  const MessageTable* table = nullptr;
  const FieldInfo* field = nullptr;
  const void* msg = nullptr;
  int count = 0;
};

// Follows the skip, inline and key rules of WriteField and must change along with them, or a path
// would find another field than the one the document shows. It leaves out proto_everywhere, which
// its caller never sets.
void FindKey(const JsonOut& out, const MessageTable& t, const void* msg, std::string_view key, KeyMatch& m) {
  const bool plain = out.form() == JsonForm::kPlain;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    if (f.flags & kJsonNever) continue;
    const void* slot = static_cast<const char*>(msg) + f.offset;
    if (!plain && (f.flags & kJsonInline) && f.kind == Kind::kMessage && !FieldMessage(t, f)->json_hooks) {
      if (f.card == Card::kScalar) {
        FindKey(out, *FieldMessage(t, f), slot, key, m);
        continue;
      }
      if (f.card == Card::kOptional) {
        if (const void* rec = *static_cast<void* const*>(slot)) FindKey(out, *FieldMessage(t, f), rec, key, m);
        continue;
      }
    }
    if (std::string_view(plain ? FieldName(t, f) : FieldJson(t, f)) != key) continue;
    // Keeps the record that directly holds the field, which may be an inlined one, because
    // WriteField adds the field's offset to it.
    m = {&t, &f, msg, m.count + 1};
  }
}

}  // namespace

// Walks `keys` through nested records and writes only the value reached. `used` says how many keys
// that took; the caller looks up the rest in `raw`. For leaf_map, a, name the walk stops at the
// map: `raw` is the whole map and `used` is 1. kNone means the document has no such value,
// kUnknown that this walk cannot tell. Both outputs are set only with kValue.
json::PathValue json::ValueAtPath(const MessageTable& t, const void* msg, std::span<const std::string> keys,
                                  std::string* raw, size_t* used) {
  if (keys.empty() || !msg) return PathValue::kUnknown;
  JsonOut out;
  if (t.flags & kProtoJson) out.set_form(JsonForm::kProto);
  const MessageTable* at = &t;
  const void* held = msg;
  KeyMatch m;  // the field of the step before
  // The value of the last field matched, written alone: the rest of the path is in its text.
  auto value_of_match = [&](size_t steps) {
    bool first = true;
    if (!WriteField(out, *m.table, *m.field, m.msg, &first)) return PathValue::kUnknown;
    if (first) return PathValue::kNone;  // left out as empty
    JsonOut key;
    key.Quoted(keys[steps - 1]);
    // For key name and value "x" the buffer holds "name":"x"; the quoted key is 6 bytes, so the
    // value starts at byte 7.
    raw->assign(out.buf(), key.buf().size() + 1);  // past the key and its colon
    *used = steps;
    return PathValue::kValue;
  };
  for (size_t i = 0;; ++i) {
    // Each record on the way is written by its fields, in the form its file takes inside the
    // document (as WriteRecord does); one written otherwise is written whole.
    const JsonForm holder_form = out.form();
    // The form is settled before the key is looked up, because key names and inlining depend on
    // it.
    out.set_form(FormOf(*at, holder_form));
    if (at->json_hooks || (out.form() == JsonForm::kPlain && at->plain_hooks) ||
        (out.form() == JsonForm::kProto && at == &Timestamp::kTable)) {
      // With hooks the keys are not known from the fields. The outermost record has no field
      // leading to it, so the answer is unknown; deeper down, the field matched in the previous
      // step is written whole. That field belongs to the holder, so the holder's form is restored
      // first.
      if (i == 0) return PathValue::kUnknown;
      out.set_form(holder_form);
      return value_of_match(i);
    }
    KeyMatch found;
    FindKey(out, *at, held, keys[i], found);
    if (found.count == 0) return PathValue::kNone;
    // Two fields under one key, for instance through an inline record, leave it open which one a
    // reader would take.
    if (found.count > 1) return PathValue::kUnknown;
    m = found;
    const FieldInfo& f = *m.field;
    if (i + 1 == keys.size()) return value_of_match(i + 1);
    // A list, a map or a value of another kind: the rest of the path is in its text.
    if (f.kind != Kind::kMessage || (f.card != Card::kScalar && f.card != Card::kOptional)) return value_of_match(i + 1);
    const void* slot = static_cast<const char*>(m.msg) + f.offset;
    if (f.card == Card::kOptional) slot = *static_cast<void* const*>(slot);
    if (!slot) return PathValue::kNone;  // absent, or null: nothing below it
    at = FieldMessage(*m.table, f);
    held = slot;
  }
}

// Returns the first match in table order, so with `fold` an earlier name differing only in case
// wins over a later exact one. Null when nothing matches.
const JsonChoiceMember* json_detail::ChoiceMember(const JsonChoice& c, std::string_view text, bool fold) {
  for (uint16_t i = 0; i < c.member_count; ++i) {
    std::string_view name = c.members[i].text;
    if (name == text || (fold && json::EqualFold(name, text))) return &c.members[i];
  }
  return nullptr;
}

// True for a field that is neither the discriminator nor one of the choice's members.
bool json_detail::ChoiceOther(const JsonChoice& c, const FieldInfo& f) {
  if (f.number == c.discriminator) return false;
  for (uint16_t i = 0; i < c.member_count; ++i)
    if (c.members[i].number == f.number) return false;
  return true;
}

// Writes a record whose discriminator text selects which member holds its configuration: the text
// under c.key, the other held records, then the member under c.config. Refused texts are rejected
// before the shadow form gets its turn, and an unmatched text fails before anything is written.
// The discriminator goes out as stored, even when matched without regard to case.
bool json::WriteChoice(const MessageTable& t, const void* msg, JsonOut& out) {
  const JsonChoice& c = *t.json_choice;
  const std::string& text = At<std::string>(msg, *FindField(t, c.discriminator));
  if (json_detail::Refused(c, text)) return out.Fail(Error(c.refuse_write_error));
  if (c.shadow) return json_detail::WriteShadow(t, msg, out);
  const JsonChoiceMember* m = json_detail::ChoiceMember(c, text, c.flags & kChoiceFoldWrite);
  if (!m) return out.Fail(Error(c.write_error));
  const FieldInfo& f = *FindField(t, m->number);
  out.Raw("{");
  out.Quoted(c.key);
  out.Raw(":");
  out.Quoted(text);
  // The record's other fields (records) stand between the two keys, each written when held.
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& other = t.fields()[t.json_order() ? t.json_order()[i] : i];
    if (!json_detail::ChoiceOther(c, other)) continue;
    // Read as a pointer, so each field ChoiceOther accepts must be a record held by pointer.
    const void* held = At<const void*>(msg, other);
    if (!held) continue;
    out.Raw(",");
    out.Quoted(FieldJson(t, other));
    out.Raw(":");
    if (!json::WriteRecord(out, *FieldMessage(t, other), held)) return false;
  }
  out.Raw(",");
  out.Quoted(c.config);
  out.Raw(":");
  const void* member = At<const void*>(msg, f);
  // The selected member's key is written even when the member is absent, with null, while absent
  // other fields are skipped.
  if (!member) {
    out.Raw("null");
  } else if (!json::WriteRecord(out, *FieldMessage(t, f), member)) {
    return false;
  }
  out.Raw("}");
  return true;
}

Result<std::string> MarshalJSON(const MessageTable& t, const void* msg) {
  JsonOut out;
  if (t.flags & kProtoJson) out.set_form(JsonForm::kProto);
  if (!msg) return std::string("null");
  // The error is dereferenced without a check, so any writer or hook that returns false must have
  // recorded one in `out`.
  if (!json::WriteRecord(out, t, msg)) return std::unexpected(*out.error());
  return std::move(out.buf());
}

Result<std::string> MarshalPlainJSON(const MessageTable& t, const void* msg) {
  JsonOut out;
  out.set_form(JsonForm::kPlain);
  if (!msg) return std::string("null");
  if (!json::WriteRecord(out, t, msg)) return std::unexpected(*out.error());
  return std::move(out.buf());
}

Result<std::string> MarshalProtoJSON(const MessageTable& t, const void* msg) {
  JsonOut out;
  out.set_form(JsonForm::kProto);
  // Keeps nested records in this mapping whatever their own tables ask for, and overrides the
  // flags for inlining, always-written fields, raw JSON and numeric enums.
  out.set_proto_everywhere(true);
  if (!msg) return std::string("null");
  if (!json::WriteRecord(out, t, msg)) return std::unexpected(*out.error());
  return std::move(out.buf());
}

bool json_detail::WriteProtoTimestamp(JsonOut& out, const void* msg) {
  const auto& ts = *static_cast<const Timestamp*>(msg);
  if (auto bad = CheckTimestamp(ts.seconds, ts.nanos)) return out.Fail(*bad);
  Time t;
  t.seconds = ts.seconds;
  auto text = FormatRFC3339Seconds(t);
  if (!text) return out.Fail(text.error());
  std::string s = text->substr(0, text->size() - 1);  // without the Z
  // 0, 3, 6 or 9 digits of fraction, as few as hold the nanoseconds.
  if (ts.nanos % 1000000000 != 0) {
    // Padding to nine digits keeps leading zeros: 5000000 ns is 005000000, cut to .005, and 120000
    // ns is 000120000, cut to .000120. The remainder tests ensure that only zeros are cut.
    std::string frac = fmt::format("{:09}", ts.nanos);
    if (ts.nanos % 1000000 == 0) frac.resize(3);
    else if (ts.nanos % 1000 == 0) frac.resize(6);
    s += "." + frac;
  }
  out.Raw("\"");
  out.Raw(s);
  out.Raw("Z\"");
  return true;
}

}  // namespace tkctl::record
