// The secret walks of resources, resource templates, environment templates and environments,
// each on a record with secrets in every kind of place: exactly the expected paths in order,
// values written back and masked; the redaction of member override values (JSON inside texts
// included) done before any secret is handed out; and the rebuilt outputs of environment
// resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/hooks.h"
#include "pkg/hub/conversion/types/hub/eaas/recorder_testing.h"
#include "pkg/hub/conversion/types/hub/eaas/redaction.h"
#include "proto/types/hub/eaaspb/eaas.kinds.h"

namespace tkctl::hub::eaas {
namespace {

using testing::HttpHook;
using testing::Recorder;
using testing::Seen;

// The value is built from the hook's name, so a path table shows which hook a secret came from:
// ContainerHook("done", "T") holds T = "e-done".
eaaspb::Hook ContainerHook(const char* name, const char* env) {
  eaaspb::Hook h;
  h.name = name;
  h.type = "container";
  h.options.emplace().container.emplace().envvars = {{env, std::string("e-") + name}};
  return h;
}

eaaspb::Variable SecretVariable(const char* value) {
  eaaspb::Variable v;
  v.value = value;
  v.options.emplace().sensitive = true;
  return v;
}

// Has no options and so isn't sensitive. Placed before a secret, it checks that paths count
// positions in the whole list: two plain variables and then a secret give "variables.2.", not
// "variables.0.".
eaaspb::Variable PlainVariable() {
  eaaspb::Variable v;
  v.value = "plain";
  return v;
}

// Fills all three sections whatever the type, so a walk that looked beyond the section the type
// names would report paths the tables don't have. With "http" only "ha" may turn up, not "ce" or
// "bs".
eaaspb::WorkflowHandlerCompoundRef InlineHandler(const char* type) {
  eaaspb::WorkflowHandlerCompoundRef ref;
  auto& config = ref.data.emplace().config.emplace();
  config.type = type;
  config.http.emplace().headers = {{"A", "ha"}};
  config.container.emplace().envVars = {{"E", "ce"}};
  config.function.emplace().buildSecrets = {"bs"};
  return ref;
}

// A text that doesn't parse fails the test and is printed, but the test runs on with whatever the
// struct then holds.
record::Struct Json(const char* text) {
  record::Struct s;
  EXPECT_TRUE(s.UnmarshalJSON(text)) << text;
  return s;
}

std::string Text(const record::Struct& s) { return *s.MarshalJSON(); }

// Besides the secrets it holds decoys that must stay out of the paths: plain variables, the
// terraform version, a context with only a name, and the sealed secret. The order of assignment
// here means nothing; onCompletion is set before onInit but reported after it.
eaaspb::ResourceTemplateSpec FullResourceTemplateSpec() {
  eaaspb::ResourceTemplateSpec s;
  s.artifactDriver = InlineHandler("http");
  // The file carries its own sensitive flag and no options. Within an input's inline data that
  // flag is enough for the file to be reported.
  s.artifactWorkflowHandler.emplace().data.emplace().inputs.emplace_back().data.emplace().files.emplace_back() = [] {
    commonpb::File f;
    f.data = "in";
    f.sensitive = true;
    return f;
  }();
  auto& options = s.providerOptions.emplace();
  // The driver slots hold the same kind of reference as the handler slots, which is why the
  // expected path under "provider.driver" goes on with "WorkflowHandlerconfig" and not
  // "driverconfig".
  options.driver = InlineHandler("container");
  options.workflowHandler = InlineHandler("function");
  options.custom.emplace().tasks = {ContainerHook("deploy-app", "K")};
  options.terraform.emplace().version = "not secret";
  s.variables = {PlainVariable(), PlainVariable(), SecretVariable("v2")};
  auto& hooks = s.hooks.emplace();
  hooks.onCompletion = {ContainerHook("done", "T")};
  // The same hook is used again in terraform's init stage, with equal name, header and value. Only
  // the prefix tells the two reports apart, so a lost prefix shows up at once.
  hooks.onInit = {HttpHook("notify", "X-Trace", "h-notify")};
  auto& provider = hooks.provider.emplace();
  provider.terraform.emplace().deploy.emplace().init.emplace().before = {HttpHook("notify", "X-Trace", "h-notify")};
  provider.pulumi.emplace().deploy.emplace().up.emplace().after = {ContainerHook("p", "P")};
  provider.system.emplace().destroy.emplace().destroy.emplace().before = {HttpHook("s", "S", "h-s")};
  // Holds no inline data and reports nothing, yet still takes position 0; the secret in the next
  // context is therefore expected under "contexts.1".
  s.contexts.emplace_back().name = "named-only";
  s.contexts.emplace_back().data.emplace().variables = {SecretVariable("cv")};
  auto& action = s.actions.emplace_back();
  auto& env = action.context.emplace().data.emplace().envs.emplace_back();
  env.key = "AK";
  env.value = "av";
  env.sensitive = true;
  s.secret.emplace().data = "sealed, never visited";
  return s;
}

// Compared as an exact list, so both the order and the spelling count. Paths of variables and
// environment variables end in a dot, because the item's own path is empty after its prefix; paths
// of files, headers and named credentials don't.
const Seen kResourceTemplatePaths = {
    {"artifact.driver.WorkflowHandlerconfig.http.headers.A", "ha"},
    {"artifact.workflowHandler.input.0.files.0", "in"},
    {"provider.driver.WorkflowHandlerconfig.container.envs.E", "ce"},
    {"provider.workflowHandler.WorkflowHandlerconfig.function.buildsecrets.0", "bs"},
    {"task.deploy-app.options.container.env_vars.K", "e-deploy-app"},
    {"variables.2.", "v2"},
    {"hook.onInit.notify.options.http.headers.X-Trace", "h-notify"},
    {"hook.onCompletion.done.options.container.env_vars.T", "e-done"},
    {"hook.terraform.deploy.init.before.notify.options.http.headers.X-Trace", "h-notify"},
    {"hook.pulumi.deploy.up.after.p.options.container.env_vars.P", "e-p"},
    {"hook.system.destroy.destroy.before.s.options.http.headers.S", "h-s"},
    {"contexts.1.variables.0.", "cv"},
    {"actions.0.env_vars.0.", "av"},
};

TEST(ResourceTemplateWalk, EveryPlaceInOrderWrittenBack) {
  ResourceTemplate rt;
  rt.spec = FullResourceTemplateSpec();
  Recorder r;
  // The recorder notes path and value, then replaces the value with the same text in angle
  // brackets. That is how the checks below tell a value that was written back ("<v2>") from one
  // that was left alone ("plain").
  ASSERT_TRUE(rt.VisitSecretField(r.Fn()));
  EXPECT_EQ(r.seen, kResourceTemplatePaths);
  const auto& s = *rt.spec;
  EXPECT_EQ(s.variables[2].value, "<v2>");
  EXPECT_TRUE(s.variables[2].options->mask);
  EXPECT_EQ(s.variables[0].value, "plain");
  EXPECT_EQ(s.hooks->provider->pulumi->deploy->up->after[0].options->container->envvars.at("P"), "<e-p>");
  EXPECT_EQ(s.secret->data, "sealed, never visited");

  // A record without a spec is a successful walk with no calls, not an error.
  ResourceTemplate bare;
  Recorder none;
  ASSERT_TRUE(bare.VisitSecretField(none.Fn()));
  EXPECT_TRUE(none.seen.empty());
  EXPECT_EQ(bare.GetSealedSecret(), "");

  // The visitor fails on its first call. One call in total shows that no later place is tried, and
  // the header still reading "ha" shows that a failed visit writes nothing back.
  ResourceTemplate failing;
  failing.spec = FullResourceTemplateSpec();
  int calls = 0;
  auto stopped = failing.VisitSecretField([&](SecretField&) -> utils::Result<void> {
    ++calls;
    return std::unexpected(utils::Error("sealer down"));
  });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().Text(), "sealer down");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(failing.spec->artifactDriver->data->config->http->headers.at("A"), "ha");
}

TEST(ResourceWalk, OnlyTheSensitiveVariables) {
  Resource res;
  res.spec.emplace().variables = {PlainVariable(), SecretVariable("s1"), PlainVariable()};
  // Even flagged as sensitive, the resource's secret must not be reported: the only expected path
  // is that of the variable at position 1.
  res.spec.get()->secret.emplace().sensitive = true;
  Recorder r;
  ASSERT_TRUE(res.VisitSecretField(r.Fn()));
  EXPECT_EQ(r.seen, (Seen{{"variables.1.", "s1"}}));
  EXPECT_EQ(res.spec->variables[1].value, "<s1>");
  Resource bare;
  // Reuses the recorder of the first walk, so a count that is still 1 means the bare resource
  // added nothing.
  ASSERT_TRUE(bare.VisitSecretField(r.Fn()));
  EXPECT_EQ(r.seen.size(), 1u);
}

// Each value is unique, which lets one table check both where a secret was found and that it
// wasn't confused with another. The hook lists are again set in a different order from the one in
// which they are reported.
eaaspb::EnvironmentTemplateSpec FullTemplateSpec() {
  eaaspb::EnvironmentTemplateSpec s;
  s.variables = {SecretVariable("tv")};
  auto& hooks = s.hooks.emplace();
  hooks.onSuccess = {HttpHook("s1", "H", "h-s1")};
  hooks.onInit = {HttpHook("i1", "H", "h-i1")};
  hooks.onCompletion = {HttpHook("c1", "H", "h-c1")};
  hooks.onFailure = {HttpHook("f1", "H", "h-f1")};
  auto& ctx = s.contexts.emplace_back().data.emplace().envs.emplace_back();
  ctx.key = "K";
  ctx.value = "kv";
  ctx.sensitive = true;
  s.actions.emplace_back().workflows.emplace().tasks = {HttpHook("t", "H", "h-t")};
  auto& job_file = s.schedules.emplace_back().context.emplace().data.emplace().files.emplace_back();
  job_file.data = "jf";
  job_file.sensitive = true;
  // One member feeds three path roots: its template spec goes under "resourcetemplates.0", its
  // resource spec under "resources.0" and its outputs under "environmentresources.0".
  auto& member = s.resources.emplace_back();
  member.templateSpec.emplace().variables = {SecretVariable("rtv")};
  member.resourceSpec.emplace().variables = {SecretVariable("rv")};
  member.environmentResources.emplace().resourceDetails.emplace_back().output =
      Json(R"({"variables":{"db_password":{"type":"string","value":"pw","sensitive":true}}})");
  // The sensitive key is one flat name with dots in it, not nested objects. Its value has no entry
  // in the path table, because override values are blanked instead of being handed to the visitor.
  member.overrides.emplace().values = Json(R"({"spec.config.password":"p","image":"alpine"})");
  return s;
}

// Shared by the template test and the environment test, which puts "template." before each path.
// Hooks are expected as init, success, failure, completion. An output's path is the variable's
// name followed by "output".
const Seen kTemplatePaths = {
    {"variables.0.", "tv"},
    {"hook.onInit.i1.options.http.headers.H", "h-i1"},
    {"hook.onSuccess.s1.options.http.headers.H", "h-s1"},
    {"hook.onFailure.f1.options.http.headers.H", "h-f1"},
    {"hook.onCompletion.c1.options.http.headers.H", "h-c1"},
    {"contexts.0.K.", "kv"},
    {"actions.0.workflows.task.t.options.http.headers.H", "h-t"},
    {"schedules.0.context.files.0", "jf"},
    {"resourcetemplates.0.variables.0.", "rtv"},
    {"resources.0.variables.0.", "rv"},
    {"environmentresources.0.db_password.output", "pw"},
};

TEST(EnvironmentTemplateWalk, EveryPlaceInOrderThenTheStatusOverridesUnderTheirOwnPaths) {
  EnvironmentTemplate et;
  et.spec = FullTemplateSpec();
  auto& overrides = et.status.emplace().entityOverrides.emplace_back();
  overrides.variables = {SecretVariable("ov")};
  Recorder r;
  ASSERT_TRUE(et.VisitSecretField(r.Fn()));
  Seen expected = kTemplatePaths;
  // Unprefixed, an override's variable would share the path of the spec's own variable 0.
  expected.push_back({"entityoverrides.0.variables.0.", "ov"});
  EXPECT_EQ(r.seen, expected);
  const auto& member = et.spec->resources[0];
  EXPECT_EQ(member.templateSpec->variables[0].value, "<rtv>");
  EXPECT_TRUE(member.resourceSpec->variables[0].options->mask);
  // The output isn't patched but rebuilt in a fixed form: the lower-case keys of the input come
  // back as Sensitive, Type and Value, and the absent dependency and tasks sections appear as
  // null.
  EXPECT_EQ(Text(*member.environmentResources->resourceDetails[0].output),
            R"({"dependency":null,"tasks":null,"variables":{"db_password":{"Sensitive":true,"Type":"string",)"
            R"("Value":"\u003cpw\u003e"}}})");
  EXPECT_EQ(Text(*member.overrides->values), R"({"image":"alpine","spec.config.password":""})");
  EXPECT_EQ(et.status->entityOverrides[0].variables[0].value, "<ov>");

  // The status is walked even when there is no spec, so a missing spec must not end the walk
  // early.
  EnvironmentTemplate status_only;
  status_only.status.emplace().entityOverrides.emplace_back().variables = {SecretVariable("x")};
  Recorder only;
  ASSERT_TRUE(status_only.VisitSecretField(only.Fn()));
  EXPECT_EQ(only.seen, (Seen{{"entityoverrides.0.variables.0.", "x"}}));
}

TEST(EnvironmentWalk, ItsValuesThenTheTemplateSpecBehindTemplate) {
  Environment env;
  auto& spec = env.spec.emplace();
  spec.variables = {PlainVariable(), SecretVariable("ev")};
  // Environment variables at this level are reported under their key, "DB_PASSWORD.", while
  // variables and files go by position.
  auto& db = testing::AddSensitive(spec.envVars);
  db.key = "DB_PASSWORD";
  db.value = "dbp";
  auto& empty_file = spec.files.emplace_back();
  empty_file.sensitive = true;  // no data: handed over empty, not masked
  auto& file = testing::AddSensitive(spec.files);
  file.data = "fd";
  spec.secret.emplace().sensitive = true;  // the sealed file is never visited
  spec.secret.get()->data = "sealed";
  spec.template_.emplace().spec = FullTemplateSpec();
  Recorder r;
  ASSERT_TRUE(env.VisitSecretField(r.Fn()));
  Seen expected = {{"variables.1.", "ev"}, {"DB_PASSWORD.", "dbp"}, {"files.0", ""}, {"files.1", "fd"}};
  // The whole template table is expected again behind one more prefix, so "variables.0." becomes
  // "template.variables.0." and can't be mistaken for a variable of the environment itself.
  for (const auto& [path, value] : kTemplatePaths) expected.push_back({"template." + path, value});
  EXPECT_EQ(r.seen, expected);
  EXPECT_FALSE(spec.files[0].options->mask);
  EXPECT_TRUE(spec.files[1].options->mask);
  EXPECT_EQ(spec.secret->data, "sealed");
  EXPECT_EQ(spec.template_->spec->variables[0].value, "<tv>");

  // Fails on the second of three secrets. "a" has already become "new" and stays so, "b" keeps its
  // value because its own visit failed, and TOKEN is not reached: a failed walk leaves a partly
  // changed record and undoes nothing.
  Environment second;
  second.spec.emplace().variables = {SecretVariable("a"), SecretVariable("b")};
  auto& token = second.spec.get()->envVars.emplace_back();
  token.key = "TOKEN";
  token.value = "t";
  token.sensitive = true;
  int calls = 0;
  auto stopped = second.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
    if (++calls == 2) return std::unexpected(utils::Error("stop"));
    f.Secret = "new";
    return {};
  });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(second.spec->variables[0].value, "new");
  EXPECT_EQ(second.spec->variables[1].value, "b");
  EXPECT_EQ(second.spec->envVars[0].value, "t");
}

