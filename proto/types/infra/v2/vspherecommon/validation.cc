// The vSphere cluster document's checks, level by level, in the order the platform runs them.
#include "proto/types/infra/v2/vspherecommon/validation.h"

#include <re2/re2.h>

#include <string>

#include "utils/floatfmt.h"
#include "utils/netaddr.h"
#include "utils/strings.h"
#include "utils/unicode/unicode.h"

namespace tkctl::types::infra::v2::vspherecommon {
namespace {

using utils::Fail;
using utils::unicode::EqualFold;
using utils::unicode::IsBlank;
using utils::unicode::TrimBlanks;

// PartialMatch looks for the pattern anywhere in the text, so it is the ^ and $ in each pattern
// that make this a test of the whole text. A pattern added without them would accept "x10m" for
// "10m".
bool Matches(std::string_view text, const RE2& pattern) {
  return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), pattern);
}

// The patterns, compiled once. A duration is hours, minutes and seconds, each optional (the
// empty text matches too).
const RE2& DurationPattern() {
  // The order of the units is fixed and each may appear once: "1h30m" matches, "30m1h" and "10
  // min" do not. Because the empty text matches, a caller that needs a value has to test for blank
  // first.
  static const RE2 re(R"(^(\d+h)?(\d+m)?(\d+s)?$)");
  return re;
}
const RE2& MaxUnhealthyPattern() {
  // Only the shape is tested, digits with an optional percent sign right after them: "5" and
  // "100%" match, "40 %" does not.
  static const RE2 re(R"(^[0-9]+(%)?$)");
  return re;
}
const RE2& UnhealthyRangePattern() {
  // The outer brackets are escaped and so part of the text: "[3-7]" matches, "3-7" does not. The
  // two numbers are not compared with each other.
  static const RE2 re(R"(^\[[0-9]+-[0-9]+\]$)");
  return re;
}
const RE2& NodePoolNamePattern() {
  // The star lets the empty name through, which is why the node pool check tests for an empty name
  // first and gives that case its own message.
  static const RE2 re(R"(^[a-z0-9A-Z-]*$)");
  return re;
}

// "<start><value><end>": the machine-size messages.
std::unexpected<utils::Error> SizeFailure(std::string_view start, int64_t value, std::string_view end) {
  return Fail(std::string(start) + std::to_string(value) + std::string(end));
}
// Overload resolution picks this form for float sizes, so a disk of 24.5 is reported as '24.5' and
// not cut to a whole number. Very small or large values come out in exponent form, such as
// '1e-05'.
std::unexpected<utils::Error> SizeFailure(std::string_view start, float value, std::string_view end) {
  return Fail(std::string(start) + utils::floatfmt::General(value) + std::string(end));
}

// Both conditions are needed: 258 is large enough but leaves remainder 2, while 252 is a multiple
// of 4 but below 256. The smallest value that passes is 256.
bool BadMemory(int64_t mib) { return mib % 4 != 0 || mib < 256; }

// The messages of one machine size check (control plane, worker nodes, node pool).
struct SizeTexts {
  // This text, like memory and disk, is the start of a message and ends with an opening quote; the
  // value and a closing text that begins with the other quote follow it.
  const char* cpus;
  const char* memory;
  // The closing text is a member only for memory, because the control plane words it differently
  // from worker nodes and node pools. The closing texts for CPUs and disk are the same for all
  // three.
  const char* memory_end;
  const char* disk;
};

// Works on any record with optional numCPUs, memoryMiB and diskGiB members. An absent size passes,
// a present zero does not, and when several sizes are bad the first in the order CPUs, memory,
// disk is reported.
template <class Machine>
VoidResult ValidateSizes(const Machine& m, const SizeTexts& t) {
  if (m.numCPUs && *m.numCPUs < 1) return SizeFailure(t.cpus, *m.numCPUs, "' should be atleast 1");
  if (m.memoryMiB && BadMemory(*m.memoryMiB)) return SizeFailure(t.memory, *m.memoryMiB, t.memory_end);
  if (m.diskGiB && *m.diskGiB < 25) return SizeFailure(t.disk, *m.diskGiB, "' should be atleast 25 GiB");
  return {};
}

