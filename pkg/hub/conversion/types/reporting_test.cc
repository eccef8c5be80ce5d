// The dashboard and billing kinds: registration (system level, billing also per project),
// documents through the codecs, every schema file against protoc and the compiler's
// descriptors, and the OpenAPI path items of all their sub-endpoints.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::hub::types {
namespace {

namespace support = ::tkctl::types::hub::infrapb::testing;
namespace pb = ::tkctl::types::hub;

// Both checks run in one loop here, first the records of a file and then its descriptor. The two
// helpers take different arguments: the first wants the file's table, the second the table of one
// record in it.
TEST(ReportingSchemas, EveryRecordAgreesWithProtocAndDescriptors) {
  struct File {
    const record::MessageTable* any;
    const char* path;
  };
  // Any record of a file would serve, as its table leads to the file it was declared in. The
  // billing group has a single schema file, while each dashboard kind has its own, so a new
  // dashboard kind needs a new line here.
  const File files[] = {
      {&pb::dashboardpb::ActiveuserSummary::kTable, "types/hub/dashboardpb/activeusersummary.proto"},
      {&pb::dashboardpb::Aggregate::kTable, "types/hub/dashboardpb/aggregate.proto"},
      {&pb::dashboardpb::EnvironmentResourceSummary::kTable, "types/hub/dashboardpb/environmentresourcesummary.proto"},
      {&pb::dashboardpb::EnvironmentSummary::kTable, "types/hub/dashboardpb/environmentsummary.proto"},
      {&pb::dashboardpb::EnvTemplate::kTable, "types/hub/dashboardpb/envtemplate.proto"},
      {&pb::dashboardpb::Stat::kTable, "types/hub/dashboardpb/stat.proto"},
      {&pb::dashboardpb::Summary::kTable, "types/hub/dashboardpb/summary.proto"},
      {&pb::billingpb::Metric::kTable, "types/hub/billingpb/metric.proto"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    support::ExpectEveryRecordAgrees(*f.any->file(), f.path);
    support::ExpectDescriptorOfSchemaFile(*f.any, f.path);
  }
  // Protobuf turns a map field into a repeated field of a nested key and value message, which is
  // why the map adds one to the count. Adding a message or another map to metric.proto changes
  // this number.
  EXPECT_EQ(pb::billingpb::Metric::kTable.file()->message_count, 20);  // 19 and the labels map entry
}

// Shared by the registration and the document tests, so a kind added here is covered by both. The
// elements are std::string and not char pointers because the tests join them with other text, as
// in kind + "List".
const std::vector<std::string> kDashboardKinds = {
    "Stat", "Aggregate", "EnvironmentSummary", "EnvironmentResourceSummary", "Summary", "ActiveuserSummary",
    "EnvTemplate"};

TEST(ReportingScheme, Registration) {
  for (const auto& kind : kDashboardKinds) {
    SCOPED_TRACE(kind);
    // The domain and version differ from those of the governance kinds: these are zenthal and v1,
    // which give "dashboard.zenthal/v1" when joined.
    schema::APIGroupVersionKind gvk{"dashboard", "zenthal", "v1", kind};
    auto made = SystemScheme().New(gvk);
    // Stops the test before an empty result is opened below, and prints the scheme's own error
    // text as the reason.
    ASSERT_TRUE(made) << made.error().Text();
    EXPECT_EQ((*made)->GetApiVersion(), "dashboard.zenthal/v1");
    auto list = SystemScheme().NewList(gvk);
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)->GetKind(), kind + "List");
  }
  schema::APIGroupVersionKind metric{"billing", "zenthal", "v1", "Metric"};
  // The billing kind must be found in all three schemes, unlike the governance kinds, which the
  // system scheme refuses. Only success matters here, so the objects made are dropped at once.
  for (const Scheme* s : {&AllScheme(), &SystemScheme(), &ProjectScheme()}) EXPECT_TRUE(s->New(metric));
  // A defaulted metric has no spec or status; a list copies the list metadata it is given.
  auto m = AllScheme().New(metric);
  ASSERT_TRUE(m);
  auto json = codec::NewJSONLCodec(AllScheme());
  // The metadata is written even when empty, but there is no "spec":{} as there is for a default
  // AlertConfiguration. value() is used directly, so a failed encoding would not reach the
  // comparison.
  EXPECT_EQ(json->Encode(**m, {}).value(), R"({"apiVersion":"billing.zenthal/v1","kind":"Metric","metadata":{}})");
  auto list = AllScheme().NewList(metric);
  ASSERT_TRUE(list);
  // The values differ from one another and from zero, so a field left unset or filled from the
  // wrong one would not match the checks below.
  commonpb::ListMetadata lm;
  lm.count = 5;
  lm.offset = 10;
  lm.limit = 20;
  (*list)->SetMetadata(lm);
  // Changed after the call on purpose. If the list kept a reference to lm, its count would now
  // read 6; the next line expects 5, so the list must hold its own copy.
  lm.count = 6;
  EXPECT_EQ((*list)->GetMetadata()->count, 5);
  EXPECT_EQ((*list)->GetMetadata()->limit, 20);
}

