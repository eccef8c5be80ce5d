// Add-on records on the signed REST transport: an ordinary add-on and the managed
// alert-manager add-on read, the managed one created, and an add-on published under a
// version's name and description.
#pragma once

#include <string>

#include "proto/models/blueprint.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::addon {

// A reply that does not read as an add-on is the CrudErr of operation "GetAddons".
utils::Result<models::Addon> GetAddon(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id);
utils::Result<models::ManagedAddon> GetManagedAddon(const config::Config& cfg, const std::string& name,
                                                    const std::string& project_id);
// A managed add-on of type "Alertmanager".
utils::Result<models::ManagedAddon> CreateManagedAddon(const config::Config& cfg, const std::string& name,
                                                       const std::string& project_id);
// The reply text.
utils::Result<std::string> PublishAddon(const config::Config& cfg, const std::string& name,
                                        const std::string& display_name, const std::string& description,
                                        const std::string& project_id);

}  // namespace tkctl::addon
