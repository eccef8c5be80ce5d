// The cluster views and node-group records of the edge record library: every schema file
// against protoc (samples and descriptors), the bytes, JSON texts, columns and error texts the
// records fix, the enumerations' text forms, registration, and secrets kept out of String().
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/json_internal.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/services/common/ids.h"
#include "proto/qorm/models/edge/cluster_info_customer.rec.h"
#include "proto/qorm/models/edge/cluster_provision_customer.rec.h"
#include "proto/qorm/models/edge/dns_records.rec.h"
#include "proto/qorm/models/edge/edge_catalog.rec.h"
#include "proto/qorm/models/edge/edge_health.rec.h"
#include "proto/qorm/models/edge/edge_metro.rec.h"
#include "proto/qorm/models/edge/edge_nodegroup.rec.h"
#include "proto/qorm/models/edge/edge_partition.rec.h"
#include "proto/qorm/models/edge/edge_power_info.rec.h"
#include "proto/qorm/models/edge/edge_provider_params.rec.h"
#include "proto/qorm/models/edge/edge_provision.rec.h"
#include "proto/qorm/models/edge/edge_resource.rec.h"
#include "proto/qorm/models/edge/edge_resources_ordinality.rec.h"
#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/minion_health.rec.h"
#include "proto/qorm/models/edge/node_ips.rec.h"
#include "proto/qorm/models/edge/power_management.rec.h"
#include "proto/qorm/models/edge/project_cluster_customer.rec.h"
#include "proto/qorm/models/edge/project_edge.rec.h"
#include "proto/qorm/models/edge/project_provider.rec.h"
#include "proto/qorm/models/edge/salt_log.rec.h"
#include "proto/qorm/models/edge/view_records_testing.h"

namespace tkctl::edge {
// Named, not anonymous: the tests are compiled as unity files.
namespace view_records_test {

namespace tu = record::testutil;
using common::TovikID;
using common::TovikTime;

constexpr std::string_view kModule = "corvane.dev/qorm/pkg/models/edge/";

struct File {
  const record::FileTable* file;
  const char* path;  // below proto/
  uint16_t enums;
  uint16_t records;  // map entries included
};

const File kFiles[] = {
    {&kFile_cluster_info_customer, "qorm/models/edge/cluster_info_customer.proto", 0, 2},
    {&kFile_edge_provision, "qorm/models/edge/edge_provision.proto", 0, 8},
    {&kFile_cluster_provision_customer, "qorm/models/edge/cluster_provision_customer.proto", 0, 2},
    {&kFile_project_cluster_customer, "qorm/models/edge/project_cluster_customer.proto", 0, 1},
    {&kFile_project_edge, "qorm/models/edge/project_edge.proto", 0, 1},
    {&kFile_project_provider, "qorm/models/edge/project_provider.proto", 0, 1},
    {&kFile_edge_nodegroup, "qorm/models/edge/edge_nodegroup.proto", 1, 3},
    {&kFile_node_ips, "qorm/models/edge/node_ips.proto", 0, 2},
    {&kFile_dns_records, "qorm/models/edge/dns_records.proto", 0, 1},
    {&kFile_edge_health, "qorm/models/edge/edge_health.proto", 2, 2},
    {&kFile_minion_health, "qorm/models/edge/minion_health.proto", 1, 1},
    {&kFile_edge_power_info, "qorm/models/edge/edge_power_info.proto", 1, 1},
    {&kFile_power_management, "qorm/models/edge/power_management.proto", 1, 0},
    {&kFile_edge_provider_params, "qorm/models/edge/edge_provider_params.proto", 2, 2},
    {&kFile_edge_resource, "qorm/models/edge/edge_resource.proto", 1, 2},
    {&kFile_edge_resources_ordinality, "qorm/models/edge/edge_resources_ordinality.proto", 1, 1},
    {&kFile_edge_partition, "qorm/models/edge/edge_partition.proto", 0, 1},
    {&kFile_edge_catalog, "qorm/models/edge/edge_catalog.proto", 0, 2},
    {&kFile_edge_metro, "qorm/models/edge/edge_metro.proto", 0, 1},
    {&kFile_salt_log, "qorm/models/edge/salt_log.proto", 0, 1},
};

std::string Registered(const char* path) {
  std::string p(path);
  return std::string(kModule) + p.substr(p.rfind('/') + 1);
}

using view_testing::Again;
using view_testing::Column;
using view_testing::Id;

TEST(EdgeViewRecords, SchemaFilesAgreeWithProtoc) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.path);
    EXPECT_EQ(f.file->enum_count, f.enums);
    EXPECT_EQ(f.file->message_count, f.records);
    EXPECT_EQ(std::string(f.file->registered_name), Registered(f.path));
    tu::ExpectEveryRecordAgreesWithProtoc(tu::FileRecords(*f.file), f.path, 3, tu::ProtocNoise::kWarnings);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, Registered(f.path));
  }
}

// The embedded descriptors name the code generator's option extensions first (where the file
// imports them), the shared common files by the common library's module path, the Kubernetes
// and sibling files by their registered names; never this build's own options schema.
TEST(EdgeViewRecords, DescriptorImports) {
  auto imports = [](const record::FileTable& file) {
    std::vector<std::string> out;
    auto raw = record::Gunzip(record::CompressedDescriptor(file));
    EXPECT_TRUE(raw.has_value());
    if (!raw) return out;
    for (const auto& f : tu::SplitTopFields(*raw))
      if (f.number == 3) out.emplace_back(f.value);
    return out;
  };
  const std::string common = "corvane.dev/qorm/pkg/common/common.proto";
  EXPECT_EQ(imports(kFile_edge_nodegroup),
            (std::vector<std::string>{"tkctl/codegen.proto", common, "k8s.io/api/core/v1/generated.proto"}));
  EXPECT_EQ(imports(kFile_edge_partition),
            (std::vector<std::string>{"corvane.dev/qorm/pkg/common/resources.proto", common}));
  EXPECT_EQ(imports(kFile_edge_resource),
            (std::vector<std::string>{"tkctl/codegen.proto", common, "k8s.io/api/core/v1/generated.proto",
                                      std::string(kModule) + "edge_provider_params.proto"}));
  EXPECT_EQ(imports(kFile_power_management), (std::vector<std::string>{"tkctl/codegen.proto"}));
}

