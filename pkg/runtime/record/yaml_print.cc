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

// The last component of a record's full name: "corvane.common.types.v2.TovikMeta" gives
// TovikMeta.
std::string_view ShortName(const MessageTable& t) {
  std::string_view name = t.full_name();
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
double Float32Value(float x) {
  if (!std::isfinite(x)) return static_cast<double>(x);
  std::string text = utils::json::FormatFloat32(x);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

// Bytes as the list of their values.
void PrintBytes(utils::yaml::BlockWriter& w, const std::string& s) {
  if (s.empty()) return w.EmptySequence();
  w.BeginSequence();
  for (unsigned char c : s) w.Uint(c);
  w.EndSequence();
}

void PrintRecord(utils::yaml::BlockWriter& w, const MessageTable& t, const void* msg);

// One value of kind k held at v (a member, a list element or a map value).
void PrintScalar(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: return w.Bool(*static_cast<const bool*>(v));
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return w.Int(*static_cast<const int32_t*>(v));
    case Kind::kUint32: case Kind::kFixed32: return w.Uint(*static_cast<const uint32_t*>(v));
    // Bare ids are their number here, not their hash-id text.
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return w.Int(*static_cast<const int64_t*>(v));
    case Kind::kUint64: case Kind::kFixed64: return w.Uint(*static_cast<const uint64_t*>(v));
    case Kind::kFloat: return w.Float(Float32Value(*static_cast<const float*>(v)));
    case Kind::kDouble: return w.Float(*static_cast<const double*>(v));
    case Kind::kString: return w.Text(*static_cast<const std::string*>(v));
    case Kind::kBytes: return PrintBytes(w, *static_cast<const std::string*>(v));  // raw JSON too
    // Years the JSON form refuses are still shown, so that printing never fails.
    case Kind::kTime: return w.Text(FormatRFC3339AnyYear(*static_cast<const Time*>(v)));
    case Kind::kMessage:
      if (FieldMessage(t, f)) return PrintRecord(w, *FieldMessage(t, f), v);
      return w.EmptyMapping();
  }
  w.Null();
}

void PrintOptional(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    const void* rec = *static_cast<void* const*>(slot);
    if (rec && FieldMessage(t, f)) return PrintRecord(w, *FieldMessage(t, f), rec);
    return w.Null();
  }
  const void* v = OptionalValue(f.kind, slot);
  if (v) return PrintScalar(w, t, f, f.kind, v);
  w.Null();
}

template <class T>
void PrintArray(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, const void* slot) {
  const auto& items = *static_cast<const std::vector<T>*>(slot);
  if (items.empty()) return w.EmptySequence();
  w.BeginSequence();
  for (const T& item : items) {
    T v = item;  // std::vector<bool> hands out proxies
    PrintScalar(w, t, f, f.kind, &v);
  }
  w.EndSequence();
}

// A list, one item per element; a list never set is empty like one set empty.
void PrintList(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    const MessageTable* et = FieldMessage(t, f);
    const ListOps* list = et ? FieldList(t, f) : nullptr;
    const size_t n = list ? list->size(slot) : 0;
    if (n == 0) return w.EmptySequence();
    w.BeginSequence();
    for (size_t i = 0; i < n; ++i) PrintRecord(w, *et, list->at(const_cast<void*>(slot), i));
    w.EndSequence();
    return;
  }
  ByHeldType(f.kind, [&](auto held) { PrintArray<typename decltype(held)::type>(w, t, f, slot); });
}

struct MapItem {
  std::string key;
  const void* value = nullptr;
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
void PrintMap(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, const void* slot) {
  const MessageTable* entry = FieldMessage(t, f);
  if (!entry || entry->field_count < 2 || !FieldMap(t, f)) return w.EmptyMapping();
  struct Ctx {
    const FieldInfo* key;
    std::vector<MapItem>* items;
  };
  std::vector<MapItem> items;
  Ctx ctx{&entry->fields()[0], &items};
  FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
    auto* x = static_cast<Ctx*>(c);
    MapItem item = KeyOf(x->key->kind, k);
    item.value = v;
    x->items->push_back(std::move(item));
  });
  if (items.empty()) return w.EmptyMapping();
  std::stable_sort(items.begin(), items.end(), MapItemLess);
  const FieldInfo& vf = entry->fields()[1];
  w.BeginMapping();
  for (const MapItem& item : items) {
    w.Key(item.key);
    if (vf.kind == Kind::kMessage) {
      const void* rec = *static_cast<void* const*>(item.value);
      const MessageTable* vt = FieldMessage(*entry, vf);
      if (rec && vt) PrintRecord(w, *vt, rec);
      else w.Null();
    } else {
      PrintScalar(w, *entry, vf, vf.kind, item.value);
    }
  }
  w.EndMapping();
}

void PrintField(utils::yaml::BlockWriter& w, const MessageTable& t, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  switch (f.card) {
    case Card::kScalar: return PrintScalar(w, t, f, f.kind, slot);
    case Card::kOptional: return PrintOptional(w, t, f, slot);
    case Card::kRepeated: return PrintList(w, t, f, slot);
    case Card::kMap: return PrintMap(w, t, f, slot);
  }
  w.Null();
}

}  // namespace

// The keys of a record's fields in printing order. Two fields whose names differ only in case
// or underscores would share a key; the later one is kept apart (key_2, ...) rather than
// overwriting the first. Keys built from names hold no underscore, so such a key never meets
// another field's. Worked out once per record type: a long list prints many of each.
const std::vector<std::string>& PrintYAMLKeys(const MessageTable& t) {
  thread_local std::unordered_map<const MessageTable*, std::vector<std::string>> cache;
  auto [it, fresh] = cache.try_emplace(&t);
  if (!fresh) return it->second;
  std::vector<std::string>& keys = it->second;
  std::unordered_set<std::string> taken;
  keys.reserve(t.field_count);
  for (uint16_t n = 0; n < t.field_count; ++n) {
    std::string key = PrintKey(t, t.fields()[t.json_order() ? t.json_order()[n] : n]);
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

namespace {

void PrintRecord(utils::yaml::BlockWriter& w, const MessageTable& t, const void* msg) {
  if (t.field_count == 0) return w.EmptyMapping();
  const std::vector<std::string>& keys = PrintYAMLKeys(t);
  w.BeginMapping();
  for (uint16_t n = 0; n < t.field_count; ++n) {
    w.Key(keys[n]);
    PrintField(w, t, t.fields()[t.json_order() ? t.json_order()[n] : n], msg);
  }
  w.EndMapping();
}

}  // namespace

std::string PrintYAML(const MessageTable& t, const void* msg) {
  utils::yaml::EmitOptions options;
  options.sort_keys = false;  // field order; map keys are put in natural order as they are written
  options.floats = utils::yaml::FloatLayout::kGeneral;
  std::string out;
  utils::yaml::BlockWriter w(options, out);
  PrintRecord(w, t, msg);
  return out;
}

}  // namespace tkctl::record
