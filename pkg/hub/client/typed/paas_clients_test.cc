// The PaaS group's typed clients against the fake platform: each kind client of the group
// creates, updates, reads, lists, reads the status of (where the kind has one) and deletes an
// object through its group accessor, and a workspace's own compute instances and services live
// and die through the workspace's sub-endpoints, reached by the kind client's ExtApi and by the
// group's ExtApi(kind) alike.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/kind_life_testing.h"
#include "pkg/runtime/record/record.h"
#include "proto/types/hub/paaspb/paas.clients.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/paas_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::hub::client::typed {
namespace {

namespace paaspb = types::hub::paaspb;

// Handed to the base fixture, which gives it to the typed road and to the client, and to the PaaS
// road below. The three must agree, because the roads accept requests by this key.
const char* kPaasKey = "paas-api-key";

// Layers the workspace sub-endpoint routes over the typed road that TypedRoadTest installs, so one
// fake server answers both the plain kind calls and the extension calls of these tests.
class PaasClients : public TypedRoadTest {
 protected:
  PaasClients() : TypedRoadTest(kPaasKey) {}
  void SetUp() override {
    TypedRoadTest::SetUp();
    // An ASSERT that fails in the base SetUp returns only from that function, so control still
    // arrives here. Without this check the PaaS road would be installed on a server that may not
    // have started.
    if (HasFatalFailure()) return;
    fakeplatform::InstallPaasRoad(server, kPaasKey);
  }

  // One object's life through a kind client of the group, updated once (kind_life_testing.h).
  template <class KindClientT, class Record>
  void ExpectLife(const KindClientT& kinds, const std::string& segment, void (*defaulter)(Hub&),
                  void (*fill)(Record&), void (*change)(Record&), void (*check)(const Record&)) {
    // Record appears in no parameter of ExpectKindLife, so it cannot be deduced and has to be
    // named. The order differs too: ExpectKindLife takes check before change, while this helper
    // takes change first. Passing a function pointer for change, rather than leaving the nullptr
    // default, is what compiles the update step in.
    ExpectKindLife<KindClientT, Record>(server, kinds, "paas.zenthal/v1", segment, defaulter, fill, check, change);
  }

