// AKS workload identities: the documents, lists and statuses as the sub-endpoints carry them,
// and their binary form read by protoc.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "proto/types/hub/infrapb/testing/support.h"
#include "proto/types/hub/infrapb/workload_identity.rec.h"
#include "proto/types/hub/infrapb/workload_identity_status.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

using namespace testing;  // the infra tests' support (support.h)

// Each path goes with the records declared in its own schema: the identity documents with the
// first, the statuses with the second. A test that passes a table together with the other path
// would compare a record with a schema that doesn't declare it.
constexpr const char* kIdentityProto = "types/hub/infrapb/workload_identity.proto";
constexpr const char* kIdentityStatusProto = "types/hub/infrapb/workload_identity_status.proto";

TEST(WorkloadIdentityJson, MinimalIdentityLeavesOutEmptyKeys) {
  AksWorkloadIdentity w;
  // Both sub-records start out unset, so emplace() has to create each one before a field in it can
  // be assigned.
  w.metadata.emplace().name = "wi-1";
  w.spec.emplace().createIdentity = true;
  EXPECT_EQ(Write(w), R"({"metadata":{"name":"wi-1"},"spec":{"createIdentity":true}})");
}

// Reading accepts clusterName, but writing gives clustername, so a document with the camel-case
// key doesn't come back as the same text, though its value is kept.
TEST(WorkloadIdentityJson, ClusterNameKeyIsLowerCaseAndReadInAnyCase) {
  auto m = FromJson<AksWorkloadIdentityMetadata>(R"({"name":"n","project":"p","clusterName":"aks-1"})");
  EXPECT_EQ(m.GetClustername(), "aks-1");
  EXPECT_EQ(Write(m), R"({"name":"n","project":"p","clustername":"aks-1"})");
}

TEST(WorkloadIdentityJson, MapsAreWrittenInKeyOrderAndEmptyOnesLeftOut) {
  AzureWorkloadIdentityMetadata m;
  // The tags go in as team, then env, and are expected as env, then team, so insertion order can't
  // pass for key order.
  m.tags["team"] = "infra";
  m.tags["env"] = "prod";
  EXPECT_EQ(Write(m), R"({"tags":{"env":"prod","team":"infra"}})");
  K8SServiceAccountMetadata sa;
  sa.name = "sa";
  // The member ends in an underscore because namespace is a C++ keyword; the JSON key has none.
  sa.namespace_ = "default";
  EXPECT_EQ(Write(sa), R"({"name":"sa","namespace":"default"})");
}

TEST(WorkloadIdentityJson, DocumentRoundTripsThroughJsonAndYaml) {
  std::string fixture = ReadFixture("workload_identity.json");
  auto w = FromJson<AksWorkloadIdentity>(fixture);
  EXPECT_EQ(w.GetSpec()->GetServiceAccounts().at(0).GetMetadata()->GetAnnotations().at("owner"), "team-a");
  EXPECT_EQ(w.GetSpec()->GetRoleAssignments().at(0).GetScope(), "/subscriptions/sub-1/resourceGroups/rg-1");
  EXPECT_EQ(Compact(Write(w)), Compact(fixture));
  // The YAML leg compares records rather than text, so a value that changed its type or got lost
  // on the way through YAML shows up as an unequal record.
  EXPECT_EQ(FromJson<AksWorkloadIdentity>(YamlAsJson(JsonAsYaml(Write(w)))), w);
}

TEST(WorkloadIdentityJson, ListsKeepTheirItemsInOrder) {
  auto list = FromJson<AzureWorkloadIdentityK8SServiceAccountList>(
      R"({"apiVersion":"infra.plexora/v3","kind":"AzureWorkloadIdentityK8sServiceAccountList",
          "metadata":{"count":2},"items":[{"metadata":{"name":"b"}},{"createAccount":true,"metadata":{"name":"a"}}]})");
  // This has to be an ASSERT: the lines below index items 0 and 1, which would be out of bounds in
  // a shorter list. The names run b, then a, so a sorted list would fail too.
  ASSERT_EQ(list.GetItems().size(), 2u);
  EXPECT_EQ(list.GetItems()[0].GetMetadata()->GetName(), "b");
  EXPECT_TRUE(list.GetItems()[1].GetCreateAccount());
  EXPECT_EQ(list.GetMetadata()->count, 2);
}

