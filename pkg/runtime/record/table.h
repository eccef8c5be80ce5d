// The record tables: what the generator (tools/protoc-gen-tkrec) prints for every record, enum
// and schema file, and what the one engine of this module walks for every form of a record.
// Tables are constant data: no constructor runs at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::record {

struct MessageTable;
struct EnumTable;
struct FileTable;
class JsonOut;
class JsonIn;

// The value kind of a field (of each element for lists, of the value for maps).
enum class Kind : uint8_t {
  kBool,
  kInt32,
  kSint32,
  kUint32,
  kInt64,
  kSint64,
  kUint64,
  kFixed32,
  kSfixed32,
  kFixed64,
  kSfixed64,
  kFloat,
  kDouble,
  kEnum,     // held as int32_t (lists: std::vector<int32_t>)
  kString,   // std::string
  kBytes,    // std::string
  kMessage,  // a record (see Card)
  kTime,     // record::Time
};

// How a field is held.
enum class Card : uint8_t {
  kScalar,    // plain member: T (string, number, bool, enum, inline record, inline time)
  kOptional,  // Ptr<T> for records, std::optional<T> for times and proto3 optional scalars
  kRepeated,  // std::vector<T> (enums: std::vector<int32_t>)
  kMap,       // std::map<K, V>
};

// Field flags.
enum FieldFlag : uint32_t {
  kPacked = 1u << 0,        // repeated scalar written packed
  kJsonAlways = 1u << 1,    // written even when empty
  kJsonNever = 1u << 2,     // neither written nor read
  kJsonInline = 1u << 3,    // record whose keys stand in the holder's object
  kEmbedded = 1u << 4,      // unnamed member: no getter, columns spread
  kIdV2 = 1u << 5,          // hash-id text
  kIdBare = 1u << 6,        // number written as hash-id text
  kDuration = 1u << 7,      // nanoseconds
  kRawJson = 1u << 8,       // bytes that are a JSON value
  kSecretHidden = 1u << 9,  // left out of String()
  kSecretMasked = 1u << 10, // masked in String()
  kUseZero = 1u << 11,
  kNotNull = 1u << 12,
  kPk = 1u << 13,
  kUnique = 1u << 14,
  kSoftDelete = 1u << 15,
  kArray = 1u << 16,
  kNoColumn = 1u << 17,
  kK8sTime = 1u << 18,      // whole seconds in JSON, zero written as null
  kProto3Optional = 1u << 19,  // present or absent (std::optional / Ptr), written when present
  kApiReadOnly = 1u << 20,     // presented as read-only by the API description (no effect here)
  kYamlKey = 1u << 21,         // the YAML key follows the JSON key's terminating NUL (YamlKey)
  kYamlInline = 1u << 22,      // record whose YAML keys stand in the holder's mapping
  kBinaryAlways = 1u << 23,    // plain scalar written in the binary form even when zero/empty
  kNullEntries = 1u << 29,     // list of records that tells a null entry from an empty one (NullEntries)
  kSecretKeys = 1u << 30,      // structured value whose members under these keys are secret (SecretKeys)
  kMapValueInline = 1u << 28,  // map of records whose values are never null (empty when read without one)
  kArrayLiteral = 1u << 31,    // array column written as a database array literal of texts
  kColumnDefault = 1u << 24,   // the column's default follows the column name's NUL (ColumnDefault)
  kColumnType = 1u << 25,      // the column's declared type follows the name (and default) (ColumnType)
  kColumnTagPg = 1u << 26,     // the column is declared in the pg tag family
  kColumnTagSql = 1u << 27,    // ... and in the sql family too (neither flag: sql alone)
};

// Type-erased operations on a map member std::map<K, V>.
struct MapOps {
  size_t (*size)(const void* map);
  void (*clear)(void* map);
  // Calls fn(ctx, &key, &value) for each entry in key order.
  void (*each)(const void* map, void* ctx, void (*fn)(void* ctx, const void* key, const void* value));
  // A fresh key and value, decoded into and then moved into the map (replacing an equal key).
  void* (*new_key)();
  void* (*new_value)();
  void (*free_key)(void* key);
  void (*free_value)(void* value);
  void (*insert)(void* map, void* key, void* value);
  // Copies every entry of src into dst, replacing equal keys (merge).
  void (*merge)(void* dst, const void* src);
};

