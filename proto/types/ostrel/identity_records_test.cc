// The identity records (permissions, account views, namespaces, API keys, groups and
// temporary group access) against protoc and the bytes, texts and JSON their schema files fix:
// each file's filled samples agree with protoc and its registered descriptor is protoc's, every
// record is registered by its full name at its index, and the files' rules (hash ids against
// plain numbers, always-written and never-written keys, inlined account data, optional parts,
// times, doubles, plain and zigzag integers, error texts, secrets) hold on small tables.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/services/common/ids.h"
#include "proto/types/ostrel/account_permission.rec.h"
#include "proto/types/ostrel/account_project_namespace.rec.h"
#include "proto/types/ostrel/apikey.rec.h"
#include "proto/types/ostrel/group_account.rec.h"
#include "proto/types/ostrel/group_permission.rec.h"
#include "proto/types/ostrel/ostrel_testing.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace identity_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

using testing::Json;
using testing::SchemaFile;

// Gives the text form of an id. A number that cannot be converted becomes "?", so the comparison
// using it fails with readable output instead of reading an empty result.
std::string HashId(int64_t n) { return ::tkctl::common::bareid::ToString(n).value_or("?"); }

// A length-prefixed time body without its field tag, so callers put the tag in front. 0b is the
// length, 11 bytes; 08 is the tag of the seconds, and the other ten bytes are the varint of a
// negative count, the first second of year 1. With the length byte the constant is 12 bytes long.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

// The list is built on the first call and then shared by reference. Tables are grouped by the
// schema file that declares them, and their order counts because each record is checked at its
// index. A new record belongs at its place in its file, not simply at the end.
const std::vector<SchemaFile>& Files() {
  static const std::vector<SchemaFile> files = {
      {"types/ostrel/account_permission.proto", "account_permission.proto",
       {&PermissionURL::kTable, &AccountPermission::kTable, &AccountData::kTable, &CurrentAccountData::kTable,
        &SSOAccountData::kTable, &SSOAccountGroupProjectRoleData::kTable, &NamespaceData::kTable}},
      {"types/ostrel/group_permission.proto", "group_permission.proto", {&GroupPermission::kTable}},
      {"types/ostrel/account_project_namespace.proto", "account_project_namespace.proto",
       {&AccountProjectNamespace::kTable, &Namespace::kTable, &NamespaceABAC::kTable}},
      {"types/ostrel/apikey.proto", "apikey.proto", {&Apikey::kTable, &ApikeyExpiryEmail::kTable}},
      {"types/ostrel/group_account.proto", "group_account.proto",
       {&Group::kTable, &GroupAccount::kTable, &TemporaryGroupAccount::kTable,
        &TemporaryGroupAccountObject::kTable, &UserDetail::kTable, &GroupExpiry::kTable,
        &TemporaryGroupAccountSpec::kTable, &GroupExpirySpec::kTable, &GroupExpiryStatus::kTable,
        &TemporaryGroupAccountStatus::kTable, &TemporaryGroupAccountList::kTable}},
  };
  return files;
}

TEST(IdentityRecords, EveryFileAgreesWithProtocAndIsRegistered) {
  // One call per schema file, so a record missing from the list above is not covered by this test.
  for (const auto& f : Files()) testing::ExpectSchemaFile(f);
}

TEST(IdentityRecords, RegistrationNamesAndGetters) {
  // The registered name comes from the schema's package, not from the C++ namespace or the file
  // path, so moving the C++ type must leave these strings alone.
  EXPECT_STREQ(NamespaceData::kTable.full_name(), "corvane.ostrel.types.v2.NamespaceData");
  EXPECT_STREQ(TemporaryGroupAccountList::kTable.full_name(), "corvane.ostrel.types.v2.TemporaryGroupAccountList");
  // Getters of an absent record give the zero value.
  record::Ptr<TemporaryGroupAccount> none;
  // createdAt is a plain time, so its zero value is the zero time, while modifiedAt is optional
  // and comes back absent. The two need different checks.
  EXPECT_TRUE(none->GetCreatedAt().IsZero());
  EXPECT_FALSE(none->GetModifiedAt());
  EXPECT_EQ(none->GetExpiry(), 0.0);
}

