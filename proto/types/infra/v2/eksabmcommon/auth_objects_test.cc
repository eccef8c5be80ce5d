// The GitOps, IAM authenticator and OIDC objects: their JSON form and their checks, one table
// per object.
#include "proto/types/infra/v2/eksabmcommon/eksabm_test_support.h"

namespace tkctl::types::infra::v2::eksabmcommon {
namespace {

using testing::ErrText;
using testing::FromJson;
using testing::JsonOf;

// One row of a table: a change applied to a valid document and the error text expected afterwards,
// where an empty text means the check passes. Because change is a plain function pointer, only
// lambdas without captures can be used in a row.
template <class T>
struct AuthCase {
  const char* what;
  void (*change)(T&);  // plain: a std::function instantiated a wrapper per row
  const char* want;
};

// Callers must name T explicitly, since it cannot be deduced from nested braces holding lambdas.
// Naming it also fixes the parameter of each generic lambda when it is converted to the function
// pointer.
template <class T>
void ExpectAuthCases(const char* json, std::initializer_list<AuthCase<T>> cases) {
  for (const auto& c : cases) {
    // Parsed again for every row, so a change made by one row cannot leak into the next.
    auto rec = FromJson<T>(json);
    c.change(rec);
    EXPECT_EQ(ErrText(Validate(rec)), c.want) << c.what;
  }
}

// The base document has a flux entry without github. Flux's own check would refuse it, but the
// spec's check does not descend into flux, so the unchanged document passes.
TEST(EksaAuthObjects, GitOps) {
  ExpectAuthCases<GitOpsConfig>(
      R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"GitOpsConfig","metadata":{"name":"g"},
          "spec":{"branch":"main","flux":{}}})",
      {
          {"neither git nor github; flux without github", [](auto&) {}, ""},
          {"API version before kind", [](auto& g) { g.apiVersion = "v1"; g.kind = "x"; }, "incorrect git ops config api version"},
          {"kind", [](auto& g) { g.kind = "GitOps"; }, "incorrect git ops config kind"},
          {"no metadata", [](auto& g) { g.metadata.reset(); }, "git ops config metadata is required"},
          {"no name", [](auto& g) { g.metadata.mutable_get()->name.clear(); }, "entity name is required"},
          {"no spec passes", [](auto& g) { g.spec.reset(); }, ""},
          {"git without url", [](auto& g) { g.spec.mutable_get()->git.emplace().sshKeyAlgorithm = "ecdsa"; },
           "git repository url is required"},
          {"git checked before github",
           [](auto& g) {
             // Both parts are added empty, so each would fail by itself. Getting the git message
             // shows which one is checked first.
             g.spec.mutable_get()->git.emplace();
             g.spec.mutable_get()->github.emplace();
           },
           "git repository url is required"},
          {"github without repository", [](auto& g) { g.spec.mutable_get()->github.emplace().owner = "o"; },
           "github repository is required"},
          {"github without owner", [](auto& g) { g.spec.mutable_get()->github.emplace().repository = "r"; },
           "github owner is required"},
      });
  // Flux is checked directly here because the GitOpsConfig table above never reaches its check.
  EXPECT_EQ(ErrText(Validate(Flux{})), "git configuration is required");
  EXPECT_EQ(ErrText(Validate(FromJson<Flux>(R"({"github":{"repository":"r"}})"))), "github owner is required");
  EXPECT_EQ(ErrText(Validate(FromJson<Flux>(R"({"github":{"repository":"r","owner":"o"}})"))), "");
}

