// ComputeProfile and ServiceProfile <-> the one stored PaasProfile: the type words, the
// environment template and inventory references, variables, environment variables, files,
// output variables, sharing, and the profile status with its overrides and global settings.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::paas {
namespace profile_parts {

using StoredSpec = compute::PaasProfileSpec;
using StoredStatus = compute::PaasProfileStatus;

constexpr Word kAllocationTypes[] = {{1, "Shared"}, {2, "Dedicated"}};
constexpr Word kScalabilityTypes[] = {{1, "Fixed"}, {2, "Resizeable"}};
constexpr Word kProfileTypes[] = {{2, "Service"}};

// The name and the version only: the catalog flag is not carried, and the version state (a word on
// one side, a kind on the other) is left alone by the copier.
const Excluded kNameVersionOnly = {"systemCatalog"};

commonpb::ResourceNameAndVersionRef toHubNameVersion(const pc::ResourceRef& r) {
  commonpb::ResourceNameAndVersionRef out;
  CopySameNamed(r, out, kNameVersionOnly);
  return out;
}

pc::ResourceRef toSpokeNameVersion(const commonpb::ResourceNameAndVersionRef& r) {
  pc::ResourceRef out;
  CopySameNamed(r, out, kNameVersionOnly);
  return out;
}

template <class HubSharing>
HubSharing toHubSharing(const compute::PaasProfileSharingSpec& s) {
  HubSharing h;
  CopySameNamed(s, h, {"shareMode"});  // the project names
  h.shareMode = WordOf(kShareModes, static_cast<int32_t>(s.shareMode), "None");
  return h;
}

template <class HubSharing>
compute::PaasProfileSharingSpec toSpokeSharing(const HubSharing& h) {
  compute::PaasProfileSharingSpec s;
  CopySameNamed(h, s, {"shareMode"});
  s.shareMode = static_cast<compute::PaasProfile_ShareMode>(NumberOf(kShareModes, h.shareMode, 0));
  return s;
}

// The fields both hub spec records share with the stored spec. The stored environment template
// is required here.
template <class HubSpec>
Result<HubSpec> toHubSpec(const StoredSpec& s) {
  HubSpec h;
  toHubSharedSpec(s, h);
  h.output = MapList<paaspb::OutputVariable>(s.output, toHubOutputVariable);
  h.systemCatalog = s.systemCatalog;
  h.sharing = WhenPresent(s.sharing, toHubSharing<std::decay_t<decltype(*h.sharing)>>);
  auto tmpl = Need(s.environmentTemplate, "spec.environmentTemplate");
  if (!tmpl) return std::unexpected(tmpl.error());
  h.environmentTemplate = toHubNameVersion(**tmpl);
  return h;
}

// A new stored spec from the fields both hub spec records share; inventory is not carried.
template <class HubSpec>
StoredSpec toSpokeSpec(const HubSpec& h) {
  StoredSpec s;
  s.sharing = WhenPresent(h.sharing, toSpokeSharing<std::decay_t<decltype(*h.sharing)>>);
  s.environmentTemplate = WhenPresent(h.environmentTemplate, toSpokeNameVersion);
  toSpokeSharedSpec(h, s);
  s.output = toSpokeOutputVariables(h.output);
  s.systemCatalog = h.systemCatalog;
  return s;
}

// Overrides of the status: variables as toHubVariable does; environment variables without
// sensitive; files named by their path when the name is empty, without a mount path; the
// overrides' metadata is not carried.
paaspb::PaasVariable overrideVariable(const pc::Variable& v) { return toHubVariable(v); }
paaspb::PaasEnvData overrideEnvData(const pc::EnvData& e) {
  paaspb::PaasEnvData h = toHubEnvData(e);
  h.sensitive = false;
  return h;
}
paaspb::PaasFileData overrideFile(const pc::FileData& f) {
  paaspb::PaasFileData h = toHubFile(f);
  h.mountPath.clear();
  return h;
}

paaspb::PaasEntityOverrides toHubOverrides(const pc::EntityOverrides& o) {
  paaspb::PaasEntityOverrides h;
  h.variables = MapList<paaspb::PaasVariable>(o.variables, overrideVariable);
  h.envVars = MapList<paaspb::PaasEnvData>(o.envVars, overrideEnvData);
  h.files = MapList<paaspb::PaasFileData>(o.files, overrideFile);
  return h;
}

paaspb::GlobalSettings toHubGlobalSettings(const compute::GlobalSettings& g) {
  paaspb::GlobalSettings h;
  // Only the variables of the overrides are carried, and only when there is one.
  if (g.overrides && !g.overrides->variables.empty())
    h.overrides.emplace().variables = MapList<paaspb::PaasVariable>(g.overrides->variables, overrideVariable);
  h.agents = g.agents;
  h.billing = g.billing ? g.billing : record::Ptr<record::Struct>(record::Struct{});
  h.quota = g.quota ? g.quota : record::Ptr<record::Struct>(record::Struct{});
  return h;
}

// toComputeProfileHubStatus and toServiceProfileHubStatus: the same conversion into the kind's
// own status record; defaultOrgInfo is not carried.
template <class HubStatus>
HubStatus toProfileHubStatus(const StoredStatus& s) {
  HubStatus h;
  h.entityOverrides = MapList<paaspb::PaasEntityOverrides>(s.overrides, toHubOverrides);
  h.commonStatus = WhenPresent(s.commonStatus, toHubCommonStatus);
  h.globalSettings = WhenPresent(s.globalSettings, toHubGlobalSettings);
  return h;
}

// The stored status holds only the common status afterwards; no hub status removes it.
template <class HubStatus>
record::Ptr<StoredStatus> toSpokeStatus(const record::Ptr<HubStatus>& h) {
  return WhenPresent(h, [](const HubStatus& st) {
    StoredStatus s;
    s.commonStatus = WhenPresent(st.commonStatus, toSpokeCommonStatus);
    return s;
  });
}

// ConvertFrom of both kinds: metadata form C, a new spec of the kind's type (finished by
// `kind_fields` from the hub spec), then the status.
template <class H, class F>
Result<void> fromHubProfile(const H& hub, compute::PaasProfile& s, compute::PaasProfile_Type type, F&& kind_fields) {
  if (auto r = toSpokeMetadata(hub.metadata, s.metadata, MetadataForm::C); !r) return r;
  auto spec = Need(hub.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  StoredSpec ss = toSpokeSpec(**spec);
  ss.type = type;
  kind_fields(**spec, ss);
  s.spec = std::move(ss);
  s.status = toSpokeStatus(hub.status);
  return {};
}

}  // namespace profile_parts

Result<void> computeProfileConvertor::To(paaspb::ComputeProfile& hub, const StorageComputeProfile& stored) {
  using namespace profile_parts;
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, {.users = true}); !r) return r;
  if (!s.spec) {
    hub.spec.reset();
  } else {
    const StoredSpec& ss = *s.spec;
    auto spec = toHubSpec<paaspb::ComputeProfileSpec>(ss);
    if (!spec) return std::unexpected(spec.error());
    spec->allocationType = WordOf(kAllocationTypes, static_cast<int32_t>(ss.allocationType), "None");
    spec->scalabilityType = WordOf(kScalabilityTypes, static_cast<int32_t>(ss.scalabilityType), "None");
    spec->type = WordOf(kProfileTypes, static_cast<int32_t>(ss.type), "Compute");
    spec->inventory = WhenPresent(ss.inventory, toHubNameVersion);
    hub.spec = std::move(*spec);
  }
  hub.status = WhenPresent(s.status, toProfileHubStatus<paaspb::ComputeProfileStatus>);
  return {};
}

