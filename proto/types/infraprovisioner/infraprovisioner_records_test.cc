// The provisioner records against protoc and the bytes, texts and JSON the family fixes: a
// filled sample of every record agrees with protoc, the registered descriptor is protoc's,
// every record and enumeration is registered by its full name at its index in both registries,
// and the family's rules (parts held by value always written, zigzag and sign-extended
// numbers, merge-decoding, error texts, JSON keys always written or never, the enumerations'
// text, JSON and column forms, columns) hold on small tables of cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/record_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infraprovisioner/conditions.h"
#include "proto/types/infraprovisioner/enum_forms.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"

namespace tkctl::types::infraprovisioner {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace infraprovisioner_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;
constexpr auto Json = [](const auto& r) { return tu::RecordJson(r); };
constexpr auto Row = [](const auto& r) { return tu::ColumnRow(r); };

constexpr const char* kSchema = "types/infraprovisioner/infraprovisioner.proto";

// The 17 records in index order.
const record::MessageTable* const kRecords[] = {
    &InfraProvisioner::kTable,           &InfraProvisionerSpec::kTable,          &InfraProvisionerStatus::kTable,
    &InfraProvisionerList::kTable,       &InfraProvisionerConfig::kTable,        &TerraformConfig::kTable,
    &TerraformBackendConfig::kTable,     &InfraProvisionerRuntime::kTable,       &InfraProvisionerRuntimeSpec::kTable,
    &InfraProvisionerRuntimeStatus::kTable, &InfraProvisionerRuntimeList::kTable, &InfraProvisionerAction::kTable,
    &TerraformAction::kTable,            &InfraProvisionerRuntimeCondition::kTable, &KeyValue::kTable,
    &InfraProvisionerRuntimeResult::kTable, &PipelineMeta::kTable,
};

// The four enumerations in index order.
const record::EnumTable* const kEnums[] = {
    &InfraProvisionerType_table,
    &InfraProvisionerRuntimeConditionType_table,
    &TerraformActionType_table,
    &ValueType_table,
};

// The zero time as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";
// An empty metadata: its creation time and its request part, always written.
const std::string kEmptyMeta = std::string("0f 1a ") + kZeroTime + " 42 00";

TEST(ProvisionerRecords, EveryRecordAgreesWithProtoc) { tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4); }

TEST(ProvisionerRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*InfraProvisioner::kTable.file(), kSchema, "infraprovisioner.proto");
}

TEST(ProvisionerRecords, RegistrationIndexesAndNames) {
  ASSERT_EQ(std::size(kRecords), 17u);
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, reg), e) << e->full_name;
    const auto* file = record::FindFile("infraprovisioner.proto", reg);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->package, "corvane.infra.provisioner.types.v2");
  }
  for (int i = 0; i < 17; ++i) {
    ASSERT_EQ(kRecords[i]->path_len, 1);
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  }
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(kEnums[i]->path_len, 1);
    EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
    EXPECT_EQ(record::Describe(*kEnums[i]).gz, record::Describe(InfraProvisioner::kTable).gz);
  }
  EXPECT_EQ(EnumDescriptor(TerraformActionType{}).path[0], 2);
  EXPECT_EQ(KeyValue::XXX_MessageName(), "corvane.infra.provisioner.types.v2.KeyValue");
  EXPECT_EQ(InfraProvisionerRuntime::XXX_MessageName(), "corvane.infra.provisioner.types.v2.InfraProvisionerRuntime");
  EXPECT_STREQ(ValueType_table.full_name, "corvane.infra.provisioner.types.v2.ValueType");
  EXPECT_EQ(PipelineMeta{}.Descriptor().path[0], 16);
  EXPECT_EQ(KeyValue{}.Descriptor().path[0], 14);
  // Getters of an absent record give the zero value, a part held by value empty.
  record::Ptr<InfraProvisionerSpec> no_spec;
  EXPECT_EQ(no_spec->GetConfig(), InfraProvisionerConfig{});
  EXPECT_EQ(no_spec->GetType(), InfraProvisionerType::Terraform);
  record::Ptr<InfraProvisionerRuntimeSpec> no_run;
  EXPECT_FALSE(no_run->GetPipelineMeta());
  EXPECT_TRUE(no_run->GetAgentNames().empty());
  record::Ptr<InfraProvisionerRuntimeCondition> no_cond;
  EXPECT_TRUE(no_cond->GetLastUpdated().IsZero());
  record::Ptr<TerraformConfig> no_tf;
  EXPECT_FALSE(no_tf->GetBackendConfig());
}

