// The cluster version and upgrade views, the edge twins of the SSH-key and kubeconfig records
// and the provision details with their record-valued maps: bytes, error texts, JSON keys and
// columns the records fix, and what decoding leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/qorm/models/edge/view_records_testing.h"
#include "proto/qorm/models/edge/cluster_info_customer.rec.h"
#include "proto/qorm/models/edge/cluster_provision_customer.rec.h"
#include "proto/qorm/models/edge/edge_info.rec.h"
#include "proto/qorm/models/edge/edge_provision.rec.h"

namespace tkctl::edge {
// Named, not anonymous: the tests are compiled as unity files.
namespace provision_records_test {

namespace tu = record::testutil;
using view_testing::Again;
using view_testing::Column;
using view_testing::Id;

// A key is the field number times eight plus the wire type, written as a varint. For trash that is
// 19 * 8 + 0 = 152, which becomes 98 01, followed by the value 1. Zero values are left out, so a
// record with one field set shows that field alone.
TEST(EdgeClusterInfoViews, BytesTheRecordsFix) {
  ClusterUpgradeInfoData trash, success, partner, empty_partner, unnamed, minus;
  trash.trash = true;
  success.upgrade_state = UpgradeState::KUBE_UPGRADE_STATE_SUCCESS;
  partner.partner_id = Id(5);
  // A present but empty id is written as its key and a zero length, which keeps it distinct from
  // an absent one that writes nothing. Decoding and encoding again must not lose the difference.
  empty_partner.partner_id.emplace();
  unnamed.upgrade_state_status = static_cast<UpgradeStateStatus>(49);
  // Negative enumeration values are sign-extended to 64 bits, so -1 takes ten varint bytes after
  // the key 48, where 3 takes one.
  minus.upgrade_state = static_cast<UpgradeState>(-1);
  ClusterVersionInfoData versions, ordered;
  versions.next_kube_versions = {"", "1.29"};
  // The assignments run against the field order, yet the bytes follow the field numbers: id (1),
  // then trash (11), then cluster_id (12).
  ordered.cluster_id = Id(7);
  ordered.trash = true;
  ordered.id = Id(7);
  EXPECT_EQ(tu::MarshalHex(trash), "98 01 01");
  EXPECT_EQ(tu::MarshalHex(success), "48 03");
  // Setting the state's number does not fill the text field beside it; code that needs both has to
  // set both.
  EXPECT_TRUE(success.upgrade_state_str.empty());
  EXPECT_EQ(tu::MarshalHex(partner), "82 01 02 08 05");
  EXPECT_EQ(tu::MarshalHex(empty_partner), "82 01 00");
  EXPECT_EQ(Again<ClusterUpgradeInfoData>("82 01 00"), "82 01 00");
  EXPECT_EQ(tu::MarshalHex(unnamed), "50 31");
  EXPECT_EQ(Again<ClusterUpgradeInfoData>("50 31"), "50 31");
  EXPECT_EQ(unnamed.String(), "upgrade_state_status:49 ");
  EXPECT_EQ(tu::MarshalHex(minus), "48 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(Again<ClusterUpgradeInfoData>("48 ff ff ff ff ff ff ff ff ff 01"), "48 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(tu::MarshalHex(versions), "32 00 32 04 31 2e 32 39");
  EXPECT_EQ(Again<ClusterVersionInfoData>("32 00 32 04 31 2e 32 39"), "32 00 32 04 31 2e 32 39");
  EXPECT_EQ(tu::MarshalHex(ordered), "0a 02 08 07 58 01 62 02 08 07");
  EXPECT_EQ(ClusterUpgradeInfoData{}.Size(), 0u);
  EXPECT_EQ(ClusterVersionInfoData{}.Size(), 0u);

  // An edge upgrade's Kubernetes settings (field 22) are dropped by the cluster view.
  EdgeUpgradeInfoData edge;
  // The settings are present but empty, so the edge bytes carry the key of field 22 and a zero
  // length after the status. The view must step over them and encode to field 3 alone.
  edge.status = "done";
  edge.kubernetes_upgrade.emplace();
  auto bytes = edge.Marshal();
  ASSERT_TRUE(bytes);
  ClusterUpgradeInfoData view;
  ASSERT_TRUE(view.Unmarshal(*bytes));
  EXPECT_EQ(view.status, "done");
  EXPECT_EQ(tu::MarshalHex(view), "1a 04 64 6f 6e 65");
  EXPECT_EQ(Again<ClusterUpgradeInfoData>("b2 01 02 08 01 98 01 01"), "98 01 01");

  // A wrong wire type is reported with the field's name, while input that stops early gives the
  // bare end-of-input text: 0a 03 announces three bytes and two follow, and aa 01 is a key without
  // its length.
  EXPECT_EQ(tu::UnmarshalError<ClusterVersionInfoData>("30 00"),
            "proto: wrong wireType = 0 for field NextKubeVersions");
  EXPECT_EQ(tu::UnmarshalError<ClusterVersionInfoData>("0a 03 08 01"), "unexpected EOF");
  EXPECT_EQ(tu::UnmarshalError<ClusterUpgradeInfoData>("9a 01 00"), "proto: wrong wireType = 2 for field Trash");
  EXPECT_EQ(tu::UnmarshalError<ClusterUpgradeInfoData>("aa 01"), "unexpected EOF");
  // Both 04 and the 02 below carry field number 0. The end-group wire type is checked before the
  // number, so 04 reports the group and 02 reports the illegal tag.
  EXPECT_EQ(tu::UnmarshalError<ClusterUpgradeInfoData>("04"),
            "proto: ClusterUpgradeInfoData: wiretype end group for non-group");
  EXPECT_EQ(tu::UnmarshalError<ClusterVersionInfoData>("02"),
            "proto: ClusterVersionInfoData: illegal tag 0 (wire type 2)");

  const ClusterUpgradeInfoData fresh;
  EXPECT_EQ(fresh.GetUpgradeState(), UpgradeState::KUBE_UPGRADE_STATE_PENDING);
  EXPECT_EQ(fresh.GetUpgradeStateStatus(), UpgradeStateStatus::KUBE_UPGRADE_STATUS_PENDING);
}

TEST(EdgeClusterInfoViews, JsonAndColumns) {
  ClusterVersionInfoData empty, set_empty, versions;
  // 6 is the number of next_kube_versions. Marking the field present without adding elements is
  // what makes the list read as [] in JSON; a list that was not marked gives null.
  record::SetPresent(set_empty, 6);
  versions.next_kube_versions = {"", "1.29"};
  versions.cluster_id = Id(7);
  EXPECT_EQ(*empty.MarshalJSON(), R"({"next_kube_versions":null})");
  EXPECT_EQ(*set_empty.MarshalJSON(), R"({"next_kube_versions":[]})");
  // The protocol-buffers mapping takes lowerCamelCase keys where the record's own form keeps the
  // underscores. The id shows up as an empty string although its number is 7, so the text proves
  // the id's presence and not its value.
  EXPECT_EQ(*record::MarshalProtoJSON(ClusterVersionInfoData::kTable, &versions),
            R"({"clusterId":"","nextKubeVersions":["","1.29"]})");
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &versions, "next_kube_versions"), R"({"","1.29"})");
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &empty, "next_kube_versions"), "NULL");
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &empty, "behind_latest_by"), "NULL");
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &empty, "trash"), "false");
  // The version view keeps its cluster id in the column edge_id. Asking for cluster_id therefore
  // finds no column, which the helper reports as "missing".
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &versions, "edge_id"), "7");
  EXPECT_EQ(Column(ClusterVersionInfoData::kTable, &versions, "cluster_id"), "missing");
  ClusterUpgradeInfoData upgrade;
  upgrade.upgrade_state = UpgradeState::KUBE_UPGRADE_STATE_SUCCESS;
  upgrade.cluster_id = Id(3);
  // The two JSON forms part ways on enumerations: the record's own form writes the number 3, the
  // protocol-buffers mapping writes the value's name.
  EXPECT_EQ(*upgrade.MarshalJSON(), R"({"cluster_id":"","upgrade_state":3})");
  EXPECT_EQ(*record::MarshalProtoJSON(ClusterUpgradeInfoData::kTable, &upgrade),
            R"({"clusterId":"","upgradeState":"KUBE_UPGRADE_STATE_SUCCESS"})");
  EXPECT_EQ(Column(ClusterUpgradeInfoData::kTable, &upgrade, "edge_id"), "3");
  EXPECT_EQ(Column(ClusterUpgradeInfoData::kTable, &upgrade, "organization_id"), "NULL");
}

