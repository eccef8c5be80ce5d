// The upgrade insights of an EKS cluster, from the Cluster kind's sub-endpoints on the typed
// road: the list of insights and one insight's details, printed as the platform sent them.
#pragma once

#include <ostream>
#include <string>

#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::eksupgradeinsights {

utils::Result<void> GetInsights(const cli::Command& cmd, const std::string& project, const std::string& cluster,
                                std::ostream& out);
utils::Result<void> GetInsightDetails(const cli::Command& cmd, const std::string& project, const std::string& cluster,
                                      const std::string& insight_id, std::ostream& out);

}  // namespace tkctl::eksupgradeinsights
