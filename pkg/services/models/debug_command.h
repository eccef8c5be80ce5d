// The records of a debug command the platform runs on a cluster, in the forms its callers
// send and read, so that they need not parse the generated user family that declares them
// (some 3 CPU-seconds of every unit that includes it).
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::models {

// The JSON form of the request record {"command": ..., "context": ...}.
utils::Result<std::string> DebugCommandRequestJSON(const std::string& command, const std::string& context);

// The output a reply's response record carries; the record reader's error when the reply is
// not one.
utils::Result<std::string> DebugCommandOutput(std::string_view reply);

}  // namespace tkctl::models
