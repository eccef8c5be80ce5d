/*
 * Holds the printer to exact bytes: tables, records, objects, lists, replies and the text of
 * single cells. Expectations come in two kinds, golden texts written out in full, and comparisons
 * in which the same content is printed by two routes that must agree, such as cells picked by a
 * view against cells given by hand, or a list in parts against the whole list. Both kinds write to
 * string streams, and refused forms and broken input are also checked for leaving the stream
 * empty. Small local record types, a counted static row and a log that keeps its lines make
 * visible what the printed text alone would not show. The sample rows, records and reply near
 * their tests are shared, so changing one changes several golden texts.
 */
#include "pkg/services/printer/printer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"
#include "pkg/services/output/columns.h"
#include "pkg/services/printer/table.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::printer {
namespace {

// Two records: the second lacks the owner and has a long description.
const std::vector<std::string> kRows = {
    R"({"metadata":{"name":"alpha","id":1234567},"spec":{"owner":"a@x.io","ports":[80,443],"ratio":1.50}})",
    R"({"metadata":{"name":"beta","id":20000000},"spec":{"desc":"a long description that will not fit in thirty columns"}})",
};

// Cells picked from a row read once are those of the table of row texts.
TEST(JsonPathCells, CellsOfARowReadOnce) {
  // The first three headings find values, "none" has a path that leads nowhere, and "unmapped" has
  // no path at all. The last two both give an empty cell, not an error and not "<nil>".
  const std::vector<std::string> headings = {"name", "ports", "ratio", "none", "unmapped"};
  const std::map<std::string, std::string> paths = {
      {"name", "metadata.name"}, {"ports", "spec.ports"}, {"ratio", "spec.ratio"}, {"none", "spec.missing"}};
  auto row = utils::json::Parse(kRows[0]);
  ASSERT_TRUE(row);
  // A list picked by a path comes out as compact JSON, "[80,443]", unlike CellText, which would
  // write "[80 443]". The 1.50 of the row is a number, so its last zero is gone.
  EXPECT_EQ(JsonPathCells(*row, headings, paths), (std::vector<std::string>{"alpha", "[80,443]", "1.5", "", ""}));
  std::ostringstream by_cells, by_text;
  // The cells are ready here, so the table has nothing left to pick; the next call starts from the
  // row's text. Equal output shows that reading a row beforehand changes nothing.
  PrintTable(headings, {JsonPathCells(*row, headings, paths)}, by_cells);
  PrintTable({kRows[0]}, headings, paths, by_text);
  EXPECT_EQ(by_cells.str(), by_text.str());
}

// Shows headings in capitals with the underscore as a blank, an id of 20000000 with all its
// digits, empty cells for members a row lacks, and wrapping at thirty columns. The text breaks
// after "will" because that line has 28 columns and " not" would bring it to 32. The column is
// still drawn thirty wide, although its longest line is shorter.
TEST(PrintTable, JsonPathRowsGolden) {
  std::ostringstream out;
  PrintTable(kRows, {"name", "id", "owner_email", "ports", "ratio", "desc"},
             {{"name", "metadata.name"},
                      {"id", "metadata.id"},
                      {"owner_email", "spec.owner"},
                      {"ports", "spec.ports"},
                      {"ratio", "spec.ratio"},
                      {"desc", "spec.desc"}},
                     out);
  EXPECT_EQ(out.str(),
            "+-------+----------+-------------+----------+-------+--------------------------------+\n"
            "| NAME  | ID       | OWNER EMAIL | PORTS    | RATIO | DESC                           |\n"
            "+-------+----------+-------------+----------+-------+--------------------------------+\n"
            "| alpha | 1234567  | a@x.io      | [80,443] | 1.5   |                                |\n"
            "+-------+----------+-------------+----------+-------+--------------------------------+\n"
            "| beta  | 20000000 |             |          |       | a long description that will   |\n"
            "|       |          |             |          |       | not fit in thirty columns      |\n"
            "+-------+----------+-------------+----------+-------+--------------------------------+\n");
}

// Asks contains before each step, because operator[] on a constant value must not be given a key
// that is missing. The first row gives "2 ports"; the second has a spec without ports and gives
// "none".
std::string PortCount(const Value& item) {
  const auto* ports = item.contains("spec") ? &item["spec"] : nullptr;
  return ports && ports->contains("ports") ? std::to_string((*ports)["ports"].size()) + " ports" : "none";
}

// A view row picks each cell by its path or computes it, from the item read once; the same
// row prints one item, a list of items, and no rows for a value that is not a list.
TEST(ViewRow, CellsByPathOrFunctionInEveryPrintout) {
  // One column for each way to fill a cell: by path (twice), by a function of the item, by nothing
  // at all, and by a function that takes the whole item. A column with a function leaves its path
  // empty.
  const ViewRow view{{{"name", "metadata.name"}, {"ratio", "spec.ratio"}, {"ports", "", &PortCount},
                      {"nothing", ""}, {"whole", "", &CompactJsonCell}}};
  EXPECT_EQ(view.Headings(), (std::vector<std::string>{"name", "ratio", "ports", "nothing", "whole"}));
  auto alpha = utils::json::Parse(kRows[0]);
  auto beta = utils::json::Parse(kRows[1]);
  ASSERT_TRUE(alpha && beta);
  // The last cell is expected to be exactly what Marshal makes of the item, so CompactJsonCell is
  // held to the JSON text and not to a copy of it typed here.
  const std::vector<std::string> alpha_cells{"alpha", "1.5", "2 ports", "", utils::json::Marshal(*alpha).value()};
  EXPECT_EQ(view.Cells(*alpha), alpha_cells);
  EXPECT_EQ(view.Cells(*beta)[2], "none");

  std::ostringstream one, one_by_cells;
  PrintTable(view, std::vector<Value>{*alpha}, one);
  // The same cells, written out by hand, go through the plain table. Drawing is then common to
  // both, and a difference can only come from picking the cells or the headings.
  PrintTable(view.Headings(), {alpha_cells}, one_by_cells);
  EXPECT_EQ(one.str(), one_by_cells.str());

  std::ostringstream list, list_by_table;
  // A JSON array is one value that holds its rows, unlike the vector of values above; it must
  // print like a ViewTable filled row by row.
  PrintTable(view, Value::array({*alpha, *beta}), list);
  ViewTable table(view);
  table.Add(*alpha);
  table.Add(*beta);
  table.Print(list_by_table);
  EXPECT_EQ(list.str(), list_by_table.str());
  // Two tables that both lost their rows would also be equal, so a cell of the second row is
  // looked for by name.
  EXPECT_NE(list.str().find("| beta "), std::string::npos) << list.str();

  // Null, an empty object and a text are not lists. They count as no rows: the headings are drawn
  // between their two rules and nothing fails.
  for (const Value& not_a_list : {Value(), Value::object(), Value("x")}) {
    std::ostringstream none;
    PrintTable(view, not_a_list, none);
    EXPECT_EQ(none.str(),
              "+------+-------+-------+---------+-------+\n"
              "| NAME | RATIO | PORTS | NOTHING | WHOLE |\n"
              "+------+-------+-------+---------+-------+\n");
  }
}

// Two record types standing in for generated records: only their tables' addresses matter.
struct Gadget {
  // Has to be a separate object in each type, since its address is what tells the types apart.
  // Were Gadget and Widget to share one table, a Widget could pass for a Gadget.
  static inline const record::MessageTable kTable{};
  std::string name;
  int parts = 0;
};
struct Widget {
  static inline const record::MessageTable kTable{};
  std::string label;
};

// As gives null for a record of another type, so the types are tried one after the other. A "?" in
// a table would mean an item of a type that neither branch knows.
std::string GadgetOrWidgetName(const RecordItem& item) {
  if (const auto* g = item.As<Gadget>()) return g->name;
  if (const auto* w = item.As<Widget>()) return "widget " + w->label;
  return "?";
}

// Takes the record itself and not a RecordItem. RecordColumn does the asking for the type and
// leaves the cell empty when the item holds something else.
std::string GadgetParts(const Gadget& g) { return std::to_string(g.parts) + " parts"; }

// A row of typed records: each record column reads its own record type and leaves another
// type's cell empty; a cell over several types tries each; path columns stay empty.
// A program constant's row is made when first used, once, whoever uses it first.
int static_rows_made = 0;
// With constinit the object is set up at compile time, while the function inside it waits for the
// first use, so no row is built before the tests start. The function raises the counter each time
// it runs, which is how the test sees both the delay and the single run.
constinit const StaticViewRow kCountedRow{[] {
  ++static_rows_made;
  return ViewRow{{{"name", "metadata.name"}, {"ports", "", &PortCount}}};
}};

TEST(StaticViewRow, MadeOnFirstUseOnce) {
  // The counter belongs to the whole process. Another test that used kCountedRow before this one
  // would already have made the row, and this check would fail, so the constant must stay with
  // this test.
  EXPECT_EQ(static_rows_made, 0);
  auto alpha = utils::json::Parse(kRows[0]);
  ASSERT_TRUE(alpha);
  std::ostringstream by_constant, by_row;
  PrintTable(kCountedRow, std::vector<Value>{*alpha}, by_constant);
  EXPECT_EQ(static_rows_made, 1);
  // The conversion, Get and the arrow are three ways to the same row. Comparing addresses proves
  // that none of them hands out a copy, and the counter must still read 1 afterwards.
  const ViewRow& row = kCountedRow;
  EXPECT_EQ(&row, &kCountedRow.Get());
  EXPECT_EQ(kCountedRow->Headings(), (std::vector<std::string>{"name", "ports"}));
  EXPECT_EQ(static_rows_made, 1);
  // An equal row made on the spot, outside the constant, so the counter is not touched; the table
  // must not depend on which kind of row it was given.
  PrintTable(ViewRow{{{"name", "metadata.name"}, {"ports", "", &PortCount}}}, std::vector<Value>{*alpha}, by_row);
  EXPECT_EQ(by_constant.str(), by_row.str());
}

TEST(ViewRow, RecordColumnsReadTheTypedRecord) {
  // One column looks at the item and handles both types, one is bound to Gadget, and one has a
  // path. The path "name" stays empty although Gadget has a member of that name, since no values
  // are given beside the records here.
  const ViewRow view{{
      {"name", "", nullptr, &GadgetOrWidgetName},
      RecordColumn<&GadgetParts>("parts"),
      {"path", "name"},
  }};
  const Gadget gadget{.name = "g1", .parts = 3};
  const Widget widget{.label = "w1"};
  EXPECT_EQ(view.RecordCells(RecordItem::Of(gadget)), (std::vector<std::string>{"g1", "3 parts", ""}));
  EXPECT_EQ(view.RecordCells(RecordItem::Of(widget)), (std::vector<std::string>{"widget w1", "", ""}));
  // Asking for the wrong type gives null and not a pointer to misread memory; the two functions
  // above rely on that.
  EXPECT_EQ(RecordItem::Of(widget).As<Gadget>(), nullptr);

  std::ostringstream records, by_cells;
  // Records of different types share one table. The widget's row has an empty "parts" cell and
  // does not drop out or shift its cells.
  PrintTable(view, {RecordItem::Of(gadget), RecordItem::Of(widget)}, records);
  PrintTable({"name", "parts", "path"}, {{"g1", "3 parts", ""}, {"widget w1", "", ""}}, by_cells);
  EXPECT_EQ(records.str(), by_cells.str());
  EXPECT_NE(records.str().find("| widget w1 |"), std::string::npos) << records.str();
}

// Values added beside a record are read by the row's path columns; an item without them has
// empty path cells. RecordRows prints its records in the order added.
TEST(ViewRow, PathColumnsOfARecordRowReadTheValuesBesideIt) {
  const ViewRow view{{
      RecordColumn<&GadgetParts>("parts"),
      {"ownership", "ownership"},
      {"nested", "owner.project"},
  }};
  const Gadget a{.name = "a", .parts = 1}, b{.name = "b", .parts = 2};
  // The path "ownership" is a member at the top, while "owner.project" steps into a nested object
  // and finds p1 there.
  const utils::json::Value beside{{"ownership", "self"}, {"owner", {{"project", "p1"}}}};
  EXPECT_EQ(view.RecordCells(RecordItem::Of(a, &beside)), (std::vector<std::string>{"1 parts", "self", "p1"}));
  // The same record without the values: its typed column is unchanged and the two path columns
  // turn empty.
  EXPECT_EQ(view.RecordCells(RecordItem::Of(a)), (std::vector<std::string>{"1 parts", "", ""}));

  RecordRows rows;
  EXPECT_TRUE(rows.Empty());
  // Values belong to the row they were added with. The first b has none, and its "ownership" cell
  // must stay empty although rows before and after it have one; the same record added twice gives
  // two rows. None of the three has an owner, so "nested" is empty throughout.
  rows.Add(a, {{"ownership", "self"}});
  rows.Add(b);
  rows.Add(b, {{"ownership", "inherited"}});
  EXPECT_FALSE(rows.Empty());
  std::ostringstream printed, by_cells;
  rows.Print(view, printed);
  PrintTable({"parts", "ownership", "nested"}, {{"1 parts", "self", ""}, {"2 parts", "", ""}, {"2 parts", "inherited", ""}},
             by_cells);
  EXPECT_EQ(printed.str(), by_cells.str());
}

// A record's row read from its fields is the row of its JSON form with the values beside it
// set as members: every kind of cell (texts, numbers, floats, bytes, enums, times, lists,
// maps, nested and inline records, absent and empty values, a path the form lacks, values
// the form writes itself), for a filled and an empty record.
TEST(ViewTable, RecordRowsAreThoseOfTheirJsonForm) {
  // The paths take all shapes: a field, a field of a nested record, a list index as in
  // leaves.0.name, a map key as in labels.s1, a path that leads nowhere and an empty one.
  // "ownership" and "owner.project" are found in the values beside the record, so they are empty
  // in the round without them.
  const ViewRow view{{
      {"text", "text"},           {"data", "data"},         {"flag", "flag"},
      {"i64", "i64"},             {"u64", "u64"},           {"fl", "fl"},
      {"db", "db"},               {"leaf", "opt_leaf.name"}, {"leaf count", "opt_leaf.count"},
      {"inline", "name"},         {"tags", "tags"},         {"leaves", "leaves"},
      {"first leaf", "leaves.0.name"}, {"labels", "labels"}, {"label", "labels.s1"},
      {"created", "created"},     {"modified", "modified"}, {"raw", "raw_ts"},
      {"colors", "colors"},       {"color", "color"},       {"maybe", "maybe"},
      {"missing", "no.such.key"}, {"ownership", "ownership"}, {"nested beside", "owner.project"},
      {"empty", ""},
  }};
  // A second row for the second record type, again mixing whole fields with a step into one of
  // them and a name that is not expected to be found.
  const ViewRow dynamic_view{{
      {"settings", "settings"}, {"setting", "settings.s1"}, {"timeout", "timeout"},
      {"enabled", "enabled"},   {"label", "label"},         {"none", "nothing"},
  }};
  testdata::Sample filled;
  record::testutil::Fill(testdata::Sample::kTable, &filled, 3, true);
  // A record in which nothing was set, to show that absent values give the same cells by both
  // routes.
  const testdata::Sample empty;
  // Texts that are not their own JSON: escapes, HTML characters, other scripts, a control
  // byte and a byte that is no UTF-8.
  testdata::Sample tricky = filled;
  // The blanks after \x01 and \xff also end those escapes. Without the first one, the "ba" of
  // "bad" would be read as further hex digits.
  tricky.text = "a \"q\" <b> & caf\xc3\xa9 \\ tab\there \x01 bad\xff end";
  testdata::Dynamic dynamic;
  record::testutil::Fill(testdata::Dynamic::kTable, &dynamic, 2, true);
  // Holds a "text" of its own, which is also a field of the record: the value beside the record
  // has to win over the field.
  const Value beside{{"ownership", "self"}, {"text", "beside wins"}, {"owner", {{"project", "p1"}}}};
  // The yardstick for the rows read from fields. The record is written as JSON and read back, then
  // the extra values are set as members, replacing any of the same name, which is the precedence
  // AddRecord has to keep.
  auto whole = [](const auto& rec, const Value* extra) {
    auto v = utils::json::Parse(*rec.MarshalJSON());
    if (extra != nullptr)
      for (auto it = extra->begin(); it != extra->end(); ++it) (*v)[it.key()] = it.value();
    return *v;
  };
  // Runs first with no values beside the records and then with them.
  for (const Value* extra : {static_cast<const Value*>(nullptr), &beside}) {
    std::ostringstream by_fields, by_json;
    ViewTable fields(view), json(view);
    // The casts bring all three pointers to one type: "empty" is const and the other two are not,
    // and a braced list of mixed pointer types would give the loop nothing to deduce.
    for (const testdata::Sample* rec : {static_cast<const testdata::Sample*>(&filled), &empty, static_cast<const testdata::Sample*>(&tricky)}) {
      fields.AddRecord(RecordItem::Of(*rec, extra));
      json.Add(whole(*rec, extra));
    }
    fields.Print(by_fields);
    json.Print(by_json);
    EXPECT_EQ(by_fields.str(), by_json.str());
    // Both tables would also agree if they were blank, so a cell known to be filled is looked for.
    EXPECT_NE(by_fields.str().find("| s1 "), std::string::npos) << by_fields.str();
  }
  std::ostringstream by_fields, by_json;
  ViewTable fields(dynamic_view), json(dynamic_view);
  fields.AddRecord(RecordItem::Of(dynamic));
  json.Add(whole(dynamic, nullptr));
  fields.Print(by_fields);
  json.Print(by_json);
  EXPECT_EQ(by_fields.str(), by_json.str());
}

TEST(HeadingText, Forms) {
  // Underscores and dots become blanks, except that the dot inside "1.2" stays. Blanks at the ends
  // are trimmed, so " _x_ " is just "X", yet a name made of nothing but separators still gives one
  // blank and not an empty heading.
  const std::pair<const char*, const char*> cases[] = {
      {"cluster_name", "CLUSTER NAME"},
      {"spec.type", "SPEC TYPE"},
      {"version 1.2", "VERSION 1.2"},
      {" _x_ ", "X"},
      {"__", " "},
  };
  for (const auto& [field, heading] : cases) EXPECT_EQ(HeadingText(field), heading) << field;
}

TEST(WrapText, LeastRaggedLines) {
  EXPECT_EQ(WrapText("short", 30), std::vector<std::string>{"short"});
  // The limit is six: "aaaa bb" would take seven columns and "cc ddddd" eight, so bb and cc are
  // the only neighbours that can share a line.
  EXPECT_EQ(WrapText("aaaa bb cc ddddd", 6), (std::vector<std::string>{"aaaa", "bb cc", "ddddd"}));
  // A word longer than the limit widens the limit instead of being cut.
  EXPECT_EQ(WrapText("x averyveryverylongword y", 5),
            (std::vector<std::string>{"x", "averyveryverylongword", "y"}));
}

// Lines of texts that are hard to wrap, as they have always come out: empty words of runs
// of blanks, a limit of nothing, multi-byte words, a long run of short words, and a word so
// long that the square of a line's room exceeds any 32-bit cost: the text before it still
// breaks off.
TEST(WrapText, TrickyTextsAsWrappedBefore) {
  // 50,000 squared is 2,500,000,000, more than the 2,147,483,647 that a signed 32-bit number can
  // hold.
  const std::string huge(50000, 'w');
  // The long run of number words tells this wrapping from simply filling each line. Filling would
  // give "one two", "three four", "five six", "seven", whose unused room squared adds up to 9 + 0
  // + 4 + 25 = 38. The wanted "one two", "three", "four five", "six seven" costs 9 + 25 + 1 + 1 =
  // 36 and wins, and both go on with "eight nine". Three blanks alone separate four empty words,
  // hence four lines. Three words "ééé", "ü ü" and "ü ü" show that a letter of two bytes counts as
  // one column.
  const struct {
    std::string text;
    size_t limit;
    std::vector<std::string> want;
  } cases[] = {
      {"", 30, {""}},
      {"   ", 0, {"", "", "", ""}},
      {"a  b", 1, {"a", "", "b"}},
      {"ééé ü ü ü ü", 3, {"ééé", "ü ü", "ü ü"}},
      {"one two three four five six seven eight nine ten eleven twelve thirteen", 10, {"one two", "three", "four five", "six seven", "eight nine", "ten eleven", "twelve", "thirteen"}},
      {"x", 0, {"x"}},
      {"日本 語の テキスト は ここ に あります", 5, {"日本", "語の", "テキスト", "は", "ここ に", "あります"}},
      {huge + " a b c", 10, {huge, "a b c"}},
      {"a b c " + huge, 10, {"a b c", huge}},
      {"a b c " + huge + " d e", 10, {"a b c " + huge, "d e"}},  // one line over, not a wide gap
      {" lead trail ", 4, {" lead", "trail", ""}},
  };
  for (const auto& c : cases) {
    // Cut to 80 bytes, since a failure would otherwise print a word of 50,000 letters along with
    // it.
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(WrapText(c.text, c.limit), c.want);
  }
}

// A one-column bordered table of one heading and one cell, as drawn.
std::string BorderedText(const TableStyle& style, const std::string& heading, const std::string& cell) {
  std::ostringstream out;
  BorderedTable t(out, style);
  t.SetHeader({heading});
  t.Append({cell});
  t.Render();
  return out.str();
}

// The merged box layout of the table writer: heading rows, row and column merging,
// alignment, wide cells, and the plain style drawn by the same grid.
// A cell the platform filled may try to retitle the terminal, ring its bell, colour what
// follows or move the cursor: every table writer shows such characters as escapes, and
// leaves ordinary text, UTF-8 included, as it came.
TEST(TableWriters, ControlCharactersOfCellsAreEscaped) {
  struct Cell {
    std::string in, shown;
  };
  // The third literal is split before "2J" because 2 is a hex digit and would be read as part of
  // the escape. The bytes c2 9b are a single control character in UTF-8, U+009B, and are shown one
  // by one, while é and the Japanese text, also made of bytes above 7f, pass unchanged. A
  // backslash already in the cell is not doubled.
  const Cell cells[] = {
      {"\x1b]0;owned\x07name", "\\x1b]0;owned\\x07name"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"a\rb\tc\x7f", "a\\rb\\tc\\x7f"},
      {"csi\xc2\x9b" "2J", "csi\\xc2\\x9b2J"},
      {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
      {"plain-name_1.2 back\\slash", "plain-name_1.2 back\\slash"},
  };
  using Render = std::string (*)(const std::string& cell);
  // The lambdas capture nothing, so they convert to plain function pointers and one array can hold
  // every writer under test.
  const std::pair<const char*, Render> writers[] = {
      {"plain bordered table", [](const std::string& cell) { return BorderedText(kPlainTableStyle, "name", cell); }},
      {"light bordered table, the cell in the heading too",
       [](const std::string& cell) { return BorderedText(kLightTableStyle, cell, cell); }},
      {"PrintTable",
       [](const std::string& cell) {
         std::ostringstream out;
         PrintTable({"name"}, {{cell}}, out);
         return out.str();
       }},
      {"aligned columns",
       [](const std::string& cell) {
         std::ostringstream out;
         output::ColumnWriter w;
         w.AddRow({"NAME", "X"});
         w.AddRow({cell, "x"});
         w.Flush(out);
         return out.str();
       }},
  };
  for (const auto& [writer, render] : writers) {
    for (const Cell& c : cells) {
      SCOPED_TRACE(std::string(writer) + ": " + c.shown);
      // In the light table the cell is the heading too, where letters are put in capitals. The
      // shown text is therefore found in the body, while the search for raw characters below
      // covers the heading as well.
      const std::string out = render(c.in);
      EXPECT_NE(out.find(c.shown), std::string::npos) << out;
      // The whole printout is searched, borders and headings included. The line feed is not in the
      // set because the writers end their own lines with it.
      for (char raw : {'\x1b', '\x07', '\r', '\t', '\x7f'}) EXPECT_EQ(out.find(raw), std::string::npos) << out;
      // Searched as a pair: 9b on its own may be part of an ordinary character in UTF-8.
      EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
    }
  }
  // Escaped text is measured as shown: the border stays aligned with the cell.
  EXPECT_EQ(BorderedText(kPlainTableStyle, "n", "\x1b[2J"),
            "+---------+\n| N       |\n+---------+\n| \\x1b[2J |\n+---------+\n");
}

// Cells that would read on screen in another order than their characters come, or that take
// more or fewer terminal columns than they have characters: every control of the direction
// of text is written out byte by byte, and each cell is measured in terminal columns (a
// wide character or emoji two, a combining mark none), so that both table writers keep
// their columns and borders in line, whatever the mix in a column.
TEST(TableWriters, DirectionControlsEscapedAndCellsMeasuredInColumns) {
  struct Cell {
    std::string in, shown;
    size_t columns;  // what `shown` takes on a terminal
  };
  // An escaped byte is shown in four columns. U+202A has three bytes in UTF-8, so "a" and "b"
  // around it make 12 + 2 = 14; U+061C has two, so with "alm" it makes 8 + 3 = 11. In the mixed
  // cell, "café" takes 4, 日本 takes 4, the two blanks 2, the escape 12 and the emoji 2, together
  // 24.
  const Cell cells[] = {
      {"a\u202Ab", "a\\xe2\\x80\\xaab", 14},
      {"a\u202Bb", "a\\xe2\\x80\\xabb", 14},
      {"a\u202Cb", "a\\xe2\\x80\\xacb", 14},
      {"a\u202Db", "a\\xe2\\x80\\xadb", 14},
      {"invoice-\u202Efdp.exe", "invoice-\\xe2\\x80\\xaefdp.exe", 27},
      {"x\u2066y", "x\\xe2\\x81\\xa6y", 14},
      {"x\u2067y", "x\\xe2\\x81\\xa7y", 14},
      {"x\u2068y", "x\\xe2\\x81\\xa8y", 14},
      {"x\u2069y", "x\\xe2\\x81\\xa9y", 14},
      {"\u200Eltr", "\\xe2\\x80\\x8eltr", 15},
      {"rtl\u200F", "rtl\\xe2\\x80\\x8f", 15},
      {"\u061C" "alm", "\\xd8\\x9calm", 11},
      {"日本語", "日本語", 6},
      {"名前 name", "名前 name", 9},
      {"e\u0301te\u0301 o\u0308", "e\u0301te\u0301 o\u0308", 5},
      {"😀 ok 🎉", "😀 ok 🎉", 8},
      {"café 日本 \u202E😀", "café 日本 \\xe2\\x80\\xae😀", 24},
      {"plain", "plain", 5},
  };
  size_t widest = 4;  // the heading "NAME"
  // Ends at 27, the width of the escaped "invoice-" cell: 8 + 12 + 7.
  for (const Cell& c : cells) widest = std::max(widest, c.columns);
  const auto pad = [](size_t n) { return std::string(n, ' '); };

  // The bordered table: one rule for all lines, each cell padded to the widest.
  const std::string rule = "+" + std::string(widest + 2, '-') + "+---+\n";
  std::string bordered = rule + "| NAME" + pad(widest - 4) + " | K |\n" + rule;
  // The aligned columns: each cell padded to the widest and the padding of three.
  std::string aligned = "NAME" + pad(widest + 3 - 4) + "K   \n";
  std::vector<std::vector<std::string>> rows;
  output::ColumnWriter columns;
  columns.AddRow({"NAME", "K"});
  // The expected lines are built from the shown text and its stated columns. The size of the
  // strings would not do, as it counts bytes: 日本語 has nine of them and takes six columns.
  for (const Cell& c : cells) {
    rows.push_back({c.in, "v"});
    columns.AddRow({c.in, "v"});
    bordered += "| " + c.shown + pad(widest - c.columns) + " | v |\n" + rule;
    // The last column is padded like the others, so each aligned line ends in three blanks.
    aligned += c.shown + pad(widest + 3 - c.columns) + "v   \n";
  }
  std::ostringstream table, lines;
  // The table puts its headings in capitals, so lower case goes in here; the aligned columns were
  // given theirs as they are to be shown.
  PrintTable({"name", "k"}, rows, table);
  columns.Flush(lines);
  EXPECT_EQ(table.str(), bordered);
  EXPECT_EQ(lines.str(), aligned);

  // A cell wider than thirty columns wraps at thirty columns, not at thirty characters.
  std::ostringstream wrapped;
  // Six words of six columns each: four of them with their blanks take 27 columns and a fifth
  // would make 34, so the line breaks after the fourth. Counted in characters, all six would take
  // 23 and would not wrap at all.
  PrintTable({"w"}, {{"日本語 日本語 日本語 日本語 日本語 日本語"}}, wrapped);
  // Thirty columns of text and a blank on either side.
  const std::string wide_rule = "+" + std::string(32, '-') + "+\n";
  EXPECT_EQ(wrapped.str(), wide_rule + "| W" + pad(29) + " |\n" + wide_rule + "| 日本語 日本語 日本語 日本語" + pad(3) +
                               " |\n| 日本語 日本語" + pad(17) + " |\n" + wide_rule);
}

// A bordered table to draw: its style, heading and body rows, column settings, row
// separators, and the text it must come out as.
struct TableLine {
  std::vector<std::string> cells;
  // Whether neighbouring equal cells of this row are drawn as one wide cell. It is set per row, so
  // a merged row and an unmerged one can stand next to each other.
  bool merge = false;
};
struct TableCase {
  const char* name;
  const TableStyle* style;
  std::vector<TableLine> headings;
  std::vector<TableLine> rows;
  // Settings from the leftmost column on. Columns past the end of the list are drawn left-aligned
  // and without merging, and an empty list means that for the whole table.
  std::vector<ColumnConfig> columns;
  bool separators;
  std::string want;
};

// The column settings and separators are set after the rows, and the drawings show them applied to
// rows added earlier: they belong to the table as a whole and take effect in Render.
std::string Rendered(const TableCase& c) {
  std::ostringstream out;
  BorderedTable table(out, *c.style);
  for (const auto& h : c.headings) table.AppendHeader(h.cells, h.merge);
  for (const auto& r : c.rows) table.Append(r.cells, r.merge);
  table.SetColumnConfigs(c.columns);
  table.SetRowSeparators(c.separators);
  table.Render();
  return out.str();
}

// EXPECT does not stop at a failure, so one broken layout leaves the other cases running, and the
// table as drawn is printed for comparison with the wanted one.
void ExpectDrawn(std::span<const TableCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = Rendered(c);
    EXPECT_EQ(out, c.want) << out;
  }
}

// Two kinds of merging meet here. Row merging joins equal neighbours and is a flag of the line;
// column merging joins equal cells below each other and is a setting of the column. Where a cell
// reaches over several rows, the rule between them starts after it, and where it reaches over
// several columns, the crossing in the rule changes its shape.
TEST(BorderedTable, MergedLayouts) {
  const ColumnConfig centred_merged{Align::kCenter, true};
  // A merged cell can force its columns wider. "a very long merged heading" takes 26 columns; the
  // first column has 6 from "Zürich" and the border between the two with its blanks gives 3, so
  // the middle column grows to 26 - 6 - 3 = 17. When a centred gap is odd, the spare blank goes to
  // the right: "x" in a space of 12 gets 5 blanks before it and 6 after.
  const TableCase cases[] = {
      {"two heading rows, a group drawn once over its rows, a row's equal cells as one", &kLightTableStyle,
       {{{"Group", "Tags", "Tags"}, true}, {{"", "Key", "Value"}}},
       {{{"g1", "env", "prod"}, true}, {{"g1", "tier", "web"}, true}, {{"g2", "x", "x"}, true}},
       {centred_merged, centred_merged, centred_merged},
       true,
       "┌───────┬──────────────┐\n"
       "│ GROUP │     TAGS     │\n"
       "├───────┼──────┬───────┤\n"
       "│       │ KEY  │ VALUE │\n"
       "├───────┼──────┼───────┤\n"
       "│  g1   │ env  │ prod  │\n"
       "│       ├──────┼───────┤\n"
       "│       │ tier │  web  │\n"
       "├───────┼──────┴───────┤\n"
       "│  g2   │      x       │\n"
       "└───────┴──────────────┘\n"},
      {"row merging off keeps equal cells apart; column merging of one column only", &kLightTableStyle,
       {{{"a", "b", "c"}}},
       {{{"1", "-", "-"}}, {{"1", "-", "-"}, true}, {{"2", "2", "z"}}},
       {{Align::kLeft, true}},
       false,
       "┌───┬───┬───┐\n"
       "│ A │ B │ C │\n"
       "├───┼───┼───┤\n"
       "│ 1 │ - │ - │\n"
       "│   │ -     │\n"
       "│ 2 │ 2 │ z │\n"
       "└───┴───┴───┘\n"},
      {"alignment per column, a span wider than its columns, multi-byte cells", &kLightTableStyle,
       {{{"left", "centre", "right"}}},
       {{{"Zürich", "ß", "1"}}, {{"a very long merged heading", "a very long merged heading", "z"}, true},
        {{"é", "Ωμέγα", "12345"}}},
       {{Align::kLeft}, {Align::kCenter}, {Align::kRight}},
       true,
       "┌────────┬───────────────────┬───────┐\n"
       "│ LEFT   │      CENTRE       │ RIGHT │\n"
       "├────────┼───────────────────┼───────┤\n"
       "│ Zürich │         ß         │     1 │\n"
       "├────────┴───────────────────┼───────┤\n"
       "│ a very long merged heading │     z │\n"
       "├────────┬───────────────────┼───────┤\n"
       "│ é      │       Ωμέγα       │ 12345 │\n"
       "└────────┴───────────────────┴───────┘\n"},
      {"the plain style through the same grid", &kPlainTableStyle,
       {{{"k", "k"}, true}, {{"a", "b"}}},
       {{{"x", "x"}, true}, {{"y", "z"}, true}},
       {},
       true,
       "+-------+\n"
       "| K     |\n"
       "+---+---+\n"
       "| A | B |\n"
       "+---+---+\n"
       "| x     |\n"
       "+---+---+\n"
       "| y | z |\n"
       "+---+---+\n"},
      {"headings only", &kLightTableStyle, {{{"N", "T", "T"}, true}, {{"", "K", "V"}}}, {}, {}, true, "┌───┬───────┐\n"
       "│ N │ T     │\n"
       "├───┼───┬───┤\n"
       "│   │ K │ V │\n"
       "└───┴───┴───┘\n"},
  };
  ExpectDrawn(cases);
}

// Every kind of cell text and layout the tables meet, drawn exactly as they have always
// been: wrapping at blanks, a cell's own line breaks, runs of blanks, words longer than the
// wrap width, escaped controls and bytes that are not UTF-8, multi-byte, wide and combining
// characters (in terminal columns: two for a wide one, none for a combining mark), short
// rows, rows before any heading, merged cells over wrapped text, both alignments of an odd
// gap, with and without row separators.
TEST(BorderedTable, TrickyTablesAsDrawnBefore) {
  // Forty letters without a blank: there is nowhere to wrap, so the column becomes forty wide
  // instead of thirty.
  const std::string huge(40, 'w');
  const std::vector<TableLine> merged_headings = {{{"Group", "Detail", "Detail", "Note"}, true},
                                                  {{"", "Key", "Value", ""}}};
  // The rows are chosen for what equal cells do in both directions: "g1" runs down three rows, "n"
  // and "m" down two each, the repeated "same" text fills two columns and wraps inside the joined
  // space, and three empty cells join into one. The last row has merging off, and its first cell
  // differs from the "g2" above, so it starts a new cell.
  const std::vector<TableLine> merged_rows = {
      {{"g1", "env", "a value that is long enough to wrap over thirty columns", "n"}, true},
      {{"g1", "tier", "web", "n"}, true},
      {{"g1", "same same same same same same same same", "same same same same same same same same", "m"}, true},
      {{"g2", "x", "x", "m"}, true},
      {{"g2", "", "", ""}, true},
      {{"g2\nsecond line", "k", "v\nw", ""}, false}};
  // The value column is the one without column merging, and the others have it. The three
  // alignments are all present, so wrapped lines are seen left, centred and right.
  const std::vector<ColumnConfig> merged_columns = {
      {Align::kLeft, true}, {Align::kCenter, true}, {Align::kRight}, {Align::kCenter, true}};
  // Points to watch in the drawings: a row is as tall as its tallest cell, so a cell of two line
  // breaks makes three lines; a row with too few cells is filled with empty ones; headings are put
  // in capitals in their ASCII letters alone, so "ünïcode" reads "üNïCODE"; equal cells merged
  // downwards keep one line for each row they cover; and a table without any columns still draws
  // the left corner of its rule and a line break.
  const TableCase cases[] = {
      {"plain: wrapping, line breaks, blanks, escapes, a short row", &kPlainTableStyle,
       {{{"name", "desc_text", "a.b", "1.2", ""}}},
       {{{"alpha", "a long description that will not fit in thirty columns at all, surely", "x", "", ""}},
        {{"multi\nline\ncell", "two  blanks  between words and   three", "averyveryverylongwordthatexceedsthirtycolumns and more",
          "\x1b[31mred\x1b[0m", "\t"}},
        {{"", " leading and trailing ", "\n", "\n\n", "tail\n"}},
        {{"short"}}},
       {},
       true,
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"
       "| NAME  | DESC TEXT                      | A B                                           | 1.2                |      |\n"
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"
       "| alpha | a long description that will   | x                                             |                    |      |\n"
       "|       | not fit in thirty columns at   |                                               |                    |      |\n"
       "|       | all, surely                    |                                               |                    |      |\n"
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"
       "| multi | two  blanks  between words and | averyveryverylongwordthatexceedsthirtycolumns | \\x1b[31mred\\x1b[0m | \\t   |\n"
       "| line  |   three                        | and more                                      |                    |      |\n"
       "| cell  |                                |                                               |                    |      |\n"
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"
       "|       |  leading and trailing          |                                               |                    | tail |\n"
       "|       |                                |                                               |                    |      |\n"
       "|       |                                |                                               |                    |      |\n"
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"
       "| short |                                |                                               |                    |      |\n"
       "+-------+--------------------------------+-----------------------------------------------+--------------------+------+\n"},
      {"light: multi-byte, wide, combining and cut characters", &kLightTableStyle,
       {{{"ünïcode", "日本語", "comb"}}},
       {{{"Zürich straße ÄÖÜ äöü ß éèê àâ ç ñ õ", "日本語のテキストはここにあります 長い長い長い長い長い長い長い長い文字列",
          "e\u0301 a\u0308 o\u0303 combining marks that go on and on"}},
        {{"\xff\xfe bad bytes \xc3 cut", "\xe2\x82 trunc", "😀 emoji 🎉 party 🚀 rocket launch sequence start"}},
        {{"csi\xc2\x9b" "2J", "Ωμέγα", ""}}},
       {},
       false,
       "┌────────────────────────────────┬────────────────────────────────────────┬────────────────────────────────┐\n"
       "│ üNïCODE                        │ 日本語                                 │ COMB                           │\n"
       "├────────────────────────────────┼────────────────────────────────────────┼────────────────────────────────┤\n"
       "│ Zürich straße ÄÖÜ äöü ß éèê àâ │ 日本語のテキストはここにあります       │ é ä õ combining marks that go  │\n"
       "│ ç ñ õ                          │ 長い長い長い長い長い長い長い長い文字列 │ on and on                      │\n"
       "│ \\xff\\xfe bad bytes \\xc3 cut    │ \\xe2\\x82 trunc                         │ 😀 emoji 🎉 party 🚀 rocket    │\n"
       "│                                │                                        │ launch sequence start          │\n"
       "│ csi\\xc2\\x9b2J                  │ Ωμέγα                                  │                                │\n"
       "└────────────────────────────────┴────────────────────────────────────────┴────────────────────────────────┘\n"},
      {"merged rows and columns over wrapped cells, odd centred gaps", &kLightTableStyle,
       merged_headings,
       merged_rows,
       merged_columns,
       true,
       "┌─────────────┬───────────────────────────────────────┬──────┐\n"
       "│ GROUP       │                DETAIL                 │ NOTE │\n"
       "├─────────────┼──────┬────────────────────────────────┼──────┤\n"
       "│             │ KEY  │                          VALUE │      │\n"
       "├─────────────┼──────┼────────────────────────────────┼──────┤\n"
       "│ g1          │ env  │ a value that is long enough to │  n   │\n"
       "│             │      │       wrap over thirty columns │      │\n"
       "│             ├──────┼────────────────────────────────┤      │\n"
       "│             │ tier │                            web │      │\n"
       "│             ├──────┴────────────────────────────────┼──────┤\n"
       "│             │     same same same same same same     │  m   │\n"
       "│             │               same same               │      │\n"
       "├─────────────┼───────────────────────────────────────┤      │\n"
       "│ g2          │                   x                   │      │\n"
       "│             ├───────────────────────────────────────┴──────┤\n"
       "│             │                                              │\n"
       "├─────────────┼──────┬────────────────────────────────┬──────┤\n"
       "│ g2 second   │  k   │                              v │      │\n"
       "│ line        │      │                              w │      │\n"
       "└─────────────┴──────┴────────────────────────────────┴──────┘\n"},
      {"the same in the plain style without row separators", &kPlainTableStyle,
       merged_headings,
       merged_rows,
       merged_columns,
       false,
       "+-------------+---------------------------------------+------+\n"
       "| GROUP       |                DETAIL                 | NOTE |\n"
       "+-------------+------+--------------------------------+------+\n"
       "|             | KEY  |                          VALUE |      |\n"
       "+-------------+------+--------------------------------+------+\n"
       "| g1          | env  | a value that is long enough to |  n   |\n"
       "|             |      |       wrap over thirty columns |      |\n"
       "|             | tier |                            web |      |\n"
       "|             |     same same same same same same     |  m   |\n"
       "|             |               same same               |      |\n"
       "| g2          |                   x                   |      |\n"
       "|             |                                              |\n"
       "| g2 second   |  k   |                              v |      |\n"
       "| line        |      |                              w |      |\n"
       "+-------------+------+--------------------------------+------+\n"},
      {"body rows only, column merging from the first row", &kPlainTableStyle,
       {},
       {{{"a", "b"}}, {{"a", "b"}}, {{"a", "c"}}, {{huge + " tail", "b b"}}},
       {{Align::kRight, true}, {Align::kCenter, true}},
       true,
       "+------------------------------------------+-----+\n"
       "|                                        a |  b  |\n"
       "|                                          |     |\n"
       "|                                          |     |\n"
       "|                                          +-----+\n"
       "|                                          |  c  |\n"
       "+------------------------------------------+-----+\n"
       "| wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww | b b |\n"
       "|                                     tail |     |\n"
       "+------------------------------------------+-----+\n"},
      {"nothing at all, plain", &kPlainTableStyle, {}, {}, {}, true, "+\n"},
      {"nothing at all, light", &kLightTableStyle, {}, {}, {}, false, "┌\n"},
      {"headings only: an empty heading row, a heading with a line break", &kPlainTableStyle,
       {{{}}, {{"first\nsecond", "x_y", "..", "  "}}, {{"m", "m", "n"}, true}},
       {},
       {},
       true,
       "+--------+-----+---+---+\n"
       "|        |     |   |   |\n"
       "+--------+-----+---+---+\n"
       "| FIRST  | X Y | . |   |\n"
       "| SECOND |     |   |   |\n"
       "+--------+-----+---+---+\n"
       "| M            | N |   |\n"
       "+--------------+---+---+\n"},
  };
  ExpectDrawn(cases);
}

// The members are deliberately out of alphabetical order, "z" before "a" in the labels, so a
// writer that sorted its keys would be noticed. The result is dereferenced without a check, so the
// literal has to stay valid JSON.
const Value kRecordJson = *utils::json::Parse(
    R"({"name":"alpha","id":1234567,"note":"<b>&","ports":[80,443],"labels":{"z":"1","a":"2"}})");
// Equal to the JSON form, which lets the test below compare the overload for one value with the
// one for two forms.
const Value kRecordYaml = *utils::json::Parse(
    R"({"name":"alpha","id":1234567,"note":"<b>&","ports":[80,443],"labels":{"z":"1","a":"2"}})");

TEST(PrintRecord, JsonAndYamlGolden) {
  std::ostringstream j, y;
  // The first of the pair says that the form was one this entry prints, the second whether the
  // writer succeeded; the two are checked separately because one does not imply the other.
  auto [jh, jerr] = PrintRecord(ParseForm("json", Dialect::kWords), RecordForms{kRecordJson, kRecordYaml}, j);
  EXPECT_TRUE(jh);
  EXPECT_TRUE(jerr);
  EXPECT_EQ(j.str(),
            "{\n"
            " \"name\": \"alpha\",\n"
            " \"id\": 1234567,\n"
            " \"note\": \"\\u003cb\\u003e\\u0026\",\n"
            " \"ports\": [\n"
            "  80,\n"
            "  443\n"
            " ],\n"
            " \"labels\": {\n"
            "  \"z\": \"1\",\n"
            "  \"a\": \"2\"\n"
            " }\n"
            "}\n");
  auto [yh, yerr] = PrintRecord(ParseForm("yaml", Dialect::kWords), RecordForms{kRecordJson, kRecordYaml}, y);
  EXPECT_TRUE(yh);
  EXPECT_TRUE(yerr);
  // The labels are the texts "1" and "2" and need quotes, or they would be read back as numbers;
  // 80 and 443 are numbers and have none. HTML characters are left alone here, unlike in the JSON
  // above.
  EXPECT_EQ(y.str(),
            "name: alpha\n"
            "id: 1234567\n"
            "note: <b>&\n"
            "ports:\n"
            "- 80\n"
            "- 443\n"
            "labels:\n"
            "  z: \"1\"\n"
            "  a: \"2\"\n");
  // A record whose two forms are one value prints the same bytes.
  std::ostringstream j1, y1;
  EXPECT_TRUE(PrintRecord(Form::kJson, kRecordYaml, j1).second);
  EXPECT_TRUE(PrintRecord(Form::kYaml, kRecordYaml, y1).second);
  EXPECT_EQ(j1.str(), j.str());
  EXPECT_EQ(y1.str(), y.str());
}

TEST(PrintRecord, ShortFormsAreRefused) {
  // The single letters belong to the other dialect, so under kWords they are refused just like
  // "table" and like no format at all.
  for (const char* f : {"j", "y", "table", ""}) {
    std::ostringstream out;
    auto [handled, err] = PrintRecord(ParseForm(f, Dialect::kWords), RecordForms{kRecordJson, kRecordYaml}, out);
    EXPECT_FALSE(handled);
    ASSERT_FALSE(err);
    EXPECT_EQ(err.error().Text(), "output value must be json or yaml");
    EXPECT_EQ(out.str(), "");
    // "{}" is a valid object, so the refusal can only come from the form.
    auto [h3, e3] = PrintObject(ParseForm(f, Dialect::kWords), "{}", out);
    EXPECT_FALSE(h3);
    EXPECT_FALSE(e3);
  }
}

// Records given item by item as texts print the bytes of the whole value in the one-blank
// style (JSON), or their own printouts as a YAML sequence; one record alone prints as itself.
TEST(PrintRecord, RecordsGivenAsTexts) {
  const std::vector<std::string> json = {R"({"name":"a<1>","ports":[80,443]})", R"({"name":"b","spec":{}})"};
  // The second text is empty, as for a record with nothing to print, to reach the "- {}" entry of
  // the sequence.
  const std::vector<std::string> yaml = {"name: a<1>\nports:\n- 80\n- 443\n", ""};
  // The callbacks refer to the two vectors above, which outlive all the printouts. The count is
  // given separately from the vectors' size, so the same callbacks also serve the cases with no
  // records.
  const auto texts = [&](size_t count, bool is_list) {
    return RecordTexts{count, [&](size_t i) -> utils::Result<std::string> { return json[i]; },
                       [&](size_t i) -> utils::Result<std::string> { return yaml[i]; }, is_list};
  };
  const auto printed = [](Form form, const RecordTexts& records) {
    std::ostringstream out;
    auto [handled, result] = PrintRecord(form, records, out);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(result);
    return out.str();
  };
  // Prints a value in one go through the other overload; the item-by-item printout has to give the
  // same bytes.
  const auto whole = [](const Value& value) {
    std::ostringstream out;
    EXPECT_TRUE(PrintRecord(Form::kJson, value, out).second);
    return out.str();
  };
  Value both = Value::array();
  for (const auto& j : json) both.push_back(*utils::json::Parse(j));
  EXPECT_EQ(printed(Form::kJson, texts(2, true)), whole(both));
  EXPECT_EQ(printed(Form::kJson, texts(2, true)), "[\n {\n  \"name\": \"a\\u003c1\\u003e\",\n  \"ports\": [\n   80,\n   443\n  ]\n },\n"
                                                  " {\n  \"name\": \"b\",\n  \"spec\": {}\n }\n]\n");
  EXPECT_EQ(printed(Form::kJson, texts(0, true)), "[]\n");
  // Two records but no list: the first is printed alone, without brackets, and the second is
  // ignored.
  EXPECT_EQ(printed(Form::kJson, texts(2, false)), whole(both[0]));
  // Nothing to print differs by form when it is not a list: JSON gives null, since its output has
  // to be a value, and YAML gives no text at all.
  EXPECT_EQ(printed(Form::kJson, texts(0, false)), "null\n");
  EXPECT_EQ(printed(Form::kYaml, texts(2, true)), "- name: a<1>\n  ports:\n  - 80\n  - 443\n- {}\n");
  EXPECT_EQ(printed(Form::kYaml, texts(0, true)), "[]\n");
  EXPECT_EQ(printed(Form::kYaml, texts(1, false)), yaml[0]);
  EXPECT_EQ(printed(Form::kYaml, texts(0, false)), "");

  // An item that cannot be made ends the printout with its error; another form prints nothing.
  std::ostringstream failed, other;
  // The YAML callback is left null on purpose. Calling an empty std::function throws, so this also
  // shows that a JSON printout does not ask for YAML texts.
  const RecordTexts broken{2, [](size_t i) -> utils::Result<std::string> {
                             if (i == 1) return utils::Fail("no second item");
                             return R"({"a":1})";
                           },
                           nullptr, true};
  auto [handled, result] = PrintRecord(Form::kJson, broken, failed);
  EXPECT_TRUE(handled);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Text(), "no second item");
  auto [other_handled, refused] = PrintRecord(Form::kOther, texts(2, true), other);
  EXPECT_FALSE(other_handled);
  EXPECT_FALSE(refused);
  EXPECT_EQ(other.str(), "");
}

