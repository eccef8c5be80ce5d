// The pipeline records against protoc and the bytes, texts and JSON the family fixes: a filled
// sample of every record agrees with protoc, the registered descriptor is protoc's, every record
// and enumeration is registered by its full name at its index, and the family's rules (always
// written parts, merge-decoding, error texts, JSON omission, enumeration text forms, columns,
// secrets kept out of the text form and log lines) hold on small tables of cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/services/common/ids.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/types/pipeline/pipeline.rec.h"

namespace tkctl::types::pipeline {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace pipeline_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/pipeline/pipeline.proto";

// The 68 records in index order.
const record::MessageTable* const kRecords[] = {
    &Trigger::kTable, &TriggerSpec::kTable, &RepositoryConfig::kTable, &GitRepositoryConfig::kTable,
    &HelmRepositoryConfig::kTable, &TriggerConfig::kTable, &WebhookTriggerConfig::kTable,
    &PeriodicTriggerConfig::kTable, &PipelineTriggerConfig::kTable, &PeriodicSCMTriggerConfig::kTable,
    &InternalTriggerConfig::kTable, &WebhookTriggerExtra::kTable, &TriggerStatusExtra::kTable,
    &TriggerStatus::kTable, &TriggerList::kTable,
    &TriggerEvent::kTable, &ArtifactMeta::kTable, &TriggerEventList::kTable, &PipelineTriggerEvent::kTable,
    &PipelineTriggerEventList::kTable, &MinTriggerEvent::kTable,
    &Pipeline::kTable, &PipelineExtra::kTable, &ProjectPipeline::kTable, &PipelineSpec::kTable,
    &PipelineStageSpec::kTable,
    &StageConfig::kTable, &InfraProvisionerStageConfig::kTable, &ApprovalStageConfig::kTable,
    &Approver::kTable, &DeployWorkloadStageConfig::kTable, &RepositoryPath::kTable,
    &OverrideTemplate::kTable, &DeployWorkloadTemplateStageConfig::kTable,
    &PipelineStageEdge::kTable, &PipelineStatus::kTable, &AuthMeta::kTable, &PipelineList::kTable,
    &StageCondition::kTable, &StagePreConditionConfig::kTable, &StagePreCondition::kTable,
    &PipelineStageStatus::kTable, &PipelineInstanceCondition::kTable, &PipelineInstance::kTable,
    &InstanceUserMeta::kTable, &PipelineInstanceList::kTable,
    &ApprovalAuthMeta::kTable, &Approval::kTable, &ApprovalSpec::kTable, &ApprovalStatus::kTable,
    &ApprovalList::kTable, &ApprovalSummaryView::kTable, &ApprovalSummaryViewList::kTable,
    &PipelineSummaryViewList::kTable, &PipelineSummaryView::kTable, &PipelineCount::kTable,
    &VariableSpec::kTable, &InlineVariableSpec::kTable, &Variable::kTable, &VariableList::kTable,
    &SystemSyncRepoConfig::kTable, &SystemSyncConfig::kTable, &SystemSyncView::kTable,
    &SystemSyncViewList::kTable, &SecretGroup::kTable, &SecretGroupSpec::kTable, &Secret::kTable,
    &SecretGroupList::kTable,
};

// The 13 enumerations in index order.
const record::EnumTable* const kEnums[] = {
    &TriggerType_table, &WebhookTriggerConfigType_table, &ShareMode_table, &PipelineStageType_table,
    &OverrideTemplateType_table, &OverrideTemplateSource_table, &StageOnFailure_table,
    &PipelineStatusType_table, &StagePreConditionType_table, &ApprovalStatusType_table,
    &ApprovalType_table, &VariableType_table, &VariableScope_table,
};

// The zero time as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

std::map<std::string, std::optional<std::string>> Row(const record::MessageTable& t, const void* r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(t, r);
  EXPECT_TRUE(cols.has_value());
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

TEST(PipelineRecords, EveryRecordAgreesWithProtoc) { tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4); }

TEST(PipelineRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*Trigger::kTable.file(), kSchema, "pipeline.proto");
}

