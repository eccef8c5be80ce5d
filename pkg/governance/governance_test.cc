// The governance clients against the fake platform's typed road, and their decoders and tables
// on real files: per group, the calls of a system-level and a project-level kind (method,
// path with its escaped name, query, body, reply read back); "file://" artifacts confined to
// the document's directory; the tables' cells; and a traced run that shows neither the API
// key nor a secret.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/governance/facts.h"
#include "pkg/governance/governance.h"
#include "pkg/governance/kinds_testing.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/group_client.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json_document.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::governance {
namespace {

using kinds_testing::KindNamed;

namespace fs = std::filesystem;
// The same text is installed in the fake platform and sent by the connection, so the header check
// and the search of the trace lines both look for the key that is really in use.
const char* kKey = "governance-key";

// Gives a test its own fake platform, a connection to it and an empty directory. The server has to
// start first, because its address goes into the connection.
class Governance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    fakeplatform::InstallTypedRoad(server_, kKey);
    // The project set here is what an empty project argument falls back to, which is why calls
    // made below with "" still reach paths under projects/p1.
    conn_ = {.endpoint = server_.BaseURL(), .api_key = kKey, .user_agent = "TKCTL/test", .skip_verify = true,
             .project = "p1"};
    // The process id and the test's name keep runs side by side apart. A directory left under the
    // same name by an earlier run is cleared before use, so a stale file cannot satisfy a check.
    dir_ = fs::temp_directory_path() / ("tk-governance-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "rules");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Missing parent directories are created on the way. The stream is a temporary that closes at
  // the end of its statement, so the file is complete on disk before its path is returned; binary
  // mode keeps the line ends as written.
  std::string Write(const fs::path& rel, const std::string& text) {
    fs::path p = dir_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Returns a copy of the newest request, which later calls do not change. The journal must not be
  // empty, so a test sends something before it asks.
  fakeplatform::Request Last() { return server_.Journal().back(); }

  fakeplatform::FakePlatform server_;
  Connection conn_;
  std::ostringstream said_;  // the lines the applies print beside their requests
  fs::path dir_;
};

// The name holds a space on purpose: it must stay "n 1" in a body and become "n%201" in a path.
// `extra` is appended at the left margin, so it has to start with a top-level key such as "spec:".
std::string Document(std::string_view api_version, std::string_view kind, const std::string& extra = "") {
  return "apiVersion: " + std::string(api_version) + "\nkind: " + std::string(kind) +
         "\nmetadata:\n  name: n 1\n  project: p1\n" + extra;
}

// Each group's kinds: apply from a document, get (the table shows the object read back),
// list with paging and order, delete; system-level kinds without a project segment.
// Each governance kind's row stands on its generated facts: the name and API version its hand
// row once spelled, read through the dynamic client of that version, by the group client that
// serves it; its decoder takes that kind alone.
TEST(GovernanceKinds, FactsOfEachKind) {
  // Project stands in this table but not among the scope cases of the next test, so its row is
  // checked here by its facts and not by calls.
  const std::pair<std::string_view, std::string_view> kinds[] = {
      {"OrganizationAlertConfiguration", "system.plexora/v3"},
      {"OPAPolicy", "opa.plexora/v3"},
      {"OPAConstraint", "opa.plexora/v3"},
      {"TagGroup", "tags.plexora/v3"},
      {"SecretGroup", "gitops.plexora/v3"},
      {"AlertConfiguration", "settings.plexora/v3"},
      {"CustomRole", "system.plexora/v3"},
      {"BreakGlassAccess", "system.plexora/v3"},
      {"HOVUPolicy", "system.plexora/v3"},
      {"HOVURule", "system.plexora/v3"},
      {"ChargebackGroup", "system.plexora/v3"},
      {"ChargebackShare", "system.plexora/v3"},
      {"ChargebackCommonServicesPolicy", "system.plexora/v3"},
      {"ChargebackGroupReport", "system.plexora/v3"},
      {"MeshProfile", "servicemesh.plexora/v3"},
      {"ClusterMeshPolicy", "servicemesh.plexora/v3"},
      {"ClusterMeshRule", "servicemesh.plexora/v3"},
      {"NamespaceMeshPolicy", "servicemesh.plexora/v3"},
      {"NamespaceMeshRule", "servicemesh.plexora/v3"},
      {"NetworkPolicyProfile", "security.plexora/v3"},
      {"ClusterNetworkPolicy", "security.plexora/v3"},
      {"ClusterNetworkPolicyRule", "security.plexora/v3"},
      {"NamespaceNetworkPolicy", "security.plexora/v3"},
      {"NamespaceNetworkPolicyRule", "security.plexora/v3"},
      {"OPAConstraintTemplate", "opa.plexora/v3"},
      {"OPAProfile", "opa.plexora/v3"},
      {"CostProfile", "cost.plexora/v3"},
      {"ProjectTagsAssociation", "tags.plexora/v3"},
      {"SecretProviderClass", "integrations.plexora/v3"},
      {"SecretSealer", "integrations.plexora/v3"},
      {"Project", "system.plexora/v3"},
  };
  // The client is needed to ask a row's group client for its version. The test reads no object
  // through it, so nothing has to listen at this address.
  auto client = hub::client::typed::NewClient("https://127.0.0.1:1", "k");
  ASSERT_TRUE(client);
  for (const auto& [name, version] : kinds) {
    SCOPED_TRACE(name);
    const Kind* kind = FindKind(name);
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->facts, nullptr);
    EXPECT_EQ(kind->facts->kind, name);
    EXPECT_EQ(kind->facts->api_version, version);
    // The version on the facts and the one the group client reports come from two places. A row
    // wired to another group's client would pass the line above and fail here.
    EXPECT_EQ(kind->facts->group(**client).APIVersion(), version);
    EXPECT_EQ(kind->reads, Kind::Reads::kByAPIVersion);
    EXPECT_EQ(hub::client::road::KindsOf(*kind), std::vector<std::string_view>{name});
    // A caller that names the kind by its facts gets the same row.
    auto by_facts = RowOf(*kind->facts);
    ASSERT_TRUE(by_facts) << by_facts.error().Text();
    // Compares addresses, not contents: both look-ups must end at one and the same row, so an
    // equal copy would fail.
    EXPECT_EQ(*by_facts, kind);
  }
  // The two look-ups refuse differently: FindKind gives null, which the caller has to test, while
  // RowOf gives an error with a text.
  EXPECT_EQ(FindKind("Cluster"), nullptr);
  // The secret store has a row of its own, outside the governance kinds' table.
  auto store = RowOf(hub::client::typed::SecretStoreFacts);
  ASSERT_FALSE(store);
  EXPECT_EQ(store.error().Text(), "no governance row for SecretStore");
}

// Takes a kind through its whole life: apply, get as table and as JSON, list, delete, get again.
// The order matters, since the gets read back what the apply stored and the last get expects a 404
// that only the delete brings about.
TEST_F(Governance, CallsOfEveryGroupAtTheirScope) {
  struct Case {
    const char* kind;
    const char* scope;  // the path every call of the kind goes below
  } cases[] = {
      {"CustomRole", "/apis/system.plexora/v3/customroles"},
      {"BreakGlassAccess", "/apis/system.plexora/v3/breakglassaccesses"},
      {"HOVUPolicy", "/apis/system.plexora/v3/hovupolicies"},
      {"HOVURule", "/apis/system.plexora/v3/hovurules"},
      {"ChargebackGroup", "/apis/system.plexora/v3/chargebackgroups"},
      {"ChargebackShare", "/apis/system.plexora/v3/chargebackshares"},
      {"ChargebackCommonServicesPolicy", "/apis/system.plexora/v3/chargebackcommonservicespolicies"},
      {"ChargebackGroupReport", "/apis/system.plexora/v3/chargebackgroupreports"},
      {"OrganizationAlertConfiguration", "/apis/system.plexora/v3/organizationalertconfigurations"},
      {"MeshProfile", "/apis/servicemesh.plexora/v3/projects/p1/meshprofiles"},
      {"ClusterMeshPolicy", "/apis/servicemesh.plexora/v3/projects/p1/clustermeshpolicies"},
      {"ClusterMeshRule", "/apis/servicemesh.plexora/v3/projects/p1/clustermeshrules"},
      {"NamespaceMeshPolicy", "/apis/servicemesh.plexora/v3/projects/p1/namespacemeshpolicies"},
      {"NamespaceMeshRule", "/apis/servicemesh.plexora/v3/projects/p1/namespacemeshrules"},
      {"NetworkPolicyProfile", "/apis/security.plexora/v3/projects/p1/networkpolicyprofiles"},
      {"ClusterNetworkPolicy", "/apis/security.plexora/v3/projects/p1/clusternetworkpolicies"},
      {"ClusterNetworkPolicyRule", "/apis/security.plexora/v3/projects/p1/clusternetworkpolicyrules"},
      {"NamespaceNetworkPolicy", "/apis/security.plexora/v3/projects/p1/namespacenetworkpolicies"},
      {"NamespaceNetworkPolicyRule", "/apis/security.plexora/v3/projects/p1/namespacenetworkpolicyrules"},
      {"OPAPolicy", "/apis/opa.plexora/v3/projects/p1/opapolicies"},
      {"OPAConstraint", "/apis/opa.plexora/v3/projects/p1/opaconstraints"},
      {"OPAConstraintTemplate", "/apis/opa.plexora/v3/projects/p1/opaconstrainttemplates"},
      {"OPAProfile", "/apis/opa.plexora/v3/projects/p1/opaprofiles"},
      {"CostProfile", "/apis/cost.plexora/v3/projects/p1/costprofiles"},
      {"TagGroup", "/apis/tags.plexora/v3/projects/p1/taggroups"},
      {"ProjectTagsAssociation", "/apis/tags.plexora/v3/projects/p1/projecttagsassociations"},
      {"SecretProviderClass", "/apis/integrations.plexora/v3/projects/p1/secretproviderclasses"},
      {"SecretSealer", "/apis/integrations.plexora/v3/projects/p1/secretsealers"},
      {"SecretGroup", "/apis/gitops.plexora/v3/projects/p1/secretgroups"},
      {"AlertConfiguration", "/apis/settings.plexora/v3/projects/p1/alertconfigurations"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Kind* kind = FindKind(c.kind);
    ASSERT_NE(kind, nullptr);
    // A constraint goes out only with a version.
    const std::string extra = c.kind == std::string("OPAConstraint") ? "spec:\n  version: v1\n" : "";
    // The file is written empty because Decode takes the document from its third argument. The
    // path serves for error texts and as the place whose directory artifacts are read from.
    auto object = Decode(*kind, Write("doc.yaml", ""), Document(kind->facts->api_version, c.kind, extra));
    ASSERT_TRUE(object) << object.error().Text();
    ASSERT_TRUE(Apply(conn_, **object, said_));
    EXPECT_EQ(Last().method, "POST");
    // The create goes to the collection itself, with no name in the path; the name travels in the
    // body, checked below.
    EXPECT_EQ(Last().target, c.scope);
    EXPECT_EQ(Last().Header("X-Api-Key"), kKey);
    auto body = nlohmann::json::parse(Last().body);
    EXPECT_EQ(body["kind"], c.kind);
    // In the body the name keeps its plain space; the escaped form belongs to the paths of the get
    // and the delete.
    EXPECT_EQ(body["metadata"]["name"], "n 1");

    // What the table shows is left to the tests further down. Here the stream takes the output
    // while the request is what counts.
    std::ostringstream table;
    ASSERT_TRUE(Get(conn_, *kind, "n 1", "", std::nullopt, table));
    EXPECT_EQ(Last().method, "GET");
    EXPECT_EQ(Last().target, std::string(c.scope) + "/n%201");
    std::ostringstream json;
    // The JSON form is parsed and not compared as text, so the check depends on neither its
    // spacing nor the order of its members.
    ASSERT_TRUE(Get(conn_, *kind, "n 1", "", "json", json));
    EXPECT_EQ(nlohmann::json::parse(json.str())["metadata"]["name"], "n 1");
    std::ostringstream listed;
    // Zero values are treated differently in the query: a limit of 0 is left out, while an offset
    // of 0 is sent, which gives "?offset=0&order=DESC&orderBy=createdAt". The empty project falls
    // back to p1 and adds no parameter.
    ASSERT_TRUE(List(conn_, *kind, {.Project = "", .Limit = 0, .Offset = 0, .Order = "DESC", .OrderBy = "createdAt"},
                     std::nullopt, listed));
    EXPECT_EQ(Last().target, std::string(c.scope) + "?offset=0&order=DESC&orderBy=createdAt");
    ASSERT_TRUE(Delete(conn_, *kind, "n 1", ""));
    EXPECT_EQ(Last().method, "DELETE");
    EXPECT_EQ(Last().target, std::string(c.scope) + "/n%201");
    // After the delete the platform's reply reaches the caller as text, with its status code and
    // its body as sent, so a failed read tells what the platform said.
    auto gone = Get(conn_, *kind, "n 1", "", std::nullopt, table);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
  }
}

TEST_F(Governance, OutputFormatsAndTables) {
  // The kind is system-level, so the p1 in the document's metadata does not show in its path. Two
  // policies are given so that the list in the spec is not a single entry.
  const Kind& role = KindNamed("CustomRole");
  auto doc = Document(role.facts->api_version, "CustomRole",
                      "spec:\n  baseRole: READ_ONLY\n  abacPolicyList:\n  - name: a\n  - name: b\n");
  // No file of this name exists; Decode works on the text it is handed, and the path would appear
  // in its errors.
  auto object = Decode(role, "role.yaml", doc);
  ASSERT_TRUE(object) << object.error().Text();
  ASSERT_TRUE(Apply(conn_, **object, said_));
  std::ostringstream out;
  ASSERT_TRUE(Get(conn_, role, "n 1", "", std::nullopt, out));
  EXPECT_NE(out.str().find("READ_ONLY"), std::string::npos) << out.str();
  // A fresh stream for the refused call, so that the check for no output is not blurred by the
  // table printed just before.
  std::ostringstream bad;
  auto refused = Get(conn_, role, "n 1", "", "table", bad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(bad.str(), "");
  std::ostringstream listed;
  // The list must refuse an unknown output value with the same text as the get and print nothing
  // either, so a script that reads the output does not take a failure for an empty result.
  auto unlisted = List(conn_, role, {}, "table", listed);
  ASSERT_FALSE(unlisted);
  EXPECT_EQ(unlisted.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(listed.str(), "");
  std::ostringstream yaml;
  // The role applied at the top is still stored, so the YAML list has an entry to show; with an
  // empty platform the search below would fail.
  ASSERT_TRUE(List(conn_, role, {}, "yaml", yaml));
  EXPECT_NE(yaml.str().find("baseRole: READ_ONLY"), std::string::npos) << yaml.str();
}

TEST_F(Governance, MinimalObjectsAndTheirChecks) {
  const Kind& group = KindNamed("ChargebackGroup");
  // The arguments after the row are name, description and project, all of them strings, so a
  // swapped pair would still compile. Here "g1" is both name and description, and the body is
  // checked for the two of them.
  ASSERT_TRUE(ApplyNamed(conn_, group, "g1", "g1", "", said_));
  EXPECT_EQ(Last().target, "/apis/system.plexora/v3/chargebackgroups");
  auto body = nlohmann::json::parse(Last().body);
  EXPECT_EQ(body["kind"], "ChargebackGroup");
  EXPECT_EQ(body["metadata"]["name"], "g1");
  EXPECT_EQ(body["metadata"]["description"], "g1");
  // A spec may be missing or empty, but it must carry no content: a bare name stands for an object
  // without settings.
  EXPECT_TRUE(!body.contains("spec") || body["spec"].empty()) << body.dump();
  // A chargeback group is read through its status path.
  std::ostringstream out;
  // The last argument takes Get down its status branch, which ends the path in "/g1/status"; with
  // the default of false it would read "/g1".
  ASSERT_TRUE(Get(conn_, group, "g1", "", std::nullopt, out, true));
  EXPECT_EQ(Last().target, "/apis/system.plexora/v3/chargebackgroups/g1/status");
  // The project is named outright here, and it leads to the same path segment as the configured
  // one would.
  ASSERT_TRUE(ApplyNamed(conn_, KindNamed("OPAProfile"), "o1", "o1", "p1", said_));
  EXPECT_EQ(Last().target, "/apis/opa.plexora/v3/projects/p1/opaprofiles");
  // The count is taken before three calls that must be refused: the apply without a name, the
  // constraint without a version and the list without a project. It is compared after them to show
  // that none reached the platform, so no call that succeeds may be put in between.
  const size_t sent = server_.Journal().size();
  auto unnamed = ApplyNamed(conn_, KindNamed("TagGroup"), "", "", "", said_);
  ASSERT_FALSE(unnamed);
  EXPECT_EQ(unnamed.error().Text(), "a name is needed to apply a TagGroup without a file");
  // A constraint without a version is not sent.
  const Kind& constraint = KindNamed("OPAConstraint");
  // Decoding accepts a constraint without a version. The rule belongs to the apply, so a caller
  // learns of it when sending and not when reading the document.
  auto versionless = Decode(constraint, "c.yaml", Document(constraint.facts->api_version, "OPAConstraint"));
  ASSERT_TRUE(versionless) << versionless.error().Text();
  // This form of Apply takes no row and looks it up by the object's kind. The version check comes
  // with that row; with a null row the constraint would go out unchecked.
  auto refused = Apply(conn_, **versionless, said_);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "please provide version name for the constraint");
  // Secret groups need a configured project; sealers go out with an empty one.
  Connection no_project = conn_;
  no_project.project = "";
  auto group_list = List(no_project, KindNamed("SecretGroup"), {}, std::nullopt, out);
  ASSERT_FALSE(group_list);
  EXPECT_EQ(group_list.error().Text(), "failed to determine the project name");
  // Equal counts show that the three refusals were decided before a request was made, not by a
  // reply from the platform.
  EXPECT_EQ(server_.Journal().size(), sent);
  ASSERT_TRUE(ApplyNamed(no_project, KindNamed("SecretSealer"), "s1", "", "", said_));
  // The project segment stays in the path even when it is empty, hence the two slashes in a row.
  EXPECT_EQ(Last().target, "/apis/integrations.plexora/v3/projects//secretsealers");
  auto sealers = List(no_project, KindNamed("SecretSealer"), {}, std::nullopt, out);
  ASSERT_TRUE(sealers) << sealers.error().Text();
  // Default list options leave only the offset in the query: no limit, order or sort field is sent
  // unless it is set.
  EXPECT_EQ(Last().target, "/apis/integrations.plexora/v3/projects//secretsealers?offset=0");
}

// The decoders' texts, and "file://" artifacts read only from below the document's directory.
TEST_F(Governance, ArtifactsStayBelowTheDocumentsDirectory) {
  // The document lives in rules/, so this file and the one in sub/ are within its reach, while
  // outside.yaml, one level up, is not.
  Write("rules/a.yaml", "kind: NetworkPolicy\n");
  Write("rules/sub/b.yaml", "kind: Sub\n");
  Write("outside.yaml", "secret: outside\n");
  // The link sits inside rules/ under a harmless name, so looking at the name does not tell where
  // it leads. The check has to resolve it, and the refusal further down proves that it does.
  fs::create_symlink(dir_ / "outside.yaml", dir_ / "rules" / "link-out.yaml");
  // The counterpart of the link above: it resolves to a file inside rules/ and must still be read,
  // so links are not refused as such.
  fs::create_symlink(dir_ / "rules" / "a.yaml", dir_ / "rules" / "link-in.yaml");
  // No file is written at this path. Decode gets the text directly and uses the path for its
  // directory, rules/, and for the texts of its errors.
  const std::string doc_path = (dir_ / "rules" / "r.yaml").string();
  const std::string rules = (dir_ / "rules").string();
  struct Case {
    const char* name;
    const char* ref;     // the file reference after "file://"
    // Null marks a case that must fail; the loop then compares `error` and skips the checks on the
    // content.
    const char* data;    // what the artifact holds when loaded
    std::string error;   // otherwise
  } cases[] = {
      {"next to the document", "a.yaml", "kind: NetworkPolicy\n", ""},
      {"below it", "sub/b.yaml", "kind: Sub\n", ""},
      {"through a link that stays", "link-in.yaml", "kind: NetworkPolicy\n", ""},
      {"dot steps that stay", "sub/../a.yaml", nullptr,
       "unable to read artifact at 'sub/../a.yaml': path 'sub/../a.yaml' leaves the directory of the document"},
      {"up a level", "../outside.yaml", nullptr,
       "unable to read artifact at '../outside.yaml': path '../outside.yaml' leaves the directory of the document"},
      {"absolute", "/etc/passwd", nullptr,
       "unable to read artifact at '/etc/passwd': path '/etc/passwd' leaves the directory of the document"},
      {"through a link that leaves", "link-out.yaml", nullptr,
       "unable to read artifact at 'link-out.yaml': path 'link-out.yaml' leaves the directory of the document"},
      {"missing", "none.yaml", nullptr,
       "unable to read artifact at '" + rules + "/none.yaml': open " + rules + "/none.yaml: no such file or directory"},
  };
  // Four kinds whose specs carry artifacts, each run through the eight cases above: three
  // references load and five are refused, which makes 32 decodes. The confinement must hold for a
  // kind whichever row decodes it.
  for (const char* kind_name : {"HOVURule", "ClusterNetworkPolicyRule", "OPAConstraint", "SecretProviderClass"}) {
    const Kind& kind = KindNamed(kind_name);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind_name) + ": " + c.name);
      const std::string doc = Document(kind.facts->api_version, kind_name,
                                       std::string("spec:\n  artifact:\n    type: Yaml\n    artifact:\n      paths:\n") +
                                           "      - name: file://" + c.ref + "\n      - name: inline.yaml\n");
      auto decoded = Decode(kind, doc_path, doc);
      // The refusals come in two forms. A reference that leaves, or that holds ".." at all, is
      // quoted as written: "sub/../a.yaml" is refused although it would end at a.yaml inside
      // rules/. A missing file passes that check and fails on opening, so its text shows the full
      // path below rules/.
      if (c.data == nullptr) {
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().Text(), c.error);
        continue;
      }
      ASSERT_TRUE(decoded) << decoded.error().Text();
      // The content is reached through the accessor interface, not through the kind's own class,
      // so one loop can serve all four kinds. A kind that lacks the interface gives null and stops
      // the test before the pointer is used.
      auto* files = dynamic_cast<hub::ArtifactAccessor*>(decoded->get());
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->ArtifactGet(std::string("file://") + c.ref).value(), c.data);
      // There is no inline.yaml in rules/, yet decoding succeeds: an unmarked name is kept as an
      // entry with empty content.
      EXPECT_EQ(files->ArtifactGet("inline.yaml").value(), "");
    }
  }
  // A document of another kind is refused before any file is read; texts per kind.
  struct Refusal {
    // The texts differ in wording and in letter case from kind to kind, so they are compared in
    // full and not by a shared pattern.
    const char* kind;
    std::string error;
  } refusals[] = {
      {"CustomRole", "unable to find custom role in file '" + doc_path + "'"},
      {"BreakGlassAccess", "unable to find breakGlassAccess in file '" + doc_path + "'"},
      {"HOVURule", "unable to find hovuRule in file '" + doc_path + "'"},
      {"TagGroup", "unable to decode taggroup from file '" + doc_path + "'"},
      {"SecretSealer", "unable to find secretsealer in file '" + doc_path + "'"},
  };
  for (const auto& r : refusals) {
    // The document is a well-formed OPAPolicy, so the codec itself has nothing to object to. What
    // is left to refuse is that the kind is not the one asked for, which brings out the kind's own
    // text.
    auto wrong = Decode(KindNamed(r.kind), doc_path, Document("opa.plexora/v3", "OPAPolicy"));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().Text(), r.error);
  }
  // Neither this version nor this kind is known, so the failure comes from the codec, ahead of any
  // comparison of kinds. Its cause follows the comma, and the check therefore stops at the
  // beginning of the text.
  auto garbled = Decode(KindNamed("SecretGroup"), doc_path, "apiVersion: nowhere/v1\nkind: Nothing\n");
  ASSERT_FALSE(garbled);
  EXPECT_TRUE(garbled.error().Text().starts_with("unable to decode file '" + doc_path + "', ")) << garbled.error().Text();
  // Here the file is really opened. The error must come back as the read gave it, without "unable
  // to decode file" in front.
  auto missing = DecodeFile(KindNamed("HOVUPolicy"), (dir_ / "absent.yaml").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "open " + (dir_ / "absent.yaml").string() + ": no such file or directory");
}

