/*
 * Reads and writes records whose JSON object holds a variant member that the record engine cannot
 * place by field keys alone. A write takes the engine's field-keyed members, adds the held
 * member's text under the variant's key and prints them in a fixed key order. A read fills a fresh
 * record first, then picks the variant member by the keys its object holds or by a type text, and
 * only then overwrites the target. Raw-text members are stored unparsed and are checked and
 * compacted when written. The table cache in FieldKeyed is shared between threads under a mutex.
 */
#include "proto/types/hub/commonpb/variant_json.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "utils/json/json.h"
#include "utils/strings.h"

namespace tkctl::types::hub::commonpb {
namespace {

namespace rj = ::tkctl::record::json;

// A copy of the record's table without its JSON hooks, so that the engine handles the record
// by its fields. One per table, kept for the life of the process.
const record::MessageTable& FieldKeyed(const record::MessageTable& t) {
  // The lock covers both lookup and insertion, so two threads asking first for the same table
  // cannot both build a copy. The returned reference outlives the lock: the map owns the copy
  // through a pointer and entries are not erased.
  static std::mutex mu;
  static auto* tables = new std::map<const record::MessageTable*, std::unique_ptr<record::MessageTable>>();
  std::lock_guard<std::mutex> lock(mu);
  auto& slot = (*tables)[&t];
  if (!slot) {
    slot = std::make_unique<record::MessageTable>(t);
    // A record's own JSON hook calls PlainMembers or ReadPlain; with the hooks left in the copy,
    // the engine would enter that same hook again without end.
    slot->json_hooks = nullptr;
    slot->json_choice = nullptr;
  }
  return *slot;
}

}  // namespace

utils::Result<JsonMembers> PlainMembers(const record::MessageTable& t, const void* msg) {
  record::JsonOut out;
  if (!rj::WriteRecord(out, FieldKeyed(t), msg)) {
    return std::unexpected(out.error().value_or(utils::Error("cannot write JSON")));
  }
  auto members = rj::Members(out.buf());
  if (!members) return std::unexpected(members.error());
  // Keys and values are copied into strings because `out`, which holds the text they were cut
  // from, ends with this function.
  JsonMembers copy;
  for (auto& [key, raw] : *members) copy.emplace_back(key, std::string(raw));
  return copy;
}

utils::Result<void> ReadPlain(const record::MessageTable& t, void* fresh, std::string_view raw) {
  return rj::ReadRecord(FieldKeyed(t), fresh, raw);
}

void WriteOrdered(record::JsonOut& out, const JsonMembers& members, std::span<const std::string_view> order) {
  out.Raw("{");
  bool first = true;
  // For each key the members are searched from the front and the search stops at the first hit, so
  // of two members with one key the first is written. Members b=2, a=1 with the order a, b, c give
  // {"a":1,"b":2}.
  for (std::string_view key : order) {
    for (const auto& [name, raw] : members) {
      if (name != key) continue;
      if (!first) out.Raw(",");
      first = false;
      out.Quoted(name);
      out.Raw(":");
      out.Raw(raw);
      break;
    }
  }
  out.Raw("}");
}

utils::Result<std::string> WithTellingKeys(const record::MessageTable& t, const void* msg,
                                           std::span<const std::string_view> keys) {
  auto members = PlainMembers(t, msg);
  if (!members) return std::unexpected(members.error());
  std::vector<std::string_view> order;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    // The table's JSON order, where it has one, maps a written position to a field index;
    // otherwise table order is used. Each field's key goes into `order`, since WriteOrdered drops
    // members whose keys are not listed.
    const record::FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    const std::string_view json = record::FieldJson(t, f);
    order.push_back(json);
    const bool telling = std::find(keys.begin(), keys.end(), json) != keys.end();
    const bool held = std::any_of(members->begin(), members->end(), [&](const auto& m) { return m.first == json; });
    // A key the engine already wrote keeps its value. The filler is appended at the end, and
    // WriteOrdered moves it to the field's place. The list test comes first, so a repeated text
    // field gets [] and not an empty text.
    if (telling && !held) {
      const bool list = f.card == record::Card::kRepeated;
      const bool text = f.kind == record::Kind::kString || f.kind == record::Kind::kBytes;
      members->emplace_back(std::string(json), list ? "[]" : text ? "\"\"" : "null");
    }
  }
  record::JsonOut out;
  WriteOrdered(out, *members, order);
  return std::move(out.buf());
}

