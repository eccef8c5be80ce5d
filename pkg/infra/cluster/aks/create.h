// Creating an AKS cluster on the older REST road: the blueprint is checked, the Azure cloud
// credential found, the cluster record of type "azure-aks" created with either the AKS
// parameters (JSON) or the text of a cluster file, and its provisioning started. The
// platform builds the cluster in Azure with the credential; nothing runs locally.
#pragma once

#include <string>

#include "pkg/infra/cluster/aks/params.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::cluster::aks {

// Exactly one of params (non-null) and config (non-empty) is the source of the settings.
// A failure after the record was created leaves it on the platform, unprovisioned; a
// warning then names the record to delete.
utils::Result<void> NewAKSCluster(log::Logger& logger, const config::Config& cfg, const std::string& name,
                                  const std::string& blueprint,
                                  const std::string& blueprint_version, const std::string& cloud_credentials,
                                  const AksParams* params, const std::string& project, const std::string& config);

}  // namespace tkctl::cluster::aks
