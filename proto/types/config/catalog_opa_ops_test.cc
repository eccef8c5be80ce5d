// The catalog, secret and OPA records beyond their byte and JSON examples: agreement with
// protoc on a filled sample of every family, the sealer's private key kept out of the text
// form, the columns each stored record spreads into its row, specs and statuses that may be
// absent, accessors, and writing that fails on a time out of range.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pkg/services/common/ids.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace catalog_opa_ops_test {

using record::testutil::Hex;
using record::testutil::Unhex;

TEST(CatalogOpaRecords, AgreementWithProtoc) {
  // A sample of each family, every field filled down to the given depth.
  const std::pair<const record::MessageTable*, int> samples[] = {
      {&AddonSummaryList::kTable, 4},                // add-on summaries
      {&AddonLabels::kTable, 2},
      {&SecretSealerList::kTable, 5},                // secret sealers and their revisions
      {&CatalogList::kTable, 6},                     // catalogs, their repositories and conditions
      {&CatalogViewList::kTable, 6},
      {&CatalogSettingList::kTable, 4},
      {&CatalogAppList::kTable, 6},                  // catalog apps and Helm charts
      {&HelmChartVersionList::kTable, 3},
      {&HelmChartVersionFiles::kTable, 1},
      {&SecretProviderClassList::kTable, 7},         // secret provider classes
      {&SecretProviderClassSummaryViewList::kTable, 7},
      {&OPAConstraintTemplateList::kTable, 6},       // constraint templates and constraints
      {&OPAConstraintList::kTable, 7},
      {&OPAConstraintVersionList::kTable, 5},
      {&OPAProfileList::kTable, 7},                  // profiles and their versions
      {&OPAProfileSummaryViewList::kTable, 7},
      {&OPAProfileRef::kTable, 3},
      {&OPAProfileVersionSpec::kTable, 3},           // installation parameters
      {&OPAPolicyList::kTable, 7},                   // policies and their versions
      {&OPAPolicySummaryViewList::kTable, 7},
      {&OPASetting::kTable, 3},                      // settings and policy references
      {&OPAPolicyRef::kTable, 4},
  };
  // protoc reads what we write and writes back the very same bytes, which we read into an
  // equal record.
  for (const auto& [table, depth] : samples) {
    void* msg = table->ops()->create();
    record::testutil::Fill(*table, msg, depth);
    record::testutil::ExpectProtocRoundTrip(*table, msg, "types/config/config.proto");
    table->ops()->destroy(msg);
  }
}

// The private key of a sealer's revision travels in the binary form and reaches its column,
// but JSON never holds it and every text form masks it, also inside the records that hold
// revisions.
TEST(CatalogOpaRecords, SealerKeyOutOfEveryTextForm) {
  const std::string secret = "PRIVATE-KEY-42";
  SecretSealerRevision rev;
  rev.name = "r1";
  rev.cert = "CERT-1";
  rev.key = secret;
  SecretSealer sealer;
  sealer.metadata.name = "s";
  sealer.status.revisions = {rev, rev};
  SecretSealerList list;
  list.items = {sealer};

  const std::pair<const record::MessageTable*, const void*> holders[] = {
      {&SecretSealerRevision::kTable, &rev},
      {&SecretSealerStatus::kTable, &sealer.status},
      {&SecretSealer::kTable, &sealer},
      {&SecretSealerList::kTable, &list},
  };
  for (const auto& [t, r] : holders) {
    SCOPED_TRACE(t->full_name());
    std::string text = record::String(*t, r);
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("key:\"*****\""), std::string::npos) << text;
    EXPECT_NE(text.find("CERT-1"), std::string::npos) << text;
    auto bytes = record::Marshal(*t, r);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NE(bytes->find(secret), std::string::npos);
    auto json = record::MarshalJSON(*t, r);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->find(secret), std::string::npos) << *json;
    EXPECT_NE(json->find("CERT-1"), std::string::npos) << *json;
  }
  // An empty key is left out of the text form like any empty text.
  EXPECT_EQ(SecretSealerRevision{}.String().find("key:"), std::string::npos);
  // The binary form brings the key back.
  SecretSealerList back;
  ASSERT_TRUE(back.Unmarshal(*list.Marshal()).has_value());
  ASSERT_EQ(back.items.size(), 1u);
  ASSERT_EQ(back.items[0].status.revisions.size(), 2u);
  EXPECT_EQ(back.items[0].status.revisions[1].key, secret);
}

