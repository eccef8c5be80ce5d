// The JSON form of records: the writer and reader the engine uses for the field-keyed form,
// exposed so that records with a JSON form of their own (custom hooks) and hand-written types
// (ids, times) can take part in a document.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

// Which of a record's JSON forms a document is in. kRecord: the form the file's rules give
// (keys, emptiness, enums as the schema says). kProto: the protocol-buffers JSON mapping (JSON
// names, enumerations by declared name, 64-bit integers as text, Timestamp as RFC 3339 text);
// records of files with that dialect are written so by MarshalJSON. kPlain: the plain form of
// the standard-codec families, MarshalPlainJSON (declared field names, every empty value left
// out, enumerations by their text form or number, records' own plain hooks).
// A record of another schema file inside such a document (a Kubernetes record, say) keeps its
// own file's form, kRecord, with everything below it; the well-known records follow the document.
enum class JsonForm : uint8_t { kRecord, kProto, kPlain };

namespace json {
// The form a record of table t takes inside a document in `form`.
inline JsonForm FormOf(const MessageTable& t, JsonForm form) {
  if (form == JsonForm::kRecord || !t.file()) return form;
  uint32_t need = form == JsonForm::kProto ? kProtoJson : kPlainJson;
  return (t.flags & need) ? form : JsonForm::kRecord;
}
}  // namespace json

// Output of one JSON document.
class JsonOut {
 public:
  JsonForm form() const { return form_; }
  void set_form(JsonForm form) { form_ = form; }
  std::string& buf() { return buf_; }
  void Raw(std::string_view s) { buf_ += s; }
  // A quoted JSON string, with <, > and & escaped as the platform's writer does.
  void Quoted(std::string_view s);
  bool Fail(Error e) {
    if (!error_) error_ = std::move(e);
    return false;
  }
  const std::optional<Error>& error() const { return error_; }
  // kProto applied to every record whatever its file's dialect: keys are the protocol-buffers
  // JSON names, empty values are left out, enumerations by name, bytes as base64.
  bool proto_everywhere() const { return proto_everywhere_; }
  void set_proto_everywhere(bool on) { proto_everywhere_ = on; }

 private:
  std::string buf_;
  std::optional<Error> error_;
  JsonForm form_ = JsonForm::kRecord;
  bool proto_everywhere_ = false;
};

// One raw JSON value (already checked to be well-formed) handed to a reader.
class JsonIn {
 public:
  explicit JsonIn(std::string_view raw) : raw_(raw) {}
  std::string_view raw() const { return raw_; }
  bool IsNull() const { return raw_ == "null"; }
  bool IsString() const { return !raw_.empty() && raw_[0] == '"'; }
  // The unescaped text of a JSON string.
  Result<std::string> Text() const;
  bool Fail(Error e) {
    if (!error_) error_ = std::move(e);
    return false;
  }
  const std::optional<Error>& error() const { return error_; }

 private:
  std::string_view raw_;
  std::optional<Error> error_;
};

namespace json {

// Scans one JSON value at text[*pos] (blanks before it skipped); advances past it.
Result<std::string_view> ScanValue(std::string_view text, size_t* pos);
// Members of a raw JSON object in order: (unescaped key, raw value).
Result<std::vector<std::pair<std::string, std::string_view>>> Members(std::string_view raw_object);
// Elements of a raw JSON array.
Result<std::vector<std::string_view>> Elements(std::string_view raw_array);

// The members of a raw JSON object that lies inside the active checked document (see
// json_document.h), stepped over one at a time: nothing to check, so nothing is collected.
class MemberCursor {
 public:
  // Whether raw is a value of the active document, which a cursor may walk.
  static bool Walks(std::string_view raw);
  explicit MemberCursor(std::string_view raw) : raw_(raw) {}
  // The next member: its unescaped key (a view of raw where the key has no escape, else of a
  // text the cursor holds until the next call) and its raw value; false past the last one.
  Result<bool> Next(std::string_view* key, std::string_view* value);

