// The checks of the vSphere cluster document, one per record: each returns success or the
// first failure it finds (a nested check's failure unchanged), reads the document only and
// keeps no state. A record that may be absent is passed by pointer (null: absent).
#pragma once

#include <string_view>

#include "proto/types/infra/v2/vspherecommon/vspherecommon.rec.h"
#include "utils/error.h"

namespace tkctl::types::infra::v2::vspherecommon {

using VoidResult = utils::Result<void>;

// The document: kind "Cluster", API version "infra.plexora/v3", then metadata and spec.
VoidResult Validate(const VSphereClusterConfig* doc);
VoidResult Validate(const VSphereClusterMeta* md);
VoidResult Validate(const VSphereClusterSpec* spec);
// Placement, endpoint, node pools (names unique), machine health checks (names unique),
// network and control plane. Worker nodes are checked on their own only.
VoidResult Validate(const VSphereConfig* cfg);
VoidResult Validate(const VSphereNetwork* net);
VoidResult Validate(const VSphereNetworkDevice* dev);
VoidResult Validate(const VSphereControlPlane* cp);
VoidResult Validate(const VSphereWorkerNodes* wn);
VoidResult Validate(const VsphereNodePool* np);
VoidResult Validate(const VSphereMachineHealthCheck& mhc);
// An absent record passes; every file needs a path.
VoidResult Validate(const VsphereKubeadmConfigSpec* spec);

// A key that is not blank, an operator In, NotIn, Exists or DoesNotExist (letter case under
// Unicode folding ignored), and values for In and NotIn.
bool isValidMhcSelectorMatchExpression(const VsphereMhcMatchExpression& expr);
// Status, timeout and type all not blank.
bool isValidMhcUnhealthyCondition(const VsphereMhcUnhealthyCondition& cond);
// Letters, digits and hyphens only (the empty name too).
bool isValidNodepoolName(std::string_view name);

}  // namespace tkctl::types::infra::v2::vspherecommon
