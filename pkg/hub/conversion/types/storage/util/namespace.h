// Namespace names as a project's sync exclusion list holds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"

namespace tkctl::hub::storage::util {

// Whether the name is one or more lower-case letters, digits and '-', beginning and ending with a
// letter or digit (no length limit here). False comes with the error naming it.
utils::Result<bool> IsNamespaceNameValid(std::string_view name);

// Each name in order: longer than 45 bytes, then the pattern above; the first failing name ends
// the check. An empty list is valid.
utils::Result<bool> IsValidNsExclusionList(const std::vector<std::string>& names);

}  // namespace tkctl::hub::storage::util
