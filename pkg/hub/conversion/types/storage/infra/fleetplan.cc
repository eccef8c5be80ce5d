// FleetPlan <-> the stored FleetPlan: the stored record keeps the whole hub object as its JSON
// text in `config` and the job status as JSON text in `status`. Read failures and write failures
// are returned (and logged); the spec, whose hooks may carry credentials, is never logged.
#include <string>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "proto/types/fleetplan/fleetplan.rec.h"

namespace tkctl::hub::storage::infra {

Result<void> fleetPlanConvertor::To(infrapb::FleetPlan& hub, StorageFleetPlan& w) {
  const fleetplan::FleetPlanData& s = *w.Object;
  // The stored config merged into the hub object itself; the stored name, id and maps are not read.
  if (auto r = ReadJsonMerge(infrapb::FleetPlan::kTable, &hub, s.config); !r) {
    Log().Info("Error while converting config  to hub view", {{"error", r.error().Text()}});
    return r;
  }
  // The last change and the project from the stored metadata.
  auto& md = *hub.metadata.get();
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  // The job status, when the stored record has one.
  if (s.status.empty()) {
    hub.status.reset();
    return {};
  }
  if (auto r = ReadJsonMerge(infrapb::FleetPlanJobStatus::kTable, &hub.status.emplace(), s.status); !r) {
    Log().Error("Error while converting status to hub view", {{"error", r.error().Text()}});
    return r;
  }
  return {};
}

Result<void> fleetPlanConvertor::From(const infrapb::FleetPlan& hub, StorageFleetPlan& w) {
  const auto& md = *hub.metadata;
  Log().Debug("This is src", {{"src", hub.kind + "/" + md.name}});
  // The whole hub object as the stored config.
  auto config = record::MarshalJSON(infrapb::FleetPlan::kTable, &hub);
  if (!config) {
    Log().Info("Error while converting src to config", {{"error", config.error().Text()}});
    return std::unexpected(config.error());
  }
  // A new record in place of the old one.
  fleetplan::FleetPlanData s;
  MetaFromHub(md, s.metadata);
  s.metadata.ID = md.id;
  s.metadata.requestMeta.projectID = ProjectIDNumber(md.projectID);
  s.config = std::move(*config);
  *w.Object = std::move(s);
  return {};
}

}  // namespace tkctl::hub::storage::infra
