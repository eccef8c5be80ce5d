// The AWS regions that cluster commands accept: a fixed table from a region key of the
// form aws/<region code> to its display name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::models {

// All 21 entries, keyed by "aws/<region code>".
const std::map<std::string, std::string, std::less<>>& AWSRegions();

// The display name of a region key; "region <key> does not exist" when the key is not
// in the table (a bare region code without the aws/ prefix is not a key).
utils::Result<std::string> AWSRegionName(std::string_view key);

}  // namespace tkctl::models
