#include "pkg/services/funcmap/funcmap.h"

#include <gtest/gtest.h>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/template.h"
#include "utils/testing/env.h"

namespace tkctl::funcmap {
namespace {

using templates::ListType;
using templates::Value;

Value Data() {
  Value strings = Value::List({Value::String("a"), Value::String("b"), Value::String("c")}, ListType::kString);
  Value hex = Value::List({Value::String("ff"), Value::String("10"), Value::String("zz")}, ListType::kString);
  Value ints = Value::List({Value::Int64(10), Value::Int64(0), Value::Int64(0), Value::Int64(9)}, ListType::kInt64);
  Value generic = Value::List({Value::Int(1), Value::Int(2)});
  return Value::Map({{"strs", strings}, {"hexs", hex}, {"ints", ints}, {"generic", generic},
                     {"i64", Value::Int64(10)}, {"path", Value::String("a/b/c.tar.gz")}});
}

std::string Render(std::string_view text, const templates::FuncMap& functions = FuncMap()) {
  auto t = templates::Template::Parse("f", text, functions);
  if (!t) return "PARSE: " + t.error().Text();
  auto out = t->Execute(Data());
  if (!out) return "EXEC: " + out.error().Text();
  return *out;
}

struct Case {
  const char* text;
  const char* want;
};

void RunCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.want) << c.text;
}

// Expects an execution failure whose text contains `want`.
void ExpectFails(std::string_view text, std::string_view want) {
  std::string got = Render(text);
  EXPECT_EQ(got.rfind("EXEC: ", 0), 0u) << text << " => " << got;
  EXPECT_NE(got.find(want), std::string::npos) << text << " => " << got;
}

TEST(FuncMapTest, HasEveryName) {
  const char* names[] = {
      "debug", "debugging", "debug_toggle", "debugToggle", "pause", "command_line", "commandLine", "ip_math",
      "IPMath", "ip4_inc", "IP4Inc", "ip4_next", "IP4Next", "ip4_prev", "IP4Prev", "ip4_add", "IP4Add",
      "ip4_join", "IP4Join", "ip6_inc", "IP6Inc", "ip6_next", "IP6Next", "ip6_prev", "IP6Prev", "ip6_add",
      "IP6Add", "ip6_join", "IP6Join", "cidr_next", "CIDRNext", "ip_ints", "IPInts", "ip_split", "IPSplit",
      "to_int", "ToInt", "dec_to_int", "DecToInt", "hex_to_int", "HexToInt", "from_int", "FromInt", "next",
      "keynext", "keyNext", "inc", "add", "sub", "mul", "div", "div_", "mod", "rand", "identifier", "cleanse",
      "cleanser", "environment", "env", "now", "started", "iindex", "split", "join", "substr", "lower",
      "toLower", "upper", "toUpper", "replace", "replace_", "title", "initcap", "trim", "trim_", "trim_left",
      "trimLeft", "trim_left_", "trimLeft_", "trim_right", "trimRight", "trim_right_", "trimRight_",
      "basename", "dirname", "ext", "IntSlice", "list"};
  EXPECT_EQ(std::size(names), 88u);
  EXPECT_EQ(FuncMap().size(), 88u);
  for (const char* n : names) EXPECT_TRUE(FuncMap().contains(n)) << n;
}

TEST(FuncMapTest, Arithmetic) {
  RunCases({
      {"{{ sub 3 10 }} {{ div 0 10 }} {{ div 3 10 }} {{ div -3 10 }} {{ div_ 3 10 }}", "7 0 3 -3 3"},
      {"{{ add 2 3 }} {{ mul 4 5 }} {{ mod 3 10 }} {{ mod 3 -10 }} {{ 10 | add 1 }}", "5 20 1 -1 11"},
      {"{{ inc 5 }} {{ inc 5 2 3 }} {{ inc .i64 -1 }} {{ add .i64 .i64 }}", "6 10 9 20"},
      {"{{ add 9223372036854775807 1 }}", "-9223372036854775808"},
      {"{{ div_ -1 -9223372036854775808 }} {{ mod -1 -9223372036854775808 }}", "-9223372036854775808 0"},
      {"{{ printf \"%T\" (add 1 2) }}", "int64"},
      {"{{ ge (rand) 0 }}", "true"},
      {"{{ IntSlice 3 4 }} {{ IntSlice 3 0 }} {{ IntSlice 1 -2 }}", "[3 4 5 6] [] []"},
  });
  ExpectFails("{{ div_ 0 10 }}", "error calling div_: integer divide by zero");
  ExpectFails("{{ mod 0 10 }}", "error calling mod: integer divide by zero");
  ExpectFails("{{ add \"1\" 2 }}", "wrong type for value; expected int64; got string");
  ExpectFails("{{ add 1.5 2 }}", "wrong type for value; expected int64; got float64");
  ExpectFails("{{ IntSlice 0 100000000 }}", "exceeds the limit");
}

