// The checks of the GKE cluster document, one per record, with the package tables and the
// rules both levels share. Each check returns success or the first failure it finds (a nested
// check's failure unchanged), reads only the document and the tables, and keeps no state. A
// record that may be absent is passed by pointer (null: absent); the checks that expect a
// present record take a reference.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "proto/types/infra/v2/gkecommon/gkecommon.rec.h"
#include "utils/error.h"

namespace tkctl::types::infra::v2::gkecommon {

using VoidResult = utils::Result<void>;

// ----- the package tables and shared rules ----------------------------------------------------

// The Kubernetes minor versions the platform knows: nullopt for one it does not know at all,
// false for a deprecated one, true for a supported one. Compared exactly ("1.30.2" is no key).
std::optional<bool> gkeK8sVersions(std::string_view version);

// The resource-name pattern (clusters, firewall rules, node pools) and the message for a name
// that does not match it, after `prefix`.
inline constexpr std::string_view kResourceNamePattern = "^[a-z]([-a-z0-9]*[a-z0-9])?$";
bool IsValidResourceName(std::string_view name);
std::string NamePatternMessage(std::string_view prefix);

// At most 64 labels; keys of 1 to 63 characters starting with a lower-case letter, values of
// at most 63 characters of lower-case letters, digits, "_" and "-".
VoidResult ValidateResourceLabels(const std::map<std::string, std::string>& labels);

// The version read as a semantic version ("1.30" reads as 1.30.0) against ">= 1.25.0",
// "< 1.27.0" and "<= 1.28.0"; text that is no version fails with the parser's error.
utils::Result<bool> isK8sVersion125OrHigher(std::string_view version);
utils::Result<bool> isK8sVersion127OrLower(std::string_view version);
utils::Result<bool> isK8sVersion128OrLower(std::string_view version);

// A port (1 to 65535, an optional sign allowed) or a range "first-last" of such ports.
bool isValidPort(std::string_view port);
bool isValidPortRange(std::string_view range);

// Whether the machine type takes `count` GPUs of the type; a machine type outside the table
// takes none.
bool isGPUTypeCompatible(std::string_view machine_type, std::string_view gpu_type, int64_t count);

// ----- the cluster level --------------------------------------------------------------------

// The document: kind "Cluster", API version "infra.plexora/v2", then metadata and spec.
VoidResult Validate(const GkeClusterConfig* doc);
VoidResult Validate(const GkeClusterMeta* md);
VoidResult Validate(const GkeClusterSpec* spec);
VoidResult Validate(const GkeConfig* cfg);
VoidResult Validate(const GkeLocation* loc);
VoidResult Validate(const GkeRegion* region);
VoidResult Validate(const GkeNetwork* net);
VoidResult Validate(const GkeNetworkAccess* access);
VoidResult Validate(const GkePrivateCluster* pc);
VoidResult Validate(const GkeFirewallRule* rule);
VoidResult Validate(const GkeControlPlaneAuthorizedNetwork* an);
VoidResult Validate(const GkeSecurity* sec);
VoidResult Validate(const GkeFeature* feature);

// ----- node pools -----------------------------------------------------------------------------

VoidResult Validate(const GkeNodePool* np);
VoidResult Validate(const GkeNodePoolAutoscale* as);
VoidResult Validate(const GkeNodeUpgradeSettings& us);
VoidResult Validate(const NodeSurgeSettings& surge);
VoidResult Validate(const NodeBlueGreenSettings& bg);
VoidResult Validate(const GkeNodeMachineConfig* mc);
VoidResult Validate(const GkeNodeAccelerator& acc);
VoidResult Validate(const GPUAcceleratorSharing* sharing);
VoidResult Validate(const GkeNodeNetworking& nn);
VoidResult Validate(const GkeNodeMetadata& md);
VoidResult Validate(const GkeKubernetesLabel& label);
VoidResult Validate(const GkeGCEInstanceMetadata& entry);
VoidResult Validate(const GkeNodeTaint& taint);

}  // namespace tkctl::types::infra::v2::gkecommon
