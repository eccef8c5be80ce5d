#include "pkg/services/output/columns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "utils/quote.h"

namespace tkctl::output {

size_t TextWidth(std::string_view s) {
  // Every byte but a continuation byte (10xxxxxx) begins a code point; eight bytes at a time,
  // the high bit of each byte of `x & ~(x << 1)` is set just at the continuation bytes.
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  size_t continuations = 0;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, s.data() + i, 8);
    if ((x & kHigh) == 0) continue;
    continuations += static_cast<size_t>(std::popcount(x & ~(x << 1) & kHigh));
  }
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++continuations;
  }
  return s.size() - continuations;
}

bool PrintableAscii(std::string_view s) {
  // Eight bytes at a time: a byte below 0x20, a byte 0x7F or one with its high bit set. The
  // tests for a byte below a bound and for a zero byte are exact for a word as a whole.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, s.data() + i, 8);
    const uint64_t del = x ^ (0x7F * kOnes);
    if (((x - 0x20 * kOnes) & ~x & kHigh) | ((del - kOnes) & ~del & kHigh) | (x & kHigh)) return false;
  }
  for (; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b >= 0x7F) return false;
  }
  return true;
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
