// The environment-manager group's schema files against protoc (every record, filled, survives
// both encoders and decoders; the embedded descriptors are the compiler's), their registration
// order, and the forms their shared records keep: only what is set is written, zigzag counts,
// maps as objects, and the two option records' swapped field numbers.
#include <gtest/gtest.h>

#include "proto/types/hub/eaaspb/action.rec.h"
#include "proto/types/hub/eaaspb/approval.rec.h"
#include "proto/types/hub/eaaspb/common.rec.h"
#include "proto/types/hub/eaaspb/companions.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/driverconfig.rec.h"
#include "proto/types/hub/eaaspb/entityoverrides.rec.h"
#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/environmentlabel.rec.h"
#include "proto/types/hub/eaaspb/environmentresources.rec.h"
#include "proto/types/hub/eaaspb/event.rec.h"
#include "proto/types/hub/eaaspb/hook.rec.h"
#include "proto/types/hub/eaaspb/provider_options.rec.h"
#include "proto/types/hub/eaaspb/resource.rec.h"
#include "proto/types/hub/eaaspb/resource_lock.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/eaaspb/schedules.rec.h"
#include "proto/types/hub/eaaspb/triggerevent.rec.h"
#include "proto/types/hub/eaaspb/utility.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::eaaspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// Drops every free-form structured value below the record: the filler sets every member of a
// structured value's choice at once, which protoc reads back as the last one only.
void DropStructs(const record::MessageTable& t, void* rec) {
  // Walks the record by its table and follows the data, not the schema: an absent optional record
  // ends the descent, so a type that refers to itself does not recurse forever.
  for (uint16_t j = 0; j < t.field_count; ++j) {
    const record::FieldInfo& f = t.fields()[j];
    if (f.kind != record::Kind::kMessage) continue;
    void* slot = static_cast<char*>(rec) + f.offset;
    const record::MessageTable& rt = *record::FieldMessage(t, f);
    // The type is recognised by its full protobuf name, so the check works for whichever schema
    // file uses it.
    const bool free_form = std::string_view(rt.full_name()) == "google.protobuf.Struct";
    if (f.card == record::Card::kOptional) {
      // An optional record is held by pointer, so the slot is read as a pointer to it. Destroying
      // the value and then clearing the slot makes the field absent and keeps the later destroy of
      // the whole record from freeing it twice.
      void** member = static_cast<void**>(slot);
      if (*member && free_form) {
        rt.ops()->destroy(*member);
        *member = nullptr;
      } else if (*member) {
        DropStructs(rt, *member);
      }
    } else if (f.card == record::Card::kRepeated) {
      // The elements of a list stay in it and are only searched for structured values further
      // down, through the type-erased list operations.
      const record::ListOps* list = record::FieldList(t, f);
      for (size_t i = 0; i < list->size(slot); ++i) DropStructs(rt, list->at(slot, i));
    } else if (f.card == record::Card::kScalar) {
      // A scalar record lies inside its parent, so the slot's address is the record itself and
      // there is no pointer to follow or clear.
      DropStructs(rt, slot);
    }
  }
}

