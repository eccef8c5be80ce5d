// Test support for the cluster type records: their JSON form as text, the YAML road of a
// resource file (YAML read into the JSON form and written back), protoc as an independent
// oracle of the binary form, and the registration facts of a schema file.
#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "pkg/hub/codec/yamljson.h"
#include "utils/json/repeated_keys.h"
#include "pkg/record/json.h"
#include "pkg/record/record.h"
#include "pkg/record/registry.h"
#include "pkg/record/table.h"
#include "pkg/record/testing/testutil.h"

namespace tkctl::types::hub::infrapb::testing {

using Json = tkctl::utils::json::Value;

// The record's JSON text, or a test failure and "" when the writer fails.
template <class Record>
std::string JsonText(const Record& r) {
  auto text = r.MarshalJSON();
  if (!text) {
    ADD_FAILURE() << text.error().Text();
    return "";
  }
  return *text;
}

// A fresh record read from JSON; a reading error fails the test.
template <class Record>
Record FromJson(std::string_view text) {
  Record r;
  auto read = r.UnmarshalJSON(text);
  if (!read) ADD_FAILURE() << read.error().Text() << "\nin: " << text;
  return r;
}

// Compact form of a JSON text (key order kept), so fixtures may be written readably.
inline std::string Compact(std::string_view text) {
  auto doc = tkctl::utils::json::Parse(text, {.keep_repeated_keys = true});
  if (!doc) {
    ADD_FAILURE() << doc.error().Text();
    return "";
  }
  return tkctl::utils::json::Dump(*doc);
}

// A resource file's road for a type configuration: the YAML text is read into its JSON form
// as the hub codec does (values keep the types YAML gives them below the cluster spec),
// decoded into a record, written back as JSON and then as YAML. Returns the record; *yaml_out
// gets the written YAML.
template <class Record>
Record ThroughYaml(std::string_view yaml, std::string* yaml_out) {
  Record r;
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  if (!doc) {
    ADD_FAILURE() << doc.error().Text();
    return r;
  }
  auto read = r.UnmarshalJSON(tkctl::utils::json::Dump(*doc));
  if (!read) ADD_FAILURE() << read.error().Text();
  auto written = tkctl::utils::json::Parse(JsonText(r), {.keep_repeated_keys = true});
  if (!written) {
    ADD_FAILURE() << written.error().Text();
    return r;
  }
  *yaml_out = tkctl::hub::codec::JSONToYAML(*written);
  return r;
}

// A whole resource document's road through YAML as the resource codec takes it: the YAML's
// JSON form read with the YAML switch (records with a JSON form of their own, such as the
// cluster spec, read everything below them without it), written back as JSON, then as YAML.
// Returns the record; *json_out gets the written JSON and *yaml_out the written YAML.
template <class Record>
Record DocumentThroughYaml(std::string_view yaml, std::string* json_out, std::string* yaml_out) {
  Record r;
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  if (!doc) {
    ADD_FAILURE() << doc.error().Text();
    return r;
  }
  auto read = record::UnmarshalJSON(Record::kTable, &r, tkctl::utils::json::Dump(*doc),
                                    record::JsonReadOptions{.scalars_to_text = true});
  if (!read) ADD_FAILURE() << read.error().Text();
  *json_out = JsonText(r);
  auto written = tkctl::utils::json::Parse(*json_out, {.keep_repeated_keys = true});
  if (!written) {
    ADD_FAILURE() << written.error().Text();
    return r;
  }
  *yaml_out = tkctl::hub::codec::JSONToYAML(*written);
  return r;
}

// A record read from a YAML resource file outside any record with a JSON form of its own (a
// cluster status, say): the YAML's JSON form read with the YAML switch, so that a bool or
// number given for a text field becomes its text. Returns the reading's result.
template <class Record>
utils::Result<void> ReadFromYaml(std::string_view yaml, Record& r) {
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  if (!doc) return std::unexpected(doc.error());
  return record::UnmarshalJSON(Record::kTable, &r, tkctl::utils::json::Dump(*doc),
                               record::JsonReadOptions{.scalars_to_text = true});
}

// Our binary form and protoc's agree on a sample: protoc decodes our bytes by the schema file
// alone (no field it cannot place), encodes its text back to the very same bytes, and our
// decoder reads them into an equal record. Returns protoc's text form.
template <class Record>
std::string ExpectProtocAgreement(const std::string& proto_file, const Record& sample) {
  std::string name(Record::XXX_MessageName());
  SCOPED_TRACE(name);
  auto ours = sample.Marshal();
  if (!ours) {
    ADD_FAILURE() << ours.error().Text();
    return "";
  }
  std::string err;
  std::string text = record::testutil::ProtocDecode(proto_file, name, *ours, &err);
  // Warnings (an unused import) may appear on its standard error; a failure ends it so.
  EXPECT_EQ(err.find("protoc exit"), std::string::npos) << err;
  // protoc shows a field it cannot place by its bare number ("7: ..."); none may appear.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    EXPECT_FALSE(!line.empty() && line.front() >= '0' && line.front() <= '9') << "unknown field: " << line;
    at = end + 1;
  }
  std::string again = record::testutil::ProtocEncode(proto_file, name, text, &err);
  EXPECT_EQ(err.find("protoc exit"), std::string::npos) << err;
  EXPECT_EQ(record::testutil::Hex(again), record::testutil::Hex(*ours)) << text;
  Record back;
  auto read = back.Unmarshal(again);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Text());
  EXPECT_TRUE(back == sample) << text;
  return text;
}

