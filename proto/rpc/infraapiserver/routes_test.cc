// The infrastructure API's route table: its shape against the services that the registered
// descriptors declare, the templates compiled into op codes and pools (the worked rows), the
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
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/routes.h"

namespace tkctl::rpc::infraapiserver {
namespace routes_test {

const CompiledRoute& Row(int row) {
  auto all = CompiledRoutes();
  EXPECT_TRUE(all.has_value());
  return (*all)[row - 1];
}

TEST(Routes, TableShape) {
  auto rows = Routes();
  ASSERT_EQ(rows.size(), 82u);
  std::map<HttpMethod, int> methods;
  int bodies = 0, filters = 0, empty_filters = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].row, i + 1);
    ++methods[rows[i].http];
    bodies += rows[i].body;
    filters += rows[i].filter != FilterKind::kNone;
    empty_filters += rows[i].filter == FilterKind::kEmpty;
    // A row with a body has no filter.
    if (rows[i].body) {
      EXPECT_EQ(rows[i].filter, FilterKind::kNone) << rows[i].row;
    }
    EXPECT_EQ(std::string(rows[i].service) == "Gateway", i >= 67) << rows[i].row;
  }
  EXPECT_EQ(methods[HttpMethod::kPost], 31);
  EXPECT_EQ(methods[HttpMethod::kGet], 27);
  EXPECT_EQ(methods[HttpMethod::kPut], 14);
  EXPECT_EQ(methods[HttpMethod::kDelete], 10);
  EXPECT_EQ(bodies, 45);
  EXPECT_EQ(filters, 34);
  EXPECT_EQ(empty_filters, 2);
  EXPECT_EQ(HttpMethodName(HttpMethod::kDelete), "DELETE");
}

// The services of the registered descriptors, method by method in declaration order.
struct Method {
  std::string service, name, request;
};
std::vector<Method> DeclaredMethods() {
  std::vector<Method> out;
  for (const auto* file : {DebugCmdResponse::kTable.file, GatewayStatusDebugResponse::kTable.file}) {
    auto raw = record::Gunzip(record::CompressedDescriptor(*file));
    EXPECT_TRUE(raw.has_value());
    google::protobuf::FileDescriptorProto fd;
    EXPECT_TRUE(fd.ParseFromString(*raw));
    for (const auto& s : fd.service())
      for (const auto& m : s.method()) out.push_back({s.name(), m.name(), m.input_type().substr(1)});
  }
  return out;
}

// Requests whose fields are declared with the on-premises messages.
bool OnPremises(const record::MessageTable& t) {
  return t.field_count == 0 && std::string_view(t.full_name).starts_with("corvane.infra.rpc.v1.") &&
         !std::set<std::string_view>{"corvane.infra.rpc.v1.Empty"}.contains(t.full_name);
}

TEST(Routes, RowsFollowTheDeclaredServicesAndTheFilterRule) {
  auto methods = DeclaredMethods();
  ASSERT_EQ(methods.size(), 90u);
  auto rows = Routes();
  std::map<std::string, int> bindings;
  size_t at = 0;  // rows come in method order
  for (const auto& r : rows) {
    while (at < methods.size() && methods[at].name != r.method) ++at;
    ASSERT_LT(at, methods.size()) << "row " << int(r.row) << " " << r.method;
    EXPECT_EQ(methods[at].service, r.service);
    EXPECT_EQ(r.binding, bindings[r.method]++) << r.method;
    // The filter: no body, and a top-level request field that no capture names whole.
    const auto* req = record::FindMessage(methods[at].request, record::Registry::kNameTable);
    ASSERT_NE(req, nullptr) << methods[at].request;
    if (r.body || OnPremises(*req)) continue;
    const auto& fields = Row(r.row).pattern.fields;
    bool free_field = false;
    for (uint16_t i = 0; i < req->field_count; ++i) {
      std::string name = record::FieldName(*req, req->fields[i]);
      free_field |= std::find(fields.begin(), fields.end(), name) == fields.end();
    }
    FilterKind want = !free_field ? FilterKind::kNone : fields.empty() ? FilterKind::kEmpty : FilterKind::kCaptures;
    EXPECT_EQ(r.filter, want) << "row " << int(r.row);
  }
  int with_route = 0, twice = 0;
  for (const auto& m : methods) {
    with_route += bindings[m.name] > 0;
    twice += bindings[m.name] == 2;
  }
  EXPECT_EQ(with_route, 71);
  EXPECT_EQ(twice, 11);
}

