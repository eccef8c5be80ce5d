// The YAML form of records. A document is loaded with the project's YAML reader (YAML 1.1
// scalars), its mappings are re-keyed from YAML keys to JSON keys by the record tables, and the
// result goes through the JSON reader: every kind, time, id, duration and record with a JSON
// form of its own is read exactly as in JSON, and only the key matching differs (exact YAML
// keys, embedded records at the holder's level, keys the record does not declare dropped).
//
// One more difference: a plain scalar given for a text field is that text as written. The
// loader resolves `1.10` to a number and `yes` to a boolean; for a text field (a list of
// texts, a map's text values and text keys included) the document's own spelling is put
// back, so `version: 1.10` reads "1.10" and `id: 007` reads "007". Fields of other kinds see
// the resolved value, and quoted scalars were texts all along.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::record {
namespace {

using Value = utils::yaml::Value;
using utils::yaml::PlainTexts;
using utils::yaml::PointerTo;

const char* YamlTypeOf(const Value& v) {
  if (v.is_object()) return "mapping";
  if (v.is_array()) return "sequence";
  if (v.is_string()) return "string";
  if (v.is_boolean()) return "bool";
  if (v.is_null()) return "null";
  return "number";
}

// A path of keys for error texts ("spec.items[2].name").
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Where a value stands: its dotted path for error texts, its JSON pointer in the loaded
// document, and the spellings of the document's plain scalars (null when it has none).
struct Place {
  std::string path;
  std::string pointer;
  const PlainTexts* texts = nullptr;

