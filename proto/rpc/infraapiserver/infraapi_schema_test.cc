// The infrastructure API's schema files against protoc and the registries: a filled sample of
// every message agrees with protoc, the registered descriptors are protoc's (the bare names
// "cluster.proto" and "gateway.proto" end up holding these files, not the v2 records' files
// of the same names), every message sits at the index its Descriptor returns, and the
// enumeration Allowed has its names and numbers.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/types/capicontrollereksabm/controller.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::rpc::infraapiserver {
namespace infraapi_schema_test {

namespace tu = record::testutil;

// One expected schema file: its table, reached through any message declared in it, and what that
// table must hold. A message or enumeration added to the schema means changing the counts in
// kFiles by hand.
struct File {
  const record::FileTable* file;
  // The path under which protoc is given the file. The member after it is the bare name under
  // which the file is registered, and that name is not unique across packages.
  const char* proto;
  const char* registered;
  uint16_t enums;
  // For cluster.proto 95 is the 93 top-level messages of kClusterOrder plus the two map entries
  // nested in ClusterUpgradeAvailableResponse.
  uint16_t messages;  // map entries included
};

const File kFiles[] = {
    {types::capicontrollereksabm::ConditionDebugAction::kTable.file(), "types/capicontrollereksabm/controller.proto",
     "controller.proto", 3, 1},
    {DebugCmdResponse::kTable.file(), "rpc/infraapiserver/cluster.proto", "cluster.proto", 1, 95},
    {GatewayStatusDebugResponse::kTable.file(), "rpc/infraapiserver/gateway.proto", "gateway.proto", 0, 5},
};

// Runs the same checks for each row of kFiles; the trace adds the schema path to any failure,
// since the helpers are shared by all the rows.
TEST(InfraApiSchema, EveryMessageAgreesWithProtocAndTheDescriptorsAreProtocs) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.proto);
    // The records compared with protoc below are listed from the table itself, so one absent from
    // the table would simply not be visited there. Counts written by hand close that gap.
    EXPECT_EQ(f.file->enum_count, f.enums);
    EXPECT_EQ(f.file->message_count, f.messages);
    tu::ExpectEveryRecordAgreesWithProtoc(tu::FileRecords(*f.file), f.proto, 3, tu::ProtocNoise::kWarnings);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.proto, f.registered);
  }
}

// The file's messages in the order that registration and the index paths follow.
const char* const kClusterOrder[] = {
    "DeleteClusterResponse", "DeleteClusterRequest", "DeleteWorkerNodeGroupResponse", "RegisterClusterRequest",
    "RegisterClusterResponse", "Empty", "ProviderInUse", "GetClusterHealthViewResponse", "GetClusterHealthResponse",
    "GetClusterInProjectsRequest", "GetCapiConfigRequest", "UpdateCapiConfigRequest", "GetKubeConfigRequest",
    "UpdateKubeConfigRequest", "SelectClustersForConditionsRequest", "UpgradeClusterRequest",
    "UpgradeEksaBmClusterRequest", "ScaleClusterRequest", "GetClusterWithProviderIDRequest", "AddNodePoolRequest",
    "DeleteNodePoolRequest", "UpgradeNodePoolRequest", "ScaleNodePoolRequest", "AddMachineHealthCheckRequest",
    "DeleteMachineHealthCheckRequest", "UpdateMachineHealthCheckRequest", "AddMHCRemediationSkipRequest",
    "DeleteMHCRemediationSkipRequest", "MHCRemediationSkipResponse", "ClusterUpgradeAvailableResponse",
    "NodepoolUpgradeAvailableRequest", "NodepoolUpgradeAvailableResponse", "GetGkeProjectIdRequest",
    "GetGkeProjectIdResponse", "ProviderID", "ScaleEksaBmRequest", "AddWorkerNodeGroupRequest",
    "UpdateWorkerNodeGroupRequest", "GetWorkerNodeGroupRequest", "GetWorkerNodeGroupResponse",
    "DeleteWorkerNodeGroupRequest", "CreateHardwareConfigRequest", "GetHardwareConfigRequest",
    "GetHardwareConfigResponse", "DeleteHardwareConfigRequest", "DeleteHardwareConfigResponse",
    "UpdateHardwareConfigRequest", "UpdateDataCenterConfigRequest", "GetDataCenterConfigResponse",
    "GetMachineConfigRequest", "GetMachineConfigResponse", "AddMachineConfigRequest", "UpdateMachineConfigRequest",
    "DeleteMachineConfigRequest", "DeleteMachineConfigResponse", "GetTemplateConfigRequest",
    "GetTemplateConfigResponse", "AddTemplateConfigRequest", "UpdateTemplateConfigRequest",
    "DeleteTemplateConfigRequest", "DeleteTemplateConfigResponse", "SharingRequest", "GenerateTemplateConfigRequest",
    "GenerateTemplateConfigResponse", "GetTinkerbellTemplateDefaultsRequest", "GetTinkerbellTemplateDefaultsResponse",
    "GetSupportedK8sVersionsResponse", "ClusterTemplateIDRequest", "ClusterTemplateAndSnapshotIDRequest",
    "ClusterNameVersion", "GetClustersUsingTemplateResp", "CanDoResponse", "IsBlueprintUpdateAllowedByTemplateRequest",
    "IsBlueprintUpdateAllowedByTemplateResponse", "GetVmwareResourceRequest", "GetVmwareResourceResponse",
    "UpdateHardwareRequest", "ClusterHardwareSpec", "UpdateMachineHealthCheckStatusRequest",
    "ClusterMachineHealthCheckStatus", "GetClustersByTypeRequest", "SynchronizeNodeVersionRequest",
    "SynchronizeControlPlaneVersionRequest", "V2ApplyDryRunResponse", "V2ApplyDryRunOperation", "JsonPatch", "Diff",
    "ClusterConditionStatusRequest", "ClusterConditionResponse", "DebugCmdRequest", "DebugCmdResponse",
    "FetchAdminNodeHostNamesRequest", "FetchAdminNodeHostNamesResponse",
};
// The position in the array is the index expected in the message's path, so the order matters as
// much as the names. A message inserted in the middle moves the index of those after it.
const char* const kGatewayOrder[] = {"DeleteGatewayResponse", "RegisterGatewayRequest", "RegisterGatewayResponse",
                                     "GetGatewayInProjectsRequest", "GatewayStatusDebugResponse"};