TEST(Routes, TemplatesCompileToTheirOpsAndPools) {
  using V = std::vector<int>;
  using S = std::vector<std::string>;
  EXPECT_EQ(Row(1).pattern.ops, (V{2, 0, 2, 1, 2, 2}));
  EXPECT_EQ(Row(1).pattern.pool, (S{"v2", "infra", "cluster"}));
  EXPECT_EQ(Row(4).pattern.ops, (V{2, 0, 2, 1, 2, 2, 1, 0, 4, 2, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5}));
  EXPECT_EQ(Row(4).pattern.pool, (S{"v2", "infra", "project", "metadata.urlScope", "cluster", "metadata.name"}));
  EXPECT_EQ(Row(4).pattern.fields, (S{"metadata.urlScope", "metadata.name"}));
  EXPECT_EQ(Row(4).pattern.stack_size, 4);
  EXPECT_EQ(Row(36).pattern.ops, (V{2, 0, 2, 1, 2, 2, 1, 0, 4, 1, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5, 2, 6}));
  EXPECT_EQ(Row(36).pattern.pool,
            (S{"v2", "infra", "project", "projectID", "provider", "providerName", "gkeprojectid"}));
  size_t min_ops = 99, max_ops = 0, min_pool = 99, max_pool = 0;
  std::set<int> longest, largest;
  for (const auto& c : *CompiledRoutes()) {
    const auto& p = c.pattern;
    min_ops = std::min(min_ops, p.ops.size());
    max_ops = std::max(max_ops, p.ops.size());
    min_pool = std::min(min_pool, p.pool.size());
    max_pool = std::max(max_pool, p.pool.size());
    if (p.ops.size() == 30) longest.insert(c.route->row);
    if (p.pool.size() == 9) largest.insert(c.route->row);
    EXPECT_EQ(p.verb, "");
    EXPECT_TRUE(p.assume_colon_verb);
    EXPECT_EQ(p.tail_len, 0);
  }
  EXPECT_EQ(min_ops, 6u);
  EXPECT_EQ(max_ops, 30u);
  EXPECT_EQ(min_pool, 3u);
  EXPECT_EQ(max_pool, 9u);
  EXPECT_EQ(longest, (std::set<int>{28, 29, 31, 60, 67}));
  EXPECT_EQ(largest, (std::set<int>{28, 29, 31, 60, 63, 67}));
  const auto& pool63 = Row(63).pattern.pool;
  EXPECT_EQ(S(pool63.end() - 3, pool63.end()), (S{"machinehealthcheck", "remediationskip", "delete"}));
}

TEST(Routes, CompilerAndTemplateRefusals) {
  const std::vector<std::string> pool = {"a", "b"};
  struct Case {
    int version;
    std::vector<int> ops;
  } invalid[] = {
      {2, {2, 0}},
      {1, {2}},
      {1, {2, 2}},
      {1, {5, -1}},
      {1, {1, 0, 5, 2}},
      {1, {3, 0, 3, 0}},
      {1, {1, 0, 4, 0}},
      {1, {1, 0, 4, 2}},
      {1, {5, 0}},
      {1, {6, 0}},
  };
  for (const auto& c : invalid) {
    auto got = CompilePattern(c.version, c.ops, pool, "", true);
    ASSERT_FALSE(got.has_value()) << fmt::format("{}", fmt::join(c.ops, ","));
    EXPECT_EQ(got.error().Text(), "invalid pattern");
  }
  // No-op pairs are dropped; a push-many op counts the segments after it.
  auto ok = CompilePattern(1, std::vector<int>{0, 9, 2, 0, 3, 0, 2, 1, 1, 0, 4, 3, 5, 0}, pool, "", false);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->ops, (std::vector<int>{2, 0, 3, 0, 2, 1, 1, 0, 4, 3, 5, 0}));
  EXPECT_EQ(ok->tail_len, 2);
  EXPECT_EQ(ok->stack_size, 4);
  EXPECT_EQ(ok->fields, std::vector<std::string>{"a"});
  auto m = Match(*ok, "/a/x/y/b/z");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(*m, (Bindings{{"a", "x/y/b/z"}}));
  for (const char* bad : {"", "v2", "/v2//x", "/v2/", "/{a", "/{a.}", "/{=b}", "/{a=b/{c}}", "/a:b", "/x{a}"}) {
    EXPECT_FALSE(ParseTemplate(bad).has_value()) << bad;
  }
}

