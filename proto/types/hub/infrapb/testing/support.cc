/*
 * Turns fixtures and records into text that tests can compare, and checks the tables of a schema
 * file against protoc and the registries. The JSON and YAML helpers fail the running test on a
 * parse error and return an empty string, so the test itself goes on. The binary check of a whole
 * file creates a record through its table, fills it, trims it to one member per choice group,
 * sends it through protoc and destroys it. The registration and descriptor checks start from any
 * one record and reach its file from there.
 */
#include "proto/types/hub/infrapb/testing/support.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"

namespace tkctl::types::hub::infrapb::testing {

namespace tu = record::testutil;

std::string Compact(std::string_view json) {
  auto doc = tkctl::utils::json::Parse(json, {.keep_repeated_keys = true});
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::utils::json::Dump(*doc) : std::string();
}

std::string ReadFixture(const std::string& name) {
  // Binary mode keeps the fixture's line ends as they are on disk. A file that cannot be opened
  // yields an empty string.
  std::ifstream in(std::string(TK_INFRAPB_TESTDATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string YamlAsJson(std::string_view yaml) {
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::utils::json::Dump(*doc) : std::string();
}

std::string JsonAsYaml(std::string_view json) {
  auto doc = tkctl::utils::json::Parse(json, {.keep_repeated_keys = true});
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::hub::codec::JSONToYAML(*doc) : std::string();
}

void ExpectProtocAgrees(const record::MessageTable& t, const void* rec, const std::string& proto_file,
                        std::string_view expected_text) {
  std::string text = tu::ExpectProtocRoundTrip(t, rec, proto_file, tu::ProtocNoise::kWarnings);
  // Turns a run of blanks into one space and drops those at both ends, because a space is written
  // only once another character follows. "a {\n  b: 1\n}\n" becomes "a { b: 1 }".
  auto squash = [](std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
      if (c == ' ' || c == '\n' || c == '\t') {
        blank = true;
        continue;
      }
      if (blank && !out.empty()) out += ' ';
      blank = false;
      out += c;
    }
    return out;
  };
  EXPECT_EQ(squash(text), squash(expected_text));
}

namespace {

// The slot is untyped, so the field's kind must pick the std::optional type it really holds. Kinds
// not listed are handled as 32-bit values.
void ResetOptionalScalar(const record::FieldInfo& f, void* slot) {
  switch (f.kind) {
    case record::Kind::kBool: static_cast<std::optional<bool>*>(slot)->reset(); break;
    case record::Kind::kString: case record::Kind::kBytes: static_cast<std::optional<std::string>*>(slot)->reset(); break;
    case record::Kind::kFloat: static_cast<std::optional<float>*>(slot)->reset(); break;
    case record::Kind::kDouble: static_cast<std::optional<double>*>(slot)->reset(); break;
    case record::Kind::kInt64: case record::Kind::kSint64: case record::Kind::kSfixed64: case record::Kind::kUint64:
    case record::Kind::kFixed64: static_cast<std::optional<int64_t>*>(slot)->reset(); break;
    case record::Kind::kTime: break;
    default: static_cast<std::optional<int32_t>*>(slot)->reset(); break;
  }
}

}  // namespace

void KeepOneMemberPerChoice(const record::MessageTable& t, void* rec) {
  // Group numbers start at 1, since 0 marks a field outside any group. A record cannot have more
  // groups than fields, so field_count + 1 entries are enough.
  std::vector<bool> kept(t.field_count + 1, false);
  for (uint16_t j = 0; j < t.field_count; ++j) {
    const record::FieldInfo& f = t.fields()[j];
    if (f.kind != record::Kind::kMessage) {
      // A scalar member (google.protobuf.Value's number or text, say) is a std::optional.
      if (f.oneof && f.card == record::Card::kOptional) {
        if (kept[f.oneof]) ResetOptionalScalar(f, static_cast<char*>(rec) + f.offset);
        kept[f.oneof] = true;
      }
      continue;
    }
    void* slot = static_cast<char*>(rec) + f.offset;
    if (f.oneof && f.card == record::Card::kOptional) {
      void** member = static_cast<void**>(slot);
      // A member that is not set does not claim its group, so a later one that is set can still be
      // kept.
      if (!*member) continue;
      if (kept[f.oneof]) {
        // The record owns the member through an untyped pointer, so it is freed by the operations
        // of its own table. It must then be set to null, or destroying the record would free it
        // again.
        record::FieldMessage(t, f)->ops()->destroy(*member);
        *member = nullptr;
        continue;
      }
      kept[f.oneof] = true;
    }
    // How a nested record is reached depends on the field: an optional one lies behind a pointer
    // that may be null, list elements come from the list operations, and a plain one sits in the
    // slot itself.
    if (f.card == record::Card::kOptional) {
      if (void* inner = *static_cast<void**>(slot)) KeepOneMemberPerChoice(*record::FieldMessage(t, f), inner);
    } else if (f.card == record::Card::kRepeated) {
      const record::ListOps* list = record::FieldList(t, f);
      for (size_t i = 0; i < list->size(slot); ++i)
        KeepOneMemberPerChoice(*record::FieldMessage(t, f), list->at(slot, i));
    } else if (f.card == record::Card::kScalar) {
      KeepOneMemberPerChoice(*record::FieldMessage(t, f), slot);
    }
  }
}

void ExpectEveryRecordAgrees(const record::FileTable& file, const std::string& proto_file) {
  for (uint16_t i = 0; i < file.message_count; ++i) {
    const record::MessageTable& t = *file.messages[i];
    // A map entry is not a record of its own; it is exercised as part of the record that holds the
    // map.
    if (t.flags & record::kMapEntry) continue;
    SCOPED_TRACE(t.full_name());
    void* rec = t.ops()->create();
    tu::Fill(t, rec, 3, /*one_member_per_oneof=*/true);
    // This must come before encoding. A protobuf decoder keeps just the last member of a oneof, so
    // a record with two set would come back changed.
    KeepOneMemberPerChoice(t, rec);
    tu::ExpectProtocRoundTrip(t, rec, proto_file, tu::ProtocNoise::kWarnings);
    t.ops()->destroy(rec);
  }
}

void ExpectRegistration(const record::MessageTable& any_record, std::string_view package,
                        std::initializer_list<const char*> records, std::initializer_list<const char*> map_entries) {
  const record::FileTable* file = any_record.file();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->message_count, records.size() + map_entries.size());
  // The check suits only schema files that declare no enumerations.
  EXPECT_EQ(file->enum_count, 0);
  int index = 0;
  for (const char* name : records) {
    std::string full = std::string(package) + "." + name;
    SCOPED_TRACE(full);
    for (auto registry : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
      const auto* t = record::FindMessage(full, registry);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->file(), file);
      auto ref = record::Describe(*t);
      // A path of one step means a top-level message, and the step is its position in the file.
      // The caller must therefore list the records in schema order: the third name needs the path
      // {2}.
      ASSERT_EQ(ref.path.size(), 1u);
      EXPECT_EQ(ref.path[0], index);
    }
    ++index;
  }
  // Map entries are nested in their record, so they have no top-level position to compare and are
  // given by dotted name.
  for (const char* name : map_entries) {
    std::string full = std::string(package) + "." + name;
    SCOPED_TRACE(full);
    const auto* t = record::FindMessage(full);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->file(), file);
  }
  // Every registered message of the file is one of the names above.
  std::set<std::string> known;
  for (const char* n : records) known.insert(std::string(package) + "." + n);
  for (const char* n : map_entries) known.insert(std::string(package) + "." + n);
  for (uint16_t i = 0; i < file->message_count; ++i) {
    EXPECT_TRUE(known.count(file->messages[i]->full_name())) << file->messages[i]->full_name();
  }
}

