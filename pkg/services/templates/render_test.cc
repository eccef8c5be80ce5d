/*
 * Checks retyping, merging and rendering, from single texts up to whole runs over real files. The
 * tests that need files use the RenderTest fixture, which gives each a directory of its own, and
 * Captured records the log lines. The log matters because Render returns one fixed error text:
 * which template failed, and why, can only be read from the recorded warnings. Codes are checked
 * by calling RenderTemplate directly.
 */
#include "pkg/services/templates/render.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/templates/format.h"
#include "pkg/services/templates/values_files.h"
#include "utils/environment.h"

namespace tkctl::templates {
namespace {

namespace fs = std::filesystem;

// Keeps log lines in memory. The logger's callback holds this object's address, so a Captured must
// not be copied or moved; lines is declared first so that it exists before the logger does. The
// level starts at debug, and tests that count warnings raise it.
struct Captured {
  std::vector<std::string> lines;
  log::Logger logger{[this](std::string_view l) { lines.emplace_back(l); }, [] { return int64_t{0}; }};
  Captured() {
    logger.SetLevel(log::Level::kDebug);
    logger.SetStackTraces(false);
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("tkctl-render-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

// Each row gives a text, the type it must get and how the value prints. Numbers must print back
// exactly as written, while booleans may change case, as "False" becomes false. The row of twenty
// nines overflows 64 bits and its float form prints differently, so it stays a text. 20240231
// matches the layout's digits, but February 2024 has 29 days, so it is no time.
TEST(RetypeTest, TextsBecomeTheValuesTheySpell) {
  const std::string layout = "20060102T150405";
  struct Case {
    const char* text;
    const char* type;
    const char* printed;
  } cases[] = {
      {"1", "int64", "1"},
      {"-42", "int64", "-42"},
      {"1.5", "float64", "1.5"},
      {"1e+06", "float64", "1e+06"},
      {"true", "bool", "true"},
      {"False", "bool", "false"},
      {"TRUE", "bool", "true"},
      {"NaN", "float64", "NaN"},
      // Texts whose number or boolean form would print differently stay texts.
      {"1.10", "string", "1.10"},
      {"007", "string", "007"},
      {"+5", "string", "+5"},
      {"1e5", "string", "1e5"},
      {"nan", "string", "nan"},
      {"inf", "string", "inf"},
      {"0x10", "string", "0x10"},
      {"1_000", "string", "1_000"},
      {"T", "string", "T"},
      {"f", "string", "f"},
      {"99999999999999999999", "string", "99999999999999999999"},
      {"", "string", ""},
      {"hello", "string", "hello"},
      {"20240131T120000", "time.Time", "2024-01-31 12:00:00 +0000 UTC"},
      {"20240231T120000", "string", "20240231T120000"},
  };
  for (const auto& c : cases) {
    Value v = RetypeText(c.text, layout);
    EXPECT_EQ(v.TypeName(), c.type) << c.text;
    EXPECT_EQ(ToText(v), c.printed) << c.text;
  }
  // An empty layout turns time reading off, so the same text stays a text.
  EXPECT_EQ(RetypeText("20240131T120000", "").TypeName(), "string");
}

// Covers what Retyper does by kind: single values change type, a list gets an element type only
// when its elements share a suitable kind, and nested maps are walked to the bottom.
TEST(RetypeTest, MapsListsAndWarnings) {
  Captured c;
  TmplOptions o;
  auto doc = nlohmann::ordered_json::parse(R"({
    "n": 3, "s": "7", "quoted": ["a", "b"], "numbers": [1, 2], "mixed": [1, "a"], "empty": [],
    "floats": [1.5, 2.5], "one": ["x"], "maps": [{"a": 1}], "nested": {"deep": {"v": "2", "w": 5}},
    "nothing": null})");
  Value v = FromJson(doc);
  o.Retyper(v.AsMap(), {}, c.logger);
  const auto& m = v.AsMap();
  EXPECT_EQ(m.at("n").TypeName(), "int64");
  EXPECT_EQ(m.at("s").TypeName(), "int64");
  EXPECT_EQ(m.at("quoted").TypeName(), "[]string");
  EXPECT_EQ(m.at("numbers").TypeName(), "[]interface {}");  // plain integers stay generic
  EXPECT_EQ(m.at("mixed").TypeName(), "[]interface {}");
  EXPECT_EQ(m.at("empty").TypeName(), "[]interface {}");
  EXPECT_EQ(m.at("floats").TypeName(), "[]float64");
  // With the default config a list of one element stays a list.
  EXPECT_EQ(m.at("one").TypeName(), "[]string");
  EXPECT_EQ(m.at("maps").TypeName(), "[]interface {}");
  EXPECT_EQ(m.at("nested").AsMap().at("deep").AsMap().at("v").TypeName(), "int64");
  EXPECT_EQ(m.at("nested").AsMap().at("deep").AsMap().at("w").TypeName(), "int64");
  // The one warning comes from the null under "nothing"; no other value in the document has an
  // unexpected kind.
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_NE(c.lines[0].find("WARNING: unexpected <nil> <nil>"), std::string::npos);

  // With the option on, the list of one becomes its element, while the list of two is still a
  // typed list.
  Value single = FromJson(nlohmann::ordered_json::parse(R"({"one": ["x"], "two": ["x", "y"]})"));
  o.Retyper(single.AsMap(), {.retypeSingleElementSlice = true}, c.logger);
  EXPECT_EQ(single.AsMap().at("one").TypeName(), "string");
  EXPECT_EQ(single.AsMap().at("two").TypeName(), "[]string");
}

// Zero, false, an empty text and an empty list count as set in the first file and are kept. Only
// the null under "unset" gives way, to 5. The maps under "b" unite key by key, with "common"
// staying "first".
TEST(MergeTest, FirstValuesFileWinsAndMapsUnite) {
  Captured c;
  TmplOptions o;
  ASSERT_TRUE(o.AddValues("first.yaml", nlohmann::ordered_json::parse(R"({
      "a": "one", "replicas": 0, "enabled": false, "name": "", "list": [], "unset": null,
      "b": {"x": 1, "common": "first"}})"), c.logger));
  ASSERT_TRUE(o.AddValues("second.yaml", nlohmann::ordered_json::parse(R"({
      "a": "two", "replicas": 3, "enabled": true, "name": "n", "list": [1], "unset": 5, "extra": "e",
      "b": {"y": 2, "common": "second"}})"), c.logger));
  EXPECT_EQ(ToText(Value::Map(o.Config)),
            "map[a:one b:map[common:first x:1 y:2] enabled:false extra:e list:[] name: replicas:0 unset:5]");
  EXPECT_NE(c.All().find("loaded values file first.yaml"), std::string::npos);
  // A document whose top level is a list is refused, since there are no keys to merge.
  EXPECT_FALSE(o.AddValues("list.yaml", nlohmann::ordered_json::parse("[1]"), c.logger));
}

TEST_F(RenderTest, RendersTemplatesInOrderWithValuesAndEnvironment) {
  // The map holds the variables handed in, not the process's.
  utils::MapEnvironment env;
  // The extra '=' shows that the value is everything after the first one.
  env.vars["TKCTL_RENDER_TEST"] = "a=b=c";
  Captured c;
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  o.Environment = "env";
  o.Env = &env;
  o.TimeFormat = "20060102T150405";
  // The text "2" becomes an integer, so adding 1 prints 3, while "1.10" stays a text and keeps its
  // final zero.
  ASSERT_TRUE(o.AddValues("v.yaml", nlohmann::ordered_json::parse(R"({"name": "web", "count": "2",
      "version": "1.10", "clusters": ["c1", "c2"]})"), c.logger));
  o.Templates = {Write("a.tmpl", "kind: {{ .name }}\ncount: {{ add .count 1 }}\nversion: {{ .version }}\n"),
                 Write("b.tmpl", "env: {{ .env.TKCTL_RENDER_TEST }}\n{{ join \",\" .clusters }}\n")};
  std::ostringstream out;
  auto r = o.Render(c.logger, out, std::cin);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(*r, "kind: web\ncount: 3\nversion: 1.10\nenv: a=b=c\nc1,c2\n");
  EXPECT_EQ(out.str(), "\n " + *r + "\n");
  // The debug line names the keys of the context, never the environment's values.
  std::string log = c.All();
  // The keys come out sorted, not in the order the document wrote them, and the environment's key
  // stands among them.
  EXPECT_NE(log.find("globalContext keys: [clusters count env name version]"), std::string::npos);
  EXPECT_EQ(log.find("a=b=c"), std::string::npos);
}

TEST_F(RenderTest, AFailingTemplateFailsTheCallButTheOthersStillRender) {
  Captured c;
  c.logger.SetLevel(log::Level::kWarn);
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  // These files need not exist: Render does not read them and only names them in its warnings.
  o.Values = {"v1.yaml", "v2.yaml"};
  o.Templates = {Write("a.tmpl", "{{ if }}"), Write("b.tmpl", "b: {{ keynext \"render-test\" }}\n"),
                 Write("c.tmpl", "{{ div_ 0 10 }}"), Write("d.tmpl", "{{ .missing }}"),
                 (dir_ / "nope.tmpl").string(), dir_.string()};
  std::ostringstream out;
  auto r = o.Render(c.logger, out, std::cin);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "failed to render from templates");
  // The text of b is dropped, because Render prints only when no template failed.
  EXPECT_EQ(out.str(), "");
  // b rendered (its counter moved) even though a failed before it.
  EXPECT_EQ(funcmap::KeyNext("render-test"), 2);
  ASSERT_EQ(c.lines.size(), 5u) << c.All();
  EXPECT_NE(c.lines[0].find(" values '[v1.yaml v2.yaml]': template: " + (dir_ / "a.tmpl").string() + ":1: missing value for if"),
            std::string::npos) << c.lines[0];
  EXPECT_NE(c.lines[1].find("error calling div_: integer divide by zero"), std::string::npos);
  EXPECT_NE(c.lines[2].find("map has no entry for key \"missing\""), std::string::npos);
  EXPECT_NE(c.lines[3].find("open " + (dir_ / "nope.tmpl").string() + ": No such file or directory"),
            std::string::npos);
  EXPECT_NE(c.lines[4].find("read " + dir_.string() + ": Is a directory"), std::string::npos);
}

// The budget covers the whole rendered text: what one template wrote is not there for the
// next. The failure is the template's own execution failure.
TEST_F(RenderTest, TemplatesShareTheOutputBudget) {
  Captured c;
  c.logger.SetLevel(log::Level::kWarn);
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  // Each template writes 2 x 10 = 20 bytes. One alone fits in 30, but the second starts with 20
  // already used and would reach 40.
  o.MaxOutputBytes = 30;
  o.Templates = {Write("a.tmpl", "{{ range 2 }}0123456789{{ end }}")};
  std::ostringstream out;
  ASSERT_TRUE(o.Render(c.logger, out, std::cin));
  o.Templates.push_back(Write("b.tmpl", "{{ range 2 }}0123456789{{ end }}"));
  // Each call of Render counts from zero, so a.tmpl passes again and only b.tmpl fails.
  auto r = o.Render(c.logger, out, std::cin);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "failed to render from templates");
  ASSERT_EQ(c.lines.size(), 1u) << c.All();
  const std::string b = (dir_ / "b.tmpl").string();
  // The text node follows the 13 characters of the range action, hence position 14.
  EXPECT_NE(c.lines[0].find(" values '[]': template: " + b + ":1:14: executing \"" + b +
                            "\" at <0123456789>: rendered output exceeds the limit of 30 bytes"),
            std::string::npos)
      << c.lines[0];
  EXPECT_EQ(c.All().find("PANIC"), std::string::npos);
}

// The first two files of the shared table load and merge; the last two must each be refused. The
// expected map shows the first file winning, texts retyped to integers and times, and the version
// kept as text.
TEST_F(RenderTest, LoadsValuesFilesInOrder) {
  Captured c;
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  o.TimeFormat = "20060102T150405";
  const auto& files = cases::kValuesFiles;
  o.Values = {Write(files[0].name, files[0].text), Write(files[1].name, files[1].text)};
  ASSERT_TRUE(o.LoadValues(c.logger));
  EXPECT_EQ(ToText(Value::Map(o.Config)),
            "map[a:first b:map[common:first w:2 x:1] count:3 flag:true numbers:[1 2] quoted:[p q] replicas:0 "
            "stamp:2024-01-31 12:00:00 +0000 UTC version:1.10]");
  EXPECT_EQ(o.Config.at("quoted").TypeName(), "[]string");
  EXPECT_EQ(o.Config.at("numbers").TypeName(), "[]interface {}");
  EXPECT_EQ(o.Config.at("count").TypeName(), "int64");
  EXPECT_EQ(o.Config.at("version").TypeName(), "string");
  EXPECT_NE(c.All().find("loaded values file " + o.Values[0]), std::string::npos);

  // The loaded values are used in a template to show that the retyped forms work as function
  // arguments: count 3 plus b.x 1 gives 4.
  o.Templates = {Write("t.tmpl", "{{ join \",\" .quoted }} {{ add .count .b.x }}")};
  std::ostringstream out;
  auto r = o.Render(c.logger, out, std::cin);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(*r, "p,q 4");
  o.Templates = {Write("u.tmpl", "{{ ip4_join .numbers }}")};
  EXPECT_FALSE(o.Render(c.logger, out, std::cin));

  // Each refusal gets fresh options, so nothing merged above can affect it.
  TmplOptions missing;
  missing.Values = {(dir_ / "none.yaml").string()};
  auto m = missing.LoadValues(c.logger);
  ASSERT_FALSE(m);
  EXPECT_NE(m.error().Text().find("none.yaml"), std::string::npos);
  TmplOptions bad;
  bad.Values = {Write(files[2].name, files[2].text)};
  EXPECT_FALSE(bad.LoadValues(c.logger));
  TmplOptions list;
  list.Values = {Write(files[3].name, files[3].text)};
  EXPECT_FALSE(list.LoadValues(c.logger));
}

// Calls RenderTemplate itself, because Render hides the code. One entry is tried for each of open,
// read, parse and execute, besides the two that succeed.
TEST_F(RenderTest, FailureCodes) {
  Captured c;
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  // With no Environment and no Config the context is an empty map, which is why looking up .x
  // fails later.
  Value global = o.GlobalContext();
  std::istringstream in("from stdin {{ 1 }}");
  EXPECT_EQ(o.RenderTemplate("", global, c.logger, in).output, "from stdin 1");
  EXPECT_EQ(o.RenderTemplate((dir_ / "none").string(), global, c.logger, std::cin).code, kRenderOpenFailed);
  // The directory opens and then cannot be read, which tells this code from the one above.
  EXPECT_EQ(o.RenderTemplate(dir_.string(), global, c.logger, std::cin).code, kRenderReadFailed);
  EXPECT_EQ(o.RenderTemplate(Write("p", "{{ end }}"), global, c.logger, std::cin).code, kRenderParseFailed);
  EXPECT_EQ(o.RenderTemplate(Write("e", "{{ .x }}"), global, c.logger, std::cin).code, kRenderExecFailed);
  EXPECT_EQ(o.RenderTemplate(Write("ok", "ok"), global, c.logger, std::cin).code, kRenderOK);
}

// Standard input that fails after some text.
class FailingBuf : public std::streambuf {
 protected:
  // The first call hands out four characters, the next one throws. A reader therefore gets some
  // input before the failure, as with a device that goes away.
  int_type underflow() override {
    if (!gave_) {
      gave_ = true;
      // The end pointer leaves out the terminating zero of text_.
      setg(text_, text_, text_ + 4);
      return traits_type::to_int_type(text_[0]);
    }
    throw std::runtime_error("device gone");
  }

 private:
  char text_[5] = "{{1}";
  bool gave_ = false;
};

TEST_F(RenderTest, StandardInputFailuresAreReadFailuresOrAborts) {
  Captured c;
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  Value global = o.GlobalContext();
  FailingBuf buf;
  std::istream in(&buf);
  // This stream has no exception mask, so it catches the buffer's exception itself and sets
  // badbit, which RenderTemplate turns into a read failure.
  TemplateResult r = o.RenderTemplate("", global, c.logger, in);
  EXPECT_EQ(r.code, kRenderReadFailed);
  EXPECT_EQ(r.output, "");
  // An exception that escapes is reported as an abnormal end.
  FailingBuf buf2;
  std::istream throwing(&buf2);
  // With badbit in the mask, read throws the buffer's exception on, so it reaches the handler in
  // RenderTemplate and not the bad() check.
  throwing.exceptions(std::ios::badbit);
  r = o.RenderTemplate("", global, c.logger, throwing);
  EXPECT_EQ(r.code, kRenderAborted);
  EXPECT_NE(c.All().find("PANIC: "), std::string::npos) << c.All();
}

// The loop does not run, so nothing has failed and the call succeeds. The frame is still printed
// around the empty text.
TEST_F(RenderTest, NoTemplatesPrintsAnEmptyFrame) {
  Captured c;
  TmplOptions o;
  o.Functions = &funcmap::FuncMap();
  std::ostringstream out;
  auto r = o.Render(c.logger, out, std::cin);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "");
  EXPECT_EQ(out.str(), "\n \n");
}

}  // namespace
}  // namespace tkctl::templates