// An operation of MessageOps::run.
enum class RecordOp : uint8_t { kCreate, kDestroy, kReset, kCopy, kClone };

// The one function that does every operation on a record type T: kCreate returns a new
// record and kClone a new copy of src (a Ptr's copy); kDestroy, kReset and kCopy (msg = src)
// return null.
using RecordRun = void* (*)(RecordOp op, void* msg, const void* src);

// Type-erased operations on one record type T: one function that does them all, so that a
// record type costs the loader one address instead of one per operation. A table gives them
// as a value (MessageTable::ops()) that reads like the pointer it once was: `t.ops()->create()`,
// and false (no run) for a map entry.
struct MessageOps {
  RecordRun run;
  size_t size;  // sizeof(T): the elements of a list lie this far apart (a vector is contiguous)

  void* create() const { return run(RecordOp::kCreate, nullptr, nullptr); }
  void destroy(void* msg) const { run(RecordOp::kDestroy, msg, nullptr); }
  void reset(void* msg) const { run(RecordOp::kReset, msg, nullptr); }
  void copy(void* dst, const void* src) const { run(RecordOp::kCopy, dst, src); }

  const MessageOps* operator->() const { return this; }
  explicit operator bool() const { return run != nullptr; }
  bool operator==(std::nullptr_t) const { return run == nullptr; }
  bool operator==(const MessageOps&) const = default;
};

// An operation of ListOps::run.
enum class ListOp : uint8_t { kSize, kAt, kPush, kClear, kReserve };

// Type-erased operations on a list member std::vector<T> of records. Kept apart from
// MessageOps so that only the record types some list holds pay for instantiating them; one
// function, as for MessageOps.
struct ListOps {
  // kSize sets *count; kAt (element n) and kPush return the element; kReserve makes room for
  // n elements; kClear and kReserve return null.
  void* (*run)(ListOp op, void* list, size_t n, size_t* count);

  size_t size(const void* list) const {
    size_t count = 0;
    run(ListOp::kSize, const_cast<void*>(list), 0, &count);
    return count;
  }
  void* at(void* list, size_t i) const { return run(ListOp::kAt, list, i, nullptr); }
  void* push(void* list) const { return run(ListOp::kPush, list, 0, nullptr); }
  void clear(void* list) const { run(ListOp::kClear, list, 0, nullptr); }
  // Room for n elements, made before a reader that knows the count pushes them: a list of
  // large records grown one element at a time moves every element it holds at each growth.
  void reserve(void* list, size_t n) const { run(ListOp::kReserve, list, n, nullptr); }
};

// What the fields of one record refer to: the tables and operations their values need. Rows
// name an entry by index (FieldInfo::ref; entry 0 refers to nothing), so that the rows
// themselves hold no address: they are then constant data that the loader never writes. The
// generator prints one such array per source, each distinct entry once.
struct FieldRef {
  const MessageTable* message; // kMessage: the record's table; kMap: the entry's table
  const EnumTable* enumeration;
  union {
    const MapOps* map;         // kMap only
    const ListOps* list;       // kMessage kList only (entries set it as {.list = ...})
  };
};

