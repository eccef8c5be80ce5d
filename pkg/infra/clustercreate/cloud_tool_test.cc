/*
 * Uses the shell as the tool to pin how output, an extra environment entry and exit statuses come
 * back, then checks the text helpers on small inputs. The two identifiers are taken back to back,
 * so within one second the counter alone tells them apart.
 */
#include "pkg/infra/clustercreate/cloud_tool.h"

#include <gtest/gtest.h>

namespace tkctl::clustercreate {
namespace {

TEST(CloudTool, OutputEnvironmentAndFailures) {
  auto ok = RunTool(utils::ProcessEnvironment(), "sh", {"-c", "printf '%s ' \"$TK_TOOL_VALUE\"; echo said >&2"}, {"TK_TOOL_VALUE=v1"});
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ(ok->output, "v1 said\n");
  auto failed = RunTool(utils::ProcessEnvironment(), "sh", {"-c", "echo partial; echo 'ERROR: no such group' >&2; exit 3"});
  ASSERT_FALSE(failed);
  // Standard output comes before standard error, and the final line break is gone from the error's
  // tail.
  EXPECT_EQ(failed.error().Text(), "exit status 3 partial\nERROR: no such group");
  EXPECT_FALSE(RunTool(utils::ProcessEnvironment(), "tkctl-no-such-tool", {}));
  EXPECT_TRUE(ToolSucceeds(utils::ProcessEnvironment(), "sh", {"-c", "exit 0"}));
  EXPECT_FALSE(ToolSucceeds(utils::ProcessEnvironment(), "sh", {"-c", "exit 1"}));
}

TEST(CloudTool, UniqueIdsNamePartsAndDebugLines) {
  std::string a = UniqueID(utils::SystemClock()), b = UniqueID(utils::SystemClock());
  EXPECT_EQ(a.size(), 20u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdefghijklmnopqrstuv"), std::string::npos);
  EXPECT_EQ(NamePart("../etc/x"), ".._etc_x");
  EXPECT_EQ(NamePart(".."), "_");
  // The default mask is empty, which leaves two blanks where the value stood.
  EXPECT_EQ(DebugArgs({"aks", "create", "--client-secret", "s", "-n", "c"}, {"--client-secret"}),
            "aks create --client-secret  -n c");
  EXPECT_EQ(DebugArgs({"create", "--password", "pw", "--region", "r"}, {"--password"}, "<redacted>"),
            "create --password <redacted> --region r");
  // A secret option in last place has no value to mask, so nothing is added.
  EXPECT_EQ(DebugArgs({"--password"}, {"--password"}, "<redacted>"), "--password");
}

}  // namespace
}  // namespace tkctl::clustercreate
