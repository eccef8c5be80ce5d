// The PaaS frame: enumerations by name both ways, the file name and path exchange, the options
// and what they leave out, output variables, the metadata steps with the four store forms and
// the reserved keys, and the Init of the collaborator request wrappers.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"

namespace tkctl::hub::storage::paas {
namespace util_test {

using VT = pc::VariableValueType;

TEST(PaasFrame, ValueTypeByNameBothWays) {
  struct Case {
    const char* hub;
    VT stored;
  } cases[] = {
      {"json", VT::VARIABLE_VALUE_TYPE_JSON},          {"JSON", VT::VARIABLE_VALUE_TYPE_JSON},
      {"jSoN", VT::VARIABLE_VALUE_TYPE_JSON},          {"yaml", VT::VARIABLE_VALUE_TYPE_YAML},
      {"", VT::VARIABLE_VALUE_TYPE_UNSPECIFIED},       {"nope", VT::VARIABLE_VALUE_TYPE_UNSPECIFIED},
      {"VARIABLE_VALUE_TYPE_JSON", VT::VARIABLE_VALUE_TYPE_UNSPECIFIED},
  };
  for (const auto& c : cases) {
    paaspb::PaasVariable v;
    v.valueType = c.hub;
    EXPECT_EQ(toSpokeVariable(v).valueType, c.stored) << c.hub;
  }
  struct Back {
    int32_t stored;
    const char* hub;
  } backs[] = {{2, "json"}, {0, "unspecified"}, {4, "text"}, {9, "9"}};
  for (const auto& b : backs) {
    pc::Variable v;
    v.valueType = static_cast<VT>(b.stored);
    EXPECT_EQ(toHubVariable(v).valueType, b.hub) << b.stored;
  }
}

// Every option record: the four shared fields go both ways, mask never does, an absent record or
// override stays absent, and each override type goes by name with its own prefix.
TEST(PaasFrame, OptionsAndOverridesOfVariablesEnvVarsAndFiles) {
  record::Struct display;
  display.fields["row"] = record::Value::Number(1.0);

  paaspb::PaasVariable v;
  v.name = "region";
  v.value = "eu";
  v.valueType = "text";
  auto& vo = v.options.emplace();
  vo.description = "d";
  vo.sensitive = vo.required = vo.mask = true;
  vo.displayMetadata = display;
  auto& vov = vo.override.emplace();
  vov.type = "Restricted";
  vov.restrictedValues = {"eu", "us"};
  auto sv = toSpokeVariable(v);
  ASSERT_TRUE(sv.options && sv.options->override);
  EXPECT_FALSE(sv.options->mask);
  EXPECT_EQ(sv.options->override->type, pc::VariableOverrideType::VARIABLE_OVERRIDE_TYPE_RESTRICTED);
  EXPECT_EQ(sv.options->override->restrictedValues, vov.restrictedValues);
  paaspb::PaasVariable want = v;
  want.options.get()->mask = false;
  want.options.get()->override.get()->type = "restricted";
  EXPECT_EQ(toHubVariable(sv), want);

  paaspb::PaasEnvData e;
  e.key = "K";
  e.value = "V";
  e.sensitive = true;
  auto& eo = e.options.emplace();
  eo.required = eo.mask = true;
  eo.override.emplace().type = "notallowed";
  auto se = toSpokeEnvData(e);
  EXPECT_EQ(se.options->override->type, pc::EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_NOTALLOWED);
  EXPECT_FALSE(se.options->mask);
  EXPECT_FALSE(se.options->immutable);
  paaspb::PaasEnvData ewant = e;
  ewant.options.get()->mask = false;
  EXPECT_EQ(toHubEnvData(se), ewant);

  paaspb::PaasFileData f;
  f.name = "a.txt";
  f.content = "body";
  auto& fo = f.options.emplace();
  fo.sensitive = fo.mask = true;
  fo.override.emplace().type = "ALLOWED";
  auto sf = toSpokeFile(f);
  EXPECT_EQ(sf.options->override->type, pc::FileOverrideType::FILE_OVERRIDE_TYPE_ALLOWED);
  EXPECT_FALSE(sf.options->mask);
  paaspb::PaasFileData fwant = f;
  fwant.options.get()->mask = false;
  fwant.options.get()->override.get()->type = "allowed";
  EXPECT_EQ(toHubFile(sf), fwant);

  // Absent options and overrides stay absent.
  paaspb::PaasVariable bare;
  EXPECT_FALSE(toSpokeVariable(bare).options);
  paaspb::PaasEnvData noOverride;
  noOverride.options.emplace();
  EXPECT_FALSE(toSpokeEnvData(noOverride).options->override);
  pc::FileData storedBare;
  EXPECT_FALSE(toHubFile(storedBare).options);
}

TEST(PaasFrame, FileNameAndPathExchange) {
  struct Case {
    const char* name;
    const char* mount;
    const char* stored_path;
    const char* stored_name;
    const char* back_name;
    const char* back_mount;
  } cases[] = {
      {"a.txt", "/etc/a", "/etc/a", "a.txt", "a.txt", "/etc/a"},
      {"a.txt", "", "a.txt", "", "a.txt", ""},
      {"", "/etc/a", "/etc/a", "", "/etc/a", ""},
  };
  for (const auto& c : cases) {
    paaspb::PaasFileData f;
    f.name = c.name;
    f.mountPath = c.mount;
    auto s = toSpokeFile(f);
    EXPECT_EQ(s.path, c.stored_path) << c.name << "|" << c.mount;
    EXPECT_EQ(s.name, c.stored_name) << c.name << "|" << c.mount;
    auto h = toHubFile(s);
    EXPECT_EQ(h.name, c.back_name) << c.name << "|" << c.mount;
    EXPECT_EQ(h.mountPath, c.back_mount) << c.name << "|" << c.mount;
  }
}

TEST(PaasFrame, OutputVariables) {
  paaspb::OutputVariable o;
  o.name = "url";
  auto& opt = o.options.emplace();
  opt.description = "endpoint";
  opt.resourceName = "lb";
  opt.displayMetadata.emplace();
  paaspb::OutputVariable bare;
  bare.name = "plain";
  auto list = toSpokeOutputVariables({o, bare});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].options->resourceName, "lb");
  EXPECT_FALSE(list[1].options);
  EXPECT_EQ(toHubOutputVariable(list[0]), o);
  EXPECT_EQ(toHubOutputVariable(list[1]), bare);
  EXPECT_TRUE(toSpokeOutputVariables({}).empty());
}

