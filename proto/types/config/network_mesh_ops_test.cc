// The network-policy and service-mesh records beyond their binary and JSON examples: agreement
// with protoc on a filled sample of each family, the column forms (embedded parts spread into
// the row, optional ones only when present), the one-line text form, and audit times that the
// Timestamp conversion refuses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_record_order.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace network_mesh_ops_test {

using record::testutil::Hex;
using record::testutil::Unhex;

// protoc reads what we write, writes back the very same bytes, and we read those into an equal
// record: one filled sample (lists of filled kinds, versions and summaries) per family, by table.
TEST(NetworkMeshOps, AgreementWithProtoc) {
  // Tables stand in for the types, so one loop can handle them all. The number is the depth handed
  // to Fill: 1 does for a record of plain strings, 2 for one that wraps another record, and the
  // tables named as lists take 4 to 6 to reach what their items hold. A record that gains a
  // further level of nesting needs a larger number, or the new level may go untested.
  const std::pair<const record::MessageTable*, int> samples[] = {
      {&NetworkPolicyProfileList::kTable, 5},          {&NetworkPolicyProfileSummaryViewList::kTable, 5},
      {&NetworkPolicyRef::kTable, 2},                  {&NetworkPolicyParams::kTable, 2},
      {&NamespaceAndNetworkPolicy::kTable, 1},         {&NetworkPolicyRuleVersionSpec::kTable, 3},
      {&NetworkPolicyRuleVersionStatus::kTable, 2},    {&ClusterNetworkPolicyRuleList::kTable, 5},
      {&ClusterNetworkPolicyRuleRef::kTable, 2},       {&NamespaceNetworkPolicyRuleSummaryViewList::kTable, 5},
      {&NamespaceNetworkPolicyRuleRef::kTable, 2},     {&ClusterNetworkPolicyList::kTable, 6},
      {&ClusterNetworkPolicySummaryViewList::kTable, 5}, {&NamespaceNetworkPolicyVersionList::kTable, 4},
      {&NamespaceNetworkPolicySummaryViewList::kTable, 5}, {&MeshProfileVersionList::kTable, 4},
      {&MeshProfileList::kTable, 5},                   {&SupportedMeshVersions::kTable, 2},
      {&MeshProfilePolicy::kTable, 1},                 {&MeshRef::kTable, 2},
      {&NamespaceMeshPolicyParams::kTable, 2},         {&MeshRuleVersionSpec::kTable, 3},
      {&MeshRuleVersionStatus::kTable, 2},             {&ClusterMeshRuleList::kTable, 5},
      {&ClusterMeshRuleRef::kTable, 2},                {&NamespaceMeshRuleSummaryViewList::kTable, 5},
      {&NamespaceMeshRuleRef::kTable, 2},              {&ClusterMeshPolicyList::kTable, 6},
      {&ClusterMeshPolicySummaryViewList::kTable, 5},  {&NamespaceMeshPolicyVersionList::kTable, 4},
      {&NamespaceMeshPolicySummaryViewList::kTable, 5},
  };
  for (const auto& [table, depth] : samples) {
    SCOPED_TRACE(table->full_name());
    // The record's type is known only to its table, so creation goes through the table's
    // operations and yields an untyped pointer that this loop owns.
    void* msg = table->ops()->create();
    record::testutil::Fill(*table, msg, depth);
    // The returned text is kept for the checks below, which do not need the record any more.
    std::string text = record::testutil::ExpectProtocRoundTrip(*table, msg, "types/config/config.proto");
    // Must use the same table that created the record, since an untyped pointer cannot be deleted
    // directly. It comes before the remaining checks, so nothing they do can leave the record
    // behind.
    table->ops()->destroy(msg);
    // An empty text has no unknown fields either, so without this line the next check could pass
    // on nothing.
    EXPECT_FALSE(text.empty());
    // A field number that the schema file lacks survives a round trip as an unknown field, so
    // equal bytes alone would not reveal it.
    record::testutil::ExpectNoUnknownFields(text);
  }
}

