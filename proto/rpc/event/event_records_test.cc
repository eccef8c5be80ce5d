// The event service records: every schema file against protoc and the registries, the bytes
// and JSON texts that the records fix, the decoders' merge rules and error texts.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/event/AlertConfig.rec.h"
#include "proto/rpc/event/auditlog.rec.h"
#include "proto/rpc/event/event.rec.h"
#include "proto/rpc/event/event_testing.h"
#include "proto/rpc/event/opalog.rec.h"
#include "proto/rpc/event/relayaudit.rec.h"

namespace tkctl::rpc::event {
namespace records_test {

namespace tu = record::testutil;
using testing::FormsOf;
using testing::kEmptyMeta;
using tu::DecodedHex;
using tu::ReencodeHex;

// One row of the file table that the first two tests walk. `path` finds the schema for the protoc
// comparison, while `registered` is the key for the registry look-ups; the two differ by the
// directory, so they can't stand in for each other.
struct SchemaFile {
  const record::FileTable* file;
  const char* path;        // below proto/
  const char* registered;  // the name it registers under
  // Compared with the file table's `message_count`, which counts nested map entries too: a new map
  // field in a schema raises this number by one, just as a new record does.
  uint16_t records;        // map entries included
};
// The counts are written by hand on purpose of comparison: the loops below take their records from
// the file tables themselves, so a record lost from a table would go unnoticed without a number
// from outside it.
const SchemaFile kFiles[] = {
    {&kFile_AlertConfig, "rpc/event/AlertConfig.proto", "AlertConfig.proto", 10},
    {&kFile_auditlog, "rpc/event/auditlog.proto", "auditlog.proto", 3},
    {&kFile_event, "rpc/event/event.proto", "event.proto", 32},
    {&kFile_opalog, "rpc/event/opalog.proto", "opalog.proto", 3},
    {&kFile_relayaudit, "rpc/event/relayaudit.proto", "relayaudit.proto", 3},
};

// Wanted bytes, as spaced hex, of a record whose field 1 is empty metadata, followed by `rest`.
// The metadata is written even when nothing in it is set and takes 17 bytes, which is the 11 (hex)
// in the "one cluster" row below.
std::string Meta(const std::string& rest = "") { return std::string(kEmptyMeta) + (rest.empty() ? "" : " ") + rest; }

// A filled sample of every record agrees with protoc, and each registered descriptor is protoc's.
TEST(EventRecords, SchemaFilesAgreeWithProtoc) {
  // The hand-written count comes first, then each record's sample, then the descriptor found under
  // the registered name.
  for (const auto& f : kFiles) {
    EXPECT_EQ(f.file->message_count, f.records) << f.path;
    EXPECT_EQ(f.file->enum_count, 0) << f.path;
    tu::ExpectEveryRecordAgreesWithProtoc(tu::FileRecords(*f.file), f.path, 4);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.registered);
  }
}

// Every record and map entry in both registries under its full name, at its index, answering
// its full name; the files under their registered names.
TEST(EventRecords, RegisteredInBothRegistries) {
  for (const auto& file : kFiles) {
    const record::FileTable& f = *file.file;
    // Compares addresses, not contents: both registries must hand out the one table object that
    // the generated code defines.
    EXPECT_EQ(record::FindFile(file.registered, record::Registry::kNameTable), &f) << file.registered;
    EXPECT_EQ(record::FindFile(file.registered, record::Registry::kDescriptor), &f) << file.registered;
    EXPECT_STREQ(f.package, "corvane.event.rpc.v2");
    // Position among the top-level records of this file; it starts again at 0 for each file and
    // does not advance on map entries.
    int32_t index = 0;
    for (uint16_t m = 0; m < f.message_count; ++m) {
      const record::MessageTable* t = f.messages[m];
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), t) << t->full_name();
      // Map entries are nested inside the record that owns them, so they have no top-level index
      // to compare. They still pass the two look-ups above.
      if (t->flags & record::kMapEntry) continue;
      // A path of one element marks a top-level record. The assertion stops the test here if a
      // record is nested, since its first path element would be its parent's index.
      ASSERT_EQ(t->path_len, 1);
      // The increment inside the macro is sound because gtest evaluates each argument once.
      EXPECT_EQ(t->path()[0], index++) << t->full_name();
    }
  }
  // The loop asks for names that the tables themselves supply, so a name wrong in the table would
  // still be found. These literals pin how an entry is named: the record's full name, then the
  // field name in capitalized form with "Entry" added.
  EXPECT_NE(record::FindMessage("corvane.event.rpc.v2.AlertConfigRecord.SettingsEntry"), nullptr);
  EXPECT_NE(record::FindMessage("corvane.event.rpc.v2.alertResource.DetailsEntry"), nullptr);
  EXPECT_NE(record::FindMessage("corvane.event.rpc.v2.outstandingAlertsResponse.ClusterOutstandingCountEntry"), nullptr);
  EXPECT_EQ(AlertConfigRecord::XXX_MessageName(), "corvane.event.rpc.v2.AlertConfigRecord");
  // The schema name keeps its small first letter though the C++ type is `DateTime`; look-ups and
  // error texts use the schema's spelling.
  EXPECT_EQ(DateTime::XXX_MessageName(), "corvane.event.rpc.v2.dateTime");
  // Indexes are 0-based and skip map entries, so 13 is the fourteenth top-level record of its
  // file. Inserting or moving a record in the schema shifts these numbers.
  EXPECT_EQ(AlertSearchRequest::kTable.path()[0], 13);
  EXPECT_EQ(SendEmailRequest::kTable.path()[0], 22);
  EXPECT_EQ(Empty::kTable.path()[0], 11);
}

