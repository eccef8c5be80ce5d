// Building remote shell commands from values: every value spliced into a command is
// single-quoted here, and values that name things on the node (host names, interfaces,
// versions, proxies) are checked against a narrow character set before they are used.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::ssh {

// The value as one single-quoted shell word: the remote shell passes it through unchanged,
// whatever quotes, dollar signs, semicolons or line breaks it holds.
std::string Quote(std::string_view value);

// Fails with "<what> holds characters that are not allowed: <value quoted>" when the value has
// anything but letters, digits and . _ - : / @ + = , % [ ] (the characters of host names,
// addresses, URLs of proxies and version texts).
utils::Result<void> CheckSafe(std::string_view what, std::string_view value);

}  // namespace tkctl::ssh
