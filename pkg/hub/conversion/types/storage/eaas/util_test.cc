// The shared conversions of the environment-manager package: metadata both ways (the reserved
// keys filtered on a copy), enumerations by name, user metadata, files, environment variables,
// variables, sharing, the common status and the utility kind's convertor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/eaas/types/v1/entityoverrides.rec.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"

namespace tkctl::hub::storage::eaas {
namespace util_test {

using testing::FromJson;

// Sets both parts as given, without normalising, so tests can build times whose nanoseconds exceed
// a second.
record::Timestamp Ts(int64_t s, int32_t n) {
  record::Timestamp t;
  t.seconds = s;
  t.nanos = n;
  return t;
}

// The hub record is filled with old values before the call, because the function writes into an
// existing record: the test has to tell fields that are overwritten from fields that are left.
TEST(EaasMetadata, StoredToHubFieldByField) {
  auto s = FromJson<cv1::Metadata>(R"({"name":"n","displayName":"N","id":"id1","description":"d",
      "projectId":"p1","project":"proj","labels":{"a":"b"},"partnerId":"x","organizationId":"y",
      "modifiedAt":"2024-01-02T03:04:05.5Z",
      "createdBy":{"id":"u1","isSSOUser":true,"username":"ann","isPartnerAdmin":true},
      "modifiedBy":{"id":"u2","username":"bob"}})");
  s.createdAt = Ts(10, 1'500'000'000);  // not normalised as stored
  const cv1::Metadata before = s;

  commonpb::Metadata h;
  // The stored record also has a project ("proj"), so finding "kept" afterwards proves that it is
  // skipped, not merely absent.
  h.project = "kept";
  h.workspace = "w";
  h.createdBy = commonpb::UserMeta{"old", false, "old"};
  toHubMetadata(s, h, Users::kLeft);
  EXPECT_EQ(s, before);
  EXPECT_EQ(h.name, "n");
  EXPECT_EQ(h.displayName, "N");
  EXPECT_EQ(h.id, "id1");
  EXPECT_EQ(h.description, "d");
  EXPECT_EQ(h.projectID, "p1");
  EXPECT_EQ(h.labels, s.labels);
  EXPECT_TRUE(h.annotations.empty());
  EXPECT_EQ(h.project, "kept");  // not written
  EXPECT_EQ(h.workspace, "w");
  // The modification time is copied as it stands; the creation time is the one that gets
  // normalised.
  EXPECT_EQ(*h.modifiedAt, *s.modifiedAt);
  ASSERT_TRUE(h.createdAt);
  // 10 s plus 1,500,000,000 ns is 11.5 s: one whole second moves over and 500,000,000 ns remain.
  EXPECT_EQ(h.createdAt->seconds, 11);  // time normalised
  EXPECT_EQ(h.createdAt->nanos, 500'000'000);
  EXPECT_EQ(h.createdBy->id, "old");  // users left

  // With users: a new record of the three common fields, absent for an absent one.
  toHubMetadata(s, h, Users::kWritten);
  // The stored user is also a partner admin, but the hub's common user record has no field for
  // that, so the flag is dropped.
  EXPECT_EQ(*h.createdBy, (commonpb::UserMeta{"u1", true, "ann"}));
  EXPECT_EQ(*h.modifiedBy, (commonpb::UserMeta{"u2", false, "bob"}));
  // The hub record still holds the values of the previous call, so this shows what an absent
  // source does to each: the user and the modification time are cleared, the creation time
  // survives.
  s.createdBy.reset();
  s.modifiedAt.reset();
  s.createdAt.reset();
  toHubMetadata(s, h, Users::kWritten);
  EXPECT_FALSE(h.createdBy);
  EXPECT_FALSE(h.modifiedAt);  // absent stays absent
  ASSERT_TRUE(h.createdAt);    // an absent creation time leaves the hub one
  EXPECT_EQ(h.createdAt->seconds, 11);
}

TEST(EaasMetadata, HubToStoredFiltersReservedKeysOnACopy) {
  // The label keys probe the edges of the filter. The reserved prefix counts only at the start of
  // a key and in its exact letter case, and it needs no slash after it. The lineage key is exempt
  // by its full name, so the same key with a 2 appended is dropped.
  commonpb::Metadata h = HubMetadata("n", "d",
                                     {{"corvane/lineage", "1"}, {"corvane/name", "2"}, {"corvanex", "3"},
                                      {"xcorvane", "4"}, {"a/corvane", "5"}, {"Corvane/x", "6"},
                                      {"corvane/lineage2", "7"}},
                                     {{"corvane/description", "d"}, {"k", "v"}}, "p1");
  h.displayName = "N";
  h.id = "id1";
  h.project = "proj";
  h.createdAt = Ts(5, 0);
  h.createdBy = commonpb::UserMeta{"u1", false, "ann"};
  const commonpb::Metadata before = h;
  cv1::Metadata s = toSpokeMetadata(h);
  EXPECT_EQ(h, before);  // the caller's maps keep every key
  EXPECT_EQ(s.labels, (std::map<std::string, std::string>{
                          {"corvane/lineage", "1"}, {"xcorvane", "4"}, {"a/corvane", "5"}, {"Corvane/x", "6"}}));
  // The reserved description key is dropped from the annotations too, while the description field
  // itself is still carried.
  EXPECT_EQ(s.annotations, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(s.name, "n");
  EXPECT_EQ(s.displayName, "N");
  EXPECT_EQ(s.project, "proj");
  EXPECT_EQ(s.projectId, "p1");
  EXPECT_EQ(s.description, "d");
  // Nothing else is written: the id passes only towards the hub.
  EXPECT_EQ(s.id, "");
  // Both were set on the hub record, so their absence here shows that they are not passed on.
  EXPECT_FALSE(s.createdAt);
  EXPECT_FALSE(s.createdBy);
}

// Every value of each enumeration of the shared conversions reads back by its text form, in
// any letter case; a miss gives 0; an undeclared number gives its digits.
TEST(EaasEnumerations, ByNameBothWays) {
  // All the enumerations go through one loop, since ByName takes the names from the table it is
  // given.
  const record::EnumTable* tables[] = {&cv1::UserMetaOverrideType_table, &cv1::FileOverrideType_table,
                                       &cv1::EnvVarOverrideType_table, &cv1::VariableOverrideType_table,
                                       &cv1::VariableValueType_table};
  for (const auto* t : tables) {
    SCOPED_TRACE(t->full_name);
    for (uint16_t i = 0; i < t->value_count; ++i) {
      int32_t v = t->values[i].number;
      // VariableValueType merely carries the number here, whichever table is under test; its being
      // an enumeration makes ByName choose the direction from number to text.
      cv1::VariableValueType e = static_cast<cv1::VariableValueType>(v);
      std::string text;
      ByName(*t, e, text);
      std::string upper;
      // The cast to unsigned char is needed because toupper is undefined for negative char values.
      for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      cv1::VariableValueType back{};
      ByName(*t, upper, back);
      EXPECT_EQ(static_cast<int32_t>(back), v) << text;
    }
  }
  // Each row gives the hub text, the stored number and the text read back. The full enumerator
  // name and the digits "9" both miss: the match is on the short text form, and digits are not
  // parsed as a number.
  struct Case {
    const char* hub;
    int32_t stored;
    const char* back;
  } cases[] = {{"json", 2, "json"}, {"JSON", 2, "json"}, {"Yaml", 5, "yaml"}, {"toml", 0, "unspecified"},
               {"", 0, "unspecified"}, {"VARIABLE_VALUE_TYPE_JSON", 0, "unspecified"}, {"9", 0, "unspecified"}};
  for (const auto& c : cases) {
    eaaspb::Variable h;
    h.valueType = c.hub;
    cv1::Variable s = toSpokeVariable(h);
    EXPECT_EQ(static_cast<int32_t>(s.valueType), c.stored) << c.hub;
    EXPECT_EQ(toHubVariable(s).valueType, c.back) << c.hub;
  }
  cv1::Variable undeclared;
  // A number without a name does not survive the trip: 9 becomes the text "9", which matches no
  // name and is stored as 0.
  undeclared.valueType = static_cast<cv1::VariableValueType>(9);
  EXPECT_EQ(toHubVariable(undeclared).valueType, "9");
  EXPECT_EQ(static_cast<int32_t>(toSpokeVariable(toHubVariable(undeclared)).valueType), 0);
}

// Every field set here should survive the round trip. The override type is in upper case so that
// the change to lower case shows up.
constexpr std::string_view kHubVariable = R"({"name":"v","valueType":"hcl","value":"x=1",
  "options":{"description":"d","sensitive":true,"required":true,"immutable":true,
    "displayMetadata":{"w":1},"schema":{"jsonschema":{"type":"string"},"uischema":{"u":"i"}},
    "override":{"type":"RESTRICTED_KEY_VALUES","restrictedValues":["a"],"selectors":["s"],
      "displayOverridden":true,"restrictedKeyValues":{"k":"v"}}}})";

TEST(EaasVariables, RoundTripMinusMask) {
  auto h = FromJson<eaaspb::Variable>(kHubVariable);
  // Set to true so that its loss is visible; a false mask would compare equal whether carried or
  // not.
  h.options.get()->mask = true;
  const eaaspb::Variable before = h;
  cv1::Variable s = toSpokeVariable(h);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.valueType, cv1::VariableValueType::VARIABLE_VALUE_TYPE_HCL);
  EXPECT_EQ(s.options->override->type, cv1::VariableOverrideType::VARIABLE_OVERRIDE_TYPE_RESTRICTED_KEY_VALUES);
  EXPECT_EQ(s.options->override->restrictedKeyValues.at("k"), "v");
  ASSERT_TRUE(s.options->schema);
  // Kept to show that the way back leaves its input unchanged as well.
  const cv1::Variable stored = s;
  eaaspb::Variable back = toHubVariable(s);
  EXPECT_EQ(s, stored);
  // Not carried: mask; the override type comes back in lower case.
  eaaspb::Variable want = before;
  want.options.get()->mask = false;
  want.options.get()->override.get()->type = "restricted_key_values";
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();