// A dashboard kind's document named d1 in project p1, as YAML and as the JSON the codec writes.
struct DashboardDocument {
  // Must stay the first member. Members are initialized in the order they are declared, and the
  // defaults of yaml and json below both read kind. Moved after them, it would be read before it
  // was constructed.
  std::string kind;
  // Built from kind when the struct is made with just that one value, as in
  // DashboardDocument{"Stat"}. Changing kind afterwards would not change this text or the JSON.
  std::string yaml = "apiVersion: dashboard.zenthal/v1\nkind: " + kind + "\nmetadata:\n  name: d1\n  project: p1\n";
  // The raw literals are cut in the middle of the quoted kind: the first ends with an opening
  // quote and the second begins with the closing one. For Stat the joined text reads
  // "kind":"Stat","metadata":{ and so on.
  std::string json =
      R"({"apiVersion":"dashboard.zenthal/v1","kind":")" + kind + R"(","metadata":{"name":"d1","project":"p1"}})";
  // The pointers lead into this object's own strings, so they are good only while it lives and its
  // strings are unchanged. A caller that keeps the result must keep this object as well.
  testing::KindDocument Document() const { return {kind.c_str(), yaml.c_str(), json.c_str()}; }
};

// The kinds carry only their apiVersion, kind and metadata.
TEST(ReportingDocuments, ThroughYamlAndJson) {
  for (const std::string& kind : kDashboardKinds) {
    // The temporary lives until the end of the full expression, so the pointers taken from it stay
    // valid for the whole call. Storing the result of Document() in a variable first would leave
    // them dangling.
    testing::ExpectDocumentThroughCodecs(DashboardDocument{kind}.Document());
  }
  // The billing kind is written out by hand, as it has another apiVersion and is given a
  // description but no project. The absent project must not appear in the JSON as an empty value.
  testing::ExpectDocumentThroughCodecs(
      {"Metric", "apiVersion: billing.zenthal/v1\nkind: Metric\nmetadata:\n  name: usage\n  description: hours\n",
       R"({"apiVersion":"billing.zenthal/v1","kind":"Metric","metadata":{"name":"usage","description":"hours"}})"});
  // Metadata is matched in spite of its capital letter. SPEC is dropped, because the kind has no
  // such field in any letter case, and the reading must not fail on it.
  testing::ExpectRewritten({{R"({"apiVersion":"dashboard.zenthal/v1","kind":"Stat","SPEC":{},"Metadata":{"name":"x"}})",
                             R"({"apiVersion":"dashboard.zenthal/v1","kind":"Stat","metadata":{"name":"x"}})"}});
}

