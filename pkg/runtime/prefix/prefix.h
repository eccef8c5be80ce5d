// Indented detail lines ("Name: %s" style) of the detail printers: two blanks per level
// before the formatted text.
#pragma once

#include <cstdio>
#include <string>

#include "utils/gofmt/gofmt.h"

namespace tkctl::prefix {

// Two blanks per level; nothing for level 0 or below.
std::string LevelToPrefix(int level);

class PrefixWriter {
 public:
  explicit PrefixWriter(std::FILE* out) : out_(out) {}

  // Formats the Go-style format with the arguments after the level's prefix, in one
  // write: a format of several lines gets the prefix only before its first. Write
  // errors are not reported.
  template <class... A>
  void Write(int level, utils::gofmt::CheckedFormat<A...> format, const A&... args) {
    WriteText(LevelToPrefix(level) + utils::gofmt::Sprintf(utils::gofmt::Runtime(format.text), args...));
  }

 private:
  void WriteText(const std::string& text);
  std::FILE* out_;
};

// A writer on `out` (the caller's stream, which must outlive the writer).
PrefixWriter NewPrefixWriter(std::FILE* out);

}  // namespace tkctl::prefix
