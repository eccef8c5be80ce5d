#include "pkg/services/output/columns.h"

#include <algorithm>

#include "utils/quote.h"

namespace tkctl::output {

size_t TextWidth(std::string_view s) {
  size_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

void ColumnWriter::AddRow(std::vector<std::string> cells) {
  // A cell's text may come from a reply: its control characters are written as escapes, so
  // that no cell can drive the terminal or break the line.
  for (auto& cell : cells) cell = utils::EscapeControls(cell);
  rows_.push_back(std::move(cells));
}

void ColumnWriter::Flush(std::ostream& out) {
  std::vector<size_t> widths;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], TextWidth(row[i]));
  }
  for (const auto& row : rows_) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      line.append(widths[i] + padding_ - TextWidth(row[i]), ' ');
    }
    out << line << '\n';
  }
  out.flush();
  rows_.clear();
}

}  // namespace tkctl::output
