// Reading the fields of a loaded resource document (a JSON DOM, also what a YAML document
// loads into) the way a typed decoder reads them: a missing key, or a step through a value
// that is not a mapping, reads as null; a text field takes a number or a boolean as written;
// a field of another type reads as its zero value.
#pragma once

#include <initializer_list>
#include <string>

#include "utils/json/json.h"

namespace tkctl::utils::json {

inline const Value& Member(const Value& v, const char* key) {
  static const Value kNull;
  if (!v.is_object()) return kNull;
  auto it = v.find(key);
  return it == v.end() ? kNull : *it;
}

inline const Value& At(const Value& v, std::initializer_list<const char*> keys) {
  const Value* at = &v;
  for (const char* k : keys) at = &Member(*at, k);
  return *at;
}

inline std::string TextField(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null() || v.is_object() || v.is_array()) return "";
  return v.dump();
}

inline bool BoolField(const Value& v) { return v.is_boolean() && v.get<bool>(); }

inline long long IntField(const Value& v) { return v.is_number_integer() ? v.get<long long>() : 0; }

// A list, or an empty one.
inline const Value& ListField(const Value& v) {
  static const Value kEmpty = Value::array();
  return v.is_array() ? v : kEmpty;
}

// The member at a path of keys, null included; nullptr when a key is missing or a step goes
// through a value that is not a mapping. No keys give the value itself.
inline const Value* Find(const Value& v, std::initializer_list<const char*> keys) {
  const Value* at = &v;
  for (const char* key : keys) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

// As Find, but a null member on the way or at the end counts as missing.
inline const Value* FindSet(const Value& v, std::initializer_list<const char*> keys) {
  const Value* at = &v;
  for (const char* key : keys) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end() || it->is_null()) return nullptr;
    at = &*it;
  }
  return at;
}

}  // namespace tkctl::utils::json
