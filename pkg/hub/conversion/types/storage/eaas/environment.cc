#include "pkg/hub/conversion/types/storage/eaas/environment.h"

#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/eaas/schedules.h"
#include "proto/engine/types/v1/workflowrun.rec.h"

namespace tkctl::hub::storage::eaas {
namespace {

namespace engine = ::tkctl::engine::types::v1;
using commonpb::ConditionStatus;

// The spec fields both records share, either direction: the variables by their rule; the sharing,
// the schedule opt-outs and the names and versions of the agents, agent pools and resources to
// reconcile by the same-named copy.
constexpr auto environmentSpecInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out,
                {"template", "variables", "files", "runAsUser", "agents.versionState", "agentPools.versionState",
                 "reconcile_resources.versionState"});
  ListInto(in.variables, out.variables, variableInto());
};

}  // namespace

eaaspb::EnvironmentSpec toHubEnvironmentSpec(const ev1::EnvironmentSpec& in) {
  eaaspb::EnvironmentSpec out;
  environmentSpecInto(in, out);
  out.envVars = MapList<eaaspb::EnvData>(in.env_vars, toHubEnvData);
  out.files = MapList<commonpb::File>(in.files, toHubFile);
  out.runAsUser = FromEaasUserMeta(in.runAsUser);
  auto& t = out.template_.emplace();
  CopySameNamed(*in.template_, t, {"versionState", "spec"});  // the name and version
  ByName(cv1::VersionState_table, in.template_->versionState, t.versionState);
  return out;
}

ev1::EnvironmentSpec toSpokeEnvironmentSpec(const eaaspb::EnvironmentSpec& in) {
  ev1::EnvironmentSpec out;
  environmentSpecInto(in, out);
  out.env_vars = MapList<cv1::EnvData>(in.envVars, toSpokeEnvData);
  out.files = MapList<cv1::FileData>(in.files, toSpokeFile);
  out.runAsUser = ToEaasUserMeta(in.runAsUser);
  CopySameNamed(*in.template_, out.template_.emplace(), {"versionState", "spec"});  // the name and version
  return out;
}

commonpb::Status eventToStatus(const ev1::Event& event) {
  commonpb::Status out;
  out.conditionType = event.action;
  if (!event.workflowDetails) {
    out.conditionStatus = ConditionStatus::StatusSubmitted;
    out.reason = "trigger not processed";
    out.lastUpdated = NormalisedTime<record::Timestamp>(event.triggerDetails->updatedAt);
    return out;
  }
  const auto& wf = *event.workflowDetails;
  auto set = [&](ConditionStatus status) {
    out.conditionStatus = status;
    out.reason = wf.reason;
    out.lastUpdated = NormalisedTime<record::Timestamp>(wf.updatedAt);
  };
  using S = engine::RunState;
  using C = engine::RunCompletedState;
  switch (static_cast<S>(EnumFromText(engine::RunState_table, wf.state))) {
    case S::RUN_STATE_PENDING:
    case S::RUN_STATE_INPROGRESS: set(ConditionStatus::StatusSubmitted); break;
    case S::RUN_STATE_COMPLETE:
      switch (static_cast<C>(EnumFromText(engine::RunCompletedState_table, wf.completedState))) {
        case C::RUN_COMPLETED_STATE_SUCCESS: set(ConditionStatus::StatusOK); break;
        case C::RUN_COMPLETED_STATE_FAILED:
        case C::RUN_COMPLETED_STATE_CANCELLED: set(ConditionStatus::StatusFailed); break;
        case C::RUN_COMPLETED_STATE_POLL_AGAIN: set(ConditionStatus::StatusSubmitted); break;
        default: break;
      }
      break;
    default: break;
  }
  return out;
}

void toHubEnvironmentEvents(const ev1::EnvironmentStatus& in, eaaspb::EnvironmentStatus& out) {
  if (!in.latest_events.empty()) out.digestedStatus = eventToStatus(in.latest_events.front());
  else out.digestedStatus.reset();
  ListInto(in.latest_events, out.latest_events, sameNamedInto);
  ListInto(in.resources, out.resources, sameNamedInto);
}

Result<void> environmentConvertor::To(eaaspb::Environment& hub, StorageEnvironment& stored) {
  const ev1::Environment& s = *stored.Object;
  auto md = Need(s.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  auto spec = Need(s.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  toHubMetadata(**md, *hub.metadata.get(), Users::kWritten);
  // The spec, with the template's embedded spec through an environment template convertor
  // bound to a record that holds only that spec.
  eaaspb::EnvironmentSpec h = toHubEnvironmentSpec(**spec);
  if (const auto& t = (*spec)->template_; t && t->spec) {
    ev1::EnvironmentTemplate only;
    only.spec = *t->spec;
    StorageEnvironmentTemplate wrapper{&only};
    environmentTemplateConvertor conv;
    if (auto r = conv.Init(StorageEnvironmentTemplate::StaticType(), &wrapper); !r) return std::unexpected(r.error());
    auto ts = conv.toHubSpec(only.spec);
    if (!ts) return std::unexpected(ts.error());
    h.template_.get()->spec = std::move(*ts);
  }
  hub.spec = std::move(h);
  // The status: absent for an absent stored one.
  if (!s.status) {
    hub.status.reset();
    return {};
  }
  eaaspb::EnvironmentStatus st;
  toHubEnvironmentEvents(*s.status, st);
  st.schedules = ToHubScheduleStatus(s.status->schedules);
  st.actions = ToHubActions(s.status->actions);
  hub.status = std::move(st);
  return {};
}

Result<void> environmentConvertor::From(const eaaspb::Environment& hub, StorageEnvironment& stored) {
  auto t = Need(hub.spec->template_, "spec.template");
  if (!t) return std::unexpected(t.error());
  ev1::Environment& s = *stored.Object;
  s.metadata = toSpokeMetadata(*hub.metadata);
  s.spec = toSpokeEnvironmentSpec(*hub.spec);
  // The stored status (events, state, deleting) is the engine's: left as it is.
  return {};
}

}  // namespace tkctl::hub::storage::eaas
