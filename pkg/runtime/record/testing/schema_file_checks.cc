/*
 * Compares the descriptors and records of whole schema files with what protoc makes of them, and
 * checks that records survive their JSON forms. Descriptors are handled as raw wire entries:
 * SplitEntries cuts a message into views, StripLevel descends by field number and drops the
 * build's own settings, and PutLengthDelimited writes changed entries again with new lengths.
 * Record checks go through the tables: a sample is created, filled, written, read back and
 * compared, then destroyed through the same table's ops. The views own nothing, so the buffer they
 * were cut from has to outlive them.
 */
#include "pkg/runtime/record/testing/schema_file_checks.h"

#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/wire.h"

namespace tkctl::record::testutil {
namespace {

// One entry of a serialized message: number, wire type, value (a length-delimited value without
// its length) and the whole entry as it stands.
struct WireEntry {
  uint32_t number;
  uint32_t type;
  // Both views point into the data given to SplitEntries; for a length-delimited entry, raw also
  // covers the key and length that value leaves out.
  std::string_view value;
  std::string_view raw;
};

// Walks the data once without copying. The bytes 0a 03 61 62 63 give key 10, so number 1 and type
// 2, the value "abc", and all five bytes as raw.
std::vector<WireEntry> SplitEntries(std::string_view data) {
  std::vector<WireEntry> out;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t begin = pos;
    uint64_t key = 0, n = 0;
    if (wire::ReadVarint(data, &pos, &key) != wire::ReadStatus::kOk) break;
    size_t start = pos;
    switch (key & 7) {
      case 0: wire::ReadVarint(data, &pos, &n); break;
      case 1: pos += 8; break;
      case 5: pos += 4; break;
      case 2:
        wire::ReadVarint(data, &pos, &n);
        // Moves the start past the length, so that value holds the content alone, while begin
        // still marks the key for raw.
        start = pos;
        pos += n;
        break;
      // Groups (wire types 3 and 4) end here as well: the test fails and the entries found so far
      // are returned.
      default: ADD_FAILURE() << "wire type " << (key & 7); return out;
    }
    // The steps above advance pos without looking at the size; this catches an entry that ends
    // past the data, such as a length of 5 with 3 bytes left.
    if (pos > data.size()) {
      ADD_FAILURE() << "truncated descriptor";
      return out;
    }
    out.push_back({static_cast<uint32_t>(key >> 3), static_cast<uint32_t>(key & 7), data.substr(start, pos - start),
                   data.substr(begin, pos - begin)});
  }
  return out;
}

}  // namespace

std::vector<TopField> SplitTopFields(std::string_view data) {
  std::vector<TopField> out;
  for (const auto& entry : SplitEntries(data)) out.push_back({entry.number, entry.value});
  return out;
}

