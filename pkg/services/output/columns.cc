#include "pkg/services/output/columns.h"

#include <algorithm>
#include <cstdint>

#include <utf8proc.h>

#include "utils/bytewords.h"
#include "utils/quote.h"

namespace tkctl::output {

size_t TextWidth(std::string_view s) {
  // ASCII eight bytes at a time up to the first byte with its high bit set; most texts end
  // there, one column a byte.
  size_t i = utils::bytewords::NextFlagged(s, 0, utils::bytewords::High);
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  size_t width = i;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  while (i < s.size()) {
    if (bytes[i] < 0x80) {
      ++width;
      ++i;
      continue;
    }
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
    if (n <= 0) {
      // A byte that begins no character: a terminal shows one replacement character.
      ++width;
      ++i;
      continue;
    }
    width += static_cast<size_t>(utf8proc_charwidth(cp));
    i += static_cast<size_t>(n);
  }
  return width;
}

bool PrintableAscii(std::string_view s) {
  // Eight bytes at a time: a byte below 0x20, a byte 0x7F or one with its high bit set.
  namespace bw = utils::bytewords;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8)
    if (const uint64_t w = bw::Load(s, i); bw::Control(w) | bw::DelOrHigh(w)) return false;
  for (; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b >= 0x7F) return false;
  }
  return true;
}

void ColumnWriter::AddRow(std::vector<std::string> cells) {
  // A cell's text may come from a reply: its control characters are written as escapes, so
  // that no cell can drive the terminal, break the line or read in another order. A cell of
  // printable ASCII needs no escapes and is as wide as it is long.
  for (auto& cell : cells) {
    if (PrintableAscii(cell)) {
      widths_.push_back(cell.size());
      continue;
    }
    cell = utils::EscapeControls(cell);
    widths_.push_back(TextWidth(cell));
  }
  rows_.push_back(std::move(cells));
}

void ColumnWriter::Flush(std::ostream& out) {
  std::vector<size_t> widths;
  size_t k = 0;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], widths_[k++]);
  }
  k = 0;
  std::string line;
  for (const auto& row : rows_) {
    line.clear();
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      line.append(widths[i] + padding_ - widths_[k++], ' ');
    }
    line += '\n';
    out << line;
  }
  out.flush();
  rows_.clear();
  widths_.clear();
}

}  // namespace tkctl::output
