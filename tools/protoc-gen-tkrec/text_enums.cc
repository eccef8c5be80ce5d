/*
 * Turns an enumeration marked as text into the source of a struct of string constants, and refuses
 * fields typed with one. The printer takes its names from ConstantName, while the field check
 * rests on the same option test that callers can use.
 */
#include "tools/protoc-gen-tkrec/text_enums.h"

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/names.h"

namespace tkrec {

bool IsTextEnum(const pb::EnumDescriptor* e) { return e->options().GetExtension(tkctl::enumeration).text(); }

namespace {

// "<Enum>_<Name>" gives "<Name>": proto3 puts value names in the package's scope, so a name
// that two enumerations share is declared with its enumeration's prefix.
std::string ConstantName(const pb::EnumValueDescriptor* v) {
  const std::string prefix = v->type()->name() + "_";
  const std::string& name = v->name();
  // The strict size test keeps a value named just "Status_" whole, since stripping it would leave
  // no identifier; "Status_OPEN" gives "OPEN".
  if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return name.substr(prefix.size());
  return name;
}

}  // namespace

std::string TextEnumDecl(const pb::EnumDescriptor* e) {
  std::string out = "struct " + TypeName(e) + " {\n";
  std::string all;
  for (int i = 0; i < e->value_count(); ++i) {
    std::string name = ConstantName(e->value(i));
    out += "  static constexpr std::string_view " + name + " = \"" + name + "\";\n";
    all += (all.empty() ? "" : ", ") + name;
  }
  // kValues refers to the constants by name, so it must follow their declarations.
  out += "  static constexpr std::array<std::string_view, " + std::to_string(e->value_count()) + "> kValues = {" +
         all + "};\n};\n\n";
  return out;
}

bool CheckTextEnumUse(const pb::FieldDescriptor* f, std::string* error) {
  // enum_type() is null for a field of another type, which passes.
  if (f->enum_type() == nullptr || !IsTextEnum(f->enum_type())) return true;
  *error = f->full_name() + ": " + f->enum_type()->full_name() +
           " is a text enumeration; a field holding its values is a string field";
  return false;
}

}  // namespace tkrec
