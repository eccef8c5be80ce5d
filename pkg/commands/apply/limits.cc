#include "pkg/commands/apply/limits.h"

#include <charconv>
#include <string_view>

#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::apply {

utils::Result<size_t> ByteLimit(const utils::Environment& env, const char* variable, size_t default_bytes) {
  const std::string set = env.Get(variable);
  if (set.empty()) return default_bytes;
  const std::string_view text(set);
  size_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0)
    return utils::Fail(utils::gofmt::Sprintf("%s: not a number of bytes: %q", variable, text));
  return value;
}

utils::Result<std::string> ReadResourceFile(log::Logger& logger, const utils::Environment& env, const std::string& path) {
  auto limit = ByteLimit(env, kMaxFileBytesVariable, documents::kDefaultMaxResourceFileBytes);
  if (!limit) return std::unexpected(limit.error());
  return documents::ReadYAMLFileContents(logger, path, *limit);
}

}  // namespace tkctl::commands::apply