// The records do not share one naming style: some keys are in snake case, some in camel case and
// some start with a capital. The JSON has to use each name as it was declared, so a codec that
// converted names to one style would fail here.
TEST(ReportingRecords, JsonKeysAsDeclared) {
  pb::billingpb::GetTenantProfileUsageResponse tenant;
  // The timestamp is absent until emplace() creates it. It is written as RFC 3339 text in UTC:
  // 1700000000 seconds after the epoch is 2023-11-14T22:13:20Z, with no fraction because the
  // nanoseconds were not set.
  tenant.start_time.emplace().seconds = 1700000000;
  tenant.organization_id = "o1";
  // A reference to the element just added. It stays valid as long as nothing more is added to the
  // vector, since growth may move the elements.
  auto& d = tenant.profile_usage_data.emplace_back();
  d.profile_id = "p1";
  // The number is set before the text field usage, but the expected JSON has usage first. The
  // order written comes from the record and not from the assignments. The two also differ in form:
  // raw_usage is the bare number 1.5 and usage the quoted "1.5".
  d.raw_usage = 1.5;
  d.usage = "1.5";
  EXPECT_EQ(tenant.MarshalJSON().value(),
            R"({"start_time":"2023-11-14T22:13:20Z","organization_id":"o1",)"
            R"("profile_usage_data":[{"profile_id":"p1","usage":"1.5","raw_usage":1.5}]})");
  pb::billingpb::GetUsageAllResponse all;
  // A key starting with a capital sits beside the camel case profileUsageData in the same record,
  // and both must come out unchanged.
  all.PartnerId = "x";
  all.profileUsageData.emplace_back().InstanceOrganizationId = "y";
  EXPECT_EQ(all.MarshalJSON().value(), R"({"PartnerId":"x","profileUsageData":[{"InstanceOrganizationId":"y"}]})");
  pb::dashboardpb::GetPartnerAggregateResponse agg;
  auto& rel = agg.relationshipData.emplace_back();
  // Chosen to be too large for 32 bits, where the unsigned limit is 4294967295, so a narrowed
  // count would show. It must also come out as a bare number, not as the quoted string that
  // protobuf's standard JSON mapping uses for 64-bit integers.
  rel.count = 5000000000;
  rel.instance_project_id = "pr";
  EXPECT_EQ(agg.MarshalJSON().value(), R"({"relationshipData":[{"count":5000000000,"instance_project_id":"pr"}]})");
  pb::dashboardpb::GetEnvironmentResourceTemplateSummaryResponse rt;
  rt.environmentSummaryData.emplace_back().state = "running";
  EXPECT_EQ(rt.MarshalJSON().value(), R"({"environmentSummaryData":[{"state":"running"}]})");
  pb::dashboardpb::GetEnvironmentRunningDurationSummaryResponse rd;
  // With no elements the list's key is left out altogether, rather than written as an empty array.
  // The same record is then given one element and encoded again, which shows that the key appears
  // as soon as there is something to write.
  EXPECT_EQ(rd.MarshalJSON().value(), "{}");
  rd.getEnvironmentRunningDurationSummaryData.emplace_back().runningDuration = "12.5";
  EXPECT_EQ(rd.MarshalJSON().value(), R"({"getEnvironmentRunningDurationSummaryData":[{"runningDuration":"12.5"}]})");
  pb::dashboardpb::GetActiveUsersCountResponse users;
  EXPECT_EQ(users.MarshalJSON().value(), "{}");
}

// What is expected of one request parameter, apart from its name's place in the list. The last two
// members have defaults, so most entries in Params() can stop after required.
struct ParamWant {
  std::string name, in, type, format;
  bool required;
  // No value means that the parameter declares no default, which is not the same as a default of
  // 0: offset has the latter.
  std::optional<long long> def = std::nullopt;
  std::vector<std::string> enumeration = {};
};
// What is expected of one sub-endpoint. It gives just the names of its parameters; their types and
// places are looked up by name in Params(), so a parameter has to mean the same at every endpoint
// that uses it.
struct ExtWant {
  std::string name, suffix, tag, description, response_description, schema;
  std::vector<std::string> params;  // names in order
};

// The parameters that are more than a plain optional text in the query. A name missing from this
// map is not an error: ExpectDescribed then holds it to the plain form. A parameter that becomes
// required or gets a format must therefore be added here.
const std::map<std::string, ParamWant>& Params() {
  // A local static is built on the first call and shared by the later ones, so the iterators and
  // the end() compared in ExpectDescribed belong to the same map.
  static const std::map<std::string, ParamWant> p = {
      {"range_from", {"range_from", "query", "string", "date-time", true}},
      {"range_to", {"range_to", "query", "string", "date-time", true}},
      {"offset", {"offset", "query", "integer", "uint64", false, 0}},
      {"limit", {"limit", "query", "integer", "uint64", false, 10}},
      {"kind", {"kind", "path", "string", "", true}},
      {"groupby", {"groupby", "path", "string", "", true}},
      {"granularity", {"granularity", "query", "string", "", true, std::nullopt, {"day", "week", "month", "year"}}},
  };
  return p;
}

