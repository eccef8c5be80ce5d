/*
 * Gives structured values, durations, scalar wrappers and the empty record their codec tables, and
 * writes and reads the JSON of structured values by hand. Two forms of that JSON exist: the plain
 * one, where a value is simply itself, and the tagged one, which names the set member inside
 * "Kind". Each form has its own set of tables over the same C++ structs and field rows; the refs
 * of a set lead only to its own struct, list and value tables, so nested values keep the form they
 * started in. The hooks recurse through value, struct and list, with reading bounded by a
 * per-thread counter and writing by levels kept on the output.
 */
#include "pkg/runtime/record/wkt.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "utils/json/kind.h"
#include "utils/json/limits.h"
#include "utils/json/json.h"
#include "utils/strings.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace tkctl::record {

namespace {

// Nesting of JSON values read through the hooks below (each level is a C++ frame), within
// the limit every JSON reader keeps; the writers count levels on their output.
constexpr int kMaxJsonDepth = utils::json::kMaxNesting;
// Counts the DepthGuards alive on this thread. It lives outside the readers because each nested
// value is read through a fresh JsonIn, which has no count from its parent.
thread_local int g_depth = 0;

// Holds one level for as long as a value reader's frame lives. The destructor gives the level back
// on failure returns too; otherwise one refused document would leave less depth for the next one
// read on the thread. The guard counts itself before TooDeep is asked, so exactly kMaxJsonDepth
// nested values pass and the next is refused.
struct DepthGuard {
  DepthGuard() { ++g_depth; }
  ~DepthGuard() { --g_depth; }
  bool TooDeep() const { return g_depth > kMaxJsonDepth; }
};

// JSON has no spelling for NaN or the infinities, so these fail before anything is appended to the
// buffer.
bool WriteNumber(JsonOut& out, double v) {
  if (std::isnan(v) || std::isinf(v))
    return out.Fail(Error(fmt::format("json: unsupported value: {}", utils::json::FormatFloat64(v))));
  utils::json::AppendFloat64(out.buf(), v);
  return true;
}

// The whole text has to be consumed: "1.5x" stops at the x and is refused, as are an empty text
// and one out of range such as "1e999". The raw text goes into the message with invalid UTF-8
// escaped, so the error stays printable.
Result<double> ReadNumber(std::string_view raw) {
  double d = 0;
  auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), d);
  if (ec != std::errc() || p != raw.data() + raw.size())
    return utils::Failf("json: cannot read number {} as a double", utils::json::EscapeInvalidUtf8(raw));
  return d;
}

// ----- plain JSON: the value itself ----------------------------------------------------------

bool PlainValueWrite(const void* msg, JsonOut& out);
// Value, struct and list call each other in a ring, so the functions are declared before the first
// body.
bool PlainValueRead(void* msg, JsonIn& in);
bool PlainStructWrite(const void* msg, JsonOut& out);
bool PlainStructRead(void* msg, JsonIn& in);
bool PlainListWrite(const void* msg, JsonOut& out);
bool PlainListRead(void* msg, JsonIn& in);

// The first member found set is written, tested in the order below, and the rest are ignored.
// Scalars take no output level; only the struct and list writers do, since only they open a
// bracket.
bool PlainValueWrite(const void* msg, JsonOut& out) {
  const auto& v = *static_cast<const Value*>(msg);
  if (v.number_value) return WriteNumber(out, *v.number_value);
  if (v.string_value) {
    out.Quoted(*v.string_value);
    return true;
  }
  if (v.bool_value) {
    out.Raw(*v.bool_value ? "true" : "false");
    return true;
  }
  if (v.struct_value) return PlainStructWrite(v.struct_value.get(), out);
  if (v.list_value) return PlainListWrite(v.list_value.get(), out);
  out.Raw("null");  // the null member, or no member at all
  return true;
}

