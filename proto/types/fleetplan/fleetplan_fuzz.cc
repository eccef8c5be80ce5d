// libFuzzer target of the fleet-plan records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/fleetplan/fleetplan.rec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fp = tkctl::types::fleetplan;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the file.
  tkctl::record::FuzzBinaryAs<fp::FleetPlanList>(in);
  tkctl::record::FuzzBinaryAs<fp::FleetData>(in);
  tkctl::record::FuzzBinaryAs<fp::OperationWorkflowData>(in);
  tkctl::record::FuzzBinaryAs<fp::OperationData>(in);
  tkctl::record::FuzzBinaryAs<fp::HookData>(in);
  tkctl::record::FuzzBinaryAs<fp::ActionData>(in);
  tkctl::record::FuzzBinaryAs<fp::FleetTaskList>(in);
  tkctl::record::FuzzBinaryAs<fp::FleetPlanJobDataList>(in);
  tkctl::record::FuzzBinaryAs<fp::OperationWorkflowOperations>(in);
  tkctl::record::FuzzBinaryAs<fp::OperationTasks>(in);
  tkctl::record::FuzzBinaryAs<fp::ResourceStatusInfos>(in);
  tkctl::record::FuzzBinaryAs<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzBinaryAs<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzBinaryAs<fp::FleetPlanJobConfig>(in);
  tkctl::record::FuzzJsonAs<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzJsonAs<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzJsonAs<fp::TaskTrackingData>(in);
  tkctl::record::FuzzJsonAs<fp::FleetData>(in);
  return 0;
}