// Compares the endpoints of a kind with the wanted ones, position by position, so the order of
// GetExtApis() is part of what is tested. An ASSERT that fails here leaves this helper but not the
// test that called it, so the kinds that follow are still checked.
void ExpectDescribed(const std::vector<std::unique_ptr<ExtApi>>& apis, const std::vector<ExtWant>& want) {
  // Must come before the loop, which uses one index for both lists and would otherwise read past
  // the end of the shorter apis.
  ASSERT_EQ(apis.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& w = want[i];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(apis[i]->Name(), w.name);
    // The method appears in two spellings: upper case as the HTTP method here, and lower case
    // below as the key of an OpenAPI path item.
    EXPECT_EQ(apis[i]->Method(), "GET");
    EXPECT_EQ(apis[i]->PathSuffix(), w.suffix);
    auto item = apis[i]->OpenAPI3Spec();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->method, "get");
    EXPECT_EQ(item->operation.tags, std::vector<std::string>{w.tag});
    EXPECT_EQ(item->operation.description, w.description);
    // Exactly two, so a response under a third key is noticed. The loop then reads both with at(),
    // which throws if one of the expected keys is missing instead of adding an empty entry.
    ASSERT_EQ(item->operation.responses.size(), 2u);
    for (const char* key : {"200", "default"}) {
      const auto& r = item->operation.responses.at(key);
      // Both responses carry the same description and schema, so an endpoint's wanted entry names
      // each of them once.
      EXPECT_EQ(r.description, w.response_description);
      EXPECT_EQ(r.media_type, "application/json");
      EXPECT_EQ(r.schema_ref, "#/components/schemas/" + w.schema);
    }
    // Collected in the order of the path item and compared as a whole after the loop, which
    // catches a missing, added or moved parameter in one check.
    std::vector<std::string> names;
    for (const auto& p : item->parameters) {
      names.push_back(p->name);
      auto known = Params().find(p->name);
      // The plain form: an optional string in the query, with no format. For example name, orderby
      // and profile_id are checked this way.
      if (known == Params().end()) {
        EXPECT_EQ(p->in, "query") << p->name;
        EXPECT_FALSE(p->required) << p->name;
        EXPECT_EQ(p->schema_type, "string") << p->name;
        EXPECT_TRUE(p->format.empty()) << p->name;
        continue;
      }
      EXPECT_EQ(p->in, known->second.in) << p->name;
      EXPECT_EQ(p->schema_type, known->second.type) << p->name;
      EXPECT_EQ(p->format, known->second.format) << p->name;
      EXPECT_EQ(p->required, known->second.required) << p->name;
      // Compares optionals, so no default on both sides is equal, and a missing default differs
      // from a default of 0.
      EXPECT_EQ(p->default_integer, known->second.def) << p->name;
      // The order of the values counts as well: granularity must list day, week, month and year in
      // that order.
      EXPECT_EQ(p->enumeration, known->second.enumeration) << p->name;
    }
    EXPECT_EQ(names, w.params);
    // A new path item on each call.
    EXPECT_NE(apis[i]->OpenAPI3Spec(), item);
  }
}