std::optional<std::string_view> RawAt(std::string_view doc, std::string_view path) {
  std::string_view at = doc;
  // One round per path step. For {"a":{"b":1}} and the path a.b, the first round takes {"b":1} and
  // cuts the path to b; the second finds no dot left and returns 1.
  while (true) {
    size_t dot = path.find('.');
    std::string_view key = path.substr(0, dot);
    if (at.empty() || at[0] != '{') return std::nullopt;
    std::optional<std::string_view> next;  // the last member of the key, as a reader takes it
    auto walked = rj::ForEachMember(at, [&](std::string_view name, std::string_view raw) -> utils::Result<void> {
      if (name == key) next = raw;
      return {};
    });
    // A failed walk over malformed text gives none as well, so callers cannot tell it from an
    // absent key.
    if (!walked || !next) return std::nullopt;
    if (dot == std::string_view::npos) return next;
    at = *next;
    path.remove_prefix(dot + 1);
  }
}

utils::Result<std::string> TextAt(std::string_view doc, std::string_view path) {
  auto raw = RawAt(doc, path);
  // An absent key, a null and an empty string all give the empty text, so a caller that must tell
  // them apart needs RawAt.
  if (!raw || *raw == "null") return std::string();
  if ((*raw)[0] == '"') return rj::Unquote(*raw);
  if ((*raw)[0] == '{' || (*raw)[0] == '[') {
    return utils::Failf("{}: want a text, a number or a bool, not {}", path, rj::TypeOf(*raw));
  }
  return std::string(*raw);
}

utils::Result<int> ChooseByKeys(std::string_view object, std::span<const VariantKeys> members) {
  if (object.empty() || object[0] != '{') return -1;
  auto keys = rj::Members(object);
  if (!keys) return std::unexpected(keys.error());
  // Gives the first key of the object that `names` lists, as a view of the listed name. An empty
  // view means none, so a listed key must not itself be empty.
  auto holds = [&](const std::vector<std::string_view>& names) -> std::string_view {
    for (const auto& [key, raw] : *keys)
      for (std::string_view n : names)
        if (key == n) return n;
    return {};
  };
  int strong = -1;
  std::string_view strong_key;
  // The loop goes on after a hit in order to find a second one. With strong key x for member 0 and
  // y for member 1, {"y":1} gives 1 and {"x":1,"y":1} is the error.
  for (size_t i = 0; i < members.size(); ++i) {
    std::string_view key = holds(members[i].strong);
    if (key.empty()) continue;
    if (strong >= 0) {
      return utils::Failf("credentials hold keys of both {} ({}) and {} ({}): give one kind of credentials",
                          members[strong].member, strong_key, members[i].member, key);
    }
    strong = static_cast<int>(i);
    strong_key = key;
  }
  if (strong >= 0) return strong;
  // Weak keys count only when no strong key was found. If two members share a weak key the earlier
  // one wins, so the order of `members` matters.
  for (size_t i = 0; i < members.size(); ++i)
    if (!holds(members[i].weak).empty()) return static_cast<int>(i);
  return -1;
}

namespace {

// Exchanges field f of two records of one table. Only what a keyed variant keeps or moves
// between a fresh record and the target is supported: texts and records held by pointer.
utils::Result<void> SwapField(const record::MessageTable& t, const record::FieldInfo& f, void* a, void* b) {
  using record::Card;
  using record::Kind;
  if (f.card == Card::kScalar && (f.kind == Kind::kString || f.kind == Kind::kBytes)) {
    std::swap(record::At<std::string>(a, f), record::At<std::string>(b, f));
    return {};
  }
  // The slot is an owning pointer, so the swap hands over the record without copying it, and an
  // empty slot moves in the same way.
  if (f.card == Card::kOptional && f.kind == Kind::kMessage && !(f.flags & record::kJsonInline)) {
    std::swap(record::At<void*>(a, f), record::At<void*>(b, f));
    return {};
  }
  return utils::Failf("{}: field {} cannot be kept out of the keyed form", t.full_name(), record::FieldName(t, f));
}

// Gives the fresh record `read` what the target keeps: the fields whose keys `order` lacks,
// and the members of the variant (`fields`).
utils::Result<void> KeepOutOfForm(const record::MessageTable& t, std::span<const uint32_t> fields,
                                  std::span<const std::string_view> order, void* read, void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields()[i];
    const bool member = std::find(fields.begin(), fields.end(), f.number) != fields.end();
    const std::string_view json = record::FieldJson(t, f);
    // A field that belongs to the form and is no variant member keeps the value just read; the
    // rest take the target's.
    if (!member && std::find(order.begin(), order.end(), json) != order.end()) continue;
    if (member) {
      // The plain read may have filled a variant field under that field's own key, which is not
      // part of this form. That record is destroyed here, so the swap brings in the target's
      // member and leaves null behind.
      void*& slot = record::At<void*>(read, f);
      if (slot) record::FieldMessage(t, f)->ops()->destroy(slot);
      slot = nullptr;
    }
    if (auto r = SwapField(t, f, read, msg); !r) return r;
  }
  return {};
}