namespace {

void PutLengthDelimited(std::string* out, uint32_t number, std::string_view value) {
  // Two varints of at most 10 bytes each fit exactly. Number 5 with the value "ab" comes out as 2a
  // 02 61 62.
  uint8_t buf[20];
  uint8_t* p = wire::PutVarint(buf, (static_cast<uint64_t>(number) << 3) | 2);
  p = wire::PutVarint(p, value.size());
  out->append(reinterpret_cast<const char*>(buf), static_cast<size_t>(p - buf));
  out->append(value);
}

// The numbers of the build's own option extensions (tkctl/options.proto).
constexpr uint32_t kRulesExtension = 79501, kKindExtension = 79502;

// Says which message a run of entries belongs to, since a number means different things in each: 3
// is an import in a file, a nested message in a message and the options in an enum.
enum class DescriptorLevel { kFile, kMessage, kField, kEnum, kOptions };

// A field's options without the build's settings, whose API notes (api_read_only 23,
// api_title 24, api_description 25) become members of the OpenAPI v2 field schema (option 1042:
// title 5, description 6, read-only 8): of the field's own schema, where it declares one, in
// its place and with all members in field-number order; else of a schema after the other
// options.
std::string StripFieldOptions(std::string_view data) {
  constexpr uint32_t kOpenApiFieldSchema = 1042;
  std::vector<WireEntry> kept;
  std::string notes, title, description, read_only;
  // Separate flags, so that a title or description that is set but empty still becomes a member.
  bool has_title = false, has_description = false;
  for (const WireEntry& e : SplitEntries(data)) {
    if (e.number == kKindExtension) continue;
    if (e.number != kRulesExtension) {
      kept.push_back(e);
      continue;
    }
    for (const WireEntry& r : SplitEntries(e.value)) {
      if (r.number == 24) has_title = true, title = r.value;
      if (r.number == 25) has_description = true, description = r.value;
      // The length is given because a plain "\0" literal would make an empty view. A false setting
      // clears the mark, and no read-only member is written.
      if (r.number == 23) read_only = r.value != std::string_view("\0", 1) ? "1" : "";
    }
  }
  if (has_title) PutLengthDelimited(&notes, 5, title);
  if (has_description) PutLengthDelimited(&notes, 6, description);
  // Key 0x40 is field 8 as a varint (8 << 3 | 0), followed by the value 1.
  if (!read_only.empty()) notes.append("\x40\x01", 2);
  std::vector<WireEntry> members;
  bool own = false;
  for (const WireEntry& e : kept)
    if (e.number == kOpenApiFieldSchema) {
      own = true;
      for (const WireEntry& m : SplitEntries(e.value)) members.push_back(m);
    }
  // These views point into notes, which must not change from here until schema is built.
  for (const WireEntry& m : SplitEntries(notes)) members.push_back(m);
  // Stable, so that where the schema and the notes both set a member, the note comes second; a
  // protobuf parser takes the last value of a singular field.
  std::stable_sort(members.begin(), members.end(),
                   [](const WireEntry& a, const WireEntry& b) { return a.number < b.number; });
  std::string schema;
  for (const WireEntry& m : members) schema.append(m.raw);
  std::string out;
  bool placed = false;
  for (const WireEntry& e : kept) {
    // Without notes, the field's own schema is copied untouched. With them, the merged schema
    // takes the place of the first such entry and any further ones are dropped, their members
    // being merged already.
    if (e.number != kOpenApiFieldSchema || notes.empty()) {
      out.append(e.raw);
    } else if (!placed) {
      PutLengthDelimited(&out, kOpenApiFieldSchema, schema);
      placed = true;
    }
  }
  if (!own && !notes.empty()) PutLengthDelimited(&out, kOpenApiFieldSchema, schema);
  return out;
}

// Copies the entries in order and recurses into those that can hold options. Entries it has no
// case for, such as names and numbers, are appended raw and so keep their exact bytes.
std::string StripLevel(std::string_view data, DescriptorLevel level) {
  using L = DescriptorLevel;
  std::string out;
  for (const WireEntry& e : SplitEntries(data)) {
    if (level == L::kOptions) {
      if (e.number != kRulesExtension && e.number != kKindExtension) out.append(e.raw);
      continue;
    }
    if (e.type != 2) {
      out.append(e.raw);
      continue;
    }
    // The options field has its own number in each descriptor type: 8 in a file or field, 7 in a
    // message, 3 in an enum.
    bool options = (level == L::kFile && e.number == 8) || (level == L::kMessage && e.number == 7) ||
                   (level == L::kField && e.number == 8) || (level == L::kEnum && e.number == 3);
    L inner = L::kOptions;
    if (level == L::kFile && e.number == 3 && e.value == "tkctl/options.proto") continue;
    if (level == L::kFile && e.number == 4) inner = L::kMessage;
    else if (level == L::kFile && e.number == 5) inner = L::kEnum;
    else if (level == L::kFile && e.number == 7) inner = L::kField;
    else if (level == L::kMessage && (e.number == 2 || e.number == 6)) inner = L::kField;
    else if (level == L::kMessage && e.number == 3) inner = L::kMessage;
    else if (level == L::kMessage && e.number == 4) inner = L::kEnum;
    else if (!options) {
      out.append(e.raw);
      continue;
    }
    // Field options take their own path because their API notes are converted and not just
    // dropped; other options recurse with kOptions.
    std::string value = level == L::kField && options ? StripFieldOptions(e.value) : StripLevel(e.value, inner);
    // Options that held nothing but the build's settings vanish whole, as an empty entry would
    // still differ from a descriptor without options.
    if (options && value.empty()) continue;
    // The length has to be written anew, since the content may have shrunk or grown below this
    // level.
    PutLengthDelimited(&out, e.number, value);
  }
  return out;
}

// Whether a descriptor's file options say bare_descriptor (setting 290 of the file rules).
bool SaysBareDescriptor(std::string_view file_descriptor) {
  // Descends three levels: the file's options (8), the rules extension inside them, then setting
  // 290 as a varint other than zero.
  for (const WireEntry& options : SplitEntries(file_descriptor)) {
    if (options.number != 8 || options.type != 2) continue;
    for (const WireEntry& rules : SplitEntries(options.value)) {
      if (rules.number != kRulesExtension || rules.type != 2) continue;
      for (const WireEntry& setting : SplitEntries(rules.value))
        if (setting.number == 290 && setting.type == 0 && setting.value != std::string_view("\0", 1)) return true;
    }
  }
  return false;
}

}  // namespace

