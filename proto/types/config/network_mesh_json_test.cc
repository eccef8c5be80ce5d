// The JSON form of the network-policy and service-mesh records: which keys are always written
// and which are left out when empty, family by family; keys that differ from the field names
// ("project_id", "rules", "name", "version", "meshType", "policies"); the mesh certificate
// type as a number; and reading. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace network_mesh_json_test {

using by_name::BytesOf;
using by_name::JsonOf;

using record::testutil::Hex;
using record::testutil::Unhex;
using Json = nlohmann::ordered_json;

// Empty object metadata: its creation time, its request metadata's namespaces and its id are
// always written.
#define EMPTY_META R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})"
// An empty name-and-version reference: only its request metadata's namespaces.
#define EMPTY_REF R"({"namespaces":null})"
// A list's metadata, whose three counters are written even at zero. Like its neighbours this must
// stay a macro holding a plain literal: the tables join it to the raw strings on either side at
// compile time, which a named constant would not allow. The macros are undefined again at the end
// because other tests share the same unity file.
#define LIST_META R"({"count":0,"offset":0,"limit":0})"
// A rule association with nothing set: six empty strings and no key left out. The network tables
// use it alone for a fresh record and inside "rules" for one empty element.
#define EMPTY_ASSOCIATION R"({"policyId":"","policyVersionId":"","ruleId":"","ruleVersionId":"","name":"","version":""})"

// One example of writing: the record is built from bytes, not through its members, so a single
// table can cover many record types.
struct WriteCase {
  // The record's short name, without its package; JsonOf finds the type by it.
  const char* record;
  // Hex pairs separated by spaces, with an empty string standing for a record in which nothing is
  // set. For example "12 02 70 31" is field 2, two bytes long, holding "p1".
  const char* in;    // the record, in the binary form
  // Compared as text, so the order of the keys and the absence of spaces count as much as the
  // values.
  const char* json;  // exactly as written
};

