// The JSON rules of the records: fields left out when empty or always written, nested
// records always written, times, durations, bytes, opaque parts, key matching.
#include <gtest/gtest.h>

#include "proto/models/testutil.h"
#include "proto/models/blueprint.rec.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/common.rec.h"
#include "proto/models/dataprotection.rec.h"
#include "proto/models/namespace.rec.h"
#include "proto/models/pipeline.rec.h"
#include "proto/models/profile.rec.h"
#include "proto/models/repository.rec.h"
#include "proto/models/trigger.rec.h"
#include "proto/models/user.rec.h"
#include "proto/models/workload.rec.h"

namespace tkctl::models {
namespace {

// Pins the JSON text that records produce and accept, mostly by comparing whole documents, so key
// order and the presence of each key count too. The fixture's Write and Read wrap encoding and
// decoding for inputs that must succeed; cases that must fail call UnmarshalJSON themselves and
// look at the error. Many cases start from a default record, set a few members and check what
// appears, while others read a text, inspect the members and write it back. Each case builds its
// own records, so none depends on another having run.
class JsonRulesTest : public ::testing::Test {
 protected:
  template <class T>
  static std::string Write(const T& rec) {
    auto out = rec.MarshalJSON();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. After a failure the caller gets an empty string and goes on.
    EXPECT_TRUE(out.has_value()) << out.error().Text();
    return out.value_or("");
  }
  template <class T>
  static T Read(std::string_view json) {
    T rec;
    auto r = rec.UnmarshalJSON(json);
    EXPECT_TRUE(r.has_value()) << r.error().Text();
    // Returned even after a failed read, holding whatever was decoded up to then; the failure is
    // already recorded against the running test.
    return rec;
  }
  testing::TestIDs ids_;
};

TEST_F(JsonRulesTest, EmptyHeaderKeepsOnlyAlwaysWrittenFields) {
  // An unset creation time is not left out: it prints as the first instant of year 1. The id is a
  // plain text here, so its empty form is "".
  EXPECT_EQ(Write(TovikMeta{}), R"({"createdAt":"0001-01-01T00:00:00Z","id":""})");
  EXPECT_EQ(Write(TovikListMeta{}), R"({"count":0,"offset":0,"limit":0})");
  // The caller part stands inline; the type header too.
  TovikMeta m;
  m.Name = "a";
  // The two ids print differently: this one is a bare number, 42, while the account id 1 becomes
  // the quoted text "mylg4l7".
  m.RequestMeta.ProjectID = 42;
  m.RequestMeta.AccountID.ID = 1;
  EXPECT_EQ(Write(m), R"({"name":"a","createdAt":"0001-01-01T00:00:00Z","projectID":42,)"
                      R"("accountID":"mylg4l7","id":""})");
}

TEST_F(JsonRulesTest, AlwaysWrittenListsAndOptionalRecordsAreNullWhenAbsent) {
  BlueprintSpec spec;
  spec.DriftAction = "DriftReconcillationActionNotify";
  // "relayNetworkNames" is always written (null without names); "placement" is left out.
  EXPECT_EQ(Write(spec), R"({"driftAction":"DriftReconcillationActionNotify","relayNetworkNames":null})");
  spec.Placement.emplace().PlacementType = "ClusterSelector";
  // Only the start of the placement object is matched, with no closing brace, so further keys
  // inside it do not matter.
  EXPECT_NE(Write(spec).find(R"("placement":{"placementType":"ClusterSelector")"), std::string::npos);

  TerraformConfig tf;
  EXPECT_EQ(Write(tf), R"({"inputVars":null,"envVars":null})");
  // KeyValue is filled by position: key, value, type. The second list is never touched and
  // therefore stays null in the result.
  tf.InputVars.push_back(KeyValue{"token", "s3cr3t", "SecureText"});
  tf.InputVars.push_back(KeyValue{"region", "us-west-2", "PlainText"});
  EXPECT_EQ(Write(tf), R"({"inputVars":[{"key":"token","value":"s3cr3t","type":"SecureText"},)"
                       R"({"key":"region","value":"us-west-2","type":"PlainText"}],"envVars":null})");
}

// An always-written list or map read as [] or {} is written back so; read as null, or never
// set, it is written as null.
TEST_F(JsonRulesTest, AlwaysWrittenListsAndMapsTellNullFromEmpty) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"inputVars":[],"envVars":null})", R"({"inputVars":[],"envVars":null})"},
      {R"({"inputVars":null,"envVars":[]})", R"({"inputVars":null,"envVars":[]})"},
      {R"({"INPUTVARS":[]})", R"({"inputVars":[],"envVars":null})"},
      {"{}", R"({"inputVars":null,"envVars":null})"},
  };
  // The upper-case row shows that the empty list is remembered however its key was spelled; the
  // "{}" row shows that a missing key counts as null.
  for (const auto& c : cases) EXPECT_EQ(Write(Read<TerraformConfig>(c.in)), c.out) << c.in;

  auto spec = Read<BlueprintSpec>(R"({"relayNetworkNames":[]})");
  EXPECT_NE(Write(spec).find(R"("relayNetworkNames":[])"), std::string::npos);
  spec = Read<BlueprintSpec>(R"({"relayNetworkNames":null})");
  EXPECT_NE(Write(spec).find(R"("relayNetworkNames":null)"), std::string::npos);
}

