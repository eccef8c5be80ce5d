// The namespace spec record's own JSON form: the plain settings under their keys (quotas and
// limit ranges before the policies), the namespace file under "artifact" with the member told
// by the keys it holds (and written with them), and the sync type never read nor written.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/namespace.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

enum class Member { kNone, kUploaded, kRepo };

Member MemberOf(const NamespaceSpec& s) {
  if (s.uploaded) return Member::kUploaded;
  if (s.repo) return Member::kRepo;
  return Member::kNone;
}

TEST(NamespaceSpecJson, ReadingAndWritingTable) {
  struct Case {
    const char* name;
    const char* json;
    Member member;
    const char* written;  // the form written back ("" = same as read)
  };
  const Case cases[] = {
      {"uploaded file", R"({"artifact":{"path":{"name":"file://ns.yaml"}}})", Member::kUploaded, ""},
      {"repository first although path is present",
       R"({"artifact":{"repository":"git","revision":"main","path":{"name":"ns.yaml"}}})", Member::kRepo, ""},
      {"repository null still chooses the repository, and is written back so that it does",
       R"({"artifact":{"repository":null}})", Member::kRepo, R"({"artifact":{"repository":""}})"},
      {"an uploaded file without its path", R"({"artifact":{"path":null}})", Member::kUploaded, ""},
      {"members' own names are not read", R"({"uploaded":{"path":{"name":"a"}},"repo":{"repository":"r"}})",
       Member::kNone, "{}"},
      {"keys that name no member", R"({"artifact":{"Repository":"r","paths":[]}})", Member::kNone, "{}"},
      {"artifact not an object", R"({"artifact":"ns.yaml"})", Member::kNone, "{}"},
      {"sync type never read", R"({"psp":{"name":"restricted"},"syncType":{"Managed":"yes"}})", Member::kNone,
       R"({"psp":{"name":"restricted"}})"},
      {"quotas and limits before the policies",
       R"({"networkPolicyParams":{"networkPolicyEnabled":true},"resourceQuotas":{"cpuRequests":"500m"},)"
       R"("namespaceMeshPolicyParams":{"meshEnabled":true},"limitRange":{"pod":{"max":{"cpu":"2"}}}})",
       Member::kNone,
       R"({"resourceQuotas":{"cpuRequests":"500m"},"limitRange":{"pod":{"max":{"cpu":"2"}}},)"
       R"("networkPolicyParams":{"networkPolicyEnabled":true},"namespaceMeshPolicyParams":{"meshEnabled":true}})"},
      {"plain keys regardless of case", R"({"PSP":{"name":"p"},"Drift":{"enabled":true}})", Member::kNone,
       R"({"psp":{"name":"p"},"drift":{"enabled":true}})"},
      {"every plain key with placement",
       R"({"psp":{"name":"p"},"placement":{"labels":[{"key":"k","value":"v"}]},"drift":{"action":"Notify"},)"
       R"("artifact":{"path":{"name":"n.yaml","data":"a2luZDogTmFtZXNwYWNl"}}})",
       Member::kUploaded, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NamespaceSpec s;
    auto r = s.UnmarshalJSON(c.json);
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(MemberOf(s), c.member);
    EXPECT_FALSE(s.syncType);
    auto out = s.MarshalJSON();
    ASSERT_TRUE(out) << out.error().Text();
    EXPECT_EQ(*out, std::string(c.written).empty() ? c.json : c.written);
    // What is written reads back as the same member and the same spec.
    NamespaceSpec back;
    ASSERT_TRUE(back.UnmarshalJSON(*out));
    EXPECT_EQ(back, s);
  }
}

TEST(NamespaceSpecJson, ErrorsOfThePlainKeysAndOfTheArtifact) {
  struct Case {
    const char* json;
    const char* error_prefix;
    bool plain_replaced;  // the plain records were replaced before the failure
  };
  const Case cases[] = {
      {R"({"psp":"restricted"})", "json: cannot unmarshal", false},
      {R"("ns")", "json: cannot unmarshal string into Go value of type infrapb.NamespaceSpec", false},
      {R"({"psp":{"name":"p"},"artifact":{"path":"x"}})", "unable to unmarshal uploaded namespace artifact: ", true},
      {R"({"psp":{"name":"p"},"artifact":{"repository":7}})", "unable to unmarshal repo namespace artifact: ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    NamespaceSpec s;
    s.drift.emplace().action = "Deny";
    s.repo.emplace().repository = "kept";
    auto r = s.UnmarshalJSON(c.json);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text().rfind(c.error_prefix, 0), 0u) << r.error().Text();
    // The variant stays as it was; the plain keys are replaced only when they were read.
    ASSERT_TRUE(s.repo);
    EXPECT_EQ(s.repo->repository, "kept");
    EXPECT_EQ(s.drift.get() == nullptr, c.plain_replaced);
  }
}

TEST(NamespaceSpecJson, MemberKeptWithoutArtifactSyncTypeNeverWritten) {
  NamespaceSpec s;
  s.uploaded.emplace().path.emplace().name = "file://ns.yaml";
  s.syncType.emplace().Managed = "true";
  ASSERT_TRUE(s.UnmarshalJSON(R"({"psp":{"name":"p"}})"));
  ASSERT_TRUE(s.uploaded);
  EXPECT_EQ(s.uploaded->path->name, "file://ns.yaml");
  EXPECT_EQ(*s.MarshalJSON(), R"({"psp":{"name":"p"},"artifact":{"path":{"name":"file://ns.yaml"}}})");
  // In a namespace document the spec is read and written through the same form.
  Namespace ns;
  ASSERT_TRUE(ns.UnmarshalJSON(R"({"kind":"Namespace","spec":{"artifact":{"repository":"r","path":{"name":"p"}}},)"
                               R"("status":{"deployedClusters":["c1"]}})"));
  ASSERT_TRUE(ns.spec->repo);
  EXPECT_EQ(*ns.MarshalJSON(), R"({"kind":"Namespace","spec":{"artifact":{"repository":"r","path":{"name":"p"}}},)"
                               R"("status":{"deployedClusters":["c1"]}})");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