// Pairs of rows show presence against emptiness: a NetworkPolicyProfile without field 4 has no
// "status" key, while "22 00" makes it present and gives "status":{}. Lists that are always
// written start as null, so "rules":null turns into an array of one element after "0A 00". A share
// mode without a name is written as its number in quotes, "08 07" giving "7". The violation total
// is zigzag coded, which is why "20 01" reads as -1 and not 1.
const WriteCase kWrites[] = {
    // Specs: the share mode by name, left out when not set.
    {"NetworkPolicyProfileSpec", "", "{}"},
    {"NetworkPolicyProfileSpec", "08 02", R"({"shareMode":"CUSTOM"})"},
    {"ClusterNetworkPolicySpec", "08 07", R"({"shareMode":"7"})"},
    {"NetworkPolicyRuleSpec", "", "{}"},
    {"MeshRuleSpec", "08 01", R"({"shareMode":"ALL"})"},
    // Statuses and project shares: "project_id" always, the kind's id only when set.
    {"NetworkPolicyProfileStatus", "", "{}"},
    {"NetworkPolicyProfileStatus", "12 00", R"({"projects":[{"project_id":""}]})"},
    {"ProjectNetworkPolicyProfile", "0A 01 61 12 01 62", R"({"networkPolicyProfileID":"a","project_id":"b"})"},
    {"ProjectClusterNetworkPolicyRule", "", R"({"project_id":""})"},
    {"ProjectNamespaceNetworkPolicyRule", "12 02 70 31", R"({"project_id":"p1"})"},
    {"ProjectClusterNetworkPolicy", "12 02 70 31", R"({"project_id":"p1"})"},
    {"ProjectNamespaceNetworkPolicy", "0A 01 61", R"({"namespaceNetworkPolicyID":"a","project_id":""})"},
    {"ProjectMeshProfile", "", R"({"project_id":""})"},
    {"ProjectMeshProfile", "0A 01 61", R"({"meshprofileID":"a","project_id":""})"},
    {"ProjectClusterMeshRule", "", R"({"project_id":""})"},
    {"ProjectNamespaceMeshRule", "0A 01 61", R"({"meshRuleID":"a","project_id":""})"},
    {"ProjectClusterMeshPolicy", "0A 01 61", R"({"clusterMeshPolicyID":"a","project_id":""})"},
    {"ProjectNamespaceMeshPolicy", "", R"({"project_id":""})"},
    // Kinds, versions, summaries and lists.
    {"NetworkPolicyProfile", "", R"({"metadata":)" EMPTY_META R"(,"spec":{}})"},
    {"NetworkPolicyProfile", "0A 03 12 01 4B 1A 02 08 01 22 00",
     R"({"kind":"K","metadata":)" EMPTY_META R"(,"spec":{"shareMode":"ALL"},"status":{}})"},
    {"NetworkPolicyProfileVersion", "", R"({"metadata":)" EMPTY_META "}"},
    {"NetworkPolicyProfileVersion", "1A 00 22 00",
     R"({"metadata":)" EMPTY_META R"(,"spec":{"profileName":""},"status":{"profileId":""}})"},
    {"NetworkPolicyProfileSummaryView", "", R"({"metadata":)" EMPTY_META R"(,"spec":{},"status":{}})"},
    {"NetworkPolicyProfileList", "", R"({"metadata":)" LIST_META "}"},
    {"ClusterNetworkPolicyRuleList", "1A 00", R"({"metadata":)" LIST_META R"(,"items":[{"metadata":)" EMPTY_META R"(,"spec":{}}]})"},
    {"ClusterMeshPolicySummaryView", "0A 02 0A 00", R"({"metadata":)" EMPTY_META R"(,"spec":{},"status":{}})"},
    // Version contents.
    {"NetworkPolicyProfileVersionSpec", "", R"({"profileName":""})"},
    {"NetworkPolicyProfileVersionSpec", "0A 09 0A 07 64 65 66 61 75 6C 74 12 02 70 31",
     R"({"installationParams":{"policyEnforcementMode":"default"},"profileName":"p1"})"},
    {"NetworkPolicyProfileVersionSpec", "0A 00", R"({"installationParams":{},"profileName":""})"},
    {"NetworkPolicyProfileVersionStatus", "", R"({"profileId":""})"},
    {"CiliumInstallationParams", "", "{}"},
    {"NetworkPolicyRuleVersionSpec", "", R"({"artifactType":"ArtifactTypeNotSet","extra":{},"ruleName":""})"},
    {"NetworkPolicyRuleVersionSpec", "08 02 12 00 22 01 72",
     R"({"artifactType":"HelmChart","artifactFiles":[{"name":"","fileType":"FileTypeNotSet","ordinal":0}],"extra":{},)"
     R"("repositoryRef":"r","ruleName":""})"},
    {"NetworkPolicyRuleVersionStatus", "", R"({"networkPolicyRuleId":"","totalViolations":0,"published":false})"},
    {"NetworkPolicyRuleVersionStatus", "1A 02 08 01 12 00 20 01 28 01",
     R"({"networkPolicyRuleId":"","violations":[{}],"auditTimestamp":"1970-01-01T00:00:01Z","totalViolations":-1,"published":true})"},
    {"MeshRuleVersionSpec", "", R"({"artifactType":"ArtifactTypeNotSet","extra":{},"ruleName":"","workloadName":""})"},
    {"MeshRuleVersionSpec", "08 0A 32 01 77",
     R"({"artifactType":"TovikServiceMesh","extra":{},"ruleName":"","workloadName":"w"})"},
    {"MeshRuleVersionStatus", "", R"({"meshRuleId":"","totalViolations":0,"published":false})"},
    {"MeshRuleVersionStatus", "1A 02 10 05 28 01",
     R"({"meshRuleId":"","auditTimestamp":"1970-01-01T00:00:00.000000005Z","totalViolations":0,"published":true})"},
    {"MeshProfileVersionSpec", "", R"({"profileName":""})"},
    {"MeshProfileVersionStatus", "", R"({"profileId":""})"},
    {"MeshInstallationParams", "",
     R"({"certType":0,"defaultRevision":"","enableNamespacesByDefault":false,"enableIngress":false})"},
    {"MeshInstallationParams", "0A 05 69 73 74 69 6F 10 01 22 00 22 01 62 3A 00",
     R"({"meshType":"istio","certType":1,"defaultRevision":"","additionalRevisions":["","b"],)"
     R"("enableNamespacesByDefault":false,"enableIngress":false,"resourceQuota":{}})"},
    {"MeshInstallationParams", "10 FF FF FF FF FF FF FF FF FF 01 3A 05 0D 00 00 00 3F",
     R"({"certType":-1,"defaultRevision":"","enableNamespacesByDefault":false,"enableIngress":false,)"
     R"("resourceQuota":{"cpuRequests":0.5}})"},
    {"ClusterNetworkPolicyVersionSpec", "", R"({"rules":null,"policyName":""})"},
    {"ClusterNetworkPolicyVersionSpec", "0A 00", R"({"rules":[)" EMPTY_ASSOCIATION R"(],"policyName":""})"},
    {"ClusterNetworkPolicyVersionStatus", "", R"({"policyId":""})"},
    {"NamespaceNetworkPolicyVersionSpec", "", R"({"rules":null,"policyName":"","namespace":""})"},
    {"NamespaceNetworkPolicyVersionStatus", "", R"({"policyId":""})"},
    {"ClusterMeshPolicyVersionSpec", "", R"({"rules":null,"policyName":""})"},
    {"ClusterMeshPolicyVersionStatus", "", R"({"policyId":""})"},
    {"NamespaceMeshPolicyVersionSpec", "1A 02 6E 73", R"({"rules":null,"policyName":"","namespace":"ns"})"},
    {"NamespaceMeshPolicyVersionStatus", "0A 01 78", R"({"policyId":"x"})"},
    // Rule associations: every key always, the rule's name and version as "name" and "version".
    {"NetworkPolicyRuleAssociation", "2A 02 72 31 32 02 76 31",
     R"({"policyId":"","policyVersionId":"","ruleId":"","ruleVersionId":"","name":"r1","version":"v1"})"},
    {"NamespaceNetworkPolicyRuleAssociation", "", EMPTY_ASSOCIATION},
    {"ClusterMeshPolicyRuleAssociation", "2A 01 72 32 02 76 31",
     R"({"policyId":"","policyVersionId":"","ruleId":"","ruleVersionId":"","name":"r","version":"v1"})"},
    {"NamespaceMeshPolicyRuleAssociation", "0A 01 61 1A 01 62", R"({"policyId":"a","policyVersionId":"","ruleId":"b","ruleVersionId":"","name":"","version":""})"},
    // References.
    {"NetworkPolicyRef", "", R"({"profile":)" EMPTY_REF R"(,"policies":null,"enforced":false})"},
    {"NetworkPolicyRef", "0A 09 0A 01 70 12 02 76 31 42 00 12 08 0A 01 61 12 01 31 42 00 18 01",
     R"({"profile":{"name":"p","version":"v1","namespaces":null},"policies":[{"name":"a","version":"1","namespaces":null}],)"
     R"("enforced":true})"},
    {"NetworkPolicyParams", "08 01 12 00", R"({"networkPolicyEnabled":true,"policies":[)" EMPTY_REF "]}"},
    {"NamespaceAndNetworkPolicy", "", R"({"namespaceId":"","policyId":"","policyVersionId":""})"},
    {"ClusterNetworkPolicyRuleRef", "", R"({"profile":)" EMPTY_META R"(,"version":)" EMPTY_META R"(,"enforced":false})"},
    {"NamespaceNetworkPolicyRuleRef", "18 01", R"({"profile":)" EMPTY_META R"(,"version":)" EMPTY_META R"(,"enforced":true})"},
    {"ClusterMeshRuleRef", "", R"({"profile":)" EMPTY_META R"(,"version":)" EMPTY_META "}"},
    {"NamespaceMeshRuleRef", "0A 03 0A 01 70", R"({"profile":{"name":"p","createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""},"version":)" EMPTY_META "}"},
    {"MeshRef", "", R"({"profile":)" EMPTY_REF "}"},
    {"MeshRef", "12 00", R"({"profile":)" EMPTY_REF R"(,"policies":[)" EMPTY_REF "]}"},
    {"NamespaceMeshPolicyParams", "08 01 12 00 1A 01 31",
     R"({"meshEnabled":true,"policies":[{"namespaceId":"","policyId":"","policyVersionId":"","name":"","version":""}],"meshVersion":"1"})"},
    {"NamespaceMeshPolicyAssociation", "22 01 6E", R"({"namespaceId":"","policyId":"","policyVersionId":"","name":"n","version":""})"},
    // Supported versions and profile-policy links.
    {"SupportedMeshVersion", "", "{}"},
    {"SupportedMeshVersion", "0A 01 61 12 01 62", R"({"meshType":"a","defaultRevision":"b"})"},
    {"SupportedMeshVersions", "", "{}"},
    {"SupportedMeshVersions", "0A 00", R"({"supportedMeshVersions":[{}]})"},
    {"MeshProfilePolicy", "", R"({"profileId":"","profileVersionId":"","policyId":"","policyName":""})"},
};