// Reads any JSON value into the one member that fits it. This is the only plain reader that takes
// a DepthGuard, and struct and list contents all pass through it, so [[1]] read as a value holds
// three guards at its deepest: the outer list, the inner list and the number.
bool PlainValueRead(void* msg, JsonIn& in) {
  DepthGuard depth;
  if (depth.TooDeep()) return in.Fail(Error("json: exceeded max depth"));
  auto& v = *static_cast<Value*>(msg);
  // Clears whatever member was set before, so that exactly one is set after a successful read.
  v = Value();
  std::string_view raw = in.raw();
  // The first byte alone picks the member, and for n, t and f the rest of the word is not looked
  // at, so raw has to be one well-formed JSON value already. An empty text is mapped to a space,
  // which falls to the default case and fails there as a number.
  switch (raw.empty() ? ' ' : raw[0]) {
    case 'n': v.null_value = NullValue::NULL_VALUE; return true;
    case 't': v.bool_value = true; return true;
    case 'f': v.bool_value = false; return true;
    case '"': {
      auto s = in.Text();
      if (!s) return in.Fail(s.error());
      v.string_value = std::move(*s);
      return true;
    }
    case '{': {
      // The nested reader keeps its own error, so a failure has to be copied to the outer reader
      // or the caller would not see it. The struct is put in place before it is read; after a
      // failure the value may hold a partly filled one.
      JsonIn sub(raw);
      if (!PlainStructRead(&v.struct_value.emplace(), sub)) return in.Fail(*sub.error());
      return true;
    }
    case '[': {
      JsonIn sub(raw);
      if (!PlainListRead(&v.list_value.emplace(), sub)) return in.Fail(*sub.error());
      return true;
    }
    default: {
      auto d = ReadNumber(raw);
      if (!d) return in.Fail(d.error());
      v.number_value = *d;
      return true;
    }
  }
}

// Returns false as soon as the level or a nested value fails, leaving the text written so far
// without its closing brace; callers must not use the output then.
bool PlainStructWrite(const void* msg, JsonOut& out) {
  const auto& s = *static_cast<const Struct*>(msg);
  json::OutputLevel level(out);
  if (!level.ok()) return false;
  out.Raw("{");
  bool first = true;
  for (const auto& [key, value] : s.fields) {  // keys in byte order
    if (!first) out.Raw(",");
    first = false;
    out.Quoted(key);
    out.Raw(":");
    // The map holds pointers. An entry with a null pointer is written as null, the same text that
    // a Value with no member set gives.
    if (!value) out.Raw("null");
    else if (!PlainValueWrite(value.get(), out)) return false;
  }
  out.Raw("}");
  return true;
}

// Replaces the whole map: old entries are dropped first, and a JSON null leaves it empty. On a
// failure the members read before it stay in the map.
bool PlainStructRead(void* msg, JsonIn& in) {
  auto& s = *static_cast<Struct*>(msg);
  s.fields.clear();
  if (in.IsNull()) return true;
  if (in.raw().empty() || in.raw()[0] != '{')
    return in.Fail(Error(fmt::format("json: cannot read a JSON {} as a structured object", utils::json::KindName(in.raw()))));
  auto members = json::Members(in.raw());
  if (!members) return in.Fail(members.error());
  // Each member is read into a fresh Value and then assigned, so {"a":1,"a":2} ends with the
  // single entry a = 2 and nothing of the first value remains. A null member still makes an entry,
  // with null_value set.
  for (auto& [key, raw] : *members) {  // a repeated key: the later value wins
    JsonIn sub(raw);
    Value v;
    if (!PlainValueRead(&v, sub)) return in.Fail(*sub.error());
    s.fields[key] = std::move(v);
  }
  return true;
}

// Follows the same failure rule as the struct writer: false means the text is incomplete.
bool PlainListWrite(const void* msg, JsonOut& out) {
  const auto& l = *static_cast<const ListValue*>(msg);
  json::OutputLevel level(out);
  if (!level.ok()) return false;
  out.Raw("[");
  for (size_t i = 0; i < l.values.size(); ++i) {
    if (i) out.Raw(",");
    if (!PlainValueWrite(&l.values[i], out)) return false;
  }
  out.Raw("]");
  return true;
}

