// JSON reader of the field-keyed form: members matched to fields by key (exact, then without
// regard to case) through inline records; records with a JSON form of their own through their
// hooks. The reader works on raw values so that the hand-written readers (enums, ids) see the
// bytes exactly as they stand in the document.
#include "pkg/runtime/record/json.h"
#include "utils/json/kind.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/timefmt.h"
#include "pkg/runtime/record/timestamp.h"
#include "utils/json/json.h"

namespace tkctl::record {

using json_detail::kNoOptions;
using json_detail::ReadCtx;
using json_detail::ReadField;

namespace {

// Constant-initialised, so a codec installed during static initialisation is never lost.
constinit std::atomic<const IdCodec*> g_id_codec{nullptr};

}  // namespace

void SetIdCodec(const IdCodec* codec) { g_id_codec.store(codec); }
const IdCodec* GetIdCodec() { return g_id_codec.load(); }

namespace {

// A key of the flattened object and the path of fields that leads to it (each step a field of
// the record the step before it leads to).
struct KeyPath {
  std::string key;
  std::vector<const FieldInfo*> path;
};

void CollectKeys(const MessageTable& t, std::vector<const FieldInfo*>& prefix, std::vector<KeyPath>& out,
                 int depth) {
  if (depth > 16) return;
  // Own keys first; inline records' keys after (shallower keys win).
  std::vector<const FieldInfo*> inlines;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
    if (f.flags & kJsonNever) continue;
    if ((f.flags & kJsonInline) && f.kind == Kind::kMessage && !FieldMessage(t, f)->json_hooks &&
        f.card != Card::kRepeated && f.card != Card::kMap) {
      inlines.push_back(&f);
      continue;
    }
    const char* json = FieldJson(t, f);
    bool taken = false;
    for (const auto& kp : out)
      if (kp.key == json) taken = true;
    if (taken) continue;
    prefix.push_back(&f);
    out.push_back({json, prefix});
    prefix.pop_back();
  }
  for (const FieldInfo* f : inlines) {
    prefix.push_back(f);
    CollectKeys(*FieldMessage(t, *f), prefix, out, depth + 1);
    prefix.pop_back();
  }
}

const std::vector<KeyPath>& KeysOf(const MessageTable& t) {
  static std::mutex mu;
  static auto* cache = new std::map<const MessageTable*, std::vector<KeyPath>>();
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache->find(&t);
  if (it != cache->end()) return it->second;
  std::vector<KeyPath> keys;
  std::vector<const FieldInfo*> prefix;
  CollectKeys(t, prefix, keys, 0);
  return (*cache)[&t] = std::move(keys);
}

// Reads each member into the field it names: the field that `first` matches, else the one
// `second` matches; a member that names no field, or a field JSON never carries, is passed over.
// Nothing is flattened.
template <class First, class Second>
Result<void> ReadNamedMembers(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options,
                              First first, Second second) {
  ReadCtx ctx{&t, &options};
  return json::ForEachMember(raw, [&](std::string_view key, std::string_view value) -> Result<void> {
    const FieldInfo* match = nullptr;
    for (uint16_t i = 0; i < t.field_count && !match; ++i)
      if (first(key, FieldName(t, t.fields()[i]))) match = &t.fields()[i];
    for (uint16_t i = 0; i < t.field_count && !match; ++i)
      if (second(key, FieldName(t, t.fields()[i]))) match = &t.fields()[i];
    if (!match || (match->flags & kJsonNever)) return {};
    return ReadField(ctx, *match, msg, value);
  });
}

// The plain form: each member names a field by its declared name (exactly, else without regard
// to case).
Result<void> ReadPlainMembers(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options) {
  return ReadNamedMembers(
      t, msg, raw, options, [](std::string_view key, std::string_view name) { return key == name; },
      [](std::string_view key, std::string_view name) { return json::EqualFold(key, name); });
}

}  // namespace

Result<void> json::ReadRecord(const MessageTable& t, void* msg, std::string_view raw) {
  return ReadRecord(t, msg, raw, kNoOptions);
}

