// libFuzzer target of the edge operations records' decoders (binary and JSON): no input may
// crash them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest.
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
#include "proto/qorm/models/edge/upgrade_postvalidation.rec.h"

namespace {

template <class T>
void Both(std::string_view in) {
  tkctl::record::FuzzBinary<T>(in);
  tkctl::record::FuzzJson<T>(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::edge;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Every record of the family (the strategy records through the cluster upgrade record).
  Both<e::InfraActivityPlanData>(in);
  Both<e::ActivityTargetsData>(in);
  Both<e::LabelSelectorData>(in);
  Both<e::InfraActivityJobData>(in);
  Both<e::InfraActivityTaskData>(in);
  Both<e::InfraActivityStepData>(in);
  Both<e::KubernetesUpgradeActivityData>(in);
  Both<e::InfraActivityUpgradeScheduleData>(in);
  Both<e::EdgeVersionInfoData>(in);
  Both<e::EdgeUpgradeInfoData>(in);
  Both<e::EdgeProvisionData>(in);
  Both<e::NodegroupVersionInfoData>(in);
  Both<e::NodegroupUpgradeInfoData>(in);
  Both<e::KubernetesVersionData>(in);
  Both<e::PreFlightCheckData>(in);
  Both<e::UpgradeValidationData>(in);
  Both<e::DataProtectionActivityData>(in);
  Both<e::DataProtectionAgent>(in);
  return 0;
}
