// The platform's locations (metros), where clusters can be placed: listed whole and found by
// exact name, so that cluster creation can refuse a location that does not exist before
// anything is created.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::location {

// The locations of one reply and their number. The request carries no paging: limit and
// offset are only checked ("provided limit (%d) or offset (%d) cannot be negative"). The
// requests are signed with the configuration's profile.
utils::Result<std::pair<std::vector<models::Location>, int>> ListLocation(const config::Config& cfg, int limit, int offset);
utils::Result<std::vector<models::Location>> ListAllLocation(const config::Config& cfg);
// The location whose name equals the name exactly; ResourceNotFound of type "location".
utils::Result<models::Location> GetLocation(const config::Config& cfg, const std::string& name);

}  // namespace tkctl::location