// The base document's mapRoles is present but empty and its mapUsers has one entry, so rows can
// break either list starting from a valid state.
TEST(EksaAuthObjects, IamAuthenticator) {
  ExpectAuthCases<IAMAuthConfig>(
      R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"AWSIamConfig","metadata":{"name":"iam"},
          "spec":{"awsRegion":"us-west-2","backendMode":["EKSConfigMap"],"mapRoles":[],
                  "mapUsers":[{"userARN":"arn:u","username":"u","groups":["system:masters"]}]}})",
      {
          {"valid", [](auto&) {}, ""},
          {"API version", [](auto& c) { c.apiVersion = "anywhere.eks.amazonaws.com/v1"; c.kind = "x"; },
           "incorrect IAM auth config api version"},
          {"kind differing in case", [](auto& c) { c.kind = "AwsIamConfig"; }, "incorrect IAM auth config kind"},
          {"no metadata", [](auto& c) { c.metadata.reset(); }, "IAM auth config metadata is required"},
          {"no name", [](auto& c) { c.metadata.mutable_get()->name.clear(); }, "entity name is required"},
          {"no spec", [](auto& c) { c.spec.reset(); }, "IAM auth config spec cannot be empty"},
          {"no region", [](auto& c) { c.spec.mutable_get()->awsRegion.clear(); }, "aws region is required"},
          {"no backend mode", [](auto& c) { c.spec.mutable_get()->backendMode.clear(); }, "backend mode is required"},
          {"both lists absent",
           [](auto& c) {
             // Emptying the list is not enough to make it absent, because the check asks for the
             // presence marks and not for the size. Both marks must be taken away, including the
             // one that the empty mapRoles in the base document carries.
             c.spec.mutable_get()->mapUsers.clear();
             record::SetPresent(*c.spec.mutable_get(), 3, false);
             record::SetPresent(*c.spec.mutable_get(), 4, false);
           },
           "one of map roles or user roles is required"},
          {"bad user", [](auto& c) { c.spec.mutable_get()->mapUsers[0].groups.push_back(""); }, "map users group cannot be empty"},
          {"roles checked before users",
           [](auto& c) {
             // The user now lacks its ARN and the new role lacks its username. Checking users
             // first would report "user ARN is required", so the expected text proves that roles
             // come first.
             c.spec.mutable_get()->mapUsers[0].userARN.clear();
             c.spec.mutable_get()->mapRoles.push_back(MapRoles{.roleARN = "arn:r", .username = ""});
           },
           "username is required"},
      });
  // Absent and null lists are the same; a present empty one counts.
  auto json = [](const char* lists) { return std::string(R"({"awsRegion":"r","backendMode":["m"])") + lists + "}"; };
  auto spec = [&](const char* lists) { return FromJson<IAMAuthConfigSpec>(json(lists)); };
  // ValidatePtr is used because the check for this spec takes a pointer, with null standing for an
  // absent spec.
  EXPECT_EQ(ErrText(testing::ValidatePtr<IAMAuthConfigSpec>(json(""))), "one of map roles or user roles is required");
  EXPECT_EQ(ErrText(testing::ValidatePtr<IAMAuthConfigSpec>(json(R"(,"mapRoles":null,"mapUsers":null)"))), "one of map roles or user roles is required");
  EXPECT_EQ(ErrText(testing::ValidatePtr<IAMAuthConfigSpec>(json(R"(,"mapRoles":[])"))), "");
  EXPECT_EQ(ErrText(testing::ValidatePtr<IAMAuthConfigSpec>(json(R"(,"mapUsers":[])"))), "");
  // The written form keeps the same distinction as the check: a present empty list becomes [] and
  // an absent one becomes null.
  EXPECT_EQ(JsonOf(spec(R"(,"mapRoles":[])")), R"({"awsRegion":"r","backendMode":["m"],"mapRoles":[],"mapUsers":null})");

  // An empty groups list passes, but an empty name inside it does not. The JSON text doubles as
  // the label of a failing row.
  const struct {
    const char* json;
    const char* want;
  } roles[] = {
      {R"({"roleARN":"a","username":"u","groups":[]})", ""},
      {R"({"roleARN":"a","username":"u","groups":["g",""]})", "map roles group cannot be empty"},
      {R"({"username":"u"})", "role ARN is required"},
      {R"({"roleARN":"a"})", "username is required"},
  };
  for (const auto& r : roles) EXPECT_EQ(ErrText(Validate(FromJson<MapRoles>(r.json))), r.want) << r.json;
  EXPECT_EQ(ErrText(Validate(FromJson<MapUsers>(R"({"username":"u"})"))), "user ARN is required");
}

TEST(EksaAuthObjects, Oidc) {
  ExpectAuthCases<OIDCConfig>(
      R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"OIDCConfig","metadata":{"name":"o"},
          "spec":{"clientId":"cid","issuerUrl":"https://issuer"}})",
      {
          {"valid without claims", [](auto&) {}, ""},
          {"API version before kind", [](auto& c) { c.apiVersion = ""; c.kind = ""; }, "incorrect oidc auth config api version"},
          {"kind", [](auto& c) { c.kind = "OidcConfig"; }, "incorrect oidc auth config kind"},
          {"no metadata", [](auto& c) { c.metadata.reset(); }, "oidc auth config metadata is required"},
          {"no name", [](auto& c) { c.metadata.mutable_get()->name.clear(); }, "entity name is required"},
          {"no spec", [](auto& c) { c.spec.reset(); }, "OIDC config spec is required"},
          {"no client id", [](auto& c) { c.spec.mutable_get()->clientId.clear(); }, "OIDC client ID cannot be empty"},
          {"no issuer", [](auto& c) { c.spec.mutable_get()->issuerUrl.clear(); }, "OIDC issuer url cannot be empty"},
          {"first bad claim",
           [](auto& c) {
             // The first claim lacks only its value and the second lacks both parts. A check that
             // went on to the second claim would report "required claim cannot be empty" instead.
             c.spec.mutable_get()->requiredClaims = {RequiredClaims{.claim = "c", .value = ""}, RequiredClaims{}};
           },
           "required claim value cannot be empty"},
          {"claim without name", [](auto& c) { c.spec.mutable_get()->requiredClaims = {RequiredClaims{.claim = "", .value = "v"}}; },
           "required claim cannot be empty"},
      });
  // This document is only read and written back, never validated, so its version "a" does not
  // matter. The output must keep the field order and the metadata's project.
  auto full = FromJson<OIDCConfig>(R"({"apiVersion":"a","kind":"OIDCConfig","metadata":{"name":"o","project":"p"},
      "spec":{"clientId":"c","issuerUrl":"u","groupsClaim":"groups","requiredClaims":[{"claim":"aud","value":"k"}]}})");
  EXPECT_EQ(JsonOf(full), R"({"apiVersion":"a","kind":"OIDCConfig","metadata":{"name":"o","project":"p"},)"
                          R"("spec":{"clientId":"c","issuerUrl":"u","groupsClaim":"groups","requiredClaims":[{"claim":"aud","value":"k"}]}})");
  // The client ID and issuer are written even when empty, while the unset groupsClaim and
  // requiredClaims are left out.
  EXPECT_EQ(JsonOf(OIDCConfigSpec{}), R"({"clientId":"","issuerUrl":""})");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::eksabmcommon