TEST(PipelineRecords, RegistrationIndexesAndNames) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, reg), e) << e->full_name;
    const auto* file = record::FindFile("pipeline.proto", reg);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->package, "corvane.pipeline.types.v2");
  }
  ASSERT_EQ(std::size(kRecords), 68u);
  for (int i = 0; i < 68; ++i) {
    ASSERT_EQ(kRecords[i]->path_len, 1);
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
  }
  for (int i = 0; i < 13; ++i) {
    ASSERT_EQ(kEnums[i]->path_len, 1);
    EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
  }
  EXPECT_STREQ(kEnums[0]->full_name, "corvane.pipeline.types.v2.TriggerType");
  EXPECT_EQ(Approval{}.Descriptor().path[0], 47);
  EXPECT_EQ(Approval::XXX_MessageName(), "corvane.pipeline.types.v2.Approval");
  // Getters of an absent record give the zero value; stored kinds answer their parts' getters.
  record::Ptr<TriggerSpec> none;
  EXPECT_EQ(none->GetTriggerType(), TriggerType::TriggerTypeNotSet);
  EXPECT_EQ(none->GetTriggerConfig(), TriggerConfig{});
  record::Ptr<PipelineStageStatus> no_stage;
  EXPECT_FALSE(no_stage->GetStartedAt());
  EXPECT_EQ(no_stage->GetCondition(), StageCondition{});
}

