// Every record of every stored family, taken from the registry, written in its column form and
// read back: the row read back is the row written, and the record read back is the one written
// with its unstored fields left out. Each record is taken as new (every value absent or zero),
// with every value present and empty, and filled.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "pkg/runtime/record/column.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/lists.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::record {
namespace {

namespace tu = testutil;

// A record made by its table and destroyed with it.
struct Held {
  const MessageTable* t;
  void* msg;
  explicit Held(const MessageTable& table) : t(&table), msg(table.ops()->create()) {}
  ~Held() { t->ops()->destroy(msg); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

bool Stored(const FieldInfo& f, const MessageTable& t) {
  return !(f.flags & kNoColumn) && ((f.flags & kEmbedded) || *FieldColumn(t, f));
}

// Every value present and empty: optional values set to zero, optional records present and
// empty, lists and maps given without elements, inline records the same way down to depth.
void FillEmpty(const MessageTable& t, void* msg, int depth) {
  std::set<uint16_t> oneofs;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.oneof && !oneofs.insert(f.oneof).second) continue;  // one member of a oneof held
    void* slot = static_cast<char*>(msg) + f.offset;
    switch (f.card) {
      case Card::kScalar:
        if (f.kind == Kind::kMessage && depth > 0) FillEmpty(*FieldMessage(t, f), slot, depth - 1);
        break;
      case Card::kOptional:
        if (f.kind == Kind::kMessage) {
          // A record with a column form of its own has no empty value of its own to give: an id
          // record of number 0 reads back holding the hash text of 0.
          if (depth <= 0 || FieldMessage(t, f)->column_hooks) break;
          void** rec = static_cast<void**>(slot);
          if (!*rec) *rec = FieldMessage(t, f)->ops()->create();
          FillEmpty(*FieldMessage(t, f), *rec, depth - 1);
        } else {
          EmplaceOptional(f.kind, slot);
        }
        break;
      case Card::kRepeated:
      case Card::kMap: SetPresentEmpty(msg, f, true); break;
    }
  }
}

// A filled record whose values every form can hold: hash-id texts that are ids, enumerations
// at a declared value, raw JSON that is JSON, and records with a column form of their own
// (ids, times) holding a value read from one of their own column texts.
void MakeColumnSafe(const MessageTable& t, void* msg) {
  static const char* const kOwnTexts[] = {"2024-05-01 10:20:30.5+00:00", "42"};
  if (t.column_hooks) {
    t.ops()->reset(msg);
    std::string error;
    for (const char* text : kOwnTexts)
      if (t.column_hooks->scan(msg, text, &error)) return;
    ADD_FAILURE() << t.full_name() << " reads none of the sample column texts: " << error;
    return;
  }
  const IdCodec* codec = GetIdCodec();
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    void* slot = static_cast<char*>(msg) + f.offset;
    auto fix = [&](void* v) {
      if (f.kind == Kind::kString && (f.flags & kIdV2)) {
        auto id = codec->encode(f.number + 7);
        ASSERT_TRUE(id.has_value());
        *static_cast<std::string*>(v) = *id;
      } else if ((f.kind == Kind::kInt64 || f.kind == Kind::kSint64 || f.kind == Kind::kSfixed64) &&
                 (f.flags & kIdBare)) {
        *static_cast<int64_t*>(v) = f.number + 7;  // a bare id is written as its hash text
      } else if (f.kind == Kind::kBytes && ((f.flags & kRawJson) || t.json_hooks)) {
        // Raw JSON, and bytes of records whose JSON form is their own (a held object).
        *static_cast<std::string*>(v) = R"({"k":[1,"v"]})";
      } else if (f.kind == Kind::kEnum) {
        const EnumTable* e = FieldEnum(t, f);
        if (e && e->value_count) *static_cast<int32_t*>(v) = e->values[e->value_count - 1].number;
      }
    };
    if (f.kind == Kind::kMessage) {
      const MessageTable& ft = *FieldMessage(t, f);
      switch (f.card) {
        case Card::kScalar: MakeColumnSafe(ft, slot); break;
        case Card::kOptional:
          if (void* rec = *static_cast<void**>(slot)) MakeColumnSafe(ft, rec);
          break;
        case Card::kRepeated:
          for (size_t k = 0; k < FieldList(t, f)->size(slot); ++k) MakeColumnSafe(ft, FieldList(t, f)->at(slot, k));
          break;
        case Card::kMap: break;
      }
      continue;
    }
    if (f.card == Card::kMap) continue;
    if (f.card == Card::kScalar) fix(slot);
    if (f.card == Card::kOptional && OptionalValue(f.kind, slot)) fix(const_cast<void*>(OptionalValue(f.kind, slot)));
    if (f.card == Card::kRepeated && f.kind != Kind::kBool) {
      ByHeldType(f.kind, [&](auto held) {
        using T = typename decltype(held)::type;
        if constexpr (!std::is_same_v<T, bool>)
          for (auto& v : *static_cast<std::vector<T>*>(slot)) fix(&v);
      });
    }
  }
}

