// Route patterns, query-parameter filters and route tables: templates compiled into programs,
// the builder's checks, matching request paths, and filters built and read.
#include "pkg/runtime/route/route.h"

#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/log/log.h"
#include <vector>

namespace tkctl::route {
namespace {

// One template with the program it must give; `ops` is the flat list of (code, operand) pairs, so
// its length is even.
struct ProgramCase {
  const char* tmpl;
  std::vector<std::string> pool;
  std::vector<int> ops;
  std::string verb;
};

TEST(RouteTemplates, CompileToProgramAndPool) {
  const ProgramCase cases[] = {
      {"/v2/infra/cluster", {"v2", "infra", "cluster"}, {2, 0, 2, 1, 2, 2}, ""},
      {"/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}",
       {"v2", "infra", "project", "metadata.urlScope", "cluster", "metadata.name"},
       {2, 0, 2, 1, 2, 2, 1, 0, 4, 2, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5}, ""},
      {"/v2/infra/project/{projectID}/provider/{providerName}/gkeprojectid",
       {"v2", "infra", "project", "projectID", "provider", "providerName", "gkeprojectid"},
       {2, 0, 2, 1, 2, 2, 1, 0, 4, 1, 5, 3, 2, 4, 1, 0, 4, 1, 5, 5, 2, 6}, ""},
      {"/event/v1/{opts.urlScope=*/*}/managealerts", {"event", "v1", "opts.urlScope", "managealerts"},
       {2, 0, 2, 1, 1, 0, 1, 0, 4, 2, 5, 2, 2, 3}, ""},
      {"/event/v1/alert/{alert.id}", {"event", "v1", "alert", "alert.id"}, {2, 0, 2, 1, 2, 2, 1, 0, 4, 1, 5, 3}, ""},
      // A literal met again reuses its index; `**` and a verb.
      {"/a/{x=a/**}/a:run", {"a", "x"}, {2, 0, 2, 0, 3, 0, 4, 2, 5, 1, 2, 0}, "run"},
      {"/*/b", {"b"}, {1, 0, 2, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpl);
    auto p = CompileTemplate(c.tmpl);
    // An ASSERT, since the lines below read the program through `p`.
    ASSERT_TRUE(p.has_value()) << p.error().Text();
    EXPECT_EQ(p->version, 1);
    EXPECT_EQ(p->pool, c.pool);
    EXPECT_EQ(p->ops, c.ops);
    EXPECT_EQ(p->verb, c.verb);
  }
  // In order: no text, no leading slash, an unclosed variable, an empty field path, text after a
  // variable, an empty segment, a nested variable, and a second ** that sits inside a variable.
  for (const char* bad : {"", "event/v1", "/a/{x", "/a/{=*}", "/a/{x}y", "/a//b", "/a/{x=a/{y}}", "/a/**/{x=**}"})
    EXPECT_FALSE(CompileTemplate(bad).has_value()) << bad;
}

// Checks what the builder works out beyond the ops it is given: capture indices, the deepest stack
// and the tail length.
TEST(RoutePatterns, BuilderDerivesFieldsDepthAndTail) {
  auto p = NewPattern(1, std::vector<int>{0, 0, 2, 0, 2, 1, 1, 0, 1, 0, 4, 2, 5, 2, 2, 3},
                      {"event", "v1", "opts.urlScope", "managealerts"}, "");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->ops, (std::vector<Op>{{2, 0}, {2, 1}, {1, 0}, {1, 0}, {4, 2}, {5, 0}, {2, 3}}));  // no-op dropped
  EXPECT_EQ(p->fields, (std::vector<std::string>{"opts.urlScope"}));
  // Four pushes reach depth 4; the concat of 2 brings it to 3, the capture to 2, and the last
  // literal back to 3, so the maximum stays 4.
  EXPECT_EQ(p->stack_size, 4);
  EXPECT_EQ(p->tail_len, 0);
  EXPECT_TRUE(p->assume_colon_verb);
  auto tail = NewPattern(1, std::vector<int>{3, 0, 2, 0, 1, 0}, {"x"}, "");
  ASSERT_TRUE(tail.has_value());
  // The literal and the single wildcard after the push-all op each need one segment, hence a tail
  // of 2; with nothing joined, all three values stay on the stack.
  EXPECT_EQ(tail->tail_len, 2);
  EXPECT_EQ(tail->stack_size, 3);
}

// Each row breaks one rule, and the pool holds only "a", so index 1 is already out of range. The
// capture of an empty stack uses the valid index 0, which makes the depth check the one that
// fails.
TEST(RoutePatterns, BuilderRejectsInvalidPrograms) {
  struct Case {
    const char* why;
    int version;
    std::vector<int> ops;
  } cases[] = {
      {"version", 2, {2, 0}},
      {"odd count", 1, {2, 0, 1}},
      {"literal past the pool", 1, {2, 1}},
      {"negative literal", 1, {2, -1}},
      {"pushM twice", 1, {3, 0, 3, 0}},
      {"concat of 0", 1, {1, 0, 4, 0}},
      {"concat past the stack", 1, {1, 0, 4, 2}},
      {"capture of an empty stack", 1, {5, 0}},
      {"capture past the pool", 1, {1, 0, 5, 1}},
      {"unknown op", 1, {6, 0}},
  };
  for (const auto& c : cases) {
    auto p = NewPattern(c.version, c.ops, {"a"}, "");
    ASSERT_FALSE(p.has_value()) << c.why;
    // The text is the same for all rows, so `why` is what tells them apart in a failure message.
    EXPECT_EQ(p.error().Text(), "invalid pattern") << c.why;
  }
}

TEST(RoutePatterns, MatchPaths) {
  struct Case {
    const char* tmpl;
    const char* path;
    bool match;
    Captures captures;
  } cases[] = {
      {"/event/v1/{opts.urlScope=*/*}/alertconfig", "/event/v1/cluster/c1/alertconfig", true,
       {{"opts.urlScope", "cluster/c1"}}},
      {"/event/v1/{opts.urlScope=*/*}/alertconfig", "/event/v1/cluster/alertconfig", false, {}},
      {"/event/v1/{opts.urlScope=*/*}/alertconfig", "/event/v1/a/b/c/alertconfig", false, {}},
      {"/event/v1/{opts.urlScope=*/*}/alertconfig", "/event/v1/cluster/c1/alertconfig/x", false, {}},
      {"/event/v1/{metadata.urlScope=project/*}/opalog", "/event/v1/project/p1/opalog", true,
       {{"metadata.urlScope", "project/p1"}}},
      {"/event/v1/{metadata.urlScope=project/*}/opalog", "/event/v1/cluster/p1/opalog", false, {}},
      {"/event/v1/alert/{alert.id}", "/event/v1/alert/a1", true, {{"alert.id", "a1"}}},
      {"/event/v1/alert/{alert.id}", "/event/v1/alert/", true, {{"alert.id", ""}}},
      {"/event/v1/alert/{alert.id}", "event/v1/alert/a1", false, {}},
      // A colon in the last segment stays part of it when the pattern has no verb.
      {"/event/v1/alert/{alert.id}", "/event/v1/alert/a:1", true, {{"alert.id", "a:1"}}},
      {"/a:run", "/a:run", true, {}},
      {"/a:run", "/a", false, {}},
      {"/v2/{f=a/**}/z", "/v2/a/b/c/z", true, {{"f", "a/b/c"}}},
      {"/v2/{f=**}/y/z", "/v2/z", false, {}},
  };
  for (const auto& c : cases) {
    // Names both template and path, because several rows share a template.
    SCOPED_TRACE(std::string(c.tmpl) + " " + c.path);
    auto prog = CompileTemplate(c.tmpl);
    ASSERT_TRUE(prog.has_value());
    auto p = NewPattern(prog->version, prog->ops, prog->pool, prog->verb);
    ASSERT_TRUE(p.has_value());
    auto got = Match(*p, c.path);
    ASSERT_EQ(got.has_value(), c.match);
    // A row that must not match has no captures to compare.
    if (got) {
      EXPECT_EQ(*got, c.captures);
    }
  }
}

// Fixes the exact slots, which follow from the order of first appearance and the first free base.
// For urlScope and name (codes 0 and 1, terminator 2) the root's children take slots 1 and 2;
// state 1 ends in slot 1 + 2 = 3, so state 2 needs base 2 and ends in slot 4. End slots keep base
// 0 because they have no children.
TEST(RouteFilters, BuiltAsDoubleArrayTries) {
  struct Case {
    std::vector<std::string> paths;
    std::map<std::string, int> encoding;
    std::vector<int> base, check;
  } cases[] = {
      {{}, {}, {}, {}},
      {{"opts.urlScope"}, {{"opts", 0}, {"urlScope", 1}}, {1, 1, 1, 0}, {0, 1, 2, 3}},
      {{"urlScope"}, {{"urlScope", 0}}, {1, 1, 0}, {0, 1, 2}},
      {{"metadata.urlScope", "metadata.name"},
       {{"metadata", 0}, {"urlScope", 1}, {"name", 2}},
       {1, 1, 1, 2, 0, 0},
       {0, 1, 2, 2, 3, 4}},
      {{"metadata.urlScope", "capiConfig.clusterID"},
       {{"metadata", 0}, {"urlScope", 1}, {"capiConfig", 2}, {"clusterID", 3}},
       {1, 1, 1, 1, 2, 0, 0},
       {0, 1, 2, 1, 4, 3, 5}},
      {{"metadata.urlScope", "clusterName", "metadata.name"},
       {{"metadata", 0}, {"urlScope", 1}, {"clusterName", 2}, {"name", 3}},
       {1, 1, 1, 3, 2, 0, 0, 0},
       {0, 1, 2, 1, 2, 3, 5, 4}},
      {{"urlScope", "name"}, {{"urlScope", 0}, {"name", 1}}, {1, 1, 2, 0, 0}, {0, 1, 1, 2, 3}},
      {{"metadata.urlScope", "metadata.name", "gatewayId"},
       {{"metadata", 0}, {"urlScope", 1}, {"name", 2}, {"gatewayId", 3}},
       {1, 1, 1, 2, 3, 0, 0, 0},
       {0, 1, 2, 2, 1, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    auto f = NewQueryFilter(c.paths);
    EXPECT_EQ(f.encoding, c.encoding);
    EXPECT_EQ(f.base, c.base);
    EXPECT_EQ(f.check, c.check);
  }
}

// Covers full names, longer names, prefixes and unknown names. "name" has a code in the first
// filter but no edge from the root: slot 1 + 1 = 2 belongs to state 1, so it is not excluded.
TEST(RouteFilters, ExcludeTheParametersThePathSets) {
  const std::vector<std::string> name{"metadata.name"};
  const std::vector<std::string> two{"metadata.urlScope", "clusterName", "metadata.name"};
  // Built from a single two-name path, so its codes are metadata 0 and name 1, with 2 as the
  // terminator.
  auto one = NewQueryFilter(name);
  auto three = NewQueryFilter(two);
  auto none = NewQueryFilter({});
  struct Case {
    const QueryFilter* f;
    const char* param;
    bool excluded;
  } cases[] = {
      {&one, "metadata.name", true},      {&one, "metadata.name.x", true},    {&one, "metadata", false},
      {&one, "name", false},              {&one, "metadata.labels", false},   {&one, "", false},
      {&three, "clusterName", true},      {&three, "metadata.urlScope", true}, {&three, "metadata.name", true},
      {&three, "metadata", false},        {&three, "urlScope", false},        {&three, "clusterName.x", true},
      {&none, "metadata.name", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Excludes(*c.f, c.param), c.excluded) << c.param;
}

// Routes point back at these rows, so they need to live as long as any table compiled from them.
// Get and Put share a path and differ only by method.
constexpr Binding kRows[] = {
    {"S", "Get", "GET", "/v1/{name}", "", true},
    {"S", "Put", "PUT", "/v1/{name}", "*", false},
    {"S", "List", "GET", "/v1", "", true},
};

// Covers filters kept per row and lookup by method and path.
TEST(RouteTables, CompiledOnceAndSearchedInOrder) {
  auto t = RouteTable::Compile(kRows);
  ASSERT_TRUE(t.has_value());
  ASSERT_EQ(t->Routes().size(), 3u);
  EXPECT_TRUE(t->Routes()[0].filter.has_value());
  EXPECT_FALSE(t->Routes()[1].filter.has_value());
  // The row asks for a filter but captures nothing, so the filter is present and empty.
  EXPECT_TRUE(t->Routes()[2].filter->encoding.empty());
  auto put = t->Find("PUT", "/v1/x");
  ASSERT_TRUE(put.has_value());
  EXPECT_STREQ(put->route->binding->operation, "Put");
  EXPECT_EQ(put->captures, (Captures{{"name", "x"}}));
  // Get comes first in the table but needs a second segment, so the search goes on to List.
  EXPECT_STREQ(t->Find("GET", "/v1")->route->binding->operation, "List");
  EXPECT_FALSE(t->Find("DELETE", "/v1/x").has_value());
  EXPECT_FALSE(t->Find("GET", "/v2/x").has_value());
}

// Compile reports the bad row as an error, while MustCompile ends the process. EXPECT_EXIT runs
// its statement in a child process, so the test itself goes on after each exit.
TEST(RouteTables, AnInvalidRowEndsTheProgram) {
  static constexpr Binding bad[] = {{"S", "Get", "GET", "/v1/{name", "", true}};
  EXPECT_FALSE(RouteTable::Compile(bad).has_value());
  EXPECT_EXIT(RouteTable::MustCompile(bad), ::testing::ExitedWithCode(1), "Pattern initialization failed: invalid");
  // Through a logger: the reason at info level, then the fatal line.
  std::vector<std::string> lines;
  log::Logger logger([&](std::string_view l) { lines.emplace_back(l); }, [] { return int64_t{0}; });
  // The builder reports its reasons at info level, so that level has to be on.
  logger.SetLevel(log::Level::kInfo);
  logger.SetStackTraces(false);
  EXPECT_FALSE(NewPattern(1, std::vector<int>{3, 0, 3, 0}, {}, "", true, &logger).has_value());
  // Stops the test here if no line was written, before lines[0] is read.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("pushM appears twice"), std::string::npos) << lines[0];
  EXPECT_EXIT(RouteTable::MustCompile(bad, &logger), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace tkctl::route