  // Absent options and sub-records stay absent.
  eaaspb::Variable bare;
  bare.name = "b";
  EXPECT_FALSE(toSpokeVariable(bare).options);
  // Options that are present but empty stay present, and no override or schema is made up inside
  // them.
  bare.options.emplace();
  EXPECT_FALSE(toSpokeVariable(bare).options->override);
  EXPECT_FALSE(toSpokeVariable(bare).options->schema);
}

// The same trip as for variables, but through the environment variable's own override enumeration.
// The override type is already in lower case, so the mask is the one field to adjust in the
// expected record.
TEST(EaasEnvData, RoundTripMinusMask) {
  auto h = FromJson<eaaspb::EnvData>(R"({"key":"K","value":"secret","sensitive":true,
    "options":{"description":"d","sensitive":true,"required":true,"immutable":true,"mask":true,
      "displayMetadata":{"a":"b"},"schema":{"jsonschema":{"t":1}},
      "override":{"type":"restricted","restrictedValues":["x"],"selectors":["s"],"displayOverridden":true,
        "restrictedKeyValues":{"k":"v"}}}})");
  const eaaspb::EnvData before = h;
  cv1::EnvData s = toSpokeEnvData(h);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.value, "secret");  // unchanged, sensitive or not
  EXPECT_EQ(s.options->override->type, cv1::EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_RESTRICTED);
  EXPECT_TRUE(s.options->schema->jsonschema);
  // Within a schema that is present, each of the two documents keeps its own presence.
  EXPECT_FALSE(s.options->schema->uischema);
  eaaspb::EnvData want = before;
  want.options.get()->mask = false;
  EXPECT_EQ(toHubEnvData(s), want);
}