// The 1.0 and the unsorted keys tell the two writers apart: pretty JSON keeps both as they were
// sent, while YAML writes 1 and sorts "labels" before "name". The lists differ too: "versions" has
// plain values and stays on one line in JSON, "nodes" holds an object and is spread out.
const char* kObject =
    R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"c1","labels":{"env":"prod"}},
        "spec":{"type":"imported","versions":[1.0,2,3],"nodes":[{"name":"n1"}],"blueprint":"default"}})";

TEST(PrintObject, JsonAndYamlGolden) {
  std::ostringstream j, y;
  ASSERT_TRUE(PrintObject(Form::kJson, kObject, j).second);
  EXPECT_EQ(j.str(),
            "{\n"
            "  \"apiVersion\": \"infra.plexora/v3\",\n"
            "  \"kind\": \"Cluster\",\n"
            "  \"metadata\": {\n"
            "    \"name\": \"c1\",\n"
            "    \"labels\": {\n"
            "      \"env\": \"prod\"\n"
            "    }\n"
            "  },\n"
            "  \"spec\": {\n"
            "    \"type\": \"imported\",\n"
            "    \"versions\": [1.0, 2, 3],\n"
            "    \"nodes\": [\n"
            "      {\n"
            "        \"name\": \"n1\"\n"
            "      }\n"
            "    ],\n"
            "    \"blueprint\": \"default\"\n"
            "  }\n"
            "}\n");
  ASSERT_TRUE(PrintObject(Form::kYaml, kObject, y).second);
  // The lone line break at the end is the one the printer adds after the YAML writer's text.
  // Records and replies do not have it.
  EXPECT_EQ(y.str(),
            "apiVersion: infra.plexora/v3\n"
            "kind: Cluster\n"
            "metadata:\n"
            "  labels:\n"
            "    env: prod\n"
            "  name: c1\n"
            "spec:\n"
            "  blueprint: default\n"
            "  nodes:\n"
            "  - name: n1\n"
            "  type: imported\n"
            "  versions:\n"
            "  - 1\n"
            "  - 2\n"
            "  - 3\n"
            "\n");
}