// Every record of the two families stands at its index of the file and has its fields.
TEST(NetworkMeshOps, EveryRecordFilledInItsPlace) {
  // Both ends are included, which makes 123 records. The bounds are positions in the schema file,
  // so a message added or removed ahead of these two families shifts them.
  for (int index = 311; index <= 433; ++index) {
    std::string name = kRecordOrder[index];
    SCOPED_TRACE(name);
    // The registry is keyed by the full name, hence the package in front of the short one.
    const auto* t = record::FindMessage("corvane.config.types.v2." + name);
    // Fatal, as the lines below go through the pointer.
    ASSERT_NE(t, nullptr);
    // A record can be registered and still have an empty table, which the lookup alone would not
    // show.
    EXPECT_GT(t->field_count, 0);
    auto path = record::Describe(*t).path;
    // A single step in the path means a top-level message; a nested one would have a longer path.
    // The size is settled first because the next line reads element 0.
    ASSERT_EQ(path.size(), 1u);
    // Ties the descriptor's own position to the order list, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(path[0], index);
  }
}

using Row = std::map<std::string, std::optional<std::string>>;

// Gathers a record's columns by name for comparison. The map drops their order, and if a name came
// twice the later value would win, so neither is tested here.
Row ColumnsOf(const record::MessageTable& t, const void* r) {
  Row out;
  auto cols = record::Columns(t, r);
  // A fatal assertion is not allowed in a function that returns a value, so the failure is
  // recorded and an empty row returned. Recording it matters for the cases that expect no columns,
  // which an empty row would otherwise satisfy.
  if (!cols) ADD_FAILURE() << cols.error().Text();
  if (cols)
    for (auto& c : *cols) out[c.name] = c.value;
  return out;
}

// One row to check. The record is built when the function is called inside the loop, not while the
// table is set up, so a failure in building it is reported under the right name.
struct ColumnCase {
  const char* what;
  std::function<Row()> row;
  // A column that holds NULL must still be listed with nullopt; leaving it out says that the
  // record has no such column.
  Row want;  // exactly the columns of the row, with their values (nullopt: NULL)
};

// The row of a fresh record of type T, after `fix`.
template <class T>
std::function<Row()> RowOf(void (*fix)(T&) = nullptr) {
  // The pointer is captured by value because the function outlives the call to RowOf. The table's
  // lambdas capture nothing, which is what lets them convert to a plain function pointer.
  return [fix] {
    T r;
    // Null when the case wants the record exactly as it is constructed.
    if (fix) fix(r);
    // The record is local and goes away here; the row holds its own strings and stays valid.
    return ColumnsOf(T::kTable, &r);
  };
}

// The object metadata's own columns, as a new record holds them.
const Row kMetaColumns = {{"name", ""},
                          {"display_name", ""},
                          {"created_at", "0001-01-01T00:00:00Z"},
                          {"modified_at", std::nullopt},
                          {"deleted_at", std::nullopt},
                          {"labels", "{}"},
                          {"annotations", "{}"},
                          {"organization_id", "0"},
                          {"partner_id", "0"},
                          {"project_id", "0"},
                          {"id", std::nullopt}};

// Takes the base by value, so the shared metadata columns are not changed by it. An entry in
// `more` replaces one of the same name or is added: the 11 metadata columns with a share mode make
// a row of 12.
Row With(Row base, const Row& more) {
  for (const auto& [k, v] : more) base[k] = v;
  return base;
}

