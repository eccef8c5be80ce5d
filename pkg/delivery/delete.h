// Typed deletes of a delivery object named on the command line or in a document: the name
// in the given project, or in the configuration's project when none is given.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::delivery {

utils::Result<void> BlueprintV3Delete(const cli::Command* cmd, const std::string& name);
utils::Result<void> BlueprintV3DeleteWithName(const cli::Command* cmd, const std::string& name,
                                              const std::string& project);
utils::Result<void> WorkloadtemplateV3Delete(const cli::Command* cmd, const std::string& name,
                                             const std::string& project);

}  // namespace tkctl::delivery