// The record as its column form holds it: every field without a column reset.
void DropUnstored(const MessageTable& t, void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    void* slot = static_cast<char*>(msg) + f.offset;
    if (Stored(f, t)) {
      if (!(f.flags & kEmbedded)) continue;
      if (f.card == Card::kScalar) DropUnstored(*FieldMessage(t, f), slot);
      else if (void* rec = *static_cast<void**>(slot)) DropUnstored(*FieldMessage(t, f), rec);
      continue;
    }
    SetPresentEmpty(msg, f, false);
    switch (f.card) {
      case Card::kScalar:
        if (f.kind == Kind::kMessage) FieldMessage(t, f)->ops()->reset(slot);
        else ByHeldType(f.kind, [slot](auto held) { *static_cast<typename decltype(held)::type*>(slot) = {}; });
        break;
      case Card::kOptional:
        if (f.kind == Kind::kMessage) {
          void** rec = static_cast<void**>(slot);
          if (*rec) FieldMessage(t, f)->ops()->destroy(*rec);
          *rec = nullptr;
        } else {
          ResetOptional(f.kind, slot);
        }
        break;
      case Card::kRepeated: ClearList(t, f, slot); break;
      case Card::kMap: FieldMap(t, f)->clear(slot); break;
    }
  }
}

std::vector<const MessageTable*> StoredRecords() {
  std::vector<const MessageTable*> out;
  for (const FileTable* file : Files())
    for (uint16_t i = 0; i < file->message_count; ++i) {
      const MessageTable* t = file->messages[i];
      if (t->flags & kMapEntry) continue;
      for (uint16_t k = 0; k < t->field_count; ++k)
        if (Stored(t->fields()[k], *t)) {
          out.push_back(t);
          break;
        }
    }
  return out;
}

// Whether the record's own JSON form reads back to the same record: then so do the JSON texts
// of its record, list and map columns, and the row must read back exactly. Where it does not
// (an empty hash-id text reads back as the codec's default text, an absent Kubernetes time as
// present), such a column reads back as its JSON reader gives it, and only the other columns
// must come back unchanged.
bool JsonReadsBack(const MessageTable& t, const void* msg) {
  auto json = MarshalJSON(t, msg);
  if (!json) return false;
  Held back(t);
  if (!UnmarshalJSON(t, back.msg, *json)) return false;
  auto again = MarshalJSON(t, back.msg);
  auto want = Marshal(t, msg);
  auto got = Marshal(t, back.msg);
  return again && *again == *json && want && got && *want == *got;
}

// Whether a row tells every stored value of the record apart. It does not where two columns of
// the row share a name (an embedded part holds a column of its holder's name), nor where an
// optional embedded part stores no column: present and empty, it leaves no trace in the row.
bool RowTellsAll(const MessageTable& t) {
  std::set<std::string> names;
  for (const auto& spec : ColumnSchema(t))
    if (!names.insert(spec.name).second) return false;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (!(f.flags & kEmbedded) || (f.flags & kNoColumn)) continue;
    if (f.card == Card::kOptional && ColumnSchema(*FieldMessage(t, f)).empty()) return false;
    if (!RowTellsAll(*FieldMessage(t, f))) return false;
  }
  return true;
}

