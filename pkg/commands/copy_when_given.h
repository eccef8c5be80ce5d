// The options whose flag values wait in fields of their own (switches and counts that must not
// overwrite a record unless asked) copy them into the record through one setter.
#pragma once

#include <string_view>

#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

// A setter that copies a value into the record's field only when its flag was given, so an
// unset flag leaves the record as it was:
//   auto given = CopyWhenGiven(cmd.Flags());
//   given("min-count", pool.min_count, minCount);
inline auto CopyWhenGiven(const cli::FlagSet& flags) {
  return [&flags](std::string_view flag, auto& field, const auto& value) {
    if (flags.Changed(flag)) field = value;
  };
}

}  // namespace tkctl::commands