  // (Pointers are only worked out when there are spellings to look up.)
  Place Member(std::string_view key) const {
    return {Join(path, key), texts ? PointerTo(pointer, key) : std::string(), texts};
  }
  Place Element(size_t i) const {
    return {fmt::format("{}[{}]", path, i), texts ? PointerTo(pointer, i) : std::string(), texts};
  }
};

Result<void> Rekey(const MessageTable& t, const Value& in, const Place& at, Value* out);

// Fields whose JSON form is a text: texts (hash ids among them) and numbers written as their
// hash-id text.
bool Textual(const FieldInfo& f, Kind k) {
  if (k == Kind::kString) return true;
  return (f.flags & kIdBare) && (k == Kind::kInt64 || k == Kind::kSint64 || k == Kind::kSfixed64);
}

// A number or boolean read for a text field: the scalar as the document wrote it. Null, and
// anything that was not a plain scalar (an explicit !!int), stays as it is.
Value AsText(const Value& v, const Place& at) {
  if (!at.texts || !(v.is_number() || v.is_boolean())) return v;
  const std::string* text = at.texts->ValueAt(at.pointer);
  return text ? Value(*text) : v;
}

bool IsRecord(const MessageTable& t, const FieldInfo& f) {
  return f.kind == Kind::kMessage && FieldMessage(t, f) && !FieldMessage(t, f)->json_hooks;
}

Result<Value> ReadRecordValue(const MessageTable& t, const Value& v, const Place& at) {
  if (!v.is_object())
    return utils::Failf("yaml: {}: cannot read a {} into record {}", at.path, YamlTypeOf(v), t.display_type());
  Value rec = Value::object();
  if (auto r = Rekey(t, v, at, &rec); !r) return std::unexpected(r.error());
  return rec;
}

// One field's YAML value as the JSON reader wants it.
Result<Value> FieldValue(const MessageTable& t, const FieldInfo& f, const Value& v, const Place& at) {
  if (v.is_null()) return v;
  if (f.card == Card::kMap) {
    // Keys: the entry's first field; values: its second.
    const MessageTable* entry = FieldMessage(t, f);
    if (!v.is_object() || !entry || entry->field_count < 2) return v;
    const FieldInfo& key = entry->fields()[0];
    const FieldInfo& value = entry->fields()[1];
    const bool records = IsRecord(*entry, value);
    const bool text_keys = key.kind == Kind::kString;
    const bool text_values = Textual(value, value.kind);
    if (!records && !(at.texts && (text_keys || text_values))) return v;
    Value out = Value::object();
    for (const auto& [k, item] : v.items()) {
      Place sub = at.Member(k);
      std::string name = k;
      if (text_keys && at.texts) {
        if (const std::string* spelled = at.texts->KeyAt(sub.pointer)) {
          name = *spelled;
          sub.path = Join(at.path, name);
        }
      }
      if (records && !item.is_null()) {
        auto rec = ReadRecordValue(*FieldMessage(*entry, value), item, sub);
        if (!rec) return rec;
        out[name] = std::move(*rec);
      } else {
        out[name] = text_values ? AsText(item, sub) : item;
      }
    }
    return out;
  }
  if (f.card == Card::kRepeated) {
    const bool records = IsRecord(t, f);
    const bool texts = at.texts && Textual(f, f.kind);
    if (!v.is_array() || !(records || texts)) return v;  // the JSON reader names a wrong type
    Value out = Value::array();
    for (size_t i = 0; i < v.size(); ++i) {
      Place sub = at.Element(i);
      if (records && !v[i].is_null()) {
        auto rec = ReadRecordValue(*FieldMessage(t, f), v[i], sub);
        if (!rec) return rec;
        out.push_back(std::move(*rec));
      } else {
        out.push_back(texts ? AsText(v[i], sub) : v[i]);
      }
    }
    return out;
  }
  if (IsRecord(t, f)) return ReadRecordValue(*FieldMessage(t, f), v, at);
  if (Textual(f, f.kind)) return AsText(v, at);
  return v;
}

// Moves the members of a record's JSON object into the holder's (fields stand inline in JSON).
void Spread(Value&& rec, Value* out) {
  for (auto& [k, v] : rec.items()) (*out)[k] = std::move(v);
}

// Reads the fields of t from the YAML mapping `in` into the JSON object `out`.
Result<void> Rekey(const MessageTable& t, const Value& in, const Place& at, Value* out) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.flags & kJsonNever) continue;
    const MessageTable* rt = FieldMessage(t, f);
    bool record = f.kind == Kind::kMessage && f.card != Card::kRepeated && f.card != Card::kMap && rt;
    if (record && (f.flags & kYamlInline) && !rt->json_hooks) {
      // The embedded record's keys stand in this mapping.
      Value rec = Value::object();
      if (auto r = Rekey(*rt, in, at, &rec); !r) return r;
      if (f.flags & kJsonInline) Spread(std::move(rec), out);
      else if (!rec.empty()) (*out)[FieldJson(t, f)] = std::move(rec);
      continue;
    }
    const char* yaml_key = YamlKey(t, f);
    auto it = in.find(yaml_key);
    if (it == in.end()) continue;
    auto v = FieldValue(t, f, *it, at.Member(yaml_key));
    if (!v) return std::unexpected(v.error());
    if (record && (f.flags & kJsonInline) && !rt->json_hooks) {
      if (v->is_object()) Spread(std::move(*v), out);
      continue;
    }
    (*out)[FieldJson(t, f)] = std::move(*v);
  }
  return {};
}

// The writer's direction: the JSON object `in` of a record of table t (its JSON form, so the
// JSON rules have already left out what they omit) re-keyed by YAML keys into `out`.
void Unkey(const MessageTable& t, const Value& in, Value* out);

