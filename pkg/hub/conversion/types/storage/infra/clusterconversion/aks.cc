// The AKS configuration both ways. Records whose fields keep their names on both sides are
// copied field by field over the generated tables (CopySameNamed); the profiles the platform
// treats as opaque go through the JSON recast; the rest is spelled out where the two sides differ
// (the Azure AD admin groups) or where the rule is not a plain copy.
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/aks.h"

#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/util/recast.h"

namespace tkctl::hub::storage::infra::clusterconversion {
namespace {

using utils::Result;

// A new record in the slot, replacing what it held.
template <class T>
T& Fresh(record::Ptr<T>& slot) {
  slot = T{};
  return *slot.get();
}

// A nested record made in the target only when the source has it, each field copied by name.
template <class A, class B>
void Copied(const record::Ptr<A>& in, record::Ptr<B>& out) {
  if (in) CopySameNamed(*in, Fresh(out));
}

// A nested record made in the target only when the source has it, copied through JSON.
template <class A, class B>
Result<void> Recasted(const record::Ptr<A>& in, record::Ptr<B>& out) {
  if (!in) return {};
  return util::Recast(in.get(), &Fresh(out));
}

#define TK_AKS_TRY(expr)                                               \
  do {                                                                 \
    if (auto tk_r = (expr); !tk_r) return std::unexpected(tk_r.error()); \
  } while (0)

// ----- required parts ---------------------------------------------------------------------------

Result<void> Absent(const std::string& what) { return utils::Fail(what + " is not set"); }

// The parts the conversion reads without which it cannot go on, named from `root`.
template <class Config>
Result<void> Required(const Config* c, const std::string& root) {
  if (!c) return Absent(root);
  if (!c->metadata) return Absent(root + ".metadata");
  if (!c->spec) return Absent(root + ".spec");
  if (!c->spec->managedCluster) return Absent(root + ".spec.managedCluster");
  const auto& pools = c->spec->nodePools;
  for (size_t i = 0; i < pools.size(); ++i)
    if (!pools[i].properties) return Absent(root + ".spec.nodePools[" + std::to_string(i) + "].properties");
  const auto& ids = c->spec->workloadIdentities;
  for (size_t i = 0; i < ids.size(); ++i) {
    std::string at = root + ".spec.workloadIdentities[" + std::to_string(i) + "]";
    if (!ids[i].metadata) return Absent(at + ".metadata");
    for (size_t j = 0; j < ids[i].serviceAccounts.size(); ++j)
      if (!ids[i].serviceAccounts[j].metadata)
        return Absent(at + ".serviceAccounts[" + std::to_string(j) + "].metadata");
  }
  return {};
}

// ----- the managed cluster ----------------------------------------------------------------------

// The Azure AD admin groups: adminGroupObjectIds on the hub, adminGroupObjectIDs when stored.
std::vector<std::string>& AdminGroups(hubpb::Aadprofile& p) { return p.adminGroupObjectIds; }
std::vector<std::string>& AdminGroups(v1::Aadprofile& p) { return p.adminGroupObjectIDs; }
const std::vector<std::string>& AdminGroups(const hubpb::Aadprofile& p) { return p.adminGroupObjectIds; }
const std::vector<std::string>& AdminGroups(const v1::Aadprofile& p) { return p.adminGroupObjectIDs; }

// Into new properties: the values, the profiles whose fields keep their names (the Azure AD
// one but for its admin groups) and the auto-scaler profile are copied by name. The stored
// auto-scaler profile keys its fields in JSON as "scale-down-delay-after-add" and so on, which
// no hub key matches even without regard to case: through JSON every setting but the expander
// would be lost. The declared names agree, so it is copied by them. The rest go through JSON.
template <class From, class To>
Result<void> Properties(const From& in, To& out) {
  CopySameNamed(in, out,
                {"autoUpgradeProfile", "identityProfile", "linuxProfile", "networkProfile", "podIdentityProfile",
                 "securityProfile", "oidcIssuerProfile", "privateLinkResources"});
  if (in.aadProfile) AdminGroups(*out.aadProfile.get()) = AdminGroups(*in.aadProfile);
  TK_AKS_TRY(Recasted(in.autoUpgradeProfile, out.autoUpgradeProfile));
  TK_AKS_TRY(Recasted(in.identityProfile, out.identityProfile));
  TK_AKS_TRY(Recasted(in.linuxProfile, out.linuxProfile));
  TK_AKS_TRY(Recasted(in.networkProfile, out.networkProfile));
  TK_AKS_TRY(Recasted(in.podIdentityProfile, out.podIdentityProfile));
  TK_AKS_TRY(Recasted(in.securityProfile, out.securityProfile));
  TK_AKS_TRY(Recasted(in.oidcIssuerProfile, out.oidcIssuerProfile));
  if (!in.privateLinkResources.empty()) TK_AKS_TRY(util::Recast(&in.privateLinkResources, &out.privateLinkResources));
  return {};
}

// The managed identity: its type, and the user-assigned identities with their free-form values
// copied whole (both sides hold the same structure type, whatever JSON form each writes), so
// that a round trip keeps them. Without entries the target's map stays absent.
template <class From, class To>
void ManagedIdentity(const From& in, To& out) {
  out.type = in.type;
  if (!in.userAssignedIdentities.empty()) out.userAssignedIdentities = in.userAssignedIdentities;
}

// apiVersion, extendedLocation, identity, location and properties.
template <class From, class To>
Result<void> ManagedClusterHead(const From& in, To& out) {
  out.apiVersion = in.apiVersion;
  Copied(in.extendedLocation, out.extendedLocation);
  if (in.identity) ManagedIdentity(*in.identity, Fresh(out.identity));
  out.location = in.location;
  if (in.properties) TK_AKS_TRY(Properties(*in.properties, *out.properties.get()));
  return {};
}

// sku, tags, type and additionalMetadata (with its registries).
template <class From, class To>
void ManagedClusterTail(const From& in, To& out) {
  Copied(in.sku, out.sku);
  out.tags = in.tags;
  out.type = in.type;
  Copied(in.additionalMetadata, out.additionalMetadata);
}

// ----- node pools -------------------------------------------------------------------------------

template <class From, class To>
Result<void> NodePool(const From& in, To& out) {
  out.type = in.type;
  out.apiVersion = in.apiVersion;
  out.name = in.name;
  out.location = in.location;
  // The properties copied by name (lists, maps and nested records included), but for the two
  // configurations that go through JSON.
  auto& p = Fresh(out.properties);
  const auto& s = *in.properties;  // checked by Required
  CopySameNamed(s, p, {"kubeletConfig", "linuxOSConfig"});
  TK_AKS_TRY(Recasted(s.kubeletConfig, p.kubeletConfig));
  TK_AKS_TRY(Recasted(s.linuxOSConfig, p.linuxOSConfig));
  return {};
}

template <class From, class To>
Result<void> NodePools(const std::vector<From>& in, std::vector<To>& out) {
  for (const From& pool : in) TK_AKS_TRY(NodePool(pool, out.emplace_back()));
  return {};
}

// ----- maintenance configurations ---------------------------------------------------------------

template <class From, class To>
std::vector<To> Spans(const std::vector<From>& in) {
  std::vector<To> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out[i].start = in[i].start;
    out[i].end = in[i].end;
  }
  return out;
}

template <class From, class To>
Result<void> Window(const From& in, To& out) {
  CopySameNamed(in, out, {"notAllowedDates", "schedule"});  // durationHours, startDate, startTime, utcOffset
  out.notAllowedDates = Spans<typename decltype(in.notAllowedDates)::value_type,
                              typename decltype(out.notAllowedDates)::value_type>(in.notAllowedDates);
  if (!in.schedule) return {};
  auto& schedule = Fresh(out.schedule);
  TK_AKS_TRY(Recasted(in.schedule->absoluteMonthly, schedule.absoluteMonthly));
  TK_AKS_TRY(Recasted(in.schedule->daily, schedule.daily));
  TK_AKS_TRY(Recasted(in.schedule->relativeMonthly, schedule.relativeMonthly));
  TK_AKS_TRY(Recasted(in.schedule->weekly, schedule.weekly));
  return {};
}

template <class From, class To>
Result<std::vector<To>> Maintenance(const std::vector<From>& in, std::vector<To> out) {
  for (const From& c : in) {
    To& e = out.emplace_back();
    CopySameNamed(c, e, {"properties"});  // apiVersion, name, type
    auto& props = Fresh(e.properties);
    if (!c.properties) continue;
    for (const auto& w : c.properties->timeInWeek) CopySameNamed(w, props.timeInWeek.emplace_back());  // day, hourSlots
    props.notAllowedTime = Spans<typename decltype(c.properties->notAllowedTime)::value_type,
                                 typename decltype(props.notAllowedTime)::value_type>(c.properties->notAllowedTime);
    if (c.properties->maintenanceWindow) TK_AKS_TRY(Window(*c.properties->maintenanceWindow, Fresh(props.maintenanceWindow)));
  }
  return out;
}

// ----- workload identities ----------------------------------------------------------------------

template <class To, class From>
To WorkloadIdentity(const From& in) {
  // Copied by name; the metadata records are always made, empty when the source has none.
  To out;
  CopySameNamed(in, out);
  if (!out.metadata) Fresh(out.metadata);
  for (auto& a : out.serviceAccounts)
    if (!a.metadata) Fresh(a.metadata);
  return out;
}

// The object, its metadata and the spec with a managed cluster that always has properties.
template <class From, class To>
void Frame(const From& in, To& out) {
  out.kind = in.kind;  // the configuration object's apiVersion is not carried
  Fresh(out.metadata).name = in.metadata->name;
  auto& spec = Fresh(out.spec);
  Fresh(Fresh(spec.managedCluster).properties);
  spec.subscriptionID = in.spec->subscriptionID;
  spec.resourceGroupName = in.spec->resourceGroupName;
}

// The whole configuration. The two directions differ only in when the maintenance
// configurations come (which decides what an error leaves written): hub to stored after the
// node pools, stored to hub right after the managed cluster's properties.
template <class From, class To>
Result<void> Convert(const From* from, To* to, const std::string& from_name, const std::string& to_name,
                     bool maintenance_before_tail) {
  TK_AKS_TRY(Required(from, from_name));
  if (!to) return Absent(to_name);
  Frame(*from, *to);
  const auto& in = *from->spec;
  auto& spec = *to->spec.get();
  auto& mc = *spec.managedCluster.get();
  auto maintenance = [&]() -> Result<void> {
    auto list = Maintenance(in.maintenanceConfigurations, spec.maintenanceConfigurations);
    if (!list) return std::unexpected(list.error());
    spec.maintenanceConfigurations = std::move(*list);
    return {};
  };
  TK_AKS_TRY(ManagedClusterHead(*in.managedCluster, mc));
  if (maintenance_before_tail) TK_AKS_TRY(maintenance());
  ManagedClusterTail(*in.managedCluster, mc);
  TK_AKS_TRY(NodePools(in.nodePools, spec.nodePools));
  if (!maintenance_before_tail) TK_AKS_TRY(maintenance());
  using Identity = typename decltype(spec.workloadIdentities)::value_type;
  for (const auto& wi : in.workloadIdentities) spec.workloadIdentities.push_back(WorkloadIdentity<Identity>(wi));
  return {};
}

}  // namespace