TEST(ReportingExtApis, Dashboard) {
  // The names in the order the path items list them. The texts in the entries below are compared
  // character by character, so a change of wording in a kind has to be made here too.
  const std::vector<std::string> paging = {"range_from", "range_to", "name", "offset", "limit"};
  ExpectDescribed(dashboard::ActiveuserSummary::GetExtApis(),
                  {{"ActiveuserSummary", "", "Dashboard Active Users Summary API", "Get Active Users Summary",
                    "Active Users Summary Result", "GetActiveuserSummaryResponse", paging},
                   {"PartnerActiveuserSummary", "/paas/partner", "PaaS Dashboard Active Users Summary API For Partner",
                    "Get PaaS Active Users Summary", "Partner specific API to get PaaS Active Users Summary Result",
                    "GetPartnerActiveuserSummaryResponse", paging}});
  // The two names in braces in the suffix, kind and groupby, are path parameters in Params(), and
  // they come first in the list. The partner variant has the same parameters behind the prefix
  // /paas/partner.
  const std::vector<std::string> agg = {"kind", "groupby", "offset", "limit"};
  ExpectDescribed(dashboard::Aggregate::GetExtApis(),
                  {{"Aggregate", "/kind/{kind}/groupby/{groupby}", "Dashboard Aggregate Ext API",
                    "Get Resource Aggregates", "Resource Aggregate Result", "GetAggregateResponse", agg},
                   {"PartnerAggregate", "/paas/partner/kind/{kind}/groupby/{groupby}",
                    "PaaS Dashboard Aggregate Ext API For Partner", "Get PaaS Resource Aggregates",
                    "Partner specific API to get PaaS Resource Aggregate Result", "GetPartnerAggregateResponse", agg}});
  ExpectDescribed(dashboard::EnvironmentResourceSummary::GetExtApis(),
                  {{"EnvironmentResourceSummary", "", "Dashboard Environment Resource Summary API",
                    "Get Environment Resource Summary", "Environment Resource Summary Result",
                    "GetEnvironmentResourceSummaryResponse",
                    {"resourceProject", "resourceType", "resourceName", "resourceVersion", "environmentName", "order",
                     "orderby", "name", "offset", "limit"}}});
  // The first two endpoints differ in the names of their three template parameters and agree in
  // the rest. The duration endpoint returns no pages, so it has neither offset nor limit and takes
  // just the time range, whose two ends are both required.
  ExpectDescribed(
      dashboard::EnvironmentSummary::GetExtApis(),
      {{"EnvironmentSummary", "", "Dashboard Environment Summary API", "Get Environment Summary",
        "Environment Summary Result", "GetEnvironmentSummaryResponse",
        {"environmentTemplateProject", "environmentTemplate", "environmentTemplateVersion", "status", "order",
         "orderby", "name", "offset", "limit"}},
       {"EnvironmentResourceTemplateSummary", "/environmentresourcetemplatesummary",
        "Dashboard Environment Summary API", "Get Environment Resource Template Summary",
        "Environment Resource Template Summary Result", "GetEnvironmentResourceTemplateSummaryResponse",
        {"resourceTemplateProject", "resourceTemplate", "resourceTemplateVersion", "status", "order", "orderby",
         "name", "offset", "limit"}},
       {"EnvironmentRunningDurationSummary", "/environmentrunningdurationsummary",
        "Dashboard Environment Summary API", "Get Environment Running Duration Summary",
        "Running duration of environments for a given time period",
        "GetEnvironmentRunningDurationSummaryResponse", {"range_from", "range_to"}}});
  // Granularity is required here and limited to the four values in Params(), and so are both ends
  // of the time range.
  const std::vector<std::string> trend = {"kind", "granularity", "range_from", "range_to"};
  // The tags of the endpoints below: s for the first five, p for the five partner ones.
  const std::string s = "Dashboard Stat Ext API", p = "PaaS Dashboard Stat Ext API For Partner";
  // The partner entries repeat the first five in the same order, with their own tag, texts and
  // response schema. The empty braces for the two count summaries mean that no parameter at all is
  // expected. They have no {kind} in the suffix either, so the path and the parameters agree.
  ExpectDescribed(
      dashboard::Stat::GetExtApis(),
      {{"Trend", "/kind/{kind}/trend", s, "Get Resource Trend", "Resource Trend Response", "GetTrendResponse", trend},
       {"Count", "/kind/{kind}/count", s, "Get Resource Count", "Resource Count Result", "GetCountResponse", {"kind"}},
       {"CountSummary", "/countsummary", s, "Get Resource Count", "Resource Count Summary Result",
        "GetCountSummaryResponse", {}},
       {"ActiveUsersCount", "/activeuserscount", s, "Get Active Users Count",
        "Number of active users for a give time period", "GetActiveUsersCountResponse", {"range_from", "range_to"}},
       {"StatusCount", "/kind/{kind}/countbystatus", s, "Get Resource Status Count",
        "Resource Status Count Result. Currently supports: environment", "GetStatusCountResponse", {"kind"}},
       {"PartnerTrend", "/paas/partner/kind/{kind}/trend", p, "Get PaaS Resource Trend",
        "Partner specific API to get PaaS Resource Trend Response", "GetPartnerTrendResponse", trend},
       {"PartnerCount", "/paas/partner/kind/{kind}/count", p, "Get PaaS Resource Count",
        "Partner specific API to get PaaS Resource Count Result", "GetPartnerCountResponse", {"kind"}},
       {"PartnerCountSummary", "/paas/partner/countsummary", p, "Get PaaS Resource Count",
        "Partner specific API to get PaaS Resource Count Summary Result", "GetPartnerCountSummaryResponse", {}},
       {"PartnerActiveUsersCount", "/paas/partner/activeuserscount", p, "Get PaaS Active Users Count",
        "Number of partner active users for a given time period", "GetPartnerActiveUsersCountResponse",
        {"range_from", "range_to"}},
       {"PartnerStatusCount", "/paas/partner/kind/{kind}/countbystatus", p, "Get PaaS Resource Status Count",
        "Partner specific API to get PaaS Resource Status Count Result. Currently supports: computeinstance, "
        "serviceinstance",
        "GetPartnerStatusCountResponse", {"kind"}}});
  // The single endpoint of this kind. Its environmentTemplate is not in Params() and so must be
  // optional, while the time range must be given.
  ExpectDescribed(dashboard::EnvTemplate::GetExtApis(),
                  {{"EnvTemplateUsage", "/metrics/usage", "Dashboard Environment Template Usage API",
                    "Get Environment Template Usage Summary",
                    "Usage time of environments aggregated by environment template and version for a given time "
                    "period",
                    "GetEnvTemplateUsageResponse", {"environmentTemplate", "range_from", "range_to"}}});
  const std::vector<std::string> summary = {"kind", "order", "orderby", "name", "offset", "limit"};
  // Both endpoints answer with the same schema and take the same parameters. They are told apart
  // by the suffix, where /active is added, and by the description.
  ExpectDescribed(
      dashboard::Summary::GetExtApis(),
      {{"Summary", "/kind/{kind}", "Dashboard Summary API", "Get Summary", "Summary Result", "GetSummaryResponse",
        summary},
       {"SummaryActivelyUsed", "/kind/{kind}/active", "Dashboard Summary API",
        "Get Summary For Resources which are in active use. Currently supports : environmenttemplate, "
        "resourcetemaplate",
        "Summary Result", "GetSummaryResponse", summary}});
  // The resource-name search is described apart from the others.
  auto item = dashboard::EnvironmentResourceSummary::GetExtApis()[0]->OpenAPI3Spec();
  // Position 7 is name in the list checked above: resourceProject is 0, orderby is 6 and name
  // follows. A parameter added before it shifts this index.
  EXPECT_EQ(item->parameters[7]->description, "Search by Resource Name");
  // Here name is at position 6, because this endpoint has four filters before order and orderby,
  // and the other one has five.
  EXPECT_EQ(dashboard::EnvironmentSummary::GetExtApis()[0]->OpenAPI3Spec()->parameters[6]->description,
            "Search by Name");
}

