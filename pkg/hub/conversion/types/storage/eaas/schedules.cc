#include "pkg/hub/conversion/types/storage/eaas/schedules.h"

#include <type_traits>

#include "pkg/hub/conversion/types/storage/eaas/hooks.h"

namespace tkctl::hub::storage::eaas {
namespace {

// A wrapped flag that is always present once its record is: false for an absent source.
template <class Out, class In>
void alwaysWrapped(const record::Ptr<In>& in, record::Ptr<Out>& out) {
  out.emplace().value = in->value;
}

// Workflow tasks: hooks, and whether they run in reverse on destroy.
constexpr auto workflowsInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"tasks"});
  hooksInto(in.tasks, out.tasks);
};

// The name and description, the cadence's cron expression, time zone and time to live, the
// stagger's interval and the opt-out's limits go by the same-named copy.
constexpr auto scheduleInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"type", "cadence", "workflows", "context", "optOutOptions"});
  ByName(ev1::ScheduleType_table, in.type, out.type);
  auto& cadence = out.cadence.emplace();
  CopySameNamed(*in.cadence, cadence, {"staggered"});
  WhenPresent(in.cadence->staggered, cadence.staggered, [](const auto& i, auto& o) {
    CopySameNamed(i, o, {"enabled"});
    alwaysWrapped(i.enabled, o.enabled);
  });
  WhenPresent(in.workflows, out.workflows, workflowsInto);
  WhenPresent(in.context, out.context, contextRefInto);
  WhenPresent(in.optOutOptions, out.optOutOptions, [](const auto& i, auto& o) {
    CopySameNamed(i, o, {"allowOptOut", "approval"});
    alwaysWrapped(i.allowOptOut, o.allowOptOut);
    WhenPresent(i.approval, o.approval, workflowsInto);
  });
};

// The name, description and the names and versions of the resources to reconcile go by the
// same-named copy.
constexpr auto actionInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"type", "workflows", "context", "reconcile_resources.versionState"});
  ByName(ev1::ActionType_table, in.type, out.type);
  WhenPresent(in.workflows, out.workflows, workflowsInto);
  WhenPresent(in.context, out.context, contextRefInto);
};

}  // namespace

eaaspb::Schedules toHubSchedule(const ev1::Schedules& in) { return FilledBy<eaaspb::Schedules>(in, scheduleInto); }

std::vector<eaaspb::Schedules> toHubSchedules(const std::vector<ev1::Schedules>& in) {
  return MapList<eaaspb::Schedules>(in, toHubSchedule);
}

std::vector<ev1::Schedules> toSpokeSchedules(const std::vector<eaaspb::Schedules>& in) {
  std::vector<ev1::Schedules> out;
  ListInto(in, out, scheduleInto);
  return out;
}

std::vector<eaaspb::ScheduleStatus> ToHubScheduleStatus(const std::vector<ev1::ScheduleStatus>& in) {
  std::vector<eaaspb::ScheduleStatus> out;
  ListInto(in, out, [](const ev1::ScheduleStatus& i, eaaspb::ScheduleStatus& o) {
    using Time = commonpb::timestamppb::Timestamp;
    CopySameNamed(i, o, {"schedule", "lastRun", "nextRun"});  // the opt-out duration and count
    WhenPresent(i.schedule, o.schedule, scheduleInto);
    o.lastRun = NormalisedTime<Time>(i.lastRun);
    o.nextRun = NormalisedTime<Time>(i.nextRun);
  });
  return out;
}

std::vector<eaaspb::Action> ToHubActions(const std::vector<ev1::Action>& in) {
  std::vector<eaaspb::Action> out;
  ListInto(in, out, actionInto);
  return out;
}

std::vector<ev1::Action> toSpokeActions(const std::vector<eaaspb::Action>& in) {
  std::vector<ev1::Action> out;
  ListInto(in, out, actionInto);
  return out;
}

}  // namespace tkctl::hub::storage::eaas