Value FieldOut(const MessageTable& t, const FieldInfo& f, const Value& v) {
  const MessageTable* rt = FieldMessage(t, f);
  if (f.kind != Kind::kMessage || !rt || rt->json_hooks || v.is_null()) return v;
  if (f.card == Card::kMap) {
    const MessageTable& entry = *rt;
    const FieldInfo* value = entry.field_count > 1 ? &entry.fields()[1] : nullptr;
    const MessageTable* vt = value ? FieldMessage(entry, *value) : nullptr;
    if (!v.is_object() || !value || value->kind != Kind::kMessage || !vt || vt->json_hooks) return v;
    Value out = Value::object();
    for (const auto& [k, item] : v.items()) {
      if (!item.is_object()) {
        out[k] = item;
        continue;
      }
      Value rec = Value::object();
      Unkey(*vt, item, &rec);
      out[k] = std::move(rec);
    }
    return out;
  }
  if (f.card == Card::kRepeated) {
    if (!v.is_array()) return v;
    Value out = Value::array();
    for (const auto& item : v) {
      if (!item.is_object()) {
        out.push_back(item);
        continue;
      }
      Value rec = Value::object();
      Unkey(*rt, item, &rec);
      out.push_back(std::move(rec));
    }
    return out;
  }
  if (!v.is_object()) return v;
  Value rec = Value::object();
  Unkey(*rt, v, &rec);
  return rec;
}

void Unkey(const MessageTable& t, const Value& in, Value* out) {
  for (uint16_t n = 0; n < t.field_count; ++n) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[n] : n];
    if (f.flags & kJsonNever) continue;
    const MessageTable* rt = FieldMessage(t, f);
    bool record = f.kind == Kind::kMessage && f.card != Card::kRepeated && f.card != Card::kMap && rt &&
                  !rt->json_hooks;
    Value rec;
    if (record && (f.flags & kJsonInline)) {
      // The record's JSON keys stand in the holder's object.
      rec = Value::object();
      Unkey(*rt, in, &rec);
    } else {
      auto it = in.find(FieldJson(t, f));
      if (it == in.end()) continue;
      rec = FieldOut(t, f, *it);
    }
    if (record && (f.flags & kYamlInline) && rec.is_object()) {
      for (auto& [k, v] : rec.items()) (*out)[k] = std::move(v);
    } else if (!(record && (f.flags & kJsonInline)) || !rec.empty()) {
      (*out)[YamlKey(t, f)] = std::move(rec);
    }
  }
}

}  // namespace

Result<std::string> MarshalYAML(const MessageTable& t, const void* msg) {
  auto text = MarshalJSON(t, msg);
  if (!text) return std::unexpected(text.error());
  auto json = utils::json::Parse(*text);
  if (!json) return utils::Failf("yaml: {}", json.error().Text());
  utils::yaml::Value doc = *json;
  if (!t.json_hooks && json->is_object()) {
    doc = utils::yaml::Value::object();
    Unkey(t, *json, &doc);
  }
  utils::yaml::EmitOptions options;
  options.sort_keys = false;  // record field order
  return utils::yaml::Marshal(doc, options);
}

Result<void> UnmarshalYAML(const MessageTable& t, void* msg, std::string_view yaml) {
  std::vector<PlainTexts> texts;
  utils::yaml::LoadOptions options;
  options.plain_texts = &texts;
  auto doc = utils::yaml::Load(yaml, options);
  if (!doc) return std::unexpected(doc.error());
  if (doc->is_null()) return {};
  utils::yaml::Value json;
  if (t.json_hooks) {
    json = std::move(*doc);
  } else {
    if (!doc->is_object())
      return utils::Failf("yaml: cannot read a {} into record {}", YamlTypeOf(*doc), t.display_type());
    json = utils::yaml::Value::object();
    Place top;
    if (!texts.empty() && !texts.front().empty()) top.texts = &texts.front();
    if (auto r = Rekey(t, *doc, top, &json); !r) return r;
  }
  std::string text;
  try {
    text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const std::exception& e) {
    return utils::Failf("yaml: {}", e.what());
  }
  auto r = UnmarshalJSON(t, msg, text);  // one indexed scan, as for any JSON document
  if (!r) return std::unexpected(r.error().Wrap("yaml"));
  return {};
}

}  // namespace tkctl::record
