/*
 * Both overloads map a value to one private enum, by first byte or by DOM type tag, and a single
 * switch turns that into a static string, so their wording cannot drift apart.
 */
#include "utils/json/kind.h"

#include "utils/json/nlohmann.h"

namespace tkctl::utils::json {
namespace {

enum class Kind { kString, kNumber, kBool, kObject, kArray, kNull, kOther };

const char* Name(Kind k) {
  switch (k) {
    case Kind::kString: return "string";
    case Kind::kNumber: return "number";
    case Kind::kBool: return "bool";
    case Kind::kObject: return "object";
    case Kind::kArray: return "array";
    case Kind::kNull: return "null";
    case Kind::kOther: break;
  }
  return "value";
}

}  // namespace

const char* KindName(std::string_view raw) {
  // The blank keeps raw[0] from being read on empty text; like text with a leading blank, it falls
  // to the default, "number".
  switch (raw.empty() ? ' ' : raw[0]) {
    case '"': return Name(Kind::kString);
    case '{': return Name(Kind::kObject);
    case '[': return Name(Kind::kArray);
    case 't': case 'f': return Name(Kind::kBool);
    case 'n': return Name(Kind::kNull);
    // No test for '-' or digits: -1.5 lands here by elimination.
    default: return Name(Kind::kNumber);
  }
}

const char* KindName(const nlohmann::ordered_json& v) {
  using T = nlohmann::ordered_json::value_t;
  switch (v.type()) {
    case T::null: return Name(Kind::kNull);
    case T::boolean: return Name(Kind::kBool);
    case T::number_integer:
    case T::number_unsigned:
    case T::number_float: return Name(Kind::kNumber);
    case T::string: return Name(Kind::kString);
    case T::array: return Name(Kind::kArray);
    case T::object: return Name(Kind::kObject);
    // The library's binary and discarded values.
    default: return Name(Kind::kOther);
  }
}

}  // namespace tkctl::utils::json
