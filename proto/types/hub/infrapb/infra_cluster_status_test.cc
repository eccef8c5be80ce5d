// The cluster status as the platform returns it: present-but-empty records, the irregular keys,
// strict value types, null-safe getters, the binary form read by protoc, and the round trip
// through JSON and YAML.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using namespace testing;  // the infra tests' support (support.h)

// Drives one record type through its JSON text, its getters, its binary bytes and its registered
// tables. Most tests read a record from JSON, check it through the getters, then write it again
// and compare, so a loss on either side shows. The binary tests hand our bytes to protoc with the
// schema path below and want the same bytes back. The last tests pin counts and names of the
// schema, which must change together with it.
constexpr const char* kStatusProto = "types/hub/infrapb/infra_cluster_status.proto";

TEST(ClusterStatusJson, ExampleReplyRoundTripsWithItsEmptyVaultIntegration) {
  std::string fixture = ReadFixture("cluster_status_example.json");
  auto s = FromJson<ClusterStatus>(fixture);
  EXPECT_EQ(s.GetCreatedAt()->GetValue()->seconds, 1675137982);
  // Has to stop the test on a mismatch, since index 5 below would run past the end of a shorter
  // list.
  ASSERT_EQ(s.GetConditions().size(), 6u);
  EXPECT_EQ(s.GetConditions()[5].type, ClusterConditionType::ClusterReady);
  EXPECT_EQ(s.GetConditions()[5].status, V3ConditionStatus::False);
  ASSERT_TRUE(s.GetExtra());
  EXPECT_TRUE(s.GetExtra()->GetVaultIntegration());  // present, though empty
  EXPECT_EQ(s.GetCommonStatus()->GetConditionType(), "ClusterOperationSubmitted");
  std::string written = Write(s);
  EXPECT_NE(written.find(R"("extra":{"vaultIntegration":{}})"), std::string::npos) << written;
  // Both sides go through Compact, so the fixture's white space does not count but the order of
  // its keys does.
  EXPECT_EQ(Compact(written), Compact(fixture));
}

TEST(ClusterStatusJson, EveryPartOfAFullReplyRoundTripsThroughJsonAndYaml) {
  std::string fixture = ReadFixture("cluster_status_full.json");
  auto s = FromJson<ClusterStatus>(fixture);
  // The port is a text field, so it is compared with "443" and not with a number.
  EXPECT_EQ(s.GetControPlane()->GetEndpoint()->GetPort(), "443");
  EXPECT_EQ(s.GetAks()->GetOidcIssuerUrl(), "https://issuer.example/abc/");
  EXPECT_EQ(s.GetAks()->GetLatestK8SVersion(), "1.30.0");
  EXPECT_TRUE(s.GetAks()->GetWorkloadIdentityProfile()->GetWorkloadIdentityEnabled());
  EXPECT_EQ(s.GetAks()->GetEdgeResources().at(0).GetAksWorkloadIdentityStatus()->GetServiceAccountsStatus().size(), 1u);
  EXPECT_EQ(s.GetGke()->GetFirewalls().at(0).GetName(), "allow-webhooks");
  EXPECT_EQ(s.GetLastTasksets().at(0).GetErrorSummary(), "quota exceeded");
  EXPECT_EQ(s.GetEksabm()->GetConditions().at(0).GetType(), "ControlPlaneReady");
  EXPECT_TRUE(s.GetVsphere());  // present, though empty
  // Two nodes with one host name stay two, in order.
  ASSERT_EQ(s.GetPelvo()->GetNodes().size(), 2u);
  EXPECT_EQ(s.GetPelvo()->GetNodes()[1].GetStatus(), "NOT_READY");

  std::string written = Write(s);
  EXPECT_EQ(Compact(written), Compact(fixture));
  EXPECT_NE(written.find(R"("controPlane":)"), std::string::npos);
  EXPECT_NE(written.find(R"("workloadIdentityProfile":{"workload_identity_enabled":true,"oidc_issuer_enabled":true})"),
            std::string::npos);
  EXPECT_NE(written.find(R"("vsphere":{})"), std::string::npos);

  std::string yaml = JsonAsYaml(written);
  // The quotes must survive: a bare 443 would come back from YAML as a number, which the strict
  // reader refuses for a text field.
  EXPECT_NE(yaml.find("port: \"443\""), std::string::npos) << yaml;
  // Compares records, not texts, so the YAML road may change the layout but no value.
  EXPECT_EQ(FromJson<ClusterStatus>(YamlAsJson(yaml)), s);
}

