// A governance kind added with its schema alone: the generated class registers with its group,
// reads and writes documents through the codec, and has the companion operations its schema
// settles (hydration, version, artifact files, sealed secret, secret fields, audit details).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "proto/tkctl/testdata/governance/governance.kinds.h"

namespace tkctl::hub::governance {
namespace {

const schema::APIGroupVersionKind kRuleset{"governance", "example", "v1", "Ruleset"};

const Scheme& FixtureScheme() {
  static const Scheme* scheme = [] {
    auto* s = new Scheme();
    auto added = AddToScheme(*s);
    EXPECT_TRUE(added) << added.error().Text();
    return s;
  }();
  return *scheme;
}

TEST(FixtureKind, RegisteredByGroupVersionKind) {
  auto made = FixtureScheme().New(kRuleset);
  ASSERT_TRUE(made) << made.error().Text();
  EXPECT_EQ((*made)->GetApiVersion(), "governance.example/v1");
  EXPECT_EQ((*made)->GetKind(), "Ruleset");
  EXPECT_EQ((*made)->Type().DisplayName(), "*governancepb.Ruleset");
  // The scheme makes the kind's own class, with the parts its schema asks for.
  auto* ruleset = dynamic_cast<Ruleset*>(made->get());
  ASSERT_NE(ruleset, nullptr);
  EXPECT_NE(dynamic_cast<ArtifactAccessor*>(made->get()), nullptr);
  EXPECT_NE(dynamic_cast<HubStatus*>(made->get()), nullptr);
  EXPECT_TRUE(ruleset->spec);  // a new object starts with an empty spec
  auto clone = ruleset->Clone();
  EXPECT_NE(dynamic_cast<Ruleset*>(clone.get()), nullptr);
  auto list = FixtureScheme().NewList(kRuleset);
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ((*list)->GetKind(), "RulesetList");
}

TEST(FixtureKind, DocumentThroughTheCodec) {
  const std::string doc =
      R"({"apiVersion":"governance.example/v1","kind":"Ruleset","metadata":{"name":"base","project":"p1"},)"
      R"("spec":{"version":"v2","tokens":[{"name":"a","value":"s3cret"}]}})";
  auto json = codec::NewJSONLCodec(FixtureScheme());
  auto decoded = json->Decode(doc);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  auto* ruleset = dynamic_cast<Ruleset*>(decoded->get());
  ASSERT_NE(ruleset, nullptr);
  EXPECT_EQ(ruleset->Version(), "v2");
  EXPECT_EQ(ruleset->spec->tokens.at(0).value, "s3cret");
  auto text = json->Encode(**decoded, {});
  ASSERT_TRUE(text) << text.error().Text();
  EXPECT_EQ(*text, doc);
}

TEST(FixtureKind, CompanionsFromTheSchema) {
  Ruleset r;
  r.metadata.emplace().project = "own";
  auto& spec = r.spec.emplace();
  spec.sharing.emplace().projects.emplace_back().name = "other";
  // A disabled sharing that lists projects is refused after the own project resolved.
  std::vector<std::string> calls;
  auto hydrated = r.HydrateProject([&](commonpb::ProjectMeta& p) -> utils::Result<void> {
    calls.push_back(p.name);
    p.id = "id-" + p.name;
    return {};
  });
  ASSERT_FALSE(hydrated);
  EXPECT_EQ(hydrated.error().Text(), "project list should be empty if sharing disabled");
  EXPECT_EQ(calls, std::vector<std::string>{"own"});

  // The artifact's uploaded YAML files are the candidates.
  auto& paths = spec.artifact.emplace().uploadedYAML.emplace().paths;
  paths.emplace_back().name = "file://a.yaml";
  ASSERT_TRUE(r.ArtifactSet("file://a.yaml", "kind: A"));
  EXPECT_EQ(r.ArtifactGet("file://a.yaml").value_or("?"), "kind: A");
  EXPECT_EQ(r.ArtifactList().value(), std::vector<std::string>{"file://a.yaml"});

  // The sealed secret is the spec's `secret` file.
  ASSERT_TRUE(r.SetSealedSecret("sealed", "SEALED"));
  EXPECT_EQ(r.GetSealedSecret().value_or("?"), "SEALED");

  // Each token's value is a secret field, visited by its index.
  spec.tokens.emplace_back().value = "t0";
  spec.tokens.emplace_back().value = "t1";
  std::vector<std::string> seen;
  ASSERT_TRUE(r.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
    seen.push_back(f.FieldName + "=" + f.Secret);
    f.Secret = "masked-" + f.Secret;
    return {};
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"tokens.0=t0", "tokens.1=t1"}));
  EXPECT_EQ(spec.tokens[1].value, "masked-t1");

  // Applies and deletes are audited with the schema's words.
  hub::testing::Scope scope;
  scope.name = "base";
  utils::Error failed("boom");
  auto applied = Ruleset::GetAuditApplyDetails(scope, nullptr);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].EventType, "ruleset.apply.success");
  EXPECT_EQ(applied[0].Detail.Message, "Ruleset base applied");
  EXPECT_EQ(Ruleset::GetAuditDeleteDetails(scope, &failed)[0].Detail.Message, "Ruleset base delete failed");
  EXPECT_TRUE(Ruleset::GetAuditExtDetails("/x", "GET", scope, nullptr).empty());
}

// A parameter's value is secret as its data says (typed "Secret" in any letter case, or flagged
// sensitive in options it may lack): after the fields that are always secret, the visit goes
// depth first, each token with all its parameters before the next token, each named by its
// place on the way.
TEST(FixtureKind, SecretsTheDataDecides) {
  Ruleset r;
  ASSERT_TRUE(r.ReadJson(R"({"metadata":{"name":"base","project":"p1"},"spec":{"tokens":[)"
                         R"({"name":"t","value":"v0","params":[{"name":"a","value":"1","type":"SECRET"},)"
                         R"({"name":"b","value":"2","type":"Plain","options":{"sensitive":false}},)"
                         R"({"name":"c","value":"3","options":{"sensitive":true}}]},)"
                         R"({"name":"u","value":"v1","params":[{"name":"d","value":"4","type":"secret"},)"
                         R"({"name":"e","value":"5"}]}]}})",
                         {}));
  std::vector<std::string> seen;
  ASSERT_TRUE(r.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
    seen.push_back(f.FieldName + "=" + f.Secret);
    f.Secret = "sealed";
    return {};
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"tokens.0=v0", "tokens.1=v1", "tokens.0.params.a=1", "tokens.0.params.c=3",
                                            "tokens.1.params.d=4"}));
  const auto& tokens = r.spec->tokens;
  EXPECT_EQ(tokens[0].params[0].value, "sealed");
  EXPECT_EQ(tokens[0].params[1].value, "2");
  EXPECT_EQ(tokens[1].params[1].value, "5");

  // The first refusal ends the visit: what it refused keeps its value.
  int calls = 0;
  auto refused = r.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
    if (++calls < 3) return {};
    return utils::Fail("refused " + f.FieldName);
  });
  EXPECT_EQ(refused.error().Text(), "refused tokens.0.params.a");
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace tkctl::hub::governance