namespace {

// What reading in `form` does with a text of t that is not valid UTF-8 (json::BadUtf8).
json::BadUtf8 TextRule(const MessageTable& t, JsonForm form) {
  if (!(t.flags & kCheckUtf8)) return json::BadUtf8::kKeep;
  return form == JsonForm::kProto ? json::BadUtf8::kRefuse : json::BadUtf8::kReplace;
}

// The protocol-buffers mapping read into any record (JsonReadOptions::proto_everywhere): each
// member names a field by its protocol-buffers JSON name or its declared name.
Result<void> ReadProtoMembers(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options) {
  return ReadNamedMembers(
      t, msg, raw, options,
      [](std::string_view key, std::string_view name) { return key == json_detail::ProtoJsonName(name); },
      [](std::string_view key, std::string_view name) { return key == name; });
}

}  // namespace

Result<void> json::ReadRecord(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options) {
  return json_detail::ReadRecordAt(t, msg, raw, options, nullptr);
}

Result<void> json_detail::ReadRecordAt(const MessageTable& t, void* msg, std::string_view raw,
                                       const JsonReadOptions& options, const RecordPlace* place) {
  if (JsonForm form = options.proto_everywhere ? options.form : json::FormOf(t, options.form); form != options.form) {
    JsonReadOptions own = options;
    own.form = form;
    return ReadRecordAt(t, msg, raw, own, place);
  }
  // The record's texts follow its own file's rule; a shared well-known record's, its holder's.
  std::optional<json::BadUtf8Scope> texts;
  if (!(t.flags & kInheritWire)) texts.emplace(TextRule(t, options.form));
  if (options.form == JsonForm::kPlain && t.plain_hooks) {
    JsonIn in(raw);
    if (!t.plain_hooks->read(msg, in)) return std::unexpected(in.error().value_or(Error("invalid JSON value")));
    return {};
  }
  if (options.form == JsonForm::kProto && &t == &Timestamp::kTable) return json_detail::ReadProtoTimestamp(msg, raw);
  if (t.json_hooks) {
    JsonIn in(raw);
    if (!t.json_hooks->read(msg, in)) return std::unexpected(in.error().value_or(Error("invalid JSON value")));
    return {};
  }
  if (raw == "null") return {};
  if (raw.empty() || raw[0] != '{') {
    if (place) return std::unexpected(TypeError(*place->ctx, *place->t, *place->f, Kind::kMessage, raw));
    return utils::Failf("json: cannot unmarshal {} into Go value of type {}", utils::json::KindName(raw), t.error_name());
  }
  if (options.form == JsonForm::kPlain) return ReadPlainMembers(t, msg, raw, options);
  if (options.proto_everywhere) return ReadProtoMembers(t, msg, raw, options);
  const auto& keys = KeysOf(t);
  std::optional<Error> deferred;  // the first wrong-typed value, where the file reads on past it
  auto read = json::ForEachMember(raw, [&](std::string_view key, std::string_view value) -> Result<void> {
    const KeyPath* match = nullptr;
    for (const auto& kp : keys)
      if (kp.key == key) {
        match = &kp;
        break;
      }
    if (!match)
      for (const auto& kp : keys)
        if (json::EqualFold(kp.key, key)) {
          match = &kp;
          break;
        }
    if (!match) return {};
    // Walk down through inline records to the holder of the field.
    void* holder = msg;
    const MessageTable* holder_table = &t;
    for (size_t i = 0; i + 1 < match->path.size(); ++i) {
      const FieldInfo* step = match->path[i];
      void* slot = static_cast<char*>(holder) + step->offset;
      const MessageTable* step_table = FieldMessage(*holder_table, *step);
      if (step->card == Card::kOptional) {
        void** rec = static_cast<void**>(slot);
        if (!*rec) *rec = step_table->ops()->create();
        holder = *rec;
      } else {
        holder = slot;
      }
      holder_table = step_table;
    }
    ReadCtx field_ctx{holder_table, &options};
    if (auto r = ReadField(field_ctx, *match->path.back(), holder, value); !r) {
      if (!(t.flags & kJsonDeferTypeErrors)) return r;
      if (!deferred) deferred = r.error();
    }
    return {};
  });
  if (!read) return read;
  if (deferred) return std::unexpected(*deferred);
  return {};
}

namespace {

// The records read for the other fields of a choice record, by field index (null: none).
class ChoiceOthers {
 public:
  explicit ChoiceOthers(const MessageTable& t) : t_(t), held_(t.field_count, nullptr) {}
  ~ChoiceOthers() {
    for (uint16_t i = 0; i < t_.field_count; ++i) Put(i, nullptr);
  }
  void Put(uint16_t i, void* rec) {
    if (held_[i]) FieldMessage(t_, t_.fields()[i])->ops()->destroy(held_[i]);
    held_[i] = rec;
  }
  // Moves every record read into msg; fields not read become absent.
  void MoveInto(void* msg) {
    for (uint16_t i = 0; i < t_.field_count; ++i) {
      const FieldInfo& f = t_.fields()[i];
      if (!json_detail::ChoiceOther(*t_.json_choice, f)) continue;
      void*& slot = json_detail::ChoiceSlot(msg, f);
      if (slot) FieldMessage(t_, f)->ops()->destroy(slot);
      slot = std::exchange(held_[i], nullptr);
    }
  }