// Looks up the names of both order arrays in both registries, then checks what each registry
// returns for file names that two packages share, and last the paths that Descriptor() hands out.
TEST(InfraApiSchema, RegisteredInBothRegistriesAtTheirIndexes) {
  // The loop below runs to the array's own length, so a name dropped from the end would otherwise
  // go unnoticed.
  ASSERT_EQ(std::size(kClusterOrder), 93u);
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    SCOPED_TRACE(static_cast<int>(reg));
    // Inside a tuple the arrays decay to pointers, which gives both tuples one type but loses the
    // lengths; that is why the count travels beside the pointer.
    for (auto [order, count, file] :
         {std::tuple{kClusterOrder, std::size(kClusterOrder), DebugCmdResponse::kTable.file()},
          std::tuple{kGatewayOrder, std::size(kGatewayOrder), GatewayStatusDebugResponse::kTable.file()}}) {
      for (size_t i = 0; i < count; ++i) {
        std::string name = std::string("corvane.infra.rpc.v1.") + order[i];
        const auto* t = record::FindMessage(name, reg);
        // A missing name stops the test here, because the lines below dereference the table.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->file(), file) << name;
        // A path of length one means a top-level message. It is also what makes reading path()[0]
        // valid.
        ASSERT_EQ(t->path_len, 1) << name;
        // Paths count from zero: "DeleteClusterResponse" is at 0 and
        // "FetchAdminNodeHostNamesResponse", the last of the 93, at 92.
        EXPECT_EQ(t->path()[0], static_cast<int32_t>(i)) << name;
      }
    }
    // The map entries of ClusterUpgradeAvailableResponse, nested at 29.0 and 29.1.
    for (const char* entry : {"ControlplaneUpgradeVersionsEntry", "NodepoolUpgradeVersionsEntry"}) {
      // A nested message is registered under its parent's full name, so the parent has to be part
      // of the key.
      std::string name = std::string("corvane.infra.rpc.v1.ClusterUpgradeAvailableResponse.") + entry;
      EXPECT_NE(record::FindMessage(name, reg), nullptr) << name;
    }
    // Compares addresses: the registry must hand back this very table, not an equal copy.
    EXPECT_EQ(record::FindEnum("corvane.infra.rpc.v1.Allowed", reg), &Allowed_table);
    // The bare file names: the name table keeps the later registration, this package's files;
    // the descriptor registry ignores the conflict and keeps the v2 records' files.
    bool names = reg == record::Registry::kNameTable;
    // The same name gives a different file in each registry, so code that looks a file up by its
    // bare name must know which registry it asks.
    EXPECT_EQ(record::FindFile("cluster.proto", reg),
              names ? DebugCmdResponse::kTable.file() : types::infra::v2::Cluster::kTable.file());
    EXPECT_EQ(record::FindFile("gateway.proto", reg),
              names ? GatewayStatusDebugResponse::kTable.file() : types::infra::v2::Gateway::kTable.file());
    // The conflict concerns file names alone. The v2 message is still found by its full name in
    // both registries, including the one where its file's name now leads elsewhere.
    EXPECT_NE(record::FindMessage("corvane.infra.types.v2.Cluster", reg), nullptr);
    // The controller's records are in the name table only.
    EXPECT_EQ(record::FindMessage("corvane.eksacontroller.types.v2.ConditionDebugAction", reg) != nullptr, names);
  }
  // Without this the checks on the shared names would prove nothing, since either registration
  // would give the same pointer.
  EXPECT_NE(types::infra::v2::Cluster::kTable.file(), DebugCmdResponse::kTable.file());

  auto d = DebugCmdResponse{}.Descriptor();
  ASSERT_EQ(d.path.size(), 1u);
  // "DebugCmdResponse" is third from the end of kClusterOrder: 93 names, with 91 and 92 taken by
  // the two FetchAdminNodeHostNames messages.
  EXPECT_EQ(d.path[0], 90);
  EXPECT_EQ(d.gz, record::CompressedDescriptor(*DebugCmdResponse::kTable.file()));
  auto g = GatewayStatusDebugResponse{}.Descriptor();
  ASSERT_EQ(g.path.size(), 1u);
  EXPECT_EQ(g.path[0], 4);
  // The two messages belong to different files, so their compressed descriptors must differ; an
  // index has meaning only together with its own file's bytes.
  EXPECT_NE(g.gz, d.gz);
  EXPECT_EQ(DebugCmdResponse::XXX_MessageName(), "corvane.infra.rpc.v1.DebugCmdResponse");
  // Enumerations are numbered apart from messages, so Allowed has index 0 although a message has
  // that index too.
  EXPECT_EQ(Allowed_table.path[0], 0);
}

