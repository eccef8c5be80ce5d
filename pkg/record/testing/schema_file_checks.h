// Test support: whole schema files against protoc. The compressed descriptor that a file's
// records register is what protoc makes of the file, entry for entry (messages, enumerations,
// services, options), apart from the file's own name and its imports, which the registered
// descriptor spells by their registered names; and a filled sample of every record of the file
// agrees with protoc.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pkg/record/table.h"

namespace tkctl::record::testutil {

// `file`: the file's table (a record's `file`, or a registry look-up for a file without
// records); `proto_file`: the schema file below proto/; `registered_name`: the name the file
// registers under. Failures go to GoogleTest.
void ExpectRegisteredDescriptorIsProtocs(const FileTable& file, const std::string& proto_file,
                                         std::string_view registered_name);

// Every record of `records` filled to `depth` (Fill) and passed through our codec once, so it
// holds what a decoded record holds, goes through protoc and back unchanged
// (ExpectProtocRoundTrip), and protoc places every declared field by its name.
void ExpectEveryRecordAgreesWithProtoc(std::span<const MessageTable* const> records, const std::string& proto_file,
                                       int depth = 3);

}  // namespace tkctl::record::testutil
