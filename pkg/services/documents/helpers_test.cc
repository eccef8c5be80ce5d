/*
 * Pins down the document helpers by exact results: label parsing and printing, page-by-page
 * listing, path resolution, and the printed forms of JSON and YAML. The listing tests drive
 * ListAllInstances with FakeLister, which serves slices of a fixed list and records each URL, so
 * both the gathered items and the requests can be checked. It is passed by std::ref, since a copy
 * would keep the recorded URLs to itself. The path test also writes real files under the temporary
 * directory and changes HOME.
 */
#include "pkg/services/documents/helpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "utils/environment.h"
#include "utils/testing/env.h"

namespace tkctl::documents {

using namespace tkctl::utils;  // errors, YAML and JSON texts
namespace {

using Labels = std::map<std::string, std::string>;

TEST(ValidateLabel, PairsAndErrors) {
  EXPECT_EQ(*ValidateLabel("env:prod,tier:web"), (Labels{{"env", "prod"}, {"tier", "web"}}));
  // The colon is required but the value is not: "k:" is a label with an empty value, while
  // "novalue" below is an error.
  EXPECT_EQ(*ValidateLabel("k:"), (Labels{{"k", ""}}));
  // A repeated key is no error; the last value wins.
  EXPECT_EQ(*ValidateLabel("k:a,k:b"), (Labels{{"k", "b"}}));
  // A value keeps every colon after the first one.
  EXPECT_EQ(*ValidateLabel("url:http://x:8080,t:12:30"), (Labels{{"url", "http://x:8080"}, {"t", "12:30"}}));
  // One text covers an empty input, an empty entry after a trailing comma and an entry without a
  // colon.
  const std::string format = "invalid label(s) format, please look the labels schema in exmaples";
  EXPECT_EQ(ValidateLabel("").error().Text(), format);
  EXPECT_EQ(ValidateLabel("env:prod,").error().Text(), format);
  EXPECT_EQ(ValidateLabel("novalue").error().Text(), format);
  // One reserved key fails the whole input, even after a valid pair, and the error names the key
  // without its value.
  EXPECT_EQ(ValidateLabel("a:b,corvane/x:1").error().Text(), "cannot use corvane/x, reserved for kubernetes and Tovik labels");
  EXPECT_EQ(ValidateLabel("kubernetes.io/os:linux").error().Text(),
            "cannot use kubernetes.io/os, reserved for kubernetes and Tovik labels");
  EXPECT_FALSE(ValidateLabel("k8s.io/x:1"));
}

TEST(Labels, FilterAndPrint) {
  Labels l{{"corvane/owner", "sys"}, {"b", "<2>"}, {"a", "1"}};
  EXPECT_EQ(FilterTovikLabels(&l), R"({"a":"1","b":"\u003c2\u003e"})");
  EXPECT_EQ(l.size(), 2u);  // removed from the map itself
  // No map gives an empty text, whereas a map whose labels were all removed gives "{}".
  EXPECT_EQ(FilterTovikLabels(nullptr), "");
  Labels only{{"corvane/x", "1"}};
  EXPECT_EQ(FilterTovikLabels(&only), "{}");
  Labels p{{"corvane/x", "1"}, {"env", "prod"}, {"app", "yes"}};
  // "yes" is quoted because YAML 1.1 readers would take the bare word for a boolean; prod needs no
  // quotes.
  EXPECT_EQ(CustomLabelPrinter(&p), "LABELS:\n  app: \"yes\"\n  env: prod\n");
  Labels none;
  EXPECT_EQ(CustomLabelPrinter(&none), "LABELS: {}\n");
}

// Pages served from a fixed list; `totals` gives the count each call reports.
struct FakeLister {
  explicit FakeLister(std::vector<int> items, std::vector<long> page_totals = {})
      : all(std::move(items)), totals(std::move(page_totals)) {}
  std::vector<int> all;
  // Indexed by call; calls past its end report the real size of the list.
  std::vector<long> totals;
  size_t page_size = 50;  // what the server really returns per page
  std::vector<std::string> urls;

  Result<ListPage<int>> operator()(const std::string& url) {
    urls.push_back(url);
    const size_t call = urls.size() - 1;
    // The offset is read after the last '=' of the URL, so it must stay the last query parameter.
    const long offset = std::stol(url.substr(url.rfind('=') + 1));
    ListPage<int> page;
    for (size_t i = static_cast<size_t>(offset); i < all.size() && page.items.size() < page_size; ++i) {
      page.items.push_back(all[i]);
    }
    // The count is independent of the items served, which lets a test report a total that
    // disagrees with the list.
    page.count = call < totals.size() ? totals[call] : static_cast<long>(all.size());
    return page;
  }
};

std::vector<int> Range(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

TEST(ListAllInstances, PagesOfFifty) {
  FakeLister f{Range(120)};
  auto r = ListAllInstances<int>("/v1/x", std::ref(f));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->second, 120);
  EXPECT_EQ(r->first, Range(120));
  // Three requests cover 120 items: 50, 50 and 20. The third reaches the total, so no fourth is
  // sent.
  EXPECT_EQ(f.urls, (std::vector<std::string>{"/v1/x?&options.limit=50&options.offset=0",
                                              "/v1/x?&options.limit=50&options.offset=50",
                                              "/v1/x?&options.limit=50&options.offset=100"}));
  FakeLister fifty{Range(50)};
  ASSERT_TRUE(ListAllInstances<int>("/p", std::ref(fifty)));
  // A full page that already meets the total ends the listing without a request for an empty page.
  EXPECT_EQ(fifty.urls.size(), 1u);
  FakeLister empty{{}, std::vector<long>{0}};
  auto e = ListAllInstances<int>("/p", std::ref(empty));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->second, 0);
}

TEST(ListAllInstances, LaterTotalOfZeroKeepsWhatWasGathered) {
  // The first page reports 120 and the next two report 0. A loop that trusted the newest total
  // would stop at 100 items, and the result must still say 120.
  FakeLister f{Range(120), {120, 0, 0}};
  auto r = ListAllInstances<int>("/p", std::ref(f));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, Range(120));
  EXPECT_EQ(r->second, 120);
}

