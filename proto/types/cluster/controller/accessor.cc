/*
 * Holds a JSON manifest as an editable tree and gives checked reads and writes of its kind, API
 * version, metadata and arbitrary key paths. Text enters through Parse, which validates it and has
 * Build copy it into JsonNode values; Compact turns the tree back into text for Bytes and GetRaw.
 * Readers walk the tree with Lookup or Member, while writers first create the missing objects on
 * the path and then place a parsed value. Object members keep their order and scalars their source
 * text, so an edit leaves the rest of the manifest as it was, apart from blanks and the quoting of
 * keys. Failures come back as Result errors.
 */
#include "proto/types/cluster/controller/accessor.h"

#include <charconv>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"

namespace tkctl::types::cluster::controller {

namespace {

using utils::Fail;
using utils::Result;

const char* TypeName(const JsonNode& n) {
  if (n.type == JsonNode::kObject) return "object";
  if (n.type == JsonNode::kArray) return "array";
  return utils::json::KindName(std::string_view(n.raw));
}

// The JSON facility's error for a value of another type than the operation needs.
utils::Error TypeError(std::string_view where, const JsonNode& n, std::string_view want) {
  return utils::Error(fmt::format("json: value at {} is {}, not {}", where, TypeName(n), want));
}

// Needs a non-empty text that starts at the value itself, since the first character alone picks
// the branch. It recurses once per nesting level, and the first child that fails ends the whole
// build.
Result<JsonNode> Build(std::string_view raw) {
  JsonNode n;
  if (raw[0] == '{') {
    n.type = JsonNode::kObject;
    auto members = record::json::Members(raw);
    if (!members) return Fail(members.error());
    for (auto& [key, value] : *members) {
      auto child = Build(value);
      if (!child) return child;
      n.Set(key, std::move(*child));  // a repeated key keeps its first place and last value
    }
  } else if (raw[0] == '[') {
    n.type = JsonNode::kArray;
    auto elems = record::json::Elements(raw);
    if (!elems) return Fail(elems.error());
    for (auto e : *elems) {
      auto child = Build(e);
      if (!child) return child;
      n.items.push_back(std::move(*child));
    }
  } else {
    // The scalar's source text is kept unconverted, so 1.50 stays 1.50 and a string keeps its
    // quotes and escapes. Code that tests raw[0] relies on this text being non-empty.
    n.raw = std::string(raw);
  }
  return n;
}

// One JSON value and nothing but blanks around it.
Result<JsonNode> Parse(std::string_view text) {
  // The second parser runs on refused text just to obtain its error; the fixed message covers the
  // case where that parser accepts what Valid refused.
  if (!utils::json::Valid(text)) {
    auto parsed = utils::json::Parse(text);
    if (!parsed) return Fail(parsed.error());
    return Fail("json: invalid text");
  }
  record::json::Document doc;
  size_t pos = 0;
  auto raw = doc.Scan(text, &pos);
  if (!raw) return Fail(raw.error());
  // The scope must stay open while Build splits the scanned value. The finished tree owns copies
  // of its keys and scalars, so neither doc nor the caller's text has to outlive this call.
  record::json::DocumentScope scope(&doc);
  return Build(*raw);
}

void Compact(const JsonNode& n, std::string& out) {
  switch (n.type) {
    case JsonNode::kScalar: out += n.raw; return;
    case JsonNode::kObject:
      out += '{';
      for (size_t i = 0; i < n.members.size(); ++i) {
        if (i) out += ',';
        // Keys are held without quotes and are quoted again here, unlike scalars, which go out as
        // they came in. For example { "a" : 1.50 } is written as {"a":1.50}.
        utils::json::AppendQuoted(out, n.members[i].first, false);
        out += ':';
        Compact(n.members[i].second, out);
      }
      out += '}';
      return;
    case JsonNode::kArray:
      out += '[';
      for (size_t i = 0; i < n.items.size(); ++i) {
        if (i) out += ',';
        Compact(n.items[i], out);
      }
      out += ']';
      return;
  }
}

// The value at the key path, or null when a key selects nothing.
const JsonNode* Lookup(const JsonNode& root, const std::vector<std::string>& keys) {
  // With no keys the root itself is the answer, so GetRaw with an empty path returns the whole
  // document.
  const JsonNode* n = &root;
  for (const auto& k : keys) {
    if (n->type == JsonNode::kObject) {
      n = n->Member(k);
    } else if (n->type == JsonNode::kArray) {
      size_t i = 0;
      auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), i);
      // The whole key must be a decimal index inside the array. For two items "1" selects the
      // second, while "2", "-1", "1x" and a number too large for size_t select nothing.
      if (k.empty() || ec != std::errc() || p != k.data() + k.size() || i >= n->items.size()) return nullptr;
      n = &n->items[i];
    } else {
      return nullptr;
    }
    if (!n) return nullptr;
  }
  return n;
}

