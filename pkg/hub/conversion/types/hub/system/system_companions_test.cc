// The companion operations of the system group's kinds: the sub-endpoints of the HOVU policy
// and rule (with their OpenAPI path items) and of the assistant conversation, versions, the
// rule's artifact files, the status records of their own, and the PaaS inventory's credentials
// kept out of the one-line text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/hub/testing/inventory.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::hub::system {
namespace {

// One expected path parameter. The helper compares it field by field with the built one, which
// must also carry no format.
struct ParamWant {
  std::string name, in, description, type;
  bool required;
};
// One expected sub-endpoint. An empty tag means that no path item is expected, and the other
// documentation fields are then not compared. The ref is the full schema reference, such as
// "#/components/schemas/HOVUPolicy", not the bare kind name.
struct ExtWant {
  std::string name, method, suffix, tag, description, response_description, ref;
  std::vector<ParamWant> params;
};

// Compares by position, so the expected rows must stand in the order GetExtApis returns them. A
// failing ASSERT leaves only this helper: the calling test goes on with its next statement. The
// size check comes first because the loop indexes apis by the positions of the expected list.
void ExpectExtApis(const std::vector<std::unique_ptr<ExtApi>>& apis, const std::vector<ExtWant>& want) {
  ASSERT_EQ(apis.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& w = want[i];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(apis[i]->Name(), w.name);
    EXPECT_EQ(apis[i]->Method(), w.method);
    EXPECT_EQ(apis[i]->PathSuffix(), w.suffix);
    auto item = apis[i]->OpenAPI3Spec();
    // The conversation's endpoints take this branch: their spec must be null, and the continue
    // keeps the checks below from dereferencing it.
    if (w.tag.empty()) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->method, "get");
    EXPECT_EQ(item->operation.tags, std::vector<std::string>{w.tag});
    EXPECT_EQ(item->operation.description, w.description);
    EXPECT_TRUE(item->operation.request_ref.empty());
    // Exactly two responses, together with the two keys required below, rules out any further
    // status code.
    ASSERT_EQ(item->operation.responses.size(), 2u);
    for (const char* key : {"200", "default"}) {
      // Tested before at(), which would throw on a missing key instead of reporting which one is
      // absent.
      ASSERT_TRUE(item->operation.responses.contains(key)) << key;
      const auto& r = item->operation.responses.at(key);
      EXPECT_EQ(r.description, w.response_description);
      EXPECT_EQ(r.media_type, "application/json");
      EXPECT_EQ(r.schema_ref, w.ref);
    }
    EXPECT_TRUE(item->operation.parameters.empty());  // parameters sit on the path item
    // The counts must agree before the built parameters are indexed by the expected list's
    // positions.
    ASSERT_EQ(item->parameters.size(), w.params.size());
    for (std::size_t j = 0; j < w.params.size(); ++j) {
      const auto& p = *item->parameters[j];
      EXPECT_EQ(p.name, w.params[j].name);
      EXPECT_EQ(p.in, w.params[j].in);
      EXPECT_EQ(p.description, w.params[j].description);
      EXPECT_EQ(p.schema_type, w.params[j].type);
      EXPECT_EQ(p.required, w.params[j].required);
      EXPECT_TRUE(p.format.empty());
    }
    // Each call builds a new path item.
    EXPECT_NE(apis[i]->OpenAPI3Spec(), item);
  }
}

// The assistant conversation kind is the one kind left out of the platform's API description.
template <class K>
constexpr bool kMarkedNoOpenAPI = requires { K::ExcludeOpenAPI(); };
// Because K is a template parameter, a missing member makes the requires expression false instead
// of a compile error, so a kind without the marker can be tested too.
template <class K>
constexpr bool kMarkedExcludeName = requires { K::ExcludeName(); };

TEST(SystemCompanions, ConversationLeftOutOfTheApiDescription) {
  EXPECT_TRUE(kMarkedNoOpenAPI<AIConversation>);
  EXPECT_FALSE(kMarkedNoOpenAPI<PaasInventory>);
  EXPECT_FALSE(kMarkedExcludeName<AIConversation>);
}

