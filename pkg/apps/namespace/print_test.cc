// Printing namespaces: the table's cells on one and on several namespaces, the detail
// lines, and the id and layout read from the older list reply.
#include "pkg/apps/namespace/print.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"

namespace tkctl::namespace_ {
namespace {

using nlohmann::json;

// Goes through text, so the record is built by the same decoder the program uses. The check is not
// fatal, since gtest allows ASSERT only in functions that return void; a failed decode goes on
// with a blank record.
models::Namespace Ns(const json& j) {
  auto ns = NewNamespace(j.dump());
  EXPECT_TRUE(ns) << ns.error().Text();
  return ns.value_or(models::Namespace());
}

// The cells of the table's body rows (below the heading's border), split on the border
// character.
std::vector<std::vector<std::string>> Cells(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(table);
  // Lines starting with "+" are borders: the first is above the heading and the second below it,
  // so body rows begin once two have been counted.
  int borders = 0;
  for (std::string line; std::getline(in, line);) {
    borders += line.starts_with("+");
    if (borders < 2 || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    // Starts behind the leading bar and takes the text up to each following one, so "| a | b |"
    // gives "a" and "b". A bar inside a cell's text would split that cell.
    for (size_t start = 1, bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
      std::string cell = line.substr(start, bar - start);
      // For a cell of spaces alone the search finds nothing and returns npos, which erases the
      // whole text; the next line then works on an empty string.
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

// Fills every column except the annotations, which shows how an empty map is printed.
const json kWeb = {{"metadata", {{"name", "web"}, {"id", "n1"}, {"createdAt", "2024-03-05T07:08:09Z"}, {"labels", {{"a", "1"}}}}},
                   {"spec", {{"Type", "TovikWizard"}}},
                   {"status", {{"deployedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}},
                               {"unmanagedSyncOnClusters", {{{"clusterName", "u1"}}}}}}};
// Has neither spec nor status, and its time carries an offset, so it covers empty cells and a zone
// other than UTC.
const json kDb = {{"metadata", {{"name", "db"}, {"id", "n2"}, {"createdAt", "2024-12-25T23:00:00+01:00"}}}};

TEST(NamespacePrint, Table) {
  std::ostringstream one, two, none;
  PrintNamespaces({Ns(kWeb)}, one);
  auto rows = Cells(one.str());
  ASSERT_EQ(rows.size(), 1u) << one.str();
  // Shown alone, the namespace has its labels, and the missing annotations print as "[]".
  EXPECT_EQ(rows[0], (std::vector<std::string>{"web", "TovikWizard", "Tue Mar  5 07:08:09 UTC 2024", "c1, c2", "u1", "n1",
                                               "[a:1]", "[]"}));
  PrintNamespaces({Ns(kWeb), Ns(kDb)}, two);
  rows = Cells(two.str());
  ASSERT_EQ(rows.size(), 2u) << two.str();
  // In a list of two the label cell is empty although this namespace has a label, and the
  // annotations lose even their brackets.
  EXPECT_EQ(rows[0][6], "");
  EXPECT_EQ(rows[0][7], "");
  // The time keeps its own offset of +0100 and is not converted to UTC.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"db", "", "Wed Dec 25 23:00:00 +0100 2024", "", "", "n2", "", ""}));
  PrintNamespaces({}, none);
  EXPECT_TRUE(Cells(none.str()).empty()) << none.str();
  EXPECT_NE(none.str().find("ANNOTATIONS"), std::string::npos) << none.str();
}

TEST(NamespacePrint, DetailLines) {
  std::ostringstream out;
  ASSERT_TRUE(Print(kWeb.dump(), out));
  EXPECT_EQ(out.str(), "Name: web\nCreated-at: Tue, 05 Mar 2024 07:08:09 UTC\n");
  EXPECT_FALSE(Print("{not json", out));
}

TEST(NamespacePrint, RefAndLayout) {
  const std::string reply = R"({
    "items": [{"metadata": {"name": "web", "id": "n1"}}, {"metadata": {"name": "twin", "id": "t1"}},
              {"metadata": {"name": "twin", "id": "t2"}}, {"metadata": {"name": "num", "id": 7}}],
    "results": [{"id": "n1"}, {"id": "r9"}, {"id": "it's"}]})";
  // "web" is found by name and "r9" only among the results. "twin" matches two items, and the id
  // of "num" is the number 7; neither occurs among the results, so both fail. The last reference
  // looks like path syntax but is compared as a plain text and equals nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"web", "n1"},
      {"r9", "r9"},
      {"it's", "it's"},
      {"twin", "Failed to find a match with twin"},
      {"num", "Failed to find a match with num"},
      {"' || @.id", "Failed to find a match with ' || @.id"},
  };
  for (const auto& [ref, want] : cases) {
    auto got = Ref(log::GetLogger(), reply, ref);
    EXPECT_EQ(got ? *got : got.error().Text(), want) << ref;
  }
  EXPECT_FALSE(Ref(log::GetLogger(), "{", "web"));

  // A fraction is cut off, while a count given as text, or no count at all, yields zero.
  const std::pair<json, int> counts[] = {
      {{{"metadata", {{"count", 3}}}}, 3}, {{{"metadata", {{"count", 2.9}}}}, 2}, {{{"metadata", {{"count", "3"}}}}, 0}, {json::object(), 0}};
  for (const auto& [doc, n] : counts) {
    const auto spec = NewNamespaceListSpec(log::GetLogger(), doc);
    EXPECT_EQ(spec.count, n) << doc.dump();
    EXPECT_EQ(spec.base, "$.items[%d]");
    ASSERT_EQ(spec.columns.size(), 2u);
    EXPECT_EQ(spec.columns[1].path, "kind");
  }
}

}  // namespace
}  // namespace tkctl::namespace_