// This mapping keeps the partner-admin flag, unlike the smaller user record written into hub
// metadata. The stored org-admin map has no way back, so it is cleared in the expected record.
TEST(EaasUserMeta, BothWaysWithoutOrgAdmin) {
  auto s = FromJson<cv1::UserMeta>(R"({"id":"u","isSSOUser":true,"username":"ann","isPartnerAdmin":true,
    "isOrgAdmin":{"o1":true},"options":{"description":"d","required":true,
      "override":{"type":"USER_META_OVERRIDE_TYPE_NOTALLOWED","restrictedValues":["r"]}}})");
  record::Ptr<cv1::UserMeta> in = s;
  auto h = FromEaasUserMeta(in);
  ASSERT_TRUE(h);
  // The hub text is the enumerator's name without its type prefix, in lower case.
  EXPECT_EQ(h->options->override->type, "notallowed");
  EXPECT_EQ(h->isPartnerAdmin, true);
  auto back = ToEaasUserMeta(h);
  cv1::UserMeta want = s;
  want.isOrgAdmin.clear();
  EXPECT_EQ(*back, want);
  // A default pointer is an absent user and gives an absent one, not an empty record.
  EXPECT_FALSE(FromEaasUserMeta({}));
  EXPECT_FALSE(ToEaasUserMeta({}));
  record::Ptr<eaaspb::UserMeta> bare = eaaspb::UserMeta{};
  EXPECT_FALSE(ToEaasUserMeta(bare)->options);
}

