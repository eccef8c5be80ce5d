// Status records as the platform returns them: status times, the milestone conditions with
// their names, provisioning task sets, the GKE part of a status; and their binary form read by
// protoc.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"
#include "proto/types/hub/infrapb/common.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using namespace testing;  // the infra tests' support (support.h)

// The schema file handed to protoc must be the one that declares the record: conditions and task
// sets live in common, while the GKE status lives in the cluster spec's file.
constexpr const char* kCommonProto = "types/hub/infrapb/common.proto";
constexpr const char* kGkeSpecProto = "types/hub/infrapb/cluster_gke_spec.proto";

// ----- StatusTime ----------------------------------------------------------------------------

TEST(StatusTimeJson, AnyOffsetAndFractionReadsAndIsWrittenInWholeUtcSeconds) {
  auto t = FromJson<StatusTime>(R"("2024-05-01T10:00:00.5+02:00")");
  ASSERT_TRUE(t.GetValue());
  EXPECT_EQ(t.GetValue()->seconds, 1714550400);  // 2024-05-01T08:00:00Z
  // The record keeps the half second, 500000000 ns, even though the writer drops it. Writing and
  // reading back therefore loses the fraction, and tests that compare text need whole seconds.
  EXPECT_EQ(t.GetValue()->nanos, 500000000);
  EXPECT_EQ(Write(t), R"("2024-05-01T08:00:00Z")");
  EXPECT_EQ(Write(FromJson<StatusTime>(R"("2023-01-31T04:06:22Z")")), R"("2023-01-31T04:06:22Z")");
}

TEST(StatusTimeJson, NoValueIsWrittenAsTheEpoch) {
  EXPECT_EQ(Write(StatusTime{}), R"("1970-01-01T00:00:00Z")");
  // Present without a value, it is still written where it stands.
  ClusterCondition c;
  c.lastUpdated.emplace();
  EXPECT_EQ(Write(c), R"({"lastUpdated":"1970-01-01T00:00:00Z"})");
}

TEST(StatusTimeJson, NanosecondsBeyondASecondCarryIntoTheSeconds) {
  StatusTime t;
  // 1500000000 ns is one second and 500000000 ns. The second is added to the 10, giving 11, and
  // the remaining half is dropped.
  t.value = record::Timestamp{10, 1500000000};
  EXPECT_EQ(Write(t), R"("1970-01-01T00:00:11Z")");
  // 10 s less 1 ns is 9.999999999 s, which must round down to 9. Plain integer division of -1 by
  // 1000000000 gives 0 and would wrongly leave 10.
  t.value = record::Timestamp{10, -1};
  EXPECT_EQ(Write(t), R"("1970-01-01T00:00:09Z")");
}

TEST(StatusTimeJson, ReadingReplacesTheWholeRecord) {
  StatusTime t;
  // The old value has nanos of 7 so that a leftover would show: the new text has no fraction, and
  // reading it must still set nanos to 0.
  t.value = record::Timestamp{5, 7};
  ASSERT_TRUE(t.UnmarshalJSON(R"("1970-01-01T00:01:00Z")"));
  EXPECT_EQ(t.GetValue()->seconds, 60);
  EXPECT_EQ(t.GetValue()->nanos, 0);
}

TEST(StatusTimeJson, TextThatIsNotAnRfc3339TimeFails) {
  // Each entry is a raw JSON value, so the texts carry their own quotes. A date without a time and
  // a blank in place of the T are refused, and a bare number is not taken as Unix seconds.
  for (const char* bad : {R"("")", R"("yesterday")", R"("2024-05-01")", R"("2024-05-01 08:00:00Z")", "1714550400",
                          "true", "{}", "[]"}) {
    StatusTime t;
    EXPECT_FALSE(t.UnmarshalJSON(bad)) << bad;
  }
  // Through a holder: the whole record fails.
  ClusterCondition c;
  // The valid type does not rescue the record. A bad time is an error for the holder, unlike an
  // unknown condition name, which is skipped.
  EXPECT_FALSE(c.UnmarshalJSON(R"({"type":"ClusterReady","lastUpdated":12})"));
}

