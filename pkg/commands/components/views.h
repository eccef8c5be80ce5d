// The table rows of the add-on, blueprint and workload template commands on the REST road
// (see pkg/services/printer/view.h for how a kind declares its row), read from the records
// the platform answers. What a cell needs beyond its record (the ownership, seen from the
// current project) rides beside the record under the column's path.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pkg/commands/common.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "proto/models/blueprint.rec.h"
#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

namespace component_cells {

// Labels: empty for a record without labels, else the labels the user gave (an object, "{}"
// when only the platform's own were there).
inline std::string UserLabels(std::map<std::string, std::string> labels) {
  // The map is taken by value, so the filter works through the pointer on a copy and the record
  // keeps its labels. Null stands for "no labels at all", which keeps that case apart from a map
  // whose entries are all filtered out.
  return documents::FilterTovikLabels(labels.empty() ? nullptr : &labels);
}

inline std::string AddonName(const models::AddonFullSpec& a) { return a.AddonName; }
inline std::string AddonType(const models::AddonFullSpec& a) { return a.Type; }
inline std::string AddonNamespace(const models::AddonFullSpec& a) { return a.Namespace; }
inline std::string AddonModifiedAt(const models::AddonFullSpec& a) {
  // An add-on whose ModifiedAt is unset shows its creation time, so the column still has a time
  // for it.
  return TimeCell(a.ModifiedAt ? *a.ModifiedAt : a.CreatedAt);
}
inline std::string AddonLabels(const models::AddonFullSpec& a) { return UserLabels(a.Labels); }

// An add-on's versions: the snapshot references of a managed add-on, or its workload or
// task-set snapshots; the metadata of each.
inline const models::TovikMeta* VersionMeta(const printer::RecordItem& item) {
  // The item's record kind is tested in turn. A TovikMeta record is itself the metadata, while the
  // two snapshot kinds hold it as a member. The pointer refers into the record and must not
  // outlive it; null means the item is none of the three kinds.
  if (const auto* r = item.As<models::TovikMeta>()) return r;
  if (const auto* w = item.As<models::WorkloadSnapshot>()) return &w->TovikMeta;
  if (const auto* t = item.As<models::TaskSetSnapshot>()) return &t->TovikMeta;
  return nullptr;
}
inline std::string VersionName(const printer::RecordItem& item) {
  const auto* meta = VersionMeta(item);
  // An item of some other kind gives an empty cell instead of a null dereference.
  return meta != nullptr ? meta->DisplayName : "";
}
inline std::string VersionCreatedAt(const printer::RecordItem& item) {
  const auto* meta = VersionMeta(item);
  return meta != nullptr ? TimeCell(meta->CreatedAt) : "";
}
inline std::string VersionState(const printer::RecordItem& item) {
  // The state does not sit in the shared metadata for all three kinds, so VersionMeta cannot serve
  // here and the kinds are told apart again: a reference keeps it in a label, the snapshots in
  // their specs.
  if (const auto* r = item.As<models::TovikMeta>()) {
    auto it = r->Labels.find("corvane/versionType");
    // A missing label and an empty one both read "unknown"; any other value is shown as it stands.
    // The two snapshot kinds below get no such fallback, so an empty state there stays an empty
    // cell.
    return it == r->Labels.end() || it->second.empty() ? "unknown" : it->second;
  }
  if (const auto* w = item.As<models::WorkloadSnapshot>()) return w->WorkloadSnapshotSpec.VersionState;
  if (const auto* t = item.As<models::TaskSetSnapshot>()) return t->TaskSetSnapshotSpec.VersionState;
  return "";
}

inline std::string SnapshotName(const models::BlueprintSnapshot& v) { return v.TovikMeta.DisplayName; }
inline std::string SnapshotComponents(const models::BlueprintSnapshot& v) {
  std::vector<std::string> names;
  // Names keep the order of the snapshot's component list: components "a" and "b" give "a, b".
  for (const auto& c : v.BlueprintSnapshotSpec.Components) names.push_back(c.Name);
  return Join(names, ", ");
}
inline std::string SnapshotCreatedAt(const models::BlueprintSnapshot& v) { return TimeCell(v.TovikMeta.CreatedAt); }
inline std::string SnapshotEnabled(const models::BlueprintSnapshot& v) {
  return v.BlueprintSnapshotSpec.Enabled ? "true" : "false";
}
inline std::string SnapshotState(const models::BlueprintSnapshot& v) { return v.BlueprintSnapshotSpec.VersionState; }

inline std::string SummaryName(const models::BlueprintSummary& s) { return s.BlueprintName; }
inline std::string SummaryVersions(const models::BlueprintSummary& s) { return std::to_string(s.Snapshots.size()); }
inline std::string SummaryClusters(const models::BlueprintSummary& s) {
  size_t clusters = 0;
  // Clusters are added up per snapshot without removing duplicates, so one that is listed under
  // two snapshots counts twice. Snapshots with 2, 0 and 3 clusters give "5".
  for (const auto& snap : s.Snapshots) clusters += snap.Clusters.size();
  return std::to_string(clusters);
}
// Joined with line breaks, so each fleet value takes its own line inside the cell; the job table
// joins its fleet values with commas instead.
inline std::string SummaryFleets(const models::BlueprintSummary& s) { return Join(s.Fleets, "\n"); }
inline std::string SummaryRevision(const models::BlueprintSummary& s) {
  return std::to_string(s.LastPublishedRevision);
}
inline std::string SummaryAutoPublish(const models::BlueprintSummary& s) { return s.AutoPublish ? "true" : "false"; }
inline std::string SummaryModifiedAt(const models::BlueprintSummary& s) {
  // Same fallback as for add-ons: the creation time stands in while ModifiedAt is unset.
  return TimeCell(s.ModifiedAt ? *s.ModifiedAt : s.CreatedAt);
}
inline std::string SummaryType(const models::BlueprintSummary& s) {
  // Only the exact text "CustomBlueprint" reads as custom. Every other value, an empty one
  // included, is shown as golden.
  return s.Type == "CustomBlueprint" ? "custom" : "golden";
}

// Shared by the assigned and ready columns. The failed column builds its own list because it adds
// a reason to each name.
inline std::string ClusterNames(const std::vector<models::ClusterMeta>& clusters) {
  std::vector<std::string> names;
  for (const auto& c : clusters) names.push_back(c.ClusterName);
  return Join(names, ", ");
}
inline std::string JobBlueprint(const models::BlueprintFleetJob& j) { return j.BlueprintFleetJobSpec.BlueprintName; }
inline std::string JobVersion(const models::BlueprintFleetJob& j) { return j.BlueprintFleetJobSpec.SnapshotVersion; }
inline std::string JobFleetValues(const models::BlueprintFleetJob& j) {
  return Join(j.BlueprintFleetJobSpec.FleetValues, ", ");
}
inline std::string JobID(const models::BlueprintFleetJob& j) {
  // The job's revision number serves as its id in the table.
  return std::to_string(j.BlueprintFleetJobSpec.Revision);
}
inline std::string JobAssigned(const models::BlueprintFleetJob& j) {
  return ClusterNames(j.BlueprintFleetJobStatus.AssignedClusters);
}
inline std::string JobReady(const models::BlueprintFleetJob& j) {
  return ClusterNames(j.BlueprintFleetJobStatus.ReadyClusters);
}
inline std::string JobFailed(const models::BlueprintFleetJob& j) {
  // Each failed cluster carries its reason, with "N/A" for an empty one: c1 without a reason and
  // c2 with "timeout" give "c1 (Failure Reason: N/A), c2 (Failure Reason: timeout)".
  std::vector<std::string> failed;
  for (const auto& c : j.BlueprintFleetJobStatus.FailedClusters)
    failed.push_back(
        utils::gofmt::Sprintf("%s (Failure Reason: %s)", c.ClusterName, c.Reason.empty() ? "N/A" : c.Reason));
  return Join(failed, ", ");
}

// The table shows the display name, whereas the share command sends the record's Name; the two
// fields need not be equal.
inline std::string TemplateName(const models::WorkloadTemplate& t) { return t.TovikMeta.DisplayName; }
inline std::string TemplateArtifactType(const models::WorkloadTemplate& t) {
  return t.WorkloadTemplateSpec.ArtifactType;
}
inline std::string TemplateFiles(const models::WorkloadTemplate& t) {
  std::vector<std::string> files;
  // One file name a line within the cell, in the order of the spec.
  for (const auto& f : t.WorkloadTemplateSpec.ArtifactFiles) files.push_back(f.Name);
  return Join(files, "\n");
}
inline std::string TemplateRepository(const models::WorkloadTemplate& t) {
  return t.WorkloadTemplateSpec.RepositoryRef;
}
inline std::string TemplateCreatedAt(const models::WorkloadTemplate& t) { return TimeCell(t.TovikMeta.CreatedAt); }
inline std::string TemplateModifiedAt(const models::WorkloadTemplate& t) {
  // Unlike the add-on and blueprint cells, an unset modification time leaves this cell empty. The
  // creation time has a column of its own in the same row, so nothing is lost.
  return t.TovikMeta.ModifiedAt ? TimeCell(*t.TovikMeta.ModifiedAt) : "";
}

}  // namespace component_cells