// Every record's keys: the plain form (MarshalJSON) by declared name (or the key a field
// declares), the protocol-buffers mapping by JSON name; both in declaration order. The plain
// form reads back to the same bytes.
TEST(EdgeViewRecords, JsonKeysOfEveryRecord) {
  for (const auto& file : kFiles) {
    for (const record::MessageTable* tp : tu::FileRecords(*file.file)) {
      const record::MessageTable& t = *tp;
      SCOPED_TRACE(t.full_name());
      void* rec = t.ops()->create();
      tu::Fill(t, rec, 2, true);
      edge::testing::MakeTimesWritable(t, rec);
      std::vector<std::string> plain_keys, proto_keys;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        const auto& f = t.fields()[t.json_order() ? t.json_order()[i] : i];
        plain_keys.push_back(record::FieldJson(t, f));
        proto_keys.push_back(record::json_detail::ProtoJsonName(record::FieldName(t, f)));
      }
      auto plain = record::MarshalJSON(t, rec);
      ASSERT_TRUE(plain) << plain.error().Text();
      EXPECT_EQ(tu::JsonKeys(*plain), plain_keys) << *plain;
      void* back = t.ops()->create();
      auto read = record::UnmarshalJSON(t, back, *plain);
      EXPECT_TRUE(read) << (read ? "" : read.error().Text()) << "\n" << *plain;
      EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*record::Marshal(t, rec))) << *plain;
      t.ops()->destroy(back);
      auto proto = record::MarshalProtoJSON(t, rec);
      ASSERT_TRUE(proto) << proto.error().Text();
      EXPECT_EQ(tu::JsonKeys(*proto), proto_keys) << *proto;
      t.ops()->destroy(rec);
    }
  }
}

struct BytesCase {
  const char* name;
  std::string got;
  const char* want;
};

void ExpectBytes(const std::vector<BytesCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}