TEST(WorkloadIdentityStatusJson, StatusAsThePlatformSendsIt) {
  // The pieces join into one line without spaces because the written text is compared with it
  // exactly, so its keys must also stand in the order the writer uses.
  std::string json =
      R"({"id":"wi-id","name":"wi-1","createdAt":"2024-05-01T08:00:00Z","provisionStatus":"READY",)"
      R"("aks":{"workloadIdentityProfileStatus":{"name":"wi-1","clientId":"c","principalId":"p"},)"
      R"("roleAssignmentsStatus":[{"name":"reader","roleDefinitionId":"rd","roleAssignmentUuid":"u",)"
      R"("provisionStatus":"CREATED"}],)"
      R"("serviceAccountsStatus":[{"name":"sa","namespace":"default","federatedIdentityCredentialName":"fic",)"
      R"("federatedIdentityCredentialId":"fid","createdAt":"2024-05-01T08:05:00Z"}]},)"
      R"("lastTasksets":[{"tasksetId":"ts","tasksetStatus":"PROVISION_TASKSET_STATUS_COMPLETE"}]})";
  auto s = FromJson<WorkloadIdentityStatus>(json);
  // The role assignment carries no createdAt while the service account does. The missing time must
  // stay unset, or the text written below would gain a key.
  EXPECT_FALSE(s.GetAks()->GetRoleAssignmentsStatus().at(0).GetCreatedAt());
  EXPECT_EQ(Write(s), json);
  EXPECT_EQ(Write(AksWorkloadIdentityStatus{}), "{}");
  ApplyAksWorkloadIdentityResponse reply = FromJson<ApplyAksWorkloadIdentityResponse>(
      R"({"message":"workload identity applied","tasksetId":"ts-9"})");
  EXPECT_EQ(reply.GetTasksetId(), "ts-9");
}

TEST(WorkloadIdentityBinary, SamplesAgreeWithProtoc) {
  auto w = FromJson<AksWorkloadIdentity>(
      R"({"metadata":{"name":"wi","clustername":"c"},"spec":{"createIdentity":true,
          "metadata":{"tags":{"k":"v"}},"serviceAccounts":[{"metadata":{"name":"sa","namespace":"ns"}}]}})");
  testing::ExpectProtocAgrees(AksWorkloadIdentity::kTable, &w, kIdentityProto, R"(
    metadata { name: "wi" clustername: "c" }
    spec {
      createIdentity: true
      metadata { tags { key: "k" value: "v" } }
      serviceAccounts { metadata { name: "sa" namespace: "ns" } }
    }
  )");
  auto s = FromJson<AksWorkloadIdentityServiceAccountStatus>(
      R"({"name":"sa","createdAt":"2024-05-01T08:00:00Z","provisionStatusReason":"r"})");
  // The time is a plain string in JSON but a record wrapping a value in the binary form.
  // 2024-05-01 is day 19844 since 1970, so 19844 * 86400 + 8 * 3600 = 1714550400 seconds.
  testing::ExpectProtocAgrees(AksWorkloadIdentityServiceAccountStatus::kTable, &s, kIdentityStatusProto, R"(
    name: "sa" createdAt { value { seconds: 1714550400 } } provisionStatusReason: "r"
  )");
}

TEST(WorkloadIdentityBinary, EveryRecordAgreesWithProtoc) {
  testing::ExpectEveryRecordAgrees(kFile_workload_identity, kIdentityProto);
  testing::ExpectEveryRecordAgrees(kFile_workload_identity_status, kIdentityStatusProto);
}

TEST(WorkloadIdentityRegistration, RecordsAndMapEntries) {
  // This count takes in nested messages such as the LabelsEntry looked up below, so it is 14 where
  // the descriptor's top-level count in the schema test is 11. The status schema gives 6 both
  // ways.
  EXPECT_EQ(kFile_workload_identity.message_count, 14);
  EXPECT_EQ(kFile_workload_identity_status.message_count, 6);
  // Both registries must lead to the very same table object, hence the comparison of addresses.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.AksWorkloadIdentity", reg), &AksWorkloadIdentity::kTable);
    // Lookup goes by the schema's spelling, K8s, while the C++ type is spelled K8S.
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.AzureWorkloadIdentityK8sServiceAccount", reg),
              &AzureWorkloadIdentityK8SServiceAccount::kTable);
    EXPECT_NE(record::FindMessage("corvane.hub.types.infra.K8sServiceAccountMetadata.LabelsEntry", reg), nullptr);
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.AksWorkloadIdentityStatus", reg),
              &AksWorkloadIdentityStatus::kTable);
  }
}

// YAML settles the scalar types before the record is read: 2024 arrives as a number and yes as a
// boolean. The text field therefore gets "true", not the word as typed, while createIdentity, a
// boolean field, stays a boolean.
TEST(WorkloadIdentityJson, YamlScalarsInTextFieldsBecomeText) {
  AksWorkloadIdentity w;
  auto r = record::UnmarshalJSON(AksWorkloadIdentity::kTable, &w,
                                 YamlAsJson("metadata:\n  name: 2024\n  clustername: yes\nspec:\n  createIdentity: true\n"),
                                 record::JsonReadOptions{.scalars_to_text = true});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(w.GetMetadata()->GetName(), "2024");
  EXPECT_EQ(w.GetMetadata()->GetClustername(), "true");
  EXPECT_TRUE(w.GetSpec()->GetCreateIdentity());
}

TEST(WorkloadIdentitySchema, EmbeddedDescriptorsAreTheCompilers) {
  auto identity = testing::ExpectDescriptorOfSchemaFile(AksWorkloadIdentity::kTable, kIdentityProto);
  // message_type_size() counts only top-level messages, so a new map field leaves it alone but
  // raises message_count in the registration test; a new top-level message changes both.
  EXPECT_EQ(identity.message_type_size(), 11);
  auto status = testing::ExpectDescriptorOfSchemaFile(WorkloadIdentityStatus::kTable, kIdentityStatusProto);
  EXPECT_EQ(status.message_type_size(), 6);
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