std::string Dotted(const std::vector<std::string>& keys) { return fmt::format("{}", fmt::join(keys, ".")); }

// A top-level text member ("kind", "apiVersion").
Result<std::string> TopText(const JsonNode& doc, std::string_view key) {
  // A document that is not an object is reported as not found, the same as a missing key.
  const JsonNode* v = doc.type == JsonNode::kObject ? doc.Member(key) : nullptr;
  if (!v) return Fail(fmt::format("{} not found", key));
  if (v->type != JsonNode::kScalar || v->raw[0] != '"') return Fail(TypeError(key, *v, "string"));
  return record::json::Unquote(v->raw);
}

// A text member of "metadata"; empty when absent (and, where null_is_empty, when null).
Result<std::string> MetaText(const JsonNode& doc, std::string_view key, bool null_is_empty) {
  const JsonNode* v = Lookup(doc, {"metadata", std::string(key)});
  // Absent metadata also ends here, so callers cannot tell a missing text from an empty one. A
  // null name goes on to the type error, whereas a null namespace reads as empty.
  if (!v || (null_is_empty && v->IsNull())) return std::string();
  if (v->type != JsonNode::kScalar || v->raw[0] != '"') return Fail(TypeError("metadata." + std::string(key), *v, "string"));
  return record::json::Unquote(v->raw);
}

Result<std::map<std::string, std::string>> MetaMap(const JsonNode& doc, std::string_view key) {
  std::map<std::string, std::string> out;
  const JsonNode* v = Lookup(doc, {"metadata", std::string(key)});
  if (!v || v->IsNull()) return out;
  if (v->type != JsonNode::kObject) return Fail(TypeError("metadata." + std::string(key), *v, "object"));
  for (const auto& [k, m] : v->members) {
    // Members that are not strings are passed over without an error: {"a":"x","n":1} yields just
    // a=x. A value that is present but is neither null nor an object fails above.
    if (m.type != JsonNode::kScalar || m.raw[0] != '"') continue;
    auto text = record::json::Unquote(m.raw);
    if (!text) return Fail(text.error());
    out[k] = std::move(*text);
  }
  return out;
}

// The text placed between quotes as it stands, read as one JSON string.
Result<JsonNode> QuotedText(std::string_view text) {
  // Nothing is escaped here: a backslash in the text starts a JSON escape, and a bare quote makes
  // the text invalid. Callers that accept arbitrary text must escape it first, as SetAnnotations
  // does.
  std::string raw = "\"" + std::string(text) + "\"";
  auto n = Parse(raw);
  if (!n) return n;
  if (n->type != JsonNode::kScalar || n->raw[0] != '"') return Fail(fmt::format("json: invalid string {}", raw));
  return n;
}

// Makes o[k1]...[kn] exist: an absent or null member becomes `def` at the last key and an empty
// object before it; present members stay as they are but must be objects to walk through.
Result<void> EnsureKeysWithDefaultValue(JsonNode& o, const JsonNode& def, const std::vector<std::string>& keys,
                                        size_t from = 0) {
  JsonNode* cur = &o;
  for (size_t i = from; i < keys.size(); ++i) {
    // A refusal can come only before the first creation, because whatever lies below a fresh
    // object is fresh too. A failed call therefore leaves o unchanged.
    if (cur->type != JsonNode::kObject) return Fail(TypeError(i ? keys[i - 1] : "the top level", *cur, "object"));
    bool last = i + 1 == keys.size();
    JsonNode* m = cur->Member(keys[i]);
    if (!m || m->IsNull()) {
      JsonNode fresh;
      if (last) fresh = def;
      else fresh.type = JsonNode::kObject;
      cur->Set(keys[i], std::move(fresh));
      // Looked up again because m may have been null, and an append may move the members already
      // held.
      m = cur->Member(keys[i]);
    }
    cur = m;
  }
  return {};
}

// The value at the last key is created when absent or null, but its type is not checked when
// present. That is why SetMeta and MergeMetaMap test for an object afterwards.
Result<void> EnsureKeys(JsonNode& doc, const std::vector<std::string>& keys) {
  JsonNode empty;
  empty.type = JsonNode::kObject;
  return EnsureKeysWithDefaultValue(doc, empty, keys);
}

