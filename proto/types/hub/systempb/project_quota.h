// The Project kind's quota reader: every member of a ProjectResourceQuota may be written as text
// or as a JSON number, and must be a Kubernetes resource quantity.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::types::hub::systempb {

// Whether the text is a Kubernetes resource quantity: an optional sign, digits with at most one
// decimal point, then nothing, a binary suffix (Ki .. Ei), a decimal suffix (n u m k M G T P E)
// or an exponent (e/E and a signed integer); no blanks.
bool IsQuantity(std::string_view text);

// One member's raw JSON value checked and turned into the text to store: a string as it is,
// any other value formatted as "%f" would (six decimals); "invalid input value/unit provided
// for <name>" when the text is no quantity.
utils::Result<std::string> validateAndParseQuotaInput(std::string_view raw_value, std::string_view name);

}  // namespace tkctl::types::hub::systempb
