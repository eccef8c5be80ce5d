// Test helpers: run protoc as an independent oracle of the binary form (argv, no shell), and
// hex conversions for byte sequences in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::record::testutil {

// Runs argv with input on stdin; returns stdout. *status gets the exit status (-1 on spawn
// failure); stderr is appended to *err when given.
std::string Run(const std::vector<std::string>& argv, std::string_view input, int* status,
                std::string* err = nullptr);

// protoc --decode=<type> (or --encode) with ProtocSchemaRoot() as import root.
std::string ProtocDecode(const std::string& proto_file, const std::string& type, std::string_view bytes,
                         std::string* err = nullptr);
std::string ProtocEncode(const std::string& proto_file, const std::string& type, std::string_view text,
                         std::string* err = nullptr);

// The schema root that ProtocDecode and ProtocEncode give protoc: a copy of proto/ made once
// per process, in which a file whose plain scalars are written even when zero (file setting
// `binary_always: true`) is its proto2 twin with explicit presence on every singular field, so
// that protoc keeps and writes the zero values that the records' own codec writes.
const std::string& ProtocSchemaRoot();
// The proto2 twin of a proto3 schema text: "proto2" syntax, `optional` on every singular field
// outside oneofs, `packed = true` on repeated numbers; everything else as it stands.
std::string ExplicitPresenceTwin(std::string_view proto3_text);

// A child process's exit status (-1 when it could not start or did not exit), standard output
// and standard error, kept apart.
struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input);

// protoc with the schemas as written (proto/) and protobuf's own as import roots, for reading
// schema files themselves (descriptor sets); the caller appends the rest of the command.
std::vector<std::string> ProtocArgs();
// protoc --encode=<type> / --decode=<type> over ProtocSchemaRoot(), as ProtocEncode and
// ProtocDecode, with the exit status and standard error apart.
ProcessResult RunProtocEncode(const std::string& proto_file, const std::string& type, std::string_view text);
ProcessResult RunProtocDecode(const std::string& proto_file, const std::string& type, std::string_view bytes);

std::string Hex(std::string_view bytes);        // "1a 0b 08"
std::string Unhex(std::string_view hex);        // accepts blanks

}  // namespace tkctl::record::testutil

#include "pkg/runtime/record/table.h"

namespace tkctl::record::testutil {
// Fills every field of a record through its table with recognisable values (texts "s<n>",
// numbers n, true, enum value 1, two list elements, one map entry, a fixed time, nested records
// down to the given depth). Tests use it to exercise every field of every record. Every member
// of a oneof group is filled, unless `one_member_per_oneof` keeps only the first of the table
// (scalar or record), as a decoded record holds it.
void Fill(const MessageTable& t, void* msg, int depth = 2, bool one_member_per_oneof = false);

// Turns a filled sample into one that both JSON forms carry and read back: every timestamp
// record (google.protobuf.Timestamp, or a record named Timestamp of seconds and nanos) holds a
// whole second within the years 1 to 9999, and every JSON object (google.protobuf.Struct) one
// text value (a value of no kind would read back as null).
void MakeJsonSafe(const MessageTable& t, void* msg);

// MakeJsonSafe, every field that holds a JSON value as its bytes (kRawJson) one JSON object of a
// few members, and every bare id (kIdBare) a number a hash-id text holds, at every depth (map
// values too): a filled record that every writer takes,
// as the fuzz targets' seeds need (pkg/runtime/record/testing/fuzz_seeds.h).
void MakeWritable(const MessageTable& t, void* msg);

// Calls fn with the record and with every record it holds, at every depth (list items and map
// values too), each before the records it holds: what fn makes in a record is visited as well,
// down to eight records deep.
void EachRecord(const MessageTable& t, void* msg, const std::function<void(const MessageTable&, void*)>& fn);

// How a record whose JSON form is written by hand names the member of a oneof it holds: the
// number of its text field and the text that names `member`; null when no text does. (The
// table's own choice form, json_choice, needs none.)
using MemberText = const char* (*)(const MessageTable& t, const FieldInfo& member, uint32_t* text_field);

// The number of members of the widest oneof of t and of every record reachable from it (1 when
// none has one; a JSON value's kinds, google.protobuf.Value, are left out): how many records
// HoldMember makes of it to hold each member of each oneof.
size_t WidestOneof(const MessageTable& t);

// Makes every oneof of the filled record, at every depth, hold its k-th member (its last when it
// has fewer): the others are cleared, a record member missing is made and filled `depth` levels
// down (MakeWritable), and the text that names the member (the choice form's discriminator, or
// what `text` gives) is set to its text. A JSON value (google.protobuf.Value) is left as it is.
void HoldMember(const MessageTable& t, void* msg, size_t k, MemberText text = nullptr, int depth = 1);

// Sets, in the record and every record it holds, the text that names the member each oneof holds
// (its first member when it holds none), as HoldMember does for the member it makes held.
void NameHeldMembers(const MessageTable& t, void* msg, MemberText text = nullptr);
}  // namespace tkctl::record::testutil
