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
  tkctl::record::FuzzBinary<fp::FleetPlanList>(in);
  tkctl::record::FuzzBinary<fp::FleetData>(in);
  tkctl::record::FuzzBinary<fp::OperationWorkflowData>(in);
  tkctl::record::FuzzBinary<fp::OperationData>(in);
  tkctl::record::FuzzBinary<fp::HookData>(in);
  tkctl::record::FuzzBinary<fp::ActionData>(in);
  tkctl::record::FuzzBinary<fp::FleetTaskList>(in);
  tkctl::record::FuzzBinary<fp::FleetPlanJobDataList>(in);
  tkctl::record::FuzzBinary<fp::OperationWorkflowOperations>(in);
  tkctl::record::FuzzBinary<fp::OperationTasks>(in);
  tkctl::record::FuzzBinary<fp::ResourceStatusInfos>(in);
  tkctl::record::FuzzBinary<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzBinary<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzBinary<fp::FleetPlanJobConfig>(in);
  tkctl::record::FuzzJson<fp::FleetPlanJobStatus>(in);
  tkctl::record::FuzzJson<fp::TargetStatusInfoList>(in);
  tkctl::record::FuzzJson<fp::TaskTrackingData>(in);
  tkctl::record::FuzzJson<fp::FleetData>(in);
  return 0;
}