// Takes each row from binary to JSON and compares the text. JsonOf does both steps, so a row fails
// if either its bytes cannot be decoded or its record cannot be written.
TEST(NetworkMeshJson, Writing) {
  for (const auto& c : kWrites) {
    // Rows share the same assertion lines, so the record and its bytes are needed to tell which
    // one failed; several rows differ in the bytes alone.
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    // Fatal because the next line reads the result. It leaves the whole test, so rows after a
    // failed conversion are not tried in that run, whereas a mere difference in text lets the loop
    // go on.
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(*out, c.json);
  }
}

// Every kind, version, summary and list of the ten families: the keys each writes as new and
// once its optional parts are present.
TEST(NetworkMeshJson, KeysOfKindsVersionsAndLists) {
  // Name stems: joined with the nine suffix rows below they give 90 checks, so each of the ten
  // families must have all of the record types that the suffixes name.
  const char* families[] = {"NetworkPolicyProfile", "ClusterNetworkPolicyRule", "NamespaceNetworkPolicyRule",
                            "ClusterNetworkPolicy", "NamespaceNetworkPolicy", "MeshProfile", "ClusterMeshRule",
                            "NamespaceMeshRule", "ClusterMeshPolicy", "NamespaceMeshPolicy"};
  // One form of record that the families have in common, with an input and the top-level keys it
  // must produce.
  struct Shape {
    // Appended to the family's name; empty for the kind itself, so "MeshProfile" with
    // "VersionList" gives "MeshProfileVersionList".
    const char* suffix;
    // The same bytes serve all ten families, which therefore have to agree on these field numbers.
    const char* in;
    // The top-level keys in the order they are written; values are not looked at here.
    std::vector<std::string> keys;
  };
  // Kinds and summaries always have a spec, but a version's spec and status appear only once their
  // fields are present, even if empty: "1A 00 22 00" brings in both. In the second row the status
  // bytes come before those of the kind, yet "kind" is written first, so the order of the input
  // does not carry over. Field 1 is spread into the top level: "0A 03 12 01 4B" becomes a "kind"
  // key and "0A 03 0A 01 76" an "apiVersion" key.
  const Shape shapes[] = {
      {"", "", {"metadata", "spec"}},
      {"", "22 00 0A 03 12 01 4B", {"kind", "metadata", "spec", "status"}},
      {"Version", "", {"metadata"}},
      {"Version", "22 00", {"metadata", "status"}},
      {"Version", "1A 00 22 00", {"metadata", "spec", "status"}},
      {"SummaryView", "", {"metadata", "spec", "status"}},
      {"List", "", {"metadata"}},
      {"VersionList", "1A 00", {"metadata", "items"}},
      {"SummaryViewList", "0A 03 0A 01 76", {"apiVersion", "metadata"}},
  };
  // Families outside, shapes inside, so the failures of one family are reported together.
  for (const char* family : families) {
    for (const auto& s : shapes) {
      // Built at run time, so a name that matches no record shows up as a failed conversion below
      // and not as a compile error.
      std::string name = std::string(family) + s.suffix;
      SCOPED_TRACE(name + " " + s.in);
      auto out = JsonOf(name, s.in);
      ASSERT_TRUE(out.has_value()) << out.error().Text();
      std::vector<std::string> keys;
      // Json is the ordered variant, which keeps the keys as they stood in the text. The default
      // nlohmann type would sort them and hide a wrong order.
      Json j = Json::parse(*out);
      for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
      // Comparing whole vectors catches a missing key, an extra one and a changed order at once.
      EXPECT_EQ(keys, s.keys);
    }
  }
}

