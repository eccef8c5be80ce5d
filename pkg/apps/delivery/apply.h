// Apply of a delivery resource file on the typed road, and the re-apply by name of add-ons
// and blueprints (the record as the platform holds it, sent back unchanged).
#pragma once

#include <string>
#include <vector>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::hub {
class Hub;
}

namespace tkctl::delivery {

// From the file when the path is not empty; otherwise the record named by the first
// argument, fetched in the configured project and applied again. Nothing is done for an
// empty first argument.
utils::Result<void> AddonV3Apply(const context::Call& run, const std::vector<std::string>& args, const std::string& path);
utils::Result<void> BlueprintV3Apply(const context::Call& run, const std::vector<std::string>& args,
                                     const std::string& path);

utils::Result<void> WorkloadtemplateV3Apply(const context::Call& run, const std::string& path);
utils::Result<void> RepositoryV3Apply(const context::Call& run, const std::string& path);
utils::Result<void> ContainerRegistryV3Apply(const context::Call& run, const std::string& path);
// Catalogs and overrides are sent with a plain request context.
utils::Result<void> CatalogV3Apply(const context::Call& run, const std::string& path);
utils::Result<void> ClusterOverrideV3Apply(const context::Call& run, const std::string& path);
// The apply of one decoded override of any of the three kinds; a refused cluster-quota
// override also has its error written on a line of its own to the call's output.
utils::Result<void> ApplyClusterOverrideV3(const context::Call& run, const hub::Hub& object);

}  // namespace tkctl::delivery
