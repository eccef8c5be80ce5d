#include "utils/url.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(URL, PathSegmentKeepsNoSeparators) {
  EXPECT_EQ(PathSegment("my project"), "my%20project");
  EXPECT_EQ(PathSegment("a/b?c#d%"), "a%2Fb%3Fc%23d%25");
  EXPECT_EQ(PathSegment("a/b?c#d e%"), "a%2Fb%3Fc%23d%20e%25");
  EXPECT_EQ(PathSegment("c1"), "c1");
  EXPECT_EQ(PathSegment("a-b_c.d~e"), "a-b_c.d~e");
  // Sub-delimiters are encoded too: a server never has to guess what they mean.
  EXPECT_EQ(PathSegment("e:f@g$h&i+j,k;l=m"), "e%3Af%40g%24h%26i%2Bj%2Ck%3Bl%3Dm");
  EXPECT_EQ(PathSegment("\xc3\xa9"), "%C3%A9");
  EXPECT_EQ(PathSegment(""), "");
}

// A dot segment would make the request climb the path (".../projects/../x"): it is
// encoded whole, while dots inside a longer segment are plain characters.
TEST(URL, PathSegmentNeverNavigates) {
  EXPECT_EQ(PathSegment("."), "%2E");
  EXPECT_EQ(PathSegment(".."), "%2E%2E");
  EXPECT_EQ(PathSegment("../x"), "..%2Fx");
  EXPECT_EQ(PathSegment("a..b"), "a..b");
  EXPECT_EQ(PathSegment("..."), "...");
}

TEST(URL, PathSegmentsKeepSlashes) {
  EXPECT_EQ(PathSegments("infra.plexora/v3"), "infra.plexora/v3");
  EXPECT_EQ(PathSegments("infra.plexora/../x y"), "infra.plexora/%2E%2E/x%20y");
  EXPECT_EQ(PathSegments("/v1"), "/v1");
}

// A request path one of whose segments names "." or ".." is refused, however the segment was
// written; names with dots inside, an encoded "/", escapes of other characters and the query
// pass.
TEST(URL, CheckPathSegmentsRefusesNamesThatNavigate) {
  const std::string refusal = ": a name may not hold \"/\" or be \".\" or \"..\"";
  struct Case {
    std::string path;
    std::string error;  // "" passes
  } cases[] = {
      {"/v2/pipeline/project/p1/pipeline/demo/trigger", ""},
      {"/v2/config/project/p1/repository?options.limit=50&q=%2E%2E&r=a%2Fb", ""},
      {"/v2/x/" + PathSegment("a..b") + "/" + PathSegment("my project") + "/" + PathSegment("%zz") + "/", ""},
      {"/v2/x/...", ""},
      {"", ""},
      {"/v2/pipeline/project/p1/pipeline/" + PathSegment("..") + "/trigger", "invalid name \"..\"" + refusal},
      {"/v2/pipeline/project/p1/pipeline/" + PathSegment(".") + "/trigger", "invalid name \".\"" + refusal},
      {"/v2/pipeline/project/p1/pipeline/" + PathSegment("a/b"), ""},
      {"/eks/" + PathSegment("arn:aws:iam::1:role/r") + "/mapping", ""},
      {"/v2/x/%2e%2E?limit=1", "invalid name \"..\"" + refusal},
      {"/v2/x/../y", "invalid name \"..\"" + refusal},
      {"/v2/x/./y", "invalid name \".\"" + refusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto ok = CheckPathSegments(c.path);
    if (c.error.empty()) {
      EXPECT_TRUE(ok) << ok.error().Text();
    } else {
      ASSERT_FALSE(ok);
      EXPECT_EQ(ok.error().Text(), c.error);
    }
  }
}

TEST(URL, QueryEncodingSortsKeys) {
  EXPECT_EQ(QueryEscape("a b&c=d"), "a+b%26c%3Dd");
  EXPECT_EQ(QueryEscape("DESC"), "DESC");
  EXPECT_EQ(EncodeQuery({{"q", "x y"}, {"a", "1"}}), "a=1&q=x+y");
  auto parsed = ParseQuery("q=x+y&a=%41&bad=%zz");
  EXPECT_EQ(parsed.find("q")->second, "x y");
  EXPECT_EQ(parsed.find("a")->second, "A");
  EXPECT_EQ(parsed.count("bad"), 0u);
}

TEST(URL, ParseAndResolve) {
  auto u = ParseURL("https://Host.example:8443/p/q?x=1#frag");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->scheme, "https");
  EXPECT_EQ(u->HostPort(), "Host.example:8443");
  EXPECT_EQ(u->path, "/p/q");
  EXPECT_EQ(u->query, "x=1");
  EXPECT_EQ(u->Origin(), "https://host.example:8443");
  EXPECT_FALSE(ParseURL("ftp://x/"));
  EXPECT_FALSE(ParseURL("https://h:8x/"));

  EXPECT_EQ(FormatURL(*ResolveReference(*u, "/abs?y=2")), "https://Host.example:8443/abs?y=2");
  EXPECT_EQ(FormatURL(*ResolveReference(*u, "rel")), "https://Host.example:8443/p/rel");
  EXPECT_EQ(FormatURL(*ResolveReference(*u, "//other:1/z")), "https://other:1/z");
  EXPECT_EQ(FormatURL(*ResolveReference(*u, "http://plain/")), "http://plain/");
}

// A "?" with nothing after it is part of the request the caller asked for: it stays.
TEST(URL, EmptyQueryKeepsItsQuestionMark) {
  for (const char* text : {"https://h/kubeconfig/user?", "https://h/kubeconfig/user", "https://h/p?a=1"}) {
    auto u = ParseURL(text);
    ASSERT_TRUE(u) << text;
    EXPECT_EQ(FormatURL(*u), text);
  }
  auto base = ParseURL("https://h/p?x=1");
  ASSERT_TRUE(base);
  EXPECT_EQ(FormatURL(*ResolveReference(*base, "/q?")), "https://h/q?");
  EXPECT_EQ(FormatURL(*ResolveReference(*base, "/q")), "https://h/q");
}

}  // namespace
}  // namespace tkctl::utils