TEST(FuncMapTest, Counters) {
  EXPECT_EQ(Render("{{ keynext \"x\" }} {{ keynext \"x\" }} {{ keyNext \"y\" }}"), "1 2 1");
  int64_t before = Next();
  EXPECT_EQ(Render("{{ next }}"), std::to_string(before + 1));
  EXPECT_EQ(Next(), before + 2);
  EXPECT_EQ(KeyNext("x"), 3);  // counters are never reset
  bool d = Debugging();
  EXPECT_EQ(Render("{{ debugging }} {{ debug_toggle }} {{ debugging }} {{ debugToggle }}"),
            fmt::format("{} {} {} {}", d, !d, !d, d));
}

TEST(FuncMapTest, Addresses) {
  RunCases({
      {"{{ ip4_inc 3 1 \"10.0.0.9\" }} {{ IP4Inc 3 -1 \"10.0.0.9\" }} {{ ip4_inc 2 127 \"10.0.200.0\" }}",
       "10.0.0.10 10.0.0.8 10.0.71.0"},
      {"{{ ip4_inc 9 1 \"10.0.0.9\" }}", "10.0.0.9"},
      {"{{ ip4_next 3 0 0 \"10.0.0.255\" }} {{ ip4_next 3 10 5 \"10.0.0.14\" }} {{ ip4_next 3 10 5 \"10.0.0.3\" }}",
       "10.0.0.0 10.0.0.10 10.0.0.10"},
      {"{{ ip4_prev 3 0 0 \"10.0.0.5\" }} {{ ip4_prev 3 10 5 \"10.0.0.10\" }} {{ IP4Prev 3 10 5 \"10.0.0.12\" }}",
       "10.0.0.4 10.0.0.14 10.0.0.11"},
      {"{{ ip4_add 3 0 0 5 .ints | ip4_join }} {{ .ints }}", "10.0.0.14 [10 0 0 14]"},
      {"{{ ip4_join (ip_ints \"192.168.1.2\") }} {{ ip_ints \"fe80::1\" }} {{ ip_split \"fe80::1\" }}",
       "192.168.1.2 [65152 0 1] [fe80  1]"},
      {"{{ ip6_inc 2 1 \"fe80:0:ffff\" }} {{ ip6_next 0 0 0 \"ffff:1\" }} {{ ip6_prev 1 16 16 \"1:10\" }}",
       "fe80:0000:0000 0000:0001 0001:001f"},
      {"{{ ip6_join (ip_ints \"fe80:0:1\") }} {{ IP6Join (IPInts \"fe80:0:1\") }}", "fe80:0000:0001 fe80:0000:0001"},
      {"{{ ip_math \"[+1].[].x.[*2,+R]\" \"10.1.2.3\" | ip_split | iindex 1 }} "
       "{{ ip_math \"[+1].[].x.[*2,+R]\" \"10.1.2.3\" | ip_split | iindex 2 }} "
       "{{ ip_math \"[+1].[].x.[*2,+R]\" \"10.1.2.3\" | ip_split | iindex 0 }}",
       "1 2 11"},
      {"{{ ip_math \"[+1].[].x\" \"10.1.2.3\" }} {{ ip_math \"[-1].x.x.x\" \"0.1.2.3\" }} "
       "{{ ip_math \"[5,*3,%7,/2].x.x.x\" \"0.1.2.3\" }} {{ ip_math \"[+zz].x.x.x\" \"4.1.2.3\" }}",
       "10.1.2.3 255.1.2.3 0.1.2.3 4.1.2.3"},
      {"{{ ip_math \"[+1]:x:[-1]\" \"fe80:1:0\" }} {{ IPMath \"[ff]::\" \"1::\" }}", "fe81:1:ffff 00ff::"},
  });
  // Steps below a range or below zero wrap around to the top.
  RunCases({{"{{ ip4_inc 3 -10 \"10.0.0.5\" }} {{ ip4_prev 3 0 0 \"10.0.0.0\" }} {{ ip4_add 3 10 5 -7 .ints | ip4_join }}",
             "10.0.0.251 10.0.0.255 10.0.0.13"}});
  ExpectFails("{{ ip4_next 3 10 0 \"10.0.0.1\" }}", "integer divide by zero");
  ExpectFails("{{ ip_math \"[+1,].x.x.x\" \"1.2.3.4\" }}", "empty operation");
  ExpectFails("{{ ip_math \"[/0].x.x.x\" \"1.2.3.4\" }}", "integer divide by zero");
  ExpectFails("{{ ip4_inc 300 1 \"10.0.0.1\" }}", "300 overflows uint8");
  ExpectFails("{{ ip4_inc 3 200 \"10.0.0.1\" }}", "200 overflows int8");
  ExpectFails("{{ ip6_next 0 70000 1 \"1:2\" }}", "70000 overflows uint16");
  // Only typed lists are accepted where lists of 64-bit integers or texts are expected.
  ExpectFails("{{ ip4_join .generic }}", "expected []int64; got []interface {}");
  ExpectFails("{{ join \",\" .generic }}", "expected []string; got []interface {}");
  ExpectFails("{{ cidr_next 0 1 1 1 .ints }}", "cidr_next is not supported");
}

