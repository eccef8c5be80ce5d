// The infrastructure API's route table: its shape, and each row against the HTTP option of its
// method in the registered descriptors, the templates compiled into op codes and pools (the worked rows), the
// compiler's refusals, a table of paths that match and that don't, the query filters against
// the twelve distinct filters the table implies and the rule that decides which rows get
// one, and the paths the command-line client formats, each matched by its row.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/routes.h"
#include "pkg/runtime/route/route.h"

namespace tkctl::rpc::infraapiserver {
namespace routes_test {

namespace tu = record::testutil;

// Rows are numbered from one here, as in the expected tables below, while the table counts from
// zero. Row 0 or row 83 makes at() throw rather than read outside the table.
const route::Route& Row(int row) { return Routes().Routes().at(row - 1); }

// Turns a binding's position in the table back into its one-based row by pointer subtraction, so b
// has to point into the array that Bindings() views; a copy of a binding would give a meaningless
// number. The third element has offset 2 and is row 3.
int RowOf(const route::Binding* b) { return static_cast<int>(b - Bindings().data()) + 1; }

bool NoCaptures(int row) { return Row(row).pattern.fields.empty(); }

// Pins the totals of the table. Adding or removing a binding changes several of these numbers at
// once, and shifts the row numbers that the other tests spell out.
TEST(Routes, TableShape) {
  auto rows = Bindings();
  ASSERT_EQ(rows.size(), 82u);
  ASSERT_EQ(Routes().Routes().size(), 82u);
  std::map<std::string, int> methods;
  int bodies = 0, filters = 0, empty_filters = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    ++methods[rows[i].method];
    // Compared as text, since comparing the C strings directly would compare addresses. Only "*"
    // counts as a body.
    bool body = std::string_view(rows[i].body) == "*";
    bodies += body;
    filters += rows[i].filter;
    // A filter on a row without captures excludes nothing. The two counted here are rows 5 and 72,
    // which the filter test lists with empty arrays.
    empty_filters += rows[i].filter && NoCaptures(row);
    // The binding's flag and the compiled route have to agree: a filter is present exactly where
    // the flag asks for one.
    EXPECT_EQ(Row(row).filter.has_value(), rows[i].filter) << row;
    // A row with a body has no filter.
    if (body) {
      EXPECT_FALSE(rows[i].filter) << row;
    }
    // The Gateway rows form one block at the end: index 67 is row 68, so rows 68 to 82 are
    // Gateway's and everything before belongs to the other service.
    EXPECT_EQ(std::string(rows[i].service) == "Gateway", i >= 67) << row;
  }
  // The four counts add up to 82 (31 + 27 + 14 + 10), which leaves no room for a row with another
  // HTTP method.
  EXPECT_EQ(methods["POST"], 31);
  EXPECT_EQ(methods["GET"], 27);
  EXPECT_EQ(methods["PUT"], 14);
  EXPECT_EQ(methods["DELETE"], 10);
  EXPECT_EQ(bodies, 45);
  // 82 rows less 45 with a body leaves 37, so three rows have neither a body nor a filter.
  EXPECT_EQ(filters, 34);
  EXPECT_EQ(empty_filters, 2);
}

// One HTTP binding of a method as its google.api.http option declares it.
struct Binding {
  // Owning strings, because the parsed descriptor they are read from is gone once DeclaredMethods
  // moves on to its next file.
  std::string http, path, body;
};

// The services of the registered descriptors, method by method in declaration order, with
// their HTTP bindings (primary first, then the additional ones) and OpenAPI responses.
struct Method {
  // The request is the full message name without the leading dot, the form in which FindMessage is
  // asked for it.
  std::string service, name, request;
  std::vector<Binding> bindings;
  std::map<std::string, std::string> responses;  // status code -> description
};

// google.api.HttpRule: 2 get, 3 put, 4 post, 5 delete, 7 body, 11 additional_bindings.
void ReadRule(std::string_view rule, std::vector<Binding>& out) {
  // The field number alone tells the HTTP method; the field's value is the path template.
  static const std::map<uint32_t, std::string> kVerbs = {{2, "GET"}, {3, "PUT"}, {4, "POST"}, {5, "DELETE"}};
  Binding b;
  std::vector<std::string_view> more;
  for (const auto& f : tu::SplitTopFields(rule)) {
    if (kVerbs.contains(f.number)) {
      b.http = kVerbs.at(f.number);
      b.path = f.value;
    } else if (f.number == 7) {
      b.body = f.value;
    } else if (f.number == 11) {
      // Nested rules wait until the enclosing rule is stored. The primary binding therefore comes
      // first even if field 11 precedes the path in the bytes.
      more.push_back(f.value);
    } else {
      // A rule field this reader doesn't know fails the test instead of being dropped, since a
      // binding read only in part could still agree with its row.
      ADD_FAILURE() << "HttpRule field " << f.number;
    }
  }
  out.push_back(b);
  // An additional binding is itself an HttpRule, so the same reader appends it to the same list. A
  // rule with one nested rule yields index 0 for the primary and index 1 for the additional one.
  for (auto m : more) ReadRule(m, out);
}

// Reads the methods back from the compressed descriptors the program registers, which makes them a
// source independent of the route table. The order of files, services and methods has to be kept,
// because the row test walks the result forward only.
std::vector<Method> DeclaredMethods() {
  std::vector<Method> out;
  // One message from each schema file is enough to reach that file's descriptor.
  for (const auto* file : {DebugCmdResponse::kTable.file(), GatewayStatusDebugResponse::kTable.file()}) {
    auto raw = record::Gunzip(record::CompressedDescriptor(*file));
    EXPECT_TRUE(raw.has_value());
    google::protobuf::FileDescriptorProto fd;
    EXPECT_TRUE(fd.ParseFromString(*raw));
    for (const auto& s : fd.service())
      for (const auto& m : s.method()) {
        // Type names in a descriptor start with a dot, as in ".corvane.infra.rpc.v1.Empty";
        // substr(1) drops it.
        Method method{s.name(), m.name(), m.input_type().substr(1), {}, {}};
        // The HTTP and OpenAPI options are extensions, which the parser leaves among the unknown
        // fields as long as their generated code isn't linked in. Linking it would move them out
        // of this set, and the methods would appear to have no bindings.
        const auto& unknown = m.options().unknown_fields();
        for (int i = 0; i < unknown.field_count(); ++i) {
          const auto& f = unknown.field(i);
          if (f.number() == 72295728) ReadRule(f.length_delimited(), method.bindings);
          if (f.number() != 1042) continue;
          // Operation: 9 responses, entries of 1 code and 2 Response (1 description).
          for (const auto& entry : tu::SplitTopFields(f.length_delimited())) {
            auto kv = tu::SplitTopFields(entry.value);
            // An entry without exactly a key and a value gives an empty response, so the size
            // check below reports it and kv[1] is never read out of bounds.
            auto response = kv.size() == 2 ? tu::SplitTopFields(kv[1].value) : decltype(kv){};
            EXPECT_EQ(entry.number, 9u);
            EXPECT_EQ(response.size(), 1u);
            // The expectations above don't stop the loop, so the size is tested again before
            // response[0] is used.
            if (response.size() == 1) method.responses[std::string(kv[0].value)] = response[0].value;
          }
        }
        // Methods without an HTTP binding are kept too; the row test steps over them.
        out.push_back(std::move(method));
      }
  }
  return out;
}

// Requests whose fields are declared with the on-premises messages.
bool OnPremises(const record::MessageTable& t) {
  // Such a request lists no fields in its table, so the filter rule can't be worked out from it.
  // Empty is kept out of this group because the rule does hold there: with no field there is no
  // free field, and a bodyless row must have no filter.
  return t.field_count == 0 && std::string_view(t.full_name()).starts_with("corvane.infra.rpc.v1.") &&
         !std::set<std::string_view>{"corvane.infra.rpc.v1.Empty"}.contains(t.full_name());
}

// Walks the rows and the declared methods side by side, then checks the other direction, so that
// neither a row without a declaration nor a declared binding without a row goes unnoticed.
TEST(Routes, RowsFollowTheDeclaredServicesAndTheFilterRule) {
  auto methods = DeclaredMethods();
  ASSERT_EQ(methods.size(), 90u);
  // Counts the rows seen so far for each method name. The key doesn't include the service, so the
  // check relies on names being distinct across both services.
  std::map<std::string, size_t> bindings;
  size_t at = 0;  // rows come in method order
  for (const auto& r : Bindings()) {
    const int row = RowOf(&r);
    while (at < methods.size() && methods[at].name != r.operation) ++at;
    // The cursor never moves back. A row out of declaration order runs it to the end and fails
    // here, while a second row of the same method leaves it where it is.
    ASSERT_LT(at, methods.size()) << "row " << row << " " << r.operation;
    EXPECT_EQ(methods[at].service, r.service);
    // The row is the method's HTTP option, binding for binding.
    size_t index = bindings[r.operation]++;
    // The first row of a method is compared with its primary binding (index 0) and the next with
    // the additional one (index 1).
    ASSERT_LT(index, methods[at].bindings.size()) << r.operation;
    const Binding& declared = methods[at].bindings[index];
    EXPECT_EQ(declared.http, r.method) << "row " << row;
    EXPECT_EQ(declared.path, r.path) << "row " << row;
    EXPECT_EQ(declared.body, r.body) << "row " << row;
    const bool body = std::string_view(r.body) == "*";
    // The filter: no body, and a top-level request field that no capture names whole.
    const auto* req = record::FindMessage(methods[at].request, record::Registry::kNameTable);
    ASSERT_NE(req, nullptr) << methods[at].request;
    // Rows with a body need no look at their fields: TableShape already requires them to have no
    // filter.
    if (body || OnPremises(*req)) continue;
    const auto& fields = Row(row).pattern.fields;
    bool free_field = false;
    for (uint16_t i = 0; i < req->field_count; ++i) {
      std::string name = record::FieldName(*req, req->fields()[i]);
      // Captures are compared as whole dotted names. The capture "metadata.name" leaves a field
      // "metadata" free, so a filter is needed, whereas the capture "urlScope" uses up a field
      // "urlScope".
      free_field |= std::find(fields.begin(), fields.end(), name) == fields.end();
    }
    EXPECT_EQ(r.filter, free_field) << "row " << row;
  }
  int with_route = 0, twice = 0;
  std::map<std::string, std::map<std::string, std::string>> responses;
  for (const auto& m : methods) {
    with_route += bindings[m.name] > 0;
    twice += bindings[m.name] == 2;
    // The loop over the rows can't notice a declared binding that has no row; comparing the counts
    // does.
    EXPECT_EQ(m.bindings.size(), bindings[m.name]) << m.name;
    if (!m.responses.empty()) responses[m.name] = m.responses;
  }
  // Of 90 methods 71 have a route, and 11 of those have two rows: 71 + 11 = 82, the size of the
  // table. The remaining 19 have no HTTP path.
  EXPECT_EQ(with_route, 71);
  EXPECT_EQ(twice, 11);
  using R = std::map<std::string, std::string>;
  // Only methods that declare responses were collected, so equality also says that no other method
  // declares one.
  EXPECT_EQ(responses, (std::map<std::string, R>{
                           {"CreateCluster", R{{"201", "Returned when cluster is created successfully."}}},
                           {"DeleteCluster", R{{"204", "Returned when cluster is deleted successfully."}}},
                           {"CreateGateway", R{{"201", "Returned when gateway is created successfully."}}},
                           {"DeleteGateway", R{{"204", "Returned when gateway is deleted successfully."}}},
                       }));
}

TEST(Routes, TemplatesCompileToTheirOpsAndPools) {
  using V = std::vector<int>;
  using S = std::vector<std::string>;
  // Compiles the row's template anew. On a failure it returns an empty program, so the test
  // reports mismatches instead of dereferencing nothing.
  auto program = [](int row) {
    auto p = route::CompileTemplate(Bindings()[row - 1].path);
    EXPECT_TRUE(p.has_value()) << row;
    return p ? *p : route::Program{};
  };
  // Ops are pairs of a code and an operand. Here code 2 occurs three times with pool indexes 0, 1
  // and 2: the literals "v2", "infra" and "cluster".
  EXPECT_EQ(program(1).ops, (V{2, 0, 2, 1, 2, 2}));
  EXPECT_EQ(program(1).pool, (S{"v2", "infra", "cluster"}));
  // After three literals, 1 takes a segment, 4 joins the top two and 5 stores the result under
  // pool entry 3. For project p1, "metadata.urlScope" thus becomes "project/p1". The second
  // variable joins one segment only and gets the bare name.
  EXPECT_EQ(program(4).ops, (V{2, 0, 2, 1, 2, 2, 1, 0, 4, 2, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5}));
  EXPECT_EQ(program(4).pool, (S{"v2", "infra", "project", "metadata.urlScope", "cluster", "metadata.name"}));
  EXPECT_EQ(Row(4).pattern.fields, (S{"metadata.urlScope", "metadata.name"}));
  // The deepest point is v2, infra, project and the project's segment. Joining two and capturing
  // them brings the stack back to two, and "cluster" with its segment reaches four again.
  EXPECT_EQ(Row(4).pattern.stack_size, 4);
  // Unlike row 4, the join after "project" takes one segment, so projectID is "p" and not
  // "project/p".
  EXPECT_EQ(program(36).ops, (V{2, 0, 2, 1, 2, 2, 1, 0, 4, 1, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5, 2, 6}));
  EXPECT_EQ(program(36).pool, (S{"v2", "infra", "project", "projectID", "provider", "providerName", "gkeprojectid"}));
  size_t min_ops = 99, max_ops = 0, min_pool = 99, max_pool = 0;
  std::set<int> longest, largest;
  for (int row = 1; row <= 82; ++row) {
    auto p = program(row);
    min_ops = std::min(min_ops, p.ops.size());
    max_ops = std::max(max_ops, p.ops.size());
    min_pool = std::min(min_pool, p.pool.size());
    max_pool = std::max(max_pool, p.pool.size());
    if (p.ops.size() == 30) longest.insert(row);
    if (p.pool.size() == 9) largest.insert(row);
    EXPECT_EQ(p.verb, "");
    EXPECT_EQ(Row(row).pattern.verb, "");
    EXPECT_TRUE(Row(row).pattern.assume_colon_verb);
    EXPECT_EQ(Row(row).pattern.tail_len, 0);
  }
  EXPECT_EQ(min_ops, 6u);
  EXPECT_EQ(max_ops, 30u);
  EXPECT_EQ(min_pool, 3u);
  EXPECT_EQ(max_pool, 9u);
  // Row 67 has six literals and three variables of three pairs each: 6 + 9 = 15 pairs, or 30
  // numbers. Row 63 is missing here but in the next set: seven literals and two variables make 26
  // numbers, yet also nine pool entries.
  EXPECT_EQ(longest, (std::set<int>{28, 29, 31, 60, 67}));
  EXPECT_EQ(largest, (std::set<int>{28, 29, 31, 60, 63, 67}));
  // Kept in a variable because each call of program returns a new object, and begin and end have
  // to come from the same vector.
  const auto pool63 = program(63).pool;
  EXPECT_EQ(S(pool63.end() - 3, pool63.end()), (S{"machinehealthcheck", "remediationskip", "delete"}));
}

TEST(Routes, PathsThatMatchAndThatDont) {
  struct Case {
    int row;
    const char* path;
    // nullopt means the path doesn't match, while empty captures mean that it matches and binds
    // nothing.
    std::optional<route::Captures> want;
  } cases[] = {
      {1, "/v2/infra/cluster", route::Captures{}},
      {1, "/v2/infra/cluster/x", std::nullopt},
      {1, "/v2/infra/clusters", std::nullopt},
      {1, "v2/infra/cluster", std::nullopt},
      {3, "/v2/infra/cluster/c1", route::Captures{{"metadata.name", "c1"}}},
      {3, "/v2/infra/cluster/c1/extra", std::nullopt},
      {4, "/v2/infra/project/p1/cluster/c1", route::Captures{{"metadata.urlScope", "project/p1"}, {"metadata.name", "c1"}}},
      {4, "/v2/infra/projects/p1/cluster/c1", std::nullopt},
      {4, "/v2/infra/project/cluster/c1", std::nullopt},
      {6, "/v2/infra/project/p9/cluster", route::Captures{{"urlScope", "project/p9"}}},
      {13, "/v2/infra/project/p/cluster/id7/getcapiconfig",
       route::Captures{{"metadata.urlScope", "project/p"}, {"capiConfig.clusterID", "id7"}}},
      {36, "/v2/infra/project/p/provider/gcp/gkeprojectid", route::Captures{{"projectID", "p"}, {"providerName", "gcp"}}},
      {36, "/v2/infra/project/p/provider/gcp", std::nullopt},
      {43, "/v2/infra/project/p/cluster/c/datacenter", route::Captures{{"urlScope", "project/p"}, {"name", "c"}}},
      {67, "/v2/infra/project/p/cluster/c/admin/g1/ips",
       route::Captures{{"metadata.urlScope", "project/p"}, {"metadata.name", "c"}, {"gatewayId", "g1"}}},
      {54, "/v2/infra/cluster/eksabm/k8sversions", route::Captures{}},
      {63, "/v2/infra/project/p/cluster/c/machinehealthcheck/remediationskip/delete",
       route::Captures{{"metadata.urlScope", "project/p"}, {"metadata.name", "c"}}},
      {62, "/v2/infra/project/p/cluster/c/machinehealthcheck/remediationskip/delete", std::nullopt},
      {78, "/v2/infra/gateway/register", route::Captures{}},
      {70, "/v2/infra/gateway/register", route::Captures{{"metadata.name", "register"}}},
      // No verb is declared: a colon in the last segment stays part of the segment.
      {3, "/v2/infra/cluster/c1:cancel", route::Captures{{"metadata.name", "c1:cancel"}}},
      {3, "/v2/infra/cluster/:c1", route::Captures{{"metadata.name", ":c1"}}},
      {3, "/v2/infra/cluster/a:b/x", std::nullopt},
  };
  for (const auto& c : cases) {
    // Tried against the one pattern, not looked up in the table. That is why
    // "/v2/infra/gateway/register" can match both row 78, where it is literal, and row 70, where
    // "register" is a name.
    auto got = route::Match(Row(c.row).pattern, c.path);
    EXPECT_EQ(got, c.want) << "row " << c.row << " " << c.path;
  }
}

TEST(Routes, FiltersAreTheTwelveTheTableImplies) {
  using V = std::vector<int>;
  struct Filter {
    // Gives each distinct segment of the captured names a code, in order of first appearance; base
    // and check are indexed with these codes.
    std::map<std::string, int> encoding;
    // A double-array trie: from state i, code c leads to base[i] + c, valid if check there is i +
    // 1. For row 3, "metadata" (0) goes from state 0 to 1 and "name" (1) from 1 to 2. The end mark
    // uses the number of codes, 2, and lands on 3, where check is 3.
    V base, check;
    std::vector<int> rows;
  } filters[] = {
      {{{"metadata", 0}, {"name", 1}}, {1, 1, 1, 0}, {0, 1, 2, 3}, {3, 9, 70, 76}},
      {{{"metadata", 0}, {"urlScope", 1}, {"name", 2}},
       {1, 1, 1, 2, 0, 0},
       {0, 1, 2, 2, 3, 4},
       {4, 10, 11, 30, 65, 71, 77, 79, 80}},
      {{}, {}, {}, {5, 72}},
      {{{"urlScope", 0}}, {1, 1, 0}, {0, 1, 2}, {6, 73}},
      {{{"metadata", 0}, {"urlScope", 1}, {"capiConfig", 2}, {"clusterID", 3}},
       {1, 1, 1, 1, 2, 0, 0},
       {0, 1, 2, 1, 4, 3, 5},
       {13}},
      {{{"metadata", 0}, {"urlScope", 1}, {"kubeConfig", 2}, {"clusterName", 3}},
       {1, 1, 1, 1, 2, 0, 0},
       {0, 1, 2, 1, 4, 3, 5},
       {15}},
      {{{"metadata", 0}, {"urlScope", 1}, {"clusterName", 2}, {"name", 3}},
       {1, 1, 1, 3, 2, 0, 0, 0},
       {0, 1, 2, 1, 2, 3, 5, 4},
       {23, 24, 27, 38, 40, 44, 47, 48, 51}},
      {{{"metadata", 0}, {"urlScope", 1}, {"clusterName", 2}}, {1, 1, 1, 2, 0, 0}, {0, 1, 2, 1, 3, 4}, {39, 64}},
      {{{"urlScope", 0}, {"name", 1}}, {1, 1, 2, 0, 0}, {0, 1, 1, 2, 3}, {43}},
      {{{"projectID", 0}, {"providerName", 1}}, {1, 1, 2, 0, 0}, {0, 1, 1, 2, 3}, {55}},
      {{{"metadata", 0}, {"urlScope", 1}, {"cluster", 2}, {"name", 3}},
       {1, 1, 1, 3, 2, 0, 0, 0},
       {0, 1, 2, 1, 2, 3, 5, 4},
       {58}},
      {{{"metadata", 0}, {"urlScope", 1}, {"name", 2}, {"gatewayId", 3}},
       {1, 1, 1, 2, 3, 0, 0, 0},
       {0, 1, 2, 2, 1, 3, 4, 5},
       {67}},
  };
  std::set<int> covered;
  for (const auto& f : filters) {
    for (int row : f.rows) {
      SCOPED_TRACE(row);
      covered.insert(row);
      const auto& got = Row(row).filter;
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->encoding, f.encoding);
      EXPECT_EQ(got->base, f.base);
      EXPECT_EQ(got->check, f.check);
    }
  }
  // The row lists above hold 34 numbers in all, so a set of 34 also shows that no row is listed
  // twice.
  EXPECT_EQ(covered.size(), 34u);
  for (int row = 1; row <= 82; ++row) EXPECT_EQ(Row(row).filter.has_value(), covered.contains(row)) << row;
  // Row 67 places gatewayId (code 3) under the root, beside metadata.
  EXPECT_EQ(Row(67).filter->check[4], 1);
}

