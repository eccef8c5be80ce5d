// An aligned-columns text table: every cell is followed by a column break, each
// column left-aligned and padded with blanks to its widest cell plus the padding.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tkctl::output {

class ColumnWriter {
 public:
  explicit ColumnWriter(size_t padding = 3) : padding_(padding) {}
  // Control characters of the cells are written as escapes (utils::EscapeControls), and
  // each cell is measured in terminal columns (TextWidth).
  void AddRow(std::vector<std::string> cells);
  // Writes the rows collected so far and forgets them.
  void Flush(std::ostream& out);

 private:
  size_t padding_;
  std::vector<std::vector<std::string>> rows_;
  // The width of every cell of rows_, row after row.
  std::vector<size_t> widths_;
};

// Width of a text in terminal columns: an ASCII byte one column (a cell's controls are
// escaped before it is measured), a wide East Asian character or emoji two, a combining mark
// or other zero-width character none, a byte that begins no UTF-8 character one.
size_t TextWidth(std::string_view s);
// Whether a text is all printable ASCII (0x20 to 0x7E): it needs no escapes, has no line
// break, and each byte of it is one column.
bool PrintableAscii(std::string_view s);

}  // namespace tkctl::output
