// libFuzzer target of the edge operations records' decoders (binary and JSON): no input may
// crash them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each
// type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/activity.rec.h"
#include "proto/qorm/models/edge/activity_data_protection.rec.h"
#include "proto/qorm/models/edge/activity_kube_upgrade.rec.h"
#include "proto/qorm/models/edge/activity_plan.rec.h"
#include "proto/qorm/models/edge/data_protection.rec.h"
#include "proto/qorm/models/edge/edge_info.rec.h"
#include "proto/qorm/models/edge/edge_preflight.rec.h"
#include "proto/qorm/models/edge/kubernetes_versions.rec.h"
#include "proto/qorm/models/edge/nodegroup_info.rec.h"
#include "proto/qorm/models/edge/records_fuzz.h"
#include "proto/qorm/models/edge/upgrade_postvalidation.rec.h"

namespace e = tkctl::edge;

// Every record of the family (the strategy records through the cluster upgrade record).
using OpsRecords = tkctl::record::Records<
    e::InfraActivityPlanData, e::ActivityTargetsData, e::LabelSelectorData, e::InfraActivityJobData,
    e::InfraActivityTaskData, e::InfraActivityStepData, e::KubernetesUpgradeActivityData,
    e::InfraActivityUpgradeScheduleData, e::EdgeVersionInfoData, e::EdgeUpgradeInfoData, e::EdgeProvisionData,
    e::NodegroupVersionInfoData, e::NodegroupUpgradeInfoData, e::KubernetesVersionData, e::PreFlightCheckData,
    e::UpgradeValidationData, e::DataProtectionActivityData, e::DataProtectionAgent>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  e::fuzzing::InstallIdsOnce();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  e::fuzzing::FuzzBinaryAndJsonEach(OpsRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() { return e::fuzzing::BinaryAndJsonSeeds(OpsRecords{}); }
#endif
