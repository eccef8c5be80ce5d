// ComputeInstance and WorkspaceComputeInstance <-> the one stored WorkspaceComputeInstance: the
// spec with its variables, environment variables and files, the status with its actions and
// services. The two kinds differ in the metadata they carry, the status text form and the
// services' reference.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "proto/paas/common/types/v1/action.rec.h"

namespace tkctl::hub::storage::paas {
namespace instance_parts {

using StoredSpec = workspace::WorkspaceComputeInstanceSpec;
using StoredStatus = workspace::WorkspaceComputeInstanceStatus;

// The spec of both hub kinds (their spec records have the same fields).
template <class HubSpec>
HubSpec toHubSpec(const StoredSpec& s) {
  HubSpec h;
  h.computeProfile = WhenPresent(s.paasProfile, toHubRef);
  toHubSharedSpec(s, h);
  return h;
}

// A new stored spec: workspaceComputeInstance and action stay empty.
template <class HubSpec>
StoredSpec toSpokeSpec(const HubSpec& h) {
  StoredSpec s;
  s.paasProfile = WhenPresent(h.computeProfile, toSpokeRef);
  toSpokeSharedSpec(h, s);
  return s;
}

// Action contexts carry only required and sensitive of the options and the full names of the
// override types.
template <class HubOptions, class StoredOptions>
record::Ptr<HubOptions> actionOptions(const record::Ptr<StoredOptions>& so) {
  return WhenPresent(so, [](const StoredOptions& o) {
    HubOptions h;
    h.required = o.required;
    h.sensitive = o.sensitive;
    h.override = WhenPresent(o.override, [](const auto& ov) {
      typename std::decay_t<decltype(*h.override)> r;
      r.type = String(ov.type);
      return r;
    });
    return h;
  });
}

paaspb::PaasConfigContextInline toHubActionData(const pc::ConfigContextInline& d) {
  paaspb::PaasConfigContextInline h;
  h.variables = MapList<paaspb::PaasVariable>(d.variables, [](const pc::Variable& v) {
    paaspb::PaasVariable out;
    CopySameNamed(v, out, {"valueType", "options"});  // the name and value
    out.valueType = String(v.valueType);
    out.options = actionOptions<paaspb::PaasVariableOptions>(v.options);
    return out;
  });
  h.files = MapList<paaspb::PaasFileData>(d.files, [](const pc::FileData& f) {
    paaspb::PaasFileData out;
    CopySameNamed(f, out, {"options"});  // the name and content: no exchange of name and path here
    out.mountPath = f.path;
    out.options = actionOptions<paaspb::PaasFileOptions>(f.options);
    return out;
  });
  h.envs = MapList<paaspb::PaasEnvData>(d.envs, [](const pc::EnvData& e) {
    paaspb::PaasEnvData out;
    CopySameNamed(e, out, {"options", "sensitive"});  // the key and value; the flag is not carried here
    out.options = actionOptions<paaspb::PaasEnvVarOptions>(e.options);
    return out;
  });
  return h;
}

// The stored actions as hub actions; the action type is not carried.
std::vector<paaspb::PaasAction> toHubActions(const std::vector<pc::Action>& actions) {
  return MapList<paaspb::PaasAction>(actions, [](const pc::Action& a) {
    paaspb::PaasAction h;
    CopySameNamed(a, h, {"type", "context"});  // the name and description
    if (a.context && a.context->data) {
      auto& ctx = h.context.emplace();
      ctx.name = a.context->name;
      ctx.data = toHubActionData(*a.context->data);
    }
    return h;
  });
}

paaspb::ComputeInstanceStatus toHubStatus(const StoredStatus& st, const StoredSpec& spec) {
  // The reason, output, cluster information and services by the same-named copy.
  paaspb::ComputeInstanceStatus h;
  CopySameNamed(st, h, {"status", "actions"});
  h.status = ToString(st.status);
  h.action = spec.action;
  h.actions = toHubActions(st.actions);
  return h;
}

paaspb::WorkspaceComputeInstanceStatus toHubWorkspaceStatus(const StoredStatus& st) {
  paaspb::WorkspaceComputeInstanceStatus h;
  CopySameNamed(st, h, {"status"});  // the reason, output and services
  h.status = String(st.status);
  return h;
}

}  // namespace instance_parts

Result<void> computeInstanceConvertor::To(paaspb::ComputeInstance& hub, const StorageComputeInstance& stored) {
  using namespace instance_parts;
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, {.users = true, .workspace = true}); !r) return r;
  hub.spec = WhenPresent(s.spec, toHubSpec<paaspb::ComputeInstanceSpec>);
  if (!s.status) {
    hub.status.reset();
    return {};
  }
  // The status carries the spec's action.
  auto spec = Need(s.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  hub.status = toHubStatus(*s.status, **spec);
  return {};
}

Result<void> computeInstanceConvertor::From(const paaspb::ComputeInstance& hub, StorageComputeInstance& stored) {
  using namespace instance_parts;
  return fromHubWithSpec(hub, stored, MetadataForm::A, toSpokeSpec<paaspb::ComputeInstanceSpec>);
}

Result<void> workspaceComputeInstanceConvertor::To(paaspb::WorkspaceComputeInstance& hub,
                                                   const StorageWorkspaceComputeInstance& stored) {
  using namespace instance_parts;
  return toHubWithSpec(hub, stored, {.users = true}, toHubSpec<paaspb::WorkspaceComputeInstanceSpec>,
                       toHubWorkspaceStatus);
}

Result<void> workspaceComputeInstanceConvertor::From(const paaspb::WorkspaceComputeInstance& hub,
                                                     StorageWorkspaceComputeInstance& stored) {
  using namespace instance_parts;
  return fromHubWithSpec(hub, stored, MetadataForm::B, toSpokeSpec<paaspb::WorkspaceComputeInstanceSpec>);
}

}  // namespace tkctl::hub::storage::paas
