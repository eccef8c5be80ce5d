/*
 * Finds the secret values in driver, handler, hook, action, schedule and override records and
 * hands them to a visit function, which may replace them in place. Constant tables describe the
 * places: a site pairs a path segment with a lambda that returns a pointer into the record or
 * walks a nested one, and WalkSecrets runs either a whole table or the one chosen by a type
 * string. Outer records call the overloads of inner ones, wrapping the visit function in a prefix
 * on the way down, so that the caller's function gets the full path. The first error is returned
 * through all levels and ends the walk. No state outlasts a call.
 */
#include "pkg/hub/conversion/types/hub/eaas/walks.h"

#include <array>

namespace tkctl::hub::eaas {
namespace {

// The sections of a configuration; DriverConfig and WorkflowHandlerConfig share their shape.
template <class C>
struct ConfigSites {
  // The lambda returns nullptr for an absent section, which the walk takes as nothing to report.
  // The address is taken through get() because the walk writes the new value through the pointer.
  static constexpr std::array<SecretSite<C>, 1> kHttp{{
      {.segment = "http.headers",
       .entries = [](C& c) { return c.http ? &c.http.get()->headers : nullptr; }},
  }};
  // Sites are walked in table order, so the build secrets come before the registry password.
  // Changing the order changes what callers see.
  static constexpr std::array<SecretSite<C>, 2> kFunction{{
      {.segment = "function.buildsecrets",
       .texts = [](C& c) { return c.function ? &c.function.get()->buildSecrets : nullptr; }},
      {.segment = "function.registry_credentials",
       .text = [](C& c) -> std::string* {
         // Two optional levels lie above the password, and both are checked before its address is
         // taken.
         auto* f = c.function.get();
         return f && f->imagePullCredentials ? &f->imagePullCredentials.get()->password : nullptr;
       }},
  }};
  // Segments are part of the reported path and don't follow the field names: envVars is reported
  // under "container.envs", as in "driverconfig.container.envs.A".
  static constexpr std::array<SecretSite<C>, 4> kContainer{{
      {.segment = "container.envs",
       .entries = [](C& c) { return c.container ? &c.container.get()->envVars : nullptr; }},
      {.segment = "container.files",
       .entries = [](C& c) { return c.container ? &c.container.get()->files : nullptr; }},
      {.segment = "container.registry_credentials",
       .text = [](C& c) -> std::string* {
         auto* k = c.container.get();
         return k && k->imagePullCredentials ? &k->imagePullCredentials.get()->password : nullptr;
       }},
      {.segment = "container.cluster_kubeconfig",
       .text = [](C& c) -> std::string* {
         // Only absent options give nullptr. A kubeconfig that is present but empty is still
         // handed to the visitor, as an empty text.
         auto* k = c.container.get();
         return k && k->kubeConfigOptions ? &k->kubeConfigOptions.get()->kubeConfig : nullptr;
       }},
  }};
  // Must stay below the three tables it names. Types are matched exactly: "Container" or an
  // unlisted type reports nothing and still succeeds, so a new type with secrets needs a row here
  // or they are passed over silently.
  static constexpr std::array<TypedSites<C>, 3> kByType{{
      {"http", kHttp}, {"function", kFunction}, {"container", kContainer}}};
};

template <class C>
utils::Result<void> WalkConfig(C* config, const char* word, const VisitFn& visit) {
  // Success on null is what lets callers pass an optional member's get() without checking it
  // first.
  if (!config) return {};
  return WalkSecrets<C>(*config, config->type, ConfigSites<C>::kByType, Prefixed(visit, {word}));
}

using eaaspb::ConfigContextCompoundRef;

// Gives WalkEach one function with a single signature; VisitSecretField is a set of overloads, so
// its bare address would not say which one is meant.
utils::Result<void> VisitInput(ConfigContextCompoundRef* ref, const VisitFn& visit) {
  return VisitSecretField(ref, visit);
}

}  // namespace

utils::Result<void> VisitSecretField(eaaspb::DriverConfig* config, const VisitFn& visit) {
  // The word becomes the first part of each path, for example "driverconfig.http.headers.X-Key".
  // The handler's word below is capitalised differently, and both spellings are compared exactly
  // by the tests.
  return WalkConfig(config, "driverconfig", visit);
}

utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerConfig* config, const VisitFn& visit) {
  return WalkConfig(config, "WorkflowHandlerconfig", visit);
}