// One field of a record. Its texts are offsets into the record table's strings (each text
// ends with a NUL) and what it refers to is an index into the table's refs: read them with
// FieldName, FieldJson, FieldMember, FieldColumn, FieldMessage, FieldEnum, FieldMap and
// FieldList.
struct FieldInfo {
  uint32_t number;
  Kind kind;
  Card card;
  uint16_t oneof;              // 1 + index of the oneof group the field belongs to; 0: none
  uint32_t flags;
  uint32_t offset;             // of the member in the record
  uint32_t name_at;            // declared name (text form, descriptor)
  uint32_t json_at;            // JSON key
  uint32_t member_at;          // member name (error texts, getters)
  uint32_t column_at;          // column name ("" when not stored)
  uint16_t ref;                // index into the table's refs (0: none)
  // Lists, maps and bytes whose JSON form tells absent (null) from present and empty ([], {},
  // ""): 1 + index of the field's bit in the record's presence bits (0: not tracked), and the
  // offset of those bits (an array of uint32_t) in the record. The bit is kept only while the
  // value is empty: a list with elements is present whatever its bit says.
  uint16_t presence = 0;
  uint32_t presence_offset = 0;
};
static_assert(sizeof(FieldInfo) == 40, "a field row holds no address and stays small");

// Refs of a table whose fields refer to nothing.
inline constexpr FieldRef kNoRefs[1] = {};

// The offset of s in a pool of NUL-terminated texts, at compile time (for hand-written rows;
// the generator prints the offsets). A text that the pool lacks does not compile.
template <size_t N>
consteval uint32_t StringAt(const char (&pool)[N], std::string_view s) {
  for (size_t i = 0; i + s.size() < N; ++i)
    if (std::string_view(pool + i, s.size()) == s && pool[i + s.size()] == '\0') return static_cast<uint32_t>(i);
  throw "the text is not in the pool";
}

// Record-level hooks of records whose JSON form is their own.
struct JsonHooks {
  bool (*write)(const void* msg, JsonOut& out);   // false with out's error set
  bool (*read)(void* msg, JsonIn& in);            // reads one value; false with in's error set
  bool (*is_empty)(const void* msg);              // for omit-when-empty; may be null
};

// The column value of a record whose column form is its own (MessageRules.custom_column): the
// text of a held record, or *null set for NULL; false with *error set when it has none. scan
// reads such a text (never NULL: the engine handles that) back into a fresh record; false with
// *error set when the text is none of the record's.
struct ColumnHooks {
  bool (*text)(const void* msg, std::string* text, bool* null, std::string* error);
  bool (*scan)(void* msg, std::string_view text, std::string* error);
};

// The "discriminator + configuration" JSON form of a record (the json_choice schema option):
// {"<key>": "<text>", "<config>": <the oneof member the text names>}.
struct JsonChoiceMember {
  uint32_t number;   // field number of the oneof member
  const char* text;  // discriminator text that selects it
  bool bare;         // read without looking at the configuration (the choice is cleared)
  uint8_t shadow;    // shadow variant: kShadowOwn, kShadowRaw or kShadowWhole
};

// The shadow variant of the choice form (schema: JsonChoice.shadow, JsonChoice.refuse).
enum JsonShadowMember : uint8_t {
  kShadowOwn = 0,    // read from the configuration in its own JSON form
  kShadowRaw = 1,    // one bytes field holding the configuration's JSON text as it stands
  kShadowWhole = 2,  // written as the whole holder in the protocol-buffers JSON mapping
};

struct JsonShadowCheck {
  const char* key;
  uint32_t field;            // a record field whose type the value must read as; 0: none
  const char* bool_members;  // comma-separated member names that must be booleans
  const char* text_members;  // ... texts
};

struct JsonShadow {
  const uint32_t* fields;  // field numbers replaced from the object
  uint16_t field_count;
  const JsonShadowCheck* checks;
  uint16_t check_count;
  const char* read_config;  // key the configuration is read from (exactly)
};

enum JsonChoiceFlag : uint32_t {
  kChoiceFoldWrite = 1u << 0,  // texts compared without regard to case when writing
  kChoiceFoldRead = 1u << 1,   // ... when reading
};

struct JsonChoice {
  uint32_t discriminator;   // field number of the discriminator text
  const char* key;          // its JSON key
  const char* config;       // JSON key of the configuration
  uint32_t flags;
  const char* write_error;  // the discriminator names no member
  const char* read_error;
  const char* context;      // prefix of the errors of the object itself
  const char* shape;        // the record's name in those errors
  const JsonChoiceMember* members;
  uint16_t member_count;
  const JsonShadow* shadow;  // null: the plain choice form
  const char* refuse;        // a text refused in both directions (case folded); null: none
  const char* refuse_read_error;
  const char* refuse_write_error;
};