// Builds a filled record of each message type from the tables alone, so a new message in a listed
// file is covered without new code here. A new schema file has to be added to the list by hand.
TEST(EaasSchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  struct SchemaFile {
    const record::FileTable* file;
    const record::MessageTable* any;
    const char* path;
    int messages;
  };
  // Each row gives the file's table, one record of that file from which its descriptor is reached,
  // the schema path handed to protoc, and the number of top-level messages expected in the
  // descriptor.
  const SchemaFile files[] = {
      {&kFile_common, &EnvData::kTable, "types/hub/eaaspb/common.proto", 10},
      {&kFile_configcontext, &ConfigContext::kTable, "types/hub/eaaspb/configcontext.proto", 5},
      {&kFile_driverconfig, &DriverConfig::kTable, "types/hub/eaaspb/driverconfig.proto", 10},
      {&kFile_driver, &Driver::kTable, "types/hub/eaaspb/driver.proto", 6},
      {&kFile_workflow_handler, &WorkflowHandler::kTable, "types/hub/eaaspb/workflow_handler.proto", 7},
      {&kFile_provider_options, &ContainerOptions::kTable, "types/hub/eaaspb/provider_options.proto", 9},
      {&kFile_hook, &Hook::kTable, "types/hub/eaaspb/hook.proto", 5},
      {&kFile_action, &Action::kTable, "types/hub/eaaspb/action.proto", 1},
      {&kFile_approval, &Approval::kTable, "types/hub/eaaspb/approval.proto", 7},
      {&kFile_schedules, &Schedules::kTable, "types/hub/eaaspb/schedules.proto", 6},
      {&kFile_entityoverrides, &EntityOverrides::kTable, "types/hub/eaaspb/entityoverrides.proto", 6},
      {&kFile_triggerevent, &TriggerEvent::kTable, "types/hub/eaaspb/triggerevent.proto", 3},
      {&kFile_resource_lock, &ReleaseResourceLock::kTable, "types/hub/eaaspb/resource_lock.proto", 2},
      {&kFile_resource, &Resource::kTable, "types/hub/eaaspb/resource.proto", 3},
      {&kFile_event, &Event::kTable, "types/hub/eaaspb/event.proto", 6},
      {&kFile_environmentlabel, &EnvironmentLabel::kTable, "types/hub/eaaspb/environmentlabel.proto", 2},
      {&kFile_environmentresources, &EnvironmentResources::kTable, "types/hub/eaaspb/environmentresources.proto", 2},
      {&kFile_resource_template, &ResourceTemplate::kTable, "types/hub/eaaspb/resource_template.proto", 30},
      {&kFile_environment_template, &EnvironmentTemplate::kTable, "types/hub/eaaspb/environment_template.proto", 8},
      {&kFile_environment, &Environment::kTable, "types/hub/eaaspb/environment.proto", 4},
      {&kFile_utility, &EnvironmentUtility::kTable, "types/hub/eaaspb/utility.proto", 10},
  };
  for (const auto& f : files) {
    // The two traces put the schema path and the message name into a failure report, which would
    // otherwise point at the same line for all records.
    SCOPED_TRACE(f.path);
    for (uint16_t i = 0; i < f.file->message_count; ++i) {
      const record::MessageTable& t = *f.file->messages[i];
      // Map entry types are generated for map fields and are not written as records of their own,
      // so they get no round trip here.
      if (t.flags & record::kMapEntry) continue;
      SCOPED_TRACE(t.full_name());
      void* rec = t.ops()->create();
      // The order matters: the filler sets fields without regard to choices, the next two calls
      // cut the record down to what can survive a round trip, and only then is it compared with
      // protoc.
      record::testutil::Fill(t, rec, 3);
      ts::KeepOneMemberPerChoice(t, rec);
      DropStructs(t, rec);
      record::testutil::ExpectProtocRoundTrip(t, rec, f.path, record::testutil::ProtocNoise::kWarnings);
      // The record was created through the table and has no owner, so it is destroyed by hand.
      // Failed EXPECT checks do not leave the loop body, so they do not skip this line.
      t.ops()->destroy(rec);
    }
    // The Kubernetes records' file is registered under its module's name.
    auto fd = ts::ExpectDescriptorOfSchemaFile(*f.any, f.path,
                                               {{"k8s/api/core/v1/generated.proto", "k8s.io/api/core/v1/generated.proto"}});
    // Counts top-level messages only. common.proto gives 10 although it also has two map entry
    // types, because those are nested in their records.
    EXPECT_EQ(fd.message_type_size(), f.messages);
  }
}

