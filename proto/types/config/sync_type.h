// The JSON reader of SyncType. Unlike the other enumerations of the config records, which
// read an unknown name as their zero value, a namespace's sync type must be one of its two
// names: anything else is refused, so that a typo never silently turns an unmanaged
// namespace into a managed one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "utils/error.h"

namespace tkctl::types::config {

inline constexpr std::string_view kSyncTypeError =
    "invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive";

// Reads one JSON value, given as its bytes exactly as they stand in the document, into
// `target`: the bytes between the first and the last (a quoted string's content, not
// unescaped), trimmed of white space, compared with "Managed" (0) and "Unmanaged" (1)
// regardless of case; an empty name is Managed. Anything else fails with kSyncTypeError and
// leaves `target` as it was. No input at all (nullopt) leaves `target` unchanged.
utils::Result<void> ReadSyncTypeJSON(std::optional<std::string_view> raw, int32_t& target);

}  // namespace tkctl::types::config