TEST_F(JsonRulesTest, ProfileStatusIsLeftOutExceptForNetworkPolicyProfiles) {
  OPAPolicy opa;
  opa.TovikMeta.Name = "p";
  EXPECT_EQ(Write(opa), R"({"metadata":{"name":"p","createdAt":"0001-01-01T00:00:00Z","id":""}})");
  NetworkPolicyProfile net;
  net.TovikMeta.Name = "p";
  EXPECT_EQ(Write(net), R"({"metadata":{"name":"p","createdAt":"0001-01-01T00:00:00Z","id":""},"status":null})");
  // An emplaced but empty status changes the output from null to an object, whose own list is null
  // in turn.
  net.NetworkPolicyProfileStatus.emplace();
  EXPECT_EQ(Write(net), R"({"metadata":{"name":"p","createdAt":"0001-01-01T00:00:00Z","id":""},)"
                        R"("status":{"versions":null}})");
}

TEST_F(JsonRulesTest, OnlyTheSetMemberOfAKindSpecificRecordIsWritten) {
  StageConfig stage;
  // The LL suffix makes the whole product 64-bit: 5 minutes are 300,000,000,000 ns, which a 32-bit
  // int cannot hold.
  stage.Approval.emplace().Timeout.Nanoseconds = 5LL * 60 * 1000 * 1000 * 1000;
  EXPECT_EQ(Write(stage), R"({"approval":{"timeout":"5m0s"}})");

  RepositorySpec repo;
  repo.RepositoryType = "GitRepository";
  // Setting one kind of credentials brings in just its key; "credentialType" is independent of it
  // and stays empty.
  repo.Credentials.UserPass.emplace().Username = "bot";
  EXPECT_EQ(Write(repo), R"({"repositoryType":"GitRepository","endpoint":"","insecure":false,)"
                         R"("credentials":{"userPass":{"username":"bot"}},"credentialType":""})");
}

TEST_F(JsonRulesTest, FieldsLeftOutWhenEmpty) {
  UserAccount user;
  // Both quotes are part of the search text, so a longer key that merely contains the word cannot
  // match.
  EXPECT_EQ(Write(user).find("\"active\""), std::string::npos);
  user.Active = true;
  EXPECT_NE(Write(user).find(R"("active":true)"), std::string::npos);

  // Always written, also when empty.
  DataProtectionLocationSpec loc;
  EXPECT_EQ(Write(loc), R"({"target_type":""})");
  DataProtectionPolicy policy;
  EXPECT_EQ(Write(policy), R"({"metadata":{"createdAt":"0001-01-01T00:00:00Z","id":""},)"
                           R"("dataProtectionPolicyType":"","dataProtectionPolicySpec":{},)"
                           R"("dataProtectionPolicyStatus":{}})");
}