// Covers the four combinations of name and mount path. A mount path without a name does not return
// to its field: "/etc/x" is stored as the path with an empty name, which is also how a plain name
// is stored, so it comes back as the name.
TEST(EaasFiles, NameAndPathRule) {
  struct Case {
    const char* name;
    const char* mount;
    const char* path;     // stored
    const char* sname;    // stored
    const char* back;     // hub name after the round trip
    const char* back_mount;
  } cases[] = {
      {"f.txt", "", "f.txt", "", "f.txt", ""},
      {"", "/etc/x", "/etc/x", "", "/etc/x", ""},
      {"f.txt", "/etc/x", "/etc/x", "f.txt", "f.txt", "/etc/x"},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.mount);
    commonpb::File h;
    h.name = c.name;
    h.mountPath = c.mount;
    h.data = "bytes";
    h.sensitive = true;
    cv1::FileData s = toSpokeFile(h);
    EXPECT_EQ(s.path, c.path);
    EXPECT_EQ(s.name, c.sname);
    EXPECT_EQ(s.content, "bytes");
    EXPECT_TRUE(s.sensitive);
    commonpb::File back = toHubFile(s);
    EXPECT_EQ(back.name, c.back);
    EXPECT_EQ(back.mountPath, c.back_mount);
    EXPECT_EQ(back.data, "bytes");
  }
  // Options: copied, the override type by name, the top-level flag apart from options.sensitive,
  // mask not carried.
  auto h = FromJson<commonpb::File>(R"({"name":"f","sensitive":false,"options":{"description":"d",
    "sensitive":true,"required":true,"mask":true,"override":{"type":"Allowed"},
    "displayMetadata":{"a":1},"schema":{"uischema":{"u":1}}}})");
  const commonpb::File before = h;
  cv1::FileData s = toSpokeFile(h);
  EXPECT_EQ(h, before);
  // The file's own flag and the one in its options are separate fields; they are given opposite
  // values here so that mixing them up would fail.
  EXPECT_FALSE(s.sensitive);
  EXPECT_TRUE(s.options->sensitive);
  EXPECT_EQ(s.options->override->type, cv1::FileOverrideType::FILE_OVERRIDE_TYPE_ALLOWED);
  commonpb::File want = before;
  // Apart from the mask and the letter case of the override type, the whole file has to come back
  // equal, including its schema and display metadata.
  want.options.get()->mask = false;
  want.options.get()->override.get()->type = "allowed";
  EXPECT_EQ(toHubFile(s), want);
}

// Sharing first, then the common status with and without its extra part.
TEST(EaasSharingAndStatus, Tables) {
  commonpb::SharingSpec sh;
  sh.enabled = true;
  // The second entry shows that "*" is handled as a name like any other: it takes up a place in
  // the list.
  sh.projects = {{"p1", "id1"}, {"*", ""}};
  cv1::SharingOptions ss = toSpokeSharing(sh);
  ASSERT_EQ(ss.projects.size(), 2u);
  EXPECT_EQ(ss.projects[0].name, "p1");
  // The stored reference has a version where the hub has an id. The id must not end up there, so
  // the version stays empty.
  EXPECT_EQ(ss.projects[0].version, "");
  commonpb::SharingSpec back = toHubSharing(ss);
  EXPECT_TRUE(back.enabled);
  EXPECT_EQ(back.projects[0].name, "p1");
  EXPECT_EQ(back.projects[0].id, "");  // the project id is not carried

  EXPECT_FALSE(toHubStatus({}));
  EXPECT_FALSE(toSpokeStatus({}));
  // A hub status without extra: the stored extra holds no files and an empty document, which
  // comes back as a present extra.
  record::Ptr<commonpb::Status> h = commonpb::Status{};
  h.get()->conditionType = "Publish";
  h.get()->conditionStatus = commonpb::ConditionStatus::StatusPartiallyReady;
  h.get()->lastUpdated = Ts(3, 4);
  h.get()->deployedClusters = {"c1"};
  auto s = toSpokeStatus(h);
  // Checked as a chain because the lines below read through each of these pointers.
  ASSERT_TRUE(s && s->extra && s->extra->data);
  EXPECT_TRUE(s->extra->files.empty());
  EXPECT_TRUE(s->extra->data->fields.empty());
  // The two enumerations are joined by number, not by name, so this pins the stored number for
  // partially ready.
  EXPECT_EQ(static_cast<int32_t>(s->conditionStatus), 4);
  auto hb = toHubStatus(s);
  EXPECT_EQ(hb->conditionStatus, commonpb::ConditionStatus::StatusPartiallyReady);
  EXPECT_EQ(*hb->lastUpdated, Ts(3, 4));
  ASSERT_TRUE(hb->extra);
  EXPECT_TRUE(hb->extra->files.empty());
  EXPECT_TRUE(hb->deployedClusters.empty());  // not carried

  // Status files keep name and path apart and lose their options.
  auto& f = h.get()->extra.emplace().files.emplace_back();
  f.name = "a";
  f.mountPath = "/x";
  f.options.emplace().description = "lost";
  s = toSpokeStatus(h);
  // Name and path stay in their own fields, without the exchange that ordinary files go through.
  EXPECT_EQ(s->extra->files[0].name, "a");
  EXPECT_EQ(s->extra->files[0].path, "/x");
  EXPECT_FALSE(s->extra->data);  // the hub extra's absent document stays absent
  hb = toHubStatus(s);
  EXPECT_EQ(hb->extra->files[0].name, "a");
  EXPECT_EQ(hb->extra->files[0].mountPath, "/x");
  EXPECT_FALSE(hb->extra->files[0].options);
}

