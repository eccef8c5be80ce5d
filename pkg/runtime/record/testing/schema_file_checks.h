// Test support: whole schema files against protoc. The compressed descriptor that a file's
// records register is what protoc makes of the file, entry for entry (messages, enumerations,
// services, options), apart from the file's own name and its imports, which the registered
// descriptor spells by their registered names; and a filled sample of every record of the file
// agrees with protoc.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "utils/error.h"

namespace tkctl::record::testutil {

// `file`: the file's table (a record's `file`, or a registry look-up for a file without
// records); `proto_file`: the schema file below proto/; `registered_name`: the name the file
// registers under. Failures go to GoogleTest.
void ExpectRegisteredDescriptorIsProtocs(const FileTable& file, const std::string& proto_file,
                                         std::string_view registered_name);

// A serialized file descriptor without this build's own annotations: the import of
// tkctl/options.proto, its settings in every options record, and options left empty by that.
std::string WithoutBuildRules(std::string_view file_descriptor);

// protoc's descriptor of a schema file below proto/ as the file's records embed it: without the
// build's own annotations where the file says bare_descriptor. Failures go to GoogleTest.
std::string ProtocDescriptorAsRegistered(const std::string& proto_file);

// The top-level fields of a serialized message in order: number and value bytes (a
// length-delimited value without its length); enough to walk a descriptor by field numbers.
struct TopField {
  uint32_t number;
  std::string_view value;
};
std::vector<TopField> SplitTopFields(std::string_view data);

// A schema file registered under its path below proto/, with its counts.
struct SchemaFile {
  const FileTable* file;
  const char* path;
  uint16_t enums;
  uint16_t records;  // map entries included
};

// Each file whole: its counts, every record against protoc (ExpectEveryRecordAgreesWithProtoc;
// protoc may warn, as a file may import one it does not use), its registered descriptor (under
// the name the file registers) against protoc's.
void ExpectSchemaFilesAgreeWithProtoc(std::span<const SchemaFile> files);

// The records of a schema file in declaration order, map entries aside.
std::vector<const MessageTable*> FileRecords(const FileTable& file);

// Both JSON forms of a filled sample (Fill to `depth`, then MakeJsonSafe) of every record of the
// file: the plain form has the declared name of every field as a key, the other form every
// JSON name, both in declaration order, and each form reads back to the same binary form.
void ExpectBothJsonFormsOfEveryRecord(const FileTable& file, int depth = 3);

// The same for files whose second form is the protocol-buffers JSON mapping (MarshalProtoJSON):
// the mapping has every field's protocol-buffers JSON name in declaration order, and both it
// and the record's own form (MarshalJSON) read back (UnmarshalProtoJSON, UnmarshalJSON) into a
// record that writes the same text again. `writable` makes a filled
// sample one that both forms can write (records with forms of their own refuse some values).
void ExpectRecordAndProtoJsonOfEveryRecord(const FileTable& file, void (*writable)(const MessageTable&, void*),
                                           int depth = 3);

// The keys of a JSON object in document order (a failure and none when `json` is not one).
std::vector<std::string> JsonKeys(std::string_view json);

// The helpers below on a record by its table: each record type's template is only a call of
// these, which kept their code out of every test unit once per record type (MarshalHex and
// UnmarshalError alone had over a thousand instances across the test programs).
std::string MarshalHexOfTable(const MessageTable& t, const void* r);
std::string UnmarshalErrorOfTable(const MessageTable& t, void* fresh, std::string_view hex);
std::string ReencodeHexOfTable(const MessageTable& t, void* fresh, std::string_view hex);
// Decodes the bytes `hex` into `fresh` (a failure when they do not decode).
void DecodeHexInto(const MessageTable& t, void* fresh, std::string_view hex);

// A record's binary form in hex ("" and a failure when it cannot be written).
template <class R>
std::string MarshalHex(const R& r) {
  return MarshalHexOfTable(R::kTable, &r);
}

// The error text of decoding the bytes `hex` into a fresh R, or "no error".
template <class R>
std::string UnmarshalError(std::string_view hex) {
  R r;
  return UnmarshalErrorOfTable(R::kTable, &r, hex);
}

// Decodes the bytes `hex` into a fresh R: its encoding again in hex, or the decoder's error text.
template <class R>
std::string ReencodeHex(std::string_view hex) {
  R r;
  return ReencodeHexOfTable(R::kTable, &r, hex);
}

// A case of a bytes table: makes a fresh R, lets `fill` set it, and gives its binary form in hex.
// `fill` is a plain function (the tables' lambdas capture nothing), so that a table's rows share
// one wrapper per record type rather than each instantiating its own.
template <class R>
std::function<std::string()> HexOf(void (*fill)(R&)) {
  return [fill] {
    R r;
    fill(r);
    return MarshalHex(r);
  };
}

// A fresh R decoded from the bytes `hex` (a failure when they do not decode).
template <class R>
R DecodedHex(std::string_view hex) {
  R r;
  DecodeHexInto(R::kTable, &r, hex);
  return r;
}

// Every record of `records` filled to `depth` (Fill) and passed through our codec once, so it
// holds what a decoded record holds, goes through protoc and back unchanged
// (ExpectProtocRoundTrip), and protoc places every declared field by its name. `noise`: what
// protoc may print meanwhile (warnings, for a schema file that imports one it does not use, or
// whose filled records set deprecated fields).
void ExpectEveryRecordAgreesWithProtoc(std::span<const MessageTable* const> records, const std::string& proto_file,
                                       int depth = 3, ProtocNoise noise = ProtocNoise::kNone);

}  // namespace tkctl::record::testutil
