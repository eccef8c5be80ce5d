#include "pkg/apps/blueprint/version.h"

#include <algorithm>

#include "utils/json/nlohmann.h"

#include "pkg/apps/addon/listing.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/apps/profile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "proto/models/profile.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::blueprint {
namespace {

using utils::gofmt::Sprintf;

std::string ProjectPath(const std::string& project_id) { return "/v2/config/project/" + utils::PathSegment(project_id); }

models::SnapshotRef Plain(const std::string& name) {
  models::SnapshotRef ref;
  ref.Name = name;
  return ref;
}

template <class Versions>
bool HasVersion(const Versions& versions, const std::string& version) {
  return std::ranges::any_of(versions, [&](const auto& v) { return v.TovikMeta.Name == version; });
}

struct Ids {
  int64_t organization = 0, partner = 0;
};

models::TovikMeta Meta(const std::string& name, const Ids& ids) {
  models::TovikMeta m;
  m.Name = name;
  m.RequestMeta.OrganizationID = ids.organization;
  m.RequestMeta.PartnerID = ids.partner;
  return m;
}

models::TovikNameVersionMeta NameVersion(const std::string& name, const std::string& version,
                                         const Ids* ids = nullptr) {
  models::TovikNameVersionMeta m;
  m.Name = name;
  m.Version = version;
  if (ids) {
    m.RequestMeta.OrganizationID = ids->organization;
    m.RequestMeta.PartnerID = ids->partner;
  }
  return m;
}

// Removes every entry of that name; `exclude` then appends one at the end.
void Drop(std::vector<models::SnapshotRef>& list, const std::string& name) {
  std::erase_if(list, [&](const auto& r) { return r.Name == name; });
}

utils::Result<models::SnapshotRef> AddonRef(const config::Config& cfg, const VersionInput& in,
                                            const std::vector<models::ManagedAddon>& managed,
                                            const std::vector<models::AddonFullSpec>& all, const std::string& name,
                                            const std::string& version) {
  auto missing_version = [&] { return utils::Fail(Sprintf("addon %s version %s does not exist", name, version)); };
  models::SnapshotRef ref = Plain(name);
  for (const auto& m : managed) {
    if (m.TovikMeta.Name != name) continue;
    for (const auto& s : m.ManagedAddonSpec.SnapshotRefs)
      if (s.DisplayName == version) {
        ref.PublishedGeneration = s.Name;
        return ref;
      }
    return missing_version();
  }
  if (std::ranges::none_of(all, [&](const auto& a) { return a.AddonName == name; }))
    return utils::Fail(Sprintf("addon %s does not exist", name));
  auto deps = in.depends_on.find(name);
  const bool has_deps = deps != in.depends_on.end() && !deps->second.empty();
  if (auto versions = addon::GetAddonVersionList(cfg, name, in.project_id)) {
    auto v = std::ranges::find_if(*versions, [&](const auto& s) { return s.TovikMeta.DisplayName == version; });
    if (v == versions->end()) return missing_version();
    ref.PublishedGeneration = v->TovikMeta.Name;
    ref.RefType = "SnapshotWorkload";
    if (has_deps) ref.DependsOn = deps->second;
    return ref;
  }
  auto tasks = addon::GetAddonVersionTaskList(cfg, name, in.project_id);
  if (!tasks)
    return utils::Fail(Sprintf("error in getting addon version for addon %s (error: %s)", name, tasks.error().Text()));
  auto v = std::ranges::find_if(*tasks, [&](const auto& s) { return s.TovikMeta.DisplayName == version; });
  if (v == tasks->end()) return missing_version();
  if (has_deps)
    return utils::Fail(Sprintf("dependency can only be created between NativeHelm and/or Repository based addons; but "
                               "addon '%s' is not a NativeHelm or Repository based Addon",
                               name));
  ref.PublishedGeneration = v->TovikMeta.Name;
  ref.RefType = "SnapshotTaskset";
  return ref;
}

utils::Result<void> SystemComponents(const config::Config& cfg, const VersionInput& in, models::BlueprintSpec& spec) {
  auto psps = profile::ListPsp(cfg, in.project_id);
  if (!psps) return std::unexpected(psps.error());
  spec.PspComponents.clear();
  for (const auto& name : in.psps) {
    if (std::ranges::none_of(*psps, [&](const auto& p) { return p.TovikMeta.Name == name; }))
      return utils::Fail(Sprintf("psp %s, does not exist", name));
    spec.PspComponents.push_back(Plain(name));
  }
  spec.PspComponents.push_back(Plain("tovik-privileged-psp"));

  auto& excluded = spec.ExcludedSystemComponents;
  std::vector<std::string> off;
  auto toggle = [&](bool on, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      Drop(excluded, n);
      if (!on) off.push_back(n);
    }
  };
  toggle(in.ingress.value_or(true), {"v2-ingress-infra"});
  if (in.base_blueprint == "default-upstream-cilium") Drop(excluded, "cilium-cni");
  if (in.base_blueprint == "default-upstream-calico") Drop(excluded, "calico");
  if (in.base_blueprint == "default-upstream-kubeovn") Drop(excluded, "kube-ovn");
  if (in.base_blueprint == "default-upstream-kubeovn-chaining")
    for (const char* n : {"cilium-cni-chaining-mode", "kube-ovn-chaining-mode", "kube-ovn-cilium-chaining"}) Drop(excluded, n);
  toggle(in.monitoring.value_or(true), {"v2-alertmanager", "tovik-prometheus"});
  toggle(in.secret_store_customization.has_value(), {"secrets-store-csi-driver"});
  toggle(in.kubevirt, {"kubevirt"});
  toggle(in.logging, {"v1-logging-infra"});
  for (const auto& n : off) excluded.push_back(Plain(n));