Result<void> SetTop(JsonNode& doc, std::string_view key, std::string_view text) {
  auto value = QuotedText(text);
  if (!value) return Fail(value.error());
  if (doc.type == JsonNode::kObject) doc.Set(key, std::move(*value));
  return {};
}

Result<void> SetMeta(JsonNode& doc, std::string_view key, std::string_view text) {
  // The metadata object is made before the text is checked, so it may remain, empty, when the text
  // is refused.
  if (auto r = EnsureKeys(doc, {"metadata"}); !r) return r;
  auto value = QuotedText(text);
  if (!value) return Fail(value.error());
  JsonNode* meta = doc.Member("metadata");
  if (meta->type != JsonNode::kObject) return Fail(TypeError("metadata", *meta, "object"));
  meta->Set(key, std::move(*value));
  return {};
}

// Adds to the map already there: keys not named in values stay, named ones are overwritten in
// place. Values go in one by one, so those before a refused one remain set.
template <class Encode>
Result<void> MergeMetaMap(JsonNode& doc, std::string_view key, const std::map<std::string, std::string>& values,
                          Encode encode) {
  if (auto r = EnsureKeys(doc, {"metadata", std::string(key)}); !r) return r;
  JsonNode* target = doc.Member("metadata")->Member(key);
  if (target->type != JsonNode::kObject) return Fail(TypeError("metadata." + std::string(key), *target, "object"));
  for (const auto& [k, v] : values) {
    auto value = QuotedText(encode(v));
    if (!value) return Fail(value.error());
    target->Set(k, std::move(*value));
  }
  return {};
}

}  // namespace

// The member list holds pairs that contain a JsonNode, so these are defined where the type is
// complete.
JsonNode::JsonNode() = default;
JsonNode::JsonNode(const JsonNode&) = default;
// Being noexcept lets a growing vector move its nodes instead of copying whole subtrees.
JsonNode::JsonNode(JsonNode&&) noexcept = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;
JsonNode& JsonNode::operator=(JsonNode&&) noexcept = default;
JsonNode::~JsonNode() = default;

// A linear search in document order. The pointer is good until the member list changes, so take it
// again after Set adds a key or Erase removes one.
JsonNode* JsonNode::Member(std::string_view key) {
  for (auto& [k, v] : members)
    if (k == key) return &v;
  return nullptr;
}

const JsonNode* JsonNode::Member(std::string_view key) const { return const_cast<JsonNode*>(this)->Member(key); }

// An existing key keeps its position and a new one goes last, which keeps the output order stable
// across edits.
void JsonNode::Set(std::string_view key, JsonNode value) {
  if (JsonNode* m = Member(key)) *m = std::move(value);
  else members.emplace_back(std::string(key), std::move(value));
}

void JsonNode::Erase(std::string_view key) {
  std::erase_if(members, [&](const auto& m) { return m.first == key; });
}

Result<std::string> Accessor::Kind() const { return TopText(doc_, "kind"); }
Result<std::string> Accessor::APIVersion() const { return TopText(doc_, "apiVersion"); }
Result<std::string> Accessor::Name() const { return MetaText(doc_, "name", false); }
Result<std::string> Accessor::Namespace() const { return MetaText(doc_, "namespace", true); }
Result<std::map<std::string, std::string>> Accessor::Labels() const { return MetaMap(doc_, "labels"); }
Result<std::map<std::string, std::string>> Accessor::Annotations() const { return MetaMap(doc_, "annotations"); }

Result<GVK> Accessor::GroupVersionKind() const {
  auto kind = Kind();
  if (!kind) return Fail(kind.error());
  auto api_version = APIVersion();
  if (!api_version) return Fail(api_version.error());
  GVK gvk;
  gvk.kind = std::move(*kind);
  const std::string& gv = *api_version;
  // Both forms leave group and version empty. Otherwise "v1" gives just a version, "apps/v1" gives
  // group apps and version v1, and "a/b/c" is refused.
  if (gv.empty() || gv == "/") return gvk;
  size_t slash = gv.find('/');
  if (slash == std::string::npos) {
    gvk.version = gv;
  } else if (gv.find('/', slash + 1) == std::string::npos) {
    gvk.group = gv.substr(0, slash);
    gvk.version = gv.substr(slash + 1);
  } else {
    return Fail(fmt::format("unexpected GroupVersion string: {}", gv));
  }
  return gvk;
}