// Replaces the old elements; a JSON null gives an empty list, and any other text that does not
// open with a bracket is refused.
bool PlainListRead(void* msg, JsonIn& in) {
  auto& l = *static_cast<ListValue*>(msg);
  l.values.clear();
  if (in.IsNull()) return true;
  if (in.raw().empty() || in.raw()[0] != '[')
    return in.Fail(Error(fmt::format("json: cannot read a JSON {} as a list of values", utils::json::KindName(in.raw()))));
  auto elems = json::Elements(in.raw());
  if (!elems) return in.Fail(elems.error());
  l.values.reserve(elems->size());
  for (auto raw : *elems) {
    JsonIn sub(raw);
    // The element is appended first and read in place, which saves a move; after a failure the
    // list therefore ends with the element that could not be read.
    if (!PlainValueRead(&l.values.emplace_back(), sub)) return in.Fail(*sub.error());
  }
  return true;
}

// ----- tagged JSON of Value: {"Kind": null | {"<member>": value}} ---------------------------

bool TaggedValueWrite(const void* msg, JsonOut& out) {
  // {"Kind":{"<member>": ...}}: two levels around the member's value.
  json::OutputLevel outer(out), inner(out);
  if (!outer.ok() || !inner.ok()) return false;
  const auto& v = *static_cast<const Value*>(msg);
  // Opens both objects up to the member's value and leaves them open; the "}}" after the chain
  // closes them. With number_value 1.5 the result is {"Kind":{"number_value":1.5}}.
  auto member = [&](const char* key) {
    out.Raw("{\"Kind\":{\"");
    out.Raw(key);
    out.Raw("\":");
  };
  bool ok = true;
  if (v.null_value) {
    // A member at its zero is written without its name, so this branch emits the complete text and
    // returns before member() opens anything. The number, string and bool branches do the same for
    // 0, an empty string and false.
    if (*v.null_value == NullValue::NULL_VALUE) return out.Raw("{\"Kind\":{}}"), true;
    member("null_value");
    out.Raw(std::to_string(static_cast<int32_t>(*v.null_value)));
  } else if (v.number_value) {
    if (*v.number_value == 0) return out.Raw("{\"Kind\":{}}"), true;
    member("number_value");
    ok = WriteNumber(out, *v.number_value);
  } else if (v.string_value) {
    if (v.string_value->empty()) return out.Raw("{\"Kind\":{}}"), true;
    member("string_value");
    out.Quoted(*v.string_value);
  } else if (v.bool_value) {
    if (!*v.bool_value) return out.Raw("{\"Kind\":{}}"), true;
    member("bool_value");
    out.Raw("true");
  } else if (v.struct_value) {
    // Struct and list members are named even when they are empty, unlike the scalars above. Going
    // through the tagged table keeps the values inside them in the tagged form as well.
    member("struct_value");
    ok = json::WriteRecord(out, Struct::kTaggedTable, v.struct_value.get());
  } else if (v.list_value) {
    member("list_value");
    ok = json::WriteRecord(out, ListValue::kTaggedTable, v.list_value.get());
  } else {
    out.Raw("{\"Kind\":null}");
    return true;
  }
  // The braces are added even after a failed member, so ok, not the look of the text, tells
  // whether the output is usable.
  out.Raw("}}");
  return ok;
}