google::protobuf::FileDescriptorProto ExpectDescriptorOfSchemaFile(
    const record::MessageTable& any_record, const std::string& proto_file,
    std::initializer_list<std::pair<const char*, const char*>> renamed) {
  google::protobuf::FileDescriptorProto ours;
  auto raw = record::Gunzip(record::Describe(any_record).gz);
  if (!raw) {
    ADD_FAILURE() << raw.error().Text();
    // The empty descriptor lets the caller's own counts run, and they then fail too.
    return ours;
  }
  EXPECT_TRUE(ours.ParseFromString(*raw));
  google::protobuf::FileDescriptorProto expected;
  EXPECT_TRUE(expected.ParseFromString(tu::ProtocDescriptorAsRegistered(proto_file)));
  // Renaming is done on protoc's side and touches the import list alone, before the two are
  // compared.
  for (auto& dependency : *expected.mutable_dependency()) {
    for (const auto& [path, name] : renamed) {
      if (dependency == path) dependency = name;
    }
  }
  // Both sides were parsed and are serialized again by the same library, so the byte comparison
  // covers all fields. EXPECT_TRUE keeps raw bytes out of the failure message, which prints the
  // readable forms instead.
  EXPECT_TRUE(expected.SerializeAsString() == ours.SerializeAsString())
      << "protoc:\n" << expected.DebugString() << "\nours:\n" << ours.DebugString();
  return ours;
}

}  // namespace tkctl::types::hub::infrapb::testing
