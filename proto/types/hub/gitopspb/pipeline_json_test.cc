// The JSON forms of the pipeline records that hold a choice, each of the seven read and written
// on a table of cases: the member the type or the keys choose, what is written back (which
// reads back into the same record), and the errors built on ErrInvalidStage.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/gitopspb/companions.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::gitopspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// One row of a table. Reading and writing are judged together: a row either names the text that
// the record read from the input writes, or the reading error in full behind the prefix "error: ".
// A row therefore cannot tell which step failed by itself; the loop below does that by looking at
// the result of the reading.
struct Case {
  const char* in;
  const char* out;  // what the record read from `in` writes, or "error: <text>" of the reading
};

// Checks each row in two halves. The first reads the input and compares what is written, or the
// error text. The second reads the expected text, not the input, into a fresh record and wants it
// equal to the first. So a row may drop keys on the way, as an ignored "config" is dropped, only
// if the record does not hold them either.
template <class Rec>
void ExpectCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    // Names the input in the message of a failure inside this turn of the loop, which would
    // otherwise point at the same source line for every row.
    SCOPED_TRACE(c.in);
    Rec rec;
    auto r = rec.UnmarshalJSON(c.in);
    EXPECT_EQ(r ? ts::Write(rec) : "error: " + r.error().Text(), c.out);
    // A row that expects a reading error ends here, since its expected text is a message and not
    // JSON that could be read back.
    if (!r) continue;
    Rec back;
    auto again = back.UnmarshalJSON(c.out);
    // A failed ASSERT returns from this helper only: the remaining rows of this call are skipped,
    // while the test that made the call goes on with its next statement.
    ASSERT_TRUE(again) << c.out << ": " << again.error().Text();
    EXPECT_EQ(back, rec) << c.out;
  }
}

// Covers the five stage types, then the edges of "config". A "config" of null counts as present
// and gives an empty member, written {}, while a missing key leaves no text to read and fails with
// the end-of-input error. Keys and types are matched by exact case: "Config" is no "config", and
// "approval" is no known type. In the last row the override's error comes out behind the stage's
// own wrapping text, so both places are named.
TEST(PipelineJson, Stages) {
  ExpectCases<StageSpec>({
      {R"({"name":"approve","type":"Approval","config":{"type":"Email","approvers":[{"userName":"a@x.invalid"}],"timeout":"120s"},)"
       R"("next":[{"name":"deploy","weight":-1}]})",
       R"({"name":"approve","type":"Approval","config":{"type":"Email","approvers":[{"userName":"a@x.invalid"}],)"
       R"("timeout":"120s"},"next":[{"name":"deploy","weight":-1}]})"},
      {R"({"name":"deploy","type":"DeployWorkload","config":{"workload":"web","useRevisionFromWebhookTriggerEvent":true},)"
       R"("preConditions":[{"type":"Expression","config":"trigger.name == 'main'"}],"variables":[{"name":"v","type":"String","value":"x"}]})",
       R"({"name":"deploy","type":"DeployWorkload","config":{"workload":"web","useRevisionFromWebhookTriggerEvent":true},)"
       R"("preConditions":[{"type":"Expression","config":"trigger.name == 'main'"}],"variables":[{"name":"v","type":"String","value":"x"}]})"},
      {R"({"type":"DeployWorkloadTemplate","config":{"workloadTemplate":"t","namespace":"ns","overrides":[)"
       R"({"type":"HelmValues","weight":2,"template":{"inline":"a: 1"}},{"type":"HelmValues","template":{"repository":"r","revision":"main",)"
       R"("paths":[{"name":"v.yaml"}]}}]}})",
       R"({"type":"DeployWorkloadTemplate","config":{"workloadTemplate":"t","namespace":"ns","overrides":[)"
       R"({"type":"HelmValues","weight":2,"template":{"inline":"a: 1"}},{"type":"HelmValues","template":{"repository":"r","revision":"main",)"
       R"("paths":[{"name":"v.yaml"}]}}]}})"},
      {R"({"type":"InfraProvisioner","config":{"type":"Terraform","provisioner":"vpc","action":{"action":"Apply",)"
       R"("inputVars":[{"key":"k","value":"v","type":"Secure"}]}}})",
       R"({"type":"InfraProvisioner","config":{"type":"Terraform","provisioner":"vpc","action":{"action":"Apply",)"
       R"("inputVars":[{"key":"k","value":"v","type":"Secure"}]}}})"},
      {R"({"type":"SystemSync","config":{"gitToSystemSync":true,"includedResources":[{"name":"*"}],"sourceRepo":{"repository":"r"}}})",
       R"({"type":"SystemSync","config":{"gitToSystemSync":true,"includedResources":[{"name":"*"}],"sourceRepo":{"repository":"r"}}})"},
      {R"({"type":"Approval","config":null})", R"({"type":"Approval","config":{}})"},
      // A provisioner stage without settings, or of another type than Terraform, reads and writes.
      {R"({"name":"p","type":"InfraProvisioner","config":{}})", R"({"name":"p","type":"InfraProvisioner","config":{}})"},
      {R"({"name":"p","type":"InfraProvisioner","config":null})", R"({"name":"p","type":"InfraProvisioner","config":{}})"},
      {R"({"type":"Approval"})", "error: unable to unmarshal approval config: unexpected end of JSON input"},
      {R"({"name":"a","type":"Approval","Config":{}})", "error: unable to unmarshal approval config: unexpected end of JSON input"},
      {R"({"type":"approval","config":{}})", "error: invalid stage: got approval"},
      {R"({"type":"DeployWorkloadTemplate","config":{"overrides":[{"template":{"revision":"main"}}]}})",
       "error: unable to unmarshal deploy workload template config: invalid stage: unable to determine override "
       "template type"},
  });
  // The type decides what is written, not the member that happens to be filled. Here the type asks
  // for the workload member, which is absent, so "config" is null and the approval settings do not
  // appear at all. Code that changes a stage's type must fill the matching member too.
  StageSpec mismatch;
  mismatch.type = "DeployWorkload";
  mismatch.approval.emplace().type = "Email";
  EXPECT_EQ(ts::Write(mismatch), R"({"type":"DeployWorkload","config":null})");
  StageSpec unknown;
  unknown.type = "Manual";
  // Goes through MarshalJSON and not the text helper because the check needs the error itself:
  // callers recognise the kind with Is, whatever detail was added to the message.
  auto written = unknown.MarshalJSON();
  ASSERT_FALSE(written);
  EXPECT_TRUE(written.error().Is(ErrInvalidStage()));
}