// Reads what the writer above gives: the member named inside "Kind" is set; "Kind" null leaves
// no member set; an empty object (a member at its zero, which one can't be told) sets the null
// member, which is written the same way.
bool TaggedValueRead(void* msg, JsonIn& in) {
  // Shares its counter with the plain readers. Values nested in a struct or list come back here
  // through the tagged tables while this guard is still held, so the count grows with the nesting.
  DepthGuard depth;
  if (depth.TooDeep()) return in.Fail(Error("json: exceeded max depth"));
  auto& v = *static_cast<Value*>(msg);
  // Null leaves the value as it was, whereas PlainValueRead turns null into a set null_value.
  if (in.IsNull()) return true;
  if (in.raw().empty() || in.raw()[0] != '{')
    return in.Fail(Error(fmt::format("json: cannot unmarshal {} into Go value of type Value", utils::json::KindName(in.raw()))));
  auto members = json::Members(in.raw());
  if (!members) return in.Fail(members.error());
  for (auto& [key, kind] : *members) {
    // The outer key is matched without regard to case and other keys are skipped. The member names
    // further down have to match exactly, and unknown ones are ignored.
    if (!utils::EqualFold(key, "Kind")) continue;
    // Done for every "Kind" met, so when the key is repeated the last one replaces the earlier
    // ones entirely. An object with no "Kind" at all leaves the value untouched.
    v = Value();
    if (kind == "null") continue;
    if (kind.empty() || kind[0] != '{')
      return in.Fail(Error(fmt::format("json: cannot unmarshal {} into Go struct field Value.Kind", utils::json::KindName(kind))));
    auto inner = json::Members(kind);
    if (!inner) return in.Fail(inner.error());
    if (inner->empty()) v.null_value = NullValue::NULL_VALUE;  // written so: a member at its zero
    for (auto& [name, raw] : *inner) {
      // Stays at its success state for members read in place, which return their errors directly;
      // only the struct and list branches assign it, and the check at the end of the loop body
      // serves them.
      Result<void> r;
      if (name == "null_value") {
        // The enum travels as a number and any int32 is accepted, not just 0, matching the writer,
        // which prints other values as they are. A quoted name or a fraction such as 1.0 is
        // refused because the whole text must parse as an integer.
        int32_t n = 0;
        auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), n);
        if (ec != std::errc() || p != raw.data() + raw.size())
          return in.Fail(Error(fmt::format("json: cannot unmarshal {} into Go struct field Value.Kind.null_value", utils::json::KindName(raw))));
        v.null_value = static_cast<NullValue>(n);
      } else if (name == "number_value") {
        auto d = ReadNumber(raw);
        if (!d) return in.Fail(d.error());
        v.number_value = *d;
      } else if (name == "string_value") {
        auto s = json::Unquote(raw);
        if (!s) return in.Fail(s.error());
        v.string_value = std::move(*s);
      } else if (name == "bool_value") {
        // Only the two exact words pass, so the comparison below can treat everything that is not
        // "true" as false.
        if (raw != "true" && raw != "false")
          return in.Fail(Error(fmt::format("json: cannot unmarshal {} into Go struct field Value.Kind.bool_value", utils::json::KindName(raw))));
        v.bool_value = raw == "true";
      } else if (name == "struct_value") {
        // The new struct is set as the member before it is read, so it remains set, perhaps partly
        // filled, when the read fails.
        r = json::ReadRecord(Struct::kTaggedTable, &v.struct_value.emplace(), raw);
      } else if (name == "list_value") {
        r = json::ReadRecord(ListValue::kTaggedTable, &v.list_value.emplace(), raw);
      }
      if (!r) return in.Fail(r.error());
    }
  }
  return true;
}

// ----- tables ---------------------------------------------------------------------------------

const JsonHooks kPlainValueHooks = {PlainValueWrite, PlainValueRead, nullptr};
const JsonHooks kPlainStructHooks = {PlainStructWrite, PlainStructRead, nullptr};
const JsonHooks kPlainListHooks = {PlainListWrite, PlainListRead, nullptr};
// Only Value needs hooks in the tagged form. The tagged struct and list tables have none and leave
// their JSON to the general record code, which reaches these functions for each value they hold.
const JsonHooks kTaggedValueHooks = {TaggedValueWrite, TaggedValueRead, nullptr};