// The lines some calls write besides their result: the tag group get's two info lines (also
// when the get fails) and its merged table on the writer it is given; the project alert
// configuration's apply announces itself and reports its failures on the apply's output, and
// both alert configurations report a failed get on the get's.
TEST_F(Governance, LinesOnTheLoggerAndStandardOutput) {
  // Declared before the logger, whose callback holds it by reference, so that it is still there
  // for as long as the logger is.
  std::vector<std::string> logged;
  log::Logger logger{[&](std::string_view l) { logged.emplace_back(l); }, [] { return std::int64_t{0}; }};
  logger.SetLevel(log::Level::kInfo);
  std::ostringstream said;
  // The connection belongs to the fixture and outlives this local logger. Nothing may be called
  // through it once the test's body has ended; TearDown removes the directory and no more.
  conn_.logger = &logger;
  // Steps to the third tab and returns what follows, without the line end. In "a\tb\tc\tmsg\n" the
  // tabs are at 1, 3 and 5 and the last character to keep is at 8, so three characters from
  // position 6 give "msg". A line with fewer tabs would make the search start again from the
  // front.
  auto message = [](const std::string& line) {  // the message field of a log line
    const size_t tab = line.find('\t', line.find('\t', line.find('\t') + 1) + 1);
    return line.substr(tab + 1, line.find_last_not_of('\n') - tab);
  };

  const Kind& tags = KindNamed("TagGroup");
  auto group = Decode(tags, "t.yaml",
                      "apiVersion: tags.plexora/v3\nkind: TagGroup\nmetadata:\n  name: t1\n  project: p1\n"
                      "spec:\n  tags:\n  - {key: env, value: prod}\n");
  ASSERT_TRUE(group) << group.error().Text();
  ASSERT_TRUE(Apply(conn_, **group, said));
  ASSERT_TRUE(Get(conn_, tags, "t1", "", std::nullopt, said));
  // `said` holds the output of both the apply and the get, so the row is searched for and not
  // compared with the whole text.
  EXPECT_NE(said.str().find("│       t1       │   env   │   prod    │\n"), std::string::npos) << said.str();
  std::ostringstream redirected;
  // The apply logged nothing and the get without an output value logged one line, the object.
  ASSERT_EQ(logged.size(), 1u);
  // The object goes through the logger's masking of JSON texts (members named "key" included).
  EXPECT_EQ(message(logged[0]), R"(TagGroupV3Get  tagGroup{"apiVersion":"tags.plexora/v3","kind":"TagGroup",)"
                                R"("metadata":{"name":"t1","project":"p1"},"spec":{"tags":[{"key":"[redacted]","value":"prod"}]}})");
  ASSERT_TRUE(Get(conn_, tags, "t1", "", "json", redirected));
  // A get with an output value logs two lines: the object at index 1 and the line with the value
  // at index 2.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(message(logged[2]), "TagGroupV3Get  ojson");
  // The failed get adds one line, with "<nil>" where the object would stand, which brings the
  // count from three to four.
  EXPECT_FALSE(Get(conn_, tags, "none", "", "json", redirected));
  ASSERT_EQ(logged.size(), 4u) << "no output line after a failed get";
  EXPECT_EQ(message(logged[3]), "TagGroupV3Get  tagGroup<nil>");
  // Other kinds log nothing and keep their plain tables on the writer given.
  const Kind& roles = KindNamed("CustomRole");
  ASSERT_TRUE(ApplyNamed(conn_, roles, "r", "", "", said));
  ASSERT_TRUE(Get(conn_, roles, "r", "", "json", redirected));
  ASSERT_TRUE(Get(conn_, roles, "r", "", std::nullopt, redirected));
  // Plain tables draw their columns with "|", where the merged table of the tag groups uses box
  // characters, so this text also tells the two layouts apart.
  EXPECT_NE(redirected.str().find("| r "), std::string::npos) << redirected.str();
  EXPECT_EQ(logged.size(), 4u);

  const Kind& alerts = KindNamed("AlertConfiguration");
  const Kind& org_alerts = KindNamed("OrganizationAlertConfiguration");
  // The checks from here on compare the whole output, so what earlier calls printed has to be
  // cleared each time.
  said.str("");
  const std::string missing = (dir_ / "missing.yaml").string();
  auto unread = ApplyFile(conn_, alerts, missing, said);
  ASSERT_FALSE(unread);
  // The announcement comes before the file is read, so it appears even when there is no file. A
  // failed read is reported with a capital "Err" and two spaces, a refused request further down
  // with "err" and one space, which shows at which step the apply ended.
  EXPECT_EQ(said.str(), "Applying alertconfig\nErr is not nil  " + unread.error().Text() + "\n");
  EXPECT_NE(unread.error().Text().find("missing.yaml"), std::string::npos) << unread.error().Text();

  said.str("");
  const std::string doc = Write("alerts.yaml", Document(alerts.facts->api_version, "AlertConfiguration"));
  ASSERT_TRUE(ApplyFile(conn_, alerts, doc, said));
  EXPECT_EQ(said.str(), "Applying alertconfig\n");
  // Scripted after the successful apply above, because it makes the same request fail.
  server_.Script("POST", "/apis/settings.plexora/v3/projects/p1/alertconfigurations",
                 fakeplatform::Response::Json(500, {{"error", "boom"}}));
  said.str("");
  // The document decodes as it did before, so the failure can come from the request alone and the
  // second of the two texts is printed.
  auto refused = ApplyFile(conn_, alerts, doc, said);
  ASSERT_FALSE(refused);
  EXPECT_EQ(said.str(), "Applying alertconfig\nerr is not nil " + refused.error().Text() + "\n");

  said.str("");
  ASSERT_TRUE(ApplyFile(conn_, org_alerts,
                        Write("org.yaml", Document(org_alerts.facts->api_version, "OrganizationAlertConfiguration")),
                        said));
  EXPECT_EQ(said.str(), "") << "the organisation's apply prints nothing";
  // Both alert kinds share this behaviour on a get, although they differ on an apply.
  for (const Kind* kind : {&alerts, &org_alerts}) {
    said.str("");
    auto absent = Get(conn_, *kind, "absent", "", std::nullopt, said);
    ASSERT_FALSE(absent);
    EXPECT_EQ(said.str(), "Error is not nil:  " + absent.error().Text() + "\n");
  }
  said.str("");
  // The contrast to the loop above: the error is returned as before, but nothing is written beside
  // it.
  EXPECT_FALSE(Get(conn_, KindNamed("CustomRole"), "absent", "", std::nullopt, said));
  EXPECT_EQ(said.str(), "") << "other kinds print no failure line";
  // Still the four lines of the tag group's gets: the applies, gets and failures of the other
  // kinds since then have added none.
  EXPECT_EQ(logged.size(), 4u) << "only the tag group get logs";
}