// An expression without "config" reads as a present but empty text and is written as "config":"".
// A "config" that starts with a brace is refused, since only a quoted text or null is taken. For a
// type other than "Expression" the reader returns before it looks at "config", so the value "x"
// never reaches the record.
TEST(PipelineJson, PreConditionsAndOverrides) {
  ExpectCases<PreConditionSpec>({
      {R"({"type":"Expression"})", R"({"type":"Expression","config":""})"},
      {R"({"type":"Expression","config":{}})",
       "error: unable to get pre condition expression: json: cannot unmarshal object into Go value of type string"},
      {R"({"type":"Other","config":"x"})", R"({"type":"Other"})"},
  });
  // The keys of the "template" object choose the member, whatever their values. With both "inline"
  // and "repository" present the inline form wins and "repository" is lost. An "inline" of null
  // still chooses the inline form, and is written back as an empty text so that the next reading
  // makes the same choice.
  ExpectCases<OverrideTemplate>({
      {R"({"type":"HelmSetString","template":{"inline":"a=b","repository":"r"}})",
       R"({"type":"HelmSetString","template":{"inline":"a=b"}})"},
      {R"({"template":{"revision":"main"}})", "error: invalid stage: unable to determine override template type"},
      // The key that tells the member apart is written even when empty.
      {R"({"type":"HelmValues","template":{"inline":null}})", R"({"type":"HelmValues","template":{"inline":""}})"},
      {R"({"template":{"repository":"","revision":"main"}})", R"({"template":{"repository":"","revision":"main"}})"},
  });
}

// A Terraform stage must carry the "action" key, though null will do and gives an empty action. An
// empty object has an empty type, which is not Terraform, so it needs no action and comes back as
// an empty object.
TEST(PipelineJson, ProvisionerStagesAndTriggers) {
  ExpectCases<InfraProvisionerConfig>({
      {R"({"type":"Terraform","action":null})", R"({"type":"Terraform","action":{}})"},
      {R"({"type":"Terraform"})", "error: unable to unmarshal terrafrom action: unexpected end of JSON input"},
      // Another type reads without its action, and is written back so.
      {R"({"type":"Pulumi","provisioner":"vpc","action":{"action":"Apply"}})", R"({"type":"Pulumi","provisioner":"vpc"})"},
      {"{}", "{}"},
  });
  InfraProvisionerConfig other;
  ASSERT_TRUE(other.UnmarshalJSON(R"({"type":"Pulumi","action":{"action":"Apply"}})"));
  // Looks at the field itself, because the writer leaves out the action of another type and the
  // written text alone could not show that reading had set one.
  EXPECT_FALSE(other.terraform);

  // A "repo" with "repository" and "revision" is a git one, with "repository" and "chartName" a
  // Helm one, and git is tried first. So {"repository":"r","revision":null,"chartName":"c"} is
  // git: the null still counts as a key, the chart name is dropped, and the revision is written as
  // "". With "repository" alone, or with the keys one level deeper under "git", neither form
  // matches and reading fails.
  ExpectCases<TriggerSpec>({
      {R"({"type":"Webhook","name":"push","config":{"repo":{"provider":"Github","repository":"r","revision":"main",)"
       R"("paths":[{"name":"apps/"}]}}})",
       R"({"type":"Webhook","name":"push","config":{"repo":{"provider":"Github","repository":"r","revision":"main",)"
       R"("paths":[{"name":"apps/"}]}}})"},
      {R"({"type":"Cron","config":{"cronExpression":"*/5 * * * *","repo":{"repository":"charts","chartName":"web","chartVersion":"1.0"}}})",
       R"({"type":"Cron","config":{"cronExpression":"*/5 * * * *","repo":{"repository":"charts","chartName":"web","chartVersion":"1.0"}}})"},
      {R"({"type":"Cron","config":{"repo":{"repository":"r","revision":null,"chartName":"c"}}})",
       R"({"type":"Cron","config":{"repo":{"repository":"r","revision":""}}})"},
      {R"({"type":"Webhook","config":{"repo":{"repository":"","chartName":""}}})",
       R"({"type":"Webhook","config":{"repo":{"repository":"","chartName":""}}})"},
      {R"({"type":"Webhook","config":{"repo":{"repository":"r"}}})",
       "error: unable to unmarshal webhook trigger config: invalid stage: unable to determine webhook trigger repo type"},
      {R"({"type":"Webhook","config":{"repo":{"git":{"repository":"r","revision":"main"}}}})",
       "error: unable to unmarshal webhook trigger config: invalid stage: unable to determine webhook trigger repo type"},
      {R"({"type":"Webhook","config":null})",
       "error: unable to unmarshal webhook trigger config: invalid stage: unable to determine webhook trigger repo type"},
      {R"({"type":"Push","config":{}})", "error: invalid stage: invalid trigger spec Push"},
  });
  TriggerSpec unknown;
  unknown.type = "Push";
  // Writing an unknown type says "invalid trigger type" where reading says "invalid trigger spec":
  // the trigger form holds one wording for each direction. The helper turns a failed write into
  // text with the same "error: " prefix.
  EXPECT_EQ(ts::Write(unknown), "error: invalid stage: invalid trigger type Push");
}