namespace json {
// The choice form of t (t.json_choice set): the bodies of the hooks that the generator prints
// for such a record. ReadChoice leaves the record as it is for null.
bool WriteChoice(const MessageTable& t, const void* msg, JsonOut& out);
bool ReadChoice(const MessageTable& t, void* msg, JsonIn& in);
}  // namespace json

// File-level dialect and JSON policy (copied into each record table's flags for speed).
enum RecordFlag : uint32_t {
  kStandardCodec = 1u << 0,
  kIllegalTagWholeKey = 1u << 1,
  kMapEntry = 1u << 2,
  kNoMessageName = 1u << 3,
  kHubJson = 1u << 4,  // the current resource kinds' JSON reading rules
  kProtoJson = 1u << 5,  // MarshalJSON gives the protocol-buffers JSON mapping (JsonForm::kProto)
  kPlainJson = 1u << 6,  // the file's records have the plain JSON form (JsonForm::kPlain)
  kDecodeResets = 1u << 7,  // Unmarshal resets the record before decoding (no merge)
  kKeepUnknown = 1u << 8,   // unrecognised fields are kept at unknown_offset (a std::string)
  // Reading by the standard wire rules: a known field under another wire type is an unknown
  // field, a tag's number lies in 1 to 2^29-1, unknown data is skipped only when well formed,
  // and map entries are read by wire type as well as number.
  kStandardWire = 1u << 9,
  kCheckUtf8 = 1u << 10,    // texts (not bytes) read must be valid UTF-8 (proto3 strings)
  // A well-known record shared by every family: read by the wire rules of the record that
  // holds it (kStandardWire and kCheckUtf8 of the holder); alone, by the lenient ones.
  kInheritWire = 1u << 11,
  kJsonNullIsValue = 1u << 15,  // JSON null is read by the record's own reader (a JSON value record)
  kRawJsonCompact = 1u << 16,  // raw JSON written compact; a JSON null is kept as the text null
  kJsonDeferTypeErrors = 1u << 17,  // a wrong-typed JSON value does not stop reading the record
  kColumnEmptyListNull = 1u << 24,  // a list without elements is a NULL column (not [])
};

// Where a record keeps the null marks of one of its lists of records (kNullEntries): the
// std::vector<bool> at `offset` in the record, entry i null when i is below its size and set.
struct NullEntriesAt {
  uint32_t number;  // the list field's
  uint32_t offset;
};

// The hooks of one generated record (a row of TableSource::hooks, named by the table's
// hooks_at): what a hand-written table or a copy holds itself.
struct TableHookRow {
  const JsonHooks* json;
  const JsonChoice* choice;
  const JsonHooks* plain;
  const ColumnHooks* column;
  const NullEntriesAt* null_entries;
};

// What the record tables of one source share: the pools that their offsets and indexes name.
// A generated source is numbered at build time and its tables hold that number (source_id),
// which names the source in kSources, so that a table holds no address at all: the loader then
// never writes the pages of the tables at start-up, only kSources and the few words of each
// source. Hand-written tables name their source (MessageTable::own_source).
struct TableSource {
  const char* strings;      // the texts (each ends with a NUL) that tables and rows name by offset
  const FieldRef* refs;     // what the rows refer to by index (entry 0: nothing)
  const FieldInfo* fields;  // the rows of every table, each table's a run sorted by number
  const uint8_t* dense;     // runs of number -> field index + 1 (0: unknown)
  const uint16_t* orders;   // runs of declaration orders
  const int32_t* paths;     // runs of index paths in the file's descriptor
  // Each table's operations function by index (null: a map entry), one address per record
  // type; sizes (read-only data, no address) gives each table's sizeof(T) by the same index.
  // Hand-written sources hold neither: their tables name their operations (own_ops).
  const RecordRun* runs;
  const FileTable* file;
  const TableHookRow* hooks = nullptr;  // the hooks of the source's records that have any
  const uint32_t* sizes = nullptr;
};