// Every dashboard kind and the billing kind exist only for their sub-endpoints, and say so by the
// two marker operations; none is left out of the API description.
template <class K>
constexpr bool kMarkedUtility = requires {
  K::ExcludeName();
  K::UtilityAccessor();
};
// The requires expression asks whether the call would compile and does not run it. For a class
// without the operation the answer is false and not a compile error, since K is a template
// parameter. A change to the operation's name must be followed here, or the answer would be false
// for every class.
template <class K>
constexpr bool kMarkedNoOpenAPI = requires { K::ExcludeOpenAPI(); };

// Each kind is named on a line of its own because the class is a template argument, which a loop
// over kDashboardKinds could not supply. A new dashboard kind therefore needs a line here as well.
TEST(ReportingKinds, MarkedAsUtilities) {
  EXPECT_TRUE(kMarkedUtility<dashboard::ActiveuserSummary>);
  EXPECT_TRUE(kMarkedUtility<dashboard::Aggregate>);
  EXPECT_TRUE(kMarkedUtility<dashboard::EnvironmentResourceSummary>);
  EXPECT_TRUE(kMarkedUtility<dashboard::EnvironmentSummary>);
  EXPECT_TRUE(kMarkedUtility<dashboard::EnvTemplate>);
  EXPECT_TRUE(kMarkedUtility<dashboard::Stat>);
  EXPECT_TRUE(kMarkedUtility<dashboard::Summary>);
  EXPECT_TRUE(kMarkedUtility<billing::Metric>);
  EXPECT_FALSE(kMarkedNoOpenAPI<dashboard::Stat>);
  EXPECT_FALSE(kMarkedNoOpenAPI<billing::Metric>);
}

