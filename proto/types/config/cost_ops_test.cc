// Operations of the cost, chargeback and tag records beyond their byte and JSON tables:
// credentials masked in the one-line text form but kept in the binary, JSON and YAML forms,
// columns (optional embedded parts spread only when present), sizes, what a failed decoding
// leaves behind, time points out of range when encoding, map merging, and agreement with
// protoc on a filled sample of each family.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/cost_family_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace cost_ops_test {

using cost_family_testing::ColumnsOf;
using record::testutil::Hex;
using record::testutil::Unhex;

constexpr const char* kAzureSecret = "azure-client-secret-1";
constexpr const char* kAwsSecret = "aws-service-key-secret-2";
constexpr const char* kGcpSecret = "gcp-private-key-3";

CostProfileParams ParamsWithCredentials() {
  AzureCustomPricing pricing;
  pricing.azureClientID = "app";
  pricing.azureClientSecret = kAzureSecret;
  AzureCostProfile azure;
  azure.customPricing = pricing;
  AwsCredsCostProfile aws_creds;
  aws_creds.awsServiceKeyName = "key";
  aws_creds.awsServiceKeySecret = kAwsSecret;
  AwsCostProfile aws;
  aws.awsCredentials = aws_creds;
  GcpCredsCostProfile gcp_creds;
  gcp_creds.project_id = "proj";
  gcp_creds.private_key = kGcpSecret;
  GcpCostProfile gcp;
  gcp.gcpCredentials = gcp_creds;
  CostProfileParams params;
  params.azure = azure;
  params.aws = aws;
  params.gcp = gcp;
  return params;
}

// The credentials stay out of the text form of the record and of every record that holds
// them, and travel unchanged in the binary, JSON and YAML forms.
TEST(CostOps, CredentialsMaskedInTheTextFormOnly) {
  CostProfileVersionSpec spec;
  spec.installationParams = ParamsWithCredentials();
  spec.profileName = "p";
  CostProfileVersion version;
  version.spec = spec;
  CostProfileVersionList versions;
  versions.items.push_back(version);
  CostProfileStatus status;
  status.versions.push_back(version);
  CostProfile profile;
  profile.status = status;
  CostProfileList profiles;
  profiles.items.push_back(profile);
  CostProfileSummaryView view;
  view.status = status;
  const CostProfileParams params = ParamsWithCredentials();

  const std::pair<const record::MessageTable*, const void*> holders[] = {
      {&CostProfileParams::kTable, &params},     {&CostProfileVersionSpec::kTable, &spec},
      {&CostProfileVersion::kTable, &version},   {&CostProfileVersionList::kTable, &versions},
      {&CostProfileStatus::kTable, &status},     {&CostProfile::kTable, &profile},
      {&CostProfileList::kTable, &profiles},     {&CostProfileSummaryView::kTable, &view},
  };
  for (const auto& [t, rec] : holders) {
    SCOPED_TRACE(t->full_name());
    std::string text = record::String(*t, rec);
    EXPECT_NE(text.find("app"), std::string::npos) << text;
    size_t masks = 0;
    for (size_t at = text.find("*****"); at != std::string::npos; at = text.find("*****", at + 5)) ++masks;
    EXPECT_EQ(masks, 3u) << text;
    auto bytes = record::Marshal(*t, rec);
    ASSERT_TRUE(bytes.has_value());
    auto json = record::MarshalJSON(*t, rec);
    ASSERT_TRUE(json.has_value());
    auto yaml = record::MarshalYAML(*t, rec);
    ASSERT_TRUE(yaml.has_value());
    for (const char* secret : {kAzureSecret, kAwsSecret, kGcpSecret}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
      EXPECT_NE(bytes->find(secret), std::string::npos);
      EXPECT_NE(json->find(secret), std::string::npos) << *json;
      EXPECT_NE(yaml->find(secret), std::string::npos) << *yaml;
    }
  }
  // The secrets come back from the binary form intact.
  CostProfileVersion back;
  ASSERT_TRUE(back.Unmarshal(*version.Marshal()).has_value());
  EXPECT_EQ(back.spec->installationParams->azure->customPricing->azureClientSecret, kAzureSecret);
  EXPECT_EQ(back.spec->installationParams->aws->awsCredentials->awsServiceKeySecret, kAwsSecret);
  EXPECT_EQ(back.spec->installationParams->gcp->gcpCredentials->private_key, kGcpSecret);
  EXPECT_TRUE(back == version);
}