TEST(OverrideRedaction, SensitiveNamesComeFromTheSchema) {
  auto names = MemberSensitiveNames();
  ASSERT_TRUE(names) << names.error().Text();
  // The result holds a pointer to the set, hence the two stars. Both envVars and envvars are
  // listed because names are compared with their case.
  EXPECT_EQ(**names, (SensitiveNames{"envVars", "envvars", "files", "headers", "kubeConfig", "password"}));
  // A dotted key matches through one of its parts, but only on a whole part in the exact case:
  // "spec.config.password" matches, "spec.config.Password" and "passwords.x" don't.
  EXPECT_TRUE(IsSensitiveKey("spec.config.password", **names));
  EXPECT_TRUE(IsSensitiveKey("headers", **names));
  EXPECT_FALSE(IsSensitiveKey("spec.config.Password", **names));
  EXPECT_FALSE(IsSensitiveKey("passwords.x", **names));
}

TEST(OverrideRedaction, ValuesUnderSensitiveKeysBlankedAlsoInsideJsonTexts) {
  // A sensitive key loses its whole value, so the object under envVars becomes an empty string. A
  // text that parses as a JSON object or list is replaced by the parsed value, even when nested
  // twice. The text "null" turns into an empty object, while "abc" stays a text. kubeConfigOptions
  // is kept and searched, since only the key kubeConfig inside it is a sensitive name.
  const struct {
    const char* values;
    const char* redacted;
  } cases[] = {
      {R"({"config.password":"p","image":"alpine","envVars":{"A":"1"}})",
       R"({"config.password":"","envVars":"","image":"alpine"})"},
      {R"({"config":"{\"password\":\"p\",\"user\":\"u\"}"})", R"({"config":{"password":"","user":"u"}})"},
      {R"({"list":"[{\"headers\":{\"A\":\"1\"}},\"x\"]"})", R"({"list":[{"headers":""},"x"]})"},
      {R"({"nothing":"null","text":"abc","number":5,"flag":true,"none":null})",
       R"({"flag":true,"none":null,"nothing":{},"number":5,"text":"abc"})"},
      {R"({"spec":{"kubeConfigOptions":{"kubeConfig":"k","outOfCluster":true}},"items":[{"files":{"f":"x"}}]})",
       R"({"items":[{"files":""}],"spec":{"kubeConfigOptions":{"kubeConfig":"","outOfCluster":true}}})"},
      {R"({"nested":"{\"inner\":\"{\\\"envvars\\\":{\\\"T\\\":\\\"t\\\"}}\"}"})",
       R"({"nested":{"inner":{"envvars":""}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values);
    // Redaction changes the spec in place, so each case starts from a new one.
    eaaspb::EnvironmentTemplateSpec spec;
    spec.resources.emplace_back().overrides.emplace().values = Json(c.values);
    ASSERT_TRUE(RedactOverrides(spec));
    EXPECT_EQ(Text(*spec.resources[0].overrides->values), c.redacted);
  }
  // Values that are present but have no fields are accepted and stay present.
  eaaspb::EnvironmentTemplateSpec empty;
  empty.resources.emplace_back().overrides.emplace().values.emplace();
  ASSERT_TRUE(RedactOverrides(empty));
  EXPECT_TRUE(empty.resources[0].overrides->values->fields.empty());
}

// The fault this guards against: a visit function failing on the first secret used to leave
// every member's override values as they were.
TEST(OverrideRedaction, DoneBeforeTheFirstSecretSoAFailingVisitLeavesNoneBehind) {
  EnvironmentTemplate et;
  et.spec = FullTemplateSpec();
  // A second member whose secret sits inside a JSON text. It shows that redaction covers all
  // members before the first visit, and not each one as the walk gets to it.
  auto& later = et.spec.get()->resources.emplace_back();
  later.overrides.emplace().values = Json(R"({"driver":"{\"headers\":{\"Authorization\":\"Bearer t\"}}"})");
  int calls = 0;
  auto stopped = et.VisitSecretField([&](SecretField&) -> utils::Result<void> {
    ++calls;
    return std::unexpected(utils::Error("sealer down"));
  });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().Text(), "sealer down");
  EXPECT_EQ(calls, 1);
  // The failed visit left the variable as it was, although both members' overrides below are
  // already blanked.
  EXPECT_EQ(et.spec->variables[0].value, "tv");
  EXPECT_EQ(Text(*et.spec->resources[0].overrides->values), R"({"image":"alpine","spec.config.password":""})");
  EXPECT_EQ(Text(*et.spec->resources[1].overrides->values), R"({"driver":{"headers":""}})");

  // Here the visit fails on the environment's own variable, before the walk gets to the template.
  // The template's overrides must be blanked all the same, so redaction has to come ahead of the
  // environment's own values too.
  Environment env;
  env.spec.emplace().variables = {SecretVariable("first")};
  env.spec.get()->template_.emplace().spec = FullTemplateSpec();
  ASSERT_FALSE(env.VisitSecretField([](SecretField&) -> utils::Result<void> {
    return std::unexpected(utils::Error("no"));
  }));
  EXPECT_EQ(Text(*env.spec->template_->spec->resources[0].overrides->values),
            R"({"image":"alpine","spec.config.password":""})");
}