// Each record below sets as little as possible, so the expected bytes show one rule at a time. A
// tag is the field number times 8 plus the wire type: 52 is field 10 with a length-delimited
// value, and 82 01 is field 16, the first number that needs two tag bytes.
TEST(IdentityBinary, BytesTheFilesFix) {
  PermissionURL empty_method;
  // Elements of a repeated field are written even when empty, so this gives 12 00, whereas a
  // single string left empty writes nothing.
  empty_method.methods = {""};
  AccountPermission ids, with_url;
  // Both ids are zigzag varints, so 5 becomes 10 and is written as 0a. The split between hash id
  // and plain number exists only in JSON and does not show in the bytes.
  ids.accountID = 5;
  ids.organizationID = 5;
  with_url.urls.push_back(empty_method);
  GroupPermission project_name;
  project_name.projectName = "p";
  AccountData password, attempts;
  password.password = "pw";
  // This field is a plain varint, not zigzag. A negative value is sign-extended to 64 bits and
  // takes ten bytes: nine ff and a final 01.
  attempts.emailVerificationAttempts = -1;
  SSOAccountData groups;
  groups.groups = {"a", ""};
  SSOAccountGroupProjectRoleData agg;
  // The appended row is empty but still costs a tag and a zero length, 92 01 00. Dropping it would
  // change the number of rows a reader sees.
  agg.namespaceAgg.emplace_back();
  NamespaceABAC ns, ns_id;
  ns.namespaceName = "ns";
  // Zigzag again: -1 maps to 1, so field 3 is 18 01.
  ns.projectID = -1;
  // In this record the namespace id is a string and is written as its characters. In Namespace the
  // same field number 2 holds a zigzag integer, so the bytes of one cannot be read as the other.
  ns_id.namespaceID = "abc";
  Namespace one, minus_two;
  one.namespaceID = 1;
  // Zigzag interleaves the signs: 1 becomes 2 and -2 becomes 3, so both fit in one byte.
  minus_two.namespaceID = -2;
  AccountProjectNamespace admin;
  admin.permissionName = "admin";
  ApikeyExpiryEmail id_minus_one, id_one;
  id_minus_one.ID = -1;
  id_one.ID = 1;
  GroupAccount active;
  active.active = true;
  Group group_ids, type_t;
  group_ids.id = 5;
  group_ids.organizationID = 5;
  type_t.type = "t";
  TemporaryGroupAccount expiry, minus_zero, zone;
  // Doubles are eight little-endian bytes. 1.5 is 3ff8000000000000 in hex, so the bytes end in f8
  // 3f after the tag 59, which is field 11 with a 64-bit value.
  expiry.expiry = 1.5;
  // Negative zero equals zero in a comparison, so it counts as unset and is left out. A test on
  // the bit pattern would write it, because the sign bit is set.
  minus_zero.expiry = -0.0;
  zone.timezone = "z";
  GroupExpiry offset, negative_offset;
  // A plain varint: 330 is 2 * 128 + 74, so the low seven bits with the continuation bit give ca
  // and the rest gives 02. Zigzag would have doubled the value.
  offset.timezoneOffsetMinutes = 330;
  negative_offset.timezoneOffsetMinutes = -60;
  TemporaryGroupAccountObject with_status;
  // Makes the status present but leaves it empty, which must be told apart from an absent one.
  with_status.status.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty account permission", tu::MarshalHex(AccountPermission{}), ""},
      {"hash id and plain id", tu::MarshalHex(ids), "08 0a 18 0a"},
      {"one empty method", tu::MarshalHex(empty_method), "12 00"},
      {"url inside a permission", tu::MarshalHex(with_url), "52 02 12 00"},
      {"project name", tu::MarshalHex(project_name), "62 01 70"},
      {"empty group permission", tu::MarshalHex(GroupPermission{}), ""},
      {"empty account data", tu::MarshalHex(AccountData{}), ""},
      {"password only", tu::MarshalHex(password), "82 01 02 70 77"},
      {"attempts -1", tu::MarshalHex(attempts), "70 ff ff ff ff ff ff ff ff ff 01"},
      {"empty current account", tu::MarshalHex(CurrentAccountData{}), "0a 00"},
      {"groups", tu::MarshalHex(groups), "32 01 61 32 00"},
      {"empty namespace data", tu::MarshalHex(NamespaceData{}), ""},
      {"empty namespace in a row", tu::MarshalHex(agg), "92 01 00"},
      {"namespace name and project -1", tu::MarshalHex(ns), "0a 02 6e 73 18 01"},
      {"namespace hash id", tu::MarshalHex(ns_id), "12 03 61 62 63"},
      {"namespace id 1", tu::MarshalHex(one), "10 02"},
      {"namespace id -2", tu::MarshalHex(minus_two), "10 03"},
      {"permission name", tu::MarshalHex(admin), "32 05 61 64 6d 69 6e"},
      {"empty account namespace", tu::MarshalHex(AccountProjectNamespace{}), ""},
      {"empty api key", tu::MarshalHex(Apikey{}), std::string("0a 0d 22 ") + kZeroTime},
      {"expiry row id -1", tu::MarshalHex(id_minus_one), "08 01"},
      {"expiry row id 1", tu::MarshalHex(id_one), "08 02"},
      {"empty expiry row", tu::MarshalHex(ApikeyExpiryEmail{}), ""},
      {"empty group", tu::MarshalHex(Group{}), ""},
      {"active membership", tu::MarshalHex(active), "48 01"},
      {"group ids", tu::MarshalHex(group_ids), "08 0a 38 0a"},
      {"group type", tu::MarshalHex(type_t), "4a 01 74"},
      {"empty temporary membership", tu::MarshalHex(TemporaryGroupAccount{}), std::string("22 ") + kZeroTime},
      {"expiry 1.5", tu::MarshalHex(expiry), std::string("22 ") + kZeroTime + " 59 00 00 00 00 00 00 f8 3f"},
      {"expiry -0", tu::MarshalHex(minus_zero), std::string("22 ") + kZeroTime},
      {"time zone", tu::MarshalHex(zone), std::string("22 ") + kZeroTime + " 82 01 01 7a"},
      {"offset 330", tu::MarshalHex(offset), "30 ca 02"},
      {"offset -60", tu::MarshalHex(negative_offset), "30 c4 ff ff ff ff ff ff ff ff 01"},
      {"empty grant spec", tu::MarshalHex(TemporaryGroupAccountSpec{}), "0a 00"},
      {"empty grant list", tu::MarshalHex(TemporaryGroupAccountList{}), "0a 00 12 00"},
  };
  // The wanted text goes through Unhex and Hex so that both sides are spelled by the same printer
  // and the spacing typed in the table has no effect.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // The resource form: spec always (an empty one as 1a 02 0a 00), status only when present.
  std::string absent = tu::MarshalHex(TemporaryGroupAccountObject{});
  // Only the tail is compared, because the metadata comes first. Four bytes print as eight digits
  // and three spaces, 11 characters. The spec is field 3 with a body of two bytes, its own
  // always-written empty user detail.
  EXPECT_EQ(absent.substr(absent.size() - 11), "1a 02 0a 00");
  std::string present = tu::MarshalHex(with_status);
  // Six bytes print as 17 characters. The added 22 00 is the present, empty status in field 4.
  EXPECT_EQ(present.substr(present.size() - 17), "1a 02 0a 00 22 00");
}

