// SetVersion of the run records that keep the engine's version number. ExecutionContext keeps a
// version too, but the engine never sets it through this operation, so it has none.
#pragma once

#include <cstdint>

#include "proto/engine/types/v1/triggerevent.rec.h"
#include "proto/engine/types/v1/triggerschedule.rec.h"
#include "proto/engine/types/v1/workflowrun.rec.h"

namespace tkctl::engine::types::v1 {

// Stores `version` in the record's version field; nothing else changes.
inline void SetVersion(ActivityRun& r, uint32_t version) { r.version = version; }
inline void SetVersion(WorkflowRun& r, uint32_t version) { r.version = version; }
inline void SetVersion(TriggerEvent& r, uint32_t version) { r.version = version; }
inline void SetVersion(TriggerSchedule& r, uint32_t version) { r.version = version; }

}  // namespace tkctl::engine::types::v1