Result<void> Accessor::SetKind(std::string_view kind) { return SetTop(doc_, "kind", kind); }
Result<void> Accessor::SetAPIVersion(std::string_view v) { return SetTop(doc_, "apiVersion", v); }
Result<void> Accessor::SetName(std::string_view name) { return SetMeta(doc_, "name", name); }
Result<void> Accessor::SetNamespace(std::string_view ns) { return SetMeta(doc_, "namespace", ns); }

Result<void> Accessor::SetLabels(const std::map<std::string, std::string>& labels) {
  // Label values go in unescaped, so one that contains a bare quote is refused.
  return MergeMetaMap(doc_, "labels", labels, [](const std::string& v) { return v; });
}

Result<void> Accessor::SetAnnotations(const std::map<std::string, std::string>& annotations) {
  // Encoded as a JSON string first (quotes dropped again), so that any text is accepted.
  return MergeMetaMap(doc_, "annotations", annotations, [](const std::string& v) {
    // A value a"b becomes a\"b here, and QuotedText then puts the outer quotes back.
    std::string quoted = utils::json::Quote(v);
    return quoted.substr(1, quoted.size() - 2);
  });
}

Result<std::string> Accessor::GetRaw(const std::vector<std::string>& keys) const {
  const JsonNode* n = Lookup(doc_, keys);
  if (!n) return Fail(fmt::format("not found {}", Dotted(keys)));
  std::string out;
  Compact(*n, out);
  return out;
}

// Merges an object into an object and otherwise replaces what is at the path. With {"a":1} in
// place, {"b":2} gives {"a":1,"b":2}, while [1] or 5 takes its place. The JSON is parsed before
// the tree is touched, so invalid text changes nothing.
Result<void> Accessor::SetRaw(std::string_view json, const std::vector<std::string>& keys) {
  if (keys.empty()) return Fail("a key path of at least one key is needed");
  auto value = Parse(json);
  if (!value) return Fail(value.error());
  JsonNode def;
  // For a scalar the empty object is a mere placeholder, overwritten below.
  def.type = value->type == JsonNode::kArray ? JsonNode::kArray : JsonNode::kObject;
  if (auto r = EnsureKeysWithDefaultValue(doc_, def, keys); !r) return r;
  JsonNode* parent = &doc_;
  for (size_t i = 0; i + 1 < keys.size(); ++i) parent = parent->Member(keys[i]);
  // With a single key the parent is the document, which the call above has already required to be
  // an object, so keys.size() - 2 is not evaluated then.
  if (parent->type != JsonNode::kObject) return Fail(TypeError(keys[keys.size() - 2], *parent, "object"));
  JsonNode* place = parent->Member(keys.back());
  if (place->type == JsonNode::kObject && value->type == JsonNode::kObject) {
    // The merge is one level deep: a nested object under the same key is replaced whole.
    for (auto& [k, v] : value->members) place->Set(k, std::move(v));
  } else {
    *place = std::move(*value);
  }
  return {};
}

// Strips what ties a manifest to one stored object, so that it can be submitted anew; Kubernetes
// refuses to create an object whose resourceVersion is set. Both checks precede the first erase,
// and fields that are absent are no error.
Result<void> Accessor::ResetAutoFields() {
  JsonNode* meta = doc_.type == JsonNode::kObject ? doc_.Member("metadata") : nullptr;
  if (!meta) return Fail("metadata filed not present");
  if (meta->type != JsonNode::kObject) return Fail(TypeError("metadata", *meta, "object"));
  for (const char* key : {"creationTimestamp", "generateName", "ownerReferences", "resourceVersion", "selfLink", "uid"})
    meta->Erase(key);
  doc_.Erase("status");
  return {};
}

std::string Accessor::Bytes() const {
  std::string out;
  Compact(doc_, out);
  return out;
}

// Any valid JSON value is accepted, even one that is not an object; the wrong shape shows up
// later, in the calls that need an object.
Result<std::unique_ptr<Accessor>> NewAccessor(std::string_view manifest) {
  auto doc = Parse(manifest);
  if (!doc) return Fail(doc.error());
  return std::make_unique<Accessor>(std::move(*doc));
}

// The accessor works on its own copy, so edits do not reach the step object; the caller takes them
// from Bytes.
Result<std::unique_ptr<Accessor>> StepObjectAccessor(const StepObject& object) { return NewAccessor(object.raw); }

}  // namespace tkctl::types::cluster::controller
