// Typed deletes of the delivery kinds by name: a fresh typed client per call, the kind's
// DELETE in the given project (empty: the configured project name). Nothing is printed.
#pragma once

#include <string>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::delivery {

// In the configured project.
utils::Result<void> BlueprintV3Delete(const context::Call& run, const std::string& name);
utils::Result<void> ContainerRegistryV3Delete(const context::Call& run, const std::string& name);

// In the given project, else the configured one.
utils::Result<void> WorkloadtemplateV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project);
utils::Result<void> RepositoryV3Delete(const context::Call& run, const std::string& name, const std::string& project);
utils::Result<void> CatalogV3Delete(const context::Call& run, const std::string& name, const std::string& project);

}  // namespace tkctl::delivery