std::string WithoutBuildRules(std::string_view file_descriptor) {
  return StripLevel(file_descriptor, DescriptorLevel::kFile);
}

std::string ProtocDescriptorAsRegistered(const std::string& proto_file) {
  auto args = ProtocArgs();
  // The descriptor set goes to stdout, where RunProcess collects it. Imports are not asked for, so
  // the set should hold exactly one file.
  args.insert(args.end(), {"--descriptor_set_out=/dev/stdout", proto_file});
  auto set = RunProcess(args, "");
  EXPECT_EQ(set.exit_code, 0) << set.err;
  auto files = SplitTopFields(set.out);
  EXPECT_EQ(files.size(), 1u);
  if (files.size() != 1) return "";
  // A view into set.out, hence the copy into a string on both ways out.
  std::string_view theirs = files[0].value;
  return SaysBareDescriptor(theirs) ? WithoutBuildRules(theirs) : std::string(theirs);
}

// Both descriptors are cut into top-level entries and compared pairwise, so the order of entries
// counts as well as their content.
void ExpectRegisteredDescriptorIsProtocs(const FileTable& file, const std::string& proto_file,
                                         std::string_view registered_name) {
  SCOPED_TRACE(proto_file);
  auto raw = Gunzip(CompressedDescriptor(file));
  ASSERT_TRUE(raw.has_value()) << raw.error().Text();
  auto ours = SplitTopFields(*raw);
  // Kept in a named string because the entries in theirs are views into it.
  std::string protocs = ProtocDescriptorAsRegistered(proto_file);
  ASSERT_FALSE(protocs.empty());
  auto theirs = SplitTopFields(protocs);
  // Stops here on different counts, as the loop indexes ours by the positions of theirs.
  ASSERT_EQ(ours.size(), theirs.size());
  // FileDescriptorProto: 1 name, 3 dependency; every other entry byte for byte.
  for (size_t i = 0; i < theirs.size(); ++i) {
    EXPECT_EQ(ours[i].number, theirs[i].number) << "entry " << i;
    // The name is checked against registered_name instead of protoc's path. For imports, just the
    // entry's number is compared.
    if (theirs[i].number == 1) {
      EXPECT_EQ(ours[i].value, registered_name);
    } else if (theirs[i].number != 3 && ours[i].value != theirs[i].value) {
      ADD_FAILURE() << "entry " << i << " (field " << theirs[i].number << ") differs:\nprotoc:   "
                    << Hex(theirs[i].value) << "\nregistered: " << Hex(ours[i].value);
    }
  }
}