std::string& RawTextField(const record::MessageTable& t, const RawText& v, void* msg) {
  // The field number must exist in `t` and its field must be stored as a std::string, because the
  // lookup result is used directly.
  return record::At<std::string>(msg, *record::FindField(t, static_cast<int32_t>(v.field)));
}

// Reads member `number` of the variant from `object` (a member of the raw-text form `raw`:
// keeps it as its text) into a fresh record that replaces the variant of `read`; on failure
// the variant is left as it was.
utils::Result<void> ReadVariantMember(const record::MessageTable& t, std::span<const uint32_t> fields,
                                      uint32_t number, std::string_view object, void* read,
                                      const RawText* raw = nullptr) {
  const record::FieldInfo& f = *record::FindField(t, static_cast<int32_t>(number));
  const record::MessageTable& mt = *record::FieldMessage(t, f);
  // The new member is finished before the old one is touched. Both failure exits destroy it and
  // leave the slots of `read` as they were.
  void* member = mt.ops()->create();
  if (raw) {
    // An empty object is accepted here and leaves an empty text, for which TypedMemberText later
    // writes no key.
    RawTextField(mt, *raw, member).assign(object);
  } else if (object.empty()) {
    mt.ops()->destroy(member);
    return utils::Fail("unexpected end of JSON input");
  } else if (auto r = rj::ReadRecord(mt, member, object); !r) {
    mt.ops()->destroy(member);
    return r;
  }
  // Clears the slots of all the variant's fields, not just the chosen one, so that one member
  // alone is held after the store below.
  for (uint32_t n : fields) {
    const record::FieldInfo& g = *record::FindField(t, static_cast<int32_t>(n));
    void*& slot = record::At<void*>(read, g);
    if (slot) record::FieldMessage(t, g)->ops()->destroy(slot);
    slot = nullptr;
  }
  record::At<void*>(read, f) = member;
  return {};
}

const std::string& TypeText(const TypedVariant& v, const record::MessageTable& t, const void* msg) {
  // The type field is found by its JSON key, not by number. The returned reference points into
  // `msg`, or to a shared empty text when no field has that key.
  for (uint16_t i = 0; i < t.field_count; ++i)
    if (record::FieldJson(t, t.fields()[i]) == v.type_key) return record::At<std::string>(msg, t.fields()[i]);
  static const std::string* none = new std::string();
  return *none;
}

const TypedMember* NamedMember(const TypedVariant& v, std::string_view type) {
  // Members are tried in order and the first match wins; null tells the caller that the type names
  // none.
  for (const TypedMember& m : v.members)
    if (v.fold_type ? utils::EqualFold(m.type, type) : m.type == type) return &m;
  return nullptr;
}

// A fresh record of table t, destroyed with the guard.
struct Fresh {
  explicit Fresh(const record::MessageTable& table) : t(table), msg(table.ops()->create()) {}
  ~Fresh() { t.ops()->destroy(msg); }
  // A copied guard would destroy the same record twice.
  Fresh(const Fresh&) = delete;
  Fresh& operator=(const Fresh&) = delete;
  const record::MessageTable& t;
  void* msg;
};

// Serves both VariantKeys and TypedMember, since each has a `field`; the numbers keep the order of
// the members.
template <class Member>
std::vector<uint32_t> FieldsOf(std::span<const Member> members) {
  std::vector<uint32_t> fields;
  for (const Member& m : members) fields.push_back(m.field);
  return fields;
}