TEST(ListAllInstances, StepsByWhatCameBack) {
  // The server caps pages at 20 items: nothing may be skipped.
  FakeLister f{Range(45)};
  // Pages of 20 put the requests at offsets 0, 20 and 40 although the limit stays 50. Stepping by
  // the limit would lose items 20 to 44.
  f.page_size = 20;
  auto r = ListAllInstances<int>("/p", std::ref(f));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, Range(45));
  EXPECT_EQ(f.urls.back(), "/p?&options.limit=50&options.offset=40");
  // A total larger than what the server has ends at the first empty page.
  FakeLister short_list{Range(10), std::vector<long>{100}};
  auto s = ListAllInstances<int>("/p", std::ref(short_list));
  ASSERT_TRUE(s);
  // The returned count is that of the gathered items, 10, not the reported 100.
  EXPECT_EQ(s->second, 10);
}

TEST(ListAllInstances, ErrorsComeBack) {
  auto r = ListAllInstances<int>("/p", [](const std::string&) -> Result<ListPage<int>> { return Fail("boom"); });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "boom");
}

TEST(Paths, FullPathsAndValueFiles) {
  // A relative path is resolved against the directory of the first file, not the working
  // directory.
  EXPECT_EQ(FullPath("/work/specs/cluster.yaml", "addons/a.yaml"), "/work/specs/addons/a.yaml");
  EXPECT_EQ(FullPath("/work/specs/cluster.yaml", "../x/./b.yaml"), "/work/x/b.yaml");
  EXPECT_EQ(FullPath("/work/specs/cluster.yaml", "/abs/b.yaml"), "/abs/b.yaml");
  // An empty path stays empty instead of turning into the directory of the first file.
  EXPECT_EQ(FullPath("/work/specs/cluster.yaml", ""), "");
  EXPECT_EQ(FullPath("cluster.yaml", "b.yaml"), "b.yaml");
  EXPECT_EQ(FullPaths("/w/s/f.yaml", "rel/a.yaml,/abs/b.yaml"), "/w/s/rel/a.yaml,/abs/b.yaml");

  const auto dir = std::filesystem::temp_directory_path() / "tk_documents_values";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is used.
  std::ofstream(dir / "v1.yaml") << "a: 1\n";
  std::ofstream(dir / "v2.yaml") << "b: 2\n";
  const std::string v1 = (dir / "v1.yaml").string(), v2 = (dir / "v2.yaml").string();
  // The empty entry between the two commas is skipped, and every kept path is followed by a comma,
  // the last one included.
  EXPECT_EQ(*ProcessValueFiles(v1 + ",," + v2, utils::ProcessEnvironment()), v1 + "," + v2 + ",");
  EXPECT_EQ(*ProcessValueFiles("", utils::ProcessEnvironment()), "");
  // One missing file fails the whole list, even though v1 exists.
  EXPECT_EQ(ProcessValueFiles(v1 + ",/nope/x.yaml", utils::ProcessEnvironment()).error().Text(), "values file /nope/x.yaml does not exist");
  std::filesystem::remove_all(dir);

  EXPECT_EQ(*ExpandFile("/a/b/../c", utils::ProcessEnvironment()), "/a/c");
  // An empty path expands to the working directory, unlike FullPath, which leaves it empty.
  EXPECT_EQ(*ExpandFile("", utils::ProcessEnvironment()), std::filesystem::current_path().string());
  utils::testing::EnvGuard env;
  // A fixed HOME keeps the expected path independent of the user who runs the test.
  env.Set("HOME", "/home/tester");
  env.Unset("USERPROFILE");
  EXPECT_EQ(*ExpandFile("~/vals.yaml", utils::ProcessEnvironment()), "/home/tester/vals.yaml");
}

TEST(Printing, PrettyPrintAndNotices) {
  std::ostringstream out;
  PrettyPrint(R"({"a":[1,2],"b":{"c":"d"}})", out);
  // Objects are spread over lines while a list of plain numbers stays on one. An object ends with
  // a blank line, a bare value with a single newline.
  EXPECT_EQ(out.str(), "{\n  \"a\": [1, 2],\n  \"b\": {\n    \"c\": \"d\"\n  }\n}\n\n");
  std::ostringstream bare, bad;
  PrettyPrint("42", bare);
  EXPECT_EQ(bare.str(), "42\n");
  // Text that does not parse is printed unchanged, not reported as an error.
  PrettyPrint("not json {", bad);
  EXPECT_EQ(bad.str(), "not json {\n");
  std::ostringstream note;
  ShowDeprecatedMessageOutput("old", "table", note);
  ShowDeprecatedMessageOutput("old", "json", note);
  // Two calls leave one line: the notice is held back for json, where it would mix with output
  // meant for parsing.
  EXPECT_EQ(note.str(), "old\n");
  EXPECT_TRUE(StringsAreEqualCaseInsensitive("AbC", "aBc"));
  EXPECT_FALSE(StringsAreEqualCaseInsensitive("abc", "abcd"));
  EXPECT_EQ(*FormatYamlMessage(*json::Parse(R"({"b":[1],"a":{"x":"yes"}})")), "a:\n  x: \"yes\"\nb:\n- 1\n");
}

}  // namespace
}  // namespace tkctl::documents
