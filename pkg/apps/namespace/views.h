// The table rows of namespaces on the REST road (see pkg/services/printer/view.h for how a kind
// declares its row), read from the typed record: the row of a namespace shown alone, with its
// labels and annotations, and the row of each namespace of a listing, where those stay empty.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/models/namespace.rec.h"

namespace tkctl::namespace_ {

namespace view_cells {
std::string Name(const models::Namespace& ns);
std::string Type(const models::Namespace& ns);
// The creation time in the Unix date layout.
std::string CreatedAt(const models::Namespace& ns);
std::string DeployedClusters(const models::Namespace& ns);
std::string UnmanagedSyncOnClusters(const models::Namespace& ns);
std::string ID(const models::Namespace& ns);
// "[k:v, ...]" in key order.
std::string Labels(const models::Namespace& ns);
std::string Annotations(const models::Namespace& ns);
std::string PublishPending(const models::Namespace& ns);
std::string AssignedClusters(const models::Namespace& ns);
std::string FailedClusters(const models::Namespace& ns);
}  // namespace view_cells

inline constinit const printer::StaticViewRow kNamespaceDetailRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::Name>("Name"),
      printer::RecordColumn<&view_cells::Type>("Type"),
      printer::RecordColumn<&view_cells::CreatedAt>("CreatedAt"),
      printer::RecordColumn<&view_cells::DeployedClusters>("DeployedClusters"),
      printer::RecordColumn<&view_cells::UnmanagedSyncOnClusters>("SYNCED IN UNMANAGED MODE ON CLUSTERS"),
      printer::RecordColumn<&view_cells::ID>("ID"),
      printer::RecordColumn<&view_cells::Labels>("Labels"),
      printer::RecordColumn<&view_cells::Annotations>("Annotations"),
  }};
}};

// The same columns, with labels and annotations left empty.
inline constinit const printer::StaticViewRow kNamespaceListRow{[] {
  printer::ViewRow row = kNamespaceDetailRow;
  for (auto& column : row.columns)
    if (column.heading == "Labels" || column.heading == "Annotations") column.record_cell = nullptr;
  return row;
}};

// `status ns`: where a namespace is published, and whether a publish is pending.
inline constinit const printer::StaticViewRow kNamespaceStatusRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::Name>("Name"),
      printer::RecordColumn<&view_cells::Type>("Type"),
      printer::RecordColumn<&view_cells::PublishPending>("PublishPending"),
      printer::RecordColumn<&view_cells::AssignedClusters>("AssignedClusters"),
      printer::RecordColumn<&view_cells::DeployedClusters>("DeployedClusters"),
      printer::RecordColumn<&view_cells::FailedClusters>("FailedClusters"),
  }};
}};

}  // namespace tkctl::namespace_
