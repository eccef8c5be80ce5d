// The vSphere cluster configuration between the hub spec.vsphere and the provider document in
// the stored v2 cluster's spec.config (YAML text of the document's JSON form).
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"

#include <cmath>
#include <map>
#include <string>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/hub/infrapb/infra.kinds.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere {
namespace {

constexpr std::string_view kVsphereType = "Vmware_vsphere";
constexpr std::string_view kDocApiVersion = ::tkctl::hub::infra::kAPIVersion;

// One new target per source element, in order, through fn(target*, source*).
template <class Out, class In, class F>
std::vector<Out> EachNew(const std::vector<In>& in, F fn) {
  std::vector<Out> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) fn(&out[i], &in[i]);
  return out;
}

// A document's disk size on the hub: truncated toward zero; a value no 64-bit integer holds
// (not finite, or out of range) reads as 0.
int64_t DiskGiB(float v) {
  if (!std::isfinite(v) || v >= 9.2e18f || v <= -9.2e18f) return 0;
  return static_cast<int64_t>(std::trunc(v));
}

// The machine fields the control plane, the worker nodes and a node pool share. Counts are
// always written to the document (0 included); the hub reads an absent one as 0 and the disk
// size truncated toward zero.
template <class D, class H>
void MachineFromHub(D& d, const H& h) {
  d.machineCount = h.machineCount;
  d.numCPUs = h.numCPUs;
  d.memoryMiB = h.memoryMiB;
  d.diskGiB = static_cast<float>(h.diskGiB);
  d.version = h.version;
  d.sshAuthorizedKeys = h.sshAuthorizedKeys;
}
template <class H, class D>
void MachineToHub(H& h, const D& d) {
  h.machineCount = d.machineCount.value_or(0);
  h.numCPUs = d.numCPUs.value_or(0);
  h.memoryMiB = d.memoryMiB.value_or(0);
  h.diskGiB = d.diskGiB ? DiskGiB(*d.diskGiB) : 0;
  h.version = d.version;
  h.sshAuthorizedKeys = d.sshAuthorizedKeys;
}

// A sub-record made in the target and converted only when the source has one.
template <class Out, class In, class F>
void Sub(record::Ptr<Out>& out, const record::Ptr<In>& in, F fn) {
  if (!in) return;
  fn(&out.emplace(), in.get());
}

}  // namespace

// ----- hub to stored ------------------------------------------------------------------------------

void ConvertFromHubVsphereNetwork(doc::VSphereNetwork* out, const hubpb::VsphereNetwork* in) {
  if (!out || !in) return;
  if (in->cni) CopySameNamed(*in->cni, out->cni.emplace());
  out->devices = EachNew<doc::VSphereNetworkDevice>(in->devices, [](auto* o, auto* i) {
    o->networkName = i->networkName;
    if (i->dhcp) o->dhcp = true;
  });
  out->podCidrBlocks = in->podCidrBlocks;
}

void ConvertFromHubKubeadmConfigSpecFile(doc::VsphereKubeadmConfigSpecFile* out,
                                         const hubpb::VsphereKubeadmConfigSpecFile* in) {
  if (!out || !in) return;
  CopySameNamed(*in, *out);  // append, content, path, encoding, owner, permissions, contentFrom.secret
}

void ConvertFromHubKubeadmConfigSpec(doc::VsphereKubeadmConfigSpec* out, const hubpb::VsphereKubeadmConfigSpec* in) {
  if (!out || !in) return;
  out->files = EachNew<doc::VsphereKubeadmConfigSpecFile>(in->files, ConvertFromHubKubeadmConfigSpecFile);
  out->preKubeadmCommands = in->preKubeadmCommands;
}

void ConvertFromHubVsphereControlPlane(doc::VSphereControlPlane* out, const hubpb::VsphereControlPlane* in) {
  if (!out || !in) return;
  MachineFromHub(*out, *in);
  Sub(out->kubeadmConfigSpec, in->kubeadmConfigSpec, ConvertFromHubKubeadmConfigSpec);
}

void ConvertFromHubVsphereNodePools(doc::VsphereNodePool* out, const hubpb::VsphereNodePools* in) {
  if (!out || !in) return;
  CopySameNamed(*in, *out, {"network", "kubeadmConfigSpec"});  // name, resourcePool, vmTemplate, os
  out->datacenter = in->dataCenter;
  out->datastore = in->dataStore;
  MachineFromHub(*out, *in);
  Sub(out->network, in->network, ConvertFromHubVsphereNetwork);
  Sub(out->kubeadmConfigSpec, in->kubeadmConfigSpec, ConvertFromHubKubeadmConfigSpec);
}