// `get addon --label`: the add-ons that carry every label asked for.
inline constinit const printer::StaticViewRow kAddonLabelRow{[] {
  // The static object is given a function that builds the row, not the row itself. That is what
  // lets it be constinit: it is ready before any dynamic initialization, so its use does not
  // depend on the order in which source files are initialized. The rows below follow the same
  // pattern.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::AddonName>("name"),
      printer::RecordColumn<&component_cells::AddonType>("type"),
      printer::RecordColumn<&component_cells::AddonNamespace>("Namespace"),
      printer::RecordColumn<&component_cells::AddonLabels>("labels"),
  }};
}};

// `get addon`: every add-on of the project (its type as the label of its subtype).
inline constinit const printer::StaticViewRow kAddonListRow{[] {
  // The ownership column has no cell function. It reads the value stored beside the record under
  // the path "ownership", so the code that adds a row has to supply that key.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::AddonName>("name"),
      printer::RecordColumn<&component_cells::AddonType>("type"),
      printer::RecordColumn<&component_cells::AddonModifiedAt>("modified at"),
      printer::RecordColumn<&component_cells::AddonNamespace>("namespace"),
      {"ownership", "ownership"},
      printer::RecordColumn<&component_cells::AddonLabels>("labels"),
  }};
}};

// `get addon <name>`: its versions, of whichever of the three records.
inline constinit const printer::StaticViewRow kAddonVersionRow{[] {
  // These columns take functions over the whole RecordItem, because RecordColumn is used with
  // functions bound to one record type and this row has to accept three.
  return printer::ViewRow{{
      {"version name", {}, nullptr, &component_cells::VersionName},
      {"created at", {}, nullptr, &component_cells::VersionCreatedAt},
      {"version state", {}, nullptr, &component_cells::VersionState},
  }};
}};

