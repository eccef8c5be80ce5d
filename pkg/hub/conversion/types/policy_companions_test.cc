// The companion operations of the project-scoped governance kinds: the three forms of project
// hydration, versions, the artifact files of the rule, constraint and template kinds, and the
// cost profile's credentials kept out of the one-line text form.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"
#include "pkg/hub/conversion/types/hub/opa/opa.h"
#include "pkg/hub/conversion/types/hub/security/security.h"
#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::hub::types {
namespace {

using commonpb::RpcStatus;

using Walk = commonpb::HydrationWalk;
using hub::testing::RecordingHydrator;

// A hydrator that fails on `fail_on` with a not-found status, or with a plain error.
RecordingHydrator Failing(const std::string& fail_on, bool plain = false) {
  if (!plain) return hub::testing::NotFoundOn(fail_on);
  RecordingHydrator h;
  h.fail_on = fail_on;
  return h;
}

template <class K>
void Prepare(K& k, bool enabled, std::vector<std::string> shared) {
  k.metadata.emplace().project = "own";
  auto& sharing = k.spec.emplace().sharing.emplace();
  sharing.enabled = enabled;
  for (auto& n : shared) sharing.projects.emplace_back().name = n;
}

TEST(PolicyCompanions, HydrationForms) {
  struct Case {
    const char* name;
    Walk form;
    bool enabled;
    std::vector<std::string> shared;
    std::string fail_on;
    std::vector<std::string> calls;
    std::string error;  // "" for none
    int code;           // the error's status code
  };
  const Case cases[] = {
      {"strict, sharing listed", Walk::kSharingTested, true, {"*", "p1"}, "", {"own", "p1"}, "", 0},
      {"strict, disabled with a project", Walk::kSharingTested, false, {"p1"}, "", {"own"},
       "project list should be empty if sharing disabled", -1},
      {"strict, disabled and empty", Walk::kSharingTested, false, {}, "", {"own"}, "", 0},
      {"sharing, disabled with projects", Walk::kSharing, false, {"p1", "p2"}, "", {"own", "p1", "p2"}, "", 0},
      {"sharing, stars skipped exactly", Walk::kSharing, true, {"*", "**", " *"}, "", {"own", "**", " *"}, "", 0},
      {"sharing, fails on the second", Walk::kSharing, true, {"*", "A", "B"}, "B", {"own", "A", "B"},
       "rpc error: code = NotFound desc = unable to hydrate sharing project rpc error: code = NotFound desc = gone",
       RpcStatus::NotFound},
      {"project only", Walk::kOwnProject, true, {"p1"}, "", {"own"}, "", 0},
      {"own project fails", Walk::kSharing, true, {"p1"}, "own", {"own"},
       "rpc error: code = NotFound desc = unable to hydrate project rpc error: code = NotFound desc = gone",
       RpcStatus::NotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    servicemesh::MeshProfile k;
    Prepare(k, c.enabled, c.shared);
    RecordingHydrator r = Failing(c.fail_on);
    auto result = commonpb::HydrateProject(k.metadata, k.spec.get()->sharing.get(), c.form, r.Fn());
    EXPECT_EQ(r.calls, c.calls);
    if (c.error.empty()) {
      EXPECT_TRUE(result) << result.error().Text();
    } else {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().Text(), c.error);
      const auto* st = result.error().Payload<RpcStatus>();
      if (c.code < 0) {
        EXPECT_EQ(st, nullptr);
      } else {
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->code, c.code);
      }
    }
    // The own project is written back only when it resolved.
    EXPECT_EQ(k.metadata->projectID, c.fail_on == "own" ? "" : "id-own");
  }
  // An error with no status gives the generic code.
  tags::TagGroup tg;
  tg.metadata.emplace().project = "x";
  RecordingHydrator plain = Failing("x", true);
  auto failed = tg.HydrateProject(plain.Fn());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Payload<RpcStatus>()->code, RpcStatus::Unknown);
  EXPECT_EQ(tg.metadata->project, "x");
}

TEST(PolicyCompanions, KindsHydrateInTheirForm) {
  RecordingHydrator r;
  cost::CostProfile cp;
  Prepare(cp, false, {"p1"});
  EXPECT_EQ(cp.HydrateProject(r.Fn()).error().Text(), "project list should be empty if sharing disabled");
  EXPECT_EQ(cp.metadata->projectID, "id-own");
  opa::OPAPolicy policy;
  Prepare(policy, false, {"p1"});
  EXPECT_TRUE(policy.HydrateProject(r.Fn()));
  EXPECT_EQ(policy.spec->sharing->projects[0].id, "id-p1");
  security::NetworkPolicyProfile npp;
  Prepare(npp, false, {"p2"});
  EXPECT_TRUE(npp.HydrateProject(r.Fn()));
  EXPECT_EQ(npp.spec->sharing->projects[0].id, "id-p2");
  opa::OPAConstraint constraint;
  constraint.metadata.emplace().project = "c";
  EXPECT_TRUE(constraint.HydrateProject(r.Fn()));
  EXPECT_EQ(constraint.metadata->projectID, "id-c");
  // A spec without sharing resolves only the object's project.
  servicemesh::NamespaceMeshPolicy nmp;
  nmp.metadata.emplace().project = "q";
  RecordingHydrator only;
  EXPECT_TRUE(nmp.HydrateProject(only.Fn()));
  EXPECT_EQ(only.calls, std::vector<std::string>{"q"});
}

