// ComputeInstance and WorkspaceComputeInstance: the round trip of each (minus what is not carried),
// the status texts, the actions, the services and what ConvertFrom leaves in the stored record.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/paas/fixture_testing.h"
#include "proto/paas/common/types/v1/action.rec.h"

namespace tkctl::hub::storage::paas {
namespace compute_instance_test {

using CI = paaspb::ComputeInstance;
using WCI = paaspb::WorkspaceComputeInstance;
using CIFixture = ConvertorFixture<StorageComputeInstance, CI>;
using WCIFixture = ConvertorFixture<StorageWorkspaceComputeInstance, WCI>;
using Status = workspace::WorkspaceComputeInstance_Status;

template <class Spec>
Spec HubSpec() {
  Spec s;
  s.computeProfile = commonpb::ResourceRef{"small", true};
  s.variables = {{.name = "region", .valueType = "text", .value = "eu"}};
  s.envVars = {{.key = "K", .value = "V"}};
  s.files = {{.name = "a.txt", .content = "body", .mountPath = "/etc/a.txt"}};
  record::Struct extra;
  extra.fields["k"] = record::Value::Text("v");
  s.extraConfig = extra;
  s.iconURL = "icon";
  s.readme = "readme";
  return s;
}

template <class Rec>
Rec HubObject() {
  Rec h;
  h.metadata = FullHubMetadata();
  auto& md = *h.metadata.get();
  md.project = "proj";  // never carried
  md.createdBy = commonpb::UserMeta{"u1", false, "alice"};
  md.workspace = "ws";
  h.spec = HubSpec<std::decay_t<decltype(*h.spec)>>();
  h.status.emplace().reason = "not read";
  return h;
}

// Hub -> stored -> hub equals the input less: the reserved keys, the project, the users and the
// workspace (no store form writes them), the status (not read by ConvertFrom, absent in the store),
// and for the workspace kind createdAt (form B).
TEST(PaasComputeInstance, RoundTrip) {
  {
    CIFixture fx;
    CI in = HubObject<CI>();
    CI got = RoundTrip(fx, in);
    CI want = in;
    want.metadata = FilteredHubMetadata();
    want.status.reset();
    ExpectEqualKinded(got, want);
    EXPECT_EQ(fx.object.metadata->createdAt, in.metadata->createdAt);
  }
  {
    WCIFixture fx;
    WCI in = HubObject<WCI>();
    WCI got = RoundTrip(fx, in);
    WCI want = in;
    want.metadata = FilteredHubMetadata();
    want.metadata.get()->createdAt.reset();
    want.status.reset();
    ExpectEqualKinded(got, want);
    EXPECT_FALSE(fx.object.metadata->createdAt);
  }
}

// The stored record every ConvertTo below reads.
workspace::WorkspaceComputeInstance Stored() {
  workspace::WorkspaceComputeInstance s;
  auto& md = s.metadata.emplace();
  md.name = "ci";
  md.workspace = "ws";
  md.workspaceId = "w1";
  md.createdBy = pc::UserMeta{"u1", true, "alice"};
  auto& spec = s.spec.emplace();
  spec.action = "restart";
  spec.workspaceComputeInstance = pc::ResourceRef{"parent", "v1", {}, false, "w", "ws"};
  return s;
}

TEST(PaasComputeInstance, StatusTextsAndMetadataOfEachKind) {
  struct Case {
    int32_t stored;
    const char* compute;    // ToString
    const char* workspace;  // String
  } cases[] = {{3, "success", "Status_SUCCESS"}, {42, "42", "42"}, {0, "not_deployed", "Status_NOT_DEPLOYED"},
               {19, "actioncomplete", "Status_ACTIONCOMPLETE"}};
  for (const auto& c : cases) {
    CIFixture ci;
    ci.object = Stored();
    ci.object.status.emplace().status = static_cast<Status>(c.stored);
    ASSERT_TRUE(ci.conv->ConvertTo(*ci.hub));
    ASSERT_TRUE(ci.rec().status);
    EXPECT_EQ(ci.rec().status->status, c.compute);
    EXPECT_EQ(ci.rec().status->action, "restart");
    EXPECT_EQ(ci.rec().metadata->workspace, "ws");
    EXPECT_EQ(ci.rec().metadata->createdBy->username, "alice");

    WCIFixture wci;
    wci.object = ci.object;
    ASSERT_TRUE(wci.conv->ConvertTo(*wci.hub));
    EXPECT_EQ(wci.rec().status->status, c.workspace);
    EXPECT_EQ(wci.rec().metadata->workspace, "");
    EXPECT_EQ(wci.rec().metadata->createdBy->username, "alice");
  }
}

TEST(PaasComputeInstance, NoStoredStatusNoAction) {
  CIFixture fx;
  fx.object = Stored();
  fx.rec().status.emplace().action = "stale";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().status);
  // An absent stored spec gives an absent hub spec; the workspace kind needs one.
  fx.object.spec.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec);
  WCIFixture wci;
  wci.object = fx.object;
  auto r = wci.conv->ConvertTo(*wci.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  // A stored status needs the spec the action comes from: an error, the metadata written.
  fx.object.status.emplace();
  auto fresh = fx.FreshHub();
  r = fx.conv->ConvertTo(*fresh);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(fresh->GetMetadata()->name, "ci");
}

TEST(PaasComputeInstance, ActionsAndServices) {
  CIFixture fx;
  fx.object = Stored();
  auto& st = fx.object.status.emplace();
  pc::Action bare;
  bare.name = "noop";
  bare.type = pc::ActionType::ACTION_TYPE_DEPLOY;
  bare.context.emplace().name = "no data";
  pc::Action full;
  full.name = "deploy";
  full.description = "d";
  auto& ctx = full.context.emplace();
  ctx.name = "ctx";
  auto& data = ctx.data.emplace();
  pc::Variable v;
  v.name = "x";
  v.value = "1";
  v.valueType = pc::VariableValueType::VARIABLE_VALUE_TYPE_TEXT;
  auto& vo = v.options.emplace();
  vo.description = "dropped";
  vo.required = true;
  auto& vov = vo.override.emplace();
  vov.type = pc::VariableOverrideType::VARIABLE_OVERRIDE_TYPE_ALLOWED;
  vov.restrictedValues = {"dropped"};
  data.variables = {v};
  pc::FileData f;
  f.path = "/p";
  f.content = "c";
  f.options.emplace().override.emplace().type = pc::FileOverrideType::FILE_OVERRIDE_TYPE_NOTALLOWED;
  data.files = {f};
  pc::EnvData e;
  e.key = "K";
  e.value = "V";
  e.sensitive = true;
  e.options.emplace().sensitive = true;
  data.envs = {e};
  st.actions = {bare, full};
  st.services = {pc::ResourceRef{"svc", "v2", {}, true, "w9", "ws9"}, pc::ResourceRef{}};
  fx.object.spec.get()->variables = {v};

  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& hs = *fx.rec().status;
  ASSERT_EQ(hs.actions.size(), 2u);
  EXPECT_EQ(hs.actions[0].name, "noop");
  EXPECT_EQ(hs.actions[0].type, "");
  EXPECT_FALSE(hs.actions[0].context);
  const auto& hctx = *hs.actions[1].context;
  EXPECT_EQ(hctx.name, "ctx");
  const auto& hv = hctx.data->variables.at(0);
  EXPECT_EQ(hv.valueType, "VARIABLE_VALUE_TYPE_TEXT");
  EXPECT_EQ(fx.rec().spec->variables.at(0).valueType, "text");  // the same variable in the spec
  EXPECT_TRUE(hv.options->required);
  EXPECT_EQ(hv.options->description, "");
  EXPECT_EQ(hv.options->override->type, "VARIABLE_OVERRIDE_TYPE_ALLOWED");
  EXPECT_TRUE(hv.options->override->restrictedValues.empty());
  const auto& hf = hctx.data->files.at(0);
  EXPECT_EQ(hf.name, "");
  EXPECT_EQ(hf.mountPath, "/p");
  EXPECT_EQ(hf.options->override->type, "FILE_OVERRIDE_TYPE_NOTALLOWED");
  const auto& he = hctx.data->envs.at(0);
  EXPECT_FALSE(he.sensitive);
  EXPECT_TRUE(he.options->sensitive);
  EXPECT_FALSE(he.options->override);

  ASSERT_EQ(hs.services.size(), 2u);
  EXPECT_EQ(hs.services[0].name, "svc");
  EXPECT_EQ(hs.services[0].version, "v2");
  EXPECT_EQ(hs.services[0].workspaceId, "w9");
  EXPECT_EQ(hs.services[0].workspace, "ws9");
  EXPECT_EQ(hs.services[1], paaspb::ResourceNameAndWorkspaceRef{});

  WCIFixture wci;
  wci.object = fx.object;
  ASSERT_TRUE(wci.conv->ConvertTo(*wci.hub));
  ASSERT_EQ(wci.rec().status->services.size(), 2u);
  EXPECT_EQ(wci.rec().status->services[0], (commonpb::ResourceRef{"svc", true}));
}

// ConvertFrom builds a new spec (the stored action and parent reference go) and leaves the stored
// status, apiVersion and kind as they were; an absent hub spec is an error after the metadata.
TEST(PaasComputeInstance, ConvertFromKeepsTheStoredStatus) {
  CIFixture fx;
  fx.object = Stored();
  fx.object.apiVersion = "v";
  fx.object.kind = "k";
  fx.object.status.emplace().reason = "kept";
  fx.rec() = CI(HubObject<CI>());
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.status->reason, "kept");
  EXPECT_EQ(fx.object.spec->action, "");
  EXPECT_FALSE(fx.object.spec->workspaceComputeInstance);
  EXPECT_EQ(fx.object.apiVersion, "v");
  EXPECT_EQ(fx.object.metadata->workspace, "");  // a new metadata

  fx.rec().spec.reset();
  fx.rec().metadata.get()->name = "renamed";
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(fx.object.metadata->name, "renamed");
}

}  // namespace compute_instance_test
}  // namespace tkctl::hub::storage::paas
