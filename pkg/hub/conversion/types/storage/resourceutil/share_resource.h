// The hub sharing record built from a stored share mode and the ids of the projects an object is
// shared with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::resourceutil {

// ALL: enabled, one project "*". CUSTOM: enabled, one entry per listed id (hash-id texts) other
// than the owner's; none listed makes it disabled. None for any other mode, or when the result
// would be disabled without projects.
std::optional<::tkctl::types::hub::commonpb::SharingSpec> ToSharing(::tkctl::types::config::ShareMode mode,
                                                                    int64_t owner,
                                                                    const std::vector<std::string>& projects);

}  // namespace tkctl::hub::storage::resourceutil
