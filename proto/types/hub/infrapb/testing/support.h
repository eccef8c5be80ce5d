// Test support of the infra schema tests: fixtures from testdata/, the records' JSON form as
// text, the YAML road of a resource file (YAML read into the JSON form and written back),
// protoc as an independent oracle of the binary form (through record::testutil), and the
// registration facts and descriptor of a schema file. Failures are reported to GoogleTest.
#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "pkg/hub/codec/yamljson.h"
#include "utils/json/repeated_keys.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::types::hub::infrapb::testing {

using Json = tkctl::utils::json::Value;
using record::testutil::ProtocErrors;

// ----- JSON and YAML forms --------------------------------------------------------------------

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

// A record's JSON text, or the error text in its place ("error: ..."), for checks of errors.
template <class T>
std::string Write(const T& rec) {
  auto out = rec.MarshalJSON();
  return out ? *out : "error: " + out.error().Text();
}

// A fresh record read from JSON; a reading error fails the test.
template <class Record>
Record FromJson(std::string_view text) {
  Record r;
  auto read = r.UnmarshalJSON(text);
  if (!read) ADD_FAILURE() << read.error().Text() << "\nin: " << text;
  return r;
}

// The same JSON text with insignificant white space removed and keys kept in their order, so
// fixtures may be written readably.
std::string Compact(std::string_view json);

// A fixture file of testdata/, whole.
std::string ReadFixture(const std::string& name);

// Compact JSON text of a YAML document, as the resource codec reads it.
std::string YamlAsJson(std::string_view yaml);

// YAML text of a JSON text, as the resource codec writes it.
std::string JsonAsYaml(std::string_view json);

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

// ----- binary form against protoc ---------------------------------------------------------------

// A filled sample: every field of every record below it down to `depth` levels.
template <class Record>
Record Filled(int depth) {
  Record r;
  record::testutil::Fill(Record::kTable, &r, depth);
  return r;
}

// record::testutil::ExpectProtocAgreement for these schema files, which may import one they
// do not use (protoc warns of it). Returns protoc's text form.
template <class Record>
std::string ExpectProtocAgreement(const std::string& proto_file, const Record& sample) {
  return record::testutil::ExpectProtocAgreement(proto_file, sample, record::testutil::ProtocNoise::kWarnings);
}

// Our bytes of `rec` read by protoc give `expected_text` (protoc's text form, compared with
// blanks collapsed), and protoc's round trip of them holds.
void ExpectProtocAgrees(const record::MessageTable& t, const void* rec, const std::string& proto_file,
                        std::string_view expected_text);

// Keeps the first member of each choice group, at every depth, as a decoded record holds it.
void KeepOneMemberPerChoice(const record::MessageTable& t, void* rec);

// Every record of a schema file, filled through its table (one member per choice group kept),
// survives our encoder, protoc's decoder and encoder, and our decoder unchanged.
void ExpectEveryRecordAgrees(const record::FileTable& file, const std::string& proto_file);

// ----- registration --------------------------------------------------------------------------------

// The registration facts of one schema file: its records in declaration order (their index
// paths), its map entries, and the number of message types it registers.
void ExpectRegistration(const record::MessageTable& any_record, std::string_view package,
                        std::initializer_list<const char*> records, std::initializer_list<const char*> map_entries);

// The descriptor a record's file carries is the compiler's own descriptor of the schema file,
// field for field (names, numbers, types, options, imports, message order), except that an
// imported file registered under a name of its own is named so (`renamed`: path -> name), and
// that a file that says bare_descriptor carries none of the build's own annotations
// (record::testutil::ProtocDescriptorAsRegistered). Returns it.
google::protobuf::FileDescriptorProto ExpectDescriptorOfSchemaFile(
    const record::MessageTable& any_record, const std::string& proto_file,
    std::initializer_list<std::pair<const char*, const char*>> renamed = {});

}  // namespace tkctl::types::hub::infrapb::testing
