// The column form's rules that the round trip over every record does not show by itself:
// array columns of texts and of numbers, what a NULL, a missing column and a text that is
// none of its column's values read as, ids and times through their own column forms, and the
// schema facts each column carries (declared type, default, tag families).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/column.h"
#include "pkg/runtime/record/record.h"
#include "proto/qorm/models/edge/activity.rec.h"
#include "proto/qorm/models/edge/activity_plan.rec.h"
#include "proto/qorm/models/edge/cloud_event.rec.h"
#include "proto/qorm/models/edge/cluster_template.rec.h"
#include "proto/qorm/models/edge/dns_records.rec.h"
#include "proto/qorm/models/edge/edge_resources_ordinality.rec.h"
#include "proto/qorm/models/edge/provision_taskset_callback.rec.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/ostrel/ostrel.rec.h"

namespace tkctl::record {
namespace {

// Writes the whole record to its row and picks one column by name. A nullopt result means either a
// NULL column or no such column; only the second also records a failure, so a test that expects
// NULL still fails on a misspelt name. If two columns share the name, the first is returned.
template <class T>
std::optional<std::string> ColumnOf(const T& rec, std::string_view name) {
  auto columns = Columns(T::kTable, &rec);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has one to
  // return. After a failed write the loop runs over an empty row and the missing column is
  // reported too.
  EXPECT_TRUE(columns.has_value()) << columns.error().Text();
  for (const auto& c : columns.value_or(std::vector<Column>{}))
    if (c.name == name) return c.value;
  ADD_FAILURE() << "no column " << name;
  return std::nullopt;
}

// Sends a record through Columns and then ScanColumns into a new record, so whatever the result
// holds came from the row and not from the argument.
template <class T>
T ReadBack(const T& rec) {
  T back;
  auto columns = Columns(T::kTable, &rec);
  EXPECT_TRUE(columns.has_value()) << columns.error().Text();
  auto r = ScanColumns(T::kTable, &back, columns.value_or(std::vector<Column>{}));
  EXPECT_TRUE(r.has_value()) << r.error().Text();
  return back;
}

TEST(ColumnRules, ArrayColumnsAreDatabaseArraysOfTextsAndOfNumbers) {
  edge::InfraActivityTaskData task;
  EXPECT_EQ(ColumnOf(task, "nodegroup_ids"), std::nullopt);  // no element: NULL
  // The last number is past 32 bits (1 << 40 is 1099511627776), which shows that elements keep
  // their full width. The shift needs the int64_t operand: shifting a plain int that far is
  // undefined.
  task.nodegroup_ids = {1, -2, int64_t{1} << 40};
  EXPECT_EQ(ColumnOf(task, "nodegroup_ids"), "{1,-2,1099511627776}");
  EXPECT_EQ(ReadBack(task).nodegroup_ids, task.nodegroup_ids);

  edge::LabelSelectorData selector;
  // One value for each quoting case: a plain text, a quote and a backslash that must be escaped,
  // an empty text that must stay an element, and a comma that must not split its element. Texts
  // are written in quotes, numbers bare.
  selector.values = {"b", "c\"d\\", "", "x,y"};
  EXPECT_EQ(ColumnOf(selector, "values"), R"({"b","c\"d\\","","x,y"})");
  EXPECT_EQ(ReadBack(selector).values, selector.values);
}

// Each text is scanned as a row of one column, so the refusal can only come from that text. A NULL
// inside an array is refused, although NULL for the whole array column is accepted.
TEST(ColumnRules, ColumnTextsTheFieldCannotHoldAreRefused) {
  struct Case {
    const char* column;
    const char* text;
    const char* error;  // a part of the error's text
  } cases[] = {
      {"nodegroup_ids", "{1,x}", "nodegroup_ids"},
      {"nodegroup_ids", "[1,2]", "not an array literal"},
      {"nodegroup_ids", "{1,NULL}", "without a value"},
      {"total_steps", "12a", "total_steps"},
      {"trash", "yes", "not a boolean"},
      {"created_at", "tomorrow", "created_at"},
  };
  for (const auto& c : cases) {
    edge::InfraActivityTaskData task;
    auto r = ScanColumns(edge::InfraActivityTaskData::kTable, &task, {{c.column, c.text}});
    // Stops the test here, because the next line reads the error, which exists only when the scan
    // failed.
    ASSERT_FALSE(r.has_value()) << c.column << " " << c.text;
    EXPECT_NE(r.error().Text().find(c.error), std::string::npos) << r.error().Text();
  }
}

TEST(ColumnRules, NullAndMissingColumnsReadAsZeroAndAbsent) {
  edge::InfraActivityTaskData task;
  // Every field starts with something to lose: two are then given as NULL, while trash and
  // created_at are left out of the row. A zero time still counts as present, so created_at has to
  // become absent.
  task.total_steps = 9;
  task.trash = true;
  task.nodegroup_ids = {4};
  task.created_at = common::TovikTime{};
  // The reader starts from a reset record: what the record held before is gone.
  auto r = ScanColumns(edge::InfraActivityTaskData::kTable, &task,
                       {{"total_steps", std::nullopt}, {"nodegroup_ids", std::nullopt}});
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(task.total_steps, 0);
  EXPECT_FALSE(task.trash);
  EXPECT_TRUE(task.nodegroup_ids.empty());
  EXPECT_FALSE(task.created_at);
}

TEST(ColumnRules, IdsAndTimesReadThroughTheirOwnColumnForms) {
  edge::InfraActivityTaskData task;
  auto r = ScanColumns(edge::InfraActivityTaskData::kTable, &task,
                       {{"id", "42"}, {"created_at", "2024-05-01 10:20:30.5+00:00"}, {"status", "s"}});
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  // The optional must be known to be present before it is dereferenced below; the same goes for
  // created_at.
  ASSERT_TRUE(task.id);
  EXPECT_EQ(task.id->id, 42);
  // The column text gave only the number, so the hash text was filled in by the reader.
  EXPECT_FALSE(task.id->hash_id.empty());
  ASSERT_TRUE(task.created_at);
  // The fraction .5 of a second is 500000000 nanoseconds.
  EXPECT_EQ(task.created_at->nanos, 500000000);
  EXPECT_EQ(task.status, "s");
  // A text that is no id is refused with the id's own error.
  auto bad = ScanColumns(edge::InfraActivityTaskData::kTable, &task, {{"id", "forty-two"}});
  EXPECT_FALSE(bad.has_value());
}

TEST(ColumnRules, ColumnsCarryTheirDeclaredTypeDefaultAndTagFamilies) {
  // Returns a copy of the named column's schema entry. An unknown name records a failure and gives
  // an empty entry, so the remaining cases are still compared.
  auto spec = [](const MessageTable& t, std::string_view name) {
    for (const auto& s : ColumnSchema(t))
      if (s.name == name) return s;
    ADD_FAILURE() << t.full_name() << " has no column " << name;
    return ColumnSpec{};
  };
  // Makes type and default comparable by content: comparing the char pointers would compare
  // addresses, and building a std::string from null is undefined.
  auto text = [](const char* p) { return p ? std::string(p) : std::string("(none)"); };
  // A null type or default_value means that the column declares none. Defaults are compared as SQL
  // text, so 'POST' keeps its single quotes while false has none.
  struct Case {
    const char* what;
    ColumnSpec got;
    const char* type;
    const char* default_value;
    bool sql, pg;
  } cases[] = {
      {"a type declared with a colon", spec(edge::EdgeResourcesOrdinalityData::kTable, "modified_at"), "timestamptz",
       nullptr, true, false},
      {"type= declares no type", spec(edge::EdgeResourcesOrdinalityData::kTable, "created_at"), nullptr, nullptr, true,
       false},
      {"a pg column", spec(edge::ClusterTemplateDBData::kTable, "name"), nullptr, nullptr, false, true},
      {"an sql column among pg ones", spec(edge::ClusterTemplateDBData::kTable, "share_mode"), nullptr, nullptr, true,
       false},
      {"both families, a default in one", spec(edge::ClusterTemplateDBData::kTable, "trash"), nullptr, "false", true,
       true},
      {"a default", spec(edge::ProvisionTaskSetCallbackData::kTable, "method"), nullptr, "'POST'", true, false},
      {"a pg column among sql ones", spec(edge::InfraCloudEventsData::kTable, "event_data"), nullptr, nullptr, false,
       true},
      {"an array in both families", spec(edge::DnsRecordData::kTable, "carrier_ip"), nullptr, nullptr, true, true},
      {"a config record's column", spec(types::config::RepositorySpec::kTable, "endpoint"), nullptr, nullptr, false, true},
      {"a tenancy record under sql", spec(types::ostrel::AccountSpec::kTable, "first_name"), nullptr, nullptr, true, false},
      {"a tenancy record under pg", spec(types::ostrel::OrganizationSpec::kTable, "billing_address"), nullptr, nullptr, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(c.got.type), text(c.type)) << c.what;
    EXPECT_EQ(text(c.got.default_value), text(c.default_value)) << c.what;
    EXPECT_EQ(c.got.sql, c.sql) << c.what;
    EXPECT_EQ(c.got.pg, c.pg) << c.what;
  }
  EXPECT_TRUE(spec(edge::DnsRecordData::kTable, "carrier_ip").array);
  EXPECT_TRUE(spec(edge::ClusterTemplateDBData::kTable, "trash").not_null);
  EXPECT_TRUE(spec(edge::ClusterTemplateDBData::kTable, "trash").use_zero);
  EXPECT_TRUE(spec(edge::InfraCloudEventsData::kTable, "event_data").json);
}

}  // namespace
}  // namespace tkctl::record
