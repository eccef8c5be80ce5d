// The cross-organisation role views, workspace roles and access reports against protoc and the
// bytes, texts and JSON their schema files fix: filled samples agree with protoc, the
// registered descriptors are protoc's, every record is registered at its index, and the
// files' rules (the wire type in the illegal-tag text, optional members only, hash ids against
// plain numbers, snake-case and capitalised keys, always-written keys, reading on past a
// wrong-typed value) hold on small tables.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/services/common/ids.h"
#include "proto/types/ostrel/ostrel_testing.h"
#include "proto/types/ostrel/paas_user_management.rec.h"
#include "proto/types/ostrel/user_access_reports.rec.h"
#include "proto/types/ostrel/users.rec.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace access_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

using testing::Json;
using testing::SchemaFile;

// The table is a local static, so it is built once, on the first call, and the returned reference
// stays valid for the rest of the run. Each entry gives the schema path, the registered name and
// the record tables. The tables stand in schema order, because every record is checked against its
// index; a new record must be put at its schema position.
const std::vector<SchemaFile>& Files() {
  static const std::vector<SchemaFile> files = {
      {"types/ostrel/users.proto", "users.proto",
       {&OrganizationSettings::kTable, &OrganizationSpecTrimmed::kTable, &RoleSpec::kTable, &GroupSpec::kTable,
        &ProjectSpecTrimmed::kTable, &UserRolesAcrossOrgs::kTable, &RolesSpec::kTable, &RolesList::kTable,
        &ProjectRoles::kTable}},
      {"types/ostrel/paas_user_management.proto", "paas_user_management.proto",
       {&PaasAccountWorkspaceRole::kTable, &WorkspaceRoleSpec::kTable, &WorkspaceUserDetails::kTable,
        &WorkspaceUserRole::kTable, &PaasGroupWorkspaceRole::kTable}},
      {"types/ostrel/user_access_reports.proto", "user_access_reports.proto",
       {&AccessReportFile::kTable, &AccessReportsList::kTable, &AccessReportSchedule::kTable,
        &AccessReportFields::kTable}},
  };
  return files;
}

TEST(AccessRecords, EveryRecordAgreesWithProtocAndIsRegistered) {
  // One shared check does the work for each file: the comparison with protoc, the descriptor and
  // the registration. A new schema file needs only an entry in Files().
  for (const auto& f : Files()) testing::ExpectSchemaFile(f);
  // Spelled out in full so that a change of the package name is caught by a literal.
  EXPECT_STREQ(RoleSpec::kTable.full_name(), "corvane.ostrel.types.v2.RoleSpec");
}

