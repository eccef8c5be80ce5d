#include "pkg/runtime/record/testing/schema_file_checks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/wire.h"

namespace tkctl::record::testutil {
std::vector<TopField> SplitTopFields(std::string_view data) {
  std::vector<TopField> out;
  size_t pos = 0;
  while (pos < data.size()) {
    uint64_t key = 0, n = 0;
    if (wire::ReadVarint(data, &pos, &key) != wire::ReadStatus::kOk) break;
    size_t start = pos;
    switch (key & 7) {
      case 0: wire::ReadVarint(data, &pos, &n); break;
      case 1: pos += 8; break;
      case 5: pos += 4; break;
      case 2:
        wire::ReadVarint(data, &pos, &n);
        start = pos;
        pos += n;
        break;
      default: ADD_FAILURE() << "wire type " << (key & 7); return out;
    }
    if (pos > data.size()) {
      ADD_FAILURE() << "truncated descriptor";
      return out;
    }
    out.push_back({static_cast<uint32_t>(key >> 3), data.substr(start, pos - start)});
  }
  return out;
}

void ExpectRegisteredDescriptorIsProtocs(const FileTable& file, const std::string& proto_file,
                                         std::string_view registered_name) {
  SCOPED_TRACE(proto_file);
  auto raw = Gunzip(CompressedDescriptor(file));
  ASSERT_TRUE(raw.has_value()) << raw.error().Text();
  auto ours = SplitTopFields(*raw);
  auto args = ProtocArgs();
  args.insert(args.end(), {"--descriptor_set_out=/dev/stdout", proto_file});
  auto set = RunProcess(args, "");
  ASSERT_EQ(set.exit_code, 0) << set.err;
  auto files = SplitTopFields(set.out);
  ASSERT_EQ(files.size(), 1u);
  auto theirs = SplitTopFields(files[0].value);
  ASSERT_EQ(ours.size(), theirs.size());
  // FileDescriptorProto: 1 name, 3 dependency; every other entry byte for byte.
  for (size_t i = 0; i < theirs.size(); ++i) {
    EXPECT_EQ(ours[i].number, theirs[i].number) << "entry " << i;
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
    EXPECT_EQ(f.file->message_count, f.records);
    ExpectEveryRecordAgreesWithProtoc(FileRecords(*f.file), f.path, 3, ProtocNoise::kWarnings);
    ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.file->registered_name);
  }
}

void ExpectBothJsonFormsOfEveryRecord(const FileTable& file, int depth) {
  for (const MessageTable* tp : FileRecords(file)) {
    const MessageTable& t = *tp;
    SCOPED_TRACE(t.full_name);
    void* rec = t.ops->create();
    Fill(t, rec, depth, true);
    MakeJsonSafe(t, rec);
    auto want = Marshal(t, rec);
    ASSERT_TRUE(want) << want.error().Text();
    for (bool plain : {false, true}) {
      auto json = plain ? MarshalPlainJSON(t, rec) : MarshalJSON(t, rec);
      ASSERT_TRUE(json) << json.error().Text();
      std::vector<std::string> keys;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        const FieldInfo& f = t.fields[t.json_order ? t.json_order[i] : i];
        keys.push_back(plain ? FieldName(t, f) : FieldJson(t, f));
      }
      EXPECT_EQ(JsonKeys(*json), keys) << *json;
      void* back = t.ops->create();
      auto r = plain ? UnmarshalPlainJSON(t, back, *json) : UnmarshalJSON(t, back, *json);
      EXPECT_TRUE(r) << r.error().Text() << "\n" << *json;
      if (r) {
        EXPECT_EQ(Hex(*Marshal(t, back)), Hex(*want)) << *json;
      }
      t.ops->destroy(back);
    }
    t.ops->destroy(rec);
  }
}

void ExpectRecordAndProtoJsonOfEveryRecord(const FileTable& file, void (*writable)(const MessageTable&, void*),
                                           int depth) {
  for (const MessageTable* tp : FileRecords(file)) {
    const MessageTable& t = *tp;
    SCOPED_TRACE(t.full_name);
    void* rec = t.ops->create();
    Fill(t, rec, depth, true);
    MakeJsonSafe(t, rec);
    writable(t, rec);
    for (bool proto : {false, true}) {
      auto write = [&](const void* msg) { return proto ? MarshalProtoJSON(t, msg) : MarshalJSON(t, msg); };
      auto json = write(rec);
      ASSERT_TRUE(json) << json.error().Text();
      if (proto) {  // the record's own form may set inline records' keys at its level
        std::vector<std::string> keys;
        for (uint16_t i = 0; i < t.field_count; ++i) {
          const FieldInfo& f = t.fields[t.json_order ? t.json_order[i] : i];
          if (!(f.flags & kJsonNever)) keys.push_back(json_detail::ProtoJsonName(FieldName(t, f)));
        }
        EXPECT_EQ(JsonKeys(*json), keys) << *json;
      }
      // Read back into a fresh record, which writes the same text again (fields that JSON never
      // carries aside, everything the sample holds went through the reader).
      void* back = t.ops->create();
      auto r = proto ? UnmarshalProtoJSON(t, back, *json) : UnmarshalJSON(t, back, *json);
      EXPECT_TRUE(r) << r.error().Text() << "\n" << *json;
      if (r) {
        auto again = write(back);
        ASSERT_TRUE(again) << again.error().Text();
        EXPECT_EQ(*again, *json);
      }
      t.ops->destroy(back);
    }
    t.ops->destroy(rec);
  }
}

void ExpectEveryRecordAgreesWithProtoc(std::span<const MessageTable* const> records, const std::string& proto_file,
                                       int depth, ProtocNoise noise) {
  for (const auto* t : records) {
    SCOPED_TRACE(t->full_name);
    void* rec = t->ops->create();
    Fill(*t, rec, depth);
    auto filled = Marshal(*t, rec);
    EXPECT_TRUE(filled) << filled.error().Text();
    Reset(*t, rec);
    if (filled) {
      EXPECT_TRUE(Unmarshal(*t, rec, *filled));
      std::string text = ExpectProtocRoundTrip(*t, rec, proto_file, noise);
      for (uint16_t i = 0; i < t->field_count; ++i)
        EXPECT_NE(text.find(FieldName(*t, t->fields[i])), std::string::npos)
            << FieldName(*t, t->fields[i]) << " missing in\n" << text;
    }
    t->ops->destroy(rec);
  }
}

}  // namespace tkctl::record::testutil
