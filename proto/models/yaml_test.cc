// Older resource records read from YAML resource files by their YAML keys.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "proto/models/common.rec.h"
#include "proto/models/namespace.rec.h"

namespace tkctl::models {
namespace {

// Reads YAML text into Namespace and TovikMeta records and checks which keys are taken, how
// scalars become texts, numbers and booleans, and what a null or a wrong kind of value does. Keys
// must match in letter case and stand at the right level; others are passed over without an error.
// The record type decides how a scalar is read: 010 stays "010" in a text but is 8 in a number.
// The last test writes a record and reads it back, which ties the writer to the same keys.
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
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  // The type header has a key of its own, so the top-level apiVersion and kind stay unread.
  EXPECT_EQ(ns.TovikTypeMeta.APIVersion, "");
  EXPECT_EQ(ns.TovikTypeMeta.Kind, "");
  EXPECT_EQ(ns.Metadata.Name, "ns1");
  // Both spellings are in the document, and only the lower-case one is this header's key.
  // TovikMeta, in the next test, uses displayName instead.
  EXPECT_EQ(ns.Metadata.DisplayName, "Shown");
  EXPECT_EQ(ns.Metadata.Description, "team space");
  EXPECT_EQ(ns.Metadata.Labels, (std::map<std::string, std::string>{{"team", "a"}}));
  // The document gives organizationID: 9 directly under metadata, but here the caller's fields are
  // read only from the nested requestmeta, so the value stays 0 while projectID becomes 5.
  EXPECT_EQ(ns.Metadata.RequestMeta.OrganizationID, 0);
  EXPECT_EQ(ns.Metadata.RequestMeta.ProjectID, 5);
  EXPECT_EQ(ns.Metadata.RequestMeta.Username, "bob");
  EXPECT_EQ(ns.Metadata.RequestMeta.Groups, (std::vector<std::string>{"dev", "ops"}));
  EXPECT_EQ(ns.Spec.Type, "Wizard");
  EXPECT_EQ(ns.Spec.PSP, "restricted");
  // The quota is kept as JSON text made from the YAML mapping: compact, with the quoted "2" still
  // a string and the plain 10 a number.
  EXPECT_EQ(ns.Spec.ResourceQuota, R"({"cpu":"2","pods":10})");
  // The capitalised key in the document is not the one this field is read by, so it stays empty.
  EXPECT_EQ(ns.Spec.Placement, "");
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

// The reverse of the namespace header: in TovikMeta the caller's fields stand beside the name and
// still fill RequestMeta, while a nested requestmeta mapping is ignored.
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
  EXPECT_EQ(m.CreatedAt.seconds, 1706933106);
  EXPECT_EQ(m.RequestMeta.OrganizationID, 12);
  EXPECT_TRUE(m.RequestMeta.IsSSOUser);
  EXPECT_EQ(m.RequestMeta.Username, "ann");
  EXPECT_EQ(m.RequestMeta.ProjectID, 0);  // no key of its own here

  TovikMeta bad;
  // A list cannot fill a number. `r` is assigned again, so the checks below concern this second
  // read only.
  r = bad.UnmarshalYAML("organizationID: [1]\n");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().Text().find("yaml: "), std::string::npos) << r.error().Text();
}