TEST(PrintObjects, FormatsAndRefusal) {
  std::ostringstream j, other;
  // The braces make a list encoding of a text alone, with no items set apart, so the text is
  // printed as a whole.
  ASSERT_TRUE(PrintObjects(ParseForm("json", Dialect::kWords), {R"([{"a":1},{"a":2}])"}, j));
  EXPECT_EQ(j.str(), "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": 2\n  }\n]\n");
  for (const char* format : {"table", "j", "xml"}) {
    auto refused = PrintObjects(ParseForm(format, Dialect::kWords), {"[]"}, other);
    ASSERT_FALSE(refused) << format;
    EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
  }
  EXPECT_EQ(other.str(), "");
  std::ostringstream bad;
  // The text breaks off after its first character. The error must come before anything is written,
  // or half an object would stand in the output.
  EXPECT_FALSE(PrintObject(Form::kJson, "{", bad).second);
  EXPECT_EQ(bad.str(), "");
}

// A list written one item at a time prints the bytes of the whole list: the members around the
// items in their places (JSON) or in the writer's key order (YAML), short arrays, long texts
// folded by their column, keys that sort around "items", texts that need quotes, and items that
// the token walk leaves to the value writer (a repeated key).
TEST(PrintObjects, InPartsTheBytesOfTheWholeList) {
  const std::string long_text(120, 'x');
  // The first item has labels that sort differently by number and by letter, "a2" and "a10", and a
  // text "yes" that needs quotes. The second has a text long enough to fold and lists within
  // lists. The third repeats a key and ends in 120 letters with no blank to fold at.
  const std::vector<std::string> items = {
      R"({"metadata":{"name":"a","labels":{"b":"2","a10":"x","a2":"y"}},"spec":{"ports":[80,443],"note":"yes"}})",
      R"({"metadata":{"name":"b"},"spec":{"desc":"a long description with blanks in it that goes on past eighty columns, )"
      R"(folded where the column says","list":[{"k":1},{"k":2}],"deep":[[1,2],[3,[4,5]]],"empty":{},"none":[]}})",
      R"({"metadata":{"name":"c","name":"d"},"spec":{"n":1.5e300,"t":")" + long_text + R"("}})",
  };
  struct Case {
    const char* name;
    std::string before;  // the list's text up to its items, and after them
    std::string after;
  };
  // The items stand last, in the middle and first in the text. JSON has to keep them there, while
  // YAML moves them to their sorted place among the other keys, for which "item" and "itemz" are
  // close neighbours.
  const Case cases[] = {
      {"items last", R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","items":)", "}"},
      {"items between", R"({"apiVersion":"x/v3","kind":"L","items":)", R"(,"metadata":{"count":3},"zeta":null})"},
      {"items first", R"({"items":)", R"(,"Aa":1,"item":"s","itemz":[1]})"},
  };
  for (const Case& c : cases) {
    // Starts at one, because a list without items takes the path of the whole text; that case is
    // checked after the loops.
    for (size_t n = 1; n <= items.size(); ++n) {
      std::string whole = c.before + "[";
      for (size_t i = 0; i < n; ++i) whole += (i > 0 ? "," : "") + items[i];
      whole += "]" + c.after;
      // In parts, the list's text has an empty pair of brackets where the items belong, and the
      // items are handed over beside it.
      const std::string parts = c.before + "[]" + c.after;
      // These are views of the strings in items, which must not change while they are in use.
      const std::vector<std::string_view> given(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n));
      for (const char* format : {"json", "yaml"}) {
        std::ostringstream expected, got;
        ASSERT_TRUE(PrintObjects(ParseForm(format, Dialect::kWords), {whole}, expected)) << c.name;
        // The two positions enclose the brackets. In the "items first" case the text before them
        // is nine characters long, so the range runs from 9 to 11.
        const Encoded in_parts{parts, c.before.size(), c.before.size() + 2, given};
        ASSERT_TRUE(PrintObjects(ParseForm(format, Dialect::kWords), in_parts, got)) << c.name;
        EXPECT_EQ(got.str(), expected.str()) << c.name << " " << n << " " << format;
      }
    }
  }
  // No items: the text is the whole list; another format is refused as for the whole list.
  std::ostringstream none, refused;
  // A text that is no object at all and has an empty range. It goes through the path for one
  // object, and gets the writer's line break and the printer's extra one.
  ASSERT_TRUE(PrintObjects(ParseForm("yaml", Dialect::kWords), {"null", 0, 0, {}}, none));
  EXPECT_EQ(none.str(), "null\n\n");
  const std::vector<std::string_view> one = {items[0]};
  // Valid parts with one item: the format alone is the reason for the refusal, and nothing may be
  // written before it.
  auto other = PrintObjects(ParseForm("table", Dialect::kWords), {R"({"items":[]})", 9, 11, one}, refused);
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(refused.str(), "");
}