TEST(FuncMapTest, NumberLists) {
  RunCases({
      {"{{ hex_to_int .hexs }} {{ dec_to_int (split \",\" \"1,x,-3\") }} {{ to_int 2 (split \",\" \"101,2\") }}",
       "[255 16 0] [1 0 -3] [5 0]"},
      {"{{ from_int \"%04x\" .ints }} {{ FromInt \"%d\" (IntSlice 1 2) }}", "[000a 0000 0000 0009] [1 2]"},
      {"{{ printf \"%T\" (hex_to_int .hexs) }} {{ printf \"%T\" (from_int \"%d\" .ints) }}", "[]int64 []string"},
      // Base 16 reads bare digits only: a "0x" prefix (signed or not, either case) is no
      // number; base 0 reads prefixes.
      {"{{ hex_to_int (split \",\" \"0x1f,0X1F,-0x1f,+1f,-1f,1F,0x\") }} {{ to_int 16 (split \",\" \"0x10,10\") }} "
       "{{ to_int 0 (split \",\" \"0x10,010,10\") }}",
       "[0 0 0 31 -31 31 0] [0 16] [16 8 10]"},
  });
}

TEST(FuncMapTest, Texts) {
  RunCases({
      {"{{ substr 1 4 \"hello\" }}|{{ substr -3 -1 \"hello\" }}|{{ substr 0 5 \"hello\" }}|{{ substr 2 5 \"hello\" }}"
       "|{{ substr 4 1 \"hello\" }}|{{ substr 1 4 \"\" }}|{{ substr 7 9 \"hello\" }}",
       "ell|ll|hello|llo|ell||ll"},
      {"{{ iindex 10 \"abc\" }} {{ iindex 1 \"abc\" }} {{ iindex 1 .strs }} {{ iindex 3 .ints }} {{ iindex 0 .generic }}"
       " {{ iindex -1 .strs }} {{ iindex 0 \"\\xe9\" }}",
       "-1 b b 9 [1 2] -1 \xc3\xa9"},
      {"{{ split \",\" \"a,b,,c\" }} {{ len (split \",\" \"\") }} {{ split \"\" \"h\xc3\xa9\" }} {{ join \"-\" .strs }}",
       "[a b  c] 1 [h \xc3\xa9] a-b-c"},
      {"{{ lower \"HeLLo \xc3\x89\" }} {{ toUpper \"straße \xc3\xa9\" }} {{ title \"hello wor_ld-x y\xc2\xa0z\" }} "
       "{{ initcap \"hELLO wORLD\" }}",
       "hello \xc3\xa9 STRA\xc3\x9f" "E \xc3\x89 Hello Wor_ld-X Y\xc2\xa0Z Hello World"},
      {"{{ replace \"aaaa\" \"a\" \"b\" 2 }} {{ replace \"aaaa\" \"a\" \"b\" -1 }} {{ replace \"aaaa\" \"a\" \"b\" 0 }} "
       "{{ replace_ 1 \"a\" \"b\" \"aaaa\" }} {{ replace \"ab\" \"\" \"-\" -1 }}",
       "bbaa bbbb aaaa baaa -a-b-"},
      {"[{{ trim \"  xx  \" \" \" }}][{{ \"--a--\" | trim_ \"-\" }}][{{ trim_left \"xxaxx\" \"x\" }}][{{ trimLeft_ \"x\" \"xxa\" }}]"
       "[{{ trim_right \"axx\" \"x\" }}][{{ \"axx\" | trimRight_ \"x\" }}][{{ trim \"\xc3\xa9" "a" "\xc3\xa9\" \"\xc3\xa9\" }}]",
       "[xx][a][axx][a][a][a][a]"},
      {"{{ identifier \"9-my app.v2\" }} {{ cleanse \"a1-b2 c\" }} {{ cleanser \"[0-9]+\" \"a12b3\" }} "
       "{{ identifier \"_ok-1\" }}",
       "myappv2 abc ab _ok1"},
      {"{{ list 1 \"a\" nil }} {{ printf \"%T\" (list) }}", "[1 a <nil>] []interface {}"},
      {"{{ debug 1 \"a\" .i64 .strs }}", "int 1 string a int64 10 []string [a b c]"},
  });
  ExpectFails("{{ cleanser \"(\" \"x\" }}", "error calling cleanser: error parsing regexp");
  ExpectFails("{{ substr 0 1 5 }}", "expected string; got int");
}