using StructMap = std::map<std::string, Ptr<Value>>;

const EnumValue kNullValues[] = {{0, "NULL_VALUE"}};
// Index paths give a message's position within its own file, so kPath0 can serve several tables
// from different files. The entry's path has two steps: message 0, then the first message nested
// in it. The last number of a MessageTable is the length of its path, 2 for the entries and 1 for
// the others.
const int32_t kPath0[] = {0};
const int32_t kPath1[] = {1};
const int32_t kPath2[] = {2};
const int32_t kEntryPath[] = {0, 0};
// Dense maps are indexed by field number. The fields here are numbered from 1 without gaps and
// their rows stand in that order, so each entry equals its index; index 0 is no field number.
const uint8_t kDense1[] = {0, 1};
const uint8_t kDense6[] = {0, 1, 2, 3, 4, 5, 6};
// The plain tables serve the standard files alone and read by their wire rules; the tagged ones
// and the records every family shares read by the rules of the record that holds them.
constexpr uint32_t kStdWire = kStandardCodec | kStandardWire | kCheckUtf8;
constexpr uint32_t kShared = kStandardCodec | kInheritWire;

// The texts of the rows below.
constexpr char kStrings[] =
    "null_value\0NullValue\0number_value\0NumberValue\0string_value\0StringValue\0bool_value\0BoolValue\0"
    "struct_value\0StructValue\0list_value\0ListValue\0key\0Key\0value\0fields\0Fields\0values\0Values\0"
    "seconds\0Seconds\0nanos\0Nanos\0"
    // The tables' names: full, in error texts, %T-style.
    "google.protobuf.Struct.FieldsEntry\0FieldsEntry\0*structpb.Struct_FieldsEntry\0"
    "google.protobuf.Duration\0Duration\0*durationpb.Duration\0"
    "google.protobuf.DoubleValue\0DoubleValue\0*wrapperspb.DoubleValue\0"
    "google.protobuf.FloatValue\0FloatValue\0*wrapperspb.FloatValue\0"
    "google.protobuf.Int64Value\0Int64Value\0*wrapperspb.Int64Value\0"
    "google.protobuf.UInt64Value\0UInt64Value\0*wrapperspb.UInt64Value\0"
    "google.protobuf.Int32Value\0Int32Value\0*wrapperspb.Int32Value\0"
    "google.protobuf.UInt32Value\0UInt32Value\0*wrapperspb.UInt32Value\0"
    "google.protobuf.BoolValue\0BoolValue\0*wrapperspb.BoolValue\0"
    "google.protobuf.StringValue\0StringValue\0*wrapperspb.StringValue\0"
    "google.protobuf.BytesValue\0BytesValue\0*wrapperspb.BytesValue\0"
    "google.protobuf.Empty\0Empty\0*emptypb.Empty\0"
    "google.protobuf.Struct\0Struct\0*structpb.Struct\0"
    "google.protobuf.Value\0Value\0*structpb.Value\0"
    "google.protobuf.ListValue\0*structpb.ListValue";
// Resolved while compiling, so a row carries a 32-bit number rather than a pointer. A text used in
// a row or table name has to be present in kStrings.
consteval uint32_t S(std::string_view s) { return StringAt(kStrings, s); }

// The source of one hand-written table: its rows, refs, dense map and index path (these tables
// keep their rows apart, each its own run).
constexpr TableSource Source(const FieldInfo* fields, const FieldRef* refs, const uint8_t* dense, const int32_t* path) {
  return {kStrings, refs, fields, dense, nullptr, path, nullptr, nullptr};
}