// A parameter is excluded if it is a captured path or lies beneath one. A mere parent such as
// "metadata" stays allowed, segments are compared whole ("clusterNames" isn't "clusterName"), and
// row 5, which captures nothing, excludes nothing.
TEST(Routes, FilterExcludesTheParametersThePathSets) {
  const auto& row3 = *Row(3).filter;
  const auto& row23 = *Row(23).filter;
  const auto& row5 = *Row(5).filter;
  struct Case {
    const route::QueryFilter* filter;
    const char* param;
    bool excluded;
  } cases[] = {
      {&row3, "metadata.name", true},      {&row3, "metadata.name.x", true}, {&row3, "metadata", false},
      {&row3, "name", false},              {&row3, "metadata.labels", false}, {&row3, "", false},
      {&row23, "clusterName", true},       {&row23, "metadata.urlScope", true}, {&row23, "metadata.name", true},
      {&row23, "urlScope", false},         {&row23, "clusterNames", false},   {&row23, "metadata.displayName", false},
      {&row5, "limit", false},             {&row5, "urlScope", false},
  };
  for (const auto& c : cases) EXPECT_EQ(route::Excludes(*c.filter, c.param), c.excluded) << c.param;
}

// The paths the command-line client formats, with its HTTP methods: each is matched by its row
// with the same method and nothing else in the table matches it with that method first.
TEST(Routes, ClientPathsMatchTheirRows) {
  struct Case {
    const char* path;
    const char* http;
    int row;
  } cases[] = {
      {"/v2/infra/project/p1/cluster/c1", "GET", 4},
      {"/v2/infra/project/p1/cluster/c1", "DELETE", 10},
      {"/v2/infra/project/p1/cluster", "POST", 2},
      {"/v2/infra/project/p1/cluster/c1/provisioncluster", "POST", 17},
      {"/v2/infra/project/p1/clusterctl", "POST", 34},
      {"/v2/infra/project/p1/cluster/c1/conditionstatus", "GET", 64},
      {"/v2/infra/project/p1/cluster/c1/debug", "POST", 66},
      {"/v2/infra/cluster/tbtemplateconfig/generate", "POST", 52},
      {"/v2/infra/project/p1/gateway", "POST", 69},
      {"/v2/infra/project/p1/gateway/g1", "DELETE", 77},
      {"/v2/infra/project/p1/gateway", "GET", 73},
      {"/v2/infra/project/p1/gateway/g1/download", "GET", 79},
      {"/v2/infra/project/p1/gateway/g1/health", "GET", 80},
      {"/v2/infra/project/p1/cluster/c1/hardware", "POST", 37},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", "PUT", 41},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", "GET", 38},
      {"/v2/infra/project/p1/cluster/c1/hardware", "GET", 39},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", "DELETE", 40},
      {"/v2/infra/project/p1/cluster/c1/terminate", "POST", 56},
      {"/v2/infra/project/p1/cluster/c1/downloadsupportbundle", "GET", 65},
  };
  for (const auto& c : cases) {
    // Looks through the whole table, so the HTTP method decides between rows with the same path:
    // GET and DELETE on one cluster lead to rows 4 and 10.
    auto found = Routes().Find(c.http, c.path);
    ASSERT_TRUE(found.has_value()) << c.http << " " << c.path;
    // The found route points at its binding inside the table, which is what RowOf needs.
    EXPECT_EQ(RowOf(found->route->binding), c.row) << c.http << " " << c.path;
  }
  // The condition travels in a query parameter that row 64's path does not bind.
  EXPECT_FALSE(route::Excludes(*Row(64).filter, "clusterCondition"));
  // Query parameters of the list and delete calls must get past the filters as well, or the values
  // sent with them would be dropped.
  EXPECT_FALSE(route::Excludes(*Row(73).filter, "limit"));
  EXPECT_FALSE(route::Excludes(*Row(10).filter, "force"));
}

}  // namespace routes_test
}  // namespace tkctl::rpc::infraapiserver
