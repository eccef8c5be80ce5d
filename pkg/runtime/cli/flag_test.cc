/*
 * Exercises flag definition, parsing and lookup through real commands, so the link between a
 * command's local and persistent sets is covered as well. The usual path is to define a flag on a
 * `Command`, feed it text through `Set`, then read the result back from the bound variable, a
 * typed getter or the `Flag` itself. Each test builds its own command, so no flag state carries
 * over from one test to another. `SplitCsv` is also tested alone, because slice parsing depends on
 * its quoting rules.
 */
#include "pkg/runtime/cli/flag.h"

#include <gtest/gtest.h>

#include "pkg/runtime/cli/command.h"

namespace tkctl::cli {
namespace {

TEST(Flag, ParsesEachTypeAndSetsChangedBit) {
  Command cmd("x");
  auto& fs = cmd.Flags();
  bool b = false;
  std::string s;
  int i = 0;
  std::int64_t i64 = 0;
  float f32 = 0;
  double f64 = 0;
  fs.BoolVar(&b, "wait", "", false, "");
  fs.StringVar(&s, "output", "o", "table", "");
  fs.IntVar(&i, "limit", "", 10, "");
  fs.Int64Var(&i64, "big", "", 0, "");
  fs.Float32Var(&f32, "ratio", "", 0, "");
  fs.Float64Var(&f64, "factor", "", 1.5, "");
  // Defining a flag already writes the default through the bound pointer, before any `Set`, and
  // leaves the changed bit clear.
  EXPECT_EQ(s, "table");
  EXPECT_EQ(i, 10);
  EXPECT_FALSE(fs.Changed("output"));

  // "0x10" shows that integers accept a base prefix (16), and -9000000000 does not fit in 32 bits,
  // so it would expose an int64 flag parsed as a plain 32-bit int.
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {{"wait", "true"}, {"output", "json"}, {"limit", "0x10"}, {"big", "-9000000000"},
               {"ratio", "0.25"}, {"factor", "2e3"}};
  for (const auto& c : cases) ASSERT_TRUE(fs.Set(c.name, c.value)) << c.name;
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "json");
  EXPECT_EQ(i, 16);
  EXPECT_EQ(i64, -9000000000);
  EXPECT_FLOAT_EQ(f32, 0.25f);
  EXPECT_DOUBLE_EQ(f64, 2000);
  for (const auto& c : cases) EXPECT_TRUE(fs.Changed(c.name)) << c.name;
}

TEST(Flag, BadValuesAreErrors) {
  Command cmd("x");
  auto& fs = cmd.Flags();
  fs.Bool("wait", "", false, "");
  fs.Int("limit", "", 0, "");
  fs.Float64("factor", "", 0, "");
  fs.StringToString("labels", "", {}, "");
  struct Case {
    const char* name;
    const char* value;
    const char* error;
  } cases[] = {
      {"wait", "maybe", "parsing \"maybe\": invalid syntax"},
      {"limit", "ten", "parsing \"ten\": invalid syntax"},
      {"limit", "99999999999", "parsing \"99999999999\": value out of range"},
      {"factor", "1.5x", "parsing \"1.5x\": invalid syntax"},
      {"labels", "novalue", "novalue must be formatted as key=value"},
  };
  // "limit" fails in two ways: "ten" is no number, while "99999999999" is well formed but above
  // the 32-bit maximum of 2147483647. The error texts are compared exactly, so rewording one
  // breaks this test.
  for (const auto& c : cases) {
    auto r = fs.Set(c.name, c.value);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Text(), c.error);
    // A rejected value must not count as given, so the changed bit stays false after the error.
    EXPECT_FALSE(fs.Changed(c.name));
  }
}

TEST(Flag, StringSliceSplitsCsvAndRepeats) {
  Command cmd("x");
  auto* v = cmd.Flags().StringSlice("tags", "", {"default"}, "");
  ASSERT_TRUE(cmd.Flags().Set("tags", "a,b"));
  EXPECT_EQ(*v, (std::vector<std::string>{"a", "b"}));  // the first occurrence replaces the default
  // The quotes protect the inner comma: this occurrence adds two values, `c,d` and `e`, to the two
  // already there.
  ASSERT_TRUE(cmd.Flags().Set("tags", "\"c,d\",e"));
  EXPECT_EQ(*v, (std::vector<std::string>{"a", "b", "c,d", "e"}));
  EXPECT_EQ(*cmd.Flags().GetStringSlice("tags"), *v);
  // The text form quotes an element that holds a comma, which keeps `c,d` distinct from two
  // elements.
  EXPECT_EQ(cmd.Flags().Lookup("tags")->ValueString(), "[a,b,\"c,d\",e]");
}

TEST(Flag, StringArrayKeepsCommas) {
  Command cmd("x");
  auto* v = cmd.Flags().StringArray("set", "", {}, "");
  ASSERT_TRUE(cmd.Flags().Set("set", "a,b"));
  ASSERT_TRUE(cmd.Flags().Set("set", "c"));
  EXPECT_EQ(*v, (std::vector<std::string>{"a,b", "c"}));
}