TEST_F(JsonRulesTest, NestedRecordsAreAlwaysWritten) {
  ClusterConfig cfg;
  cfg.Name = "imported";
  // The untouched "labels" prints as {} here, whereas the untouched lists of TerraformConfig print
  // as null.
  EXPECT_EQ(Write(cfg), R"({"name":"imported","description":"",)"
                        R"("provision_params":{"environmentProvider":"","kubernetesProvider":"",)"
                        R"("provisionEnvironment":"","provisionPackageType":"","provisionType":"","state":""},)"
                        R"("cluster_type":"","edge_provider_params":{"params":""},"metro":{"name":""},)"
                        R"("labels":{}})");
  PipelineInstance run;
  EXPECT_EQ(Write(run), R"({"createdAt":"0001-01-01T00:00:00Z",)"
                        R"("condition":{"status":"","lastUpdated":"0001-01-01T00:00:00Z"}})");
}

TEST_F(JsonRulesTest, EmbeddedHeaderStandsBesideTheOwnFields) {
  UpgradeDataProtectionRequest req;
  req.TovikMeta.Name = "upgrade";
  req.TovikMeta.RequestMeta.ProjectID = 42;
  req.Version = "v1.12.0";
  req.Clusters = {"prod-eks-1"};
  // The header's keys come first and without a "metadata" wrapper, unlike in the profile records,
  // and the record's own keys follow.
  EXPECT_EQ(Write(req), R"({"name":"upgrade","createdAt":"0001-01-01T00:00:00Z","projectID":42,"id":"",)"
                        R"("version":"v1.12.0","clusters":["prod-eks-1"]})");
  // Reading has to sort the flat keys back into the nested members: "projectID" ends up two levels
  // down, in RequestMeta.
  auto back = Read<UpgradeDataProtectionRequest>(Write(req));
  EXPECT_EQ(back.TovikMeta.Name, "upgrade");
  EXPECT_EQ(back.TovikMeta.RequestMeta.ProjectID, 42);
  EXPECT_EQ(back.Clusters, req.Clusters);
}

TEST_F(JsonRulesTest, TimesWithAndWithoutFractions) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"2024-03-05T10:15:30Z", "2024-03-05T10:15:30Z"},
      {"2024-03-05T10:15:30.5Z", "2024-03-05T10:15:30.5Z"},
      {"2024-03-05T10:15:30.500Z", "2024-03-05T10:15:30.5Z"},
      {"2024-03-05T10:15:30.123456789Z", "2024-03-05T10:15:30.123456789Z"},
      {"2024-03-05T10:15:30.000000001+05:30", "2024-03-05T10:15:30.000000001+05:30"},
      {"2024-03-05T10:15:30-08:00", "2024-03-05T10:15:30-08:00"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
  };
  // Trailing zeros of a fraction are dropped (.500 becomes .5), nanoseconds survive in full, and
  // an offset such as +05:30 is kept rather than converted to UTC.
  for (const auto& c : cases) {
    auto cond = Read<ClusterCondition>(std::string(R"({"lastUpdated":")") + c.in + "\"}");
    EXPECT_EQ(Write(cond), std::string(R"({"type":"","status":"","lastUpdated":")") + c.out + R"(","reason":""})")
        << c.in;
  }
  // A time that is not RFC 3339 fails the reply.
  ClusterCondition bad;
  // A space stands where RFC 3339 as read here wants a "T". Read would report this expected
  // failure as a test failure, so the record is called directly.
  EXPECT_FALSE(bad.UnmarshalJSON(R"({"lastUpdated":"2024-03-05 10:15:30"})").has_value());
  // Optional times: left out when absent if marked so, otherwise null.
  SupportedDataProtectionVersion v;
  EXPECT_EQ(Write(v), R"({"createdAt":"0001-01-01T00:00:00Z"})");
  // 1700000000 seconds are 2023-11-14T22:13:20Z, and 250000000 ns add the .25; the last 0 goes
  // with the "Z" in the output.
  v.ModifiedAt = record::Time{1700000000, 250000000, 0};
  EXPECT_EQ(Write(v), R"({"createdAt":"0001-01-01T00:00:00Z","modifiedAt":"2023-11-14T22:13:20.25Z"})");
  ClusterDetails details;
  auto json = Write(details);
  EXPECT_NE(json.find(R"("health_status_modified_at":null)"), std::string::npos);
  EXPECT_NE(json.find(R"("created_at":"0001-01-01T00:00:00Z")"), std::string::npos);
}