// The label change record keeps its lower-case name; the map entries are registered by the
// names of their records.
TEST(CostOps, RegisteredNames) {
  EXPECT_EQ(OutputLabels::XXX_MessageName(), "corvane.config.types.v2.outputLabels");
  EXPECT_EQ(ChargebackGroupReport::XXX_MessageName(), "corvane.config.types.v2.ChargebackGroupReport");
  for (const char* entry : {"outputLabels.AddedLabelsEntry", "outputLabels.RemovedLabelsEntry",
                            "GetResourceLabelsResponse.ResourceNameAndLabelsMapEntry",
                            "BlueprintComponentsRevisionMap.ComponentsEntry"})
    EXPECT_NE(record::FindMessage(std::string("corvane.config.types.v2.") + entry), nullptr) << entry;
  EXPECT_EQ(record::Describe(CostProfile::kTable).path[0], 434);
  EXPECT_EQ(record::Describe(ClusterWithUnmanagedSyncedNamespaces::kTable).path[0], 492);
}

TEST(CostOps, Sizes) {
  CostProfileRef ref;
  EXPECT_EQ(ref.Size(), 34u);
  ref.enforced = true;
  EXPECT_EQ(ref.Size(), 36u);
  AwsCostProfile aws;
  aws.awsCredentials.emplace().clusterCred = true;
  EXPECT_EQ(aws.Size(), 4u);
  GcpCostProfile gcp;
  EXPECT_EQ(gcp.Size(), 0u);
  gcp.gcpCredentials = GcpCredsCostProfile{};
  EXPECT_EQ(gcp.Size(), 2u);
  GcpCredsCostProfile creds;
  creds.token_uri = std::string(130, 't');
  auto bytes = creds.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 133u);
  EXPECT_EQ(Hex(bytes->substr(0, 3)), "42 82 01");
  EXPECT_EQ(ChargebackShareStatus{}.Size(), 0u);
  ChargebackShare share;
  share.status = ChargebackShareStatus{};
  EXPECT_EQ(Hex(share.Marshal()->substr(share.Size() - 2)), "22 00");
}

// A failed decoding keeps what it decoded before the error, including the member record
// created and the list element appended for the occurrence that failed.
TEST(CostOps, WhatAFailedDecodingLeaves) {
  CostProfileParams params;
  EXPECT_FALSE(params.Unmarshal(Unhex("0A 04 0A 02 08 00")).has_value());
  ASSERT_TRUE(params.azure);
  EXPECT_TRUE(params.azure->gpuEstimates);

  CostProfile profile;
  EXPECT_FALSE(profile.Unmarshal(Unhex("1A 02 08 01 22 04 12 02 08 00")).has_value());
  EXPECT_EQ(profile.spec.shareMode, ShareMode::ALL);
  ASSERT_TRUE(profile.status);
  EXPECT_EQ(profile.status->projects.size(), 1u);

  ProjectTagAssociationSpec spec;
  auto failed = spec.Unmarshal(Unhex("0A 00 0A 00 0A 04 08 07 0A 00"));
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().Text(), "proto: wrong wireType = 2 for field TagID");
  ASSERT_EQ(spec.associations.size(), 3u);
  EXPECT_EQ(spec.associations[2].tagID, 7);

  ChargebackGroupReportSpec report;
  EXPECT_FALSE(report.Unmarshal(Unhex("0A 01 75 12 0B 08 FF 91 B8 C3 98 FE FF FF FF 01")).has_value());
  EXPECT_EQ(report.reportUrl, "u");
  ASSERT_TRUE(report.startDate);
  EXPECT_TRUE(report.startDate->IsZero());

  BlueprintComponentsRevisionMap revisions;
  EXPECT_FALSE(revisions.Unmarshal(Unhex("12 05 0A 01 61 10 01 12 02 0A 05 61")).has_value());
  EXPECT_EQ(revisions.components, (std::map<std::string, int64_t>{{"a", 1}}));

  OutputLabels labels;
  EXPECT_FALSE(labels.Unmarshal(Unhex("0A 06 0A 01 61 12 01 31 12 04 0A 01 62 12")).has_value());
  EXPECT_EQ(labels.addedLabels, (std::map<std::string, std::string>{{"a", "1"}}));
  EXPECT_TRUE(labels.removedLabels.empty());
}

// A time point outside 0001-01-01 to 9999-12-31 counts two bytes in the size but fails the
// encoding and the JSON form.
TEST(CostOps, TimePointsOutOfRange) {
  ChargebackGroupReportSpec spec;
  spec.urlExpiry = record::Time::Unix(253402300800);
  EXPECT_EQ(spec.Size(), 2u);
  auto bytes = spec.Marshal();
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
  EXPECT_FALSE(spec.MarshalJSON().has_value());
  ChargebackGroupReport report;
  report.spec = spec;
  EXPECT_FALSE(report.Marshal().has_value());
  spec.urlExpiry = record::Time::Unix(-62135596800);
  bytes = spec.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Hex(*bytes), Hex(Unhex("32 0B 08 80 92 B8 C3 98 FE FF FF FF 01")));
}