TEST(ClusterStatusJson, NoMembersIsAnEmptyObject) {
  EXPECT_EQ(Write(ClusterStatus{}), "{}");
  auto s = FromJson<ClusterStatus>("{}");
  EXPECT_EQ(s, ClusterStatus{});
}

TEST(ClusterStatusJson, FalseIsNotWrittenAndReadsAsAbsent) {
  // An explicit false leaves the same record as no key at all, so it cannot survive a round trip:
  // {"enabled":false} is written back as {}.
  auto with_false = FromJson<VaultClusterStatus>(R"({"enabled":false})");
  EXPECT_EQ(with_false, FromJson<VaultClusterStatus>("{}"));
  EXPECT_EQ(Write(with_false), "{}");
}

TEST(ClusterStatusJson, IrregularKeys) {
  // controlPlane is not the key; controPlane is.
  auto wrong = FromJson<ClusterStatus>(R"({"controlPlane":{"kubeVersion":"v1"}})");
  // A key that matches no field leaves the record absent, so a misspelt key shows up only as
  // missing data.
  EXPECT_FALSE(wrong.GetControPlane());
  auto right = FromJson<ClusterStatus>(R"({"controPlane":{"kubeVersion":"v1"}})");
  EXPECT_EQ(right.GetControPlane()->GetKubeVersion(), "v1");

  // These keys differ from the declared ones by their underscores, not just by letter case, so
  // neither field is set.
  auto camel = FromJson<WorkloadIdentityProfileStatus>(R"({"workloadIdentityEnabled":true,"oidcIssuerEnabled":true})");
  EXPECT_FALSE(camel.GetWorkloadIdentityEnabled());
  EXPECT_FALSE(camel.GetOidcIssuerEnabled());
  auto snake = FromJson<WorkloadIdentityProfileStatus>(R"({"workload_identity_enabled":true,"oidc_issuer_enabled":true})");
  EXPECT_TRUE(snake.GetWorkloadIdentityEnabled());
  EXPECT_TRUE(snake.GetOidcIssuerEnabled());

  // A difference in letter case alone is accepted on reading, while writing goes back to the
  // declared spelling: oidcIssuerUrl comes in, OidcIssuerUrl goes out.
  auto lower = FromJson<AKSStatus>(R"({"oidcIssuerUrl":"https://i/"})");
  EXPECT_EQ(lower.GetOidcIssuerUrl(), "https://i/");
  EXPECT_EQ(Write(lower), R"({"OidcIssuerUrl":"https://i/"})");
}

TEST(ClusterStatusJson, ValuesOfTheWrongJsonTypeFailTheDocument) {
  // The accepted form of the first bad case below: the same port, but as text.
  EXPECT_TRUE(FromJson<EndpointCp>(R"({"port":"6443"})").GetPort() == "6443");
  // In turn: a number for a nested text, a number for a top-level text, an object for a list, a
  // text for a bool and a list for a record. An error at depth must fail the whole read, not just
  // drop the member.
  for (const char* bad : {R"({"controPlane":{"endpoint":{"port":6443}}})", R"({"provisionStatus":5})",
                          R"({"conditions":{}})", R"({"extra":{"vaultIntegration":{"enabled":"yes"}}})",
                          R"({"aks":[]})"}) {
    ClusterStatus s;
    EXPECT_FALSE(s.UnmarshalJSON(bad)) << bad;
  }
}

TEST(ClusterStatusJson, NullLeavesMembersAbsent) {
  auto s = FromJson<ClusterStatus>(R"({"extra":null,"gke":null,"conditions":null,"createdAt":null,"name":"n"})");
  EXPECT_FALSE(s.GetExtra());
  EXPECT_FALSE(s.GetGke());
  EXPECT_FALSE(s.GetCreatedAt());
  // The name shows that reading went on past the nulls, and the missing "conditions" that a null
  // list is not written as an empty one.
  EXPECT_EQ(Write(s), R"({"name":"n"})");
}

TEST(ClusterStatusGetters, AbsentRecordsReadAsEmpty) {
  ClusterStatus s;
  // Chained getters work through absent records and end in empty values. To tell absent from
  // empty, test the record getter itself, as the tests above do.
  EXPECT_TRUE(s.GetPelvo()->GetNodes().empty());
  EXPECT_TRUE(s.GetLastTasksets().empty());
  EXPECT_EQ(s.GetImported()->GetBootstrapURL(), "");
  EXPECT_EQ(s.GetControPlane()->GetEndpoint()->GetHost(), "");
  EXPECT_FALSE(s.GetAks()->GetWorkloadIdentityProfile()->GetOidcIssuerEnabled());
  EXPECT_EQ(s.GetCommonStatus()->GetConditionType(), "");
}

// ----- binary form ---------------------------------------------------------------------------

TEST(ClusterStatusBinary, PresentEmptyRecordIsAZeroLengthFieldAndStaysPresent) {
  ClusterStatus s;
  s.extra.emplace();
  auto bytes = s.Marshal();
  ASSERT_TRUE(bytes);
  // 0x32 is field 6 with the length-delimited wire type (6 * 8 + 2 = 50), and 00 is its length.
  // Leaving out the empty record would lose the fact that it is present.
  EXPECT_EQ(record::testutil::Hex(*bytes), "32 00");
  ClusterStatus back;
  ASSERT_TRUE(back.Unmarshal(*bytes));
  EXPECT_TRUE(back.GetExtra());
  // Only the outer record was set, so presence must not spread to the one inside it.
  EXPECT_FALSE(back.GetExtra()->GetVaultIntegration());
  EXPECT_EQ(Write(back), R"({"extra":{}})");
}

TEST(ClusterStatusBinary, SampleAgreesWithProtoc) {
  auto s = FromJson<ClusterStatus>(
      R"({"name":"c","createdAt":"2024-05-01T08:00:00Z","conditions":[{"type":"ClusterReady","status":"True"}],
          "extra":{"vaultIntegration":{}},"controPlane":{"endpoint":{"port":"443"}},
          "aks":{"OidcIssuerUrl":"u","workloadIdentityProfile":{"oidc_issuer_enabled":true}},
          "commonStatus":{"conditionType":"ClusterOperationApplied","conditionStatus":2},
          "imported":{"bootstrapURL":"b"},"gke":{},"lastTasksets":[{"tasksetId":"t"}],
          "eksabm":{},"vsphere":{},"pelvo":{"nodes":[{"hostname":"h"}]}})");
  // The expected text follows protoc's output, which goes by field number and not by the order of
  // the JSON above. The time appears as seconds and conditionStatus 2 under its enum name, while
  // the empty records still have to be listed.
  testing::ExpectProtocAgrees(ClusterStatus::kTable, &s, kStatusProto, R"(
    name: "c"
    createdAt { value { seconds: 1714550400 } }
    conditions { type: ClusterReady status: True }
    extra { vaultIntegration { } }
    controPlane { endpoint { port: "443" } }
    aks { OidcIssuerUrl: "u" workloadIdentityProfile { oidc_issuer_enabled: true } }
    commonStatus { conditionType: "ClusterOperationApplied" conditionStatus: StatusOK }
    imported { bootstrapURL: "b" }
    gke { }
    lastTasksets { tasksetId: "t" }
    eksabm { }
    vsphere { }
    pelvo { nodes { hostname: "h" } }
  )");
}

TEST(ClusterStatusBinary, FullReplyAndEveryRecordAgreeWithProtoc) {
  auto s = FromJson<ClusterStatus>(ReadFixture("cluster_status_full.json"));
  auto ours = s.Marshal();
  ASSERT_TRUE(ours);
  std::string err;
  std::string text = record::testutil::ProtocDecode(kStatusProto, ClusterStatus::kTable.full_name(), *ours, &err);
  ASSERT_EQ(testing::ProtocErrors(err), "");
  std::string theirs = record::testutil::ProtocEncode(kStatusProto, ClusterStatus::kTable.full_name(), text, &err);
  // There is no expected text for the full reply; protoc re-encoding its own reading to identical
  // bytes is the proof.
  EXPECT_EQ(record::testutil::Hex(theirs), record::testutil::Hex(*ours));
  EXPECT_NE(text.find("workload_identity_enabled: true"), std::string::npos) << text;
  // Fills each record of the schema file through its table, which also reaches fields that the
  // fixture leaves unset.
  testing::ExpectEveryRecordAgrees(kFile_infra_cluster_status, kStatusProto);
}

TEST(ClusterStatusRegistration, FourteenRecords) {
  EXPECT_EQ(kFile_infra_cluster_status.message_count, 14);
  EXPECT_EQ(kFile_infra_cluster_status.enum_count, 0);
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    // Compares addresses: both lookups must lead to the very table the record type uses, not to an
    // equal copy.
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.ClusterStatus", reg), &ClusterStatus::kTable);
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.WorkloadIdentityProfileStatus", reg),
              &WorkloadIdentityProfileStatus::kTable);
  }
}