// What the rows refer to, for the plain JSON form's tables and for the tagged ones (the same
// indexes in both).
enum : uint16_t { kRefNone, kRefNull, kRefStruct, kRefList, kRefValue, kRefEntry, kRefValues };
// The refs need the addresses of the entry tables, while those tables reach the refs through their
// sources. Declaring them first breaks the circle; extern is needed because a plain const
// declaration here would be a definition.
extern const MessageTable kEntry;
extern const MessageTable kTaggedEntry;
// The rows must stand in the order of the enum above, since a field row stores only the index:
// kRefStruct is 2 and picks the third row. Building both arrays from one macro keeps their indexes
// the same, which lets the two forms share field rows.
#define TK_STRUCT_REFS(STRUCT_TABLE, LIST_TABLE, VALUE_TABLE, ENTRY_TABLE)                                \
  {{nullptr, nullptr, {nullptr}},                                                                        \
   {nullptr, &NullValue_table, {nullptr}},                                                               \
   {&STRUCT_TABLE, nullptr, {nullptr}},                                                                  \
   {&LIST_TABLE, nullptr, {nullptr}},                                                                    \
   {&VALUE_TABLE, nullptr, {nullptr}},                                                                   \
   {&ENTRY_TABLE, nullptr, {&MapOpsFor<StructMap>::kOps}},                                               \
   {&VALUE_TABLE, nullptr, {.list = &ListOpsFor<Value>::kOps}}}
const FieldRef kRefs[] = TK_STRUCT_REFS(Struct::kTable, ListValue::kTable, Value::kTable, kEntry);
const FieldRef kTaggedRefs[] =
    TK_STRUCT_REFS(Struct::kTaggedTable, ListValue::kTaggedTable, Value::kTaggedTable, kTaggedEntry);
#undef TK_STRUCT_REFS

// Value: one oneof group of six members.
const FieldInfo kValueFields[] = {
    {1, Kind::kEnum, Card::kOptional, 1, kProto3Optional, offsetof(Value, null_value), S("null_value"),
     S("null_value"), S("NullValue"), S(""), kRefNull},
    {2, Kind::kDouble, Card::kOptional, 1, kProto3Optional, offsetof(Value, number_value), S("number_value"),
     S("number_value"), S("NumberValue"), S(""), kRefNone},
    {3, Kind::kString, Card::kOptional, 1, kProto3Optional, offsetof(Value, string_value), S("string_value"),
     S("string_value"), S("StringValue"), S(""), kRefNone},
    {4, Kind::kBool, Card::kOptional, 1, kProto3Optional, offsetof(Value, bool_value), S("bool_value"),
     S("bool_value"), S("BoolValue"), S(""), kRefNone},
    {5, Kind::kMessage, Card::kOptional, 1, 0, offsetof(Value, struct_value), S("struct_value"), S("struct_value"),
     S("StructValue"), S(""), kRefStruct},
    {6, Kind::kMessage, Card::kOptional, 1, 0, offsetof(Value, list_value), S("list_value"), S("list_value"),
     S("ListValue"), S(""), kRefList},
};

// Both offsets are 0 and the entry tables carry no ops, as no struct stands for an entry here: the
// pairs live in the StructMap, and the map ops in the kRefEntry row handle them.
const FieldInfo kEntryFields[] = {
    {1, Kind::kString, Card::kScalar, 0, 0, 0, S("key"), S("key"), S("Key"), S(""), kRefNone},
    {2, Kind::kMessage, Card::kOptional, 0, 0, 0, S("value"), S("value"), S("Value"), S(""), kRefValue},
};
const TableSource kEntrySource = Source(kEntryFields, kRefs, nullptr, kEntryPath);
const TableSource kTaggedEntrySource = Source(kEntryFields, kTaggedRefs, nullptr, kEntryPath);
// Entries have no dense map, so the column where the other tables repeat their field count is 0.
// The two entry tables differ in their refs and in their wire flags.
const MessageTable kEntry = {&kEntrySource, S("google.protobuf.Struct.FieldsEntry"), S("FieldsEntry"),
                             S("*structpb.Struct_FieldsEntry"), 0, 2, 0, 0, kNumberOrder, kStdWire | kMapEntry,
                             nullptr, nullptr, 0, 2};