TEST(EdgeProvisionTwins, ErrorTextsNameTheirOwnRecords) {
  EXPECT_EQ(tu::UnmarshalError<EdgeSshKeyData>("08 01"), "proto: wrong wireType = 0 for field EdgeId");
  EXPECT_EQ(tu::UnmarshalError<EdgeSshKeyData>("02"), "proto: EdgeSshKeyData: illegal tag 0 (wire type 2)");
  EXPECT_EQ(tu::UnmarshalError<EdgeSshKeyData>("0c"), "proto: EdgeSshKeyData: wiretype end group for non-group");
  EXPECT_EQ(tu::UnmarshalError<EdgeSshKeyData>("04"), "proto: EdgeSshKeyData: wiretype end group for non-group");
  // The id is one byte long and that byte is a key without its value. The end of the nested range
  // counts as the end of the input.
  EXPECT_EQ(tu::UnmarshalError<ClusterKubectlConfigData>("0a 01 08"), "unexpected EOF");
  EXPECT_EQ(tu::UnmarshalError<ClusterKubectlConfigData>("04"),
            "proto: ClusterKubectlConfigData: wiretype end group for non-group");
  EXPECT_EQ(tu::UnmarshalError<ClusterSshKeyData>("3a 00"), "proto: wrong wireType = 2 for field Trash");

  // The twins' plain JSON differs in the key of field 1 alone.
  ClusterSshKeyData a;
  // Being present, the empty id is written as 0a 00 and reaches the edge twin through the bytes.
  // Without it neither JSON text would show the key that tells the two records apart.
  a.clusterId.emplace();
  a.name = "k";
  a.hidden = true;
  EdgeSshKeyData b;
  ASSERT_TRUE(b.Unmarshal(*a.Marshal()));
  EXPECT_EQ(*a.MarshalJSON(), R"({"clusterId":"","name":"k","hidden":true})");
  EXPECT_EQ(*b.MarshalJSON(), R"({"edgeId":"","name":"k","hidden":true})");
  EXPECT_EQ(*record::MarshalProtoJSON(ClusterSshKeyData::kTable, &a), R"({"clusterId":"","name":"k","hidden":true})");
}