// A missing record prints "<nil>"; a present one its one-line text form.
TEST(EventRecords, TextFormOfMissingAndPresentRecords) {
  // The cast gives the null pointer a record type; a bare `nullptr` would not say which record is
  // meant.
  EXPECT_EQ(record::String(static_cast<const AlertConfigRecord*>(nullptr)), "<nil>");
  EXPECT_EQ(record::String(static_cast<const HookMessage*>(nullptr)), "<nil>");
  EXPECT_EQ(record::String(static_cast<const RelayAuditQueryFilter*>(nullptr)), "<nil>");
  Alert a;
  a.id = "a1";
  a.timestampSeconds = 5;
  // Each field is followed by a space, the last one too, so the trailing blank belongs to the
  // expected text. A present record without values gives an empty string, which keeps it apart
  // from a missing one.
  EXPECT_EQ(a.String(), R"(id:"a1" timestampSeconds:5 )");
  EXPECT_EQ(DateTime{}.String(), "");
}

// Builds the samples first, then a table that pairs each sample's bytes and JSON with the wanted
// texts. The samples cover the places where an empty value is still written: map entries, list
// elements, set pointers and embedded records.
TEST(EventRecords, BytesAndJsonTheRecordsFix) {
  AlertConfigRecord minus_one, plus_one, empty_setting;
  // This field is zigzag-coded, so small negative numbers stay short: -1 becomes 01 and 1 becomes
  // 02 after the tag 20 (field 4). Compare `timestampSeconds` below, where -1 takes ten bytes.
  minus_one.clusterID = -1;
  plus_one.clusterID = 1;
  // A map entry writes key and value even when both are empty: 1a 04, then 0a 00 for the key and
  // 12 00 for the value.
  empty_setting.settings[""] = "";
  AlertConfigSettings pod_off;
  // A plain false field is left out of the bytes, but a false map value is written, here as the
  // closing 10 00. The entry length 07 is five bytes of key field plus two of value field.
  pod_off.alerts["pod"] = false;
  AlertConfigSettingsResponse pod_off_stored;
  pod_off_stored.alerts["pod"] = false;
  // Zigzag again: 08 01 is field 1 holding -1.
  pod_off_stored.project_id = -1;
  GetAllClustersAlertConfigsByProjectResponse one_cluster;
  // Lengths nest here: the value is 17 bytes of empty metadata, so the entry is 4 (key) + 2
  // (value's tag and length) + 17 = 23 bytes, written 17 in hex.
  one_cluster.clusterAlertConfigs["c1"] = record::Ptr<AlertConfigRecord>(AlertConfigRecord{});

  Alert a1, empty_resource, minus_seconds;
  a1.id = "a1";
  // A set pointer to an empty record is written as 32 00 and as {} in JSON, whereas an unset one
  // leaves no trace, as the "alert a1" row shows.
  empty_resource.resource = record::Ptr<AlertResource>(AlertResource{});
  // An ordinary varint carries -1 as 64 bits of two's complement, which needs ten bytes after the
  // tag 48.
  minus_seconds.timestampSeconds = -1;
  AlertSearchRequest ids;
  // Numbers in a list share one packed field: 52, then length 0b (11), one byte for 1 and ten for
  // -1.
  ids.projectIds = {1, -1};
  AlertResource empty_detail;
  empty_detail.details[""] = "";

  // The count is left out of the bytes when it is 0 but stays in the JSON as "count":0, so the two
  // forms follow different rules for zero.
  AlertCountResponse count0, count1, count_minus;
  count1.count = 1;
  count_minus.count = -1;
  OutstandingAlertsResponse null_value, empty_value;
  // The key is present with a null pointer as its value. The entry then holds the key alone (22
  // 04) and JSON shows null; with an empty record, as in the next line, 12 00 is added and JSON
  // shows an object of zeros.
  null_value.clusterOutstandingCount["c1"] = {};
  empty_value.clusterOutstandingCount["c1"] = record::Ptr<OutstandingTypesCount>(OutstandingTypesCount{});
  AlertTypeResponse one_type;
  // One element without values: a list element is written even when empty, as 0a 00, since
  // dropping it would change the list's length.
  one_type.alertTypes.resize(1);
  AlertCountRequest with_range;
  with_range.dateTimeRange = record::Ptr<DateTime>(DateTime{});
  AlertDashboardDataResponse doc;
  // `result` holds raw JSON text. Its two characters travel as the bytes 7b 7d, and in the JSON
  // form they stand as an object, not as a quoted string.
  doc.result = "{}";

  HookMessage one_alert;
  // On the wire this list is field 9 (tag 4a), while its JSON key is "alerts". The single empty
  // alert still shows its own keys in JSON, with null maps and empty strings.
  one_alert.clusterAlerts.resize(1);
  ClusterAlert label;
  label.Labels["a"] = "";
  SendEmailRequest two_emails;
  // The empty first string must survive as 0a 00; skipping it would move "x" to the front of the
  // list.
  two_emails.emails = {"", "x"};

  AuditLogQueryFilter dash, limit20, offset_minus, audit_ids;
  dash.dashboardData = true;
  limit20.limit = 20;
  offset_minus.offset = -1;
  audit_ids.projectIds = {"", "p"};
  AuditLogSearchResponse array;
  array.result = "[1,2]";

  // Several fields here have numbers from 16 up, whose tags take two bytes. `topfilter` is field
  // 27 with wire type 0: 27 * 8 = 216, written d8 01.
  OpaLogQueryFilter top, ns_count, current, opa_limit, opa_offset, event_type, opa_ids;
  top.topfilter = true;
  ns_count.nsCount = true;
  current.currentViolations = true;
  opa_limit.limit = 20;
  opa_offset.offset = -1;
  event_type.event_type = "x";
  opa_ids.projectIds = {"", "p"};

  // `offset` is field 15 and fits a one-byte tag, 78; `limit` is field 16 and is the first to need
  // two, 80 01.
  RelayAuditQueryFilter relay_limit, relay_offset, relay_negative;
  relay_limit.limit = 1;
  relay_offset.offset = 1;
  relay_negative.limit = -1;
  RelayAuditSearchResponse relay_doc;
  // The blank after the colon is deliberate: raw documents go into the JSON form unchanged, so the
  // wanted text has it too.
  relay_doc.result = R"({"a": 1})";
  relay_doc.auditType = "t";

  // Nine bytes of seven set bits each give 63 bits; the 01 that the rows add after them supplies
  // the 64th, which makes -1.
  const std::string ff9 = "ff ff ff ff ff ff ff ff ff";
  // `got` is computed while the table is being initialized, so a sample must have its values
  // before this point; a later change to it would not reach its row.
  struct Case {
    const char* name;
    testing::Forms got;
    std::string hex;
    const char* json;  // null: not compared here
  } cases[] = {
      // Alert configuration.
      {"empty request", FormsOf(GetAlertConfigRequest{}), "0a 00", nullptr},
      {"empty settings", FormsOf(AlertConfigSettings{}), "0a 00", nullptr},
      {"empty record", FormsOf(AlertConfigRecord{}), Meta(), nullptr},
      {"cluster -1", FormsOf(minus_one), Meta("20 01"), nullptr},
      {"cluster 1", FormsOf(plus_one), Meta("20 02"), nullptr},
      {"empty setting", FormsOf(empty_setting), Meta("1a 04 0a 00 12 00"), nullptr},
      {"pod off", FormsOf(pod_off), "0a 00 12 07 0a 03 70 6f 64 10 00", nullptr},
      {"pod off stored", FormsOf(pod_off_stored), "08 01 22 07 0a 03 70 6f 64 10 00",
       R"({"project_id":-1,"alerts":{"pod":false}})"},
      {"response empty", FormsOf(AlertConfigSettingsResponse{}), "", "{}"},
      {"delete reply", FormsOf(DeleteAlertConfigResponse{}), "", "{}"},
      {"one cluster", FormsOf(one_cluster), "0a 17 0a 02 63 31 12 11 " + Meta(), nullptr},
      {"no clusters", FormsOf(GetAllClustersAlertConfigsByProjectResponse{}), "", R"({"clusterAlertConfigs":null})"},
      // Alerts and searches.
      {"alert a1", FormsOf(a1), "12 02 61 31", R"({"id":"a1"})"},
      {"empty resource", FormsOf(empty_resource), "32 00", R"({"resource":{}})"},
      {"seconds -1", FormsOf(minus_seconds), "48 " + ff9 + " 01", R"({"timestampSeconds":-1})"},
      {"packed ids", FormsOf(ids), Meta("52 0b 01 " + ff9 + " 01"), nullptr},
      {"empty detail", FormsOf(empty_detail), "12 04 0a 00 12 00", R"({"details":{"":""}})"},
      {"empty search reply", FormsOf(AlertSearchResponse{}), "", R"({"totalCount":0,"records":null})"},
      {"empty page", FormsOf(AlertSearchResponseRecord{}), "", R"({"count":0,"alerts":null})"},
      {"empty look-up reply", FormsOf(GetAlertByIdResponse{}), "", "{}"},
      {"empty look-up", FormsOf(GetAlertByIdRequest{}), Meta(), nullptr},
      // Counts, types, dashboards, closing.
      {"count 0", FormsOf(count0), "", R"({"count":0})"},
      {"count 1", FormsOf(count1), "08 01", R"({"count":1})"},
      {"count -1", FormsOf(count_minus), "08 " + ff9 + " 01", R"({"count":-1})"},
      {"no outstanding", FormsOf(OutstandingTypesCount{}), "", R"({"info":0,"warning":0,"critical":0})"},
      {"new outstanding reply", FormsOf(OutstandingAlertsResponse{}), "",
       R"({"totalInfo":0,"totalWarning":0,"totalCritical":0,"clusterOutstandingCount":null})"},
      {"null count value", FormsOf(null_value), "22 04 0a 02 63 31",
       R"({"totalInfo":0,"totalWarning":0,"totalCritical":0,"clusterOutstandingCount":{"c1":null}})"},
      {"empty count value", FormsOf(empty_value), "22 06 0a 02 63 31 12 00",
       R"({"totalInfo":0,"totalWarning":0,"totalCritical":0,"clusterOutstandingCount":{"c1":{"info":0,"warning":0,"critical":0}}})"},
      {"one empty type", FormsOf(one_type), "0a 00", R"({"alertTypes":[{}]})"},
      {"count request", FormsOf(AlertCountRequest{}), Meta(), nullptr},
      {"empty range", FormsOf(with_range), Meta("2a 00"), nullptr},
      {"no dashboard", FormsOf(AlertDashboardDataResponse{}), "", "{}"},
      {"dashboard {}", FormsOf(doc), "0a 02 7b 7d", R"({"result":{}})"},
      {"closing reply", FormsOf(UsecaseIdResponse{}), "", "{}"},
      // Webhook and e-mail.
      {"empty hook", FormsOf(HookMessage{}), "",
       R"({"version":"","groupKey":"","status":"","receiver":"","groupLabels":null,"commonLabels":null,)"
       R"("commonAnnotations":null,"externalURL":"","alerts":null})"},
      {"hook of one alert", FormsOf(one_alert), "4a 00",
       R"({"version":"","groupKey":"","status":"","receiver":"","groupLabels":null,"commonLabels":null,)"
       R"("commonAnnotations":null,"externalURL":"","alerts":[{"labels":null,"annotations":null,"startsAt":"",)"
       R"("endsAt":"","status":""}]})"},
      {"label a", FormsOf(label), "0a 05 0a 01 61 12 00", nullptr},
      {"two e-mails", FormsOf(two_emails), "0a 00 0a 01 78", R"({"emails":["","x"]})"},
      {"empty e-mail", FormsOf(SendEmailRequest{}), "", "{}"},
      {"empty", FormsOf(Empty{}), "", "{}"},
      // Audit log.
      {"audit dashboard", FormsOf(dash), "60 01", R"({"dashboardData":true})"},
      {"audit limit", FormsOf(limit20), "78 14", R"({"limit":20})"},
      {"audit offset -1", FormsOf(offset_minus), "70 " + ff9 + " 01", R"({"offset":-1})"},
      {"audit ids", FormsOf(audit_ids), "52 00 52 01 70", R"({"projectIds":["","p"]})"},
      {"audit request", FormsOf(AuditLogSearchRequest{}), Meta("12 00"), nullptr},
      {"audit array", FormsOf(array), "0a 05 5b 31 2c 32 5d", R"({"result":[1,2]})"},
      {"audit nothing", FormsOf(AuditLogSearchResponse{}), "", "{}"},
      // OPA log.
      {"top filter", FormsOf(top), "d8 01 01", R"({"topfilter":true})"},
      {"ns count", FormsOf(ns_count), "80 01 01", R"({"nsCount":true})"},
      {"current violations", FormsOf(current), "48 01", R"({"currentViolations":true})"},
      {"opa limit", FormsOf(opa_limit), "c0 01 14", R"({"limit":20})"},
      {"opa offset -1", FormsOf(opa_offset), "b8 01 " + ff9 + " 01", R"({"offset":-1})"},
      {"event type", FormsOf(event_type), "2a 01 78", R"({"event_type":"x"})"},
      {"opa ids", FormsOf(opa_ids), "12 00 12 01 70", R"({"projectIds":["","p"]})"},
      {"opa request", FormsOf(OpaLogSearchRequest{}), Meta("12 00"), nullptr},
      // Relay audit.
      {"relay limit", FormsOf(relay_limit), "80 01 01", R"({"limit":1})"},
      {"relay offset", FormsOf(relay_offset), "78 01", R"({"offset":1})"},
      {"relay negative limit", FormsOf(relay_negative), "80 01 " + ff9 + " 01", R"({"limit":-1})"},
      {"relay request", FormsOf(RelayAuditSearchRequest{}), Meta("12 00"), nullptr},
      {"relay document", FormsOf(relay_doc), "0a 08 7b 22 61 22 3a 20 31 7d 12 01 74",
       R"({"result":{"a": 1},"auditType":"t"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The wanted hex is turned into bytes and back, so spacing in the rows, such as the joins that
    // `Meta` makes, has no effect on the comparison.
    EXPECT_EQ(c.got.hex, tu::Hex(tu::Unhex(c.hex)));
    // Comparing a string with a null pointer is undefined, hence the test before the comparison.
    if (c.json) {
      EXPECT_EQ(c.got.json, c.json);
    }
  }
}

// Records that embed the metadata and query options write them as nested objects under
// their keys, always; the filters of the log requests too.
TEST(EventRecords, EmbeddedRecordsAreNestedObjects) {
  // The requests are left empty so that the keys seen are those written without any value being
  // set.
  struct Case {
    std::string json;
    std::vector<std::string> keys;
  } cases[] = {
      {FormsOf(GetAlertConfigRequest{}).json, {"opts"}},
      {FormsOf(AlertConfigSettings{}).json, {"opts"}},
      {FormsOf(AlertConfigRecord{}).json, {"metadata", "childOverrideAllowed", "settings"}},
      {FormsOf(AlertSearchRequest{}).json, {"metadata"}},
      {FormsOf(UsecaseIdRequest{}).json, {"metadata"}},
      {FormsOf(AuditLogSearchRequest{}).json, {"metadata", "filter"}},
      {FormsOf(OpaLogSearchRequest{}).json, {"metadata", "filter"}},
      {FormsOf(RelayAuditSearchRequest{}).json, {"metadata", "filter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The key lists are compared as vectors: a key that is missing, added or out of order fails.
    // An optional key such as the cluster ID of an alert configuration must therefore stay absent
    // at zero.
    EXPECT_EQ(tu::JsonKeys(c.json), c.keys);
  }
  // The key list alone does not show the value; this pins that an empty filter is an object, not
  // null.
  EXPECT_NE(FormsOf(AuditLogSearchRequest{}).json.find(R"("filter":{})"), std::string::npos);
  // A false switch and a map never set are both written here, the map as null, and in this order.
  EXPECT_NE(FormsOf(AlertConfigRecord{}).json.find(R"("childOverrideAllowed":false,"settings":null)"),
            std::string::npos);
}

// The body that the client's cluster alert switch sends reads as an alert configuration.
TEST(EventRecords, ClusterAlertSwitchBodyReadsAsAlertConfigRecord) {
  AlertConfigRecord r;
  // The body sets no cluster or other fields; absent keys are no error. Note that the setting's
  // value is the string "false", not a JSON boolean, because `settings` maps text to text.
  ASSERT_TRUE(r.UnmarshalJSON(R"({"metadata":{"name":"Cluster Alert Config",)"
                              R"("displayName":"Alert Configuration for Cluster c1"},)"
                              R"("childOverrideAllowed":true,"settings":{"alertsEnabled":"false"}})"));
  EXPECT_EQ(r.metadata.name, "Cluster Alert Config");
  EXPECT_EQ(r.metadata.displayName, "Alert Configuration for Cluster c1");
  EXPECT_TRUE(r.childOverrideAllowed);
  // The extra parentheses keep the commas in the type and the braces from being read as separators
  // of macro arguments.
  EXPECT_EQ(r.settings, (std::map<std::string, std::string>{{"alertsEnabled", "false"}}));
}

TEST(EventRecords, JsonReadingKeepsPresenceAndRawDocuments) {
  HookMessage h;
  // "alerts" has one element and "clusterAlerts" two, so the size checked next tells which key
  // filled the list. The empty `groupLabels` object is there for the presence check further down.
  ASSERT_TRUE(h.UnmarshalJSON(R"({"groupLabels":{},"alerts":[{"status":"firing"}],"clusterAlerts":[{},{}]})"));
  ASSERT_EQ(h.clusterAlerts.size(), 1u);  // the list's key is "alerts", never "clusterAlerts"
  EXPECT_EQ(h.clusterAlerts[0].Status, "firing");
  auto json = h.MarshalJSON();
  // Marshalling can fail and returns an optional, so it is checked before the text is used.
  ASSERT_TRUE(json);
  // A map that was read as {} is written back as {}, and one that the input never named as null:
  // the record remembers presence even for an empty map.
  EXPECT_NE(json->find(R"("groupLabels":{})"), std::string::npos) << *json;
  EXPECT_NE(json->find(R"("commonLabels":null)"), std::string::npos) << *json;
  EXPECT_EQ(json->find("clusterAlerts"), std::string::npos) << *json;

  OpaLogSearchResponse opa;
  ASSERT_TRUE(opa.UnmarshalJSON(R"({"result":[{"a":1}, 2]})"));
  // The document is kept as written, including the blank after the comma, instead of being parsed
  // and formatted anew.
  EXPECT_EQ(opa.result, R"([{"a":1}, 2])");
  AlertDashboardDataResponse bad;
  // Assigning the raw text checks nothing; a malformed document shows up when the record is
  // marshalled, as an empty result.
  bad.result = "{";
  EXPECT_FALSE(bad.MarshalJSON().has_value());  // not one JSON value
}

// Each row decodes bytes and encodes the result, so `want` shows what the decoder kept. Repeated
// embedded records merge: two pages with counts 1 and 2 and one alert each become count 2 with two
// alerts. Repeated map keys do not: the later entry replaces the earlier. Unknown fields are
// dropped.
TEST(EventRecords, DecodingMergesAndSkips) {
  // The rows also fix what a map entry without a value becomes: an empty string for labels and
  // details, an empty configuration with its metadata for clusters, but null for outstanding
  // counts. If one entry carries two values, the second replaces the first: 08 01 then 10 02
  // leaves just 10 02.
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  } cases[] = {
      {"empty request back", ReencodeHex<GetAlertConfigRequest>("0a 00"), "0a 00"},
      {"cluster entry without value", ReencodeHex<GetAllClustersAlertConfigsByProjectResponse>("0a 04 0a 02 63 31"),
       "0a 17 0a 02 63 31 12 11 " + Meta()},
      {"count entry without key", ReencodeHex<OutstandingAlertsResponse>("22 02 12 00"), "22 04 0a 00 12 00"},
      {"count entry of null", ReencodeHex<OutstandingAlertsResponse>("22 04 0a 02 63 31"), "22 04 0a 02 63 31"},
      {"count entry of two values", ReencodeHex<OutstandingAlertsResponse>("22 0c 0a 02 63 31 12 02 08 01 12 02 10 02"),
       "22 08 0a 02 63 31 12 02 10 02"},
      {"same key twice", ReencodeHex<AlertResource>("12 06 0a 01 61 12 01 31 12 06 0a 01 61 12 01 32"),
       "12 06 0a 01 61 12 01 32"},
      {"detail without value", ReencodeHex<AlertResource>("12 02 0a 00"), "12 04 0a 00 12 00"},
      {"detail without anything", ReencodeHex<AlertResource>("12 00"), "12 04 0a 00 12 00"},
      {"label without value", ReencodeHex<ClusterAlert>("0a 03 0a 01 61"), "0a 05 0a 01 61 12 00"},
      {"entry field 3 skipped", ReencodeHex<ClusterAlert>("0a 07 0a 01 61 12 00 18 01"), "0a 05 0a 01 61 12 00"},
      {"present empty resource", ReencodeHex<Alert>("32 00"), "32 00"},
      {"alert field 1 dropped", ReencodeHex<Alert>("0a 01 78"), ""},
      {"two pages merge", ReencodeHex<AlertSearchResponse>("12 04 08 01 12 00 12 04 08 02 12 00"), "12 06 08 02 12 00 12 00"},
      {"count field 6 dropped", ReencodeHex<AlertCountRequest>("30 01"), Meta()},
      {"delete reply drops all", ReencodeHex<DeleteAlertConfigResponse>("08 01 12 01 78"), ""},
      {"empty drops all", ReencodeHex<Empty>("12 01 78"), ""},
      {"closing reply drops all", ReencodeHex<UsecaseIdResponse>("08 01"), ""},
      {"audit filter twice", ReencodeHex<AuditLogSearchRequest>("12 03 12 01 75 12 03 42 01 6b"),
       Meta("12 06 12 01 75 42 01 6b")},
      {"audit field 16 dropped", ReencodeHex<AuditLogQueryFilter>("80 01 01"), ""},
      {"opa field 28 dropped", ReencodeHex<OpaLogQueryFilter>("e0 01 01"), ""},
      {"opa filter twice", ReencodeHex<OpaLogSearchRequest>("12 03 0a 01 63 12 03 80 01 01"), Meta("12 06 0a 01 63 80 01 01")},
      {"relay filter twice", ReencodeHex<RelayAuditSearchRequest>("12 06 12 01 75 52 01 61 12 06 12 01 76 52 01 62"),
       Meta("12 09 12 01 76 52 01 61 52 01 62")},
      {"relay empty document", ReencodeHex<RelayAuditSearchResponse>("0a 00"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, tu::Hex(tu::Unhex(c.want)));
  }
  // The decoder takes number lists unpacked as well, one tag 50 for each number, although the
  // encoder writes them packed under tag 52.
  auto ids = DecodedHex<AlertSearchRequest>("50 05 50 07").projectIds;
  EXPECT_EQ(ids, (std::vector<int64_t>{5, 7}));
  // Both forms may be mixed in one input; the numbers are appended in the order they arrive: 5
  // from 50 05, then 7 and 9 from the packed run.
  ids = DecodedHex<AlertSearchRequest>("50 05 52 02 07 09").projectIds;
  EXPECT_EQ(ids, (std::vector<int64_t>{5, 7, 9}));
  auto null_entry = DecodedHex<OutstandingAlertsResponse>("22 04 0a 02 63 31");
  // Must come before the subscript below: `operator[]` inserts a null value for a missing key, so
  // the null check would pass even if the entry had been lost.
  ASSERT_EQ(null_entry.clusterOutstandingCount.count("c1"), 1u);
  EXPECT_FALSE(null_entry.clusterOutstandingCount["c1"]);
  // A document field that arrives with length 0 counts as absent: it is left out of the JSON,
  // where an empty raw text would not be a valid value, and out of the bytes.
  auto empty_doc = DecodedHex<RelayAuditSearchResponse>("0a 00");
  EXPECT_EQ(FormsOf(empty_doc).json, "{}");

  // Decoding into a record that holds values merges: what the input carries replaces, lists
  // grow, maps gain entries; Reset first gives a fresh decode.
  AlertConfigSettings s;
  s.emails = {"a"};
  s.alerts["pod"] = true;
  // The input holds the map entry "nod" = true and the e-mail "b". Neither "pod" nor "a" is
  // mentioned in it, and both stay.
  ASSERT_TRUE(s.Unmarshal(tu::Unhex("12 07 0a 03 6e 6f 64 10 01 1a 01 62")));
  EXPECT_EQ(s.emails, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.alerts.size(), 2u);
  // Without this the next decode would append a second "b" to the list and keep both map entries.
  s.Reset();
  ASSERT_TRUE(s.Unmarshal(tu::Unhex("1a 01 62")));
  EXPECT_EQ(s.emails, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(s.alerts.empty());
}

// Pins the texts word for word. Tag errors name the record as the schema spells it, such as
// dateTime; wire type errors name the field in capitalized form, and an embedded record by its
// type. An error inside a nested record comes out unchanged, so a bad tag within a hook's alert
// names clusterAlert, not the hook.
TEST(EventRecords, DecoderErrorTexts) {
  // The rows also fix which check comes first: 04 is field 0 with wire type 4 and is reported as
  // an end group, not as an illegal tag. A length running past its enclosing field is an
  // unexpected EOF even inside a map entry: 0a 05 61 claims five key bytes where one is left.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<AlertConfigRecord>("00"), "proto: AlertConfigRecord: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<AlertConfigRecord>("0c"), "proto: AlertConfigRecord: wiretype end group for non-group"},
      {tu::UnmarshalError<AlertConfigRecord>("04"), "proto: AlertConfigRecord: wiretype end group for non-group"},
      {tu::UnmarshalError<AlertConfigRecord>("12 00"), "proto: wrong wireType = 2 for field ChildOverrideAllowed"},
      {tu::UnmarshalError<AlertConfigRecord>("18 00"), "proto: wrong wireType = 0 for field Settings"},
      {tu::UnmarshalError<AlertConfigRecord>("08 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<GetAlertConfigRequest>("08 00"), "proto: wrong wireType = 0 for field QueryOptions"},
      {tu::UnmarshalError<DeleteAlertConfigResponse>("0c"), "proto: DeleteAlertConfigResponse: wiretype end group for non-group"},
      {tu::UnmarshalError<DeleteAlertConfigResponse>("00"), "proto: DeleteAlertConfigResponse: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Alert>("4a 00"), "proto: wrong wireType = 2 for field TimestampSeconds"},
      {tu::UnmarshalError<DateTime>("0c"), "proto: dateTime: wiretype end group for non-group"},
      {tu::UnmarshalError<DateTime>("00"), "proto: dateTime: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<DateTime>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<AlertSearchRequest>("55 00 00 00 00"), "proto: wrong wireType = 5 for field ProjectIds"},
      {tu::UnmarshalError<AlertSearchRequest>("52 02 07"), "unexpected EOF"},
      {tu::UnmarshalError<AlertSearchRequest>("52 01 87"), "unexpected EOF"},
      {tu::UnmarshalError<AlertCountRequest>("28 00"), "proto: wrong wireType = 0 for field DateTimeRange"},
      {tu::UnmarshalError<UsecaseIdResponse>("08"), "unexpected EOF"},
      {tu::UnmarshalError<UsecaseIdResponse>("00"), "proto: UsecaseIdResponse: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<HookMessage>("48 00"), "proto: wrong wireType = 0 for field ClusterAlerts"},
      {tu::UnmarshalError<HookMessage>("4a 02 00 00"), "proto: clusterAlert: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Empty>("00"), "proto: empty: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<AuditLogQueryFilter>("62 00"), "proto: wrong wireType = 2 for field DashboardData"},
      {tu::UnmarshalError<AuditLogSearchRequest>("10 00"), "proto: wrong wireType = 0 for field AuditLogQueryFilter"},
      {tu::UnmarshalError<AuditLogSearchRequest>("00"), "proto: auditLogSearchRequest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<OpaLogQueryFilter>("82 01 00"), "proto: wrong wireType = 2 for field NsCount"},
      {tu::UnmarshalError<OpaLogQueryFilter>("2c"), "proto: opaLogQueryFilter: wiretype end group for non-group"},
      {tu::UnmarshalError<OpaLogSearchRequest>("10 00"), "proto: wrong wireType = 0 for field OpaLogQueryFilter"},
      {tu::UnmarshalError<RelayAuditSearchRequest>("08 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<RelayAuditSearchRequest>("10 00"), "proto: wrong wireType = 0 for field RelayAuditQueryFilter"},
      {tu::UnmarshalError<RelayAuditSearchResponse>("10 00"), "proto: wrong wireType = 0 for field AuditType"},
      {tu::UnmarshalError<SendEmailRequest>("20 00"), "proto: wrong wireType = 0 for field TemplateData"},
      {tu::UnmarshalError<SendEmailRequest>("36"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<AlertType>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<AlertType>("12 ff ff ff ff ff ff ff ff ff 01"), "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<AlertType>("1b 08 01 0c 08 05"), "no error"},  // a group passed over
      {tu::UnmarshalError<AlertResource>("12 03 0a 05 61"), "unexpected EOF"},  // key past its entry
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // The fields before a failure stay set.
  AuditLogQueryFilter f;
  // The input sets field 1 to "t", then announces five bytes for field 2 and delivers one.
  // Decoding writes straight into the record and does not roll back, so after a failure a caller
  // must not take the record as unchanged.
  EXPECT_FALSE(f.Unmarshal(tu::Unhex("0a 01 74 12 05 61")));
  EXPECT_EQ(f.type, "t");
}

}  // namespace records_test
}  // namespace tkctl::rpc::event