// The generated sources by number (tk_record_sources.cc, written by the build): a source that
// the program does not link is null there.
extern const TableSource* const kSources[];

// A table's json_order_at when its declaration order is number order.
inline constexpr uint32_t kNumberOrder = 0xffffffffu;

// The last member of a table (MessageTable::copy): its copies stand apart from their source.
struct TableCopy {
  constexpr TableCopy() = default;
  TableCopy(const TableCopy& from);
  TableCopy& operator=(const TableCopy& from);

 private:
  void Detach(const TableCopy& from);
};

// A hook of a table, read as the address it stands for. A hand-written table or a copy holds
// the address; a generated table holds none (null here), its hooks lying in its source's row
// hooks_at, so that the table stays free of addresses. A hook finds that row through its own
// place in its table, so it is read where it stands: only a table copies it (a copy of the
// table holds the addresses themselves, TableCopy), and `auto h = t.json_hooks` does not
// compile where `const JsonHooks* h = t.json_hooks` does.
enum class HookKind : uint8_t { kJson, kChoice, kPlain, kColumn, kNullEntries };
template <class T, HookKind K>
class TableHook {
 public:
  constexpr TableHook() = default;
  constexpr TableHook(const T* hook) : hook_(hook) {}
  constexpr TableHook(std::nullptr_t) {}
  // A copy of a table (hooks_at 0, TableCopy) is given its own hook, or none.
  TableHook& operator=(const T* hook) {
    hook_ = hook;
    return *this;
  }
  inline const T* get() const;  // below MessageTable
  operator const T*() const { return get(); }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }

 private:
  friend struct MessageTable;
  friend struct TableCopy;
  TableHook(const TableHook&) = default;
  TableHook& operator=(const TableHook&) = default;

  const T* hook_ = nullptr;
};

struct MessageTable {
  // Hand-written tables: their source; null in generated ones, which name it by source_id.
  const TableSource* own_source;
  uint32_t full_name_at;     // "corvane.common.types.v2.TovikMeta"
  uint32_t error_name_at;    // name in the codec's error texts
  uint32_t display_type_at;  // %T-style name
  uint32_t fields_at;        // the first row in source().fields
  uint16_t field_count;
  uint16_t dense_max;        // numbers 0..dense_max map through dense(); 0: no dense map
  uint32_t dense_at;
  uint32_t json_order_at;    // kNumberOrder: declaration order is number order
  uint32_t flags;
  const MessageOps* own_ops;    // hand-written tables' operations (generated ones: their source's)
  TableHook<JsonHooks, HookKind::kJson> json_hooks;  // null: the field-keyed form
  uint32_t path_at;             // index path in the file's descriptor
  uint8_t path_len;
  uint16_t index = 0;           // generated tables: the place in their source's tables
  // The choice form; the record's hooks (generated) read and write it with json::ReadChoice
  // and json::WriteChoice. Null for every other record.
  TableHook<JsonChoice, HookKind::kChoice> json_choice = nullptr;
  // The record's own plain JSON form (JsonForm::kPlain), where it differs from the field-keyed
  // one; null: the fields.
  TableHook<JsonHooks, HookKind::kPlain> plain_hooks = nullptr;
  // With kKeepUnknown: the offset of the std::string that holds the record's unrecognised fields
  // (keys included, as read), written after the known ones.
  uint32_t unknown_offset = 0;
  // The record's own column value, where a field of its type is one column (custom_column);
  // null: its JSON text.
  TableHook<ColumnHooks, HookKind::kColumn> column_hooks = nullptr;
  // The null marks of the lists marked kNullEntries; null for every other record.
  TableHook<NullEntriesAt, HookKind::kNullEntries> null_entries = nullptr;
  uint16_t null_entries_count = 0;
  uint16_t source_id = 0;  // generated tables: their source in kSources
  uint16_t hooks_at = 0;   // generated tables: 1 + their row in their source's hooks; 0: none
  TableCopy copy{};  // a copy of the table names its source and operations (TableCopy)

