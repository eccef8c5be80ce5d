// The request and reply bodies of the cluster sub-endpoints, the AKS maintenance records and
// the common specification records: their JSON keys (declared names, snake case included),
// what is left out when empty, and reading with case-insensitive keys.
#include <gtest/gtest.h>

#include <string>

#include "utils/json/nlohmann.h"

#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

// Turns a failed write into an "error: ..." text, so that the comparison in the calling test fails
// and shows the reason without a separate check.
template <class R>
std::string MarshalText(const R& r) {
  auto text = r.MarshalJSON();
  if (!text) return "error: " + text.error().Text();
  return *text;
}

// Reads into a fresh record. A failed read is reported with the input text but does not stop the
// test, so the caller then goes on with whatever the record holds.
template <class R>
R Read(const std::string& text) {
  R r;
  auto ok = r.UnmarshalJSON(text);
  EXPECT_TRUE(ok) << text << ": " << (ok ? "" : ok.error().Text());
  return r;
}

TEST(ClusterPayload, PowerControlAndInfo) {
  ClusterPowerControl stop;
  stop.action = "Stopped";
  EXPECT_EQ(MarshalText(stop), R"({"action":"Stopped"})");
  EXPECT_EQ(MarshalText(ClusterPowerControl{}), "{}");

  // Three rules in one input: `LAST_STARTED_AT` matches its field in spite of the capitals, the
  // key `unknown` is passed over without an error, and the missing `nanos` of the second time is
  // accepted.
  auto info = Read<ClusterPowerInfo>(
      R"({"status":"CLUSTER_STOP_COMPLETE","comments":"ok","last_stopped_at":{"seconds":1714550400,"nanos":5},)"
      R"("LAST_STARTED_AT":{"seconds":1714540000},"unknown":1})");
  EXPECT_EQ(info.status, "CLUSTER_STOP_COMPLETE");
  EXPECT_EQ(info.last_stopped_at->seconds, 1714550400);
  EXPECT_EQ(info.last_stopped_at->nanos, 5);
  EXPECT_EQ(info.last_started_at->seconds, 1714540000);
  // Keys are written in the record's order and in their declared spelling: the start time comes
  // before the stop time although the input had them the other way round. Its zero `nanos` is left
  // out.
  EXPECT_EQ(MarshalText(info),
            R"({"status":"CLUSTER_STOP_COMPLETE","comments":"ok","last_started_at":{"seconds":1714540000},)"
            R"("last_stopped_at":{"seconds":1714550400,"nanos":5}})");
}

// Presence and content are separate things for a nested record: a held but empty drain is written
// as {}, while an action without one has no `drain` key.
TEST(ClusterPayload, NodeActionDrainOptions) {
  NodeAction a;
  a.drain = NodeActionDrain{};
  EXPECT_EQ(MarshalText(a), R"({"drain":{}})");
  // Both lines reach the same drain record, since emplace() returns a held member as it is; the
  // output below has both values.
  a.drain.emplace().gracePeriod = 30;
  a.drain.emplace().force = true;
  EXPECT_EQ(MarshalText(a), R"({"drain":{"gracePeriod":30,"force":true}})");
  EXPECT_EQ(MarshalText(NodeAction{}), "{}");
  // The first key is all lower case and still finds `ignoreDaemonsets`.
  auto back = Read<NodeAction>(R"({"drain":{"ignoredaemonsets":true,"deleteEmptydirData":true}})");
  EXPECT_TRUE(back.drain->ignoreDaemonsets);
  EXPECT_TRUE(back.drain->deleteEmptydirData);
}

TEST(ClusterPayload, InstallerCertificateAndCommands) {
  QuillopCertConfigure c;
  c.installer_ttl = 365;
  EXPECT_EQ(MarshalText(c), R"({"installer_ttl":365})");
  // A TTL of 0 is the same as an unset one in the JSON, so the key disappears.
  EXPECT_EQ(MarshalText(QuillopCertConfigure{}), "{}");
  EXPECT_EQ(Read<QuillopCertConfigure>(R"({"Installer_TTL":7})").installer_ttl, 7);

  // The second command spells its key `osfamily`, so matching without regard to case must also
  // work inside list elements.
  auto cmds = Read<ClusterInstallerCmds>(
      R"({"commands":[{"arch":"amd64","osFamily":"linux","cmd":"a"},{"arch":"arm64","osfamily":"linux","cmd":"b"}]})");
  ASSERT_EQ(cmds.commands.size(), 2u);
  EXPECT_EQ(cmds.commands[0].arch, "amd64");
  EXPECT_EQ(cmds.commands[0].cmd, "a");
  EXPECT_EQ(cmds.commands[1].arch, "arm64");
  EXPECT_EQ(cmds.commands[1].osFamily, "linux");
  // A missing list reads as an empty one and is not an error.
  EXPECT_TRUE(Read<ClusterInstallerCmds>("{}").commands.empty());
}