TEST(PrintReply, AsSentFourBlanksAndErrors) {
  std::ostringstream out;
  // With as_sent the numbers keep their spelling, so 2.50 does not lose its zero, and the indent
  // is four blanks. Without it, the JSON replies below have three blanks and sorted keys.
  ASSERT_TRUE(PrintReply(Form::kJson, R"({"a":[1,2.50],"b":{}})", {.as_sent = true}, out));
  EXPECT_EQ(out.str(), "{\n    \"a\": [\n        1,\n        2.50\n    ],\n    \"b\": {}\n}\n");
  std::ostringstream bad;
  // The reply ends after a key. It is refused before the first byte goes out.
  EXPECT_FALSE(PrintReply(Form::kJson, "{\"a\":", {.as_sent = true}, bad));
  EXPECT_EQ(bad.str(), "");
}

// A logger at debug level that keeps its lines.
struct KeptLog {
  std::vector<std::string> lines;
  // The first function holds this object's address, so a KeptLog must stay where it was made: the
  // logger of a copy would still write into the lines of the original. The lines are declared
  // before the logger and so exist for as long as it does.
  log::Logger logger{[this](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};
  KeptLog() {
    // The layout is logged at debug level, and the table test counts on finding that line.
    logger.SetLevel(log::Level::kDebug);
    logger.SetStackTraces(false);
  }
};

// Two records as a platform reply: counts above a million, a text with HTML characters,
// a missing field in the second record.
const char* kReply = R"({"count":2,"results":[
  {"name":"alpha","id":1234567,"ratio":0.5,"owner":{"email":"a@x.io","role":"admin"},"tags":["a","b"],"note":"<ok> & done"},
  {"name":"beta","id":20000000,"ratio":1e-7,"tags":[],"note":"yes"}]})";