  const TableSource& source() const { return own_source ? *own_source : *kSources[source_id]; }
  // The record's operations; false (no run) for a map entry. A copy of a generated table
  // names its source but no operations of its own: they stay its source's.
  MessageOps ops() const {
    if (!own_source) {
      const TableSource& s = *kSources[source_id];
      return {s.runs[index], s.sizes[index]};
    }
    if (own_ops) return *own_ops;
    if (!own_source->runs) return {nullptr, 0};
    return {own_source->runs[index], own_source->sizes[index]};
  }
  const char* full_name() const { return source().strings + full_name_at; }
  const char* error_name() const { return source().strings + error_name_at; }
  const char* display_type() const { return source().strings + display_type_at; }
  // Sorted by number; null when the record has no fields.
  const FieldInfo* fields() const { return field_count ? source().fields + fields_at : nullptr; }
  // The texts the rows name by offset, and what they refer to by index.
  const char* strings() const { return source().strings; }
  const FieldRef* refs() const { return source().refs; }
  // Number -> field index + 1 (0: unknown) for numbers up to dense_max; null if none.
  const uint8_t* dense() const { return dense_max ? source().dense + dense_at : nullptr; }
  // Declaration order of fields; null when it is number order.
  const uint16_t* json_order() const {
    return json_order_at == kNumberOrder ? nullptr : source().orders + json_order_at;
  }
  const FileTable* file() const { return source().file; }
  const int32_t* path() const { return source().paths + path_at; }
};

// A copy of a generated table (made to change its hooks, say) stands apart from its source's
// block: the copy names its source and operations itself, as a hand-written table does.
inline TableCopy::TableCopy(const TableCopy& from) { Detach(from); }
inline TableCopy& TableCopy::operator=(const TableCopy& from) {
  Detach(from);
  return *this;
}
inline void TableCopy::Detach(const TableCopy& from) {
  const auto* src = reinterpret_cast<const MessageTable*>(reinterpret_cast<const char*>(&from) - offsetof(MessageTable, copy));
  auto* dst = reinterpret_cast<MessageTable*>(reinterpret_cast<char*>(this) - offsetof(MessageTable, copy));
  dst->own_ops = src->own_source ? src->own_ops : nullptr;
  dst->own_source = &src->source();
  dst->json_hooks = src->json_hooks.get();
  dst->json_choice = src->json_choice.get();
  dst->plain_hooks = src->plain_hooks.get();
  dst->column_hooks = src->column_hooks.get();
  dst->null_entries = src->null_entries.get();
  dst->hooks_at = 0;
}

template <class T, HookKind K>
inline const T* TableHook<T, K>::get() const {
  if (hook_) return hook_;
  constexpr size_t at = K == HookKind::kJson     ? offsetof(MessageTable, json_hooks)
                        : K == HookKind::kChoice ? offsetof(MessageTable, json_choice)
                        : K == HookKind::kPlain  ? offsetof(MessageTable, plain_hooks)
                        : K == HookKind::kColumn ? offsetof(MessageTable, column_hooks)
                                                 : offsetof(MessageTable, null_entries);
  const auto* t = reinterpret_cast<const MessageTable*>(reinterpret_cast<const char*>(this) - at);
  if (!t->hooks_at) return nullptr;
  const TableHookRow& row = t->source().hooks[t->hooks_at - 1];
  if constexpr (K == HookKind::kJson) return row.json;
  else if constexpr (K == HookKind::kChoice) return row.choice;
  else if constexpr (K == HookKind::kPlain) return row.plain;
  else if constexpr (K == HookKind::kColumn) return row.column;
  else return row.null_entries;
}

// The kept unrecognised fields of a record (kKeepUnknown), or null.
inline const std::string* UnknownFields(const MessageTable& t, const void* msg) {
  if (!(t.flags & kKeepUnknown)) return nullptr;
  return reinterpret_cast<const std::string*>(static_cast<const char*>(msg) + t.unknown_offset);
}
inline std::string* UnknownFields(const MessageTable& t, void* msg) {
  if (!(t.flags & kKeepUnknown)) return nullptr;
  return reinterpret_cast<std::string*>(static_cast<char*>(msg) + t.unknown_offset);
}