TEST(ClusterPayload, SnakeCaseKeysAreTheKeys) {
  // Only the declared (snake-case) names or their case variants match.
  auto camel = Read<EksNodegroupEditRequest>(R"({"nodegroupName":"ng","securityGroupIds":["a"],"userData":"x"})");
  EXPECT_EQ(camel.nodegroup_name, "");
  EXPECT_TRUE(camel.security_group_ids.empty());
  EXPECT_EQ(camel.user_data, "");
  auto snake = Read<EksNodegroupEditRequest>(
      R"({"NODEGROUP_NAME":"ng","security_group_ids":["a","b"],"delete_tags":true,"tags":{"z":"1","a":"2"}})");
  EXPECT_EQ(snake.nodegroup_name, "ng");
  // Map entries are written sorted by key, so the tags given as z, a come out as a, z. The
  // security groups are a list and keep their order.
  EXPECT_EQ(MarshalText(snake), R"({"nodegroup_name":"ng","security_group_ids":["a","b"],"tags":{"a":"2","z":"1"},"delete_tags":true})");

  AksControlPlaneEditResponse r;
  r.taskset_id = "t1";
  EXPECT_EQ(MarshalText(r), R"({"taskset_id":"t1"})");
  ClusterPlatformVersion v;
  v.platform_version = "1.2";
  EXPECT_EQ(MarshalText(v), R"({"platform_version":"1.2"})");
  ClusterKubeletExtraArgs k;
  k.kubelet_extra_args = {{"max-pods", "110"}, {"eviction-hard", "x"}};
  EXPECT_EQ(MarshalText(k), R"({"kubelet_extra_args":{"eviction-hard":"x","max-pods":"110"}})");
  EXPECT_EQ(MarshalText(NodeKubeletExtraArgs{}), "{}");
  ClusterVersionSyncResponse s;
  // This reply declares its field in camel case, unlike `taskset_id` above, and each key is
  // written just as its record declares it.
  s.tasksetId = "t";
  EXPECT_EQ(MarshalText(s), R"({"tasksetId":"t"})");
}

// JSON has no form for raw bytes, so the events are written as base64 text and decoded again on
// reading. The bytes 0x61 0x62 of "ab" give "YWI=".
TEST(ClusterPayload, CloudEventsAreBase64) {
  CloudEvents e;
  e.healthIssue = AwsHealthIssueEvents{};
  // The length is given explicitly because the second value starts with a zero byte; built from
  // the bare literal it would be an empty string. Its two bytes 0x00 0xff give "AP8=".
  e.healthIssue.emplace().events = {"ab", std::string("\0\xff", 2)};
  e.cloudFormationStack = AwsCloudFormationEvents{};
  EXPECT_EQ(MarshalText(e), R"({"cloudFormationStack":{},"healthIssue":{"events":["YWI=","AP8="]}})");
  auto back = Read<CloudEvents>(MarshalText(e));
  // The decoded bytes are compared, so a zero byte that ended the string early would be noticed.
  EXPECT_EQ(back.healthIssue->events, e.healthIssue->events);
  EXPECT_EQ(MarshalText(ClusterPlatformOptions{}), "{}");
}

TEST(ClusterPayload, AksControlPlaneEdit) {
  AksControlPlaneEditRequest r;
  r.securityProfile = AksControlPlaneEditRequest_SecurityProfile{};
  // Held but left empty, two levels down, and still written as {}.
  r.securityProfile.emplace().workloadIdentity = AksControlPlaneEditRequest_SecurityProfile_WorkloadIdentityProfile{};
  r.oidcIssuerProfile = AksControlPlaneEditRequest_OidcIssuerProfile{};
  r.oidcIssuerProfile.emplace().enabled = true;
  EXPECT_EQ(MarshalText(r), R"({"securityProfile":{"workloadIdentity":{}},"oidcIssuerProfile":{"enabled":true}})");
  // The C++ type joins nested names with underscores, while the registered full name joins them
  // with dots under the schema's package.
  EXPECT_EQ(AksControlPlaneEditRequest_SecurityProfile_WorkloadIdentityProfile::kTable.full_name(),
            std::string("corvane.hub.types.infra.AksControlPlaneEditRequest.SecurityProfile.WorkloadIdentityProfile"));
}

// The input already has its keys in the order the records write them, so the same text serves as
// the expected output, nested scope and tags included.
TEST(ClusterPayload, AccessEntries) {
  auto c = Read<CreateAccessEntry>(
      R"({"entry":{"principalARN":"arn:x","type":"STANDARD","kubernetesGroups":["g"],)"
      R"("accessPolicies":[{"policyARN":"arn:p","accessScope":{"type":"namespace","namespaces":["a","b"]}}],)"
      R"("tags":{"team":"ops"}}})");
  ASSERT_EQ(c.entry->accessPolicies.size(), 1u);
  EXPECT_EQ(c.entry->accessPolicies[0].accessScope->namespaces.size(), 2u);
  EXPECT_EQ(MarshalText(c),
            R"({"entry":{"principalARN":"arn:x","type":"STANDARD","kubernetesGroups":["g"],)"
            R"("accessPolicies":[{"policyARN":"arn:p","accessScope":{"type":"namespace","namespaces":["a","b"]}}],)"
            R"("tags":{"team":"ops"}}})");
  UpdateClusterAuthMode u;
  u.authenticationMode = "API";
  EXPECT_EQ(MarshalText(u), R"({"authenticationMode":"API"})");
  MigrateToAccessEntry m;
  m.targetAuthenticationMode = "API_AND_CONFIG_MAP";
  EXPECT_EQ(MarshalText(m), R"({"targetAuthenticationMode":"API_AND_CONFIG_MAP"})");
}