commonpb::Metadata HubMeta() {
  commonpb::Metadata m = HubMetadata("n", "d", {{"corvane/lineage", "l"}, {"corvane/owner", "o"}, {"team", "a"}},
                                     {{"corvane.io/x", "x"}, {"k", "v"}}, "p1");
  m.displayName = "N";
  m.id = "id1";
  m.project = "proj";
  m.createdAt = record::Timestamp{10, 1'500'000'000};
  m.modifiedAt = record::Timestamp{20, 5};
  m.createdBy = commonpb::UserMeta{"u1", true, "alice"};
  m.workspace = "ws";
  return m;
}

// The four forms on one table: which stored fields each writes. Every other stored field is empty
// afterwards, and the hub metadata keeps its reserved keys (the stored maps are filtered copies).
TEST(PaasFrame, MetadataFormsToTheStore) {
  struct Case {
    MetadataForm form;
    const char* id;
    std::optional<record::Timestamp> created;
    bool modified;
    const char* project;
  } cases[] = {
      {MetadataForm::A, "id1", record::Timestamp{10, 1'500'000'000}, true, ""},
      {MetadataForm::B, "id1", std::nullopt, true, ""},
      {MetadataForm::C, "id1", record::Timestamp{11, 500'000'000}, true, ""},
      {MetadataForm::D, "", std::nullopt, false, "proj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    record::Ptr<commonpb::Metadata> hub = HubMeta();
    const commonpb::Metadata before = *hub;
    record::Ptr<pc::Metadata> stored = pc::Metadata{};
    stored.get()->workspaceId = "old";
    stored.get()->organizationId = "o1";
    ASSERT_TRUE(toSpokeMetadata(hub, stored, c.form));
    EXPECT_EQ(*hub, before);
    pc::Metadata want;
    want.name = "n";
    want.displayName = "N";
    want.description = "d";
    want.projectId = "p1";
    want.labels = {{"corvane/lineage", "l"}, {"team", "a"}};
    want.annotations = {{"k", "v"}};
    want.id = c.id;
    want.project = c.project;
    if (c.created) want.createdAt = *c.created;
    if (c.modified) want.modifiedAt = record::Timestamp{20, 5};
    EXPECT_EQ(*stored, want) << stored->String();
  }
  record::Ptr<commonpb::Metadata> none;
  record::Ptr<pc::Metadata> stored;
  auto r = toSpokeMetadata(none, stored, MetadataForm::A);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "metadata is not set");
}

TEST(PaasFrame, MetadataToTheHub) {
  pc::Metadata s;
  s.name = "n";
  s.displayName = "N";
  s.id = "id1";
  s.description = "d";
  s.labels = {{"corvane/owner", "o"}};
  s.projectId = "p1";
  s.project = "never read";
  s.createdAt = record::Timestamp{10, 1'500'000'000};
  s.createdBy = pc::UserMeta{"u1", true, "alice"};
  s.workspace = "ws";
  s.workspaceId = "w1";
  record::Ptr<pc::Metadata> stored = s;

  struct Case {
    HubMetadataFields fields;
    bool users;
    bool workspace;
  } cases[] = {{{}, false, false}, {{.users = true}, true, false}, {{.users = true, .workspace = true}, true, true}};
  for (const auto& c : cases) {
    record::Ptr<commonpb::Metadata> hub = commonpb::Metadata{};
    auto& h = *hub.get();
    h.annotations = {{"old", "x"}};
    h.modifiedAt = record::Timestamp{1, 1};
    h.modifiedBy = commonpb::UserMeta{"u0", false, "bob"};
    ASSERT_TRUE(toHubMetadata(stored, hub, c.fields));
    EXPECT_EQ(h.name, "n");
    EXPECT_EQ(h.displayName, "N");
    EXPECT_EQ(h.id, "id1");
    EXPECT_EQ(h.projectID, "p1");
    EXPECT_EQ(h.project, "");
    EXPECT_EQ(h.labels, s.labels);  // towards the hub nothing is filtered
    EXPECT_TRUE(h.annotations.empty());
    EXPECT_FALSE(h.modifiedAt);  // absent stored: absent hub
    ASSERT_TRUE(h.createdAt);
    EXPECT_EQ(*h.createdAt, (record::Timestamp{11, 500'000'000}));
    EXPECT_EQ(static_cast<bool>(h.createdBy), c.users);
    // An absent stored modifiedBy makes the hub's absent; the kinds without users leave it.
    EXPECT_EQ(static_cast<bool>(h.modifiedBy), !c.users);
    EXPECT_EQ(h.workspace, c.workspace ? "ws" : "");
    EXPECT_EQ(h.workspaceID, c.workspace ? "w1" : "");
  }

  // An absent stored createdAt leaves the hub's as it was.
  record::Ptr<pc::Metadata> bare = pc::Metadata{};
  record::Ptr<commonpb::Metadata> hub = commonpb::Metadata{};
  hub.get()->createdAt = record::Timestamp{7, 0};
  ASSERT_TRUE(toHubMetadata(bare, hub, {}));
  EXPECT_EQ(hub->createdAt->seconds, 7);

  record::Ptr<pc::Metadata> none;
  auto r = toHubMetadata(none, hub, {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "stored metadata is not set");
}

// An absent user list is refused (it would leave the convertor unbound); an empty one binds.
TEST(PaasFrame, CollaboratorRequestListsBindOnlyWhenPresent) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(StorageWorkspaceAddCollaborators::StaticType());
  ASSERT_TRUE(conv);
  StorageWorkspaceAddCollaborators absent;
  auto r = (*conv)->Init(StorageWorkspaceAddCollaborators::StaticType(), &absent);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  EXPECT_EQ(r.error().Text(), "invalid Type: storage workspace add collaborators object is nil");

  std::vector<ostrel::WorkspaceUserDetails> users;
  StorageWorkspaceAddCollaborators empty{&users};
  ASSERT_TRUE((*conv)->Init(StorageWorkspaceAddCollaborators::StaticType(), &empty));
  paaspb::WorkspaceAddCollaborators hub;
  hub.spec.emplace().Usernames = {"a@x"};
  ASSERT_TRUE((*conv)->ConvertFrom(::tkctl::hub::paas::WorkspaceAddCollaborators(hub)));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].username, "a@x");
}

}  // namespace util_test
}  // namespace tkctl::hub::storage::paas