TEST(FuncMapTest, TitleFollowsWordRules) {
  EXPECT_EQ(Title("hello wor_ld-x y\xc2\xa0z"), "Hello Wor_ld-X Y\xc2\xa0Z");
  EXPECT_EQ(Title("\xc3\xa9t\xc3\xa9 caf\xc3\xa9" "d"), "\xc3\x89t\xc3\xa9 Caf\xc3\xa9" "d");
  EXPECT_EQ(Title("aBC"), "ABC");
}

// Case mapping follows the Unicode database one rune at a time, beyond Latin-1 and
// the basic Greek and Cyrillic blocks.
TEST(FuncMapTest, CaseMappingCoversUnicode) {
  struct Mapping {
    std::string (*fn)(std::string_view);
    const char* in;
    const char* want;
  } cases[] = {
      {ToUpper, "άλφα ωμέγα", "ΆΛΦΑ ΩΜΈΓΑ"},          // Greek with tonos
      {ToLower, "ΆΛΦΑ ΣΟΦΌΣ", "άλφα σοφόσ"},          // no context rules: final sigma stays σ
      {ToUpper, "ґанок їжак", "ҐАНОК ЇЖАК"},          // Ukrainian ghe with upturn
      {ToLower, "ҐАНОК ЇЖАК", "ґанок їжак"},
      {ToUpper, "straße", "STRAßE"},                  // ß has no one-rune upper case
      {ToLower, "GROẞE", "große"},                    // capital sharp s
      {ToLower, "İSTANBUL", "istanbul"},              // dotted capital I lowers to i
      {ToUpper, "ılık", "ILIK"},                      // dotless i uppers to I
      {ToUpper, "µ ſ ǆ", "Μ S Ǆ"},                    // micro sign, long s, digraph
      {ToLower, "ǅ Ǆ", "ǆ ǆ"},
      {Title, "ǆungla ǉubav ǌego", "ǅungla ǈubav ǋego"},  // digraphs take their title form
      {Title, "Ǆ ǳ", "ǅ ǲ"},
      {Title, "ωμέγα ґанок ılık ßig", "Ωμέγα Ґанок Ilık ßig"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.want) << c.in;
  RunCases({{"{{ upper \"ǆ άλφα\" }} {{ toLower \"İẞ\" }} {{ title \"ǉubav\" }} {{ initcap \"ǄUNGLA ΆΛΦΑ\" }}",
             "Ǆ ΆΛΦΑ iß ǈubav ǅungla Άλφα"}});
}

TEST(FuncMapTest, Paths) {
  RunCases({
      {"{{ basename .path \"gz\" \"tar\" }} {{ basename .path \"tar\" \"gz\" }} {{ basename .path }} {{ basename \"a/b/\" }}"
       " {{ basename \"\" }} {{ basename \"/\" }}",
       "c c.tar c.tar.gz b . /"},
      {"{{ dirname .path }} {{ dirname \"c\" }} {{ dirname \"/a\" }} {{ dirname \"a//b/../c/d\" }} {{ dirname \"/\" }}",
       "a/b . / a/c /"},
      {"{{ ext .path }}|{{ ext \"a.b/c\" }}|{{ ext \"x.\" }}", ".gz||."},
  });
}

TEST(FuncMapTest, TimeFunctionsReadTheTablesClock) {
  // now, the function that started returns and pause all give the time of the clock the table
  // was made with, read at each call.
  const utils::MapEnvironment env;
  utils::FakeClock clock(utils::Clock::TimePoint{std::chrono::seconds(1700000000) + std::chrono::nanoseconds(250)});
  const templates::FuncMap functions = FuncMap(env, clock);
  auto call = [&](const std::string& name, std::vector<Value> args = {}) {
    auto v = functions.at(name)->impl(args);
    EXPECT_TRUE(v.has_value()) << name;
    return v ? *v : Value();
  };
  EXPECT_EQ(call("now").AsTime().unix_nanos, 1700000000000000250);
  Value started = call("started");
  clock.Sleep(std::chrono::seconds(5));
  EXPECT_EQ(started.AsFunc().impl({})->AsTime().unix_nanos, 1700000005000000250);
  SetSleeper([](std::chrono::milliseconds) {});
  EXPECT_EQ(call("pause", {Value::Int64(0)}).AsTime().unix_nanos, 1700000005000000250);
}

TEST(FuncMapTest, EnvironmentTimeAndCommandLine) {
  // The variables come from the environment the table was made with, read at each call;
  // the process's own are not seen.
  utils::MapEnvironment env;
  env.vars["TKCTL_FUNCMAP_TEST"] = "v=1";
  env.vars["TKCTL_FUNCMAP_EMPTY"] = "";
  utils::testing::EnvGuard process;
  process.Set("TKCTL_FUNCMAP_TEST_UNSET", "from-process");
  utils::FakeClock clock;
  const templates::FuncMap functions = FuncMap(env, clock);
  const std::string text =
      "{{ env \"TKCTL_FUNCMAP_TEST\" }}|{{ environment \"TKCTL_FUNCMAP_TEST_UNSET\" }}|{{ env \"TKCTL_FUNCMAP_EMPTY\" }}";
  EXPECT_EQ(Render(text, functions), "v=1||");
  env.vars["TKCTL_FUNCMAP_TEST"] = "v=2";
  EXPECT_EQ(Render(text, functions), "v=2||");
  EXPECT_EQ(Render(text), "||");
  EXPECT_EQ(functions.size(), FuncMap().size());
  RunCases({
      {"{{ printf \"%T\" now }} {{ printf \"%T\" (call started) }} {{ printf \"%T\" started }}",
       "time.Time time.Time func(...interface {}) (interface {}, error)"},
  });
  std::vector<std::chrono::milliseconds> slept;
  SetSleeper([&](std::chrono::milliseconds ms) { slept.push_back(ms); });
  EXPECT_EQ(Render("{{ printf \"%T\" (pause 1500) }}"), "time.Time");
  SetSleeper([](std::chrono::milliseconds) {});
  ASSERT_EQ(slept.size(), 1u);
  EXPECT_EQ(slept[0].count(), 1500);
  SetArgs({"/usr/bin/tkctl", "apply", "--name=my \"x\" y", "two words", "a b=c d", "plain=1"});
  EXPECT_EQ(Render("{{ command_line }}"),
            "tkctl apply --name=\"my \\\"x\\\" y\" \"two words\" \"a b\"=\"c d\" plain=1");
  SetArgs({"/usr/bin/tkctl"});
  EXPECT_EQ(CommandLine(), "tkctl ");
}

}  // namespace
}  // namespace tkctl::funcmap