TEST(IdentityBinary, DecodingErrorsAndMerges) {
  // The input is raw hex, and the result is the error text or "no error". Some rows turn on
  // arithmetic: 80 80 80 80 40 is the tag 2^34, whose field number 2^31 wraps to -2147483648 in 32
  // bits. 19 promises eight bytes and only four follow, hence the unexpected end. The same number
  // may also mean different things: field 10 is Urls in AccountPermission but BaseURL in
  // GroupPermission, where Urls is field 11.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<AccountPermission>("0c"), "proto: AccountPermission: wiretype end group for non-group"},
      {tu::UnmarshalError<GroupPermission>("80 80 80 80 40"),
       "proto: GroupPermission: illegal tag -2147483648 (wire type 17179869184)"},
      {tu::UnmarshalError<AccountPermission>("50 00"), "proto: wrong wireType = 0 for field Urls"},
      {tu::UnmarshalError<AccountPermission>("5a 01 61"), "no error"},
      {tu::UnmarshalError<GroupPermission>("58 00"), "proto: wrong wireType = 0 for field Urls"},
      {tu::UnmarshalError<GroupPermission>("50 00"), "proto: wrong wireType = 0 for field BaseURL"},
      {tu::UnmarshalError<PermissionURL>("10 00"), "proto: wrong wireType = 0 for field Methods"},
      {tu::UnmarshalError<AccountData>("68 00 6a 00"), "proto: wrong wireType = 2 for field PhoneVerfied"},
      {tu::UnmarshalError<AccountData>("80 01 00"), "proto: wrong wireType = 0 for field Password"},
      {tu::UnmarshalError<CurrentAccountData>("08 00"), "proto: wrong wireType = 0 for field AccountData"},
      {tu::UnmarshalError<CurrentAccountData>("12 00"), "proto: wrong wireType = 2 for field IsSSO"},
      {tu::UnmarshalError<SSOAccountGroupProjectRoleData>("90 01 00"),
       "proto: wrong wireType = 0 for field NamespaceAgg"},
      {tu::UnmarshalError<SSOAccountGroupProjectRoleData>("00"),
       "proto: SSOAccountGroupProjectRoleData: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<NamespaceData>("0c"), "proto: NamespaceData: wiretype end group for non-group"},
      {tu::UnmarshalError<NamespaceData>("0a 00"), "proto: wrong wireType = 2 for field NamespaceId"},
      // A namespace id of the other kind of namespace record.
      {tu::UnmarshalError<NamespaceABAC>("10 02"), "proto: wrong wireType = 0 for field NamespaceID"},
      {tu::UnmarshalError<Namespace>("12 03 61 62 63"), "proto: wrong wireType = 2 for field NamespaceID"},
      {tu::UnmarshalError<AccountProjectNamespace>("30 00"), "proto: wrong wireType = 0 for field PermissionName"},
      {tu::UnmarshalError<Apikey>("08 00"), "proto: wrong wireType = 0 for field TovikMetaV1"},
      {tu::UnmarshalError<ApikeyExpiryEmail>("0a 00"), "proto: wrong wireType = 2 for field ID"},
      {tu::UnmarshalError<ApikeyExpiryEmail>("0c"), "proto: ApikeyExpiryEmail: wiretype end group for non-group"},
      {tu::UnmarshalError<Group>("48 00"), "proto: wrong wireType = 0 for field Type"},
      {tu::UnmarshalError<GroupAccount>("4a 00"), "proto: wrong wireType = 2 for field Active"},
      {tu::UnmarshalError<TemporaryGroupAccount>("58 00"), "proto: wrong wireType = 0 for field Expiry"},
      {tu::UnmarshalError<GroupExpiry>("19 00 00 00 00"), "unexpected EOF"},
      {tu::UnmarshalError<TemporaryGroupAccountObject>("20 00"),
       "proto: wrong wireType = 0 for field TemporaryGroupAccountStatus"},
      {tu::UnmarshalError<TemporaryGroupAccountSpec>("08 00"), "proto: wrong wireType = 0 for field UserDetail"},
      {tu::UnmarshalError<TemporaryGroupAccountList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<GroupExpiryStatus>("18 00"), "proto: wrong wireType = 0 for field Status"},
      {tu::UnmarshalError<Group>("22 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Undeclared field 10 of a group or membership, of every wire type, is skipped.
  for (const char* unknown : {"50 05", "51 01 02 03 04 05 06 07 08", "52 01 ff", "55 01 02 03 04"}) {
    Group g;
    // The tags 50, 51, 52 and 55 are field 10 with wire types 0, 1, 2 and 5. A known field 9
    // follows each one, so the test also shows that exactly the right number of bytes was skipped.
    // One byte too many or too few would garble the type.
    ASSERT_TRUE(g.Unmarshal(Unhex(std::string(unknown) + " 4a 01 74"))) << unknown;
    EXPECT_EQ(g.type, "t") << unknown;
    GroupAccount m;
    // Field 9 is a string in Group but a bool in GroupAccount, so the trailing known field is 48
    // 01 here.
    ASSERT_TRUE(m.Unmarshal(Unhex(std::string(unknown) + " 48 01"))) << unknown;
    EXPECT_TRUE(m.active) << unknown;
  }
  // Two occurrences of the inlined account data merge.
  CurrentAccountData cur;
  // The first occurrence carries only the name (12 01 6e) and the second only the username (42 01
  // 75). If the second replaced the first, the name would be empty.
  ASSERT_TRUE(cur.Unmarshal(Unhex("0a 03 12 01 6e 0a 03 42 01 75")));
  EXPECT_EQ(cur.accounts.name, "n");
  EXPECT_EQ(cur.accounts.username, "u");
  // Attempts keep the low 32 bits: 2^32 + 7 reads as 7.
  AccountData low;
  // The first byte gives 7, and the last, 10 hex, is shifted by 28 bits to give 16 * 2^28 = 2^32.
  // Narrowing to 32 bits drops that part without an error.
  ASSERT_TRUE(low.Unmarshal(Unhex("70 87 80 80 80 10")));
  EXPECT_EQ(low.emailVerificationAttempts, 7);
  // A time replaces the earlier one whole; an empty body is the epoch, not the zero time.
  Group times;
  // The first time is 100 seconds and 5 nanoseconds, the second only 200 seconds. Merging them
  // would leave the 5 nanoseconds behind and the exact comparison below would fail.
  ASSERT_TRUE(times.Unmarshal(Unhex("22 04 08 64 10 05 22 03 08 c8 01")));
  ASSERT_TRUE(times.createdAt);
  EXPECT_EQ(*times.createdAt, record::Time::Unix(200));
  TemporaryGroupAccount epoch;
  // Absent seconds within a present time mean 0, which is 1970. The year 1 zero time is only what
  // the member holds when the field never arrives.
  ASSERT_TRUE(epoch.Unmarshal(Unhex("22 00")));
  EXPECT_EQ(epoch.createdAt, record::Time::Unix(0));
  // Lists append in input order; a present empty status comes back present.
  TemporaryGroupAccountSpec spec;
  ASSERT_TRUE(spec.Unmarshal(Unhex("12 03 0a 01 61 12 03 0a 01 62")));
  ASSERT_EQ(spec.groupSpec.size(), 2u);
  EXPECT_EQ(spec.groupSpec[1].userType, "b");
  TemporaryGroupAccountObject obj;
  ASSERT_TRUE(obj.Unmarshal(Unhex("22 00")));
  EXPECT_TRUE(obj.status);
  GroupExpiry back;
  // The ten-byte form of -60 is cut back to its low 32 bits, which restores the sign.
  ASSERT_TRUE(back.Unmarshal(Unhex("30 c4 ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(back.timezoneOffsetMinutes, -60);
  // A time in the year 10000 cannot be written.
  GroupAccount late;
  // This is the first second of year 10000, and the upper bound is exclusive, so this second
  // itself is refused.
  late.createdAt = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  Apikey late_key;
  late_key.expiryTs = record::Time::Unix(253402300800);
  // The time lies in another record type here, and the whole write must fail rather than leave the
  // expiry out.
  EXPECT_FALSE(late_key.Marshal());
}

TEST(IdentityJson, KeysAndIdForms) {
  AccountPermission ids;
  // In JSON the two ids part ways: accountID is written as hash text and organizationID as a
  // number, although both members hold the integer 5.
  ids.accountID = 5;
  ids.organizationID = 5;
  SSOAccountData sso;
  sso.organizationID = 5;
  SSOAccountGroupProjectRoleData row;
  // The same member name has another form in another record: text here, a plain number in
  // SSOAccountData. The form belongs to the field, so it cannot be inferred from the name.
  row.organizationID = 5;
  Group group_ids;
  group_ids.id = 5;
  group_ids.organizationID = 5;
  NamespaceABAC ns;
  ns.namespaceName = "ns";
  ns.namespaceID = "abc";
  ns.projectID = 7;
  AccountData password;
  password.password = "pw";
  // Left at zero on purpose: this id is written even when it is 0, unlike the ids of a group.
  ApikeyExpiryEmail row_zero;
  TemporaryGroupAccountObject with_status;
  with_status.status.emplace();
  struct Case {
    const char* what;
    std::string ours;
    // Exact text, so key order and the lack of spaces count. In the rows built with fmt::format,
    // doubled braces stand for single ones.
    std::string want;
  } cases[] = {
      {"empty account permission", Json(AccountPermission{}), "{}"},
      {"hash id and plain id", Json(ids), fmt::format(R"({{"accountID":"{}","organizationID":5}})", HashId(5))},
      {"plain organisation of an SSO account", Json(sso), R"({"organizationID":5})"},
      {"hash organisation of a role row", Json(row), fmt::format(R"({{"organizationID":"{}"}})", HashId(5))},
      {"group ids", Json(group_ids), fmt::format(R"({{"id":"{}","organizationID":5}})", HashId(5))},
      {"empty account data", Json(AccountData{}),
       R"({"last_login":null,"username":"","first_name":"","last_name":"","user_type":""})"},
      {"password never in JSON", Json(password),
       R"({"last_login":null,"username":"","first_name":"","last_name":"","user_type":""})"},
      {"empty current account", Json(CurrentAccountData{}),
       R"({"last_login":null,"username":"","first_name":"","last_name":"","user_type":"","is_sso":false})"},
      {"empty namespace data", Json(NamespaceData{}), "{}"},
      {"namespace", Json(ns), R"({"namespaceName":"ns","namespaceID":"abc","projectID":7})"},
      {"empty namespace", Json(NamespaceABAC{}), "{}"},
      {"empty api key", Json(Apikey{}),
       R"({"metadata":{"id":"","createdAt":"0001-01-01T00:00:00Z"},"no_expiry":false,"expiry_ts":null,"last_used_ts":null})"},
      {"expiry row id 0", Json(row_zero), R"({"id":0})"},
      {"empty group", Json(Group{}), "{}"},
      {"empty temporary membership", Json(TemporaryGroupAccount{}), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"empty grant spec", Json(TemporaryGroupAccountSpec{}), R"({"userDetail":{}})"},
      {"empty grant list", Json(TemporaryGroupAccountList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // The resource form: status left out when absent, {} when present and empty.
  EXPECT_EQ(Json(TemporaryGroupAccountObject{}).find("\"status\""), std::string::npos);
  std::string st = Json(with_status);
  // The last 12 characters are the status key, its empty object and the brace closing the record,
  // so this also fixes status as the last key.
  EXPECT_EQ(st.substr(st.size() - 12), R"("status":{}})") << st;

  // Reading: the password key is not read, nulls make times absent, the inlined account data
  // fills from the top level, ids in their own forms.
  AccountData from_json;
  // The input includes a password to show that the key is passed over without an error and the
  // member stays empty.
  ASSERT_TRUE(from_json.UnmarshalJSON(R"({"password":"x","username":"u","last_login":null,"phoneVerfied":true})"));
  EXPECT_EQ(from_json.password, "");
  EXPECT_EQ(from_json.username, "u");
  EXPECT_TRUE(from_json.phoneVerfied);
  CurrentAccountData cur;
  ASSERT_TRUE(cur.UnmarshalJSON(R"({"name":"n","first_name":"f","is_sso":true})"));
  EXPECT_EQ(cur.accounts.name, "n");
  EXPECT_EQ(cur.accounts.firstName, "f");
  EXPECT_TRUE(cur.isSSO);
  Apikey key;
  // Set beforehand, so that the null has something to clear. Starting from an empty record would
  // pass even if null were ignored.
  key.expiryTs = record::Time::Unix(1);
  ASSERT_TRUE(key.UnmarshalJSON(R"({"expiry_ts":null,"noExpiry":true})"));
  EXPECT_FALSE(key.expiryTs);
  EXPECT_FALSE(key.noExpiry);  // the key is no_expiry
  // Keys match regardless of letter case, but the underscore must be there: NO_EXPIRY is accepted
  // where noExpiry was passed over.
  ASSERT_TRUE(key.UnmarshalJSON(R"({"NO_EXPIRY":true})"));
  EXPECT_TRUE(key.noExpiry);
  Group g;
  // Reading turns the hash text back into 42, while organizationID takes the number as it is.
  ASSERT_TRUE(g.UnmarshalJSON(fmt::format(R"({{"id":"{}","organizationID":9}})", HashId(42))));
  EXPECT_EQ(g.id, 42);
  EXPECT_EQ(g.organizationID, 9);
  // Text that is not a valid hash id fails the read.
  EXPECT_FALSE(g.UnmarshalJSON(R"({"id":"x"})"));
  // A wrong-typed value is reported after the others are read.
  GroupAccount m;
  // The bad value comes before the name, so a reader that stopped at the first error would leave
  // the name empty. Callers may therefore find a partly filled record after a failure.
  EXPECT_FALSE(m.UnmarshalJSON(R"({"active":"yes","name":"kept"})"));
  EXPECT_EQ(m.name, "kept");
  // A grant read back from its JSON is the same grant.
  TemporaryGroupAccountObject grant;
  // The grant fills one value of each delicate kind: metadata, nested lists, a double, a time, a
  // negative offset and an optional status. The final comparison covers the whole record, so a key
  // that is written but not read back shows up.
  grant.metadata.ID = "gid1";
  grant.metadata.name = "g1";
  grant.spec.userDetail.username = "u";
  grant.spec.userDetail.ssoAccountId = "sso1";
  // ge and e refer to elements inside the lists, so finish using them before appending to the same
  // list again.
  auto& ge = grant.spec.groupSpec.emplace_back();
  ge.userType = "sso";
  auto& e = ge.groupExpiry.emplace_back();
  e.groupID = "g";
  e.expiry = 2.5;
  e.startTime = record::Time::Unix(1700000000);
  e.timezoneOffsetMinutes = -60;
  grant.status.emplace().groupStatus.emplace_back().status = "active";
  TemporaryGroupAccountObject grant_back;
  ASSERT_TRUE(grant_back.UnmarshalJSON(Json(grant)));
  EXPECT_EQ(grant_back, grant);
}

TEST(IdentityForms, YamlColumnsAndSecrets) {
  // The namespace of access results prints every field under its member name in lower case.
  EXPECT_EQ(record::PrintYAML(NamespaceABAC{}), "namespacename: \"\"\nnamespaceid: \"\"\nprojectid: 0\n");
  CurrentAccountData cur;
  std::string y = record::PrintYAML(cur);
  // rfind with position 0 matches only at the start, so this is a prefix check. Unlike JSON, YAML
  // nests the account data under its own key.
  EXPECT_EQ(y.rfind("accountdata:\n  id: 0\n  name: \"\"\n", 0), 0u) << y;
  // The two leading spaces show that the key belongs to the nested account data. The next check
  // has none, which puts issso at the top level.
  EXPECT_NE(y.find("\n  phoneverfied: false\n"), std::string::npos) << y;
  EXPECT_NE(y.find("\nissso: false\n"), std::string::npos) << y;

  // Columns: only the stored rows have them; hash ids and plain ids as numbers.
  const auto row = testing::Row;
  TemporaryGroupAccount t;
  t.id = 5;
  auto trow = row(TemporaryGroupAccount::kTable, &t);
  EXPECT_EQ(trow["id"], "5");
  EXPECT_EQ(trow["organization_id"], "0");
  // Unset ids differ by column: organization_id is stored as 0, while account_id gives no value.
  EXPECT_EQ(trow["account_id"], std::nullopt);
  // count asks whether the column exists. Indexing a missing name would add an entry with no
  // value, so call count before indexing the same name.
  EXPECT_TRUE(trow.count("deleted_at"));
  TemporaryGroupAccountObject obj;
  EXPECT_TRUE(row(TemporaryGroupAccountObject::kTable, &obj).empty());
  EXPECT_TRUE(row(CurrentAccountData::kTable, &cur).empty());
  Apikey key;
  auto krow = row(Apikey::kTable, &key);
  for (const char* name : {"id", "name", "created_at", "key", "partner_id", "no_expiry", "expiry_ts"})
    EXPECT_TRUE(krow.count(name)) << name;
  // The key is a stored column but the secret is not.
  EXPECT_FALSE(krow.count("secret"));
  EXPECT_EQ(krow["partner_id"], "0");
  EXPECT_EQ(krow["organization_id"], std::nullopt);
  AccountData a;
  auto arow = row(AccountData::kTable, &a);
  // The password is a column although JSON never carries it, so the column set cannot be derived
  // from the JSON keys.
  EXPECT_TRUE(arow.count("password"));
  EXPECT_TRUE(arow.count("phone_verified"));

  // API keys, their secrets and passwords never reach the text form or a log line.
  Apikey k;
  // The key and the secret are different texts, and neither contains the other, so a leak of one
  // is not mistaken for the other.
  k.key = "key-s3cret";
  k.secret = "secret-s3cret";
  k.accountType = "user";
  ApikeyExpiryEmail notice;
  notice.key = "notice-key-s3cret";
  notice.username = "alice";
  AccountData pw;
  pw.password = "pw-s3cret";
  pw.username = "bob";
  struct Case {
    const char* what;
    // The four forms of one record. The log form is made from the record's JSON, which does
    // contain the secret, so hiding it depends on RecordText and the table passed to it.
    std::string binary, json, text, log;
    const char* secret;
    const char* shown;
  } cases[] = {
      {"api key", *k.Marshal(), Json(k), k.String(), log::detail::RecordText(Apikey::kTable, k.MarshalJSON()),
       "key-s3cret", "user"},
      {"api key secret", *k.Marshal(), Json(k), k.String(), log::detail::RecordText(Apikey::kTable, k.MarshalJSON()),
       "secret-s3cret", "user"},
      {"expiry notice", *notice.Marshal(), Json(notice), notice.String(),
       log::detail::RecordText(ApikeyExpiryEmail::kTable, notice.MarshalJSON()), "notice-key-s3cret", "alice"},
  };
  for (const auto& c : cases) {
    // The binary form and JSON must carry the secret, since they move the real data. This also
    // proves the value was set, without which the two checks for its absence would mean nothing.
    EXPECT_NE(c.binary.find(c.secret), std::string::npos) << c.what;
    EXPECT_NE(c.json.find(c.secret), std::string::npos) << c.what;
    EXPECT_EQ(c.text.find(c.secret), std::string::npos) << c.what << ": " << c.text;
    EXPECT_EQ(c.log.find(c.secret), std::string::npos) << c.what << ": " << c.log;
    // An ordinary value must still appear, so an empty text form cannot pass as a redacted one.
    EXPECT_NE(c.text.find(c.shown), std::string::npos) << c.what << ": " << c.text;
  }
  // The password is in the binary form only, never in JSON, text or logs.
  EXPECT_NE(pw.Marshal()->find("pw-s3cret"), std::string::npos);
  EXPECT_EQ(Json(pw).find("pw-s3cret"), std::string::npos);
  EXPECT_EQ(pw.String().find("pw-s3cret"), std::string::npos);
  // The username shows that the text form was really printed and only the password was held back.
  EXPECT_NE(pw.String().find("bob"), std::string::npos);
}

}  // namespace identity_records_test
}  // namespace tkctl::types::ostrel
