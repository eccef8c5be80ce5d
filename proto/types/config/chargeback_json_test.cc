// The JSON form of the chargeback records: the group type and report fields always written
// (reports as null when there are none), time points as RFC 3339 text, the snake-case keys of
// the share settings, the optional statuses, and the server's reply for one report as the
// chargeback report download reads it. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config.rec.h"
#include "proto/types/config/cost_family_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace chargeback_json_test {

using cost_family_testing::JsonKeysCase;
using cost_family_testing::JsonReadCase;
using cost_family_testing::JsonWriteCase;

#define CBJ_KIND "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 00 "
#define CBJ_SHARE_OFF \
  R"("share_unallocated_cost":false,"share_common_services_cost":false,"share_control_plane_cost":false)"

const JsonWriteCase kWrites[] = {
    // Groups.
    {"ChargebackGroupSpec", "", R"({"type":"summary"})"},
    {"ChargebackGroupSpec", "1a 00", R"({"aggregate":{},"type":"summary"})"},
    {"ChargebackGroupSpec", "20 ff ff ff ff 0f", R"({"type":"-1"})"},
    {"ChargebackGroupSpec", "0a 04 0a 02 70 31 12 0d 1a 0b 6b 75 62 65 2d 73 79 73 74 65 6d 1a 02 08 01 20 01",
     R"({"inclusions":[{"project":"p1"}],"exclusions":[{"namespace":"kube-system"}],"aggregate":{"project":true},"type":"detailed"})"},
    {"ChargebackGroupSpec", "0a 00 0a 00", R"({"inclusions":[{},{}],"type":"summary"})"},
    {"ChargebackFilter", "", "{}"},
    {"ChargebackFilter", "22 00 2a 01 70 32 01 63", R"({"label":[""],"projectName":"p","clusterName":"c"})"},
    {"ChargebackAggregate", "", "{}"},
    {"ChargebackAggregate", "10 01 22 04 74 65 61 6d 2a 03 61 70 70", R"({"cluster":true,"namespaceLabel":["team"],"label":["app"]})"},
    {"ChargebackGroupStatus", "", R"({"reportStatus":"NotCreated","reportCount":0,"reports":null})"},
    {"ChargebackGroupStatus", "08 03 10 02 22 00", R"({"reportStatus":"Completed","reportCount":2,"reports":null,"projects":[{}]})"},
    {"ChargebackGroupStatus", "10 ff ff ff ff ff ff ff ff ff 01", R"({"reportStatus":"NotCreated","reportCount":-1,"reports":null})"},
    {"ChargebackGroupProject", "0a 01 61 12 01 62", R"({"chargebackGroupID":"a","projectID":"b"})"},
    // Reports: the group name always, absent time points left out, the status's two keys always.
    {"ChargebackGroupReportSpec", "", R"({"groupName":""})"},
    {"ChargebackGroupReportSpec", "0a 01 75 12 00 22 01 67", R"({"reportUrl":"u","startDate":"1970-01-01T00:00:00Z","groupName":"g"})"},
    {"ChargebackGroupReportSpec", "12 0c 08 80 81 c8 ac 06 10 80 ca b5 ee 01", R"({"startDate":"2024-01-01T00:00:00.5Z","groupName":""})"},
    {"ChargebackGroupReportSpec", "1a 0b 08 ff ff ff ff ff ff ff ff ff 01 2a 01 6c 32 05 08 01 10 e8 07",
     R"({"endDate":"1969-12-31T23:59:59Z","groupName":"","reportLocation":"l","urlExpiry":"1970-01-01T00:00:01.000001Z"})"},
    {"ChargebackGroupReportStatus", "", R"({"status":"NotCreated","cbgroupId":""})"},
    {"ChargebackGroupReportStatus", "08 03 12 01 67", R"({"status":"Completed","cbgroupId":"g"})"},
    {"ChargebackGroupReportStatus", "08 04", R"({"status":"Failed","cbgroupId":""})"},
    // Shares: four snake-case keys always; an empty status.
    {"ChargebackShareSpec", "", "{" CBJ_SHARE_OFF R"(,"share_type":"allocation"})"},
    {"ChargebackShareSpec", "08 01 10 01 18 01 20 01",
     R"({"share_unallocated_cost":true,"share_common_services_cost":true,"share_control_plane_cost":true,"share_type":"tenancy"})"},
    {"ChargebackShareStatus", "", "{}"},
    // Common-services policies.
    {"ChargebackPolicyLabels", "", "{}"},
    {"ChargebackPolicyLabels", "12 04 70 72 6f 64", R"({"value":"prod"})"},
    {"ChargebackCommonServicesPolicySpec", "", "{}"},
    {"ChargebackCommonServicesPolicySpec", "08 02", R"({"selectionType":"allClusters"})"},
    {"ChargebackCommonServicesPolicySpec", "08 02 1a 01 61 1a 00 22 00",
     R"({"selectionType":"allClusters","clusters":["a",""],"clusterLabels":[{}]})"},
    {"ChargebackCommonServicesPolicySpec", "12 01 70 2a 02 6e 73 32 05 0a 03 65 6e 76",
     R"({"policyProject":"p","commonServicesNamespaces":["ns"],"commonServicesNamespaceLabels":[{"key":"env"}]})"},
};