TEST(Routes, PathsThatMatchAndThatDont) {
  struct Case {
    int row;
    const char* path;
    std::optional<Bindings> want;
  } cases[] = {
      {1, "/v2/infra/cluster", Bindings{}},
      {1, "/v2/infra/cluster/x", std::nullopt},
      {1, "/v2/infra/clusters", std::nullopt},
      {1, "v2/infra/cluster", std::nullopt},
      {3, "/v2/infra/cluster/c1", Bindings{{"metadata.name", "c1"}}},
      {3, "/v2/infra/cluster/c1/extra", std::nullopt},
      {4, "/v2/infra/project/p1/cluster/c1", Bindings{{"metadata.urlScope", "project/p1"}, {"metadata.name", "c1"}}},
      {4, "/v2/infra/projects/p1/cluster/c1", std::nullopt},
      {4, "/v2/infra/project/cluster/c1", std::nullopt},
      {6, "/v2/infra/project/p9/cluster", Bindings{{"urlScope", "project/p9"}}},
      {13, "/v2/infra/project/p/cluster/id7/getcapiconfig",
       Bindings{{"metadata.urlScope", "project/p"}, {"capiConfig.clusterID", "id7"}}},
      {36, "/v2/infra/project/p/provider/gcp/gkeprojectid", Bindings{{"projectID", "p"}, {"providerName", "gcp"}}},
      {36, "/v2/infra/project/p/provider/gcp", std::nullopt},
      {43, "/v2/infra/project/p/cluster/c/datacenter", Bindings{{"urlScope", "project/p"}, {"name", "c"}}},
      {67, "/v2/infra/project/p/cluster/c/admin/g1/ips",
       Bindings{{"metadata.urlScope", "project/p"}, {"metadata.name", "c"}, {"gatewayId", "g1"}}},
      {54, "/v2/infra/cluster/eksabm/k8sversions", Bindings{}},
      {63, "/v2/infra/project/p/cluster/c/machinehealthcheck/remediationskip/delete",
       Bindings{{"metadata.urlScope", "project/p"}, {"metadata.name", "c"}}},
      {62, "/v2/infra/project/p/cluster/c/machinehealthcheck/remediationskip/delete", std::nullopt},
      {78, "/v2/infra/gateway/register", Bindings{}},
      {70, "/v2/infra/gateway/register", Bindings{{"metadata.name", "register"}}},
      // A colon after the last segment's first character starts a verb, and none is declared.
      {3, "/v2/infra/cluster/c1:cancel", std::nullopt},
      {3, "/v2/infra/cluster/:c1", Bindings{{"metadata.name", ":c1"}}},
      {3, "/v2/infra/cluster/a:b/x", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = Match(Row(c.row).pattern, c.path);
    EXPECT_EQ(got, c.want) << "row " << c.row << " " << c.path;
  }
}

TEST(Routes, FiltersAreTheTwelveTheTableImplies) {
  using V = std::vector<int>;
  struct Filter {
    std::map<std::string, int, std::less<>> encoding;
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
  EXPECT_EQ(covered.size(), 34u);
  for (const auto& c : *CompiledRoutes())
    EXPECT_EQ(c.filter.has_value(), covered.contains(c.route->row)) << int(c.route->row);
  // Row 67 places gatewayId (code 3) under the root, beside metadata.
  EXPECT_EQ(Row(67).filter->check[4], 1);
}

TEST(Routes, FilterExcludesTheParametersThePathSets) {
  const auto& row3 = *Row(3).filter;
  const auto& row23 = *Row(23).filter;
  const auto& row5 = *Row(5).filter;
  struct Case {
    const QueryFieldFilter* filter;
    const char* param;
    bool excluded;
  } cases[] = {
      {&row3, "metadata.name", true},      {&row3, "metadata.name.x", true}, {&row3, "metadata", false},
      {&row3, "name", false},              {&row3, "metadata.labels", false}, {&row3, "", false},
      {&row23, "clusterName", true},       {&row23, "metadata.urlScope", true}, {&row23, "metadata.name", true},
      {&row23, "urlScope", false},         {&row23, "clusterNames", false},   {&row23, "metadata.displayName", false},
      {&row5, "limit", false},             {&row5, "urlScope", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filter->Excludes(c.param), c.excluded) << c.param;
}

// The paths the command-line client formats, with its HTTP methods: each is matched by its row
// with the same method and nothing else in the table matches it with that method first.
TEST(Routes, ClientPathsMatchTheirRows) {
  struct Case {
    std::string path;
    HttpMethod http;
    int row;
  } cases[] = {
      {"/v2/infra/project/p1/cluster/c1", HttpMethod::kGet, 4},
      {"/v2/infra/project/p1/cluster/c1", HttpMethod::kDelete, 10},
      {"/v2/infra/project/p1/cluster", HttpMethod::kPost, 2},
      {"/v2/infra/project/p1/cluster/c1/provisioncluster", HttpMethod::kPost, 17},
      {"/v2/infra/project/p1/clusterctl", HttpMethod::kPost, 34},
      {"/v2/infra/project/p1/cluster/c1/conditionstatus", HttpMethod::kGet, 64},
      {"/v2/infra/project/p1/cluster/c1/debug", HttpMethod::kPost, 66},
      {"/v2/infra/cluster/tbtemplateconfig/generate", HttpMethod::kPost, 52},
      {"/v2/infra/project/p1/gateway", HttpMethod::kPost, 69},
      {"/v2/infra/project/p1/gateway/g1", HttpMethod::kDelete, 77},
      {"/v2/infra/project/p1/gateway", HttpMethod::kGet, 73},
      {"/v2/infra/project/p1/gateway/g1/download", HttpMethod::kGet, 79},
      {"/v2/infra/project/p1/gateway/g1/health", HttpMethod::kGet, 80},
      {"/v2/infra/project/p1/cluster/c1/hardware", HttpMethod::kPost, 37},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", HttpMethod::kPut, 41},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", HttpMethod::kGet, 38},
      {"/v2/infra/project/p1/cluster/c1/hardware", HttpMethod::kGet, 39},
      {"/v2/infra/project/p1/cluster/c1/hardware/h1", HttpMethod::kDelete, 40},
      {"/v2/infra/project/p1/cluster/c1/terminate", HttpMethod::kPost, 56},
      {"/v2/infra/project/p1/cluster/c1/downloadsupportbundle", HttpMethod::kGet, 65},
  };
  for (const auto& c : cases) {
    int first = 0;
    for (const auto& r : *CompiledRoutes())
      if (r.route->http == c.http && Match(r.pattern, c.path)) {
        first = r.route->row;
        break;
      }
    EXPECT_EQ(first, c.row) << HttpMethodName(c.http) << " " << c.path;
  }
  // The condition travels in a query parameter that row 64's path does not bind.
  EXPECT_FALSE(Row(64).filter->Excludes("clusterCondition"));
  EXPECT_FALSE(Row(73).filter->Excludes("limit"));
  EXPECT_FALSE(Row(10).filter->Excludes("force"));
}

}  // namespace routes_test
}  // namespace tkctl::rpc::infraapiserver
