// Cluster <-> the stored v1 infra Cluster: metadata, sharing, blueprint, proxy, placement, the
// status digest with the last task sets, and the configuration member of the cluster type (AKS
// and Pelvo by their own conversions, aws-eks and imported here). Clusters of the
// infrastructure-API types go to and come from the v2 record (infraapiserver_cluster.cc).
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/aks.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/pelvo/pelvo.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/hub/plural.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::infra {
namespace {

using clusterconversion::OnlyConfig;
using commonpb::ConditionStatus;

infrapb::StatusTime clusterStatusTime(const record::Time& t) {
  infrapb::StatusTime out;
  out.value = HubTime(t);
  return out;
}

// The digest of the last cluster operation.
commonpb::Status clusterCommonStatus(v1::InfraStatus s) {
  commonpb::Status out;
  switch (s) {
    case v1::InfraStatus::ClusterOperationSubmitted:
      out.conditionType = "ClusterOperationSubmitted";
      out.conditionStatus = ConditionStatus::StatusSubmitted;
      out.reason = "clusterOperation is being applied";
      break;
    case v1::InfraStatus::ClusterOperationApplied:
      out.conditionType = "ClusterOperationApplied";
      out.conditionStatus = ConditionStatus::StatusOK;
      out.reason = "clusterOperation is applied";
      break;
    case v1::InfraStatus::ClusterOperationFailed:
      out.conditionType = "ClusterOperationFailed";
      out.conditionStatus = ConditionStatus::StatusFailed;
      out.reason = "clusterOperation failed";
      break;
    default:
      out.conditionType = "ClusterOperationSubmitted";
      out.conditionStatus = ConditionStatus::StatusNotSet;
      out.reason = "clusterOperation not applied";
      break;
  }
  return out;
}

// One stored edge resource; the workload identity status only for "AksWorkloadIdentity".
Result<infrapb::EdgeResourceStatus> clusterEdgeResource(const v1::EdgeResourceStatus& s, size_t i) {
  auto out = SameNamed<infrapb::EdgeResourceStatus>(s);
  out.createdAt = clusterStatusTime(s.createdAt);
  if (s.edgeResourceType != "AksWorkloadIdentity") {
    out.aksWorkloadIdentityStatus.reset();
    return out;
  }
  const std::string at = "clusterStatus.aks.edgeResources[" + std::to_string(i) + "].aksWorkloadIdentityStatus";
  auto wi = Need(s.aksWorkloadIdentityStatus, at);
  if (!wi) return std::unexpected(wi.error());
  if (auto p = Need((*wi)->workloadIdentityProfileStatus, at + ".workloadIdentityProfileStatus"); !p)
    return std::unexpected(p.error());
  auto& hub = out.aksWorkloadIdentityStatus.emplace();
  for (size_t k = 0; k < hub.roleAssignmentsStatus.size(); ++k)
    hub.roleAssignmentsStatus[k].createdAt = clusterStatusTime((*wi)->roleAssignmentsStatus[k].createdAt);
  for (size_t k = 0; k < hub.serviceAccountsStatus.size(); ++k)
    hub.serviceAccountsStatus[k].createdAt = clusterStatusTime((*wi)->serviceAccountsStatus[k].createdAt);
  return out;
}

// The AKS status: identities, node pools (without their node image version), the latest
// Kubernetes version, edge resources and the OIDC issuer; the workload identity profile is not
// carried.
Result<infrapb::AKSStatus> clusterAksStatus(const v1::AKSStatus& s) {
  infrapb::AKSStatus out;
  if (s.identityProfile) out.identityProfile = SameNamed<infrapb::IdentityProfile>(*s.identityProfile);
  for (const auto& p : s.nodepools) {
    auto& hub = out.nodepools.emplace_back(SameNamed<infrapb::NodepoolStatus>(p));
    hub.nodeImageVersion.clear();
    hub.createdAt = clusterStatusTime(p.createdAt);
  }
  out.latestK8sVersion = s.latestK8sVersion;
  for (size_t i = 0; i < s.edgeResources.size(); ++i) {
    auto e = clusterEdgeResource(s.edgeResources[i], i);
    if (!e) return std::unexpected(e.error());
    out.edgeResources.push_back(std::move(*e));
  }
  out.OidcIssuerUrl = s.oidcIssuerUrl;
  return out;
}

// The part of the status kept in the stored clusterStatus.
Result<void> clusterDetailStatus(const v1::ClusterStatus& cs, infrapb::ClusterStatus& out) {
  out.id = cs.id;
  out.name = cs.name;
  out.displayName = cs.displayName;
  out.provisionStatus = cs.ProvisionStatus;
  out.provisionStatusReason = cs.provisionStatusReason;
  out.createdAt = clusterStatusTime(cs.createdAt);
  if (cs.extra) {
    auto vault = Need(cs.extra->vaultIntegration, "clusterStatus.extra.vaultIntegration");
    if (!vault) return std::unexpected(vault.error());
    out.extra.emplace().vaultIntegration = SameNamed<infrapb::VaultClusterStatus>(**vault);
  }
  if (cs.blueprint) out.blueprint = SameNamed<infrapb::BlueprintStatus>(*cs.blueprint);
  if (cs.aks) {
    auto aks = clusterAksStatus(*cs.aks);
    if (!aks) return std::unexpected(aks.error());
    out.aks = std::move(*aks);
  }
  if (cs.pelvo) out.pelvo.emplace().nodes = CopyList<infrapb::PelvoNodeStatus>(cs.pelvo->nodes);
  for (const auto& c : cs.conditions) {
    auto& hub = out.conditions.emplace_back();
    hub.type = static_cast<infrapb::ClusterConditionType>(c.type);
    hub.status = static_cast<infrapb::V3ConditionStatus>(c.status);
    if (c.lastUpdated) hub.lastUpdated = clusterStatusTime(*c.lastUpdated);
    hub.reason = c.reason;
  }
  return {};
}

// The imported cluster's bootstrap path. Its third "%s" stays in the text for the project that
// the hub fills in later; the text is joined, never formatted, so a '%' in the apiVersion, kind
// or name stays as it is.
std::string clusterBootstrapURL(const infrapb::Cluster& hub, const std::string& name) {
  return "/apis/" + hub.apiVersion + "/projects/%s/" + Pluralize(utils::ToLowerAscii(hub.kind)) + "/" + name +
         "/bootstrap";
}

}  // namespace

std::vector<infrapb::ProvisionTaskOperation> fetchStorageTaskSetOperations(
    const std::vector<v1::ProvisionTaskOperation>& stored) {
  std::vector<infrapb::ProvisionTaskOperation> out;
  for (const auto& op : stored) {
    auto& hub = out.emplace_back();
    CopySameNamed(op, hub, {"cloudErrorMessage"});
    // Both families use the same JSON keys: the content travels whole. A failure leaves the
    // hub record as far as it got.
    if (op.cloudErrorMessage) (void)Recast(op.cloudErrorMessage.get(), &hub.cloudErrorMessage.emplace());
  }
  return out;
}

Result<infrapb::ClusterStatus> toStatus(const infrapb::Cluster& hub, const v1::Cluster& s) {
  infrapb::ClusterStatus out;
  // The cluster details, when the stored record has them.
  const v1::ClusterStatus* cs = s.clusterStatus.get();
  if (cs != nullptr) {
    if (auto r = clusterDetailStatus(*cs, out); !r) return std::unexpected(r.error());
  }
  // The common status from the infra status, updated at the last change.
  const v1::InfraStatus infra = s.status ? s.status->infraStatus : v1::InfraStatus::ClusterOperationNone;
  out.commonStatus = clusterCommonStatus(infra);
  out.commonStatus.emplace().lastUpdated = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // An imported cluster gives its bootstrap URL.
  if (s.spec.type == "imported") out.imported.emplace().bootstrapURL = clusterBootstrapURL(hub, s.metadata.name);
  // The last task sets, with their operations.
  if (cs != nullptr) {
    for (const auto& t : cs->lastTasksets) {
      auto& task = out.lastTasksets.emplace_back(SameNamed<infrapb::ProvisionTaskStatus>(t));
      task.tasksetOperations = fetchStorageTaskSetOperations(t.tasksetOperations);
    }
  }
  // A failed operation takes its reason from the first task set when that one failed.
  if (infra == v1::InfraStatus::ClusterOperationFailed && !out.lastTasksets.empty() &&
      out.lastTasksets[0].tasksetStatus == "PROVISION_TASKSET_STATUS_FAILED")
    out.commonStatus.emplace().reason = out.lastTasksets[0].errorSummary;
  return out;
}

Result<void> clusterConvertor::To(infrapb::Cluster& hub, StorageCluster& w) {
  // A cluster kept by the infra API server converts by its own rules.
  if (w.InfraApisrvObject != nullptr) {
    auto r = ConvertToHubInfraApiserverCluster(&hub, w.InfraApisrvObject, Log(), Clock());
    if (!r) Log().Error("ConvertToHubInfraApiserverCluster returned error", {{"err", r.error().Text()}});
    return r;
  }
  auto object = Need(w.Object, "storage cluster object");
  if (!object) return std::unexpected(object.error());
  const v1::Cluster& s = **object;
  auto& md = *hub.metadata.get();
  // The kind and the metadata, modified no earlier than the stored record.
  hub.kind = s.typeMeta.kind;
  ToHubObjectMeta(s.metadata, md);
  KeepLater(md.modifiedAt, ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt));
  // The platform's own keys are not shown.
  for (auto key : kInternalAnnotationKeys) md.annotations.erase(std::string(key));
  for (auto key : kInternalLabelKeys) md.labels.erase(std::string(key));
  // GKE clusters have a convertor of their own; reaching this one is an error.
  if (utils::EqualFold(s.spec.type, "Gke")) {
    Log().Error(
        "In ConvertTo: Found GKE Config. We should not be here... ConvertToGke should have been called for GKE "
        "already. ");
    return utils::Fail("invalid hub convertor invoked for GKE cluster type");
  }
  // The parts every cluster type shares (pelvo takes its blueprint and proxy under other names below).
  auto& spec = hub.spec.emplace();
  // The type and the cloud credentials by name; the other shared parts go by the rules below
  // (when present, when set, or for a pelvo cluster under other names).
  CopySameNamed(s.spec, spec,
                {"blueprintConfig", "proxyConfig", "systemComponentsPlacement", "sharing", "crossAccountRoleArn"});
  if (s.spec.type != "pelvo") {
    if (s.spec.proxyConfig) spec.proxyConfig = SameNamed<infrapb::ProxyConfig>(*s.spec.proxyConfig);
    if (s.spec.blueprintConfig) spec.blueprintConfig = SameNamed<infrapb::BlueprintConfig>(*s.spec.blueprintConfig);
  }
  if (s.spec.systemComponentsPlacement)
    spec.systemComponentsPlacement = SameNamed<infrapb::SystemComponentsPlacement>(*s.spec.systemComponentsPlacement);
  if (s.spec.sharing) spec.sharing = SameNamed<infrapb::Sharing>(*s.spec.sharing);
  // The status, when the stored record has one.
  if (s.status) {
    auto status = toStatus(hub, s);
    if (!status) return std::unexpected(status.error());
    hub.status = std::move(*status);
  }
  // The cross-account role, when set.
  if (!s.spec.crossAccountRoleArn.empty()) spec.crossAccountRoleArn = s.spec.crossAccountRoleArn;
  // The configuration of the cluster's type, as the only member of config.
  const std::string& type = s.spec.type;
  if (type == "aks") {
    return clusterconversion::ConvertToAksHub(&OnlyConfig(spec, &infrapb::ClusterSpec::aks), s.spec.aksConfig.get());
  }
  if (type == "pelvo") {
    if (s.spec.blueprintConfig) spec.blueprint = SameNamed<infrapb::ClusterBlueprint>(*s.spec.blueprintConfig);
    if (s.spec.proxyConfig) spec.proxy = SameNamed<infrapb::ClusterProxy>(*s.spec.proxyConfig);
    return clusterconversion::pelvo::ConvertToHubPelvoConfigObject(s.spec.pelvoConfig.get(),
                                                                   &OnlyConfig(spec, &infrapb::ClusterSpec::pelvo));
  }
  if (type == "aws-eks") {
    auto eks = Need(s.spec.eksConfig, "spec.eksConfig");
    if (!eks) return std::unexpected(eks.error());
    OnlyConfig(spec, &infrapb::ClusterSpec::eks).raw = (*eks)->raw;
  } else if (type == "imported") {
    auto imported = Need(s.spec.importedConfig, "spec.importedConfig");
    if (!imported) return std::unexpected(imported.error());
    auto& h = OnlyConfig(spec, &infrapb::ClusterSpec::imported);
    h.provisionEnvironment = (*imported)->provision_environment;
    h.kubernetesProvider = (*imported)->kubernetes_provider;
    h.location = (*imported)->location;
  }
  return {};
}

