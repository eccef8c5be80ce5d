// Finding the cloud credentials of a project on the older REST road (the platform's
// "providers"): listed page by page and found by name or numeric id. The cluster calls
// that create a cluster with a credential find it here; creating, updating and sharing
// credentials is pkg/infra/cloudprovider's, which builds on these.
#pragma once

#include <string>
#include <vector>

#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

// Each request is signed with the configuration's app profile.
// A page needs a limit above 0 and an offset of 0 or more.
utils::Result<models::CloudProviderList> ListCloudProviders(const config::Config& cfg, int limit, int offset,
                                                            const std::string& project_id);
utils::Result<models::CloudProviderList> ListCloudProvidersByName(const config::Config& cfg, int limit, int offset,
                                                                  const std::string& project_id,
                                                                  const std::string& name);
// Every record, 1000 at a time, in the platform's order; a failed page fails the whole list.
utils::Result<std::vector<models::CloudProvider>> ListAllCloudProviders(const config::Config& cfg,
                                                                        const std::string& project_id);
utils::Result<std::vector<models::CloudProvider>> ListAllCloudProvidersByName(const config::Config& cfg,
                                                                              const std::string& project_id,
                                                                              const std::string& name);
// The credential whose name equals the name byte for byte: "cloud provider %s does not exist".
utils::Result<models::CloudProvider> GetCloudProvider(const config::Config& cfg, const std::string& name,
                                                      const std::string& project_id);
// The credential with this numeric id; an empty record when none has it or the listing fails.
models::CloudProvider GetCloudProviderbyID(const config::Config& cfg, long long id, const std::string& project_id);

}  // namespace tkctl::cluster
