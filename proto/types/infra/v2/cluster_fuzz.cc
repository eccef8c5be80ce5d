// libFuzzer target of the v2 cluster and gateway records' decoders (binary and JSON): no input
// may crash them; what decodes writes again to the same bytes, and every other writer takes
// it. Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record of
// each type it reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace v2 = tkctl::types::infra::v2;

// Records that hold, between them, every record of the two files: read from binary, and from
// JSON.
using BinaryRecords =
    tkctl::record::Records<v2::ClusterList, v2::CapiConfig, v2::KubeConfig, v2::ClusterUpdateCondition,
                           v2::ClusterHealthEvent, v2::ClusterHealthStatusView, v2::V2InfraCluster, v2::GatewayList>;
using JsonRecords = tkctl::record::Records<v2::Cluster, v2::V2InfraCluster, v2::Gateway>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
