// Tests of the operations on lists of records that the rows of repeated record fields carry.

#include <type_traits>

#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/timestamp.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/lists.rec.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

// Grows, reads and empties the list member of a fresh holder through the row's operations.
void ExerciseList(const MessageTable& t, const FieldInfo& f) {
  SCOPED_TRACE(std::string(t.full_name()) + "." + FieldName(t, f));
  const ListOps* list = FieldList(t, f);
  ASSERT_NE(list, nullptr);
  void* msg = t.ops()->create();
  void* slot = static_cast<char*>(msg) + f.offset;
  EXPECT_EQ(list->size(slot), 0u);
  list->push(slot);
  void* second = list->push(slot);
  EXPECT_EQ(list->size(slot), 2u);
  EXPECT_EQ(list->at(slot, 1), second);
  // The elements lie the record's size apart, as the binary writer walks them.
  EXPECT_EQ(static_cast<char*>(list->at(slot, 1)) - static_cast<char*>(list->at(slot, 0)),
            static_cast<ptrdiff_t>(FieldMessage(t, f)->ops()->size));
  list->clear(slot);
  EXPECT_EQ(list->size(slot), 0u);
  // Room made first: the elements pushed after it stay where they are.
  list->reserve(slot, 3);
  EXPECT_EQ(list->size(slot), 0u);
  void* first = list->push(slot);
  list->push(slot);
  list->push(slot);
  EXPECT_EQ(list->at(slot, 0), first);
  t.ops()->destroy(msg);
}

TEST(ListOps, EveryRepeatedRecordRowOfTheLinkedFilesCarriesWorkingListOperations) {
  // The test records and the JSON value records are linked here; both declare lists of records.
  EXPECT_NE(testdata::Lists::kTable.ops(), nullptr);
  EXPECT_NE(testdata::Sample::kTable.ops(), nullptr);
  size_t lists = 0;
  for (const MessageTable* t : {&ListValue::kTable, &ListValue::kTaggedTable}) {
    for (uint16_t i = 0; i < t->field_count; ++i) {
      const FieldInfo& f = t->fields()[i];
      if (f.kind == Kind::kMessage && f.card == Card::kRepeated) {
        ExerciseList(*t, f);
        ++lists;
      }
    }
  }
  for (const FileTable* file : Files()) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      if (!t.ops()) continue;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        const FieldInfo& f = t.fields()[i];
        if (f.kind == Kind::kMessage && f.card == Card::kRepeated) {
          ExerciseList(t, f);
          ++lists;
        } else if (f.card != Card::kMap) {
          EXPECT_EQ(FieldMap(t, f), nullptr) << t.full_name() << "." << FieldName(t, f);
        }
      }
    }
  }
  EXPECT_GE(lists, 4u);
}

// A generated table names its source by number and finds its hooks in its source's row; a copy
// of it (made to change its hooks, say) holds its source and hooks itself and must read the same
// all the same. A hook alone is never copied out of its table: it finds its row by its place.
static_assert(!std::is_copy_constructible_v<TableHook<JsonHooks, HookKind::kJson>>);
static_assert(std::is_copy_constructible_v<MessageTable> && std::is_copy_assignable_v<MessageTable>);
TEST(Tables, ACopyOfEveryLinkedTableReadsAsTheTable) {
  size_t tables = 0;
  for (const FileTable* file : Files()) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      MessageTable copy = t;
      MessageTable assigned = Timestamp::kTable;
      assigned = t;
      for (const MessageTable* c : {&copy, &assigned}) {
        SCOPED_TRACE(t.full_name());
        EXPECT_STREQ(c->full_name(), t.full_name());
        EXPECT_STREQ(c->error_name(), t.error_name());
        EXPECT_STREQ(c->display_type(), t.display_type());
        EXPECT_EQ(c->fields(), t.fields());
        EXPECT_EQ(c->refs(), t.refs());
        EXPECT_EQ(c->dense(), t.dense());
        EXPECT_EQ(c->json_order(), t.json_order());
        EXPECT_EQ(c->path(), t.path());
        EXPECT_EQ(c->file(), file);
        EXPECT_EQ(c->ops(), t.ops());
        EXPECT_EQ(c->json_hooks.get(), t.json_hooks.get());
        EXPECT_EQ(c->json_choice.get(), t.json_choice.get());
        EXPECT_EQ(c->plain_hooks.get(), t.plain_hooks.get());
        EXPECT_EQ(c->column_hooks.get(), t.column_hooks.get());
        EXPECT_EQ(c->null_entries.get(), t.null_entries.get());
      }
      ++tables;
    }
  }
  EXPECT_GT(tables, 20u);
}

// A table gives its record type's operations and size whether it is generated (its source's
// arrays), hand-written (its own), a copy of either or a copy of a copy; a map entry has none.
TEST(Tables, OperationsAndSizeOfGeneratedHandWrittenAndCopiedTables) {
  struct Case {
    const MessageTable* table;
    size_t size;
  };
  const MessageTable lists_copy = testdata::Lists::kTable;
  const MessageTable lists_copy_of_copy = lists_copy;
  const MessageTable timestamp_copy = Timestamp::kTable;
  const Case cases[] = {
      {&testdata::Lists::kTable, sizeof(testdata::Lists)},   {&testdata::Sample::kTable, sizeof(testdata::Sample)},
      {&lists_copy, sizeof(testdata::Lists)},                {&lists_copy_of_copy, sizeof(testdata::Lists)},
      {&Timestamp::kTable, sizeof(Timestamp)},               {&timestamp_copy, sizeof(Timestamp)},
      {&ListValue::kTaggedTable, sizeof(ListValue)},         {&Struct::kTable, sizeof(Struct)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table->full_name());
    const MessageOps ops = c.table->ops();
    ASSERT_TRUE(ops);
    EXPECT_EQ(ops->size, c.size);
    void* msg = ops->create();
    ASSERT_NE(msg, nullptr);
    ops->reset(msg);
    ops->destroy(msg);
  }
  size_t entries = 0;
  for (const FileTable* file : Files()) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      if (!(t.flags & kMapEntry)) continue;
      const MessageTable copy = t;
      EXPECT_FALSE(t.ops()) << t.full_name();
      EXPECT_FALSE(copy.ops()) << t.full_name();
      ++entries;
    }
  }
  EXPECT_GT(entries, 0u);
}

}  // namespace
}  // namespace tkctl::record