TEST(InfraApiSchema, AllowedNamesAndNumbers) {
  struct Case {
    int32_t v;
    const char* text;
  } cases[] = {{0, "ALLOWED_NA"}, {1, "ALLOWED_YES"}, {2, "ALLOWED_NO"}, {3, "3"}, {7, "7"}, {-1, "-1"}};
  // Values without a name, negative ones included, turn into their decimal digits, so no value is
  // lost in the text.
  for (const auto& c : cases) EXPECT_EQ(String(Allowed{c.v}), c.text) << c.v;
  // The text form names a known value, and shows an unnamed one by its digits.
  IsBlueprintUpdateAllowedByTemplateResponse r;
  r.allowed = Allowed::ALLOWED_NO;
  // The text form ends a field with a space, even the last one, and the expected string has to
  // include it.
  EXPECT_EQ(r.String(), "allowed:ALLOWED_NO ");
  r.allowed = Allowed{5};
  EXPECT_EQ(r.String(), "allowed:5 ");
}


// Collects a record's columns by name, so that comparisons do not depend on their order. If two
// columns had the same name, the later value would win. On an error the check fails and the map
// stays empty.
std::map<std::string, std::optional<std::string>> Row(const record::MessageTable& t, const void* r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(t, r);
  // The streamed part runs only when the check fails, so error() is not called on a successful
  // result.
  EXPECT_TRUE(cols.has_value()) << cols.error().Text();
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

TEST(InfraApiSchema, ColumnsGettersAndReset) {
  ClusterNameVersion cnv;
  // Three names meet here: the member ClusterName is stored in the column "name", while its JSON
  // key is "cluster".
  cnv.ClusterName = "c1";
  cnv.versionName = "v1";
  EXPECT_EQ(Row(ClusterNameVersion::kTable, &cnv), (std::map<std::string, std::optional<std::string>>{
                                                       {"name", "c1"}, {"version", "v1"}}));
  // The provider ids are stored in the column of a v2 cluster spec's provider id (their
  // column text is the hash-id codec's, installed by the services above the records).
  for (const auto* t : {&ProviderID::kTable, &GetClusterWithProviderIDRequest::kTable,
                        &types::infra::v2::ClusterSpec::kTable}) {
    // Picks the provider id's field number in each message: 1 in ProviderID, 2 in
    // GetClusterWithProviderIDRequest, 5 in the v2 cluster spec.
    const auto* f = record::FindField(*t, t == &ProviderID::kTable ? 1 : t == &GetClusterWithProviderIDRequest::kTable ? 2 : 5);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(record::FieldColumn(*t, *f), "provider_id") << t->full_name();
  }

  ScaleNodePoolRequest scale;
  scale.metadata.name = "np";
  scale.clusterName = "c";
  scale.size = 3;
  // GetSize_ returns the member size, here 3. It is not Size(), which on these records gives the
  // length of the binary form.
  EXPECT_EQ(scale.GetSize_(), 3);
  EXPECT_EQ(scale.GetClusterName(), "c");
  scale.Reset();
  EXPECT_EQ(scale.metadata.name, "");
  EXPECT_EQ(scale.GetSize_(), 0);
  // Comparing with a fresh record also covers the members that are not checked one by one above.
  EXPECT_EQ(scale, ScaleNodePoolRequest{});
  GetClustersByTypeRequest by_type;
  by_type.options.emplace().limit = 1;
  by_type.Reset();
  // Reset makes the options absent rather than present and empty; the latter would still be
  // written to JSON.
  EXPECT_FALSE(by_type.options);
  ClusterUpgradeAvailableResponse maps;
  maps.controlplaneUpgradeVersions["1.29"] = true;
  maps.Reset();
  // Emptying the map is not enough: were it still marked present, the JSON would show {} in place
  // of null.
  EXPECT_FALSE(record::IsPresent(maps, 2));
  EXPECT_TRUE(maps.GetControlplaneUpgradeVersions().empty());
}

}  // namespace infraapi_schema_test
}  // namespace tkctl::rpc::infraapiserver