const MessageTable kTaggedEntry = {&kTaggedEntrySource, S("google.protobuf.Struct.FieldsEntry"), S("FieldsEntry"),
                                   S("*structpb.Struct_FieldsEntry"), 0, 2, 0, 0, kNumberOrder, kShared | kMapEntry,
                                   nullptr, nullptr, 0, 2};

// Used by both struct tables. The index kRefEntry leads to kEntry or kTaggedEntry depending on
// which refs the source carries.
const FieldInfo kStructFields[] = {
    {1, Kind::kMessage, Card::kMap, 0, 0, offsetof(Struct, fields), S("fields"), S("fields"), S("Fields"), S(""),
     kRefEntry},
};
const FieldInfo kListFields[] = {
    {1, Kind::kMessage, Card::kRepeated, 0, 0, offsetof(ListValue, values), S("values"), S("values"), S("Values"),
     S(""), kRefValues},
};

// Both rows use kRefNone, the all-null row, so it makes no difference that the source below is
// given the plain refs.
const FieldInfo kDurationFields[] = {
    {1, Kind::kInt64, Card::kScalar, 0, 0, offsetof(Duration, seconds), S("seconds"), S("seconds"), S("Seconds"),
     S(""), kRefNone},
    {2, Kind::kInt32, Card::kScalar, 0, 0, offsetof(Duration, nanos), S("nanos"), S("nanos"), S("Nanos"), S(""),
     kRefNone},
};
const uint8_t kDense2[] = {0, 1, 2};
const TableSource kDurationSource = Source(kDurationFields, kRefs, kDense2, kPath0);
// With no fields there are neither rows nor a dense map; the zero counts in Empty::kTable must
// agree with that.
const TableSource kEmptySource = Source(nullptr, kRefs, nullptr, kPath0);
const TableSource kStructSource = Source(kStructFields, kRefs, kDense1, kPath0);
const TableSource kTaggedStructSource = Source(kStructFields, kTaggedRefs, kDense1, kPath0);
// Value and ListValue are messages 1 and 2 of the file in which Struct is message 0, hence kPath1
// and kPath2.
const TableSource kValueSource = Source(kValueFields, kRefs, kDense6, kPath1);
const TableSource kTaggedValueSource = Source(kValueFields, kTaggedRefs, kDense6, kPath1);
const TableSource kListSource = Source(kListFields, kRefs, kDense1, kPath2);
const TableSource kTaggedListSource = Source(kListFields, kTaggedRefs, kDense1, kPath2);

}  // namespace

// Stands outside the two JSON forms: a single table with no hooks serves it, and kShared makes it
// follow the wire rules of the record that holds it.
const MessageTable Duration::kTable = {&kDurationSource, S("google.protobuf.Duration"), S("Duration"),
                                       S("*durationpb.Duration"), 0, 2, 2, 0, kNumberOrder, kShared,
                                       &OpsFor<Duration>::kOps, nullptr, 0, 1};

