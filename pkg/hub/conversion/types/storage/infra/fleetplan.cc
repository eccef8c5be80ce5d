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
  // 1-2: merged into the hub object itself; the stored name, id and maps are not read.
  if (auto r = ReadJsonMerge(infrapb::FleetPlan::kTable, &hub, s.config); !r) {
    Log().Info("Error while converting config  to hub view", {{"error", r.error().Text()}});
    return r;
  }
  // 3-4
  auto& md = *hub.metadata.get();
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  // 5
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
  // 1
  Log().Debug("This is src", {{"src", hub.kind + "/" + md.name}});
  // 3
  auto config = record::MarshalJSON(infrapb::FleetPlan::kTable, &hub);
  if (!config) {
    Log().Info("Error while converting src to config", {{"error", config.error().Text()}});
    return std::unexpected(config.error());
  }
  // 4: a new record in place of the old one.
  fleetplan::FleetPlanData s;
  MetaFromHub(md, s.metadata);
  s.metadata.ID = md.id;
  s.metadata.requestMeta.projectID = ProjectIDNumber(md.projectID);
  s.config = std::move(*config);
  *w.Object = std::move(s);
  return {};
}

}  // namespace tkctl::hub::storage::infra