TEST(ResourceOutputs, SensitiveVariablesVisitedAndOutputsRebuilt) {
  eaaspb::EnvironmentResources res;
  // A detail without an output must be skipped and not be given an empty one.
  res.resourceDetails.emplace_back().name = "no output";
  // Mixes both spellings of the keys, a number as a secret, a null dependency and an unknown
  // section. The number 5 is handed over as the text "5" and comes back as a string; "extra" is
  // dropped by the rebuild.
  res.resourceDetails.emplace_back().output = Json(
      R"({"variables":{"url":{"Type":"string","Value":"u","Sensitive":false},"count":{"type":"number","value":5,)"
      R"("sensitive":true}},"dependency":{"net":{"url":{"value":"n","sensitive":true}},"gone":null},)"
      R"("tasks":{"t":{"x":1}},"extra":1})");
  res.resourceDetails.emplace_back().output = Json(R"({"variables":{"plain":{"Value":"p"}}})");
  // Dependencies are reported before variables, though the text lists variables first. The
  // detail's position, 1, is not part of the path, so details with equal variable names share one.
  testing::ExpectSeen(&res, Seen{{"net.url.output", "n"}, {"count.output", "5"}});
  EXPECT_FALSE(res.resourceDetails[0].output);
  const std::string rebuilt =
      R"({"dependency":{"gone":null,"net":{"url":{"Sensitive":true,"Type":null,"Value":"\u003cn\u003e"}}},)"
      R"("tasks":{"t":{"x":1}},"variables":{"count":{"Sensitive":true,"Type":"number","Value":"\u003c5\u003e"},)"
      R"("url":{"Sensitive":false,"Type":"string","Value":"u"}}})";
  EXPECT_EQ(Text(*res.resourceDetails[1].output), rebuilt);
  EXPECT_EQ(Text(*res.resourceDetails[2].output),
            R"({"dependency":null,"tasks":null,"variables":{"plain":{"Sensitive":false,"Type":null,"Value":"p"}}})");

  // Visiting again with a function that changes nothing leaves every output as it is.
  Recorder same;
  // Returns the value it was given, so the second walk reads the rebuilt form and must write the
  // same text again. Rebuilding is thus stable from the first time on.
  same.replace = [](const SecretField& f) { return f.Secret; };
  ASSERT_TRUE(VisitSecretField(&res, same.Fn()));
  EXPECT_EQ(Text(*res.resourceDetails[1].output), rebuilt);

  // A dependency section that isn't an object makes the walk fail. "extra" is still there
  // afterwards, so the output was not replaced by a half-built one.
  eaaspb::EnvironmentResources bad;
  bad.resourceDetails.emplace_back().output = Json(R"({"dependency":"x","extra":1})");
  EXPECT_FALSE(VisitSecretField(&bad, same.Fn()));
  EXPECT_EQ(Text(*bad.resourceDetails[0].output), R"({"dependency":"x","extra":1})");

  eaaspb::EnvironmentResources failing;
  failing.resourceDetails.emplace_back().output = Json(R"({"variables":{"a":{"Value":"1","Sensitive":true}},"x":1})");
  failing.resourceDetails.emplace_back().output = Json(R"({"variables":{"b":{"Value":"2","Sensitive":true}}})");
  auto stopped = VisitSecretField(&failing, [](SecretField&) -> utils::Result<void> {
    return std::unexpected(utils::Error("stop"));
  });
  ASSERT_FALSE(stopped);
  // "x" is still there and no Type was added, both of which a rebuild would have changed. An
  // output is therefore replaced only once the visits to its secrets have succeeded.
  EXPECT_EQ(Text(*failing.resourceDetails[0].output), R"({"variables":{"a":{"Sensitive":true,"Value":"1"}},"x":1})");
}

}  // namespace
}  // namespace tkctl::hub::eaas