TEST(ChargebackJson, Writing) { cost_family_testing::ExpectJsonWrites(kWrites); }

TEST(ChargebackJson, KeysOfKindsAndLists) {
  const std::vector<std::string> kind = {"metadata", "spec"};
  const std::vector<std::string> with_status = {"metadata", "spec", "status"};
  const std::vector<std::string> list = {"metadata"};
  const JsonKeysCase cases[] = {
      {"ChargebackGroup", "", kind, "spec", R"({"type":"summary"})"},
      {"ChargebackGroup", "22 00", with_status, "status", R"({"reportStatus":"NotCreated","reportCount":0,"reports":null})"},
      {"ChargebackGroupList", "", list},
      {"ChargebackGroupList", "1a 00", {"metadata", "items"}},
      {"ChargebackGroupReport", "", kind, "spec", R"({"groupName":""})"},
      {"ChargebackGroupReport", "22 00", with_status, "status", R"({"status":"NotCreated","cbgroupId":""})"},
      {"ChargebackGroupReport", "0a 03 12 01 4b", {"kind", "metadata", "spec"}},
      {"ChargebackGroupReportList", "", list},
      {"ChargebackShare", "", kind},
      {"ChargebackShare", "22 00", with_status, "status", "{}"},
      {"ChargebackCommonServicesPolicy", "", kind, "spec", "{}"},
      {"ChargebackCommonServicesPolicyList", "", list},
  };
  cost_family_testing::ExpectJsonKeys(cases);
}