TEST(PolicyCompanions, VersionsAndArtifacts) {
  cost::CostProfile cp;
  EXPECT_EQ(cp.Version(), "");
  cp.spec.emplace();
  EXPECT_EQ(cp.Version(), "");
  cp.spec.get()->version = "v1";
  EXPECT_EQ(cp.Version(), "v1");
  EXPECT_EQ(cp.VersionState(), "");
  static_assert(!std::is_base_of_v<ArtifactAccessor, cost::CostProfile>);  // no artifact in its spec

  // Uploaded YAML with three files, the first and third of the same name.
  servicemesh::NamespaceMeshRule rule;
  auto& paths = rule.spec.emplace().artifact.emplace().uploadedYAML.emplace().paths;
  for (const char* n : {"file://A", "file://B", "file://A"}) paths.emplace_back().name = n;
  paths[2].data = "third";
  EXPECT_EQ(rule.ArtifactList().value(), (std::vector<std::string>{"file://A", "file://B", "file://A"}));
  ASSERT_TRUE(rule.ArtifactSet("file://A", "first"));
  EXPECT_EQ(paths[0].data, "first");
  EXPECT_EQ(paths[2].data, "third");
  EXPECT_EQ(rule.ArtifactGet("A").error().Text(), "artifact not found 'A'");
  ASSERT_TRUE(rule.ArtifactResetName("file://A", "A"));
  EXPECT_EQ(rule.ArtifactGet("file://A").value(), "third");
  EXPECT_EQ(rule.ArtifactGet("A").value(), "first");

  // Other artifact variants and absent specs have no files.
  security::ClusterNetworkPolicyRule helm;
  helm.spec.emplace().artifact.emplace().helmInGitRepo.emplace();
  EXPECT_TRUE(helm.ArtifactList().value().empty());
  EXPECT_EQ(helm.ArtifactSet("x", "y").error().Text(), "artifact not found 'x'");
  opa::OPAConstraintTemplate tmpl;
  EXPECT_TRUE(tmpl.ArtifactList().value().empty());
  EXPECT_EQ(tmpl.ArtifactResetName("a", "b").error().Text(), "artifact not found 'a'");
  EXPECT_FALSE(tmpl.spec);

  // Objects made by the scheme are their kinds' classes.
  auto made = AllScheme().New({"opa", "plexora", "v3", "OPAConstraint"});
  ASSERT_TRUE(made);
  EXPECT_NE(dynamic_cast<opa::OPAConstraint*>(made->get()), nullptr);
  EXPECT_NE(dynamic_cast<ArtifactAccessor*>(made->get()), nullptr);
}

// A resource file may write an empty entry into an artifact's file list: it reads as a file
// with no name, which the artifact operations list and never match by a real name.
TEST(PolicyCompanions, NullArtifactFileEntry) {
  auto json = codec::NewJSONLCodec(AllScheme());
  auto decoded = json->Decode(R"({"apiVersion":"servicemesh.plexora/v3","kind":"ClusterMeshRule",)"
                              R"("spec":{"artifact":{"type":"Yaml","artifact":{"paths":[null,{"name":"a"}]}}}})");
  ASSERT_TRUE(decoded) << decoded.error().Text();
  auto* rule = dynamic_cast<servicemesh::ClusterMeshRule*>(decoded->get());
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->ArtifactList().value(), (std::vector<std::string>{"", "a"}));
  ASSERT_TRUE(rule->ArtifactSet("a", "data"));
  EXPECT_EQ(rule->ArtifactGet("a").value(), "data");
}

// The Azure client secret and the AWS service key secret stay in the JSON and binary forms but
// are masked in the one-line text form that logs use.
TEST(PolicyCompanions, CostCredentialsMaskedInTextForm) {
  ::tkctl::types::hub::costpb::CostProfile cp;
  auto& params = cp.spec.emplace().installationParams.emplace();
  params.azure.emplace().customPricing.emplace().azureClientSecret = "AZURE-SECRET-TEXT";
  params.azure.get()->customPricing.get()->azureClientID = "client-1";
  params.aws.emplace().awsCredentials.emplace().awsServiceKeySecret = "AWS-SECRET-TEXT";
  std::string text = cp.String();
  EXPECT_NE(text.find("client-1"), std::string::npos) << text;
  for (const char* secret : {"AZURE-SECRET-TEXT", "AWS-SECRET-TEXT"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    EXPECT_NE(cp.MarshalJSON().value().find(secret), std::string::npos);
    EXPECT_NE(cp.Marshal().value().find(secret), std::string::npos);
  }
}

}  // namespace
}  // namespace tkctl::hub::types