std::string RowText(const std::vector<Column>& row, const std::set<std::string>* skip = nullptr) {
  std::string out;
  for (const auto& c : row)
    if (!skip || !skip->count(c.name)) out += c.name + "=" + (c.value ? "'" + *c.value + "'" : "NULL") + " ";
  return out;
}

TEST(ColumnForm, EveryStoredRecordReadsBackFromItsColumns) {
  struct Variant {
    const char* what;
    std::function<void(const MessageTable&, void*)> make;
  } variants[] = {
      {"new", [](const MessageTable&, void*) {}},
      {"present and empty", [](const MessageTable& t, void* m) { FillEmpty(t, m, 2); }},
      {"filled",
       [](const MessageTable& t, void* m) {
         tu::Fill(t, m, 2, true);
         tu::MakeJsonSafe(t, m);
         MakeColumnSafe(t, m);
       }},
  };
  auto records = StoredRecords();
  // The families this program takes in hold some two thousand stored records; a registry that
  // lost them would pass the loop below without checking anything.
  ASSERT_GT(records.size(), 1000u);
  size_t checked = 0, lenient = 0, exact = 0;
  std::vector<std::string> unwritable;
  for (const MessageTable* t : records) {
    for (const auto& v : variants) {
      SCOPED_TRACE(std::string(t->full_name()) + ", " + v.what);
      Held written(*t);
      v.make(*t, written.msg);
      auto row = Columns(*t, written.msg);
      if (!row) {
        // The writer refuses values that the record's own rules refuse (a cluster type that is
        // none of its words): nothing to read back. Counted below.
        unwritable.push_back(std::string(t->full_name()) + " (" + v.what + "): " + row.error().Text());
        continue;
      }
      Held read(*t);
      tu::Fill(*t, read.msg, 1, true);  // the reader starts from a reset record, whatever it held
      auto scanned = ScanColumns(*t, read.msg, *row);
      if (!scanned) {
        ADD_FAILURE() << scanned.error().Text() << "\n" << RowText(*row);
        continue;
      }
      auto again = Columns(*t, read.msg);
      if (!again) {
        ADD_FAILURE() << again.error().Text();
        continue;
      }
      if (!JsonReadsBack(*t, written.msg)) {
        std::set<std::string> json_columns;
        for (const auto& spec : ColumnSchema(*t))
          if (spec.json) json_columns.insert(spec.name);
        EXPECT_EQ(RowText(*again, &json_columns), RowText(*row, &json_columns));
        ++lenient;
        ++checked;
        continue;
      }
      EXPECT_EQ(RowText(*again), RowText(*row));
      ++checked;
      if (!RowTellsAll(*t)) continue;
      ++exact;
      DropUnstored(*t, written.msg);
      auto want = Marshal(*t, written.msg);
      auto got = Marshal(*t, read.msg);
      if (!want || !got) {
        ADD_FAILURE() << "no binary form";
        continue;
      }
      EXPECT_EQ(tu::Hex(*got), tu::Hex(*want)) << RowText(*row);
    }
  }
  EXPECT_EQ(checked + unwritable.size(), records.size() * std::size(variants));
  // Nearly every value is written, and nearly every row is checked column by column.
  EXPECT_LT(unwritable.size(), records.size() / 50) << ::testing::PrintToString(unwritable);
  EXPECT_LT(lenient, checked / 5);
  EXPECT_GT(exact, checked / 2);
  std::printf("%zu rows read back (%zu to the same record, %zu with JSON columns the JSON form "
              "alone cannot carry); %zu values the writer refuses\n",
              checked, exact, lenient, unwritable.size());
  for (const auto& u : unwritable) std::printf("  %s\n", u.c_str());
}

}  // namespace
}  // namespace tkctl::record