// Bytes that the family fixes: parts and records held by value always written, optional
// records written when present, zero scalars left out, plain and zigzag integers.
TEST(PipelineBinary, BytesTheFamilyFixes) {
  TriggerConfig only_pipeline;
  only_pipeline.pipeline.emplace();
  TriggerConfig zero_webhook;
  zero_webhook.webhook.emplace();
  TriggerConfig github;
  github.webhook.emplace().configType = WebhookTriggerConfigType::Github;
  PeriodicTriggerConfig p300, pneg;
  p300.periodicity = 300;
  pneg.periodicity = -1;
  TriggerStatus empty_webhook;
  empty_webhook.extra.webHook.emplace();
  ApprovalSpec seven, minus_one;
  seven.approvalType = static_cast<ApprovalType>(7);
  minus_one.approvalType = static_cast<ApprovalType>(-1);
  SecretGroupSpec two_secrets;
  two_secrets.secrets.resize(2);
  PipelineStageEdge edge;
  edge.weight = -1;
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty trigger spec", tu::MarshalHex(TriggerSpec{}), "22 00 2a 00"},
      {"empty trigger status", tu::MarshalHex(TriggerStatus{}), "12 00"},
      {"empty trigger list", tu::MarshalHex(TriggerList{}), "0a 00 12 00"},
      {"empty trigger config", tu::MarshalHex(TriggerConfig{}), ""},
      {"empty repository config", tu::MarshalHex(RepositoryConfig{}), ""},
      {"empty webhook config", tu::MarshalHex(WebhookTriggerConfig{}), ""},
      {"empty status extra", tu::MarshalHex(TriggerStatusExtra{}), ""},
      {"pipeline marker", tu::MarshalHex(PipelineTriggerConfig{}), ""},
      {"only the pipeline marker", tu::MarshalHex(only_pipeline), "1a 00"},
      {"webhook of type 0", tu::MarshalHex(zero_webhook), "0a 00"},
      {"webhook of Github", tu::MarshalHex(github), "0a 02 08 01"},
      {"periodicity 300", tu::MarshalHex(p300), "08 ac 02"},
      {"periodicity -1", tu::MarshalHex(pneg), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"status with an empty webhook", tu::MarshalHex(empty_webhook), "12 02 0a 00"},
      {"empty provisioner stage", tu::MarshalHex(InfraProvisionerStageConfig{}), "12 00 1a 00"},
      {"empty workload template stage", tu::MarshalHex(DeployWorkloadTemplateStageConfig{}), "1a 00"},
      {"approval type 7", tu::MarshalHex(seven), "08 07"},
      {"enumeration -1", tu::MarshalHex(minus_one), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"zigzag weight -1", tu::MarshalHex(edge), "18 01"},
      {"two empty secrets", tu::MarshalHex(two_secrets), "0a 00 0a 00"},
      {"empty instance condition", tu::MarshalHex(PipelineInstanceCondition{}), std::string("12 ") + kZeroTime},
      {"empty precondition", tu::MarshalHex(StagePreCondition{}), "12 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // An empty approval: keys 1 to 4, each with its part's length; the metadata holds its
  // always-written creation time.
  std::string approval = tu::MarshalHex(Approval{});
  EXPECT_EQ(approval.substr(0, 5), "0a 00");
  EXPECT_EQ(approval.substr(6, 2), "12");
  EXPECT_NE(approval.substr(9, 2), "00");
  EXPECT_EQ(approval.substr(approval.size() - 11), "1a 00 22 00");

  TriggerConfig back;
  ASSERT_TRUE(back.Unmarshal(Unhex("1a 00")));
  EXPECT_TRUE(back.pipeline);
  TriggerStatus status;
  ASSERT_TRUE(status.Unmarshal(Unhex("12 02 0a 00")));
  EXPECT_TRUE(status.extra.webHook);
  ApprovalSpec seven_back;
  ASSERT_TRUE(seven_back.Unmarshal(Unhex("08 07")));
  EXPECT_EQ(static_cast<int>(seven_back.approvalType), 7);
  ASSERT_TRUE(seven_back.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int>(seven_back.approvalType), -1);
}

TEST(PipelineBinary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<TriggerSpec>("0c"), "proto: TriggerSpec: wiretype end group for non-group"},
      {tu::UnmarshalError<ApprovalSpec>("0c"), "proto: ApprovalSpec: wiretype end group for non-group"},
      {tu::UnmarshalError<TriggerSpec>("02"), "proto: TriggerSpec: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<Approval>("82 80 80 80 40"), "proto: Approval: illegal tag -2147483648 (wire type 2)"},
      {tu::UnmarshalError<TriggerSpec>("0a 00"), "proto: wrong wireType = 2 for field TriggerType"},
      {tu::UnmarshalError<Trigger>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<Trigger>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<Trigger>("18 00"), "proto: wrong wireType = 0 for field TriggerSpec"},
      {tu::UnmarshalError<Trigger>("20 00"), "proto: wrong wireType = 0 for field TriggerStatus"},
      {tu::UnmarshalError<Approval>("18 00"), "proto: wrong wireType = 0 for field ApprovalSpec"},
      {tu::UnmarshalError<Pipeline>("20 00"), "proto: wrong wireType = 0 for field PipelineStatus"},
      {tu::UnmarshalError<TriggerList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<TriggerList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {tu::UnmarshalError<ApprovalSpec>("20 00"), "proto: wrong wireType = 0 for field StageRef"},
      {tu::UnmarshalError<AuthMeta>("12 00"), "proto: wrong wireType = 2 for field IsSSOUser"},
      {tu::UnmarshalError<TriggerStatus>("08 00"), "proto: wrong wireType = 0 for field PipelineID"},
      {tu::UnmarshalError<PipelineInstance>("12 00"), "proto: wrong wireType = 2 for field InstanceID"},
      {tu::UnmarshalError<PipelineInstance>("04"), "proto: PipelineInstance: wiretype end group for non-group"},
      {tu::UnmarshalError<Approval>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<Variable>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<SystemSyncViewList>("1a 00"), "no error"},
      {tu::UnmarshalError<TriggerSpec>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<TriggerSpec>("12 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<TriggerSpec>("12"), "unexpected EOF"},
      {tu::UnmarshalError<TriggerSpec>("12 80 80 80 80 80 80 80 80 80 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<TriggerSpec>("3e"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<TriggerSpec>("3f"), "proto: illegal wireType 7"},
      {tu::UnmarshalError<TriggerSpec>("39 01 02"), "unexpected EOF"},
      {tu::UnmarshalError<PipelineTriggerConfig>("0c"), "proto: PipelineTriggerConfig: wiretype end group for non-group"},
      {tu::UnmarshalError<PipelineTriggerConfig>("00"), "proto: PipelineTriggerConfig: illegal tag 0 (wire type 0)"},
      // A nested decoder's error passes through unchanged.
      {tu::UnmarshalError<Trigger>("1a 02 0a 00"), "proto: wrong wireType = 2 for field TriggerType"},
      // Times out of the Timestamp range.
      {tu::UnmarshalError<StageCondition>("12 0b 08 ff 91 b8 c3 98 fe ff ff ff 01"),
       "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01"},
      {tu::UnmarshalError<StageCondition>("12 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(PipelineBinary, UnknownFieldsRepeatsAndMerges) {
  // Undeclared fields of every wire type are skipped and dropped, groups with nested groups
  // whole.
  for (const char* unknown : {"38 05", "39 01 02 03 04 05 06 07 08", "3a 01 ff", "3d 01 02 03 04", "3b 43 44 3c"}) {
    TriggerSpec s;
    ASSERT_TRUE(s.Unmarshal(Unhex(std::string("12 01 70 ") + unknown + " 1a 01 72"))) << unknown;
    EXPECT_EQ(tu::MarshalHex(s), "12 01 70 1a 01 72 22 00 2a 00") << unknown;
  }
  // Field 4 twice: the occurrences merge into one trigger config holding both parts.
  TriggerSpec spec;
  ASSERT_TRUE(spec.Unmarshal(Unhex("22 02 12 00 22 02 0a 00")));
  EXPECT_TRUE(spec.triggerConfig.periodic);
  EXPECT_TRUE(spec.triggerConfig.webhook);
  // An optional record seen twice merges: a scalar set only in the first survives.
  TriggerStatusExtra extra;
  ASSERT_TRUE(extra.Unmarshal(Unhex("0a 03 0a 01 75 0a 03 12 01 73")));
  EXPECT_EQ(extra.webHook->webHookURL, "u");
  EXPECT_EQ(extra.webHook->webHookSecret, "s");
  // Lists append in input order, also across two decodes into the same record.
  TriggerList list;
  ASSERT_TRUE(list.Unmarshal(Unhex("1a 00 1a 00 1a 00")));
  EXPECT_EQ(list.items.size(), 3u);
  ASSERT_TRUE(list.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(list.items.size(), 4u);
  // A record held by value seen twice merges: the first status, the second reason.
  PipelineInstance run;
  ASSERT_TRUE(run.Unmarshal(Unhex("3a 05 08 04 1a 01 61 3a 03 1a 01 62")));
  EXPECT_EQ(run.condition.status, common::TovikConditionStatus::Failed);
  EXPECT_EQ(run.condition.reason, "b");
  // Enumerations keep the low 32 bits; zigzag counts.
  PipelineSpec share;
  ASSERT_TRUE(share.Unmarshal(Unhex("28 81 80 80 80 10")));
  EXPECT_EQ(share.shareMode, ShareMode::ALL);
  PipelineCount count;
  ASSERT_TRUE(count.Unmarshal(Unhex("08 01")));
  EXPECT_EQ(count.count, -1);
  ASSERT_TRUE(count.Unmarshal(Unhex("08 02")));
  EXPECT_EQ(count.count, 1);
  // The field-less marker reads fields and keeps none.
  PipelineTriggerConfig marker;
  ASSERT_TRUE(marker.Unmarshal(Unhex("08 01 12 01 61")));
  EXPECT_EQ(tu::MarshalHex(marker), "");
  // Text that is not UTF-8 decodes and travels unchanged.
  HelmRepositoryConfig odd;
  ASSERT_TRUE(odd.Unmarshal(Unhex("0a 02 ff fe")));
  EXPECT_EQ(tu::MarshalHex(odd), "0a 02 ff fe");
  // A bytes field of length 0 is present and empty.
  TriggerEvent ev;
  ASSERT_TRUE(ev.Unmarshal(Unhex("22 00")));
  EXPECT_TRUE(ev.payload.empty());
}

TEST(PipelineBinary, Times) {
  // The zero time held by value: seconds -62135596800, and back to the zero time.
  StageCondition zero;
  EXPECT_EQ(tu::MarshalHex(zero), Hex(Unhex(std::string("12 ") + kZeroTime)));
  StageCondition back;
  back.lastUpdated = record::Time::Unix(5);
  ASSERT_TRUE(back.Unmarshal(Unhex(std::string("12 ") + kZeroTime)));
  EXPECT_TRUE(back.lastUpdated.IsZero());
  // A time with a fraction comes back whole; an optional zero time stays present.
  PipelineStageStatus s;
  s.startedAt.emplace();
  s.condition.lastUpdated = record::Time::Unix(1700000000, 500000000);
  PipelineStageStatus s_back;
  ASSERT_TRUE(s_back.Unmarshal(*s.Marshal()));
  EXPECT_EQ(s_back, s);
  ASSERT_TRUE(s_back.startedAt);
  EXPECT_TRUE(s_back.startedAt->IsZero());
  // A time in the year 10000 has no Timestamp form: encoding fails.
  PipelineInstance late;
  late.createdAt = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
}

TEST(PipelineJson, OmissionAndAlwaysWritten) {
  Trigger t;
  PipelineStageStatus stage;
  PipelineExtra extra;
  DeployWorkloadStageConfig deploy;
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"empty trigger spec", Json(TriggerSpec{}),
       R"({"triggerType":"TriggerTypeNotSet","pipelineRef":"","repositoryRef":"","triggerConfig":{},"repositoryConfig":{}})"},
      {"empty trigger status", Json(TriggerStatus{}), R"({"extra":{}})"},
      {"empty trigger list", Json(TriggerList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty system sync view list", Json(SystemSyncViewList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty stage status", Json(stage),
       R"({"config":{},"preConditions":null,"condition":{"status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"}})"},
      {"empty pipeline extra", Json(extra), R"({"maxConcurrency":0})"},
      {"empty deploy stage", Json(deploy), R"({"useRevisionFromWebhookTriggerEvent":false})"},
      {"empty approval stage", Json(ApprovalStageConfig{}), R"({"timeout":0})"},
      {"empty override template", Json(OverrideTemplate{}), R"({"templateSource":"OverrideTemplateSourceNotSet"})"},
      {"empty inline variable", Json(InlineVariableSpec{}), R"({"type":"StringType"})"},
      {"empty variable spec", Json(VariableSpec{}), R"({})"},
      {"empty pipeline status", Json(PipelineStatus{}), R"({"status":"Deactivated"})"},
      {"empty provisioner stage", Json(InfraProvisionerStageConfig{}), R"({"actionConfig":{},"config":{}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // A stored kind: its header's fields inline, then metadata, spec and status always.
  t.typeMeta.kind = "Trigger";
  std::string kind = Json(t);
  EXPECT_EQ(kind.substr(0, 25), R"({"kind":"Trigger","metada)");
  for (const char* key : {R"("metadata":{)", R"(,"spec":{"triggerType")", R"(,"status":{"extra":{}}})"})
    EXPECT_NE(kind.find(key), std::string::npos) << key << " in " << kind;
  // Ids in their own forms, durations as numbers, raw JSON in place, a binary-only flag left out.
  TriggerEvent ev;
  ev.eventID = "ev1";
  ev.payload = R"({"ref":"main","n":[1,2]})";
  ev.retries = -2;
  AuthMeta user;
  user.accountID = 1;
  user.isSSOUser = true;
  PipelineStageStatus out;
  out.output = "[true]";
  out.shouldUpdate = true;
  out.startedAt = record::Time::Unix(1700000000, 120000000);
  ApprovalStageConfig wait;
  wait.timeout = 90000000000;
  std::string ev_json = Json(ev);
  EXPECT_NE(ev_json.find(R"("eventID":"ev1","createdAt":"0001-01-01T00:00:00Z","payload":{"ref":"main","n":[1,2]})"),
            std::string::npos) << ev_json;
  EXPECT_NE(ev_json.find(R"("retries":-2,"userMeta":{})"), std::string::npos) << ev_json;
  EXPECT_EQ(Json(user), fmt::format(R"({{"accountID":"{}","isSSOUser":true}})", ::tkctl::common::bareid::ToString(1).value_or("?")));
  EXPECT_EQ(Json(out),
            R"({"config":{},"preConditions":null,"condition":{"status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"},)"
            R"("output":[true],"startedAt":"2023-11-14T22:13:20.12Z"})");
  EXPECT_EQ(Json(wait), R"({"timeout":90000000000})");
  // Reading back keeps the raw JSON text and the rest.
  TriggerEvent ev_back;
  ASSERT_TRUE(ev_back.UnmarshalJSON(ev_json));
  EXPECT_EQ(ev_back, ev);
  PipelineStageStatus out_back;
  ASSERT_TRUE(out_back.UnmarshalJSON(R"({"output":{"a": 1},"shouldUpdate":true})"));
  EXPECT_EQ(out_back.output, R"({"a": 1})");
  EXPECT_FALSE(out_back.shouldUpdate);
}

// Enumerations: names in JSON and columns, unknown numbers as their digits in JSON and empty
// text in columns, and any text that is not a name (null, numbers, other letter case) read as 0.
TEST(PipelineEnums, TextForms) {
  EXPECT_EQ(String(ApprovalType::Email), "Email");
  EXPECT_EQ(String(static_cast<ApprovalType>(7)), "7");
  EXPECT_EQ(String(static_cast<VariableScope>(-3)), "-3");
  ApprovalSpec seven;
  seven.approvalType = static_cast<ApprovalType>(7);
  EXPECT_EQ(Json(seven), R"({"approvalType":"7"})");
  EXPECT_EQ(Row(ApprovalSpec::kTable, &seven)["type"], "");
  struct Case {
    const char* json;
    int want;
  } cases[] = {
      {R"({"approvalType":"Email"})", 1}, {R"({"approvalType":"Jira"})", 2},
      {R"({"approvalType":"email"})", 0}, {R"({"approvalType":null})", 0},
      {R"({"approvalType":12})", 0},      {R"({"approvalType":7})", 0},
      {R"({"approvalType":"7"})", 0},
  };
  for (const auto& c : cases) {
    ApprovalSpec s;
    s.approvalType = ApprovalType::Jira;
    ASSERT_TRUE(s.UnmarshalJSON(c.json)) << c.json;
    EXPECT_EQ(static_cast<int>(s.approvalType), c.want) << c.json;
  }
  // 0 is a real value for two enumerations: null reads as it.
  PipelineStatus st;
  st.status = PipelineStatusType::Activated;
  ASSERT_TRUE(st.UnmarshalJSON(R"({"status":null})"));
  EXPECT_EQ(st.status, PipelineStatusType::Deactivated);
  InlineVariableSpec v;
  v.type = VariableType::MapType;
  ASSERT_TRUE(v.UnmarshalJSON(R"({"type":null})"));
  EXPECT_EQ(v.type, VariableType::StringType);
  // Names are matched exactly, with case; ApprovalStatusType has its tables too.
  EXPECT_EQ(record::EnumNumber(ShareMode_table, "ALL"), 1);
  EXPECT_EQ(record::EnumNumber(ShareMode_table, "all"), std::nullopt);
  EXPECT_EQ(record::EnumNumber(StagePreConditionType_table, "PreConditionTypeNotSet"), 0);
  EXPECT_EQ(record::EnumNumber(ApprovalStatusType_table, "Denied"), 3);
  EXPECT_STREQ(record::EnumName(TriggerType_table, 4), "WebhookTrigger");
}

TEST(PipelineColumns, StoredKindsSpreadTheirParts) {
  Trigger t;
  auto row = Row(Trigger::kTable, &t);
  for (const char* name : {"trigger_type", "pipeline_ref", "repository_ref", "trigger_config", "repo_config",
                           "variables", "pipeline_id", "extra", "name", "created_at", "id"})
    EXPECT_TRUE(row.count(name)) << name;
  for (const char* name : {"api_version", "kind", "type_meta", "spec", "status"}) EXPECT_FALSE(row.count(name)) << name;
  EXPECT_EQ(row["trigger_type"], "TriggerTypeNotSet");
  EXPECT_EQ(row["trigger_config"], "{}");
  EXPECT_EQ(row["extra"], "{}");
  // Zero kept where the column says so: the variable type, the share mode; NULL elsewhere.
  Variable v;
  auto vrow = Row(Variable::kTable, &v);
  EXPECT_EQ(vrow["variable_type"], "StringType");
  EXPECT_EQ(vrow["variable_scope"], std::nullopt);
  EXPECT_TRUE(vrow.count("builtin"));
  SystemSyncView view;
  EXPECT_EQ(Row(SystemSyncView::kTable, &view)["share_mode"], "ShareModeNotSet");
  Pipeline p;
  auto prow = Row(Pipeline::kTable, &p);
  EXPECT_EQ(prow["status"], "Deactivated");
  EXPECT_FALSE(prow.count("projects"));
  Approval a;
  auto arow = Row(Approval::kTable, &a);
  EXPECT_EQ(arow["type"], "ApprovalTypeNotSet");
  EXPECT_TRUE(arow.count("pipeline_instance_id"));
  EXPECT_FALSE(arow.count("approvers"));
  PipelineSummaryView sv;
  sv.instanceSummary = R"({"runs":2})";
  auto svrow = Row(PipelineSummaryView::kTable, &sv);
  EXPECT_EQ(svrow["instance_summary"], R"({"runs":2})");
  EXPECT_FALSE(svrow.count("project_tovik_id"));
}

// Secrets travel in the binary and JSON forms but never reach the text form or a log line.
TEST(PipelineSecrets, KeptOutOfTextAndLogs) {
  Trigger t;
  t.status.extra.webHook.emplace().webHookSecret = "hook-s3cret";
  t.status.extra.webHook.get()->webHookURL = "https://hooks.example/x";
  SecretGroup g;
  g.spec.secrets.emplace_back().secret = "group-s3cret";
  g.spec.secrets.back().filePath = "/etc/app/key";
  struct Case {
    const char* what;
    std::string binary, json, text, log;
    const char* secret;
  } cases[] = {
      {"trigger", *t.Marshal(), Json(t), t.String(), log::detail::RecordText(Trigger::kTable, t.MarshalJSON()), "hook-s3cret"},
      {"secret group", *g.Marshal(), Json(g), g.String(), log::detail::RecordText(SecretGroup::kTable, g.MarshalJSON()),
       "group-s3cret"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(c.binary.find(c.secret), std::string::npos) << c.what;
    EXPECT_NE(c.json.find(c.secret), std::string::npos) << c.what;
    EXPECT_EQ(c.text.find(c.secret), std::string::npos) << c.what << ": " << c.text;
    EXPECT_EQ(c.log.find(c.secret), std::string::npos) << c.what << ": " << c.log;
  }
  EXPECT_NE(t.String().find("hooks.example"), std::string::npos);
  EXPECT_NE(g.String().find("/etc/app/key"), std::string::npos);
}

}  // namespace pipeline_records_test
}  // namespace tkctl::types::pipeline