TEST(AccessBinary, BytesAndErrors) {
  OrganizationSettings abac, hours;
  abac.abacEnabled = true;
  // The validity is a zigzag number: -1 is written as the single byte 01, while 64 becomes 128 and
  // needs two bytes, 80 01.
  abac.apiKeysValidityHour = -1;
  hours.apiKeysValidityHour = 64;
  RoleSpec list;
  // Elements of a repeated string are written even when empty, so the list gives 2a 00 and then 2a
  // 01 61. Dropping the first would shift the positions of the rest.
  list.namespaceIDList = {"", "a"};
  GroupSpec group;
  group.id = 1;
  group.name = "g";
  // The epoch is a time that is present with zero seconds and zero nanoseconds, so it is written
  // as an empty message, 32 00. The modified time is left unset and gives no bytes: presence
  // decides, not the value.
  group.createdAt = record::Time::Unix(0);
  RolesSpec ns, empty_project;
  ns.namespaceID = "n";
  // Calling emplace() makes the member present though empty, which gives 12 00. In the
  // namespace-only record the project is absent and nothing is written for it.
  empty_project.project.emplace();
  OrganizationSpecTrimmed empty_settings;
  empty_settings.settings.emplace();
  ProjectRoles two;
  two.roles.resize(2);
  // The grants keep their ids as plain integers, not zigzag, so account -1 takes ten varint bytes
  // after the tag 30. Members with the same name do not share field numbers across records: trash
  // is field 5 here (28 01) and field 10 in the group grant (50 01).
  PaasAccountWorkspaceRole trash, sso, minus_one;
  trash.trash = true;
  sso.isSSOUser = true;
  minus_one.accountID = -1;
  PaasGroupWorkspaceRole group_trash;
  group_trash.trash = true;
  WorkspaceUserRole empty_user;
  empty_user.user.emplace();
  // Report ids and the page count are zigzag again: 1 is written as 02, -1 as 01, and a count of
  // -3 as 05. Changing a field between the plain and the zigzag form would still decode without an
  // error but give other numbers.
  AccessReportFile one, neg;
  one.reportID = 1;
  neg.reportID = -1;
  AccessReportsList count, two_reports;
  count.count = -3;
  // Two default reports must give two entries, 0a 00 0a 00, so the length of the list survives
  // encoding.
  two_reports.reports.resize(2);
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty trimmed project", tu::MarshalHex(ProjectSpecTrimmed{}), ""},
      {"empty settings", tu::MarshalHex(OrganizationSettings{}), ""},
      {"ABAC and validity -1", tu::MarshalHex(abac), "08 01 20 01"},
      {"validity 64", tu::MarshalHex(hours), "20 80 01"},
      {"namespace list", tu::MarshalHex(list), "2a 00 2a 01 61"},
      {"group at the epoch", tu::MarshalHex(group), "08 02 2a 01 67 32 00"},
      {"namespace only", tu::MarshalHex(ns), "2a 01 6e"},
      {"empty project", tu::MarshalHex(empty_project), "12 00"},
      {"empty settings present", tu::MarshalHex(empty_settings), "32 00"},
      {"two empty roles", tu::MarshalHex(two), "12 00 12 00"},
      {"empty across orgs", tu::MarshalHex(UserRolesAcrossOrgs{}), ""},
      {"empty account workspace role", tu::MarshalHex(PaasAccountWorkspaceRole{}), ""},
      {"trash of an account grant", tu::MarshalHex(trash), "28 01"},
      {"trash of a group grant", tu::MarshalHex(group_trash), "50 01"},
      {"SSO user", tu::MarshalHex(sso), "70 01"},
      {"account -1", tu::MarshalHex(minus_one), "30 ff ff ff ff ff ff ff ff ff 01"},
      {"empty user role", tu::MarshalHex(WorkspaceUserRole{}), ""},
      {"present empty user", tu::MarshalHex(empty_user), "0a 00"},
      {"report 1", tu::MarshalHex(one), "08 02"},
      {"report -1", tu::MarshalHex(neg), "08 01"},
      {"count -3", tu::MarshalHex(count), "10 05"},
      {"two empty reports", tu::MarshalHex(two_reports), "0a 00 0a 00"},
      {"empty report file", tu::MarshalHex(AccessReportFile{}), ""},
  };
  // The label is printed on failure, since the hex alone would not say which case broke.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // The first case overflows the field number: 80 80 80 80 40 is the key 2^34, which shifted right
  // by three is 2^31 and reads as -2147483648 in 32 bits, with wire type 0. In 22 02 28 00 the
  // fault lies inside a nested record, and its text comes out without the outer record's name. "no
  // error" is what the helper gives when decoding succeeds.
  struct ErrorCase {
    std::string got;
    const char* want;
  } errors[] = {
      // These files give the wire type, not the whole key, as the second number.
      {tu::UnmarshalError<GroupSpec>("80 80 80 80 40"), "proto: GroupSpec: illegal tag -2147483648 (wire type 0)"},
      {tu::UnmarshalError<GroupSpec>("0c"), "proto: GroupSpec: wiretype end group for non-group"},
      {tu::UnmarshalError<GroupSpec>("28 00"), "proto: wrong wireType = 0 for field Name"},
      {tu::UnmarshalError<GroupSpec>("10 00 18 00 22 00"), "no error"},
      {tu::UnmarshalError<GroupSpec>("12 00"), "proto: wrong wireType = 2 for field OrganizationId"},
      {tu::UnmarshalError<RolesSpec>("00"), "proto: RolesSpec: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<RolesSpec>("28 00"), "proto: wrong wireType = 0 for field NamespaceID"},
      {tu::UnmarshalError<RolesSpec>("22 02 28 00"), "proto: wrong wireType = 0 for field Name"},
      {tu::UnmarshalError<RoleSpec>("30 00"), "proto: wrong wireType = 0 for field RoleType"},
      {tu::UnmarshalError<UserRolesAcrossOrgs>("28 00"), "proto: wrong wireType = 0 for field NamespaceId"},
      {tu::UnmarshalError<OrganizationSettings>("22 00"), "proto: wrong wireType = 2 for field ApiKeysValidityHour"},
      {tu::UnmarshalError<PaasAccountWorkspaceRole>("72 00"), "proto: wrong wireType = 2 for field IsSSOUser"},
      {tu::UnmarshalError<PaasAccountWorkspaceRole>("78 01 7a 01 61"), "no error"},
      {tu::UnmarshalError<PaasAccountWorkspaceRole>("00"), "proto: PaasAccountWorkspaceRole: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<WorkspaceRoleSpec>("00"), "proto: WorkspaceRoleSpec: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<PaasGroupWorkspaceRole>("3a 00"), "proto: wrong wireType = 2 for field GroupID"},
      {tu::UnmarshalError<AccessReportSchedule>("48 00"), "proto: wrong wireType = 0 for field CronExpression"},
      {tu::UnmarshalError<AccessReportFields>("0a 00"), "proto: wrong wireType = 2 for field AccountID"},
      {tu::UnmarshalError<AccessReportFile>("0c"), "proto: AccessReportFile: wiretype end group for non-group"},
      // Undeclared field 15: a varint and a group are passed over; a group without its end, a
      // wire type 7, a length of -1 and an 11-byte varint fail.
      {tu::UnmarshalError<RolesList>("78 01"), "no error"},
      {tu::UnmarshalError<RolesList>("7b 08 01 7c"), "no error"},
      {tu::UnmarshalError<RolesList>("7b 08 01"), "unexpected EOF"},
      {tu::UnmarshalError<RolesList>("7f"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<RolesList>("7a ff ff ff ff ff ff ff ff ff 01"), "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<RolesList>("78 ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
  };
  for (const auto& e : errors) EXPECT_EQ(e.got, e.want);

  // Merges, lists and replaced values.
  RolesSpec skipped;
  // The same two bytes are given to two records: field 1 leaves a RolesSpec equal to a default
  // one, while in UserRolesAcrossOrgs it creates the group, empty but present.
  ASSERT_TRUE(skipped.Unmarshal(Unhex("0a 00")));
  EXPECT_EQ(skipped, RolesSpec{});
  UserRolesAcrossOrgs created;
  ASSERT_TRUE(created.Unmarshal(Unhex("0a 00")));
  EXPECT_TRUE(created.group);
  WorkspaceUserRole merged;
  // The user arrives in two pieces, {username "u", first name "a"} and then {first name "b"}. The
  // second is merged into the first: the username stays and the repeated first name is replaced.
  ASSERT_TRUE(merged.Unmarshal(Unhex("0a 06 12 01 75 22 01 61 0a 03 22 01 62")));
  EXPECT_EQ(merged.user->username, "u");
  EXPECT_EQ(merged.user->firstName, "b");
  AccessReportFile payload;
  // A bytes field that occurs twice keeps the last value. The two payloads are not joined, so 01
  // 02 03 is gone.
  ASSERT_TRUE(payload.Unmarshal(Unhex("52 03 01 02 03 52 02 04 05")));
  EXPECT_EQ(payload.payload, Unhex("04 05"));
  AccessReportsList page;
  // The reports need not stand next to each other: 0a 00 adds an empty one, another field follows,
  // and 0a 02 08 02 adds the second with id 1.
  ASSERT_TRUE(page.Unmarshal(Unhex("10 05 0a 00 18 02 0a 02 08 02")));
  // An ASSERT, because the next line indexes the second element and would read past the end of a
  // shorter list.
  ASSERT_EQ(page.reports.size(), 2u);
  EXPECT_EQ(page.reports[1].reportID, 1);
  EXPECT_EQ(page.count, -3);
  PaasAccountWorkspaceRole back;
  // The reverse of the account case above: all ten bytes are needed to get the sign back.
  ASSERT_TRUE(back.Unmarshal(Unhex("30 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(back.accountID, -1);
}

TEST(AccessJson, KeysOfEachFile) {
  // Kept out of the table below because it has no JSON text to compare; MarshalJSON is called on
  // it directly.
  GroupSpec negative;
  negative.id = -1;
  OrganizationSpecTrimmed empty_settings;
  // Settings that are present but empty are written as an object with every key at its default,
  // where absent settings give null. The two must stay apart in JSON as they do in the binary
  // form.
  empty_settings.settings.emplace();
  WorkspaceRoleSpec global;
  global.isGlobal = true;
  WorkspaceUserRole empty_user;
  // For this record an absent user leaves out the key and a present empty one gives "user":{},
  // while the settings above use null for absence. The rule belongs to the field, not to JSON as a
  // whole.
  empty_user.user.emplace();
  PaasAccountWorkspaceRole five;
  // This id is a plain JSON number, whereas a report id is quoted text. Only the first 18
  // characters are compared, enough to cover the number and the start of the next key, since the
  // defaults are covered by the empty case.
  five.id = 5;
  AccessReportFields row;
  row.AccountID = 42;
  AccessReportSchedule trash;
  trash.trash = true;
  AccessReportFile report;
  // The id is written as a quoted text. The case stops after the opening quote, 13 characters in,
  // so it fixes that form without spelling out the text itself; reading it back to 7 is checked
  // further down.
  report.reportID = 7;
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty group", Json(GroupSpec{}), R"({"type":"","name":"","created_at":null,"modified_at":null})"},
      {"empty role", Json(RoleSpec{}), R"({"id":"","is_global":false,"namespace_id_list":null,"role_type":""})"},
      {"empty organisation", Json(OrganizationSpecTrimmed{}),
       R"({"id":"","is_totp_enabled":false,"settings":null,"is_private":false,"is_default_org":false,)"
       R"("system_templates_enabled":false})"},
      {"present empty settings", Json(empty_settings),
       R"({"id":"","is_totp_enabled":false,"settings":{"abac_enabled":false,"ipv6_enabled":false,)"
       R"("cost_explorer_enabled":false,"apikeys_validity_hour":0,"apikeys_validity_never_expire":false},)"
       R"("is_private":false,"is_default_org":false,"system_templates_enabled":false})"},
      {"empty trimmed project", Json(ProjectSpecTrimmed{}), R"({"id":""})"},
      {"empty roles spec", Json(RolesSpec{}), R"({"project":null,"role":null,"namespace_id":""})"},
      {"empty roles list", Json(RolesList{}), R"({"roles":null})"},
      {"empty project roles", Json(ProjectRoles{}), R"({"project":null,"roles":null})"},
      {"empty across orgs", Json(UserRolesAcrossOrgs{}), "{}"},
      {"empty account workspace role", Json(PaasAccountWorkspaceRole{}),
       R"({"role_name":"","created_at":null,"modified_at":null,"trash":false,"account_id":0,"username":"",)"
       R"("organization_id":0,"partner_id":0,"project_id":0,"workspace_id":"","workspace_name":"","role_id":0,)"
       R"("is_sso_user":false})"},
      {"plain id 5", Json(five).substr(0, 18), R"({"id":5,"role_name)"},
      {"global role", Json(global), R"({"id":"","is_global":true})"},
      {"empty user", Json(WorkspaceUserDetails{}), "{}"},
      {"present empty user", Json(empty_user), R"({"user":{}})"},
      {"empty group workspace role", Json(PaasGroupWorkspaceRole{}),
       R"({"organization_id":0,"partner_id":0,"project_id":0,"role_id":0,"role_name":"","group_id":0,)"
       R"("created_at":null,"modified_at":null,"trash":false})"},
      {"empty report file", Json(AccessReportFile{}),
       R"({"file_name":"","format":"","generated_at":null,"generated_by":"","report_type":""})"},
      {"report id", Json(report).substr(0, 13), R"({"reportID":")"},
      {"empty page", Json(AccessReportsList{}), "{}"},
      {"schedule in the trash", Json(trash),
       R"({"created_at":null,"deleted_at":null,"filterType":"","outputFormat":"","file_name":"","cronSyntax":"",)"
       R"("trash":true})"},
      {"report row", Json(row), R"({"AccountID":42})"},
      {"empty report row", Json(AccessReportFields{}), "{}"},
  };
  // The comparison is on the exact text, so the order of keys counts as well as which defaults are
  // written.
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // A negative hash id has no text: the JSON form fails.
  EXPECT_FALSE(negative.MarshalJSON());
  // Reading: an empty quoted id fails, and the other fields are still read.
  AccessReportFile bad;
  // The bad id stands before file_name on purpose: this shows that reading goes on after the
  // error. A caller that gets a failure may therefore hold a partly filled record.
  auto r = bad.UnmarshalJSON(R"({"reportID":"","file_name":"f"})");
  // Stops the test here on an unexpected success, as there would be no error to take the text
  // from.
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "empty TovikID");
  EXPECT_EQ(bad.fileName, "f");
  AccessReportFile good;
  // The id's text form is undone by reading the record's own JSON, so writer and reader have to
  // agree on it.
  ASSERT_TRUE(good.UnmarshalJSON(Json(report)));
  EXPECT_EQ(good.reportID, 7);
  AccessReportSchedule sched;
  // Two keys differ from the member names: outputFormat fills format and cronSyntax fills
  // cronExpression. A null time is accepted, which matters because the writer itself gives null
  // for an unset one.
  ASSERT_TRUE(sched.UnmarshalJSON(R"({"outputFormat":"csv","cronSyntax":"0 * * * *","created_at":null})"));
  EXPECT_EQ(sched.format, "csv");
  EXPECT_EQ(sched.cronExpression, "0 * * * *");
  // The row's capitalised keys; a page read back is the same page.
  AccessReportFields row_back;
  ASSERT_TRUE(row_back.UnmarshalJSON(R"({"AccountID":42,"GroupIDPLocal":"idp","LastAccess":"2024-01-02T03:04:05Z"})"));
  EXPECT_EQ(row_back.GroupIDPLocal, "idp");
  // The time is optional, so this proves that the text was read into a value and the key was not
  // passed over.
  ASSERT_TRUE(row_back.LastAccess);
  AccessReportsList p;
  // The length is given because the text starts with a zero byte; without it the string would end
  // there and be empty. The byte ff is not valid UTF-8, so the payload comes back whole only if
  // JSON carries it in an encoded form.
  p.reports.emplace_back().payload = std::string("\x00\xff", 2);
  p.limit = 10;
  AccessReportsList p_back;
  ASSERT_TRUE(p_back.UnmarshalJSON(Json(p)));
  // Compares whole pages, so the payload, the limit and the fields left at their defaults must all
  // survive the round trip.
  EXPECT_EQ(p_back, p);
}

}  // namespace access_records_test
}  // namespace tkctl::types::ostrel
