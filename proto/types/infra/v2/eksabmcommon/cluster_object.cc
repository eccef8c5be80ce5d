// The EKS Anywhere Cluster object: its checks, comparisons and upgrade-strategy defaults.
#include <algorithm>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"

namespace tkctl::types::infra::v2::eksabmcommon {

namespace {

// A reference is identified by both kind and name, so two groups with the same name but different
// kinds are not equal.
bool SameRef(const MachineGroupRef& a, const MachineGroupRef& b) { return a.kind == b.kind && a.name == b.name; }

}  // namespace

// Every entry of mine must be in theirs with the same value, and extra entries in theirs are
// ignored. {a:1} against {a:1, b:2} is true, the reverse is false, and an empty mine matches any
// map. Swapping the arguments therefore changes the answer.
bool MapMatchesOneWay(const std::map<std::string, std::string>& mine, const std::map<std::string, std::string>& theirs) {
  return std::ranges::all_of(mine, [&](const auto& kv) {
    auto it = theirs.find(kv.first);
    return it != theirs.end() && it->second == kv.second;
  });
}

// The checks go from the outer fields inward and stop at the first failure. The null and metadata
// tests must stay ahead of the lines that dereference them. The metadata's name is passed down
// because the management cluster has to match it.
VoidResult Validate(const EksaClusterConfig* cfg, const ValidateEnv& env) {
  if (cfg == nullptr) return utils::Fail("EKSA cluster configuration file is required");
  if (cfg->apiVersion != kEksaApiVersion)
    return utils::Failf("unsupported API version ({}) in EKSA bare metal configuration file, supported API Version ({})",
                        cfg->apiVersion, kEksaApiVersion);
  if (cfg->kind != "Cluster") return utils::Fail("unsupported kind in EKSA barematal configuration file");
  if (!cfg->metadata) return utils::Fail("cluster metadata is required");
  if (auto r = Validate(*cfg->metadata); !r) return r;
  // An object without a spec is checked as one with an empty spec: it fails the version rule.
  return Validate(*cfg->spec, cfg->metadata->name, env);
}

VoidResult Validate(const EksaClusterConfigMetadata& md) {
  if (md.name.empty()) return utils::Fail("cluster name is required");
  return {};
}

VoidResult Validate(const EksaClusterSpec& spec, std::string_view cluster_name, const ValidateEnv& env) {
  // Kept in a local because versions refers into it and is used both for the search and for the
  // error text.
  const EksaBmMetadata supported = GetEksaBmMetadata(env.metadata);
  const auto& versions = supported.supportedK8sVersions;
  if (std::ranges::find(versions, spec.kubernetesVersion) == versions.end()) {
    std::string list;
    // Joins the versions with a comma and a space, adding the separator only once the list has
    // text: "x" and "y" give "x, y".
    for (const auto& v : versions) list += (list.empty() ? "" : ", ") + v;
    return utils::Fail("supported value for kubernetes version are " + list);
  }
  if (auto r = Validate(spec.controlPlaneConfiguration.get()); !r) return r;
  for (const auto& wng : spec.workerNodeGroupConfigurations) {
    // Adds the group's name to the error, since the inner messages do not say which of several
    // groups failed.
    if (auto r = Validate(&wng); !r) return utils::Fail(r.error().Wrap("worker node: " + wng.name));
  }
  if (!spec.managementCluster) return utils::Fail("eksa management cluster info is required");
  if (auto r = Validate(*spec.managementCluster, cluster_name); !r) return r;
  // This test is what makes the reference mandatory, because the pointer overload called next
  // accepts null.
  if (!spec.datacenterRef) return utils::Fail("eksa data center ref is required");
  return Validate(spec.datacenterRef.get());
}

VoidResult Validate(const ControlPlaneConfiguration* cp) {
  if (cp == nullptr) return utils::Fail("control plane configuration is required");
  // Zero is tested before the parity rule because it is even too and would otherwise get the
  // message about odd numbers. Counts of 1, 3 and 5 pass, while 2 and 4 fail below.
  if (cp->count == 0) return utils::Fail("control plane count cannot be zero");
  if (cp->count % 2 == 0) return utils::Fail("control plane count should be a odd number to maintain ETCD quorum");
  if (auto r = Validate(cp->endpoint.get()); !r) return r;
  if (!cp->machineGroupRef) return utils::Fail("control plane machine group ref is required");
  return Validate(cp->machineGroupRef.get());
}

VoidResult Validate(const Endpoint* ep) {
  if (ep == nullptr) return utils::Fail("control plane endpoint is required");
  if (ep->host.empty()) return utils::Fail("endpoint host is required");
  return {};
}

// Used for control plane, worker and external etcd references alike. The null message names the
// control plane, so the worker and etcd checks test for null themselves first to give their own
// message.
VoidResult Validate(const MachineGroupRef* ref) {
  if (ref == nullptr) return utils::Fail("control plane machine group ref is required");
  if (ref->name.empty()) return utils::Fail("machine group name is required");
  if (ref->kind.empty()) return utils::Fail("machine group kind is required");
  return {};
}

VoidResult Validate(const WorkerNodeGroupConfiguration* wng) {
  if (wng == nullptr) return utils::Fail("worker node is missing");
  if (wng->name.empty()) return utils::Fail("worker node name is required");
  if (wng->count == 0) return utils::Fail("worker node count cannot be zero");
  if (!wng->machineGroupRef) return utils::Fail("worker node machine group ref is required");
  return Validate(wng->machineGroupRef.get());
}

// Only a cluster that manages itself passes: the cluster "a" must name "a" as its management
// cluster, and any other name is refused.
VoidResult Validate(const ManagementCluster& mc, std::string_view cluster_name) {
  if (mc.name.empty()) return utils::Fail("management cluster name is required");
  if (mc.name != cluster_name)
    return utils::Fail("management cluster name and cluster name should be equal because workload clusters are not supported");
  return {};
}

// A null reference passes here, so a caller that needs one must test for it first, as the cluster
// spec's check does.
VoidResult Validate(const DataCenterRef* ref) {
  if (ref == nullptr) return {};
  if (ref->name.empty()) return utils::Fail("data center group name is required");
  if (ref->kind.empty()) return utils::Fail("data center group kind is required");
  return {};
}

// The proxy and nodes parts are optional and looked at only when present. The CNI, services and
// pods parts are mandatory, which their own pointer overloads enforce by failing on null.
VoidResult Validate(const ClusterNetwork* net) {
  if (net == nullptr) return utils::Fail("cluster network is required");
  if (net->proxy) {
    if (auto r = Validate(*net->proxy); !r) return r;
  }
  if (auto r = Validate(net->cniConfig.get()); !r) return r;
  if (net->nodes && net->nodes->cidrMaskSize == 0) return utils::Fail("nodes cidr mask size cannot be 0");
  if (auto r = Validate(net->services.get()); !r) return r;
  return Validate(net->pods.get());
}

// The flags decide which address is needed: httpProxy when enabled with insecure bootstrap,
// httpsProxy when enabled without it, and noProxy when disabled. The bootstrap CA is required in
// all three cases.
VoidResult Validate(const Proxy& proxy) {
  if (proxy.enabled && proxy.allowInsecureBootstrap && proxy.httpProxy.empty())
    return utils::Fail("http proxy is required is insecure proxy is enabled");
  if (proxy.enabled && !proxy.allowInsecureBootstrap && proxy.httpsProxy.empty())
    return utils::Fail("https proxy is required is secure proxy is enabled");
  if (!proxy.enabled && proxy.noProxy.empty()) return utils::Fail("no proxy is required is proxy is disabled");
  if (proxy.bootStrapCA.empty()) return utils::Fail("bootstrap ca is required");
  return {};
}

VoidResult Validate(const Dns& dns) {
  if (dns.resolvConfPath.empty()) return utils::Fail("dns resolve conf path is required");
  return {};
}

// Either plugin is enough, and having both set is accepted as well.
VoidResult Validate(const CniConfig* cni) {
  if (cni == nullptr) return utils::Fail("cni config is required");
  if (!cni->cilium && !cni->kindnetd) return utils::Fail("one of cilium or kindnetd cni config is required");
  return {};
}

// Only the presence of blocks is checked; their text is not parsed as CIDR here.
VoidResult Validate(const Pods* pods) {
  if (pods == nullptr) return utils::Fail("cluster network pods are required");
  if (pods->cidrBlocks.empty()) return utils::Fail("pods cidr blocks are required");
  return {};
}

VoidResult Validate(const Services* services) {
  if (services == nullptr) return utils::Fail("cluster network services are required");
  if (services->cidrBlocks.empty()) return utils::Fail("services cidr blocks are required");
  return {};
}

VoidResult Validate(const IdentityProvidersRef& ref) {
  if (ref.kind.empty()) return utils::Fail("incorrect identity provides ref");
  if (ref.name.empty()) return utils::Fail("identity provider refs name cannot be empty");
  return {};
}

VoidResult Validate(const ExternalETCDConfiguration& etcd) {
  if (etcd.count == 0) return utils::Fail("external etcd configuration count cannot be 0");
  if (!etcd.machineGroupRef) return utils::Fail("external etcd configuration machine ref cannot be empty");
  return Validate(etcd.machineGroupRef.get());
}

// Pod IAM is optional, so null passes; once it is given, the issuer must be filled in.
VoidResult Validate(const PodIAMConfig* iam) {
  if (iam == nullptr) return {};
  if (iam->serviceAccountIssuer.empty()) return utils::Fail("service account issuer cannot be empty");
  return {};
}

VoidResult Validate(const GitOpsRef& ref) {
  if (ref.kind.empty()) return utils::Fail("incorrect git ops ref kind");
  if (ref.name.empty()) return utils::Fail("git ops ref name cannot be empty");
  return {};
}

VoidResult Validate(const ProxyConfiguration& proxy) {
  if (proxy.httpProxy.empty()) return utils::Fail("http proxy cannot be empty");
  if (proxy.httpsProxy.empty()) return utils::Fail("https proxy cannot be empty");
  return {};
}

VoidResult Validate(const RegistryMirrorConfiguration& mirror) {
  if (mirror.endpoint.empty()) return utils::Fail("registry mirror configuration endpoint is required");
  return {};
}

// The left side acts as the required subset: labels or annotations found only on the other object
// do not make the two differ.
bool Equal(const EksaClusterConfigMetadata& md, const Metadata& other) {
  return md.name == other.name && MapMatchesOneWay(md.labels, other.labels) && MapMatchesOneWay(md.annotations, other.annotations);
}

// An absent reference compares as an empty one.
bool Equal(const ControlPlaneConfiguration& a, const ControlPlaneConfiguration& b) {
  if (a.count != b.count) return false;
  // Both endpoints must be present or both absent. After this line, testing a.endpoint alone is
  // enough to dereference the two of them.
  if (static_cast<bool>(a.endpoint) != static_cast<bool>(b.endpoint)) return false;
  if (a.endpoint && a.endpoint->host != b.endpoint->host) return false;
  return SameRef(*a.machineGroupRef, *b.machineGroupRef) && MapMatchesOneWay(a.labels, b.labels) && MapMatchesOneWay(a.taints, b.taints);
}

// Labels are compared one way, so the result can change when a and b are swapped. An absent
// machine group reference reads as an empty one, as for the control plane.
bool Equal(const WorkerNodeGroupConfiguration& a, const WorkerNodeGroupConfiguration& b) {
  return a.name == b.name && a.count == b.count && MapMatchesOneWay(a.labels, b.labels) &&
         SameRef(*a.machineGroupRef, *b.machineGroupRef);
}

bool Equal(const MachineGroupRef& a, const MachineGroupRef& b) { return SameRef(a, b); }
bool Equal(const DataCenterRef& a, const DataCenterRef& b) { return a.name == b.name && a.kind == b.kind; }
bool Equal(const ManagementCluster& a, const ManagementCluster& b) { return a.name == b.name; }

// Replaces the whole strategy, including one that was already set. A surge of 1 lets an upgrade
// add one machine above the count, so a control plane of 3 may briefly have 4.
void SetDefaultRollingUpdateStrategy(ControlPlaneConfiguration& cp) {
  CpRolloutStrategy s;
  s.type = "RollingUpdate";
  s.rollingUpdate.emplace().maxSurge = 1;
  cp.upgradeRolloutStrategy = std::move(s);
}

void SetDefaultRollingUpdateStrategy(WorkerNodeGroupConfiguration& wng) {
  WngRolloutStrategy s;
  s.type = "RollingUpdate";
  // A reference into s, so both limits have to be set before s is moved into the group. With a
  // surge of 1 and none unavailable, a group of 3 grows to 4 and replaces nodes without dropping
  // below 3.
  auto& ru = s.rollingUpdate.emplace();
  ru.maxSurge = 1;
  ru.maxUnavailable = 0;
  wng.upgradeRolloutStrategy = std::move(s);
}

}  // namespace tkctl::types::infra::v2::eksabmcommon