  options::Context ctx = options::Context::Background();
};

// The lambdas convert to plain function pointers, so they must stay without captures. For a given
// kind, fill and change edit the same record and the whole record is sent both times. The check
// runs on the object read back after the update, so it can expect values from fill that change
// left alone as well as the changed ones.
TEST_F(PaasClients, KindClientsCreateUpdateReadListAndDelete) {
  const PaasClient& paas = client->PaasV1();
  EXPECT_EQ(paas.APIVersion(), "paas.zenthal/v1");
  // Created with profile small and status pending, then applied again with only the status
  // changed. The read must show small and success, which proves that the update took effect and
  // that the untouched profile name was kept.
  ExpectLife<ComputeInstanceClient, hub::paas::ComputeInstance>(
      paas.ComputeInstance(), "computeinstances", &hub::paas::defaultComputeInstance,
      [](hub::paas::ComputeInstance& c) {
        c.spec.mutable_get()->computeProfile.mutable_get()->name = "small";
        c.status.mutable_get()->status = "pending";
      },
      [](hub::paas::ComputeInstance& c) { c.status.mutable_get()->status = "success"; },
      [](const hub::paas::ComputeInstance& c) {
        EXPECT_EQ(c.spec->computeProfile->name, "small");
        EXPECT_EQ(c.status->status, "success");
      });
  // The two fields are set in different steps, type at creation and allocationType at the update.
  // Finding both on the read shows that the second apply did not lose the first value.
  ExpectLife<ComputeProfileClient, hub::paas::ComputeProfile>(
      paas.ComputeProfile(), "computeprofiles", &hub::paas::defaultComputeProfile,
      [](hub::paas::ComputeProfile& p) { p.spec.mutable_get()->type = "vm"; },
      [](hub::paas::ComputeProfile& p) { p.spec.mutable_get()->allocationType = "dedicated"; },
      [](const hub::paas::ComputeProfile& p) {
        EXPECT_EQ(p.spec->type, "vm");
        EXPECT_EQ(p.spec->allocationType, "dedicated");
      });
  // The empty fill sends the record with just its defaults, name and project. The update touches
  // metadata instead of spec, so this row covers a changed description travelling through apply
  // and get.
  ExpectLife<PaasUtilityClient, hub::paas::PaasUtility>(
      paas.PaasUtility(), "paasutilities", &hub::paas::defaultPaasUtility, [](hub::paas::PaasUtility&) {},
      [](hub::paas::PaasUtility& u) { u.metadata.mutable_get()->description = "overrides"; },
      [](const hub::paas::PaasUtility& u) { EXPECT_EQ(u.metadata->description, "overrides"); });
  // The count goes from 2 to 5. Between the two applies a create under fail-on-exists is refused
  // while the record still holds 2, so reading 5 can only come from the later update.
  ExpectLife<WarmpoolClient, hub::paas::Warmpool>(
      paas.Warmpool(), "warmpools", &hub::paas::defaultWarmpool,
      [](hub::paas::Warmpool& w) { w.spec.mutable_get()->instanceCount = 2; },
      [](hub::paas::Warmpool& w) { w.spec.mutable_get()->instanceCount = 5; },
      [](const hub::paas::Warmpool& w) { EXPECT_EQ(w.spec->instanceCount, 5); });
  ExpectLife<WorkspaceClient, hub::paas::Workspace>(
      paas.Workspace(), "workspaces", &hub::paas::defaultWorkspace,
      [](hub::paas::Workspace& w) { w.spec.mutable_get()->readme = "v1"; },
      [](hub::paas::Workspace& w) { w.spec.mutable_get()->readme = "v2"; },
      [](const hub::paas::Workspace& w) { EXPECT_EQ(w.spec->readme, "v2"); });
  ExpectLife<WorkspaceAddCollaboratorsClient, hub::paas::WorkspaceAddCollaborators>(
      paas.WorkspaceAddCollaborators(), "workspaceaddcollaborators", &hub::paas::defaultWorkspaceAddCollaborators,
      [](hub::paas::WorkspaceAddCollaborators& a) { a.spec.mutable_get()->Usernames = {"ann@example.com"}; },
      [](hub::paas::WorkspaceAddCollaborators& a) { a.spec.mutable_get()->role = "WORKSPACE_ADMIN"; },
      [](const hub::paas::WorkspaceAddCollaborators& a) {
        EXPECT_EQ(a.spec->Usernames, std::vector<std::string>{"ann@example.com"});
        EXPECT_EQ(a.spec->role, "WORKSPACE_ADMIN");
      });
  ExpectLife<WorkspaceServiceClient, hub::paas::WorkspaceService>(
      paas.WorkspaceService(), "workspaceservices", &hub::paas::defaultWorkspaceService,
      [](hub::paas::WorkspaceService& s) { s.spec.mutable_get()->readme = "db"; },
      [](hub::paas::WorkspaceService& s) { s.spec.mutable_get()->iconURL = "https://icons.example/db.png"; },
      [](const hub::paas::WorkspaceService& s) {
        EXPECT_EQ(s.spec->readme, "db");
        EXPECT_EQ(s.spec->iconURL, "https://icons.example/db.png");
      });
}

// The group's ExtApi(kind) hands out the same sub-endpoints as each kind client's ExtApi, and
// none for a kind without them.
TEST_F(PaasClients, GroupExtApiIsTheKindsOwn) {
  const PaasClient& paas = client->PaasV1();
  // The factories capture paas by reference, which holds because the fixture's client outlives the
  // table. They return the extension client by value; it owns its rows through unique_ptr and so
  // can be moved but not copied.
  const std::vector<std::pair<std::string, std::function<ExtClient()>>> kinds = {
      {"ComputeInstance", [&] { return paas.ComputeInstance().ExtApi(); }},
      {"ComputeProfile", [&] { return paas.ComputeProfile().ExtApi(); }},
      {"PaasUtility", [&] { return paas.PaasUtility().ExtApi(); }},
      {"Service", [&] { return paas.Service().ExtApi(); }},
      {"ServiceProfile", [&] { return paas.ServiceProfile().ExtApi(); }},
      {"Workspace", [&] { return paas.Workspace().ExtApi(); }},
  };
  size_t total = 0;
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    const ExtClient own = make();
    const ExtClient by_word = paas.ExtApi(kind);
    // Must be fatal: the loop below indexes both row lists up to the size of own, so a shorter
    // by_word list would be read past its end.
    ASSERT_EQ(by_word.Endpoints().size(), own.Endpoints().size());
    for (size_t i = 0; i < own.Endpoints().size(); ++i) {
      // Rows are compared by content and position. The two clients own separate row objects, so
      // comparing the pointers would fail even for identical tables.
      EXPECT_EQ(by_word.Endpoints()[i]->Name(), own.Endpoints()[i]->Name());
      EXPECT_EQ(by_word.Endpoints()[i]->Method(), own.Endpoints()[i]->Method());
      EXPECT_EQ(by_word.Endpoints()[i]->PathSuffix(), own.Endpoints()[i]->PathSuffix());
    }
    // Compares shared pointers, so both routes must send through the very same dynamic client and
    // not through an equal second one.
    EXPECT_EQ(by_word.Dynamic(), paas.Dynamic());
    total += own.Endpoints().size();
  }
  // The comparisons above would also pass if both sides were empty. The fixed sum over the six
  // kinds rules that out, and it has to be updated when one of them gains or loses a sub-endpoint.
  EXPECT_EQ(total, 31u);
  for (const char* none : {"Warmpool", "WorkspaceService", "Environment", ""}) {
    EXPECT_TRUE(paas.ExtApi(none).Endpoints().empty()) << none;
    // A kind without rows still yields a usable client, whose Call fails on the name lookup before
    // a request is sent. For Warmpool the text is "Warmpool has no sub-endpoint
    // ComputeInstancePublish".
    auto refused = paas.ExtApi(none).Call(ctx, "ComputeInstancePublish", {.Name = "c1", .Project = "p1"});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Text(), std::string(none) + " has no sub-endpoint ComputeInstancePublish");
  }
}