// Gives the table its shape from the reply itself. The count says how many rows there are, and %d
// in the base stands for the index of a row, so the second name is read at $.results[1] and its
// path "name". The reply has to have "results".
ViewRow Layout(const Value& reply) {
  ViewRow spec;
  spec.count = static_cast<int>(reply["results"].size());
  spec.base = "$.results[%d]";
  spec.columns = {{"NAME", "name"}, {"ID", "id"}, {"RATIO", "ratio"}, {"OWNER", "owner.email"}, {"TAGS", "tags"}};
  return spec;
}

// What PrintReply prints of the reply in a format; the log keeps what it logged.
std::string Printed(const char* format, KeptLog& log) {
  std::ostringstream out;
  // The logger is passed by address, so the log must live until the printing is over; each test
  // keeps its own and reads it afterwards.
  const ReplyLayout layout{.table = Layout, .logger = &log.logger};
  EXPECT_TRUE(PrintReply(ParseForm(format, Dialect::kWordsOrLetters), kReply, layout, out)) << format;
  return out.str();
}

TEST(PrintReply, TableGolden) {
  // None of the three names JSON or YAML, not even the empty one, so they all lead to the table.
  for (const char* format : {"table", "", "wide"}) {
    KeptLog log;
    // Each column is as wide as its widest cell and three blanks more, the last one too. The
    // record without an owner gets an empty cell. A list reads "[a b]" here, not as the compact
    // JSON of the bordered JSON-path table.
    EXPECT_EQ(Printed(format, log),
              "NAME    ID         RATIO   OWNER    TAGS    \n"
              "alpha   1234567    0.5     a@x.io   [a b]   \n"
              "beta    20000000   1e-7             []      \n")
        << format;
    // The layout goes to the logger it was given, at debug level.
    ASSERT_EQ(log.lines.size(), 1u) << format;
    // The 2 after the brace is the row count that Layout took from the results.
    EXPECT_NE(log.lines[0].find("spec: {2 $.results[%d] ["), std::string::npos) << log.lines[0];
  }
}