using Row = std::map<std::string, std::optional<std::string>>;

Row RowOf(const record::MessageTable& t, const void* r) {
  Row out;
  auto cols = record::Columns(t, r);
  if (!cols) ADD_FAILURE() << cols.error().Text();
  if (cols)
    for (auto& c : *cols) out[c.name] = c.value;
  return out;
}

std::set<std::string> Names(const Row& row) {
  std::set<std::string> out;
  for (const auto& [name, value] : row) out.insert(name);
  return out;
}

// The columns of the object header, which a stored kind's row holds besides its own.
std::set<std::string> WithHeader(std::set<std::string> own, bool v2 = false) {
  types::common::TovikMeta meta;
  types::common::TovikMetaV2 meta2;
  auto header = v2 ? Names(RowOf(types::common::TovikMetaV2::kTable, &meta2))
                   : Names(RowOf(types::common::TovikMeta::kTable, &meta));
  own.insert(header.begin(), header.end());
  return own;
}

template <class R>
std::set<std::string> ColumnsOf(const R& r) {
  return Names(RowOf(R::kTable, &r));
}

TEST(CatalogOpaRecords, ColumnsOfTheStoredRecords) {
  OPAConstraintVersion bare, full;
  full.spec.emplace();
  full.status.emplace();
  OPAProfileVersion profile_version;
  profile_version.spec.emplace();
  profile_version.status.emplace();
  OPAPolicyVersion policy_version;
  policy_version.spec.emplace();
  policy_version.status.emplace();
  struct Case {
    const char* name;
    std::set<std::string> got;
    std::set<std::string> want;
  };
  const Case cases[] = {
      {"AddonSummary", ColumnsOf(AddonSummary{}),
       {"name", "type", "subtype", "namespace", "created_at", "modified_at", "partner_id", "organization_id",
        "project_id", "share_mode", "labels"}},
      {"ProjectAddon", ColumnsOf(ProjectAddon{}), {"workload_id", "project_id", "project_name"}},
      {"SecretSealer", ColumnsOf(SecretSealer{}), WithHeader({"sealer_type", "share_mode"})},
      {"SecretSealerRevision", ColumnsOf(SecretSealerRevision{}),
       {"name", "revision", "sealer_id", "created_at", "cert", "key", "status"}},
      {"ProjectSecretSealer", ColumnsOf(ProjectSecretSealer{}), {"sealer_id", "project_id"}},
      {"Catalog", ColumnsOf(Catalog{}),
       WithHeader({"catalog_type", "icon_url", "auto_sync", "helm_repository", "share_mode", "conditions",
                   "index_checksum"})},
      {"CatalogView", ColumnsOf(CatalogView{}),
       WithHeader({"catalog_type", "icon_url", "auto_sync", "helm_repository", "share_mode", "conditions",
                   "index_checksum"}, true)},
      {"ProjectCatalog", ColumnsOf(ProjectCatalog{}), {"catalog_id", "project_id"}},
      {"CatalogSetting", ColumnsOf(CatalogSetting{}), WithHeader({"disabled"})},
      {"CatalogApp", ColumnsOf(CatalogApp{}), WithHeader({"catalog", "type", "category", "helm_chart", "conditions"})},
      {"HelmChartVersion", ColumnsOf(HelmChartVersion{}),
       {"version", "app_version", "created", "digest", "urls", "deprecated", "removed", "kube_version"}},
      {"HelmChartVersionFiles", ColumnsOf(HelmChartVersionFiles{}), {"read_me", "values", "schema", "dirty"}},
      {"SecretProviderClass", ColumnsOf(SecretProviderClass{}),
       WithHeader({"artifact_type", "extra", "repository_ref", "provider", "parameters", "secret_objects",
                   "share_mode", "published"})},
      {"ProjectSecretProviderClass", ColumnsOf(ProjectSecretProviderClass{}),
       {"secret_provider_class_id", "project_id"}},
      {"OPAConstraintTemplate", ColumnsOf(OPAConstraintTemplate{}),
       WithHeader({"artifact_type", "extra", "repository_ref", "crd_kind", "published"})},
      {"OPAConstraint", ColumnsOf(OPAConstraint{}),
       WithHeader({"opa_constraint_template_id", "opa_constraint_template_name", "artifact_type"})},
      {"OPAConstraintVersion without spec and status", ColumnsOf(bare), WithHeader({})},
      {"OPAConstraintVersion", ColumnsOf(full),
       WithHeader({"artifact_type", "extra", "repository_ref", "constraint_id", "opa_constraint_template_id",
                   "opa_constraint_template_name", "published"})},
      {"OPAProfile", ColumnsOf(OPAProfile{}), WithHeader({"share_mode", "opa_version"})},
      {"OPAProfileSummaryView", ColumnsOf(OPAProfileSummaryView{}), WithHeader({"share_mode", "opa_version"}, true)},
      {"OPAProfileVersion", ColumnsOf(profile_version),
       WithHeader({"installation_params", "sync_objects", "excluded_namespaces", "opa_profile_id"})},
      {"ProjectOPAProfile", ColumnsOf(ProjectOPAProfile{}), {"opa_profile_id", "project_id"}},
      {"OPAPolicy", ColumnsOf(OPAPolicy{}), WithHeader({"share_mode"})},
      {"OPAPolicyVersion", ColumnsOf(policy_version), WithHeader({"policyname", "policy_id"})},
      {"OPAPolicyConstraint", ColumnsOf(OPAPolicyConstraint{}),
       {"policy_id", "policy_version_id", "constraint_id", "constraint_version_id", "constraint_version_name"}},
      {"ProjectOPAPolicy", ColumnsOf(ProjectOPAPolicy{}), {"opa_policy_id", "project_id"}},
      {"OPASetting", ColumnsOf(OPASetting{}), WithHeader({"enabled", "enforced", "policy_id", "policy_version_id"})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(CatalogOpaRecords, ColumnValues) {
  // Zero kept where the column says so, NULL elsewhere; ids as their numbers; enums by name.
  const SecretSealer empty_sealer;
  Row sealer = RowOf(SecretSealer::kTable, &empty_sealer);
  EXPECT_EQ(sealer["share_mode"], "ShareModeNotSet");
  EXPECT_EQ(sealer["sealer_type"], std::nullopt);
  // Hash-id texts by the platform's codec, which the record runtime uses too.
  const std::string one = ::tkctl::common::bareid::ToString(1).value_or("");
  ASSERT_FALSE(one.empty());
  ProjectCatalog share;
  share.catalogID = one;
  Row row = RowOf(ProjectCatalog::kTable, &share);
  EXPECT_EQ(row["catalog_id"], "1");
  EXPECT_EQ(row["project_id"], std::nullopt);  // an empty id without zero kept

  SecretProviderClass spc;
  row = RowOf(SecretProviderClass::kTable, &spc);
  EXPECT_EQ(row["published"], "false");
  EXPECT_EQ(row["provider"], "ProviderNotSet");
  EXPECT_EQ(row["artifact_type"], "ArtifactTypeNotSet");
  EXPECT_EQ(row["parameters"], std::nullopt);
  spc.spec.parameters.emplace().vaultSecretParameters.emplace();
  row = RowOf(SecretProviderClass::kTable, &spc);
  EXPECT_EQ(row["parameters"], R"({"awsSecretParameters":null,"vaultSecretParameters":{}})");

  SecretSealerRevision rev;
  rev.key = "k";
  rev.status = SecretSealerRevisionStatus::RevisionStatusRevoked;
  row = RowOf(SecretSealerRevision::kTable, &rev);
  EXPECT_EQ(row["key"], "k");
  EXPECT_EQ(row["status"], "RevisionStatusRevoked");
  EXPECT_EQ(row["created_at"], std::nullopt);

  // A sealer status's project id is a bare number: its hash-id text in JSON, not stored.
  SecretSealerStatus status;
  status.projectTovikID = 1;
  EXPECT_EQ(*status.MarshalJSON(), R"({"revisions":null,"projectTovikID":")" + one + R"("})");
  SecretSealerStatus read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"projectTovikID":")" + one + R"("})").has_value());
  EXPECT_EQ(read.projectTovikID, 1);
  EXPECT_EQ(Hex(*read.Marshal()), Hex(Unhex("18 02")));
  EXPECT_TRUE(RowOf(SecretSealerStatus::kTable, &status).empty());

  OPASetting setting;
  row = RowOf(OPASetting::kTable, &setting);
  EXPECT_EQ(row["enabled"], "false");
  EXPECT_EQ(row["enforced"], "false");
}

// Parts that may be absent: decoding creates them on first sight and merges later occurrences
// into them; an absent one reads as empty through its holder and is written nowhere.
TEST(CatalogOpaRecords, SpecsAndStatusesThatMayBeAbsent) {
  OPAConstraintVersion v;
  EXPECT_FALSE(v.spec);
  EXPECT_EQ(v.spec->GetOpaConstraintId(), "");
  EXPECT_EQ(v.spec->GetExtra().GetMaxHistory(), 0);
  ASSERT_TRUE(v.Unmarshal(Unhex("22 02 20 01 1A 03 32 01 63 22 02 18 02")).has_value());
  ASSERT_TRUE(v.spec && v.status);
  EXPECT_EQ(v.spec->opaConstraintId, "c");
  EXPECT_TRUE(v.status->published);
  EXPECT_EQ(v.status->totalViolations, 1);

  OPAPolicy policy;
  ASSERT_TRUE(policy.Unmarshal(*OPAPolicy{}.Marshal()).has_value());
  EXPECT_FALSE(policy.status);
  policy.status.emplace();
  OPAPolicy back;
  ASSERT_TRUE(back.Unmarshal(*policy.Marshal()).has_value());
  EXPECT_TRUE(back.status);
  EXPECT_TRUE(back == policy);
  back.Reset();
  EXPECT_FALSE(back.status);

  // Decoding keeps every field the input does not mention.
  HelmChartVersion chart;
  chart.version = "1.0.0";
  chart.uRLs = {"a"};
  ASSERT_TRUE(chart.Unmarshal(Unhex("22 01 64 2A 01 62")).has_value());
  EXPECT_EQ(chart.GetVersion(), "1.0.0");
  EXPECT_EQ(chart.GetDigest(), "d");
  EXPECT_EQ(chart.GetURLs(), (std::vector<std::string>{"a", "b"}));
  OPAPolicyRef ref;
  ref.OPAPolicies.emplace_back().enforced = true;
  EXPECT_TRUE(ref.GetOPAPolicies()[0].GetEnforced());
  SecretProviderClassSpec spec;
  spec.SecretObject.emplace_back().secretName = "s";
  EXPECT_EQ(spec.GetSecretObject()[0].GetSecretName(), "s");
  EXPECT_EQ(spec.GetArtifactType(), ArtifactType::ArtifactTypeNotSet);
}

TEST(CatalogOpaRecords, TimesOutOfRangeFailTheWriting) {
  const auto late = record::Time::Unix(253402300800);  // 10000-01-01T00:00:00Z
  const std::string after = "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01";
  AddonSummary summary;
  summary.createdAt = late;
  auto bytes = summary.Marshal();
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().Text(), after);
  EXPECT_EQ(summary.Size(), 2u);  // the time counted as an empty record

  CatalogApp app;
  app.status.conditions.emplace_back().lastUpdated = late;
  bytes = app.Marshal();
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().Text(), after);

  OPAConstraintVersionStatus status;
  status.auditTimestamp = record::Time::Unix(-62135596801);
  bytes = status.Marshal();
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01");
}

TEST(CatalogOpaRecords, MapEntriesRegistered) {
  for (const char* name : {"SecretObject.LabelsEntry", "SecretObject.AnnotationsEntry", "AddonSummary.LabelsEntry"})
    EXPECT_NE(record::FindMessage(std::string("corvane.config.types.v2.") + name), nullptr) << name;
  auto labels = record::Describe(*record::FindMessage("corvane.config.types.v2.SecretObject.LabelsEntry"));
  EXPECT_EQ(std::vector<int32_t>(labels.path.begin(), labels.path.end()), (std::vector<int32_t>{302, 0}));
  auto annotations = record::Describe(*record::FindMessage("corvane.config.types.v2.SecretObject.AnnotationsEntry"));
  EXPECT_EQ(std::vector<int32_t>(annotations.path.begin(), annotations.path.end()), (std::vector<int32_t>{302, 1}));
}

}  // namespace catalog_opa_ops_test
}  // namespace tkctl::types::config
