// The client's YAML printout of a record. Unlike the YAML form of MarshalYAML (the JSON form
// re-keyed by YAML keys), the printout is built from the field table alone: every field is
// written, none left out, under its member name in lower case with underscores removed, in
// declaration order. Embedded records are nested mappings under their type's name in lower
// case; records with a JSON form of their own are printed by their fields all the same.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::record {
namespace {

using Value = utils::yaml::Value;

// The last component of a record's full name: "corvane.common.types.v2.TovikMeta" gives
// TovikMeta.
std::string_view ShortName(const MessageTable& t) {
  std::string_view name = t.full_name;
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string PrintKey(const MessageTable& t, const FieldInfo& f) {
  // An embedded record stands under its type's name, whatever the member is called.
  std::string_view name = *FieldMember(t, f) ? FieldMember(t, f) : FieldName(t, f);
  if ((f.flags & kEmbedded) && f.kind == Kind::kMessage && FieldMessage(t, f)) name = ShortName(*FieldMessage(t, f));
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == '_') continue;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return key;
}

// A float32 as the double whose shortest text is the float's own shortest text (0.1f is
// shown as 0.1, not as the 0.10000000149011612 of its exact value).
Value Float32Value(float x) {
  if (!std::isfinite(x)) return Value(static_cast<double>(x));
  std::string text = utils::json::FormatFloat32(x);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return Value(d);
}

Value Bytes(const std::string& s) {
  Value out = Value::array();
  for (unsigned char c : s) out.push_back(static_cast<uint64_t>(c));
  return out;
}

Value RecordValue(const MessageTable& t, const void* msg);

// One value of kind k held at v (a member, a list element or a map value).
Value ScalarValue(const MessageTable& t, const FieldInfo& f, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: return Value(*static_cast<const bool*>(v));
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return Value(static_cast<int64_t>(*static_cast<const int32_t*>(v)));
    case Kind::kUint32: case Kind::kFixed32: return Value(static_cast<uint64_t>(*static_cast<const uint32_t*>(v)));
    // Bare ids are their number here, not their hash-id text.
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return Value(*static_cast<const int64_t*>(v));
    case Kind::kUint64: case Kind::kFixed64: return Value(*static_cast<const uint64_t*>(v));
    case Kind::kFloat: return Float32Value(*static_cast<const float*>(v));
    case Kind::kDouble: return Value(*static_cast<const double*>(v));
    case Kind::kString: return Value(*static_cast<const std::string*>(v));
    case Kind::kBytes: return Bytes(*static_cast<const std::string*>(v));  // raw JSON too
    // Years the JSON form refuses are still shown, so that printing never fails.
    case Kind::kTime: return Value(FormatRFC3339AnyYear(*static_cast<const Time*>(v)));
    case Kind::kMessage: return FieldMessage(t, f) ? RecordValue(*FieldMessage(t, f), v) : Value::object();
  }
  return Value(nullptr);
}

Value OptionalField(const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    const void* rec = *static_cast<void* const*>(slot);
    return rec && FieldMessage(t, f) ? RecordValue(*FieldMessage(t, f), rec) : Value(nullptr);
  }
  const void* v = OptionalValue(f.kind, slot);
  return v ? ScalarValue(t, f, f.kind, v) : Value(nullptr);
}

template <class T>
Value ArrayOf(const MessageTable& t, const FieldInfo& f, const void* slot) {
  Value out = Value::array();
  for (const T& item : *static_cast<const std::vector<T>*>(slot)) {
    T v = item;  // std::vector<bool> hands out proxies
    out.push_back(ScalarValue(t, f, f.kind, &v));
  }
  return out;
}

// A list, one item per element; a list never set is empty like one set empty.
Value ListValue(const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    Value out = Value::array();
    const MessageTable* et = FieldMessage(t, f);
    if (!et) return out;
    const ListOps* list = FieldList(t, f);
    size_t n = list->size(slot);
    for (size_t i = 0; i < n; ++i) out.push_back(RecordValue(*et, list->at(const_cast<void*>(slot), i)));
    return out;
  }
  return ByHeldType(f.kind, [&](auto held) { return ArrayOf<typename decltype(held)::type>(t, f, slot); });
}

struct MapItem {
  std::string key;
  Value value;
  // Keys of a number kind are ordered by their value, texts naturally, false before true.
  bool numeric = false;
  bool negative = false;
  uint64_t magnitude = 0;
};