// Values are not converted to fit an integer field: the quoted "30" is refused, and 1.5 is refused
// and not cut down to 1.
TEST(ClusterPayload, WrongValueTypesFail) {
  NodeAction a;
  EXPECT_FALSE(a.UnmarshalJSON(R"({"drain":{"gracePeriod":"30"}})"));
  QuillopCertConfigure q;
  EXPECT_FALSE(q.UnmarshalJSON(R"({"installer_ttl":1.5})"));
}

TEST(AksMaintenance, HourSlotsAndDuration) {
  AKSMaintenanceTimeInWeek t;
  t.day = "Monday";
  t.hourSlots = {1, 2, 3};
  EXPECT_EQ(MarshalText(t), R"({"day":"Monday","hourSlots":[1,2,3]})");
  // Repeated numbers are packed in the binary form: field 2, length 3.
  auto bin = t.Marshal();
  ASSERT_TRUE(bin);
  // 0x0a is field 1 with a length, then 6 and the letters of "Monday"; 0x12 is field 2 with a
  // length, then 3 and one byte for each slot. That makes 2 + 6 + 2 + 3 = 13 bytes.
  EXPECT_EQ(*bin, std::string("\x0a\x06Monday\x12\x03\x01\x02\x03", 13));
  // A list that has been emptied is written like one that was never set: the key is left out.
  t.hourSlots.clear();
  EXPECT_EQ(MarshalText(t), R"({"day":"Monday"})");

  AKSMaintenanceWindow w;
  w.startDate = "2024-01-01";
  EXPECT_EQ(MarshalText(w), R"({"startDate":"2024-01-01"})");
  // The duration was not written, being 0, and reads back as 0, so nothing is lost by leaving it
  // out.
  EXPECT_EQ(Read<AKSMaintenanceWindow>(MarshalText(w)).durationHours, 0);

  auto cfg = Read<AKSMaintenanceConfig>(
      R"({"name":"aksManagedAutoUpgradeSchedule","properties":{"maintenanceWindow":{"durationHours":4,)"
      R"("schedule":{"weekly":{"dayOfWeek":"Sunday","intervalWeeks":1}},"startTime":"00:00","utcOffset":"+05:30",)"
      R"("notAllowedDates":[{"start":"2024-12-24","end":"2024-12-26"}]}}})");
  EXPECT_EQ(cfg.properties->maintenanceWindow->durationHours, 4);
  EXPECT_EQ(cfg.properties->maintenanceWindow->schedule->weekly->dayOfWeek, "Sunday");
  // `notAllowedDates` came last in the input and is written second, since the record's order
  // decides and not that of the text read.
  EXPECT_EQ(MarshalText(cfg),
            R"({"name":"aksManagedAutoUpgradeSchedule","properties":{"maintenanceWindow":{"durationHours":4,)"
            R"("notAllowedDates":[{"start":"2024-12-24","end":"2024-12-26"}],)"
            R"("schedule":{"weekly":{"dayOfWeek":"Sunday","intervalWeeks":1}},"startTime":"00:00","utcOffset":"+05:30"}}})");
}

TEST(ClusterCommon, EmptyRecordsAndFreeTexts) {
  EXPECT_EQ(MarshalText(Sharing{}), "{}");
  Sharing s;
  s.enabled = true;
  // Appended empty and then filled through the list, so the output shows the name alone.
  s.projects.push_back(Projects{});
  s.projects[0].name = "p2";
  EXPECT_EQ(MarshalText(s), R"({"enabled":true,"projects":[{"name":"p2"}]})");

  // Provider and environment are plain texts to the record: a provider such as "SOMETHING_ELSE" is
  // neither refused nor changed.
  auto imp = Read<ImportedV3ConfigObject>(
      R"({"provisionEnvironment":"ONPREM","kubernetesProvider":"SOMETHING_ELSE","location":"azure/centralindia"})");
  EXPECT_EQ(MarshalText(imp),
            R"({"provisionEnvironment":"ONPREM","kubernetesProvider":"SOMETHING_ELSE","location":"azure/centralindia"})");

  ClusterProxy p;
  p.enabled = true;
  p.bootstrapCA = "ca";
  EXPECT_EQ(MarshalText(p), R"({"enabled":true,"bootstrapCA":"ca"})");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
