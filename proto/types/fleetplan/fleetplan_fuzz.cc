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
  tkctl::record::FuzzBinaryRecord<fp::FleetPlanList>(in);
  tkctl::record::FuzzBinaryRecord<fp::FleetData>(in);
  tkctl::record::FuzzBinaryRecord<fp::OperationWorkflowData>(in);
  tkctl::record::FuzzBinaryRecord<fp::OperationData>(in);
  tkctl::record::FuzzBinaryRecord<fp::HookData>(in);
  tkctl::record::FuzzBinaryRecord<fp::ActionData>(in);
  tkctl::record::FuzzBinaryRecord<fp::FleetTaskList>(in);
  tkctl::record::FuzzBinaryRecord<fp::FleetPlanJobDataList>(in);
  tkctl::record::FuzzBinaryRecord<fp::OperationWorkflowOperations>(in);
  tkctl::record::FuzzBinaryRecord<fp::OperationTasks>(in);
  tkctl::record::FuzzBinaryRecord<fp::ResourceStatusInfos>(in);
  tkctl::record::FuzzBinaryRecord<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzBinaryRecord<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzBinaryRecord<fp::FleetPlanJobConfig>(in);
  tkctl::record::FuzzJsonRecord<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzJsonRecord<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzJsonRecord<fp::TaskTrackingData>(in);
  tkctl::record::FuzzJsonRecord<fp::FleetData>(in);
  return 0;
}
