// Every schema file of the PaaS stored packages against protoc and the two JSON forms: a filled
// sample of every record agrees with protoc, the registered descriptor is protoc's, and both JSON
// forms of every record carry exactly the keys of its table (declared names in the plain form,
// JSON names in the protocol-buffers form) and read back to the same record.
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/paas/schema_files_testing.h"

namespace tkctl::paas {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace paas_schema_test {

namespace tu = record::testutil;
using record::Card;
using record::FieldInfo;
using record::Kind;
using record::MessageTable;

std::vector<const MessageTable*> RecordsOf(const record::FileTable& file) {
  std::vector<const MessageTable*> out;
  for (uint16_t m = 0; m < file.message_count; ++m)
    if (!(file.messages[m]->flags & record::kMapEntry)) out.push_back(file.messages[m]);
  return out;
}

TEST(PaasStoredSchemas, EveryFileAgreesWithProtoc) {
  size_t files = 0;
  for (const auto& f : testing::kSchemaFiles) {
    SCOPED_TRACE(f.proto_path);
    ASSERT_NE(f.file, nullptr);
    EXPECT_STREQ(f.file->proto_path, f.proto_path);
    EXPECT_STREQ(f.file->registered_name, f.proto_path);
    // Type-information slots: enumerations and messages, map entries included.
    EXPECT_EQ(f.file->enum_count, f.enums);
    EXPECT_EQ(f.file->message_count, f.messages);
    auto records = RecordsOf(*f.file);
    tu::ExpectEveryRecordAgreesWithProtoc(records, f.proto_path, 3);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.proto_path, f.proto_path);
    EXPECT_EQ(record::FindFile(f.proto_path), f.file);
    for (const auto* t : records) EXPECT_EQ(record::FindMessage(t->full_name()), t) << t->full_name();
    for (uint16_t e = 0; e < f.file->enum_count; ++e)
      EXPECT_EQ(record::FindEnum(f.file->enums[e]->full_name), f.file->enums[e]) << f.file->enums[e]->full_name;
    ++files;
  }
  EXPECT_EQ(files, std::size(testing::kSchemaFiles));
}

// Times a sample can carry in every form (the filler's fixed time is one), and JSON objects
// holding a value: a Struct value of no kind reads back as null.
void Sample(const MessageTable& t, void* msg) {
  if (&t == &record::Struct::kTable) {
    static_cast<record::Struct*>(msg)->fields = {{"k", record::Value::Text("v")}};
    return;
  }
  if (&t == &record::Timestamp::kTable) {
    record::At<int64_t>(msg, t.fields()[0]) = 1714558830;
    record::At<int32_t>(msg, t.fields()[1]) = 500000000;
    return;
  }
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.kind != Kind::kMessage) continue;
    const MessageTable& ft = *record::FieldMessage(t, f);
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == Card::kOptional || (f.card == Card::kScalar && (f.flags & record::kProto3Optional))) {
      if (void* rec = *static_cast<void**>(slot)) Sample(ft, rec);
    } else if (f.card == Card::kRepeated) {
      for (size_t k = 0; k < record::FieldList(t, f)->size(slot); ++k) Sample(ft, record::FieldList(t, f)->at(slot, k));
    } else if (f.card == Card::kMap) {
      continue;
    } else {
      Sample(ft, slot);
    }
  }
}

std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  auto doc = nlohmann::ordered_json::parse(json);
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  return keys;
}

// The keys of a filled record, in declaration order, are the table's names: declared names in
// the plain form, JSON names in the protocol-buffers form; both read back to the same bytes.
TEST(PaasStoredSchemas, BothJsonFormsOfEveryRecord) {
  size_t checked = 0;
  for (const auto& f : testing::kSchemaFiles) {
    for (const auto* tp : RecordsOf(*f.file)) {
      const MessageTable& t = *tp;
      SCOPED_TRACE(t.full_name());
      std::vector<std::string> plain_keys, proto_keys;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        const FieldInfo& fi = t.fields()[t.json_order() ? t.json_order()[i] : i];
        plain_keys.push_back(record::FieldName(t, fi));
        proto_keys.push_back(record::FieldJson(t, fi));
      }
      void* rec = t.ops()->create();
      tu::Fill(t, rec, 2, true);
      Sample(t, rec);
      auto proto = record::MarshalJSON(t, rec);
      auto plain = record::MarshalPlainJSON(t, rec);
      ASSERT_TRUE(proto) << proto.error().Text();
      ASSERT_TRUE(plain) << plain.error().Text();
      EXPECT_EQ(KeysOf(*plain), plain_keys) << *plain;
      EXPECT_EQ(KeysOf(*proto), proto_keys) << *proto;
      auto want = record::Marshal(t, rec);
      ASSERT_TRUE(want);
      for (bool plain_form : {false, true}) {
        void* back = t.ops()->create();
        auto r = plain_form ? record::UnmarshalPlainJSON(t, back, *plain) : record::UnmarshalJSON(t, back, *proto);
        ASSERT_TRUE(r) << r.error().Text() << "\n" << (plain_form ? *plain : *proto);
        EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*want)) << (plain_form ? *plain : *proto);
        t.ops()->destroy(back);
      }
      t.ops()->destroy(rec);
      ++checked;
    }
  }
  EXPECT_EQ(checked, testing::kRecordCount);
}

// Where the two forms' keys differ: exactly the fields declared with an underscore, whose
// protocol-buffers key protoc derives in lower camel case.
TEST(PaasStoredSchemas, KeysThatDifferBetweenTheForms) {
  std::set<std::pair<std::string, std::string>> got;
  for (const auto& f : testing::kSchemaFiles)
    for (const auto* t : RecordsOf(*f.file))
      for (uint16_t i = 0; i < t->field_count; ++i) {
        std::string name = record::FieldName(*t, t->fields()[i]), json = record::FieldJson(*t, t->fields()[i]);
        if (name != json) got.insert({std::string(t->full_name()) + "." + name, json});
      }
  std::set<std::pair<std::string, std::string>> want;
  for (const auto& row : testing::kDifferingKeys) want.insert({row.field, row.json});
  EXPECT_EQ(got, want);
}

}  // namespace paas_schema_test
}  // namespace tkctl::paas