TEST(PrintReply, JsonGolden) {
  for (const char* flag : {"json", "j"}) {
    KeptLog log;
    // The keys come out sorted, "id" before "name", although the reply sent them the other way
    // round. The layout is not used for this form.
    EXPECT_EQ(Printed(flag, log),
              "{\n"
              "   \"count\": 2,\n"
              "   \"results\": [\n"
              "      {\n"
              "         \"id\": 1234567,\n"
              "         \"name\": \"alpha\",\n"
              "         \"note\": \"\\u003cok\\u003e \\u0026 done\",\n"
              "         \"owner\": {\n"
              "            \"email\": \"a@x.io\",\n"
              "            \"role\": \"admin\"\n"
              "         },\n"
              "         \"ratio\": 0.5,\n"
              "         \"tags\": [\n"
              "            \"a\",\n"
              "            \"b\"\n"
              "         ]\n"
              "      },\n"
              "      {\n"
              "         \"id\": 20000000,\n"
              "         \"name\": \"beta\",\n"
              "         \"note\": \"yes\",\n"
              "         \"ratio\": 1e-7,\n"
              "         \"tags\": []\n"
              "      }\n"
              "   ]\n"
              "}\n")
        << flag;
  }
}

TEST(PrintReply, YamlGolden) {
  for (const char* flag : {"yaml", "y"}) {
    KeptLog log;
    // "yes" is quoted because YAML readers may take the bare word for a boolean. No blank line
    // follows the last entry, unlike the printout of a resource object.
    EXPECT_EQ(Printed(flag, log),
              "count: 2\n"
              "results:\n"
              "- id: 1234567\n"
              "  name: alpha\n"
              "  note: <ok> & done\n"
              "  owner:\n"
              "    email: a@x.io\n"
              "    role: admin\n"
              "  ratio: 0.5\n"
              "  tags:\n"
              "  - a\n"
              "  - b\n"
              "- id: 20000000\n"
              "  name: beta\n"
              "  note: \"yes\"\n"
              "  ratio: 1e-7\n"
              "  tags: []\n")
        << flag;
  }
}

