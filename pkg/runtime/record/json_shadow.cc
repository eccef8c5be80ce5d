// The shadow variant of the choice JSON form (JsonChoice.shadow in the schema options): some
// fields are read from the object into a fresh record and replace the record's only when the
// whole object has read; the member the discriminator names is read from a configuration key,
// as its own JSON form or as the configuration's raw text; writing depends on the member.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_internal.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"
#include "utils/json/pretty.h"

namespace tkctl::record {

namespace {

// Whether `name` is one of the comma-separated names of `list` (letter case ignored).
bool NamedIn(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    if (json::EqualFold(list.substr(0, comma), name)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// The value of a key read only for its type: a record field's type, an object of booleans and
// texts, or any value.
Result<void> CheckValue(const MessageTable& t, const JsonShadowCheck& k, std::string_view shape,
                        std::string_view value) {
  if (k.field) {
    const MessageTable& rt = *FieldMessage(t, *FindField(t, k.field));
    void* rec = rt.ops()->create();
    auto r = json::ReadRecord(rt, rec, value);
    rt.ops()->destroy(rec);
    return r;
  }
  if (!*k.bool_members && !*k.text_members) return {};
  if (value == "null") return {};
  if (value[0] != '{')
    return utils::Failf("json: cannot unmarshal {} into Go struct field {}.{}", utils::json::KindName(value), shape,
                        k.key);
  auto members = json::Members(value);
  if (!members) return std::unexpected(members.error());
  for (const auto& [key, v] : *members) {
    if (v == "null") continue;
    if (NamedIn(k.bool_members, key) && v != "true" && v != "false")
      return utils::Failf("json: cannot unmarshal {} into Go struct field {}.{}.{} of type bool",
                          utils::json::KindName(v), shape, k.key, key);
    if (NamedIn(k.text_members, key) && v[0] != '"')
      return utils::Failf("json: cannot unmarshal {} into Go struct field {}.{}.{} of type string",
                          utils::json::KindName(v), shape, k.key, key);
  }
  return {};
}

// Reads the shadow keys of `members` into `fresh`; the check keys are read and dropped.
Result<void> ReadShadowKeys(const MessageTable& t, void* fresh,
                            const std::vector<std::pair<std::string, std::string_view>>& members) {
  const JsonChoice& c = *t.json_choice;
  const JsonShadow& sh = *c.shadow;
  json_detail::ReadCtx ctx{&t, &json_detail::kNoOptions};
  for (const auto& [key, value] : members) {
    const FieldInfo* field = nullptr;
    const JsonShadowCheck* check = nullptr;
    // Exactly first, over fields and checks alike, then without regard to case.
    for (int fold = 0; fold < 2 && !field && !check; ++fold) {
      auto same = [&](std::string_view name) { return fold ? json::EqualFold(name, key) : name == key; };
      for (uint16_t i = 0; i < sh.field_count && !field; ++i)
        if (same(FieldJson(t, *FindField(t, sh.fields[i])))) field = FindField(t, sh.fields[i]);
      for (uint16_t i = 0; i < sh.check_count && !field && !check; ++i)
        if (same(sh.checks[i].key)) check = &sh.checks[i];
    }
    if (field) {
      if (auto r = json_detail::ReadField(ctx, *field, fresh, value); !r) return r;
    } else if (check) {
      if (auto r = CheckValue(t, *check, c.shape, value); !r) return r;
    }
  }
  return {};
}

// A raw configuration compacted, or the reader's error for text that is not one JSON value.
Result<std::string> CompactedValue(std::string_view text) {
  size_t pos = 0;
  if (auto value = json::ScanValue(text, &pos); !value) return std::unexpected(value.error());
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) ++pos;
  if (pos != text.size())
    return utils::Failf("invalid character '{}' after top-level value", utils::json::CharAt(text, pos));
  return utils::json::Compact(text);
}

}  // namespace

bool json_detail::Refused(const JsonChoice& c, std::string_view text) {
  return c.refuse && json::EqualFold(c.refuse, text);
}

std::string json_detail::ProtoJsonName(std::string_view declared) {
  std::string out;
  bool upper = false;
  for (char ch : declared) {
    if (ch == '_') {
      upper = true;
      continue;
    }
    out += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    upper = false;
  }
  return out;
}

bool json_detail::ReadShadow(const MessageTable& t, void* msg, JsonIn& in) {
  const JsonChoice& c = *t.json_choice;
  const JsonShadow& sh = *c.shadow;
  std::string_view raw = in.raw();
  std::vector<std::pair<std::string, std::string_view>> members;
  if (raw != "null") {
    if (raw.empty() || raw[0] != '{')
      return in.Fail(Error(fmt::format("json: cannot unmarshal {} into Go value of type {}",
                                       utils::json::KindName(raw), c.shape)));
    auto read = json::Members(raw);
    if (!read) return in.Fail(read.error());
    members = std::move(*read);
  }
  // The shadow fields replace the record's only when every key has read.
  void* fresh = t.ops()->create();
  if (auto r = ReadShadowKeys(t, fresh, members); !r) {
    t.ops()->destroy(fresh);
    return in.Fail(r.error());
  }
  for (uint16_t i = 0; i < sh.field_count; ++i) {
    const FieldInfo& f = *FindField(t, sh.fields[i]);
    if (f.kind == Kind::kString) std::swap(At<std::string>(msg, f), At<std::string>(fresh, f));
    else std::swap(ChoiceSlot(msg, f), ChoiceSlot(fresh, f));
  }
  t.ops()->destroy(fresh);

  std::optional<std::string_view> config;
  for (const auto& [key, value] : members)
    if (key == sh.read_config) config = value;
  const std::string& text = At<std::string>(msg, *FindField(t, c.discriminator));
  const JsonChoiceMember* m = ChoiceMember(c, text, c.flags & kChoiceFoldRead);
  if (!m) return true;  // a type without a configuration member of its own
  const FieldInfo& f = *FindField(t, m->number);
  const MessageTable& mt = *FieldMessage(t, f);
  void* member = mt.ops()->create();
  if (m->shadow == kShadowRaw) {
    At<std::string>(member, mt.fields()[0]) = std::string(config.value_or(""));
  } else {
    Result<void> r = utils::Fail("unexpected end of JSON input");
    if (config) r = json::ReadRecord(mt, member, *config);
    if (!r) {
      mt.ops()->destroy(member);
      return in.Fail(r.error());
    }
  }
  void*& slot = ChoiceSlot(msg, f);
  if (slot) mt.ops()->destroy(slot);
  slot = member;
  return true;
}

bool json_detail::WriteShadow(const MessageTable& t, const void* msg, JsonOut& out) {
  const JsonChoice& c = *t.json_choice;
  const JsonShadow& sh = *c.shadow;
  const std::string& text = At<std::string>(msg, *FindField(t, c.discriminator));
  const JsonChoiceMember* m = ChoiceMember(c, text, c.flags & kChoiceFoldWrite);
  if (!m) return out.Fail(Error(c.write_error));
  if (m->shadow == kShadowWhole) {
    const JsonForm form = out.form();
    const bool everywhere = out.proto_everywhere();
    out.set_form(JsonForm::kProto);
    out.set_proto_everywhere(true);
    out.Raw("{");
    bool ok = WriteMembersOf(out, t, msg);
    out.Raw("}");
    out.set_form(form);
    out.set_proto_everywhere(everywhere);
    return ok;
  }
  out.Raw("{");
  bool first = true;
  for (uint16_t i = 0; i < sh.field_count; ++i)
    if (!WriteFieldOf(out, t, *FindField(t, sh.fields[i]), msg, &first)) return false;
  const FieldInfo& f = *FindField(t, m->number);
  const MessageTable& mt = *FieldMessage(t, f);
  const void* member = ChoiceSlot(const_cast<void*>(msg), f);
  if (member && m->shadow == kShadowRaw) {
    const std::string& bytes = At<std::string>(member, mt.fields()[0]);
    if (!bytes.empty()) {
      auto compact = CompactedValue(bytes);
      if (!compact) return out.Fail(compact.error());
      out.Raw(first ? "" : ",");
      out.Quoted(c.config);
      out.Raw(":");
      out.Raw(*compact);
    }
  } else if (member) {
    out.Raw(first ? "" : ",");
    out.Quoted(c.config);
    out.Raw(":");
    if (!json::WriteRecord(out, mt, member)) return false;
  }
  out.Raw("}");
  return true;
}

}  // namespace tkctl::record
