#include "pkg/infra/nodepool/nodepool.h"

#include "pkg/infra/nodegroup/nodegroup.h"

namespace tkctl::nodepool {

utils::Result<void> UpgradeNodepool(const std::string& project_id, const std::string& cluster, const std::string& pool,
                                    const std::string& version, bool image_update, bool retry, log::Logger& logger,
                                    const config::Config& cfg) {
  return nodegroup::UpgradeGroupOrPool(project_id, cluster, pool, version, image_update, "", retry, false, false, logger,
                                       cfg);
}

}  // namespace tkctl::nodepool