// The value type is already in lower case and no option is lost, so the round trip can be compared
// with the input directly.
TEST(EaasContextRefs, NameAndInlineData) {
  auto h = FromJson<eaaspb::ConfigContextCompoundRef>(R"({"name":"c","data":{"envs":[{"key":"K","value":"V"}],
    "files":[{"name":"f","mountPath":"/m"}],"variables":[{"name":"v","valueType":"json"}]}})");
  auto s = toSpokeConfigContextCompoundRef(h);
  // The file has both a name and a mount path, so the mount path becomes the stored path.
  EXPECT_EQ(s.data->files.at(0).path, "/m");
  EXPECT_EQ(s.data->variables.at(0).valueType, cv1::VariableValueType::VARIABLE_VALUE_TYPE_JSON);
  EXPECT_EQ(ToHubConfigContextCompoundRef(s), h);
  // A name without data keeps the data absent; data with empty lists stays present.
  eaaspb::ConfigContextCompoundRef name_only;
  name_only.name = "n";
  EXPECT_FALSE(toSpokeConfigContextCompoundRef(name_only).data);
  // Creates the data with three empty lists, to tell it apart from data that is absent.
  name_only.data.emplace();
  EXPECT_TRUE(toSpokeConfigContextCompoundRef(name_only).data);
  EXPECT_TRUE(toHubConfigContextCompoundRefs({}).empty());
  EXPECT_EQ(toSpokeConfigContextCompoundRefs({h, name_only}).size(), 2u);
}

// The utility kind has nothing to convert. Its convertor is still looked up through the scheme, so
// the test also covers its registration.
TEST(EaasUtility, AcceptsAnythingAndChangesNothing) {
  const auto& scheme = types::ProjectScheme();
  auto conv = scheme.NewConvertorForSpoke(StorageEnvironmentUtility::StaticType());
  ASSERT_TRUE(conv);
  auto hub = scheme.NewForSpoke(StorageEnvironmentUtility::StaticType());
  ASSERT_TRUE(hub);
  EXPECT_EQ((*hub)->GetKind(), "EnvironmentUtility");
  // The JSON form is the reference: both conversions run on this one hub object, and the text must
  // be the same afterwards.
  auto before = (*hub)->WriteJson();
  ASSERT_TRUE(before);
  EXPECT_TRUE((*conv)->Init(NilType(), nullptr));
  int anything = 0;
  // The pointer leads to an int although the type given is StorageResource, so this holds only as
  // long as Init does not read the object behind it.
  EXPECT_TRUE((*conv)->Init(StorageResource::StaticType(), &anything));
  EXPECT_TRUE((*conv)->ConvertTo(**hub));
  EXPECT_TRUE((*conv)->ConvertFrom(**hub));
  EXPECT_EQ(*(*hub)->WriteJson(), *before);
}

}  // namespace util_test
}  // namespace tkctl::hub::storage::eaas