 private:
  std::string_view raw_;
  size_t pos_ = 1;
  std::string unescaped_;
};

// Calls fn(key, raw value) for each member of a raw JSON object in order, and stops at the
// first error fn returns. Members of an object outside the active document are all found
// (and the object checked) before the first call, as Members finds them, so that a malformed
// object reads nothing.
template <class Fn>
Result<void> ForEachMember(std::string_view raw, Fn&& fn) {
  if (MemberCursor::Walks(raw)) {
    MemberCursor cursor(raw);
    std::string_view key, value;
    for (;;) {
      auto more = cursor.Next(&key, &value);
      if (!more) return std::unexpected(more.error());
      if (!*more) return {};
      if (auto r = fn(key, value); !r) return r;
    }
  }
  auto members = Members(raw);
  if (!members) return std::unexpected(members.error());
  for (const auto& [key, value] : *members)
    if (auto r = fn(std::string_view(key), value); !r) return r;
  return {};
}
// The unescaped text of a raw JSON string.
Result<std::string> Unquote(std::string_view raw_string);
// Whether the text is one JSON number and nothing else (no blanks, no sign but a leading '-').
bool IsNumber(std::string_view text);

// Member names equal without regard to ASCII letter case.
bool EqualFold(std::string_view a, std::string_view b);
// The JSON type of a raw value as error texts name it: "string", "object", "array", "bool",
// "null" or "number".
const char* TypeOf(std::string_view raw);

std::string Base64(std::string_view bytes);
Result<std::string> Unbase64(std::string_view text);

// Writes / reads one record (by its table) inside a larger document.
bool WriteRecord(JsonOut& out, const MessageTable& t, const void* msg);
// A list or map field's value (an empty one as [] or {}).
bool WriteCollection(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* slot);
Result<void> ReadRecord(const MessageTable& t, void* msg, std::string_view raw);

// What a record's JSON form (MarshalJSON) holds under a path of keys, told from the field
// table without writing the rest of the record: kValue with *raw the text of the value written
// under the first *used keys (all of them, or fewer where a list, a map or a record with a JSON
// form of its own stands on the way: the rest of the path is then to be found in that text),
// kNone when the form has nothing there (or null on the way), kUnknown when only the whole
// form can tell (a record with a JSON form of its own, a key that two fields write).
enum class PathValue : uint8_t { kValue, kNone, kUnknown };
PathValue ValueAtPath(const MessageTable& t, const void* msg, std::span<const std::string> keys, std::string* raw,
                      size_t* used);

}  // namespace json

// Switches of one JSON read.
struct JsonReadOptions {
  // The document came from YAML. In records with the current kinds' rules (kHubJson) a bool or
  // number read for a text field becomes its text ("true", an integer in decimal, any other
  // number in the shortest form that reads back as the same float32), and a number written
  // with a zero fraction (1.0) counts as whole for an integer field. Records with a JSON form
  // of their own read without the switch, and so does everything below them.
  bool scalars_to_text = false;
  // The form the document is in (JsonForm); kRecord: the one the record's file says.
  JsonForm form = JsonForm::kRecord;
  // With kProto: the protocol-buffers JSON mapping whatever each record's file says (keys the
  // protocol-buffers JSON names or the declared names, nothing inline), as MarshalProtoJSON
  // writes it.
  bool proto_everywhere = false;
};

namespace json {
Result<void> ReadRecord(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options);
}  // namespace json
Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view json, const JsonReadOptions& options);

// The hash-id codec that the id forms of the JSON writer and reader and the column form use.
// The runtime knows no scheme of its own: the platform's codec is installed by the module of
// the common id records (pkg/services/common), and a test may install another. Without one, id fields
// fail with "no hash-id codec installed".
struct IdCodec {
  Result<std::string> (*encode)(int64_t id);
  Result<int64_t> (*decode)(std::string_view text);  // first number; the caller's "no IDs" text
  std::string default_text;                          // TovikIDV2's text for an empty JSON id
};
void SetIdCodec(const IdCodec* codec);
const IdCodec* GetIdCodec();  // null when none is installed

}  // namespace tkctl::record