// The first occurrence drops the default x=1, and the second merges by key, so b goes from 2 to 3
// and a survives. Only the first "=" separates key from value, hence c gets "x=y".
TEST(Flag, StringToStringMerges) {
  Command cmd("x");
  auto* m = cmd.Flags().StringToString("labels", "l", {{"x", "1"}}, "");
  ASSERT_TRUE(cmd.Flags().Set("labels", "a=1,b=2"));
  ASSERT_TRUE(cmd.Flags().Set("labels", "b=3,c=x=y"));
  EXPECT_EQ(*m, (StringMap{{"a", "1"}, {"b", "3"}, {"c", "x=y"}}));
  EXPECT_EQ(cmd.Flags().Lookup("labels")->ValueString(), "[a=1,b=3,c=x=y]");
}

// Empty input gives no elements, yet a trailing comma gives an extra empty one. Inside quotes, a
// doubled quote stands for one literal quote.
TEST(Flag, SplitCsv) {
  struct Case {
    const char* in;
    std::vector<std::string> want;
  } cases[] = {
      {"", {}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,", {"a", ""}}, {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
  };
  for (const auto& c : cases) {
    auto r = SplitCsv(c.in);
    ASSERT_TRUE(r) << c.in;
    EXPECT_EQ(*r, c.want) << c.in;
  }
  // A quote in the middle of an unquoted field and a quoted field that never closes are both
  // errors.
  EXPECT_FALSE(SplitCsv("a\"b"));
  EXPECT_FALSE(SplitCsv("\"ab"));
}

TEST(Flag, TypedGettersCheckNameAndType) {
  Command cmd("x");
  cmd.Flags().String("output", "o", "table", "");
  EXPECT_EQ(*cmd.Flags().GetString("output"), "table");
  EXPECT_EQ(cmd.Flags().GetBool("output").error().Text(), "trying to get bool value of flag of type string");
  EXPECT_EQ(cmd.Flags().GetString("nosuch").error().Text(), "flag accessed but not defined: nosuch");
  EXPECT_FALSE(cmd.Flags().Changed("nosuch"));
}

TEST(Flag, PersistentFlagsAreInheritedAndShadowed) {
  Command root("root");
  std::string project;
  root.PersistentFlags().StringVar(&project, "project", "p", "", "global project");
  auto& child = root.AddCommand(std::make_unique<Command>("child"));
  auto& other = root.AddCommand(std::make_unique<Command>("other"));
  std::string own;
  other.Flags().StringVar(&own, "project", "", "", "own project");

  ASSERT_NE(child.Flags().Lookup("project"), nullptr);
  // The child has no "project" of its own, so the call falls back to the root's flag and writes
  // the root's bound variable.
  ASSERT_TRUE(child.Flags().Set("project", "p1"));
  EXPECT_EQ(project, "p1");  // one flag object, seen from both commands
  EXPECT_TRUE(root.Flags().Changed("project"));

  // Here the local flag wins, so the root's value stays "p1".
  ASSERT_TRUE(other.Flags().Set("project", "p2"));
  EXPECT_EQ(own, "p2");
  EXPECT_EQ(project, "p1");
  // The inherited short name is not visible behind the shadowing long name.
  EXPECT_EQ(other.Flags().LookupShort("p"), nullptr);
  EXPECT_NE(child.Flags().LookupShort("p"), nullptr);
}

TEST(FlagDeathTest, RedefinitionAborts) {
  Command cmd("x");
  cmd.Flags().String("output", "o", "", "");
  // The name clashes across the local and persistent sets of one command. `EXPECT_DEATH` runs its
  // statement in a child process, so `cmd` is unchanged for the next check.
  EXPECT_DEATH(cmd.PersistentFlags().String("output", "", "", ""), "flag redefined: output");
  EXPECT_DEATH(cmd.Flags().String("other", "o", "", ""), "unable to redefine \"o\" shorthand");
}

// Zero is judged by type, not by text: the string "0" counts as a real default, the integer 0 does
// not.
TEST(Flag, HelpShowsOnlyNonZeroDefaults) {
  Command cmd("x");
  cmd.Flags().String("zero-text", "", "0", "");
  cmd.Flags().String("empty", "", "", "");
  cmd.Flags().Int("count", "", 0, "");
  cmd.Flags().Bool("on", "", true, "");
  cmd.Flags().StringSlice("list", "", {}, "");
  EXPECT_FALSE(cmd.Flags().Lookup("zero-text")->DefaultIsZero());
  EXPECT_TRUE(cmd.Flags().Lookup("empty")->DefaultIsZero());
  EXPECT_TRUE(cmd.Flags().Lookup("count")->DefaultIsZero());
  EXPECT_FALSE(cmd.Flags().Lookup("on")->DefaultIsZero());
  EXPECT_TRUE(cmd.Flags().Lookup("list")->DefaultIsZero());
}

TEST(Flag, FileExtensionAnnotation) {
  Command cmd("x");
  cmd.PersistentFlags().String("config-file", "f", "", "");
  ASSERT_TRUE(cmd.PersistentFlags().SetAnnotationFileExt("config-file", {"yml", "yaml"}));
  // The extensions set through the persistent set are visible through `Flags()`, since lookup
  // there falls back to the command's persistent flags.
  EXPECT_EQ(cmd.Flags().Lookup("config-file")->file_extensions, (std::vector<std::string>{"yml", "yaml"}));
  EXPECT_FALSE(cmd.Flags().SetAnnotationFileExt("nosuch", {"x"}));
}

}  // namespace
}  // namespace tkctl::cli
