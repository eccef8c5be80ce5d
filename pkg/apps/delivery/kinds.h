// The kind client of each delivery kind on the typed client, as one callable per kind, so
// that the get, list and delete roads pick their kind the same way.
#pragma once

#include "pkg/hub/client/typed/client.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "pkg/hub/client/typed/infra.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"

namespace tkctl::delivery::kinds {

namespace typed = hub::client::typed;

inline constexpr auto Addons = [](const typed::Client& c) { return c.InfraV3().Addon(); };
inline constexpr auto Blueprints = [](const typed::Client& c) { return c.InfraV3().Blueprint(); };
inline constexpr auto Namespaces = [](const typed::Client& c) { return c.InfraV3().Namespace(); };
inline constexpr auto Workloads = [](const typed::Client& c) { return c.AppsV3().Workload(); };
inline constexpr auto Templates = [](const typed::Client& c) { return c.AppsV3().WorkloadTemplate(); };
inline constexpr auto Catalogs = [](const typed::Client& c) { return c.AppsV3().Catalog(); };
inline constexpr auto Repositories = [](const typed::Client& c) { return c.IntegrationsV3().Repository(); };
inline constexpr auto Registries = [](const typed::Client& c) { return c.IntegrationsV3().ContainerRegistry(); };

}  // namespace tkctl::delivery::kinds
