#include "pkg/services/printer/table.h"

#include <algorithm>
#include <climits>
#include <cctype>

#include "pkg/services/output/columns.h"
#include "utils/quote.h"
#include "utils/strings.h"

namespace tkctl::printer {
namespace {

constexpr size_t kWrapWidth = 30;
constexpr long kLongLinePenalty = 100000;

bool IsNumOrSpace(char c) { return (c >= '0' && c <= '9') || c == ' '; }

// The lines of one cell, and its width. A cell's text may come from a reply: each line has
// its control characters written as escapes, so that no cell can drive the terminal (a line
// break stays the cell's own break).
std::vector<std::string> CellLines(std::string_view text, size_t& width) {
  std::vector<std::string> raw = utils::SplitAt(text, '\n');
  for (auto& l : raw) l = utils::EscapeControls(l);
  size_t max = 0;
  for (const auto& l : raw) max = std::max(max, output::TextWidth(l));
  if (max > kWrapWidth) max = kWrapWidth;
  // All lines of a cell are joined into one paragraph before wrapping.
  std::string para;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (i) para += ' ';
    para += raw[i];
  }
  std::vector<std::string> lines = WrapText(para, max);
  width = max;
  for (const auto& l : lines) width = std::max(width, output::TextWidth(l));
  return lines;
}

}  // namespace

std::string HeadingText(std::string_view name) {
  std::string s(name);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_') {
      s[i] = ' ';
    } else if (s[i] == '.') {
      const bool before = i != 0 && !IsNumOrSpace(s[i - 1]);
      const bool after = i + 1 != s.size() && !IsNumOrSpace(s[i + 1]);
      if (before || after) s[i] = ' ';
    }
  }
  const size_t a = s.find_first_not_of(" \t\n\r");
  std::string trimmed = a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\n\r") - a + 1);
  if (trimmed.empty() && !name.empty()) trimmed = " ";
  for (char& c : trimmed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return trimmed;
}

