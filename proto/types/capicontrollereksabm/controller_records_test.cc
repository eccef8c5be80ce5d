// The bare-metal controller's debug records against protoc and the bytes they fix: the record
// agrees with protoc, the registered descriptor is protoc's, the record and the three
// enumerations are registered by their full names (name table only), and the codec's rules
// (texts in field order, last occurrence wins, skipped fields and groups, error texts) hold.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/capicontrollereksabm/controller.rec.h"

namespace tkctl::types::capicontrollereksabm {
namespace controller_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/capicontrollereksabm/controller.proto";

const record::MessageTable* const kRecords[] = {&ConditionDebugAction::kTable};

TEST(ControllerRecords, AgreesWithProtocAndIsRegistered) {
  tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 2);
  tu::ExpectRegisteredDescriptorIsProtocs(*ConditionDebugAction::kTable.file(), kSchema, "controller.proto");
  const auto* file = record::FindFile("controller.proto", record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "corvane.eksacontroller.types.v2");
  EXPECT_EQ(record::FindFile("controller.proto", record::Registry::kDescriptor), nullptr);
  EXPECT_EQ(record::FindMessage("corvane.eksacontroller.types.v2.ConditionDebugAction"), &ConditionDebugAction::kTable);
  EXPECT_EQ(ConditionDebugAction{}.Descriptor().path[0], 0);
  int index = 0;
  for (const auto* e : {&DebugActionStatus_table, &DebugActions_table, &DebugContext_table}) {
    EXPECT_EQ(record::FindEnum(e->full_name), e) << e->full_name;
    EXPECT_EQ(record::FindEnum(e->full_name, record::Registry::kDescriptor), nullptr) << e->full_name;
    EXPECT_EQ(e->path[0], index++) << e->full_name;
  }
  record::Ptr<ConditionDebugAction> none;
  EXPECT_EQ(none->GetAction(), "");
  EXPECT_EQ(none->GetMessage(), "");
}

// The names peers look up, letter for letter, and nothing beyond them.
TEST(ControllerRecords, EnumerationNames) {
  EXPECT_EQ(String(DebugActions{0}), "EksctlAnyWhereVersion");
  EXPECT_EQ(String(DebugActions{1}), "EksctlBinaryDownloadedtInFolder");
  EXPECT_EQ(String(DebugActions{9}), "OperatorResorcesStatus");
  EXPECT_EQ(String(DebugActions{15}), "EksctlUpgradeClusterCmdLogs");
  EXPECT_EQ(record::EnumName(DebugActions_table, 16), nullptr);
  EXPECT_EQ(record::EnumNumber(DebugActions_table, "OperatorResourcesStatus"), std::nullopt);
  EXPECT_EQ(record::EnumNumber(DebugActions_table, "OperatorResorcesStatus"), 9);
  EXPECT_EQ(DebugActions_table.value_count, 16);
  EXPECT_EQ(String(DebugActionStatus{0}), "Failed");
  EXPECT_EQ(String(DebugActionStatus{2}), "Success");
  EXPECT_EQ(String(DebugContext{4}), "Clusterfolder");
  EXPECT_EQ(record::EnumNumber(DebugContext_table, "ClusterFolder"), std::nullopt);
  EXPECT_EQ(DebugContext_table.value_count, 5);
}

TEST(ControllerBinary, BytesAndDecoding) {
  EXPECT_EQ(ConditionDebugAction{}.Size(), 0u);
  EXPECT_EQ(tu::MarshalHex(ConditionDebugAction{}), "");
  ConditionDebugAction ok;
  ok.message = "x";
  ok.action = "ok";
  EXPECT_EQ(tu::MarshalHex(ok), "0a 02 6f 6b 22 01 78");
  EXPECT_EQ(ok.Size(), 7u);

  ConditionDebugAction r;
  ASSERT_TRUE(r.Unmarshal(""));
  EXPECT_EQ(r, ConditionDebugAction{});
  ASSERT_TRUE(r.Unmarshal(Unhex("0a 02 6f 6b")));
  EXPECT_EQ(r.action, "ok");
  ASSERT_TRUE(r.Unmarshal(Unhex("0a 00 1a 01 73")));
  EXPECT_EQ(r.action, "");
  EXPECT_EQ(r.status, "s");
  // Field 5 and a group of field 5 closed by an end key of field 6 are skipped whole.
  for (const char* skipped : {"28 01", "2b 08 01 34"}) {
    ConditionDebugAction s;
    ASSERT_TRUE(s.Unmarshal(Unhex(skipped))) << skipped;
    EXPECT_EQ(tu::MarshalHex(s), "") << skipped;
  }
  // Texts are held as received, not checked as UTF-8.
  ConditionDebugAction raw;
  ASSERT_TRUE(raw.Unmarshal(Unhex("12 02 ff fe")));
  EXPECT_EQ(raw.output, "\xff\xfe");
  EXPECT_EQ(tu::MarshalHex(raw), "12 02 ff fe");

  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<ConditionDebugAction>("08 01"), "proto: wrong wireType = 0 for field Action"},
      {tu::UnmarshalError<ConditionDebugAction>("15 01 02 03 04"), "proto: wrong wireType = 5 for field Output"},
      {tu::UnmarshalError<ConditionDebugAction>("19 01 02 03 04 05 06 07 08"), "proto: wrong wireType = 1 for field Status"},
      {tu::UnmarshalError<ConditionDebugAction>("20 00"), "proto: wrong wireType = 0 for field Message"},
      {tu::UnmarshalError<ConditionDebugAction>("0c"), "proto: ConditionDebugAction: wiretype end group for non-group"},
      {tu::UnmarshalError<ConditionDebugAction>("04"), "proto: ConditionDebugAction: wiretype end group for non-group"},
      {tu::UnmarshalError<ConditionDebugAction>("02 00"), "proto: ConditionDebugAction: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<ConditionDebugAction>("2e"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<ConditionDebugAction>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<ConditionDebugAction>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<ConditionDebugAction>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<ConditionDebugAction>("0a ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Groups nested deeper than any record are measured without recursion: closed, they are
  // skipped; left open, the input ends inside them.
  std::string deep(100000, '\x2b'), closed = deep + std::string(100000, '\x2c');
  ConditionDebugAction nested;
  EXPECT_TRUE(nested.Unmarshal(closed));
  EXPECT_EQ(tu::MarshalHex(nested), "");
  auto open = nested.Unmarshal(deep);
  ASSERT_FALSE(open);
  EXPECT_EQ(open.error().Text(), "unexpected EOF");
  // A failure keeps the fields decoded before it.
  ConditionDebugAction partial;
  EXPECT_FALSE(partial.Unmarshal(Unhex("22 01 6d 2e")));
  EXPECT_EQ(partial.message, "m");
}

TEST(ControllerJson, EmptyTextsLeftOut) {
  auto empty = ConditionDebugAction{}.MarshalJSON();
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "{}");
  ConditionDebugAction a;
  a.action = "MachineStatus";
  a.status = "Success";
  EXPECT_EQ(*a.MarshalJSON(), R"({"action":"MachineStatus","status":"Success"})");
  ConditionDebugAction back;
  ASSERT_TRUE(back.UnmarshalJSON(R"({"status":"Failed","output":"o","other":1})"));
  EXPECT_EQ(back.status, "Failed");
  EXPECT_EQ(back.output, "o");
}

}  // namespace controller_records_test
}  // namespace tkctl::types::capicontrollereksabm