  spec.PrometheusCustomization = in.monitoring_customization.value_or("");
  if (in.secret_store_customization) spec.SecretStoreCSIDriverCustomization = *in.secret_store_customization;
  return {};
}

}  // namespace

utils::Result<void> CreateBlueprintVersion(const config::Config& cfg, const VersionInput& in, utils::Clock& clock) {
  if (in.blueprint.empty()) return utils::Fail("cannot provide empty blueprint name");
  auto fetched = GetBlueprint(cfg, in.blueprint, in.project_id);
  if (!fetched) {
    if (auto created = CreateBlueprint(cfg, in.blueprint, in.project_id, in.type); !created) return created;
    fetched = GetBlueprint(cfg, in.blueprint, in.project_id);
    if (!fetched) return std::unexpected(fetched.error());
  }
  models::Blueprint bp = std::move(*fetched);
  auto& spec = bp.BlueprintSpec;
  const Ids ids{bp.TovikMeta.RequestMeta.OrganizationID, bp.TovikMeta.RequestMeta.PartnerID};

  auto managed = addon::ListManagedAddons(cfg, in.project_id);
  auto all = managed ? addon::ListAllAddons(cfg, in.project_id) : decltype(addon::ListAllAddons(cfg, "")){};
  if (!managed || !all) return utils::Fail("could not validate addons");
  spec.CustomComponents.clear();
  if (in.drift_action.empty()) spec.DriftAction = "DriftReconcillationActionNotSet";
  else if (in.drift_action == "BlockAndNotify") spec.DriftAction = "DriftReconcillationActionDeny";
  else if (in.drift_action == "DetectAndNotify") spec.DriftAction = "DriftReconcillationActionNotify";
  else return utils::Fail("invalid value for spec.driftAction. Should be BlockAndNotify or DetectAndNotify");
  for (const auto& [name, version] : in.addons) {
    auto ref = AddonRef(cfg, in, *managed, *all, name, version);
    if (!ref) return std::unexpected(ref.error());
    spec.CustomComponents.push_back(std::move(*ref));
  }

  if (auto ok = SystemComponents(cfg, in, spec); !ok) return ok;

  if (!in.relay_network.empty()) spec.RelayNetworkNames = {in.relay_network};
  spec.BaseSystemBlueprint = in.base_blueprint;
  spec.BaseSystemBlueprintVersion = in.base_blueprint_version;
  std::string network_profile = in.network_profile, network_version = in.network_profile_version;
  std::string mesh_profile = in.mesh_profile, mesh_version = in.mesh_profile_version;
  if (!in.base_blueprint.empty() && !in.base_blueprint_version.empty()) {
    auto base = GetBlueprint(cfg, in.base_blueprint, in.project_id);
    if (!base) return std::unexpected(base.error());
    if (base->BlueprintSpec.Type == "GoldenBlueprint") {
      auto snap = GetBlueprintVersionSnapshot(cfg, in.base_blueprint, in.base_blueprint_version, in.project_id);
      if (!snap) return std::unexpected(snap.error());
      const auto& s = snap->BlueprintSnapshotSpec;
      if (network_profile.empty() && !s.NetworkPolicyRef->Profile.Name.empty()) {
        network_profile = s.NetworkPolicyRef->Profile.Name;
        network_version = s.NetworkPolicyRef->Profile.Version;
      }
      if (mesh_profile.empty() && !s.MeshRef->Profile.Name.empty()) {
        mesh_profile = s.MeshRef->Profile.Name;
        mesh_version = s.MeshRef->Profile.Version;
      }
    }
  }

  auto& snapshot = bp.BlueprintStatus.Snapshot.emplace();
  snapshot = models::BlueprintSnapshot{};
  snapshot.TovikMeta.Name = in.version;
  snapshot.TovikMeta.DisplayName = in.version;
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.Now().time_since_epoch()).count();
  snapshot.TovikMeta.CreatedAt = record::Time::Unix(now / 1000000000, static_cast<int32_t>(now % 1000000000));
  snapshot.TovikMeta.Annotations["corvane/description"] = in.description;

  if (in.opa_profile.empty()) {
    spec.OpaPolicyRef.reset();
  } else {
    models::OPAPolicyRef ref;
    for (const auto& [policy, version] : in.opa_policies) {
      auto read = profile::GetOPAPolicyForProject(cfg, policy, in.project_id);
      if (!read) return utils::Fail("Couldn't validate opa policy.");
      if (!HasVersion(read->OPAPolicyStatus->Versions, version)) return utils::Fail("Couldn't validate opa policy version.");
      auto& entry = ref.OPAPolicies.emplace_back();
      entry.Policy = Meta(policy, ids);
      entry.Version = Meta(version, ids);
    }
    ref.Profile = Meta(in.opa_profile, ids);
    ref.Version = Meta(in.opa_profile_version, ids);
    spec.OpaPolicyRef.emplace() = std::move(ref);
  }

  models::NetworkPolicyRef network;
  if (!network_profile.empty()) {
    auto read = profile::GetNetworkPolicyProfileForProject(cfg, network_profile, in.project_id);
    if (!read) return utils::Fail("Couldn't validate network profile.");
    const auto& versions = read->NetworkPolicyProfileStatus->Versions;
    const bool default_profile = network_profile == "default" && !versions.empty();
    if (!default_profile && !HasVersion(versions, network_version))
      return utils::Fail("Couldn't validate network profile version.");
    network.Profile = NameVersion(network_profile, network_version, &ids);
  }
  for (const auto& [name, version] : in.network_policies) network.Policies.push_back(NameVersion(name, version));
  spec.NetworkPolicyRef.emplace() = std::move(network);

  if (in.placement) {
    models::PlacementSpec placement;
    placement.PlacementType = "ClusterFleet";
    placement.Fleets = in.fleet_values;
    placement.AutoPublish = in.auto_publish;
    spec.Placement.emplace() = std::move(placement);
  }

  if (!mesh_profile.empty()) {
    auto read = profile::GetMeshProfileForProject(cfg, mesh_profile, in.project_id);
    if (!read) return utils::Fail("Couldn't validate mesh profile.");
    if (!HasVersion(read->MeshProfileStatus->Versions, mesh_version))
      return utils::Fail("Couldn't validate mesh profile version.");
    models::MeshRef mesh;
    mesh.Profile = NameVersion(mesh_profile, mesh_version, &ids);
    for (const auto& [name, version] : in.mesh_policies) mesh.Policies.push_back(NameVersion(name, version));
    spec.MeshRef.emplace() = std::move(mesh);
  }

  if (!in.cost_profile.empty()) {
    auto read = profile::GetCostProfileForProject(cfg, in.cost_profile, in.project_id);
    if (!read) return utils::Fail("couldn't validate cost profile");
    const auto& versions = read->CostProfileStatus->Versions;
    const bool default_profile = (in.cost_profile == "default-cost-profile-aws" ||
                                  in.cost_profile == "default-cost-profile-azure") && !versions.empty();
    if (!default_profile && !HasVersion(versions, in.cost_profile_version))
      return utils::Fail("couldn't validate cost profile version");
    models::CostProfileRef cost;
    cost.Profile = Meta(in.cost_profile, ids);
    cost.Version.Name = in.cost_profile_version;
    spec.CostProfileRef.emplace() = std::move(cost);
  }

  spec.ComponentsCriticality.clear();
  for (const auto& name : in.critical_components) spec.ComponentsCriticality.push_back(Plain(name));

  auto body = documents::RecordBody(bp);
  if (!body) return std::unexpected(body.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(ProjectPath(in.project_id) + "/blueprint/" +
                                                         utils::PathSegment(in.blueprint),
                                                     "PUT", *body);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

}  // namespace tkctl::blueprint
