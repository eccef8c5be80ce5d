// The typed clients of the infra group (infra.plexora/v3): the group client and, so far, the
// Cluster kind client (Get, List, Apply, Delete, Status and its sub-endpoint client).
#pragma once

#include <memory>
#include <string>

#include "pkg/hub/client/typed/group_client.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/hub/client/typed/kind.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"

namespace tkctl::hub::client::typed {

using ClusterClient = KindClient<hub::infra::Cluster, hub::infra::ClusterList, kStatus | kExtApi, ClusterExtClient>;

ClusterClient NewClusterClient(std::shared_ptr<dynamic::Client> dynamic);

class InfraClient : public GroupClient {
 public:
  InfraClient(std::shared_ptr<dynamic::Client> dynamic, std::string api_version)
      : GroupClient(dynamic, std::move(api_version)), cluster_(NewClusterClient(dynamic)) {}
  const ClusterClient& Cluster() const { return cluster_; }

 private:
  ClusterClient cluster_;
};

}  // namespace tkctl::hub::client::typed
