// libFuzzer target of the fleet-plan records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/fleetplan/fleetplan.rec.h"

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fp = tkctl::types::fleetplan;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the file.
  Binary<fp::FleetPlanList>(in);
  Binary<fp::FleetData>(in);
  Binary<fp::OperationWorkflowData>(in);
  Binary<fp::OperationData>(in);
  Binary<fp::HookData>(in);
  Binary<fp::ActionData>(in);
  Binary<fp::FleetTaskList>(in);
  Binary<fp::FleetPlanJobDataList>(in);
  Binary<fp::OperationWorkflowOperations>(in);
  Binary<fp::OperationTasks>(in);
  Binary<fp::ResourceStatusInfos>(in);
  Binary<fp::TargetStatusInfoList>(in);
  Binary<fp::FleetPlanJobStatus>(in);
  Binary<fp::FleetPlanJobConfig>(in);
  Json<fp::FleetPlanJobStatus>(in);
  Json<fp::TargetStatusInfoList>(in);
  Json<fp::TaskTrackingData>(in);
  Json<fp::FleetData>(in);
  return 0;
}
