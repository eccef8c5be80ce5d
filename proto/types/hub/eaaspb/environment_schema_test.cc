// The forms of the environment, template, resource, event, trigger and utility records: the
// keys they are written under (declared snake-case names kept, capitals kept), three-state
// flags, present empty records, numbers and texts as declared, and their binary field numbers.
#include <gtest/gtest.h>

#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/environmentlabel.rec.h"
#include "proto/types/hub/eaaspb/environmentresources.rec.h"
#include "proto/types/hub/eaaspb/event.rec.h"
#include "proto/types/hub/eaaspb/resource.rec.h"
#include "proto/types/hub/eaaspb/resource_lock.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/eaaspb/triggerevent.rec.h"
#include "proto/types/hub/eaaspb/utility.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::eaaspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// The JSON text is read into a T and written back byte for byte.
template <class T>
void ExpectSameJson(const char* what, const char* json) {
  // Puts the case's name into failure output, since the rows of a table all share the one
  // assertion below.
  SCOPED_TRACE(what);
  // The comparison is on text, not structure, so a literal must already have the writer's key
  // order and spacing. A key the record does not know would vanish on reading and fail here.
  EXPECT_EQ(ts::JsonText(ts::FromJson<T>(json)), json);
}

// The two triggerOnChange rows differ only in the value: a set false has to come back as false and
// not disappear as an unset member would. The longer rows check that nested specs, dotted map keys
// and capitalised keys such as "Sensitive" pass through unchanged.
TEST(EnvironmentTemplateForms, ThreeStateFlagsResolvedMembersAndCapitals) {
  const struct {
    const char* what;
    const char* json;
  } cases[] = {
      {"trigger on change true", R"({"version":"v1","triggerOnChange":true})"},
      {"trigger on change false is written", R"({"version":"v1","triggerOnChange":false})"},
      {"icon URL keeps its capitals", R"({"iconURL":"https://icon.invalid/i.png","readme":"r"})"},
      {"server-filled member specs are kept",
       R"({"resources":[{"type":"static","kind":"resourcetemplate","name":"rt","resourceOptions":{"version":"v2"},)"
       R"("templateSpec":{"provider":"terraform","variables":[{"name":"a","value":"1"}]},)"
       R"("resourceSpec":{"variables":[{"name":"b"}]},"environmentResources":{"resourceDetails":[{"name":"db",)"
       R"("output":{"variables":{"url":{"Sensitive":false,"Type":"string","Value":"x"}}}}]},)"
       R"("overrides":{"values":{"spec.config.envVars":{"A":"1"},"spec.config.image":"alpine"}}}]})"},
      {"hooks and schedules",
       R"({"hooks":{"onCompletion":[{"name":"done"}],"onInit":[{"name":"start","type":"script"}]},)"
       R"("schedules":[{"name":"nightly","type":"destroy"}],"agentPools":[{"name":"pool"}]})"},
  };
  for (const auto& c : cases) ExpectSameJson<EnvironmentTemplateSpec>(c.what, c.json);
  // Only version is given, so the flag must read as unset, which is a different state from false.
  auto absent = ts::FromJson<EnvironmentTemplateSpec>(R"({"version":"v1"})");
  EXPECT_FALSE(absent.triggerOnChange);
  EXPECT_EQ(absent.versionState, "");  // the "active" default is the IaC tooling's, not the record's
  auto set = ts::FromJson<EnvironmentTemplateSpec>(R"({"triggerOnChange":false})");
  // Tests presence, not the value: the flag holds false and still converts to true. ASSERT ends
  // the test here if it is missing, before the next line reads through it.
  ASSERT_TRUE(set.triggerOnChange);
  EXPECT_FALSE(set.triggerOnChange->value);
  // The reference carries its own version as well as the one inside spec, and both are written.
  ExpectSameJson<EnvironmentTemplateCompoundRef>("a reference with its resolved spec",
                                                 R"({"name":"et","version":"v3","versionState":"active",)"
                                                 R"("spec":{"version":"v3"}})");
  ExpectSameJson<EnvironmentTemplateStatus>("status with entity overrides",
                                            R"({"versions":{"items":[{"name":"v1"}]},)"
                                            R"("commonStatus":{"conditionStatus":1},"entityOverrides":[{"agent":{"type":"allowed"}}]})");
}

TEST(EnvironmentForms, SnakeCaseKeysAndTheExampleDocument) {
  // Covers a boolean nested in a variable's options, where true is written beside the description.
  ExpectSameJson<EnvironmentSpec>(
      "the published example",
      R"({"template":{"name":"some-name","version":"1.2.3"},"variables":[{"name":"var1","valueType":"text",)"
      R"("value":"val1","options":{"description":"used for computation","required":true}}]})");
  // Declared snake-case names sit next to camel-case ones in the same record, so no single naming
  // rule can be applied to all keys.
  ExpectSameJson<EnvironmentSpec>("opt-outs and resources to reconcile under their declared names",
                                  R"({"envVars":[{"key":"A","value":"1"}],"schedule_optouts":[{"name":"nightly",)"
                                  R"("duration":"8h"}],"runAsUser":{"username":"u"},"reconcile_resources":[{"name":"r"}],)"
                                  R"("agentPools":[{"name":"p"}]})");
  // The camel-case spelling differs from schedule_optouts by an underscore, so it is not taken as
  // the same key. The input still parses, and the list stays empty.
  EXPECT_TRUE(ts::FromJson<EnvironmentSpec>(R"({"scheduleOptouts":[{"name":"n"}]})").schedule_optouts.empty());
  ExpectSameJson<EnvironmentStatus>("latest events under their declared name",
                                    R"({"latest_events":[{"eventId":"e1","workflowDetails":{"completedState":"success"}}],)"
                                    R"("digestedStatus":{"reason":"ok"},"schedules":[{"optedOutDuration":"1h"}]})");
}

// The rows mix flags set to false, a negative timeout and records with no members. A present empty
// record is written as {} so that choosing a provider without options is not lost.
TEST(ResourceTemplateForms, ProviderMembersFlagsNumbersAndStages) {
  const struct {
    const char* what;
    const char* json;
  } cases[] = {
      {"two provider members side by side",
       R"({"provider":"terraform","providerOptions":{"terraform":{"version":"1.5","refresh":false,"timeoutSeconds":-1},)"
       R"("openTofu":{"lock":true,"lockTimeoutSeconds":30}}})"},
      {"present empty members", R"({"providerOptions":{"terragrunt":{},"pulumi":{}}})"},
      {"volume size stays a text", R"({"providerOptions":{"hcpTerraform":{"volumes":[{"usePVC":false,"pvcSizeGB":"10"}]}}})"},
      {"pulumi stages", R"({"hooks":{"provider":{"pulumi":{"deploy":{"up":{"before":[{"name":"b1"},{"name":"b2"}],)"
                        R"("after":[{"name":"a1"}]}}}}}})"},
      {"a present provider without members", R"({"hooks":{"onInit":[{"name":"i"}],"provider":{}}})"},
  };
  for (const auto& c : cases) ExpectSameJson<ResourceTemplateSpec>(c.what, c.json);
  // A false enableBackupAndRestore is left out on writing, unlike usePVC in the table above, which
  // keeps its false. Only mountPath remains.
  auto backup = ts::FromJson<ProviderVolumeOptions>(R"({"enableBackupAndRestore":false,"mountPath":"/m"})");
  EXPECT_EQ(ts::JsonText(backup), R"({"mountPath":"/m"})");
  // A stage the record does not declare is not part of it.
  auto destroy = ts::FromJson<TerraformDestroyHooks>(R"({"apply":{"before":[{"name":"x"}]},"init":{}})");
  // The undeclared apply stage is dropped without an error, while the empty init stage is present
  // and therefore written.
  EXPECT_EQ(ts::JsonText(destroy), R"({"init":{}})");
  TerraformProviderOptions negative;
  // This timeout refuses -1, although the table above accepts -1 for timeoutSeconds. Changing its
  // type to a signed one would make this parse succeed.
  EXPECT_FALSE(negative.UnmarshalJSON(R"({"lockTimeoutSeconds":-1})"));
  EXPECT_EQ(ts::JsonText(ts::FromJson<ResourceTemplate>(R"({"kind":"ResourceTemplate"})")), R"({"kind":"ResourceTemplate"})");
  // Getters may be called through an empty pointer and then give the default, here false for both
  // the three-state flag and the plain one.
  record::Ptr<ProviderVolumeOptions> none;
  EXPECT_FALSE(none->GetUsePVC());
  EXPECT_FALSE(none->GetEnableBackupAndRestore());
}

TEST(RunEventForms, NumbersKeysAndAbsentRecords) {
  EventList list;
  // Encodes as 1a 02 08 02: tag 3*8+2 = 0x1a, length 2, tag 08 for field 1, then zigzag 1 = 2.
  // Without zigzag the last byte would be 01.
  list.metadata.emplace().count = 1;
  // Encodes as 22 03 0a 01 65: tag 4*8+2 = 0x22, length 3, then field 1 with length 1 and "e". The
  // expected literal is split before the "e" because it is a hex digit and would otherwise join
  // the \x01 escape.
  list.items.emplace_back().eventId = "e";
  // metadata under 3, items under 4; count is zigzag-encoded.
  EXPECT_EQ(*list.Marshal(), std::string("\x1a\x02\x08\x02\x22\x03\x0a\x01" "e", 9));
  // The same list in JSON shows count as the plain number 1, as zigzag belongs to the binary form
  // alone.
  EXPECT_EQ(ts::JsonText(list), R"({"metadata":{"count":1},"items":[{"eventId":"e"}]})");
  // The activity's output holds free values, so a number and a nested null inside an array must
  // both survive.
  ExpectSameJson<Event>("every key of an event",
                        R"({"eventId":"e","type":"deploy","startedBy":{"name":"n","email":"n@x"},)"
                        R"("workflowDetails":{"name":"w","labels":{"a":"b"},"startedAt":"2026-01-02T03:04:05Z",)"
                        R"("activities":[{"id":"a1","dependsOn":["a0"],"output":{"k":[1,{"x":null}]}}]},)"
                        R"("triggerDetails":{"status":"success","scope":{"parent":{"kind":"environment"}}}})");
  ActivityDetails activity;
  activity.name = "a";
  // Members left unset, including absent records, are omitted and not written as null.
  EXPECT_EQ(ts::JsonText(activity), R"({"name":"a"})");
  // Text and list getters follow the same rule on an empty pointer, returning "" and an empty
  // list.
  record::Ptr<WorkflowDetails> none;
  EXPECT_EQ(none->GetCompletedState(), "");
  EXPECT_TRUE(none->GetActivities().empty());
}

TEST(TriggerAndUtilityForms, StandardTimesSnakeKeysAndFreeValues) {
  // Times here are objects of seconds and nanos, while an event's startedAt is a text. Zero nanos
  // are omitted, as in created_at. The status "someday" shows that the text is kept as given, and
  // version is a number here but a text in the parent.
  ExpectSameJson<TriggerEvent>("a trigger event",
                               R"({"id":"t","created_at":{"seconds":1714540000},"modified_at":{"seconds":1,"nanos":5},)"
                               R"("scope":{"parent":{"partner_id":"p","project_id":"pr","version":"v1"},)"
                               R"("children":[{"name":"c"}]},"payload":{"a":{"b":[1,"x",true]}},"status":"someday",)"
                               R"("version":3,"schedule_id":"s"})");
  auto bare = ts::FromJson<TriggerEvent>(R"({"id":"t"})");
  EXPECT_FALSE(bare.scope);
  // The scope is absent, yet getters chain through it: its parent reads as absent and its children
  // as empty.
  EXPECT_FALSE(bare.scope->GetParent());
  EXPECT_TRUE(bare.scope->GetChildren().empty());
  ExpectSameJson<ReleaseResourceLock>("lock options under their declared names",
                                      R"({"resources":[{"resource_name":"db","workload":{"name":"w"},"lock_id":"l1"}]})");
  // The default may be any JSON kind. The null row matters most: an explicit null has to be
  // written back, not treated as a missing key.
  for (const char* value : {R"([1,"a"])", R"({"a":1})", "2.5", R"("text")", "false", "null"}) {
    // Each value is raw JSON spliced in unquoted, which is why the text row carries its own
    // quotes.
    std::string json = std::string(R"({"name":"v","default":)") + value + "}";
    ExpectSameJson<ProviderVariable>(value, json.c_str());
  }
  // The inner records mix snake-case keys with a source position whose line is a number.
  ExpectSameJson<InspectProviderResultResponse>("an inspection result",
                                                R"({"trigger_event":{"id":"t"},"inspect_result":{"path":"p",)"
                                                R"("input_variables":[{"name":"i","pos":{"filename":"main.tf","line":3}}],)"
                                                R"("commit_sha":"abc"}})");
  ExpectSameJson<InspectProviderRequest>("a request naming its workflow handler",
                                         R"({"branch":"main","work_dir":"infra","workflow_handler":{"name":"wh"}})");
  // "b" comes before "a" to show that items are not sorted, and the second label has no value, so
  // that key is left out.
  ExpectSameJson<EnvironmentLabelList>("labels in order",
                                       R"({"apiVersion":"v","kind":"k","items":[{"key":"b","value":"2"},{"key":"a"}]})");
}

}  // namespace
}  // namespace tkctl::types::hub::eaaspb