// ----- conditions ----------------------------------------------------------------------------

TEST(ClusterConditionJson, NamesReadAndAreWrittenBack) {
  auto c = FromJson<ClusterCondition>(
      R"({"type":"ClusterReady","status":"True","lastUpdated":"2024-05-01T08:00:00Z","reason":"ok"})");
  EXPECT_EQ(c.type, ClusterConditionType::ClusterReady);
  EXPECT_EQ(c.status, V3ConditionStatus::True);
  EXPECT_EQ(Write(c), R"({"type":"ClusterReady","status":"True","lastUpdated":"2024-05-01T08:00:00Z","reason":"ok"})");
}

TEST(ClusterConditionJson, EveryListedNameHasItsNumber) {
  // The array stands in number order starting at 1, so index 0 is number 1 and index 6,
  // ClusterReady, is number 7. A name put in another place fails the check below.
  const char* types[] = {"ClusterRegisterSucceeded",      "ClusterApproveSucceeded",
                         "ClusterCheckInSucceeded",       "ClusterNodeSyncSucceeded",
                         "ClusterBlueprintSyncSucceeded", "ClusterNamespaceSyncSucceeded",
                         "ClusterReady"};
  for (int i = 0; i < 7; ++i) {
    auto c = FromJson<ClusterCondition>(std::string(R"({"type":")") + types[i] + R"("})");
    EXPECT_EQ(static_cast<int>(c.type), i + 1) << types[i];
    // The status was not given and still has its zero value, so the type is the one key written.
    EXPECT_EQ(Write(c), std::string(R"({"type":")") + types[i] + R"("})");
  }
  const char* statuses[] = {"Invalid", "True", "False", "Unknown"};
  for (int i = 0; i < 4; ++i) {
    ClusterCondition c;
    // The status starts as Unknown (3) because "Invalid" is number 0, the same as a fresh record's
    // value. Without this start, a reader that ignored "Invalid" would pass unnoticed.
    c.status = V3ConditionStatus::Unknown;
    ASSERT_TRUE(c.UnmarshalJSON(std::string(R"({"status":")") + statuses[i] + R"("})"));
    EXPECT_EQ(static_cast<int>(c.status), i) << statuses[i];
  }
}

// A name the client does not know, a number or null keeps what the condition held: no error.
TEST(ClusterConditionJson, UnknownInputIsIgnored) {
  // The values are spliced in as raw JSON. "InvalidValue" is the type's own zero name and 7 is the
  // number of ClusterReady, yet neither changes a held type. "clusterready" shows that names are
  // case-sensitive, although keys are not.
  for (const char* type : {R"("InvalidValue")", R"("ClusterUpgraded")", R"("clusterready")", "7", "null",
                           R"("")", "true"}) {
    SCOPED_TRACE(type);
    auto fresh = FromJson<ClusterCondition>(std::string(R"({"type":)") + type + R"(,"status":)" + type + "}");
    EXPECT_EQ(fresh.type, ClusterConditionType::InvalidValue);
    EXPECT_EQ(fresh.status, V3ConditionStatus::Invalid);
    // A fresh record cannot tell an ignored value from one that resets the field to zero. This one
    // starts with non-zero values, so a reset would show.
    ClusterCondition held;
    held.type = ClusterConditionType::ClusterApproveSucceeded;
    held.status = V3ConditionStatus::False;
    ASSERT_TRUE(held.UnmarshalJSON(std::string(R"({"type":)") + type + R"(,"status":)" + type + "}"));
    EXPECT_EQ(held.type, ClusterConditionType::ClusterApproveSucceeded);
    EXPECT_EQ(held.status, V3ConditionStatus::False);
  }
  // The unknown status comes before the type on purpose: skipping it must not stop the reader from
  // taking the members that follow.
  auto other = FromJson<ClusterCondition>(R"({"status":"Maybe","type":"ClusterReady"})");
  EXPECT_EQ(other.type, ClusterConditionType::ClusterReady);
  EXPECT_EQ(other.status, V3ConditionStatus::Invalid);
}

TEST(ClusterConditionJson, ZeroValuesAreLeftOutAndUnnamedNumbersAreQuoted) {
  EXPECT_EQ(Write(ClusterCondition{}), "{}");
  ClusterCondition c;
  // The named types end at 7 and the named statuses at 3, so 9 and 4 have no name and fall back to
  // their digits.
  c.type = static_cast<ClusterConditionType>(9);
  c.status = static_cast<V3ConditionStatus>(4);
  EXPECT_EQ(Write(c), R"({"type":"9","status":"4"})");
  EXPECT_EQ(String(static_cast<ClusterConditionType>(9)), "9");
  EXPECT_EQ(String(ClusterConditionType::ClusterReady), "ClusterReady");
  EXPECT_EQ(String(V3ConditionStatus::Unknown), "Unknown");
}

// ----- task sets -----------------------------------------------------------------------------

TEST(ProvisionTaskJson, TaskSetWithoutOperations) {
  ProvisionTaskStatus t;
  t.tasksetId = "ts-1";
  t.tasksetStatus = "PROVISION_TASKSET_STATUS_COMPLETE";
  // The empty operations list leaves no key behind, not even an empty array.
  EXPECT_EQ(Write(t), R"({"tasksetId":"ts-1","tasksetStatus":"PROVISION_TASKSET_STATUS_COMPLETE"})");
}

TEST(ProvisionTaskJson, CloudErrorKeysKeepTheirCapitals) {
  // The pieces join into one text without white space and with keys in the order they are written,
  // because it is compared byte for byte below without going through Compact.
  std::string json =
      R"({"tasksetId":"ts","tasksetOperations":[{"operationName":"create-nodegroup","resourceName":"ng-1",)"
      R"("operationStatus":"FAILED","errorSummary":"capacity",)"
      R"("cloudErrorMessage":{"AwsAutoScalingGroupActivityErrors":{"component":"asg","errors":[)"
      R"({"statusCode":"Failed","statusMessage":"m","description":"d","cause":"c"}]}},)"
      R"("subOperations":["a","b"]}],"tasksetStatus":"PROVISION_TASKSET_STATUS_FAILED","comments":"x",)"
      R"("errorSummary":"capacity"})";
  auto t = FromJson<ProvisionTaskStatus>(json);
  const auto& op = t.GetTasksetOperations().at(0);
  // An error group missing from the JSON tests false, which keeps it apart from a group that is
  // present but empty.
  EXPECT_FALSE(op.GetCloudErrorMessage()->GetAwsCloudFormationErrors());
  EXPECT_EQ(op.GetCloudErrorMessage()->GetAwsAutoScalingGroupActivityErrors()->GetErrors().at(0).GetCause(), "c");
  EXPECT_EQ(Write(t), json);
  // Keys are matched without regard to case on reading.
  auto lower = FromJson<CloudErrors>(R"({"awshealthissueerrors":{"component":"h","errors":[{"issueCode":"IC"}]}})");
  // The lower-case key found its field, and the writer restores the declared capitals.
  EXPECT_EQ(Write(lower), R"({"AwsHealthIssueErrors":{"component":"h","errors":[{"issueCode":"IC"}]}})");
}

// ----- GKE status ----------------------------------------------------------------------------

TEST(GkeStatusJson, PlatformReplyRoundTripsThroughJsonAndYaml) {
  std::string fixture = ReadFixture("gke_status.json");
  auto s = FromJson<GkeStatus>(fixture);
  ASSERT_EQ(s.GetConditions().size(), 2u);
  // A GKE condition holds its status as plain text, so "Maybe" survives. In a ClusterCondition the
  // same word is an unknown name and is dropped.
  EXPECT_EQ(s.GetConditions()[1].GetStatus(), "Maybe");  // passed through unchanged
  EXPECT_EQ(s.GetNodepools().at(0).GetK8SVersionLastSyncTime()->seconds, 1714550400);
  // Compact removes the fixture's layout but keeps its key order, so the keys in the fixture file
  // must follow the order in which the writer emits them.
  EXPECT_EQ(Compact(Write(s)), Compact(fixture));
  // The records are compared here, not their texts, so the YAML writer is free in its layout as
  // long as no value changes its type on the way.
  EXPECT_EQ(FromJson<GkeStatus>(YamlAsJson(JsonAsYaml(Write(s)))), s);
}

TEST(GkeStatusJson, EmptyStatusAndConditionWithoutTime) {
  EXPECT_EQ(Write(GkeStatus{}), "{}");
  // null leaves the time absent, so no key is written. This differs from a present StatusTime
  // without a value, which is written as the epoch.
  auto c = FromJson<GkeClusterCondition>(R"({"type":"Provisioned","status":"True","lastUpdated":null})");
  EXPECT_FALSE(c.GetLastUpdated());
  EXPECT_EQ(Write(c), R"({"type":"Provisioned","status":"True"})");
}

// ----- binary form and registration ----------------------------------------------------------

TEST(CommonBinary, SampleAgreesWithProtoc) {
  auto t = FromJson<ProvisionTaskStatus>(
      R"({"tasksetId":"ts","tasksetOperations":[{"operationName":"op","cloudErrorMessage":
          {"AwsCloudFormationErrors":{"component":"cf","errors":[{"status":"ROLLBACK","reason":"r"}]}},
          "subOperations":["s"]}],"tasksetStatus":"done"})");
  // Here testing:: means infrapb::testing, which lookup finds in the enclosing namespace before it
  // reaches GoogleTest's own ::testing.
  testing::ExpectProtocAgrees(ProvisionTaskStatus::kTable, &t, kCommonProto, R"(
    tasksetId: "ts"
    tasksetOperations {
      operationName: "op"
      cloudErrorMessage { AwsCloudFormationErrors { component: "cf" errors { status: "ROLLBACK" reason: "r" } } }
      subOperations: "s"
    }
    tasksetStatus: "done"
  )");
  auto c = FromJson<ClusterCondition>(
      R"({"type":"ClusterReady","status":"False","lastUpdated":"2024-05-01T08:00:00.25Z","reason":"pending"})");
  // StatusTime wraps its timestamp in a field named value, hence the extra level in the text. The
  // binary form keeps the fraction, .25 s as 250000000 ns, which the JSON form would drop.
  testing::ExpectProtocAgrees(ClusterCondition::kTable, &c, kCommonProto, R"(
    type: ClusterReady status: False lastUpdated { value { seconds: 1714550400 nanos: 250000000 } } reason: "pending"
  )");
}

