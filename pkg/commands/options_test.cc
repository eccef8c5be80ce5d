/*
 * Checks path splitting, the order in which the framework calls an options object, and the refusal
 * of words beside a config file. The command tests build a small tree with a root and one leaf,
 * run it through Execute and look at the result or the recorded calls. Output goes to string
 * streams, which are declared in the test because the root keeps only their addresses.
 */
#include "pkg/commands/options.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/commands/global.h"

namespace tkctl::commands {
namespace {

// The directory part keeps its trailing slash, so joining the two parts gives the input back:
// "rel/" and "c.json" for "rel/c.json". A path ending in a slash has an empty file part, and a
// bare name has an empty directory.
TEST(SplitPath, DirectoryAndFileParts) {
  struct Case {
    const char* in;
    const char* dir;
    const char* file;
  } cases[] = {
      {"my.json", "", "my.json"},
      {"/etc/tkctl/", "/etc/tkctl/", ""},
      {"/etc/tkctl/c.json", "/etc/tkctl/", "c.json"},
      {"rel/c.json", "rel/", "c.json"},
  };
  for (const auto& c : cases) {
    auto [dir, file] = SplitPath(c.in);
    EXPECT_EQ(dir, c.dir) << c.in;
    EXPECT_EQ(file, c.file) << c.in;
  }
}

// Records the calls the framework makes on an options object.
struct Recorder : CmdOptions {
  // Owned by the test and shared with its pre-run hook, so that the calls of both land in one
  // sequence.
  std::vector<std::string>* calls;
  std::string name;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void AddFlags(cli::Command& cmd) override {
    calls->push_back("flags");
    // Bound to the field so that Run can show that parsing filled it before the work began.
    cmd.Flags().StringVar(&name, "name", "n", "", "a name");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>& args) override {
    calls->push_back("validate");
    // Two words are enough to fail, which gives the test a refusal that comes from Validate
    // itself.
    if (args.size() > 1) return utils::Fail("too many");
    return {};
  }
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>&) override {
    calls->push_back("run:" + name);
    return {};
  }
};

TEST(BindOptions, ValidateThenPreRunThenRun) {
  std::vector<std::string> calls;
  cli::Command root("tkctl");
  std::ostringstream out, err;
  root.SetOut(&out);
  root.SetErr(&err);
  // The hook sits on the root but is expected to run for the leaf, between its Validate and its
  // Run.
  root.PersistentPreRunE = [&](cli::Command&, const cli::Args&) -> utils::Result<void> {
    calls.push_back("pre");
    return {};
  };
  auto& leaf = root.AddCommand(std::make_unique<cli::Command>("leaf"));
  BindOptions(leaf, std::make_shared<Recorder>(&calls));
  ASSERT_TRUE(root.Execute({"leaf", "-n", "x"}));
  // "flags" comes from BindOptions, before Execute is called. The "x" in the last entry proves
  // that -n reached the bound field.
  EXPECT_EQ(calls, (std::vector<std::string>{"flags", "validate", "pre", "run:x"}));

  // The same tree runs again. AddFlags was called at binding time only, so after this clearing no
  // "flags" entry is expected.
  calls.clear();
  ASSERT_FALSE(root.Execute({"leaf", "a", "b"}));
  // A failed Validate stops the command before the root's hook as well as before Run.
  EXPECT_EQ(calls, (std::vector<std::string>{"validate"}));
  EXPECT_EQ(err.str(), "Error: too many\n");
}

// The -f flag stands in for the positional words: beside it a word is refused in the text
// the command's family gives, without it the command's own count applies.
TEST(FileOrWords, NoWordBesideTheFileInEachFamilysText) {
  // The trailing space belongs to the text: it ends the sentence when it stands alone and
  // separates it from "See examples:" in the longer form.
  const std::string sentence = "when providing the -f flag, no other local flags or arguments are needed. ";
  struct Case {
    const char* name;
    BesideFile refusal;
    std::vector<std::string> argv;
    std::string error;  // empty: accepted
  } cases[] = {
      {"framework, no-args text", {}, {"leaf", "-f", "c.yaml", "x"}, "unknown command \"x\" for \"tkctl leaf\""},
      {"framework, count text", {BesideFile::kAcceptsNone}, {"leaf", "x", "-f", "c.yaml"}, "accepts 0 arg(s), received 1"},
      {"sentence alone", {BesideFile::kSentence}, {"leaf", "-f", "c.yaml", "x", "y"}, sentence},
      {"sentence and examples", SeeExamples("  tkctl leaf -f c.yaml"), {"leaf", "--config-file=c.yaml", "x"},
       sentence + "See examples: \n  tkctl leaf -f c.yaml"},
      {"the file alone", SeeExamples("ex"), {"leaf", "-f", "c.yaml"}, ""},
      {"no file: the command's count", SeeExamples("ex"), {"leaf"}, "accepts 1 arg(s), received 0"},
      {"no file: a name", {}, {"leaf", "x"}, ""},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh tree, so a -f parsed for one case cannot still count as given in the
    // next.
    cli::Command root("tkctl");
    std::ostringstream out, err;
    root.SetOut(&out);
    root.SetErr(&err);
    auto& leaf = root.AddCommand(std::make_unique<cli::Command>("leaf"));
    AddYamlConfigFlag(leaf, "a resource file");
    // The refusal is captured by value. Its example is only a view, here of a string literal,
    // which outlives the command.
    leaf.Args = [refusal = c.refusal](cli::Command& cmd, const cli::Args& args) {
      return FileOrWords(cmd, args, cli::ExactArgs(1), refusal);
    };
    leaf.RunE = [](cli::Command&, const cli::Args&) -> utils::Result<void> { return {}; };
    auto r = root.Execute(c.argv);
    if (c.error.empty()) {
      EXPECT_TRUE(r) << c.name << ": " << r.error().Text();
    } else {
      // An assertion that ends the test, because reading error() from a successful result on the
      // next line would be undefined.
      ASSERT_FALSE(r) << c.name;
      EXPECT_EQ(r.error().Text(), c.error) << c.name;
    }
  }
}

}  // namespace
}  // namespace tkctl::commands