MapItem KeyOf(Kind k, const void* key) {
  MapItem item;
  auto signed_key = [&](int64_t n) {
    item.key = std::to_string(n);
    item.numeric = true;
    item.negative = n < 0;
    item.magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  };
  auto unsigned_key = [&](uint64_t n) {
    item.key = std::to_string(n);
    item.numeric = true;
    item.magnitude = n;
  };
  switch (k) {
    case Kind::kString: item.key = *static_cast<const std::string*>(key); break;
    case Kind::kBool:
      item.key = *static_cast<const bool*>(key) ? "true" : "false";
      item.numeric = true;
      item.magnitude = *static_cast<const bool*>(key) ? 1 : 0;
      break;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      signed_key(*static_cast<const int32_t*>(key));
      break;
    case Kind::kUint32: case Kind::kFixed32: unsigned_key(*static_cast<const uint32_t*>(key)); break;
    case Kind::kUint64: case Kind::kFixed64: unsigned_key(*static_cast<const uint64_t*>(key)); break;
    default: signed_key(*static_cast<const int64_t*>(key)); break;
  }
  return item;
}

bool MapItemLess(const MapItem& a, const MapItem& b) {
  if (a.numeric && b.numeric) {
    if (a.negative != b.negative) return a.negative;
    return a.negative ? a.magnitude > b.magnitude : a.magnitude < b.magnitude;
  }
  return utils::yaml::NaturalLess(a.key, b.key);
}

// A map as a nested mapping, keys in natural order; record values as mappings (null when
// absent).
Value MapValue(const MessageTable& t, const FieldInfo& f, const void* slot) {
  Value out = Value::object();
  const MessageTable* entry = FieldMessage(t, f);
  if (!entry || entry->field_count < 2 || !FieldMap(t, f)) return out;
  struct Ctx {
    const MessageTable* entry;
    const FieldInfo* key;
    const FieldInfo* value;
    std::vector<MapItem>* items;
  };
  std::vector<MapItem> items;
  Ctx ctx{entry, &entry->fields[0], &entry->fields[1], &items};
  FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
    auto* x = static_cast<Ctx*>(c);
    MapItem item = KeyOf(x->key->kind, k);
    if (x->value->kind == Kind::kMessage) {
      const void* rec = *static_cast<void* const*>(v);
      const MessageTable* vt = FieldMessage(*x->entry, *x->value);
      item.value = rec && vt ? RecordValue(*vt, rec) : Value(nullptr);
    } else {
      item.value = ScalarValue(*x->entry, *x->value, x->value->kind, v);
    }
    x->items->push_back(std::move(item));
  });
  std::stable_sort(items.begin(), items.end(), MapItemLess);
  // The keys of a map are distinct: they go straight in, without the look-up of operator[].
  auto& members = out.get_ref<Value::object_t&>();
  members.reserve(items.size());
  for (auto& item : items) members.emplace_back(std::move(item.key), std::move(item.value));
  return out;
}

Value FieldValue(const MessageTable& t, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  switch (f.card) {
    case Card::kScalar: return ScalarValue(t, f, f.kind, slot);
    case Card::kOptional: return OptionalField(t, f, slot);
    case Card::kRepeated: return ListValue(t, f, slot);
    case Card::kMap: return MapValue(t, f, slot);
  }
  return Value(nullptr);
}

// The keys of a record's fields in printing order. Two fields whose names differ only in case
// or underscores would share a key; the later one is kept apart (key_2, ...) rather than
// overwriting the first. Keys built from names hold no underscore, so such a key never meets
// another field's. Worked out once per record type: a long list prints many of each.
const std::vector<std::string>& PrintKeys(const MessageTable& t) {
  thread_local std::unordered_map<const MessageTable*, std::vector<std::string>> cache;
  auto [it, fresh] = cache.try_emplace(&t);
  if (!fresh) return it->second;
  std::vector<std::string>& keys = it->second;
  std::unordered_set<std::string> taken;
  keys.reserve(t.field_count);
  for (uint16_t n = 0; n < t.field_count; ++n) {
    std::string key = PrintKey(t, t.fields[t.json_order ? t.json_order[n] : n]);
    if (taken.contains(key)) {
      int i = 2;
      while (taken.contains(key + "_" + std::to_string(i))) ++i;
      key += "_" + std::to_string(i);
    }
    taken.insert(key);
    keys.push_back(std::move(key));
  }
  return keys;
}

Value RecordValue(const MessageTable& t, const void* msg) {
  Value out = Value::object();
  const std::vector<std::string>& keys = PrintKeys(t);
  // The keys are distinct: they go straight in, without the look-up of operator[].
  auto& members = out.get_ref<Value::object_t&>();
  members.reserve(t.field_count);
  for (uint16_t n = 0; n < t.field_count; ++n) {
    const FieldInfo& f = t.fields[t.json_order ? t.json_order[n] : n];
    members.emplace_back(keys[n], FieldValue(t, f, msg));
  }
  return out;
}

}  // namespace

std::string PrintYAML(const MessageTable& t, const void* msg) {
  utils::yaml::EmitOptions options;
  options.sort_keys = false;  // field order; map keys were put in natural order when built
  options.floats = utils::yaml::FloatLayout::kGeneral;
  return utils::yaml::Marshal(RecordValue(t, msg), options);
}

}  // namespace tkctl::record