// A filled sample: every field of every record below it down to `depth` levels.
template <class Record>
Record Filled(int depth) {
  Record r;
  record::testutil::Fill(Record::kTable, &r, depth);
  return r;
}

// The registration facts of one schema file: its records in declaration order (their index
// paths), its map entries, and the number of message types it registers.
inline void ExpectRegistration(const record::MessageTable& any_record, std::string_view package,
                               std::initializer_list<const char*> records,
                               std::initializer_list<const char*> map_entries) {
  const record::FileTable* file = any_record.file;
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->message_count, records.size() + map_entries.size());
  EXPECT_EQ(file->enum_count, 0);
  int index = 0;
  for (const char* name : records) {
    std::string full = std::string(package) + "." + name;
    SCOPED_TRACE(full);
    for (auto registry : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
      const auto* t = record::FindMessage(full, registry);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->file, file);
      auto ref = record::Describe(*t);
      ASSERT_EQ(ref.path.size(), 1u);
      EXPECT_EQ(ref.path[0], index);
    }
    ++index;
  }
  for (const char* name : map_entries) {
    std::string full = std::string(package) + "." + name;
    SCOPED_TRACE(full);
    const auto* t = record::FindMessage(full);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->file, file);
  }
  // Every registered message of the file is one of the names above.
  std::set<std::string> known;
  for (const char* n : records) known.insert(std::string(package) + "." + n);
  for (const char* n : map_entries) known.insert(std::string(package) + "." + n);
  for (uint16_t i = 0; i < file->message_count; ++i) {
    EXPECT_TRUE(known.count(file->messages[i]->full_name)) << file->messages[i]->full_name;
  }
}

// The descriptor a record's file carries is the compiler's own descriptor of the schema file,
// field for field (names, numbers, types, options, imports, message order), except that an
// imported file registered under a name of its own is named so (`renamed`: path -> name).
// Returns it.
inline google::protobuf::FileDescriptorProto ExpectDescriptorOfSchemaFile(
    const record::MessageTable& any_record, const std::string& proto_file,
    std::initializer_list<std::pair<const char*, const char*>> renamed = {}) {
  google::protobuf::FileDescriptorProto ours;
  auto raw = record::Gunzip(record::Describe(any_record).gz);
  if (!raw) {
    ADD_FAILURE() << raw.error().Text();
    return ours;
  }
  EXPECT_TRUE(ours.ParseFromString(*raw));
  std::string err;
  int status = 0;
  std::string set = record::testutil::Run(
      {TK_INFRA_PROTOC, std::string("-I") + TK_INFRA_PROTO_ROOT, std::string("-I") + TK_INFRA_PB_INCLUDE,
       "--descriptor_set_out=/dev/stdout", proto_file},
      "", &status, &err);
  EXPECT_EQ(status, 0) << err;
  google::protobuf::FileDescriptorSet files;
  EXPECT_TRUE(files.ParseFromString(set));
  if (files.file_size() != 1) {
    ADD_FAILURE() << "protoc gave " << files.file_size() << " files";
    return ours;
  }
  google::protobuf::FileDescriptorProto expected = files.file(0);
  for (auto& dependency : *expected.mutable_dependency()) {
    for (const auto& [path, name] : renamed) {
      if (dependency == path) dependency = name;
    }
  }
  EXPECT_TRUE(expected.SerializeAsString() == ours.SerializeAsString())
      << "protoc:\n" << expected.DebugString() << "\nours:\n" << ours.DebugString();
  return ours;
}

}  // namespace tkctl::types::hub::infrapb::testing