// Merging label change maps: every entry of the source lands in the destination, a record
// value replacing the one it meets whole (an absent one stays absent).
TEST(CostOps, MergingLabelMaps) {
  OutputLabels added;
  added.addedLabels = {{"x", "1"}};
  OutputLabels removed;
  removed.removedLabels = {{"y", ""}};
  GetResourceLabelsResponse dst;
  dst.resourceNameAndLabelsMap["a"] = added;
  dst.resourceNameAndLabelsMap["b"] = OutputLabels{};
  GetResourceLabelsResponse src;
  src.resourceNameAndLabelsMap["a"] = removed;
  src.resourceNameAndLabelsMap["c"];  // an absent value
  dst.Merge(src);
  ASSERT_EQ(dst.resourceNameAndLabelsMap.size(), 3u);
  ASSERT_TRUE(dst.resourceNameAndLabelsMap["a"]);
  EXPECT_TRUE(dst.resourceNameAndLabelsMap["a"]->addedLabels.empty());
  EXPECT_EQ(dst.resourceNameAndLabelsMap["a"]->removedLabels, removed.removedLabels);
  EXPECT_TRUE(dst.resourceNameAndLabelsMap["b"]);
  EXPECT_FALSE(dst.resourceNameAndLabelsMap["c"]);
}

TEST(CostOps, Columns) {
  using Cols = std::map<std::string, std::optional<std::string>>;
  auto has = [](const Cols& cols, std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_TRUE(cols.count(n)) << n;
  };
  auto lacks = [](const Cols& cols, std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_FALSE(cols.count(n)) << n;
  };

  // Cost profiles: the spec spreads, the status is not stored; a version spreads its optional
  // spec and status only when present.
  CostProfile profile;
  profile.status.emplace();
  auto cols = ColumnsOf(CostProfile::kTable, &profile);
  has(cols, {"name", "created_at", "share_mode", "provider_type"});
  lacks(cols, {"status", "versions", "projects", "cost_profile_status", "type_meta"});
  EXPECT_EQ(cols["share_mode"], "ShareModeNotSet");
  EXPECT_EQ(cols["provider_type"], std::nullopt);
  CostProfileVersion version;
  cols = ColumnsOf(CostProfileVersion::kTable, &version);
  lacks(cols, {"installation_params", "cost_profile_config_id", "spec", "status"});
  version.spec.emplace().installationParams.emplace().other.emplace().cpu = "1";
  version.status.emplace();
  cols = ColumnsOf(CostProfileVersion::kTable, &version);
  has(cols, {"name", "installation_params", "cost_profile_config_id"});
  lacks(cols, {"profile_name", "spec", "status"});
  EXPECT_EQ(cols["installation_params"], R"({"other":{"cpu":"1"}})");
  ProjectCostProfile shared;
  cols = ColumnsOf(ProjectCostProfile::kTable, &shared);
  has(cols, {"cost_profile_id", "project_id"});

  // Chargeback.
  ChargebackGroup group;
  group.status = ChargebackGroupStatus{};
  cols = ColumnsOf(ChargebackGroup::kTable, &group);
  has(cols, {"name", "inclusions", "exclusions", "aggregate", "type"});
  lacks(cols, {"report_status", "report_count", "reports", "projects", "status"});
  ChargebackGroupReport report;
  cols = ColumnsOf(ChargebackGroupReport::kTable, &report);
  has(cols, {"name", "report_url", "start_date", "end_date", "report_location", "url_expiry"});
  lacks(cols, {"group_name", "status", "chargeback_group_id"});
  report.status.emplace().status = ChargebackReportStatus::Completed;
  cols = ColumnsOf(ChargebackGroupReport::kTable, &report);
  has(cols, {"status", "chargeback_group_id"});
  EXPECT_EQ(cols["status"], "Completed");
  ChargebackShare share;
  cols = ColumnsOf(ChargebackShare::kTable, &share);
  EXPECT_EQ(cols["share_unallocated_cost"], "false");
  EXPECT_EQ(cols["share_common_services_cost"], "false");
  EXPECT_EQ(cols["share_control_plane_cost"], "false");
  EXPECT_EQ(cols["share_type"], "allocation");
  ChargebackCommonServicesPolicy policy;
  cols = ColumnsOf(ChargebackCommonServicesPolicy::kTable, &policy);
  has(cols, {"selection_type", "policy_project", "clusters", "cluster_labels", "common_services_namespaces",
             "common_services_namespace_labels"});
  ChargebackGroupProject link;
  cols = ColumnsOf(ChargebackGroupProject::kTable, &link);
  has(cols, {"chargeback_group_id", "project_id"});

  // Tags: the spec's columns in the kind's row; an association's key and value not stored.
  Tag tag;
  tag.spec.key = "env";
  cols = ColumnsOf(Tag::kTable, &tag);
  has(cols, {"name", "tag_key", "tag_value"});
  EXPECT_EQ(cols["tag_key"], "env");
  ProjectTagAssociation association;
  association.spec.tagID = 7;
  cols = ColumnsOf(ProjectTagAssociation::kTable, &association);
  has(cols, {"tag_id", "tag_type", "resource"});
  lacks(cols, {"tag_key", "tag_value", "spec"});
  EXPECT_EQ(cols["tag_id"], "7");
  TagGroup tag_group;
  cols = ColumnsOf(TagGroup::kTable, &tag_group);
  has(cols, {"name", "tags"});
  TagAssociationResourceMapping mapping;
  cols = ColumnsOf(TagAssociationResourceMapping::kTable, &mapping);
  has(cols, {"tag_id", "tag_type"});
  lacks(cols, {"tag_key", "tag_value", "resources"});

  // The side records.
  ClusterWithUnmanagedSyncedNamespaces synced;
  synced.projectID = -1;
  synced.clusterName = "c1";
  cols = ColumnsOf(ClusterWithUnmanagedSyncedNamespaces::kTable, &synced);
  has(cols, {"organization_id", "partner_id", "project_id", "cluster_id", "namespace_id", "namespace_name",
             "cluster_name"});
  EXPECT_EQ(cols["project_id"], "-1");
  EXPECT_EQ(cols["cluster_name"], "c1");
  BlueprintComponentsRevisionMap revisions;
  revisions.version = "v1";
  revisions.components = {{"a", 1}};
  cols = ColumnsOf(BlueprintComponentsRevisionMap::kTable, &revisions);
  EXPECT_EQ(cols["version"], "v1");
  EXPECT_EQ(cols["components"], R"({"a":1})");
  EXPECT_TRUE(record::FindField(BlueprintComponentsRevisionMap::kTable, 1)->flags & record::kPk);
}

