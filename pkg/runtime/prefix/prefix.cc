/*
 * Builds level indents and writes finished text by its length, so an embedded zero byte does not
 * cut it short.
 */
#include "pkg/runtime/prefix/prefix.h"

namespace tkctl::prefix {

std::string LevelToPrefix(int level) {
  std::string out;
  for (int i = 0; i < level; ++i) out += "  ";
  return out;
}

void PrefixWriter::WriteText(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

PrefixWriter NewPrefixWriter(std::FILE* out) { return PrefixWriter(out); }

}  // namespace tkctl::prefix
