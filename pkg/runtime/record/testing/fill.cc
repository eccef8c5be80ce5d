/*
 * Builds sample records by walking their tables, with no code per record type. Fill writes a value
 * made from the field number into the fields and goes down into nested records. MakeJsonSafe and
 * MakeWritable then replace values in what is already held, so they come after Fill. HoldMember
 * switches the oneofs to their k-th members, with WidestOneof giving the number of rounds worth
 * making, and NameHeldMembers only rewrites the texts that name the held members. Slots are
 * untyped addresses, so a field's kind and card must be checked before a cast.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/timestamp.h"
#include "pkg/runtime/record/wkt.h"

namespace tkctl::record::testutil {

namespace {

// Derives the value from the field number, so that fields mixed up by a codec tend to show; `salt`
// sets list elements apart. Field 3 with salt 0 gives -3 for int32, -3000 for sint32, 21 for
// uint32 and "s3" for a string. `v` must point to the type the kind is cast to here; a message
// kind writes nothing.
void FillScalar(const FieldInfo& f, Kind k, void* v, int salt) {
  int n = static_cast<int>(f.number) + salt;
  switch (k) {
    case Kind::kBool: *static_cast<bool*>(v) = true; break;
    case Kind::kInt32: case Kind::kSfixed32: *static_cast<int32_t*>(v) = -n; break;
    case Kind::kSint32: *static_cast<int32_t*>(v) = -n * 1000; break;
    case Kind::kEnum: *static_cast<int32_t*>(v) = 1 + salt; break;
    case Kind::kUint32: case Kind::kFixed32: *static_cast<uint32_t*>(v) = static_cast<uint32_t>(n) * 7u; break;
    // The minus binds before the shift: n = 3 gives -3 * 2^33 = -25769803776, which does not fit
    // in 32 bits. MakeSound undoes this shift for ids, so the 33 in both places must agree.
    case Kind::kInt64: case Kind::kSfixed64: *static_cast<int64_t*>(v) = -static_cast<int64_t>(n) << 33; break;
    case Kind::kSint64: *static_cast<int64_t*>(v) = -static_cast<int64_t>(n) * 100000; break;
    case Kind::kUint64: case Kind::kFixed64: *static_cast<uint64_t*>(v) = static_cast<uint64_t>(n) << 40; break;
    case Kind::kFloat: *static_cast<float*>(v) = static_cast<float>(n) + 0.5f; break;
    case Kind::kDouble: *static_cast<double*>(v) = -static_cast<double>(n) - 0.25; break;
    case Kind::kString: *static_cast<std::string*>(v) = "s" + std::to_string(n); break;
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end. The byte 0xff never occurs in UTF-8, so bytes handled as text are noticed.
    case Kind::kBytes: *static_cast<std::string*>(v) = std::string("b\0\xff", 3) + std::to_string(n); break;
    case Kind::kTime: *static_cast<Time*>(v) = Time::Unix(1700000000 + n, 1000 * n); break;
    default: break;
  }
}

template <class T>
void FillList(const FieldInfo& f, void* slot) {
  // Clearing first means a second fill still leaves two elements. Each value is made in a local
  // variable because a std::vector<bool> has no element address to pass to FillScalar.
  auto& list = *static_cast<std::vector<T>*>(slot);
  list.clear();
  for (int salt = 0; salt < 2; ++salt) {
    T v{};
    FillScalar(f, f.kind, &v, salt);
    list.push_back(v);
  }
}

}  // namespace

// `depth` counts the record levels still to go down. At 0, single and repeated message fields keep
// what they hold, while scalars are still filled and a map still gets its entry. Without
// `one_member_per_oneof` all members of a oneof are written, not just the first in table order.
void Fill(const MessageTable& t, void* msg, int depth, bool one_member_per_oneof) {
  // Oneof numbers start at 1, with 0 for a field outside any oneof, hence the extra element.
  std::vector<bool> chosen(t.field_count + 1u, false);
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (one_member_per_oneof && f.oneof) {
      if (chosen[f.oneof]) continue;
      chosen[f.oneof] = true;
    }
    void* slot = static_cast<char*>(msg) + f.offset;
    switch (f.card) {
      case Card::kScalar:
        if (f.kind == Kind::kMessage) {
          if (depth > 0) Fill(*FieldMessage(t, f), slot, depth - 1, one_member_per_oneof);
        } else {
          FillScalar(f, f.kind, slot, 0);
        }
        break;
      case Card::kOptional:
        if (f.kind == Kind::kMessage) {
          if (depth <= 0) break;
          void** rec = static_cast<void**>(slot);
          // A record already there is filled in place, so refilling does not leak it.
          if (!*rec) *rec = FieldMessage(t, f)->ops()->create();
          Fill(*FieldMessage(t, f), *rec, depth - 1, one_member_per_oneof);
          break;
        }
        FillScalar(f, f.kind, EmplaceOptional(f.kind, slot), 0);
        break;
      case Card::kRepeated:
        switch (f.kind) {
          case Kind::kMessage:
            if (depth <= 0) break;
            FieldList(t, f)->clear(slot);
            // Both records come out alike, since Fill takes no salt; scalar lists differ from
            // element to element.
            for (int k = 0; k < 2; ++k)
              Fill(*FieldMessage(t, f), FieldList(t, f)->push(slot), depth - 1, one_member_per_oneof);
            break;
          default: ByHeldType(f.kind, [&](auto held) { FillList<typename decltype(held)::type>(f, slot); }); break;
        }
        break;
      case Card::kMap: {
        // A map's message table describes its entry: field 0 is the key and field 1 the value.
        const MessageTable& et = *FieldMessage(t, f);
        const FieldInfo& kf = et.fields()[0];
        const FieldInfo& vf = et.fields()[1];
        const MapOps* map = FieldMap(t, f);
        void* key = map->new_key();
        void* value = map->new_value();
        // The map field's own number is used, not the entry's, which is 1 for every key and 2 for
        // every value. A string to int32 map with number 5 gets the entry "s5" to -5.
        FillScalar(f, kf.kind, key, 0);
        if (vf.kind == Kind::kMessage) {
          // The value's holder contains a pointer to a record. The record is created even at depth
          // 0, so the entry then has an empty record instead of a null pointer.
          void** rec = static_cast<void**>(value);
          *rec = FieldMessage(et, vf)->ops()->create();
          if (depth > 0) Fill(*FieldMessage(et, vf), *rec, depth - 1, one_member_per_oneof);
        } else {
          FillScalar(f, vf.kind, value, 0);
        }
        map->insert(slot, key, value);
        map->free_key(key);
        map->free_value(value);
        break;
      }
    }
  }
}

namespace {

// Besides the runtime's own Timestamp, a type counts by name and shape: "x.Timestamp" can match,
// "x.MyTimestamp" cannot. The order of the two fields is checked too, because MakeSound writes
// them by index as int64 and int32.
bool IsTimestampRecord(const MessageTable& t) {
  if (&t == &Timestamp::kTable) return true;
  std::string_view name(t.full_name());
  return (name == "Timestamp" || name.ends_with(".Timestamp")) && t.field_count == 2 &&
         std::string_view(FieldName(t, t.fields()[0])) == "seconds" && t.fields()[0].kind == Kind::kInt64 &&
         std::string_view(FieldName(t, t.fields()[1])) == "nanos" && t.fields()[1].kind == Kind::kInt32;
}

// One walk for both: what MakeJsonSafe makes of a record, and with `writable` what MakeWritable
// makes of it beyond that (raw JSON values, bare ids, and map values at every depth).
void MakeSound(const MessageTable& t, void* msg, bool writable) {
  // The whole map is replaced and the walk stops here, so the Values that Fill put into it are
  // gone.
  if (&t == &Struct::kTable) {
    static_cast<Struct*>(msg)->fields = {{"k", Value::Text("v")}};
    return;
  }
  // Fill makes int32 fields negative, while a Timestamp's nanos must lie between 0 and 999999999.
  if (IsTimestampRecord(t)) {
    At<int64_t>(msg, t.fields()[0]) = 1714558830;
    At<int32_t>(msg, t.fields()[1]) = 0;
    return;
  }
  static const std::string kValue = R"({"k":["v",1,true,null,{"n":-0.5}]})";
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    void* slot = static_cast<char*>(msg) + f.offset;
    if (writable && f.kind == Kind::kBytes && (f.flags & kRawJson)) {
      switch (f.card) {
        case Card::kScalar: *static_cast<std::string*>(slot) = kValue; break;
        case Card::kOptional: {
          auto& held = *static_cast<std::optional<std::string>*>(slot);
          // Only a held value is replaced. Setting an absent one could give a oneof a second
          // member.
          if (held) *held = kValue;
          break;
        }
        case Card::kRepeated:
          for (auto& v : *static_cast<std::vector<std::string>*>(slot)) v = kValue;
          break;
        case Card::kMap: break;
      }
      continue;
    }
    // An id is written as a hash-id text, which holds no negative number.
    if (writable && (f.flags & kIdBare) &&
        (f.kind == Kind::kInt64 || f.kind == Kind::kSint64 || f.kind == Kind::kSfixed64)) {
      // Shifting back recovers the field number: -3 * 2^33 becomes 3. A sint64 was filled with
      // -300000 instead, which shifts down to -1 and becomes 1. Values that are not negative stay
      // as they are.
      auto positive = [](int64_t& v) { v = v < 0 ? -(v >> 33) : v; };
      switch (f.card) {
        case Card::kScalar: positive(*static_cast<int64_t*>(slot)); break;
        case Card::kOptional:
          if (auto& held = *static_cast<std::optional<int64_t>*>(slot)) positive(*held);
          break;
        case Card::kRepeated:
          for (auto& v : *static_cast<std::vector<int64_t>*>(slot)) positive(v);
          break;
        case Card::kMap: break;
      }
      continue;
    }
    if (f.kind != Kind::kMessage) continue;
    const MessageTable& ft = *FieldMessage(t, f);
    switch (f.card) {
      case Card::kScalar: MakeSound(ft, slot, writable); break;
      case Card::kOptional:
        if (void* rec = *static_cast<void**>(slot)) MakeSound(ft, rec, writable);
        break;
      case Card::kRepeated:
        for (size_t k = 0; k < FieldList(t, f)->size(slot); ++k) MakeSound(ft, FieldList(t, f)->at(slot, k), writable);
        break;
      case Card::kMap: {
        if (!writable) break;  // a JSON-safe record's map values are left as filled
        const FieldInfo& vf = ft.fields()[1];
        if (vf.kind != Kind::kMessage) break;
        const MessageTable* vt = FieldMessage(ft, vf);
        // The values are edited in place: what a key's slot holds is the record's pointer.
        FieldMap(t, f)->each(slot, const_cast<MessageTable*>(vt), [](void* ctx, const void*, const void* value) {
          // `true` stands for `writable`: the break above lets no other walk get here, and the
          // callback's context carries just the table.
          if (void* rec = *static_cast<void* const*>(value)) MakeSound(*static_cast<const MessageTable*>(ctx), rec, true);
        });
        break;
      }
    }
  }
}

}  // namespace

void MakeJsonSafe(const MessageTable& t, void* msg) { MakeSound(t, msg, false); }

// Includes all that MakeJsonSafe does, so one call is enough.
void MakeWritable(const MessageTable& t, void* msg) { MakeSound(t, msg, true); }

namespace {

void WidestOneof(const MessageTable& t, std::set<const MessageTable*>& seen, size_t& widest) {
  // A JSON value's kinds are not counted: every record with a Struct would be made six times.
  if (&t == &Value::kTable || !seen.insert(&t).second) return;
  // Counts members by oneof number: fields with oneof 1, 1, 2, 1 give {3, 1}, so `widest` becomes
  // at least 3. The `seen` set ends the recursion for types that contain themselves.
  std::vector<size_t> members;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.oneof) {
      if (members.size() < f.oneof) members.resize(f.oneof);
      widest = std::max(widest, ++members[f.oneof - 1]);
    }
    if (f.kind != Kind::kMessage) continue;
    const MessageTable* ft = FieldMessage(t, f);
    if (f.card == Card::kMap) {
      const FieldInfo& vf = ft->fields()[1];
      if (vf.kind != Kind::kMessage) continue;
      ft = FieldMessage(*ft, vf);
    }
    WidestOneof(*ft, seen, widest);
  }
}

// The field must be a single string: a card other than kOptional is written as a plain
// std::string.
void SetText(const MessageTable& t, void* msg, uint32_t number, const char* text) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.number != number || f.kind != Kind::kString) continue;
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == Card::kOptional) slot = EmplaceOptional(f.kind, slot);
    *static_cast<std::string*>(slot) = text;
  }
}

}  // namespace

size_t WidestOneof(const MessageTable& t) {
  std::set<const MessageTable*> seen;
  // Starts at 1 so that a type without oneofs still gets one round.
  size_t widest = 1;
  WidestOneof(t, seen, widest);
  return widest;
}

namespace {

void EachRecordAt(const MessageTable& t, void* msg, const std::function<void(const MessageTable&, void*)>& fn,
                  int levels) {
  if (levels <= 0) return;
  // `fn` runs before the fields are read, so a member it creates is visited as well and one it
  // destroys is not touched.
  fn(t, msg);
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.kind != Kind::kMessage) continue;
    const MessageTable& ft = *FieldMessage(t, f);
    void* slot = static_cast<char*>(msg) + f.offset;
    switch (f.card) {
      case Card::kScalar: EachRecordAt(ft, slot, fn, levels - 1); break;
      case Card::kOptional:
        if (void* rec = *static_cast<void**>(slot)) EachRecordAt(ft, rec, fn, levels - 1);
        break;
      case Card::kRepeated:
        for (size_t n = 0; n < FieldList(t, f)->size(slot); ++n) EachRecordAt(ft, FieldList(t, f)->at(slot, n), fn, levels - 1);
        break;
      case Card::kMap: {
        const FieldInfo& vf = ft.fields()[1];
        if (vf.kind != Kind::kMessage) break;
        // The callback captures nothing, so table, function and remaining levels travel in this
        // struct, which lives until `each` returns.
        struct Ctx {
          const MessageTable* t;
          const std::function<void(const MessageTable&, void*)>* fn;
          int levels;
        } ctx{FieldMessage(ft, vf), &fn, levels - 1};
        FieldMap(t, f)->each(slot, &ctx, [](void* c, const void*, const void* value) {
          const auto& x = *static_cast<const Ctx*>(c);
          if (void* rec = *static_cast<void* const*>(value)) EachRecordAt(*x.t, rec, *x.fn, x.levels);
        });
        break;
      }
    }
  }
}

// Sets the text that names `member` of its oneof: the choice form's discriminator, or what
// `text` gives for a record whose form is written by hand.
void NameMember(const MessageTable& t, void* msg, const FieldInfo& member, MemberText text) {
  // The table's choice form takes precedence over `text`. A member that neither of them names
  // leaves the text field as it was.
  if (const JsonChoice* choice = t.json_choice.get()) {
    for (uint16_t m = 0; m < choice->member_count; ++m) {
      if (choice->members[m].number == member.number) SetText(t, msg, choice->discriminator, choice->members[m].text);
    }
  } else if (text) {
    uint32_t field = 0;
    if (const char* named = text(t, member, &field)) SetText(t, msg, field, named);
  }
}

// Makes one record's oneofs hold their k-th members (HoldMember, without going down). A JSON
// value keeps what MakeJsonSafe made of it: its kinds are not the record's choices.
void HoldOwnMembers(const MessageTable& t, void* msg, size_t k, MemberText text, int depth) {
  if (&t == &Value::kTable) return;
  std::vector<std::vector<const FieldInfo*>> groups;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (!f.oneof) continue;
    if (groups.size() < f.oneof) groups.resize(f.oneof);
    groups[f.oneof - 1].push_back(&f);
  }
  for (const auto& members : groups) {
    if (members.empty()) continue;
    // A oneof with fewer members stays at its last one: with two members, k = 4 holds the second.
    // That lets k run up to the widest oneof's size.
    const FieldInfo& held = *members[std::min(k, members.size() - 1)];
    for (const FieldInfo* f : members) {
      void* slot = static_cast<char*>(msg) + f->offset;
      if (f == &held) continue;
      if (f->kind == Kind::kMessage && f->card == Card::kOptional) {
        // The pointer is set to null after destroy, since a stale one would count as held and be
        // used again.
        void** rec = static_cast<void**>(slot);
        if (*rec) FieldMessage(t, *f)->ops()->destroy(*rec);
        *rec = nullptr;
      } else if (f->card == Card::kOptional) {
        ResetOptional(f->kind, slot);
      }
    }
    void* slot = static_cast<char*>(msg) + held.offset;
    if (held.kind == Kind::kMessage && held.card == Card::kOptional) {
      void** rec = static_cast<void**>(slot);
      // A member already held keeps its contents; a new one has missed the earlier passes and is
      // filled and made writable here.
      if (!*rec) {
        const MessageTable& ht = *FieldMessage(t, held);
        *rec = ht.ops()->create();
        Fill(ht, *rec, depth, true);
        MakeWritable(ht, *rec);
      }
    } else if (held.card == Card::kOptional && !OptionalValue(held.kind, slot)) {
      EmplaceOptional(held.kind, slot);
    }
    NameMember(t, msg, held, text);
  }
}

// A member made may hold the same oneof again (a Value's Struct of Values): a walk goes down so
// many records and no further.
constexpr int kWalkLevels = 8;

}  // namespace

// The root counts as the first level, so records more than seven levels below it are not visited.
void EachRecord(const MessageTable& t, void* msg, const std::function<void(const MessageTable&, void*)>& fn) {
  EachRecordAt(t, msg, fn, kWalkLevels);
}

// `depth` applies to the members created on the way, not to the walk itself.
void HoldMember(const MessageTable& t, void* msg, size_t k, MemberText text, int depth) {
  EachRecord(t, msg, [&](const MessageTable& rt, void* rec) { HoldOwnMembers(rt, rec, k, text, depth); });
}

void NameHeldMembers(const MessageTable& t, void* msg, MemberText text) {
  EachRecord(t, msg, [&](const MessageTable& rt, void* rec) {
    // The member each oneof holds (its first when none is held) names the oneof's text.
    std::vector<const FieldInfo*> named;
    for (uint16_t i = 0; i < rt.field_count; ++i) {
      const FieldInfo& f = rt.fields()[i];
      if (!f.oneof) continue;
      if (named.size() < f.oneof) named.resize(f.oneof, nullptr);
      const void* slot = static_cast<const char*>(rec) + f.offset;
      // A member that is not kOptional has no presence to test, so it can be named only as the
      // first of its oneof.
      const bool held = f.kind == Kind::kMessage && f.card == Card::kOptional ? *static_cast<void* const*>(slot) != nullptr
                        : f.card == Card::kOptional                         ? OptionalValue(f.kind, slot) != nullptr
                                                                            : false;
      // The first member stands until a held one is met; a later held one cannot be (a oneof).
      if (held || !named[f.oneof - 1]) named[f.oneof - 1] = &f;
    }
    // Texts are set after all fields were looked at, because SetText may emplace an optional field
    // and so change what counts as held.
    for (const FieldInfo* member : named) {
      if (member) NameMember(rt, rec, *member, text);
    }
  });
}

}  // namespace tkctl::record::testutil
