#include "pkg/services/printer/table.h"

#include <algorithm>
#include <limits>
#include <cctype>
#include <deque>

#include "pkg/services/output/columns.h"
#include "utils/quote.h"

namespace tkctl::printer {
namespace {

constexpr size_t kWrapWidth = 30;
constexpr long kLongLinePenalty = 100000;
// The drawing is written in pieces of about this size.
constexpr size_t kWriteBytes = 1 << 16;

bool IsNumOrSpace(char c) { return (c >= '0' && c <= '9') || c == ' '; }

// A line of a cell as drawn, and its width.
struct CellLine {
  std::string_view text;
  size_t width = 0;
};

// Wraps texts with the least raggedness; its buffers serve all cells of a table in turn.
class TextWrapper {
 public:
  // Appends the lines of `text` wrapped to `limit` columns (or to its longest word). Each
  // line is a piece of `text`: its words with the single blanks between them.
  void Wrap(std::string_view text, size_t limit, std::vector<CellLine>& lines) {
    words_.clear();
    before_.assign(1, 0);
    for (size_t start = 0;;) {
      const size_t at = text.find(' ', start);
      const std::string_view word = text.substr(start, at == std::string_view::npos ? at : at - start);
      const size_t width = output::TextWidth(word);
      limit = std::max(limit, width);
      words_.push_back(word);
      before_.push_back(before_.back() + static_cast<long>(width));
      if (at == std::string_view::npos) break;
      start = at + 1;
    }
    const size_t n = words_.size();
    // Width of words i..j joined by single blanks.
    auto length = [&](size_t i, size_t j) { return before_[j + 1] - before_[i] + static_cast<long>(j - i); };
    const long lim = static_cast<long>(limit);
    if (length(0, n - 1) <= lim) {
      lines.push_back({text, static_cast<size_t>(length(0, n - 1))});
      return;
    }
    next_.assign(n, n);
    // Costs are squares of widths: the first candidate must beat any of them, however wide
    // the widest word makes the limit.
    cost_.assign(n, std::numeric_limits<long>::max());
    for (size_t i = n; i-- > 0;) {
      if (length(i, n - 1) <= lim) {
        cost_[i] = 0;
        next_[i] = n;
        continue;
      }
      for (size_t j = i + 1; j < n; ++j) {
        const long len = length(i, j - 1);
        const long d = lim - len;
        long c = d * d + cost_[j];
        if (len > lim) c += kLongLinePenalty;
        if (c < cost_[i]) {
          cost_[i] = c;
          next_[i] = j;
        }
      }
    }
    for (size_t i = 0; i < n; i = next_[i]) {
      const std::string_view last = words_[next_[i] - 1];
      const size_t from = static_cast<size_t>(words_[i].data() - text.data());
      const size_t to = static_cast<size_t>(last.data() - text.data()) + last.size();
      lines.push_back({text.substr(from, to - from), static_cast<size_t>(length(i, next_[i] - 1))});
    }
  }