namespace {

// A driver's or handler's configuration, then its inputs by position.
template <class Config>
utils::Result<void> WalkExecutor(Config* config, std::vector<ConfigContextCompoundRef>& inputs,
                                 const VisitFn& visit) {
  // A null config returns success here, so the inputs below are still walked. Returning early on a
  // missing config would skip their secrets.
  if (auto r = VisitSecretField(config, visit); !r) return r;
  return WalkEach(inputs, "input", &VisitInput, visit);
}

// A driver or workflow handler, or its inline form: the config and inputs of an executor.
template <class Kind>
utils::Result<void> WalkExecutorKind(Kind* kind, const VisitFn& visit) {
  // Without a spec there is neither a config nor a list of inputs to refer to.
  if (!kind || !kind->spec) return {};
  return WalkExecutor(kind->spec.get()->config.get(), kind->spec.get()->inputs, visit);
}

template <class Inline>
utils::Result<void> WalkInlineExecutor(Inline* inline_kind, const VisitFn& visit) {
  // The empty result is spelled out because both branches of the conditional need a common type.
  return inline_kind ? WalkExecutor(inline_kind->config.get(), inline_kind->inputs, visit) : utils::Result<void>{};
}

}  // namespace

utils::Result<void> VisitSecretField(eaaspb::Driver* driver, const VisitFn& visit) {
  return WalkExecutorKind(driver, visit);
}

utils::Result<void> VisitSecretField(eaaspb::DriverInline* inline_driver, const VisitFn& visit) {
  return WalkInlineExecutor(inline_driver, visit);
}

utils::Result<void> VisitSecretField(eaaspb::DriverCompoundRef* ref, const VisitFn& visit) {
  // A reference that only names a driver has no inline data. The null pointer is passed on and the
  // overload for inline drivers turns it into success.
  return ref ? VisitSecretField(ref->data.get(), visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::WorkflowHandler* handler, const VisitFn& visit) {
  return WalkExecutorKind(handler, visit);
}

utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerInline* inline_handler, const VisitFn& visit) {
  return WalkInlineExecutor(inline_handler, visit);
}

utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerCompoundRef* ref, const VisitFn& visit) {
  return ref ? VisitSecretField(ref->data.get(), visit) : utils::Result<void>{};
}

namespace {

using eaaspb::Hook;

// Both the options and their http part are optional, and either one missing gives nullptr: a hook
// of type "http" without options reports nothing.
constexpr std::array<SecretSite<Hook>, 1> kHookHttp{{
    {.segment = "options.http.headers",
     .entries = [](Hook& h) { return h.options && h.options->http ? &h.options.get()->http.get()->headers : nullptr; }},
}};
constexpr std::array<SecretSite<Hook>, 1> kHookContainer{{
    {.segment = "options.container.env_vars",
     .entries = [](Hook& h) {
       return h.options && h.options->container ? &h.options.get()->container.get()->envvars : nullptr;
     }},
}};
// Has no segment, so the handler's paths follow the hook's prefix directly, as in
// "WorkflowHandlerconfig.http.headers.X-Key". The hook's driver is a reference to a workflow
// handler, hence that word.
constexpr std::array<SecretSite<Hook>, 1> kHookDriver{{
    {.nested = [](Hook& h, const VisitFn& v) { return VisitSecretField(h.driver.get(), v); }},
}};
constexpr std::array<SecretSite<Hook>, 1> kHookWorkflowHandler{{
    {.nested = [](Hook& h, const VisitFn& v) { return VisitSecretField(h.workflowHandler.get(), v); }},
}};
// Only the member named by the type is walked, even if others are filled. "script" has no row, so
// the environment variables of a script are not reported.
constexpr std::array<TypedSites<Hook>, 4> kHookByType{{
    {"http", kHookHttp}, {"container", kHookContainer}, {"driver", kHookDriver},
    {"workflowHandler", kHookWorkflowHandler}}};

using eaaspb::Action;

// Null both for an action without a context and for a context without inline data, so the sites
// below need just one check.
eaaspb::ConfigContextInline* ContextData(Action& a) { return a.context ? a.context.get()->data.get() : nullptr; }

// The last three sites share the inline context but are reported apart. Under the kAction rule a
// file counts as sensitive through its options; its own flag is not enough, and a file without
// data is left out.
constexpr std::array<SecretSite<Action>, 4> kActionSites{{
    {.segment = "workflows",
     .nested = [](Action& a, const VisitFn& v) { return VisitSecretField(a.workflows.get(), v); }},
    {.segment = "variables",
     .variables = [](Action& a) { return ContextData(a) ? &ContextData(a)->variables : nullptr; }},
    {.segment = "env_vars", .envs = [](Action& a) { return ContextData(a) ? &ContextData(a)->envs : nullptr; }},
    {.file_rule = FileRule::kAction,
     .files = [](Action& a) { return ContextData(a) ? &ContextData(a)->files : nullptr; }},
}};

}  // namespace

