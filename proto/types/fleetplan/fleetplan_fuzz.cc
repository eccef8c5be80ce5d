// libFuzzer target of the fleet-plan records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each type it
// reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/fleetplan/fleetplan.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace fp = tkctl::types::fleetplan;

// Records that hold, between them, every record of the file: read from binary, and from JSON.
using BinaryRecords = tkctl::record::Records<
    fp::FleetPlanList, fp::FleetData, fp::OperationWorkflowData, fp::OperationData, fp::HookData, fp::ActionData,
    fp::FleetTaskList, fp::FleetPlanJobDataList, fp::OperationWorkflowOperations, fp::OperationTasks,
    fp::ResourceStatusInfos, fp::TargetStatusInfoList, fp::FleetPlanJobStatus, fp::FleetPlanJobConfig>;
using JsonRecords =
    tkctl::record::Records<fp::FleetPlanJobStatus, fp::TargetStatusInfoList, fp::TaskTrackingData, fp::FleetData>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