// Bytes that the family fixes: parts held by value always written, zero scalars and absent
// optional records left out, sign-extended enumerations and int64, zigzag sint32/sint64, list
// entries written even when empty.
TEST(ProvisionerBinary, BytesTheFamilyFixes) {
  KeyValue a, a_secure;
  a.key = "a";
  a_secure = a;
  a_secure.type = ValueType::SecureText;
  InfraProvisionerRuntimeCondition epoch, retry_minus, retry_one, retry_min, type_minus;
  epoch.lastUpdated = record::Time::Unix(0);
  retry_minus.retryCount = -1;
  retry_one.retryCount = 1;
  retry_min.retryCount = INT32_MIN;
  type_minus.type = InfraProvisionerRuntimeConditionType{-1};
  PipelineMeta instance;
  instance.instanceID = -1;
  InfraProvisionerRuntimeResult pos;
  pos.stdoutPos = -1;
  InfraProvisionerRuntimeSpec agents;
  agents.agentNames = {"", "a"};
  InfraProvisionerAction empty_tf;
  empty_tf.terraform.emplace();
  TerraformConfig groups;
  groups.secretGroups = {"", ""};
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty key/value", tu::MarshalHex(KeyValue{}), ""},
      {"key a", tu::MarshalHex(a), "0a 01 61"},
      {"key a, secure", tu::MarshalHex(a_secure), "0a 01 61 18 01"},
      {"empty config", tu::MarshalHex(InfraProvisionerConfig{}), ""},
      {"empty spec", tu::MarshalHex(InfraProvisionerSpec{}), "2a 00"},
      {"empty status", tu::MarshalHex(InfraProvisionerStatus{}), ""},
      {"empty provisioner", tu::MarshalHex(InfraProvisioner{}), "0a 00 12 " + kEmptyMeta + " 1a 02 2a 00 22 00"},
      {"empty list", tu::MarshalHex(InfraProvisionerList{}), "0a 00 12 00"},
      {"empty runtime", tu::MarshalHex(InfraProvisionerRuntime{}),
       "0a 00 12 " + kEmptyMeta + " 1a 06 1a 00 22 00 52 00 22 00"},
      {"default condition", tu::MarshalHex(InfraProvisionerRuntimeCondition{}), std::string("1a ") + kZeroTime},
      {"condition at the epoch", tu::MarshalHex(epoch), "1a 00"},
      {"retry -1", tu::MarshalHex(retry_minus), std::string("1a ") + kZeroTime + " 28 01"},
      {"retry 1", tu::MarshalHex(retry_one), std::string("1a ") + kZeroTime + " 28 02"},
      {"retry min", tu::MarshalHex(retry_min), std::string("1a ") + kZeroTime + " 28 ff ff ff ff 0f"},
      {"type -1", tu::MarshalHex(type_minus), std::string("08 ff ff ff ff ff ff ff ff ff 01 1a ") + kZeroTime},
      {"instance -1", tu::MarshalHex(instance), "10 01"},
      {"stdout position -1", tu::MarshalHex(pos), "20 ff ff ff ff ff ff ff ff ff 01"},
      {"agent names", tu::MarshalHex(agents), "1a 00 22 00 52 00 5a 00 5a 01 61"},
      {"action without terraform", tu::MarshalHex(InfraProvisionerAction{}), ""},
      {"action with empty terraform", tu::MarshalHex(empty_tf), "0a 00"},
      {"empty secret groups", tu::MarshalHex(groups), "2a 00 2a 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // What the cases write decodes back to the same values.
  for (const auto* c : {&retry_minus, &retry_one, &retry_min, &type_minus, &epoch}) {
    InfraProvisionerRuntimeCondition back;
    ASSERT_TRUE(back.Unmarshal(*c->Marshal()));
    EXPECT_EQ(back, *c);
  }
  EXPECT_EQ(String(type_minus.type), "-1");
  InfraProvisionerRuntimeCondition def;
  ASSERT_TRUE(def.Unmarshal(Unhex(std::string("1a ") + kZeroTime)));
  EXPECT_TRUE(def.lastUpdated.IsZero());
  EXPECT_EQ(def.lastUpdated.offset, 0);
  InfraProvisionerRuntimeSpec names;
  ASSERT_TRUE(names.Unmarshal(Unhex("5a 00 5a 01 61")));
  EXPECT_EQ(names.agentNames, (std::vector<std::string>{"", "a"}));
  PipelineMeta meta;
  ASSERT_TRUE(meta.Unmarshal(Unhex("10 01")));
  EXPECT_EQ(meta.instanceID, -1);
  // A varint beyond 32 bits keeps its low 32 bits in an enumeration.
  KeyValue wide;
  ASSERT_TRUE(wide.Unmarshal(Unhex("18 81 80 80 80 10")));
  EXPECT_EQ(static_cast<int32_t>(wide.type), 1);
}

TEST(ProvisionerBinary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<KeyValue>("04"), "proto: KeyValue: wiretype end group for non-group"},
      {tu::UnmarshalError<KeyValue>("0c"), "proto: KeyValue: wiretype end group for non-group"},
      {tu::UnmarshalError<KeyValue>("02"), "proto: KeyValue: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<InfraProvisionerStatus>("00"), "proto: InfraProvisionerStatus: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<KeyValue>("1a 00"), "proto: wrong wireType = 2 for field Type"},
      {tu::UnmarshalError<InfraProvisioner>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<InfraProvisioner>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<InfraProvisioner>("18 00"), "proto: wrong wireType = 0 for field InfraProvisionerSpec"},
      {tu::UnmarshalError<InfraProvisioner>("20 00"), "proto: wrong wireType = 0 for field InfraProvisionerStatus"},
      {tu::UnmarshalError<InfraProvisionerSpec>("12 00 0a 00"), "proto: wrong wireType = 2 for field Type"},
      {tu::UnmarshalError<InfraProvisionerSpec>("28 00"), "proto: wrong wireType = 0 for field Config"},
      {tu::UnmarshalError<InfraProvisionerList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<TerraformConfig>("10 00"), "proto: wrong wireType = 0 for field InputVars"},
      {tu::UnmarshalError<TerraformConfig>("18 00"), "proto: wrong wireType = 0 for field TfvarsFile"},
      {tu::UnmarshalError<TerraformBackendConfig>("08 00"), "proto: wrong wireType = 0 for field KeyValues"},
      {tu::UnmarshalError<InfraProvisionerRuntime>("18 00"), "proto: wrong wireType = 0 for field InfraProvisionerRuntimeSpec"},
      {tu::UnmarshalError<InfraProvisionerRuntimeSpec>("08 00"), "proto: wrong wireType = 0 for field InfraProvisionerID"},
      {tu::UnmarshalError<InfraProvisionerRuntimeSpec>("28 00"), "proto: wrong wireType = 0 for field UseWorkingDirFromRuntime"},
      {tu::UnmarshalError<InfraProvisionerRuntimeSpec>("32 00"), "proto: wrong wireType = 2 for field PersistWorkingDir"},
      {tu::UnmarshalError<InfraProvisionerRuntimeSpec>("50 00"), "proto: wrong wireType = 0 for field ConfigPostMerge"},
      {tu::UnmarshalError<InfraProvisionerRuntimeStatus>("18 00"), "proto: wrong wireType = 0 for field AssignedAgentID"},
      {tu::UnmarshalError<InfraProvisionerRuntimeStatus>("28 00"), "proto: wrong wireType = 0 for field CurrentJobID"},
      {tu::UnmarshalError<InfraProvisionerRuntimeCondition>("18 00"), "proto: wrong wireType = 0 for field LastUpdated"},
      {tu::UnmarshalError<InfraProvisionerRuntimeCondition>("2a 00"), "proto: wrong wireType = 2 for field RetryCount"},
      {tu::UnmarshalError<InfraProvisionerRuntimeResult>("1a 00 20 01 22 00"), "proto: wrong wireType = 2 for field StdoutPos"},
      {tu::UnmarshalError<InfraProvisionerRuntimeResult>("18 00"), "proto: wrong wireType = 0 for field OutputJSONBytes"},
      {tu::UnmarshalError<PipelineMeta>("12 00"), "proto: wrong wireType = 2 for field InstanceID"},
      {tu::UnmarshalError<InfraProvisionerRuntimeCondition>("04"),
       "proto: InfraProvisionerRuntimeCondition: wiretype end group for non-group"},
      // Undeclared fields: wire types 6 and 7, a 64-bit value cut short, a length past the end.
      {tu::UnmarshalError<KeyValue>("26"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<KeyValue>("27"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<KeyValue>("21 01 02 03"), "unexpected EOF"},
      {tu::UnmarshalError<KeyValue>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<KeyValue>("0a"), "unexpected EOF"},
      {tu::UnmarshalError<KeyValue>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<KeyValue>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      // A nested decoder's error passes through unchanged.
      {tu::UnmarshalError<InfraProvisionerList>("1a 02 08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<InfraProvisionerRuntime>("1a 02 1a 01"), "unexpected EOF"},
      // Points in time out of the Timestamp range.
      {tu::UnmarshalError<InfraProvisionerRuntimeCondition>("1a 07 08 80 83 d1 ff af 07"),
       "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // A condition dated in the year 10000 cannot be written: Marshal gives no bytes, and so does
  // every record around it.
  InfraProvisionerRuntime late;
  late.status.conditions.emplace_back().lastUpdated = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
}

TEST(ProvisionerBinary, UnknownFieldsRepeatsAndMerges) {
  // Field 9 of every skippable wire type, and groups (nested, closed by any end key), are dropped.
  for (const char* unknown : {"48 05", "49 01 02 03 04 05 06 07 08", "4a 01 ff", "4d 01 02 03 04", "4b 08 01 34",
                              "4b 53 08 01 54 4c", "4b 4c"}) {
    KeyValue kv;
    ASSERT_TRUE(kv.Unmarshal(Unhex(std::string("0a 01 6b ") + unknown + " 12 01 76"))) << unknown;
    EXPECT_EQ(tu::MarshalHex(kv), "0a 01 6b 12 01 76") << unknown;
  }
  InfraProvisionerStatus status;
  ASSERT_TRUE(status.Unmarshal(Unhex("08 01 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(status), "");

  // Two terraform fields merge: a text of the second replaces the first's, lists append.
  InfraProvisionerConfig config;
  ASSERT_TRUE(config.Unmarshal(Unhex("0a 08 0a 01 31 12 03 0a 01 61 0a 07 0a 01 32 12 02 0a 00")));
  ASSERT_TRUE(config.terraform);
  EXPECT_EQ(config.terraform->version, "2");
  ASSERT_EQ(config.terraform->inputVars.size(), 2u);
  EXPECT_EQ(config.terraform->inputVars[0].key, "a");
  // Decoding into a record that holds list entries appends to them.
  ASSERT_TRUE(config.Unmarshal(Unhex("0a 02 2a 00")));
  EXPECT_EQ(config.terraform->version, "2");
  EXPECT_EQ(config.terraform->secretGroups.size(), 1u);
  EXPECT_EQ(config.terraform->inputVars.size(), 2u);

  // Two actionConfig entries: an apply, then destroy alone, give one terraform with both.
  InfraProvisionerRuntimeSpec spec;
  ASSERT_TRUE(spec.Unmarshal(Unhex("1a 04 0a 02 08 01 1a 04 0a 02 20 01")));
  ASSERT_TRUE(spec.actionConfig.terraform);
  EXPECT_EQ(spec.actionConfig.terraform->type, TerraformActionType::TerraformActionApply);
  EXPECT_TRUE(spec.actionConfig.terraform->destroy);

  // Each lastUpdated entry replaces the whole point in time: seconds, then nanoseconds only.
  InfraProvisionerRuntimeCondition c;
  ASSERT_TRUE(c.Unmarshal(Unhex("1a 02 08 05 1a 02 10 07")));
  EXPECT_EQ(c.lastUpdated, record::Time::Unix(0, 7));
  // Fields absent from the input keep their values.
  c.reason = "kept";
  ASSERT_TRUE(c.Unmarshal(Unhex("10 03")));
  EXPECT_EQ(c.reason, "kept");
  EXPECT_EQ(c.status, common::TovikConditionStatus::Success);
  // A failure keeps what was decoded before it.
  KeyValue partial;
  EXPECT_FALSE(partial.Unmarshal(Unhex("0a 01 6b 18 01 26")));
  EXPECT_EQ(partial.key, "k");
  EXPECT_EQ(partial.type, ValueType::SecureText);
}

TEST(ProvisionerJson, WritingRules) {
  InfraProvisionerSpec terraform;
  terraform.gitRepository = "repo";
  KeyValue secure;
  secure.key = "k";
  secure.value = "v";
  secure.type = ValueType::SecureText;
  TerraformConfig filled;
  filled.inputVars.emplace_back();
  filled.secretGroups = {"g"};
  filled.backendConfig.emplace();
  InfraProvisionerAction empty_tf;
  empty_tf.terraform.emplace();
  InfraProvisionerRuntimeSpec hidden_id;
  hidden_id.infraProvisionerID = "id";
  hidden_id.pipelineMeta.emplace().instanceID = 3;
  InfraProvisionerRuntimeStatus snapshot;
  snapshot.snapshot = "snap";
  snapshot.assignedAgentID = "ag";
  InfraProvisionerRuntimeResult result;
  result.stdout_ = "out";
  result.outputJSONBytes = "{}";
  result.stdoutPos = 5;
  KeyValue unnamed;
  unnamed.type = ValueType{7};
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"terraform spec", Json(terraform), R"({"type":"Terraform","gitRepository":"repo","config":{}})"},
      {"empty key/value", Json(KeyValue{}), R"({"key":"","type":"PlainText"})"},
      {"secure key/value", Json(secure), R"({"key":"k","value":"v","type":"SecureText"})"},
      {"unnamed value type", Json(unnamed), R"({"key":"","type":"7"})"},
      {"empty terraform config", Json(TerraformConfig{}), R"({"inputVars":null,"envVars":null})"},
      {"filled terraform config", Json(filled),
       R"({"inputVars":[{"key":"","type":"PlainText"}],"envVars":null,"secretGroups":["g"],"backendConfig":{"keyValues":null}})"},
      {"empty status", Json(InfraProvisionerStatus{}), "{}"},
      {"empty list", Json(InfraProvisionerList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"action without terraform", Json(InfraProvisionerAction{}), "{}"},
      {"action with empty terraform", Json(empty_tf), R"({"terraform":{"type":"TerraformActionPlan"}})"},
      {"default condition", Json(InfraProvisionerRuntimeCondition{}),
       R"({"type":"InfraProvisionerRuntimeUpdateSnapshotArtifact","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"})"},
      {"spec id never written", Json(hidden_id), R"({"actionConfig":{},"config":{},"configPostMerge":{},"pipelineMeta":{"instanceID":3}})"},
      {"status snapshot never written", Json(snapshot), R"({"assignedAgentID":"ag"})"},
      {"result never written", Json(result), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  // The provisioner: the type header's keys at the top, metadata, spec and status nested.
  InfraProvisioner p;
  p.typeMeta.apiVersion = "infra.k8smgmt.io/v3";
  p.metadata.name = "tf";
  std::string json = Json(p);
  EXPECT_EQ(tu::JsonKeys(json), (std::vector<std::string>{"apiVersion", "metadata", "spec", "status"})) << json;
  EXPECT_NE(json.find(R"("spec":{"type":"Terraform","config":{}},"status":{}})"), std::string::npos) << json;

  // What JSON leaves out still travels in the binary form.
  InfraProvisionerRuntime run;
  run.spec = hidden_id;
  run.status = snapshot;
  std::string run_json = Json(run);
  EXPECT_EQ(run_json.find("infraProvisionerID"), std::string::npos) << run_json;
  EXPECT_EQ(run_json.find("snapshot"), std::string::npos) << run_json;
  InfraProvisionerRuntime back;
  ASSERT_TRUE(back.Unmarshal(*run.Marshal()));
  EXPECT_EQ(back.spec.infraProvisionerID, "id");
  EXPECT_EQ(back.status.snapshot, "snap");
  InfraProvisionerRuntimeResult result_back;
  ASSERT_TRUE(result_back.Unmarshal(*result.Marshal()));
  EXPECT_EQ(result_back, result);
}

TEST(ProvisionerJson, ReadingRules) {
  // Enumerations: the bytes between the first and the last, looked up exactly; anything else 0.
  struct Case {
    const char* json;
    int32_t want;
  } cases[] = {
      {R"({"type":"SecureText"})", 1},
      {R"({"type":"securetext"})", 0},
      {R"({"type":"\u0053ecureText"})", 0},
      {R"({"type":null})", 0},
      {R"({"type":""})", 0},
      {R"({"type":12})", 0},
  };
  for (const auto& c : cases) {
    KeyValue kv;
    kv.type = ValueType::SecureText;
    ASSERT_TRUE(kv.UnmarshalJSON(c.json)) << c.json;
    EXPECT_EQ(static_cast<int32_t>(kv.type), c.want) << c.json;
  }
  // A name-less number written and read back comes back as 0.
  KeyValue unnamed;
  unnamed.type = ValueType{7};
  KeyValue read_back;
  ASSERT_TRUE(read_back.UnmarshalJSON(Json(unnamed)));
  EXPECT_EQ(read_back.type, ValueType::PlainText);

  // Unknown keys are ignored; keys never written are not read either.
  InfraProvisionerRuntimeSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(
      R"({"infraProvisionerID":"x","nope":1,"infraProvisionerName":"n","actionConfig":{"terraform":{"type":"TerraformActionDestroy","targets":["a",""]}}})"));
  EXPECT_EQ(spec.infraProvisionerID, "");
  EXPECT_EQ(spec.infraProvisionerName, "n");
  ASSERT_TRUE(spec.actionConfig.terraform);
  EXPECT_EQ(spec.actionConfig.terraform->type, TerraformActionType::TerraformActionDestroy);
  EXPECT_EQ(spec.actionConfig.terraform->targets, (std::vector<std::string>{"a", ""}));
  InfraProvisionerRuntimeCondition cond;
  ASSERT_TRUE(cond.UnmarshalJSON(
      R"({"type":"InfraProvisionerRuntimeAbort","status":"Retry","lastUpdated":"2024-05-06T07:08:09.5+02:00","retryCount":-2})"));
  EXPECT_EQ(cond.type, ConditionType::InfraProvisionerRuntimeAbort);
  EXPECT_EQ(cond.status, ConditionStatus::Retry);
  EXPECT_EQ(cond.retryCount, -2);
  EXPECT_EQ(Json(cond),
            R"({"type":"InfraProvisionerRuntimeAbort","status":"Retry","lastUpdated":"2024-05-06T07:08:09.5+02:00","retryCount":-2})");
  // A list read twice, under a repeated key or into a filled record, holds the last one read.
  TerraformConfig twice;
  ASSERT_TRUE(twice.UnmarshalJSON(R"({"inputVars":[{"key":"a"}],"inputVars":[{"key":"b"}],"secretGroups":["x"]})"));
  ASSERT_TRUE(twice.UnmarshalJSON(R"({"secretGroups":["y"]})"));
  ASSERT_EQ(twice.inputVars.size(), 1u);
  EXPECT_EQ(twice.inputVars[0].key, "b");
  EXPECT_EQ(twice.secretGroups, (std::vector<std::string>{"y"}));
  // An empty list read from JSON is present and written back as one.
  TerraformBackendConfig backend;
  ASSERT_TRUE(backend.UnmarshalJSON(R"({"keyValues":[]})"));
  EXPECT_EQ(Json(backend), R"({"keyValues":[]})");
}

// The text, JSON and column forms of the enumerations, over all seven tables alike.
TEST(ProvisionerEnums, TextJsonAndColumnForms) {
  EXPECT_EQ(String(ValueType{7}), "7");
  EXPECT_EQ(String(ValueType{-3}), "-3");
  EXPECT_EQ(String(ValueType::SecureText), "SecureText");
  EXPECT_EQ(MarshalJSON(ValueType{7}), "\"7\"");
  EXPECT_EQ(MarshalJSON(TerraformActionType::TerraformActionApply), "\"TerraformActionApply\"");
  EXPECT_EQ(Value(ValueType{7}), "");
  EXPECT_EQ(Value(InfraProvisionerType::Terraform), "Terraform");
  EXPECT_EQ(Value(SubscriptionExpressionKeyOperator::NotEquals), "NotEquals");

  struct Case {
    const char* input;
    int32_t json_want;
    int32_t scan_want;
  } cases[] = {
      {"\"SecureText\"", 1, 0},
      {"SecureText", 0, 1},
      {"\"securetext\"", 0, 0},
      {"\"\\u0053ecureText\"", 0, 0},
      {"null", 0, 0},
      {"\"\"", 0, 0},
      {"12", 0, 0},
      {"", 1, 0},  // JSON: no input leaves the value as it was
      {"xSecureTexty", 1, 0},  // JSON: the first and last bytes are dropped unseen
  };
  for (const auto& c : cases) {
    ValueType from_json = ValueType::SecureText, from_column = ValueType::SecureText;
    UnmarshalJSON(&from_json, c.input);
    Scan(&from_column, c.input);
    EXPECT_EQ(static_cast<int32_t>(from_json), c.json_want) << c.input;
    EXPECT_EQ(static_cast<int32_t>(from_column), c.scan_want) << c.input;
  }
  // The name table and the value table hold exactly the declared pairs.
  EXPECT_EQ(record::EnumName(InfraProvisionerRuntimeConditionType_table, 8), nullptr);
  EXPECT_EQ(record::EnumNumber(TerraformActionType_table, "TerraformActionDestroy"), 2);
  EXPECT_EQ(record::EnumNumber(TerraformActionType_table, "terraformActionDestroy"), std::nullopt);
  IsEnum(ValueType{});
}

TEST(ProvisionerColumns, StoredRows) {
  InfraProvisioner p;
  p.metadata.name = "tf";
  p.spec.gitRepository = "repo";
  auto row = Row(p);
  EXPECT_EQ(row["type"], "Terraform");  // use_zero: never NULL
  EXPECT_EQ(row["git_repository"], "repo");
  EXPECT_EQ(row["git_revision"], std::nullopt);
  EXPECT_EQ(row["config"], "{}");
  EXPECT_EQ(row["name"], "tf");
  EXPECT_EQ(row.count("apiVersion") + row.count("status") + row.count("kind"), 0u);

  InfraProvisionerRuntime run;
  run.spec.useWorkingDirFromRuntime = "prev";
  run.spec.pipelineMeta.emplace().stageName = "s";
  run.status.snapshot = "bytes";
  run.status.conditions.emplace_back().reason = "r";
  auto run_row = Row(run);
  EXPECT_EQ(run_row["use_working_dir_from"], "prev");
  EXPECT_EQ(run_row["agent_names"], "[]");  // use_zero: an empty list is stored as such
  EXPECT_EQ(run_row["config_pm"], "{}");
  EXPECT_EQ(run_row["action_config"], "{}");
  EXPECT_EQ(run_row["pipeline_meta"], R"({"stageName":"s"})");
  EXPECT_EQ(run_row["snapshot"], "bytes");
  EXPECT_EQ(run_row["conditions"],
            R"([{"type":"InfraProvisionerRuntimeUpdateSnapshotArtifact","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z","reason":"r"}])");
  EXPECT_EQ(run_row["working_dir"], std::nullopt);
  EXPECT_EQ(run_row.count("use_working_dir_from_runtime"), 0u);

  InfraProvisionerRuntimeResult result;
  result.execLog = "log";
  result.execLogPos = 9;
  auto result_row = Row(result);
  EXPECT_EQ(result_row["exec_log"], "log");
  EXPECT_EQ(result_row["exec_log_pos"], "9");
  EXPECT_EQ(result_row["stdout"], std::nullopt);
}

// A secret value stays in the binary and JSON forms but not in the text form.
TEST(ProvisionerForms, SecretValueMaskedInText) {
  TerraformConfig tf;
  KeyValue& kv = tf.envVars.emplace_back();
  kv.key = "TF_TOKEN";
  kv.value = "s3cr3t-token";
  kv.type = ValueType::SecureText;
  std::string text = tf.String();
  EXPECT_EQ(text.find("s3cr3t-token"), std::string::npos) << text;
  EXPECT_NE(text.find("TF_TOKEN"), std::string::npos) << text;
  EXPECT_EQ(kv.String(), R"(key:"TF_TOKEN" value:"*****" type:SecureText )");
  EXPECT_NE(Json(tf).find("s3cr3t-token"), std::string::npos);
  TerraformConfig back;
  ASSERT_TRUE(back.Unmarshal(*tf.Marshal()));
  EXPECT_EQ(back.envVars[0].value, "s3cr3t-token");
}

}  // namespace infraprovisioner_records_test
}  // namespace tkctl::types::infraprovisioner