// The opposite direction: JSON goes in and the record is judged by its encoded bytes, which also
// shows the parts that get written although the JSON never named them.
struct ReadCase {
  const char* record;
  const char* json;
  // Empty where reading succeeds but sets nothing that is encoded, as when a key is unknown to the
  // record.
  const char* out;  // the record read, in the binary form
};

// Keys match whatever their case, so "SHAREMODE" sets the share mode, but a different spelling is
// skipped without an error: "projectID" is not "project_id", and "ruleName" does not set a rule's
// name. An unknown share mode such as "EVERYONE" reads as not set. Kinds carry metadata even when
// the JSON has none: "12 0F" opens 15 bytes, made of the year 1 creation time (13 bytes) and an
// empty field 8 (2 bytes). A null status stays absent.
const ReadCase kReads[] = {
    {"NetworkPolicyProfileSpec", R"({"shareMode":"CUSTOM"})", "08 02"},
    {"NetworkPolicyProfileSpec", R"({"SHAREMODE":"ALL"})", "08 01"},
    {"MeshRuleSpec", R"({"shareMode":"EVERYONE"})", ""},
    {"NetworkPolicyProfile", R"({"kind":"K","spec":{"shareMode":"ALL"},"status":{"projects":[{"project_id":"p"}]}})",
     "0A 03 12 01 4B 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 02 08 01 22 05 12 03 12 01 70"},
    {"ClusterMeshPolicy", R"({"status":null})", "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 00"},
    {"ClusterMeshPolicyVersion", R"({"spec":{"rules":[{"name":"r","version":"v1"}]},"status":null})",
     "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 09 0A 07 2A 01 72 32 02 76 31"},
    {"ProjectMeshProfile", R"({"meshprofileID":"m","project_id":"p"})", "0A 01 6D 12 01 70"},
    {"ProjectMeshProfile", R"({"projectID":"p"})", ""},
    {"NamespaceNetworkPolicyRuleAssociation", R"({"ruleName":"r","ruleVersion":"v"})", ""},
    {"NamespaceNetworkPolicyRuleAssociation", R"({"Name":"r","VERSION":"v"})", "2A 01 72 32 01 76"},
    {"NamespaceNetworkPolicyVersionSpec", R"({"networkPolicyRuleAssociationList":[{}],"namespace":"ns"})", "1A 02 6E 73"},
    {"NetworkPolicyRuleVersionStatus", R"({"auditTimestamp":"1970-01-01T00:00:01Z","totalViolations":-1,"published":true})",
     "1A 02 08 01 20 01 28 01"},
    {"MeshRuleVersionSpec", R"({"artifactType":"TovikServiceMesh","workloadName":"w"})", "08 0A 1A 00 32 01 77"},
    {"MeshInstallationParams", R"({"meshType":"istio","certType":1,"additionalRevisions":["a"]})",
     "0A 05 69 73 74 69 6F 10 01 22 01 61"},
    {"MeshInstallationParams", R"({"MeshType":"x","resourceQuota":{"pods":2}})", "0A 01 78 3A 05 65 00 00 00 40"},
    {"NamespaceMeshPolicyParams", R"({"meshEnabled":true,"policies":[{"name":"n"}],"meshVersion":"1.20"})",
     "08 01 12 03 22 01 6E 1A 04 31 2E 32 30"},
    {"NamespaceMeshPolicyParams", R"({"namespaceMeshPolicyAssociation":[{"name":"n"}]})", ""},
    {"MeshRef", R"({"policies":[{"name":"a"}]})", "0A 02 42 00 12 05 0A 01 61 42 00"},
    {"NetworkPolicyRef", R"({"profile":{"name":"p"},"enforced":true})", "0A 05 0A 01 70 42 00 18 01"},
    {"SupportedMeshVersions", R"({"supportedMeshVersions":[{"meshType":"istio"}]})", "0A 07 0A 05 69 73 74 69 6F"},
};