TEST(CommonBinary, EveryRecordAgreesWithProtoc) {
  testing::ExpectEveryRecordAgrees(kFile_common, kCommonProto);
}

TEST(GkeStatusBinary, SampleAgreesWithProtoc) {
  auto s = FromJson<GkeStatus>(ReadFixture("gke_status.json"));
  // Here lastUpdated is the timestamp itself, with no value level as in ClusterCondition. The line
  // breaks in the expected text are free, since both sides have their blanks collapsed before they
  // are compared.
  testing::ExpectProtocAgrees(GkeStatus::kTable, &s, kGkeSpecProto, R"(
    conditions { type: "ClusterProvisioned" status: "True" lastUpdated { seconds: 1714550400 } duration: "8m2s" reason: "provisioned" }
    conditions { type: "ClusterHealthy" status: "Maybe" }
    nodepools {
      name: "default-nodepool" kubernetesVersion: "1.29.4-gke.1043002"
      conditions { type: "NodepoolReady" status: "False" lastUpdated { seconds: 1714550460 } reason: "scaling" }
      k8sVersionLastSyncTime { seconds: 1714550400 }
    }
    firewalls { name: "allow-webhooks" conditions { type: "FirewallCreated" status: "True" lastUpdated { seconds: 1714550520 } } }
  )");
}