 private:
  const MessageTable& t_;
  std::vector<void*> held_;
};

// The record read for the other field `key` names, if any.
Result<void> ReadChoiceOther(const MessageTable& t, std::string_view key, std::string_view value,
                             ChoiceOthers& others) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    std::string_view json = FieldJson(t, f);
    if (!json_detail::ChoiceOther(*t.json_choice, f) || (key != json && !json::EqualFold(key, json))) continue;
    if (value == "null") {
      others.Put(i, nullptr);
      return {};
    }
    const MessageTable& rt = *FieldMessage(t, f);
    void* rec = rt.ops()->create();
    others.Put(i, rec);
    return json::ReadRecord(rt, rec, value);
  }
  return {};
}

// The discriminator text, the raw configuration (nullopt: no such key) and the other fields of
// a choice object.
Result<void> ReadChoiceKeys(const MessageTable& t, std::string_view raw, std::string& text,
                            std::optional<std::string_view>& config, ChoiceOthers& others) {
  const JsonChoice& c = *t.json_choice;
  if (raw.empty() || raw[0] != '{')
    return utils::Failf("json: cannot unmarshal {} into value of type {}", utils::json::KindName(raw), c.shape);
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  for (const auto& [key, value] : *members) {
    if (key == c.config) config = value;
    if (key != c.key && !json::EqualFold(key, c.key)) {
      if (auto r = ReadChoiceOther(t, key, value, others); !r) return r;
      continue;
    }
    if (value == "null") continue;
    if (value[0] != '"')
      return utils::Failf("json: cannot unmarshal {} into field {}.{} of type string", utils::json::KindName(value),
                          c.shape, c.key);
    auto t = json::Unquote(value);
    if (!t) return std::unexpected(t.error());
    text = std::move(*t);
  }
  return {};
}

// Empties every member of the choice and puts `held` (may be null) into `chosen`.
void SetChoice(const MessageTable& t, const JsonChoice& c, void* msg, const FieldInfo* chosen, void* held) {
  for (uint16_t i = 0; i < c.member_count; ++i) {
    const FieldInfo& f = *FindField(t, c.members[i].number);
    void*& slot = json_detail::ChoiceSlot(msg, f);
    if (slot) FieldMessage(t, f)->ops()->destroy(slot);
    slot = nullptr;
  }
  if (chosen) json_detail::ChoiceSlot(msg, *chosen) = held;
}

}  // namespace

bool json::ReadChoice(const MessageTable& t, void* msg, JsonIn& in) {
  const JsonChoice& c = *t.json_choice;
  if (json_detail::Refused(c, At<std::string>(msg, *FindField(t, c.discriminator))))
    return in.Fail(Error(c.refuse_read_error));
  if (c.shadow) return json_detail::ReadShadow(t, msg, in);
  if (in.IsNull()) return true;
  std::string text;
  std::optional<std::string_view> config;
  ChoiceOthers others(t);
  if (auto r = ReadChoiceKeys(t, in.raw(), text, config, others); !r) return in.Fail(r.error().Wrap(c.context));
  others.MoveInto(msg);
  // The discriminator is kept as written even when it names no member.
  std::string& held_text = At<std::string>(msg, *FindField(t, c.discriminator));
  held_text = std::move(text);
  const JsonChoiceMember* m = json_detail::ChoiceMember(c, held_text, c.flags & kChoiceFoldRead);
  if (!m) return in.Fail(Error(c.read_error));
  if (m->bare) {
    SetChoice(t, c, msg, nullptr, nullptr);
    return true;
  }
  if (!config) return in.Fail(Error("unexpected end of JSON input"));
  const FieldInfo& f = *FindField(t, m->number);
  const MessageTable& mt = *FieldMessage(t, f);
  void* member = mt.ops()->create();
  if (auto r = json::ReadRecord(mt, member, *config); !r) {
    mt.ops()->destroy(member);
    return in.Fail(r.error());
  }
  SetChoice(t, c, msg, &f, member);
  return true;
}

Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view text) {
  if (t.flags & kProtoJson) {
    JsonReadOptions proto;
    proto.form = JsonForm::kProto;
    return UnmarshalJSON(t, msg, text, proto);
  }
  return UnmarshalJSON(t, msg, text, kNoOptions);
}

