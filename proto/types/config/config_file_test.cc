// The whole of config.proto: the descriptor that the records register equals, record for
// record, what the protocol-buffers compiler makes of the schema file, and no declared record
// is left without fields unless it is one whose status or parameters have none by design.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_record_order.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_file_test {

// Records that have no fields by design: statuses and parameters whose presence alone says
// something. They stay empty for good.
const std::set<std::string> kEmptyByDesign = {
    "CanaryPlanSpec", "BlueGreenPlanSpec", "PSPStatus", "BlueprintSnapshotStatus", "PlacementStatus",
    "DataProtectionPolicyStatus", "AgentVersionStatus", "ContainerRegistryStatus",
    "IntegrationEndpointStatus", "CatalogSettingStatus", "VaultSecretParameters", "ChargebackShareStatus",
};

constexpr const char* kPackage = "corvane.config.types.v2.";

TEST(ConfigFile, EveryDeclaredRecordHasFieldsUnlessEmptyByDesign) {
  size_t records = 0;
  for (const char* name : kRecordOrder) {
    SCOPED_TRACE(name);
    const auto* t = record::FindMessage(kPackage + std::string(name));
    ASSERT_NE(t, nullptr);
    ++records;
    if (kEmptyByDesign.count(name)) {
      EXPECT_EQ(t->field_count, 0) << "declared empty by design, but has fields";
    } else {
      EXPECT_GT(t->field_count, 0) << "declared by name only";
    }
  }
  EXPECT_EQ(records, 493u);
}

// The top-level fields of a descriptor: 1 name, 3 dependency, 4 message_type, 5 enum_type.
using Field = record::testutil::TopField;
using record::testutil::SplitTopFields;

std::vector<std::string_view> Values(const std::vector<Field>& fields, uint32_t number) {
  std::vector<std::string_view> out;
  for (const auto& f : fields)
    if (f.number == number) out.push_back(f.value);
  return out;
}

// The name of a message or enumeration descriptor (its field 1).
std::string NameOf(std::string_view descriptor) {
  auto names = Values(SplitTopFields(descriptor), 1);
  return names.empty() ? "" : std::string(names[0]);
}

// protoc's text form of a descriptor, shown when ours differs.
std::string TextOf(const char* type, std::string_view bytes) {
  return record::testutil::RunProtocDecode("google/protobuf/descriptor.proto", type, bytes).out;
}

// The registered descriptor names the file and its imports by their registered names; apart
// from those it is protoc's, record for record and enumeration for enumeration.
TEST(ConfigFile, RegisteredDescriptorIsProtocs) {
  auto raw = record::Gunzip(record::Describe(File::kTable).gz);
  ASSERT_TRUE(raw.has_value()) << raw.error().Text();
  auto ours = SplitTopFields(*raw);

  auto args = record::testutil::ProtocArgs();
  args.insert(args.end(), {"--descriptor_set_out=/dev/stdout", "types/config/config.proto"});
  auto set = record::testutil::RunProcess(args, "");
  ASSERT_EQ(set.exit_code, 0) << set.err;
  auto files = Values(SplitTopFields(set.out), 1);
  ASSERT_EQ(files.size(), 1u);
  auto theirs = SplitTopFields(files[0]);

  auto our_messages = Values(ours, 4), their_messages = Values(theirs, 4);
  ASSERT_EQ(our_messages.size(), their_messages.size());
  EXPECT_EQ(our_messages.size(), 493u);
  for (size_t i = 0; i < their_messages.size(); ++i) {
    SCOPED_TRACE(NameOf(their_messages[i]));
    if (our_messages[i] != their_messages[i])
      ADD_FAILURE() << "protoc:\n" << TextOf("google.protobuf.DescriptorProto", their_messages[i])
                    << "\nregistered:\n" << TextOf("google.protobuf.DescriptorProto", our_messages[i]);
  }
  auto our_enums = Values(ours, 5), their_enums = Values(theirs, 5);
  ASSERT_EQ(our_enums.size(), their_enums.size());
  for (size_t i = 0; i < their_enums.size(); ++i) {
    SCOPED_TRACE(NameOf(their_enums[i]));
    EXPECT_TRUE(our_enums[i] == their_enums[i]);
  }
  // The rest of the file in order, its name and imports renamed as registered.
  EXPECT_EQ(Values(ours, 1), std::vector<std::string_view>{"config.proto"});
  EXPECT_EQ(Values(ours, 3).size(), Values(theirs, 3).size());
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t i = 0; i < theirs.size(); ++i) {
    EXPECT_EQ(ours[i].number, theirs[i].number) << i;
    if (theirs[i].number != 1 && theirs[i].number != 3) {
      EXPECT_TRUE(ours[i].value == theirs[i].value) << i;
    }
  }
}

}  // namespace config_file_test
}  // namespace tkctl::types::config
