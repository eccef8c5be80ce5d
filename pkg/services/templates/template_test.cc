/*
 * Checks rendered text, error texts and value formatting against exact expectations. Most tests
 * send a template through Render, which parses it, executes it against the shared JSON data and
 * folds a failure at either stage into the returned string. Tests that need special options, or
 * the bare error text, call Template::Parse themselves. The tables of cases supply the bulk of the
 * templates, and the tests here add what a table row cannot hold, such as custom functions, an
 * infinite number or a changed option.
 */
#include "pkg/services/templates/template.h"

#include <limits>

#include <gtest/gtest.h>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/template_cases.h"

namespace tkctl::templates {
namespace {

using namespace cases;

// As a default argument of Render this runs again on each call, so a test never sees data another
// one has touched.
Value Data() { return FromJson(nlohmann::ordered_json::parse(kTemplateData)); }

// The prefix tells which stage failed, so a test can demand that a template parses and fails only
// when executed. A parse failure returns before anything is executed.
std::string Render(std::string_view text, const Value& data = Data(), FuncMap funcs = {}) {
  auto t = Template::Parse("t", text, std::move(funcs));
  if (!t) return "PARSE: " + t.error().Text();
  auto out = t->Execute(data);
  if (!out) return "EXEC: " + out.error().Text();
  return *out;
}

TEST(TemplateTest, RendersActions) {
  const auto& cases = kRenderCases;
  for (const auto& c : cases) {
    EXPECT_EQ(Render(c.text), c.want) << c.text;
  }
}

// Each "{{-" removes the line break and indentation before it, so lines holding only control
// actions leave no blank lines. Inside the inner range dot is the node's name, while $c is still
// the cluster and $ the whole data. The second cluster has an empty node list, which sends "with"
// to its else branch.
TEST(TemplateTest, NestedRangeWithAndVariablesRenderAsUsersExpect) {
  const char* text = R"({{- range $i, $c := .clusters }}
- name: {{ $c.name }}
  index: {{ $i }}
{{- with $c.nodes }}
  nodes:
{{- range . }}
  - {{ . }}.{{ $c.name }}.{{ $.labels.app }}
{{- end }}
{{- else }}
  nodes: []
{{- end }}
{{- end }}
)";
  // The leading line break is the one after the range action's "}}", which nothing trims.
  EXPECT_EQ(Render(text), R"(
- name: c1
  index: 0
  nodes:
  - n1.c1.shop
  - n2.c1.shop
- name: c2
  index: 1
  nodes: []
)");
}

// A range's declared variables are in scope in its else branch, holding the value the
// range was given; variables from before the range are too. Variables declared in the
// range body were never set when the else branch runs.
TEST(TemplateTest, RangeElseSeesDeclaredAndOuterVariables) {
  const auto& cases = kRangeElseCases;
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.want) << c.text;
  // Outside the range its variables no longer exist.
  EXPECT_EQ(Render("{{ range $x := .ports }}{{ else }}{{ end }}{{ $x }}"),
            "PARSE: template: t:1: undefined variable \"$x\"");
  // A variable declared nowhere is caught by the parser. One declared in the range body and read
  // in the else branch gets past it and fails on execution, as the last row of kRangeElseCases
  // shows.
  EXPECT_EQ(Render("{{ range .none }}{{ else }}{{ $z }}{{ end }}"),
            "PARSE: template: t:1: undefined variable \"$z\"");
}

// The escapers write a missing (null) operand as "<no value>", a text (so no blank joins it
// to its neighbours), while print keeps "<nil>"; %x writes a float as a hexadecimal
// mantissa with a binary exponent.
TEST(TemplateTest, EscapersOfNullAndHexadecimalFloats) {
  const auto& cases = kEscaperCases;
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.want) << c.text;
  // JSON has no infinity, so this value is built by hand. The blank flag in "% v" puts a blank
  // where the plus sign would be.
  Value inf = Value::Map({{"inf", Value::Float(std::numeric_limits<double>::infinity())}});
  EXPECT_EQ(Render("{{ .inf }}|{{ printf \"%x|% v\" .inf .inf }}", inf), "+Inf|+Inf| Inf");
}

TEST(TemplateTest, MissingKeyIsAnErrorNamingTemplateLineAndKey) {
  EXPECT_EQ(Render("a\n{{ .labels.nope }}"),
            "EXEC: template: t:2:4: executing \"t\" at <.labels.nope>: map has no entry for key \"nope\"");
  EXPECT_EQ(Render("{{ .none.x }}"),
            "EXEC: template: t:1:4: executing \"t\" at <.none.x>: nil data; no entry for key \"x\"");
  EXPECT_EQ(Render("{{ .name.x }}"),
            "EXEC: template: t:1:4: executing \"t\" at <.name.x>: can't evaluate field x in type string");
  auto t = Template::Parse("t", "{{ .nope }}", {}, Options{.missing_key_error = false});
  ASSERT_TRUE(t);
  EXPECT_EQ(*t->Execute(Data()), "<no value>");
}

TEST(TemplateTest, ParseErrors) {
  const auto& cases = kParseErrorCases;
  for (const auto& c : cases) {
    // Parse is called directly because the table holds the error without the "PARSE: " that Render
    // adds.
    auto t = Template::Parse("t", c.text);
    ASSERT_FALSE(t) << c.text;
    EXPECT_EQ(t.error().Text(), c.want) << c.text;
  }
}

