// Older resource records read from YAML resource files by their YAML keys.
#include <gtest/gtest.h>

#include "proto/models/common.rec.h"
#include "proto/models/namespace.rec.h"

namespace tkctl::models {
namespace {

// Feeds YAML text to the generated records and checks which keys reach which fields, then writes a
// record out and reads it back. The tests pin exact key spelling, the two layouts of caller fields
// (nested under requestmeta, or inline in a TovikMeta) and the omission of empty fields. Each test
// builds its own records and shares no state.
TEST(ModelsYaml, NamespaceDocumentByItsYamlKeys) {
  Namespace ns;
  auto r = ns.UnmarshalYAML(R"(apiVersion: infra.example/v3
kind: Namespace
metadata:
  name: ns1
  displayname: Shown
  displayName: not-this-one
  description: team space
  labels:
    team: a
  organizationID: 9
  requestmeta:
    projectID: 5
    username: bob
    groups: [dev, ops]
spec:
  type: Wizard
  psp: restricted
  resourceQuota:
    cpu: "2"
    pods: 10
  networkPolicyParams:
    networkpolicyenabled: yes
    policies:
      - name: p1
        version: v1
  namespaceMeshPolicyParams:
    meshEnabled: true
  repoRef: repo-a
  Placement: {ignored: true}
status: {}
)");
  // A fatal check, so that a failed parse prints its cause and stops before the field checks
  // below.
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  // The type header has a key of its own, so the top-level apiVersion and kind stay unread.
  EXPECT_EQ(ns.TovikTypeMeta.APIVersion, "");
  EXPECT_EQ(ns.TovikTypeMeta.Kind, "");
  EXPECT_EQ(ns.Metadata.Name, "ns1");
  // Keys are case-sensitive: displayname is read and displayName is passed over, so the later line
  // does not replace "Shown".
  EXPECT_EQ(ns.Metadata.DisplayName, "Shown");
  EXPECT_EQ(ns.Metadata.Description, "team space");
  EXPECT_EQ(ns.Metadata.Labels, (std::map<std::string, std::string>{{"team", "a"}}));
  // The 9 stands directly under metadata, where this record has no such key, so the field keeps
  // its zero.
  EXPECT_EQ(ns.Metadata.RequestMeta.OrganizationID, 0);
  EXPECT_EQ(ns.Metadata.RequestMeta.ProjectID, 5);
  EXPECT_EQ(ns.Metadata.RequestMeta.Username, "bob");
  EXPECT_EQ(ns.Metadata.RequestMeta.Groups, (std::vector<std::string>{"dev", "ops"}));
  EXPECT_EQ(ns.Spec.Type, "Wizard");
  EXPECT_EQ(ns.Spec.PSP, "restricted");
  // The mapping is stored as compact JSON text, with the quoted "2" still a string and the bare 10
  // a number.
  EXPECT_EQ(ns.Spec.ResourceQuota, R"({"cpu":"2","pods":10})");
  // The key is written with a capital P in the document and is ignored without an error.
  EXPECT_EQ(ns.Spec.Placement, "");
  // The document says yes, which is read as true.
  EXPECT_TRUE(ns.Spec.NetworkPolicyParams.NetworkPolicyEnabled);
  ASSERT_EQ(ns.Spec.NetworkPolicyParams.Policies.size(), 1u);
  EXPECT_EQ(ns.Spec.NetworkPolicyParams.Policies[0].Name, "p1");
  EXPECT_EQ(ns.Spec.NetworkPolicyParams.Policies[0].Version, "v1");
  EXPECT_TRUE(ns.Spec.NamespaceMeshPolicyParams.MeshEnabled);
  EXPECT_EQ(ns.Spec.RepositoryRef, "repo-a");

  Namespace typed;
  ASSERT_TRUE(typed.UnmarshalYAML("toviktypemeta: {apiVersion: v3, kind: Namespace}\n").has_value());
  EXPECT_EQ(typed.TovikTypeMeta.APIVersion, "v3");
  EXPECT_EQ(typed.TovikTypeMeta.Kind, "Namespace");
}

TEST(ModelsYaml, HeaderWithCallerFieldsInline) {
  TovikMeta m;
  auto r = m.UnmarshalYAML(R"(name: bp
displayName: Blue
createdAt: 2024-02-03T04:05:06Z
organizationID: 12
isSSOUser: true
username: ann
requestmeta: {projectID: 99}
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(m.Name, "bp");
  EXPECT_EQ(m.DisplayName, "Blue");
  // Seconds since 1970 in UTC: 1706918400 for the start of 3 February 2024, plus 14706 for
  // 04:05:06.
  EXPECT_EQ(m.CreatedAt.seconds, 1706933106);
  EXPECT_EQ(m.RequestMeta.OrganizationID, 12);
  EXPECT_TRUE(m.RequestMeta.IsSSOUser);
  EXPECT_EQ(m.RequestMeta.Username, "ann");
  EXPECT_EQ(m.RequestMeta.ProjectID, 0);  // no key of its own here

  TovikMeta bad;
  // A list where a number is expected must fail instead of leaving zero.
  r = bad.UnmarshalYAML("organizationID: [1]\n");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().Text().find("yaml: "), std::string::npos) << r.error().Text();
}

TEST(ModelsYaml, NamespaceWrittenByItsYamlKeysReadsBack) {
  Namespace ns;
  ns.TovikTypeMeta.APIVersion = "v3";
  ns.Metadata.Name = "ns1";
  ns.Metadata.RequestMeta.ProjectID = 5;
  ns.Spec.PSP = "restricted";
  auto out = ns.MarshalYAML();
  ASSERT_TRUE(out.has_value()) << out.error().Text();
  EXPECT_NE(out->find("toviktypemeta:\n  apiVersion: v3\n"), std::string::npos) << *out;
  EXPECT_NE(out->find("metadata:\n  name: ns1\n"), std::string::npos) << *out;
  EXPECT_NE(out->find("  requestmeta:\n    projectID: 5\n"), std::string::npos) << *out;
  EXPECT_NE(out->find("  psp: restricted\n"), std::string::npos) << *out;
  EXPECT_EQ(out->find("displayname"), std::string::npos) << *out;  // empty and omitted in JSON too
  Namespace back;
  auto r = back.UnmarshalYAML(*out);
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  // Compares whole records, so a field lost or altered on the way out or back fails here even if
  // no check above names it.
  EXPECT_EQ(back, ns);
}

}  // namespace
}  // namespace tkctl::models