void ConvertFromHubVsphereMachineHealthChecks(doc::VSphereMachineHealthCheck* out,
                                              const hubpb::VsphereMachineHealthChecks* in) {
  if (!out || !in) return;
  out->name = in->name;
  out->maxUnhealthy = in->maxUnHealthy;
  out->nodeStartupTimeout = in->NodeStartupTimeout;
  out->unhealthyRange = in->UnhealthyRange;
  if (const auto* t = in->remediationTemplate.get()) {
    auto& o = out->remediationTemplate.emplace();
    CopySameNamed(*t, o);  // apiVersion, fieldPath, kind, name, namespace, resourceVersion
    o.uid = t->uID;
  }
  if (in->selector) CopySameNamed(*in->selector, out->selector.emplace());
  out->unhealthyConditions = CopyList<doc::VsphereMhcUnhealthyCondition>(in->unhealthyConditions);
  if (in->remediationStrategy) CopySameNamed(*in->remediationStrategy, out->remediationStrategy.emplace());
}

void ConvertFromHubVsphereObject(doc::VSphereConfig* out, const hubpb::VsphereV3ConfigObject* in) {
  if (!out || !in) return;
  // The resource pool, VM template and folder and the control plane endpoint by name.
  CopySameNamed(*in, *out, {"proxy", "controlPlane", "workerNodes", "machineHealthChecks"});
  out->datacenter = in->dataCenter;
  out->datastore = in->dataStore;
  out->vcenterCaTlsThumbprint = in->vCenterCaTLSThumbprint;
  Sub(out->network, in->vsphereNetwork, ConvertFromHubVsphereNetwork);
  // The proxy credentials are not written to the document.
  if (const auto* p = in->proxy.get()) CopySameNamed(*p, out->proxy.emplace(), {"proxyAuth"});
  Sub(out->controlPlane, in->controlPlane, ConvertFromHubVsphereControlPlane);
  Sub(out->workerNodes, in->workerNodes, [](doc::VSphereWorkerNodes* o, const hubpb::VsphereWorkerNodes* i) {
    MachineFromHub(*o, *i);
  });
  out->nodePools = EachNew<doc::VsphereNodePool>(in->vsphereNodePools, ConvertFromHubVsphereNodePools);
  out->machineHealthChecks =
      EachNew<doc::VSphereMachineHealthCheck>(in->machineHealthChecks, ConvertFromHubVsphereMachineHealthChecks);
}

utils::Result<void> ConvertFromHub(v2::Cluster* stored, const hubpb::Cluster* hub) {
  if (!stored || !hub || !hub->spec) return utils::Fail("convertor invoked with nil pointers");
  const auto& spec = *hub->spec;
  // The document's and the stored record's kind and version.
  doc::VSphereClusterConfig d;
  d.apiVersion = kDocApiVersion;
  stored->typeMeta.apiVersion = kDocApiVersion;
  d.kind = hub->kind;
  stored->typeMeta.kind = hub->kind;
  // The metadata: the annotations with the description are a copy; the hub keeps its own map as it is.
  if (const auto* md = hub->metadata.get()) {
    auto& dm = d.metadata.emplace();
    CopySameNamed(*md, dm, {"annotations", "description"});                // name, project, labels
    CopySameNamed(*md, stored->metadata, {"annotations", "displayName"});  // name, labels
    std::map<std::string, std::string> annotations = md->annotations;
    annotations[std::string(kDescriptionKey)] = md->description;
    dm.annotations = annotations;
    stored->metadata.annotations = std::move(annotations);
  }
  // The credentials, the type and the blueprint.
  auto& ds = d.spec.emplace();
  ds.cloudCredentials = spec.cloudCredentials;
  ds.type = kVsphereType;
  auto& bp = ds.blueprint.emplace();
  if (spec.blueprint) CopySameNamed(*spec.blueprint, bp);  // name, version
  // The blueprint is read only by that name.
  if (spec.blueprintConfig)
    return utils::Fail("use blueprint in cluster spec. blueprintConfig is deprecated for vsphere clusters");
  // The vsphere configuration.
  ConvertFromHubVsphereObject(&ds.config.emplace(), spec.vsphere.get());
  // The document as YAML.
  auto yaml = MarshalDocument(d);
  if (!yaml) return utils::Fail("failed to marshal vsphere config struct in convertor " + yaml.error().Text());
  // The stored cluster type and config.
  stored->spec.clusterType = v2::ClusterType::Vmware_vsphere;
  stored->spec.config = std::move(*yaml);
  return {};
}

// ----- stored to hub ------------------------------------------------------------------------------

void ConvertToHubVsphereNetwork(hubpb::VsphereNetwork* out, const doc::VSphereNetwork* in) {
  if (!out || !in) return;
  if (in->cni) CopySameNamed(*in->cni, out->cni.emplace());
  out->devices = EachNew<hubpb::VsphereNetworkDevice>(in->devices, [](auto* o, auto* i) {
    o->networkName = i->networkName;
    o->dhcp = i->dhcp.value_or(false);
  });
  out->podCidrBlocks = in->podCidrBlocks;
}

void ConvertToHubVsphereKubeadmConfigFile(hubpb::VsphereKubeadmConfigSpecFile* out,
                                          const doc::VsphereKubeadmConfigSpecFile* in) {
  if (!out || !in) return;
  CopySameNamed(*in, *out);
}

void ConvertToHubVsphereKubeadmConfigSpec(hubpb::VsphereKubeadmConfigSpec* out, const doc::VsphereKubeadmConfigSpec* in) {
  if (!out || !in) return;
  out->files = EachNew<hubpb::VsphereKubeadmConfigSpecFile>(in->files, ConvertToHubVsphereKubeadmConfigFile);
  out->preKubeadmCommands = in->preKubeadmCommands;
}