TEST(EdgeViewRecords, BytesTheRecordsFix) {
  std::vector<BytesCase> cases;
  {  // node group
    NodegroupData name, min, spot, worker, nodes, type, unnamed, empty_time, zones, labels, tags, trash_nodes, id,
        version, ng_name, taint;
    name.name = "a";
    min.nodes_min = 1;
    spot.spot = true;
    worker.nodegroup_type = NGType::NODEGROUP_TYPE_WORKER;
    nodes.nodes = -1;
    type.nodegroup_type = static_cast<NGType>(-1);
    unnamed.nodegroup_type = static_cast<NGType>(7);
    empty_time.created_at.emplace();
    zones.node_zones = {"", "b"};
    labels.node_labels = {{"", ""}};
    tags.tags = {{"k", "v"}};
    trash_nodes.trash = true;
    trash_nodes.nodes = 3;
    id.id = Id(7);
    version.version_info_id.emplace();
    ng_name.nodegroup_name = "ng";
    taint.node_taints.resize(1);
    taint.node_taints[0].key = "k";
    taint.node_taints[0].effect = "x";
    cases.insert(cases.end(), {
        {"name", tu::MarshalHex(name), "0a 01 61"},
        {"nodes_min", tu::MarshalHex(min), "80 01 01"},
        {"spot", tu::MarshalHex(spot), "e8 03 01"},
        {"worker", tu::MarshalHex(worker), "e8 01 03"},
        {"nodes -1", tu::MarshalHex(nodes), "78 ff ff ff ff ff ff ff ff ff 01"},
        {"type -1", tu::MarshalHex(type), "e8 01 ff ff ff ff ff ff ff ff ff 01"},
        {"type 7", tu::MarshalHex(unnamed), "e8 01 07"},
        {"empty created_at", tu::MarshalHex(empty_time), "1a 00"},
        {"zones", tu::MarshalHex(zones), "c2 01 00 c2 01 01 62"},
        {"empty label", tu::MarshalHex(labels), "da 01 04 0a 00 12 00"},
        {"tags", tu::MarshalHex(tags), "da 02 06 0a 01 6b 12 01 76"},
        {"trash and nodes", tu::MarshalHex(trash_nodes), "28 01 78 03"},
        {"id", tu::MarshalHex(id), "52 02 08 07"},
        {"empty version_info_id", tu::MarshalHex(version), "ca 02 00"},
        {"nodegroup_name", tu::MarshalHex(ng_name), "a2 03 02 6e 67"},
        {"taint", tu::MarshalHex(taint), "e2 03 08 0a 01 6b 12 00 1a 01 78"},
        {"unknown 32..34 dropped", Again<NodegroupData>("80 02 05 83 02 08 01 84 02 8a 02 01 61 0a 01 61"), "0a 01 61"},
        {"type 7 again", Again<NodegroupData>("e8 01 07"), "e8 01 07"},
        {"created_at merges", Again<NodegroupData>("1a 02 08 01 1a 02 10 02"), "1a 04 08 01 10 02"},
        {"later name wins", Again<NodegroupData>("0a 01 61 0a 01 62"), "0a 01 62"},
        {"entry of length 0", Again<NodegroupData>("da 01 00"), "da 01 04 0a 00 12 00"},
    });
    EXPECT_EQ(nodes.Size(), 11u);
  }
  {  // SSH keys and kubeconfigs
    ClusterSshKeyData hidden, ordered, empty_id;
    hidden.hidden = true;
    ordered.name = "a";
    ordered.hidden = true;
    ordered.id = Id(1);
    empty_id.clusterId.emplace();
    ClusterKubectlConfigDatav2 kube;
    kube.name = "a";
    kube.trash = true;
    kube.id = Id(1);
    cases.insert(cases.end(), {
        {"hidden", tu::MarshalHex(hidden), "50 01"},
        {"hidden 2", Again<ClusterSshKeyData>("50 02"), "50 01"},
        {"hidden 0", Again<ClusterSshKeyData>("50 00"), ""},
        {"empty clusterId", tu::MarshalHex(empty_id), "0a 00"},
        {"ssh order", tu::MarshalHex(ordered), "12 01 61 50 01 5a 02 08 01"},
        {"kubeconfig order", tu::MarshalHex(kube), "12 01 61 38 01 4a 02 08 01"},
        {"unknown 13", Again<ClusterSshKeyData>("68 05"), ""},
    });
  }
  {  // project links
    ProjectEdgeData link;
    link.project_id = Id(5);
    link.trash = true;
    ProjectClusterData empty_id;
    empty_id.id.emplace();
    cases.insert(cases.end(), {
        {"project link", tu::MarshalHex(link), "0a 02 08 05 30 01"},
        {"empty link id", tu::MarshalHex(empty_id), "1a 00"},
        {"created_at merges", Again<ProjectProviderData>("22 02 08 05 22 02 10 07"), "22 04 08 05 10 07"},
        {"trash 2", Again<ProjectEdgeData>("30 02"), "30 01"},
        {"field 7 skipped", Again<ProjectClusterData>("38 01 30 01"), "30 01"},
    });
    EXPECT_EQ(link.Size(), 6u);
    // One record's bytes decode as its siblings, field 2 landing in their field 2.
    ProjectClusterData cluster;
    cluster.cluster_id = Id(9);
    ProjectProviderData provider;
    ASSERT_TRUE(provider.Unmarshal(*cluster.Marshal()));
    EXPECT_EQ(provider.provider_id->id, 9);
  }
  {  // node addresses and DNS
    NodeIpsData trash, label, empty_node;
    trash.trash = true;
    label.labels = {{"a", ""}};
    empty_node.node_id.emplace();
    DnsRecordData dns_trash, carriers;
    dns_trash.trash = true;
    carriers.carrier_ip = {"", ""};
    cases.insert(cases.end(), {
        {"node ips trash", tu::MarshalHex(trash), "48 01"},
        {"dns trash", tu::MarshalHex(dns_trash), "40 01"},
        {"label a", tu::MarshalHex(label), "32 05 0a 01 61 12 00"},
        {"label key only", Again<NodeIpsData>("32 03 0a 01 61"), "32 05 0a 01 61 12 00"},
        {"label twice", Again<NodeIpsData>("32 06 0a 01 61 12 01 78 32 06 0a 01 61 12 01 79"),
         "32 06 0a 01 61 12 01 79"},
        {"label entry field 3", Again<NodeIpsData>("32 07 0a 01 61 18 05 12 00"), "32 05 0a 01 61 12 00"},
        {"carriers", tu::MarshalHex(carriers), "52 00 52 00"},
        {"empty node_id", tu::MarshalHex(empty_node), "12 00"},
        {"trash 2", Again<NodeIpsData>("48 02"), "48 01"},
        {"unknown 13", Again<DnsRecordData>("68 01"), ""},
    });
  }
  {  // health and presence
    EdgeHealthData health;
    health.status = Status::UNHEALTHY;
    health.edge_id = "e1";
    EdgeHealthSourcesData sources, minus;
    sources.status = Status::UNHEALTHY;
    sources.edge_id = "e1";
    minus.sources = -1;
    MinionHealthData active, empty_id, lost;
    active.active = true;
    empty_id.id.emplace();
    lost.id = Id(5);
    lost.presence = PresenceStatus::LOST;
    cases.insert(cases.end(), {
        {"health", tu::MarshalHex(health), "10 02 1a 02 65 31"},
        {"sources", tu::MarshalHex(sources), "12 02 65 31 28 02"},
        {"sources -1", tu::MarshalHex(minus), "18 ff ff ff ff ff ff ff ff ff 01"},
        {"reson", Again<EdgeHealthData>("22 01 78"), "22 01 78"},
        {"status 7", Again<EdgeHealthSourcesData>("28 07"), "28 07"},
        {"active", tu::MarshalHex(active), "38 01"},
        {"trash 5", Again<MinionHealthData>("50 05"), "50 01"},
        {"empty minion id", tu::MarshalHex(empty_id), "0a 00"},
        {"lost", tu::MarshalHex(lost), "0a 02 08 05 28 02"},
        {"field 7 skipped", Again<EdgeHealthData>("3a 00"), ""},
        {"lost_at merges", Again<MinionHealthData>("32 02 08 01 32 02 10 02"), "32 04 08 01 10 02"},
    });
  }
  {  // power state
    EdgePowerInfoData trash, empty_edge, edge, status, ordered;
    trash.trash = true;
    empty_edge.edge_id.emplace();
    edge.edge_id = Id(1);
    status.status = "abc";
    ordered.trash = true;
    ordered.modified_at.emplace().seconds = 1;
    cases.insert(cases.end(), {
        {"power trash", tu::MarshalHex(trash), "60 01"},
        {"power trash 2", Again<EdgePowerInfoData>("60 02"), "60 01"},
        {"empty edge_id", tu::MarshalHex(empty_edge), "12 00"},
        {"edge_id 1", tu::MarshalHex(edge), "12 02 08 01"},
        {"status", tu::MarshalHex(status), "32 03 61 62 63"},
        {"trash last", tu::MarshalHex(ordered), "5a 02 08 01 60 01"},
        {"unknown 13", Again<EdgePowerInfoData>("68 01"), ""},
        {"last_started_at merges", Again<EdgePowerInfoData>("42 02 08 01 42 02 10 02"), "42 04 08 01 10 02"},
    });
  }
  {  // resources and ordinality
    EdgeResourcesOrdinalityData one, minus, pool, identity;
    one.ordinality = 1;
    minus.ordinality = -1;
    pool.resource_type = EdgeResourcesOrdinalityData_ResourceType::AKSNodepool;
    identity.resource_type = EdgeResourcesOrdinalityData_ResourceType::AksWorkloadIdentity;
    EdgeResourceData letter, edge;
    letter.resource_type = "a";
    edge.edge_id = Id(5);
    EdgeResourceProviderParamsData params, yaml, times;
    params.params = "a";
    yaml.params_type = ParamsType::PARAMS_YAML_STRING;
    times.created_at.emplace();
    times.modified_at.emplace();
    cases.insert(cases.end(), {
        {"ordinality 1", tu::MarshalHex(one), "58 01"},
        {"ordinality -1", tu::MarshalHex(minus), "58 ff ff ff ff ff ff ff ff ff 01"},
        {"ordinality five bytes", Again<EdgeResourcesOrdinalityData>("58 ff ff ff ff 0f"),
         "58 ff ff ff ff ff ff ff ff ff 01"},
        {"AKSNodepool", tu::MarshalHex(pool), "48 01"},
        {"AksWorkloadIdentity", tu::MarshalHex(identity), "48 04"},
        {"type 9", Again<EdgeResourcesOrdinalityData>("48 09"), "48 09"},
        {"resource_type text", tu::MarshalHex(letter), "4a 01 61"},
        {"params", tu::MarshalHex(params), "52 01 61"},
        {"yaml", tu::MarshalHex(yaml), "48 03"},
        {"empty times", tu::MarshalHex(times), "3a 00 42 00"},
        {"edge_id 5", tu::MarshalHex(edge), "12 02 08 05"},
        {"edge_id merges", Again<EdgeResourceData>("12 05 08 05 12 01 61 12 02 08 07"), "12 05 08 07 12 01 61"},
        {"trash 2", Again<EdgeResourceData>("30 02"), "30 01"},
        {"field 12 not in ordinality", Again<EdgeResourcesOrdinalityData>("62 00"), ""},
        {"field 13", Again<EdgeResourceProviderParamsData>("68 01"), ""},
        {"out of order", Again<EdgeResourcesOrdinalityData>("58 01 0a 00"), "0a 00 58 01"},
    });
    EXPECT_EQ(minus.Size(), 11u);
  }
  {  // partitions and catalog footprints
    NodePartition control, buffer;
    control.control.emplace();
    buffer.buffer.emplace().cpu = 1;
    CatalogData cpu_minus, cpu_one, replicas, mem64, mem65, low, high, label;
    cpu_minus.cpu = -1;
    cpu_one.cpu = 1;
    replicas.replicas = 64;
    mem64.memory = -64;
    mem65.memory = -65;
    low.storage = INT64_MIN;
    high.storage = INT64_MAX;
    label.labels = {{"a", ""}};
    cases.insert(cases.end(), {
        {"empty control", tu::MarshalHex(control), "1a 00"},
        {"buffer cpu 1", tu::MarshalHex(buffer), "2a 02 08 02"},
        {"base merges", Again<NodePartition>("22 02 08 02 22 02 10 04"), "22 04 08 02 10 04"},
        {"cpu -1", tu::MarshalHex(cpu_minus), "40 01"},
        {"cpu 1", tu::MarshalHex(cpu_one), "40 02"},
        {"replicas 64", tu::MarshalHex(replicas), "70 80 01"},
        {"memory -64", tu::MarshalHex(mem64), "48 7f"},
        {"memory -65", tu::MarshalHex(mem65), "48 81 01"},
        {"storage min", tu::MarshalHex(low), "50 ff ff ff ff ff ff ff ff ff 01"},
        {"storage max", tu::MarshalHex(high), "50 fe ff ff ff ff ff ff ff ff 01"},
        {"storage min again", Again<CatalogData>("50 ff ff ff ff ff ff ff ff ff 01"), "50 ff ff ff ff ff ff ff ff ff 01"},
        {"catalog label", tu::MarshalHex(label), "1a 05 0a 01 61 12 00"},
        {"label without value", Again<CatalogData>("1a 03 0a 01 61"), "1a 05 0a 01 61 12 00"},
        {"label without key", Again<CatalogData>("1a 03 12 01 78"), "1a 05 0a 00 12 01 78"},
        {"daemon_set 2", Again<CatalogData>("38 02"), "38 01"},
        {"field 15", Again<CatalogData>("78 01"), ""},
        {"field 6", Again<NodePartition>("32 00"), ""},
    });
  }
  {  // metro and the agent's log
    MetroData name, trash, org, partner;
    name.name = "x";
    trash.trash = true;
    org.organization_id = Id(1);
    partner.partner_id = Id(1);
    EdgeSaltInvocationLogData failure, log_trash, job;
    failure.failureSummary = "x";
    log_trash.trash = true;
    job.job_id.emplace();
    cases.insert(cases.end(), {
        {"metro name", tu::MarshalHex(name), "0a 01 78"},
        {"metro trash", tu::MarshalHex(trash), "20 01"},
        {"metro organization", tu::MarshalHex(org), "62 02 08 01"},
        {"metro partner", tu::MarshalHex(partner), "6a 02 08 01"},
        {"metro trash 2", Again<MetroData>("20 02"), "20 01"},
        {"metro order", Again<MetroData>("6a 00 0a 01 78"), "0a 01 78 6a 00"},
        {"metro field 14", Again<MetroData>("70 05 72 01 61"), ""},
        {"failureSummary", tu::MarshalHex(failure), "82 01 01 78"},
        {"log trash", tu::MarshalHex(log_trash), "60 01"},
        {"empty job_id", tu::MarshalHex(job), "32 00"},
        {"log field 17", Again<EdgeSaltInvocationLogData>("88 01 01"), ""},
        {"log trash 2", Again<EdgeSaltInvocationLogData>("60 02"), "60 01"},
    });
  }
  ExpectBytes(cases);
}

