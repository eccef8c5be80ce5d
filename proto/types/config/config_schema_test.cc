// The shape of config.proto as the compiler sees it: the order of its top-level messages and
// enumerations is each record's and enumeration's index path, so it must never drift when
// the families still declared by name only are filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "proto/types/config/config_record_order.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_schema_test {

using record::testutil::ProtocArgs;
using record::testutil::RunProcess;

// Names are gathered from the whole descriptor set in the order printed, imports included, so a
// test takes the config file's share from the end of a list. Nested messages and enumerations are
// left out.
struct FileShape {
  std::vector<std::string> messages;
  std::vector<std::string> enums;
  std::vector<std::string> enum_values;  // "Enum.Value=number", in declaration order
  std::string package;
  std::string syntax;
};

// Reads the file's descriptor as protoc prints it in text form and picks the top-level
// message and enumeration names (two spaces of indent inside the file entry).
FileShape ReadShape() {
  FileShape shape;
  auto args = ProtocArgs();
  args.push_back("--descriptor_set_out=/dev/stdout");
  args.push_back("types/config/config.proto");
  auto set = RunProcess(args, "");
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed run
  // the parsing goes on with whatever output there is.
  EXPECT_EQ(set.exit_code, 0) << set.err;
  auto text_args = ProtocArgs();
  text_args.push_back("--decode=google.protobuf.FileDescriptorSet");
  text_args.push_back("google/protobuf/descriptor.proto");
  // The binary set from the first protoc run is the input of this second one, which turns it into
  // text.
  auto text = RunProcess(text_args, set.out);
  EXPECT_EQ(text.exit_code, 0) << text.err;
  std::string block, current_enum, value_name;
  size_t pos = 0;
  while (pos < text.out.size()) {
    size_t end = text.out.find('\n', pos);
    // A last line without a newline still counts: end becomes the size, and pos, one past it, then
    // ends the loop.
    if (end == std::string::npos) end = text.out.size();
    std::string line = text.out.substr(pos, end - pos);
    pos = end + 1;
    auto quoted = [&](const std::string& prefix) -> std::string {
      if (line.rfind(prefix, 0) != 0) return "";
      std::string v = line.substr(prefix.size());
      if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
      return v;
    };
    // Indent tells the depth: two spaces open a block, four hold the name of a message or
    // enumeration, six the name and number of an enumeration value. A message field's name also
    // has six, so block must be "enum" for it to count. The two exact openings must be tested
    // before the general one, which would match them too. A value is stored at its number line,
    // using the name read just before: "number: 10" completes "ArtifactType.TovikServiceMesh=10".
    if (line == "  message_type {") block = "message";
    else if (line == "  enum_type {") block = "enum";
    else if (line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ' && line.back() == '{')
      block = "other";
    else if (line == "  }") block.clear();
    else if (block == "message" && !quoted("    name: ").empty() && line.rfind("    name: ", 0) == 0)
      shape.messages.push_back(quoted("    name: "));
    else if (block == "enum" && line.rfind("    name: ", 0) == 0)
      shape.enums.push_back(current_enum = quoted("    name: "));
    else if (block == "enum" && line.rfind("      name: ", 0) == 0)
      value_name = quoted("      name: ");
    else if (block == "enum" && line.rfind("      number: ", 0) == 0)
      shape.enum_values.push_back(current_enum + "." + value_name + "=" + line.substr(14));
    else if (line.rfind("  package: ", 0) == 0) shape.package = quoted("  package: ");
    else if (line.rfind("  syntax: ", 0) == 0 && shape.syntax.empty()) shape.syntax = quoted("  syntax: ");
  }
  // Each file in the set overwrites package, so the last one stays, while syntax keeps the first
  // one found.
  return shape;
}

class ConfigSchema : public ::testing::Test {
 protected:
  // protoc runs once for the suite, and the tests share the result and only read it.
  static void SetUpTestSuite() { shape_ = new FileShape(ReadShape()); }
  static void TearDownTestSuite() { delete shape_; }
  static FileShape* shape_;
};
FileShape* ConfigSchema::shape_ = nullptr;

TEST_F(ConfigSchema, MessagesInIndexOrder) {
  std::vector<std::string> want(std::begin(kRecordOrder), std::end(kRecordOrder));
  ASSERT_EQ(want.size(), 493u);
  // The descriptor set holds the imports first; the config file's messages come last.
  ASSERT_GE(shape_->messages.size(), want.size());
  std::vector<std::string> got(shape_->messages.end() - want.size(), shape_->messages.end());
  EXPECT_EQ(got, want);
  // Fixed positions catch a change made to the schema and to kRecordOrder alike, which the
  // comparison above would accept.
  EXPECT_EQ(got[111], "File");
  EXPECT_EQ(got[101], "V2Workload");
  EXPECT_EQ(got[151], "PSPSettingSpec");
  EXPECT_EQ(got[479], "outputLabels");
  EXPECT_EQ(got[492], "ClusterWithUnmanagedSyncedNamespaces");
}

TEST_F(ConfigSchema, EnumerationsInIndexOrder) {
  // The last 46 entries are the config file's, with indexes 0 to 45.
  std::vector<std::string> enums(shape_->enums.end() - 46, shape_->enums.end());
  EXPECT_EQ(enums[0], "SnapshotRefType");
  EXPECT_EQ(enums[3], "SyncType");
  EXPECT_EQ(enums[12], "WorkloadType");
  EXPECT_EQ(enums[14], "ArtifactType");
  EXPECT_EQ(enums[19], "PSPPolicyType");
  EXPECT_EQ(enums[27], "DataProtectionRestoreType");
  EXPECT_EQ(enums[40], "MeshCertType");
  EXPECT_EQ(enums[44], "TagType");
  EXPECT_EQ(enums[45], "ChargebackClusterFilterType");
}

TEST_F(ConfigSchema, EnumerationValues) {
  size_t config_values = 0;
  for (const auto& v : shape_->enum_values) {
    // The dot ends the name, so an enumeration whose name merely begins with another's is not
    // counted for it.
    for (const auto& e : std::vector<std::string>(shape_->enums.end() - 46, shape_->enums.end()))
      if (v.rfind(e + ".", 0) == 0) ++config_values;
  }
  EXPECT_EQ(config_values, 174u);
  // The whole entry must match, so each check fixes a value's spelling and its number together.
  auto has = [&](const std::string& v) {
    return std::find(shape_->enum_values.begin(), shape_->enum_values.end(), v) !=
           shape_->enum_values.end();
  };
  EXPECT_TRUE(has("ArtifactType.TovikServiceMesh=10"));
  EXPECT_TRUE(has("ArtifactType.HelmChart=2"));
  EXPECT_TRUE(has("WorkloadType.Helm=1"));
  EXPECT_TRUE(has("SyncType.Managed=0"));
  EXPECT_TRUE(has("DriftReconcillationAction.DriftReconcillationActionDeny=2"));
  EXPECT_TRUE(has("SecretStoreWorkloadConditionType.SecretStoreWorkloadUnAssigned=4"));
  EXPECT_TRUE(has("ChargebackGroupType.summary=0"));
  EXPECT_TRUE(has("HealthStatus.UNKNOWN=0"));
  EXPECT_TRUE(has("CatalogConditionType.CatalogSync=0"));
  EXPECT_TRUE(has("ChargebackClusterFilterType.allClusters=2"));
}

TEST_F(ConfigSchema, FileHeader) {
  // Holds because the config file is the last in the set.
  EXPECT_EQ(shape_->package, "corvane.config.types.v2");
}

}  // namespace config_schema_test
}  // namespace tkctl::types::config
