// The blueprint's system add-ons, monitoring and namespace configuration between the hub
// DefaultAddons/NsConfig records and the stored blueprint (excluded system components, the
// Prometheus and secret store customisations, nsConfig) and snapshot ("System" components).
#pragma once

#include <optional>

#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "proto/types/hub/infrapb/blueprint.rec.h"

namespace tkctl::hub::storage::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

// Stored to hub; the snapshot, when given, is the source of the version-specific parts.
Result<std::optional<infrapb::MonitoringConfig>> toMonitoring(const config::Blueprint& b, const config::BlueprintSnapshot* s);
Result<std::optional<infrapb::DefaultAddons>> toDefaultAddons(const config::Blueprint& b, const config::BlueprintSnapshot* s);
std::optional<infrapb::NsConfig> toNsConfig(const config::BlueprintSnapshot& s);

// Hub to stored. A hub blueprint without default add-ons excludes every set.
void fromDefaultAddons(const infrapb::DefaultAddons* hub, config::Blueprint& b, common::liblog::Logger& log);
void fromMonitoring(const infrapb::MonitoringConfig* hub, config::PrometheusCustomization& out);
// "invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive".
Result<void> fromNsConfig(const infrapb::NsConfig* hub, config::NamespaceConfig& out);

}  // namespace tkctl::hub::storage::infra
