// A bordered text table: "+", "-" and "|" borders, a line under the headings and
// under every row, left-aligned cells, headings in upper case, cells wider than 30
// characters wrapped at blanks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::printer {

class BorderedTable {
 public:
  explicit BorderedTable(std::ostream& out) : out_(out) {}
  void SetHeader(std::vector<std::string> headings);
  void Append(std::vector<std::string> row);
  void Render();

 private:
  std::ostream& out_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

// A heading as shown: "_" and a "." not between digits or blanks become blanks,
// trimmed, upper case.
std::string HeadingText(std::string_view name);

// Lines of a cell text wrapped to `limit` columns (or to its longest word) with the
// least raggedness.
std::vector<std::string> WrapText(std::string_view text, size_t limit);

}  // namespace tkctl::printer