std::vector<const MessageTable*> FileRecords(const FileTable& file) {
  std::vector<const MessageTable*> out;
  for (uint16_t m = 0; m < file.message_count; ++m)
    if (!(file.messages[m]->flags & kMapEntry)) out.push_back(file.messages[m]);
  return out;
}

std::vector<std::string> JsonKeys(std::string_view json) {
  std::vector<std::string> keys;
  // The ordered type keeps the keys in document order, where plain nlohmann::json would sort them.
  // With exceptions off, malformed text gives a discarded value, which is not an object and fails
  // below.
  auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
  EXPECT_TRUE(doc.is_object()) << json;
  if (!doc.is_object()) return keys;
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  return keys;
}

void ExpectSchemaFilesAgreeWithProtoc(std::span<const SchemaFile> files) {
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    EXPECT_EQ(f.file->enum_count, f.enums);
    // This count includes map entries, which FileRecords leaves out of the check that follows.
    EXPECT_EQ(f.file->message_count, f.records);
    ExpectEveryRecordAgreesWithProtoc(FileRecords(*f.file), f.path, 3, ProtocNoise::kWarnings);
    ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.file->registered_name);
  }
}

namespace {

// A sample of the record filled to `depth` with values that both JSON forms carry unchanged;
// the caller destroys it.
void* NewJsonSafeSample(const MessageTable& t, int depth) {
  void* rec = t.ops()->create();
  Fill(t, rec, depth, true);
  MakeJsonSafe(t, rec);
  return rec;
}

// The record's fields in the order its JSON writer puts their keys.
const FieldInfo& FieldInJsonOrder(const MessageTable& t, uint16_t i) {
  // With a json_order of {2, 0, 1}, position 0 gives the third declared field; without one, the
  // declared order holds.
  return t.fields()[t.json_order() ? t.json_order()[i] : i];
}

}  // namespace

void ExpectBothJsonFormsOfEveryRecord(const FileTable& file, int depth) {
  for (const MessageTable* tp : FileRecords(file)) {
    const MessageTable& t = *tp;
    SCOPED_TRACE(t.full_name());
    void* rec = NewJsonSafeSample(t, depth);
    // The binary form taken before any JSON is written is the reference for both forms.
    auto want = Marshal(t, rec);
    ASSERT_TRUE(want) << want.error().Text();
    for (bool plain : {false, true}) {
      auto json = plain ? MarshalPlainJSON(t, rec) : MarshalJSON(t, rec);
      ASSERT_TRUE(json) << json.error().Text();
      std::vector<std::string> keys;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        const FieldInfo& f = FieldInJsonOrder(t, i);
        keys.push_back(plain ? FieldName(t, f) : FieldJson(t, f));
      }
      // Compares the whole list, so a missing, extra or misplaced key fails; this needs a sample
      // in which no field is left out as empty.
      EXPECT_EQ(JsonKeys(*json), keys) << *json;
      void* back = t.ops()->create();
      auto r = plain ? UnmarshalPlainJSON(t, back, *json) : UnmarshalJSON(t, back, *json);
      EXPECT_TRUE(r) << r.error().Text() << "\n" << *json;
      if (r) {
        // Compared as binary, so a value that the reader changed shows even where the JSON looks
        // right.
        EXPECT_EQ(Hex(*Marshal(t, back)), Hex(*want)) << *json;
      }
      t.ops()->destroy(back);
    }
    t.ops()->destroy(rec);
  }
}