const JsonReadCase kReads[] = {
    {"ChargebackGroupSpec", R"({"type":"detailed"})", "20 01"},
    {"ChargebackGroupSpec", R"({"type":"weekly"})", ""},
    {"ChargebackGroupSpec", R"({"aggregate":{},"inclusions":[{"label":["a"]}]})", "0a 03 22 01 61 1a 00"},
    {"ChargebackGroupStatus", R"({"reportStatus":"Failed","reportCount":3,"reports":[{"spec":{"groupName":"g"}}]})",
     "08 04 10 03 1a 18 0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 03 22 01 67"},
    {"ChargebackGroupReportSpec", R"({"StartDate":"2024-01-01T01:00:00.5+01:00","REPORTURL":"u"})",
     "0a 01 75 12 0c 08 80 81 c8 ac 06 10 80 ca b5 ee 01"},
    {"ChargebackGroupReportSpec", R"({"startDate":null,"urlExpiry":"1970-01-01T00:00:00Z"})", "32 00"},
    {"ChargebackGroupReportSpec", R"({"startDate":"2024-01-01"})", nullptr},
    {"ChargebackGroupReportSpec", R"({"startDate":1704067200})", nullptr},
    {"ChargebackGroupReportStatus", R"({"status":"InProgress","cbgroupId":"abc"})", "08 02 12 03 61 62 63"},
    {"ChargebackGroupReport", R"({"status":null})", CBJ_KIND},
    {"ChargebackGroupReport", R"({"status":{}})", CBJ_KIND "22 00"},
    {"ChargebackShareSpec", R"({"share_type":"tenancy","share_unallocated_cost":true})", "08 01 20 01"},
    {"ChargebackShareSpec", R"({"shareType":"tenancy","shareUnallocatedCost":true})", ""},
    {"ChargebackShare", R"({"status":{}})", CBJ_KIND "22 00"},
    {"ChargebackShare", R"({"status":null})", CBJ_KIND},
    {"ChargebackCommonServicesPolicySpec", "{}", ""},
    {"ChargebackCommonServicesPolicySpec", R"({"selectionType":"clusterLabels","clusterLabels":[{"key":"env","value":"prod"}]})",
     "08 01 22 0b 0a 03 65 6e 76 12 04 70 72 6f 64"},
};

TEST(ChargebackJson, Reading) { cost_family_testing::ExpectJsonReads(kReads); }

// The chargeback report download reads the server's reply for one report: the status inside
// the status record and, once it is Completed, the report's address. Every other member must
// still read, unknown keys are passed over, and a time point that is not RFC 3339 text fails
// the whole reply.
TEST(ChargebackJson, ReportReplyAsTheDownloadReadsIt) {
  const char* reply = R"({"apiVersion":"config.corvane/v2","kind":"ChargebackGroupReport",)"
                      R"("metadata":{"name":"r1","labels":{"a":"b"},"unknown":1},)"
                      R"("spec":{"reportUrl":"https://127.0.0.1/reports/r1.csv","startDate":"2024-01-01T00:00:00Z",)"
                      R"("endDate":"2024-02-01T00:00:00+01:00","groupName":"g","reportLocation":"s3://b/r1",)"
                      R"("urlExpiry":null,"extra":[1,2]},)"
                      R"("status":{"status":"Completed","cbgroupId":"abc"},"other":{}})";
  ChargebackGroupReport report;
  auto read = report.UnmarshalJSON(reply);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  ASSERT_TRUE(report.status);
  EXPECT_EQ(report.status->status, ChargebackReportStatus::Completed);
  EXPECT_EQ(report.status->cbgroupId, "abc");
  EXPECT_EQ(report.spec.reportUrl, "https://127.0.0.1/reports/r1.csv");
  EXPECT_EQ(report.spec.groupName, "g");
  EXPECT_EQ(report.spec.reportLocation, "s3://b/r1");
  EXPECT_EQ(report.metadata.name, "r1");
  EXPECT_EQ(report.typeMeta.kind, "ChargebackGroupReport");
  ASSERT_TRUE(report.spec.startDate && report.spec.endDate);
  EXPECT_FALSE(report.spec.urlExpiry);
  EXPECT_EQ(report.spec.startDate->seconds, 1704067200);
  // The end date's instant, whatever its offset: 2024-01-31T23:00:00Z.
  EXPECT_EQ(report.spec.endDate->seconds, 1706742000);

  // Without a status object the status is absent.
  ChargebackGroupReport pending;
  ASSERT_TRUE(pending.UnmarshalJSON(R"({"spec":{"reportUrl":"u"}})").has_value());
  EXPECT_FALSE(pending.status);

  // A start date that is not RFC 3339 text fails the whole reply.
  ChargebackGroupReport bad;
  EXPECT_FALSE(bad.UnmarshalJSON(R"({"spec":{"startDate":"01/01/2024"},"status":{"status":"Completed"}})").has_value());
}

}  // namespace chargeback_json_test
}  // namespace tkctl::types::config

#undef CBJ_KIND
#undef CBJ_SHARE_OFF
