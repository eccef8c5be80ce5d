#include "utils/url.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(URL, PathEscapeKeepsNoSeparators) {
  EXPECT_EQ(PathEscape("my project"), "my%20project");
  EXPECT_EQ(PathEscape("a/b?c#d%"), "a%2Fb%3Fc%23d%25");
  EXPECT_EQ(PathEscape("a-b_c.d~e:f@g"), "a-b_c.d~e:f@g");
}

TEST(URL, PathSegmentRefusesDotSegmentsAndEmpty) {
  EXPECT_FALSE(PathSegment(""));
  EXPECT_FALSE(PathSegment("."));
  EXPECT_FALSE(PathSegment(".."));
  EXPECT_EQ(*PathSegment("../x"), "..%2Fx");
}

TEST(URL, QueryEncodingSortsKeys) {
  EXPECT_EQ(QueryEscape("a b&c=d"), "a+b%26c%3Dd");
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

}  // namespace
}  // namespace tkctl::utils
