// The options that the embedded descriptors of the edge view and node-group schema files carry,
// as the platform publishes them: the package name and the code generator's switches among the
// file options, the prefix switch on the enumerations that carry it, each field's column tag
// and plain-JSON key as struct-tag texts, and nothing of this build's own settings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pkg/runtime/record/testing/descriptor_proto.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/qorm/models/edge/cluster_info_customer.rec.h"
#include "proto/qorm/models/edge/cluster_provision_customer.rec.h"
#include "proto/qorm/models/edge/dns_records.rec.h"
#include "proto/qorm/models/edge/edge_catalog.rec.h"
#include "proto/qorm/models/edge/edge_health.rec.h"
#include "proto/qorm/models/edge/edge_metro.rec.h"
#include "proto/qorm/models/edge/edge_nodegroup.rec.h"
#include "proto/qorm/models/edge/edge_partition.rec.h"
#include "proto/qorm/models/edge/edge_power_info.rec.h"
#include "proto/qorm/models/edge/edge_provision.rec.h"
#include "proto/qorm/models/edge/edge_resource.rec.h"
#include "proto/qorm/models/edge/edge_resources_ordinality.rec.h"
#include "proto/qorm/models/edge/minion_health.rec.h"
#include "proto/qorm/models/edge/node_ips.rec.h"
#include "proto/qorm/models/edge/power_management.rec.h"
#include "proto/qorm/models/edge/project_cluster_customer.rec.h"
#include "proto/qorm/models/edge/project_edge.rec.h"
#include "proto/qorm/models/edge/project_provider.rec.h"
#include "proto/qorm/models/edge/salt_log.rec.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace tkctl::edge {
// Named, not anonymous: the tests are compiled as unity files.
namespace view_descriptor_test {

namespace pb = ::google::protobuf;
namespace tu = ::tkctl::record::testutil;

constexpr const char* kCodegen = "tkctl/codegen.proto";
constexpr const char* kCommon = "corvane.dev/qorm/pkg/common/common.proto";
constexpr const char* kResources = "corvane.dev/qorm/pkg/common/resources.proto";
constexpr const char* kCore = "k8s.io/api/core/v1/generated.proto";
const std::string kModule = "corvane.dev/qorm/pkg/models/edge/";

// Option numbers: the package name (11) and the generator's switches of a file, the prefix
// switch of an enumeration, a field's JSON tag and column tag.
constexpr uint32_t kGoPackage = 11, kEnumPrefixAll = 63002, kEnumPrefix = 62001, kJsonTag = 65005, kColumnTag = 65006;

// Which file options a schema file sets.
enum class Switches {
  kNone,        // the package name alone: the file does not import the option extensions
  kRecipe,      // the package name and the six switches every record file carries
  kPrefixOff,   // those and the enumeration-value prefix switch, off
};

struct EdgeFile {
  const record::FileTable* file;
  const char* name;  // below pkg/models/edge/
  std::vector<std::string> imports;
  Switches switches;
  // "Record.field" -> column tag (65006) of a few fields; "Record.field" -> JSON tag (65005).
  std::map<std::string, std::string> column_tags;
  std::map<std::string, std::string> json_tags;
  // Every field of every record carries a column tag (none: no field carries options at all).
  enum { kSomeFields, kEveryField, kNoField } tagged = kSomeFields;
  std::vector<std::string> prefix_off_enums;  // enumerations whose own prefix switch is off
};

const std::vector<EdgeFile>& Files() {
  static const std::vector<EdgeFile> files = {
      {&kFile_cluster_info_customer, "cluster_info_customer.proto",
       {kCodegen, kCommon, kModule + "edge_info.proto"}, Switches::kRecipe,
       {{"ClusterVersionInfoData.cluster_id", R"(sql:"edge_id,notnull")"},
        {"ClusterVersionInfoData.next_kube_versions", R"(sql:"next_kube_versions,array")"},
        {"ClusterUpgradeInfoData.id", R"(sql:"id")"}},
       {{"ClusterVersionInfoData.next_kube_versions", "next_kube_versions"}}, EdgeFile::kEveryField, {}},
      {&kFile_cluster_provision_customer, "cluster_provision_customer.proto", {kCodegen, kCommon},
       Switches::kRecipe,
       {{"ClusterSshKeyData.clusterId", R"(sql:"edge_id,notnull")"},
        {"ClusterSshKeyData.organization_id", R"(sql:"organization_id")"},
        {"ClusterSshKeyData.private_key", R"(sql:"private_key,notnull")"}},
       {}, EdgeFile::kSomeFields, {}},
      {&kFile_edge_provision, "edge_provision.proto", {kCodegen, kCommon, kModule + "edge.proto"},
       Switches::kRecipe,
       {{"EdgeSshKeyData.edgeId", R"(sql:"edge_id,notnull")"}, {"EdgeSshKeyData.name", R"(sql:"name,notnull")"}},
       {}, EdgeFile::kSomeFields, {}},
      {&kFile_project_cluster_customer, "project_cluster_customer.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"ProjectClusterData.cluster_id", R"(sql:"edge_id")"}, {"ProjectClusterData.trash", R"(sql:"trash,notnull")"}},
       {}, EdgeFile::kEveryField, {}},
      {&kFile_project_edge, "project_edge.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"ProjectEdgeData.edge_id", R"(sql:"edge_id")"}}, {}, EdgeFile::kEveryField, {}},
      {&kFile_project_provider, "project_provider.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"ProjectProviderData.provider_id", R"(sql:"provider_id")"}}, {}, EdgeFile::kEveryField, {}},
      {&kFile_edge_nodegroup, "edge_nodegroup.proto", {kCodegen, kCommon, kCore}, Switches::kPrefixOff,
       {{"NodegroupData.name", R"(sql:"name")"},
        {"NodegroupData.created_at", R"(sql:"created_at,notnull")"},
        {"NodegroupData.max_price", R"(sql:"instances_distribution_max_price")"},
        {"NodegroupData.nodegroup_name", R"(sql:"-")"},
        {"NodegroupData.node_taints", R"(sql:"node_taints")"}},
       {}, EdgeFile::kEveryField, {}},
      {&kFile_node_ips, "node_ips.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"NodeIpsData.labels", R"(sql:"labels")"}, {"NodeIpsData.trash", R"(sql:"trash,notnull")"}},
       {{"NodeIpsData.labels", "labels"}}, EdgeFile::kEveryField, {}},
      {&kFile_dns_records, "dns_records.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"DnsRecordData.carrier_ip", R"(pg:",array" sql:"carrier_ip")"}}, {}, EdgeFile::kEveryField, {}},
      {&kFile_edge_health, "edge_health.proto", {kCodegen, kCommon}, Switches::kPrefixOff,
       {{"EdgeHealthData.reson", R"(sql:"reason,notnull")"}, {"EdgeHealthSourcesData.sources", R"(sql:"-")"}}, {},
       EdgeFile::kEveryField, {}},
      {&kFile_minion_health, "minion_health.proto", {kCodegen, kCommon}, Switches::kPrefixOff,
       {{"MinionHealthData.minion_id", R"(sql:"minion_id,notnull")"}}, {}, EdgeFile::kEveryField, {}},
      {&kFile_edge_power_info, "edge_power_info.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"EdgePowerInfoData.comments", R"(sql:"comments")"}}, {}, EdgeFile::kEveryField, {"PowerStatus"}},
      {&kFile_power_management, "power_management.proto", {kCodegen}, Switches::kRecipe, {}, {},
       EdgeFile::kSomeFields, {"AksPowerStateCode"}},
      {&kFile_edge_resource, "edge_resource.proto", {kCodegen, kCommon, kCore, kModule + "edge_provider_params.proto"},
       Switches::kPrefixOff, {{"EdgeResourceData.edge_id", R"(sql:"edge_id,notnull")"}}, {}, EdgeFile::kEveryField,
       {}},
      {&kFile_edge_resources_ordinality, "edge_resources_ordinality.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"EdgeResourcesOrdinalityData.created_at", R"(sql:"created_at,notnull,type=timestamptz")"},
        {"EdgeResourcesOrdinalityData.modified_at", R"(sql:"modified_at,notnull,type:timestamptz")"}},
       {}, EdgeFile::kEveryField, {}},
      {&kFile_edge_partition, "edge_partition.proto", {kResources, kCommon}, Switches::kNone, {}, {},
       EdgeFile::kNoField, {}},
      {&kFile_edge_catalog, "edge_catalog.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"CatalogData.labels", R"(sql:"labels,notnull")"}}, {}, EdgeFile::kEveryField, {}},
      {&kFile_edge_metro, "edge_metro.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"MetroData.latitude", R"(sql:"latitude,notnull")"}, {"MetroData.city", R"(sql:"city")"}}, {},
       EdgeFile::kEveryField, {}},
      {&kFile_salt_log, "salt_log.proto", {kCodegen, kCommon}, Switches::kRecipe,
       {{"EdgeSaltInvocationLogData.orchestrationFile", R"(sql:"orchestration_file")"},
        {"EdgeSaltInvocationLogData.invocation_id", R"(sql:"invocation_id,notnull")"}},
       {}, EdgeFile::kEveryField, {}},
      {&kFile_util, "util.proto", {}, Switches::kNone, {}, {}, EdgeFile::kNoField, {}},
      {&kFile_system_components, "system_components.proto", {kCore}, Switches::kNone, {}, {}, EdgeFile::kNoField,
       {}},
  };
  return files;
}

// The options set in one options record, known or not to this program, as "number=value": a
// varint as its number, a text as it stands.
template <typename Options>
std::vector<std::string> OptionsOf(const Options& options) {
  std::vector<std::string> out;
  std::string bytes = options.SerializeAsString();
  size_t at = 0;
  for (const auto& f : tu::SplitTopFields(bytes)) {
    // The wire type of the entry: the low three bits of its key, which starts at `at`.
    bool varint = (static_cast<uint8_t>(bytes[at]) & 7) == 0;
    out.push_back(std::to_string(f.number) + "=" +
                  (varint ? std::to_string(static_cast<uint8_t>(f.value[0])) : std::string(f.value)));
    at = static_cast<size_t>(f.value.data() - bytes.data()) + f.value.size();
  }
  return out;
}

std::vector<std::string> FileOptionsFor(Switches switches) {
  std::vector<std::string> out = {std::to_string(kGoPackage) + "=edge"};
  if (switches == Switches::kNone) return out;
  if (switches == Switches::kPrefixOff) out.push_back(std::to_string(kEnumPrefixAll) + "=0");
  for (const char* on : {"63017=1", "63018=1", "63020=1", "63026=0", "63034=0", "63035=0"}) out.push_back(on);
  return out;
}

TEST(EdgeViewDescriptors, CarryThePublishedOptions) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.name);
    pb::FileDescriptorProto proto = tu::EmbeddedDescriptor(*f.file);
    EXPECT_EQ(proto.name(), kModule + f.name);
    EXPECT_EQ(proto.package(), "qorm.models.edge");
    EXPECT_EQ(proto.syntax(), "proto3");
    EXPECT_EQ(std::vector<std::string>(proto.dependency().begin(), proto.dependency().end()), f.imports);
    EXPECT_EQ(OptionsOf(proto.options()), FileOptionsFor(f.switches));

    std::map<std::string, std::string> column_tags, json_tags;
    for (const auto& d : proto.message_type()) {
      EXPECT_FALSE(d.has_options()) << d.name();
      for (const auto& field : d.field()) {
        std::string where = d.name() + "." + field.name();
        std::vector<std::string> options = OptionsOf(field.options());
        bool column = false;
        for (const auto& o : options) {
          std::string number = o.substr(0, o.find('=')), value = o.substr(o.find('=') + 1);
          // Only the two struct tags ride on a field.
          if (number == std::to_string(kColumnTag)) {
            column = true;
            if (f.column_tags.count(where)) column_tags[where] = value;
          } else if (number == std::to_string(kJsonTag)) {
            json_tags[where] = value;
          } else {
            ADD_FAILURE() << where << " carries option " << o;
          }
        }
        if (f.tagged == EdgeFile::kEveryField) {
          EXPECT_TRUE(column) << where << " has no column tag";
        } else if (f.tagged == EdgeFile::kNoField) {
          EXPECT_TRUE(options.empty()) << where;
        }
      }
      // Map entries carry only their map-entry mark.
      for (const auto& entry : d.nested_type()) EXPECT_EQ(OptionsOf(entry.options()), std::vector<std::string>{"7=1"});
    }
    EXPECT_EQ(column_tags, f.column_tags);
    EXPECT_EQ(json_tags, f.json_tags);

    // Enumerations: the prefix switch, off, on those that carry it; no other option.
    std::vector<std::string> prefix_off;
    auto check_enum = [&](const pb::EnumDescriptorProto& e) {
      std::vector<std::string> options = OptionsOf(e.options());
      if (options.empty()) return;
      EXPECT_EQ(options, std::vector<std::string>{std::to_string(kEnumPrefix) + "=0"}) << e.name();
      prefix_off.push_back(e.name());
    };
    for (const auto& e : proto.enum_type()) check_enum(e);
    for (const auto& d : proto.message_type())
      for (const auto& e : d.enum_type()) check_enum(e);
    EXPECT_EQ(prefix_off, f.prefix_off_enums);
  }
}

}  // namespace view_descriptor_test
}  // namespace tkctl::edge