// A plain scalar given for a text field is the text as written, wherever the text stands: a
// field, a list of texts, a map's values and its keys.
TEST(ModelsYaml, PlainScalarsForTextsAreTakenAsWritten) {
  // Most rows are scalars that YAML could resolve to a number or a boolean, so going through such
  // a value would lose the spelling: 1.10 would become 1.1 and 007 would become 7. The two columns
  // differ only for the quoted rows, where the quotes are not part of the text.
  struct Case {
    const char* yaml;  // as written in the document
    const char* text;  // the text read
  } cases[] = {
      {"1.10", "1.10"},  {"yes", "yes"},    {"007", "007"},     {"1e3", "1e3"},
      {"true", "true"},  {"No", "No"},      {"on", "on"},       {"y", "y"},
      {"0x1F", "0x1F"},  {"0o17", "0o17"},  {"1_000", "1_000"}, {"+7", "+7"},
      {"-0", "-0"},      {"10", "10"},      {".5", ".5"},       {"-.inf", "-.inf"},
      {".NaN", ".NaN"},  {"6.8523015e+5", "6.8523015e+5"},      {"99999999999999999999", "99999999999999999999"},
      {"\"1.10\"", "1.10"},  {"'yes'", "yes"}, {"plain", "plain"},
  };
  for (const auto& c : cases) {
    // Every {0} is replaced by the scalar, and the doubled braces give the single ones of a YAML
    // flow mapping. A new row must therefore be valid as a key and inside [ ] and { } too, and
    // must not read as "k", which is already a label key.
    const std::string doc = fmt::format(R"(metadata:
  name: {0}
  description: {0}
  labels:
    k: {0}
    {0}: key
  requestmeta:
    username: {0}
    groups: [{0}, x, {0}]
spec:
  type: {0}
  networkPolicyParams:
    policies:
      - {{name: {0}, version: {0}}}
)",
                                        c.yaml);
    Namespace ns;
    auto r = ns.UnmarshalYAML(doc);
    ASSERT_TRUE(r.has_value()) << c.yaml << ": " << r.error().Text();
    EXPECT_EQ(ns.Metadata.Name, c.text) << c.yaml;
    EXPECT_EQ(ns.Metadata.Description, c.text) << c.yaml;
    EXPECT_EQ(ns.Metadata.Labels, (std::map<std::string, std::string>{{"k", c.text}, {c.text, "key"}})) << c.yaml;
    EXPECT_EQ(ns.Metadata.RequestMeta.Username, c.text) << c.yaml;
    EXPECT_EQ(ns.Metadata.RequestMeta.Groups, (std::vector<std::string>{c.text, "x", c.text})) << c.yaml;
    EXPECT_EQ(ns.Spec.Type, c.text) << c.yaml;
    ASSERT_EQ(ns.Spec.NetworkPolicyParams.Policies.size(), 1u) << c.yaml;
    EXPECT_EQ(ns.Spec.NetworkPolicyParams.Policies[0].Name, c.text) << c.yaml;
    EXPECT_EQ(ns.Spec.NetworkPolicyParams.Policies[0].Version, c.text) << c.yaml;
  }

  // Through an alias and a merge, and for the header's id (a hash-id text).
  TovikMeta m;
  // The alias must carry the spelling at its anchor, although the anchor sits on a key the record
  // does not have. In the labels, `a` comes from the merged mapping, and the explicit b: 2.50 wins
  // over the merged b: off.
  auto r = m.UnmarshalYAML(R"(unread: &v 1.10
name: *v
id: 1234567
labels:
  <<: {a: 010, b: off}
  b: 2.50
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(m.Name, "1.10");
  EXPECT_EQ(m.ID, "1234567");
  EXPECT_EQ(m.Labels, (std::map<std::string, std::string>{{"a", "010"}, {"b", "2.50"}}));
}

TEST(ModelsYaml, OtherFieldsAndNullsKeepTheirRules) {
  // Numbers and booleans for their own kinds, as before.
  Namespace ns;
  // Set before the read, so that a null which cleared the text could be told from one that leaves
  // it alone.
  ns.Metadata.Name = "kept";
  ns.Metadata.Description = "kept too";
  auto r = ns.UnmarshalYAML(R"(metadata:
  name: ~
  description:
  displayname: null
  requestmeta: {projectID: 0x10, organizationID: 010}
spec:
  networkPolicyParams: {networkpolicyenabled: on}
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(ns.Metadata.Name, "kept");  // null leaves a text as it is
  // A key with nothing after it is a null too, just like ~ above.
  EXPECT_EQ(ns.Metadata.Description, "kept too");
  EXPECT_EQ(ns.Metadata.DisplayName, "");
  EXPECT_EQ(ns.Metadata.RequestMeta.ProjectID, 16);
  EXPECT_EQ(ns.Metadata.RequestMeta.OrganizationID, 8);  // 010 is octal
  EXPECT_TRUE(ns.Spec.NetworkPolicyParams.NetworkPolicyEnabled);

  // Each document gives a value of the wrong kind. Quotes make a string, so "5" is refused for a
  // number and "yes" for a boolean. An explicit !!float tag makes 1.10 a number even for a text
  // field, and the message then shows it as 1.1.
  struct Case {
    const char* doc;
    const char* text;  // part of the error text
  } cases[] = {
      {"metadata: {requestmeta: {projectID: \"5\"}}\n", "cannot unmarshal string into Go struct field"},
      {"metadata: {requestmeta: {projectID: 1.10}}\n", "cannot unmarshal number 1.1 into"},
      {"metadata: {requestmeta: {projectID: yes}}\n", "cannot unmarshal bool into"},
      {"spec: {networkPolicyParams: {networkpolicyenabled: \"yes\"}}\n", "cannot unmarshal string into"},
      {"metadata: {name: !!float 1.10}\n", "cannot unmarshal number 1.1 into"},
      {"metadata: {name: [1.10]}\n", "cannot unmarshal array into"},
  };
  for (const auto& c : cases) {
    Namespace bad;
    auto e = bad.UnmarshalYAML(c.doc);
    ASSERT_FALSE(e.has_value()) << c.doc;
    EXPECT_NE(e.error().Text().find(c.text), std::string::npos) << c.doc << " -> " << e.error().Text();
  }
}

// The searched pieces include line breaks and indentation, so they also fix the nesting and which
// key comes first in each mapping. The type header is written under toviktypemeta, the key it is
// read by.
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
  // Compares the whole records, so a field that was lost, or gained from an empty one, fails here
  // even if no search above looks for it.
  EXPECT_EQ(back, ns);
}

}  // namespace
}  // namespace tkctl::models
