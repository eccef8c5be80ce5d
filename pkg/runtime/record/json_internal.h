// Internals shared by the JSON writer and reader of records (json_*.cc).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::record::json_detail {

// Number of elements of a list field.
size_t ListSize(const MessageTable& t, const FieldInfo& f, const void* slot);

// The record whose fields are being read and the switches of the read.
struct ReadCtx {
  const MessageTable* record;
  const JsonReadOptions* options;
  // Bools and numbers are read as text (and 1.0 as whole) in this record's fields.
  bool Coerce() const { return options->scalars_to_text && (record->flags & kHubJson); }
};

extern const JsonReadOptions kNoOptions;

// The member of a choice record that the discriminator text names, or null.
const JsonChoiceMember* ChoiceMember(const JsonChoice& c, std::string_view text, bool fold);
// A field of a choice record that is neither the discriminator nor a member (a record held
// as Ptr<T>, under its own key).
bool ChoiceOther(const JsonChoice& c, const FieldInfo& f);
// Ptr<T> member slot of a choice record (a Ptr holds one pointer).
inline void*& ChoiceSlot(void* msg, const FieldInfo& f) { return At<void*>(msg, f); }

// The protocol-buffers JSON mapping's Timestamp: an RFC 3339 text in UTC with 0, 3, 6 or 9
// fraction digits, years 0001 to 9999 (record::Timestamp).
bool WriteProtoTimestamp(JsonOut& out, const void* timestamp);
Result<void> ReadProtoTimestamp(void* timestamp, std::string_view raw);

// The choice form's shadow variant and refused text (json_shadow.cc): WriteShadow and
// ReadShadow stand in for the whole of WriteChoice / ReadChoice when c.shadow is set.
bool Refused(const JsonChoice& c, std::string_view text);
bool WriteShadow(const MessageTable& t, const void* msg, JsonOut& out);
bool ReadShadow(const MessageTable& t, void* msg, JsonIn& in);
// One field of a record, and all its fields without the braces, as the field-keyed writer
// writes them (json_write.cc).
bool WriteFieldOf(JsonOut& out, const MessageTable& t, const FieldInfo& f, const void* msg, bool* first);
bool WriteMembersOf(JsonOut& out, const MessageTable& t, const void* msg);
// The protocol-buffers JSON name of a declared field name: each underscore dropped and the
// letter after it in capitals.
std::string ProtoJsonName(std::string_view declared);

// Reads one member's raw value into field f of msg.
Result<void> ReadField(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw);

// The place of a record read for a field of another (a list item's field, a map entry's value
// field): a value of the wrong type names that field as it does for a scalar.
struct RecordPlace {
  const ReadCtx* ctx;     // ctx->record: the record whose field it is
  const MessageTable* t;  // the table of f (a map entry's for its value)
  const FieldInfo* f;
};
// "json: cannot unmarshal <what> into Go struct field <Record>.<field> of type <type>", the
// wrong-typed value `raw` of field f (of table t) of the record ctx reads.
Error TypeError(const ReadCtx& ctx, const MessageTable& t, const FieldInfo& f, Kind k, std::string_view raw);
// json::ReadRecord for a record held at `place` (null: read on its own).
Result<void> ReadRecordAt(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options,
                          const RecordPlace* place);

}  // namespace tkctl::record::json_detail