TEST(EaasSchema, RecordsRegisteredInDeclarationOrder) {
  const char* pkg = "corvane.hub.types.eaas";
  // The first list holds the top-level messages in the order the schema declares them, the second
  // the map entry types nested in them. An entry is named after its field, so restrictedKeyValues
  // gives RestrictedKeyValuesEntry.
  ts::ExpectRegistration(EnvData::kTable, pkg,
                         {"EnvVarOverrideOptions", "VariableOverrideOptions", "UserMetaOverrideOptions",
                          "EnvVarOptions", "VariableOptions", "EnvData", "Variable", "RetryOptions", "UserMeta",
                          "UserMetaOptions"},
                         {"EnvVarOverrideOptions.RestrictedKeyValuesEntry",
                          "VariableOverrideOptions.RestrictedKeyValuesEntry"});
  // An empty second list states that no message of the file has a map field, so adding one to the
  // schema means adding its entry here.
  ts::ExpectRegistration(ConfigContext::kTable, pkg,
                         {"ConfigContextSpec", "ConfigContext", "ConfigContextList", "ConfigContextCompoundRef",
                          "ConfigContextInline"},
                         {});
  // Three of the ten records have maps, with five entry types between them, listed in the order of
  // their parents.
  ts::ExpectRegistration(DriverConfig::kTable, pkg,
                         {"DriverConfig", "FunctionDriverConfig", "ContainerDriverVolumeOptions",
                          "ContainerKubeConfigOptions", "ContainerDriverConfig", "ContainerImagePullCredentials",
                          "KubeSecurityContext", "ContainerKubeOptions", "HTTPDriverConfig", "PollingConfig"},
                         {"ContainerDriverConfig.EnvVarsEntry", "ContainerDriverConfig.FilesEntry",
                          "ContainerKubeOptions.LabelsEntry", "ContainerKubeOptions.NodeSelectorEntry",
                          "HTTPDriverConfig.HeadersEntry"});
  ts::ExpectRegistration(Driver::kTable, pkg,
                         {"DriverSpec", "Driver", "DriverList", "DriverCompoundRef", "DriverInline", "DriverStatus"}, {});
  ts::ExpectRegistration(WorkflowHandler::kTable, pkg,
                         {"WorkflowHandlerSpec", "WorkflowHandler", "WorkflowHandlerList", "WorkflowHandlerCompoundRef",
                          "WorkflowHandlerInline", "WorkflowHandlerConfig", "WorkflowHandlerStatus"},
                         {});
  // The entry is spelled EnvvarsEntry here and EnvVarsEntry for the container driver, because the
  // fields themselves are spelled envvars and envVars.
  ts::ExpectRegistration(ContainerOptions::kTable, pkg,
                         {"ContainerOptions", "HttpOptions", "ApprovalOptions", "NotificationOptions",
                          "ShellScriptOptions", "InternalApprovalOptions", "EmailApprovalOptions", "JiraApprovalOptions",
                          "GithubPullRequestApprovalOptions"},
                         {"ContainerOptions.EnvvarsEntry", "HttpOptions.HeadersEntry", "ShellScriptOptions.EnvvarsEntry"});
  ts::ExpectRegistration(Hook::kTable, pkg,
                         {"HookOptions", "Hook", "SkipConfig", "LifecycleEventHooks", "CustomProviderOptions"}, {});
  ts::ExpectRegistration(Action::kTable, pkg, {"Action"}, {});
  ts::ExpectRegistration(Schedules::kTable, pkg,
                         {"Schedules", "ScheduleOptions", "OptOutOptions", "ScheduleStatus", "ScheduleOptOut", "Staggered"},
                         {});
  ts::ExpectRegistration(EntityOverrides::kTable, pkg,
                         {"AgentOverrideOptions", "AgentPoolOverrideOptions", "EntityOverrides", "EntityOverridesList",
                          "FieldOverrides", "Overrides"},
                         {});
  // The calls do not depend on one another; only the order of names inside a list is significant,
  // not the order in which the files are checked.
  ts::ExpectRegistration(Approval::kTable, pkg,
                         {"InternalApprovalConfigOptions", "EmailApprovalConfigOptions", "JiraApprovalConfigOptions",
                          "GithubPullRequestApprovalConfigOptions", "ApprovalConfigOptions", "ApprovalActor",
                          "Approval"},
                         {});
  ts::ExpectRegistration(TriggerEvent::kTable, pkg, {"EventResource", "EventScope", "TriggerEvent"}, {});
  ts::ExpectRegistration(ReleaseResourceLock::kTable, pkg, {"ResourceLockOptions", "ReleaseResourceLock"}, {});
  ts::ExpectRegistration(Resource::kTable, pkg, {"ResourceSpec", "Resource", "ResourceList"}, {});
  ts::ExpectRegistration(Event::kTable, pkg,
                         {"ActivityDetails", "Event", "TriggerDetails", "WorkflowDetails", "StartedBy", "EventList"},
                         {"ActivityDetails.LabelsEntry", "WorkflowDetails.LabelsEntry"});
  ts::ExpectRegistration(EnvironmentLabel::kTable, pkg, {"EnvironmentLabel", "EnvironmentLabelList"}, {});
  ts::ExpectRegistration(EnvironmentResources::kTable, pkg, {"EnvironmentResources", "ResourceDetails"}, {});
  // The names must stay in schema order even where related records are apart: the hook records for
  // deploy and destroy come after all the provider hook records. The 30 names match the count in
  // the first test's table.
  ts::ExpectRegistration(
      ResourceTemplate::kTable, pkg,
      {"ResourceTemplateSpec", "ResourceTemplate", "ResourceTemplateList", "ResourceTemplateProviderOptions",
       "ResourceTemplateRepositoryOptions", "ResourceHooks", "ProviderVolumeOptions", "TerraformProviderOptions",
       "OpenTofuProviderOptions", "HCPTerraformProviderOptions", "SystemProviderOptions", "TerragruntProviderOptions",
       "PulumiProviderOptions", "ResourceTemplateProviderHooks", "SystemProviderHooks", "TerraformProviderHooks",
       "PulumiProviderHooks", "OpenTofuProviderHooks", "HCPTerraformProviderHooks", "PulumiDeployHooks",
       "PulumiDestroyHooks", "TerraformDeployHooks", "TerraformDestroyHooks", "OpenTofuDeployHooks",
       "OpenTofuDestroyHooks", "HCPTerraformDeployHooks", "HCPTerraformDestroyHooks", "SystemDeployHooks",
       "SystemDestroyHooks", "ResourceTemplateStatus"},
      {});
  ts::ExpectRegistration(EnvironmentTemplate::kTable, pkg,
                         {"EnvironmentTemplateSpec", "EnvironmentTemplate", "EnvironmentTemplateList",
                          "EnvironmentResourceOptions", "EnvironmentResourceCompoundRef", "EnvironmentHooks",
                          "EnvironmentTemplateStatus", "EnvironmentTemplateCompoundRef"},
                         {});
  ts::ExpectRegistration(ResourceTemplate::kTable, pkg,
                         {"ResourceTemplateSpec", "ResourceTemplate", "ResourceTemplateList",
                          "ResourceTemplateProviderOptions", "ResourceTemplateRepositoryOptions", "ResourceHooks",
                          "ProviderVolumeOptions", "TerraformProviderOptions", "OpenTofuProviderOptions",
                          "HCPTerraformProviderOptions", "SystemProviderOptions", "TerragruntProviderOptions",
                          "PulumiProviderOptions", "ResourceTemplateProviderHooks", "SystemProviderHooks",
                          "TerraformProviderHooks", "PulumiProviderHooks", "OpenTofuProviderHooks",
                          "HCPTerraformProviderHooks", "PulumiDeployHooks", "PulumiDestroyHooks", "TerraformDeployHooks",
                          "TerraformDestroyHooks", "OpenTofuDeployHooks", "OpenTofuDestroyHooks",
                          "HCPTerraformDeployHooks", "HCPTerraformDestroyHooks", "SystemDeployHooks",
                          "SystemDestroyHooks", "ResourceTemplateStatus"},
                         {});
  // The status record stands before the list record here, unlike in the driver and workflow
  // handler files, so the lists cannot be filled in from a common pattern.
  ts::ExpectRegistration(Environment::kTable, pkg,
                         {"EnvironmentSpec", "Environment", "EnvironmentStatus", "EnvironmentList"}, {});
  ts::ExpectRegistration(EnvironmentUtility::kTable, pkg,
                         {"EnvironmentUtility", "EnvironmentUtilityList", "InspectProviderRequest",
                          "InspectProviderResponse", "SourcePos", "ProviderVariable", "InspectResult",
                          "InspectProviderResultResponse", "SystemRTVariablesResponse", "SystemRTVariable"},
                         {});
}

