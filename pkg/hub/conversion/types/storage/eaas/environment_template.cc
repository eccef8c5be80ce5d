#include "pkg/hub/conversion/types/storage/eaas/environment_template.h"

#include <type_traits>

#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/eaas/hooks.h"
#include "pkg/hub/conversion/types/storage/eaas/schedules.h"
#include "proto/eaas/types/v1/entityoverrides.rec.h"

namespace tkctl::hub::storage::eaas {
namespace {

// Agent and agent-pool overrides, either direction: the required flag and the restricted agents
// or pools copied, the type by name.
constexpr auto agentOverrideInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"type"});
  if constexpr (requires { in.restrictedAgents; }) ByName(ev1::AgentOverrideType_table, in.type, out.type);
  else ByName(ev1::AgentPoolOverrideType_table, in.type, out.type);
};

// The option fields an entity override carries: no schema; of a variable's override neither
// the display flag nor the key values.
constexpr Carry kOverrideVariable{.schema = false, .selectors = true, .key_values = false};
constexpr Carry kOverrideEnvData{.schema = false};

eaaspb::EntityOverrides toHubEntityOverride(const ev1::EntityOverrides& in) {
  eaaspb::EntityOverrides out;
  auto& md = out.metadata.emplace();
  md.name = in.metadata->name;
  md.description = in.metadata->description;
  ListInto(in.variables, out.variables, variableInto(kOverrideVariable));
  ListInto(in.envVars, out.envVars, envDataInto(kOverrideEnvData));
  ListInto(in.files, out.files, [](const cv1::FileData& i, commonpb::File& o) {
    o.name = i.name.empty() ? i.path : i.name;
    o.data = i.content;
    o.sensitive = i.sensitive;
    WhenPresent(i.options, o.options, fileOptionsInto({.schema = false}));
  });
  WhenPresent(in.agent, out.agent, agentOverrideInto);
  WhenPresent(in.agentPool, out.agentPool, agentOverrideInto);
  return out;
}

// The version, icon, readme, sharing, the two publishing flags and the agents' and agent pools'
// names and versions go by the same-named copy; the resources are the convertor's own.
template <class Out, class In>
void envTemplateSpecInto(const In& in, Out& out) {
  CopySameNamed(in, out,
                {"resources", "variables", "hooks", "contexts", "versionState", "agentOverride", "actions", "schedules",
                 "runAsUser", "agentPoolOverride", "agents.versionState", "agentPools.versionState"});
  ByName(cv1::VersionState_table, in.versionState, out.versionState);
  ListInto(in.variables, out.variables, variableInto());
  WhenPresent(in.agentOverride, out.agentOverride, agentOverrideInto);
  WhenPresent(in.agentPoolOverride, out.agentPoolOverride, agentOverrideInto);
  if constexpr (std::is_same_v<In, eaaspb::EnvironmentTemplateSpec>) out.runAsUser = ToEaasUserMeta(in.runAsUser);
  else out.runAsUser = FromEaasUserMeta(in.runAsUser);
  WhenPresent(in.hooks, out.hooks, [](const auto& i, auto& o) {
    hooksInto(i.onCompletion, o.onCompletion);
    hooksInto(i.onSuccess, o.onSuccess);
    hooksInto(i.onFailure, o.onFailure);
    hooksInto(i.onInit, o.onInit);
  });
  ListInto(in.contexts, out.contexts, contextRefInto);
  if constexpr (std::is_same_v<In, eaaspb::EnvironmentTemplateSpec>) {
    out.schedules = toSpokeSchedules(in.schedules);
    out.actions = toSpokeActions(in.actions);
  } else {
    out.schedules = toHubSchedules(in.schedules);
    out.actions = ToHubActions(in.actions);
  }
}

// The reference fields both records share, either direction: the kind, name, options and the
// names and versions of what it depends on by the same-named copy, the type by name.
constexpr auto resourceRefInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out,
                {"type", "templateSpec", "resourceSpec", "environmentResources", "overrides", "dependsOn.versionState"});
  ByName(ev1::ResourceType_table, in.type, out.type);
  // Overrides only when they hold values.
  if (in.overrides && in.overrides->values) out.overrides.emplace().values = in.overrides->values;
  else out.overrides.reset();
};

}  // namespace

record::Ptr<eaaspb::EnvironmentTemplateStatus> toEnvTemplateHubStatus(const record::Ptr<ev1::EnvironmentTemplateStatus>& in) {
  record::Ptr<eaaspb::EnvironmentTemplateStatus> out;
  WhenPresent(in, out, [](const ev1::EnvironmentTemplateStatus& i, eaaspb::EnvironmentTemplateStatus& o) {
    versionsInto(i.versions, o.versions);
    o.commonStatus = toHubStatus(i.commonStatus);
    o.entityOverrides = MapList<eaaspb::EntityOverrides>(i.overrides, toHubEntityOverride);
  });
  return out;
}

