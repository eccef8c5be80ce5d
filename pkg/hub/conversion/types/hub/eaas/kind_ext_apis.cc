// The sub-endpoint tables of the environment, the two template kinds and the environment
// utility.
#include <array>

#include "pkg/hub/conversion/types/hub/eaas/ext_apis.h"
#include "pkg/hub/conversion/types/hub/eaas/ext_rows.h"

namespace tkctl::hub::eaas {
namespace {

// Describes the sub-endpoints of four kinds as static tables and turns each table into ExtApi
// objects. A kind's mixin calls its builder at the bottom, which hands its table and one tag to
// ExtApisOf, and that yields one object per row in row order. The tables are function-local
// statics built on the first call, and they copy the shared parameters and media types below. That
// first call must therefore come after these constants are initialised, not from another source's
// static initialiser. Names, suffixes and order are what callers and tests see.
const ExtParam kEventId{"event_id", "path", "Event Identifier"};
// Rows that use both identifiers list kEventId first, in the order of the placeholders in the
// suffix, so the activity is the second parameter of the path item. Each row holds its own copy,
// since ExtDescriptor stores its parameters by value.
const ExtParam kActivityId{"activity_id", "path", "Activity Identifier"};
// The name has to equal the placeholder in "/versions/{version}". Both template tables use it for
// their get, apply and delete rows, so a change here reaches six endpoints. As a path parameter it
// is required without setting `required`.
const ExtParam kVersion{"version", "path", "Version name"};

// Bodies taken as JSON or YAML.
const std::vector<std::string> kJsonOrYaml = {"application/json", "application/yaml"};

// The order is relied on by position: CancelEvent is index 7 and ReleaseLock index 15 in the
// tests, so a row inserted in the middle shifts every later index. The suffix is also what the
// audit side is asked with: the text for "/events/{event_id}/cancel" is found by this exact
// spelling, placeholders included, so a renamed placeholder here needs the same change there.
const std::array<ExtDescriptor, 16>& EnvironmentRows() {
  // The size is part of the type. A seventeenth row would not compile, but a removed row without a
  // smaller size would leave a last descriptor whose name, method and suffix are null. Rows are
  // positional, so one with a body must spell out the parameters and the placement flag before it,
  // as in `{}, false, ExtBody{...}`. The labels and events rows pass true there, which puts their
  // parameters on the operation instead of the path item.
  static const std::array<ExtDescriptor, 16> rows{{
      // The publish, deploy and action bodies are inline payload objects, not records.
      {"Publish", "POST", "/publish", "Environment Publish Trigger Event. (To be Depricated. Use /deploy)",
       "Environment Publish Trigger Event", Reply::kRecord, "TriggerEvent", nullptr, {}, false,
       ExtBody{"Environment Publish Request"}},
      {"Deploy", "POST", "/deploy", "Environment Deploy Trigger Event", "Environment Deploy Trigger Event",
       Reply::kRecord, "TriggerEvent", nullptr, {}, false, ExtBody{"Environment Deploy Request"}},
      {"Destroy", "POST", "/destroy", "Environment Destroy Trigger Event", "Environment Destroy Trigger Event",
       Reply::kRecord, "TriggerEvent", nullptr,
       {{.name = "force_destroy",
         .in = "query",
         .description = "Force destroy all environment resources if true, otherwise destroy only provisioned resources",
         .enumeration = {"true", "false"},
         .default_text = "false"}}},
      {"Resources", "GET", "/resources", "Environment Resources", "Environment Resources", Reply::kRecord,
       "EnvironmentResources", nullptr,
       {{"all", "query", "Include all resources", "boolean"},
        {"workload_id", "query", "Include resources associated with given workload"}}},
      {"EnvironmentLabels", "GET", "/labels", "List of Environment Labels", "List of Environment Labels",
       Reply::kRecord, "EnvironmentLabelList", nullptr,
       {{.name = "limit",
         .in = "query",
         .description = "Field `limit` using which response should be paginated",
         .type = "integer",
         .format = "int64",
         .example = "10"},
        {.name = "offset",
         .in = "query",
         .description = "Field `offset` using which response should be paginated",
         .type = "integer",
         .format = "int64",
         .example = "0"},
        {"key", "query", "Field `key` using which response should be filtered"},
        {"value", "query", "Field `value` using which response should be filtered"},
        {"deleted", "query", "List environment labels of deleted environment", "boolean"}},
       true},
      {"Events", "GET", "/events", "List of Events", "List of Events", Reply::kRecord, "EventList", nullptr,
       {{.name = "type",
         .in = "query",
         .description = "Event Type Filter",
         .examples = {{"filter-with-one-type", R"("environment")"},
                      {"filter-with-multi-types", R"("environment,workload")"}}},
        {.name = "action", .in = "query", .description = "Event Action Filter", .example = R"("deploy")"},
        {.name = "order",
         .in = "query",
         .description = "Event Response Order - Ascending / Descending",
         .example = R"("ASC")"},
        {.name = "orderBy",
         .in = "query",
         .description = "Field using which response should be ordered",
         .example = R"("CreatedAt")"}},
       true},
      {"Event", "GET", "/events/{event_id}", "Event Activities", "Event Activities", Reply::kRecord, "Event", nullptr,
       {kEventId}},
      {"CancelEvent", "POST", "/events/{event_id}/cancel", "Canceled Event", "Event Activities", Reply::kRecord,
       "Event", nullptr, {kEventId}},
      {"ActivityStdout", "GET", "/events/{event_id}/activity/{activity_id}/stdout", "Event Activity Stdout",
       "Event Activity Stdout", Reply::kText, nullptr, nullptr, {kEventId, kActivityId}},
      {"ActivityApproval", "GET", "/events/{event_id}/activity/{activity_id}/approval", "Get Activity Approval",
       "Get Activity Approval", Reply::kRecord, "Approval", nullptr, {kEventId, kActivityId}},
      {"ActivityApprove", "POST", "/events/{event_id}/activity/{activity_id}/approve", "Approval Activity Approve",
       "Approve Activity Aprove", Reply::kRecord, "Approval", nullptr, {kEventId, kActivityId}},
      {"ActivityDeny", "POST", "/events/{event_id}/activity/{activity_id}/deny", "Approval Activity Deny",
       "Approval Activity Deny", Reply::kRecord, "Approval", nullptr, {kEventId, kActivityId}},
      {"Overrides", "GET", "/overrides", "List of Overrides", "List of Overrides", Reply::kRecord, "EntityOverrides",
       nullptr, {{"et_version", "query", "List overrides for given environment template version"}}},
      {"GetAction", "GET", "/action/{action}", "Action Details", "Action Details", Reply::kRecord, "Action", nullptr,
       {{"action", "path", "Action Name"}}},
      // Declares no parameter although its suffix holds one.
      {"ExecuteAction", "POST", "/action/{action}", "Environment Action Input Payload", "Execute Action Trigger Event",
       Reply::kRecord, "TriggerEvent", nullptr, {}, false, ExtBody{"Environment Action Request"}},
      {"ReleaseLock", "POST", "/release-lock", "Environment Release Lock Input Payload", "Release lock event",
       Reply::kRecord, "TriggerEvent", "ReleaseResourceLock", {}, false,
       ExtBody{"Release state lock for environment resources", kJsonOrYaml}},
  }};
  // Returned by reference to static storage because the ExtApi objects keep relying on the
  // descriptors after the builder has returned. Returning a copy would leave them with dangling
  // rows.
  return rows;
}

// The first four rows have the same names, methods and suffixes as those of the resource template,
// while texts and records differ. Get, apply and delete share one suffix and are told apart by
// method alone, so the suffix is no unique key.
const std::array<ExtDescriptor, 5>& EnvironmentTemplateRows() {
  // ApplyVersion names its own kind as both reply and request record, so its body has a schema
  // reference. DeleteVersion uses kEmpty and therefore a null schema. The example of `resource` is
  // JSON text, quotes included, and needs the R"x(...)x" delimiter because the text itself
  // contains `)"`, which would end a plain raw string.
  static const std::array<ExtDescriptor, 5> rows{{
      {"ListVersions", "GET", "/versions", "Environment Template List All Versions",
       "Environment Template List All Versions", Reply::kRecord, "EnvironmentTemplate", nullptr,
       {{"includeAll", "query",
         "Include versions with disabled version state if true, otherwise only active and draft will be "
         "considered"}}},
      {"GetVersion", "GET", "/versions/{version}", "Environment Template Get Versions",
       "Environment Template Get Versions", Reply::kRecord, "EnvironmentTemplate", nullptr, {kVersion}},
      {"ApplyVersion", "PUT", "/versions/{version}", "Environment Template Apply Versions",
       "Environment Template Apply Versions", Reply::kRecord, "EnvironmentTemplate", "EnvironmentTemplate",
       {kVersion}, false, ExtBody{"Environment Template Apply Version", kJsonOrYaml}},
      {"DeleteVersion", "DELETE", "/versions/{version}", "Environment Template Delete Version", "Success",
       Reply::kEmpty, nullptr, nullptr, {kVersion}},
      {"EnvironmentTemplateOverrides", "GET", "/overrides", "List of Variable Overrides", "List of Overrides",
       Reply::kRecord, "EntityOverridesList", nullptr,
       {{.name = "resource",
         .in = "query",
         .description = "List overrides for given resource template version",
         .type = "array",
         .items = "string",
         .example = R"x("resource=my-rt-env-ovr(v1)&resource=my-rt2-env-ovr(v0)")x"}}},
  }};
  // The same lifetime rule holds as for the environment's rows: the span given to ExtApisOf points
  // into this static.
  return rows;
}

// The last row replies with EntityOverrides, where the environment template's overrides row
// replies with EntityOverridesList. The two tables are alike but not interchangeable.
const std::array<ExtDescriptor, 5>& ResourceTemplateRows() {
  // ListVersions stops after the null request, so the parameter list, the flag and the body take
  // their defaults: no parameters and no body. The environment template's row of that name takes
  // `includeAll` instead.
  static const std::array<ExtDescriptor, 5> rows{{
      {"ListVersions", "GET", "/versions", "Resource Template List All Versions",
       "Resource Template List All Versions", Reply::kRecord, "ResourceTemplate", nullptr},
      {"GetVersion", "GET", "/versions/{version}", "Resource Template Get Versions", "Resource Template Get Versions",
       Reply::kRecord, "ResourceTemplate", nullptr, {kVersion}},
      {"ApplyVersion", "PUT", "/versions/{version}", "Resource Template Apply Version",
       "Resource Template Apply Version", Reply::kRecord, "ResourceTemplate", "ResourceTemplate", {kVersion}, false,
       ExtBody{"Resource Template Apply Version", kJsonOrYaml}},
      {"DeleteVersion", "DELETE", "/versions/{version}", "Resource Template Delete Version", "Success",
       Reply::kEmpty, nullptr, nullptr, {kVersion}},
      {"ResourceTemplateOverrides", "GET", "/overrides", "List of Overrides", "Entity Overrides", Reply::kRecord,
       "EntityOverrides", nullptr,
       {{.name = "resource",
         .in = "query",
         .description = "List overrides for given config contexts",
         .type = "array",
         .items = "string",
         .example = R"("resource=my-cc-one&resource=my-cc-two")"}}},
  }};
  // Static storage again, since the descriptors must outlive the objects made from them.
  return rows;
}

// The suffixes are spelled differently from the environment's: the result is under "/event/" in
// the singular, and the output under "/activities/" where the environment has "/activity/". Each
// string is published as it stands, so do not align them with the other table.
const std::array<ExtDescriptor, 4>& EnvironmentUtilityRows() {
  // InspectProviderResult writes out its own `event_id` with the description "Event ID", while
  // InspectStdout reuses the shared parameter, described as "Event Identifier". Swapping in the
  // shared one would alter the published text.
  static const std::array<ExtDescriptor, 4> rows{{
      // Answered with the result record: it begins with the trigger event as well.
      {"InspectProvider", "POST", "/repo/{repo_name}/provider/{provider}/inspect", "Inspect provider trigger event",
       "Inspect provider response", Reply::kRecord, "InspectProviderResultResponse", "InspectProviderRequest",
       {{"repo_name", "path", "Repo Name"}, {"provider", "path", "Provider type"}}, false,
       ExtBody{"Inspect Provider Request", kJsonOrYaml}},
      {"InspectProviderResult", "GET", "/event/{event_id}/inspect", "Inspect provider result",
       "Inspect provider result", Reply::kRecord, "InspectProviderResultResponse", nullptr,
       {{"event_id", "path", "Event ID"}}},
      {"SystemRTVariables", "GET", "/resourcetemplate/systemprovider/variables/{kind}",
       "ResourceTemplate system provider variables", "system provider resourcetemplate variables", Reply::kRecord,
       "SystemRTVariablesResponse", nullptr,
       {{"kind", "path", "ResourceTemplate system provider kind"}, {"type", "query", "system provider kind type"}}},
      {"InspectStdout", "GET", "/events/{event_id}/activities/{activity_id}/stdout", "Inspect Event Activity Stdout",
       "Inspect Event Activity Stdout", Reply::kText, nullptr, nullptr, {kEventId, kActivityId}},
  }};
  return rows;
}

}  // namespace

// The array converts to the span that ExtApisOf takes, and the tag is a string literal, so both
// meet its demand that they outlive the result. Only the table is shared between calls; the ExtApi
// objects are new and owned by the caller.
std::vector<std::unique_ptr<ExtApi>> EnvironmentExtApis() { return ExtApisOf(EnvironmentRows(), "Environment Ext API"); }

std::vector<std::unique_ptr<ExtApi>> EnvironmentTemplateExtApis() {
  return ExtApisOf(EnvironmentTemplateRows(), "Environment Template Ext API");
}

std::vector<std::unique_ptr<ExtApi>> ResourceTemplateExtApis() {
  return ExtApisOf(ResourceTemplateRows(), "Resource Template Ext API");
}

std::vector<std::unique_ptr<ExtApi>> EnvironmentUtilityExtApis() {
  // The tag writes the kind as one word, unlike the spaced tags of the template kinds, and the
  // tests compare it exactly.
  return ExtApisOf(EnvironmentUtilityRows(), "EnvironmentUtility Ext API");
}

}  // namespace tkctl::hub::eaas