Result<std::vector<v1::AKSMaintenanceConfig>> convertMaintenanceConfigFromHub(
    const std::vector<hubpb::AKSMaintenanceConfig>& hub, std::vector<v1::AKSMaintenanceConfig> out) {
  return Maintenance(hub, std::move(out));
}

Result<std::vector<hubpb::AKSMaintenanceConfig>> convertMaintenanceConfigToHub(
    const std::vector<v1::AKSMaintenanceConfig>& stored, std::vector<hubpb::AKSMaintenanceConfig> out) {
  return Maintenance(stored, std::move(out));
}

v1::AksWorkloadIdentitySpec ConvertHubWorkloadIdentityToStorageWorkloadIdentity(const hubpb::AksWorkloadIdentitySpec& hub) {
  return WorkloadIdentity<v1::AksWorkloadIdentitySpec>(hub);
}

hubpb::AksWorkloadIdentitySpec ConvertStorageWorkloadIdentityToHubWorkloadIdentity(const v1::AksWorkloadIdentitySpec& stored) {
  return WorkloadIdentity<hubpb::AksWorkloadIdentitySpec>(stored);
}

Result<void> ConvertFromAksHub(const hubpb::AksV3ConfigObject* hub, v1::AksConfigObject* stored) {
  return Convert(hub, stored, "aks", "aksConfig", /*maintenance_before_tail=*/false);
}

Result<void> ConvertToAksHub(hubpb::AksV3ConfigObject* hub, const v1::AksConfigObject* stored) {
  return Convert(stored, hub, "aksConfig", "aks", /*maintenance_before_tail=*/true);
}

#undef TK_AKS_TRY

}  // namespace tkctl::hub::storage::infra::clusterconversion