// Record-valued maps: an entry's value may be absent (the key alone on the wire) or present and
// empty (12 00); the two stay apart through decoding and encoding, two levels deep.
TEST(EdgeProvisionDetails, RecordValuedMaps) {
  InfraProvisionDetails absent;
  // Indexing the map creates the entry but leaves its value absent. The key is written even when
  // it is empty: 12 02 opens the entry, 0a 00 is the key, and no field 2 follows.
  absent.workloadIdentityProvisionDetails[""];
  EXPECT_EQ(tu::MarshalHex(absent), "12 02 0a 00");
  InfraProvisionDetails back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("12 02 0a 00")));
  ASSERT_EQ(back.workloadIdentityProvisionDetails.size(), 1u);
  EXPECT_FALSE(back.workloadIdentityProvisionDetails.at(""));

  InfraProvisionDetails present;
  present.workloadIdentityProvisionDetails["a"].emplace();
  EXPECT_EQ(tu::MarshalHex(present), "12 05 0a 01 61 12 00");
  EXPECT_EQ(Again<InfraProvisionDetails>("12 05 0a 01 61 12 00"), "12 05 0a 01 61 12 00");
  InfraProvisionDetails zero;
  // An entry of no bytes at all still counts: it reads as the empty key with an absent value.
  ASSERT_TRUE(zero.Unmarshal(tu::Unhex("12 00")));
  ASSERT_EQ(zero.workloadIdentityProvisionDetails.count(""), 1u);
  EXPECT_FALSE(zero.workloadIdentityProvisionDetails.at(""));

  WorkloadIdentityProvisionDetails one;
  // The value 0a 01 78 takes 3 bytes, its key and length 2 more, and the map key 0a 01 6b another
  // 3, so the entry is 8 bytes long and the record 10 with the entry's own key and length.
  one.azureIdentityProperties["k"].emplace().id = "x";
  EXPECT_EQ(tu::MarshalHex(one), "0a 08 0a 01 6b 12 03 0a 01 78");
  EXPECT_EQ(one.Size(), 10u);

  InfraProvisionDetails nested;
  nested.oidcIssuerUrl = "u";
  // The lengths add up from the inside: the innermost value is 3 bytes, its entry 8, the record
  // holding that entry 10, and the outer entry 3 + 2 + 10 = 15 (0f). With its two leading bytes
  // and the 3 of the issuer URL the whole is 20.
  nested.workloadIdentityProvisionDetails["w"].emplace().azureIdentityServiceAccountProperties["s"].emplace()
      .federatedIdentityCredentialName = "n";
  EXPECT_EQ(tu::MarshalHex(nested), "0a 01 75 12 0f 0a 01 77 12 0a 1a 08 0a 01 73 12 03 12 01 6e");
  EXPECT_EQ(nested.Size(), 20u);
  InfraProvisionDetails nested_back;
  ASSERT_TRUE(nested_back.Unmarshal(*nested.Marshal()));
  EXPECT_TRUE(nested_back == nested);

  // The later entry of a key wins; of two values in one entry the second replaces the first.
  EXPECT_EQ(Again<WorkloadIdentityProvisionDetails>("0a 08 0a 01 6b 12 03 0a 01 78 0a 08 0a 01 6b 12 03 0a 01 79"),
            "0a 08 0a 01 6b 12 03 0a 01 79");
  // Replacing is not merging: the first value sets field 1 to x and the second sets field 2 to c,
  // and the result holds field 2 only. An ordinary sub-record that comes twice would keep both.
  EXPECT_EQ(Again<WorkloadIdentityProvisionDetails>("0a 0d 0a 01 6b 12 03 0a 01 78 12 03 12 01 63"),
            "0a 08 0a 01 6b 12 03 12 01 63");

  EXPECT_EQ(Again<InfraProvisionDetails>(""), "");
  InfraProvisionDetails empty_maps;
  empty_maps.workloadIdentityProvisionDetails.clear();
  EXPECT_EQ(tu::MarshalHex(empty_maps), "");
}

