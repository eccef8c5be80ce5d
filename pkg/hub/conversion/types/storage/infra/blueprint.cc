// Blueprint <-> the stored config Blueprint and, for the version shown, its BlueprintSnapshot:
// metadata, drift and drift webhook, default and custom add-ons, policies and profiles, the
// namespace configuration, placement, sharing and the blueprint type. ConvertFrom attaches a new
// snapshot of the version-specific parts to the stored blueprint.
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/blueprint_addons.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::hub::storage::infra {
namespace {

namespace commonpb = ::tkctl::types::hub::commonpb;
using ::tkctl::types::common::TovikMeta;
using ::tkctl::types::common::TovikNameVersionMeta;

constexpr std::string_view kPspPolicyTypeKey = "corvane/pspPolicyType";

utils::Error InvalidArgument(std::string message) {
  return commonpb::StatusError(commonpb::RpcStatus::InvalidArgument, std::move(message));
}

TovikMeta Named(const std::string& name) {
  TovikMeta m;
  m.name = name;
  return m;
}

TovikNameVersionMeta NameVersion(const std::string& name, const std::string& version) {
  TovikNameVersionMeta m;
  m.name = name;
  m.version = version;
  return m;
}

commonpb::ResourceNameAndVersionRef Ref(const std::string& name, const std::string& version) {
  commonpb::ResourceNameAndVersionRef r;
  r.name = name;
  r.version = version;
  return r;
}

// The stored policies whose name and version are both set, in order.
std::vector<commonpb::ResourceNameAndVersionRef> CompleteRefs(const std::vector<TovikNameVersionMeta>& in) {
  std::vector<commonpb::ResourceNameAndVersionRef> out;
  for (const auto& p : in) {
    if (!p.name.empty() && !p.version.empty()) out.push_back(Ref(p.name, p.version));
  }
  return out;
}

std::vector<infrapb::KubeAPIProxyNetwork> Proxies(const std::vector<std::string>& names) {
  return MapList<infrapb::KubeAPIProxyNetwork>(names, [](const std::string& n) {
    infrapb::KubeAPIProxyNetwork p;
    p.name = n;
    return p;
  });
}

record::Ptr<infrapb::BlueprintBase> Base(const std::string& name, const std::string& version) {
  if (name.empty()) return {};
  infrapb::BlueprintBase b;
  b.name = name;
  b.version = version;
  return b;
}

record::Ptr<infrapb::OPAPolicy> ToOpaPolicy(const config::OPAPolicyRef* ref) {
  if (ref == nullptr) return {};
  bool profiled = !ref->profile.name.empty() && !ref->profileVersion.name.empty();
  if (!profiled && !record::IsPresent(*ref, 1)) return {};
  infrapb::OPAPolicy out;
  out.opaPolicy = MapList<infrapb::Policy>(ref->OPAPolicies, [](const config::OPAPolicies& p) {
    infrapb::Policy h;
    h.name = p.policy.name;
    h.version = p.version.name;
    return h;
  });
  if (profiled) {
    auto& profile = out.profile.emplace();
    profile.name = ref->profile.name;
    profile.version = ref->profileVersion.name;
  }
  return out;
}

record::Ptr<infrapb::NetworkPolicy> ToNetworkPolicy(const config::NetworkPolicyRef* ref) {
  if (ref == nullptr) return {};
  bool profiled = !ref->profile.name.empty() && !ref->profile.version.empty();
  if (!profiled && !record::IsPresent(*ref, 2)) return {};
  infrapb::NetworkPolicy out;
  if (profiled) out.profile = Ref(ref->profile.name, ref->profile.version);
  out.policies = CompleteRefs(ref->policies);
  return out;
}

record::Ptr<infrapb::ServiceMesh> ToServiceMesh(const config::MeshRef* ref) {
  if (ref == nullptr || ref->profile.name.empty() || ref->profile.version.empty()) return {};
  infrapb::ServiceMesh out;
  out.profile = Ref(ref->profile.name, ref->profile.version);
  out.policies = CompleteRefs(ref->policies);
  return out;
}

record::Ptr<infrapb::CostProfile> ToCostProfile(const config::CostProfileRef* ref) {
  if (ref == nullptr || ref->profile.name.empty()) return {};
  infrapb::CostProfile out;
  out.name = ref->profile.name;
  out.version = ref->version.name;
  return out;
}

// A component's criticality either way, less the field the target does not carry: the two kinds
// go by number (a number neither side names included), and the revision (a number stored, a text
// on the hub) is not carried.
template <class To, class From>
To CriticalityCopy(const From& from, std::string_view not_carried) {
  To to;
  CopySameNamed(from, to, {not_carried, "isCriticalForSync", "refType"});
  to.isCriticalForSync = static_cast<decltype(to.isCriticalForSync)>(from.isCriticalForSync);
  to.refType = static_cast<decltype(to.refType)>(from.refType);
  return to;
}

infrapb::SnapshotRef CriticalityToHub(const config::SnapshotRef& s) {
  return CriticalityCopy<infrapb::SnapshotRef>(s, "publishedGeneration");
}

config::SnapshotRef CriticalityFromHub(const infrapb::SnapshotRef& h) {
  return CriticalityCopy<config::SnapshotRef>(h, "componentType");
}

// The hub OPA policy as a stored reference; none when it names no profile and lists no policy.
Result<record::Ptr<config::OPAPolicyRef>> FromOpaPolicy(const infrapb::OPAPolicy& h) {
  bool profiled = h.profile && !h.profile->name.empty();
  if (profiled && h.profile->version.empty()) return std::unexpected(InvalidArgument("OpaPolicy.Profile.Version cannot be empty"));
  if (!profiled && h.opaPolicy.empty()) return record::Ptr<config::OPAPolicyRef>();
  config::OPAPolicyRef ref;
  ref.OPAPolicies = MapList<config::OPAPolicies>(h.opaPolicy, [](const infrapb::Policy& p) {
    config::OPAPolicies s;
    s.policy = Named(p.name);
    s.version = Named(p.version);
    s.enforced = false;
    return s;
  });
  if (profiled) {
    ref.profile = Named(h.profile->name);
    ref.profileVersion = Named(h.profile->version);
  }
  return record::Ptr<config::OPAPolicyRef>(std::move(ref));
}

Result<record::Ptr<config::NetworkPolicyRef>> FromNetworkPolicy(const infrapb::NetworkPolicy& h) {
  bool profiled = h.profile && !h.profile->name.empty();
  if (profiled && h.profile->version.empty())
    return std::unexpected(InvalidArgument("NetworkPolicy.Profile.Version cannot be empty"));
  if (!profiled && h.policies.empty()) return record::Ptr<config::NetworkPolicyRef>();
  config::NetworkPolicyRef ref;
  if (profiled) {
    // The default profile always follows its latest version.
    ref.profile = NameVersion(h.profile->name, h.profile->name == "default" ? "latest" : h.profile->version);
    ref.enforced = false;
  }
  for (const auto& p : h.policies) {
    if (!p.name.empty()) ref.policies.push_back(NameVersion(p.name, p.version));
  }
  return record::Ptr<config::NetworkPolicyRef>(std::move(ref));
}

// The version-specific parts from the snapshot, once the rest of the spec is written.
void SnapshotToHub(const config::Blueprint& b, const config::BlueprintSnapshot& snap, infrapb::BlueprintSpec& spec) {
  spec.version = snap.metadata.displayName;
  spec.versionState = snap.spec.versionState;
  for (const auto& c : snap.spec.components) {
    if (c.componentType != "Addon" && c.componentType != "Managed Addon") continue;
    spec.customAddons.push_back(SameNamed<infrapb::BlueprintAddon>(c));  // name, version, dependsOn
  }
  for (const auto& c : b.spec.componentsCriticality) spec.componentsCriticality.push_back(CriticalityToHub(c));
  if (auto d = placementutil::ToDrift(snap.spec.driftAction)) spec.drift = std::move(*d);
  else spec.drift.reset();
  for (auto& p : Proxies(snap.spec.relayNetworkNames)) spec.privateKubeAPIProxies.push_back(std::move(p));
  if (auto base = Base(snap.spec.baseSystemBlueprint, snap.spec.baseSystemBlueprintVersion)) spec.base = std::move(base);
  if (auto opa = ToOpaPolicy(snap.spec.opaPolicyRef.get())) spec.opaPolicy = std::move(opa);
  if (auto np = ToNetworkPolicy(snap.spec.networkPolicyRef.get())) spec.networkPolicy = std::move(np);
  if (auto mesh = ToServiceMesh(snap.spec.meshRef.get())) spec.serviceMesh = std::move(mesh);
  if (auto ns = toNsConfig(snap)) spec.namespaceConfig = std::move(*ns);
  else spec.namespaceConfig.reset();
  if (auto cost = ToCostProfile(snap.spec.costProfileRef.get())) spec.costProfile = std::move(cost);
}

}  // namespace

Result<void> blueprintConvertor::To(infrapb::Blueprint& hub, StorageBlueprint& w) {
  const config::Blueprint& b = *w.Object;
  const config::BlueprintSnapshot* snap = w.Snapshot;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The metadata: the name, and the labels and annotations unless empty, by the same-named copy;
  // the description comes from the snapshot only.
  MergeSameNamedAt("metadata", b.metadata, md, NotCarried<blueprintConvertor>());
  md.id = b.metadata.ID;
  if (snap && !snap->metadata.annotations.empty()) md.description = ValueOf(snap->metadata.annotations, kDescriptionKey);
  md.projectID = ProjectIDText(b.metadata.requestMeta.projectID);
  for (auto k : kInternalAnnotationKeys) md.annotations.erase(std::string(k));
  for (auto k : kInternalLabelKeys) md.labels.erase(std::string(k));
  // The drift webhook, enabled unless the blueprint says otherwise.
  spec.driftWebhook.emplace().enabled = b.spec.validatingWebhookConfig ? b.spec.validatingWebhookConfig->isEnabled : true;
  // Modified at the later of the snapshot's creation and the blueprint's last change.
  if (snap) md.modifiedAt = HubTime(snap->metadata.createdAt);
  KeepLater(md.modifiedAt, ModifiedTime(b.metadata.modifiedAt, b.metadata.createdAt));
  // The default addons.
  auto addons = toDefaultAddons(b, snap);
  if (!addons) return std::unexpected(addons.error());
  if (*addons) spec.defaultAddons = std::move(**addons);
  // The placement, when it names fleets or publishes itself.
  if (!b.spec.placement.fleets.empty() || b.spec.placement.autoPublish) {
    infrapb::BlueprintPlacement p;
    p.fleetValues = b.spec.placement.fleets;
    p.autoPublish = b.spec.placement.autoPublish;
    spec.placement = std::move(p);
  }
  // The version-specific parts from the snapshot, or the blueprint's own without one.
  if (snap) {
    SnapshotToHub(b, *snap, spec);
  } else {
    if (auto d = placementutil::ToDrift(b.spec.driftAction)) spec.drift = std::move(*d);
    else spec.drift.reset();
    for (auto& p : Proxies(b.spec.relayNetworkNames)) spec.privateKubeAPIProxies.push_back(std::move(p));
    if (auto base = Base(b.spec.baseSystemBlueprint, b.spec.baseSystemBlueprintVersion)) spec.base = std::move(base);
  }
  // No PSP; the sharing and the type.
  spec.psp.reset();
  if (auto sharing = resourceutil::SharingOf(b.spec.shareMode, b.metadata.requestMeta.projectID, b.status.projects))
    spec.sharing = std::move(*sharing);
  spec.type = b.spec.type == config::BlueprintType::GoldenBlueprint ? "golden" : "custom";
  return {};
}

Result<void> blueprintConvertor::From(const infrapb::Blueprint& hub, StorageBlueprint& w) {
  config::Blueprint& b = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The metadata: hub labels are not carried; of the hub annotations only the lineage.
  b.metadata.name = md.name;
  if (!md.annotations.empty()) {
    b.metadata.annotations[std::string(kDescriptionKey)] = md.description;
    b.metadata.annotations[std::string(kLineageKey)] = ValueOf(md.annotations, kLineageKey);
  }
  // The new snapshot of this version (the wrapper's own snapshot is not touched).
  b.status.snapshot = config::BlueprintSnapshot();
  config::BlueprintSnapshot& snap = *b.status.snapshot.get();
  snap.metadata.annotations = {{std::string(kDescriptionKey), md.description}};
  snap.metadata.displayName = spec.version;
  snap.spec.versionState = spec.versionState;
  // The drift webhook, to the blueprint and the snapshot alike.
  config::ValidatingWebhookConfig webhook;
  webhook.isEnabled = spec.driftWebhook ? spec.driftWebhook->enabled : true;
  b.spec.validatingWebhookConfig = webhook;
  snap.spec.validatingWebhookConfig = webhook;
  // The default addons.
  fromDefaultAddons(spec.defaultAddons.get(), b, Log());
  // The policy and profile references: each goes to the blueprint and, the same, to the new snapshot.
  if (spec.opaPolicy) {
    auto ref = FromOpaPolicy(*spec.opaPolicy);
    if (!ref) return std::unexpected(ref.error());
    if (*ref) b.spec.opaPolicyRef = snap.spec.opaPolicyRef = std::move(*ref);
  }
  if (spec.networkPolicy) {
    auto ref = FromNetworkPolicy(*spec.networkPolicy);
    if (!ref) return std::unexpected(ref.error());
    if (*ref) b.spec.networkPolicyRef = snap.spec.networkPolicyRef = std::move(*ref);
  }
  if (spec.serviceMesh && spec.serviceMesh->profile && !spec.serviceMesh->profile->name.empty()) {
    const auto& mesh = *spec.serviceMesh;
    if (mesh.profile->version.empty()) return std::unexpected(InvalidArgument("ServiceMesh.Profile.Version cannot be empty"));
    config::MeshRef ref;
    ref.profile = NameVersion(mesh.profile->name, mesh.profile->version);
    for (const auto& p : mesh.policies) ref.policies.push_back(NameVersion(p.name, p.version));
    b.spec.meshRef = snap.spec.meshRef = std::move(ref);
  }
  if (spec.namespaceConfig) {
    if (auto r = fromNsConfig(spec.namespaceConfig.get(), b.spec.nsConfig); !r)
      return std::unexpected(InvalidArgument(r.error().Text()));
    snap.spec.nsConfig = b.spec.nsConfig;
  }
  if (spec.costProfile) {
    if (spec.costProfile->version.empty()) return std::unexpected(InvalidArgument("CostProfile.Version cannot be empty"));
    config::CostProfileRef ref;
    ref.profile = Named(spec.costProfile->name);
    ref.version = Named(spec.costProfile->version);
    ref.enforced = false;
    b.spec.costProfileRef = snap.spec.costProfileRef = std::move(ref);
  }
  // The custom addons and the criticality, appended to what the blueprint holds.
  for (const auto& a : spec.customAddons) {
    config::SnapshotRef c;
    CopySameNamed(a, c, {"version"});  // name, dependsOn
    c.publishedGeneration = a.version;
    b.spec.customComponents.push_back(std::move(c));
  }
  for (const auto& c : spec.componentsCriticality) b.spec.componentsCriticality.push_back(CriticalityFromHub(c));
  // The PSP label, the drift action, the relay networks, the base and the placement.
  b.metadata.labels[std::string(kPspPolicyTypeKey)] = "cluster-scoped";
  b.spec.driftAction = placementutil::FromDrift(spec.drift.get());
  for (const auto& p : spec.privateKubeAPIProxies) b.spec.relayNetworkNames.push_back(p.name);
  if (spec.base) {
    b.spec.baseSystemBlueprint = spec.base->name;
    b.spec.baseSystemBlueprintVersion = spec.base->version;
  }
  if (spec.placement) {
    if (!spec.placement->fleetValues.empty()) b.spec.placement.fleets = spec.placement->fleetValues;
    b.spec.placement.autoPublish = spec.placement->autoPublish;
  }
  // The sharing.
  resourceutil::FromSharing(spec.sharing.get(), md.projectID, b.spec.shareMode, b.status.projects);
  // The type, from its exact texts only.
  if (spec.type.empty() || spec.type == "custom") b.spec.type = config::BlueprintType::CustomBlueprint;
  else if (spec.type == "golden") b.spec.type = config::BlueprintType::GoldenBlueprint;
  else return utils::Fail("acceptable blueprint types are [custom, golden]");
  return {};
}

}  // namespace tkctl::hub::storage::infra