TEST(SystemExtApis, AsDeclared) {
  const ParamWant version{"version", "path", "Version name", "string", true};
  ExpectExtApis(HOVUPolicy::GetExtApis(),
                {{"GetHOVUPolicyVersions", "GET", "/versions", "HOVUPolicy Version List",
                  "HOVU Policy Version List YAML", "List of HOVU Policy Versions", "#/components/schemas/HOVUPolicy", {}},
                 {"GetHOVUPolicyVersion", "GET", "/versions/{version}", "HOVUPolicy Get Version",
                  "HOVUPolicy Get Version", "HOVU Policy Get Version", "#/components/schemas/HOVUPolicy", {version}}});
  ExpectExtApis(HOVURule::GetExtApis(),
                {{"GetHOVURuleVersions", "GET", "/versions", "HOVURule Version List", "HOVU Rule Version List YAML",
                  "List of HOVU Rule Versions", "#/components/schemas/HOVURuleList", {}},
                 {"GetHOVURuleVersion", "GET", "/versions/{version}", "HOVURule Get Version", "HOVURule Get Version",
                  "HOVU Rule Get Version", "#/components/schemas/HOVURuleList", {version}}});
  // The empty tags reduce the comparison to name, method and suffix, plus the absence of a path
  // item.
  ExpectExtApis(AIConversation::GetExtApis(), {{"CreateAIConversation", "POST", "/create", "", "", "", "", {}},
                                               {"CompleteAIConversation", "POST", "/complete", "", "", "", "", {}},
                                               {"MessageFeedbackAIConversation", "POST", "/message_feedback", "", "",
                                                "", "", {}}});
}

TEST(SystemCompanions, VersionsAndArtifactFiles) {
  HOVURule rule;
  EXPECT_EQ(rule.Version(), "");
  // Without a spec, listing succeeds with an empty list, while reading a file by name is an error.
  EXPECT_EQ(rule.ArtifactList().value(), std::vector<std::string>{});
  EXPECT_EQ(rule.ArtifactGet("a.yaml").error().Text(), "artifact not found 'a.yaml'");
  // The reference is to the vector inside the rule, so the checks below see what ArtifactSet
  // writes. It stays valid across the resize, which references to single elements might not.
  auto& files = rule.spec.emplace().artifact.emplace().uploadedYAML.emplace().paths;
  rule.spec.get()->version = "v3";
  files.resize(2);
  // Both files get the same name, to show which of two duplicates the artifact operations act on.
  files[0].name = "A.yaml";
  files[1].name = "A.yaml";
  EXPECT_EQ(rule.Version(), "v3");
  // The state stays empty even though a version is now set.
  EXPECT_EQ(rule.VersionState(), "");
  // Names match by exact case: "a.yaml" does not find "A.yaml".
  EXPECT_EQ(rule.ArtifactGet("a.yaml").error().Text(), "artifact not found 'a.yaml'");
  // Only the first file of that name is written; the second keeps its empty data.
  ASSERT_TRUE(rule.ArtifactSet("A.yaml", "kind: Role"));
  EXPECT_EQ(files[0].data, "kind: Role");
  EXPECT_EQ(files[1].data, "");
  EXPECT_EQ(rule.ArtifactList().value(), (std::vector<std::string>{"A.yaml", "A.yaml"}));
  // The rename also touches only the first match. The files are then "b.yaml" with "kind: Role"
  // and "A.yaml" with no data, so the old name now finds what was the second file.
  ASSERT_TRUE(rule.ArtifactResetName("A.yaml", "b.yaml"));
  EXPECT_EQ(rule.ArtifactGet("b.yaml").value(), "kind: Role");
  EXPECT_EQ(rule.ArtifactGet("A.yaml").value(), "");
  // A rule is reachable as an ArtifactAccessor through the scheme's object.
  auto made = types::AllScheme().New({"system", "plexora", "v3", "HOVURule"});
  ASSERT_TRUE(made);
  EXPECT_NE(dynamic_cast<ArtifactAccessor*>(made->get()), nullptr);
  EXPECT_NE(dynamic_cast<HOVURule*>(made->get()), nullptr);
  HOVUPolicy policy;
  EXPECT_EQ(policy.Version(), "");
  policy.spec.emplace().version = "v9";
  EXPECT_EQ(policy.Version(), "v9");
}