record::Ptr<ev1::EnvironmentTemplateStatus> toEnvTemplateSpokeStatus(const record::Ptr<eaaspb::EnvironmentTemplateStatus>& in) {
  record::Ptr<ev1::EnvironmentTemplateStatus> out;
  WhenPresent(in, out, [](const eaaspb::EnvironmentTemplateStatus& i, ev1::EnvironmentTemplateStatus& o) {
    versionsInto(i.versions, o.versions);
    o.commonStatus = toSpokeStatus(i.commonStatus);
  });
  return out;
}

void envTemplateSpecFieldsInto(const ev1::EnvironmentTemplateSpec& in, eaaspb::EnvironmentTemplateSpec& out) {
  envTemplateSpecInto(in, out);
}
void envTemplateSpecFieldsInto(const eaaspb::EnvironmentTemplateSpec& in, ev1::EnvironmentTemplateSpec& out) {
  envTemplateSpecInto(in, out);
}

Result<eaaspb::EnvironmentResourceCompoundRef> toHubResourceRef(const ev1::EnvironmentResourceCompoundRef& in) {
  eaaspb::EnvironmentResourceCompoundRef out;
  resourceRefInto(in, out);
  if (in.templateSpec) {
    ev1::ResourceTemplate only;
    only.spec = *in.templateSpec;
    StorageResourceTemplate wrapper{&only};
    resourceTemplateConvertor conv;
    if (auto r = conv.Init(StorageResourceTemplate::StaticType(), &wrapper); !r) return std::unexpected(r.error());
    auto spec = conv.toHubSpec(only.spec);
    if (!spec) return std::unexpected(spec.error());
    out.templateSpec = std::move(*spec);
  }
  if (in.resourceSpec) {
    ev1::Resource only;
    only.spec = *in.resourceSpec;
    StorageResource wrapper{&only};
    resourceConvertor conv;
    if (auto r = conv.Init(StorageResource::StaticType(), &wrapper); !r) return std::unexpected(r.error());
    auto spec = conv.toHubSpec();
    if (!spec) return std::unexpected(spec.error());
    out.resourceSpec = std::move(*spec);
  }
  WhenPresent(in.environmentResources, out.environmentResources,
              [](const ev1::EnvironmentResources& i, eaaspb::EnvironmentResources& o) {
                o.metadata.emplace().name = i.metadata->name;
                ListInto(i.resourceDetails, o.resourceDetails, sameNamedInto);
              });
  return out;
}

ev1::EnvironmentResourceCompoundRef toSpokeResourceRef(const eaaspb::EnvironmentResourceCompoundRef& in) {
  return FilledBy<ev1::EnvironmentResourceCompoundRef>(in, resourceRefInto);
}

Result<record::Ptr<eaaspb::EnvironmentTemplateSpec>> environmentTemplateConvertor::toHubSpec(
    const record::Ptr<ev1::EnvironmentTemplateSpec>& in) const {
  if (!in) return record::Ptr<eaaspb::EnvironmentTemplateSpec>();
  eaaspb::EnvironmentTemplateSpec out;
  envTemplateSpecFieldsInto(*in, out);
  out.resources.reserve(in->resources.size());
  for (const auto& ref : in->resources) {
    auto h = toHubResourceRef(ref);
    if (!h) return std::unexpected(h.error());
    out.resources.push_back(std::move(*h));
  }
  return record::Ptr<eaaspb::EnvironmentTemplateSpec>(std::move(out));
}

Result<void> environmentTemplateConvertor::To(eaaspb::EnvironmentTemplate& hub, StorageEnvironmentTemplate& stored) {
  return convertToHub(hub, *stored.Object, Users::kWritten, [this](const auto& spec) { return toHubSpec(spec); },
                      toEnvTemplateHubStatus);
}

Result<void> environmentTemplateConvertor::From(const eaaspb::EnvironmentTemplate& hub, StorageEnvironmentTemplate& stored) {
  convertToSpoke(
      hub, *stored.Object,
      [](const eaaspb::EnvironmentTemplateSpec& i, ev1::EnvironmentTemplateSpec& o) {
        envTemplateSpecFieldsInto(i, o);
        o.resources = MapList<ev1::EnvironmentResourceCompoundRef>(i.resources, toSpokeResourceRef);
      },
      toEnvTemplateSpokeStatus);
  return {};
}

}  // namespace tkctl::hub::storage::eaas