// The JSON text is read into a T and written back byte for byte.
template <class T>
void ExpectJsonKept(const char* what, const char* json) {
  // The comparison is on the exact text, so `json` has to be compact and have its keys in written
  // order. A key lost in reading, a default added in writing and a changed order all show up as a
  // difference.
  SCOPED_TRACE(what);
  EXPECT_EQ(ts::JsonText(ts::FromJson<T>(json)), json);
}

TEST(EaasCommonForms, OnlyWhatIsSetIsWrittenAndReadBackUnchanged) {
  // The flags and options that are not set must not appear as false or null in the written text.
  ExpectJsonKept<EnvData>("env data with key and value only", R"({"key":"REGION","value":"eu"})");
  // The value type is plain text to the record: toml passes through unchecked, so a reader does
  // not refuse a type it does not know.
  ExpectJsonKept<Variable>("value type outside the allowed list", R"({"name":"v","valueType":"toml","value":"a = 1"})");
  ExpectJsonKept<EnvVarOverrideOptions>("restricted key values as an object",
                                        R"({"type":"restricted_key_values","restrictedKeyValues":{"a":"1","b":"2"}})");
  // The sign must survive; a count read as unsigned would come back as a large positive number.
  ExpectJsonKept<RetryOptions>("negative retry count", R"({"enabled":true,"maxCount":-1})");
  // Covers records nested two deep, and the key isSSOUser, whose capitals have to come out exactly
  // as declared.
  ExpectJsonKept<UserMeta>(
      "user meta with options",
      R"({"isSSOUser":true,"username":"u@x","options":{"override":{"type":"restricted","restrictedValues":["a"]},"required":true}})");
  EnvData plain;
  ASSERT_TRUE(plain.UnmarshalJSON(R"({"key":"K","value":"V"})"));
  // An absent record must stay absent after reading. An empty one created on the way would be
  // written back as "options":{}.
  EXPECT_FALSE(plain.options);
  EXPECT_FALSE(plain.sensitive);
}