TEST_F(JsonRulesTest, DurationsTravelAsText) {
  ApprovalStageConfig cfg;
  cfg.Timeout.Nanoseconds = 90LL * 60 * 1000 * 1000 * 1000;
  EXPECT_EQ(Write(cfg), R"({"timeout":"1h30m0s"})");
  EXPECT_EQ(Read<ApprovalStageConfig>(R"({"timeout":"5m0s"})").Timeout.Nanoseconds, 300000000000);
  EXPECT_EQ(Read<ApprovalStageConfig>(R"({"timeout":300000000000})").Timeout.Nanoseconds, 300000000000);
  // The integer parse stops at the dot and does not consume the whole text, so JsonRead parses it
  // again as a double and truncates that to 1500000000.
  EXPECT_EQ(Read<ApprovalStageConfig>(R"({"timeout":1.5e9})").Timeout.Nanoseconds, 1500000000);
  // None of these values is a string or starts with a digit or a minus sign, so they fall through
  // to the last error in JsonRead.
  for (const char* bad : {R"({"timeout":true})", R"({"timeout":{}})", R"({"timeout":[]})"}) {
    ApprovalStageConfig c;
    auto r = c.UnmarshalJSON(bad);
    ASSERT_FALSE(r.has_value()) << bad;
    EXPECT_EQ(r.error().Text(), "invalid duration");
  }
  ApprovalStageConfig c;
  // A nonzero start value makes the final check meaningful: JsonRead sets the duration to 0 when
  // the text does not parse, so the 7 must be gone.
  c.Timeout.Nanoseconds = 7;
  auto r = c.UnmarshalJSON(R"({"timeout":"soon"})");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Text(), "time: invalid duration \"soon\"");
  EXPECT_EQ(c.Timeout.Nanoseconds, 0);
}

TEST_F(JsonRulesTest, BytesAreBase64) {
  TriggerEvent ev;
  ev.Payload = "{\"ref\":\"main\"}";
  auto json = Write(ev);
  // The payload is 14 bytes, two more than a multiple of 3, hence the single "=" at the end.
  EXPECT_NE(json.find(R"("payload":"eyJyZWYiOiJtYWluIn0=")"), std::string::npos) << json;
  EXPECT_EQ(Read<TriggerEvent>(json).Payload, ev.Payload);
  StepObject obj;
  // The length is passed because the first byte is zero; without it the string would end up empty.
  // The bytes 00 ff encode as "AP8=".
  obj.Raw = std::string("\x00\xff", 2);
  EXPECT_EQ(Write(obj), R"({"typeMeta":{},"raw":"AP8="})");
}

TEST_F(JsonRulesTest, OpaqueValuesPassThroughUnchanged) {
  const char* in = R"({"driftAction":"","prometheusCustomization":{"b":[1,2.50,"x"],"a":null},)"
                   R"("secretStoreCSIDriverCustomization":"text","relayNetworkNames":["r1"]})";
  auto spec = Read<BlueprintSpec>(in);
  // The member holds the source text itself: 2.50 keeps its last zero and "b" stays ahead of "a",
  // which parsing and printing again could change.
  EXPECT_EQ(spec.PrometheusCustomization, R"({"b":[1,2.50,"x"],"a":null})");
  // A JSON string keeps its quotes inside the member, so that it can be written back as valid
  // JSON.
  EXPECT_EQ(spec.SecretStoreCSIDriverCustomization, R"("text")");
  EXPECT_EQ(Write(spec), in);
}

