// The secret walks of the records that run steps, each on a record with secrets in every kind
// of place: exactly the expected paths in order, values written back, the section the type
// names and nothing else, distinct paths for secrets that would share one, and the first
// error ending the walk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/hooks.h"
#include "pkg/hub/conversion/types/hub/eaas/recorder_testing.h"
#include "proto/types/hub/eaaspb/eaas.kinds.h"

namespace tkctl::hub::eaas {
namespace {

using testing::AddSensitive;
using testing::ExpectSeen;
using testing::HttpHook;
using testing::Recorder;
using testing::Seen;

// A configuration with every section filled; `type` picks the one that counts.
template <class C>
C FullConfig(const char* type) {
  // Holds three decoys or odd values on purpose: an endpoint and a user name that must not be
  // reported, and a kubeconfig that is present but empty.
  C c;
  c.type = type;
  auto& http = c.http.emplace();
  http.headers = {{"Authorization", "Bearer t"}, {"X-Key", "k"}};
  http.endpoint = "https://not.secret.invalid";
  auto& fn = c.function.emplace();
  fn.buildSecrets = {"b0", "b1"};
  fn.imagePullCredentials.emplace().password = "fpw";
  fn.imagePullCredentials.get()->username = "not secret";
  auto& k = c.container.emplace();
  k.envVars = {{"A", "a"}, {"B", "b"}};
  // The length is given because the data starts with a zero byte; built from the bare literal, the
  // string would be empty and the test would no longer cover binary data.
  k.files = {{"f", std::string("\x00\xff", 2)}};
  k.imagePullCredentials.emplace().password = "cpw";
  k.kubeConfigOptions.emplace().kubeConfig = "";
  return c;
}

TEST(ConfigWalks, OnlyTheSectionTheTypeNamesUnderTheConfigsWord) {
  struct Case {
    const char* type;
    Seen expected;
  };
  const std::string bytes("\x00\xff", 2);
  // The last three types name no section. "Container" differs only in case, which shows that types
  // are matched exactly and that an unknown one is a success without reports.
  const Case cases[] = {
      {"http", {{"driverconfig.http.headers.Authorization", "Bearer t"}, {"driverconfig.http.headers.X-Key", "k"}}},
      {"function",
       {{"driverconfig.function.buildsecrets.0", "b0"},
        {"driverconfig.function.buildsecrets.1", "b1"},
        {"driverconfig.function.registry_credentials", "fpw"}}},
      {"container",
       {{"driverconfig.container.envs.A", "a"},
        {"driverconfig.container.envs.B", "b"},
        {"driverconfig.container.files.f", bytes},
        {"driverconfig.container.registry_credentials", "cpw"},
        {"driverconfig.container.cluster_kubeconfig", ""}}},
      {"Container", {}},
      {"unspecified", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A new configuration for each case, because the walk replaces the values it reports.
    auto config = FullConfig<eaaspb::DriverConfig>(c.type);
    ExpectSeen(&config, c.expected);
  }
  auto container = FullConfig<eaaspb::DriverConfig>("container");
  Recorder r;
  ASSERT_TRUE(VisitSecretField(&container, r.Fn()));
  EXPECT_EQ(container.container->files.at("f"), "<" + bytes + ">");
  EXPECT_EQ(container.container->imagePullCredentials->password, "<cpw>");
  // The user name next to the password was empty before the walk. Had it been handed over, it
  // would now read "<>", as the empty kubeconfig below does.
  EXPECT_EQ(container.container->imagePullCredentials->username, "");
  EXPECT_EQ(container.container->kubeConfigOptions->kubeConfig, "<>");
  // The http section is filled but not named by the type, so its header must be unchanged.
  EXPECT_EQ(container.http->headers.at("X-Key"), "k");

  // The same section under the other configuration type: only the leading word of the path
  // differs.
  auto handler_config = FullConfig<eaaspb::WorkflowHandlerConfig>("function");
  Recorder h;
  ASSERT_TRUE(VisitSecretField(&handler_config, h.Fn()));
  EXPECT_EQ(h.seen.back().first, "WorkflowHandlerconfig.function.registry_credentials");

  // The type names a section that isn't there, which must count as nothing to report.
  eaaspb::DriverConfig missing;
  missing.type = "container";
  Recorder none;
  ASSERT_TRUE(VisitSecretField(&missing, none.Fn()));
  // The cast picks the overload; a bare nullptr would fit several of them.
  ASSERT_TRUE(VisitSecretField(static_cast<eaaspb::DriverConfig*>(nullptr), none.Fn()));
  EXPECT_TRUE(none.seen.empty());
}

// The function section holds three secrets: "b0", "b1" and the registry password. The first visit
// writes "x", the second fails, and the third doesn't take place, so "b1" and "fpw" keep their
// values.
TEST(ConfigWalks, FirstErrorLeavesTheRestUnchangedAndSkipsLaterSites) {
  auto config = FullConfig<eaaspb::DriverConfig>("function");
  int calls = 0;
  auto r = VisitSecretField(&config, [&](SecretField& f) -> utils::Result<void> {
    if (++calls == 2) return std::unexpected(utils::Error("vault sealed"));
    f.Secret = "x";
    return {};
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "vault sealed");
  EXPECT_EQ(config.function->buildSecrets, (std::vector<std::string>{"x", "b1"}));
  EXPECT_EQ(config.function->imagePullCredentials->password, "fpw");
  EXPECT_EQ(calls, 2);
}

// Inline data holding one sensitive file.
eaaspb::ConfigContextCompoundRef SensitiveInput(const char* data) {
  eaaspb::ConfigContextCompoundRef ref;
  auto& f = ref.data.emplace().files.emplace_back();
  f.data = data;
  // Only the file's own flag is set, with no options. Inline context data accepts that, whereas
  // the files of an action don't.
  f.sensitive = true;
  return ref;
}

TEST(HandlerWalks, ConfigThenEachInputUnderItsPosition) {
  eaaspb::WorkflowHandlerInline inline_handler;
  inline_handler.inputs = {SensitiveInput("one"), SensitiveInput("two")};
  // There is no configuration yet, so this checks that inputs are walked without one. The walk
  // also rewrites them to "<one>" and "<two>", which the next check relies on.
  ExpectSeen(&inline_handler, Seen{{"input.0.files.0", "one"}, {"input.1.files.0", "two"}});

  inline_handler.config.emplace() = FullConfig<eaaspb::WorkflowHandlerConfig>("container");
  eaaspb::WorkflowHandlerCompoundRef ref;
  // Copies the handler together with its inputs as already rewritten by the walk above.
  ref.data.emplace() = inline_handler;
  Recorder r;
  ASSERT_TRUE(VisitSecretField(&ref, r.Fn()));
  // Five secrets of the container section, at 0 to 4, and then two inputs, at 5 and 6. The last
  // value is recorded as "<two>", not "two", since the first walk had already replaced it.
  ASSERT_EQ(r.seen.size(), 7u);
  EXPECT_EQ(r.seen[3].first, "WorkflowHandlerconfig.container.registry_credentials");
  EXPECT_EQ(r.seen[4].first, "WorkflowHandlerconfig.container.cluster_kubeconfig");
  EXPECT_EQ(r.seen[6], (std::pair<std::string, std::string>{"input.1.files.0", "<two>"}));

  // A reference by name alone has no inline data, so there is nothing to walk.
  eaaspb::WorkflowHandlerCompoundRef by_name;
  by_name.name = "h";
  ExpectSeen(&by_name, {});

  eaaspb::DriverCompoundRef driver_ref;
  auto& inline_driver = driver_ref.data.emplace();
  inline_driver.config.emplace() = FullConfig<eaaspb::DriverConfig>("http");
  inline_driver.inputs = {SensitiveInput("d0"), SensitiveInput("d1")};
  ExpectSeen(&driver_ref, Seen{{"driverconfig.http.headers.Authorization", "Bearer t"},
                               {"driverconfig.http.headers.X-Key", "k"},
                               {"input.0.files.0", "d0"},
                               {"input.1.files.0", "d1"}});
  Driver driver;
  // Goes through the record itself instead of a bare spec. The function section gives three
  // secrets and the input one, which makes the four counted below, with the input last.
  driver.spec.mutable_get()->config.emplace() = FullConfig<eaaspb::DriverConfig>("function");
  driver.spec.get()->inputs = {SensitiveInput("in")};
  Recorder driver_walk;
  ASSERT_TRUE(driver.VisitSecretField(driver_walk.Fn()));
  EXPECT_EQ(driver_walk.seen.size(), 4u);
  EXPECT_EQ(driver_walk.seen.back().first, "input.0.files.0");

  WorkflowHandler handler;
  // Sets inputs but no configuration, this time on a handler's spec, where they must be reported
  // as well.
  handler.spec.mutable_get()->inputs = {SensitiveInput("in")};
  Recorder spec_inputs;
  ASSERT_TRUE(handler.VisitSecretField(spec_inputs.Fn()));
  EXPECT_EQ(spec_inputs.seen, (Seen{{"input.0.files.0", "in"}}));
  EXPECT_EQ(handler.spec->inputs[0].data->files[0].data, "<in>");
}

TEST(HookWalks, TheMemberTheTypeNames) {
  // Fills all members at once, so that the type alone decides what is reported. A walk that
  // ignored the type would give the same long list in each case.
  auto hook_of = [](const char* type) {
    eaaspb::Hook h;
    h.name = "notify";
    h.type = type;
    auto& o = h.options.emplace();
    o.http.emplace().headers = {{"A", "1"}, {"B", "2"}};
    o.container.emplace().envvars = {{"TOKEN", "t"}};
    // Script variables are not among the secrets, so "PLAIN" must not appear even for type
    // "script".
    o.script.emplace().envvars = {{"PLAIN", "p"}};
    auto& inline_handler = h.driver.emplace().data.emplace();
    inline_handler.config.emplace() = FullConfig<eaaspb::WorkflowHandlerConfig>("http");
    h.workflowHandler.emplace().data.emplace().inputs = {SensitiveInput("wh")};
    return h;
  };
  struct Case {
    const char* type;
    Seen expected;
  };
  // Header and variable paths begin with "options", while those of "driver" and "workflowHandler"
  // begin with the handler's own words. "HTTP" reports nothing because case counts.
  const Case cases[] = {
      {"http", {{"options.http.headers.A", "1"}, {"options.http.headers.B", "2"}}},
      {"container", {{"options.container.env_vars.TOKEN", "t"}}},
      {"driver",
       {{"WorkflowHandlerconfig.http.headers.Authorization", "Bearer t"},
        {"WorkflowHandlerconfig.http.headers.X-Key", "k"}}},
      {"workflowHandler", {{"input.0.files.0", "wh"}}},
      {"script", {}},
      {"HTTP", {}},
      {"approval", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto hook = hook_of(c.type);
    Recorder r;
    ASSERT_TRUE(VisitSecretField(&hook, r.Fn()));
    EXPECT_EQ(r.seen, c.expected);
  }
  // The type asks for http but the hook has no options at all.
  eaaspb::Hook bare;
  bare.type = "http";
  ExpectSeen(&bare, {});

  // An error from the visitor comes back to the caller, and the header it was given keeps its old
  // value.
  auto failing = hook_of("http");
  auto r = VisitSecretField(&failing, [](SecretField&) -> utils::Result<void> {
    return std::unexpected(utils::Error("no"));
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(failing.options->http->headers.at("A"), "1");
}

TEST(HookWalks, WorkflowsAndStagesNameEachHook) {
  eaaspb::Hook http = HttpHook("notify", "X-Trace", "t");
  eaaspb::LifecycleEventHooks stage;
  // The same hook goes into both lists, so the paths can differ only in the stage's word.
  stage.before = {http};
  stage.after = {http};
  ExpectSeen(&stage, Seen{{"before.notify.options.http.headers.X-Trace", "t"},
                          {"after.notify.options.http.headers.X-Trace", "t"}});
}

TEST(ActionWalks, WorkflowsThenTheContextsDataByPosition) {
  eaaspb::Action action;
  eaaspb::Hook task;
  task.name = "notify";
  task.type = "container";
  task.options.emplace().container.emplace().envvars = {{"K", "v"}};
  action.workflows.emplace().tasks = {task};
  auto& data = action.context.emplace().data.emplace();
  // The plain variable takes position 0, which puts the secret one at "variables.1.". Don't use
  // this reference after the next append: a growing vector may move its elements.
  auto& var = data.variables.emplace_back();
  var.value = "plain";
  auto& secret_var = AddSensitive(data.variables);
  secret_var.value = "s";
  auto& env = data.envs.emplace_back();
  env.key = "REGION";
  env.value = "e";
  env.sensitive = true;
  auto& flag_only = data.files.emplace_back();  // the file's own flag does not count here
  flag_only.data = "f0";
  flag_only.sensitive = true;
  AddSensitive(data.files);  // no data: not reported
  // Reported as "files.2" although it is the only file reported, since the two files skipped
  // before it keep their positions.
  auto& secret_file = AddSensitive(data.files);
  secret_file.data = "f2";

  ExpectSeen(&action, Seen{{"workflows.task.notify.options.container.env_vars.K", "v"},
                           {"variables.1.", "s"},
                           {"env_vars.0.", "e"},
                           {"files.2", "f2"}});
  // Reads through the reference taken before the walk, which changes the action in place. The
  // reported items are now masked and rewritten, while the file with only its own flag still holds
  // "f0".
  EXPECT_TRUE(data.files[2].options->mask);
  EXPECT_EQ(data.files[2].data, "<f2>");
  EXPECT_EQ(data.files[0].data, "f0");
  EXPECT_TRUE(data.envs[0].options->mask);

  // An action with neither workflows nor a context, and a null action, both succeed without a
  // report.
  eaaspb::Action no_context;
  Recorder none;
  ASSERT_TRUE(VisitSecretField(&no_context, none.Fn()));
  ASSERT_TRUE(VisitSecretField(static_cast<eaaspb::Action*>(nullptr), none.Fn()));
  EXPECT_TRUE(none.seen.empty());
}

TEST(ScheduleWalks, ContextWorkflowsAndTheOptOutApproval) {
  eaaspb::Hook http = HttpHook("ask", "X-Key", "k");
  eaaspb::Schedules job;
  job.context.emplace().data.emplace() = eaaspb::ConfigContextInline{};
  auto& f = job.context.get()->data.get()->files.emplace_back();
  f.data = "cf";
  f.sensitive = true;
  // One hook is used in the workflows and in the approval, so only the prefixes "workflows" and
  // "optOutOptions.approval" keep their paths apart.
  job.workflows.emplace().tasks = {http};
  job.optOutOptions.emplace().approval.emplace().tasks = {http};
  ExpectSeen(&job, Seen{{"context.files.0", "cf"},
                        {"workflows.task.ask.options.http.headers.X-Key", "k"},
                        {"optOutOptions.approval.task.ask.options.http.headers.X-Key", "k"}});
  EXPECT_EQ(job.optOutOptions->approval->tasks[0].options->http->headers.at("X-Key"), "<k>");

  int calls = 0;
  // Walks the same job again with a visitor that fails at once. The context's file comes first, so
  // the hooks of the workflows and of the approval are not visited.
  auto failed = VisitSecretField(&job, [&](SecretField&) -> utils::Result<void> {
    ++calls;
    return std::unexpected(utils::Error("stop"));
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(calls, 1);
}

TEST(OverrideWalks, EntriesByPositionMasksClearedForRequiredValues) {
  eaaspb::EntityOverrides o;
  // Each item is completed before the next one is added to the same list, because adding may move
  // the elements and leave the earlier reference dangling.
  auto& required = AddSensitive(o.variables);
  required.value = "r";
  required.options.get()->required = true;
  auto& optional = AddSensitive(o.variables);
  optional.value = "o";
  AddSensitive(o.variables);  // sensitive, without a value
  auto& env = AddSensitive(o.envVars);
  env.key = "K";
  env.value = "e";
  auto& empty_file = o.files.emplace_back();
  empty_file.sensitive = true;
  auto& flagged = o.files.emplace_back();
  flagged.data = "fd";
  flagged.sensitive = true;
  auto& plain = o.files.emplace_back();
  plain.data = "pd";
  plain.options.emplace().description = "plain";

  // The variable without a value is reported as an empty text, but the file without data isn't
  // reported at all, so the first file path is "files.1".
  ExpectSeen(&o, Seen{{"variables.0.", "r"}, {"variables.1.", "o"}, {"variables.2.", ""}, {"env_vars.0.", "e"},
                      {"files.1", "fd"}});
  // The three variables show the three outcomes: required ends unmasked, optional with a value
  // ends masked, and one without a value isn't masked.
  EXPECT_FALSE(o.variables[0].options->mask);
  EXPECT_TRUE(o.variables[1].options->mask);
  EXPECT_FALSE(o.variables[2].options->mask);
  // A file that is skipped is not given options as a side effect. The next one had none either,
  // but was reported and so got options that hold its mask.
  EXPECT_FALSE(o.files[0].options);
  EXPECT_TRUE(o.files[1].options->mask);
  EXPECT_EQ(o.files[1].data, "<fd>");
  EXPECT_FALSE(o.files[2].options->mask);

  eaaspb::EntityOverridesList list;
  // Two copies of an override with five secrets give ten reports. Entries 4 and 9 share the path
  // "files.1", which shows that a list adds no position of its own.
  list.items = {o, o};
  Recorder items;
  ASSERT_TRUE(VisitSecretField(&list, items.Fn()));
  EXPECT_EQ(items.seen.size(), 10u);
  EXPECT_EQ(items.seen[4].first, "files.1");
  EXPECT_EQ(items.seen[9].first, "files.1");
}

TEST(PathPrefixes, NestedVisitorsPutTheOutermostFirst) {
  Recorder r;
  // The inner wrapper puts its prefix on first and the outer one goes in front of that, the way
  // nested records are walked. The field's own path is empty, which leaves the dot at the end.
  VisitFn inner = Prefixed(Prefixed(r.Fn(), {"contexts", "0"}), {"variables", "2"});
  SecretField f{"", "v"};
  ASSERT_TRUE(inner(f));
  // The same field goes through twice, so its value is wrapped twice: "v" becomes "<v>" and then
  // "<<v>>". Replacements made by the recorder thus reach the caller's field through both
  // wrappers.
  ASSERT_TRUE(inner(f));
  EXPECT_EQ(r.seen[0].first, "contexts.0.variables.2.");
  EXPECT_EQ(f.Secret, "<<v>>");
}

}  // namespace
}  // namespace tkctl::hub::eaas