// SizeTexts takes these through data() as C strings, which works because each view covers a whole
// literal and so ends at its terminating null. A view cut from a longer text would run on past its
// end.
constexpr std::string_view kMemoryEnd = "' should be atleast 256 MiB";
constexpr std::string_view kMemoryMultipleEnd = "' should be atleast 256 MiB and multiples of 4 MiB";

}  // namespace

// Kind and API version are settled before anything nested is read, so a document of another sort
// is reported as such and not as one with missing fields. The comparison is exact: "cluster"
// fails.
VoidResult Validate(const VSphereClusterConfig* doc) {
  if (!doc) return Fail("Configuration file is required");
  if (doc->kind != "Cluster") return Fail("Unsupported kind in vSphere configuration file");
  if (doc->apiVersion != kAPIVersion) return Fail("Unsupported API Version in vSphere configuration file");
  if (auto r = Validate(doc->metadata.get()); !r) return r;
  return Validate(doc->spec.get());
}

VoidResult Validate(const VSphereClusterMeta* md) {
  if (!md) return Fail("Cluster meta data is required");
  if (md->name.empty()) return Fail("Cluster name is required");
  if (md->project.empty()) return Fail("Cluster project is required");
  return {};
}

// The presence of config is tested before the blueprint, but its contents come last. A missing
// config therefore hides a missing blueprint, while a missing blueprint or type hides a fault
// inside config.
VoidResult Validate(const VSphereClusterSpec* spec) {
  if (!spec) return Fail("Cluster spec data is required");
  if (!spec->config) return Fail("Cluster Config data is required");
  if (!spec->blueprint) return Fail("Cluster blueprint is required");
  if (spec->blueprint->name.empty()) return Fail("Cluster blueprint name is required");
  if (spec->type.empty()) return Fail("Cluster Type is required");
  return Validate(spec->config.get());
}

// Runs from cheap presence tests to nested checks. Network and control plane are tested for
// presence up front, yet their contents are checked last, after pools and health checks. Moving a
// step changes which message a document with several faults gets.
VoidResult Validate(const VSphereConfig* cfg) {
  if (!cfg) return Fail("vsphereConfig spec data is required");
  if (cfg->datacenter.empty()) return Fail("vsphereSpec Datacenter data is required");
  if (cfg->datastore.empty()) return Fail("vsphereSpec Datastore data is required");
  if (cfg->resourcePool.empty()) return Fail("vsphereSpec ResourcePool data is required");
  if (cfg->vmTemplate.empty()) return Fail("vsphereSpec VMTemplate data is required");
  if (cfg->controlPlaneEndpointIP.empty()) return Fail("vsphereSpec ControlPlaneEndpointIP data is required");
  if (!cfg->network) return Fail("vsphereSpec Network data is required");
  if (!cfg->controlPlane) return Fail("vsphereSpec ControlPlane data is required");
  if (cfg->nodePools.empty()) return Fail("vsphereSpec NodePools data is required.");
  for (size_t i = 0; i < cfg->nodePools.size(); ++i) {
    // Entries are held by value, so a null in the input is known only through
    // NodePoolsEntryIsNull. Passing nullptr for it gives "data is required" instead of the
    // missing-name message an empty entry gets.
    if (auto r = Validate(cfg->NodePoolsEntryIsNull(i) ? nullptr : &cfg->nodePools[i]); !r) return r;
  }
  // Comes after the loop over the pools, so every name compared here is already non-empty and well
  // formed. Every repeat is listed: three pools np-1 and two np-2 give "np-1,np-1,np-2".
  if (auto dup = utils::RepeatedNames(cfg->nodePools, [](const VsphereNodePool& np) -> std::string_view { return np.name; }))
    return Fail("vsphereSpec found duplicate nodepools names (" + *dup + ")");
  // Only the first repeat is named, and before any health check is looked at.
  for (size_t i = 0; i < cfg->machineHealthChecks.size(); ++i) {
    const std::string& name = cfg->machineHealthChecks[i].name;
    // Each name is compared with the earlier ones only, so an entry never meets itself. Blank
    // names have not been ruled out yet: two checks with empty names are reported as duplicates,
    // not as unnamed.
    for (size_t j = 0; j < i; ++j) {
      if (cfg->machineHealthChecks[j].name == name) return Fail("Duplicate MHC " + name);
    }
  }
  for (const VSphereMachineHealthCheck& mhc : cfg->machineHealthChecks) {
    if (auto r = Validate(mhc); !r) return r;
  }
  if (auto r = Validate(cfg->network.get()); !r) return r;
  return Validate(cfg->controlPlane.get());
}