// protoc reads what we write, writes back the very same bytes, and places every field by the
// schema; one filled sample per family, nested records filled down to the given depth.
TEST(CostOps, AgreementWithProtoc) {
  const std::pair<const record::MessageTable*, int> samples[] = {
      // Cost profiles (the lists reach down to the provider parameters) and the reference.
      {&CostProfileList::kTable, 8},
      {&CostProfileVersionList::kTable, 7},
      {&CostProfileSummaryViewList::kTable, 8},
      {&CostProfileRef::kTable, 2},
      // The parameter envelope, the Azure branch, and the AWS, GCP and other branches.
      {&CostProfileParams::kTable, 4},
      {&AwsCostProfile::kTable, 2},
      {&GcpCostProfile::kTable, 2},
      {&OtherCostProfile::kTable, 1},
      // Chargeback groups with their reports, reports, shares and common-services policies.
      {&ChargebackGroupList::kTable, 6},
      {&ChargebackGroupReportList::kTable, 3},
      {&ChargebackShare::kTable, 2},
      {&ChargebackCommonServicesPolicyList::kTable, 4},
      // Tags and associations.
      {&TagGroupList::kTable, 4},
      {&ProjectTagsAssociationList::kTable, 4},
      {&ProjectTagsAssociationResourceMapping::kTable, 3},
      {&ProjectTagAssociation::kTable, 2},
      {&Tag::kTable, 2},
      // Label change maps, the component revision map and the synced namespaces.
      {&GetResourceLabelsResponse::kTable, 3},
      {&BlueprintComponentsRevisionMap::kTable, 1},
      {&ClusterWithUnmanagedSyncedNamespaces::kTable, 1},
  };
  for (const auto& [t, depth] : samples) {
    SCOPED_TRACE(t->full_name());
    void* msg = t->ops()->create();
    record::testutil::Fill(*t, msg, depth);
    std::string text = record::testutil::ExpectProtocRoundTrip(*t, msg, "types/config/config.proto");
    EXPECT_FALSE(text.empty());
    record::testutil::ExpectNoUnknownFields(text);
    t->ops()->destroy(msg);
  }
}

}  // namespace cost_ops_test
}  // namespace tkctl::types::config
