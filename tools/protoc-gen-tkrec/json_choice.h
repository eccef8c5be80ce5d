// Records whose JSON form is a choice (the json_choice option): a discriminator text and one
// configuration member. The generator checks the option and prints the table the engine reads
// it from, with the hooks that hand the record to the engine's choice reader and writer.
#pragma once

#include <string>

#include <google/protobuf/descriptor.h>

namespace tkrec {

bool HasJsonChoice(const google::protobuf::Descriptor* d);

// The option names one string field by its JSON key, members that are records of one oneof
// with distinct texts, and the record has no other fields; custom_json is not set as well.
bool CheckJsonChoice(const google::protobuf::Descriptor* d, std::string* error);

// `<n>_choice` and `<n>_hooks` (inside the anonymous namespace of the generated source), where
// n is the record's C++ type name.
std::string JsonChoiceTable(const google::protobuf::Descriptor* d);

}  // namespace tkrec