TEST(EdgeProvisionDetails, DecodingErrors) {
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("10 00"),
            "proto: wrong wireType = 0 for field WorkloadIdentityProvisionDetails");
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("08 00"), "proto: wrong wireType = 0 for field OidcIssuerUrl");
  EXPECT_EQ(tu::UnmarshalError<WorkloadIdentityProvisionDetails>("18 00"),
            "proto: wrong wireType = 0 for field AzureIdentityServiceAccountProperties");
  EXPECT_EQ(tu::UnmarshalError<WorkloadIdentityProvisionDetails>("04"),
            "proto: WorkloadIdentityProvisionDetails: wiretype end group for non-group");
  // A key or value that runs past its entry, while the input goes on.
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("12 02 0a 05 0a 01 75 0a 01 75"), "unexpected EOF");
  // The entry is 4 bytes long and its value claims 5. Six more bytes follow the entry, so the
  // length has to be checked against the entry's end and not against the end of the whole input.
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("12 04 0a 00 12 05 0a 01 75 0a 01 75"), "unexpected EOF");
  // A value's own error passes up unchanged through both levels, and its entry is not stored.
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("12 06 0a 00 12 02 08 00"),
            "proto: wrong wireType = 0 for field AzureIdentityProperties");
  // Reading inwards: an entry of 12 bytes, its value of 8, an inner entry of 6 and an inner value
  // of 2, whose 08 00 gives the text field Id a varint.
  EXPECT_EQ(tu::UnmarshalError<InfraProvisionDetails>("12 0c 0a 00 12 08 0a 06 0a 00 12 02 08 00"),
            "proto: wrong wireType = 0 for field Id");
  InfraProvisionDetails kept;
  // The issuer URL comes first and is complete. The entry for key a then fails inside its value,
  // so the record keeps the URL and the map stays empty.
  EXPECT_FALSE(kept.Unmarshal(tu::Unhex("0a 01 75 12 06 0a 01 61 12 01 08")));
  EXPECT_EQ(kept.oidcIssuerUrl, "u");
  EXPECT_TRUE(kept.workloadIdentityProvisionDetails.empty());
}

TEST(EdgeProvisionDetails, JsonKeys) {
  InfraProvisionDetails details;
  details.oidcIssuerUrl = "u";
  details.workloadIdentityProvisionDetails["w"].emplace().azureIdentityProperties["k"].emplace().clientId = "c";
  EXPECT_EQ(*details.MarshalJSON(),
            R"({"oidcIssuerUrl":"u","workloadIdentityProvisionDetails":{"w":{"azureIdentityProperties":{"k":{"clientId":"c"}}}}})");
  // These field names are already in lowerCamelCase and hold only texts and maps, so both JSON
  // forms give the same text.
  EXPECT_EQ(*record::MarshalProtoJSON(InfraProvisionDetails::kTable, &details), *details.MarshalJSON());
  InfraProvisionDetails back;
  ASSERT_TRUE(back.UnmarshalJSON(*details.MarshalJSON()));
  EXPECT_TRUE(back == details);
}

}  // namespace provision_records_test
}  // namespace tkctl::edge