// A status that came from YAML: bools and numbers in text fields are their text; the status
// times and condition names keep their own readers.
TEST(ClusterStatusJson, YamlScalarsInTextFieldsBecomeText) {
  const char* yaml = R"(
name: 2024
provisionStatus: 5
createdAt: "2024-05-01T08:00:00Z"
conditions:
  - type: ClusterReady
    status: "True"
controPlane:
  endpoint:
    host: 10.0.0.1
    port: 6443
extra:
  vaultIntegration:
    enabled: true
    secretStore: no
)";
  ClusterStatus s;
  // Calls the table-level reader because the option is passed there; the member UnmarshalJSON used
  // below runs without it.
  auto r = record::UnmarshalJSON(ClusterStatus::kTable, &s, YamlAsJson(yaml),
                                 record::JsonReadOptions{.scalars_to_text = true});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(s.GetName(), "2024");
  EXPECT_EQ(s.GetProvisionStatus(), "5");
  EXPECT_EQ(s.GetControPlane()->GetEndpoint()->GetPort(), "6443");
  // YAML reads a bare no as a bool, so the text becomes "false" and the spelling in the file is
  // lost.
  EXPECT_EQ(s.GetExtra()->GetVaultIntegration()->GetSecretStore(), "false");
  EXPECT_TRUE(s.GetExtra()->GetVaultIntegration()->GetEnabled());
  EXPECT_EQ(s.GetConditions().at(0).status, V3ConditionStatus::True);
  EXPECT_EQ(s.GetCreatedAt()->GetValue()->seconds, 1714550400);
  // Without the switch (a JSON document) the number is refused.
  ClusterStatus strict;
  EXPECT_FALSE(strict.UnmarshalJSON(YamlAsJson(yaml)));
}

TEST(ClusterStatusSchema, EmbeddedDescriptorIsTheCompilers) {
  auto file = testing::ExpectDescriptorOfSchemaFile(ClusterStatus::kTable, kStatusProto);
  // The same count as in the registration test, here taken from the descriptor; a new message
  // changes both.
  EXPECT_EQ(file.message_type_size(), 14);
  // The declared imports, without the build's own options schema.
  ASSERT_EQ(file.dependency_size(), 8);
  // Both indexes count declarations from zero, so this is the ninth declared field of the first
  // message, whatever its field number.
  EXPECT_EQ(file.message_type(0).field(8).name(), "controPlane");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