void ConvertToHubVsphereControlPlane(hubpb::VsphereControlPlane* out, const doc::VSphereControlPlane* in) {
  if (!out || !in) return;
  MachineToHub(*out, *in);
  Sub(out->kubeadmConfigSpec, in->kubeadmConfigSpec, ConvertToHubVsphereKubeadmConfigSpec);
}

void ConvertToHubVsphereNodePools(hubpb::VsphereNodePools* out, const doc::VsphereNodePool* in) {
  if (!out || !in) return;
  CopySameNamed(*in, *out, {"network", "kubeadmConfigSpec"});  // as above
  out->dataCenter = in->datacenter;
  out->dataStore = in->datastore;
  MachineToHub(*out, *in);
  Sub(out->network, in->network, ConvertToHubVsphereNetwork);
  Sub(out->kubeadmConfigSpec, in->kubeadmConfigSpec, ConvertToHubVsphereKubeadmConfigSpec);
}

void ConvertToHubVsphereMachineHealthChecks(hubpb::VsphereMachineHealthChecks* out,
                                            const doc::VSphereMachineHealthCheck* in) {
  if (!out || !in) return;
  out->name = in->name;
  out->maxUnHealthy = in->maxUnhealthy;
  out->NodeStartupTimeout = in->nodeStartupTimeout;
  out->UnhealthyRange = in->unhealthyRange;
  if (const auto* t = in->remediationTemplate.get()) {
    auto& o = out->remediationTemplate.emplace();
    CopySameNamed(*t, o);
    o.uID = t->uid;
  }
  if (in->selector) CopySameNamed(*in->selector, out->selector.emplace());
  out->unhealthyConditions = CopyList<hubpb::VsphereMhcUnhealthyConditions>(in->unhealthyConditions);
  if (in->remediationStrategy) CopySameNamed(*in->remediationStrategy, out->remediationStrategy.emplace());
}

void ConvertToHubVsphereV3ConfigObject(hubpb::VsphereV3ConfigObject* out, const doc::VSphereConfig* in) {
  if (!out || !in) return;
  CopySameNamed(*in, *out, {"proxy", "controlPlane", "workerNodes", "machineHealthChecks"});  // as above
  out->dataCenter = in->datacenter;
  out->dataStore = in->datastore;
  out->vCenterCaTLSThumbprint = in->vcenterCaTlsThumbprint;
  Sub(out->vsphereNetwork, in->network, ConvertToHubVsphereNetwork);
  if (const auto* p = in->proxy.get()) CopySameNamed(*p, out->proxy.emplace());
  Sub(out->controlPlane, in->controlPlane, ConvertToHubVsphereControlPlane);
  Sub(out->workerNodes, in->workerNodes, [](hubpb::VsphereWorkerNodes* o, const doc::VSphereWorkerNodes* i) {
    MachineToHub(*o, *i);
  });
  out->vsphereNodePools = EachNew<hubpb::VsphereNodePools>(in->nodePools, ConvertToHubVsphereNodePools);
  out->machineHealthChecks =
      EachNew<hubpb::VsphereMachineHealthChecks>(in->machineHealthChecks, ConvertToHubVsphereMachineHealthChecks);
}

utils::Result<void> ConvertToHub(hubpb::ClusterSpec* hub, const v2::Cluster* stored, common::liblog::Logger& log) {
  if (!hub || !stored) return utils::Fail("convertor invoked with nil pointers");
  if (!record::IsPresent(v2::ClusterSpec::kTable, &stored->spec, 2)) return utils::Fail("convertor invoked with nil config");
  // The document from the stored config.
  doc::VSphereClusterConfig d;
  if (auto r = UnmarshalDocument(d, stored->spec.config); !r) {
    log.Error("failed to unmarshal vsphere config in convertor", {{"err", r.error().Text()}});
    return utils::Fail("failed to unmarshal vsphere config in convertor " + r.error().Text());
  }
  if (!d.spec) {
    log.Error("vsphere storage spec is nil after unmarshal");
    return utils::Fail("vsphere storage spec is nil after unmarshal");
  }
  // The credentials and the blueprint.
  hub->cloudCredentials = d.spec->cloudCredentials;
  if (const auto* bp = d.spec->blueprint.get()) CopySameNamed(*bp, hub->blueprint.emplace());  // name, version
  // Vsphere becomes the only member of config.
  hub->eks.reset();
  hub->aks.reset();
  hub->imported.reset();
  hub->gke.reset();
  hub->eksa_bm.reset();
  hub->pelvo.reset();
  auto& v = hub->vsphere.emplace();
  // The configuration: the document holds credentials; only its kind and name are logged.
  const std::string name = d.metadata ? d.metadata->name : std::string();
  log.Debug("BeforeConvert", {{"kind", d.kind}, {"name", name}});
  ConvertToHubVsphereV3ConfigObject(&v, d.spec->config.get());
  log.Debug("AfterConvert", {{"kind", d.kind}, {"name", name}});
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere
