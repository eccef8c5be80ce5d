#include "utils/proc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "utils/testing/env.h"

namespace tkctl::utils::proc {
namespace {

namespace fs = std::filesystem;

// Writes an executable /bin/sh script named `name` into dir.
void Script(const fs::path& dir, const std::string& name, const std::string& body) {
  fs::path file = dir / name;
  std::ofstream(file) << "#!/bin/sh\n" << body;
  ::chmod(file.c_str(), 0755);
}

class ProcTest : public ::testing::Test {
 protected:
  testing::TempDir tools_{"proc-tools"};
  testing::TempDir other_{"proc-other"};
  std::string Path() const { return tools_.Path().string() + ":/usr/bin:/bin"; }
  Options WithPath() const {
    Options o;
    o.path = Path();
    return o;
  }
};

// Every argument reaches the program as one element, unchanged: no shell splits, expands or
// substitutes anything.
TEST_F(ProcTest, PassesArgvVerbatimAndCollectsOutputAndStatus) {
  Script(tools_.Path(), "tool", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\necho oops >&2\nexit 3\n");
  auto out = proc::Run({"tool", "a b", "$(touch /tmp/x)", "'q'", "", "*;|&"}, utils::ProcessEnvironment(), WithPath());
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->stdout_text, "[a b]\n[$(touch /tmp/x)]\n['q']\n[]\n[*;|&]\n");
  EXPECT_EQ(out->stderr_text, "oops\n");
  EXPECT_EQ(out->exit_status, 3);
  EXPECT_FALSE(out->stdout_truncated);
}

// Input larger than a pipe's buffer arrives whole while the output is drained at the same
// time; a program that never reads its input still ends normally.
TEST_F(ProcTest, FeedsStdinWithoutDeadlockOrBrokenPipe) {
  Script(tools_.Path(), "echoall", "cat\n");
  Script(tools_.Path(), "deaf", "echo done\n");
  Options o = WithPath();
  o.stdin_text = std::string(1 << 20, 'k') + "end";
  auto out = proc::Run({"echoall"}, utils::ProcessEnvironment(), o);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->stdout_text, o.stdin_text);
  auto deaf = proc::Run({"deaf"}, utils::ProcessEnvironment(), o);
  ASSERT_TRUE(deaf) << deaf.error().Text();
  EXPECT_EQ(deaf->stdout_text, "done\n");
  EXPECT_EQ(deaf->exit_status, 0);
}

TEST_F(ProcTest, KeepsOutputUpToTheBound) {
  Script(tools_.Path(), "loud", "head -c 100000 /dev/zero | tr '\\0' x\nhead -c 10 /dev/zero | tr '\\0' e >&2\n");
  Options o = WithPath();
  o.max_output = 1000;
  auto out = proc::Run({"loud"}, utils::ProcessEnvironment(), o);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->stdout_text, std::string(1000, 'x'));
  EXPECT_TRUE(out->stdout_truncated);
  EXPECT_EQ(out->stderr_text, std::string(10, 'e'));
  EXPECT_FALSE(out->stderr_truncated);
}

// The caller's entries override inherited ones, the child sees the search path as its PATH,
// and it runs in the directory asked for.
TEST_F(ProcTest, SetsEnvironmentPathAndDirectory) {
  Script(tools_.Path(), "env-tool", "echo \"$TK_A|$HOME|$PATH\"\npwd\n");
  Options o = WithPath();
  o.env = {"TK_A=one two", "HOME=/nowhere"};
  o.dir = other_.Path().string();
  auto out = proc::Run({"env-tool"}, utils::ProcessEnvironment(), o);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->stdout_text,
            "one two|/nowhere|" + Path() + "\n" + fs::canonical(other_.Path()).string() + "\n");
}

// TKCTL_TOOLS_PATH comes before PATH, so a stand-in there wins over an installed tool.
TEST_F(ProcTest, ToolsPathVariableComesFirst) {
  Script(tools_.Path(), "sh", "echo stand-in\n");
  testing::EnvGuard env;
  env.Set(kToolsPathVariable, tools_.Path().string());
  env.Set("PATH", "/usr/bin:/bin");
  EXPECT_EQ(DefaultSearchPath(utils::ProcessEnvironment()), tools_.Path().string() + ":/usr/bin:/bin");
  auto out = proc::Run({"sh", "-c", "echo real"}, utils::ProcessEnvironment());
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->stdout_text, "stand-in\n");
  env.Unset(kToolsPathVariable);
  EXPECT_EQ(proc::Run({"sh", "-c", "echo real"}, utils::ProcessEnvironment())->stdout_text, "real\n");
}

TEST_F(ProcTest, ReportsWhatCannotRun) {
  std::ofstream(tools_.Path() / "plain") << "#!/bin/sh\n";
  ::chmod((tools_.Path() / "plain").c_str(), 0644);
  std::ofstream(tools_.Path() / "badinterp") << "#!/nonexistent/interpreter\n";
  ::chmod((tools_.Path() / "badinterp").c_str(), 0755);
  struct Case {
    std::vector<std::string> argv;
    std::string error;
  } cases[] = {
      {{"gcloud-missing"}, "run gcloud-missing: executable file not found in $PATH"},
      {{"plain"}, "run plain: executable file not found in $PATH"},
      {{(tools_.Path() / "badinterp").string()}, "run " + (tools_.Path() / "badinterp").string() + ": No such file or directory"},
      {{}, "run: no program given"},
  };
  for (const auto& c : cases) {
    auto out = proc::Run(c.argv, utils::ProcessEnvironment(), WithPath());
    ASSERT_FALSE(out) << c.error;
    EXPECT_EQ(out.error().Text(), c.error);
  }
}

// With a pass-through stream both outputs go there and nothing is collected; the exit status
// is still the child's.
TEST_F(ProcTest, PassThroughTakesTheOutputInsteadOfCollectingIt) {
  Script(tools_.Path(), "tool", "cat\necho to-err >&2\nexit 4\n");
  std::ostringstream seen;
  Options o = WithPath();
  o.stdin_text = "to-out\n";
  o.pass_through = &seen;
  auto out = proc::Run({"tool"}, utils::ProcessEnvironment(), o);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_EQ(out->exit_status, 4);
  EXPECT_EQ(out->stdout_text, "");
  EXPECT_EQ(out->stderr_text, "");
  EXPECT_EQ(seen.str(), "to-out\nto-err\n");
}

TEST_F(ProcTest, CheckExitRepeatsTheStderrTail) {
  Script(tools_.Path(), "failing", "i=0\nwhile [ $i -lt 500 ]; do echo \"line $i\" >&2; i=$((i+1)); done\nexit 2\n");
  Script(tools_.Path(), "killed", "kill -9 $$\n");
  Script(tools_.Path(), "fine", "echo ok\n");
  auto failed = RunChecked({"failing", "x"}, utils::ProcessEnvironment(), WithPath());
  ASSERT_FALSE(failed);
  std::string text = failed.error().Text();
  EXPECT_EQ(text.rfind("failing failed (exit status 2): line ", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("line 498\nline 499")) << text;
  EXPECT_LE(text.size(), 2100u);
  auto killed = RunChecked({"killed"}, utils::ProcessEnvironment(), WithPath());
  ASSERT_FALSE(killed);
  EXPECT_EQ(killed.error().Text(), "killed was killed by signal 9");
  auto fine = RunChecked({"fine"}, utils::ProcessEnvironment(), WithPath());
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->stdout_text, "ok\n");
  Output silent;
  silent.exit_status = 1;
  EXPECT_EQ(CheckExit("/usr/bin/az", silent).error().Text(), "az failed (exit status 1)");
}

TEST(ProcDescribe, QuotesAndBlanksSecrets) {
  EXPECT_EQ(Describe({"gcloud", "container", "clusters", "create", "c1", "--zone=us-east1-b", "a b", "it's", "", "pw"},
                     {9}),
            "gcloud container clusters create c1 --zone=us-east1-b 'a b' 'it'\\''s' '' <redacted>");
  EXPECT_EQ(Describe({"az", "--password", "s3cret!"}, {2, 7}), "az --password <redacted>");
}

TEST(ProcTail, KeepsWholeLastLines) {
  EXPECT_EQ(Tail("a\nb\n\n"), "a\nb");
  EXPECT_EQ(Tail("first line\nsecond\nthird\n", 14), "second\nthird");
  EXPECT_EQ(Tail(""), "");
}

}  // namespace
}  // namespace tkctl::utils::proc