struct ErrorCase {
  const char* name;
  std::string (*decode)(std::string_view hex);
  const char* hex;
  const char* want;
};

TEST(EdgeViewRecords, DecodingErrors) {
  const std::string ten_ff = "ff ff ff ff ff ff ff ff ff ff";
  const ErrorCase cases[] = {
      {"tag 00", tu::UnmarshalError<NodegroupData>, "00", "proto: NodegroupData: illegal tag 0 (wire type 0)"},
      {"tag 0c", tu::UnmarshalError<NodegroupData>, "0c", "proto: NodegroupData: wiretype end group for non-group"},
      {"name as varint", tu::UnmarshalError<NodegroupData>, "08 01", "proto: wrong wireType = 0 for field Name"},
      {"wire type 6", tu::UnmarshalError<NodegroupData>, "86 02", "proto: illegal wireType 6"},
      {"tag of eleven bytes", tu::UnmarshalError<NodegroupData>, "ff ff ff ff ff ff ff ff ff ff 01",
       "proto: integer overflow"},
      {"negative length", tu::UnmarshalError<NodegroupData>, "0a 80 80 80 80 80 80 80 80 80 01",
       "proto: negative length found during unmarshaling"},
      {"name past the end", tu::UnmarshalError<NodegroupData>, "0a 05 61", "unexpected EOF"},
      {"id cut inside", tu::UnmarshalError<NodegroupData>, "52 02 08 80", "unexpected EOF"},
      {"id past the end", tu::UnmarshalError<NodegroupData>, "52 03 08 01", "unexpected EOF"},
      {"key past its entry", tu::UnmarshalError<NodegroupData>, "da 01 03 0a 05 61 62 63 64 65 66",
       "unexpected EOF"},
      {"taints as varint", tu::UnmarshalError<NodegroupData>, "e0 03 01", "proto: wrong wireType = 0 for field NodeTaints"},
      {"clusterId as varint", tu::UnmarshalError<ClusterSshKeyData>, "08 01",
       "proto: wrong wireType = 0 for field ClusterId"},
      {"edgeId as varint", tu::UnmarshalError<EdgeHealthData>, "20 01", "proto: wrong wireType = 0 for field Reson"},
      {"trash as bytes", tu::UnmarshalError<ClusterKubectlConfigDatav2>, "3a 00",
       "proto: wrong wireType = 2 for field Trash"},
      {"ssh wire type 6", tu::UnmarshalError<ClusterSshKeyData>, "6e", "proto: illegal wireType 6"},
      {"ssh ten 0x80", tu::UnmarshalError<ClusterSshKeyData>, "80 80 80 80 80 80 80 80 80 80",
       "proto: integer overflow"},
      {"ssh negative", tu::UnmarshalError<ClusterSshKeyData>, "12 ff ff ff ff ff ff ff ff ff 01",
       "proto: negative length found during unmarshaling"},
      {"ssh id cut", tu::UnmarshalError<ClusterSshKeyData>, "0a 01 08", "unexpected EOF"},
      {"kube tag 04", tu::UnmarshalError<ClusterKubectlConfigDatav2>, "04",
       "proto: ClusterKubectlConfigDatav2: wiretype end group for non-group"},
      {"link field 2", tu::UnmarshalError<ProjectProviderData>, "10 01", "proto: wrong wireType = 0 for field ProviderId"},
      {"link trash", tu::UnmarshalError<ProjectClusterData>, "32 00", "proto: wrong wireType = 2 for field Trash"},
      {"carrier as varint", tu::UnmarshalError<DnsRecordData>, "50 00", "proto: wrong wireType = 0 for field CarrierIp"},
      {"node_id past the end", tu::UnmarshalError<NodeIpsData>, "12 05 08", "unexpected EOF"},
      {"node ips 00", tu::UnmarshalError<NodeIpsData>, "00", "proto: NodeIpsData: illegal tag 0 (wire type 0)"},
      {"source as varint", tu::UnmarshalError<EdgeHealthData>, "28 07", "proto: wrong wireType = 0 for field Source"},
      {"minion id past", tu::UnmarshalError<MinionHealthData>, "0a 05 08 01", "unexpected EOF"},
      {"power status", tu::UnmarshalError<EdgePowerInfoData>, "30 00", "proto: wrong wireType = 0 for field Status"},
      {"power trash", tu::UnmarshalError<EdgePowerInfoData>, "62 00", "proto: wrong wireType = 2 for field Trash"},
      {"power 64", tu::UnmarshalError<EdgePowerInfoData>, "64",
       "proto: EdgePowerInfoData: wiretype end group for non-group"},
      {"power 02", tu::UnmarshalError<EdgePowerInfoData>, "02", "proto: EdgePowerInfoData: illegal tag 0 (wire type 2)"},
      {"ordinality type bytes", tu::UnmarshalError<EdgeResourcesOrdinalityData>, "4a 00",
       "proto: wrong wireType = 2 for field ResourceType"},
      {"params type bytes", tu::UnmarshalError<EdgeResourceProviderParamsData>, "4a 00",
       "proto: wrong wireType = 2 for field ParamsType"},
      {"resource type varint", tu::UnmarshalError<EdgeResourceData>, "48 01",
       "proto: wrong wireType = 0 for field ResourceType"},
      {"resource id past", tu::UnmarshalError<EdgeResourceData>, "0a 03 08 01", "unexpected EOF"},
      {"catalog cpu bytes", tu::UnmarshalError<CatalogData>, "42 00", "proto: wrong wireType = 2 for field Cpu"},
      {"partition base varint", tu::UnmarshalError<NodePartition>, "20 00", "proto: wrong wireType = 0 for field Base"},
      {"metro trash bytes", tu::UnmarshalError<MetroData>, "22 00", "proto: wrong wireType = 2 for field Trash"},
      {"log failure varint", tu::UnmarshalError<EdgeSaltInvocationLogData>, "80 01 00",
       "proto: wrong wireType = 0 for field FailureSummary"},
      {"log text past", tu::UnmarshalError<EdgeSaltInvocationLogData>, "1a 05 61", "unexpected EOF"},
      {"log edge_id past", tu::UnmarshalError<EdgeSaltInvocationLogData>, "12 05 08 01", "unexpected EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.decode(c.hex), c.want) << c.name;
  (void)ten_ff;
}

// Each schema file fails with overflow and negative-length values of its own (same texts); a
// nested id fails with its own file's values.
TEST(EdgeViewRecords, EachFileHasItsOwnErrorValues) {
  NodegroupData ng;
  auto overflow = ng.Unmarshal(tu::Unhex("ff ff ff ff ff ff ff ff ff ff 01"));
  ASSERT_FALSE(overflow);
  EXPECT_TRUE(overflow.error().Is(record::FileIntOverflow(&kFile_edge_nodegroup)));
  EXPECT_FALSE(overflow.error().Is(record::FileIntOverflow(&kFile_node_ips)));
  EXPECT_FALSE(overflow.error().Is(record::ErrIntOverflow()));
  MetroData metro;
  auto negative = metro.Unmarshal(tu::Unhex("0a 80 80 80 80 80 80 80 80 80 01"));
  ASSERT_FALSE(negative);
  EXPECT_TRUE(negative.error().Is(record::FileNegativeLength(&kFile_edge_metro)));
  EXPECT_FALSE(negative.error().Is(record::FileNegativeLength(&kFile_salt_log)));
  // A skipped field of an unknown number fails with the file's own value too.
  EdgeSaltInvocationLogData log;
  auto skipped = log.Unmarshal(tu::Unhex("8a 01 80 80 80 80 80 80 80 80 80 01"));
  ASSERT_FALSE(skipped);
  EXPECT_TRUE(skipped.error().Is(record::FileNegativeLength(&kFile_salt_log)));
}

// What decoding leaves behind: fields before a failure stay; decoding twice doubles lists;
// no id is made for an embedded id whose bytes run past the input.
TEST(EdgeViewRecords, DecodingMergesAndKeepsWhatCameBefore) {
  NodegroupData ng;
  const std::string zones = tu::Unhex("c2 01 01 61 c2 03 01 62");
  ASSERT_TRUE(ng.Unmarshal(zones));
  ASSERT_TRUE(ng.Unmarshal(zones));
  EXPECT_EQ(ng.node_zones, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(ng.subnets, (std::vector<std::string>{"b", "b"}));
  ng.Reset();
  ASSERT_TRUE(ng.Unmarshal(zones));
  EXPECT_EQ(ng.node_zones.size(), 1u);

  ClusterSshKeyData key;
  EXPECT_FALSE(key.Unmarshal(tu::Unhex("12 01 61 3a 00")));
  EXPECT_EQ(key.name, "a");

  MinionHealthData minion;
  EXPECT_FALSE(minion.Unmarshal(tu::Unhex("0a 05 08 01")));
  EXPECT_FALSE(minion.id);
}

TEST(EdgeViewRecords, TwinsShareTheirBytes) {
  ClusterSshKeyData cluster;
  cluster.clusterId = Id(3, "abc");
  cluster.name = "k";
  cluster.private_key = "PRIVATE";
  cluster.public_key = "ssh-ed25519 AAAA";
  cluster.hidden = true;
  cluster.id = Id(4);
  EdgeSshKeyData edge;
  ASSERT_TRUE(edge.Unmarshal(*cluster.Marshal()));
  EXPECT_EQ(edge.edgeId->hash_id, "abc");
  EXPECT_EQ(edge.private_key, "PRIVATE");
  ClusterSshKeyData back;
  ASSERT_TRUE(back.Unmarshal(*edge.Marshal()));
  EXPECT_TRUE(back == cluster);
  ClusterKubectlConfigDatav2 kube;
  kube.config = "apiVersion: v1";
  kube.authenticator = "a";
  ClusterKubectlConfigData edge_kube;
  ASSERT_TRUE(edge_kube.Unmarshal(*kube.Marshal()));
  EXPECT_EQ(edge_kube.config, "apiVersion: v1");
}

// Private keys and kubeconfigs stay in the binary and JSON forms but never show in String().
TEST(EdgeViewRecords, SecretsStayOutOfTheTextForm) {
  ClusterSshKeyData key;
  key.name = "k";
  key.private_key = "-----BEGIN OPENSSH PRIVATE KEY-----";
  key.public_key = "ssh-ed25519 AAAA";
  EXPECT_EQ(key.String().find("PRIVATE"), std::string::npos) << key.String();
  EXPECT_EQ(key.String().find("private_key"), std::string::npos) << key.String();
  EXPECT_NE(key.String().find("ssh-ed25519"), std::string::npos) << key.String();
  EXPECT_NE(key.MarshalJSON()->find("PRIVATE"), std::string::npos);
  EdgeSshKeyData edge_key;
  edge_key.private_key = "PRIVATE";
  EXPECT_EQ(edge_key.String().find("PRIVATE"), std::string::npos);
  ClusterKubectlConfigDatav2 kube;
  kube.config = "clusters: secret-token";
  kube.name = "admin";
  EXPECT_EQ(kube.String().find("secret-token"), std::string::npos) << kube.String();
  EXPECT_NE(kube.String().find("admin"), std::string::npos);
  ClusterKubectlConfigData edge_kube;
  edge_kube.config = "secret-token";
  EXPECT_EQ(edge_kube.String().find("secret-token"), std::string::npos);
  EXPECT_NE(tu::MarshalHex(edge_kube).find("73 65 63 72 65 74"), std::string::npos);
}

struct JsonCase {
  const char* name;
  std::string plain;
  std::string proto;
  const char* want_plain;
  const char* want_proto;  // nullptr: not checked
};

template <class R>
std::string Plain(const R& r) {
  auto j = r.MarshalJSON();
  return j ? *j : "error: " + j.error().Text();
}
template <class R>
std::string Proto(const R& r) {
  auto j = record::MarshalProtoJSON(R::kTable, &r);
  return j ? *j : "error: " + j.error().Text();
}

TEST(EdgeViewRecords, JsonTheRecordsFix) {
  EdgeResourcesOrdinalityData pool;
  pool.resource_type = EdgeResourcesOrdinalityData_ResourceType::AKSNodepool;
  pool.ordinality = -1;
  EdgeSaltInvocationLogData orchestration, request;
  orchestration.orchestrationFile = "o";
  request.salt_request_id = "r";
  NodeIpsData no_labels, empty_labels;
  record::SetPresent(empty_labels, 6);
  NodegroupData ng_name;
  ng_name.nodegroup_name = "ng";
  ng_name.instance_types = {"m5.large"};
  ng_name.nodegroup_type = NGType::NODEGROUP_TYPE_WORKER;
  ClusterSshKeyData twin_a;
  twin_a.clusterId = Id(1, "x1");
  twin_a.created_at.emplace();
  EdgeSshKeyData twin_b;
  twin_b.edgeId = Id(1, "x1");
  twin_b.created_at.emplace();
  NodePartition partition;
  partition.control.emplace();
  CatalogData catalog;
  catalog.cpu = 0;
  catalog.replicas = 2;
  EdgeHealthData health;
  health.reson = "r";
  const JsonCase cases[] = {
      {"resource type", Plain(pool), Proto(pool), R"({"resource_type":1,"ordinality":-1})",
       R"({"resourceType":"AKSNodepool","ordinality":-1})"},
      {"orchestrationFile", Plain(orchestration), Proto(orchestration), R"({"orchestrationFile":"o"})",
       R"({"orchestrationFile":"o"})"},
      {"salt_request_id", Plain(request), Proto(request), R"({"salt_request_id":"r"})", R"({"saltRequestId":"r"})"},
      {"labels never set", Plain(no_labels), Proto(no_labels), R"({"labels":null})", "{}"},
      {"labels empty", Plain(empty_labels), Proto(empty_labels), R"({"labels":{}})", "{}"},
      {"dns empty", Plain(DnsRecordData{}), Proto(DnsRecordData{}), "{}", "{}"},
      {"nodegroup_name", Plain(ng_name), Proto(ng_name),
       R"({"nodegroup_type":3,"instance_types":["m5.large"],"nodegroup_name":"ng"})",
       R"({"nodegroupType":"NODEGROUP_TYPE_WORKER","instanceTypes":["m5.large"],"nodegroupName":"ng"})"},
      {"ssh twin", Plain(twin_a), Proto(twin_a), R"({"clusterId":"x1","created_at":"1970-01-01T00:00:00Z"})",
       nullptr},
      {"edge twin", Plain(twin_b), Proto(twin_b), R"({"edgeId":"x1","created_at":"1970-01-01T00:00:00Z"})", nullptr},
      {"partition", Plain(partition), Proto(partition),
       R"({"control":{"cpu":0,"memory":0,"storage":0,"network_in":0,"network_out":0,"num_gpus":0,"block_io":0,"tcp_ports":null,"udp_ports":null}})",
       nullptr},
      {"catalog zero left out", Plain(catalog), Proto(catalog), R"({"replicas":2})", R"({"replicas":"2"})"},
      {"reson", Plain(health), Proto(health), R"({"reson":"r"})", R"({"reson":"r"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.plain, c.want_plain) << c.name;
    if (c.want_proto) {
      EXPECT_EQ(c.proto, c.want_proto) << c.name;
    }
  }
  // The plain form reads back.
  NodegroupData back;
  ASSERT_TRUE(back.UnmarshalJSON(Plain(ng_name)));
  EXPECT_TRUE(back == ng_name);
  NodeIpsData labels_back;
  ASSERT_TRUE(labels_back.UnmarshalJSON(R"({"labels":{"a":"b"}})"));
  EXPECT_EQ(labels_back.labels.at("a"), "b");
}

std::string ColumnsOf(const record::MessageTable& t, const void* msg, std::vector<std::string> names) {
  std::string out;
  for (const auto& name : names) {
    std::string v = Column(t, msg, name);
    out += v == "missing" ? name + " missing " : name + "=" + v + " ";
  }
  return out;
}

TEST(EdgeViewRecords, ColumnsTheRecordsFix) {
  NodegroupData ng;
  ng.instance_types = {"m5.large"};
  EXPECT_EQ(ColumnsOf(NodegroupData::kTable, &ng,
                      {"nodes", "nodes_min", "node_volume_size", "max_pods_per_node", "tags", "edge_id",
                       "instances_distribution_instance_types", "node_zones", "trash"}),
            "nodes=0 nodes_min=0 node_volume_size=NULL max_pods_per_node=NULL tags=NULL edge_id=NULL "
            "instances_distribution_instance_types=[\"m5.large\"] node_zones=NULL trash=false ");
  auto cols = record::Columns(NodegroupData::kTable, &ng);
  ASSERT_TRUE(cols);
  for (const auto& c : *cols) EXPECT_NE(c.name, "nodegroup_name");
  DnsRecordData dns;
  dns.carrier_ip = {"10.0.0.1", "a\"b"};
  EXPECT_EQ(ColumnsOf(DnsRecordData::kTable, &dns, {"carrier_ip", "dns_name", "metadata"}),
            "carrier_ip={\"10.0.0.1\",\"a\\\"b\"} dns_name= metadata=NULL ");
  MetroData metro;
  EXPECT_EQ(ColumnsOf(MetroData::kTable, &metro, {"latitude", "city", "organization_id", "trash", "id"}),
            "latitude= city=NULL organization_id=NULL trash=false id missing ");
  MetroData placed;
  placed.partner_id = Id(5, "x");
  auto& created = placed.created_at.emplace();
  created.seconds = 86400;
  created.nanos = 500000000;
  EXPECT_EQ(ColumnsOf(MetroData::kTable, &placed, {"partner_id", "created_at", "modified_at"}),
            "partner_id=5 created_at=1970-01-02 00:00:00.5+00:00:00 modified_at=NULL ");
  EdgeHealthData health;
  health.reson = "r";
  EXPECT_EQ(ColumnsOf(EdgeHealthData::kTable, &health, {"reason", "status"}), "reason=r status=0 ");
  EdgeHealthSourcesData sources;
  sources.sources = 3;
  EXPECT_EQ(ColumnsOf(EdgeHealthSourcesData::kTable, &sources, {"sources"}), "sources missing ");
  EdgeResourcesOrdinalityData ord;
  EXPECT_EQ(ColumnsOf(EdgeResourcesOrdinalityData::kTable, &ord, {"resource_type", "trash", "ordinality"}),
            "resource_type=0 trash=NULL ordinality=0 ");
  EdgeResourceProviderParamsData params;
  EXPECT_EQ(ColumnsOf(EdgeResourceProviderParamsData::kTable, &params, {"params_type", "trash", "params"}),
            "params_type=NULL trash=false params= ");
  EdgeSaltInvocationLogData log;
  log.orchestrationFile = "o";
  EXPECT_EQ(ColumnsOf(EdgeSaltInvocationLogData::kTable, &log, {"orchestration_file", "result_summary"}),
            "orchestration_file=o result_summary=NULL ");
}

TEST(EdgeViewRecords, EnumerationTextForms) {
  EXPECT_EQ(String(NGType::NODEGROUP_TYPE_BOOTSTRAP), "NODEGROUP_TYPE_BOOTSTRAP");
  EXPECT_EQ(String(static_cast<NGType>(4)), "4");
  EXPECT_EQ(String(AksPowerStateCode::Deleted), "Deleted");
  EXPECT_EQ(String(static_cast<AksPowerStateCode>(5)), "5");
  EXPECT_EQ(String(PresenceStatus::PRESENCE_UNKNWON), "PRESENCE_UNKNWON");
  EXPECT_EQ(String(static_cast<Status>(-1)), "-1");
  EXPECT_EQ(String(EdgeResourcesOrdinalityData_ResourceType::EKSManagedNodegroup), "EKSManagedNodegroup");
  EXPECT_EQ(String(ParamsType::PARAMS_YAML_STRING), "PARAMS_YAML_STRING");
  NodegroupData ng;
  ng.nodegroup_type = static_cast<NGType>(7);
  EXPECT_EQ(ng.String(), "nodegroup_type:7 ");
  EdgeResourcesOrdinalityData ord;
  ord.resource_type = static_cast<EdgeResourcesOrdinalityData_ResourceType>(9);
  EXPECT_EQ(ord.String(), "resource_type:9 ");
  EXPECT_EQ(record::Describe(EdgeResourcesOrdinalityData_ResourceType_table).path.size(), 2u);
  EXPECT_EQ(record::Describe(EdgeResourceProviderParamsData::kTable).path[0], 1);
  EXPECT_EQ(record::Describe(HealthEvent_table).path[0], 1);
}

TEST(EdgeViewRecords, Registration) {
  for (const char* name : {"qorm.models.edge.NodegroupData", "qorm.models.edge.NodegroupData.NodeLabelsEntry",
                           "qorm.models.edge.NodegroupData.TagsEntry", "qorm.models.edge.NodeIpsData.LabelsEntry",
                           "qorm.models.edge.CatalogData.LabelsEntry", "qorm.models.edge.ClusterKubectlConfigDatav2",
                           "qorm.models.edge.EdgeSaltInvocationLogData", "qorm.models.edge.ProjectProviderData"})
    EXPECT_NE(record::FindMessage(name), nullptr) << name;
  for (const char* name : {"qorm.models.edge.NGType", "qorm.models.edge.PowerStatus", "qorm.models.edge.AksPowerStateCode",
                           "qorm.models.edge.EdgeResourcesOrdinalityData_ResourceType", "qorm.models.edge.ParamsType",
                           "qorm.models.edge.EdgeResourceType", "qorm.models.edge.PresenceStatus"})
    EXPECT_NE(record::FindEnum(name), nullptr) << name;
  for (const auto& f : kFiles) EXPECT_EQ(record::FindFile(Registered(f.path)), f.file) << f.path;
  // Registered in the name-table registry only.
  EXPECT_EQ(record::FindMessage("qorm.models.edge.NodegroupData", record::Registry::kDescriptor), nullptr);
}

}  // namespace view_records_test
}  // namespace tkctl::edge
