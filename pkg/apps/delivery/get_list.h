// Get and list of the delivery kinds on the typed road: one record (by Get, or by Status
// for the kinds that report one) or the project's records, printed as JSON or YAML when the
// call's output flag was given, otherwise as the kind's table.
#pragma once

#include <cstddef>
#include <string>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::delivery {

// Get in the configured project (catalogs: the given one, empty meaning the configured).
// The blueprint, workload template and namespace gets replace a failure with their own
// texts ("failed to get blueprint: %s", ...).
utils::Result<void> AddonV3Get(const context::Call& run, const std::string& name);
utils::Result<void> BlueprintV3Get(const context::Call& run, const std::string& name);
utils::Result<void> NamespaceV3Get(const context::Call& run, const std::string& name);
utils::Result<void> WorkloadV3Get(const context::Call& run, const std::string& name);
utils::Result<void> WorkloadtemplateV3Get(const context::Call& run, const std::string& name);
utils::Result<void> CatalogV3Get(const context::Call& run, const std::string& name, const std::string& project);
// Container registries print with the plain JSON/YAML writer.
utils::Result<void> RepositoryV3Get(const context::Call& run, const std::string& name);
utils::Result<void> ContainerRegistryV3Get(const context::Call& run, const std::string& name);

// A window of a list: at most `limit` records (0: no limit) from `offset` on.
struct Window {
  long long limit = 0;
  long long offset = 0;
};
// What a windowed list printed: how many records, and how many the project holds as the
// reply counts them.
struct Listed {
  size_t shown = 0;
  long long count = 0;
};

// The configured project's records, unpaged (namespaces: the window asked for). Kinds whose list honours the output flag hand
// a bad value to the list printer, which reports it and succeeds.
utils::Result<void> AddonV3List(const context::Call& run);
utils::Result<void> BlueprintV3List(const context::Call& run);
// "failed to determine the project name" without a configured project, before any request.
utils::Result<Listed> NamespaceV3List(const context::Call& run, const Window& window);
utils::Result<void> WorkloadV3List(const context::Call& run);
utils::Result<void> WorkloadtemplateV3List(const context::Call& run);
utils::Result<void> CatalogV3List(const context::Call& run);
// Always a table.
utils::Result<void> RepositoryV3List(const context::Call& run);
utils::Result<void> ContainerRegistryV3List(const context::Call& run);

}  // namespace tkctl::delivery