// Returns a value, so it cannot use ASSERT. A failed encoding is recorded as a test failure and
// the caller goes on with an empty body.
std::string ComputeBody(const paaspb::WorkspaceComputeInstance& c) {
  auto json = record::MarshalJSON(paaspb::WorkspaceComputeInstance::kTable, &c);
  EXPECT_TRUE(json);
  return json ? *json : "";
}

// A workspace's compute instances and services through the workspace's sub-endpoints, each step
// a row: the call, its placeholders and query, and what the platform answers. Once through
// the kind client's ExtApi, once through the group's ExtApi("Workspace").
TEST_F(PaasClients, WorkspaceSubEndpointsDriveItsComputeInstancesAndServices) {
  const PaasClient& paas = client->PaasV1();
  hub::paas::Workspace ws;
  hub::paas::defaultWorkspace(ws);
  ws.metadata.mutable_get()->name = "w1";
  ws.metadata.mutable_get()->project = "p1";
  // The workspace has to exist before its sub-endpoints are called; the last check of this test
  // shows that a list below an unknown workspace is answered with 404.
  ASSERT_TRUE(paas.Workspace().Apply(ctx, ws, {}));

  paaspb::WorkspaceComputeInstance compute;
  compute.apiVersion = "paas.zenthal/v1";
  compute.kind = "WorkspaceComputeInstance";
  compute.metadata.mutable_get()->name = "c1";
  compute.spec.mutable_get()->computeProfile.mutable_get()->name = "small";
  const std::string compute_body = ComputeBody(compute);
  const std::string service_body = R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceService",)"
                                   R"("metadata":{"name":"s1"},"spec":{"readme":"db"}})";

  // params replace the placeholders of the sub-endpoint's path, while query goes after the
  // question mark. A null listed skips the check of the names.
  struct Step {
    const char* call;
    std::map<std::string, std::string> params, query;
    std::string body;
    int code;              // 200, or the refusal's status code
    const char* listed;    // for a list: the names it holds, joined by ","
  };
  // The order matters, since rows build on the state left by earlier ones. Creating c1 gives 200,
  // repeating it under fail-on-exists gives 409, and without the flag it is accepted as an update.
  // The last rows remove c1 and s1 again, so the second pass can start with the same create and
  // get 200. s2 is never created, hence its 404.
  const std::vector<Step> steps = {
      {"ApplyWorkspaceComputeInstance", {}, {{"fail-on-exists", "true"}}, compute_body, 200, nullptr},
      {"ApplyWorkspaceComputeInstance", {}, {{"fail-on-exists", "true"}}, compute_body, 409, nullptr},
      {"ApplyWorkspaceComputeInstance", {}, {}, compute_body, 200, nullptr},
      {"ApplyWorkspaceService", {}, {}, service_body, 200, nullptr},
      {"ListWorkspaceComputes", {}, {}, "", 200, "c1"},
      {"GetWorkspaceCompute", {{"computeinstance", "c1"}}, {}, "", 200, nullptr},
      {"WorkspaceComputePublish", {{"computeinstance", "c1"}}, {}, "", 200, nullptr},
      {"WorkspaceServiceDestroy", {{"service", "s1"}}, {}, "", 200, nullptr},
      {"GetWorkspaceService", {{"service", "s2"}}, {}, "", 404, nullptr},
      {"DeleteWorkspaceCompute", {{"computeinstance", "c1"}}, {}, "", 200, nullptr},
      {"GetWorkspaceCompute", {{"computeinstance", "c1"}}, {}, "", 404, nullptr},
      {"WorkspaceServiceRemove", {{"service", "s1"}}, {}, "", 200, nullptr},
      {"ListWorkspaceServices", {}, {}, "", 200, ""},
  };
  for (const bool by_word : {false, true}) {
    const ExtClient ext = by_word ? paas.ExtApi("Workspace") : paas.Workspace().ExtApi();
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(by_word ? "group " : "kind ") + s.call);
      auto reply = ext.Call(ctx, s.call,
                            {.Name = "w1", .Project = "p1", .UrlParams = s.params, .QueryParams = s.query, .Body = s.body});
      // Only the leading text with the status code is matched, as the body after it is not part of
      // the table. The continue keeps the code below from reading a reply that holds no value.
      if (s.code != 200) {
        ASSERT_FALSE(reply);
        EXPECT_NE(reply.error().Text().find("unable to complete request code " + std::to_string(s.code)),
                  std::string::npos)
            << reply.error().Text();
        continue;
      }
      ASSERT_TRUE(reply) << reply.error().Text();
      if (s.listed != nullptr) {
        // A body that is not JSON, or that lacks items or a name, throws and fails the test. Names
        // are joined in reply order, so items c1 and c2 would give "c1,c2".
        const nlohmann::json listed = nlohmann::json::parse(reply->Body);
        std::string names;
        for (const auto& item : listed.at("items"))
          names += (names.empty() ? "" : ",") + item.at("metadata").at("name").get<std::string>();
        EXPECT_EQ(names, s.listed) << reply->Body;
      }
    }
    // The calls reached the workspace's objects: the publish and destroy runs were noted and
    // the compute instance's record travelled whole.
    EXPECT_EQ(fakeplatform::LastWorkspaceRun(server, "p1", "w1", "computeinstances", "c1"), "publish");
    EXPECT_EQ(fakeplatform::LastWorkspaceRun(server, "p1", "w1", "services", "s1"), "destroy");
    // The run notes outlive the objects, which the steps have already deleted. Clearing them makes
    // the second pass prove its own publish and destroy instead of finding those of the first.
    server.Put("paas-workspace-run:p1/w1/computeinstances/c1", "");
    server.Put("paas-workspace-run:p1/w1/services/s1", "");
  }
  // The record sent came back as it went.
  ASSERT_TRUE(paas.Workspace().ExtApi().Call(
      ctx, "ApplyWorkspaceComputeInstance", {.Name = "w1", .Project = "p1", .Body = compute_body}));
  // Written through the kind client's route and read through the group's, so the two must reach
  // the same stored object. The passes above deleted c1, and the apply just before created it
  // anew.
  auto got = paas.ExtApi("Workspace").Call(
      ctx, "GetWorkspaceCompute", {.Name = "w1", .Project = "p1", .UrlParams = {{"computeinstance", "c1"}}});
  ASSERT_TRUE(got) << got.error().Text();
  // The placeholder computeinstance became c1 in the path. The trailing question mark is expected,
  // because ExtCall writes it even when there is no query.
  EXPECT_EQ(server.Journal().back().target, "/apis/paas.zenthal/v1/projects/p1/workspaces/w1/computeinstances/c1?");
  paaspb::WorkspaceComputeInstance back;
  ASSERT_TRUE(record::UnmarshalJSON(paaspb::WorkspaceComputeInstance::kTable, &back, got->Body));
  EXPECT_EQ(back.spec->computeProfile->name, "small");
  // A workspace the platform does not hold has no compute instances to list.
  auto unknown = paas.Workspace().ExtApi().Call(ctx, "ListWorkspaceComputes", {.Name = "w9", .Project = "p1"});
  ASSERT_FALSE(unknown);
  // The body names the workspace, so the refusal is about w9 itself and not about a compute
  // instance missing below it.
  EXPECT_EQ(unknown.error().Text(), R"(unable to complete request code 404, body {"error":"workspace w9 not found"})");
}

}  // namespace
}  // namespace tkctl::hub::client::typed