TEST(EaasStepForms, DeclaredKeysAndPresentEmptyRecords) {
  // The key is written with its underscore, between others in camel case, because the schema
  // declares it that way.
  ExpectJsonKept<Action>("reconcile resources under the declared snake-case key",
                         R"({"name":"a","type":"deploy","reconcile_resources":[{"name":"r1"},{"name":"r2","version":"v2"}]})");
  // The camel-case spelling is an unknown key and is ignored without an error, so the list stays
  // empty. Matching without regard to case does not bridge the underscore.
  EXPECT_TRUE(ts::FromJson<Action>(R"({"reconcileResources":[{"name":"r1"}]})").reconcile_resources.empty());
  // The two channels are independent fields and no choice, so both are kept. The empty jira object
  // shows that a present record without content is still written.
  ExpectJsonKept<ApprovalConfigOptions>("internal and jira side by side",
                                        R"({"timeout":"1h","internal":{"emails":["a@x"]},"jira":{}})");
  // The status is free text as far as the record is concerned, so the unknown word someday is
  // kept, and the time comes back in the same spelling.
  ExpectJsonKept<Approval>("an approval reply",
                           R"({"id":"1","type":"internal","completedState":"success","status":"someday",)"
                           R"("actionAt":"2026-01-02T03:04:05Z","actor":{"username":"u"}})");
  ExpectJsonKept<ApprovalOptions>("pull request channel under its declared key",
                                  R"({"type":"github_pull_request","github_pull_request":{}})");
  // Presence is the information here: dropping the empty object would turn a hook with a
  // notification into one without.
  ExpectJsonKept<HookOptions>("present empty notification", R"({"notification":{}})");
  // An empty value in a map is kept, unlike an empty field, since the key alone carries meaning.
  // The limit is a text and keeps its quotes.
  ExpectJsonKept<ShellScriptOptions>("limits stay texts", R"({"envvars":{"A":""},"cpuLimitMilli":"500"})");
  ExpectJsonKept<Hook>("negative time-out", R"({"name":"h","type":"http","timeoutSeconds":-1})");
  // The text has no key for the flag, so writing an explicit false would make the comparison fail.
  ExpectJsonKept<CustomProviderOptions>("reverse on destroy false is left out", R"({"tasks":[{"name":"t"}]})");
  // Durations such as 8h, 30m and 2d are kept as written and not turned into a common unit, while
  // maxAllowedTimes is a bare number.
  ExpectJsonKept<Schedules>("a job's keys",
                            R"({"name":"nightly","type":"destroy","cadence":{"cronExpression":"0 2 * * *",)"
                            R"("cronTimezone":"UTC","timeToLive":"8h","staggered":{"enabled":true,"maxInterval":"30m"}},)"
                            R"("optOutOptions":{"allowOptOut":true,"maxAllowedDuration":"2d","maxAllowedTimes":3}})");
  // The list's own header keys are left out when empty, and are not filled in from the record's
  // type.
  ExpectJsonKept<EntityOverridesList>("a list without apiVersion or kind",
                                      R"({"metadata":{"count":1},"items":[{"agent":{"type":"restricted",)"
                                      R"("restrictedAgents":["a1"],"required":true}}]})");
  ExpectJsonKept<ContainerDriverConfig>("files as base64, variables as texts",
                                        R"({"envVars":{"A":"a"},"files":{"f":"AP8="},"volumes":[{"usePVC":true}]})");
  // AP8= decodes to the two bytes 00 FF. The length is given because the first byte is zero and
  // would otherwise end the literal at once.
  EXPECT_EQ(ts::FromJson<ContainerDriverConfig>(R"({"files":{"f":"AP8="}})").files.at("f"), std::string("\x00\xff", 2));
}

