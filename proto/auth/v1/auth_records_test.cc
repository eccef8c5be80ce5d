// The auth service records (auth.proto) and the organization, partner and project records of
// its replies (legacy/models_auth_legacy.proto): both schema files against protoc and the name
// registry, the bytes and JSON texts the records fix, enum text forms, merge rules, error
// texts, and the credentials kept out of the text form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/auth/v1/auth.rec.h"
#include "proto/auth/v1/legacy/models_auth_legacy.rec.h"

namespace tkctl::auth::v1 {
namespace records_test {

namespace tu = record::testutil;
namespace models = legacy;
using tu::DecodedHex;
using tu::ReencodeHex;

// Checks the auth and legacy records from both sides: values built in code are written to bytes
// and JSON and compared with fixed texts, and hex input is decoded and either written again or
// expected to fail with an exact message. The schema tests walk the tables listed in kFiles and
// look the same tables up in the process-wide registry. The remaining tests build their own
// records, so they do not depend on one another or on their order. Expected hex is normalised
// through Unhex and Hex before it is compared.
template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Fills both parts of an id because the two forms differ: binary carries the number and the hash,
// JSON only the hash. Id(5, "") is therefore written as 08 05 in binary but as an empty string in
// JSON.
common::TovikID Id(int64_t id, std::string hash) {
  common::TovikID t;
  t.id = id;
  t.hash_id = std::move(hash);
  return t;
}

// One schema file with its expected totals. The path names the schema for the protoc checks, while
// registered is the shorter name under which the registry knows the file, so the two cannot be
// swapped.
struct SchemaFile {
  const record::FileTable* file;
  const char* path;
  const char* registered;
  uint16_t enums;
  uint16_t records;  // map entries included
};
// When a schema gains or loses a record or enum, the totals here must change with it. A new map
// field also raises the record total, since its entry is a message of its own.
const SchemaFile kFiles[] = {
    {&models::kFile_models_auth_legacy, "auth/v1/legacy/models_auth_legacy.proto", "legacy/models_auth_legacy.proto", 0, 4},
    {&kFile_auth, "auth/v1/auth.proto", "auth.proto", 7, 29},
};

TEST(AuthRecords, SchemaFilesAgreeWithProtoc) {
  for (const auto& f : kFiles) {
    // The totals guard the walk that follows: a record absent from the table would otherwise
    // simply not be compared.
    EXPECT_EQ(f.file->message_count, f.records) << f.path;
    EXPECT_EQ(f.file->enum_count, f.enums) << f.path;
    tu::ExpectEveryRecordAgreesWithProtoc(tu::FileRecords(*f.file), f.path, 4);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.registered);
  }
}

// True when R has a callable static XXX_MessageName. It is used negated in a static_assert, so a
// record that gains this function breaks the build and not just a test run.
template <class R>
concept HasMessageName = requires { R::XXX_MessageName(); };

// The name table only, records at their indexes, enums before the messages; the models file
// registers before auth.proto; no record answers its full name.
TEST(AuthRecords, RegisteredInTheNameTableOnly) {
  for (const auto& file : kFiles) {
    const record::FileTable& f = *file.file;
    EXPECT_EQ(record::FindFile(file.registered, record::Registry::kNameTable), &f);
    EXPECT_EQ(record::FindFile(file.registered, record::Registry::kDescriptor), nullptr);
    // Counts top-level records only, so it falls behind m after each map entry. If messages[1]
    // were a map entry, messages[2] would still have to sit at schema index 1.
    int32_t index = 0;
    for (uint16_t m = 0; m < f.message_count; ++m) {
      const record::MessageTable* t = f.messages[m];
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
      // A map entry is nested in its parent and takes no top-level index, so it is skipped after
      // the two registry checks, which do apply to it.
      if (t->flags & record::kMapEntry) continue;
      ASSERT_EQ(t->path_len, 1);
      EXPECT_EQ(t->path()[0], index++) << t->full_name();
    }
  }
  // The order matters: position i in this list must equal the enum's index in the schema file. The
  // registered names use the schema package, which differs from the C++ namespace.
  const char* enums[] = {"AuthType",      "ClientType",         "SessionStatus", "APIKeyStatus",
                         "RequestStatus", "OrganizationStatus", "PartnerStatus"};
  for (int i = 0; i < 7; ++i) {
    const auto* e = record::FindEnum(std::string("qorm.auth.v1.") + enums[i]);
    ASSERT_NE(e, nullptr) << enums[i];
    ASSERT_EQ(e->path_len, 1);
    EXPECT_EQ(e->path[0], i);
  }
  // Map entries are found under their parent's name, so they are registered although no C++ type
  // is named for them here.
  EXPECT_NE(record::FindMessage("qorm.auth.v1.SessionData.ResourceUrlsEntry"), nullptr);
  EXPECT_NE(record::FindMessage("qorm.auth.v1.SessionData.IsReadonlyOrgAdminEntry"), nullptr);
  // Two records share the short name ProjectData. The package part of the full name has to keep
  // them apart, each leading to its own table.
  EXPECT_EQ(record::FindMessage("qorm.models.auth.ProjectData"), &models::ProjectData::kTable);
  EXPECT_EQ(record::FindMessage("qorm.auth.v1.ProjectData"), &ProjectData::kTable);
  auto files = record::Files();
  // Gives a file's position in registration order. A file that is not found yields the list's
  // size, so a missing models file fails the comparison below.
  auto at = [&](const record::FileTable* f) { return std::find(files.begin(), files.end(), f) - files.begin(); };
  EXPECT_LT(at(&models::kFile_models_auth_legacy), at(&kFile_auth));
  static_assert(!HasMessageName<SessionData> && !HasMessageName<models::PartnerData>);
  // Spot checks with literal numbers: index 24 is the 25th top-level message, and index 3 is the
  // last of the four legacy records.
  EXPECT_EQ(GetPartnerSyntheticPartnersListResponse::kTable.path()[0], 24);
  EXPECT_EQ(models::OrganizationData::kTable.path()[0], 3);
}

// A value with a name prints that name; one without prints its decimal number, sign included.
// Numbers outside the enum must stay printable because the decoder keeps them, as the status 2
// case further down shows.
TEST(AuthRecords, EnumTextForms) {
  EXPECT_EQ(String(AuthType::APIKey), "APIKey");
  EXPECT_EQ(String(static_cast<AuthType>(7)), "7");
  EXPECT_EQ(String(static_cast<AuthType>(-1)), "-1");
  EXPECT_EQ(String(ClientType::CLI), "CLI");
  EXPECT_EQ(String(SessionStatus::SessionExists), "SessionExists");
  EXPECT_EQ(String(static_cast<SessionStatus>(2)), "2");
  EXPECT_EQ(String(RequestStatus::RequestMethodOrURLNotAllowed), "RequestMethodOrURLNotAllowed");
  EXPECT_EQ(String(OrganizationStatus::OrgNotFound), "OrgNotFound");
  EXPECT_EQ(String(PartnerStatus::PartnerFound), "PartnerFound");
  EXPECT_EQ(String(static_cast<PartnerStatus>(-1)), "-1");
}

// Each value built here isolates one encoding rule, and the table below pairs it with its exact
// bytes and JSON. Fields are written in field-number order, and default scalars are left out,
// while a sub-record that is present is written even when empty.
TEST(AuthRecords, BytesAndJsonTheRecordsFix) {
  SessionData three;
  // These fields have numbers 14, 17 and 22. The first tag fits one byte (14 * 8 = 112, 70 hex);
  // the others need two, as 17 * 8 = 136 gives 88 01.
  three.auth_type = AuthType::APIKey;
  three.client_type = ClientType::CLI;
  three.is_default_org = true;
  SessionData org_admin;
  // Inside a map entry, key and value are written even when both are defaults: the entry is 0a 00
  // 10 00, four bytes, and not empty.
  org_admin.is_org_admin[""] = false;
  SessionData null_url, empty_url, get_url;
  // A null map value and an empty one must stay distinct. Null leaves the value field out of the
  // entry (5a 03 0a 01 61) and prints null in JSON; an empty record adds 12 00.
  null_url.resource_urls["a"] = {};
  empty_url.resource_urls["a"] = ResourceURLMethods{};
  ResourceURLMethods get;
  get.methods = {"GET"};
  get_url.resource_urls["a"] = get;
  SessionData one_ns, empty_project, minus_auth;
  // One empty element still counts as an element: it is written as a tag with length 0. In JSON an
  // empty namespaces list is not omitted but printed as null, and this one becomes [{}].
  one_ns.namespaces.resize(1);
  empty_project.project = ProjectData{};
  // A negative enum is sign-extended to 64 bits before it is written, so -1 takes ten bytes: nine
  // ff and a final 01.
  minus_auth.auth_type = static_cast<AuthType>(-1);
  ProjectData one_role, all;
  one_role.list.resize(1);
  all.all = true;
  ProjectRole role;
  role.project_id = "p";
  role.role = "r";

  GetSessionRequest abc;
  abc.session_id = "abc";
  GetSessionResponse exists, with_data, minus;
  exists.status = SessionStatus::SessionExists;
  with_data.data = SessionData{};
  minus.status = static_cast<SessionStatus>(-1);
  GetAPIKeyResponse key_data;
  key_data.data = SessionData{};
  AuthError one, minus_one, smallest, detail;
  // status_code uses zigzag encoding, unlike the enums and retry_orch_attempts: 1 becomes 2, -1
  // becomes 1, and INT32_MIN becomes 4294967295, which is ff ff ff ff 0f. Changing the field's
  // kind would break these bytes without changing the JSON.
  one.status_code = 1;
  minus_one.status_code = -1;
  smallest.status_code = INT32_MIN;
  detail.details.resize(1);
  IsRequestAllowedRequest groups;
  // The empty string at the front must survive, since dropping it would shift the position of the
  // groups after it.
  groups.impersonate_group = {"", "x"};

  GetOrganizationByNameRequest org_name;
  // The two by-name requests look alike but number the field differently: the organization name is
  // field 2 (12), the partner name field 1 (0a).
  org_name.name = "abc";
  GetPartnerByNameRequest partner_name;
  partner_name.name = "abc";
  GetOrganizationResponse not_found;
  not_found.status = OrganizationStatus::OrgNotFound;
  not_found.reason = "abc";
  GetDefaultProjectByOrganizationRequest org5, empty_ids;
  // org5 has a number and no hash, empty_ids has neither. JSON shows an empty string for both, so
  // only the bytes tell them apart: 0a 02 08 05 against 0a 00.
  org5.org_id = Id(5, "");
  empty_ids.org_id = common::TovikID{};
  empty_ids.partner_id = common::TovikID{};
  GetPartnerSyntheticPartnersListResponse synthetic;
  // The first id takes seven bytes, 08 07 for the number and 12 03 61 62 63 for the hash. The
  // empty second id still produces 0a 00 and an empty JSON string, so the list keeps its length.
  synthetic.partner_ids = {Id(7, "abc"), common::TovikID{}};
  synthetic.status = PartnerStatus::PartnerNotFound;
  GetOrganizationResponse status_minus;
  status_minus.status = static_cast<OrganizationStatus>(-1);
  GetOrganizationPrivateStatusResponse is_private;
  is_private.is_private = true;
  GetPartnerResponse partner_found;
  partner_found.data = models::PartnerData{};
  // The data must be set before this line, as mutable_get hands out the record already held. The
  // number 0 is a default and is left out, so the id consists of its hash alone.
  partner_found.data.mutable_get()->id = Id(0, "abc");

  models::PartnerData empty_settings, partner3;
  empty_settings.settings = models::PartnerSettings{};
  partner3.settings = models::PartnerSettings{};
  partner3.settings.mutable_get()->retry_orch_attempts = 3;
  models::ProjectData empty_id;
  empty_id.id = common::TovikID{};
  models::OrganizationData switches, named;
  switches.is_private = true;
  switches.default_blueprints_enabled = true;
  named.name = "o";
  models::PartnerSettings retry_minus;
  // A plain varint field, so -1 needs ten bytes here, while the zigzag status_code above needs one
  // for the same value.
  retry_minus.retry_orch_attempts = -1;

  const std::string ff9 = "ff ff ff ff ff ff ff ff ff";
  struct Case {
    const char* name;
    std::string hex;
    std::string json;
    // Written with spaces for reading; an empty text means that the record produces no bytes at
    // all.
    std::string want_hex;
    const char* want_json;  // null: not compared here
  } cases[] = {
      // Session records.
      {"empty session", tu::MarshalHex(SessionData{}), Json(SessionData{}), "", R"({"namespaces":null})"},
      {"three fields", tu::MarshalHex(three), Json(three), "70 02 88 01 02 b0 01 01",
       R"({"auth_type":2,"client_type":2,"namespaces":null,"is_default_org":true})"},
      {"org admin", tu::MarshalHex(org_admin), Json(org_admin), "82 01 04 0a 00 10 00",
       R"({"is_org_admin":{"":false},"namespaces":null})"},
      {"null url", tu::MarshalHex(null_url), Json(null_url), "5a 03 0a 01 61", R"({"resource_urls":{"a":null},"namespaces":null})"},
      {"empty url", tu::MarshalHex(empty_url), Json(empty_url), "5a 05 0a 01 61 12 00", nullptr},
      {"GET url", tu::MarshalHex(get_url), Json(get_url), "5a 0a 0a 01 61 12 05 0a 03 47 45 54",
       R"({"resource_urls":{"a":{"methods":["GET"]}},"namespaces":null})"},
      {"one namespace", tu::MarshalHex(one_ns), Json(one_ns), "9a 01 00", R"({"namespaces":[{}]})"},
      {"empty project", tu::MarshalHex(empty_project), Json(empty_project), "a2 01 00",
       R"({"namespaces":null,"project":{"list":null}})"},
      {"auth type -1", tu::MarshalHex(minus_auth), Json(minus_auth), "70 " + ff9 + " 01", nullptr},
      {"empty project data", tu::MarshalHex(ProjectData{}), Json(ProjectData{}), "", R"({"list":null})"},
      {"one empty role", tu::MarshalHex(one_role), Json(one_role), "12 00", R"({"list":[{}]})"},
      {"all projects", tu::MarshalHex(all), Json(all), "08 01", R"({"all":true,"list":null})"},
      {"project role", tu::MarshalHex(role), Json(role), "0a 01 70 1a 01 72", R"({"project_id":"p","role":"r"})"},
      // Sessions, API keys, request checks, errors.
      {"session id", tu::MarshalHex(abc), Json(abc), "0a 03 61 62 63", R"({"session_id":"abc"})"},
      {"exists", tu::MarshalHex(exists), Json(exists), "08 01", R"({"status":1})"},
      {"not found", tu::MarshalHex(GetSessionResponse{}), Json(GetSessionResponse{}), "", "{}"},
      {"empty data", tu::MarshalHex(with_data), Json(with_data), "1a 00", R"({"data":{"namespaces":null}})"},
      {"status -1", tu::MarshalHex(minus), Json(minus), "08 " + ff9 + " 01", R"({"status":-1})"},
      {"key data", tu::MarshalHex(key_data), Json(key_data), "22 00", nullptr},
      {"allowed", tu::MarshalHex(IsRequestAllowedResponse{}), Json(IsRequestAllowedResponse{}), "", "{}"},
      {"code 1", tu::MarshalHex(one), Json(one), "08 02", R"({"status_code":1})"},
      {"code -1", tu::MarshalHex(minus_one), Json(minus_one), "08 01", nullptr},
      {"smallest code", tu::MarshalHex(smallest), Json(smallest), "08 ff ff ff ff 0f", nullptr},
      {"code 0", tu::MarshalHex(AuthError{}), Json(AuthError{}), "", "{}"},
      {"one detail", tu::MarshalHex(detail), Json(detail), "12 00", R"({"details":[{}]})"},
      {"groups", tu::MarshalHex(groups), Json(groups), "32 00 32 01 78", R"({"impersonate_group":["","x"]})"},
      // Look-ups.
      {"organization by name", tu::MarshalHex(org_name), Json(org_name), "12 03 61 62 63", R"({"name":"abc"})"},
      {"partner by name", tu::MarshalHex(partner_name), Json(partner_name), "0a 03 61 62 63", R"({"name":"abc"})"},
      {"organization not found", tu::MarshalHex(not_found), Json(not_found), "10 01 1a 03 61 62 63",
       R"({"status":1,"reason":"abc"})"},
      {"found", tu::MarshalHex(GetOrganizationResponse{}), Json(GetOrganizationResponse{}), "", "{}"},
      {"org id 5", tu::MarshalHex(org5), Json(org5), "0a 02 08 05", R"({"org_id":""})"},
      {"present empty ids", tu::MarshalHex(empty_ids), Json(empty_ids), "0a 00 12 00", R"({"org_id":"","partner_id":""})"},
      {"synthetic partners", tu::MarshalHex(synthetic), Json(synthetic), "0a 07 08 07 12 03 61 62 63 0a 00 10 01",
       R"({"partner_ids":["abc",""],"status":1})"},
      {"organization status -1", tu::MarshalHex(status_minus), Json(status_minus), "10 " + ff9 + " 01", nullptr},
      {"private", tu::MarshalHex(is_private), Json(is_private), "08 01", R"({"is_private":true})"},
      {"partner found", tu::MarshalHex(partner_found), Json(partner_found), "0a 07 0a 05 12 03 61 62 63",
       R"({"data":{"id":"abc"}})"},
      // Organization, partner and project records.
      {"empty settings", tu::MarshalHex(empty_settings), Json(empty_settings), "42 00", R"({"settings":{}})"},
      {"settings", tu::MarshalHex(partner3), Json(partner3), "42 02 08 03", R"({"settings":{"retry_orch_attempts":3}})"},
      {"empty project id", tu::MarshalHex(empty_id), Json(empty_id), "0a 00", R"({"id":""})"},
      {"switches", tu::MarshalHex(switches), Json(switches), "68 01 70 01",
       R"({"is_private":true,"default_blueprints_enabled":true})"},
      {"named", tu::MarshalHex(named), Json(named), "12 01 6f", R"({"name":"o"})"},
      {"retry -1", tu::MarshalHex(retry_minus), Json(retry_minus), "08 " + ff9 + " 01", R"({"retry_orch_attempts":-1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unhex and Hex bring the expected text into the layout that MarshalHex produces, so spacing
    // in the table cannot cause a mismatch.
    EXPECT_EQ(c.hex, tu::Hex(tu::Unhex(c.want_hex)));
    // Cases without a JSON text still have their bytes compared, and Json has already reported a
    // failure to write.
    if (c.want_json) {
      EXPECT_EQ(c.json, c.want_json);
    }
  }
  GetSessionRequest long_id;
  // 200 is above 127, so the length takes two varint bytes, c8 01. The size is 1 for the tag, 2
  // for the length and 200 for the text, 203 in all.
  long_id.session_id.assign(200, 'x');
  EXPECT_EQ(long_id.Size(), 203u);
  EXPECT_EQ(tu::MarshalHex(long_id).substr(0, 8), "0a c8 01");
}

// Decodes each input and writes it again, so the result shows what the decoder kept. A repeated
// occurrence of a single sub-record merges into the first: 08 01 and then 12 00 for project give
// 08 01 12 00. Occurrences of a list field append instead, and a later string replaces an earlier
// one.
TEST(AuthRecords, DecodingMergesAndSkips) {
  // Map entries follow rules of their own. A missing key or value is filled with its default and
  // written out, so a flag entry grows from 3 to 5 bytes. Of two entries with the same key the
  // later wins, and a second value within one entry replaces the first without merging, so the
  // method x is gone and only yz remains.
  struct Case {
    const char* name;
    // Input is normalised on the way through: unknown fields and whole groups vanish, a bool of 2
    // comes back as 1, and an enum keeps its low 32 bits, so 2^32 + 1 (81 80 80 80 10) returns as
    // 1.
    std::string got;
    const char* want;
  } cases[] = {
      {"null url back", ReencodeHex<SessionData>("5a 03 0a 01 61"), "5a 03 0a 01 61"},
      {"empty url back", ReencodeHex<SessionData>("5a 05 0a 01 61 12 00"), "5a 05 0a 01 61 12 00"},
      {"GET url back", ReencodeHex<SessionData>("5a 0a 0a 01 61 12 05 0a 03 47 45 54"), "5a 0a 0a 01 61 12 05 0a 03 47 45 54"},
      {"namespace back", ReencodeHex<SessionData>("9a 01 00"), "9a 01 00"},
      {"project back", ReencodeHex<SessionData>("a2 01 00"), "a2 01 00"},
      {"two projects merge", ReencodeHex<SessionData>("a2 01 02 08 01 a2 01 02 12 00"), "a2 01 04 08 01 12 00"},
      {"flag entry without value", ReencodeHex<SessionData>("82 01 03 0a 01 61"), "82 01 05 0a 01 61 10 00"},
      {"url entry without key", ReencodeHex<SessionData>("5a 02 12 00"), "5a 04 0a 00 12 00"},
      // A second value in one entry replaces the first.
      {"url entry of two values", ReencodeHex<SessionData>("5a 0e 0a 01 61 12 03 0a 01 78 12 04 0a 02 79 7a"),
       "5a 09 0a 01 61 12 04 0a 02 79 7a"},
      {"later entry wins", ReencodeHex<SessionData>("82 01 05 0a 01 61 10 01 82 01 05 0a 01 61 10 00"),
       "82 01 05 0a 01 61 10 00"},
      {"auth type -1 back", ReencodeHex<SessionData>("70 ff ff ff ff ff ff ff ff ff 01"), "70 ff ff ff ff ff ff ff ff ff 01"},
      {"role field 2 dropped", ReencodeHex<ProjectRole>("12 01 78"), ""},
      {"session field 23 dropped", ReencodeHex<SessionData>("b8 01 01"), ""},
      {"present data back", ReencodeHex<GetSessionResponse>("1a 00"), "1a 00"},
      {"two data merge", ReencodeHex<GetSessionResponse>("1a 03 0a 01 61 12 02 72 31 1a 03 1a 01 70 12 02 72 32"),
       "12 02 72 32 1a 06 0a 01 61 1a 01 70"},
      {"status 2^32 + 1", ReencodeHex<GetSessionResponse>("08 81 80 80 80 10"), "08 01"},
      {"status 2", ReencodeHex<GetSessionResponse>("08 02"), "08 02"},
      {"one empty detail", ReencodeHex<AuthError>("12 00"), "12 00"},
      {"groups back", ReencodeHex<IsRequestAllowedRequest>("32 00 32 01 78"), "32 00 32 01 78"},
      {"field 9 varint dropped", ReencodeHex<IsRequestAllowedRequest>("48 05"), ""},
      {"field 9 group dropped", ReencodeHex<IsRequestAllowedRequest>("4b 08 01 4c"), ""},
      {"ids merge", ReencodeHex<GetOrganizationByIDRequest>("0a 02 08 05 0a 03 12 01 61"), "0a 05 08 05 12 01 61"},
      {"ids append", ReencodeHex<GetProjectListByIDRequest>("0a 02 08 05 0a 03 12 01 61"), "0a 02 08 05 0a 03 12 01 61"},
      {"present empty id", ReencodeHex<GetDefaultProjectByOrganizationRequest>("12 00"), "12 00"},
      {"organization name under 1", ReencodeHex<GetOrganizationByNameRequest>("0a 03 61 62 63"), ""},
      {"partner name under 2", ReencodeHex<GetPartnerByNameRequest>("12 03 61 62 63"), ""},
      {"org status 2^32 + 1", ReencodeHex<GetOrganizationResponse>("10 81 80 80 80 10"), "10 01"},
      {"private 2", ReencodeHex<GetOrganizationPrivateStatusResponse>("08 02"), "08 01"},
      {"field 4 dropped", ReencodeHex<GetPartnerResponse>("20 01"), ""},
      {"empty settings back", ReencodeHex<models::PartnerData>("42 00"), "42 00"},
      {"bool 2", ReencodeHex<models::PartnerSettings>("18 02"), "18 01"},
      {"gap fields dropped", ReencodeHex<models::PartnerData>("18 01 3a 00 68 01 12 01 70"), "12 01 70"},
      {"settings merge", ReencodeHex<models::PartnerData>("42 02 08 03 42 02 10 0a"), "42 04 08 03 10 0a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, tu::Hex(tu::Unhex(c.want)));
  }
  // Looks at the decoded field itself, because equal bytes after writing do not show which value
  // the record held in between.
  EXPECT_EQ(DecodedHex<GetSessionResponse>("08 02").status, static_cast<SessionStatus>(2));
  EXPECT_EQ(DecodedHex<GetSessionResponse>("08 ff ff ff ff ff ff ff ff ff 01").status, static_cast<SessionStatus>(-1));
  auto s = DecodedHex<SessionData>("");
  EXPECT_FALSE(s.project);
  EXPECT_TRUE(s.resource_urls.empty() && s.namespaces.empty());
  // RequestAllowed is the zero value, which is also why a default IsRequestAllowedResponse writes
  // no bytes.
  EXPECT_EQ(DecodedHex<IsRequestAllowedResponse>("").status, RequestStatus::RequestAllowed);
  auto ids = DecodedHex<GetProjectListByIDRequest>("0a 02 08 05 0a 03 12 01 61").id;
  // The same bytes that merge into one id for GetOrganizationByIDRequest give two elements here,
  // the first with only a number and the second with only a hash. The size is asserted first
  // because the next lines index the list.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].id, 5);
  EXPECT_EQ(ids[1].hash_id, "a");
  models::PartnerData p;
  // The id announces five bytes and only one follows, so decoding stops before an id is attached
  // to the record.
  EXPECT_FALSE(p.Unmarshal(tu::Unhex("0a 05 08")));
  EXPECT_FALSE(p.id);  // a failed id leaves a null id null
}

// The texts are compared in full, so their wording is part of the contract. Field names appear in
// the form IsSuperAdmin and not as the schema spells them, and an error inside a nested record
// names that record: a zero tag within namespaces reports NamespaceData.
TEST(AuthRecords, DecoderErrorTexts) {
  // Nine bytes that all continue, leaving the tenth to decide. Ending in 01 the length reads as -1
  // and is refused as negative; ending in ff the varint never closes within ten bytes and is an
  // integer overflow.
  const std::string ff9 = "ff ff ff ff ff ff ff ff ff";
  struct Case {
    // The order of checks shows in the short inputs. A lone 08 for an id field is also cut off
    // before its value, yet the wrong wire type is reported, since the type is checked before
    // anything more is read.
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<SessionData>("42 00"), "proto: wrong wireType = 2 for field IsSuperAdmin"},
      {tu::UnmarshalError<SessionData>("0c"), "proto: SessionData: wiretype end group for non-group"},
      {tu::UnmarshalError<SessionData>("00"), "proto: SessionData: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<SessionData>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<SessionData>("a8 01 00"), "proto: wrong wireType = 0 for field IsReadonlyOrgAdmin"},
      {tu::UnmarshalError<SessionData>("9a 01 02 00 00"), "proto: NamespaceData: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<SessionData>("82 01 03 0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<ProjectData>("10 00"), "proto: wrong wireType = 0 for field List"},
      {tu::UnmarshalError<ResourceURLMethods>("0c"), "proto: ResourceURLMethods: wiretype end group for non-group"},
      {tu::UnmarshalError<GetSessionRequest>("00"), "proto: GetSessionRequest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<GetSessionRequest>("02"), "proto: GetSessionRequest: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<GetSessionRequest>("08 01"), "proto: wrong wireType = 0 for field SessionId"},
      {tu::UnmarshalError<GetSessionRequest>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<GetSessionRequest>("0a " + ff9 + " 01"), "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<GetSessionRequest>("0a " + ff9 + " ff"), "proto: integer overflow"},
      {tu::UnmarshalError<AuthError>("0a 00"), "proto: wrong wireType = 2 for field StatusCode"},
      {tu::UnmarshalError<AuthError>("0c"), "proto: AuthError: wiretype end group for non-group"},
      {tu::UnmarshalError<AuthError>("12 02 08 00"), "proto: wrong wireType = 0 for field ErrorCode"},
      {tu::UnmarshalError<IsRequestAllowedRequest>("4f"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<IsRequestAllowedResponse>("1a 00 18 00"), "proto: wrong wireType = 0 for field SessionData"},
      {tu::UnmarshalError<GetAPIKeyResponse>("18 00"), "proto: wrong wireType = 0 for field Secret"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("08"), "proto: wrong wireType = 0 for field Id"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("0c"),
       "proto: GetOrganizationByIDRequest: wiretype end group for non-group"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("00"), "proto: GetOrganizationByIDRequest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("0a 05 08"), "unexpected EOF"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("0a " + ff9 + " 01"), "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<GetOrganizationByIDRequest>("0a 02 10 00"), "proto: wrong wireType = 0 for field HashId"},
      {tu::UnmarshalError<GetPartnerSyntheticPartnersListResponse>("12 00"), "proto: wrong wireType = 2 for field Status"},
      {tu::UnmarshalError<GetOrganizationPrivateStatusResponse>("0a 00"), "proto: wrong wireType = 2 for field IsPrivate"},
      {tu::UnmarshalError<models::PartnerData>("10 00"), "proto: wrong wireType = 0 for field Name"},
      {tu::UnmarshalError<models::PartnerData>("42 02 12 00"), "proto: wrong wireType = 2 for field MaxRetryMinutes"},
      {tu::UnmarshalError<models::OrganizationData>("0c"), "proto: OrganizationData: wiretype end group for non-group"},
      {tu::UnmarshalError<models::OrganizationData>("6a 00"), "proto: wrong wireType = 2 for field IsPrivate"},
      {tu::UnmarshalError<models::ProjectData>("00"), "proto: ProjectData: illegal tag 0 (wire type 0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Session ids, API keys and API-key secrets stay in the binary and JSON forms but never appear
// in the text form; a missing record prints "<nil>".
TEST(AuthRecords, CredentialsStayOutOfTheTextForm) {
  GetSessionRequest session;
  // The credential values in this test share the marker s3cr3t, so one search over the four texts
  // finds a leak from any of them.
  session.session_id = "sess-s3cr3t";
  GetAPIKeyRequest key;
  key.api_key = "key-s3cr3t";
  GetAPIKeyResponse reply;
  reply.secret = "secret-s3cr3t";
  reply.reason = "found";
  IsRequestAllowedRequest check;
  check.rsid = "rsid-s3cr3t";
  check.api_key = "key-s3cr3t";
  check.url = "/v1/x";
  const std::string texts[] = {session.String(), key.String(), reply.String(), check.String()};
  for (const auto& t : texts) EXPECT_EQ(t.find("s3cr3t"), std::string::npos) << t;
  // The harmless fields must still be printed; without these two checks an empty text form would
  // pass the test.
  EXPECT_NE(reply.String().find("found"), std::string::npos);
  EXPECT_NE(check.String().find("/v1/x"), std::string::npos);
  EXPECT_NE(Json(session).find("sess-s3cr3t"), std::string::npos);
  EXPECT_NE(Json(reply).find("secret-s3cr3t"), std::string::npos);
  // The output is hex, so the credential is turned into hex as well before it is searched for.
  EXPECT_NE(tu::MarshalHex(check).find(tu::Hex("rsid-s3cr3t")), std::string::npos);
  // The cast gives the null pointer a record type, which String needs to choose its overload.
  EXPECT_EQ(record::String(static_cast<const SessionData*>(nullptr)), "<nil>");
  EXPECT_EQ(record::String(static_cast<const models::PartnerData*>(nullptr)), "<nil>");
}

TEST(AuthRecords, JsonReading) {
  GetOrganizationByIDRequest r;
  // Reading is stricter than writing: an id without a hash is written as an empty string, but an
  // empty string is refused here, so such an id does not survive a trip through JSON.
  auto bad = r.UnmarshalJSON(R"({"id":""})");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().Text(), "invalid id");
  SessionData s;
  ASSERT_TRUE(s.UnmarshalJSON(R"({"resource_urls":{"/x":{"methods":["GET"]},"/y":null},"project":{"all":true}})"));
  // The size is checked before any indexing, because indexing the map adds a missing key with a
  // null value, and a lost "/y" would then look correct.
  ASSERT_EQ(s.resource_urls.size(), 2u);
  // A JSON null keeps its key and leaves the value null, matching the null url case of the writer.
  EXPECT_FALSE(s.resource_urls["/y"]);
  EXPECT_EQ(s.resource_urls["/x"]->methods, (std::vector<std::string>{"GET"}));
  // An assertion and not an expectation, since the next line reads through the pointer.
  ASSERT_TRUE(s.project);
  EXPECT_TRUE(s.project->all);
  models::PartnerData p;
  ASSERT_TRUE(p.UnmarshalJSON(R"({"name":"p","settings":{"max_retry_minutes":10},"is_synthetic_partner_enabled":true})"));
  // The record starts without settings, so this also shows that the reader creates the nested
  // record before filling it.
  EXPECT_EQ(p.settings->max_retry_minutes, 10);
  EXPECT_TRUE(p.is_synthetic_partner_enabled);
}

}  // namespace records_test
}  // namespace tkctl::auth::v1