Result<void> computeProfileConvertor::From(const paaspb::ComputeProfile& hub, StorageComputeProfile& stored) {
  using namespace profile_parts;
  // The stored type is Compute whatever the hub type says.
  return fromHubProfile(hub, *stored.Object, compute::PaasProfile_Type::Type_Compute,
                        [](const paaspb::ComputeProfileSpec& h, StoredSpec& ss) {
                          ss.scalabilityType = static_cast<compute::PaasProfile_ScalabilityType>(
                              NumberOf(kScalabilityTypes, h.scalabilityType, 0));
                          ss.allocationType = static_cast<compute::PaasProfile_AllocationType>(
                              NumberOf(kAllocationTypes, h.allocationType, 0));
                        });
}

Result<void> serviceProfileConvertor::To(paaspb::ServiceProfile& hub, const StorageServiceProfile& stored) {
  using namespace profile_parts;
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, {.users = true}); !r) return r;
  auto stored_spec = Need(s.spec, "spec");
  if (!stored_spec) return std::unexpected(stored_spec.error());
  auto spec = toHubSpec<paaspb::ServiceProfileSpec>(**stored_spec);
  if (!spec) return std::unexpected(spec.error());
  spec->isComputeRequired = (*stored_spec)->isComputeRequired;
  spec->serviceType = utils::ToLowerAscii((*stored_spec)->serviceType);
  hub.spec = std::move(*spec);
  hub.status = WhenPresent(s.status, toProfileHubStatus<paaspb::ServiceProfileStatus>);
  return {};
}

Result<void> serviceProfileConvertor::From(const paaspb::ServiceProfile& hub, StorageServiceProfile& stored) {
  using namespace profile_parts;
  return fromHubProfile(hub, *stored.Object, compute::PaasProfile_Type::Type_Service,
                        [](const paaspb::ServiceProfileSpec& h, StoredSpec& ss) {
                          ss.isComputeRequired = h.isComputeRequired;
                          ss.serviceType = utils::ToLowerAscii(h.serviceType);
                        });
}

}  // namespace tkctl::hub::storage::paas