TEST(CommonRegistration, EnumsRecordsAndNestedRecords) {
  // This count includes nested messages such as AwsAsgError.ErrorDetail, so it is higher than the
  // 8 top-level messages that the descriptor test below expects.
  EXPECT_EQ(kFile_common.message_count, 11);
  EXPECT_EQ(kFile_common.enum_count, 2);
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    // The pointers are compared, so both registries must return the generated table itself and not
    // an equal copy. A nested record is looked up with a dot, though its C++ name has an
    // underscore.
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.ProvisionTaskStatus", reg), &ProvisionTaskStatus::kTable);
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.AwsAsgError.ErrorDetail", reg),
              &AwsAsgError_ErrorDetail::kTable);
    EXPECT_EQ(record::FindEnum("corvane.hub.types.infra.V3ConditionStatus", reg), &V3ConditionStatus_table);
  }
  // 35 configuration records, 6 status records and the two label maps.
  EXPECT_EQ(kFile_cluster_gke_spec.message_count, 43);
}

TEST(GkeStatusJson, YamlScalarsInTextFieldsBecomeText) {
  GkeStatus s;
  // With scalars_to_text a YAML number or bool may fill a text field: 7 becomes "7", 1.29 becomes
  // "1.29" and true becomes "true".
  auto r = record::UnmarshalJSON(
      GkeStatus::kTable, &s,
      YamlAsJson("nodepools:\n  - name: 7\n    kubernetesVersion: 1.29\n    conditions:\n      - status: true\n"),
      record::JsonReadOptions{.scalars_to_text = true});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(s.GetNodepools().at(0).GetName(), "7");
  EXPECT_EQ(s.GetNodepools().at(0).GetKubernetesVersion(), "1.29");
  EXPECT_EQ(s.GetNodepools().at(0).GetConditions().at(0).GetStatus(), "true");
}

