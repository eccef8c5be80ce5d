/*
 * Walks the secrets of resources, resource templates, environment templates and environments by
 * describing each record as a table of sites for WalkSecrets. The tables build on one another from
 * the bottom up: stages form deploy and destroy tables, these form provider tables, and the hook,
 * template and environment tables sit above them. Control enters through a VisitSecretField
 * overload, descends through the nested accessors and gains one path segment per level. Table
 * order is report order, and the first error stops everything after it. The two entry points that
 * reach a template's members must redact the override values before starting the walk.
 */
#include "pkg/hub/conversion/types/hub/eaas/template_walks.h"

#include <array>

#include "pkg/hub/conversion/types/hub/eaas/redaction.h"

namespace tkctl::hub::eaas {
namespace {

using Stage = record::Ptr<eaaspb::LifecycleEventHooks>;

// A stage's hooks under the stage's segment.
template <class R, Stage R::*M>
utils::Result<void> StageWalk(R& r, const VisitFn& v) {
  // The stage's own walk gets the bare pointer; the segment has already been put into v by
  // WalkSecrets.
  return VisitSecretField((r.*M).get(), v);
}

// The member pointer is a template argument because nested is a plain function pointer and cannot
// carry captured state. For example, StageSite<R, &R::plan>("plan") points at a function that
// already knows which field to read, which also lets the table be constexpr.
template <class R, Stage R::*M>
constexpr SecretSite<R> StageSite(const char* segment) {
  return {.segment = segment, .nested = &StageWalk<R, M>};
}

// A member record walked by its table under the member's segment.
template <class R, class M, record::Ptr<M> R::*F, const auto& Table>
utils::Result<void> MemberWalk(R& r, const VisitFn& v) {
  // An absent member ends here with success, before its table is used.
  M* m = (r.*F).get();
  return m ? WalkSecrets<M>(*m, Table, v) : utils::Result<void>{};
}

// Table is a reference template argument, so the table it names must be a namespace-scope constant
// defined earlier. This is why the small tables come first in the file; moving one below its user
// would not compile.
template <class R, class M, record::Ptr<M> R::*F, const auto& Table>
constexpr SecretSite<R> MemberSite(const char* segment) {
  return {.segment = segment, .nested = &MemberWalk<R, M, F, Table>};
}

using namespace eaaspb;  // NOLINT: the tables name many of the group's records

// The stages Terraform, OpenTofu and HCP Terraform have alike, for deploying and for destroying.
template <class R>
constexpr std::array<SecretSite<R>, 4> PlanApplySites() {
  // R must have these four members, with exactly the Stage type. The array order is the order in
  // which the stages' secrets are reported.
  return {{
      StageSite<R, &R::init>("init"),
      StageSite<R, &R::plan>("plan"),
      StageSite<R, &R::apply>("apply"),
      StageSite<R, &R::output>("output"),
  }};
}
template <class R>
constexpr std::array<SecretSite<R>, 3> PlanDestroySites() {
  // Destroying has three stages: destroy takes the place of apply, and there is no output stage.
  return {{
      StageSite<R, &R::init>("init"),
      StageSite<R, &R::plan>("plan"),
      StageSite<R, &R::destroy>("destroy"),
  }};
}
constexpr auto kTerraformDeploy = PlanApplySites<TerraformDeployHooks>();
constexpr auto kTerraformDestroy = PlanDestroySites<TerraformDestroyHooks>();
constexpr auto kOpenTofuDeploy = PlanApplySites<OpenTofuDeployHooks>();
constexpr auto kOpenTofuDestroy = PlanDestroySites<OpenTofuDestroyHooks>();
constexpr auto kHCPTerraformDeploy = PlanApplySites<HCPTerraformDeployHooks>();
constexpr auto kHCPTerraformDestroy = PlanDestroySites<HCPTerraformDestroyHooks>();
// Pulumi's stages have names of their own, login and up among them, so they are listed by hand
// instead of coming from PlanApplySites.
constexpr std::array<SecretSite<PulumiDeployHooks>, 4> kPulumiDeploy{{
    StageSite<PulumiDeployHooks, &PulumiDeployHooks::login>("login"),
    StageSite<PulumiDeployHooks, &PulumiDeployHooks::preview>("preview"),
    StageSite<PulumiDeployHooks, &PulumiDeployHooks::up>("up"),
    StageSite<PulumiDeployHooks, &PulumiDeployHooks::output>("output"),
}};
constexpr std::array<SecretSite<PulumiDestroyHooks>, 3> kPulumiDestroy{{
    StageSite<PulumiDestroyHooks, &PulumiDestroyHooks::login>("login"),
    StageSite<PulumiDestroyHooks, &PulumiDestroyHooks::preview>("preview"),
    StageSite<PulumiDestroyHooks, &PulumiDestroyHooks::destroy>("destroy"),
}};
constexpr std::array<SecretSite<SystemDeployHooks>, 1> kSystemDeploy{{
    StageSite<SystemDeployHooks, &SystemDeployHooks::apply>("apply"),
}};
constexpr std::array<SecretSite<SystemDestroyHooks>, 1> kSystemDestroy{{
    StageSite<SystemDestroyHooks, &SystemDestroyHooks::destroy>("destroy"),
}};

// A provider's deploy and destroy stages.
template <class P, class Deploy, class Destroy, const auto& DeployTable, const auto& DestroyTable>
constexpr std::array<SecretSite<P>, 2> ProviderSites() {
  // Joins a provider's two stage tables. The deploy half is walked first, so an error there leaves
  // the destroy half unvisited.
  return {{MemberSite<P, Deploy, &P::deploy, DeployTable>("deploy"),
           MemberSite<P, Destroy, &P::destroy, DestroyTable>("destroy")}};
}
constexpr auto kTerraform = ProviderSites<TerraformProviderHooks, TerraformDeployHooks, TerraformDestroyHooks,
                                          kTerraformDeploy, kTerraformDestroy>();
constexpr auto kOpenTofu = ProviderSites<OpenTofuProviderHooks, OpenTofuDeployHooks, OpenTofuDestroyHooks,
                                         kOpenTofuDeploy, kOpenTofuDestroy>();
constexpr auto kHCPTerraform = ProviderSites<HCPTerraformProviderHooks, HCPTerraformDeployHooks,
                                             HCPTerraformDestroyHooks, kHCPTerraformDeploy, kHCPTerraformDestroy>();
constexpr auto kPulumi =
    ProviderSites<PulumiProviderHooks, PulumiDeployHooks, PulumiDestroyHooks, kPulumiDeploy, kPulumiDestroy>();
constexpr auto kSystem =
    ProviderSites<SystemProviderHooks, SystemDeployHooks, SystemDestroyHooks, kSystemDeploy, kSystemDestroy>();

// Every provider's stages, Pulumi's and the system provider's too: their hooks carry headers
// and environment variables like any other.
using ProviderHooks = ResourceTemplateProviderHooks;
// The providers are not alternatives here: each one that is present is walked, in this order. The
// segments add up level by level, so a secret in the Terraform plan stage for deploying is
// reported behind "terraform.deploy.plan.".
constexpr std::array<SecretSite<ProviderHooks>, 5> kProviderHooks{{
    MemberSite<ProviderHooks, TerraformProviderHooks, &ProviderHooks::terraform, kTerraform>("terraform"),
    MemberSite<ProviderHooks, OpenTofuProviderHooks, &ProviderHooks::openTofu, kOpenTofu>("openTofu"),
    MemberSite<ProviderHooks, HCPTerraformProviderHooks, &ProviderHooks::hcpTerraform, kHCPTerraform>(
        "hcpTerraform"),
    MemberSite<ProviderHooks, PulumiProviderHooks, &ProviderHooks::pulumi, kPulumi>("pulumi"),
    MemberSite<ProviderHooks, SystemProviderHooks, &ProviderHooks::system, kSystem>("system"),
}};

// The event lists of a template's or resource template's hooks, in the order they run.
template <class H>
constexpr std::array<SecretSite<H>, 4> EventSites() {
  // These sites have no segment because the event name is passed to WalkHooks instead; the visit
  // function reaches it without a prefix from this level.
  return {{
      {.nested = [](H& h, const VisitFn& v) { return WalkHooks(h.onInit, "onInit", v); }},
      {.nested = [](H& h, const VisitFn& v) { return WalkHooks(h.onSuccess, "onSuccess", v); }},
      {.nested = [](H& h, const VisitFn& v) { return WalkHooks(h.onFailure, "onFailure", v); }},
      {.nested = [](H& h, const VisitFn& v) { return WalkHooks(h.onCompletion, "onCompletion", v); }},
  }};
}
constexpr auto kEnvironmentHooks = EventSites<EnvironmentHooks>();
constexpr auto kResourceHookEvents = EventSites<ResourceHooks>();
// Kept apart from the event table since EventSites also serves EnvironmentHooks, for which no
// provider site is listed. Without a segment, the paths start at the provider's name.
constexpr std::array<SecretSite<ResourceHooks>, 1> kResourceHookProvider{{
    {.nested = [](ResourceHooks& h, const VisitFn& v) { return VisitSecretField(h.provider.get(), v); }},
}};

// This and the three functions below give WalkEach one plainly named function per element type,
// where VisitSecretField is a name with many overloads.
utils::Result<void> VisitContext(ConfigContextCompoundRef* ref, const VisitFn& visit) {
  return VisitSecretField(ref, visit);
}
utils::Result<void> VisitAction(Action* action, const VisitFn& visit) { return VisitSecretField(action, visit); }
utils::Result<void> VisitSchedule(Schedules* job, const VisitFn& visit) { return VisitSecretField(job, visit); }
utils::Result<void> VisitOverrides(EntityOverrides* o, const VisitFn& visit) { return VisitSecretField(o, visit); }

using RTSpec = ResourceTemplateSpec;

// Chooses between two references of the same type: driver when the flag is true, workflowHandler
// when false. Without provider options the answer is null, which the sites pass on as an absent
// reference.
WorkflowHandlerCompoundRef* ProviderRef(RTSpec& s, bool driver) {
  auto* o = s.providerOptions.get();
  if (!o) return nullptr;
  return driver ? o->driver.get() : o->workflowHandler.get();
}

// A segment may hold a dot: "artifact.driver" is added as one piece, followed by the joining dot.
// The contexts and actions sites leave the segment empty because WalkEach already adds
// "contexts.<i>" or "actions.<i>"; setting it as well would name the list twice.
constexpr std::array<SecretSite<RTSpec>, 9> kResourceTemplateSites{{
    {.segment = "artifact.driver",
     .nested = [](RTSpec& s, const VisitFn& v) { return VisitSecretField(s.artifactDriver.get(), v); }},
    {.segment = "artifact.workflowHandler",
     .nested = [](RTSpec& s, const VisitFn& v) { return VisitSecretField(s.artifactWorkflowHandler.get(), v); }},
    {.segment = "provider.driver",
     .nested = [](RTSpec& s, const VisitFn& v) { return VisitSecretField(ProviderRef(s, true), v); }},
    {.segment = "provider.workflowHandler",
     .nested = [](RTSpec& s, const VisitFn& v) { return VisitSecretField(ProviderRef(s, false), v); }},
    // The custom provider's tasks carry no component for the provider options.
    {.nested =
         [](RTSpec& s, const VisitFn& v) {
           // The options must be checked before custom is read through them; a missing custom
           // provider is passed on as null.
           return s.providerOptions ? VisitSecretField(s.providerOptions.get()->custom.get(), v)
                                    : utils::Result<void>{};
         }},
    {.segment = "variables", .variables = [](RTSpec& s) { return &s.variables; }},
    {.segment = "hook", .nested = [](RTSpec& s, const VisitFn& v) { return VisitSecretField(s.hooks.get(), v); }},
    {.nested = [](RTSpec& s, const VisitFn& v) { return WalkEach(s.contexts, "contexts", &VisitContext, v); }},
    {.nested = [](RTSpec& s, const VisitFn& v) { return WalkEach(s.actions, "actions", &VisitAction, v); }},
}};

// unmask_required keeps its default of false, so a mask set on a sensitive variable stays, even
// when the variable is required.
constexpr std::array<SecretSite<ResourceSpec>, 1> kResourceSites{{
    {.segment = "variables", .variables = [](ResourceSpec& s) { return &s.variables; }},
}};

// One member of a template: its resolved resource template, resource and environment
// resources, each behind its own segment and the member's position.
utils::Result<void> WalkMembers(std::vector<EnvironmentResourceCompoundRef>& members, const VisitFn& visit) {
  // The number in the path is the member's position in the list, counting members that lack some
  // of the three records. Variable 0 of the resource of the second member is
  // "resources.1.variables.0.", whatever the first member holds.
  for (size_t m = 0; m < members.size(); ++m) {
    EnvironmentResourceCompoundRef& member = members[m];
    const std::string at = std::to_string(m);
    // The three records are taken in a fixed order within a member, so an error in its resource
    // template also skips its resource, its environment resources and the members after it.
    if (auto r = VisitSecretField(member.templateSpec.get(), Prefixed(visit, {"resourcetemplates", at})); !r) return r;
    if (auto r = VisitSecretField(member.resourceSpec.get(), Prefixed(visit, {"resources", at})); !r) return r;
    if (auto r = VisitSecretField(member.environmentResources.get(), Prefixed(visit, {"environmentresources", at}));
        !r)
      return r;
  }
  return {};
}

using ETSpec = EnvironmentTemplateSpec;

// The members come last, after the template's own variables, hooks, contexts, actions and
// schedules. An error in an earlier site therefore means WalkMembers is not reached, which is why
// redaction cannot be left to this table.
constexpr std::array<SecretSite<ETSpec>, 6> kTemplateSites{{
    {.segment = "variables", .variables = [](ETSpec& s) { return &s.variables; }},
    {.segment = "hook", .nested = [](ETSpec& s, const VisitFn& v) { return VisitSecretField(s.hooks.get(), v); }},
    {.nested = [](ETSpec& s, const VisitFn& v) { return WalkEach(s.contexts, "contexts", &VisitContext, v); }},
    {.nested = [](ETSpec& s, const VisitFn& v) { return WalkEach(s.actions, "actions", &VisitAction, v); }},
    {.nested = [](ETSpec& s, const VisitFn& v) { return WalkEach(s.schedules, "schedules", &VisitSchedule, v); }},
    {.nested = [](ETSpec& s, const VisitFn& v) { return WalkMembers(s.resources, v); }},
}};

// The entity overrides of a template's status, each behind its position: unprefixed, their
// variables would share the paths of the spec's own.
constexpr std::array<SecretSite<EnvironmentTemplateStatus>, 1> kTemplateStatusSites{{
    {.nested =
         [](EnvironmentTemplateStatus& s, const VisitFn& v) {
           // The first override's paths start with "entityoverrides.0.", the second's with
           // "entityoverrides.1.".
           return WalkEach(s.entityOverrides, "entityoverrides", &VisitOverrides, v);
         }},
}};

// Does not redact. Both ways into it, through the environment template and through the
// environment's template site, rely on RedactOverrides having run on the same spec; a new caller
// must do the same first.
utils::Result<void> WalkTemplateSpec(ETSpec* spec, const VisitFn& visit) {
  return spec ? WalkSecrets<ETSpec>(*spec, kTemplateSites, visit) : utils::Result<void>{};
}

using EnvSpec = EnvironmentSpec;

// Environment variables are reported by key alone and files as "files.<k>", so neither site sets a
// segment. The template follows the environment's own secrets, and its paths gain "template.", as
// in "template.variables.0.", which keeps them apart from the environment's "variables.0.".
constexpr std::array<SecretSite<EnvSpec>, 4> kEnvironmentSites{{
    {.segment = "variables", .variables = [](EnvSpec& s) { return &s.variables; }},
    {.name = ItemName::kKey, .envs = [](EnvSpec& s) { return &s.envVars; }},
    {.files = [](EnvSpec& s) { return &s.files; }},
    {.segment = "template",
     .nested =
         [](EnvSpec& s, const VisitFn& v) {
           // Only the template pointer needs a check here, as WalkTemplateSpec accepts a null
           // spec.
           return s.template_ ? WalkTemplateSpec(s.template_.get()->spec.get(), v) : utils::Result<void>{};
         }},
}};

}  // namespace

utils::Result<void> VisitSecretField(ResourceSpec* spec, const VisitFn& visit) {
  // The record type is spelled out because it cannot be deduced through the table: a std::array
  // converts to the span parameter only once R is fixed. The other table walks in this file name
  // it for the same reason.
  return spec ? WalkSecrets<ResourceSpec>(*spec, kResourceSites, visit) : utils::Result<void>{};
}

// The records are named in full here: the group's kinds (hooks.h) bear the same names, and a
// translation unit that sees both must still define these for the records.
utils::Result<void> VisitSecretField(eaaspb::Resource* resource, const VisitFn& visit) {
  return resource ? VisitSecretField(resource->spec.get(), visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(ResourceTemplateProviderHooks* hooks, const VisitFn& visit) {
  return hooks ? WalkSecrets<ProviderHooks>(*hooks, kProviderHooks, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(ResourceHooks* hooks, const VisitFn& visit) {
  if (!hooks) return {};
  // The event hooks go first; the provider stages are visited only if none of them failed.
  if (auto r = WalkSecrets<ResourceHooks>(*hooks, kResourceHookEvents, visit); !r) return r;
  return WalkSecrets<ResourceHooks>(*hooks, kResourceHookProvider, visit);
}

utils::Result<void> VisitSecretField(RTSpec* spec, const VisitFn& visit) {
  return spec ? WalkSecrets<RTSpec>(*spec, kResourceTemplateSites, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::ResourceTemplate* rt, const VisitFn& visit) {
  return rt ? VisitSecretField(rt->spec.get(), visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(EnvironmentHooks* hooks, const VisitFn& visit) {
  return hooks ? WalkSecrets<EnvironmentHooks>(*hooks, kEnvironmentHooks, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::EnvironmentTemplate* et, const VisitFn& visit) {
  if (!et) return {};
  if (et->spec) {
    // Redaction changes the spec in place and must come before the walk. If it fails, its error is
    // returned and the visit function has not been called at all; if a visit fails later, the
    // redacted values remain.
    if (auto r = RedactOverrides(*et->spec.get()); !r) return r;
    if (auto r = WalkTemplateSpec(et->spec.get(), visit); !r) return r;
  }
  // The status is walked even when the template has no spec, but not after an error in the spec.
  return et->status ? WalkSecrets<EnvironmentTemplateStatus>(*et->status.get(), kTemplateStatusSites, visit)
                    : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::Environment* env, const VisitFn& visit) {
  if (!env || !env->spec) return {};
  EnvSpec& spec = *env->spec.get();
  // The template is the last site of the table, yet its overrides are redacted up front. Were this
  // done on reaching the template, an error on the environment's variable 0 would return with the
  // overrides still in clear. An environment without a template, or whose template has no spec,
  // goes straight to the walk.
  if (spec.template_ && spec.template_->spec) {
    if (auto r = RedactOverrides(*spec.template_.get()->spec.get()); !r) return r;
  }
  return WalkSecrets<EnvSpec>(spec, kEnvironmentSites, visit);
}
}  // namespace tkctl::hub::eaas
