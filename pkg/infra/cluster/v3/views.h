// The table row of the current Cluster kind (see pkg/services/printer/view.h for how a kind
// declares its row): cells read from the typed record, and the ownership, which is seen
// from the current project, set beside each record by the listing.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::cluster {

std::string V3ClusterName(const types::hub::infrapb::Cluster& c);
// The status's creation time as "2006-01-02 15:04:05.999999999 +0000 UTC", the epoch when
// there is none.
std::string V3ClusterCreatedAt(const types::hub::infrapb::Cluster& c);
std::string V3ClusterType(const types::hub::infrapb::Cluster& c);
// The blueprint the cluster's configuration names: GKE clusters hold it apart from the others.
std::string getBlueprintName(const types::hub::infrapb::Cluster& c);
// "<condition> : <reason>" of a GKE cluster's common status, else the provision status.
std::string findClusterProvisionStatus(const types::hub::infrapb::Cluster& c);

inline constinit const printer::StaticViewRow kV3ClusterView{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&V3ClusterName>("name"),
      printer::RecordColumn<&V3ClusterCreatedAt>("created at"),
      {"ownership", "ownership"},
      printer::RecordColumn<&V3ClusterType>("type"),
      printer::RecordColumn<&getBlueprintName>("blueprint"),
      printer::RecordColumn<&findClusterProvisionStatus>("provision status"),
  }};
}};

}  // namespace tkctl::cluster