Result<void> clusterConvertor::From(const infrapb::Cluster& hub, StorageCluster& w) {
  const infrapb::ClusterSpec* hs = hub.spec.get();
  // A cluster kept by the infra API server converts by its own rules.
  if (hs != nullptr && IsInfraApiserverClusterType(hs->type)) {
    Log().Debug("ConvertFrom: " + hs->type + " cluster: Invoking ConvertFromHubInfraApiserverCluster");
    return ConvertFromHubInfraApiserverCluster(&hub, this, Log());
  }
  auto object = Need(w.Object, "storage cluster object");
  if (!object) return std::unexpected(object.error());
  v1::Cluster& s = **object;
  const auto& md = *hub.metadata;
  // The kind and the metadata.
  s.typeMeta.kind = hub.kind;
  MetaFromHub(md, s.metadata);
  // Without a spec there is nothing to store.
  if (hs == nullptr) {
    Log().Error("no config found in the hub view", {{"cluster", md.name}});
    return utils::Fail("no spec found");
  }
  // A fresh record of the shared parts, copied by name; the blueprint and proxy are also read
  // under their other names.
  s.spec = v1::ClusterSpec();
  CopySameNamed(*hs, s.spec);
  if (hs->blueprint) s.spec.blueprintConfig = SameNamed<v1::BlueprintConfig>(*hs->blueprint);
  if (hs->proxy) s.spec.proxyConfig = SameNamed<v1::ProxyConfig>(*hs->proxy);
  // The configuration of the cluster's type.
  const std::string& type = hs->type;
  if (type == "aks") return clusterconversion::ConvertFromAksHub(hs->aks.get(), &s.spec.aksConfig.emplace());
  if (type == "pelvo") {
    auto& pelvo = s.spec.pelvoConfig.emplace();
    if (auto r = clusterconversion::pelvo::ConvertFromHubPelvoConfigObject(hs->pelvo.get(), &pelvo); !r) return r;
    if (const auto* px = s.spec.proxyConfig.get()) {
      pelvo.proxy = SameNamed<v1::PELVOProxyConfig>(*px);
      auto& proxy = pelvo.proxy.emplace();
      proxy.proxyRootCA = px->bootstrapCA;
      proxy.tlsTerminate = px->allowInsecureBootstrap;
    }
  } else if (type == "aws-eks") {
    auto eks = Need(hs->eks, "spec.eks");
    if (!eks) return std::unexpected(eks.error());
    s.spec.eksConfig.emplace().raw = (*eks)->raw;
  } else if (type == "imported") {
    auto imported = Need(hs->imported, "spec.imported");
    if (!imported) return std::unexpected(imported.error());
    auto& c = s.spec.importedConfig.emplace();
    c.provision_environment = (*imported)->provisionEnvironment;
    c.kubernetes_provider = (*imported)->kubernetesProvider;
    c.location = (*imported)->location;
  }
  return {};
}

}  // namespace tkctl::hub::storage::infra