TEST_F(JsonRulesTest, KeysAreReadInAnyLetterCase) {
  auto ns = Read<NamespaceSpec>(R"({"resourcequota":{"pods":"10"},"LIMITRANGE":{},"Psp":"restricted"})");
  EXPECT_EQ(ns.ResourceQuota, R"({"pods":"10"})");
  EXPECT_EQ(ns.LimitRange, "{}");
  EXPECT_EQ(ns.PSP, "restricted");
  // Written under the field names where no JSON name is declared.
  auto json = Write(ns);
  // rfind with position 0 can match only at the start, so this is a prefix check; the keys after
  // "LimitRange" are left open.
  EXPECT_EQ(json.rfind(R"({"Type":"","psp":"restricted","ResourceQuota":{"pods":"10"},"LimitRange":{},)", 0), 0u)
      << json;

  auto roles = Read<RoleList>(R"({"count":2,"results":[{"id":"a","name":"ADMIN"}],"next":"n"})");
  EXPECT_EQ(roles.Count, 2);
  ASSERT_EQ(roles.Results.size(), 1u);
  EXPECT_EQ(roles.Results[0].Name, "ADMIN");
  EXPECT_EQ(roles.Next, "n");

  auto addons = Read<ManagedAddonList>(R"({"items":[{"spec":{"type":"t"}}]})");
  ASSERT_EQ(addons.Items.size(), 1u);
  EXPECT_EQ(addons.Items[0].ManagedAddonSpec.Type, "t");
  // Read from "items", yet written as "Items": the spelling of the input is not remembered.
  EXPECT_NE(Write(addons).find(R"("Items":[)"), std::string::npos);
}

TEST_F(JsonRulesTest, UndeclaredAndMissingKeysAreIgnored) {
  auto details = Read<ClusterDetails>(R"({"name":"c","health":0,"unknown":{"x":[1]},"nodes":null})");
  EXPECT_EQ(details.Name, "c");
  // A null list reads as an empty one and does not fail the reply.
  EXPECT_TRUE(details.Nodes.empty());
  EXPECT_NE(Write(details).find(R"("health":0)"), std::string::npos);

  auto list = Read<NamespaceList>(R"({"kind":"NamespaceList","metadata":{"count":57,"offset":50,"limit":10}})");
  EXPECT_TRUE(list.Items.empty());
  EXPECT_EQ(list.Metadata.Count, 57);
  EXPECT_EQ(list.TovikTypeMeta.Kind, "NamespaceList");

  auto validation = Read<RepositoryValidationResponse>(R"({"isValidated":true,"comment":"ok"})");
  EXPECT_TRUE(validation.ResultByAgent.empty());
  auto summary = Read<OverrideSummary>(R"({"name":"o","partnerID":"mylg4l7"})");
  EXPECT_TRUE(summary.ClusterOverrideStatus.Projects.empty());
  EXPECT_EQ(summary.PartnerID.ID, 1);

  // A key a record does not declare is not read into a similar field.
  auto w = Read<Workload>(R"({"name":"w","labels":"env=prod","cluster_label_selectors":"tier=edge"})");
  // The Labels member is fed by the key "cluster_label_selectors"; the "labels" key in the input
  // is the undeclared one, so "env=prod" is dropped.
  EXPECT_EQ(w.Labels, "tier=edge");
  auto cond = Read<ObjectConditions>(R"({"lastTransitionTime":"2024-01-01T00:00:00Z","message":"m"})");
  // The input carries a valid time under a key this record does not declare, so the member stays
  // at the zero time while "message" beside it is read.
  EXPECT_TRUE(cond.LastTransitionTime.IsZero());
  EXPECT_EQ(cond.Message, "m");
}

TEST_F(JsonRulesTest, FieldsNotInJSONAreNeitherWrittenNorRead) {
  // Both spellings are tried, since matching in any letter case would otherwise let one of them
  // through.
  auto spec = Read<WorkloadSnapshotSpec>(R"({"namespace":"n","Snapshot":"aGk=","snapshot":"aGk="})");
  EXPECT_TRUE(spec.Snapshot.empty());
  spec.Snapshot = "data";
  // The first letter is left off so that neither "Snapshot" nor "snapshot" can slip past the
  // search, even though the member now holds data.
  EXPECT_EQ(Write(spec).find("napshot\""), std::string::npos);

  auto status = Read<BlueprintStatus>(R"({"PublishedGeneration":"7","lastPublishedRevision":2})");
  // The declared key next to it is still read, so the ignored one does not disturb the rest of the
  // record.
  EXPECT_EQ(status.PublishedGeneration, "");
  EXPECT_EQ(status.LastPublishedRevision, 2);
}

}  // namespace
}  // namespace tkctl::models