// `get blueprint <name>`: its versions.
inline constinit const printer::StaticViewRow kBlueprintVersionRow{[] {
  // Every column here reads a BlueprintSnapshot, so rows need nothing beside the record.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::SnapshotName>("blueprint version name"),
      printer::RecordColumn<&component_cells::SnapshotComponents>("components"),
      printer::RecordColumn<&component_cells::SnapshotCreatedAt>("created at"),
      printer::RecordColumn<&component_cells::SnapshotEnabled>("enabled"),
      printer::RecordColumn<&component_cells::SnapshotState>("version state"),
  }};
}};

// `get blueprint`: a summary of each blueprint of the project.
inline constinit const printer::StaticViewRow kBlueprintSummaryRow{[] {
  // Ownership again comes from beside the record; the other columns are worked out from the
  // summary alone. Versions and clusters are counts, not lists.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::SummaryName>("name"),
      printer::RecordColumn<&component_cells::SummaryVersions>("versions"),
      printer::RecordColumn<&component_cells::SummaryClusters>("clusters"),
      printer::RecordColumn<&component_cells::SummaryFleets>("fleet values"),
      printer::RecordColumn<&component_cells::SummaryRevision>("latest published revision"),
      printer::RecordColumn<&component_cells::SummaryAutoPublish>("auto publish"),
      printer::RecordColumn<&component_cells::SummaryModifiedAt>("modified at"),
      {"ownership", "ownership"},
      printer::RecordColumn<&component_cells::SummaryType>("type"),
  }};
}};

// `status blueprint`: the fleet-publish jobs of a blueprint.
inline constinit const printer::StaticViewRow kBlueprintJobRow{[] {
  // The status command adds bare jobs with no side values. A column that reads from a path could
  // not be added here without changing that command as well.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::JobBlueprint>("Blueprint"),
      printer::RecordColumn<&component_cells::JobVersion>("Version"),
      printer::RecordColumn<&component_cells::JobFleetValues>("Fleet Values"),
      printer::RecordColumn<&component_cells::JobID>("Job ID"),
      printer::RecordColumn<&component_cells::JobAssigned>("Assigned Clusters"),
      printer::RecordColumn<&component_cells::JobReady>("Ready Clusters"),
      printer::RecordColumn<&component_cells::JobFailed>("Failed Clusters"),
  }};
}};

// `get workloadtemplate`: one template or all of them.
inline constinit const printer::StaticViewRow kWorkloadTemplateRow{[] {
  // The first string of the last two columns is the heading, the second the path.
  // GetWorkloadTemplateOptions::Run stores its values under "ownership" and "details", and a key
  // renamed in one place must be renamed in the other.
  return printer::ViewRow{{
      printer::RecordColumn<&component_cells::TemplateName>("Workload Template name"),
      printer::RecordColumn<&component_cells::TemplateArtifactType>("Artifact Type"),
      printer::RecordColumn<&component_cells::TemplateFiles>("Artifact Files"),
      printer::RecordColumn<&component_cells::TemplateRepository>("Repository"),
      printer::RecordColumn<&component_cells::TemplateCreatedAt>("Created At"),
      printer::RecordColumn<&component_cells::TemplateModifiedAt>("Modified At"),
      {"Ownership", "ownership"},
      {"Ownership details", "details"},
  }};
}};

}  // namespace tkctl::commands
