#include "pkg/services/printer/table.h"

#include <algorithm>
#include <climits>
#include <cctype>

#include "pkg/services/output/columns.h"

namespace tkctl::printer {
namespace {

constexpr size_t kWrapWidth = 30;
constexpr long kLongLinePenalty = 100000;

bool IsNumOrSpace(char c) { return (c >= '0' && c <= '9') || c == ' '; }

std::vector<std::string> SplitLines(std::string_view s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = s.find('\n', start);
    lines.emplace_back(s.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The lines of one cell, and its width.
std::vector<std::string> CellLines(std::string_view text, size_t& width) {
  std::vector<std::string> raw = SplitLines(text);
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
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t sp = text.find(' ', start);
    words.emplace_back(text.substr(start, sp == std::string_view::npos ? sp : sp - start));
    if (sp == std::string_view::npos) break;
    start = sp + 1;
  }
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

void BorderedTable::SetHeader(std::vector<std::string> headings) { header_ = std::move(headings); }

void BorderedTable::Append(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

void BorderedTable::Render() {
  size_t ncols = header_.size();
  for (const auto& r : rows_) ncols = std::max(ncols, r.size());
  std::vector<size_t> widths(ncols, 0);
  auto lay_out = [&](const std::vector<std::string>& cells, bool heading) {
    std::vector<std::vector<std::string>> out(ncols);
    for (size_t c = 0; c < ncols; ++c) {
      std::string text = c < cells.size() ? cells[c] : "";
      if (heading) text = HeadingText(text);
      size_t w = 0;
      out[c] = CellLines(text, w);
      widths[c] = std::max(widths[c], w);
    }
    return out;
  };
  const auto head = lay_out(header_, true);
  std::vector<std::vector<std::vector<std::string>>> body;
  for (const auto& r : rows_) body.push_back(lay_out(r, false));

  std::string border = "+";
  for (size_t w : widths) border += std::string(w + 2, '-') + "+";
  auto print_row = [&](const std::vector<std::vector<std::string>>& cells) {
    size_t height = 0;
    for (const auto& c : cells) height = std::max(height, c.size());
    for (size_t y = 0; y < height; ++y) {
      std::string line;
      for (size_t c = 0; c < ncols; ++c) {
        const std::string text = y < cells[c].size() ? cells[c][y] : "";
        line += "| " + text + std::string(widths[c] - output::TextWidth(text), ' ') + " ";
      }
      out_ << line << "|\n";
    }
  };
  out_ << border << '\n';
  if (!header_.empty()) {
    print_row(head);
    out_ << border << '\n';
  }
  for (const auto& r : body) {
    print_row(r);
    out_ << border << '\n';
  }
  out_.flush();
}

}  // namespace tkctl::printer