utils::Result<void> VisitSecretField(Hook* hook, const VisitFn& visit) {
  if (!hook) return {};
  return WalkSecrets<Hook>(*hook, hook->type, kHookByType, visit);
}

utils::Result<void> WalkHooks(std::vector<Hook>& hooks, const char* segment, const VisitFn& visit) {
  // Taken by reference, so replaced values land in the caller's hooks and not in copies. The
  // prefix is made anew for each hook: segment "task" and name "notify" give
  // "task.notify.options.http.headers.X-Trace".
  for (Hook& hook : hooks) {
    if (auto r = VisitSecretField(&hook, Prefixed(visit, {segment, hook.name})); !r) return r;
  }
  return {};
}

utils::Result<void> VisitSecretField(eaaspb::CustomProviderOptions* workflow, const VisitFn& visit) {
  return workflow ? WalkHooks(workflow->tasks, "task", visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::LifecycleEventHooks* hooks, const VisitFn& visit) {
  if (!hooks) return {};
  // An error among the hooks before the stage leaves those after it unvisited.
  if (auto r = WalkHooks(hooks->before, "before", visit); !r) return r;
  return WalkHooks(hooks->after, "after", visit);
}

utils::Result<void> VisitSecretField(Action* action, const VisitFn& visit) {
  if (!action) return {};
  // Passes no type, so all sites of the table are walked, unlike a hook's.
  return WalkSecrets<Action>(*action, kActionSites, visit);
}

namespace {

using eaaspb::Schedules;

// The first two sites may pass null on, since the called overloads accept it. The third has to
// check optOutOptions itself, because it reads a member of it.
constexpr std::array<SecretSite<Schedules>, 3> kScheduleSites{{
    {.segment = "context",
     .nested = [](Schedules& j, const VisitFn& v) { return VisitSecretField(j.context.get(), v); }},
    {.segment = "workflows",
     .nested = [](Schedules& j, const VisitFn& v) { return VisitSecretField(j.workflows.get(), v); }},
    {.segment = "optOutOptions.approval",
     .nested = [](Schedules& j, const VisitFn& v) {
       return j.optOutOptions ? VisitSecretField(j.optOutOptions.get()->approval.get(), v) : utils::Result<void>{};
     }},
}};

using eaaspb::EntityOverrides;

// With unmask_required, a sensitive variable that is required ends with its mask cleared, while an
// optional one that has a value ends masked. Under the kOverride rule a file's own sensitive flag
// is enough, unlike for an action's files. The lists are plain members, so their addresses are
// never null.
constexpr std::array<SecretSite<EntityOverrides>, 3> kOverrideSites{{
    {.segment = "variables",
     .unmask_required = true,
     .variables = [](EntityOverrides& o) { return &o.variables; }},
    {.segment = "env_vars", .unmask_required = true, .envs = [](EntityOverrides& o) { return &o.envVars; }},
    {.file_rule = FileRule::kOverride,
     .unmask_required = true,
     .files = [](EntityOverrides& o) { return &o.files; }},
}};

}  // namespace

utils::Result<void> VisitSecretField(Schedules* job, const VisitFn& visit) {
  return job ? WalkSecrets<Schedules>(*job, kScheduleSites, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(EntityOverrides* overrides, const VisitFn& visit) {
  return overrides ? WalkSecrets<EntityOverrides>(*overrides, kOverrideSites, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::EntityOverridesList* list, const VisitFn& visit) {
  if (!list) return {};
  // Items get no position in their paths: two items that each have a secret file at position 1
  // both report "files.1". A caller that must tell them apart has to add a prefix for each item
  // itself.
  for (EntityOverrides& item : list->items) {
    if (auto r = VisitSecretField(&item, visit); !r) return r;
  }
  return {};
}

}  // namespace tkctl::hub::eaas
