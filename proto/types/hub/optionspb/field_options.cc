/*
 * Reads hub field options straight from the serialized file descriptor that a record's table
 * carries. EachField decodes one level of it; Nth uses that to follow the table's path down to the
 * record's message, where FieldOptionsOf looks for the field by number and unmarshals its options.
 * SensitiveFieldNames repeats this lookup for each field of the record types it reaches. The
 * string views passed between these steps point into the embedded descriptor.
 */
#include "proto/types/hub/optionspb/field_options.h"

#include <functional>
#include <set>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wire.h"

namespace tkctl::types::hub::optionspb {
namespace {

// Numbers of the descriptor records this reader walks.
constexpr uint64_t kFileMessageType = 4;     // FileDescriptorProto.message_type
constexpr uint64_t kMessageField = 2;        // DescriptorProto.field
constexpr uint64_t kMessageNested = 3;       // DescriptorProto.nested_type
constexpr uint64_t kFieldNumber = 3;         // FieldDescriptorProto.number
constexpr uint64_t kFieldOptions = 8;        // FieldDescriptorProto.options
constexpr uint64_t kHubFieldOptions = 4000;  // the field_options extension

// Calls fn(number, wire type, payload) for each field of a serialised record; the payload of a
// varint is its value in `varint`, of a length-delimited field its bytes.
utils::Result<void> EachField(std::string_view data,
                              const std::function<void(uint64_t, int, uint64_t, std::string_view)>& fn) {
  size_t pos = 0;
  while (pos < data.size()) {
    size_t start = pos;
    uint64_t key = 0;
    if (record::wire::ReadVarint(data, &pos, &key) != record::wire::ReadStatus::kOk) return utils::Fail("malformed descriptor");
    // The key is the field number shifted left by three, plus the wire type: 34 gives number 4 (34
    // >> 3) and type 2 (34 & 7).
    int wire = static_cast<int>(key & 7);
    uint64_t varint = 0;
    std::string_view bytes;
    if (wire == 0) {
      if (record::wire::ReadVarint(data, &pos, &varint) != record::wire::ReadStatus::kOk) return utils::Fail("malformed descriptor");
    } else if (wire == 2) {
      uint64_t len = 0;
      // The length is compared with the bytes left, as pos + len could wrap around for a huge
      // length.
      if (record::wire::ReadVarint(data, &pos, &len) != record::wire::ReadStatus::kOk || len > data.size() - pos)
        return utils::Fail("malformed descriptor");
      bytes = data.substr(pos, len);
      pos += len;
    } else {
      // SkipField is given the field from its key onwards, which is why start was kept. The
      // callback still hears of such a field, with a zero varint and empty bytes.
      auto n = record::SkipField(data.substr(start));
      if (!n) return std::unexpected(n.error());
      pos = start + *n;
    }
    fn(key >> 3, wire, varint, bytes);
  }
  return {};
}

// The index-th length-delimited field `number` of a record.
utils::Result<std::string_view> Nth(std::string_view data, uint64_t number, int32_t index) {
  std::string_view found;
  bool ok = false;
  int32_t seen = 0;
  auto r = EachField(data, [&](uint64_t n, int wire, uint64_t, std::string_view bytes) {
    // The order of the tests matters: seen counts only matching fields. The callback cannot stop
    // the walk, but once the hit is made seen has passed index, so a later match does not replace
    // it.
    if (n == number && wire == 2 && seen++ == index) {
      found = bytes;
      ok = true;
    }
  });
  if (!r) return std::unexpected(r.error());
  if (!ok) return utils::Fail("descriptor path not found");
  return found;
}

}  // namespace

utils::Result<FieldOptions> FieldOptionsOf(const record::MessageTable& t, const record::FieldInfo& f) {
  if (!t.file() || !t.file()->descriptor || t.path_len == 0) return utils::Fail("record has no descriptor");
  std::string_view desc(reinterpret_cast<const char*>(t.file()->descriptor), t.file()->descriptor_size);
  auto msg = Nth(desc, kFileMessageType, t.path()[0]);
  // The first path entry picks a top-level message, each later one a nested type of the message
  // just found: {2, 0} is the first type nested in the third message. A failed step ends the loop
  // and is reported below.
  for (uint8_t i = 1; msg && i < t.path_len; ++i) msg = Nth(*msg, kMessageNested, t.path()[i]);
  if (!msg) return std::unexpected(msg.error());
  FieldOptions out;
  // Keeps the first failure of the inner scans, since the callback returns nothing; the fields
  // after it are skipped.
  utils::Result<void> inner;
  auto r = EachField(*msg, [&](uint64_t n, int wire, uint64_t, std::string_view field) {
    if (n != kMessageField || wire != 2 || !inner) return;
    uint64_t number = 0;
    std::string_view options;
    inner = EachField(field, [&](uint64_t fn, int fw, uint64_t v, std::string_view b) {
      if (fn == kFieldNumber && fw == 0) number = v;
      if (fn == kFieldOptions && fw == 2) options = b;
    });
    // Tested after the whole field is read, so number and options may come in either order. A
    // field number that the message lacks gives the same empty record as a field without options,
    // not an error.
    if (!inner || number != f.number || options.empty()) return;
    inner = EachField(options, [&](uint64_t on, int ow, uint64_t, std::string_view b) {
      if (on == kHubFieldOptions && ow == 2 && inner) inner = out.Unmarshal(b);
    });
  });
  if (!r) return std::unexpected(r.error());
  if (!inner) return std::unexpected(inner.error());
  return out;
}

utils::Result<std::vector<std::string>> SensitiveFieldNames(const record::MessageTable& root) {
  std::vector<std::string> names;
  std::set<const record::MessageTable*> visited;
  // A std::function because the lambda has to call itself by name.
  std::function<utils::Result<void>(const record::MessageTable&)> walk =
      [&](const record::MessageTable& t) -> utils::Result<void> {
    // The type is marked before its fields are walked, so one that contains itself ends the
    // recursion instead of repeating it.
    if (!visited.insert(&t).second) return {};
    // Records the runtime defines itself (the well-known timestamp) carry no hub options.
    if (!t.file() || !t.file()->descriptor || t.path_len == 0) return {};
    for (uint16_t i = 0; i < t.field_count; ++i) {
      const record::FieldInfo& f = t.fields()[i];
      auto options = FieldOptionsOf(t, f);
      if (!options) return std::unexpected(options.error());
      // Names carry no record type, so two types that each mark a "token" add it twice. A marked
      // field that is itself a record is listed here and then walked as well.
      if (options->is_sensitive) names.push_back(record::FieldName(t, f));
      const record::MessageTable* message = record::FieldMessage(t, f);
      if (f.kind != record::Kind::kMessage || !message) continue;
      // A map field leads to its entry type, whose fields are the key and then the value, so index
      // 1 is the value. A map whose value has no record table is passed over.
      const record::MessageTable* target =
          f.card == record::Card::kMap ? record::FieldMessage(*message, message->fields()[1]) : message;
      if (target)
        if (auto r = walk(*target); !r) return r;
    }
    return {};
  };
  if (auto r = walk(root); !r) return std::unexpected(r.error());
  return names;
}

}  // namespace tkctl::types::hub::optionspb
