// The upgrade insights of an EKS cluster, from the Cluster kind's sub-endpoints on the typed
// road: the list of insights and one insight's details, printed as the platform sent them.
#pragma once

#include <ostream>
#include <string>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::eksupgradeinsights {

// The configuration's typed client; debug switches its request trace on.
utils::Result<void> GetInsights(const config::Config& cfg, bool debug, const std::string& project, const std::string& cluster,
                                std::ostream& out);
utils::Result<void> GetInsightDetails(const config::Config& cfg, bool debug, const std::string& project, const std::string& cluster,
                                      const std::string& insight_id, std::ostream& out);

}  // namespace tkctl::eksupgradeinsights
