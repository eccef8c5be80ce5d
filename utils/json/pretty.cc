#include "utils/json/pretty.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "utils/json/json.h"

namespace tkctl::utils::json {
namespace {

// A JSON value as the raw token texts it was written with.
struct Node {
  enum Kind { kScalar, kArray, kObject } kind = kScalar;
  std::string_view raw;                 // scalars: the token; objects: unused
  std::vector<std::string_view> keys;   // objects: quoted keys as written
  std::vector<Node> items;
};

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  // The text has been validated before, so the reader only needs to find token ends.
  Node Read() {
    SkipBlanks();
    Node n;
    const char c = s_[pos_];
    if (c == '{' || c == '[') {
      n.kind = c == '{' ? Node::kObject : Node::kArray;
      const char close = c == '{' ? '}' : ']';
      ++pos_;
      SkipBlanks();
      if (s_[pos_] == close) {
        ++pos_;
        return n;
      }
      for (;;) {
        SkipBlanks();
        if (n.kind == Node::kObject) {
          n.keys.push_back(ReadString());
          SkipBlanks();
          ++pos_;  // ':'
        }
        n.items.push_back(Read());
        SkipBlanks();
        if (s_[pos_++] == close) break;  // else ','
      }
      return n;
    }
    if (c == '"') {
      n.raw = ReadString();
      return n;
    }
    const size_t start = pos_;
    while (pos_ < s_.size() && !IsDelimiter(s_[pos_])) ++pos_;
    n.raw = s_.substr(start, pos_ - start);
    return n;
  }

 private:
  static bool IsDelimiter(char c) {
    return c == ',' || c == ']' || c == '}' || c == ':' || c == ' ' || c == '\t' || c == '\n' ||
           c == '\r';
  }
  void SkipBlanks() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
      ++pos_;
    }
  }
  std::string_view ReadString() {
    const size_t start = pos_++;
    while (s_[pos_] != '"') pos_ += s_[pos_] == '\\' ? 2 : 1;
    ++pos_;
    return s_.substr(start, pos_ - start);
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// Appends the one-line form of a value; false when an object stands anywhere inside it or
// the line grows past `room` (checked as it grows, so that each array of a deep value costs
// at most about one line of work, not a walk of everything below it).
bool AppendOneLine(const Node& n, std::string& out, size_t room) {
  if (n.kind == Node::kScalar) {
    out += n.raw;
    return out.size() <= room;
  }
  if (n.kind == Node::kObject) return false;
  out += '[';
  for (size_t i = 0; i < n.items.size(); ++i) {
    if (i > 0) out += ", ";
    if (out.size() > room || !AppendOneLine(n.items[i], out, room)) return false;
  }
  out += ']';
  return out.size() <= room;
}

// One-line form of an array within `room` characters; nothing when it does not fit or an
// object stands anywhere inside it.
std::optional<std::string> OneLine(const Node& n, size_t room) {
  std::string out;
  if (!AppendOneLine(n, out, room)) return std::nullopt;
  return out;
}

class Printer {
 public:
  Printer(const PrettyOptions& o, std::string& out) : o_(o), out_(out) {}

  void Print(const Node& n, int depth) {
    if (n.kind == Node::kScalar) {
      out_ += n.raw;
      return;
    }
    if (n.items.empty()) {
      out_ += n.kind == Node::kObject ? "{}" : "[]";
      return;
    }
    if (n.kind == Node::kArray && o_.width > 0) {
      // The room left on this line; past the first line the line break itself
      // counts against the width.
      const long used = static_cast<long>(out_.size() - line_start_) + (lines_ > 0 ? 1 : 0);
      const long room = o_.width - used;
      if (room > 3) {
        auto one = OneLine(n, static_cast<size_t>(room));
        if (one) {
          out_ += *one;
          return;
        }
      }
    }
    out_ += n.kind == Node::kObject ? '{' : '[';
    for (size_t i = 0; i < n.items.size(); ++i) {
      if (i > 0) out_ += ',';
      NewLine(depth + 1);
      if (n.kind == Node::kObject) {
        out_ += n.keys[i];
        out_ += ": ";
      }
      Print(n.items[i], depth + 1);
    }
    NewLine(depth);
    out_ += n.kind == Node::kObject ? '}' : ']';
  }

 private:
  void NewLine(int depth) {
    out_ += '\n';
    line_start_ = out_.size();
    ++lines_;
    for (int i = 0; i < depth; ++i) out_ += o_.indent;
  }

  const PrettyOptions& o_;
  std::string& out_;
  size_t line_start_ = 0;
  long lines_ = 0;
};

void CompactInto(const Node& n, std::string& out) {
  if (n.kind == Node::kScalar) {
    out += n.raw;
    return;
  }
  out += n.kind == Node::kObject ? '{' : '[';
  for (size_t i = 0; i < n.items.size(); ++i) {
    if (i > 0) out += ',';
    if (n.kind == Node::kObject) {
      out += n.keys[i];
      out += ':';
    }
    CompactInto(n.items[i], out);
  }
  out += n.kind == Node::kObject ? '}' : ']';
}

Result<Node> ReadChecked(std::string_view text) {
  if (!Valid(text)) {
    auto parsed = Parse(text);  // for the reader's own message
    if (!parsed) return Fail(parsed.error());
    return Fail("json: invalid text");
  }
  return Reader(text).Read();
}

}  // namespace

Result<std::string> Pretty(std::string_view text, const PrettyOptions& options) {
  auto node = ReadChecked(text);
  if (!node) return Fail(node.error());
  std::string out;
  out.reserve(text.size() * 2);
  Printer(options, out).Print(*node, 0);
  return out;
}

Result<std::string> Indent(std::string_view text, std::string_view indent) {
  PrettyOptions o;
  o.indent = std::string(indent);
  o.width = 0;
  return Pretty(text, o);
}

Result<std::string> Compact(std::string_view text) {
  auto node = ReadChecked(text);
  if (!node) return Fail(node.error());
  std::string out;
  CompactInto(*node, out);
  return out;
}

}  // namespace tkctl::utils::json
