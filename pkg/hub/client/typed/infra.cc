#include "pkg/hub/client/typed/infra.h"

namespace tkctl::hub::client::typed {

ClusterClient NewClusterClient(std::shared_ptr<dynamic::Client> dynamic) {
  return ClusterClient(std::move(dynamic), "infra.plexora/v3", "Cluster");
}

}  // namespace tkctl::hub::client::typed