 private:
  std::vector<std::string_view> words_;
  // before_[k]: the width of the first k words.
  std::vector<long> before_;
  std::vector<size_t> next_;
  std::vector<long> cost_;
};

// Appends the lines of one cell and returns its width in terminal columns. A cell's text may
// come from a reply: each line has its control characters written as escapes, so that no
// cell can drive the terminal or read in another order than it is (a line break stays the
// cell's own break). Texts that needed changing are kept in `kept`, which the lines point
// into.
size_t CellLines(std::string_view text, TextWrapper& wrapper, std::deque<std::string>& kept,
                 std::vector<CellLine>& lines) {
  std::string_view para = text;
  size_t max = 0;
  bool one_line = true;
  if (output::PrintableAscii(text)) {
    max = text.size();
  } else {
    // All lines of a cell are joined into one paragraph before wrapping.
    std::string& joined = kept.emplace_back();
    for (size_t start = 0;;) {
      const size_t at = text.find('\n', start);
      const std::string line =
          utils::EscapeControls(text.substr(start, at == std::string_view::npos ? at : at - start));
      max = std::max(max, output::TextWidth(line));
      if (start != 0) joined += ' ';
      joined += line;
      if (at == std::string_view::npos) break;
      one_line = false;
      start = at + 1;
    }
    para = joined;
  }
  // A single line no wider than the wrap width is its own one line.
  if (one_line && max <= kWrapWidth) {
    lines.push_back({para, max});
    return max;
  }
  if (max > kWrapWidth) max = kWrapWidth;
  const size_t first = lines.size();
  wrapper.Wrap(para, max, lines);
  size_t width = max;
  for (size_t k = first; k < lines.size(); ++k) width = std::max(width, lines[k].width);
  return width;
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
  TextWrapper wrapper;
  std::vector<CellLine> lines;
  wrapper.Wrap(text, limit, lines);
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const CellLine& l : lines) out.emplace_back(l.text);
  return out;
}

const TableStyle kPlainTableStyle{
    {" ", "|", "|", "|", "-", "+", "+", "+", "-", "+", "+", "+", "-", "+", "+", "+"}};
const TableStyle kLightTableStyle{
    {" ", "│", "│", "│", "─", "┘", "┐", "┤", "─", "└", "┌", "├", "─", "┴", "┬", "┼"}};

namespace {

constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

// How one column of a row is drawn: the first column of the cell that covers it and whether
// that cell goes on from the row above (column merging); at a cell's first column also one
// past its last column, its width and its lines (a range of the table's lines).
struct CellLayout {
  size_t start = 0;
  size_t end = 0;
  bool continued = false;
  size_t width = 0;
  size_t first_line = 0;
  size_t line_count = 0;
};

void AppendRepeated(std::string& out, std::string_view glyph, size_t n) {
  if (glyph.size() == 1) {
    out.append(n, glyph[0]);
    return;
  }
  for (size_t i = 0; i < n; ++i) out += glyph;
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
  const size_t nrows = header_.size() + rows_.size();
  std::string out;
  auto write = [&] {
    out_.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
  };
  if (nrows == 0) {
    out += glyph[kDown | kRight];
    out += '\n';
    write();
    out_.flush();
    return;
  }
  auto row_at = [&](size_t i) -> const Row& { return i < header_.size() ? header_[i] : rows_[i - header_.size()]; };
  size_t ncols = 0;
  for (size_t i = 0; i < nrows; ++i) ncols = std::max(ncols, row_at(i).cells.size());
  std::vector<ColumnConfig> config(ncols);
  std::copy_n(columns_.begin(), std::min(ncols, columns_.size()), config.begin());

  // Cells and their merging.
  std::vector<std::string> headings(header_.size() * ncols);
  std::vector<std::string_view> texts(nrows * ncols);
  std::vector<CellLayout> laid(nrows * ncols);
  for (size_t i = 0; i < nrows; ++i) {
    const Row& row = row_at(i);
    std::string_view* text = &texts[i * ncols];
    CellLayout* l = &laid[i * ncols];
    for (size_t c = 0; c < ncols; ++c) {
      const std::string_view cell = c < row.cells.size() ? std::string_view(row.cells[c]) : std::string_view();
      if (i < header_.size()) {
        headings[i * ncols + c] = HeadingText(cell);
        text[c] = headings[i * ncols + c];
      } else {
        text[c] = cell;
      }
      const bool joins = row.merge && c > 0 && text[c] == text[c - 1];
      l[c].start = joins ? l[c - 1].start : c;
    }
    for (size_t c = 0; c < ncols; ++c) {
      if (l[c].start != c) continue;
      size_t e = c + 1;
      while (e < ncols && l[e].start == c) ++e;
      l[c].end = e;
    }
  }
  auto single = [&](size_t i, size_t c) {
    const CellLayout& l = laid[i * ncols + c];
    return l.start == c && l.end == c + 1;
  };
  // Column merging joins single cells of body rows only, never a body row to a heading.
  for (size_t i = header_.size() + 1; i < nrows; ++i)
    for (size_t c = 0; c < ncols; ++c)
      laid[i * ncols + c].continued = config[c].merge && single(i, c) && single(i - 1, c) &&
                                      texts[i * ncols + c] == texts[(i - 1) * ncols + c];

  // Widths: single cells first, then cells over several columns widen their last column.
  std::vector<CellLine> lines;
  lines.reserve(nrows * ncols);
  std::deque<std::string> kept;
  TextWrapper wrapper;
  std::vector<size_t> heights(nrows, 1);
  std::vector<size_t> widths(ncols, 0);
  for (size_t i = 0; i < nrows; ++i) {
    for (size_t c = 0; c < ncols; ++c) {
      CellLayout& l = laid[i * ncols + c];
      if (l.start != c || l.continued) continue;
      l.first_line = lines.size();
      l.width = CellLines(texts[i * ncols + c], wrapper, kept, lines);
      l.line_count = lines.size() - l.first_line;
      heights[i] = std::max(heights[i], l.line_count);
      if (l.end == c + 1) widths[c] = std::max(widths[c], l.width);
    }
  }
  auto span_width = [&](size_t first, size_t end) {
    size_t w = 3 * (end - first - 1);
    for (size_t c = first; c < end; ++c) w += widths[c];
    return w;
  };
  for (const CellLayout& l : laid) {
    const size_t c = static_cast<size_t>(&l - laid.data()) % ncols;
    if (l.start == c && !l.continued && l.end > c + 1) {
      const size_t have = span_width(c, l.end);
      if (l.width > have) widths[l.end - 1] += l.width - have;
    }
  }
  // From here on the widths stay: a span's width is a difference of running sums.
  std::vector<size_t> before(ncols + 1, 0);
  for (size_t c = 0; c < ncols; ++c) before[c + 1] = before[c] + widths[c];
  auto span = [&](size_t first, size_t end) { return before[end] - before[first] + 3 * (end - first - 1); };

  // A line between two rows (or above the first, below the last): no line crosses a cell
  // that goes on from the row above, and a vertical line meets it only where a cell ends.
  // Most lines of a long table look alike: each shape (the arms of its grid points) is drawn
  // once and reused.
  constexpr size_t kShapesKept = 8;
  std::vector<std::pair<std::string, std::string>> shapes;
  std::string arms_of;
  const size_t none = nrows;
  auto separator = [&](size_t above, size_t below) {
    auto across = [&](size_t c) { return below == none || !laid[below * ncols + c].continued; };
    auto edge = [&](size_t row, size_t j) { return row != none && (j == ncols || laid[row * ncols + j].start == j); };
    arms_of.clear();
    for (size_t j = 0; j <= ncols; ++j) {
      int arms = (edge(above, j) ? kUp : 0) | (edge(below, j) ? kDown : 0);
      if (j > 0 && across(j - 1)) arms |= kLeft;
      if (j < ncols && across(j)) arms |= kRight;
      arms_of += static_cast<char>(arms);
    }
    for (const auto& [key, line] : shapes) {
      if (key == arms_of) {
        out += line;
        return;
      }
    }
    std::string line;
    for (size_t j = 0; j <= ncols; ++j) {
      const int arms = arms_of[j];
      line += glyph[arms];
      if (j == ncols) break;
      if (arms & kRight) AppendRepeated(line, glyph[kLeft | kRight], widths[j] + 2);
      else line.append(widths[j] + 2, ' ');
    }
    line += '\n';
    out += line;
    if (shapes.size() < kShapesKept) shapes.emplace_back(arms_of, std::move(line));
  };
  const std::string_view vertical = glyph[kUp | kDown];
  auto print_row = [&](size_t i) {
    const CellLayout* l = &laid[i * ncols];
    for (size_t y = 0; y < heights[i]; ++y) {
      out += vertical;
      for (size_t c = 0; c < ncols; c = l[c].end) {
        CellLine shown;
        if (!l[c].continued && y < l[c].line_count) shown = lines[l[c].first_line + y];
        const size_t width = span(c, l[c].end);
        const size_t gap = width > shown.width ? width - shown.width : 0;
        const Align align = config[c].align;
        const size_t left = align == Align::kRight ? gap : align == Align::kCenter ? gap / 2 : 0;
        out.append(left + 1, ' ');
        out += shown.text;
        out.append(gap - left + 1, ' ');
        out += vertical;
      }
      out += '\n';
    }
    if (out.size() >= kWriteBytes) write();
  };

  separator(none, 0);
  for (size_t i = 0; i < nrows; ++i) {
    print_row(i);
    if (i + 1 == nrows) break;
    // Heading rows are always ruled off; body rows only with row separators on.
    if (i + 1 <= header_.size() || row_separators_) separator(i, i + 1);
  }
  separator(nrows - 1, none);
  write();
  out_.flush();
}

}  // namespace tkctl::printer