// The condition enumerations read names only: YAML's unquoted True is a boolean and is
// ignored like any other unknown input; quoted, it is the name.
TEST(ClusterConditionJson, YamlBooleanIsNotAConditionStatusName) {
  // The switch for text fields must not change how enumerations read, so both settings have to
  // give the same result.
  for (bool coerce : {false, true}) {
    ClusterCondition bare, quoted;
    ASSERT_TRUE(record::UnmarshalJSON(ClusterCondition::kTable, &bare, YamlAsJson("status: True\n"),
                                      record::JsonReadOptions{.scalars_to_text = coerce}));
    EXPECT_EQ(bare.status, V3ConditionStatus::Invalid);
    ASSERT_TRUE(record::UnmarshalJSON(ClusterCondition::kTable, &quoted, YamlAsJson("status: \"True\"\n"),
                                      record::JsonReadOptions{.scalars_to_text = coerce}));
    EXPECT_EQ(quoted.status, V3ConditionStatus::True);
  }
  // Written as YAML, the names are quoted so that they read back as names.
  ClusterCondition c;
  c.status = V3ConditionStatus::True;
  std::string yaml = JsonAsYaml(Write(c));
  EXPECT_EQ(FromJson<ClusterCondition>(YamlAsJson(yaml)).status, V3ConditionStatus::True) << yaml;
}

TEST(CommonSchema, EmbeddedDescriptorIsTheCompilers) {
  // Any record of the file would serve here, because the descriptor describes the whole schema
  // file.
  auto file = testing::ExpectDescriptorOfSchemaFile(StatusTime::kTable, kCommonProto);
  EXPECT_EQ(file.message_type_size(), 8);
  EXPECT_EQ(file.enum_type_size(), 2);
  // The declared imports, without the build's own options schema.
  ASSERT_EQ(file.dependency_size(), 4);
  // Imports keep the order of the schema's import statements, so the index is part of what is
  // checked.
  EXPECT_EQ(file.dependency(1), "types/hub/infrapb/cluster_gke_spec.proto");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