struct EnumValue {
  int32_t number;
  const char* name;
};

enum EnumFlag : uint32_t {
  kEnumJsonNumber = 1u << 0,
  kEnumJsonTextForm = 1u << 1,  // has a text form (enum_text.h); null-zero unless kEnumTextStrict
  kEnumUnknownError = 1u << 2,
  kEnumColumnNumber = 1u << 3,
  kEnumTextStrict = 1u << 4,    // text form without the null/short-input cases; 0 is a word too
  kEnumTextFold = 1u << 5,      // text form looked up without regard to ASCII letter case
};

struct EnumTable {
  const char* full_name;
  const EnumValue* values;  // declaration order
  uint16_t value_count;
  uint32_t flags;
  const FileTable* file;
  const int32_t* path;
  uint8_t path_len;
  // The enumeration's own JSON reader (null: the form its flags say).
  bool (*json_read)(int32_t* value, std::string_view raw, std::string* error);
  // The text form's prefix, which every declared name begins with (kEnumJsonTextForm).
  const char* text_prefix = nullptr;
};

enum FileFlag : uint32_t {
  kRegisterNameTable = 1u << 0,
  kRegisterDescriptor = 1u << 1,
  kImportsFirst = 1u << 2,  // registers after the imported files of its package that say the same
  kOwnErrorValues = 1u << 8,  // decoders fail with the file's own overflow and negative-length values
  kJsonIdTextsAsStrings = 1u << 9,  // hash-id texts (kIdV2) are plain JSON strings, escaped and unescaped
};

struct FileTable {
  const char* proto_path;       // "types/common/common.proto"
  const char* registered_name;  // "common.proto"
  const char* package;
  const unsigned char* descriptor;  // serialized FileDescriptorProto (not compressed)
  size_t descriptor_size;
  const MessageTable* const* messages;  // every record and map entry, registration order
  uint16_t message_count;
  const EnumTable* const* enums;
  uint16_t enum_count;
  uint32_t flags;
  int32_t rank;
  // String() of an absent record of the file ("<nil>" in some families); null: the empty text.
  const char* nil_text = nullptr;
};

// Returns the field with that number or null.
const FieldInfo* FindField(const MessageTable& t, int32_t number);

// Whether an empty list, map or bytes field is present (read from [], {} or "", or made so
// with SetPresent); false for fields whose presence is not tracked.
inline bool PresentEmpty(const void* msg, const FieldInfo& f) {
  if (!f.presence) return false;
  unsigned bit = f.presence - 1u;
  const auto* words = reinterpret_cast<const uint32_t*>(static_cast<const char*>(msg) + f.presence_offset);
  return (words[bit / 32] >> (bit % 32)) & 1u;
}
inline void SetPresentEmpty(void* msg, const FieldInfo& f, bool on) {
  if (!f.presence) return;
  unsigned bit = f.presence - 1u;
  auto* words = reinterpret_cast<uint32_t*>(static_cast<char*>(msg) + f.presence_offset);
  if (on) words[bit / 32] |= 1u << (bit % 32);
  else words[bit / 32] &= ~(1u << (bit % 32));
}

// The null marks of a list of records that tells a null entry from an empty one (kNullEntries),
// held by the record `msg`; null for every other field.
inline const std::vector<bool>* NullEntries(const MessageTable& t, const FieldInfo& f, const void* msg) {
  if (!(f.flags & kNullEntries)) return nullptr;
  for (uint16_t i = 0; i < t.null_entries_count; ++i)
    if (t.null_entries[i].number == f.number)
      return reinterpret_cast<const std::vector<bool>*>(static_cast<const char*>(msg) + t.null_entries[i].offset);
  return nullptr;
}
inline std::vector<bool>* NullEntries(const MessageTable& t, const FieldInfo& f, void* msg) {
  return const_cast<std::vector<bool>*>(NullEntries(t, f, static_cast<const void*>(msg)));
}
// Whether entry i of such a list is null (false for every other field).
inline bool EntryIsNull(const MessageTable& t, const FieldInfo& f, const void* msg, size_t i) {
  const std::vector<bool>* marks = NullEntries(t, f, msg);
  return marks && i < marks->size() && (*marks)[i];
}

