// Add-on records on the signed REST transport: an ordinary add-on and the managed
// alert-manager add-on read, the managed one created, and an add-on published under a
// version's name and description.
#pragma once

#include <map>
#include <string>

#include "pkg/services/authprofile/http.h"
#include "proto/models/blueprint.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::addon {

// A new add-on with its name, labels, namespace and artifact type; the platform's record.
utils::Result<models::Addon> CreateAddon(const config::Config& cfg, const std::string& ns, const std::string& name,
                                         const std::string& project_id,
                                         const std::map<std::string, std::string>& labels,
                                         const std::string& artifact_type);

// The files of a version: by revision when one is given, else the named file; revision and
// file name are escaped in the query. With a writer, the body of a successful reply goes to
// it as it arrives (a file of any size) and the reply's body stays empty.
utils::Result<authprofile::Reply> DownloadAddon(const config::Config& cfg, const std::string& name,
                                                const std::string& revision, const std::string& file,
                                                const std::string& project_id,
                                                authprofile::BodyWriter writer = nullptr);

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