TEST(PrintReply, NoLayoutMeansJsonAndBadReplyIsAnError) {
  KeptLog log;
  std::ostringstream out;
  const Form table = ParseForm("table", Dialect::kWordsOrLetters);
  // The form asks for a table, but there is no layout to draw one from, so the reply is printed as
  // JSON with three blanks and sorted keys instead of failing.
  ASSERT_TRUE(PrintReply(table, R"({"b":1,"a":[]})", {.logger = &log.logger}, out));
  EXPECT_EQ(out.str(), "{\n   \"a\": [],\n   \"b\": 1\n}\n");
  std::ostringstream bad;
  // Here a layout is given, and the reply cannot be read: an error, and no headings left behind in
  // the output.
  EXPECT_FALSE(PrintReply(table, "{not json", {.table = Layout, .logger = &log.logger}, bad));
  EXPECT_EQ(bad.str(), "");
}

TEST(PrintReply, NoRowsPrintsNothing) {
  std::ostringstream out;
  const LayoutFn no_rows = [](const Value&) {
    // The count is left as it was made. Although the reply has two results and the columns are
    // named, nothing is printed, not even the headings; the bordered tables above do draw theirs
    // when there are no rows.
    ViewRow spec;
    spec.base = "$.results[%d]";
    spec.columns = {{"NAME", "name"}};
    return spec;
  };
  ASSERT_TRUE(PrintReply(Form::kOther, kReply, {.table = no_rows}, out));
  EXPECT_EQ(out.str(), "");
}