TEST(ReportingExtApis, Billing) {
  // The four lists grow from this one. The partner list adds instance_organization_id after kind,
  // the instance lists add instance_id and instance_name after the profile's name, and the partner
  // instance list has both additions, which gives 7, 8, 9 and 10 names.
  const std::vector<std::string> tp = {"kind", "profile_id", "profile_name", "range_from", "range_to", "offset", "limit"};
  const std::vector<std::string> pp = {"kind",       "instance_organization_id", "profile_id", "profile_name",
                                       "range_from", "range_to",                 "offset",     "limit"};
  const std::vector<std::string> ti = {"kind",          "profile_id", "profile_name", "instance_id", "instance_name",
                                       "range_from",    "range_to",   "offset",       "limit"};
  const std::vector<std::string> pi = {"kind",          "instance_organization_id", "profile_id", "profile_name",
                                       "instance_id",   "instance_name",            "range_from", "range_to",
                                       "offset",        "limit"};
  // Used by the two partner instance endpoints. The partner profile endpoint has a note with other
  // wording, so its text is written out in full below. This one is a std::string so that it can be
  // joined to a literal with +.
  const std::string note =
      "NOTE: It will only show the usage of instance created using profiles created in your Organization.";
  // The tenant and partner endpoints alternate, and each trend endpoint takes the same parameters
  // as the usage endpoint whose path it extends with /trend. Unlike the dashboard's trend, these
  // have no granularity. The kind is in the path of all six, so it leads each of the parameter
  // lists.
  ExpectDescribed(
      billing::Metric::GetExtApis(),
      {{"TenantProfileUsage", "/tenant/profile/kind/{kind}/usage",
        "Billing Usage API for Instances Aggregated By Profiles For Tenant",
        "Billing Usage API for Instances Aggregated By Profiles",
        "Org Specific API to get Usage time of instances aggregated by profile for a given time period",
        "GetTenantProfileUsageResponse", tp},
       {"PartnerProfileUsage", "/partner/profile/kind/{kind}/usage", "Billing Paas Profile Usage API For Partner",
        "Billing Usage API for Instances Aggregated By Profiles. NOTE: It will only show the usage of profiles created "
        "in your Organization.",
        "Partner specific API to get Usage time of instances aggregated by profile for a given time period",
        "GetPartnerProfileUsageResponse", pp},
       {"TenantInstanceUsage", "/tenant/instance/kind/{kind}/usage", "Billing Usage API for Instances For Tenant",
        "Billing Usage API for Instances. Valid values for kind: compute, service",
        "Org Specific API to get Usage time of instances aggregated by instance for a given time period",
        "GetTenantInstanceUsageResponse", ti},
       {"PartnerInstanceUsage", "/partner/instance/kind/{kind}/usage", "Billing Paas Instance Usage API For Partner",
        "Billing Usage API for Instances. " + note,
        "Partner specific API to get Usage time of instances aggregated by instances for a given time period",
        "GetPartnerInstanceUsageResponse", pi},
       {"TenantInstanceUsageTrend", "/tenant/instance/kind/{kind}/usage/trend",
        "Billing Usage Trend API for Instances For Tenant",
        "Billing Usage Trend API for Instances. Valid values for kind: compute, service",
        "Org Specific API to get Usage time Trend of instances aggregated by instance for a given time period",
        "GetTenantInstanceUsageTrendResponse", ti},
       {"PartnerInstanceUsageTrend", "/partner/instance/kind/{kind}/usage/trend",
        "Billing Paas Instance Usage Trend API For Partner", "Billing Usage Trend API for Instances. " + note,
        "Partner specific API to get Usage time Trend of instances aggregated by instance for a given time period",
        "GetPartnerInstanceUsageTrendResponse", pi}});
}

}  // namespace
}  // namespace tkctl::hub::types
