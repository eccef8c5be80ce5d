// External ids for the trust policy of an AWS role that the platform assumes.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::commands::credentials {

// Four groups of four lower-case hexadecimal digits joined by "-" (19 characters). The id
// guards the role against confused-deputy use, so it comes from the system's secure random
// source, never from a clock-seeded generator.
utils::Result<std::string> NewExternalID();

}  // namespace tkctl::commands::credentials