// Reads a variant record through a fresh one: the fields of the field-keyed form (an error
// there leaves the target as it was), what the target keeps, then `member` on the fresh
// record, which then replaces the target whatever `member` gave.
template <class Member>
utils::Result<void> ReadThroughFresh(const record::MessageTable& t, std::span<const uint32_t> fields,
                                     std::span<const std::string_view> order, void* msg, std::string_view raw,
                                     Member member) {
  Fresh read(t);
  if (auto r = ReadPlain(t, read.msg, raw); !r) return r;
  if (auto r = KeepOutOfForm(t, fields, order, read.msg, msg); !r) return r;
  // At this point the fresh record holds the plain fields just read and the target's old variant.
  // If `member` fails, the copy below therefore carries the old variant back together with the new
  // plain fields.
  utils::Result<void> result = member(read.msg);
  t.ops()->copy(msg, read.msg);
  return result;
}

}  // namespace

bool KeyedVariantWrite(const KeyedVariant& v, const record::MessageTable& t, const void* msg, record::JsonOut& out) {
  auto members = PlainMembers(t, msg);
  if (!members) return out.Fail(members.error());
  for (size_t i = 0; i < v.members.size(); ++i) {
    const record::FieldInfo& f = *record::FindField(t, static_cast<int32_t>(v.members[i].field));
    const void* held = record::At<void*>(msg, f);
    // The first held member in the order of `v.members` is written and the loop then stops.
    if (held == nullptr) continue;
    const record::MessageTable& mt = *record::FieldMessage(t, f);
    record::JsonOut body;
    if (!rj::WriteRecord(body, mt, held)) return out.Fail(body.error().value_or(utils::Error("cannot write JSON")));
    std::string text = std::move(body.buf());
    // Checks that a reader would choose this member again from the text just written. A member
    // told by the strong key token, with that field empty, writes {} and chooses -1, so it is
    // written again as {"token":""}.
    if (auto chosen = ChooseByKeys(text, v.members); !chosen || *chosen != static_cast<int>(i)) {
      const VariantKeys& m = v.members[i];
      std::span<const std::string_view> telling = m.strong.empty() ? m.weak : m.strong;
      // One key is enough to choose the member; the minimum keeps the span valid when the member
      // lists no keys at all.
      auto told = WithTellingKeys(mt, held, telling.first(std::min<size_t>(1, telling.size())));
      if (!told) return out.Fail(told.error());
      text = std::move(*told);
    }
    members->emplace_back(std::string(v.key), std::move(text));
    break;
  }
  WriteOrdered(out, *members, v.order);
  return true;
}

utils::Result<void> KeyedVariantRead(const KeyedVariant& v, const record::MessageTable& t, void* msg,
                                     std::string_view raw) {
  const std::vector<uint32_t> fields = FieldsOf(v.members);
  return ReadThroughFresh(t, fields, v.order, msg, raw, [&](void* read) -> utils::Result<void> {
    auto at = RawAt(raw, v.key);
    // An absent key gives an empty view. That, a null and a value that is no object all make
    // ChooseByKeys answer -1, so they share the branch for no member below.
    const std::string_view object = at ? *at : std::string_view();
    auto chosen = ChooseByKeys(object, v.members);
    if (!chosen) return std::unexpected(chosen.error());
    if (*chosen < 0) {
      if (v.error) return std::unexpected(v.error().WithDetail(std::string(v.none_chosen)));
      return {};
    }
    const VariantKeys& m = v.members[*chosen];
    auto r = ReadVariantMember(t, fields, m.field, object, read);
    if (!r && m.read_wrap) return std::unexpected(r.error().Wrap(m.read_wrap));
    return r;
  });
}

utils::Result<std::optional<std::string>> TypedMemberText(const TypedVariant& v, const record::MessageTable& t,
                                                          const void* msg) {
  const std::string& type = TypeText(v, t, msg);
  const TypedMember* chosen = NamedMember(v, type);
  if (!chosen) {
    if (v.others_bare) return std::nullopt;
    return std::unexpected(v.error().WithDetail(std::string(v.write_unknown) + type));
  }
  const record::FieldInfo& f = *record::FindField(t, static_cast<int32_t>(chosen->field));
  const void* held = record::At<void*>(msg, f);
  const record::MessageTable& mt = *record::FieldMessage(t, f);
  // A raw member without a record or with an empty text gets no key, while another member without
  // a record is written as null below. The const_cast only fits the helper's signature; the text
  // is just read.
  if (chosen->raw && (!held || RawTextField(mt, *chosen->raw, const_cast<void*>(held)).empty())) return std::nullopt;
  if (!held) return std::string("null");
  record::JsonOut body;
  const bool ok = chosen->raw ? RawTextWrite(*chosen->raw, mt, held, body) : rj::WriteRecord(body, mt, held);
  if (!ok) return std::unexpected(body.error().value_or(utils::Error("cannot write JSON")));
  return std::move(body.buf());
}