void ExpectRecordAndProtoJsonOfEveryRecord(const FileTable& file, void (*writable)(const MessageTable&, void*),
                                           int depth) {
  for (const MessageTable* tp : FileRecords(file)) {
    const MessageTable& t = *tp;
    SCOPED_TRACE(t.full_name());
    void* rec = NewJsonSafeSample(t, depth);
    // Runs after the sample is filled and made JSON-safe, so it has the last word on the values.
    writable(t, rec);
    for (bool proto : {false, true}) {
      auto write = [&](const void* msg) { return proto ? MarshalProtoJSON(t, msg) : MarshalJSON(t, msg); };
      auto json = write(rec);
      ASSERT_TRUE(json) << json.error().Text();
      if (proto) {  // the record's own form may set inline records' keys at its level
        std::vector<std::string> keys;
        for (uint16_t i = 0; i < t.field_count; ++i) {
          const FieldInfo& f = FieldInJsonOrder(t, i);
          // Fields marked kJsonNever have no key in the mapping and are not expected.
          if (!(f.flags & kJsonNever)) keys.push_back(json_detail::ProtoJsonName(FieldName(t, f)));
        }
        EXPECT_EQ(JsonKeys(*json), keys) << *json;
      }
      // Read back into a fresh record, which writes the same text again (fields that JSON never
      // carries aside, everything the sample holds went through the reader).
      void* back = t.ops()->create();
      auto r = proto ? UnmarshalProtoJSON(t, back, *json) : UnmarshalJSON(t, back, *json);
      EXPECT_TRUE(r) << r.error().Text() << "\n" << *json;
      if (r) {
        auto again = write(back);
        ASSERT_TRUE(again) << again.error().Text();
        // Compares text and not binary, because fields that JSON never carries are missing from
        // the record read back.
        EXPECT_EQ(*again, *json);
      }
      t.ops()->destroy(back);
    }
    t.ops()->destroy(rec);
  }
}

void ExpectEveryRecordAgreesWithProtoc(std::span<const MessageTable* const> records, const std::string& proto_file,
                                       int depth, ProtocNoise noise) {
  for (const auto* t : records) {
    SCOPED_TRACE(t->full_name());
    void* rec = t->ops()->create();
    Fill(*t, rec, depth);
    auto filled = Marshal(*t, rec);
    EXPECT_TRUE(filled) << filled.error().Text();
    // The same record is emptied and decoded from its own bytes, so protoc is given what a decoded
    // record holds and not what Fill left there.
    Reset(*t, rec);
    if (filled) {
      EXPECT_TRUE(Unmarshal(*t, rec, *filled));
      std::string text = ExpectProtocRoundTrip(*t, rec, proto_file, noise);
      // The text must name each declared field, so a field that the sample or the encoding lost is
      // noticed.
      for (uint16_t i = 0; i < t->field_count; ++i)
        EXPECT_NE(text.find(FieldName(*t, t->fields()[i])), std::string::npos)
            << FieldName(*t, t->fields()[i]) << " missing in\n" << text;
    }
    t->ops()->destroy(rec);
  }
}

std::string MarshalHexOfTable(const MessageTable& t, const void* r) {
  auto b = record::Marshal(t, r);
  EXPECT_TRUE(b.has_value()) << b.error().Text();
  return b ? Hex(*b) : "";
}

std::string UnmarshalErrorOfTable(const MessageTable& t, void* fresh, std::string_view hex) {
  auto got = record::Unmarshal(t, fresh, Unhex(hex));
  return got ? "no error" : got.error().Text();
}

// Bytes that do not decode give the decoder's error text in place of hex, so one table of expected
// strings can cover both outcomes.
std::string ReencodeHexOfTable(const MessageTable& t, void* fresh, std::string_view hex) {
  auto got = record::Unmarshal(t, fresh, Unhex(hex));
  if (!got) return got.error().Text();
  return MarshalHexOfTable(t, fresh);
}

void DecodeHexInto(const MessageTable& t, void* fresh, std::string_view hex) {
  auto got = record::Unmarshal(t, fresh, Unhex(hex));
  EXPECT_TRUE(got.has_value()) << got.error().Text();
}

}  // namespace tkctl::record::testutil