TEST(ParseForm, WordsOrLetters) {
  // Fixes the wider dialect for all the checks below; the narrow one is covered by the refusals in
  // the record test.
  const auto form = [](std::string_view f) { return ParseForm(f, Dialect::kWordsOrLetters); };
  EXPECT_EQ(form("j"), Form::kJson);
  EXPECT_EQ(form("json"), Form::kJson);
  EXPECT_EQ(form("yaml"), Form::kYaml);
  EXPECT_EQ(form("y"), Form::kYaml);
  EXPECT_EQ(form("table"), Form::kOther);
  EXPECT_EQ(form("JSON"), Form::kOther);
  EXPECT_EQ(form(""), Form::kOther);  // no output format at all: neither
}

// Its own text and its JSON form differ on purpose: "count" is in the JSON form alone, so the
// output shows which of the two methods was asked.
class Named : public Outputer {
 public:
  void Output(std::ostream& out) const override { out << "name: n<1>\n"; }
  // A braced list of pairs that each start with a text becomes a JSON object, not a list of lists.
  Value ToJson() const override { return Value{{"name", "n<1>"}, {"count", 3}}; }
};

TEST(PrintRecord, OutputerInThreeForms) {
  std::ostringstream j, y, t;
  PrintRecord(ParseForm("json", Dialect::kWordsOrLetters), Named(), j);
  PrintRecord(ParseForm("y", Dialect::kWordsOrLetters), Named(), y);
  PrintRecord(ParseForm("table", Dialect::kWordsOrLetters), Named(), t);
  // JSON keeps the order in which ToJson gave the members, while the YAML below sorts them and
  // puts "count" first.
  EXPECT_EQ(j.str(), "{\n  \"name\": \"n\\u003c1\\u003e\",\n  \"count\": 3\n}\n");
  EXPECT_EQ(y.str(), "count: 3\nname: n<1>\n");
  EXPECT_EQ(t.str(), "name: n<1>\n");
}

TEST(Writers, CompactAndNothingForNaN) {
  std::ostringstream out;
  (void)write::Json(Value{{"a", 1}}, write::JsonStyle::kCompact, out);
  EXPECT_EQ(out.str(), "{\"a\":1}\n");
  // JSON has no way to write NaN. Both writers leave the stream untouched for it, and their
  // results are dropped here because the empty stream is what counts.
  std::ostringstream nan;
  (void)write::Json(Value(std::nan("")), write::JsonStyle::kCompact, nan);
  (void)write::Yaml(Value(std::nan("")), write::YamlStyle::kSorted, nan);
  EXPECT_EQ(nan.str(), "");
}

TEST(CellText, Forms) {
  // The third number is above the largest signed 64-bit integer and must still come out exact.
  // 1e-5 is written in full as 0.00001, the null is a word of its own, and the object shows its
  // keys sorted at the top and nested without quotes.
  auto v = *utils::json::Parse(
      R"([1000000, 1234567.5, 12345678901234567890, -3, 0.0001, 1e-5, true, null, "t",
          [1, ["x"]], {"b": 2, "a": {"c": [true]}}])");
  // One wanted text for each element above, in the same order: the loop runs over the parsed list,
  // so an element added there needs its text here.
  const char* want[] = {"1000000", "1234567.5", "12345678901234567890", "-3", "0.0001", "0.00001",
                        "true",    "<nil>",     "t",                    "[1 [x]]", "map[a:map[c:[true]] b:2]"};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(CellText(v[i]), want[i]) << i;
}

}  // namespace
}  // namespace tkctl::printer