utils::Result<void> TypedMemberRead(const TypedVariant& v, const record::MessageTable& t, void* msg,
                                    std::optional<std::string_view> member) {
  // The type must already be in the record, so the other fields have to be read before this call.
  const std::string& type = TypeText(v, t, msg);
  const TypedMember* chosen = NamedMember(v, type);
  if (!chosen) {
    if (v.others_bare) return {};
    return std::unexpected(v.error().WithDetail(std::string(v.read_unknown) + type));
  }
  // This error stands when the member's key is absent and the member is not raw text. It then
  // passes through the same wrapping as a failed read.
  utils::Result<void> r = utils::Fail("unexpected end of JSON input");
  if (member || chosen->raw) {
    r = ReadVariantMember(t, FieldsOf(v.members), chosen->field, member.value_or(std::string_view()), msg, chosen->raw);
  }
  if (!r && chosen->read_wrap) return std::unexpected(r.error().Wrap(chosen->read_wrap));
  return r;
}

bool TypedVariantWrite(const TypedVariant& v, const record::MessageTable& t, const void* msg, record::JsonOut& out) {
  auto member = TypedMemberText(v, t, msg);
  if (!member) return out.Fail(member.error());
  auto members = PlainMembers(t, msg);
  if (!members) return out.Fail(members.error());
  // The outer result was checked above; this tests the inner optional, where none means that no
  // key is written.
  if (*member) members->emplace_back(std::string(v.key), std::move(**member));
  WriteOrdered(out, *members, v.order);
  return true;
}

utils::Result<void> TypedVariantRead(const TypedVariant& v, const record::MessageTable& t, void* msg,
                                     std::string_view raw) {
  const std::vector<uint32_t> fields = FieldsOf(v.members);
  return ReadThroughFresh(t, fields, v.order, msg, raw,
                          [&](void* read) { return TypedMemberRead(v, t, read, RawAt(raw, v.key)); });
}

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

utils::Result<std::string> CompactRawText(std::string_view raw) {
  size_t pos = 0;
  // The scan checks one value and moves `pos` past it. Only blanks may follow, so "1 " passes and
  // "1 x" fails on the x.
  if (auto scanned = rj::ScanValue(raw, &pos); !scanned) return std::unexpected(scanned.error());
  while (pos < raw.size() && Blank(raw[pos])) ++pos;
  if (pos != raw.size()) return utils::Failf("invalid character '{}' after top-level value", raw[pos]);
  // The text is kept as the bytes it came in, but what is written is UTF-8: a byte that is not
  // (it can only stand inside a string, the scan refuses it elsewhere) is written as U+FFFD, as
  // the readers read it, so that the JSON and the YAML form print the same value.
  std::string sound;
  // `raw` now views `sound`, which is declared outside this statement so that it lives through the
  // loop below.
  if (!utils::json::ValidUtf8(raw)) raw = sound = utils::json::ReplaceInvalidUtf8(raw);
  std::string out;
  out.reserve(raw.size());
  bool in_string = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (!in_string) {
      if (Blank(c)) continue;
      if (c == '"') in_string = true;
      out += c;
      continue;
    }
    if (c == '\\') {
      out += c;
      if (i + 1 < raw.size()) out += raw[++i];
      continue;
    }
    if (c == '"') in_string = false;
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else if (c == '\xe2' && i + 2 < raw.size() && raw[i + 1] == '\x80' && (raw[i + 2] == '\xa8' || raw[i + 2] == '\xa9')) {
      out += raw[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool RawTextWrite(const RawText& v, const record::MessageTable& t, const void* msg, record::JsonOut& out) {
  auto text = CompactRawText(RawTextField(t, v, const_cast<void*>(msg)));
  if (!text) return out.Fail(text.error().Wrap(std::string(v.write_error)));
  out.Raw(*text);
  return true;
}

void RawTextRead(const RawText& v, const record::MessageTable& t, void* msg, std::string_view raw) {
  // The bytes are copied, so the record does not depend on the input buffer. A text that is not
  // valid JSON is first reported by RawTextWrite.
  RawTextField(t, v, msg).assign(raw);
}

}  // namespace tkctl::types::hub::commonpb