// BytesOf parses the JSON into the named record and encodes it again, so the rows check the reader
// through the encoder and need no access to the members.
TEST(NetworkMeshJson, Reading) {
  for (const auto& c : kReads) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = BytesOf(c.record, c.json);
    // The row's bytes are compared only after success, since a refused text leaves no result to
    // read.
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    // Passing the expected text through Unhex and back gives both sides the same spacing and
    // letter case, and a mismatch is printed as readable hex instead of raw bytes.
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out)));
  }
}

// The certificate type has no JSON text of its own: a name is refused where a number belongs.
TEST(NetworkMeshJson, CertTypeReadsOnlyNumbers) {
  // A name, a boolean and a number in quotes, each refused for an integer member. Share modes are
  // more lenient, as an unknown name there reads as not set.
  for (const char* json : {R"({"certType":"CertManager"})", R"({"certType":true})", R"({"totalViolations":"1"})"}) {
    SCOPED_TRACE(json);
    // The text decides which record reads it: those with "certType" go to the installation
    // parameters, the remaining one to the rule status that holds "totalViolations". Sent to the
    // wrong record, its key would be unknown and skipped, and the reading would succeed.
    const char* name = std::string_view(json).find("certType") != std::string_view::npos ? "MeshInstallationParams"
                                                                                        : "MeshRuleVersionStatus";
    // Just the refusal is checked, not the wording of the error.
    EXPECT_FALSE(BytesOf(name, json).has_value());
  }
}

}  // namespace network_mesh_json_test
}  // namespace tkctl::types::config

#undef EMPTY_META
#undef EMPTY_REF
#undef LIST_META
#undef EMPTY_ASSOCIATION
