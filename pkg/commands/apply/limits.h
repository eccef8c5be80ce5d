// The limits of apply and delete on what they read and render: the largest resource file
// and the largest rendered text. Each default lives with the code that enforces it
// (documents::kDefaultMaxResourceFileBytes, templates::kDefaultMaxOutputBytes); the
// environment can set another value, in bytes.
#pragma once

#include <cstddef>
#include <string>

#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::apply {

inline constexpr char kMaxFileBytesVariable[] = "TKCTL_MAX_FILE_BYTES";
inline constexpr char kMaxTemplateOutputBytesVariable[] = "TKCTL_MAX_TEMPLATE_OUTPUT_BYTES";

// The variable's value when it is set and not empty, else the default. A value that is
// not a positive decimal number of bytes is an error naming the variable.
utils::Result<size_t> ByteLimit(const utils::Environment& env, const char* variable, size_t default_bytes);

// The resource file of `apply -f` and `delete -f`, read within the file-size limit.
utils::Result<std::string> ReadResourceFile(log::Logger& logger, const utils::Environment& env, const std::string& path);

}  // namespace tkctl::commands::apply