// This full check is for the cluster's network. A node pool's own network does not come through
// here, so it needs neither a CNI nor a device.
VoidResult Validate(const VSphereNetwork* net) {
  if (!net) return Fail("network data is required");
  if (!net->cni) return Fail("network CNI data is required");
  if (net->cni->name.empty()) return Fail("network CNI name is required");
  if (net->cni->version.empty()) return Fail("network CNI Version is required");
  if (net->devices.empty()) return Fail("Atleast one network device is required");
  for (size_t i = 0; i < net->devices.size(); ++i) {
    if (auto r = Validate(net->DevicesEntryIsNull(i) ? nullptr : &net->devices[i]); !r) return r;
  }
  for (const std::string& block : net->podCidrBlocks) {
    if (auto r = utils::ParseCIDR(block); !r) return r;
  }
  return {};
}

VoidResult Validate(const VSphereNetworkDevice* dev) {
  if (!dev) return Fail("vsphereNetworkDevice data is required");
  if (dev->networkName.empty()) return Fail("vsphereNetworkDevice NetworkName data is required");
  return {};
}

VoidResult Validate(const VSphereControlPlane* cp) {
  if (!cp) return Fail("vsphereControlPlane data is required");
  if (cp->version.empty()) return Fail("vsphereControlPlane Version data is required");
  // An absent count and a count of 0 are different faults: the first is reported here, the second
  // by the test for 1, 3 or 5.
  if (!cp->machineCount) return Fail("vsphereControlPlane MachineCount data is required");
  int64_t n = *cp->machineCount;
  if (n != 1 && n != 3 && n != 5)
    return SizeFailure("Invalid vsphereControlPlane MachineCount '", n, "' should be 1, 3 or 5");
  // The memory message leaves the multiple of 4 unsaid, though the check demands it.
  if (auto r = ValidateSizes(*cp, {"invalid vsphereControlPlane NumCPUs '", "invalid vsphereControlPlane MemoryMiB '",
                                   kMemoryEnd.data(), "invalid vsphereControlPlane DiskGiB '"});
      !r)
    return r;
  if (cp->kubeadmConfigSpec) return Validate(cp->kubeadmConfigSpec.get());
  return {};
}

VoidResult Validate(const VSphereWorkerNodes* wn) {
  if (!wn) return Fail("vsphereWorkerNodes data is required");
  if (wn->version.empty()) return Fail("vsphereWorkerNodes Version data is required");
  if (!wn->machineCount) return Fail("vsphereWorkerNodes MachineCount data is required");
  return ValidateSizes(*wn, {"invalid vsphereWorkerNodes NumCPUs '", "invalid vsphereWorkerNodes MemoryMiB '",
                             kMemoryMultipleEnd.data(), "invalid vsphereWorkerNodes DiskGiB '"});
}

VoidResult Validate(const VsphereNodePool* np) {
  if (!np) return Fail("Vsphere Nodepool data is required");
  if (np->name.empty()) return Fail("Vsphere Nodepool Name is required");
  // Must follow the test for an empty name, since isValidNodepoolName accepts one.
  if (!isValidNodepoolName(np->name)) return Fail("invalid vsphere nodepool name: valid regex is [a-z0-9A-Z-]*");
  if (np->vmTemplate.empty()) return Fail("vsphere Nodepool VMTemplate data is required");
  if (np->version.empty()) return Fail("Vsphere Nodepool Version data is required");
  // The count has only to be present; unlike the control plane's, its value is not limited, and 0
  // passes.
  if (!np->machineCount) return Fail("Vsphere Nodepool MachineCount data is required");
  if (auto r = ValidateSizes(*np, {"invalid Vsphere Nodepool NumCPUs '", "invalid Vsphere Nodepool MemoryMiB '",
                                   kMemoryMultipleEnd.data(), "invalid Vsphere Nodepool DiskGiB '"});
      !r)
    return r;
  // A pool's own network: only its devices are looked at (none is fine).
  if (np->network) {
    const VSphereNetwork& net = *np->network;
    for (size_t i = 0; i < net.devices.size(); ++i) {
      if (auto r = Validate(net.DevicesEntryIsNull(i) ? nullptr : &net.devices[i]); !r) return r;
    }
  }
  if (np->kubeadmConfigSpec) return Validate(np->kubeadmConfigSpec.get());
  return {};
}

