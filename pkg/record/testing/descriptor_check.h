// Test support: the compressed descriptor that a schema file's records register, checked
// against what protoc makes of the schema file, entry for entry (messages, enumerations,
// services, options), apart from the file's own name and its imports, which the registered
// descriptor spells by their registered names.
#pragma once

#include <string>
#include <string_view>

#include "pkg/record/table.h"

namespace tkctl::record::testutil {

// `any_record`: a record of the file; `proto_file`: the schema file below proto/;
// `registered_name`: the name the file registers under. Failures go to GoogleTest.
void ExpectRegisteredDescriptorIsProtocs(const MessageTable& any_record, const std::string& proto_file,
                                         std::string_view registered_name);

}  // namespace tkctl::record::testutil