std::vector<std::string> WrapText(std::string_view text, size_t limit) {
  const std::vector<std::string> words = utils::SplitAt(text, ' ');
  for (const auto& w : words) limit = std::max(limit, output::TextWidth(w));
  const size_t n = words.size();
  // length[i][j]: width of words i..j joined by single blanks.
  std::vector<std::vector<long>> length(n, std::vector<long>(n, 0));
  for (size_t i = 0; i < n; ++i) {
    length[i][i] = static_cast<long>(output::TextWidth(words[i]));
    for (size_t j = i + 1; j < n; ++j) {
      length[i][j] = length[i][j - 1] + 1 + static_cast<long>(output::TextWidth(words[j]));
    }
  }
  std::vector<size_t> next(n, n);
  std::vector<long> cost(n, INT_MAX);
  const long lim = static_cast<long>(limit);
  for (size_t i = n; i-- > 0;) {
    if (length[i][n - 1] <= lim) {
      cost[i] = 0;
      next[i] = n;
      continue;
    }
    for (size_t j = i + 1; j < n; ++j) {
      const long d = lim - length[i][j - 1];
      long c = d * d + cost[j];
      if (length[i][j - 1] > lim) c += kLongLinePenalty;
      if (c < cost[i]) {
        cost[i] = c;
        next[i] = j;
      }
    }
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < n; i = next[i]) {
    std::string line;
    for (size_t k = i; k < next[i]; ++k) {
      if (k > i) line += ' ';
      line += words[k];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

const TableStyle kPlainTableStyle{
    {" ", "|", "|", "|", "-", "+", "+", "+", "-", "+", "+", "+", "-", "+", "+", "+"}};
const TableStyle kLightTableStyle{
    {" ", "│", "│", "│", "─", "┘", "┐", "┤", "─", "└", "┌", "├", "─", "┴", "┬", "┼"}};

namespace {

constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

// One row as drawn: for each column the first column of the cell that covers it and whether
// that cell goes on from the row above (column merging); the lines and width of each cell,
// kept at its first column.
struct LaidRow {
  std::vector<size_t> start;
  std::vector<bool> continued;
  std::vector<std::vector<std::string>> lines;
  std::vector<size_t> width;
  size_t height = 1;

  // One past the last column of the cell that begins at `first`.
  size_t End(size_t first) const {
    size_t e = first + 1;
    while (e < start.size() && start[e] == first) ++e;
    return e;
  }
  bool Single(size_t c) const { return start[c] == c && End(c) == c + 1; }
};

std::string Repeat(std::string_view glyph, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += glyph;
  return s;
}

std::string Pad(const std::string& text, size_t width, Align align) {
  const size_t w = output::TextWidth(text);
  const size_t gap = width > w ? width - w : 0;
  const size_t left = align == Align::kRight ? gap : align == Align::kCenter ? gap / 2 : 0;
  return std::string(left, ' ') + text + std::string(gap - left, ' ');
}

}  // namespace

void BorderedTable::SetHeader(std::vector<std::string> headings) {
  header_.clear();
  if (!headings.empty()) header_.push_back({std::move(headings), false});
}

void BorderedTable::AppendHeader(std::vector<std::string> headings, bool merge_row) {
  header_.push_back({std::move(headings), merge_row});
}

void BorderedTable::Append(std::vector<std::string> row, bool merge_row) {
  rows_.push_back({std::move(row), merge_row});
}

void BorderedTable::Render() {
  const auto& glyph = style_.glyphs;
  std::vector<const Row*> all;
  for (const auto& r : header_) all.push_back(&r);
  for (const auto& r : rows_) all.push_back(&r);
  if (all.empty()) {
    out_ << glyph[kDown | kRight] << '\n';
    out_.flush();
    return;
  }
  size_t ncols = 0;
  for (const Row* r : all) ncols = std::max(ncols, r->cells.size());
  auto config = [&](size_t c) { return c < columns_.size() ? columns_[c] : ColumnConfig{}; };

  // Cells and their merging.
  std::vector<std::vector<std::string>> texts(all.size(), std::vector<std::string>(ncols));
  std::vector<LaidRow> laid(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    LaidRow& l = laid[i];
    l.start.resize(ncols);
    l.continued.assign(ncols, false);
    l.lines.resize(ncols);
    l.width.assign(ncols, 0);
    for (size_t c = 0; c < ncols; ++c) {
      const std::string& cell = c < all[i]->cells.size() ? all[i]->cells[c] : "";
      texts[i][c] = i < header_.size() ? HeadingText(cell) : cell;
      const bool joins = all[i]->merge && c > 0 && texts[i][c] == texts[i][c - 1];
      l.start[c] = joins ? l.start[c - 1] : c;
    }
  }
  // Column merging joins single cells of body rows only, never a body row to a heading.
  for (size_t i = header_.size() + 1; i < all.size(); ++i)
    for (size_t c = 0; c < ncols; ++c)
      laid[i].continued[c] = config(c).merge && laid[i].Single(c) && laid[i - 1].Single(c) &&
                             texts[i][c] == texts[i - 1][c];

  // Widths: single cells first, then cells over several columns widen their last column.
  std::vector<size_t> widths(ncols, 0);
  for (size_t i = 0; i < all.size(); ++i) {
    LaidRow& l = laid[i];
    for (size_t c = 0; c < ncols; ++c) {
      if (l.start[c] != c || l.continued[c]) continue;
      l.lines[c] = CellLines(texts[i][c], l.width[c]);
      l.height = std::max(l.height, l.lines[c].size());
      if (l.End(c) == c + 1) widths[c] = std::max(widths[c], l.width[c]);
    }
  }
  auto span_width = [&](size_t first, size_t end) {
    size_t w = 3 * (end - first - 1);
    for (size_t c = first; c < end; ++c) w += widths[c];
    return w;
  };
  for (const LaidRow& l : laid)
    for (size_t c = 0; c < ncols; ++c)
      if (l.start[c] == c && !l.continued[c] && l.End(c) > c + 1) {
        const size_t have = span_width(c, l.End(c));
        if (l.width[c] > have) widths[l.End(c) - 1] += l.width[c] - have;
      }

  // A line between two rows (or above the first, below the last): no line crosses a cell
  // that goes on from the row above, and a vertical line meets it only where a cell ends.
  auto separator = [&](const LaidRow* above, const LaidRow* below) {
    auto across = [&](size_t c) { return below == nullptr || !below->continued[c]; };
    auto edge = [&](const LaidRow* l, size_t j) { return l != nullptr && (j == ncols || l->start[j] == j); };
    std::string line;
    for (size_t j = 0; j <= ncols; ++j) {
      int arms = (edge(above, j) ? kUp : 0) | (edge(below, j) ? kDown : 0);
      if (j > 0 && across(j - 1)) arms |= kLeft;
      if (j < ncols && across(j)) arms |= kRight;
      line += glyph[arms];
      if (j < ncols) line += across(j) ? Repeat(glyph[kLeft | kRight], widths[j] + 2) : std::string(widths[j] + 2, ' ');
    }
    out_ << line << '\n';
  };
  auto print_row = [&](const LaidRow& l) {
    for (size_t y = 0; y < l.height; ++y) {
      std::string line(glyph[kUp | kDown]);
      for (size_t c = 0; c < ncols; c = l.End(c)) {
        const bool shown = !l.continued[c] && y < l.lines[c].size();
        line += " " + Pad(shown ? l.lines[c][y] : "", span_width(c, l.End(c)), config(c).align) + " ";
        line += glyph[kUp | kDown];
      }
      out_ << line << '\n';
    }
  };

  separator(nullptr, &laid.front());
  for (size_t i = 0; i < laid.size(); ++i) {
    print_row(laid[i]);
    if (i + 1 == laid.size()) break;
    // Heading rows are always ruled off; body rows only with row separators on.
    if (i + 1 <= header_.size() || row_separators_) separator(&laid[i], &laid[i + 1]);
  }
  separator(&laid.back(), nullptr);
  out_.flush();
}

}  // namespace tkctl::printer
