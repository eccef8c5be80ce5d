// Schedules (timed deploy, destroy or workflow runs), schedule status and actions of
// environment templates, resource templates and environments. Their workflow tasks are hooks,
// their contexts config context references.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/eaas/types/v1/action.rec.h"
#include "proto/eaas/types/v1/schedules.rec.h"
#include "proto/types/hub/eaaspb/action.rec.h"
#include "proto/types/hub/eaaspb/schedules.rec.h"

namespace tkctl::hub::storage::eaas {

// A schedule, either direction: the cadence always present; its wrapped flags (staggered
// enabled, allow opt-out) always present once their record is, false for an absent source.
eaaspb::Schedules toHubSchedule(const ev1::Schedules& in);
std::vector<eaaspb::Schedules> toHubSchedules(const std::vector<ev1::Schedules>& in);
std::vector<ev1::Schedules> toSpokeSchedules(const std::vector<eaaspb::Schedules>& in);

// Schedule status, stored to hub only: both run times always present (an absent one is the
// epoch), normalised.
std::vector<eaaspb::ScheduleStatus> ToHubScheduleStatus(const std::vector<ev1::ScheduleStatus>& in);

// Actions, either direction.
std::vector<eaaspb::Action> ToHubActions(const std::vector<ev1::Action>& in);
std::vector<ev1::Action> toSpokeActions(const std::vector<eaaspb::Action>& in);

}  // namespace tkctl::hub::storage::eaas