// The wrappers, messages 0 to 8 of their file, each with the one field `value` (number 1).
#define TK_WRAPPER(NAME, KIND, INDEX)                                                                      \
  namespace {                                                                                              \
  const FieldInfo k##NAME##Fields[] = {{1, Kind::KIND, Card::kScalar, 0, 0, offsetof(NAME, value), S("value"), \
                                        S("value"), S("Value"), S(""), kRefNone}};                           \
  const int32_t k##NAME##Path[] = {INDEX};                                                                 \
  const TableSource k##NAME##Source = Source(k##NAME##Fields, kRefs, kDense1, k##NAME##Path);             \
  }                                                                                                        \
  const MessageTable NAME::kTable = {&k##NAME##Source, S("google.protobuf." #NAME), S(#NAME),               \
                                     S("*wrapperspb." #NAME), 0, 1, 1, 0, kNumberOrder, kShared,             \
                                     &OpsFor<NAME>::kOps, nullptr, 0, 1};
// Each use reopens the unnamed namespace for its rows, path and source, then defines the table
// outside it, because the static member belongs to the named one. The name literals are joined
// while compiling, "google.protobuf." and "DoubleValue" into one text, so a new wrapper also needs
// its three names in kStrings. The last argument is the message's index in its file.
TK_WRAPPER(DoubleValue, kDouble, 0)
TK_WRAPPER(FloatValue, kFloat, 1)
TK_WRAPPER(Int64Value, kInt64, 2)
TK_WRAPPER(UInt64Value, kUint64, 3)
TK_WRAPPER(Int32Value, kInt32, 4)
TK_WRAPPER(UInt32Value, kUint32, 5)
TK_WRAPPER(BoolValue, kBool, 6)
TK_WRAPPER(StringValue, kString, 7)
TK_WRAPPER(BytesValue, kBytes, 8)
#undef TK_WRAPPER

const EnumTable NullValue_table = {"google.protobuf.NullValue", kNullValues, 1, kEnumJsonNumber, nullptr,
                                   kPath0, 1, nullptr};

const MessageTable Empty::kTable = {&kEmptySource, S("google.protobuf.Empty"), S("Empty"), S("*emptypb.Empty"), 0,
                                    0, 0, 0, kNumberOrder, kShared, &OpsFor<Empty>::kOps, nullptr, 0, 1};

// The plain JSON form's tables and the tagged ones share their rows; their refs differ.
const MessageTable Struct::kTable = {&kStructSource, S("google.protobuf.Struct"), S("Struct"), S("*structpb.Struct"),
                                     0, 1, 1, 0, kNumberOrder, kStdWire, &OpsFor<Struct>::kOps, &kPlainStructHooks, 0, 1};
// Has no hooks, so its JSON is that of an ordinary record with a "fields" map; the tagged refs
// carry the form on to the values in it.
const MessageTable Struct::kTaggedTable = {&kTaggedStructSource, S("google.protobuf.Struct"), S("Struct"),
                                           S("*structpb.Struct"), 0, 1, 1, 0, kNumberOrder, kShared,
                                           &OpsFor<Struct>::kOps, nullptr, 0, 1};
// Alone in carrying kJsonNullIsValue, in step with PlainValueRead, which stores a JSON null as a
// set null_value instead of leaving the value without a member.
const MessageTable Value::kTable = {&kValueSource, S("google.protobuf.Value"), S("Value"), S("*structpb.Value"), 0,
                                    6, 6, 0, kNumberOrder, kStdWire | kJsonNullIsValue, &OpsFor<Value>::kOps,
                                    &kPlainValueHooks, 0, 1};
// Shares the ops of the plain table because both describe the same C++ struct; what differs is the
// refs, the wire flags and the JSON hooks.
const MessageTable Value::kTaggedTable = {&kTaggedValueSource, S("google.protobuf.Value"), S("Value"),
                                          S("*structpb.Value"), 0, 6, 6, 0, kNumberOrder, kShared,
                                          &OpsFor<Value>::kOps, &kTaggedValueHooks, 0, 1};
const MessageTable ListValue::kTable = {&kListSource, S("google.protobuf.ListValue"), S("ListValue"),
                                        S("*structpb.ListValue"), 0, 1, 1, 0, kNumberOrder, kStdWire,
                                        &OpsFor<ListValue>::kOps, &kPlainListHooks, 0, 1};
// Also without hooks: the list is written as a record, and only its elements use the tagged hooks,
// through the kRefValues row of the tagged refs.
const MessageTable ListValue::kTaggedTable = {&kTaggedListSource, S("google.protobuf.ListValue"), S("ListValue"),
                                              S("*structpb.ListValue"), 0, 1, 1, 0, kNumberOrder, kShared,
                                              &OpsFor<ListValue>::kOps, nullptr, 0, 1};

}  // namespace tkctl::record
