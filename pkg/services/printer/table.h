// A bordered text table. Its plain style draws "+", "-" and "|" borders, a line under the
// headings and under every row; its light style draws the same grid with single-line
// box-drawing characters. Both show headings in upper case and wrap cells wider than 30
// terminal columns at blanks (a wide character takes two, a combining mark none). A table
// may have several heading rows, may draw equal neighbouring cells of a row (row merging) or
// of consecutive rows in a column (column merging) as one cell, and may align each column
// left, centred or right.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::printer {

// The border glyphs: one per set of arms meeting at a grid point (bit 0 up, 1 down, 2 left,
// 3 right); a horizontal line is the glyph of left and right, a vertical one that of up and
// down.
struct TableStyle {
  std::array<std::string_view, 16> glyphs;
};
extern const TableStyle kPlainTableStyle;
extern const TableStyle kLightTableStyle;

enum class Align { kLeft, kCenter, kRight };

struct ColumnConfig {
  Align align = Align::kLeft;
  // Equal cells of consecutive body rows in this column are drawn as one (the text on the
  // first of them).
  bool merge = false;
};

class BorderedTable {
 public:
  explicit BorderedTable(std::ostream& out, const TableStyle& style = kPlainTableStyle)
      : out_(out), style_(style) {}
  // The one heading row (replaces any heading rows appended before).
  void SetHeader(std::vector<std::string> headings);
  // One more heading row; with `merge_row` equal neighbouring cells are drawn as one.
  void AppendHeader(std::vector<std::string> headings, bool merge_row = false);
  void Append(std::vector<std::string> row, bool merge_row = false);
  // Settings of the columns in order; columns past the end keep the defaults.
  void SetColumnConfigs(std::vector<ColumnConfig> configs) { columns_ = std::move(configs); }
  // Whether a line is drawn between two body rows (on by default).
  void SetRowSeparators(bool on) { row_separators_ = on; }
  void Render();

 private:
  struct Row {
    std::vector<std::string> cells;
    bool merge = false;
  };
  std::ostream& out_;
  const TableStyle& style_;
  std::vector<Row> header_;
  std::vector<Row> rows_;
  std::vector<ColumnConfig> columns_;
  bool row_separators_ = true;
};

// A heading as shown: "_" and a "." not between digits or blanks become blanks,
// trimmed, upper case.
std::string HeadingText(std::string_view name);

// Lines of a cell text wrapped to `limit` terminal columns (or to its longest word) with the
// least raggedness.
std::vector<std::string> WrapText(std::string_view text, size_t limit);

}  // namespace tkctl::printer
