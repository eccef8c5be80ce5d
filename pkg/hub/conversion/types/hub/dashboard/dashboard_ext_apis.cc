// The read-only sub-endpoints of the dashboard kinds, with their OpenAPI descriptions: summaries
// of active users, aggregates, environments and their resources, statistics, template usage and
// resource summaries, most in an environment-management and a partner (compute) form.
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/ext_table.h"

namespace tkctl::hub::dashboard {
namespace {

// Shorthand for a query parameter with just a name and a description; the remaining fields keep
// the defaults of ExtParamRow. The constants below are initialized in the order they are written,
// and the tables copy them later, on the first call of each Rows function.
ExtParamRow Query(const char* name, const char* description) { return {name, "query", description}; }
// The two range bounds are always used as a pair.
const ExtParamRow kRangeFrom{"range_from", "query", "Range From", "string", "date-time", true};
const ExtParamRow kRangeTo{"range_to", "query", "Range To", "string", "date-time", true};
// Paging pair, with 0 for offset and 10 for limit. Endpoints that return a count, a trend or a
// usage time don't take it.
const ExtParamRow kOffset{"offset", "query", "Offset", "integer", "uint64", false, 0};
const ExtParamRow kLimit{"limit", "query", "Limit", "integer", "uint64", false, 10};
// For suffixes with {kind}; the name must equal the placeholder, as for groupby below.
const ExtParamRow kKind{"kind", "path", "Kind"};
// The name matches {groupby} in the path, while the description shown to users reads "RelatedTo".
const ExtParamRow kGroupBy{"groupby", "path", "RelatedTo"};
const ExtParamRow kOrder = Query("order", "Order");
const ExtParamRow kOrderBy = Query("orderby", "Order By");
const ExtParamRow kName = Query("name", "Search by Name");
// The empty string and std::nullopt only hold the places of fields this parameter doesn't use, so
// that the list of its four accepted values lands in the last one.
const ExtParamRow kGranularity{"granularity", "query", "Granularity", "string", "", true, std::nullopt,
                               {"day", "week", "month", "year"}};

// The tenant-wide and the partner form take the same parameters. They differ in the suffix, empty
// for the first and /paas/partner for the second, and in their texts and response schema.
const std::vector<ExtRow>& ActiveuserRows() {
  static const std::vector<ExtRow> rows = {
      {"ActiveuserSummary", "GET", "", "Dashboard Active Users Summary API", "Get Active Users Summary",
       "Active Users Summary Result", "GetActiveuserSummaryResponse",
       {kRangeFrom, kRangeTo, kName, kOffset, kLimit}},
      {"PartnerActiveuserSummary", "GET", "/paas/partner", "PaaS Dashboard Active Users Summary API For Partner",
       "Get PaaS Active Users Summary", "Partner specific API to get PaaS Active Users Summary Result",
       "GetPartnerActiveuserSummaryResponse", {kRangeFrom, kRangeTo, kName, kOffset, kLimit}},
  };
  return rows;
}

// Both suffixes hold two placeholders, so both rows need kKind and kGroupBy next to the paging
// pair.
const std::vector<ExtRow>& AggregateRows() {
  static const std::vector<ExtRow> rows = {
      {"Aggregate", "GET", "/kind/{kind}/groupby/{groupby}", "Dashboard Aggregate Ext API", "Get Resource Aggregates",
       "Resource Aggregate Result", "GetAggregateResponse", {kKind, kGroupBy, kOffset, kLimit}},
      {"PartnerAggregate", "GET", "/paas/partner/kind/{kind}/groupby/{groupby}",
       "PaaS Dashboard Aggregate Ext API For Partner", "Get PaaS Resource Aggregates",
       "Partner specific API to get PaaS Resource Aggregate Result", "GetPartnerAggregateResponse",
       {kKind, kGroupBy, kOffset, kLimit}},
  };
  return rows;
}

// A single endpoint without a partner form. Its name parameter is written out instead of using
// kName, because the description differs: it searches by resource name. It stands beside the
// separate resourceName filter.
const std::vector<ExtRow>& EnvironmentResourceRows() {
  static const std::vector<ExtRow> rows = {
      {"EnvironmentResourceSummary", "GET", "", "Dashboard Environment Resource Summary API",
       "Get Environment Resource Summary", "Environment Resource Summary Result",
       "GetEnvironmentResourceSummaryResponse",
       {Query("resourceProject", "ResourceProject"), Query("resourceType", "ResourceType"),
        Query("resourceName", "ResourceName"), Query("resourceVersion", "ResourceVersion"),
        Query("environmentName", "EnvironmentName"), kOrder, kOrderBy, Query("name", "Search by Resource Name"),
        kOffset, kLimit}},
  };
  return rows;
}

// The three rows share one summary text, so only the name, suffix, description and schema tell
// them apart. The first two have matching filters, one set for environment templates and one for
// resource templates; the running duration takes just the time range, with no filter or paging.
const std::vector<ExtRow>& EnvironmentRows() {
  static const std::vector<ExtRow> rows = {
      {"EnvironmentSummary", "GET", "", "Dashboard Environment Summary API", "Get Environment Summary",
       "Environment Summary Result", "GetEnvironmentSummaryResponse",
       {Query("environmentTemplateProject", "EnvironmentTemplateProject"),
        Query("environmentTemplate", "EnvironmentTemplate"),
        Query("environmentTemplateVersion", "EnvironmentTemplateVersion"), Query("status", "Status"), kOrder,
        kOrderBy, kName, kOffset, kLimit}},
      {"EnvironmentResourceTemplateSummary", "GET", "/environmentresourcetemplatesummary",
       "Dashboard Environment Summary API", "Get Environment Resource Template Summary",
       "Environment Resource Template Summary Result", "GetEnvironmentResourceTemplateSummaryResponse",
       {Query("resourceTemplateProject", "ResourceTemplateProject"), Query("resourceTemplate", "ResourceTemplate"),
        Query("resourceTemplateVersion", "ResourceTemplateVersion"), Query("status", "Status"), kOrder, kOrderBy,
        kName, kOffset, kLimit}},
      {"EnvironmentRunningDurationSummary", "GET", "/environmentrunningdurationsummary",
       "Dashboard Environment Summary API", "Get Environment Running Duration Summary",
       "Running duration of environments for a given time period", "GetEnvironmentRunningDurationSummaryResponse",
       {kRangeFrom, kRangeTo}},
  };
  return rows;
}

// Ten endpoints in two groups of five. Method and summary are the same within a group, so the rows
// are first written as shorter shapes and then expanded, with the shared values filled in by the
// loops.
const std::vector<ExtRow>& StatRows() {
  static const std::vector<ExtRow> rows = [] {
    // The schema comes before the response text here, but after it in ExtRow. Both are const
    // char*, so the compiler wouldn't notice a swap; the loops below name each field to put them
    // in the right order.
    struct Shape {
      const char* name;
      const char* suffix;
      const char* description;
      const char* schema;
      const char* response;
      std::vector<ExtParamRow> params;
    };
    // Shared by Trend and PartnerTrend, the only endpoints that take a granularity.
    const std::vector<ExtParamRow> trend = {kKind, kGranularity, kRangeFrom, kRangeTo};
    // The parameters follow the suffix: those with {kind} list kKind, and /countsummary has
    // neither placeholder nor parameters.
    const Shape plain[] = {
        {"Trend", "/kind/{kind}/trend", "Get Resource Trend", "GetTrendResponse", "Resource Trend Response", trend},
        {"Count", "/kind/{kind}/count", "Get Resource Count", "GetCountResponse", "Resource Count Result", {kKind}},
        {"CountSummary", "/countsummary", "Get Resource Count", "GetCountSummaryResponse",
         "Resource Count Summary Result", {}},
        {"ActiveUsersCount", "/activeuserscount", "Get Active Users Count", "GetActiveUsersCountResponse",
         "Number of active users for a give time period", {kRangeFrom, kRangeTo}},
        {"StatusCount", "/kind/{kind}/countbystatus", "Get Resource Status Count", "GetStatusCountResponse",
         "Resource Status Count Result. Currently supports: environment", {kKind}},
    };
    // Mirrors the plain list entry by entry, with /paas/partner before each suffix and Partner in
    // each name and schema. The status counts differ in what they support: environment above,
    // computeinstance and serviceinstance here.
    const Shape partner[] = {
        {"PartnerTrend", "/paas/partner/kind/{kind}/trend", "Get PaaS Resource Trend", "GetPartnerTrendResponse",
         "Partner specific API to get PaaS Resource Trend Response", trend},
        {"PartnerCount", "/paas/partner/kind/{kind}/count", "Get PaaS Resource Count", "GetPartnerCountResponse",
         "Partner specific API to get PaaS Resource Count Result", {kKind}},
        {"PartnerCountSummary", "/paas/partner/countsummary", "Get PaaS Resource Count",
         "GetPartnerCountSummaryResponse", "Partner specific API to get PaaS Resource Count Summary Result", {}},
        {"PartnerActiveUsersCount", "/paas/partner/activeuserscount", "Get PaaS Active Users Count",
         "GetPartnerActiveUsersCountResponse", "Number of partner active users for a given time period",
         {kRangeFrom, kRangeTo}},
        {"PartnerStatusCount", "/paas/partner/kind/{kind}/countbystatus", "Get PaaS Resource Status Count",
         "GetPartnerStatusCountResponse",
         "Partner specific API to get PaaS Resource Status Count Result. Currently supports: computeinstance, "
         "serviceinstance",
         {kKind}},
    };
    std::vector<ExtRow> out;
    // The plain rows come first, then the partner ones, each in the order written. The Count
    // shape, for example, becomes the row Count, GET, /kind/{kind}/count, with the shared summary,
    // then description, response text, schema and its one parameter.
    for (const auto& s : plain)
      out.push_back({s.name, "GET", s.suffix, "Dashboard Stat Ext API", s.description, s.response, s.schema, s.params});
    // Same expansion with the partner summary; the two loops differ in nothing else.
    for (const auto& s : partner)
      out.push_back({s.name, "GET", s.suffix, "PaaS Dashboard Stat Ext API For Partner", s.description, s.response,
                     s.schema, s.params});
    return out;
  }();
  // The lambda ran only on the first call; later calls return the same finished table.
  return rows;
}

// The usage is already aggregated by template and version, and the endpoint takes an
// optional-looking template filter and the time range but no paging.
const std::vector<ExtRow>& EnvTemplateRows() {
  static const std::vector<ExtRow> rows = {
      {"EnvTemplateUsage", "GET", "/metrics/usage", "Dashboard Environment Template Usage API",
       "Get Environment Template Usage Summary",
       "Usage time of environments aggregated by environment template and version for a given time period",
       "GetEnvTemplateUsageResponse", {Query("environmentTemplate", "EnvironmentTemplate"), kRangeFrom, kRangeTo}},
  };
  return rows;
}

// Both endpoints take the same parameters and answer with the same schema, GetSummaryResponse;
// /active narrows the result to resources in use. A change to that schema therefore affects both.
const std::vector<ExtRow>& SummaryRows() {
  static const std::vector<ExtRow> rows = {
      {"Summary", "GET", "/kind/{kind}", "Dashboard Summary API", "Get Summary", "Summary Result",
       "GetSummaryResponse", {kKind, kOrder, kOrderBy, kName, kOffset, kLimit}},
      {"SummaryActivelyUsed", "GET", "/kind/{kind}/active", "Dashboard Summary API",
       "Get Summary For Resources which are in active use. Currently supports : environmenttemplate, "
       "resourcetemaplate",
       "Summary Result", "GetSummaryResponse", {kKind, kOrder, kOrderBy, kName, kOffset, kLimit}},
  };
  return rows;
}

}  // namespace

// Each mixin hands its own table to ExtApisOf. The tables all have the same type, so pairing a
// mixin with the wrong one would still compile and only show in the endpoints a kind offers.
std::vector<std::unique_ptr<ExtApi>> ActiveuserSummaryMixin::GetExtApis() { return ExtApisOf(ActiveuserRows()); }
std::vector<std::unique_ptr<ExtApi>> AggregateMixin::GetExtApis() { return ExtApisOf(AggregateRows()); }
std::vector<std::unique_ptr<ExtApi>> EnvironmentResourceSummaryMixin::GetExtApis() {
  return ExtApisOf(EnvironmentResourceRows());
}
std::vector<std::unique_ptr<ExtApi>> EnvironmentSummaryMixin::GetExtApis() { return ExtApisOf(EnvironmentRows()); }
// The one table here that is expanded from shapes; by this point its rows look like those of the
// others, so the call is the same.
std::vector<std::unique_ptr<ExtApi>> StatMixin::GetExtApis() { return ExtApisOf(StatRows()); }
std::vector<std::unique_ptr<ExtApi>> EnvTemplateMixin::GetExtApis() { return ExtApisOf(EnvTemplateRows()); }
std::vector<std::unique_ptr<ExtApi>> SummaryMixin::GetExtApis() { return ExtApisOf(SummaryRows()); }

}  // namespace tkctl::hub::dashboard
