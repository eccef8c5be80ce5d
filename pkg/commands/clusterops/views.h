// The table rows of the cluster overrides, gateways and locations on the REST road (see
// pkg/services/printer/view.h for how a kind declares its row). Overrides and locations are
// read from their records, an override's ownership (seen from the current project) riding
// beside it, and so are gateways.
#pragma once

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/services/printer/view.h"
#include "proto/models/edge.rec.h"
#include "proto/models/namespace.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::commands::clusterops {

namespace view_cells {

inline std::string OverrideName(const models::OverrideSummary& o) { return o.Name; }
inline std::string OverrideClusterSelector(const models::OverrideSummary& o) {
  return o.ClusterOverrideSpec.ClusterSelector;
}
inline std::string OverrideResourceSelector(const models::OverrideSummary& o) {
  return o.ClusterOverrideSpec.ResourceSelector;
}
inline std::string OverrideType(const models::OverrideSummary& o) { return o.ClusterOverrideSpec.Type; }
inline std::string OverrideArtifactType(const models::OverrideSummary& o) {
  return o.ClusterOverrideSpec.ArtifactType.empty() ? "Helm" : "Yaml";
}
inline std::string OverrideValues(const models::OverrideSummary& o) { return o.ClusterOverrideSpec.OverrideValues; }

inline std::string GatewayID(const types::infra::v2::Gateway& g) { return g.metadata.ID; }
inline std::string GatewayName(const types::infra::v2::Gateway& g) { return g.metadata.name; }
inline std::string GatewayType(const types::infra::v2::Gateway& g) { return g.spec.gatewayType; }
// The creation time in the Unix date layout; the zero time when there is none.
inline std::string GatewayCreatedAt(const types::infra::v2::Gateway& g) {
  return datecell::UnixDate(g.metadata.createdAt);
}

inline std::string LocationName(const models::Location& l) { return l.Name; }
inline std::string LocationModifiedAt(const models::Location& l) { return datecell::UnixDate(l.ModifiedAt); }

}  // namespace view_cells

// `get cluster-override <name>`: one override, with its values.
inline constinit const printer::StaticViewRow kOverrideDetailRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::OverrideName>("Override name"),
      printer::RecordColumn<&view_cells::OverrideClusterSelector>("Cluster Selector"),
      printer::RecordColumn<&view_cells::OverrideResourceSelector>("Resource Selector"),
      printer::RecordColumn<&view_cells::OverrideType>("Type"),
      printer::RecordColumn<&view_cells::OverrideArtifactType>("Artifact Type"),
      printer::RecordColumn<&view_cells::OverrideValues>("Override Values"),
      {"Ownership", "ownership"},
  }};
}};

// A listing of overrides: the same columns, with the values left empty.
inline constinit const printer::StaticViewRow kOverrideListRow{[] {
  printer::ViewRow row = kOverrideDetailRow;
  for (auto& column : row.columns)
    if (column.heading == "Override Values") column.record_cell = nullptr;
  return row;
}};

inline constinit const printer::StaticViewRow kGatewayRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::GatewayID>("GatewayId"),
      printer::RecordColumn<&view_cells::GatewayName>("Name"),
      printer::RecordColumn<&view_cells::GatewayType>("Gateway_Type"),
      printer::RecordColumn<&view_cells::GatewayCreatedAt>("Created At"),
  }};
}};

inline constinit const printer::StaticViewRow kLocationRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::LocationName>("name"),
      printer::RecordColumn<&view_cells::LocationModifiedAt>("modified at"),
  }};
}};

}  // namespace tkctl::commands::clusterops