TEST(SystemCompanions, StatusRecordsOfTheirOwn) {
  AIConversation c;
  // Null stands for no digested status, so callers must test the pointer before reading through
  // it.
  EXPECT_EQ(c.DigestedStatus(), nullptr);
  commonpb::Status s;
  s.reason = "done";
  c.SetStatus(s);
  EXPECT_FALSE(c.status);  // no status record is created
  // A status record that holds only conversation data still has no digested status; SetStatus
  // fills it in once the record exists.
  c.status.emplace().conversation.emplace().tokenCount = 12;
  EXPECT_EQ(c.DigestedStatus(), nullptr);
  c.SetStatus(s);
  ASSERT_NE(c.DigestedStatus(), nullptr);
  EXPECT_EQ(c.DigestedStatus()->reason, "done");
  // SetStatus replaces only the digested part, so the token count of 12 survives.
  EXPECT_EQ(c.status->conversation->tokenCount, 12);
  // Resetting drops the whole status record, the conversation data included, not just the digested
  // part.
  c.ResetStatus();
  EXPECT_FALSE(c.status);

  PaasInventory inv;
  // Two nodes are put in first, to show that SetStatus leaves the inventory's own status data
  // alone.
  inv.status.emplace().nodes.resize(2);
  inv.SetStatus(s);
  ASSERT_NE(inv.DigestedStatus(), nullptr);
  EXPECT_EQ(inv.status->nodes.size(), 2u);
  inv.ResetStatus();
  EXPECT_FALSE(inv.status);

  // Kinds whose status is only a field offer no status operations.
  for (const char* kind : {"HOVUPolicy", "HOVURule", "GlobalSettings", "OrganizationAlertConfiguration"}) {
    auto made = types::AllScheme().New({"system", "plexora", "v3", kind});
    ASSERT_TRUE(made) << kind;
    // The cast goes through the object the scheme made, so it tests the kind's real class rather
    // than a static type.
    EXPECT_EQ(dynamic_cast<HubStatus*>(made->get()), nullptr) << kind;
  }
  for (const char* kind : {"AIConversation", "PaasInventory", "Project", "ChargebackGroup"}) {
    auto made = types::AllScheme().New({"system", "plexora", "v3", kind});
    ASSERT_TRUE(made) << kind;
    EXPECT_NE(dynamic_cast<HubStatus*>(made->get()), nullptr) << kind;
  }

  // A chargeback group's and a project's status is the shared record itself.
  auto group = types::AllScheme().New({"system", "plexora", "v3", "ChargebackGroup"});
  ASSERT_TRUE(group);
  auto* hs = dynamic_cast<HubStatus*>(group->get());
  ASSERT_NE(hs, nullptr);
  // A newly made group has no status yet, so the operation exists but gives null.
  EXPECT_EQ(hs->DigestedStatus(), nullptr);
}

// The PaaS inventory's SSH key, passphrase and kubeconfigs stay in the JSON and binary forms but
// are masked in the one-line text form that logs use.
TEST(SystemCompanions, InventoryCredentialsMaskedInTextForm) {
  const auto inv = hub::testing::InventoryWithCredentials<systempb::PaasInventory>();
  std::string text = inv.String();
  // The SSH user must still be readable. Without this check, an empty text form would pass the
  // masking checks below.
  EXPECT_NE(text.find("root"), std::string::npos) << text;
  for (const char* secret : {"PRIVATE-KEY-TEXT", "PASSPHRASE-TEXT", "KUBECONFIG-TEXT", "NODE-KEY-TEXT"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    // The mask must not reach the stored forms, or a saved inventory would lose its credentials.
    EXPECT_NE(inv.MarshalJSON().value().find(secret), std::string::npos) << secret;
    EXPECT_NE(inv.Marshal().value().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace tkctl::hub::system