// With the request trace on, the lines show method, URL and status: never the API key, nor
// the secrets of a cost profile or a secret sealer.
TEST_F(Governance, TraceShowsNoKeyOrSecret) {
  std::vector<std::string> trace;
  // The debug value in the request context turns the tracing on; the hook below decides where its
  // lines go. Without either of them there would be no lines here to search.
  conn_.context = hub::client::options::Context::Background().WithValue("debug", "true");
  conn_.configure = [&](hub::client::dynamic::DynamicClientConfig& c) {
    // The lines are kept in a local vector held by reference, so calls through this connection
    // must end with the test's body.
    c.Trace = [&](const std::string& line) { trace.push_back(line); };
  };
  const Kind& cost = KindNamed("CostProfile");
  auto profile = Decode(cost, "cost.yaml",
                        Document(cost.facts->api_version, "CostProfile",
                                 "spec:\n  providerType: azure\n  installationParams:\n    azure:\n"
                                 "      customPricing:\n        azureClientSecret: very-secret-value\n"));
  ASSERT_TRUE(profile) << profile.error().Text();
  ASSERT_TRUE(Apply(conn_, **profile, said_));
  // Proves that the secret was really in the request. Without this, the searches below would also
  // pass for a secret that had been lost in decoding.
  ASSERT_NE(Last().body.find("very-secret-value"), std::string::npos) << "the secret travels to the platform";
  std::ostringstream out;
  ASSERT_TRUE(Get(conn_, cost, "n 1", "", std::nullopt, out));
  ASSERT_TRUE(List(conn_, cost, {}, std::nullopt, out));
  // Three calls, an apply, a get and a list, must have left at least six lines. This also keeps
  // the loop below from passing over an empty trace.
  ASSERT_GE(trace.size(), 6u);
  // The whole line is compared, so anything added to it, such as a header or a body, would show.
  EXPECT_EQ(trace[0], "request  POST  url  " + server_.BaseURL() + "/apis/cost.plexora/v3/projects/p1/costprofiles");
  for (const auto& line : trace) {
    // The key went out as a header with these requests, so it was at hand when the lines were
    // written; it must not appear in any of them.
    EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    EXPECT_EQ(line.find("very-secret-value"), std::string::npos) << line;
  }
  // The trace is one way out and the tables are another: `out` holds both the get's table and the
  // list's.
  EXPECT_EQ(out.str().find("very-secret-value"), std::string::npos) << "tables show no secret";
}