TEST(NetworkMeshOps, Columns) {
  // Empty text is not treated alike everywhere: an unset id or repository reference becomes NULL,
  // while a workload name or a namespace is stored as "". Numbers, booleans and enums are given as
  // text, such as "0", "false" and "ALL". An expected row of {} means that the record stores no
  // columns of its own, even with members set.
  const ColumnCase cases[] = {
      // Kinds: the metadata and the spec spread; a status stores nothing.
      {"profile", RowOf<NetworkPolicyProfile>([](auto& p) { p.status.emplace(); }),
       With(kMetaColumns, {{"share_mode", "ShareModeNotSet"}})},
      {"mesh policy", RowOf<ClusterMeshPolicy>([](auto& p) { p.spec.shareMode = ShareMode::ALL; }),
       With(kMetaColumns, {{"share_mode", "ALL"}})},
      // Versions: the columns of a present spec and status join the row.
      {"profile version", RowOf<NetworkPolicyProfileVersion>(),
       kMetaColumns},
      {"profile version, filled", RowOf<NetworkPolicyProfileVersion>([](auto& v) {
         // The parameters are not spread like the spec around them; they fill a single column with
         // their JSON form.
         v.spec.emplace().installationParams.emplace().policyEnforcementMode = "default";
         // Reaches the spec made on the line above. The profile name is set to show that it has no
         // column, as the expected row does not list one.
         v.spec.get()->profileName = "p";
         // An empty status is enough to bring its id column into the row, as NULL.
         v.status.emplace();
       }),
       With(kMetaColumns, {{"installation_params", R"({"policyEnforcementMode":"default"})"},
                           {"network_policy_profile_config_id", std::nullopt}})},
      {"mesh profile version", RowOf<MeshProfileVersion>([](auto& v) {
         // With only the mesh type set, the column still holds the keys that the JSON form always
         // writes, such as "certType":0.
         v.spec.emplace().installationParams.emplace().MeshType = "istio";
         // The id column here has another name than in the network family, mesh_profile_id.
         v.status.emplace();
       }),
       With(kMetaColumns, {{"installation_params", R"({"meshType":"istio","certType":0,"defaultRevision":"",)"
                                                   R"("enableNamespacesByDefault":false,"enableIngress":false})"},
                           {"mesh_profile_id", std::nullopt}})},
      {"rule version", RowOf<ClusterNetworkPolicyRuleVersion>([](auto& v) {
         // One file is added to show that artifact files have no column, unlike the rest of the
         // spec's contents in the expected row.
         v.spec.emplace().artifactFiles.emplace_back();
         // The violation total is likewise not stored, so the 3 appears nowhere in the row, while
         // the unset published flag does appear, as "false".
         v.status.emplace().totalViolations = 3;
       }),
       With(kMetaColumns, {{"artifact_type", "ArtifactTypeNotSet"}, {"extra", "{}"}, {"repository_ref", std::nullopt},
                           {"network_policy_rule_id", std::nullopt}, {"published", "false"}})},
      {"mesh rule version", RowOf<NamespaceMeshRuleVersion>([](auto& v) {
         // A set reference is stored as its text, against the NULL in the case above.
         v.spec.emplace().repositoryRef = "r";
         // The flag is the one status member set here, and the rule id beside it still gives a
         // NULL column.
         v.status.emplace().published = true;
       }),
       With(kMetaColumns, {{"artifact_type", "ArtifactTypeNotSet"}, {"extra", "{}"}, {"repository_ref", "r"},
                           {"workload_name", ""}, {"mesh_rule_id", std::nullopt}, {"published", "true"}})},
      // Version contents stored apart from their versions.
      {"cluster policy version spec", RowOf<ClusterNetworkPolicyVersionSpec>([](auto& s) { s.networkPolicyRuleAssociationList.emplace_back(); }), {}},
      {"namespace policy version spec", RowOf<NamespaceNetworkPolicyVersionSpec>(), {{"namespace", ""}}},
      {"namespace mesh policy version spec", RowOf<NamespaceMeshPolicyVersionSpec>([](auto& s) { s.namespace_ = "ns"; }), {{"namespace", "ns"}}},
      {"cluster policy version status", RowOf<ClusterNetworkPolicyVersionStatus>(), {{"cluster_network_policy_config_id", std::nullopt}}},
      {"namespace policy version status", RowOf<NamespaceNetworkPolicyVersionStatus>(), {{"namespace_network_policy_config_id", std::nullopt}}},
      {"cluster mesh policy version status", RowOf<ClusterMeshPolicyVersionStatus>(), {{"cluster_mesh_policy_id", std::nullopt}}},
      // Rule associations: every member stored, each family under its own names.
      {"network rule association", RowOf<NetworkPolicyRuleAssociation>([](auto& a) { a.ruleName = "r"; }),
       {{"cluster_network_policy_id", std::nullopt}, {"cluster_network_policy_version_id", std::nullopt}, {"cluster_network_rule_id", std::nullopt},
        {"cluster_network_rule_version_id", std::nullopt}, {"name", "r"}, {"version", std::nullopt}}},
      {"namespace network rule association", RowOf<NamespaceNetworkPolicyRuleAssociation>(),
       {{"namespace_network_policy_id", std::nullopt}, {"namespace_network_policy_version_id", std::nullopt},
        {"namespace_network_rule_id", std::nullopt}, {"namespace_network_rule_version_id", std::nullopt}, {"name", std::nullopt},
        {"version", std::nullopt}}},
      {"cluster mesh rule association", RowOf<ClusterMeshPolicyRuleAssociation>([](auto& a) { a.ruleVersion = "v1"; }),
       {{"cluster_mesh_policy_id", std::nullopt}, {"cluster_mesh_policy_version_id", std::nullopt}, {"cluster_mesh_rule_id", std::nullopt},
        {"cluster_mesh_rule_version_id", std::nullopt}, {"cluster_mesh_rule_name", std::nullopt},
        {"cluster_mesh_rule_version_name", "v1"}}},
      {"namespace mesh rule association", RowOf<NamespaceMeshPolicyRuleAssociation>(),
       {{"namespace_mesh_policy_id", std::nullopt}, {"namespace_mesh_policy_version_id", std::nullopt}, {"namespace_mesh_rule_id", std::nullopt},
        {"namespace_mesh_rule_version_id", std::nullopt}, {"namespace_mesh_rule_name", std::nullopt},
        {"namespace_mesh_rule_version_name", std::nullopt}}},
      // Project shares and links.
      {"profile share", RowOf<ProjectNetworkPolicyProfile>(),
       {{"network_policy_profile_id", std::nullopt}, {"project_id", std::nullopt}}},
      {"mesh profile share", RowOf<ProjectMeshProfile>(),
       {{"mesh_profile_id", std::nullopt}, {"project_id", std::nullopt}}},
      {"namespace mesh rule share", RowOf<ProjectNamespaceMeshRule>(),
       {{"mesh_rule_id", std::nullopt}, {"project_id", std::nullopt}}},
      {"cluster network policy share", RowOf<ProjectClusterNetworkPolicy>(),
       {{"cluster_network_policy_id", std::nullopt}, {"project_id", std::nullopt}}},
      {"namespace and network policy", RowOf<NamespaceAndNetworkPolicy>(),
       {{"namespace_id", std::nullopt}, {"network_policy_id", std::nullopt}, {"network_policy_version_id", std::nullopt}}},
      {"profile-policy link", RowOf<MeshProfilePolicy>([](auto& l) { l.policyName = "p"; }),
       {{"mesh_profile_id", std::nullopt}, {"mesh_profile_version_id", std::nullopt}, {"mesh_policy_id", std::nullopt}}},
      {"namespace mesh settings", RowOf<NamespaceMeshPolicyParams>([](auto& p) { p.meshEnabled = true; }), {}},
      {"namespace mesh policy choice", RowOf<NamespaceMeshPolicyAssociation>([](auto& a) { a.policyName = "n"; }),
       {{"namespace_id", std::nullopt}, {"namespace_mesh_policy_id", std::nullopt}, {"namespace_mesh_policy_version_id", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole rows are compared, so an unexpected extra column fails as surely as a wrong value.
    EXPECT_EQ(c.row(), c.want);
  }
  // Looks at one column and leaves the others open. If the column were missing, the lookup would
  // give NULL, which does not equal "false", so the check would still fail.
  NetworkPolicyParams params;
  EXPECT_EQ(ColumnsOf(NetworkPolicyParams::kTable, &params)["network_policy_enabled"], "false");
}

// The compact text form labels fields by their schema names (MeshType with its capital) and
// shows the certificate type by name where it has one.
TEST(NetworkMeshOps, TextForm) {
  // Members left unset do not appear in the text, and each one shown is followed by a space, the
  // last included; the expected strings end in one for that reason.
  MeshInstallationParams p;
  p.MeshType = "istio";
  p.certType = MeshCertType::CertManager;
  EXPECT_EQ(p.String(), "MeshType:\"istio\" certType:CertManager ");
  // Starts again from an empty record, as the mesh type set above would otherwise appear in the
  // next text.
  p = MeshInstallationParams{};
  // Ten bytes of varint are how a negative enum travels: the value is extended to 64 bits, so -1
  // has every bit set.
  ASSERT_TRUE(p.Unmarshal(Unhex("10 FF FF FF FF FF FF FF FF FF 01")).has_value());
  EXPECT_EQ(p.String(), "certType:-1 ");
  NetworkPolicyRuleAssociation a;
  a.ruleName = "r";
  a.ruleVersion = "v1";
  // The labels are ruleName and ruleVersion, not the "name" and "version" that the JSON form uses.
  EXPECT_EQ(a.String(), "ruleName:\"r\" ruleVersion:\"v1\" ");
  NamespaceMeshPolicyVersionSpec spec;
  spec.namespace_ = "ns";
  // Added after the namespace but printed before it, since the text follows the order of the
  // schema. The empty element still shows, as <>.
  spec.namespaceMeshPolicyRuleAssociationList.emplace_back();
  EXPECT_EQ(spec.String(), "namespaceMeshPolicyRuleAssociationList:<> namespace:\"ns\" ");
}

// An audit time outside 0001-01-01 .. 9999-12-31 has no Timestamp form: the size counts an empty
// one, encoding fails (also through the records that hold the status), and decoding one fails
// and leaves the member as it was.
TEST(NetworkMeshOps, AuditTimesOutOfRange) {
  // The first second of the year 10000, one past the last that can be written. The wording is
  // matched in full, so a change to the error text has to be made here too.
  const char* kAfter = "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01";
  // One second before the start of year 1, which is second -62135596800.
  const char* kBefore = "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01";
  MeshRuleVersionStatus late;
  late.auditTimestamp = record::Time::Unix(record::kMaxSeconds + 1);
  // Two bytes for the tag and a zero length. The size reports no error, so a caller learns of the
  // bad time only from encoding.
  EXPECT_EQ(late.Size(), 2u);
  auto bytes = late.Marshal();
  // Fatal, because the error can be read only when there is one.
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().Text(), kAfter);
  NetworkPolicyRuleVersionStatus early;
  early.auditTimestamp = record::Time::Unix(record::kMinSeconds - 1);
  ASSERT_FALSE(early.Marshal().has_value());
  EXPECT_EQ(early.Marshal().error().Text(), kBefore);
  ClusterNetworkPolicyRuleVersionList list;
  // Puts a copy of the status two levels down, in a version inside a list.
  list.items.emplace_back().status.emplace() = early;
  ASSERT_FALSE(list.Marshal().has_value());
  // The same text as for the bare status: the outer records add nothing to the error.
  EXPECT_EQ(list.Marshal().error().Text(), kBefore);

  // One failing decode, run on a status that may already hold a time.
  struct Case {
    // Decoded first and expected to succeed; empty for a fresh status.
    const char* before;
    const char* in;
    const char* error;
    // What the status encodes to after the failure, which shows whether the earlier time survived.
    const char* left;  // the status afterwards
  };
  // The first row's nanos decode to 1000000000, one past the largest allowed. Where a time of 5
  // seconds was already there ("1A 02 08 05"), it is kept. Where there was none, the member is
  // present afterwards and holds the year 1 time. The last two rows are cut short in different
  // places: "1A 01 08" has its full length but a tag without a value inside, while "1A 02 08"
  // promises two bytes and has one.
  const Case cases[] = {
      {"", "1A 06 10 80 94 EB DC 03", "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)",
       "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
      {"1A 02 08 05", "1A 0B 10 FF FF FF FF FF FF FF FF FF 01", "timestamp: &Timestamp{Seconds:0, Nanos:-1}: nanos not in range [0, 1e9)",
       "1A 02 08 05"},
      {"", "1A 07 08 80 83 D1 FF AF 07", kAfter, "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
      {"", "1A 01 08", "unexpected EOF", "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
      {"1A 02 08 05", "1A 02 08", "unexpected EOF", "1A 02 08 05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    NetworkPolicyRuleVersionStatus s;
    ASSERT_TRUE(s.Unmarshal(Unhex(c.before)).has_value());
    // Decodes into the same status without clearing it, so whatever the earlier bytes set is still
    // there when this fails.
    auto r = s.Unmarshal(Unhex(c.in));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Text(), c.error);
    // Encoding works here because the times left behind, 5 seconds and the start of year 1, are
    // both within range.
    EXPECT_EQ(Hex(*s.Marshal()), Hex(Unhex(c.left)));
  }
}

}  // namespace network_mesh_ops_test
}  // namespace tkctl::types::config