// The texts of a field.
inline const char* FieldName(const MessageTable& t, const FieldInfo& f) { return t.strings() + f.name_at; }
inline const char* FieldJson(const MessageTable& t, const FieldInfo& f) { return t.strings() + f.json_at; }
inline const char* FieldMember(const MessageTable& t, const FieldInfo& f) { return t.strings() + f.member_at; }
inline const char* FieldColumn(const MessageTable& t, const FieldInfo& f) { return t.strings() + f.column_at; }

// What a field refers to (null when it refers to nothing of that sort).
inline const MessageTable* FieldMessage(const MessageTable& t, const FieldInfo& f) { return t.refs()[f.ref].message; }
inline const EnumTable* FieldEnum(const MessageTable& t, const FieldInfo& f) { return t.refs()[f.ref].enumeration; }
inline const MapOps* FieldMap(const MessageTable& t, const FieldInfo& f) { return t.refs()[f.ref].map; }
inline const ListOps* FieldList(const MessageTable& t, const FieldInfo& f) { return t.refs()[f.ref].list; }

// The YAML key of a field. Generated rows carry it behind the JSON key ("json\0yaml" in the
// strings); rows without kYamlKey (hand-written ones) are read by their JSON key.
inline const char* YamlKey(const MessageTable& t, const FieldInfo& f) {
  const char* p = FieldJson(t, f);
  if (!(f.flags & kYamlKey)) return p;
  while (*p) ++p;
  return p + 1;
}

// The keys of a structured value's secret members (FieldRules.secret_keys), joined by ",",
// or null when the field has none. Generated rows carry them behind the member name
// ("member\0key,key" in the strings).
inline const char* SecretKeys(const MessageTable& t, const FieldInfo& f) {
  if (!(f.flags & kSecretKeys)) return nullptr;
  const char* p = FieldMember(t, f);
  while (*p) ++p;
  return p + 1;
}
// Whether `key` is one of the keys of a SecretKeys list.
inline bool IsSecretKeyOf(const char* keys, std::string_view key) {
  if (keys == nullptr) return false;
  std::string_view rest(keys);
  while (true) {
    const size_t comma = rest.find(',');
    if (rest.substr(0, comma) == key) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

// The default of a field's database column (FieldRules.column_default), or null when it has
// none. Generated rows carry it behind the column name ("column\0default" in the strings).
inline const char* ColumnDefault(const MessageTable& t, const FieldInfo& f) {
  if (!(f.flags & kColumnDefault)) return nullptr;
  const char* p = FieldColumn(t, f);
  while (*p) ++p;
  return p + 1;
}

// The declared database type of a field's column (FieldRules.column_type: "timestamptz"), or
// null when it declares none. Generated rows carry it behind the column name and its default.
inline const char* ColumnType(const MessageTable& t, const FieldInfo& f) {
  if (!(f.flags & kColumnType)) return nullptr;
  const char* p = FieldColumn(t, f);
  while (*p) ++p;
  if (f.flags & kColumnDefault) {
    ++p;
    while (*p) ++p;
  }
  return p + 1;
}

// Member access.
template <class T>
inline T& At(void* msg, const FieldInfo& f) {
  return *reinterpret_cast<T*>(static_cast<char*>(msg) + f.offset);
}
template <class T>
inline const T& At(const void* msg, const FieldInfo& f) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(msg) + f.offset);
}

}  // namespace tkctl::record

namespace tkctl::record {
// Start-up link of a generated file into the registry list (no allocation).
struct FileNode {
  const FileTable* file;
  FileNode* next;
};
bool LinkFile(FileNode* node);
}  // namespace tkctl::record