TEST(EaasCommonForms, BinaryFormsProtocReads) {
  RetryOptions retry;
  // A negative count is the case that tells integer encodings apart: protoc prints -1 only if it
  // decodes the bytes in the same way as they were written.
  retry.maxCount = -1;
  EXPECT_EQ(ts::ExpectProtocAgreement("types/hub/eaaspb/common.proto", retry), "maxCount: -1\n");
  RetryOptions back;
  // Reads the record's own bytes back as well, so that writer and reader are checked against each
  // other and not only against protoc.
  ASSERT_TRUE(back.Unmarshal(*retry.Marshal()));
  EXPECT_EQ(back.maxCount, -1);

  // The same flags, under different numbers: required is 4 and override 3 in EnvVarOptions,
  // the other way round in VariableOptions.
  EnvVarOptions env;
  env.required = true;
  env.override.emplace().type = "allowed";
  VariableOptions var;
  var.required = true;
  var.override.emplace().type = "allowed";
  // 1a is field 3 with a length, 09 the nine bytes that follow: 0a 07 and the seven letters of
  // allowed. 20 01 is field 4 set to true. The literal is split after \x07 because the a of
  // allowed would be read as another hex digit.
  EXPECT_EQ(*env.Marshal(), std::string("\x1a\x09\x0a\x07" "allowed\x20\x01", 13));
  // The same content with the numbers exchanged: 18 01 is field 3 set to true and 22 09 opens
  // field 4. Fields go out by number, so the flag now comes first.
  EXPECT_EQ(*var.Marshal(), std::string("\x18\x01\x22\x09\x0a\x07" "allowed", 13));
}

TEST(EaasCommonForms, GettersOfAnAbsentRecordAreEmpty) {
  // The arrow on an empty pointer reaches a record with default values instead of failing.
  // GetSealedSecret relies on this when it goes through an absent spec or secret.
  record::Ptr<EnvData> none;
  EXPECT_EQ(none->GetKey(), "");
  EXPECT_EQ(none->GetValue(), "");
  EXPECT_FALSE(none->GetSensitive());
  EXPECT_FALSE(none->GetOptions());
}

TEST(ConfigContextSealing, SealedFileReplacedWholeAndRefusedWithoutSpec) {
  ConfigContext cc;
  // The refusal must come before anything is created: the check below that the spec is still
  // absent shows that the failed call left no empty spec behind.
  auto refused = SetSealedSecret(cc, "s", "x");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "spec is nil");
  EXPECT_FALSE(cc.spec);
  EXPECT_EQ(GetSealedSecret(cc), "");

  // Starts from a sealed file with a mount path, a field that SetSealedSecret does not take, to
  // show whether old content survives.
  cc.spec.emplace().secret.emplace().mountPath = "/old";
  ASSERT_TRUE(SetSealedSecret(cc, "first", "1"));
  // The second call must win outright, as the file is replaced and nothing is gathered from
  // earlier calls.
  ASSERT_TRUE(SetSealedSecret(cc, "second", "2"));
  EXPECT_EQ(cc.spec->secret->name, "second");
  // An empty mount path proves that a new file was stored; setting name and data on the old one
  // would have kept /old.
  EXPECT_EQ(cc.spec->secret->mountPath, "");
  EXPECT_EQ(GetSealedSecret(cc), "2");
}

}  // namespace
}  // namespace tkctl::types::hub::eaaspb