VoidResult Validate(const VSphereMachineHealthCheck& mhc) {
  if (IsBlank(mhc.name)) return Fail("MachineHealthCheck Name is required");
  // The texts are matched as given: surrounding blanks fail.
  if (!IsBlank(mhc.nodeStartupTimeout) && !Matches(mhc.nodeStartupTimeout, DurationPattern()))
    return Fail("invalid MachineHealthCheck NodeStartupTimeout value. Valid string eg: 10s or 10m or 10h");
  if (!IsBlank(mhc.maxUnhealthy) && !Matches(mhc.maxUnhealthy, MaxUnhealthyPattern()))
    return Fail("invalid MachineHealthCheck MaxUnhealthy value. Valid string eg: '100%' or '5' ");
  if (!mhc.selector) return Fail("MachineHealthCheck Selector is required");
  // Either kind of match is enough by itself; a selector with neither is refused.
  if (mhc.selector->matchExpressions.empty() && mhc.selector->matchLabels.empty())
    return Fail("MachineHealthCheck Selector.MatchExpressions or Selector.MatchLabels is required");
  for (const VsphereMhcMatchExpression& expr : mhc.selector->matchExpressions) {
    if (!isValidMhcSelectorMatchExpression(expr)) return Fail("invalid MachineHealthCheck Selector.MatchExpressions");
  }
  if (mhc.unhealthyConditions.empty()) return Fail("MachineHealthCheck UnhealthyConditions is required");
  for (const VsphereMhcUnhealthyCondition& cond : mhc.unhealthyConditions) {
    if (!isValidMhcUnhealthyCondition(cond)) return Fail("invalid MachineHealthCheck UnhealthyConditions");
    // The condition check just before has ruled out a blank timeout. Without it an empty one would
    // pass here, because the duration pattern matches the empty text.
    if (!Matches(cond.timeout, DurationPattern()))
      return Fail("invalid MachineHealthCheck UnhealthyConditions Timeout value. Valid string eg: 10s or 10m or 10h");
  }
  if (!IsBlank(mhc.unhealthyRange) && !Matches(mhc.unhealthyRange, UnhealthyRangePattern()))
    return Fail("invalid MachineHealthCheck UnhealthyRange. Valid string eg: [3-7]");
  if (mhc.remediationStrategy) {
    // These two are matched trimmed.
    std::string_view min_healthy = TrimBlanks(mhc.remediationStrategy->minHealthyPeriod);
    if (!min_healthy.empty() && !Matches(min_healthy, DurationPattern()))
      return Fail(
          "invalid MachineHealthCheck RemediationStrategy MinHealthyPeriod value. Valid string eg: 10s or 10m or 10h");
    std::string_view retry = TrimBlanks(mhc.remediationStrategy->retryPeriod);
    if (!retry.empty() && !Matches(retry, DurationPattern()))
      return Fail("invalid MachineHealthCheck RemediationStrategy RetryPeriod value. Valid string eg: 10s or 10m or 10h");
  }
  return {};
}

VoidResult Validate(const VsphereKubeadmConfigSpec* spec) {
  if (!spec) return {};
  for (const VsphereKubeadmConfigSpecFile& file : spec->files) {
    if (IsBlank(file.path)) return Fail("kubeadmConfig file path is required");
  }
  return {};
}

bool isValidMhcSelectorMatchExpression(const VsphereMhcMatchExpression& expr) {
  if (IsBlank(expr.key)) return false;
  // The answer for In and NotIn is final here, so one without values fails instead of falling
  // through to the other operators. Exists and DoesNotExist ignore any values given.
  if (EqualFold(expr.operator_, "In") || EqualFold(expr.operator_, "NotIn")) return !expr.values.empty();
  return EqualFold(expr.operator_, "Exists") || EqualFold(expr.operator_, "DoesNotExist");
}

bool isValidMhcUnhealthyCondition(const VsphereMhcUnhealthyCondition& cond) {
  return !IsBlank(cond.status) && !IsBlank(cond.timeout) && !IsBlank(cond.type);
}

bool isValidNodepoolName(std::string_view name) { return Matches(name, NodePoolNamePattern()); }

}  // namespace tkctl::types::infra::v2::vspherecommon