TEST(TemplateTest, ExecutionErrors) {
  const auto& cases = kExecutionErrorCases;
  for (const auto& c : cases) {
    std::string got = Render(c.text);
    EXPECT_NE(got.find(c.want), std::string::npos) << c.text << " => " << got;
    // The text found above could come from either stage; this makes sure the template parsed.
    EXPECT_EQ(got.rfind("EXEC: ", 0), 0u) << c.text << " => " << got;
  }
}

// A short template can ask for more output than memory holds: past the budget the
// execution fails with the engine's error form, naming where it stopped.
TEST(TemplateTest, OutputHasABudget) {
  Options small;
  small.max_output_bytes = 100;
  const auto& cases = kBudgetCases;
  // The last row writes nothing, yet it must fail: $x starts with 2 bytes and doubles to 4, 8, 16,
  // 32 and 64, and the sixth pass would make 128, past the 100 allowed.
  for (const auto& c : cases) {
    auto t = Template::Parse("t", c.text, {}, small);
    ASSERT_TRUE(t) << t.error().Text();
    auto out = t->Execute(Data());
    ASSERT_FALSE(out) << c.text;
    EXPECT_EQ(out.error().Text(), c.want);
  }
  // Exactly the budget is within it.
  auto t = Template::Parse("t", "{{ range 10 }}0123456789{{ end }}", {}, small);
  ASSERT_TRUE(t);
  // Ten passes of 10 bytes make 100. A failed execution would show as 6, the length of "failed".
  EXPECT_EQ(t->Execute(Data()).value_or("failed").size(), 100u);
}

TEST(TemplateTest, CustomFunctionsAndFunctionValues) {
  FuncMap funcs;
  funcs["twice"] = MakeFunction("twice", 1, 1, [](Args a) -> utils::Result<Value> {
    return Value::Int(a[0].AsInt() * 2);
  });
  funcs["fail"] = MakeFunction("fail", 0, 0, [](Args) -> utils::Result<Value> { return utils::Fail("boom"); });
  // Returns a function rather than a text, for "call" to run. Its maximum of -1 means no upper
  // limit, so calls with no, one and two arguments all succeed.
  funcs["maker"] = MakeFunction("maker", 0, 0, [](Args) -> utils::Result<Value> {
    return Value::Func(MakeFunction("made", 0, -1, [](Args a) -> utils::Result<Value> {
      return Value::String("called with " + std::to_string(a.size()));
    }));
  });
  // Has the name of a built-in, to show that the caller's function wins.
  funcs["len"] = MakeFunction("len", 1, 1, [](Args) -> utils::Result<Value> { return Value::String("mine"); });
  EXPECT_EQ(Render("{{ twice 21 }} {{ 4 | twice | twice }}", Data(), funcs), "42 16");
  EXPECT_EQ(Render("{{ call maker }} {{ call maker 1 2 }} {{ $f := maker }}{{ call $f 7 }}", Data(), funcs),
            "called with 0 called with 2 called with 1");
  EXPECT_EQ(Render("{{ len 1 }}", Data(), funcs), "mine");
  EXPECT_EQ(Render("x{{ fail }}", Data(), funcs),
            "EXEC: template: t:1:5: executing \"t\" at <fail>: error calling fail: boom");
  // A function value cannot be written as output, so this must fail on execution.
  EXPECT_EQ(Render("{{ maker }}", Data(), funcs).rfind("EXEC: ", 0), 0u);
}

TEST(FormatTest, DefaultForms) {
  EXPECT_EQ(FormatFloat(1e6), "1e+06");
  EXPECT_EQ(FormatFloat(123456), "123456");
  EXPECT_EQ(FormatFloat(1234567), "1.234567e+06");
  EXPECT_EQ(FormatFloat(0.0001), "0.0001");
  EXPECT_EQ(FormatFloat(0.00001), "1e-05");
  EXPECT_EQ(FormatFloat(1.1), "1.1");
  EXPECT_EQ(FormatFloat(-2.5), "-2.5");
  EXPECT_EQ(FormatFloat(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(FormatFloat(1.0 / 0.0), "+Inf");
  EXPECT_EQ(FormatFloat(0.0 / 0.0), "NaN");
  // The byte \xff is not valid UTF-8 and is written as an escape, while the valid pair \xc3\xa9
  // stays as it is.
  EXPECT_EQ(Quote("a\"b\\c\n\x01\xff\xc3\xa9"), "\"a\\\"b\\\\c\\n\\x01\\xff\xc3\xa9\"");
  // 1700000000 seconds is 22:13:20 UTC, and the offset of 3600 makes it 23:13:20. The fraction
  // loses its trailing zeros.
  EXPECT_EQ(FormatTime({.unix_nanos = 1700000000123000000, .offset_seconds = 3600, .zone = "CET"}),
            "2023-11-14 23:13:20.123 +0100 CET");
  // The element type shows in GoSyntax but not in ToText.
  Value list = Value::List({Value::String("a"), Value::String("b")}, ListType::kString);
  EXPECT_EQ(ToText(list), "[a b]");
  EXPECT_EQ(GoSyntax(list), "[]string{\"a\", \"b\"}");
  EXPECT_EQ(GoSyntax(Value::Map({{"k", Value::Int(1)}})), "map[string]interface {}{\"k\":1}");
}

}  // namespace
}  // namespace tkctl::templates