Result<void> json_detail::ReadProtoTimestamp(void* msg, std::string_view raw) {
  if (raw == "null") return {};
  if (raw.empty() || raw[0] != '"')
    return utils::Failf("invalid google.protobuf.Timestamp value {}", utils::json::EscapeInvalidUtf8(raw));
  auto text = json::Unquote(raw);
  if (!text) return std::unexpected(text.error());
  auto t = ParseRFC3339(*text);
  if (!t) return std::unexpected(t.error());
  if (auto bad = CheckTimestamp(t->seconds, t->nanos)) return std::unexpected(*bad);
  auto& ts = *static_cast<Timestamp*>(msg);
  ts.seconds = t->seconds;
  ts.nanos = t->nanos;
  return {};
}

Result<void> UnmarshalProtoJSON(const MessageTable& t, void* msg, std::string_view text) {
  JsonReadOptions proto;
  proto.form = JsonForm::kProto;
  proto.proto_everywhere = true;
  return UnmarshalJSON(t, msg, text, proto);
}

Result<void> UnmarshalPlainJSON(const MessageTable& t, void* msg, std::string_view text) {
  JsonReadOptions plain;
  plain.form = JsonForm::kPlain;
  return UnmarshalJSON(t, msg, text, plain);
}

namespace {

// The list field whose item the next record read on this thread is (ItemScope), and its holder.
thread_local const MessageTable* g_item_holder = nullptr;
thread_local const FieldInfo* g_item_field = nullptr;

// The reading of UnmarshalJSON, its error as it stands.
Result<void> Unmarshal(const MessageTable& t, void* msg, std::string_view text, const JsonReadOptions& options) {
  // Only the outermost record stands in the holder's list; what it reads within stands in it.
  const MessageTable* holder = std::exchange(g_item_holder, nullptr);
  const FieldInfo* field = std::exchange(g_item_field, nullptr);
  struct Restore {
    const MessageTable* holder;
    const FieldInfo* field;
    ~Restore() { g_item_holder = holder, g_item_field = field; }
  } restore{holder, field};
  size_t pos = 0;
  // One scan checks the text and indexes its containers; the read below steps over nested
  // values by that index instead of scanning each again at every level. A text inside the
  // document already being read (a hook reading part of it) uses that document's index.
  json::Document doc;
  const json::Document* active = json::ActiveDocument();
  bool inside = active && !text.empty() && active->Holds(text.data());
  auto raw = inside ? json::ScanValue(text, &pos) : doc.Scan(text, &pos);
  if (!raw) return std::unexpected(raw.error());
  size_t end = pos;
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n' || text[end] == '\r')) ++end;
  if (end != text.size())
    return utils::Failf("invalid character '{}' after top-level value", utils::json::CharAt(text, end));
  json::DocumentScope scope(inside ? active : &doc);
  if (!holder) return json::ReadRecord(t, msg, *raw, options);
  const ReadCtx ctx{holder, &options};
  const json_detail::RecordPlace place{&ctx, holder, field};
  return json_detail::ReadRecordAt(t, msg, *raw, options, &place);
}

}  // namespace

json::ItemScope::ItemScope(const MessageTable& holder, std::string_view field)
    : previous_holder_(g_item_holder), previous_field_(g_item_field) {
  for (uint16_t i = 0; i < holder.field_count; ++i) {
    const FieldInfo& f = holder.fields()[i];
    if (f.card == Card::kRepeated && f.kind == Kind::kMessage && FieldJson(holder, f) == field) {
      g_item_holder = &holder;
      g_item_field = &f;
      return;
    }
  }
}

json::ItemScope::~ItemScope() {
  g_item_holder = previous_holder_;
  g_item_field = previous_field_;
}

Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view text, const JsonReadOptions& options) {
  auto r = Unmarshal(t, msg, text, options);
  // A record's own reader may quote the bytes it refuses as they stand; whatever it quotes, the
  // text that reaches a user is UTF-8.
  if (!r && !utils::json::ValidUtf8(r.error().Text()))
    return utils::Fail(utils::json::EscapeInvalidUtf8(r.error().Text()));
  return r;
}

}  // namespace tkctl::record
