// libFuzzer target of the provisioner and subscription records' decoders (binary and JSON): no
// input may crash them; what decodes writes again to the same bytes, and every other writer
// takes it. Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record
// of each type it reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/infraprovisioner/subscription.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace ip = tkctl::types::infraprovisioner;

// Records that hold, between them, every record of the two files: read from binary, and from
// JSON.
using BinaryRecords = tkctl::record::Records<ip::InfraProvisionerList, ip::InfraProvisionerRuntimeList,
                                             ip::InfraProvisionerRuntimeResult, ip::Subscription>;
using JsonRecords = tkctl::record::Records<ip::InfraProvisioner, ip::InfraProvisionerRuntime, ip::Subscription>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