// Nulls in the lists of stages, triggers and overrides read as records that hold nothing, and are
// written back as nulls.
TEST(PipelineJson, NullEntriesRoundTrip) {
  // Holds a null at two depths: directly in the lists of stages and triggers, and in the overrides
  // inside a stage's "config". The outer list also has a real stage after its null, so positions
  // must be kept.
  const char* doc = R"({"spec":{"stages":[null,{"type":"DeployWorkloadTemplate","config":{"overrides":[null]}}],)"
                    R"("triggers":[null]}})";
  Pipeline p;
  ASSERT_TRUE(p.UnmarshalJSON(doc));
  // Stops the test before the list is indexed, should a null have been dropped instead of kept as
  // an entry.
  ASSERT_EQ(p.spec->stages.size(), 2u);
  EXPECT_EQ(p.spec->stages[0], StageSpec());
  EXPECT_EQ(ts::Write(p), doc);
}

// A trigger whose repository is not set yet is still written, without "repo".
TEST(PipelineJson, TriggerWithoutRepositoryIsWritable) {
  Pipeline p;
  // The reference points into the list of triggers, so it holds only as long as nothing more is
  // added to that list.
  auto& trigger = p.spec.emplace().triggers.emplace_back();
  trigger.type = "Cron";
  trigger.cron.emplace().cronExpression = "0 * * * *";
  EXPECT_EQ(ts::Write(p), R"({"spec":{"triggers":[{"type":"Cron","config":{"cronExpression":"0 * * * *"}}]}})");
  WebhookTriggerConfig webhook;
  // An empty webhook configuration is written as {} and not as null, unlike an empty stage,
  // trigger or override. The difference matters, since its reader refuses null but takes an object
  // without "repo".
  EXPECT_EQ(ts::Write(webhook), "{}");

  // What is written reads back, in JSON and in YAML; a null configuration or a "repo" that
  // tells no type is still refused.
  Pipeline back;
  ASSERT_TRUE(back.UnmarshalJSON(ts::Write(p)));
  EXPECT_EQ(back, p);
  WebhookTriggerConfig webhook_back;
  // Puts a repository into the record before {} is read over it. Without this the comparison below
  // would hold even if the reader left an old repository standing, instead of clearing it when
  // "repo" is absent.
  webhook_back.git.emplace().repository = "r";
  ASSERT_TRUE(webhook_back.UnmarshalJSON("{}"));
  EXPECT_EQ(webhook_back, webhook);
  // Neither record has a repository or a cron expression, so the YAML of each is read by both
  // types.
  for (auto yaml : {webhook.MarshalYAML(), CronTriggerConfig().MarshalYAML()}) {
    ASSERT_TRUE(yaml);
    WebhookTriggerConfig w;
    CronTriggerConfig c;
    EXPECT_TRUE(w.UnmarshalYAML(*yaml)) << *yaml;
    EXPECT_TRUE(c.UnmarshalYAML(*yaml)) << *yaml;
  }
  // The same record serves both refusals, as a failed reading assigns neither repository. A "repo"
  // of null is a present key, so it does not pass as a configuration without a repository.
  WebhookTriggerConfig refused;
  EXPECT_FALSE(refused.UnmarshalJSON(R"({"repo":{"repository":"r"}})"));
  EXPECT_FALSE(refused.UnmarshalJSON(R"({"repo":null})"));
}

}  // namespace
}  // namespace tkctl::types::hub::gitopspb
