// Text and path functions of the table.
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/templates/format.h"

#include <utf8proc.h>

namespace tkctl::funcmap {

using templates::AppendRune;
using templates::DecodeRune;
using templates::Value;

namespace {

// One-to-one (simple) case mappings of the Unicode database: "İ" lowers to a plain
// "i", "ǆ" has the title form "ǅ". The database gives "ß" no one-rune upper or title
// form, so it keeps its own (the library would give the capital "ẞ").
constexpr char32_t kSharpS = 0xDF;
char32_t UpperRune(char32_t r) {
  return r == kSharpS ? r : static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(r)));
}
char32_t LowerRune(char32_t r) { return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(r))); }
char32_t TitleRune(char32_t r) {
  return r == kSharpS ? r : static_cast<char32_t>(utf8proc_totitle(static_cast<utf8proc_int32_t>(r)));
}

bool IsUnicodeSpace(char32_t r) {
  switch (r) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ': case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default: return r >= 0x2000 && r <= 0x200A;
  }
}

template <class F>
std::string MapRunes(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t size;
    char32_t r = DecodeRune(s, i, &size);
    AppendRune(out, f(r));
    i += size;
  }
  return out;
}

bool IsSep(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

}  // namespace

std::string ToLower(std::string_view s) { return MapRunes(s, LowerRune); }
std::string ToUpper(std::string_view s) { return MapRunes(s, UpperRune); }

std::string Title(std::string_view s) {
  // A word starts after an ASCII character other than a letter, digit or underscore,
  // or after a blank of any script.
  char32_t prev = ' ';
  return MapRunes(s, [&](char32_t r) {
    bool sep;
    if (prev <= 0x7F) {
      sep = !((prev >= '0' && prev <= '9') || (prev >= 'a' && prev <= 'z') || (prev >= 'A' && prev <= 'Z') ||
              prev == '_');
    } else {
      sep = IsUnicodeSpace(prev);
    }
    prev = r;
    return sep ? TitleRune(r) : r;
  });
}

std::string Substr(int64_t start, int64_t end, const std::string& text) {
  if (text.empty()) return text;
  int64_t n = static_cast<int64_t>(text.size());
  // A position equal to the length means the end of the text; others wrap around.
  auto norm = [n](int64_t p) {
    if (p == n) return n;
    p %= n;
    if (p < 0) p += n;
    return p;
  };
  int64_t a = norm(start), b = norm(end);
  if (a > b) std::swap(a, b);
  return text.substr(a, b - a);
}

Value IIndex(int64_t position, const Value& value) {
  using templates::Kind;
  using templates::ListType;
  if (value.IsNull()) return value;
  if (value.kind() == Kind::kString) {
    const auto& s = value.AsString();
    if (position < 0 || position >= static_cast<int64_t>(s.size())) return Value::Int(-1);
    std::string out;
    AppendRune(out, static_cast<unsigned char>(s[position]));
    return Value::String(out);
  }
  if (value.kind() == Kind::kList &&
      (value.list_type() == ListType::kString || value.list_type() == ListType::kInt64)) {
    const auto& l = value.AsList();
    if (position < 0 || position >= static_cast<int64_t>(l.size())) return Value::Int(-1);
    return l[position];
  }
  return value;
}

std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  bool rooted = IsSep(path[0]);
  size_t n = path.size();
  std::string out;
  size_t r = 0, dotdot = 0;
  if (rooted) {
    out = "/";
    r = 1;
    dotdot = 1;
  }
  while (r < n) {
    if (IsSep(path[r])) {
      ++r;
    } else if (path[r] == '.' && (r + 1 == n || IsSep(path[r + 1]))) {
      ++r;
    } else if (path[r] == '.' && path[r + 1] == '.' && (r + 2 == n || IsSep(path[r + 2]))) {
      r += 2;
      if (out.size() > dotdot) {
        size_t w = out.size() - 1;
        while (w > dotdot && !IsSep(out[w])) --w;
        out.resize(w);
      } else if (!rooted) {
        if (!out.empty()) out += '/';
        out += "..";
        dotdot = out.size();
      }
    } else {
      if ((rooted && out.size() != 1) || (!rooted && !out.empty())) out += '/';
      while (r < n && !IsSep(path[r])) out += path[r++];
    }
  }
  if (out.empty()) return ".";
  return out;
}

std::string Basename(std::string_view path, const std::vector<std::string>& extensions) {
  std::string name;
  if (path.empty()) {
    name = ".";
  } else {
    while (!path.empty() && IsSep(path.back())) path.remove_suffix(1);
    if (path.empty()) {
      name = "/";
    } else {
      size_t i = path.size();
      while (i > 0 && !IsSep(path[i - 1])) --i;
      name = std::string(path.substr(i));
    }
  }
  for (const auto& ext : extensions) {
    std::string suffix = "." + ext;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      name.resize(name.size() - suffix.size());
    }
  }
  return name;
}

std::string Dirname(std::string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsSep(path[i - 1])) --i;
  return CleanPath(path.substr(0, i));
}

std::string Ext(std::string_view path) {
  for (size_t i = path.size(); i > 0 && !IsSep(path[i - 1]); --i) {
    if (path[i - 1] == '.') return std::string(path.substr(i - 1));
  }
  return "";
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    for (size_t i = 0; i < s.size();) {
      size_t size;
      DecodeRune(s, i, &size);
      out.emplace_back(s.substr(i, size));
      i += size;
    }
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) break;
    out.emplace_back(s.substr(start, at - start));
    start = at + sep.size();
  }
  out.emplace_back(s.substr(start));
  return out;
}

std::string Replace(std::string_view s, std::string_view old_text, std::string_view new_text, int64_t count) {
  if (count == 0 || old_text == new_text) return std::string(s);
  std::string out;
  int64_t done = 0;
  size_t i = 0;
  if (old_text.empty()) {
    // An empty old text matches before every character and at the end.
    while (count < 0 || done < count) {
      out += new_text;
      ++done;
      if (i >= s.size()) return out;
      size_t size;
      DecodeRune(s, i, &size);
      out += s.substr(i, size);
      i += size;
    }
    out += s.substr(i);
    return out;
  }
  while (count < 0 || done < count) {
    size_t at = s.find(old_text, i);
    if (at == std::string_view::npos) break;
    out += s.substr(i, at - i);
    out += new_text;
    i = at + old_text.size();
    ++done;
  }
  out += s.substr(i);
  return out;
}

std::string Trim(std::string_view s, std::string_view cutset, TrimSide side) {
  std::u32string cut;
  for (size_t i = 0; i < cutset.size();) {
    size_t size;
    cut += DecodeRune(cutset, i, &size);
    i += size;
  }
  auto in_cut = [&](char32_t r) { return cut.find(r) != std::u32string::npos; };
  size_t begin = 0, end = s.size();
  if (side != TrimSide::kRight) {
    while (begin < end) {
      size_t size;
      char32_t r = DecodeRune(s, begin, &size);
      if (!in_cut(r)) break;
      begin += size;
    }
  }
  if (side != TrimSide::kLeft) {
    while (end > begin) {
      // Step back to the start of the last character.
      size_t p = end - 1;
      while (p > begin && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80 && end - p < 4) --p;
      size_t size;
      char32_t r = DecodeRune(s, p, &size);
      if (p + size != end) {
        p = end - 1;
        r = DecodeRune(s, p, &size);
      }
      if (!in_cut(r)) break;
      end = p;
    }
  }
  return std::string(s.substr(begin, end - begin));
}

}  // namespace tkctl::funcmap