// The tag tables in the merged layout: a group's name once over its tags, equal neighbouring
// cells of a row as one, both heading rows, and the headings alone without objects.
TEST(GovernanceTables, TagTablesAreMerged) {
  // Compares whole tables, since the merging shows in the borders. In the first case o1's three
  // tags stand under one name, o2's equal key and value become a single wide cell, and o3 without
  // tags adds no row. In the second, two absent values side by side merge into one "-", while
  // "cost" in two rows stays written twice.
  struct Case {
    const char* kind;
    std::vector<const char*> documents;  // specs of the objects, named o1, o2, ...
    const char* want;
  } cases[] = {
      {"TagGroup",
       {"spec:\n  tags:\n  - {key: env, value: prod}\n  - {key: tier, value: web}\n  - {key: team, value: a}\n",
        "spec:\n  tags:\n  - {key: k, value: k}\n", "spec:\n  tags: []\n"},
       "┌────────────────┬─────────────────────┐\n"
       "│ TAG-GROUP NAME │        TAGS         │\n"
       "├────────────────┼─────────┬───────────┤\n"
       "│                │ TAG-KEY │ TAG-VALUE │\n"
       "├────────────────┼─────────┼───────────┤\n"
       "│       o1       │   env   │   prod    │\n"
       "│                ├─────────┼───────────┤\n"
       "│                │  tier   │    web    │\n"
       "│                ├─────────┼───────────┤\n"
       "│                │  team   │     a     │\n"
       "├────────────────┼─────────┴───────────┤\n"
       "│       o2       │          k          │\n"
       "└────────────────┴─────────────────────┘\n"
       "\n"},
      {"ProjectTagsAssociation",
       {"spec:\n  associations:\n  - {tagType: cost, tagKey: team}\n"
        "  - {tagType: cost, tagKey: env, tagValue: prod, resource: cluster-1}\n"},
       "┌──────────────────────────────┬──────────────────────────────────────────────────────┐\n"
       "│ PROJECT-TAG-ASSOCIATION NAME │                      TAGS-ASSOC                      │\n"
       "├──────────────────────────────┼────────────────┬─────────┬───────────┬───────────────┤\n"
       "│                              │ TAG-ASSOC-TYPE │ TAG-KEY │ TAG-VALUE │ RESOURCE NAME │\n"
       "├──────────────────────────────┼────────────────┼─────────┼───────────┴───────────────┤\n"
       "│              o1              │      cost      │  team   │ -                         │\n"
       "│                              ├────────────────┼─────────┼───────────┬───────────────┤\n"
       "│                              │      cost      │   env   │ prod      │ cluster-1     │\n"
       "└──────────────────────────────┴────────────────┴─────────┴───────────┴───────────────┘\n"
       "\n"},
      {"TagGroup", {}, "┌────────────────┬─────────────────────┐\n"
       "│ TAG-GROUP NAME │        TAGS         │\n"
       "├────────────────┼─────────┬───────────┤\n"
       "│                │ TAG-KEY │ TAG-VALUE │\n"
       "└────────────────┴─────────┴───────────┘\n"
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Kind& kind = KindNamed(c.kind);
    std::vector<std::unique_ptr<hub::Hub>> objects;
    // Names count from 1, to match the o1 and o2 in the expected tables. A case without documents
    // skips the loop and leaves the headings alone.
    for (size_t i = 0; i < c.documents.size(); ++i) {
      auto object = Decode(kind, "tags.yaml",
                           "apiVersion: " + std::string(kind.facts->api_version) + "\nkind: " + c.kind +
                               "\nmetadata:\n  name: o" + std::to_string(i + 1) + "\n" + c.documents[i]);
      ASSERT_TRUE(object) << object.error().Text();
      objects.push_back(std::move(*object));
    }
    // The table takes plain pointers, and `objects` keeps the ownership, so it has to stay alive
    // until the table is printed.
    std::vector<const hub::Hub*> shown;
    for (const auto& o : objects) shown.push_back(o.get());
    std::ostringstream out;
    PrintTable(kind, shown, out);
    EXPECT_EQ(out.str(), c.want) << out.str();
  }
}

// A table's rows are read from the objects' records through typed paths and record columns:
// printing them writes no record's JSON form and reads no JSON text back.
TEST(GovernanceTables, RowsAreReadFromTheRecordsWithoutTheirJSONForms) {
  const struct {
    const char* kind;
    std::string spec;
    std::string status;
    // Texts looked for anywhere in the output, in no set order; the exact cells and their columns
    // are checked in the next test.
    std::vector<std::string> cells;  // found in the table
  } cases[] = {
      {"OPAConstraint",
       "spec:\n  version: v1\n  artifact:\n    type: Yaml\n    artifact:\n      repository: repo-1\n"
       "      revision: main\n      paths:\n      - name: c.yaml\n",
       "", {"v1", "Yaml", "c.yaml", "repo-1"}},
      {"HOVURule", "spec:\n  version: v2\n  artifact:\n    type: Helm\n    artifact:\n      repository: charts\n", "",
       {"v2", "Helm"}},
      {"CustomRole", "spec:\n  baseRole: ADMIN\n  abacPolicyList:\n  - name: a1\n", "", {"ADMIN", "a1"}},
      {"BreakGlassAccess", "", "status:\n  groups:\n  - {group: g1, userType: sso, status: active}\n",
       {"sso: (g1)"}},
      {"ChargebackGroup", "spec:\n  type: summary\n", "status:\n  extra:\n    data:\n      reportCount: 4\n",
       {"summary", "4"}},
      {"ClusterNetworkPolicy", "spec:\n  version: v3\n  rules:\n  - {name: r1, version: v1}\n", "", {"r1(v1)"}},
      {"OPAProfile", "spec:\n  opaVersion: current\n", "", {"3.7.1"}},
      {"ProjectTagsAssociation", "spec:\n  associations:\n  - {tagType: cost, tagKey: team}\n", "", {"cost", "team", "-"}},
      {"AlertConfiguration", "spec:\n  emails: [a@x]\n  alerts: {pod: true}\n", "", {"pod:true", "a@x, "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Kind& kind = KindNamed(c.kind);
    // Spec and status are joined straight after the metadata, so each has to begin at the left
    // margin and end with a line break, or be empty.
    auto object = Decode(kind, "row.yaml",
                         "apiVersion: " + std::string(kind.facts->api_version) + "\nkind: " + c.kind +
                             "\nmetadata:\n  name: row-1\n" + c.spec + c.status);
    ASSERT_TRUE(object) << object.error().Text();
    std::ostringstream out;
    // Both counters are read after decoding and before printing, so whatever decoding adds is
    // already in them. If a column went through JSON text in either direction, one of them would
    // move.
    const uint64_t written = record::json::WrittenLevels(), scanned = record::json::ScannedBytes();
    PrintTable(kind, {object->get()}, out);
    EXPECT_EQ(record::json::WrittenLevels(), written);
    EXPECT_EQ(record::json::ScannedBytes(), scanned);
    // The table of alert configurations has no name column, so the object's name cannot be looked
    // for there.
    if (std::string_view(c.kind) != "AlertConfiguration") {
      EXPECT_THAT(out.str(), ::testing::HasSubstr("row-1"));
    }
    for (const auto& cell : c.cells) EXPECT_THAT(out.str(), ::testing::HasSubstr(cell));
  }
}

// Checks cells one by one, before any layout. In the first case the active column gives "sso:
// (g1,g3)" and "local: (g4)", the groups gathered by user type; g5 with "Active" appears in no
// column because the states are compared with their letter case.
TEST(GovernanceTables, CellsOfTheComputedColumns) {
  using Rows = std::vector<std::vector<std::string>>;
  // The rows of the object the JSON stands for, read from its record as a get prints them.
  auto rows = [](const char* kind, const char* json) -> Rows {
    // The version and kind are filled in here from the row, so the JSON of a case can leave them
    // out and still be decoded as a document of its kind.
    const Kind& row = KindNamed(kind);
    Value doc = Value::parse(json);
    doc["apiVersion"] = row.facts->api_version;
    doc["kind"] = kind;
    auto object = Decode(row, "row.json", doc.dump());
    // A failure comes back as a table of one cell that holds its reason, so the comparison fails
    // with that text instead of the test ending on a bad access.
    if (!object) return {{"not decoded: " + object.error().Text()}};
    // The view reads records and not kind classes, so the object must offer its record; one that
    // does not is reported as a row in the same way.
    const auto* backed = dynamic_cast<const hub::RecordBacked*>(object->get());
    if (backed == nullptr) return {{"no record"}};
    printer::ViewTable table(row.view->Get());
    // Hands over the record's description and its data by pointer. The decoded object owns them
    // and lives until the rows have been returned.
    table.AddRecord({&backed->RecordTable(), backed->RecordData()});
    return table.Rows();
  };
  // Break-glass states compared exactly; the scheduled column reads the platform's "schedules".
  EXPECT_EQ(rows("BreakGlassAccess", R"({"metadata":{"name":"u"},"status":{"groups":[
      {"group":"g1","userType":"sso","status":"active"},{"group":"g2","userType":"local","status":"expired"},
      {"group":"g3","userType":"sso","status":"active"},{"group":"g4","userType":"local","status":"active"},
      {"group":"g5","userType":"sso","status":"Active"},{"group":"g6","userType":"sso","status":"schedules"}]}})"),
            (Rows{{"u", "sso: (g1,g3)\nlocal: (g4)", "local: (g2)", "sso: (g6)"}}));
  // A user without a status still gets a row, with the three state columns empty, and is not left
  // out.
  EXPECT_EQ(rows("BreakGlassAccess", R"({"metadata":{"name":"u"}})"), (Rows{{"u", "", "", ""}}));
  // A policy name is followed by a line break, the last one too, so two names give "a\nb\n" and
  // not "a\nb".
  EXPECT_EQ(rows("CustomRole", R"({"metadata":{"name":"r"},"spec":{"baseRole":"ADMIN","abacPolicyList":[{"name":"a"},{"name":"b"}]}})"),
            (Rows{{"r", "ADMIN", "a\nb\n", ""}}));
  // A rule is written as its name with the version in brackets, "r1(v1)", and ends in a line break
  // like the policy names above.
  EXPECT_EQ(rows("ClusterNetworkPolicy", R"({"metadata":{"name":"p"},"spec":{"version":"v1","rules":[{"name":"r1","version":"v1"},{"name":"r2","version":"v3"}]}})"),
            (Rows{{"p", "v1", "r1(v1)\nr2(v3)\n"}}));
  // The word "current" is replaced by a version number, and it is matched exactly: "Current" in
  // the next case stays as it was written.
  EXPECT_EQ(rows("OPAProfile", R"({"metadata":{"name":"o"},"spec":{"opaVersion":"current"}})"), (Rows{{"o", "", "3.7.1"}}));
  EXPECT_EQ(rows("OPAProfile", R"({"metadata":{"name":"o"},"spec":{"opaVersion":"Current"}})"), (Rows{{"o", "", "Current"}}));
  // One cell per heading: the control-plane flag makes the type show, under its own heading.
  EXPECT_EQ(rows("ChargebackShare", R"({"metadata":{"name":"s"},"spec":{"shareControlPlaneCost":true,"shareType":"tenancy"}})"),
            (Rows{{"s", "false", "false", "tenancy"}}));
  // The type was given here as well, but without the control-plane flag its cell stays empty.
  EXPECT_EQ(rows("ChargebackShare", R"({"metadata":{"name":"s"},"spec":{"shareType":"tenancy"}})"),
            (Rows{{"s", "false", "false", ""}}));
  // Three states of the count have to be told apart: no status gives an empty cell, a count of 4
  // gives "4", and status data that lacks the count gives "0".
  EXPECT_EQ(rows("ChargebackGroup", R"({"metadata":{"name":"g"},"spec":{"type":"summary"}})"), (Rows{{"g", "summary", ""}}));
  EXPECT_EQ(rows("ChargebackGroup", R"({"metadata":{"name":"g"},"status":{"extra":{"data":{"reportCount":4}}}})"),
            (Rows{{"g", "", "4"}}));
  EXPECT_EQ(rows("ChargebackGroup", R"({"metadata":{"name":"g"},"status":{"extra":{"data":{"other":1}}}})"),
            (Rows{{"g", "", "0"}}));
  // The count as the JSON form writes the number: fractions and exponents as written, whole
  // numbers as integers, a negative zero as 0.
  for (const auto& [count, cell] : std::vector<std::pair<std::string, std::string>>{
           {"2.5", "2.5"}, {"1e21", "1e+21"}, {"1e20", "100000000000000000000"}, {"-0", "0"}, {"-7", "-7"}, {"0", "0"}})
    EXPECT_EQ(rows("ChargebackGroup", (R"({"metadata":{"name":"g"},"status":{"extra":{"data":{"reportCount":)" + count + "}}}}").c_str()),
              (Rows{{"g", "", cell}}))
        << count;
  // A missing value leaves an empty cell, so the row keeps its two columns.
  EXPECT_EQ(rows("ChargebackGroupReport", R"({"metadata":{"name":"rep"}})"), (Rows{{"rep", ""}}));
  // The type decides what is shown: Yaml fills in the file and the repository, while the Helm case
  // below leaves both cells empty although its repository is set. The revision appears in neither.
  EXPECT_EQ(rows("HOVURule", R"({"metadata":{"name":"h"},"spec":{"version":"v2","artifact":{"type":"Yaml","artifact":{"repository":"repo1","revision":"main","paths":[{"name":"x.yaml"}]}}}})"),
            (Rows{{"h", "v2", "Yaml", "x.yaml", "repo1"}}));
  EXPECT_EQ(rows("HOVURule", R"({"metadata":{"name":"h"},"spec":{"artifact":{"type":"Helm","artifact":{"repository":"repo1","revision":"main"}}}})"),
            (Rows{{"h", "", "Helm", "", ""}}));
  // The name is repeated on each tag's row at this stage. Writing it once over its tags is the
  // work of the layout, as the merged tables above show.
  EXPECT_EQ(rows("TagGroup", R"({"metadata":{"name":"t"},"spec":{"tags":[{"key":"k1","value":"v1"},{"key":"k2","value":"v2"}]}})"),
            (Rows{{"t", "k1", "v1"}, {"t", "k2", "v2"}}));
  // Absent values appear as "-" in this table, where the tables of the other kinds here leave the
  // cell empty.
  EXPECT_EQ(rows("ProjectTagsAssociation", R"({"metadata":{"name":"a"},"spec":{"associations":[{"tagType":"cost","tagKey":"k"}]}})"),
            (Rows{{"a", "cost", "k", "-", "-"}}));
  // Alerts that are switched off are dropped, so "node" is missing, and the rest come out as
  // cluster before pod although the text has them the other way round. An address is followed by a
  // comma and a space, the last one too.
  EXPECT_EQ(rows("AlertConfiguration", R"({"spec":{"emails":["a","b"],"alerts":{"pod":true,"node":false,"cluster":true}}})"),
            (Rows{{"cluster:true pod:true", "a, b, "}}));
  // The sealer has nothing but a name, so its second cell must be there and empty.
  EXPECT_EQ(rows("SecretSealer", R"({"metadata":{"name":"s"}})"), (Rows{{"s", ""}}));
}

}  // namespace
}  // namespace tkctl::governance
