// Text enumerations: enums of a schema that the records carry as plain text. They are printed
// as a struct of text constants instead of an enum type with a name table.
#pragma once

#include <string>

#include <google/protobuf/descriptor.h>

namespace tkrec {

bool IsTextEnum(const google::protobuf::EnumDescriptor* e);

// The struct of constants: one `static constexpr std::string_view` per value and kValues, the
// values in declaration order.
std::string TextEnumDecl(const google::protobuf::EnumDescriptor* e);

// A field whose type is a text enumeration is refused: such values travel as text fields.
bool CheckTextEnumUse(const google::protobuf::FieldDescriptor* f, std::string* error);

}  // namespace tkrec
